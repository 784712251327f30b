-- Dados de demonstração da área de rodadas e da classificação do mata-mata.
--
-- Carregado depois de demo.sql, num banco vazio. Mesmas regras daquele
-- arquivo: cada comando termina com ponto e vírgula no fim da linha.

-- ---------------------------------------------------------------------
-- Área de rodadas da 2ª Etapa (evento 2): a lista de 20 carros do rank
-- inicial, pronta para gerar a rodada 1 (Listas > Rodadas, página
-- "RODADA 1", botão "Button1"). A geração cria as categorias dos pares
-- (ROD1 2X3 … ROD1 18X19) com os dois carros inscritos; cada par é então
-- corrido na tela principal escolhendo a categoria do par nas duas pistas.
-- O código 1 não entra na lista: na área de rodadas 0 e 1 marcam posição vazia.
-- ---------------------------------------------------------------------
INSERT INTO area_rodada (COD_EVENTO, INI_1, INI_2, INI_3, INI_4, INI_5, INI_6, INI_7, INI_8, INI_9, INI_10, INI_11, INI_12, INI_13, INI_14, INI_15, INI_16, INI_17, INI_18, INI_19, INI_20) VALUES
  (2, 12, 7, 10, 8, 5, 9, 11, 6, 13, 2, 3, 4, 14, 15, 16, 17, 18, 19, 20, 21);

-- ---------------------------------------------------------------------
-- Classificação final do mata-mata MM75 da 1ª Etapa (evento 1), do 1º ao
-- 4º lugar (Cadastros > Mata-Mata Class, "Imprimir"). Uma posição ou um
-- carro que a chave já tenha gravado não é repetido.
-- ---------------------------------------------------------------------
INSERT INTO mata_mata_class (CD_EVENTO, CD_CATEGORIA, CD_VEICULO, POSICAO)
  SELECT 1, 6, 12, 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM mata_mata_class WHERE CD_EVENTO = 1 AND CD_CATEGORIA = 6 AND (POSICAO = 1 OR CD_VEICULO = 12));
INSERT INTO mata_mata_class (CD_EVENTO, CD_CATEGORIA, CD_VEICULO, POSICAO)
  SELECT 1, 6, 7, 2 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM mata_mata_class WHERE CD_EVENTO = 1 AND CD_CATEGORIA = 6 AND (POSICAO = 2 OR CD_VEICULO = 7));
INSERT INTO mata_mata_class (CD_EVENTO, CD_CATEGORIA, CD_VEICULO, POSICAO)
  SELECT 1, 6, 8, 3 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM mata_mata_class WHERE CD_EVENTO = 1 AND CD_CATEGORIA = 6 AND (POSICAO = 3 OR CD_VEICULO = 8));
INSERT INTO mata_mata_class (CD_EVENTO, CD_CATEGORIA, CD_VEICULO, POSICAO)
  SELECT 1, 6, 11, 4 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM mata_mata_class WHERE CD_EVENTO = 1 AND CD_CATEGORIA = 6 AND (POSICAO = 4 OR CD_VEICULO = 11));
