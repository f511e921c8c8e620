#pragma once
// The statements the customer history runs once per pending sale and per
// slip of it, in the main database: the sale's slips and billing rows are
// reconciled, then listed.

namespace orlavo::cobranca::sql::historico {

inline constexpr const char* kBoletosDaVenda =
    "SELECT IDPK FROM CtrlBoleto WHERE NumeroVenda = :Par0 ORDER BY IDPK+0";
inline constexpr const char* kContarFaturamentos = "SELECT COUNT(*) FROM CtrlFaturamento WHERE NumeroVenda = :Par0";
inline constexpr const char* kInserirFaturamentoDaVenda =
    "INSERT INTO CtrlFaturamento (NumeroVenda, NumeroCli, CodEmpresa, Pago, Emissao, ValorFat, "
    "Observacao) VALUES (:Par0, :Par1, :Par2, 'N', :Par3, :Par4, :Par5)";
inline constexpr const char* kBoleto =
    "SELECT CodEmpresa, NumeroFat, VencimentoFat, ValorFat, ValorPagto, Pago, DataPagto "
    "FROM CtrlBoleto WHERE IDPK = :Par0";
inline constexpr const char* kFaturamentoDoBoleto =
    "SELECT IDPK, Pago, Cobranca FROM CtrlFaturamento "
    "WHERE CodEmpresa = :Par0 and NumeroFat = :Par1 and NumeroVenda = :Par2 and NumeroCli = :Par3";
inline constexpr const char* kFaturamentoTomaBoleto =
    "UPDATE CtrlFaturamento SET CodEmpresa = :Par0, Cobranca = 'BE', NumeroFat = :Par1, "
    "VencimentoFat = :Par2, ValorPagto = :Par3, Pago = :Par4, Historico = :Par5, "
    "Observacao = :Par6 WHERE IDPK = :Par7";
inline constexpr const char* kDataPagtoDoFaturamento = "UPDATE CtrlFaturamento SET DataPagto = :Par0 WHERE IDPK = :Par1";
// A slip-collected row of the same due date whose slip number is gone.
inline constexpr const char* kFaturamentoRenumerado =
    "SELECT FIRST 1 F.IDPK FROM CTRLFATURAMENTO F "
    "WHERE F.NUMEROVENDA = :Par0 and "
    "F.NUMEROCLI = :Par1 and "
    "F.VENCIMENTOFAT = :Par2 and "
    "F.COBRANCA in ('B', 'BE') and "
    "not exists (SELECT 1 FROM CTRLBOLETO B "
    "WHERE B.NUMEROVENDA = F.NUMEROVENDA and "
    "B.CODEMPRESA = F.CODEMPRESA and "
    "B.NUMEROFAT = F.NUMEROFAT)";
inline constexpr const char* kInserirFaturamentoDoBoleto =
    "INSERT INTO CtrlFaturamento (NumeroVenda, NumeroCli, CodEmpresa, NumeroFat, VencimentoFat, "
    "ValorPagto, ValorFat, Cobranca, Emissao, Pago, Historico, DataPagto, Observacao) "
    "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6, 'BE', :Par7, :Par8, :Par9, :Par10, "
    ":Par11)";
inline constexpr const char* kFaturamentosDaVenda =
    "SELECT IDPK, CodEmpresa, NumeroFat, VencimentoFat, ValorFat, Pago, DataPagto, ValorPagto, "
    "Historico, Emissao FROM CtrlFaturamento "
    "WHERE NumeroVenda = :Par0 and NumeroCli = :Par1 "
    "ORDER BY VencimentoFat, IDPK";
inline constexpr const char* kAjusteDaVenda =
    "SELECT MotivoAjuste, DataAjuste FROM VendasAjuste WHERE NumeroVenda = :Par0 ORDER BY IDPK+0";
// A row written off in the delivery app but left open, completed as paid.
inline constexpr const char* kCompletarBaixaDoApp =
    "UPDATE CtrlFaturamento SET CodEmpresa = :Par0, Pago = 'S', DataPagto = :Par1, "
    "ValorPagto = :Par2, Observacao = :Par3 WHERE IDPK = :Par4";

// The statements above that read or change existing rows, for the plan test
// (the inserts read none).
inline constexpr const char* kPorVenda[] = {
    kBoletosDaVenda, kContarFaturamentos, kBoleto, kFaturamentoDoBoleto, kFaturamentoTomaBoleto,
    kDataPagtoDoFaturamento, kFaturamentoRenumerado, kFaturamentosDaVenda, kAjusteDaVenda, kCompletarBaixaDoApp,
};

} // namespace orlavo::cobranca::sql::historico
