#pragma once
// The statements the settlement load runs per sale and per slip. A sale's
// rows are ordered by IDPK+0: the same order, but the engine serves the WHERE
// with its index instead of walking the whole primary key in order.

namespace orlavo::closing::sql {

// The billing rows of a sale (the load adds "AND NUMEROCLI = :Par1" for one customer).
inline constexpr const char* kFaturamentosDaVenda =
    "SELECT IDPK, CODEMPRESA, NUMEROFAT, PAGO, HISTORICO, EMISSAO, VENCIMENTOFAT, DATAPAGTO, VALORFAT, VALORPAGTO "
    "FROM CtrlFaturamento WHERE NUMEROVENDA = :Par0";
inline constexpr const char* kOrdemFaturamentos = "ORDER BY IDPK+0";
inline constexpr const char* kFaturamentoPorId =
    "SELECT IDPK, CODEMPRESA, NUMEROFAT, PAGO, HISTORICO, EMISSAO, VENCIMENTOFAT, DATAPAGTO, VALORFAT, VALORPAGTO "
    "FROM CtrlFaturamento WHERE IDPK = :Par0";
inline constexpr const char* kBoletosDaVenda =
    "SELECT IDPK, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, DATAPAGTO, VALORFAT, VALORPAGTO, PAGO "
    "FROM CtrlBoleto WHERE NUMEROVENDA = :Par0 ORDER BY IDPK+0";
inline constexpr const char* kPrimeiroFaturamentoDaVenda =
    "SELECT IDPK FROM CtrlFaturamento WHERE NUMEROVENDA = :Par0 ORDER BY IDPK+0";
// The billing row of a slip: its company and invoice number.
inline constexpr const char* kFaturamentoDoBoleto =
    "SELECT IDPK, PAGO FROM CtrlFaturamento WHERE CODEMPRESA = :Par0 AND NUMEROFAT = :Par1 ORDER BY IDPK+0";
inline constexpr const char* kAjusteDaVenda =
    "SELECT MOTIVOAJUSTE, DATAAJUSTE FROM VendasAjuste WHERE NUMEROVENDA = :Par0 ORDER BY IDPK+0";

// The statements above run once per sale or slip, for the plan test.
inline constexpr const char* kPorVenda[] = {
    kFaturamentosDaVenda, kFaturamentoPorId, kBoletosDaVenda, kPrimeiroFaturamentoDaVenda,
    kFaturamentoDoBoleto, kAjusteDaVenda,
};

} // namespace orlavo::closing::sql
