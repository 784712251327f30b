-- Dados de demonstração do mata-mata.
--
-- Carregado depois de demo.sql. Deixa duas chaves prontas para abrir na
-- 2ª Etapa (evento 2), a etapa corrida na demonstração:
--   MM75  (categoria 6, já existente) chave de 8 carros: os 9 inscritos da
--         T75 têm passagens classificatórias nesta etapa e os 8 melhores
--         entram na chave.
--   MMFL  (categoria 130, nova) chave de 12 carros alimentada pela Força
--         Livre: 12 carros classificados numa chave de 16 lugares, em que os
--         4 primeiros avançam por W.O.
-- Abrir Cadastros > Mata-Mata monta a chave, inscreve os classificados e
-- desenha o quadro; as corridas do mata-mata se correm na tela principal.
-- Os códigos ficam numa faixa própria (a partir de 1300) para não cruzar
-- com outros arquivos de demonstração.
-- Cada passagem válida tem a sua cópia no shark tank (categoria 7), como a
-- gravação faz.

-- ---------------------------------------------------------------------
-- Categoria do mata-mata da Força Livre
-- ---------------------------------------------------------------------
INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, DESCRICAO, COD_CAMPEONATO, WEB, TEMPO_MINIMO, RECORD_TEMPO, RECORD_PILOTO, DATA_RECORD, MIN_PISTA_TOTAL, TEMPO_MAX, TXT_PAINEL, SHARKTANK, TREE_MODE, MATA_MATA, CAT_TREINO, TREINO, LISTA, DIAL_AUTO, NA_MOSCA, AUTO_START, CATEG_PAI, MATA_MATA_QUANT, MATA_MATA_ORDENA, MATA_MATA_TOTAL_VEIC, WHATS_ENVIOU) VALUES
  (130, 'MMFL', 'Mata-Mata Força Livre', 'Chave de até 16 carros formada pelos melhores tempos da Força Livre.', 1, 'N', 0.000, NULL, NULL, NULL, 'P', 0.000, 'MMFL', 'N', 0, 'S', 'N', 'N', 'N', 'N', 'N', 'N', 1, 16, 'P', 0, 'N');

-- ---------------------------------------------------------------------
-- Inscrições da Força Livre na 2ª Etapa (além das de demo.sql)
-- ---------------------------------------------------------------------
INSERT INTO inscricao (CODIGO, COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO, WEB, ONTARGET) VALUES
  (1300, 2, 1, 21, 'S', 'N', 0),
  (1301, 2, 1, 13, 'S', 'N', 0),
  (1302, 2, 1, 12, 'S', 'N', 0),
  (1303, 2, 1, 11, 'S', 'N', 0),
  (1304, 2, 1, 10, 'S', 'N', 0),
  (1305, 2, 1, 9, 'S', 'N', 0),
  (1306, 2, 1, 6, 'S', 'N', 0),
  (1307, 2, 1, 7, 'S', 'N', 0),
  (1308, 2, 1, 8, 'S', 'N', 0);

-- ---------------------------------------------------------------------
-- Passagens classificatórias da 2ª Etapa: T75 (mata-mata de 8) e Força
-- Livre (mata-mata de 12). TFINAL = REACAO + TPISTA.
-- ---------------------------------------------------------------------
INSERT INTO resultados (CODIGO, COD_EVENTO, COD_VEICULO, COD_CATEGORIA, LADO_PISTA, STATUS, BATERIA, DATA, HORA, REACAO, TPISTA, TFINAL, TPES, TPENALIZACAO, TVEL_FINAL, T100, T50, VEL_INICIAL, VEL_FINAL, VEL_PARC1, VEL_PARC2, SMS_ENVIADO, WHATS_ENVIADO, SHARKTANK, LISTA, TMP_ALVO, NA_MOSCA, RACE) VALUES
  (1300, 2, 5, 2, 'Esquerda', 'Valido', '1', '2026-12-12', '10:05:00', 0.188, 7.812, 8.000, 1.553, 0, 166.4, 7.812, 5.172, 0, 166.4, 129.8, 166.4, 'N', 'S', 'N', 'N', NULL, NULL, 1),
  (1301, 2, 5, 7, 'Esquerda', 'Valido', '1', '2026-12-12', '10:05:00', 0.188, 7.812, 8.000, 1.553, NULL, 166.4, 7.812, 5.172, 0, 166.4, 129.8, 166.4, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1302, 2, 6, 2, 'Direita', 'Valido', '1', '2026-12-12', '10:05:00', 0.241, 7.695, 7.936, 1.524, 0, 168.9, 7.695, 5.094, 0, 168.9, 131.7, 168.9, 'N', 'S', 'N', 'N', NULL, NULL, 1),
  (1303, 2, 6, 7, 'Direita', 'Valido', '1', '2026-12-12', '10:05:00', 0.241, 7.695, 7.936, 1.524, NULL, 168.9, 7.695, 5.094, 0, 168.9, 131.7, 168.9, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1304, 2, 7, 2, 'Esquerda', 'Valido', '1', '2026-12-12', '10:09:00', 0.132, 7.904, 8.036, 1.576, 0, 164.5, 7.904, 5.232, 0, 164.5, 128.3, 164.5, 'N', 'S', 'N', 'N', NULL, NULL, 2),
  (1305, 2, 7, 7, 'Esquerda', 'Valido', '1', '2026-12-12', '10:09:00', 0.132, 7.904, 8.036, 1.576, NULL, 164.5, 7.904, 5.232, 0, 164.5, 128.3, 164.5, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1306, 2, 8, 2, 'Direita', 'Valido', '1', '2026-12-12', '10:09:00', 0.297, 7.633, 7.930, 1.508, 0, 170.3, 7.633, 5.053, 0, 170.3, 132.8, 170.3, 'N', 'S', 'N', 'N', NULL, NULL, 2),
  (1307, 2, 8, 7, 'Direita', 'Valido', '1', '2026-12-12', '10:09:00', 0.297, 7.633, 7.930, 1.508, NULL, 170.3, 7.633, 5.053, 0, 170.3, 132.8, 170.3, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1308, 2, 9, 2, 'Esquerda', 'Valido', '1', '2026-12-12', '10:13:00', 0.215, 8.106, 8.321, 1.626, 0, 160.4, 8.106, 5.366, 0, 160.4, 125.1, 160.4, 'N', 'S', 'N', 'N', NULL, NULL, 3),
  (1309, 2, 9, 7, 'Esquerda', 'Valido', '1', '2026-12-12', '10:13:00', 0.215, 8.106, 8.321, 1.626, NULL, 160.4, 8.106, 5.366, 0, 160.4, 125.1, 160.4, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1310, 2, 10, 2, 'Direita', 'Valido', '1', '2026-12-12', '10:13:00', 0.176, 7.751, 7.927, 1.538, 0, 167.7, 7.751, 5.131, 0, 167.7, 130.8, 167.7, 'N', 'S', 'N', 'N', NULL, NULL, 3),
  (1311, 2, 10, 7, 'Direita', 'Valido', '1', '2026-12-12', '10:13:00', 0.176, 7.751, 7.927, 1.538, NULL, 167.7, 7.751, 5.131, 0, 167.7, 130.8, 167.7, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1312, 2, 11, 2, 'Esquerda', 'Valido', '1', '2026-12-12', '10:17:00', 0.264, 7.988, 8.252, 1.597, 0, 162.7, 7.988, 5.288, 0, 162.7, 126.9, 162.7, 'N', 'S', 'N', 'N', NULL, NULL, 4),
  (1313, 2, 11, 7, 'Esquerda', 'Valido', '1', '2026-12-12', '10:17:00', 0.264, 7.988, 8.252, 1.597, NULL, 162.7, 7.988, 5.288, 0, 162.7, 126.9, 162.7, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1314, 2, 12, 2, 'Direita', 'Valido', '1', '2026-12-12', '10:17:00', 0.121, 7.566, 7.687, 1.491, 0, 171.8, 7.566, 5.009, 0, 171.8, 134.0, 171.8, 'N', 'S', 'N', 'N', NULL, NULL, 4),
  (1315, 2, 12, 7, 'Direita', 'Valido', '1', '2026-12-12', '10:17:00', 0.121, 7.566, 7.687, 1.491, NULL, 171.8, 7.566, 5.009, 0, 171.8, 134.0, 171.8, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1316, 2, 13, 2, 'Esquerda', 'Valido', '1', '2026-12-12', '10:21:00', 0.309, 8.243, 8.552, 1.661, 0, 157.7, 8.243, 5.457, 0, 157.7, 123.0, 157.7, 'N', 'S', 'N', 'N', NULL, NULL, 5),
  (1317, 2, 13, 7, 'Esquerda', 'Valido', '1', '2026-12-12', '10:21:00', 0.309, 8.243, 8.552, 1.661, NULL, 157.7, 8.243, 5.457, 0, 157.7, 123.0, 157.7, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1318, 2, 1, 1, 'Esquerda', 'Valido', '1', '2026-12-12', '10:25:00', 0.211, 6.702, 6.913, 1.275, 0, 194.0, 6.702, 4.437, 0, 194.0, 151.3, 194.0, 'N', 'S', 'N', 'N', NULL, NULL, 1),
  (1319, 2, 1, 7, 'Esquerda', 'Valido', '1', '2026-12-12', '10:25:00', 0.211, 6.702, 6.913, 1.275, NULL, 194.0, 6.702, 4.437, 0, 194.0, 151.3, 194.0, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1320, 2, 2, 1, 'Direita', 'Valido', '1', '2026-12-12', '10:25:00', 0.284, 6.915, 7.199, 1.329, 0, 188.0, 6.915, 4.578, 0, 188.0, 146.6, 188.0, 'N', 'S', 'N', 'N', NULL, NULL, 1),
  (1321, 2, 2, 7, 'Direita', 'Valido', '1', '2026-12-12', '10:25:00', 0.284, 6.915, 7.199, 1.329, NULL, 188.0, 6.915, 4.578, 0, 188.0, 146.6, 188.0, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1322, 2, 3, 1, 'Esquerda', 'Valido', '1', '2026-12-12', '10:29:00', 0.167, 7.044, 7.211, 1.361, 0, 184.6, 7.044, 4.663, 0, 184.6, 144.0, 184.6, 'N', 'S', 'N', 'N', NULL, NULL, 2),
  (1323, 2, 3, 7, 'Esquerda', 'Valido', '1', '2026-12-12', '10:29:00', 0.167, 7.044, 7.211, 1.361, NULL, 184.6, 7.044, 4.663, 0, 184.6, 144.0, 184.6, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1324, 2, 21, 1, 'Direita', 'Valido', '1', '2026-12-12', '10:29:00', 0.199, 6.588, 6.787, 1.247, 0, 197.3, 6.588, 4.361, 0, 197.3, 153.9, 197.3, 'N', 'S', 'N', 'N', NULL, NULL, 2),
  (1325, 2, 21, 7, 'Direita', 'Valido', '1', '2026-12-12', '10:29:00', 0.199, 6.588, 6.787, 1.247, NULL, 197.3, 6.588, 4.361, 0, 197.3, 153.9, 197.3, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1326, 2, 13, 1, 'Esquerda', 'Valido', '1', '2026-12-12', '10:33:00', 0.245, 7.386, 7.631, 1.446, 0, 176.0, 7.386, 4.890, 0, 176.0, 137.3, 176.0, 'N', 'S', 'N', 'N', NULL, NULL, 3),
  (1327, 2, 13, 7, 'Esquerda', 'Valido', '1', '2026-12-12', '10:33:00', 0.245, 7.386, 7.631, 1.446, NULL, 176.0, 7.386, 4.890, 0, 176.0, 137.3, 176.0, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1328, 2, 12, 1, 'Direita', 'Valido', '1', '2026-12-12', '10:33:00', 0.158, 7.231, 7.389, 1.408, 0, 179.8, 7.231, 4.787, 0, 179.8, 140.2, 179.8, 'N', 'S', 'N', 'N', NULL, NULL, 3),
  (1329, 2, 12, 7, 'Direita', 'Valido', '1', '2026-12-12', '10:33:00', 0.158, 7.231, 7.389, 1.408, NULL, 179.8, 7.231, 4.787, 0, 179.8, 140.2, 179.8, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1330, 2, 11, 1, 'Esquerda', 'Valido', '1', '2026-12-12', '10:37:00', 0.321, 7.467, 7.788, 1.467, 0, 174.1, 7.467, 4.943, 0, 174.1, 135.8, 174.1, 'N', 'S', 'N', 'N', NULL, NULL, 4),
  (1331, 2, 11, 7, 'Esquerda', 'Valido', '1', '2026-12-12', '10:37:00', 0.321, 7.467, 7.788, 1.467, NULL, 174.1, 7.467, 4.943, 0, 174.1, 135.8, 174.1, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1332, 2, 10, 1, 'Direita', 'Valido', '1', '2026-12-12', '10:37:00', 0.137, 7.612, 7.749, 1.503, 0, 170.8, 7.612, 5.039, 0, 170.8, 133.2, 170.8, 'N', 'S', 'N', 'N', NULL, NULL, 4),
  (1333, 2, 10, 7, 'Direita', 'Valido', '1', '2026-12-12', '10:37:00', 0.137, 7.612, 7.749, 1.503, NULL, 170.8, 7.612, 5.039, 0, 170.8, 133.2, 170.8, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1334, 2, 9, 1, 'Esquerda', 'Valido', '1', '2026-12-12', '10:41:00', 0.226, 7.809, 8.035, 1.552, 0, 166.5, 7.809, 5.170, 0, 166.5, 129.9, 166.5, 'N', 'S', 'N', 'N', NULL, NULL, 5),
  (1335, 2, 9, 7, 'Esquerda', 'Valido', '1', '2026-12-12', '10:41:00', 0.226, 7.809, 8.035, 1.552, NULL, 166.5, 7.809, 5.170, 0, 166.5, 129.9, 166.5, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1336, 2, 6, 1, 'Direita', 'Valido', '1', '2026-12-12', '10:41:00', 0.289, 7.574, 7.863, 1.493, 0, 171.6, 7.574, 5.014, 0, 171.6, 133.8, 171.6, 'N', 'S', 'N', 'N', NULL, NULL, 5),
  (1337, 2, 6, 7, 'Direita', 'Valido', '1', '2026-12-12', '10:41:00', 0.289, 7.574, 7.863, 1.493, NULL, 171.6, 7.574, 5.014, 0, 171.6, 133.8, 171.6, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1338, 2, 7, 1, 'Esquerda', 'Valido', '1', '2026-12-12', '10:45:00', 0.174, 7.921, 8.095, 1.580, 0, 164.1, 7.921, 5.244, 0, 164.1, 128.0, 164.1, 'N', 'S', 'N', 'N', NULL, NULL, 6),
  (1339, 2, 7, 7, 'Esquerda', 'Valido', '1', '2026-12-12', '10:45:00', 0.174, 7.921, 8.095, 1.580, NULL, 164.1, 7.921, 5.244, 0, 164.1, 128.0, 164.1, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (1340, 2, 8, 1, 'Direita', 'Valido', '1', '2026-12-12', '10:45:00', 0.263, 7.698, 7.961, 1.524, 0, 168.9, 7.698, 5.096, 0, 168.9, 131.7, 168.9, 'N', 'S', 'N', 'N', NULL, NULL, 6),
  (1341, 2, 8, 7, 'Direita', 'Valido', '1', '2026-12-12', '10:45:00', 0.263, 7.698, 7.961, 1.524, NULL, 168.9, 7.698, 5.096, 0, 168.9, 131.7, 168.9, 'N', 'S', 'S', NULL, NULL, NULL, NULL);
