// Groups and units: new-group checks, the rename carrying the code to every
// product table in one transaction, the group finder and the unit register.
#include "products/GruposUnidades.h"
#include "BaseProdutos.h"

using namespace orlavo;
using namespace orlavo::produtos;

namespace {
// Each test starts with group A holding products P1 and P2, plus at least one row under A in every
// table a rename or transfer must reach. Groups "10", "1" and "R$" serve the finder and transfer
// checks. When a table that carries the group code is added, it needs a row here as well, since a
// table with no A row would prove nothing about the move.
class GruposTeste : public orlavo::produtos::test::BaseProdutos {
protected:
    void SetUp() override
    {
        BaseProdutos::SetUp();
        // P1 has the rows in Fiscal, Itens, Fat, SomaEnt and LancTV, while the Comp row belongs to
        // P2. The BaixaExtra row has "10" as its own group and A in both extra columns, so it
        // tells a change of the extra columns from a change of the row's own code.
        for (const char* sql : {
                 "INSERT INTO CadGrupos (CODGRUPO, GRUPO) VALUES ('A', 'PAES')",
                 "INSERT INTO CadGrupos (CODGRUPO, GRUPO) VALUES ('R$', 'VALORES')",
                 "INSERT INTO CadGrupos (CODGRUPO, GRUPO) VALUES ('10', 'DEZ')",
                 "INSERT INTO CadGrupos (CODGRUPO, GRUPO) VALUES ('1', 'UM')",
                 "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO) VALUES ('A', 'P1')",
                 "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO) VALUES ('A', 'P2')",
                 "INSERT INTO CadProdutosFiscal (CODGRUPO, CODPRODUTO) VALUES ('A', 'P1')",
                 "INSERT INTO CadProdutosComp (CODGRUPO, CODPRODUTO) VALUES ('A', 'P2')",
                 "INSERT INTO CadProdutosItens (CODGRUPO, CODPRODUTO) VALUES ('A', 'P1')",
                 "INSERT INTO CadProdutosFat (CODGRUPO, CODPRODUTO, CODEMPRESA) VALUES ('A', 'P1', 3)",
                 "INSERT INTO CadProdutosSomaEnt (CODGRUPO, CODPRODUTO) VALUES ('A', 'P1')",
                 "INSERT INTO CadProdutosLancTV (NUMEROCLI, CODGRUPO, CODPRODUTO) VALUES (7, 'A', 'P1')",
                 "INSERT INTO CadProdutosBaixaExtra (CODGRUPO, CODPRODUTO, CODGRUPOEXTRA, CODPRODUTOEXTRA, CODGRUPOEXTRA2) "
                 "VALUES ('10', 'X', 'A', 'P2', 'A')"})
            conn->ExecuteDirect(sql);
    }
};
} // namespace

TEST_F(GruposTeste, RenomearLevaOCodigoATodasAsTabelas)
{
    // The new code is typed as "b", yet the rows are looked up below under "B": the rename stores
    // it in upper case.
    ASSERT_TRUE(renomearGrupo(*conn, "A", "b", "PAES ESPECIAIS"));
    EXPECT_EQ(msgs.last(), "Correção do grupo realizada com sucesso!");
    for (const char* tabela : {"CadProdutos", "CadProdutosFiscal", "CadProdutosComp", "CadProdutosItens",
                               "CadProdutosFat", "CadProdutosSomaEnt", "CadProdutosLancTV"}) {
        // No row left under A is not enough, because deleted rows would give that too; the second
        // count shows that they arrived under B.
        EXPECT_EQ(valor(QString("SELECT COUNT(*) FROM %1 WHERE CODGRUPO = 'A'").arg(tabela)), "0") << tabela;
        EXPECT_NE(valor(QString("SELECT COUNT(*) FROM %1 WHERE CODGRUPO = 'B'").arg(tabela)), "0") << tabela;
    }
    // The three trimmed codes are joined into one text: "10" for the row's own group, which must
    // stay, then "B" and "B" for the two extra columns.
    EXPECT_EQ(valor("SELECT TRIM(CODGRUPO) || TRIM(CODGRUPOEXTRA) || TRIM(CODGRUPOEXTRA2) FROM CadProdutosBaixaExtra"), "10BB");
    EXPECT_EQ(valor("SELECT GRUPO FROM CadGrupos WHERE CODGRUPO = 'B'"), "PAES ESPECIAIS");
}

TEST_F(GruposTeste, RenomearParaCodigoEmUsoERecusado)
{
    // A group's own code counts as in use, so renaming A to A is refused just like renaming it to
    // "10". Each refusal shows its own message.
    EXPECT_FALSE(renomearGrupo(*conn, "A", "A", ""));
    EXPECT_FALSE(renomearGrupo(*conn, "A", "10", ""));
    EXPECT_EQ(msgs.texts(), (QStringList{"Já existe um grupo com este nome!", "Já existe um grupo com este nome!"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutos WHERE CODGRUPO = 'A'"), "2");
}

TEST_F(GruposTeste, RenomearQueFalhaDesfazTudo)
{
    // A product code already present in the target group breaks the move midway.
    conn->ExecuteDirect("INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO) VALUES ('C', 'P1')");
    // C has no row in CadGrupos, so the check for a code in use lets it through and the clash on
    // C/P1 only appears during the updates. The exception reaches the caller.
    EXPECT_THROW(renomearGrupo(*conn, "A", "C", ""), std::exception);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutosFiscal WHERE CODGRUPO = 'A'"), "1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadGrupos WHERE CODGRUPO = 'A'"), "1");
    // The rename must end its transaction before the exception leaves it; otherwise the caller's
    // next statements would run inside the abandoned one.
    EXPECT_FALSE(conn->InTransaction());
}

// The failure comes at the last statement (the group row itself, whose new
// name is longer than its column), so every product table has already moved
// and must come back.
TEST_F(GruposTeste, RenomearQueFalhaNoUltimoComandoDesfazTudo)
{
    // The 60-letter name fails where the 54-letter name at the end of the test succeeds, so the
    // length alone causes the failure.
    EXPECT_THROW(renomearGrupo(*conn, "A", "B", QString(60, 'N')), std::exception);
    EXPECT_FALSE(conn->InTransaction());
    for (const char* tabela : {"CadProdutos", "CadProdutosFiscal", "CadProdutosComp", "CadProdutosItens",
                               "CadProdutosFat", "CadProdutosSomaEnt", "CadProdutosLancTV"}) {
        EXPECT_NE(valor(QString("SELECT COUNT(*) FROM %1 WHERE CODGRUPO = 'A'").arg(tabela)), "0") << tabela;
        EXPECT_EQ(valor(QString("SELECT COUNT(*) FROM %1 WHERE CODGRUPO = 'B'").arg(tabela)), "0") << tabela;
    }
    EXPECT_EQ(valor("SELECT TRIM(CODGRUPOEXTRA) || TRIM(CODGRUPOEXTRA2) FROM CadProdutosBaixaExtra"), "AA");
    EXPECT_EQ(valor("SELECT GRUPO FROM CadGrupos WHERE CODGRUPO = 'A'"), "PAES");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadGrupos WHERE CODGRUPO = 'B'"), "0");

    // The same rename with a name that fits goes through.
    EXPECT_TRUE(renomearGrupo(*conn, "A", "B", QString(54, 'N')));
    // Both products move on the same connection, which shows that the rollback left it usable.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutos WHERE CODGRUPO = 'B'"), "2");
}

TEST_F(GruposTeste, NovoGrupoLocalizadorETransferencia)
{
    // The return value is the text of the refusal, and an empty text means the group is accepted.
    EXPECT_EQ(validarNovoGrupo(*conn, "A", "X"), "Já existe um grupo cadastrado com este código!");
    EXPECT_EQ(validarNovoGrupo(*conn, "Z", ""), "É necessário preencher todos os campos!");
    EXPECT_EQ(validarNovoGrupo(*conn, "Z", "ZETA"), "");
    // Group "10" was inserted before "1", yet "1" has to come first. value(0) gives an empty text
    // on an empty result, so the test fails there without reading past the end.
    EXPECT_EQ(localizarGrupos(*conn, "1").value(0), "1|UM");
    // "R$" begins with the text searched for but is left out of the finder.
    EXPECT_EQ(localizarGrupos(*conn, "R").size(), 0);
    EXPECT_EQ(validarGrupoTransferencia(*conn, "Q"), "Não existe nenhum grupo com este código!");
    EXPECT_EQ(validarGrupoTransferencia(*conn, "10"), "");
    // "R$" exists but is hidden: never a transfer target.
    EXPECT_EQ(validarGrupoTransferencia(*conn, "R$"), "Não existe nenhum grupo com este código!");
}

TEST_F(GruposTeste, UnidadeRepetidaERecusada)
{
    EXPECT_TRUE(gravarUnidade(*conn, "un", "1"));
    // The unit saved as "un" blocks "UN", so case does not make a different unit.
    EXPECT_FALSE(gravarUnidade(*conn, "UN", "2"));
    EXPECT_FALSE(gravarUnidade(*conn, "CX", ""));
    // A quantity that is not a number throws and shows no message, which is why four calls leave
    // three texts.
    EXPECT_THROW(gravarUnidade(*conn, "CX", "DOZE"), std::exception);
    EXPECT_EQ(msgs.texts(), (QStringList{"Gravação realizada com sucesso!", "Esta unidade já está lançada!",
                                         "É necessário preencher todos os campos!"}));
    excluirUnidade(*conn, "UN");
    // Zero rows also proves that neither attempt at "CX" stored anything.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadUnidades"), "0");
}

TEST_F(GruposTeste, TransferenciaMoveSoOsMarcados)
{
    conn->ExecuteDirect("INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO) VALUES ('A', 'P3')");
    conn->ExecuteDirect("INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO) VALUES ('10', 'P3')");
    // The result counts the products moved. P3 exists in both groups, so it is skipped with a
    // message while P1 still goes, giving 1.
    EXPECT_EQ(transferirProdutos(*conn, "A", "10", {"P1", "P3"}), 1);
    EXPECT_EQ(msgs.texts(), QStringList{"Já existe um produto com código P3 no grupo 10\n\n\nO produto P3 não será "
                                        "transferido deste grupo!"});
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutos WHERE CODGRUPO = 'A'"), "2");   // P2 and P3 stay
    // CadProdutosComp is not in this list because its only row belongs to P2, which was not
    // marked; it is checked on its own below.
    for (const char* tabela : {"CadProdutosFiscal", "CadProdutosItens", "CadProdutosFat", "CadProdutosSomaEnt",
                               "CadProdutosLancTV"})
        EXPECT_EQ(valor(QString("SELECT TRIM(CODGRUPO) FROM %1 WHERE CODPRODUTO = 'P1'").arg(tabela)), "10") << tabela;
    EXPECT_EQ(valor("SELECT TRIM(CODGRUPO) FROM CadProdutosComp WHERE CODPRODUTO = 'P2'"), "A");
    // An unknown target group moves nothing and adds no message: the count stays at the one text
    // from P3.
    EXPECT_EQ(transferirProdutos(*conn, "A", "NENHUM", {"P2"}), 0);
    EXPECT_EQ(msgs.texts().size(), 1);
}
