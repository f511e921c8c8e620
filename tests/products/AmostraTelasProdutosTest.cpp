// The bonus tables and the sample rows of the product screens load over the
// base schema, and the sample product opens in maintenance's reader.
#include "products/ManutencaoProduto.h"
#include "BaseProdutos.h"

using namespace orlavo;
using namespace orlavo::produtos;

namespace {

class AmostraTelasProdutos : public orlavo::test::DbFixture {};

} // namespace

TEST_F(AmostraTelasProdutos, CarregaSobreOEsquemaBase)
{
    auto conn = NewFirebird({"main.sql", "main_records.sql", "main_products_screens.sql", "sample_main.sql",
                             "sample_main_products_screens.sql"});
    db::Query q(conn.get());
    q.SQL().Add("SELECT COUNT(*) AS N FROM BONIFICACAO B JOIN CadProdutos P ON P.IDPRODUTO = B.IDPRODUTOBONUS"
                " WHERE P.CODPRODUTO = '8002'");
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 1);
    ManutencaoProduto m(*conn);
    const auto p = m.Carregar("G8000", "8001");
    ASSERT_TRUE(p.has_value());
    EXPECT_TRUE(p->PaginaST);
    EXPECT_TRUE(p->Tela.BonificacaoAtiva);
    EXPECT_EQ(p->Tela.PrecoCompra, "9,4500");
    EXPECT_EQ(p->Tela.OrigemOperacao, "P-PRODUÇÃO PRÓPRIA");
}
