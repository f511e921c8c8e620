-- ===== Branch app orders imported as sales, branch route closing =====
-- The import writes in CtrlFaturamento.COBRANCA the collection codes of every
-- payment form of an app order ("DN|PX" and the like, up to seven forms, a
-- form outside the code table kept as the app wrote it): the column takes the
-- app's whole payment text.
ALTER TABLE CtrlFaturamento ALTER COLUMN COBRANCA TYPE VARCHAR(120)
;
