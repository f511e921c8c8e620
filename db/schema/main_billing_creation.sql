-- ===== Claims of the sales whose billing row is being created =====
-- The settlement load, the customer history and the delivery-payment list
-- give a sale a billing row when they find none. Each first claims the sale
-- here (UPDATE OR INSERT on its number, in the transaction that counts and
-- inserts), so of two workstations on the same sale the second waits for
-- the first and then finds its row. Created only when missing.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CTRLFATURAMENTO_CRIACAO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CTRLFATURAMENTO_CRIACAO (
  NUMEROVENDA INTEGER NOT NULL PRIMARY KEY)';
END
;
