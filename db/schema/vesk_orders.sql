-- The Simples Nacional credit rate of an issuing company, read by the tax
-- engine; added when the company table does not have it yet.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADEMPRESAS'
                  AND RDB$FIELD_NAME = 'ALIQUOTACREDSN')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CADEMPRESAS ADD ALIQUOTACREDSN NUMERIC(18,4)';
END
;
