/*
 * Checks the bonus lines of an order, from the quantity a rule grants to the changes made in the
 * item list. Rules, products and clients sit in the principal database, while the order's items
 * sit in the local ListaItensPD, which `itens_` keeps open. Tests insert items by SQL and reopen
 * that dataset, then call the code under test with a context built by ctx. Results are read back
 * from the table by a separate query, so they show what was really stored. The cursor of `itens_`
 * is checked as well, since the calls must give it back where the user was.
 */
#include "orders/Bonificacao.h"

#include "PedidosFixture.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::pedidos;
using orlavo::test::PedidosFixture;

namespace {
const auto c = orlavo::test::valor;
} // namespace

TEST(BonificacaoRegras, QuantidadeBonificada)
{
    // Only whole multiples of the minimum count: 30 over 10 is 3, times 2 gives 6, while 29,5 over
    // 10 still counts 2. A minimum of zero or less grants nothing.
    const struct { const char* qtde; const char* minima; const char* bonus; const char* esperado; } casos[] = {
        {"25", "10", "1", "2"}, {"30", "10", "2", "6"}, {"29,5", "10", "1", "2"}, {"9", "10", "1", "0"},
        {"10", "10", "3", "3"}, {"-25", "10", "1", "0"}, {"25", "0", "1", "0"},  {"25", "-5", "1", "0"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.qtde) + "/" + k.minima);
        const Currency q = QuantidadeBonificada(c(k.qtde), c(k.minima), c(k.bonus));
        // Anything not above zero means no bonus, so a negative result for -25 is accepted as 0.
        EXPECT_EQ(q > Currency() ? q : Currency(), c(k.esperado));
    }
    // Blanks around the flag and its letter case do not matter.
    EXPECT_TRUE(EhLinhaBonificada(" s "));
    EXPECT_FALSE(EhLinhaBonificada("N"));
}

namespace {

class BonificacaoDb : public PedidosFixture {
protected:
    void SetUp() override
    {
        // Calls DbFixture directly and then Preparar itself, so a SetUp of PedidosFixture is not
        // run.
        DbFixture::SetUp();
        Preparar(false);
        for (auto [id, cod, desc] : {std::tuple{1, "7001", "PAO DE QUEIJO"}, {2, "7002", "BISCOITO"}, {3, "7003", "CHIPA"}})
            executar(principal(), "INSERT INTO CadProdutos (IDPRODUTO, CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE) "
                                  "VALUES (?, '70', ?, ?, 'PC')", {id, cod, desc});
        executar(principal(), "INSERT INTO CadClientesLemb (CODCLIENTE, CLIBONIFICACAOATIVA) VALUES (10, TRUE)");
        // The rule all tests start with: each 10 of product 1 give 1 of product 2.
        regra(1, 1, 10, 2, 1);
        itens_ = std::make_unique<db::Query>(&local());
        abrir();
    }
    // Adds the rule and links it to client 10. `ativo` sets the rule's own flag only; the link is
    // always active.
    void regra(int idpk, int origem, int minima, int bonus, int qtde, const char* ativo = "S")
    {
        executar(principal(), "INSERT INTO BONIFICACAO (IDPK, IDPRODUTOORIGEM, QTDEMINIMA, IDPRODUTOBONUS, QTDEBONIFICADA, "
                              "ATIVO) VALUES (?, ?, ?, ?, ?, ?)", {idpk, origem, minima, bonus, qtde, ativo});
        executar(principal(), "INSERT INTO CADCLIENTESBONIFICACAO (CODCLIENTE, IDBONIFICACAO, ATIVO) VALUES (10, ?, 'S')",
                 {idpk});
    }
    // The open dataset does not see rows inserted by SQL, so it is reopened after each one. This
    // also moves the cursor back to the first item.
    void abrir()
    {
        itens_->Close();
        itens_->SQL().SetText("SELECT * FROM ListaItensPD WHERE NumeroVenda = -10 ORDER BY NumeroLanc");
        itens_->Open();
    }
    void novoItem(int lanc, const char* produto, const char* qtde)
    {
        executar(local(), "INSERT INTO ListaItensPD (NumeroVenda, NumeroLanc, CodGrupo, CodProduto, Quantidade, "
                          "ValorUnitItem, Bonificado) VALUES (-10, ?, '70', ?, ?, 5, 'N')",
                 {lanc, produto, c(qtde)});
        abrir();
    }
    ContextoBonificacao ctx()
    {
        // The callback records each request to suspend (true) or resume (false) the grid.
        return {itens_.get(), &principal(), &local(), 10, [this](bool s) { suspensoes << s; }};
    }
    QStringList bonus()
    {
        return linhas(local(), "SELECT NumeroLanc, CodProduto, Quantidade, ValorUnitItem, ValorTotalItem, "
                               "CodItemOrigemBonificacao, CodBonificacao FROM ListaItensPD WHERE Bonificado = 'S' "
                               "ORDER BY NumeroLanc");
    }

    std::unique_ptr<db::Query> itens_;
    QList<bool> suspensoes;
};

} // namespace

TEST_F(BonificacaoDb, ProximoNumeroLanc)
{
    EXPECT_EQ(ProximoNumeroLanc(ctx()), 1);
    novoItem(1, "7001", "1");
    novoItem(2, "7001", "1");
    novoItem(7, "7003", "1");
    // The next number is the highest plus one, 7 + 1 = 8, whatever the current row; gaps are not
    // filled. The search must leave the cursor on row 2.
    itens_->SetRecNo(2);
    EXPECT_EQ(ProximoNumeroLanc(ctx()), 8);
    EXPECT_EQ(itens_->RecNo(), 2);
}

TEST_F(BonificacaoDb, LinhaCriadaAtualizadaERemovida)
{
    novoItem(1, "7001", "25");
    // The quantity comes from the argument, not from the stored item, which stays at 25 through
    // the later calls. The new line costs nothing and records its origin, item 1, and its rule, 1.
    AplicarBonificacao(ctx(), 1, c("25"));
    EXPECT_EQ(bonus(), QStringList{"2|7002|2|0|0|1|1"});
    EXPECT_EQ(itens_->FieldByName("NumeroLanc").AsInteger(), 1);   // the item is current again

    // Raising the quantity updates the line in place.
    novoItem(3, "7003", "1");
    AplicarBonificacao(ctx(), 1, c("39"));
    EXPECT_EQ(bonus(), QStringList{"2|7002|3|0|0|1|1"});

    // Below the minimum the line goes; raised again it comes back with a new number.
    AplicarBonificacao(ctx(), 1, c("9"));
    EXPECT_TRUE(bonus().isEmpty());
    // Number 3 was taken meanwhile by the other item, so the line returns as 4, not as 2.
    AplicarBonificacao(ctx(), 1, c("10"));
    EXPECT_EQ(bonus(), QStringList{"4|7002|1|0|0|1|1"});
    EXPECT_FALSE(suspensoes.isEmpty());
    EXPECT_FALSE(suspensoes.last());   // the grid is resumed
}

TEST_F(BonificacaoDb, DuasRegrasEmOrdemEDesligadas)
{
    // The second rule gives 2 of product 3 for each 5: 20 / 5 = 4, times 2 is 8. Lines are
    // numbered in rule order.
    regra(2, 1, 5, 3, 2);
    novoItem(1, "7001", "20");
    AplicarBonificacao(ctx(), 1, c("20"));
    EXPECT_EQ(bonus(), (QStringList{"2|7002|2|0|0|1|1", "3|7003|8|0|0|1|2"}));

    // Switching off the client's link drops only that rule's line, and only once the bonus is
    // applied again; the client's own switch below drops them all.
    executar(principal(), "UPDATE CADCLIENTESBONIFICACAO SET ATIVO = 'N' WHERE IDBONIFICACAO = 2");
    AplicarBonificacao(ctx(), 1, c("20"));
    EXPECT_EQ(bonus(), QStringList{"2|7002|2|0|0|1|1"});

    executar(principal(), "UPDATE CadClientesLemb SET CLIBONIFICACAOATIVA = FALSE");
    AplicarBonificacao(ctx(), 1, c("20"));
    EXPECT_TRUE(bonus().isEmpty());
}

TEST_F(BonificacaoDb, LinhaBonificadaEProdutoDesconhecidoNaoMudamNada)
{
    novoItem(1, "7001", "20");
    AplicarBonificacao(ctx(), 1, c("20"));
    const QStringList antes = bonus();
    // Number 2 is the bonus line just created. A number not in the list, such as 99 below, counts
    // as an ordinary item.
    EXPECT_FALSE(ItemNaoBonificado(ctx(), 2));
    EXPECT_TRUE(ItemNaoBonificado(ctx(), 1));
    AplicarBonificacao(ctx(), 2, c("50"));   // the bonus line itself
    EXPECT_EQ(bonus(), antes);
    novoItem(5, "9999", "50");
    AplicarBonificacao(ctx(), 5, c("50"));
    AplicarBonificacao(ctx(), 0, c("50"));
    AplicarBonificacao(ctx(), 1, c("-20"));
    EXPECT_TRUE(bonus().isEmpty());          // a negative quantity gives no line
    AplicarBonificacao(ctx(), 1, c("20"));
    EXPECT_EQ(bonus().size(), antes.size());
    EXPECT_TRUE(ItemNaoBonificado(ctx(), 99));
}

TEST_F(BonificacaoDb, RemoverBonificacoesDoItem)
{
    regra(2, 1, 5, 3, 2);
    novoItem(1, "7001", "20");
    novoItem(2, "7003", "1");
    AplicarBonificacao(ctx(), 1, c("20"));
    ASSERT_EQ(bonus().size(), 2);
    // Removes both bonus lines of item 1, leaves the two ordinary items and returns the cursor to
    // item 1.
    RemoverBonificacoesItem(ctx(), 1);
    EXPECT_TRUE(bonus().isEmpty());
    EXPECT_EQ(itens_->FieldByName("NumeroLanc").AsInteger(), 1);
    EXPECT_EQ(contar(local(), "ListaItensPD"), 2);
}

// The list is not left half changed when a bonus product is missing: every
// product is read before the list changes (a departure from keeping the
// lines written before the error).
TEST_F(BonificacaoDb, ProdutoDeBonificacaoAusenteNaoDeixaNadaPelaMetade)
{
    // Product 99 does not exist. Rule 1 comes first and is valid, so its line is the one that
    // could be left behind.
    regra(2, 1, 5, 99, 2);
    novoItem(1, "7001", "20");
    try {
        AplicarBonificacao(ctx(), 1, c("20"));
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QString::fromUtf8("Produto de bonificação não encontrado no CadProdutos.\r\n\r\nIDProduto: 99"));
    }
    EXPECT_TRUE(bonus().isEmpty());
    EXPECT_EQ(itens_->RecordCount(), 1);
}

// A failing write inside the change rolls the whole change back.
TEST_F(BonificacaoDb, FalhaNaGravacaoDesfazAMudanca)
{
    regra(2, 1, 5, 3, 2);
    novoItem(1, "7001", "20");
    int posts = 0;
    // Lets the first write through and fails the second, so there is something to undo. The
    // handler refers to the local `posts` and is removed before the test ends, as `itens_`
    // outlives it.
    itens_->BeforePost = [&](db::Dataset&) {
        if (++posts == 2) throw db::DbError("falha simulada");
    };
    EXPECT_THROW(AplicarBonificacao(ctx(), 1, c("20")), std::exception);
    itens_->BeforePost = nullptr;
    EXPECT_TRUE(bonus().isEmpty());
    EXPECT_EQ(itens_->RecordCount(), 1);
}
