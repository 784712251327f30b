-- Dados de demonstração dos rankings (Melhores, Records, Velocidade,
-- OnTarget e Rank Largadas) na 1ª Etapa (evento 1).
--
-- Carregado depois de demo.sql. Acrescenta à 1ª Etapa:
--   * passagens OnTarget (categoria 4): o 30 cravou o alvo (diferença 0),
--     o 28 repetiu a mesma menor diferença duas vezes (aparece duas vezes
--     no ranking), o 29 melhorou a diferença e o 25 passou acima do alvo;
--   * a primeira rodada do mata-mata MM75 (categoria 6, filha da T75), em que
--     o 21 fez 7,501 de pista: "ATUALIZA" na tela de Records leva esse tempo
--     para o recorde da T75 (7,503), vindo da categoria do mata-mata;
--   * uma queimada do 11 na Força Livre (não conta nos Melhores).
-- Cada passagem não queimada tem a sua cópia no shark tank (categoria 7),
-- como a gravação faz.
-- Para ver o OnTarget, abra a 1ª Etapa na seleção de evento.

INSERT INTO inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO, WEB, ONTARGET) VALUES
  (1, 4, 21, 'S', 'N', 0),
  (1, 4, 16, 'S', 'N', 0);

INSERT INTO resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, LADO_PISTA, STATUS, BATERIA, DATA, HORA, REACAO, TPISTA, TFINAL, TPES, TPENALIZACAO, TVEL_FINAL, T100, T50, VEL_INICIAL, VEL_FINAL, VEL_PARC1, VEL_PARC2, SMS_ENVIADO, WHATS_ENVIADO, SHARKTANK, LISTA, TMP_ALVO, NA_MOSCA, RACE, MMROUND, MMRACE) VALUES
  (1, 21, 4, 'Esquerda', 'Valido', '2', '2026-11-14', '15:02:10', 0.212, 8.688, 8.900, 1.402, 0, 158.2, 8.688, 5.701, 0, 158.2, 121.9, 158.2, 'N', 'S', 'N', 'N', 8.900, 0.000, 2, NULL, NULL),
  (1, 21, 7, 'Esquerda', 'Valido', '2', '2026-11-14', '15:02:10', 0.212, 8.688, 8.900, 1.402, NULL, 158.2, 8.688, 5.701, 0, 158.2, 121.9, 158.2, 'N', 'S', 'S', NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 19, 4, 'Direita', 'Valido', '2', '2026-11-14', '15:02:10', 0.241, 11.296, 11.537, 2.166, 0, 126.4, 11.296, 7.561, 0, 126.4, 100.6, 126.4, 'N', 'S', 'N', 'N', 11.500, 0.037, 2, NULL, NULL),
  (1, 19, 7, 'Direita', 'Valido', '2', '2026-11-14', '15:02:10', 0.241, 11.296, 11.537, 2.166, NULL, 126.4, 11.296, 7.561, 0, 126.4, 100.6, 126.4, 'N', 'S', 'S', NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 20, 4, 'Esquerda', 'Valido', '2', '2026-11-14', '15:05:48', 0.205, 10.616, 10.821, 2.118, 0, 131.5, 10.616, 7.094, 0, 131.5, 102.2, 131.5, 'N', 'S', 'N', 'N', 10.800, 0.021, 3, NULL, NULL),
  (1, 20, 7, 'Esquerda', 'Valido', '2', '2026-11-14', '15:05:48', 0.205, 10.616, 10.821, 2.118, NULL, 131.5, 10.616, 7.094, 0, 131.5, 102.2, 131.5, 'N', 'S', 'S', NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 16, 4, 'Direita', 'Valido', '2', '2026-11-14', '15:05:48', 0.288, 12.124, 12.412, 2.233, 0, 121.0, 12.124, 8.097, 0, 121.0, 96.3, 121.0, 'N', 'S', 'N', 'N', 12.300, 0.112, 3, NULL, NULL),
  (1, 16, 7, 'Direita', 'Valido', '2', '2026-11-14', '15:05:48', 0.288, 12.124, 12.412, 2.233, NULL, 121.0, 12.124, 8.097, 0, 121.0, 96.3, 121.0, 'N', 'S', 'S', NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 12, 6, 'Esquerda', 'Valido', '1', '2026-11-14', '15:20:31', 0.118, 7.501, 7.619, 1.571, 0, 176.9, 7.501, 5.034, 0, 176.9, 139.0, 176.9, 'N', 'S', 'N', 'N', NULL, NULL, 1, 1, 1),
  (1, 12, 7, 'Esquerda', 'Valido', '1', '2026-11-14', '15:20:31', 0.118, 7.501, 7.619, 1.571, NULL, 176.9, 7.501, 5.034, 0, 176.9, 139.0, 176.9, 'N', 'S', 'S', NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 7, 6, 'Direita', 'Valido', '1', '2026-11-14', '15:20:31', 0.164, 7.652, 7.816, 1.549, 0, 176.1, 7.652, 5.098, 0, 176.1, 135.5, 176.1, 'N', 'S', 'N', 'N', NULL, NULL, 1, 1, 1),
  (1, 7, 7, 'Direita', 'Valido', '1', '2026-11-14', '15:20:31', 0.164, 7.652, 7.816, 1.549, NULL, 176.1, 7.652, 5.098, 0, 176.1, 135.5, 176.1, 'N', 'S', 'S', NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 2, 1, 'Esquerda', 'Queimou', '2', '2026-11-14', '15:31:02', -0.041, 6.871, 99.999, 1.352, 0, 197.5, 6.871, 4.522, 0, 197.5, 152.0, 197.5, 'N', 'S', 'N', 'N', NULL, NULL, 3, NULL, NULL);
