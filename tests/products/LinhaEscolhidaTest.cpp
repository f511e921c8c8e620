// The product screens act on the row the user chose in their grids, never on
// the list's first row: the register's deletion, maintenance button and
// double click, the composition items and bonus rules of maintenance, and the
// readjustment's "Selecionar", each with the third row chosen; the others
// stay untouched. The deletion question names the product below it.
#include "products/CadProdutos.h"
#include "products/CadProdutosManut.h"
#include "products/CadProdutosReajuste.h"
#include "TelasProdutosFixture.h"
#include "support/EscolherLinha.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

using namespace orlavo;
using namespace orlavo::produtos;

namespace {

using orlavo::test::EscolherLinha;

// Builds on the three products of group G1 and gives each one the same satellite rows, so that
// acting on the wrong row shows up as the wrong code missing. Tests pick a row with EscolherLinha,
// whose row numbers start at 0, and then call the form's click handler directly.
class LinhaEscolhida : public orlavo::produtos::test::TelasProdutos {
protected:
    void SetUp() override
    {
        TelasProdutos::SetUp();
        // Three products times three statements give nine rows. The product code replaces %1 in
        // each statement, and the rows differ in nothing else.
        for (const char* p : {"A-0010", "A-0011", "A-0012"})
            for (const char* sql : {"INSERT INTO CadProdutosItens (CODGRUPO, CODPRODUTO, DESCRICAO, VALOR) VALUES ('G1', '%1', 'X', 1)",
                                    "INSERT INTO CadProdutosLancTV (NUMEROCLI, CODGRUPO, CODPRODUTO) VALUES (10, 'G1', '%1')",
                                    "INSERT INTO CadProdutosBaixaExtra (CODGRUPO, CODPRODUTO, CODGRUPOEXTRA, CODPRODUTOEXTRA, QTDEBAIXAR)"
                                    " VALUES ('G1', '%1', 'G2', 'Z', 1)"})
                executar(principal(), QString::fromLatin1(sql).arg(QLatin1String(p)));
    }
};

} // namespace

TEST_F(LinhaEscolhida, ExcluirProdutoApagaOEscolhidoENomeiaNaPergunta)
{
    TCadProdutosForm1 f;
    // The check stops the test if the grid is not filled, since row 2 would then not exist.
    ASSERT_EQ(f.Grade->model()->rowCount(), 3);
    EscolherLinha(f.Grade, 2);
    // The answer to the question has to be in place before the click, because the handler asks and
    // acts within the same call.
    msgs.confirmations = {true};
    f.ExcluirProdutoClick();
    // The grid is ordered by code, so row 2 is A-0012; a handler working on the first row would
    // name A-0010 here.
    EXPECT_EQ(msgs.shown.at(0).text, "Confirma a Exclusão do Produto?\n\nA-0012 - BISCOITO RECHEADO");
    EXPECT_EQ(linhas(principal(), "SELECT CODPRODUTO FROM CadProdutos ORDER BY CODPRODUTO"),
              (QStringList{"A-0010", "A-0011"}));
    // The others keep their satellite rows; the deleted one has none left.
    for (const char* tabela : {"CadProdutosItens", "CadProdutosLancTV", "CadProdutosBaixaExtra"}) {
        // Names the table in the failure message, as the expected list is the same for each pass.
        SCOPED_TRACE(tabela);
        EXPECT_EQ(linhas(principal(), QStringLiteral("SELECT CODPRODUTO FROM %1 ORDER BY CODPRODUTO").arg(tabela)),
                  (QStringList{"A-0010", "A-0011"}));
    }
    // A-0010 shares its group with the deleted product, so a deletion by group code alone would
    // remove these two rows.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutosFiscal WHERE CODPRODUTO = 'A-0010'"), "1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutosComp WHERE CODPRODUTO = 'A-0010'"), "1");
}

TEST_F(LinhaEscolhida, ExcluirProdutoCanceladoNaoApagaNada)
{
    TCadProdutosForm1 f;
    EscolherLinha(f.Grade, 1);
    msgs.confirmations = {false};
    f.ExcluirProdutoClick();
    // The question is still the last message, so a refusal is followed by no further notice.
    EXPECT_EQ(msgs.last(), "Confirma a Exclusão do Produto?\n\nA-0011 - BISCOITO SALGADO");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutos"), "3");
}

TEST_F(LinhaEscolhida, ManutencaoEDuploCliqueAbremOProdutoEscolhido)
{
    TCadProdutosForm1 f;
    QStringList abertos;
    // Stands in for the user when a dialog opens: it notes the product that a maintenance window
    // was opened on and ignores other kinds of dialog.
    responder = [&](QDialog& d) {
        if (auto* m = dynamic_cast<TCadProdutosManutForm1*>(&d)) abertos << m->CodProdutoAtual;
    };
    EscolherLinha(f.Grade, 2);
    f.ManutClick();
    // The double click acts on the row clicked, wherever the cursor stood.
    EscolherLinha(f.Grade, 0);
    // The cursor is on row 0 (A-0010) while the signal carries row 1. A handler that read the
    // cursor would record A-0010 in place of A-0011.
    emit f.Grade->doubleClicked(f.Grade->model()->index(1, 1));
    EXPECT_EQ(abertos, (QStringList{"A-0012", "A-0011"}));
}

TEST_F(LinhaEscolhida, ComposicaoApagaOItemEscolhido)
{
    // SetUp gave each product an item worth 1; left in place, it would add a row to the grid and 1
    // to the sum.
    executar(principal(), "DELETE FROM CadProdutosItens");
    auto f = abrirManutencao();
    f->EditDesconto->setText("0");
    f->EditIPIReaj->setText("0");
    f->EditOutros->setText("0");
    // The explicit std::pair on the first entry gives the list its element type, which the bare
    // braces after it rely on. Each item goes in through the boxes and the handler, as a user
    // would enter it.
    for (const auto& [d, v] : {std::pair{"FARINHA", "30"}, {"ACUCAR", "20"}, {"OVOS", "5"}}) {
        f->EditItemDescricao->setText(d);
        f->EditItemValor->setText(v);
        f->ItemOkClick();
    }
    ASSERT_EQ(f->GradeItens->model()->rowCount(), 3);
    EscolherLinha(f->GradeItens, 2);
    msgs.confirmations = {true};
    // Messages shown up to here are dropped so that the deletion question is the first one in the
    // list.
    msgs.clear();
    f->ItemExcluirClick();
    EXPECT_EQ(msgs.shown.at(0).text, "Confirma a Exclusão do Item?\n\nOVOS");
    EXPECT_EQ(linhas(principal(), "SELECT DESCRICAO FROM CadProdutosItens ORDER BY IDPK"),
              (QStringList{"FARINHA", "ACUCAR"}));
    // The gross value follows the deletion: 30 + 20 + 5 = 55 before, 50 once OVOS is gone.
    EXPECT_EQ(f->EditBruto->text(), "50,00");
}

TEST_F(LinhaEscolhida, BonificacaoApagaARegraEscolhida)
{
    // B has no condition, so the join yields one rule for each of the three products as bonus, all
    // with A-0010 as origin. The minimum quantities are the stocks 5, 7 and 9. The rules must
    // exist before the maintenance window opens and loads them.
    executar(principal(), "INSERT INTO BONIFICACAO (IDPRODUTOORIGEM, QTDEMINIMA, IDPRODUTOBONUS, QTDEBONIFICADA, ATIVO)"
                          " SELECT O.IDPRODUTO, B.QTDEATUAL, B.IDPRODUTO, 1, 'S' FROM CadProdutos O, CadProdutos B"
                          " WHERE O.CODPRODUTO = 'A-0010'");
    auto f = abrirManutencao();
    ASSERT_EQ(f->GradeBonus->model()->rowCount(), 3);
    EscolherLinha(f->GradeBonus, 2);
    // The name is read before the click, while the cursor is on the chosen rule; afterwards that
    // row no longer exists. Reading it also spares the test from assuming an order of the grid.
    const QString terceira = f->Bonificacoes().FieldByName("DESCRICAO").AsString().trimmed();
    msgs.confirmations = {true};
    msgs.clear();
    f->BonusExcluirClick();
    EXPECT_EQ(msgs.shown.at(0).text, "Confirma a Exclusão do Registro?\n\n" + terceira);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM BONIFICACAO"), "2");
    // Two rules left would also fit the deletion of a wrong one, so this checks that the missing
    // rule is the one named in the question.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM BONIFICACAO B JOIN CadProdutos P ON P.IDPRODUTO = B.IDPRODUTOBONUS"
                    " WHERE P.DESCRICAO = '" + terceira + "'"), "0");
}

TEST_F(LinhaEscolhida, ReajusteSelecionaOProdutoEscolhido)
{
    auto local = NewSqlite();
    local->ExecuteDirect("CREATE TABLE ReajusteProdutos (CodGrupo CHAR(30), CodProduto CHAR(30), ValorBrutoUnit FLOAT,"
                         " AliquotaDescReaj FLOAT, AliquotaIPIReaj FLOAT, AliquotaOAcresReaj FLOAT,"
                         " AliquotaIVAReaj FLOAT, PrecoCompra FLOAT, MarkupAtacado FLOAT, MarkupVarejo FLOAT,"
                         " PrecoAtacado FLOAT, PrecoVarejo FLOAT)");
    TCadProdutosReajusteForm1 f(principal(), *local);
    f.FormShow();
    ASSERT_EQ(f.GradeGrupo->model()->rowCount(), 3);
    EscolherLinha(f.GradeGrupo, 2);
    // Taken before the click, so that a cursor moved by the selection cannot change what is
    // expected.
    const QString escolhido = f.ProdutosGrupo().FieldByName("CODPRODUTO").AsString().trimmed();
    f.SelecionarClick();
    ASSERT_EQ(f.Selecao().RecordCount(), 1);
    EXPECT_EQ(f.Selecao().FieldByName("CODPRODUTO").AsString().trimmed(), escolhido);
    // Selecting must leave the group's grid as it was: row 2 still shows the same product.
    EXPECT_EQ(f.GradeGrupo->model()->index(2, 0).data().toString().trimmed(), escolhido);
}

TEST_F(LinhaEscolhida, CaixasDaManutencaoAceitamNoMaximoALarguraDaColuna)
{
    auto f = abrirManutencao();
    // Ties each box to the width of the column it is saved in. A column that changes width needs
    // its box's limit and its entry here changed together.
    const struct {
        const char* caixa;
        QLineEdit* e;
        int largura;
    } casos[] = {
        {"Código", f->EditCodigo, 30}, {"Cód Barras", f->EditCodBarras, 40}, {"Descrição", f->EditDescricao, 120},
        {"UN", f->ComboUnidade->lineEdit(), 2}, {"Mod. BC ICMS", f->EditModBC, 1},
        {"Mod. BC ICMS ST", f->EditModBCST, 1}, {"NCM", f->EditNCM, 16}, {"CST/CSOSN", f->EditCST, 16},
        {"CEST", f->EditCEST, 10}, {"CST IPI", f->EditCSTIPI, 2}, {"CST PIS", f->EditCSTPIS, 2},
        {"CST COFINS", f->EditCSTCOFINS, 2}, {"CST IBS/CBS", f->EditCSTIBSCBS, 3},
        {"cClassTrib", f->EditCClassTrib, 6}, {"Localização", f->EditLocalizacao, 8},
        {"Lembrete", f->EditLembrete, 24}, {"Item", f->EditItemDescricao, 54},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caixa);
        // A QLineEdit without a limit of its own accepts 32767 characters, so a forgotten box
        // fails here.
        EXPECT_EQ(k.e->maxLength(), k.largura);
    }
}
