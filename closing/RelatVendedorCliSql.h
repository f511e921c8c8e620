#pragma once
// The statements the seller's sales sheet runs once per customer: in the
// main database ('m') and in the local work database ('l'). The orders of a
// customer are ordered by NUMEROVENDA+0: the same order, with the index of
// the WHERE serving the lookup instead of the order number's key walked whole.
#include "db/ComandoSql.h"

namespace orlavo::closing::sql {

inline constexpr const char* kInformacaoDoPedido =
    "SELECT FIRST 1 DESCRICAO FROM VendasItens WHERE NUMEROVENDA = :venda AND CODGRUPO = "
    ":grupo AND CODPRODUTO = :produto ORDER BY NUMEROLANC, IDPK";
inline constexpr const char* kPedidosEmAberto =
    "SELECT NUMEROVENDA, TOTALGERAL FROM Vendas WHERE NUMEROCLI = :cli AND DATAEMISSAO < "
    ":data AND SITUACAO = 'PD' ORDER BY NUMEROVENDA+0";
inline constexpr const char* kCliente =
    "SELECT NOME, FANTASIA, DDD1_NF, FONE1_NF, DDD2_NF, FONE2_NF, DDDFAX_NF, FAX_NF FROM "
    "CadClientes WHERE CODCLIENTE = :cli";
inline constexpr const char* kComodatos =
    "SELECT QUANTIDADE, PRODUTO FROM CadClientesComodTovaldine WHERE CODCLIENTE = :cli ORDER "
    "BY NUMLANCAMENTO, IDPK";
inline constexpr const char* kLancamentoDoCliente =
    "SELECT NumeroVenda FROM ListaLancamentos WHERE NumeroCli = :cli";
inline constexpr const char* kItensDoLancamento =
    "SELECT Quantidade, ValorTotalItem FROM ListaItens WHERE NumeroVenda = :venda ORDER BY "
    "NumeroLanc";
inline constexpr const char* kPedidoDoDia =
    "SELECT FIRST 1 NUMEROVENDA FROM Vendas WHERE NUMEROCLI = :cli AND DATASAIDA = :data "
    "ORDER BY NUMEROVENDA+0";
inline constexpr const char* kEnderecoEntrega =
    "SELECT FIRST 1 UF, CEP, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, DDD1, FONE1, "
    "DDD2, FONE2 FROM CadClientesEnt WHERE CODCLIENTE = :cli ORDER BY IDPK+0";
inline constexpr const char* kNomeDoCliente =
    "SELECT NOME, FANTASIA FROM CadClientes WHERE CODCLIENTE = :cli";

// Every statement above with its database, for the plan tests.
inline constexpr db::sql::ComandoPorTitulo kPorCliente[] = {
    {"kInformacaoDoPedido", 'm', kInformacaoDoPedido},
    {"kPedidosEmAberto", 'm', kPedidosEmAberto},
    {"kCliente", 'm', kCliente},
    {"kComodatos", 'm', kComodatos},
    {"kLancamentoDoCliente", 'l', kLancamentoDoCliente},
    {"kItensDoLancamento", 'l', kItensDoLancamento},
    {"kPedidoDoDia", 'm', kPedidoDoDia},
    {"kEnderecoEntrega", 'm', kEnderecoEntrega},
    {"kNomeDoCliente", 'm', kNomeDoCliente},
};

} // namespace orlavo::closing::sql
