-- Tabelas do banco de dados do site de inscrições ("portalevt"), como a
-- estação as lê. O site e seu banco não fazem parte da estação: este arquivo
-- monta uma cópia local para a demonstração e para os testes.
--
-- Regras seguidas por este arquivo:
--   cada comando termina com ponto e vírgula no fim da linha.

CREATE TABLE IF NOT EXISTS usuarios (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nome VARCHAR(100),
  controleweb VARCHAR(45)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS eventos (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  titulo VARCHAR(150),
  data DATE,
  local VARCHAR(150),
  descricao LONGTEXT,
  imagem VARCHAR(255),
  destaque SMALLINT,
  id_usuario INT,
  data_limite DATETIME,
  chave_pix VARCHAR(250),
  titular_pix VARCHAR(75),
  crono_cod_camp INT,
  crono_cod_evento INT,
  crono_up INT,
  exibir_inscritos INT,
  obrig_foto_veic INT,
  id_termo INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS pilotos (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nome VARCHAR(100),
  cpf VARCHAR(14),
  celular VARCHAR(20),
  apelido VARCHAR(30),
  cidade VARCHAR(80),
  uf VARCHAR(2),
  equipe VARCHAR(35),
  email VARCHAR(70),
  dt_nascimento DATE,
  num_carteira_piloto VARCHAR(15),
  venc_carteira_piloto DATE,
  dt_cad DATETIME
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- num_adesivo: o número dado ao carro na etapa, vazio enquanto o
-- organizador não o define.
CREATE TABLE IF NOT EXISTS veiculos (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_piloto INT,
  modelo VARCHAR(100),
  foto VARCHAR(255),
  num_adesivo VARCHAR(10),
  numAdesivo VARCHAR(5)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS categorias_evento (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_evento INT,
  nome VARCHAR(100) NOT NULL,
  cod_crono INT,
  crono_cod INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS vendas_inscricoes (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_evento INT,
  id_veiculo INT,
  id_piloto INT,
  status_pagamento VARCHAR(9)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS inscricoes (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_evento INT,
  status_pagamento VARCHAR(9),
  data_inscricao DATETIME,
  id_piloto INT,
  id_veiculo INT,
  comprovante VARCHAR(255),
  data_status_pagamento DATETIME,
  notificado_admin SMALLINT,
  id_categoria_evento INT,
  valor_pago DOUBLE,
  crono_up INT,
  id_venda INT,
  KEY ix_inscricoes_venda (id_venda)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
