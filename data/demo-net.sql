-- Conta do organizador no site de inscrições: liga a estação às inscrições
-- pagas do site (botão "Importar PTL" do cadastro de veículos).
UPDATE organizador SET CONTROLEWEB = 'PANTANAL-2026' WHERE CODIGO = 1;
