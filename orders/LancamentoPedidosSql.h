#pragma once
// The statements the order entry runs each time the row of its list
// changes: the customer's reminders, messages sent, loans and details, the
// order's slips, items and date, and the customer's last earlier order. Each
// finds its rows through an index of the customer or of the order.

namespace orlavo::pedidos::sql::lancamento {

inline constexpr const char* kLembretesDoCliente = "SELECT * FROM CADCLIENTESLEMB WHERE CODCLIENTE = :CODCLIENTE";
inline constexpr const char* kEnviosDoCliente = "SELECT * FROM LOGENVIODOCUMENTOS WHERE CODCLIENTE = :CODCLIENTE";
inline constexpr const char* kComodatosDoCliente =
    "SELECT * FROM CADCLIENTESCOMODTOVALDINE WHERE CODCLIENTE = :CODCLIENTE";
inline constexpr const char* kBoletosDoPedido = "SELECT * FROM CTRLBOLETO WHERE NUMEROVENDA = :NUMEROVENDA";
inline constexpr const char* kUltimoPedidoDoCliente =
    "SELECT FIRST 1 NUMEROVENDA FROM VENDAS WHERE NUMEROCLI = :NUMEROCLI AND DATAEMISSAO IS NOT NULL "
    "AND DATAEMISSAO < :HOJE AND (SITUACAO IS NULL OR SITUACAO <> 'PDC') "
    "ORDER BY DATAEMISSAO DESC, NUMEROVENDA DESC";
inline constexpr const char* kItensDoPedido =
    "SELECT * FROM VENDASITENS WHERE NUMEROVENDA = :NUMEROVENDA ORDER BY NUMEROLANC";
inline constexpr const char* kEmissaoDoPedido = "SELECT DATAEMISSAO FROM VENDAS WHERE NUMEROVENDA = :NUMEROVENDA";
inline constexpr const char* kDetalhesDoCliente =
    "SELECT CODCLIENTE, REPRESENTANTE, CONTATO, OBSERVACOES FROM CADCLIENTESDETTOVALDINE "
    "WHERE CODCLIENTE = :CODCLIENTE";

// For the plan test.
inline constexpr const char* kPorLinhaDaLista[] = {
    kLembretesDoCliente, kEnviosDoCliente, kComodatosDoCliente, kBoletosDoPedido,
    kUltimoPedidoDoCliente, kItensDoPedido, kEmissaoDoPedido, kDetalhesDoCliente,
};

} // namespace orlavo::pedidos::sql::lancamento
