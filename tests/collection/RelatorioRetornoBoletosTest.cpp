// The return report's free condensed lines (a note under a paid title, the
// reasons of an occurrence, the description of a rejection) hold what the
// layout gives them and are cut where they would pass the page's last
// column: 83 columns of 10 cpi hold 88 characters of 17 cpi from column 32.
#include "collection/RelatorioRetornoBoletos.h"
#include "platform/ui/TextReport.h"
#include "platform/ui/TextReportCapture.h"
#include "support/LayoutImpressao.h"

#include <gtest/gtest.h>

using namespace orlavo;

TEST(RelatorioRetornoBoletos, LinhasLivresCortadasNaUltimaColunaDaPagina)
{
    ui::TextReport impressora;
    ui::CapturaRelatorios capturados;
    cobranca::RelatorioRetornoBoletos r(impressora);
    r.Abrir(QStringLiteral("1-TOVALDINE ALIMENTOS LTDA"));
    r.Observacao(QString(100, QLatin1Char('O')));
    r.Total(Currency());
    const QString descricoes = QString(70, QLatin1Char('D'));   // the first 65 are printed
    cobranca::OcorrenciaRetorno curta{"JOAO", "PED1", "123", "02", "Entrada", "14", "NOSSO NUMERO"};
    cobranca::OcorrenciaRetorno longa{"JOAO", "PED2", "124", "02", "Entrada", "14,15,16,17,18,19,20", descricoes};
    r.OutrasOcorrencias({curta, longa});
    cobranca::OcorrenciaRetorno rejeitada{"JOAO", "PED3", "125", "03", "Rejeitado", "14", QString(100, u'R')};
    r.Rejeitados({rejeitada});
    r.Concluir();
    ASSERT_EQ(capturados.visualizados.size(), 1u);
    const ui::DocumentoRelatorio& doc = capturados.visualizados[0];
    ASSERT_EQ(doc.Paginas(), 3);

    EXPECT_EQ(doc.Grade(0)[5].mid(31), QString(88, u'O'));
    // Short reasons print whole; long ones up to the page's edge.
    EXPECT_EQ(doc.Grade(1)[5].mid(31), QStringLiteral("Motivo: 14 - NOSSO NUMERO"));
    const QString motivo = QStringLiteral("Motivo: 14,15,16,17,18,19,20 - ") + descricoes.left(65);
    EXPECT_EQ(doc.Grade(1)[7].mid(31), motivo.left(88));
    // The description line keeps its 80 characters: they fit.
    EXPECT_EQ(doc.Grade(2)[5].mid(31), (QStringLiteral("Descricao: ") + QString(100, u'R')).left(80));
}

// Every section with its fields at their longest and the largest amounts: no
// printed text runs into the next one or past the page's last column, no
// amount or date is cut.
TEST(RelatorioRetornoBoletos, ValoresMaisLongosSemSobreposicao)
{
    ui::TextReport impressora;
    ui::CapturaRelatorios capturados;
    cobranca::RelatorioRetornoBoletos r(impressora);
    r.Abrir(QString(60, QLatin1Char('E')));
    const Currency valor = *Currency::parse("9999999,99");
    r.LinhaPaga(QString(54, QLatin1Char('N')), QString(11, QLatin1Char('9')), QDate(2026, 12, 31), QDate(2026, 12, 31),
                valor);
    r.Observacao(QString(100, QLatin1Char('O')));
    r.Total(*Currency::parse("99999999,99"));
    r.Aviso(QString(150, QLatin1Char('A')));
    const cobranca::OcorrenciaRetorno o{QString(54, u'N'), QString(20, u'9'), QString(20, u'8'), QString(5, u'7'),
                                        QString(54, u'D'), QString(40, u'6'), QString(150, u'M')};
    r.OutrasOcorrencias({o});
    r.Rejeitados({o});
    const cobranca::TituloPendente t{QString(54, u'N'), QString(20, u'9'), QString(20, u'8'), valor};
    r.PagosSemBoleto({t});
    r.FaturamentoAmbiguo({t});
    r.SemFaturamentoDaEmpresa({t});
    r.Concluir();
    ASSERT_EQ(capturados.visualizados.size(), 1u);
    const ui::DocumentoRelatorio& doc = capturados.visualizados[0];
    EXPECT_EQ(test::FalhasRelatorioTexto(doc), std::vector<std::string>{});
    EXPECT_TRUE(doc.PaginaContem(0, "9.999.999,99"));
    EXPECT_TRUE(doc.PaginaContem(0, "31/12/2026"));
}
