-- ---------------------------------------------------------------------
-- Inscrições aguardando aprovação na 2ª Etapa: o 31 e o 32 se inscreveram
-- na Força Livre pelo balcão e ainda não foram aprovados pela direção de
-- prova (VALIDO = N). Aprovar: Cadastros > Veiculos, inscrição, "Aprovar".
-- ---------------------------------------------------------------------
INSERT INTO inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO, WEB, ONTARGET) VALUES
  (2, 1, 22, 'N', 'N', 0),
  (2, 1, 23, 'N', 'N', 0);
