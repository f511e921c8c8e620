// The customer's product list and bonus settings act on the row the user
// chose: "Excluir Produto" on the third product deletes that product only and
// names it in its question; a double click on the third bonus rule releases
// that rule, whatever row the cursor stood on.
#include "customers/CadClientesProduto.h"

#include "../shell/CadastrosFixture.h"
#include "db/SchemaLoader.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QTableView>

using namespace orlavo;
using namespace orlavo::clientes;

namespace {

void escolher(QTableView* grade, int linha)
{
    grade->selectionModel()->setCurrentIndex(grade->model()->index(linha, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

class LinhaEscolhidaCliente : public test::CadastrosFixture {
protected:
    void SetUp() override
    {
        CadastrosFixture::SetUp();
        db::ApplyScriptFile(principal(), QDir(db::SchemaDir()).filePath("main_products_screens.sql"));
        auto& c = principal();
        executar(c, "INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (10, 'PADARIA BOA')");
        const char* produtos[][2] = {{"P1", "BISCOITO DOCE"}, {"P2", "BISCOITO SALGADO"}, {"P3", "BOLO DE FUBA"}};
        for (const auto& [cod, desc] : produtos) {
            executar(c, QStringLiteral("INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE, PRECOATACADO)"
                                       " VALUES ('G1', '%1', '%2', 'UN', 10)").arg(cod, desc));
            executar(c, QStringLiteral("INSERT INTO CadProdutosLancTV (NUMEROCLI, CODGRUPO, CODPRODUTO, DESCRICAO,"
                                       " PRECOATACADO) VALUES (10, 'G1', '%1', '%2', 9)").arg(cod, desc));
        }
        shell::CodClienteAtual = 10;
        md_->QyCadClientes->Close();
    }
};

} // namespace

TEST_F(LinhaEscolhidaCliente, ExcluirProdutoApagaOTerceiroENomeiaNaPergunta)
{
    TCadClientesProdutoForm1 f;
    f.FormShow();
    ASSERT_EQ(f.DBGrid1->model()->rowCount(), 3);
    escolher(f.DBGrid1, 2);
    msgs.confirmations = {true};
    f.SpeedButton2Click();
    EXPECT_EQ(msgs.shown.at(0).text, "Confirma a Exclusão do Registro?\n\nP3 - BOLO DE FUBA");
    EXPECT_EQ(linhas(principal(), "SELECT CODPRODUTO FROM CadProdutosLancTV ORDER BY CODPRODUTO"),
              (QStringList{"P1", "P2"}));
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 2);
}

TEST_F(LinhaEscolhidaCliente, DuploCliqueLiberaARegraClicada)
{
    auto& c = principal();
    // Three rules of P1, one to each bonus product; listed by the bonus product's description.
    executar(c, "INSERT INTO BONIFICACAO (IDPRODUTOORIGEM, QTDEMINIMA, IDPRODUTOBONUS, QTDEBONIFICADA, ATIVO)"
                " SELECT O.IDPRODUTO, 10, B.IDPRODUTO, 1, 'S' FROM CadProdutos O, CadProdutos B"
                " WHERE O.CODPRODUTO = 'P1'");
    TCadClientesBonificacoesForm1 f;
    f.FormShow();
    ASSERT_EQ(f.DBGrid1->model()->rowCount(), 3);
    escolher(f.DBGrid1, 0);
    emit f.DBGrid1->doubleClicked(f.DBGrid1->model()->index(2, 0));
    EXPECT_EQ(linhas(c, "SELECT P.DESCRICAO, C.ATIVO FROM CADCLIENTESBONIFICACAO C"
                        " JOIN BONIFICACAO B ON B.IDPK = C.IDBONIFICACAO"
                        " JOIN CadProdutos P ON P.IDPRODUTO = B.IDPRODUTOBONUS"),
              (QStringList{"BOLO DE FUBA|S"}));
    // Chosen by the keys and double-clicked there: the second rule.
    escolher(f.DBGrid1, 1);
    emit f.DBGrid1->doubleClicked(f.DBGrid1->model()->index(1, 0));
    EXPECT_EQ(linhas(c, "SELECT P.DESCRICAO, C.ATIVO FROM CADCLIENTESBONIFICACAO C"
                        " JOIN BONIFICACAO B ON B.IDPK = C.IDBONIFICACAO"
                        " JOIN CadProdutos P ON P.IDPRODUTO = B.IDPRODUTOBONUS ORDER BY P.DESCRICAO"),
              (QStringList{"BISCOITO SALGADO|S", "BOLO DE FUBA|S"}));
}
