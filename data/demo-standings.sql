-- Pontuação do Campeonato Regional (Relatorios > Pontuação do Campeonato;
-- a tabela e as opções ficam em Cadastros > Campeonatos, página "Pontuação").
--
-- Carregado depois de demo.sql e dos outros arquivos de demonstração: as
-- duas etapas já têm passagens e a 1ª Etapa tem a classificação final do
-- mata-mata MM75, que decide os lugares da T75 naquela etapa.
-- Tabela de 15 posições (20, 17, 15 ... 1), sem pontos por participação e
-- com um descarte: com duas etapas, cada carro fica com a sua melhor etapa.
-- Na Força Livre o 10 e o 30 empatam com 20 pontos e uma vitória cada; o
-- segundo lugar do 10 na outra etapa o deixa na frente. Na T75 o 16 e o 21
-- empatam em tudo e a 2ª Etapa, vencida pelo 16, decide.
UPDATE campeonato SET PONTOS_PARTICIPACAO = 0, DESCARTES = 1 WHERE CODIGO = 1;
INSERT INTO pontuacao (COD_CAMPEONATO, POSICAO, PONTOS) VALUES
  (1, 1, 20), (1, 2, 17), (1, 3, 15), (1, 4, 13), (1, 5, 11), (1, 6, 10), (1, 7, 9), (1, 8, 8),
  (1, 9, 7), (1, 10, 6), (1, 11, 5), (1, 12, 4), (1, 13, 3), (1, 14, 2), (1, 15, 1);
