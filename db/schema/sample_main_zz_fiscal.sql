-- Every sample product carries a complete fiscal row for billing version 2,
-- whichever sample file registered it: a product with none gets the one of
-- the frozen breads and pastries (the sample ICMS-ST rule's class), and a row
-- with a gap gets the same values in it only. Loaded after every other
-- sample file of the main database.
INSERT INTO CadProdutosFiscal (CODGRUPO, CODPRODUTO, CODSITTRIB, NCM, CEST, ALIQUOTAICMSVENDA, ORIGEMOPERACAO,
  CLASSIFICACAOST, UTILIZACLASSIFICACAOST, TIPOPREPARO, CSTIPI, CSTPIS, CSTCOFINS, CSTIBSCBS, CCLASSTRIB)
SELECT P.CODGRUPO, P.CODPRODUTO, '010', '19059090', '1706200', 18, 'P', 'PAES_CONGELADOS', 'S', 'A', '53', '99', '99',
  '000', '000001' FROM CadProdutos P
WHERE NOT EXISTS (SELECT 1 FROM CadProdutosFiscal F WHERE F.CODGRUPO = P.CODGRUPO AND F.CODPRODUTO = P.CODPRODUTO)
;
UPDATE CadProdutosFiscal SET
  NCM = COALESCE(NULLIF(TRIM(NCM), ''), '19059090'),
  ORIGEMOPERACAO = COALESCE(NULLIF(TRIM(ORIGEMOPERACAO), ''), 'P'),
  TIPOPREPARO = COALESCE(NULLIF(TRIM(TIPOPREPARO), ''), 'A'),
  CODSITTRIB = COALESCE(NULLIF(TRIM(CODSITTRIB), ''), '010'),
  CSTIPI = COALESCE(NULLIF(TRIM(CSTIPI), ''), '53'),
  CSTPIS = COALESCE(NULLIF(TRIM(CSTPIS), ''), '99'),
  CSTCOFINS = COALESCE(NULLIF(TRIM(CSTCOFINS), ''), '99'),
  CSTIBSCBS = COALESCE(NULLIF(TRIM(CSTIBSCBS), ''), '000'),
  CCLASSTRIB = COALESCE(NULLIF(TRIM(CCLASSTRIB), ''), '000001')
;
-- Every sample customer, whichever sample file registered it, can be billed
-- by the tax engine: one without a valid purchase purpose buys for resale
-- ("R"), one without a state is in the sample company's (SP, where the
-- sample ICMS-ST rule applies).
UPDATE CadClientes SET FINALIDADECOMPRA = 'R'
WHERE FINALIDADECOMPRA IS NULL OR UPPER(TRIM(FINALIDADECOMPRA)) NOT IN ('C', 'I', 'M', 'R')
;
UPDATE CadClientes SET UF_NF = 'SP' WHERE UF_NF IS NULL OR TRIM(UF_NF) = ''
;
-- A product whose fiscal row names no ICMS-ST class (the product screens'
-- bonus product among them) takes the sample rule's class, so the tax engine
-- finds a rule for it for every sample customer.
UPDATE CadProdutosFiscal SET
  CLASSIFICACAOST = 'PAES_CONGELADOS',
  UTILIZACLASSIFICACAOST = 'S',
  CEST = COALESCE(NULLIF(TRIM(CEST), ''), '1706200')
WHERE CLASSIFICACAOST IS NULL OR TRIM(CLASSIFICACAOST) = ''
;
