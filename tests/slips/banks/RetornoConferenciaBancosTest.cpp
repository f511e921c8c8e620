// Every bank's return reading against the return fixtures: the amount paid
// of CNAB 240 segment U (78-92) in ValorPago, and no damage recorded for a
// sound file.
#include "AmazoniaComum.h"
#include "BanestesComum.h"
#include "BanrisulComum.h"
#include "BancoTeste.h"
#include "BradescoComum.h"
#include "BrasilComum.h"
#include "CaixaComum.h"
#include "MercantilComum.h"
#include "SantanderComum.h"
#include "SicoobComum.h"
#include "SicrediComum.h"

#include <gtest/gtest.h>

#include <functional>

namespace orlavo::teste {
namespace {

// What one reading left behind, held by value because the component that did the reading is gone
// by the time a test looks at it. `pagos` and `recebidos` run in parallel: the same index is the
// same title.
struct Leitura {
    std::vector<Currency> pagos;
    std::vector<Currency> recebidos;
    std::vector<TDARoDanoRetorno> danos;
    TDARoTrailerRetorno trailer;
};

// Works for any test component with a lerRetorno and a `boleto`, so the banks' types need no
// common base here. Whatever the component needs set must be set before this call, since the file
// is read at once.
template <class B>
Leitura Ler(B& b, const QByteArray& bytes)
{
    // This must come first: the titles, the damage list and the trailer collected below are the
    // results of this reading.
    b.lerRetorno(bytes);
    Leitura l;
    for (const TDARoTitulo& t : b.boleto.ListadeBoletos()) {
        l.pagos.push_back(t.ValorPago());
        l.recebidos.push_back(t.ValorRecebido());
    }
    l.danos = b.boleto.DanosRetorno();
    l.trailer = b.boleto.TrailerRetorno();
    return l;
}

// A fixture and the way to read it. Each function builds its own component, so no case sees the
// state of another.
struct Caso {
    const char* arquivo;
    std::function<Leitura(const QByteArray&)> ler;
};

const std::vector<Caso>& Casos240()
{
    // Built once, on the first call, and shared by reference afterwards; a test that wants more
    // cases has to copy the list.
    static const std::vector<Caso> casos = {
        {"itau/retorno240.ret", [](const QByteArray& a) { BoletoItau b; return Ler(b, a); }},
        {"bradesco/retorno240.ret",
         [](const QByteArray& a) { teste_bradesco::BoletoBradesco b(c240); return Ler(b, a); }},
        {"brasil/retorno240.ret",
         [](const QByteArray& a) { teste_bb::BoletoBrasil b(QStringLiteral("1234567"), c240); return Ler(b, a); }},
        {"amazonia/retorno240.ret", [](const QByteArray& a) { teste_amazonia::BoletoAmazonia b; return Ler(b, a); }},
        {"banestes/retorno240.ret", [](const QByteArray& a) { BoletoBanestes b(c240); return Ler(b, a); }},
        {"banrisul/retorno240.ret",
         [](const QByteArray& a) {
             // The city is set ahead of Ler, because the file is read inside it.
             BoletoBanrisul b(c240);
             b.boleto.Cedente().SetCidade(QStringLiteral("PORTO ALEGRE"));
             return Ler(b, a);
         }},
        {"caixa/retorno240.ret", [](const QByteArray& a) { teste_caixa::BoletoCaixa b(c240); return Ler(b, a); }},
        {"santander/retorno240.ret", [](const QByteArray& a) { BoletoSantander b(c240); return Ler(b, a); }},
        {"sicoob/retorno240.ret", [](const QByteArray& a) { teste_sicoob::BoletoSicoob b(c240); return Ler(b, a); }},
        {"sicredi/retorno240.ret",
         [](const QByteArray& a) {
             // As with Banrisul, the assignor's name, CEP and city have to be in place before the
             // reading starts.
             BoletoSicredi b(c240);
             b.boleto.Cedente().SetNome(QStringLiteral("OUTRO NOME"));
             b.boleto.Cedente().SetCEP(QStringLiteral("90010-150"));
             b.boleto.Cedente().SetCidade(QStringLiteral("PORTO ALEGRE"));
             return Ler(b, a);
         }},
    };
    return casos;
}

// The segment U of each title (each T): the first U after it, or an empty
// line when the next T or the end comes first. A U before any T belongs to no
// title.
QStringList SegmentosUDosTitulos(const QString& arquivo)
{
    // One entry per T, in file order, so that an index here matches the title's index in the
    // component. The records T U T T U give the first U, an empty line and the last U.
    QStringList us;
    bool tAberto = false;
    for (const QString& linha : LinhasDoArquivo(arquivo)) {
        // The size is tested first, so that the positions below exist; "3" at position 8 marks a
        // detail record, which leaves out the headers and trailers.
        if (linha.size() != 240 || Pos(linha, 8, 8) != u"3")
            continue;
        if (Pos(linha, 14, 14) == u"T") {
            // A T arriving while another is open means the earlier title had no U, so its place is
            // filled before the new one takes over.
            if (tAberto)
                us << QString();
            tAberto = true;
        } else if (Pos(linha, 14, 14) == u"U" && tAberto) {
            // Closing the title here makes a second U before the next T count for nothing.
            us << linha;
            tAberto = false;
        }
    }
    // The last title has no following T to close it, so a missing U is settled here.
    if (tAberto)
        us << QString();
    return us;
}

// The amounts at 78-92 of the titles' segments U.
std::vector<Currency> PagosDosSegmentosU(const QString& arquivo)
{
    std::vector<Currency> pagos;
    // The field holds cents without a separator: 000000000010050 is 10050 cents, and multiplying
    // by Scale / 100 turns cents into raw units, giving 100,50. For the empty line of a title
    // without a U, toLongLong finds no number and returns 0, so the expected amount is zero.
    for (const QString& linha : SegmentosUDosTitulos(arquivo))
        pagos.push_back(Currency::fromRaw(Pos(linha, 78, 92).toLongLong() * (Currency::Scale / 100)));
    return pagos;
}

// The expected amounts are cut straight from the fixture's text, without going through any bank's
// reader, so a reader cannot confirm its own mistake.
TEST(RetornoValorPago240, CadaLeitorLeOValorPagoDoSegmentoU)
{
    for (const Caso& c : Casos240()) {
        SCOPED_TRACE(c.arquivo);
        const Leitura l = c.ler(LerDadosTeste(QString::fromLatin1(c.arquivo)));
        const std::vector<Currency> esperados = PagosDosSegmentosU(QString::fromLatin1(c.arquivo));
        // Without this, a reader that found no titles could agree with an expected list that was
        // empty as well.
        ASSERT_FALSE(l.pagos.empty());
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(l.pagos.size(), esperados.size());
        for (size_t i = 0; i < esperados.size(); ++i)
            EXPECT_EQ(l.pagos[i], esperados[i]) << "título " << i + 1;
    }
}

TEST(RetornoValorPago240, LeitorGenericoGuardaORecebidoDoItau)
{
    // Itaú's reader is the generic one: 78-92 is both what was paid and
    // what it takes as received.
    BoletoItau b;
    const Leitura l = Ler(b, LerDadosTeste(QStringLiteral("itau/retorno240.ret")));
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(l.pagos.empty());
    EXPECT_EQ(l.recebidos, l.pagos);
}

// Two readings of one fixture: first with a credit date written into its segments U, then as it
// stands.
TEST(RetornoValorPago240, BanestesLeADataDeCreditoDoSegmentoU)
{
    // The edit is made on lines in memory and encoded again as bytes for the reader; the fixture
    // itself is not changed. Index 145 counts from 0, so the eight characters land on positions
    // 146-153 and the record keeps its 240.
    QStringList linhas = LinhasDoArquivo(QStringLiteral("banestes/retorno240.ret"));
    int titulos = 0;
    for (QString& linha : linhas)
        if (linha.size() == 240 && Pos(linha, 8, 8) == u"3" && Pos(linha, 14, 14) == u"U")
            linha.replace(145, 8, QStringLiteral("07032025"));
    BoletoBanestes b(c240);
    b.lerRetorno(WriteCp1252Lines(linhas));
    for (const TDARoTitulo& t : b.boleto.ListadeBoletos()) {
        EXPECT_EQ(t.DataCredito(), Dia(2025, 3, 7));
        ++titulos;
    }
    // The loop checks nothing when the list is empty, so at least one title is required.
    EXPECT_GT(titulos, 0);

    // A blank credit date gives none.
    BoletoBanestes semData(c240);
    // A second component is used, so no title or date of the first reading can remain.
    semData.lerRetorno(LerDadosTeste(QStringLiteral("banestes/retorno240.ret")));
    ASSERT_GT(semData.boleto.ListadeBoletos().Count(), 0);
    EXPECT_EQ(semData.boleto.ListadeBoletos()[0].DataCredito(), DateDays());
}

TEST(RetornoConferenciaBancos, ArquivosIntegrosNaoRegistramDanos)
{
    // A copy, since the CNAB 400 cases are added for this test alone and the shared list is const.
    std::vector<Caso> casos = Casos240();
    casos.push_back({"itau/retorno400.ret", [](const QByteArray& a) { BoletoItau b; return Ler(b, a); }});
    casos.push_back({"bradesco/retorno400.ret",
                     [](const QByteArray& a) { teste_bradesco::BoletoBradesco b; return Ler(b, a); }});
    // The two Brasil files need components with agreement numbers of different lengths, seven
    // digits here and six in the next case.
    casos.push_back({"brasil/retorno400_convenio7.ret",
                     [](const QByteArray& a) { teste_bb::BoletoBrasil b(QStringLiteral("1234567")); return Ler(b, a); }});
    casos.push_back({"brasil/retorno400_convenio6.ret",
                     [](const QByteArray& a) { teste_bb::BoletoBrasil b(QStringLiteral("123456")); return Ler(b, a); }});
    casos.push_back({"amazonia/retorno400_convenio6.ret", [](const QByteArray& a) {
                         teste_amazonia::BoletoAmazonia b(QStringLiteral("1234"), c400);
                         return Ler(b, a);
                     }});
    casos.push_back({"banestes/retorno400.ret", [](const QByteArray& a) { BoletoBanestes b; return Ler(b, a); }});
    casos.push_back({"banrisul/retorno400.ret", [](const QByteArray& a) { BoletoBanrisul b; return Ler(b, a); }});
    casos.push_back({"caixa/retorno400.ret", [](const QByteArray& a) { teste_caixa::BoletoCaixa b; return Ler(b, a); }});
    casos.push_back({"santander/retorno400.ret", [](const QByteArray& a) { BoletoSantander b; return Ler(b, a); }});
    casos.push_back({"sicoob/retorno400.ret", [](const QByteArray& a) { teste_sicoob::BoletoSicoob b; return Ler(b, a); }});
    casos.push_back({"sicredi/retorno400.ret", [](const QByteArray& a) { BoletoSicredi b; return Ler(b, a); }});
    casos.push_back({"mercantil/retorno400.ret",
                     [](const QByteArray& a) { teste_mercantil::BoletoMercantil b; return Ler(b, a); }});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const Leitura l = c.ler(LerDadosTeste(QString::fromLatin1(c.arquivo)));
        // ADD_FAILURE does not stop the test, so one run lists every damage of every file.
        for (const TDARoDanoRetorno& d : l.danos)
            ADD_FAILURE() << "linha " << d.Linha << " " << d.Campo.toStdString() << ": " << d.Motivo.toStdString();
        // An empty damage list alone would not show that the reading reached the end of the file;
        // the trailer does.
        EXPECT_TRUE(l.trailer.Presente);
    }
}

} // namespace
} // namespace orlavo::teste
