/*
 * Holds the write-off's SQL as constants with positional parameters, so the order of binding is
 * part of each statement's contract. Most work goes in pairs: a SELECT finds the row or tells
 * whether it exists, then an UPDATE by its key or an INSERT follows. The paid lines of a title are
 * recorded one by one and then summed, and the updates set whole values instead of adding to the
 * old ones. A closing table pairs each text with its database letter, so a statement added here
 * needs an entry there too.
 */
#pragma once
// The statements the return write-off runs per title, in the main database
// (m) and in Vesk's (v). One row sought among several is ordered by IDPK+0:
// the same order, but the engine serves the WHERE with its index instead of
// walking the whole primary key in order.
#include "db/ComandoSql.h"

namespace orlavo::cobranca::sql {

// May return several rows for one document number; NOSSONUMERO is among the columns so the caller
// can tell them apart, and PAGO shows whether a row is already settled.
inline constexpr const char* kBoletoPorFat =   // main
    "SELECT IDPK, NUMEROVENDA, CODEMPRESA, NUMEROFAT, TIPOEMISSAO, NOSSONUMERO, PAGO FROM "
    "CtrlBoleto WHERE CODEMPRESA = :Par0 AND NUMEROFAT = :Par1 ORDER BY IDPK+0";
// Returns the same columns in the same order as kBoletoPorFat, so the results of both can be read
// the same way.
inline constexpr const char* kBoletoPorNossoNumero =   // main
    "SELECT IDPK, NUMEROVENDA, CODEMPRESA, NUMEROFAT, TIPOEMISSAO, NOSSONUMERO, PAGO FROM "
    "CtrlBoleto WHERE CODEMPRESA = :Par0 AND NOSSONUMERO = :Par1 ORDER BY IDPK+0";
// Newest registration first, unlike the ascending order of the other lookups; its ID is the key
// kBaixarOnline needs.
inline constexpr const char* kRegistroOnline =   // main
    "SELECT ID, ATIVO FROM BoletosAPIWS WHERE CODEMPRESA = :Par0 AND NOSSONUMERO = :Par1 "
    "ORDER BY ID DESC";
inline constexpr const char* kBaixarOnline =   // main
    "UPDATE BoletosAPIWS SET ATIVO = :Par0, DATABAIXA = :Par1, DATAPAGAMENTO = :Par2, "
    "VALORPAGO = :Par3, DATACREDITO = :Par4, VALORCREDITO = :Par5 WHERE ID = :Par6";
inline constexpr const char* kVenda =   // main
    "SELECT NUMEROVENDA, NUMEROCLI FROM Vendas WHERE NUMEROVENDA = :Par0";
// Looks at sale and company alone, so one row of that pair is enough to answer yes, whatever its
// slip number.
inline constexpr const char* kRetornoExiste =   // main
    "SELECT FIRST 1 NUMEROVENDA FROM RetornoRemessa WHERE NUMEROVENDA = :Par0 AND CODEMPRESA "
    "= :Par1";
inline constexpr const char* kRetornoInserir =   // main
    "INSERT INTO RetornoRemessa (NUMEROVENDA, CODEMPRESA, NUMEROCLI, NOME, NOSSONUMERO, "
    "VENCIMENTOFAT, DATAPAGTO, VALORFAT) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, "
    ":Par6, :Par7)";
inline constexpr const char* kLogExiste =   // main
    "SELECT FIRST 1 ID FROM RetornoRemessaLog WHERE NUMEROVENDA = :Par0 AND CODEMPRESA = "
    ":Par1";
// The import date and file name come first here, so the sale is Par2 and the company Par3, while
// in kRetornoInserir they are Par0 and Par1.
inline constexpr const char* kLogInserir =   // main
    "INSERT INTO RetornoRemessaLog (DATAIMPORTACAO, ARQUIVORETORNO, NUMEROVENDA, CODEMPRESA, "
    "NUMEROCLI, NOME, NOSSONUMERO, NUMERODOC, VENCIMENTOFAT, DATAPAGTO, VALORFAT, "
    "STATUSBAIXA, DESCRICAO) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6, :Par7, "
    ":Par8, :Par9, :Par10, :Par11, :Par12)";
// Finds the billing row of one instalment; kFaturamentoDaVenda takes the sale alone and so may
// return the rows of several instalments.
inline constexpr const char* kFaturamentoDaParcela =   // main
    "SELECT IDPK, PAGO FROM CtrlFaturamento WHERE NUMEROVENDA = :Par0 AND NUMEROFAT = :Par1 "
    "ORDER BY IDPK+0";
inline constexpr const char* kFaturamentoDaVenda =   // main
    "SELECT IDPK, PAGO FROM CtrlFaturamento WHERE NUMEROVENDA = :Par0 ORDER BY IDPK+0";
// Overwrites the paid amount instead of adding to it, so repeating it with the same values leaves
// the same row. With partial payments, Par1 therefore has to be the title's sum.
inline constexpr const char* kBaixarFaturamento =   // main
    "UPDATE CtrlFaturamento SET DATAPAGTO = :Par0, VALORPAGTO = :Par1, PAGO = :Par2, "
    "HISTORICO = :Par3, OBSERVACAO = :Par4 WHERE IDPK = :Par5";
inline constexpr const char* kBaixarBoleto =   // main
    "UPDATE CtrlBoleto SET DATAPAGTO = :Par0, VALORPAGTO = :Par1, PAGO = :Par2 WHERE IDPK = "
    ":Par3";
// Keyed by sale, company and instalment, so the files of other instalments stay. Finding no row is
// not an error, which lets it run again.
inline constexpr const char* kApagarPdf =   // main
    "DELETE FROM VendasArqPDFBoleto WHERE NUMEROVENDA = :Par0 AND CODEMPRESA = :Par1 AND "
    "NUMEROFAT = :Par2";
inline constexpr const char* kApagarTxt =   // main
    "DELETE FROM VendasArqTXTBoleto WHERE NUMEROVENDA = :Par0 AND CODEMPRESA = :Par1 AND "
    "NUMEROFAT = :Par2";
// The file name is part of the match, so the same occurrence under another file name counts as
// new. In SQL a comparison with null is never true, so a null parameter finds no row.
inline constexpr const char* kOcorrenciaExiste =   // main
    "SELECT FIRST 1 ID FROM RetornoBancario WHERE CODEMPRESA = :Par0 AND ARQUIVORETORNO = "
    ":Par1 AND NOSSONUMERO = :Par2 AND CODIGOOCORRENCIA = :Par3 AND DATAOCORRENCIA = :Par4 "
    "AND NUMERODOCUMENTO = :Par5";
// Binds in another order than kOcorrenciaExiste: the occurrence code is Par11 here and Par3 there,
// the occurrence date Par7 here and Par4 there.
inline constexpr const char* kOcorrenciaInserir =   // main
    "INSERT INTO RetornoBancario (CODEMPRESA, DATAIMPORTACAO, ARQUIVORETORNO, "
    "NUMERODOCUMENTO, NOSSONUMERO, NOME, VENCIMENTO, DATAOCORRENCIA, DATACREDITO, "
    "VALORDOCUMENTO, VALORRECEBIDO, CODIGOOCORRENCIA, DESCRICAO, MOTIVO, DESCRICAOMOTIVO, "
    "PROCESSADO) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6, :Par7, :Par8, "
    ":Par9, :Par10, :Par11, :Par12, :Par13, :Par14, :Par15)";
// Takes the file name first and the company second; kArquivoInserir has the company as Par0 and
// the file name as Par2.
inline constexpr const char* kArquivoExiste =   // main
    "SELECT FIRST 1 IDPK FROM RetornoRemessaArquivo WHERE ARQUIVORETORNO = :Par0 AND "
    "CODEMPRESA = :Par1";
inline constexpr const char* kArquivoInserir =   // main
    "INSERT INTO RetornoRemessaArquivo (CODEMPRESA, DATAIMPORTACAO, ARQUIVORETORNO, CONTEUDO) "
    "VALUES (:Par0, :Par1, :Par2, :Par3)";
// The paid lines written off, one row each (BAIXA_RETORNO_PAGOS, created at
// the start with the system's own tables): the company, the title number
// and CHAVE (the line's dates and amounts) are its unique key, so one line
// of the bank is recorded once whichever file brings it.
inline constexpr const char* kLinhaPagaExiste =   // main
    "SELECT FIRST 1 IDPK FROM BAIXA_RETORNO_PAGOS WHERE CODEMPRESA = :Par0 AND NOSSONUMERO = :Par1 AND "
    "CHAVE = :Par2";
// CHAVE is the last parameter, Par9, and must be built exactly as the one given to
// kLinhaPagaExiste, or the check misses a line that is already recorded.
inline constexpr const char* kLinhaPagaInserir =   // main
    "INSERT INTO BAIXA_RETORNO_PAGOS (CODEMPRESA, NOSSONUMERO, NUMERODOC, DATAOCORRENCIA, DATACREDITO, "
    "VALORRECEBIDO, VALORPAGO, ARQUIVORETORNO, DATAIMPORTACAO, CHAVE) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, "
    ":Par5, :Par6, :Par7, :Par8, :Par9)";
// Has to run after the current line's insert to include it. Lines of 60.00 credited on 3 March and
// 40.00 credited on 10 March give LINHAS 2, RECEBIDO 100.00 and CREDITO 10 March. With no lines it
// still returns one row, with LINHAS 0 and the other columns null.
inline constexpr const char* kLinhasPagasDoTitulo =   // main
    "SELECT COUNT(*) AS LINHAS, SUM(VALORRECEBIDO) AS RECEBIDO, SUM(VALORPAGO) AS PAGO, MAX(DATACREDITO) AS "
    "CREDITO FROM BAIXA_RETORNO_PAGOS WHERE CODEMPRESA = :Par0 AND NOSSONUMERO = :Par1";
inline constexpr const char* kLinhasPagasAte =   // main
    "SELECT SUM(VALORPAGO) AS PAGO FROM BAIXA_RETORNO_PAGOS WHERE CODEMPRESA = :Par0 AND NOSSONUMERO = :Par1 "
    "AND IDPK <= :Par2";
inline constexpr const char* kContaCorrente =   // Vesk
    "SELECT IDPK, PAGO, DATAVENCTO FROM ContaCorrente WHERE CODEMPRESA = :Par0 AND "
    "NUMDOCUMENTO = :Par1 ORDER BY IDPK+0";
inline constexpr const char* kBaixarContaCorrente =   // Vesk
    "UPDATE ContaCorrente SET HISTORICO = :Par0, DATAPAGTO = :Par1, CREDITO = :Par2, PAGO = "
    ":Par3, CONFIRMADO = :Par4 WHERE IDPK = :Par5";
// Filters by NUMEROFAT alone, so rows of other companies come back too and the caller must compare
// CODEMPRESA. The left join keeps a billing row whose sale is not found, with a null company.
inline constexpr const char* kFaturamentoVesk =   // Vesk
    "SELECT c.IDPK, v.CODEMPRESA FROM CtrlFaturamento c LEFT JOIN Vendas v ON v.NUMEROVENDA = "
    "c.NUMEROVENDA WHERE c.NUMEROFAT = :Par0 ORDER BY c.IDPK+0";
// Touches one row by its key, so the company has to be settled from kFaturamentoVesk before this
// runs.
inline constexpr const char* kBaixarFaturamentoVesk =   // Vesk
    "UPDATE CtrlFaturamento SET COBRANCA = :Par0, DATAPAGTO = :Par1, VALORPAGTO = :Par2, PAGO "
    "= :Par3 WHERE IDPK = :Par4";

// Every statement above with its database, for the plan test.
inline constexpr db::sql::ComandoPorTitulo kPorTitulo[] = {
    {"kBoletoPorFat", 'm', kBoletoPorFat},
    {"kBoletoPorNossoNumero", 'm', kBoletoPorNossoNumero},
    {"kRegistroOnline", 'm', kRegistroOnline},
    {"kBaixarOnline", 'm', kBaixarOnline},
    {"kVenda", 'm', kVenda},
    {"kRetornoExiste", 'm', kRetornoExiste},
    {"kRetornoInserir", 'm', kRetornoInserir},
    {"kLogExiste", 'm', kLogExiste},
    {"kLogInserir", 'm', kLogInserir},
    {"kFaturamentoDaParcela", 'm', kFaturamentoDaParcela},
    {"kFaturamentoDaVenda", 'm', kFaturamentoDaVenda},
    {"kBaixarFaturamento", 'm', kBaixarFaturamento},
    {"kBaixarBoleto", 'm', kBaixarBoleto},
    {"kApagarPdf", 'm', kApagarPdf},
    {"kApagarTxt", 'm', kApagarTxt},
    {"kOcorrenciaExiste", 'm', kOcorrenciaExiste},
    {"kOcorrenciaInserir", 'm', kOcorrenciaInserir},
    {"kArquivoExiste", 'm', kArquivoExiste},
    {"kArquivoInserir", 'm', kArquivoInserir},
    {"kLinhaPagaExiste", 'm', kLinhaPagaExiste},
    {"kLinhaPagaInserir", 'm', kLinhaPagaInserir},
    {"kLinhasPagasDoTitulo", 'm', kLinhasPagasDoTitulo},
    {"kLinhasPagasAte", 'm', kLinhasPagasAte},
    {"kContaCorrente", 'v', kContaCorrente},
    {"kBaixarContaCorrente", 'v', kBaixarContaCorrente},
    {"kFaturamentoVesk", 'v', kFaturamentoVesk},
    {"kBaixarFaturamentoVesk", 'v', kBaixarFaturamentoVesk},
};

} // namespace orlavo::cobranca::sql
