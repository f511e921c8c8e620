-- ===== Deliveries whose received amount was written off =====
-- "Baixar Pagtos" writes a delivery's received amount ("R$ Recebido", the
-- resumopd row of the deliveries line's order NUMEROVENDA_ENTREGA) off onto
-- one open order, NUMEROVENDA_BAIXADA, once: the row is written in the same
-- transaction as the billing row and its key refuses a second write-off of
-- the same delivery. Created only when missing.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'BAIXAPAGTOAPP_ENTREGA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE BAIXAPAGTOAPP_ENTREGA (
  NUMEROVENDA_ENTREGA INTEGER NOT NULL PRIMARY KEY,
  NUMEROVENDA_BAIXADA INTEGER NOT NULL,
  VALOR NUMERIC(18, 4),
  DATAHORA TIMESTAMP,
  USUARIO VARCHAR(60))';
END
;
