// The product printouts as character grids: the page head, a one-line and a
// two-line product in a field set, and the group list.
#include "products/CadProdutosImp.h"
#include "TelasProdutosFixture.h"
#include "../shell/ImpressaoQString.h"
#include "support/LayoutImpressao.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace orlavo;
using namespace orlavo::produtos;

namespace {

// Pads or cuts the text to exactly w characters and adds the column bar, so a cell takes w + 1
// columns. Both helpers cut text that is too long because of the last argument.
QString esq(const QString& t, int w) { return t.leftJustified(w, ' ', true) + "|"; }
QString dir(const QString& t, int w) { return t.rightJustified(w, ' ', true) + "|"; }

// Fixture that compares printed pages as lines of characters, so the expected lines below can be
// built from column widths.
class Impressao : public orlavo::produtos::test::TelasProdutos {
protected:
    // Takes a page of the report previewed last, without the blank lines at its end or the blanks
    // at the end of each line. Expected lines need the same trimming, which semBrancosFinais does.
    // Without a report the result is empty.
    QStringList pagina(int p = 0)
    {
        if (relatorios.visualizados.empty()) return {};
        QStringList g = relatorios.visualizados.back().Grade(p);
        while (!g.isEmpty() && g.last().trimmed().isEmpty()) g.removeLast();
        for (QString& l : g) while (l.endsWith(' ')) l.chop(1);
        return g;
    }
    static QString semBrancosFinais(QString l)
    {
        while (l.endsWith(' ')) l.chop(1);
        return l;
    }
    // A line as the page of 117 columns prints it: cut at its last column.
    static QString ateAUltimaColuna(const QString& l) { return semBrancosFinais(l.left(117)); }
};

} // namespace

TEST_F(Impressao, ProdutosDoGrupoNoConjuntoAtacadoVarejo)
{
    // The literal is split at character 75, the width of the description column, so "LIA 500G" is
    // the part that must move to the second line.
    const QString longa = QString("BISCOITO DE POLVILHO AZEDO COM QUEIJO MEIA CURA TIPO EXPORTACAO PACOTE FAMI") + "LIA 500G";
    ASSERT_EQ(longa.size(), 83);
    executar(principal(), "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, PRECOATACADO, PRECOVAREJO)"
                          " VALUES ('G1', 'A-0020', :Par0, 7.5, 8.25)", {longa});
    TCadProdutosImpForm1 f;
    // The window asks these callbacks for the group to print; both must be set before printing by
    // group.
    f.GrupoAtivo = [] { return QStringLiteral("G1"); };
    f.NomeGrupoAtivo = [] { return QStringLiteral("BISCOITOS"); };
    f.FormShow();
    f.OkClick();
    EXPECT_TRUE(relatorios.visualizados.empty());   // no option: nothing
    f.RadioGrupo->setChecked(true);
    // Choosing the option is not enough: with a group but no field set the window gives a message
    // and prints nothing. The count of exactly one report further down confirms it.
    f.OpcaoClick();
    f.OkClick();
    EXPECT_EQ(msgs.last(), "É necessário selecionar os campos a serem impressos!");
    f.RadioCampos[6]->setChecked(true);
    f.OkClick();
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    const QStringList g = pagina();
    ASSERT_GE(g.size(), 9);
    EXPECT_EQ(g[0], "GRUPO: G1 - BISCOITOS");
    EXPECT_EQ(g[1], "");
    EXPECT_EQ(g[2], " CODIGO DO PRODUTO |                           DESCRICAO DO PRODUTO                           "
                    "|R$ ATACADO|R$  VAREJO");
    EXPECT_EQ(g[3], QString(116, '-'));
    // One line: code 20, description 75, wholesale 10, retail 11.
    EXPECT_EQ(g[4], ateAUltimaColuna(esq("A-0010", 20) + esq("BISCOITO DOCE", 75) + dir("110,0000", 10)
                                     + dir("120,0000", 11)));
    EXPECT_EQ(g[5], ateAUltimaColuna(esq("A-0011", 20) + esq("BISCOITO SALGADO", 75) + dir("210,0000", 10)
                                     + dir("230,0000", 11)));
    EXPECT_EQ(g[6], ateAUltimaColuna(esq("A-0012", 20) + esq("BISCOITO RECHEADO", 75) + dir("60,0000", 10)
                                     + dir("70,0000", 11)));
    // More than 74 characters: two lines, code 19 and both prices 10.
    EXPECT_EQ(g[7], ateAUltimaColuna(esq("A-0020", 19) + esq(longa.left(75), 75) + dir("7,5000", 10)
                                     + dir("8,2500", 10)));
    // The second line leaves the code column blank and carries the remaining 83 - 75 = 8
    // characters of the description.
    EXPECT_EQ(g[8], semBrancosFinais(QString(19, ' ') + "|" + esq("LIA 500G", 75)));
}

TEST_F(Impressao, SemLinhaFiscalOuComplementarImprimeBrancos)
{
    TCadProdutosImpForm1 f;
    f.GrupoAtivo = [] { return QStringLiteral("G1"); };
    f.NomeGrupoAtivo = [] { return QStringLiteral("BISCOITOS"); };
    f.FormShow();
    f.RadioGrupo->setChecked(true);
    f.OpcaoClick();
    f.RadioCampos[0]->setChecked(true);
    f.OkClick();
    const QStringList g = pagina();
    ASSERT_GE(g.size(), 7);
    // A-0010 has a value for the 8-column field and A-0012 below has none. The columns must keep
    // their widths when the values are missing, so the bars stay in place.
    EXPECT_EQ(g[4], ateAUltimaColuna(esq("A-0010", 20) + esq("BISCOITO DOCE", 71) + esq("UN", 4) + dir("060", 8) + dir("", 13)));
    EXPECT_EQ(g[6], ateAUltimaColuna(esq("A-0012", 20) + esq("BISCOITO RECHEADO", 71) + esq("UN", 4) + dir("", 8) + dir("", 13)));
}

// Every field set with a product at its longest description and prices, and
// the group list: no printed text passes the page's last column and no number
// is cut.
TEST_F(Impressao, ValoresMaisLongosSemSobreposicao)
{
    // With 120 characters the description is long enough for the two-line form. Each price,
    // 99999,9999, has ten characters and exactly fills a column of ten.
    executar(principal(), "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, PRECOATACADO, PRECOVAREJO, PRECOCOMPRA)"
                          " VALUES ('G1', 'A-0099', :Par0, 99999.9999, 99999.9999, 99999.9999)",
             {QString(120, QLatin1Char('D'))});
    for (int campos = 0; campos < 8; ++campos) {
        // Adds the number of the field set to any failure message, since the same checks run eight
        // times.
        SCOPED_TRACE(campos);
        // Each pass opens a new window, while the previewed reports pile up in one list; back() is
        // therefore the report of the current pass.
        TCadProdutosImpForm1 f;
        f.GrupoAtivo = [] { return QStringLiteral("G1"); };
        f.NomeGrupoAtivo = [] { return QString(54, QLatin1Char('G')); };
        f.FormShow();
        f.RadioGrupo->setChecked(true);
        f.OpcaoClick();
        f.RadioCampos[campos]->setChecked(true);
        f.OkClick();
        ASSERT_FALSE(relatorios.visualizados.empty());
        // Comparing with an empty list, instead of testing for emptiness, makes gtest print the
        // faults found.
        EXPECT_EQ(orlavo::test::FalhasRelatorioTexto(relatorios.visualizados.back()), std::vector<std::string>{});
        // The wholesale and retail set: both prices whole in their 10 columns.
        if (campos == 6) EXPECT_EQ(relatorios.visualizados.back().Grade(0).join('\n').count("99999,9999"), 2);
    }
    // The group list with the longest code and name.
    executar(principal(), "INSERT INTO CadGrupos (CODGRUPO, GRUPO) VALUES (:Par0, :Par1)",
             {QString(16, QLatin1Char('C')), QString(54, QLatin1Char('N'))});
    TCadProdutosImpForm1 f;
    f.FormShow();
    f.RadioGrupos->setChecked(true);
    f.OpcaoClick();
    f.OkClick();
    EXPECT_EQ(orlavo::test::FalhasRelatorioTexto(relatorios.visualizados.back()), std::vector<std::string>{});
    // The colon directly before the 54 letters shows that the name starts in its place and is
    // printed to its last character.
    EXPECT_TRUE(relatorios.visualizados.back().PaginaContem(0, ":" + QString(54, QLatin1Char('N'))));
}

TEST_F(Impressao, ListaDeGrupos)
{
    TCadProdutosImpForm1 f;
    f.FormShow();
    // A field set is chosen first on purpose: switching to the group list has to clear that choice
    // and disable the button, since field sets apply to products.
    f.RadioCampos[2]->setChecked(true);
    f.RadioGrupos->setChecked(true);
    f.OpcaoClick();
    EXPECT_FALSE(f.RadioCampos[2]->isChecked());
    EXPECT_FALSE(f.RadioCampos[2]->isEnabled());
    f.OkClick();
    const QStringList g = pagina();
    ASSERT_EQ(g.size(), 7);
    EXPECT_EQ(g[0], "Relatorio dos Grupos");
    EXPECT_EQ(g[1], QString(116, '-'));
    // The code is padded to 45 columns and the colon follows in the next one. The groups come in
    // order of code, and R$ is listed like the others.
    EXPECT_EQ(g[4], QString("G1").leftJustified(45) + ":BISCOITOS");
    EXPECT_EQ(g[5], QString("G2").leftJustified(45) + ":BOLOS");
    EXPECT_EQ(g[6], QString("R$").leftJustified(45) + ":VALORES");
}
