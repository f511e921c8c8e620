/*
 * Groups the SQL by the table it touches, with values bound through placeholders. Two patterns
 * recur. Some rows are found by key and then updated or inserted; others are deleted by order
 * number and written again. The names after the colon are bound values, so a change to a column
 * list must keep the placeholders, and the code that fills them, in step.
 */
#pragma once
// The statements storing an order runs: once per order (its header and the
// rows kept beside it) and once per item. Each one finds its rows by the
// order's number, so the cost of a store does not grow with the history.

namespace orlavo::pedidos::sql {

// The customer is part of the condition: an order number that belongs to another customer gives no
// row, just like a number that does not exist.
inline constexpr const char* kVendaDoCliente =
    "SELECT NUMEROVENDA FROM VENDAS WHERE NUMEROCLI = :Par0 AND NUMEROVENDA = :Par1";
// RETURNING makes this insert yield a row holding the new number, which the rows written after it
// need as their key. STATUS is the literal 0 and takes no parameter.
inline constexpr const char* kInserirVenda =
    "INSERT INTO VENDAS (NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, HORASAIDA, STATUS) "
    "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, 0) RETURNING NUMEROVENDA";
inline constexpr const char* kZerarFreteOdaDaVenda =
    "UPDATE VENDAS SET VALORFRETE = 0, VALORODA = 0 WHERE NUMEROVENDA = :Par0";
// The header of a stored order: the first part, the freight and ODA set to
// zero when it is invoiced, then its number.
inline constexpr const char* kAtualizarVenda =
    "UPDATE VENDAS SET DATAEMISSAO = :Par0, DATASAIDA = :Par1, HORASAIDA = :Par2, STATUS = 0";
// Goes between the two other pieces of the header update. It starts with a comma and binds
// nothing, so the parameters stay Par0 to Par3 whether it is included or not.
inline constexpr const char* kAtualizarVendaZerarFreteOda = ", VALORFRETE = 0, VALORODA = 0";
// The first piece has no condition of its own: run without this one, it would change every order
// in VENDAS. The leading space keeps it apart from the text before it.
inline constexpr const char* kAtualizarVendaOnde = " WHERE NUMEROVENDA = :Par3";

// The log is kept per order and user: another user storing the same order gets a row of their own,
// while the same user only has DTHEMISSAO renewed.
inline constexpr const char* kLogMovExiste =
    "SELECT IDPK FROM VENDASLOGMOV WHERE NUMEROVENDA = :Par0 AND NOMEUSUARIO = :Par1";
// The new value is Par0 and the key follows it, whereas the insert below takes the key first.
inline constexpr const char* kLogMovAtualizar =
    "UPDATE VENDASLOGMOV SET DTHEMISSAO = :Par0 WHERE NUMEROVENDA = :Par1 AND NOMEUSUARIO = :Par2";
inline constexpr const char* kLogMovInserir =
    "INSERT INTO VENDASLOGMOV (NUMEROVENDA, NOMEUSUARIO, DTHEMISSAO) VALUES (:Par0, :Par1, :Par2)";

// Removes the billing rows of the order for every company and installment, since only the order
// number is compared.
inline constexpr const char* kApagarFaturamentos = "DELETE FROM CTRLFATURAMENTO WHERE NUMEROVENDA = :Par0";

inline constexpr const char* kApagarVendedor = "DELETE FROM VENDASVENDEDOR WHERE NUMEROVENDA = :Par0";
inline constexpr const char* kInserirVendedor =
    "INSERT INTO VENDASVENDEDOR (NUMEROVENDA, VENDEDOR, CONTATO, CODEMPRESA) VALUES (:Par0, :Par1, :Par2, :Par3)";
// IDPK only tells whether a row is there; the update that follows goes by the order number, not by
// this key.
inline constexpr const char* kVendedorExiste = "SELECT IDPK FROM VENDASVENDEDOR WHERE NUMEROVENDA = :Par0";
inline constexpr const char* kAtualizarVendedor =
    "UPDATE VENDASVENDEDOR SET VENDEDOR = :Par0, CONTATO = :Par1, CODEMPRESA = :Par2 WHERE NUMEROVENDA = :Par3";

inline constexpr const char* kObsExiste = "SELECT IDPK FROM VENDASOBS WHERE NUMEROVENDA = :Par0";
// The notes are spread over three columns, and each update sets all three, so a shorter text must
// also bind the parts it no longer fills.
inline constexpr const char* kObsAtualizar =
    "UPDATE VENDASOBS SET OBSERVACAO = :Par0, OBSERVACAO1 = :Par1, OBSERVACAO2 = :Par2 WHERE NUMEROVENDA = :Par3";
inline constexpr const char* kObsInserir =
    "INSERT INTO VENDASOBS (NUMEROVENDA, OBSERVACAO, OBSERVACAO1, OBSERVACAO2) VALUES (:Par0, :Par1, :Par2, :Par3)";

// The attendant is part of the key and there is no update: storing the order with the same
// attendant adds nothing, with another one it adds a second row.
inline constexpr const char* kAtendenteExiste =
    "SELECT IDPK FROM VENDASATENDENTE WHERE NUMEROVENDA = :Par0 AND NUMATENDENTE = :Par1";
inline constexpr const char* kAtendenteInserir =
    "INSERT INTO VENDASATENDENTE (NUMEROVENDA, NUMATENDENTE, CODEMPRESA) VALUES (:Par0, :Par1, :Par2)";

inline constexpr const char* kApagarItens = "DELETE FROM VENDASITENS WHERE NUMEROVENDA = :Par0";
// The 21 columns and Par0 to Par20 run in the same order, so a column added in the middle shifts
// every later parameter. CFOP (Par9) comes before CEST (Par10), and the line total (Par16) comes
// after the two tax rates.
inline constexpr const char* kInserirItem =
    "INSERT INTO VENDASITENS (NUMEROVENDA, NUMEROLANC, EMISSAO, CODGRUPO, CODPRODUTO, DESCRICAO, "
    "UNIDADE, SITTRIBUTARIA, CLASFISCAL, CFOP, CEST, QUANTIDADE, VALORUNITITEM, DESCONTO, ALIQUOTAIPI, "
    "ALIQUOTAICMS, VALORTOTALITEM, VALORIPI, VALORICMS, IDDISTRIBUIDORA, EMITIUNFE) VALUES "
    "(:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6, :Par7, :Par8, :Par9, :Par10, :Par11, :Par12, "
    ":Par13, :Par14, :Par15, :Par16, :Par17, :Par18, :Par19, :Par20)";
// Gives at most one CEST even when the NCM is listed several times, and no row when it is not
// listed.
inline constexpr const char* kCestDoNcm = "SELECT FIRST 1 CEST FROM TABELACEST WHERE NCM = :Par0";
// The additional data is tied to its item by order and NUMEROLANC, not by a key of the item row.
// It can therefore be matched again after the items were deleted and inserted anew, as long as the
// numbering is the same.
inline constexpr const char* kInfAdProdExiste =
    "SELECT ID FROM VENDASITENSINFADPROD WHERE NUMEROVENDA = :Par0 AND NUMEROLANC = :Par1";
inline constexpr const char* kInfAdProdAtualizar =
    "UPDATE VENDASITENSINFADPROD SET XPED = :Par0, NITEMPED = :Par1, INFADPROD = :Par2 "
    "WHERE NUMEROVENDA = :Par3 AND NUMEROLANC = :Par4";
inline constexpr const char* kInfAdProdInserir =
    "INSERT INTO VENDASITENSINFADPROD (NUMEROVENDA, NUMEROLANC, XPED, NITEMPED, INFADPROD) "
    "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4)";

inline constexpr const char* kTranspExiste =
    "SELECT IDPK FROM VENDASTRANSP WHERE NUMEROVENDA = :Par0 AND CODEMPRESA = :Par1";
inline constexpr const char* kTranspAtualizar =
    "UPDATE VENDASTRANSP SET TRANSPORTE = :Par0, FRETECONTA = '0', QUANTIDADETRANSP = :Par1, "
    "ESPECIETRANSP = :Par2 WHERE NUMEROVENDA = :Par3 AND CODEMPRESA = :Par4";
// The company is Par1 here but Par4 in the update above. FRETECONTA is the literal '0' in both.
inline constexpr const char* kTranspInserir =
    "INSERT INTO VENDASTRANSP (NUMEROVENDA, CODEMPRESA, TRANSPORTE, FRETECONTA, QUANTIDADETRANSP, "
    "ESPECIETRANSP) VALUES (:Par0, :Par1, :Par2, '0', :Par3, :Par4)";

// The payment form is matched by its text, and a customer whose form has no match gives no row.
inline constexpr const char* kParcelasDoCliente =
    "SELECT D.QTDEPARCELAS FROM CADCLIENTESDETTOVALDINE D JOIN CADCLIENTESDETFORMAPAGTO F "
    "ON F.FORMAPAGTO = D.FORMAPAGTO WHERE D.CODCLIENTE = :Par0";
inline constexpr const char* kApagarFaturas = "DELETE FROM VENDASFATURA WHERE NUMEROVENDA = :Par0";
inline constexpr const char* kApagarFormasPagto = "DELETE FROM VENDASFATURAFORMAPAGTO WHERE NUMEROVENDA = :Par0";
inline constexpr const char* kSituacaoDaVenda = "UPDATE VENDAS SET SITUACAO = :Par0 WHERE NUMEROVENDA = :Par1";
inline constexpr const char* kTotaisDaVenda =
    "UPDATE VENDAS SET TOTALDESC = :Par0, TOTALPROD = :Par1, TOTALGERAL = :Par2 WHERE NUMEROVENDA = :Par3";

// Names are trimmed on both sides so that padding does not prevent a match. The last condition
// drops customers whose representative is null or blank, who could otherwise match a
// representative with a blank name.
inline constexpr const char* kRepresentanteDoCliente =
    "SELECT R.CODREPRESENTANTE FROM CADCLIENTESDETTOVALDINE D JOIN CADREPRESENTANTESTOVALDINE R "
    "ON TRIM(R.REPRESENTANTE) = TRIM(D.REPRESENTANTE) WHERE D.CODCLIENTE = :Par0 "
    "AND TRIM(COALESCE(D.REPRESENTANTE, '')) <> ''";
// Not limited to one order: a row comes back for each order of this representative and customer,
// and NUMEROVENDA tells them apart.
inline constexpr const char* kControleDoRepresentante =
    "SELECT NUMEROVENDA, PAGO FROM CTRLREPTOVALDINE WHERE NUMREPRESENTANTE = :Par0 AND CODCLIENTE = :Par1";
// PAGO goes back to 'N' along with the new values, so updating a row that was marked paid makes it
// unpaid again.
inline constexpr const char* kControleAtualizar =
    "UPDATE CTRLREPTOVALDINE SET TOTALPROD = :Par0, QTDEPACOTES = :Par1, DATAENTREGA = :Par2, PAGO = 'N' "
    "WHERE NUMREPRESENTANTE = :Par3 AND CODCLIENTE = :Par4 AND NUMEROVENDA = :Par5";
inline constexpr const char* kControleInserir =
    "INSERT INTO CTRLREPTOVALDINE (NUMREPRESENTANTE, NUMEROVENDA, CODCLIENTE, TOTALPROD, QTDEPACOTES, "
    "DATAENTREGA, PAGO) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, 'N')";

inline constexpr const char* kTrocaExiste = "SELECT IDPK FROM VENDASTROCACONSIG WHERE NUMEROVENDA = :Par0";
inline constexpr const char* kTrocaAtualizar = "UPDATE VENDASTROCACONSIG SET TROCA = :Par0 WHERE NUMEROVENDA = :Par1";
inline constexpr const char* kTrocaInserir = "INSERT INTO VENDASTROCACONSIG (NUMEROVENDA, TROCA) VALUES (:Par0, :Par1)";

// The installments of the order (orders/FaturasPedido.cpp), once per order
// and once per title; the order's installments and payment form are removed
// and its status written with the statements above.
inline constexpr const char* kFormaPagtoDoCliente =
    "SELECT D.IDFORMAPAGTO, F.ID, F.EMITIRBOLETO, F.DIASVENCTO FROM CADCLIENTESDETTOVALDINE D "
    "LEFT JOIN CADCLIENTESDETFORMAPAGTO F ON F.ID = D.IDFORMAPAGTO WHERE D.CODCLIENTE = :COD";
// A title is identified by order, installment number and company. The IDPK found here is the key
// kTituloAtualizar needs as Par5.
inline constexpr const char* kTituloExiste =
    "SELECT IDPK FROM CTRLFATURAMENTO WHERE NUMEROVENDA = :N AND NUMEROFAT = :F AND CODEMPRESA = :E";
inline constexpr const char* kTituloAtualizar =
    "UPDATE CTRLFATURAMENTO SET COBRANCA = :Par0, PAGO = 'N', EMISSAO = :Par1, VENCIMENTOFAT = :Par2, "
    "VALORFAT = :Par3, OBSERVACAO = :Par4 WHERE IDPK = :Par5";
// The literal 'N' sits in the fifth column, so from there on the parameter number lags one behind
// the column: EMISSAO is the sixth column but takes Par4.
inline constexpr const char* kTituloInserir =
    "INSERT INTO CTRLFATURAMENTO (NUMEROVENDA, NUMEROCLI, CODEMPRESA, COBRANCA, PAGO, EMISSAO, "
    "NUMEROFAT, VENCIMENTOFAT, VALORFAT, OBSERVACAO) VALUES "
    "(:Par0, :Par1, :Par2, :Par3, 'N', :Par4, :Par5, :Par6, :Par7, :Par8)";
inline constexpr const char* kInserirFormaPagto =
    "INSERT INTO VENDASFATURAFORMAPAGTO (NUMEROVENDA, FORMAPAGTO) VALUES (:Par0, :Par1)";
// Creates the row with installment 1 and has to run before kParcelaDaFatura, which only updates
// that row. With 2 in place of %1, for example, that statement fills NUMEROFAT2, VENCIMENTOFAT2
// and VALORFAT2.
inline constexpr const char* kInserirFatura =
    "INSERT INTO VENDASFATURA (NUMEROVENDA, CODEMPRESA, NUMEROFAT1, VENCIMENTOFAT1, VALORFAT1) "
    "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4)";
// Installment %1 (2 and on) of the order's row.
inline constexpr const char* kParcelaDaFatura =
    "UPDATE VENDASFATURA SET NUMEROFAT%1 = :Par0, VENCIMENTOFAT%1 = :Par1, VALORFAT%1 = :Par2 "
    "WHERE NUMEROVENDA = :Par3 AND CODEMPRESA = :Par4";

// Every statement above that reads or changes existing rows, for the plan
// test (the inserts read none).
inline constexpr const char* kPorPedido[] = {
    kVendaDoCliente, kZerarFreteOdaDaVenda, kLogMovExiste, kLogMovAtualizar, kApagarFaturamentos,
    kApagarVendedor, kVendedorExiste, kAtualizarVendedor, kObsExiste, kObsAtualizar, kAtendenteExiste,
    kApagarItens, kCestDoNcm, kInfAdProdExiste, kInfAdProdAtualizar, kTranspExiste, kTranspAtualizar,
    kParcelasDoCliente, kApagarFaturas, kApagarFormasPagto, kSituacaoDaVenda, kTotaisDaVenda,
    kRepresentanteDoCliente, kControleDoRepresentante, kControleAtualizar, kTrocaExiste, kTrocaAtualizar,
    kFormaPagtoDoCliente, kTituloExiste, kTituloAtualizar,
};

} // namespace orlavo::pedidos::sql
