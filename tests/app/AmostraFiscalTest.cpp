// The sample install is the office in small: an order of the sample products
// for a sample customer passes the fiscal validation of billing version 2, so
// CONCLUIR does not stop at "Pendências Fiscais".
#include "PercursoTelas.h"

#include "db/Query.h"
#include "orders/RecalculoPedido.h"
#include "orders/ValidacaoFiscalPedido.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Instancias.h"
#include "shell/ModuloDados_SQLite.h"
#include "support/ConsultasSql.h"

#include <gtest/gtest.h>

namespace orlavo::test {
namespace {

class AmostraFiscal : public PercursoTelas {
protected:
    // The local item list holds an order of two sample products (cheese bread
    // and polvilho biscuits, group 70) and is open.
    db::Query& PedidoDeDoisProdutos()
    {
        db::Connection& local = *shell::MD_SQLite->FDConnection1;
        ExecutarSql(local, "DELETE FROM ListaItensPD");
        int lanc = 0;
        for (const auto& [produto, descricao, qtde, unit, total] :
             {std::tuple{"7001", "PÃO DE QUEIJO TRADICIONAL 1KG", "5", "18.9", "94.5"},
              std::tuple{"7002", "BISCOITO DE POLVILHO 500G", "2", "9.5", "19"}})
            ExecutarSql(local,
                        "INSERT INTO ListaItensPD (NumeroVenda, NumeroLanc, CodGrupo, CodProduto, Descricao, Quantidade, "
                        "ValorUnitItem, ValorTotalItem, Desconto, Bonificado) VALUES (0, ?, '70', ?, ?, ?, ?, ?, 0, 'N')",
                        {++lanc, QString::fromUtf8(produto), QString::fromUtf8(descricao), *Currency::parse(qtde),
                         *Currency::parse(unit), *Currency::parse(total)});
        db::Query& itens = *shell::MD_SQLite->QyListaItensPD;
        itens.Close();
        itens.SQL().SetText("SELECT * FROM ListaItensPD ORDER BY NumeroLanc");
        itens.Open();
        return itens;
    }
};

TEST_F(AmostraFiscal, PedidoDeDoisProdutosDaAmostraNaoTemPendenciaFiscal)
{
    ScriptedMessages msgs;
    Entrar(msgs);
    ASSERT_FALSE(HasFatalFailure());
    db::Connection& principal = *shell::MD->ZConnection1;
    // The sample turns the tax engine on.
    EXPECT_EQ(LinhasSql(principal, "SELECT VERSAOFATURAMENTO FROM TABMETODOFAT"), QStringList{"2"});
    const QStringList cliente =
        LinhasSql(principal, "SELECT CODCLIENTE FROM CadClientes WHERE CPF_CNPJ = '44.555.666/0001-81'");
    ASSERT_EQ(cliente.size(), 1);

    db::Connection& local = *shell::MD_SQLite->FDConnection1;
    db::Query& itens = PedidoDeDoisProdutos();
    ASSERT_EQ(itens.RecordCount(), 2);

    // The real engine, on the sample's fiscal rows, rule and company.
    QStringList chamados;
    const pedidos::MotorItemPedido motor = [&](const pedidos::ItemParaMotor& i) {
        chamados << i.codProduto;
        return pedidos::MotorFiscalModulos(i);
    };
    QString texto;
    EXPECT_TRUE(pedidos::ValidarFiscalPedido(principal, shell::MD_Vesk ? shell::MD_Vesk->FDConnection1.get() : nullptr,
                                             &itens, cliente[0].toInt(), motor, texto))
        << texto.toStdString();
    EXPECT_EQ(texto, QString());
    EXPECT_EQ(chamados, (QStringList{"7001", "7002"}));
    EXPECT_TRUE(msgs.shown.empty()) << (msgs.shown.empty() ? "" : msgs.shown[0].text.toStdString());

    // Every sample product, whichever sample file registered it, has a
    // complete fiscal row: an order of any of them passes the register check.
    ExecutarSql(local, "DELETE FROM ListaItensPD");
    int lanc = 0;
    for (const QString& linha : LinhasSql(principal, "SELECT TRIM(CODGRUPO) || '|' || TRIM(CODPRODUTO) FROM CadProdutos "
                                                     "ORDER BY CODGRUPO, CODPRODUTO")) {
        const QStringList c = linha.split(u'|');
        ExecutarSql(local,
                    "INSERT INTO ListaItensPD (NumeroVenda, NumeroLanc, CodGrupo, CodProduto, Descricao, Quantidade, "
                    "ValorUnitItem, ValorTotalItem, Desconto, Bonificado) VALUES (0, ?, ?, ?, 'PRODUTO', 1, 1, 1, 0, 'N')",
                    {++lanc, c.value(0), c.value(1)});
    }
    itens.Close();
    itens.Open();
    ASSERT_GT(itens.RecordCount(), 5);
    EXPECT_TRUE(pedidos::ValidarCadastroFiscalPedido(principal, &itens, cliente[0].toInt(), texto)) << texto.toStdString();
}

// Every customer the sample files register, whichever file it comes from,
// carries what the tax engine needs (a purchase purpose, a state, a State
// registration indicator, an ICMS-ST rule for its state), and so does every
// sample product (the product screens' bonus product G8000/8001 included):
// an order of every sample product for any of them passes the fiscal
// validation of the real engine.
TEST_F(AmostraFiscal, PedidoDeQualquerClienteDaAmostraNaoTemPendenciaFiscal)
{
    ScriptedMessages msgs;
    Entrar(msgs);
    ASSERT_FALSE(HasFatalFailure());
    db::Connection& principal = *shell::MD->ZConnection1;
    db::Connection& local = *shell::MD_SQLite->FDConnection1;
    db::Query& itens = PedidoDeDoisProdutos();
    ExecutarSql(local, "DELETE FROM ListaItensPD");
    int lanc = 0;
    for (const QString& linha : LinhasSql(principal, "SELECT TRIM(CODGRUPO) || '|' || TRIM(CODPRODUTO) FROM CadProdutos "
                                                     "ORDER BY CODGRUPO, CODPRODUTO")) {
        const QStringList c = linha.split(u'|');
        ExecutarSql(local,
                    "INSERT INTO ListaItensPD (NumeroVenda, NumeroLanc, CodGrupo, CodProduto, Descricao, Quantidade, "
                    "ValorUnitItem, ValorTotalItem, Desconto, Bonificado) VALUES (0, ?, ?, ?, 'PRODUTO', 1, 1, 1, 0, 'N')",
                    {++lanc, c.value(0), c.value(1)});
    }
    itens.Close();
    itens.Open();
    ASSERT_TRUE(itens.Locate("CodProduto", {QStringLiteral("8001")}));

    const QStringList clientes = LinhasSql(
        principal, "SELECT CODCLIENTE || '|' || COALESCE(TRIM(NOME), '') FROM CadClientes ORDER BY CODCLIENTE");
    ASSERT_GT(clientes.size(), 10);   // the registers', the orders', the collection's, the apps' customers...
    for (const QString& linha : clientes) {
        const int cod = linha.section(u'|', 0, 0).toInt();
        SCOPED_TRACE(linha.toStdString());
        const QStringList dados = LinhasSql(
            principal, QStringLiteral("SELECT COALESCE(TRIM(FINALIDADECOMPRA), '') || '|' || COALESCE(TRIM(UF_NF), '') "
                                      "FROM CadClientes "
                                      "WHERE CODCLIENTE = %1").arg(cod));
        ASSERT_EQ(dados.size(), 1);
        EXPECT_TRUE(QStringLiteral("CIMR").contains(dados[0].section(u'|', 0, 0)) && !dados[0].section(u'|', 0, 0).isEmpty())
            << "purpose " << dados[0].toStdString();
        EXPECT_EQ(dados[0].section(u'|', 1, 1).size(), 2) << "state " << dados[0].toStdString();
        QString texto;
        EXPECT_TRUE(pedidos::ValidarFiscalPedido(principal, shell::MD_Vesk ? shell::MD_Vesk->FDConnection1.get() : nullptr,
                                                 &itens, cod, pedidos::MotorFiscalModulos, texto))
            << texto.toStdString();
    }
    EXPECT_TRUE(msgs.shown.empty()) << (msgs.shown.empty() ? "" : msgs.shown[0].text.toStdString());
}

} // namespace
} // namespace orlavo::test
