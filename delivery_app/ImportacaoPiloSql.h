#pragma once
// The statements the branch import runs once per app order and per item, in
// the main database: the registers the order must match, the order and its
// items, the link to the sale, the sale, its items and its billing row. The
// earlier sales of a customer are ordered by NUMEROVENDA+0: the same order,
// while the customer's index serves the WHERE instead of the number's index
// walked whole.

namespace orlavo::entregas::sql {

inline constexpr const char* kClienteExiste =
    "SELECT FIRST 1 1 FROM CadClientes WHERE CODCLIENTE = :Par0";
inline constexpr const char* kProdutoExiste =
    "SELECT FIRST 1 1 FROM CadProdutos WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1";
inline constexpr const char* kPedidosDoDia =
    "SELECT NUMEROCLI, NOME, DATASAIDA, HORAENVIO, NUMEROVENDA_APP, NUMEROVENDA_CRM, FINALIZASEMPAGTO, FORMAPAGTO, "
    "VLPAGOCLI FROM RESUMOPD_PILO WHERE IDVENDEDOR = :Par0 AND DATASAIDA = :Par1 ORDER BY DATASAIDA, IDPK";
inline constexpr const char* kItensDoPedido =
    "SELECT CODGRUPO, CODPRODUTO, DESCRICAO, QUANTIDADE, VALORUNITITEM, VALORTOTALITEM FROM RESUMOPD_ITENS_PILO "
    "WHERE NUMEROVENDA_APP IS NOT DISTINCT FROM :Par0 AND NUMEROVENDA_CRM IS NOT DISTINCT FROM :Par1 "
    "ORDER BY NUMEROLANC, IDPK";
inline constexpr const char* kVinculo =
    "SELECT NUMEROVENDA FROM VENDAS_APP_PILO WHERE NUMEROVENDA_APP = :Par0 AND NUMEROVENDA_CRM = :Par1";
inline constexpr const char* kAntigaComPar =
    "SELECT V.NUMEROVENDA, V.TOTALGERAL FROM Vendas V WHERE V.NUMEROCLI = :Par0 "
    "AND V.DATAEMISSAO IS NOT DISTINCT FROM :Par1 AND V.HORASAIDA IS NOT DISTINCT FROM :Par2 "
    "AND NOT EXISTS (SELECT 1 FROM VENDAS_APP_PILO L WHERE L.NUMEROVENDA = V.NUMEROVENDA) ORDER BY V.NUMEROVENDA+0";
inline constexpr const char* kAntigaSemPar =
    "SELECT V.NUMEROVENDA, V.TOTALGERAL FROM Vendas V WHERE V.NUMEROCLI = :Par0 "
    "AND V.DATAEMISSAO IS NOT DISTINCT FROM :Par1 AND V.HORASAIDA IS NOT DISTINCT FROM :Par2 "
    "AND NOT EXISTS (SELECT 1 FROM VENDAS_APP_PILO L WHERE L.NUMEROVENDA = V.NUMEROVENDA "
    "AND L.NUMEROVENDA_APP IS NOT NULL AND L.NUMEROVENDA_CRM IS NOT NULL) ORDER BY V.NUMEROVENDA+0";
inline constexpr const char* kInserirVinculo =
    "INSERT INTO VENDAS_APP_PILO (NUMEROVENDA_APP, NUMEROVENDA_CRM, NUMEROVENDA) VALUES (:Par0, :Par1, :Par2)";
inline constexpr const char* kVinculoTomado =
    "SELECT FIRST 1 1 FROM VENDAS_APP_PILO WHERE (NUMEROVENDA_APP = :Par0 AND NUMEROVENDA_CRM = :Par1) "
    "OR NUMEROVENDA = :Par2";
inline constexpr const char* kInserirVenda =
    "INSERT INTO Vendas (NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, HORASAIDA, TOTALPROD, TOTALGERAL, SITUACAO, "
    "STATUS) VALUES (:Par0, :Par1, :Par2, :Par2, :Par3, :Par4, :Par4, 'PD', 0) RETURNING NUMEROVENDA";
inline constexpr const char* kItensDaVenda =
    "SELECT FIRST 1 1 FROM VendasItens WHERE NUMEROVENDA = :Par0";
inline constexpr const char* kApagarFaturamentos =
    "DELETE FROM CtrlFaturamento WHERE NUMEROVENDA = :Par0";
inline constexpr const char* kInserirFaturamento =
    "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, OBSERVACAO, COBRANCA, PAGO, EMISSAO, "
    "VALORFAT) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, 'N', :Par5, :Par6)";
inline constexpr const char* kEditarItem =
    "UPDATE VendasItens SET DESCRICAO = :Par0, QUANTIDADE = :Par1, VALORUNITITEM = :Par2, VALORTOTALITEM = :Par3, "
    "EMITIUNFE = 'N' WHERE NUMEROVENDA = :Par4 AND NUMEROLANC = :Par5 AND CODGRUPO = :Par6 AND CODPRODUTO = :Par7";
inline constexpr const char* kInserirItem =
    "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, EMISSAO, DESCRICAO, QUANTIDADE, "
    "VALORUNITITEM, VALORTOTALITEM, EMITIUNFE) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6, :Par7, "
    ":Par8, 'N')";

// The statements above that read or change existing rows, for the plan test
// (the inserts read none).
inline constexpr const char* kPorPedido[] = {
    kClienteExiste, kProdutoExiste, kPedidosDoDia, kItensDoPedido, kVinculo, kAntigaComPar, kAntigaSemPar,
    kVinculoTomado, kItensDaVenda, kApagarFaturamentos, kEditarItem,
};

} // namespace orlavo::entregas::sql
