// The product register screen over the data modules: group navigation
// without "R$", deleting a product and a group (each one transaction),
// the transfer of marked products and the readjustment spreadsheet.
#include "products/CadProdutos.h"
#include "products/CadGrupos.h"
#include "products/RegistroProdutos.h"
#include "TelasProdutosFixture.h"

#include "platform/Paths.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <stdexcept>

using namespace orlavo;
using namespace orlavo::produtos;

namespace {

// Exercises the product register form and the group deletion behind it, checking the screen, the
// messages and the rows left in the database. SetUp adds dependent rows to the base fixture's
// products, so that a deletion or a transfer has something to carry along. Dialogs and questions
// are answered by values queued beforehand, which must be in place before the click that raises
// them.
class Registro : public orlavo::produtos::test::TelasProdutos {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the inserts need the database it provides.
        TelasProdutos::SetUp();
        for (const char* sql : {"INSERT INTO CadProdutosItens (CODGRUPO, CODPRODUTO, DESCRICAO, VALOR) VALUES ('G1', 'A-0010', 'X', 1)",
                                "INSERT INTO CadProdutosLancTV (NUMEROCLI, CODGRUPO, CODPRODUTO) VALUES (10, 'G1', 'A-0010')",
                                "INSERT INTO CadProdutosFat (CODEMPRESA, CODGRUPO, CODPRODUTO) VALUES (1, 'G1', 'A-0011')"})
            executar(principal(), sql);
    }
};

} // namespace

TEST_F(Registro, NavegaPelosGruposSemOGrupoOculto)
{
    TCadProdutosForm1 f;
    EXPECT_EQ(f.EditCodGrupo->text(), "G1");
    EXPECT_EQ(f.EditDescGrupo->text(), "BISCOITOS");
    EXPECT_EQ(f.Grade->model()->rowCount(), 3);
    f.AvancarClick();
    EXPECT_EQ(f.EditCodGrupo->text(), "G2");
    f.AvancarClick();
    EXPECT_EQ(msgs.last(), "Fim do Arquivo...");
    // Reaching the end reports it and stays on the last group.
    EXPECT_EQ(f.EditCodGrupo->text(), "G2");
    // The first step back returns to G1 and the second runs into the beginning.
    f.VoltarClick();
    f.VoltarClick();
    EXPECT_EQ(msgs.last(), "Início do Arquivo...");
    // The hidden group cannot be reached by typing its code either: it is treated as unknown and
    // the box is cleared.
    f.EditCodGrupo->setText("R$");
    EXPECT_FALSE(f.CodGrupoExit());
    EXPECT_EQ(msgs.last(), "Não existe nenhum grupo com este código!");
    EXPECT_TRUE(f.EditCodGrupo->text().isEmpty());
    // With no group in the box there is nothing to maintain, so the user is told to register one.
    f.ManutClick();
    EXPECT_EQ(msgs.last(), "É necessário cadastrar um novo grupo!");
}

TEST_F(Registro, ExcluirProdutoComSuasLinhas)
{
    TCadProdutosForm1 f;
    msgs.confirmations = {true};
    // Acts on the current row, which is the first product, A-0010.
    f.ExcluirProdutoClick();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutos WHERE CODPRODUTO = 'A-0010'"), "0");
    // Counts cannot be negative, so a sum of 0 proves all three tables empty. RDB$DATABASE is
    // Firebird's one-row system table, used here to select a bare expression.
    EXPECT_EQ(valor("SELECT (SELECT COUNT(*) FROM CadProdutosItens) + (SELECT COUNT(*) FROM CadProdutosLancTV)"
                    " + (SELECT COUNT(*) FROM CadProdutosComp) FROM RDB$DATABASE"), "0");
    // One of the two fiscal rows belongs to another product and must survive.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutosFiscal"), "1");
    EXPECT_EQ(f.Grade->model()->rowCount(), 2);
}

TEST_F(Registro, ExcluirGrupoEmUmaTransacao)
{
    // A failure after the first product leaves the whole group as it was.
    EXPECT_THROW(ExcluirGrupo(principal(), "G1", [](int feitos, int) {
                     if (feitos == 1) throw std::runtime_error("falha simulada");
                 }),
                 std::runtime_error);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutos WHERE CODGRUPO = 'G1'"), "3");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutosFiscal"), "2");

    TCadProdutosForm1 f;
    msgs.confirmations = {true};
    f.ExcluirGrupoClick();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadGrupos WHERE CODGRUPO = 'G1'"), "0");
    EXPECT_EQ(valor("SELECT (SELECT COUNT(*) FROM CadProdutos WHERE CODGRUPO = 'G1') + (SELECT COUNT(*) FROM "
                    "CadProdutosFiscal) + (SELECT COUNT(*) FROM CadProdutosItens) + (SELECT COUNT(*) FROM "
                    "CadProdutosLancTV) FROM RDB$DATABASE"), "0");
    // The form moves on to the remaining group instead of showing the deleted one.
    EXPECT_EQ(f.EditCodGrupo->text(), "G2");
}

TEST_F(Registro, TransfereSoOsMarcados)
{
    TCadProdutosForm1 f;
    auto* sel = f.Grade->selectionModel();
    // Select without Clear adds to the selection, so the second call keeps the first row marked;
    // Rows extends it over the whole line.
    sel->select(f.Grade->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->select(f.Grade->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(f.ProdutosMarcados(), (QStringList{"A-0010", "A-0011"}));
    // Fills in the target group when the transfer dialog appears; the cast leaves other dialogs
    // alone.
    responder = [](QDialog& d) {
        if (auto* t = dynamic_cast<TCadProdutosTransfForm1*>(&d)) t->EditCodigo()->setText("G2");
    };
    f.TransferenciaClick();
    EXPECT_EQ(linhas(principal(), "SELECT CODGRUPO, CODPRODUTO FROM CadProdutos ORDER BY CODPRODUTO"),
              (QStringList{"G2|A-0010", "G2|A-0011", "G1|A-0012"}));
    // The billing row of A-0011 follows its product into the new group.
    EXPECT_EQ(valor("SELECT CODGRUPO FROM CadProdutosFat"), "G2");
    EXPECT_EQ(f.Grade->model()->rowCount(), 1);
}

TEST_F(Registro, PlanilhaDeReajusteEmXlsx)
{
    // The root is redirected before the path is asked for, because the path is built from it and
    // the file must land in the temporary folder.
    paths::setInstallRoot(TempPath("Orlavo"));
    const QString arquivo = ArquivoPlanilhaReajuste();
    EXPECT_TRUE(arquivo.endsWith("/XLS/ListaReajuste.xlsx"));
    TCadProdutosForm1 f;
    f.PlanilhaReajuste();
    EXPECT_EQ(msgs.last(), "Arquivo criado com sucesso em " + QDir::toNativeSeparators(paths::under("XLS")) + "!");
    QFile x(arquivo);
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.read(2), QByteArray("PK"));   // an Office Open XML package
}
