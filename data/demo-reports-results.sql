-- Dados de demonstração dos relatórios de resultados e de inscrição.
--
-- Carregado depois de demo.sql. Traz passagens de treino e desclassificações
-- nas etapas do campeonato regional e um campeonato de jeep com a sua etapa,
-- para que cada relatório do menu tenha o que imprimir.
-- Códigos altos (a partir de 300) para não cruzar com outros arquivos de
-- demonstração.

-- ---------------------------------------------------------------------
-- Treinos (relatório "Tempos Treinos"), na ordem em que foram gravados
-- ---------------------------------------------------------------------
INSERT INTO result_treinos (CODIGO, PLACA, VEICULO, PILOTO, LADO_PISTA, VEL_FINAL, STATUS, BATERIA, DATA, HORA, REACAO, TPISTA, TFINAL, TPES, WEB, COD_EVENTO) VALUES
  (300, '14', 'Santana 2.0 Turbo', 'João Pedro Nogueira', 'Esquerda', 165, 'Valido', 'T', '2026-11-14', '13:10:05', 0.312, 8.402, 8.714, 1.702, 'N', 1),
  (301, '16', 'Uno 1.6 Turbo', 'Anderson Luiz Pereira', 'Direita', 172, 'Valido', 'T', '2026-11-14', '13:10:05', 0.188, 7.951, 8.139, 1.611, 'N', 1),
  (302, '10', 'Opala 4.1 Turbo', 'Carlos Eduardo Ferreira', 'Esquerda', 199, 'Queimou', 'T', '2026-11-14', '13:14:40', -0.042, 6.803, 6.761, 1.288, 'N', 1),
  (303, '11', 'Chevette 2.0 Turbo', 'Rodrigo Almeida Santos', 'Direita', 191, 'Valido', 'T', '2026-11-14', '13:14:40', 0.274, 7.044, 7.318, 1.420, 'N', 1),
  (304, '14', 'Santana 2.0 Turbo', 'João Pedro Nogueira', 'Direita', 166, 'Valido', 'T', '2026-12-12', '13:05:12', 0.254, 8.311, 8.565, 1.688, 'N', 2),
  (305, '15', 'Golf GTI 1.8 Turbo', 'Felipe Augusto Carvalho', 'Esquerda', 168, 'Valido', 'T', '2026-12-12', '13:05:12', 0.301, 8.120, 8.421, 1.597, 'N', 2),
  (306, '10', 'Opala 4.1 Turbo', 'Carlos Eduardo Ferreira', 'Esquerda', 204, 'Valido', 'T', '2026-12-12', '13:09:48', 0.221, 6.702, 6.923, 1.251, 'N', 2);

-- ---------------------------------------------------------------------
-- Desclassificações (relatório "Desclassificações") da 1ª Etapa
-- ---------------------------------------------------------------------
INSERT INTO desclassicados (CODIGO, COD_EVENTO, COD_RESULTADO, MOTIVO, WEB, COD_CATEGORIA, COD_PILOTO, BATERIA, TFINAL, SIGLA) VALUES
  (300, 1, 15, 'Tempo de pista abaixo do índice da categoria', 'N', 2, 12, '1', 7.901, 'T75'),
  (301, 1, 19, 'Piloto sem cinto de segurança na vistoria de saída', 'N', 1, 1, '1', 6.906, 'FL');

-- ---------------------------------------------------------------------
-- Campeonato de jeep (relatório "Tempos Jeep", visível só nele)
-- Cada bateria é uma descida em cada lado; o total soma as duas.
-- ---------------------------------------------------------------------
INSERT INTO campeonato (CODIGO, CAMPEONATO, DETALHES, WEB, BONUS, TEMPO_MINIMO, JEEP, PATROCINADOR, LOGOTIPO, LARG_LANCADA, VEL_MAX_LANCADO, PROSOLO) VALUES
  (300, 'Desafio Jeep do Pantanal 2026', 'Provas de jeep em pista de terra, duas descidas por bateria.', 'N', 'S', 'N', 'S', 'Pneus Serra Verde', '', 'N', 0, 'N');

INSERT INTO evento (CODIGO, EVENTO, DATA, LOCAL, COD_CAMPEONATO, WEB, LOGOTIPO_EVENTO, COMPRIMENTO_PISTA, APROVA_AUTO, DIAL_AUTO, PARCIAL01, PARCIAL02, PARCIAL03, ID_EVENTO_SITE, TOPSPEED, CLASS_AUTO, CLASS_TROCA_AUTO) VALUES
  (300, 'Etapa Serra de Maracaju', '2026-12-05', 'Parque de Exposições de Maracaju', 300, 'N', '', 400, 'S', 'N', 50, 100, 400, 0, 'N', 'N', 'N');

INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, DESCRICAO, COD_CAMPEONATO, WEB, TEMPO_MINIMO, TEMPO_MAX, TXT_PAINEL, SHARKTANK, TREE_MODE, MATA_MATA, CAT_TREINO, TREINO, LISTA, DIAL_AUTO, NA_MOSCA, AUTO_START, CATEG_PAI, MATA_MATA_QUANT, MATA_MATA_ORDENA, MATA_MATA_TOTAL_VEIC, WHATS_ENVIOU) VALUES
  (300, 'JO', 'Jeep Original', 'Jeeps com motor e suspensão originais.', 300, 'N', 0, 0, 'JEEP', 'N', 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 0, 0, 'P', 0, 'N'),
  (301, 'JP', 'Jeep Preparado', 'Jeeps com motor preparado.', 300, 'N', 0, 0, 'JEEPP', 'N', 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 0, 0, 'P', 0, 'N');

INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO, VEICULO, PILOTO, APELIDO, CIDADE, EQUIPE, CELULAR, WEB, CPF, CNH, NOSHARK) VALUES
  (300, '4', 300, 'Jeep Willys 1962', 'Sebastião Rocha Lima', 'Tião', 'Maracaju - MS', 'Rocha Off-Road', '67991230001', 'N', '301.402.503-04', '60101020304', 'N'),
  (301, '9', 300, 'Toyota Bandeirante 1985', 'Valdir Antunes', 'Val', 'Sidrolândia - MS', 'Antunes 4x4', '67991230002', 'N', '402.503.604-05', '60202030405', 'N'),
  (302, '27', 300, 'Jeep CJ-5 1974', 'Marta Helena Souza', 'Martinha', 'Nioaque - MS', 'Trilheiros do Sul', '67991230003', 'N', '503.604.705-06', '60303040506', 'N'),
  (303, '31', 300, 'Ford Rural 1970', 'Osvaldo Pires', 'Vadão', 'Maracaju - MS', 'Rocha Off-Road', '67991230004', 'N', '604.705.806-07', '60404050607', 'N');

INSERT INTO inscricao (CODIGO, COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO, WEB, ONTARGET) VALUES
  (300, 300, 300, 300, 'S', 'N', 0),
  (301, 300, 300, 301, 'S', 'N', 0),
  (302, 300, 300, 302, 'S', 'N', 0),
  (303, 300, 300, 303, 'S', 'N', 0);

-- Baterias 1 e 2. O 31 não completou a segunda (ErroFA) e a sua soma ficou
-- zerada: ele aparece só pela primeira.
INSERT INTO resultados (CODIGO, COD_EVENTO, COD_VEICULO, COD_CATEGORIA, LADO_PISTA, STATUS, BATERIA, DATA, HORA, REACAO, TPISTA, TFINAL, TPES, TBONUS, TPENALIZACAO, T100, T50, VEL_FINAL, SHARKTANK, WHATS_ENVIADO, RACE) VALUES
  (3000, 300, 300, 300, 'Esquerda', 'Valido', '1', '2026-12-05', '10:02:10', 0.412, 31.880, 32.292, 3.902, 0, 0, 14.210, 8.020, 78.4, 'N', 'S', 1),
  (3001, 300, 300, 300, 'Direita', 'Valido', '1', '2026-12-05', '10:09:45', 0.388, 32.455, 32.843, 3.950, 0, 0, 14.470, 8.110, 77.2, 'N', 'S', 2),
  (3002, 300, 301, 300, 'Direita', 'Valido', '1', '2026-12-05', '10:02:10', 0.305, 29.906, 30.211, 3.711, 0, 0, 13.380, 7.640, 82.9, 'N', 'S', 1),
  (3003, 300, 301, 300, 'Esquerda', 'Valido', '1', '2026-12-05', '10:09:45', 0.297, 30.410, 30.707, 3.740, 0, 1.000, 13.520, 7.690, 81.7, 'N', 'S', 2),
  (3004, 300, 302, 300, 'Esquerda', 'Valido', '1', '2026-12-05', '10:16:30', 0.350, 27.604, 27.954, 3.552, 0, 0, 12.360, 7.210, 88.0, 'N', 'S', 3),
  (3005, 300, 302, 300, 'Direita', 'Valido', '1', '2026-12-05', '10:23:05', 0.331, 27.918, 28.249, 3.560, 0, 0, 12.500, 7.230, 87.1, 'N', 'S', 4),
  (3006, 300, 303, 300, 'Direita', 'Valido', '1', '2026-12-05', '10:16:30', 0.520, 34.120, 34.640, 4.108, 0, 0, 15.240, 8.650, 73.6, 'N', 'S', 3),
  (3007, 300, 303, 300, 'Esquerda', 'Valido', '1', '2026-12-05', '10:23:05', 0.498, 34.502, 35.000, 4.131, 0, 0, 15.410, 8.700, 72.9, 'N', 'S', 4),
  (3008, 300, 302, 300, 'Esquerda', 'Valido', '2', '2026-12-05', '11:40:12', 0.318, 27.102, 27.420, 3.498, 0, 0, 12.130, 7.120, 89.3, 'N', 'S', 5),
  (3009, 300, 302, 300, 'Direita', 'Valido', '2', '2026-12-05', '11:47:50', 0.322, 27.480, 27.802, 3.510, 0, 0, 12.300, 7.160, 88.6, 'N', 'S', 6),
  (3010, 300, 303, 300, 'Esquerda', 'ErroFA', '2', '2026-12-05', '11:40:12', 0.530, 0, 0, 4.150, 0, 0, 15.500, 8.720, 0, 'N', 'S', 5);

INSERT INTO result_jeep (CODIGO, COD_EVENTO, COD_VEICULO, COD_CATEGORIA, BATERIA, TTOTAL, TOTAL_SEC) VALUES
  (300, 300, 300, 300, '1', '00:01:05', 65.135),
  (301, 300, 301, 300, '1', '00:01:00', 60.918),
  (302, 300, 302, 300, '1', '00:00:56', 56.203),
  (303, 300, 303, 300, '1', '00:01:09', 69.640),
  (304, 300, 302, 300, '2', '00:00:55', 55.222),
  (305, 300, 303, 300, '2', '00:00:00', 0);
