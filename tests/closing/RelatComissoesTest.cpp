// Commission report of attendants and sellers: weekday sales only, the goals
// of 640 kg over the period and 540 kg a day, and both printouts.
#include "FechamentoFixture.h"
#include "closing/RelatComissoes.h"
#include "closing/RelatComissoesForm.h"
#include "platform/ui/TextReport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QTableView>
#include <QComboBox>
#include "shell/ImpressaoQString.h"
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::closing;
using namespace orlavo::test;

namespace {

class RelatComissoesTeste : public FechamentoFixture {
protected:
    void SetUp() override
    {
        FechamentoFixture::SetUp();
        // 1 kg a piece; the attendant earns 0,10 and the seller 0,20 a piece.
        executar(principal(), "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, PESOKG, COMISATEND, COMISVEND) "
                              "VALUES ('G', 'P1', 'PAO DE QUEIJO 1KG', 1, 0.10, 0.20)");
        executar(principal(), "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, PESOKG, COMISATEND, COMISVEND) "
                              "VALUES ('G', 'P2', 'BISCOITO 100G', 0.1, 0.01, 0.02)");
        relat = std::make_unique<TRelatComissoes>(principal(), *md_->ZConnection2, local());
        f.dataInicial = QDate(2026, 3, 1);
        f.dataFinal = QDate(2026, 3, 31);
    }

    // A sale of the attendant 5 and the seller "ANA" leaving on the date.
    void venda(int numero, const QDate& saida, const QList<std::pair<const char*, const char*>>& itens,
               const char* situacao = "PD")
    {
        executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, DATASAIDA, SITUACAO) VALUES (:Par0, 1, :Par1, :Par2)",
                 {numero, saida, situacao});
        int lanc = 0;
        for (const auto& [produto, qtde] : itens)
            executar(principal(), "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, DESCRICAO, "
                                  "QUANTIDADE) VALUES (:Par0, :Par1, 'G', :Par2, :Par3, :Par4)",
                     {numero, ++lanc, produto, QStringLiteral("ITEM %1").arg(produto), *Currency::parse(qtde)});
        executar(principal(), "INSERT INTO VendasAtendente (NUMEROVENDA, NUMATENDENTE) VALUES (:Par0, 5)", {numero});
        executar(principal(), "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR) VALUES (:Par0, 'ANA')", {numero});
    }

    std::unique_ptr<TRelatComissoes> relat;
    FiltroRelatComissoes f;
};

TEST_F(RelatComissoesTeste, SoDiasUteisContamEMetaDoPeriodo)
{
    venda(1, QDate(2026, 3, 2), {{"P1", "300"}, {"P2", "9"}});   // Monday: 300,9 kg
    venda(2, QDate(2026, 3, 3), {{"P1", "339"}}, "PDC");        // Tuesday, cancelled: counts
    venda(3, QDate(2026, 3, 7), {{"P1", "500"}});                // Saturday: never counts
    venda(4, QDate(2026, 3, 8), {{"P1", "500"}});                // Sunday
    f.codAtendente = 5;
    f.nomeAtendente = "PATRICIA";
    relat->Pesquisar(f);
    const ResumoComissoes& a = relat->Resumo(LadoComissao::Atendente);
    EXPECT_EQ(a.qtdeClientes, "Qtde Clientes: 2");
    EXPECT_EQ(a.qtdePacotes, "Qtde Pacotes: 648");
    EXPECT_EQ(a.totalComissoes, "Total Comissões: 63,99");
    EXPECT_EQ(a.totalKG, "Meta não atingida - Total KG: 639,9");
    EXPECT_TRUE(a.negrito);
    EXPECT_FALSE(a.metaAtingida);
    // Only an attendant chosen: the seller side is empty, its weight label red with no number.
    const ResumoComissoes& v = relat->Resumo(LadoComissao::Vendedor);
    EXPECT_EQ(v.qtdeClientes, "Qtde Clientes: ");
    EXPECT_EQ(v.totalKG, "Meta não atingida - Total KG: ");
    EXPECT_FALSE(relat->TemDiario(LadoComissao::Vendedor));

    venda(5, QDate(2026, 3, 4), {{"P2", "1"}});   // 0,1 kg more: 640 kg
    relat->Pesquisar(f);
    EXPECT_EQ(relat->Resumo(LadoComissao::Atendente).totalKG, "Meta atingida - Total KG: 640");
    EXPECT_TRUE(relat->Resumo(LadoComissao::Atendente).metaAtingida);
}

TEST_F(RelatComissoesTeste, ProdutoForaDoCadastroSomaSoAQuantidade)
{
    venda(1, QDate(2026, 3, 2), {{"P1", "10"}, {"XX", "7"}});
    f.codVendedor = 9;
    f.nomeVendedor = "ANA";
    relat->Pesquisar(f);
    EXPECT_EQ(linhas(local(), "SELECT CodProduto, QtdeProd, TotalKG, TotalComis FROM RelatComissaoTotalVend ORDER BY rowid"),
              (QStringList{"P1|10|10|2", "XX|7||"}));
    EXPECT_EQ(linhas(local(), "SELECT Dia, TotalKG, TotalComis FROM TotalComisVend"), QStringList{"2|10|2"});
}

TEST_F(RelatComissoesTeste, DiarioContaComissaoSoDe540KgDetalhadoTotaliza)
{
    venda(1, QDate(2026, 3, 2), {{"P1", "539"}});   // 539 kg: weight shown, no commission
    venda(2, QDate(2026, 3, 3), {{"P1", "540"}});   // 540 kg: counts
    f.codVendedor = 9;
    f.nomeVendedor = "ANA";
    relat->Pesquisar(f);

    relat->ImprimirDiario(LadoComissao::Vendedor, f, ui::RDprint1());
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    const QStringList d = relatorios.visualizados[0].Grade(0);
    EXPECT_EQ(d[0], "Periodo de: 01/03/2026 ate: 31/03/2026 | Vendedor: ANA");
    EXPECT_EQ(d[1], QString(82, '-'));
    EXPECT_EQ(d[2], "Dia| Total KG |Total Comis");
    EXPECT_EQ(d[4], "2  |      539 |");
    EXPECT_EQ(d[5], QString(82, '-'));
    EXPECT_EQ(d[6], "3  |      540 |       108");
    EXPECT_EQ(d[8], QString(19, ' ') + "108,00");

    relat->ImprimirDetalhado(LadoComissao::Vendedor, f, ui::RDprint1());
    ASSERT_EQ(relatorios.visualizados.size(), 2u);
    const QStringList t = relatorios.visualizados[1].Grade(0);
    EXPECT_EQ(t[2], QString(19, ' ') + "Descricao" + QString(22, ' ') + "|Qtde Prod| Total KG|Total Comis");
    EXPECT_EQ(t[4], QStringLiteral("ITEM P1").leftJustified(50) + "|    1079 |    1079 |     215,8");
    EXPECT_EQ(t[6], QStringLiteral("Total Comissões: 215,8").replace("õ", "o").rightJustified(82));
}

TEST_F(RelatComissoesTeste, TelaPesquisaEImprimeOsDoisLados)
{
    executar(principal(), "INSERT INTO CadAtendentes (NUMATENDENTE, ATENDENTE) VALUES (5, 'PATRICIA')");
    executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, INATIVO) VALUES (9, 'ANA', 'N')");
    executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, INATIVO) VALUES (10, 'INATIVO', 'S')");
    const QDate hoje = QDate::currentDate();
    TRelatComissoesForm1 tela;
    EXPECT_EQ(tela.DBLookupComboBox2->count(), 1);
    tela.BitBtn3Click();
    EXPECT_EQ(msgs.last(), "É necessário selecionar Atendente ou Vendedor!");
    tela.DateTimePicker1->setDate(QDate(2026, 3, 1));
    tela.DateTimePicker2->setDate(QDate(2026, 3, 31));
    venda(1, QDate(2026, 3, 2), {{"P1", "700"}});
    tela.DBLookupComboBox1->setCurrentIndex(0);
    tela.DBLookupComboBox2->setCurrentIndex(0);
    tela.BitBtn1Click();
    EXPECT_EQ(tela.LabelAtKG->text(), "Meta atingida - Total KG: 700");
    EXPECT_EQ(tela.LabelVdComissoes->text(), "Total Comissões: 140");
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 1);
    TRelatComissoesForm1::ResponderMenu = [](TMenuRelatComissoesImpForm1& m) {
        m.CheckBox1->setChecked(true);
        m.CheckBox2->setChecked(true);
    };
    tela.BitBtn3Click();
    TRelatComissoesForm1::ResponderMenu = nullptr;
    // Daily and detailed, first for the attendant, then for the seller.
    ASSERT_EQ(relatorios.visualizados.size(), 4u);
    EXPECT_TRUE(relatorios.visualizados[0].PaginaContem(0, "Atendente: PATRICIA"));
    EXPECT_TRUE(relatorios.visualizados[3].PaginaContem(0, "Vendedor: ANA"));
    tela.BitBtn2Click();
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(tela.DateTimePicker1->date(), QDate(hoje.year(), hoje.month(), 1));
    tela.close();
}

} // namespace
