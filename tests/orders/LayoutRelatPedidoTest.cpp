// The order printout's layout with the longest values its fields hold: every
// text inside its box, no two texts over each other, the captions and the
// short values whole, a long description wrapped whole over a taller band.
#include "orders/RelatPedidos.h"
#include "platform/ui/TextoNaCaixa.h"

#include "support/LayoutImpressao.h"
#include "support/QtTestApp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::pedidos;

namespace {

QString Largo(const QString& inicio, int tamanho) { return (inicio + QString(tamanho, u'W')).left(tamanho); }

DadosRelatPedido MaisLongos(int itens)
{
    DadosRelatPedido d;
    d.firmaNome = Largo("TOVALDINE ", 40);
    d.firmaFone = "Fone: (99999) 9999999999";
    d.cliente = Largo("SÃO JOSÉ ", 40);                                   // trade name
    d.endereco = Largo("RUA ", 50) + ", " + Largo("9", 8);                 // street, number
    d.complemento = Largo("FUNDOS ", 24) + " - " + Largo("CENTRO ", 24) + " - " + Largo("SÃO ", 24);
    d.fone = "(99999) 9999999999 / (99999) 9999999999";
    d.pontoRef = Largo("PERTO DA ", 60);
    d.motorista = Largo("JOSÉ ", 30);
    d.atendente = Largo("MARIA ", 30);
    d.cadastro = "9999999";
    d.numeroPedido = "99999999";
    d.dataSaida = "31/12/2026 23:59";
    d.formaPagto = "BOLETO 28 DIAS";
    for (int i = 0; i < itens; ++i) {
        QString descricao;
        for (int k = 1; descricao.size() < 120; ++k) descricao += QStringLiteral("PALAVRA%1 ").arg(k);
        d.itens.push_back({"99999,999", "UN", descricao.left(120).trimmed(), "999.999,99", "9.999.999,99"});
    }
    d.qtdeTotal = "999999,999";
    d.valorTotal = "99.999.999,99";
    return d;
}

std::vector<ui::TextoDesenhado> Desenhados(const TRelatPedidosForm1& r, const QString& arquivo)
{
    ui::ColetaTextos coleta;
    EXPECT_TRUE(r.GravarPDF(arquivo));
    return coleta.textos;
}

bool Desenhado(const std::vector<ui::TextoDesenhado>& t, const QString& texto)
{
    return std::any_of(t.begin(), t.end(), [&](const ui::TextoDesenhado& d) { return d.conteudo == texto; });
}

} // namespace

TEST(LayoutRelatPedido, TextosMaisLongosFicamNasCaixasSemSobreposicao)
{
    test::qtApp();
    QTemporaryDir dir;
    TRelatPedidosForm1 r;
    r.dados = MaisLongos(12);
    const auto textos = Desenhados(r, dir.filePath("pedido.pdf"));
    ASSERT_FALSE(textos.empty());
    const auto falhas = test::FalhasLayout(textos);
    for (const auto& f : falhas) ADD_FAILURE() << f;

    // Captions and short values are drawn whole; only what is longer than
    // its box is cut.
    for (const char* t : {"Cliente:", "Endereço:", "Complemento:", "Fone:", "Ponto Ref.:", "Motorista", "Atendente",
                          "Nº Cadastro", "Nº Pedido", "Data Saída", "Forma Pagto", "Qtde", "UN", "Descrição",
                          "Valor Unitário", "Valor Total", "Qtde Total", "Valor Pago", "BOLETO 28 DIAS",
                          "31/12/2026 23:59", "99999999", "9999999", "999.999,99", "9.999.999,99", "99999,999"})
        EXPECT_TRUE(Desenhado(textos, QString::fromUtf8(t))) << t;
    // The description wraps whole over its taller band.
    EXPECT_TRUE(Desenhado(textos, r.dados.itens[0].descricao));
    const auto alturas = r.AlturasItens();
    ASSERT_EQ(alturas.size(), 12u);
    EXPECT_GT(alturas[0], relat::AlturaItem);
    // Taller bands take more pages, and no row is split between two.
    int itens = 0;
    for (int n : r.ItensPorPagina()) itens += n;
    EXPECT_EQ(itens, 12);
    EXPECT_GT(r.Paginas(), 2);
}

// A short order keeps one band per item and the captions at their full size.
TEST(LayoutRelatPedido, ItensCurtosNumaBandaCadaSemSobreposicao)
{
    test::qtApp();
    QTemporaryDir dir;
    TRelatPedidosForm1 r;
    r.dados.cliente = "SÃO JOSÉ";
    r.dados.formaPagto = "BOLETO 28 DIAS";
    for (int i = 0; i < 14; ++i) r.dados.itens.push_back({"10", "PC", "ITEM " + QString::number(i + 1), "18,90", "189,00"});
    for (double h : r.AlturasItens()) EXPECT_DOUBLE_EQ(h, relat::AlturaItem);
    EXPECT_EQ(r.Paginas(), 2);
    const auto textos = Desenhados(r, dir.filePath("curto.pdf"));
    for (const auto& f : test::FalhasLayout(textos)) ADD_FAILURE() << f;
    EXPECT_TRUE(Desenhado(textos, "SÃO JOSÉ"));
    EXPECT_TRUE(Desenhado(textos, "ITEM 14"));
}
