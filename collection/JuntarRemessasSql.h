#pragma once
// The statements the two merges run per stored request and per sale, in the
// main database (m) and in Vesk's (v). Rows sought among several are ordered
// by IDPK+0: the same order, but the engine serves the WHERE with its index
// instead of walking the whole primary key in order. Only slips registered
// by remittance file (kCondicaoEmissaoCnab) enter a merge: an online slip is
// registered by the emitter and written off online.
#include "collection/RegistrosCobranca.h"
#include "db/ComandoSql.h"

namespace orlavo::cobranca::sql {

// The payer of a sale: the customer and its collection address.
inline constexpr const char* kSqlCliente =
    "SELECT CODCLIENTE, NOME, CPF_CNPJ, ENDERECO_NF, NUMERO_NF, BAIRRO_NF, CIDADE_NF, UF_NF, "
    "CEP_NF FROM CadClientes WHERE CODCLIENTE = :Par0";
inline constexpr const char* kSqlCobranca =
    "SELECT FIRST 1 ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP FROM CadClientesCob WHERE "
    "CODCLIENTE = :Par0";

// The collection merge.
inline constexpr const char* kCobMarcar =   // main
    "UPDATE VendasArqTXTBoleto SET BAIXADO = 'S' WHERE IDPK = :Par0";
inline constexpr const char* kCobBoletoPorFat =   // main
    "SELECT FIRST 1 NUMEROVENDA, CODEMPRESA FROM CtrlBoleto WHERE CODEMPRESA = :Par0 AND "
    "NUMEROFAT = :Par1 ORDER BY IDPK+0 DESC";
inline constexpr const char* kCobVendaVesk =   // Vesk
    "SELECT FIRST 1 NUMEROVENDA FROM Vendas WHERE CODEMPRESA = :Par0 AND NUMERONFE = :Par1";
inline constexpr const char* kCobParcelas =   // main
    "SELECT IDPK, NUMEROFAT, VENCIMENTOFAT, VALORFAT, NOSSONUMERO FROM CtrlBoleto WHERE "
    "NUMEROVENDA = :Par0 AND VALORFAT > 0 AND " ORLAVO_CONDICAO_EMISSAO_CNAB " ORDER BY IDPK+0";
inline constexpr const char* kCobVenda =   // main
    "SELECT NUMEROVENDA, NUMEROCLI FROM Vendas WHERE NUMEROVENDA = :Par0";
inline constexpr const char* kCobFaturar =   // main
    "UPDATE CtrlFaturamento SET COBRANCA = 'BE', REMESSAGERADA = 'S', NOSSONUMERO = :Par0, "
    "OBSERVACAO = :Par1 WHERE NUMEROVENDA = :Par2 AND NUMEROFAT = :Par3";
inline constexpr const char* kCobParcelasVesk =   // Vesk
    "SELECT NUMEROFAT, NUMEROCLI, VENCIMENTOFAT, VALORFAT, NOSSONUMERO FROM CtrlFaturamento "
    "WHERE NUMEROVENDA = :Par0 ORDER BY NUMEROFAT";
// A Vesk installment whose document number the company issued as an online slip.
inline constexpr const char* kCobOnlinePorFat =   // main
    "SELECT FIRST 1 IDPK FROM CtrlBoleto WHERE CODEMPRESA = :Par0 AND NUMEROFAT = :Par1 AND "
    "TRIM(TIPOEMISSAO) = 'APIWS'";

// The write-off merge.
inline constexpr const char* kBaixaBoletosDaFatura =   // main
    "SELECT IDPK, NUMEROVENDA, NUMEROFAT, VENCIMENTOFAT, VALORFAT, NOSSONUMERO FROM "
    "CtrlBoleto WHERE CODEMPRESA = :Par0 AND NUMEROFAT = :Par1 AND " ORLAVO_CONDICAO_EMISSAO_CNAB " ORDER BY IDPK+0";
inline constexpr const char* kBaixaSituacao =   // main
    "SELECT SITUACAO FROM Vendas WHERE NUMEROVENDA = :Par0";
inline constexpr const char* kBaixaParcelas =   // main
    "SELECT IDPK, NUMEROFAT, VENCIMENTOFAT, VALORFAT, NOSSONUMERO FROM CtrlBoleto WHERE "
    "NUMEROVENDA = :Par0 AND VALORFAT > 0 AND " ORLAVO_CONDICAO_EMISSAO_CNAB " ORDER BY IDPK+0";
inline constexpr const char* kBaixaVenda =   // main
    "SELECT NUMEROVENDA, NUMEROCLI FROM Vendas WHERE NUMEROVENDA = :Par0";
inline constexpr const char* kBaixaApagarBoleto =   // main
    "DELETE FROM CtrlBoleto WHERE IDPK = :Par0";
inline constexpr const char* kBaixaRestaBoleto =   // main
    "SELECT FIRST 1 IDPK FROM CtrlBoleto WHERE CODEMPRESA = :Par0 AND NUMEROFAT = :Par1";
inline constexpr const char* kBaixaApagarTexto =   // main
    "DELETE FROM VendasArqTXTBoleto WHERE CODEMPRESA = :Par0 AND NUMEROFAT = :Par1";
inline constexpr const char* kBaixaMarcar =   // main
    "UPDATE VendasArqTXTBaixaBoleto SET BAIXADO = 'S', DATAENVIO = :Par0 WHERE ID = :Par1 AND "
    "BAIXADO = 'N'";
// A slip row's payment: a paid row is never written off nor deleted.
inline constexpr const char* kBaixaPagamento =   // main
    "SELECT PAGO, VALORPAGTO FROM CtrlBoleto WHERE IDPK = :Par0";
// A collection text of the document number not yet merged: its slip never reached the bank.
inline constexpr const char* kBaixaTextoPendente =   // main
    "SELECT FIRST 1 IDPK FROM VendasArqTXTBoleto WHERE CODEMPRESA = :Par0 AND NUMEROFAT = :Par1 "
    "AND BAIXADO = 'N'";

// Every statement above with its database, for the plan test.
inline constexpr db::sql::ComandoPorTitulo kPorRemessa[] = {
    {"kSqlCliente", 'm', kSqlCliente}, {"kSqlCliente", 'v', kSqlCliente},
    {"kSqlCobranca", 'm', kSqlCobranca}, {"kSqlCobranca", 'v', kSqlCobranca},
    {"kCobMarcar", 'm', kCobMarcar},
    {"kCobBoletoPorFat", 'm', kCobBoletoPorFat},
    {"kCobVendaVesk", 'v', kCobVendaVesk},
    {"kCobParcelas", 'm', kCobParcelas},
    {"kCobVenda", 'm', kCobVenda},
    {"kCobFaturar", 'm', kCobFaturar},
    {"kCobParcelasVesk", 'v', kCobParcelasVesk},
    {"kCobOnlinePorFat", 'm', kCobOnlinePorFat},
    {"kBaixaBoletosDaFatura", 'm', kBaixaBoletosDaFatura},
    {"kBaixaSituacao", 'm', kBaixaSituacao},
    {"kBaixaParcelas", 'm', kBaixaParcelas},
    {"kBaixaVenda", 'm', kBaixaVenda},
    {"kBaixaApagarBoleto", 'm', kBaixaApagarBoleto},
    {"kBaixaRestaBoleto", 'm', kBaixaRestaBoleto},
    {"kBaixaApagarTexto", 'm', kBaixaApagarTexto},
    {"kBaixaMarcar", 'm', kBaixaMarcar},
    {"kBaixaPagamento", 'm', kBaixaPagamento},
    {"kBaixaTextoPendente", 'm', kBaixaTextoPendente},
};

} // namespace orlavo::cobranca::sql
