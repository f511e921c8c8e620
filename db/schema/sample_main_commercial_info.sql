-- Sample current-account rows of the sample slip's document, so that a
-- payment marked in the commercial information reaches them.
INSERT INTO ContaCorrente (IDPK, NUMDOCUMENTO, DATAVENCTO) VALUES (29500, '90001/1', '2025-03-10')
;
INSERT INTO ContaCorrenteDoc (IDPK, NUMDOCUMENTO, DATAVENCTO) VALUES (29500, '90001/1', '2025-03-10')
;
