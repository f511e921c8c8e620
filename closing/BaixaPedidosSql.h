#pragma once
// The statements the settlement load runs per sale and per slip. A sale's
// rows are ordered by IDPK+0: the same order, but the engine serves the WHERE
// with its index instead of walking the whole primary key in order.
#include "orders/TabelaTitulosVendaSql.h"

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
    kFaturamentoDoBoleto, kAjusteDaVenda, pedidos::sql::kVendedorDaVenda, pedidos::sql::kVendedorAppLigado,
    pedidos::sql::kVendedorAppPeloNumero,
};

// "Gravar", once per grid row: the stored state it compares with (read again
// with a lock before the row is written), then the writes. The rows of a sale
// come in the order of their key: IDPK+0 and ID+0 keep it while the WHERE is
// served by its index.
inline constexpr const char* kEstadoFaturamentos =
    "SELECT IDPK, NUMEROCLI, PAGO, HISTORICO, DATAPAGTO, VALORPAGTO FROM CtrlFaturamento "
    "WHERE NUMEROVENDA = :Par0 ORDER BY IDPK+0";
inline constexpr const char* kEstadoBoleto =
    "SELECT IDPK, PAGO, DATAPAGTO, VALORPAGTO, CODEMPRESA, NUMEROFAT FROM CtrlBoleto "
    "WHERE NUMEROVENDA = :Par0 ORDER BY IDPK+0";
inline constexpr const char* kEstadoRegistros =
    "SELECT ID, ATIVO FROM BoletosAPIWS WHERE CODEMPRESA = :Par0 AND NUMERODOCUMENTO = :Par1 ORDER BY ID+0";
inline constexpr const char* kCancelarFaturamento =
    "UPDATE CtrlFaturamento SET PAGO = 'C', DATAPAGTO = NULL, VALORPAGTO = NULL, "
    "HISTORICO = 'PEDIDO CANCELADO', OBSERVACAO = :Par0 WHERE IDPK = :Par1";
inline constexpr const char* kCancelarBoleto =
    "UPDATE CtrlBoleto SET DATAPAGTO = NULL, VALORPAGTO = NULL, PAGO = 'C' WHERE IDPK = :Par0";
inline constexpr const char* kTomarRecebimento =
    "UPDATE RecebimentoAvulso SET BAIXADO = 'S' WHERE ID = :Par0 AND COALESCE(BAIXADO, '') <> 'S'";
inline constexpr const char* kGravarFaturamento =
    "UPDATE CtrlFaturamento SET PAGO = :Par0, DATAPAGTO = :Par1, VALORPAGTO = :Par2, HISTORICO = :Par3, "
    "OBSERVACAO = :Par4 WHERE IDPK = :Par5";
inline constexpr const char* kGravarBoleto =
    "UPDATE CtrlBoleto SET DATAPAGTO = :Par0, VALORPAGTO = :Par1, PAGO = :Par2 WHERE IDPK = :Par3";
inline constexpr const char* kFecharRegistros =
    "UPDATE BoletosAPIWS SET ATIVO = 'N', DATAPAGAMENTO = :Par0, VALORPAGO = :Par1, "
    "DATACREDITO = :Par2, VALORCREDITO = :Par3 WHERE CODEMPRESA = :Par4 AND NUMERODOCUMENTO = :Par5 "
    "AND ATIVO = 'S'";

// The statements "Gravar" runs per grid row, for the plan test.
inline constexpr const char* kPorLinhaGravada[] = {
    kEstadoFaturamentos, kEstadoBoleto, kEstadoRegistros, kCancelarFaturamento, kCancelarBoleto,
    kTomarRecebimento, kGravarFaturamento, kGravarBoleto, kFecharRegistros,
};

} // namespace orlavo::closing::sql
