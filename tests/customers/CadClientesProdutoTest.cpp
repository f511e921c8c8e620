// The customer's own products and bonus settings, driven headless over the
// data modules: the duplicate check on group and product, the deletion, and
// releasing and withdrawing a bonus rule; each acting on the row the user
// chose (the third), never on the list's first.
#include "customers/CadClientesProduto.h"

#include "../shell/CadastrosFixture.h"
#include "db/SchemaLoader.h"
#include "support/EscolherLinha.h"
#include "shell/Telas.h"

#include <QDir>
#include <QLineEdit>
#include <QTableView>

using namespace orlavo;
using namespace orlavo::clientes;

namespace {

// Tests the customer's product form and bonus form over a database with one customer, code 10, and
// two products of group G1. The fixture inserts these rows and sets shell::CodClienteAtual, which
// tells the forms whose data to handle. The forms work on shared queries of the data module: the
// product form takes the chosen product from Query3, which escolher has to fill before a save, and
// the bonus form lists its rules in Query7. Results are read back from the tables, not just from
// the screen.
class ProdutosCliente : public test::CadastrosFixture {
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so it has to be called here, before the statements
        // below use the database.
        CadastrosFixture::SetUp();
        db::ApplyScriptFile(principal(), QDir(db::SchemaDir()).filePath("main_products_screens.sql"));
        auto& c = principal();
        executar(c, "INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (10, 'PADARIA BOA')");
        executar(c, "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE, PRECOATACADO) VALUES "
                    "('G1', 'P1', 'BISCOITO DOCE', 'UN', 10)");
        executar(c, "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE, PRECOATACADO) VALUES "
                    "('G1', 'P2', 'BISCOITO SALGADO', 'PC', 12)");
        shell::CodClienteAtual = 10;
        md_->QyCadClientes->Close();
    }

    // A third product, and the three in the customer's list, by code.
    void tresProdutosDoCliente()
    {
        auto& c = principal();
        executar(c, "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE, PRECOATACADO) VALUES "
                    "('G1', 'P3', 'BOLO DE FUBA', 'UN', 10)");
        // The select has no filter and copies the whole product table, so P3 has to be inserted
        // before it. The fixed price of 9 differs from the catalogue prices of 10 and 12.
        executar(c, "INSERT INTO CadProdutosLancTV (NUMEROCLI, CODGRUPO, CODPRODUTO, DESCRICAO, PRECOATACADO)"
                    " SELECT 10, CODGRUPO, CODPRODUTO, DESCRICAO, 9 FROM CadProdutos");
    }

    // The finder's result as the product finder leaves it in Query3.
    void escolher(const QString& codigo)
    {
        // Query3 is shared and the form closes it after a save or a refused duplicate, so a test
        // calls this again before each new choice. It fills only the query; the edit boxes are set
        // by the test.
        db::Query& q3 = *md_->Query3;
        q3.Close();
        q3.SQL().Clear();
        q3.SQL().Add("SELECT * FROM CadProdutos WHERE CODPRODUTO = :Par0");
        q3.Params(0).AsString(codigo);
        q3.Open();
    }
};

} // namespace

TEST_F(ProdutosCliente, FabricasDoCadastroDeClientes)
{
    // The classes must be registered first, since Criar is given nothing but their names. The
    // unique_ptr then deletes the created form.
    RegistrarTelasProdutosCliente();
    for (const char* classe : {"TCadClientesProdutoForm1", "TCadClientesBonificacoesForm1"}) {
        std::unique_ptr<QWidget> w(telas::Criar(classe));
        EXPECT_NE(w, nullptr) << classe;
    }
}

TEST_F(ProdutosCliente, GravaERecusaOMesmoProdutoComOutroPreco)
{
    TCadClientesProdutoForm1 f;
    f.FormShow();
    f.BitBtn1Click();   // nothing chosen: nothing happens
    EXPECT_TRUE(msgs.shown.empty());
    escolher("P2");
    f.EditCodigo->setText("P2");
    f.EditDescricao->setText("BISCOITO SALGADO");
    // The price is typed with a decimal comma and the stored value is read back in the same form.
    f.EditValor->setText("11,5");
    f.BitBtn1Click();
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROCLI, CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE, PRECOATACADO FROM "
                                  "CadProdutosLancTV"),
              (QStringList{"10|G1|P2|BISCOITO SALGADO|PC|11,5"}));
    // A save resets the form for the next product: the code box is emptied, Query3 is closed and
    // the grid already shows the new row.
    EXPECT_TRUE(f.EditCodigo->text().isEmpty());
    EXPECT_FALSE(md_->Query3->Active());
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 1);

    escolher("P2");
    f.EditCodigo->setText("P2");
    f.EditDescricao->setText("BISCOITO SALGADO");
    // Only the price differs from the saved row. The check goes by customer, group and product, so
    // this is refused and the count stays at 1.
    f.EditValor->setText("9");
    f.BitBtn1Click();
    EXPECT_EQ(msgs.last(), "Produto já cadastrado para esse cliente!");
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM CadProdutosLancTV"), QStringList{"1"});
    EXPECT_FALSE(md_->Query3->Active());

    // A price that is no number writes nothing.
    escolher("P1");
    f.EditCodigo->setText("P1");
    f.EditDescricao->setText("BISCOITO DOCE");
    f.EditValor->setText("dez");
    f.BitBtn1Click();
    // P1 is not in the list yet, so the duplicate check cannot be what stops this save; it is the
    // text "dez" in the price box.
    EXPECT_EQ(msgs.shown.back().kind, "error");
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM CadProdutosLancTV"), QStringList{"1"});

    // The answer is queued before the click because the form asks its question inside the handler.
    msgs.confirmations = {true};
    f.SpeedButton2Click();
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM CadProdutosLancTV"), QStringList{"0"});
    f.FormClose();
}

TEST_F(ProdutosCliente, LiberaERetiraARegraDeBonificacao)
{
    auto& c = principal();
    // The two filters leave one pair, P1 as the origin and P2 as the bonus. The ids come from the
    // select, so the test does not depend on the numbers the database gave.
    executar(c, "INSERT INTO BONIFICACAO (IDPRODUTOORIGEM, QTDEMINIMA, IDPRODUTOBONUS, QTDEBONIFICADA, ATIVO) "
                "SELECT O.IDPRODUTO, 10, B.IDPRODUTO, 1, 'S' FROM CadProdutos O, CadProdutos B "
                "WHERE O.CODPRODUTO = 'P1' AND B.CODPRODUTO = 'P2'");
    TCadClientesBonificacoesForm1 f;
    f.FormShow();
    db::Query& q7 = *md_->Query7;
    ASSERT_EQ(q7.RecordCount(), 1);
    // The customer has no row for this rule yet, and the list shows that as "N".
    EXPECT_EQ(q7.FieldByName("LIBERADO").AsString(), "N");
    // Each double click flips the state: N to S, back to N, then S again. The table must hold a
    // single row after the three clicks.
    f.DBGrid1DblClick();
    EXPECT_EQ(q7.FieldByName("LIBERADO").AsString(), "S");
    f.DBGrid1DblClick();
    EXPECT_EQ(q7.FieldByName("LIBERADO").AsString(), "N");
    f.DBGrid1DblClick();
    // The customer's row is reused.
    EXPECT_EQ(linhas(c, "SELECT CODCLIENTE, ATIVO FROM CADCLIENTESBONIFICACAO"), QStringList{"10|S"});
    // A rule switched off in maintenance leaves the list; on again, the customer's "S" is back.
    executar(c, "UPDATE BONIFICACAO SET ATIVO = 'N'");
    // The table was changed behind the form, so the form is shown again to load the list anew.
    f.FormShow();
    EXPECT_EQ(q7.RecordCount(), 0);
    executar(c, "UPDATE BONIFICACAO SET ATIVO = 'S'");
    f.FormShow();
    EXPECT_EQ(q7.FieldByName("LIBERADO").AsString(), "S");
    f.FormClose();
    EXPECT_FALSE(q7.Active());
}

TEST_F(ProdutosCliente, ExcluirProdutoApagaOTerceiroENomeiaNaPergunta)
{
    tresProdutosDoCliente();
    TCadClientesProdutoForm1 f;
    f.FormShow();
    ASSERT_EQ(f.DBGrid1->model()->rowCount(), 3);
    // Rows count from 0, so 2 is the third product, P3.
    test::EscolherLinha(f.DBGrid1, 2);
    msgs.confirmations = {true};
    f.SpeedButton2Click();
    // The question names the code and description of the chosen row; had the form stayed on the
    // first row, P1 would appear here.
    EXPECT_EQ(msgs.shown.at(0).text, "Confirma a Exclusão do Registro?\n\nP3 - BOLO DE FUBA");
    // The table is checked as well, since a correct question could still be followed by the
    // deletion of another row.
    EXPECT_EQ(linhas(principal(), "SELECT CODPRODUTO FROM CadProdutosLancTV ORDER BY CODPRODUTO"),
              (QStringList{"P1", "P2"}));
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 2);
}

TEST_F(ProdutosCliente, DuploCliqueLiberaARegraClicada)
{
    tresProdutosDoCliente();
    auto& c = principal();
    // Three rules of P1, one to each bonus product; listed by the bonus product's description.
    executar(c, "INSERT INTO BONIFICACAO (IDPRODUTOORIGEM, QTDEMINIMA, IDPRODUTOBONUS, QTDEBONIFICADA, ATIVO)"
                " SELECT O.IDPRODUTO, 10, B.IDPRODUTO, 1, 'S' FROM CadProdutos O, CadProdutos B"
                " WHERE O.CODPRODUTO = 'P1'");
    TCadClientesBonificacoesForm1 f;
    f.FormShow();
    // The origin is held to P1 while the bonus product is free, which gives 1 × 3 rules, P1 as its
    // own bonus among them. By description the order is BISCOITO DOCE, BISCOITO SALGADO, BOLO DE
    // FUBA.
    ASSERT_EQ(f.DBGrid1->model()->rowCount(), 3);
    // Leaves the selection on the first rule while the double click below names the third, so the
    // two disagree and the form has to follow the click.
    test::EscolherLinha(f.DBGrid1, 0);
    // Emitting the signal hands over the index without a mouse, and without the move of the
    // selection a real click would bring.
    emit f.DBGrid1->doubleClicked(f.DBGrid1->model()->index(2, 0));
    // One row only: the rule of BOLO DE FUBA is released and the selected first rule is untouched.
    EXPECT_EQ(linhas(c, "SELECT P.DESCRICAO, C.ATIVO FROM CADCLIENTESBONIFICACAO C"
                        " JOIN BONIFICACAO B ON B.IDPK = C.IDBONIFICACAO"
                        " JOIN CadProdutos P ON P.IDPRODUTO = B.IDPRODUTOBONUS"),
              (QStringList{"BOLO DE FUBA|S"}));
    // Chosen by the keys and double-clicked there: the second rule.
    test::EscolherLinha(f.DBGrid1, 1);
    emit f.DBGrid1->doubleClicked(f.DBGrid1->model()->index(1, 0));
    // The second release adds a row and leaves the earlier one at "S". With two rows the ORDER BY
    // is needed to compare them in a fixed order.
    EXPECT_EQ(linhas(c, "SELECT P.DESCRICAO, C.ATIVO FROM CADCLIENTESBONIFICACAO C"
                        " JOIN BONIFICACAO B ON B.IDPK = C.IDBONIFICACAO"
                        " JOIN CadProdutos P ON P.IDPRODUTO = B.IDPRODUTOBONUS ORDER BY P.DESCRICAO"),
              (QStringList{"BISCOITO SALGADO|S", "BOLO DE FUBA|S"}));
}
