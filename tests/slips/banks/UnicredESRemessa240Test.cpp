// Unicred ES CNAB 240 remittance: a small file compared with the expected
// one, the legacy batch layout, the protest and negativation days and the
// document number of Santa Catarina assignors.
#include "UnicredComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// The second title has no fine and no segment R: the third title's P follows
// its Q (no reserved number) and the trailers count the records written.
TEST(UnicredESRemessa240, ArquivoIgualAoEsperadoSegmentosSemLacunas_FalhaCorrigida)
{
    BoletoUnicredES b(c240);
    TitulosUnicredES(b);
    ASSERT_NO_FATAL_FAILURE(CompararRemessa240(b.remessa(), QStringLiteral("unicredes/remessa240_esperada.rem")));
}

TEST(UnicredESRemessa240, LoteLegado)
{
    BoletoUnicredES b(c240);
    b.boleto.Banco().SetLayoutVersaoLote(944);
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[0], 103, 132).trimmed(), QStringLiteral("UNICRED"));
    EXPECT_EQ(Pos(l[1], 14, 16), QStringLiteral("044"));
}

TEST(UnicredESRemessa240, DiasDeProtestoENegativacao)
{
    struct Caso {
        TDARoCodigoNegativacao codigo;
        int diasProtesto;
        int diasNegativacao;
        const char* campo; // 221-223, or the error
    };
    const Caso casos[] = {
        {cnProtestarUteis, 5, 0, "205"},
        {cnProtestarCorrido, 0, 0, "Informar a propriedade DiasDeProtesto !"},
        {cnNegativar, 0, 12, "412"},
        {cnNegativarUteis, 3, 0, "Informar a propriedade DiasDeNegativacao !"},
        {cnNaoProtestar, 5, 0, "300"},
        {cnNenhum, 0, 0, "000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        BoletoUnicredES b(c240);
        TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
        t.SetCodigoNegativacao(c.codigo);
        t.SetDiasDeProtesto(c.diasProtesto);
        t.SetDiasDeNegativacao(c.diasNegativacao);
        const QString esperado = QString::fromLatin1(c.campo);
        if (esperado.size() > 3) {
            try {
                b.remessa();
                FAIL();
            } catch (const EDARoBoleto&) {
                FAIL() << "not a slip error";
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), esperado);
            }
            continue;
        }
        EXPECT_EQ(Pos(b.remessa()[2], 221, 223), esperado);
    }
}

// A failed file leaves no count behind: the next one is numbered from 1.
TEST(UnicredESRemessa240, ContagemRecomecaDepoisDeFalha)
{
    BoletoUnicredES b(c240);
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00").SetPercentualMulta(Reais("2"));
    TDARoTitulo& falha = b.titulo("2", "PED2", Dia(2025, 3, 10), "10,00");
    falha.SetCodigoNegativacao(cnProtestarCorrido);
    EXPECT_THROW(b.remessa(), Exception);
    falha.SetCodigoNegativacao(cnNaoProtestar);
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 2 + 5 + 2);
    EXPECT_EQ(Pos(l[2], 9, 14), QStringLiteral("00001P"));
    EXPECT_EQ(Pos(l[5], 9, 14), QStringLiteral("00004P"));
    EXPECT_EQ(Pos(l[7], 18, 23), QStringLiteral("000007"));
}

TEST(UnicredESRemessa240, DocumentoCurtoEmSantaCatarinaEJuros)
{
    BoletoUnicredES b(c240);
    b.boleto.Cedente().SetUF(QStringLiteral("SC"));
    TDARoTitulo& t = b.titulo("1", "PEDIDO-0000123", Dia(2025, 3, 10), "150,00");
    t.SetCodigoMoraJuros(cjIsento);
    t.SetValorMoraJuros(Reais("0,15"));
    // 2,005% of 150,00 is 3,0075: truncated to 3,00.
    t.SetPercentualMulta(Reais("2,005"));
    t.SetCodigoDesconto(cdPercentual);
    t.SetValorDesconto(Reais("1"));
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[2], 63, 77), QStringLiteral("     PEDIDO-000"));
    EXPECT_EQ(Pos(l[2], 118, 118), QStringLiteral("5"));
    EXPECT_EQ(Pos(l[2], 127, 141), QString(15, u'0'));
    EXPECT_EQ(Pos(l[2], 142, 142), QStringLiteral("1"));
    EXPECT_EQ(Pos(l[4], 75, 89), QStringLiteral("000000000000300"));
    // The title is not shortened.
    EXPECT_EQ(t.NumeroDocumento(), QStringLiteral("PEDIDO-0000123"));
    EXPECT_EQ(Pos(b.remessa()[2], 63, 77), QStringLiteral("     PEDIDO-000"));
}
