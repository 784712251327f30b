-- Inscrições de demonstração do site ("portalevt") para a 2ª Etapa
-- (evento 2 do cronômetro), da conta do organizador PANTANAL-2026.
-- Carregado pelo roteiro de demonstração depois de web-schema.sql, só
-- num banco do site ainda vazio.
--
-- O que a importação mostra com estes dados:
--   três carros novos (Ana Júlia com acento minúsculo no nome),
--   o Carlos Eduardo com outro carro (veículo novo; o Opala continua),
--   o Rodrigo encontrado de novo (atualizado, ganha a ST10),
--   uma inscrição ainda não paga (importada) e uma cancelada (fica de fora).

INSERT INTO usuarios (id, nome, controleweb) VALUES
  (1, 'Pantanal Arrancada Eventos', 'PANTANAL-2026'),
  (2, 'Outro Organizador', 'OUTRA-CONTA');

INSERT INTO eventos (id, titulo, data, local, descricao, imagem, destaque, id_usuario, data_limite, chave_pix, titular_pix, crono_cod_camp, crono_cod_evento, crono_up, exibir_inscritos, obrig_foto_veic, id_termo) VALUES
  (1, '2ª Etapa - Regional de Arrancada 2026', '2026-12-12', 'Pista de Arrancada do Pantanal', 'Inscrições abertas até a véspera.', '', 1, 1, '2026-12-11 23:59:00', 'pix@pantanalarrancada.com.br', 'Pantanal Arrancada Eventos', 1, 2, 0, 1, 0, 0);

INSERT INTO categorias_evento (id, id_evento, nome, cod_crono, crono_cod) VALUES
  (1, 1, 'Força Livre', 1, 1),
  (2, 1, 'Turbo Índice 7.5', 2, 2),
  (3, 1, 'Street Índice 10', 3, 3);

INSERT INTO pilotos (id, nome, cpf, celular, apelido, cidade, uf, equipe, email, dt_nascimento, num_carteira_piloto, venc_carteira_piloto, dt_cad) VALUES
  (1, 'Ana Júlia Marques', '41295837060', '(67) 99812-3344', 'Aninha', 'Campo Grande - MS', 'MS', 'Marques Racing', 'ana.marques@email.com.br', '1994-03-12', 'MS-2231', '2027-03-12', '2026-11-20 10:15:00'),
  (2, 'Rafael Nogueira Bastos', '63018274955', '(67) 99677-1020', 'Rafa', 'Dourados - MS', 'MS', 'Bastos Turbo', 'rafael.bastos@email.com.br', '1988-07-02', 'MS-1187', '2027-07-02', '2026-11-22 18:40:00'),
  (3, 'Carlos Eduardo Ferreira', '725.760.056-88', '(67) 99381-6581', 'Cadu', 'Campo Grande - MS', 'MS', 'Ferreira Racing', 'carlos.ferreira@email.com.br', '1979-01-30', 'MS-0420', '2027-01-30', '2026-11-25 09:05:00'),
  (4, 'Rodrigo Almeida Santos', '289.832.155-73', '(67) 96911-0409', 'Digão', 'Dourados - MS', 'MS', 'Almeida Motorsport', 'rodrigo.santos@email.com.br', '1985-05-18', 'MS-0811', '2027-05-18', '2026-11-26 20:12:00'),
  (5, 'Patrícia Gomes Rezende', '15873042911', '(67) 99154-7788', 'Pati', 'Sidrolândia - MS', 'MS', 'Rezende Garage', 'patricia.rezende@email.com.br', '1996-10-09', '', NULL, '2026-12-01 14:30:00'),
  (6, 'Marcos Paulo Vidal', '90215573810', '(67) 99230-4411', 'Marcão', 'Corumbá - MS', 'MS', 'Vidal Speed', 'marcos.vidal@email.com.br', '1990-12-24', '', NULL, '2026-12-02 08:00:00');

INSERT INTO veiculos (id, id_piloto, modelo, foto, num_adesivo, numAdesivo) VALUES
  (1, 1, 'Gol GTI 2.0 Turbo', 'veiculos/1.jpg', '50', '50'),
  (2, 2, 'Corsa 1.8 Turbo', 'veiculos/2.jpg', '51', '51'),
  (3, 3, 'Maverick V8 302', 'veiculos/3.jpg', '52', '52'),
  (4, 4, 'Chevette 2.0 Turbo', 'veiculos/4.jpg', '11', '11'),
  (5, 5, 'Fiat 147 1.3', '', '53', '53'),
  (6, 6, 'Escort 1.8 Turbo', '', '54', '54');

INSERT INTO vendas_inscricoes (id, id_evento, id_veiculo, id_piloto, status_pagamento) VALUES
  (1, 1, 1, 1, 'pago'),
  (2, 1, 2, 2, 'pago'),
  (3, 1, 3, 3, 'pago'),
  (4, 1, 4, 4, 'pago'),
  (5, 1, 5, 5, 'pendente'),
  (6, 1, 6, 6, 'cancelado');

INSERT INTO inscricoes (id, id_evento, status_pagamento, data_inscricao, id_piloto, id_veiculo, comprovante, data_status_pagamento, notificado_admin, id_categoria_evento, valor_pago, crono_up, id_venda) VALUES
  (1, 1, 'pago', '2026-11-20 10:20:00', 1, 1, '', '2026-11-20 10:22:00', 1, 1, 150, 0, 1),
  (2, 1, 'pago', '2026-11-22 18:45:00', 2, 2, '', '2026-11-22 18:50:00', 1, 1, 150, 0, 2),
  (3, 1, 'pago', '2026-11-22 18:45:00', 2, 2, '', '2026-11-22 18:50:00', 1, 3, 120, 0, 2),
  (4, 1, 'pago', '2026-11-25 09:10:00', 3, 3, '', '2026-11-25 09:12:00', 1, 1, 150, 0, 3),
  (5, 1, 'pago', '2026-11-26 20:15:00', 4, 4, '', '2026-11-26 20:16:00', 1, 1, 150, 0, 4),
  (6, 1, 'pago', '2026-11-26 20:15:00', 4, 4, '', '2026-11-26 20:16:00', 1, 3, 120, 0, 4),
  (7, 1, 'pendente', '2026-12-01 14:35:00', 5, 5, '', NULL, 0, 3, 0, 0, 5),
  (8, 1, 'cancelado', '2026-12-02 08:05:00', 6, 6, '', '2026-12-03 09:00:00', 1, 1, 0, 0, 6);
