-- ---------------------------------------------------------------------
-- Imagens de tempo: duas largadas a mais na 1ª Etapa (evento 1) para que
-- as tiras de vídeo mostrem os selos QUEIMOU e DESCLASSICADO ao lado do
-- GANHOU. Escolha a 1ª Etapa na abertura e use Relatorios > Imagem Tempo
-- Videos (tiras) ou Imagem Tempo Veiculo (cartões por categoria).
-- ---------------------------------------------------------------------
INSERT INTO resultados (CODIGO, COD_EVENTO, COD_VEICULO, COD_CATEGORIA, LADO_PISTA, STATUS, BATERIA, DATA, HORA, REACAO, TPISTA, TFINAL, TPES, TPENALIZACAO, TVEL_FINAL, T100, T50, VEL_INICIAL, VEL_FINAL, VEL_PARC1, VEL_PARC2, SMS_ENVIADO, WHATS_ENVIADO, SHARKTANK, LISTA, TMP_ALVO, NA_MOSCA, RACE) VALUES
  (9101, 1, 16, 3, 'Esquerda', 'Queimou', '2', '2026-11-14', '14:52:10', -0.042, 10.702, 99.999, 2.081, 0, 131.0, 10.702, 7.101, 0, 131.0, 102.2, 131.0, 'N', 'S', 'N', 'N', NULL, NULL, 3),
  (9102, 1, 17, 3, 'Direita', 'Valido', '2', '2026-11-14', '14:52:10', 0.288, 10.611, 10.899, 2.004, 0, 132.9, 10.611, 7.052, 0, 132.9, 103.4, 132.9, 'N', 'S', 'N', 'N', NULL, NULL, 3),
  (9103, 1, 17, 7, 'Direita', 'Valido', '2', '2026-11-14', '14:52:10', 0.288, 10.611, 10.899, 2.004, NULL, 132.9, 10.611, 7.052, 0, 132.9, 103.4, 132.9, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (9104, 1, 19, 4, 'Esquerda', 'Valido', '2', '2026-11-14', '14:55:30', 0.176, 11.210, 11.386, 2.151, 0, 127.8, 11.210, 7.498, 0, 127.8, 100.9, 127.8, 'N', 'S', 'N', 'N', NULL, NULL, 2),
  (9105, 1, 19, 7, 'Esquerda', 'Valido', '2', '2026-11-14', '14:55:30', 0.176, 11.210, 11.386, 2.151, NULL, 127.8, 11.210, 7.498, 0, 127.8, 100.9, 127.8, 'N', 'S', 'S', NULL, NULL, NULL, NULL),
  (9106, 1, 20, 4, 'Direita', 'Desclass', '2', '2026-11-14', '14:55:30', 0.201, 10.402, 10.603, 2.088, 0, 134.1, 10.402, 6.980, 0, 134.1, 104.6, 134.1, 'N', 'S', 'N', 'N', NULL, NULL, 2);
