-- Dial-in racing in the handicap category: each car races against its own
-- declared dial-in (TMP_DIAL of the vehicle), the lower package wins and a
-- car quicker than its dial-in breaks out and loses. Race numbers 31
-- (dial 9,850) and 32 (dial 10,250) in "HC" of today's event on the
-- simulator: the car that crosses the line first wins even with the
-- higher final time.
UPDATE categoria SET QUEBRA = 'S',
  DESCRICAO = 'Largada com atraso pela diferença dos dial-ins declarados; vence o menor pacote, quem quebra o dial-in perde.'
  WHERE CODIGO = 5;
