#pragma once
// The statements the order entry runs for one customer or one order: the
// customer's stored orders ("Todos os Pedidos"), their items, the previous
// debts and the order printout's header. Each finds its rows through an index
// of the customer or of the order, so it costs what that customer holds.

namespace orlavo::pedidos::sql::cliente {

inline constexpr const char* kPedidosDoCliente =
    "SELECT NUMEROVENDA, NOME, DATASAIDA, TOTALGERAL, SITUACAO FROM VENDAS "
    "WHERE NUMEROCLI = :Par0 AND (SITUACAO IS NULL OR SITUACAO <> :Par1) ORDER BY NUMEROVENDA DESC";
// MIN of NUMEROVENDA+0: the engine takes the customer's rows by its index
// instead of walking the whole order-number index up to the first match.
inline constexpr const char* kPrimeiroPedidoRecente =
    "SELECT MIN(NUMEROVENDA+0) FROM VENDAS WHERE NUMEROCLI = :Par0 AND DATASAIDA >= :Par1";
inline constexpr const char* kPedidosRecentes =
    "SELECT NUMEROVENDA, NOME, DATASAIDA, TOTALGERAL, SITUACAO FROM VENDAS "
    "WHERE NUMEROCLI = :Par0 AND NUMEROVENDA >= :Par1 ORDER BY NUMEROVENDA DESC";
inline constexpr const char* kItensDoPedido = "SELECT * FROM VENDASITENS WHERE NUMEROVENDA = :Par0 Order By NumeroLanc";
inline constexpr const char* kObservacaoDoPedido = "SELECT OBSERVACAO1 FROM VENDASOBS WHERE NUMEROVENDA = :Par0";

// The customer's other stored orders with their billing rows (previous debts).
inline constexpr const char* kDebitosAnteriores =
    "SELECT F.NUMEROVENDA, F.NUMEROCLI, F.EMISSAO, F.VALORFAT, F.PAGO, F.DATAPAGTO, F.VALORPAGTO, "
    "(SELECT FIRST 1 W.VENDEDOR FROM VENDASVENDEDOR W WHERE W.NUMEROVENDA = V.NUMEROVENDA) AS VENDEDOR "
    "FROM VENDAS V JOIN CTRLFATURAMENTO F ON F.NUMEROVENDA = V.NUMEROVENDA AND F.NUMEROCLI = V.NUMEROCLI "
    "WHERE V.NUMEROCLI = :Par0 AND V.SITUACAO = :Par1 AND V.NUMEROVENDA <> :Par2 "
    "ORDER BY V.NUMEROVENDA, F.IDPK";

// The order printout's customer, delivery address, visit order and details.
inline constexpr const char* kClienteDoRelatorio =
    "SELECT C.FANTASIA, C.ENDERECO_NF, C.NUMERO_NF, C.BAIRRO_NF, C.CIDADE_NF, C.CEP_NF, C.DDD1_NF, "
    "C.FONE1_NF, E.CODCLIENTE AS TEMENT, E.ENDERECO, E.NUMERO, E.BAIRRO, E.CIDADE, E.CEP, E.DDD1, E.FONE1, "
    "(SELECT FIRST 1 V.ORDEMENTREGA FROM CADCLIENTESDETDIAVISITATV V WHERE V.CODCLIENTE = C.CODCLIENTE) "
    "AS ORDEMENTREGA, D.CONTATO, D.PONTOREF, D.FORMAPAGTO FROM CADCLIENTES C "
    "LEFT JOIN CADCLIENTESENT E ON E.CODCLIENTE = C.CODCLIENTE "
    "LEFT JOIN CADCLIENTESDETTOVALDINE D ON D.CODCLIENTE = C.CODCLIENTE WHERE C.CODCLIENTE = :Par0";

// For the plan test.
inline constexpr const char* kPorCliente[] = {
    kPedidosDoCliente, kPrimeiroPedidoRecente, kPedidosRecentes, kItensDoPedido, kObservacaoDoPedido,
    kDebitosAnteriores, kClienteDoRelatorio,
};

} // namespace orlavo::pedidos::sql::cliente
