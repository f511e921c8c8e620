// The price readjustment over the main database and a local work database:
// the choice of products, the run's prices and rows, and the whole run in
// one transaction (a failure at the third product leaves every product as it was).
#include "products/CadProdutosReajuste.h"
#include "products/ReajustePrecos.h"
#include "TelasProdutosFixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <stdexcept>

using namespace orlavo;
using namespace orlavo::produtos;

namespace {

// Adds the local work database, which holds the selected products, to the main database with the
// sample products. The selection is stored there, apart from the prices that a run changes.
class Reajuste : public orlavo::produtos::test::TelasProdutos {
protected:
    void SetUp() override
    {
        TelasProdutos::SetUp();
        local = NewSqlite();
        local->ExecuteDirect("CREATE TABLE ReajusteProdutos (CodGrupo CHAR(30), CodProduto CHAR(30), ValorBrutoUnit FLOAT,"
                             " AliquotaDescReaj FLOAT, AliquotaIPIReaj FLOAT, AliquotaOAcresReaj FLOAT,"
                             " AliquotaIVAReaj FLOAT, PrecoCompra FLOAT, MarkupAtacado FLOAT, MarkupVarejo FLOAT,"
                             " PrecoAtacado FLOAT, PrecoVarejo FLOAT)");
    }
    // Belongs to the fixture, so it outlives the ReajustePrecos objects and forms that the test
    // bodies create over it.
    std::unique_ptr<db::Connection> local;
};

// Worked on A-0010, whose gross value is 100: less 10% gives 90, plus 5% gives 94,5 as purchase
// price. The values are texts, just as the boxes of the screen deliver them.
PercentuaisReajuste percentuais()
{
    PercentuaisReajuste p;
    p.Desconto = "10";
    p.IPI = "5";
    p.Outros = "0";
    p.MarkupAtacado = "30";
    p.IVA = "50";
    p.MarkupVarejo = "30";
    return p;
}

} // namespace

TEST_F(Reajuste, PrecosDoRegistroComAsDuasConfiguracoes)
{
    ReajustePrecos r(principal(), *local);
    ASSERT_TRUE(r.Selecionar("G1", "A-0010"));
    // The first setting rules the wholesale price and the second the retail price. Wholesale
    // without IVA is 94,5 × 1,30 = 122,85. Retail puts the IVA on the purchase price first: 94,5 ×
    // 1,50 = 141,75, then × 1,30 = 184,275.
    EXPECT_TRUE(r.Executar(percentuais(), "Não", "Sim - Preço Compra"));
    EXPECT_EQ(valor("SELECT PRECOCOMPRA, PRECOATACADO, PRECOVAREJO, VALORBRUTOUNIT FROM CadProdutos"
                    " WHERE CODPRODUTO = 'A-0010'"),
              "94,5|122,85|184,275|100");
    EXPECT_EQ(valor("SELECT ALIQUOTADESCREAJ, ALIQUOTAIPIREAJ, ALIQUOTAOACRESREAJ, MARKUPATACADO, MARKUPVAREJO"
                    " FROM CadProdutosComp WHERE CODPRODUTO = 'A-0010'"),
              "10|5|0|30|30");
    EXPECT_EQ(msgs.last(), "Reajuste realizado com sucesso!");
    // A successful run empties the selection.
    EXPECT_EQ(r.Selecionados(), 0);
}

TEST_F(Reajuste, AntecipacaoSTForaDoEstadoComAFormulaCorrigida)
{
    ReajustePrecos r(principal(), *local);
    r.Selecionar("G1", "A-0010");
    r.Selecionar("G1", "A-0011");
    // Fields left unset count as not filled in, so no discount or markup applies.
    PercentuaisReajuste p;   // gross 100 kept as purchase price
    p.ICMSCompra = "18";
    p.IPICompra = "10";
    p.IVACompra = "40";
    p.Fora = true;
    p.IVA = "20";
    ASSERT_TRUE(r.Executar(p, "Não", "Não"));
    // IPI brings 100 to 110, the IVA of 40% brings that to 154, and 18% of 154 is 27,72. It
    // replaces the 9,72 and the "D" that the sample row starts with.
    EXPECT_EQ(valor("SELECT VALORICMSRETANTCOMP, AQUISICAO, ALIQUOTAIVAVENDA FROM CadProdutosFiscal"
                    " WHERE CODPRODUTO = 'A-0010'"), "27,72|F|20");
    // CST 010: purchase rates and advance untouched, the sale IVA still taken.
    EXPECT_EQ(valor("SELECT VALORICMSRETANTCOMP, AQUISICAO, ALIQUOTAIVAVENDA FROM CadProdutosFiscal"
                    " WHERE CODPRODUTO = 'A-0011'"), "||20");
    // Prices without a markup keep their stored values.
    EXPECT_EQ(valor("SELECT PRECOATACADO FROM CadProdutos WHERE CODPRODUTO = 'A-0011'"), "210");
}

TEST_F(Reajuste, FalhaNoTerceiroProdutoNaoDeixaNadaAlterado)
{
    ReajustePrecos r(principal(), *local);
    for (const char* c : {"A-0010", "A-0011", "A-0012"}) r.Selecionar("G1", c);
    // The hook runs after each product with the number done so far. Throwing at 3 means that all
    // three have been processed but the run is not yet finished.
    r.AposProduto = [](int feitos, int) {
        if (feitos == 3) throw std::runtime_error("falha simulada");
    };
    // The exception is caught inside Executar, which reports it as an error message and returns
    // false.
    EXPECT_FALSE(r.Executar(percentuais(), "Não", "Não"));
    EXPECT_EQ(linhas(principal(), "SELECT PRECOCOMPRA, PRECOATACADO FROM CadProdutos WHERE CODGRUPO = 'G1'"
                                  " ORDER BY CODPRODUTO"),
              (QStringList{"90|110", "180|210", "45|60"}));
    EXPECT_EQ(valor("SELECT ALIQUOTADESCREAJ FROM CadProdutosComp WHERE CODPRODUTO = 'A-0010'"), "10");
    // The sample data has one such row, for A-0010, so a row left behind for either of the other
    // two would raise the count.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutosComp"), "1");
    EXPECT_EQ(msgs.shown.back().kind, "error");
    // The selection survives the failure, so the same run can be started again.
    EXPECT_EQ(r.Selecionados(), 3);
}

TEST_F(Reajuste, MarkupQueNaoENumeroEncerraSemAlterar)
{
    ReajustePrecos r(principal(), *local);
    r.Selecionar("G1", "A-0010");
    PercentuaisReajuste p = percentuais();
    p.MarkupAtacado = "3x";
    EXPECT_FALSE(r.Executar(p, "Sim - Markup", "Não"));
    // With these percentages the purchase price would have become 94,5; the stored 90 shows that
    // the bad markup stopped the run before any write.
    EXPECT_EQ(valor("SELECT PRECOCOMPRA FROM CadProdutos WHERE CODPRODUTO = 'A-0010'"), "90");
}

TEST_F(Reajuste, SelecaoPorIntervaloESemRepetir)
{
    for (const char* c : {"1", "10", "100", "2", "20"})
        executar(principal(), "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO) VALUES ('G2', :Par0)", {QString(c)});
    ReajustePrecos r(principal(), *local);
    EXPECT_TRUE(r.Selecionar("G2", "10"));
    EXPECT_FALSE(r.Selecionar("G2", "10"));
    EXPECT_EQ(msgs.last(), "Este produto já foi selecionado!");
    // Codes compare as text: "10" and "100" fall between "1" and "2", while "20" comes after "2".
    // Four codes match, but "10" is already selected, so 3 are added.
    EXPECT_EQ(r.Pesquisar("1", "2"), 3);
    EXPECT_EQ(linhas(*local, "SELECT CodProduto FROM ReajusteProdutos ORDER BY CodProduto"),
              (QStringList{"1", "10", "100", "2"}));
    // An open end is refused with a message and does not mean "from the start".
    EXPECT_EQ(r.Pesquisar("", "2"), 0);
    EXPECT_EQ(msgs.last(), "É necessário selecionar um intervalo de produtos!");
}

TEST_F(Reajuste, TelaSelecionaPorGrupoEReajusta)
{
    TCadProdutosReajusteForm1 f(principal(), *local);
    f.FormShow();
    EXPECT_EQ(f.ProdutosGrupo().RecordCount(), 3);
    // No row was chosen, so the cursor stands on the group's first product, A-0010.
    f.SelecionarClick();
    EXPECT_EQ(f.Selecao().RecordCount(), 1);
    f.EditDesconto->setText("10");
    f.EditIPI->setText("5");
    f.EditOutros->setText("0");
    f.EditMarkupAtacado->setText("30");
    f.OkClick();
    // The form takes the wholesale setting "Não" from the Customizacao row, hence 94,5 × 1,30 =
    // 122,85.
    EXPECT_EQ(valor("SELECT PRECOCOMPRA, PRECOATACADO FROM CadProdutos WHERE CODPRODUTO = 'A-0010'"),
              "94,5|122,85");
    // After a successful run the form clears both its list and its boxes.
    EXPECT_EQ(f.Selecao().RecordCount(), 0);
    EXPECT_TRUE(f.EditDesconto->text().isEmpty());
}
