// The remittances that number their records by the title's place in the
// list write a large list in time linear in its titles: 30,000 titles take
// no longer than a few times Itaú's remittance of the same titles.
#include "platform/DateDays.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoTitulo.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <memory>

using namespace orlavo;

namespace {

// Times the writing of one large CNAB 240 remittance per bank and compares it with Itaú's on the
// same machine, so no absolute speed is assumed. Each Banco entry supplies the assignor and title
// fields its layout needs, and the two common functions fill the rest alike for all. Tempo runs
// UmaVez twice and keeps the shorter time. With 30,000 titles, searching the list for each one's
// place would take about 450 million steps, which the limit is meant to expose.
constexpr int kTitulos = 30000;

struct Banco {
    const char* nome;
    TDARoTipoCobranca tipo;
    // Called once per run, after CedenteComum, so a bank may override a common assignor value.
    std::function<void(TDARoCedente&)> cedente;
    // Called for each title with its index from zero, before TituloComum; a field set by both
    // would keep the common value.
    std::function<void(TDARoTitulo&, int)> titulo;
};

void CedenteComum(TDARoCedente& c)
{
    c.SetNome(QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetTipoInscricao(pJuridica);
}

void TituloComum(TDARoTitulo& t, int i)
{
    // Seven digits filled with zeros, so index 42 gives PED0000042 and the length is the same for
    // every title.
    const QString documento = QStringLiteral("PED%1").arg(i, 7, 10, QLatin1Char('0'));
    t.SetNumeroDocumento(documento);
    t.SetSeuNumero(documento);
    t.SetVencimento(DateDays::fromYmd(2025, 3, 10));
    t.SetDataDocumento(DateDays::fromYmd(2025, 2, 28));
    // Amounts rise by one cent per title, from 100,00 at index 0 to 399,99 at index 29999.
    t.SetValorDocumento(Currency::fromCents(10000 + i));
    TDARoSacado& s = t.Sacado();
    s.SetPessoa(pJuridica);
    s.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    s.SetNomeSacado(QStringLiteral("MERCADO BOA VISTA LTDA"));
    s.SetLogradouro(QStringLiteral("RUA DAS FLORES"));
    s.SetNumero(QStringLiteral("120"));
    s.SetBairro(QStringLiteral("CENTRO"));
    s.SetCidade(QStringLiteral("PORTO ALEGRE"));
    s.SetUF(QStringLiteral("RS"));
    s.SetCEP(QStringLiteral("90010-150"));
}

const Banco kItau = {
    "Itau", cobItau,
    [](TDARoCedente& c) {
        c.SetAgencia(QStringLiteral("0057"));
        c.SetConta(QStringLiteral("12345"));
        c.SetContaDigito(QStringLiteral("7"));
    },
    [](TDARoTitulo& t, int i) {
        t.SetCarteira(QStringLiteral("109"));
        // The numbers run from 10000000 to 10029999, so they stay distinct and eight digits long.
        t.SetNossoNumero(QString::number(10000000 + i));
    }};

const Banco kBancos[] = {
    {"Sicredi", cobSicred,
     [](TDARoCedente& c) {
         c.SetAgencia(QStringLiteral("0100"));
         c.SetAgenciaDigito(QStringLiteral("02"));
         c.SetConta(QStringLiteral("12345"));
         c.SetContaDigito(QStringLiteral("6"));
         c.SetCodigoCedente(QStringLiteral("12345"));
         c.SetModalidade(QStringLiteral("1"));
         c.SetResponEmissao(tbCliEmite);
     },
     [](TDARoTitulo& t, int i) {
         t.SetNossoNumero(QString::number(1 + i));
         t.SetCodigoGeracao(QStringLiteral("2"));
         t.SetEspecieDoc(QStringLiteral("DMI"));
     }},
    {"Amazonia", cobBancoDaAmazonia,
     [](TDARoCedente& c) {
         c.SetAgencia(QStringLiteral("123"));
         c.SetAgenciaDigito(QStringLiteral("4"));
         c.SetConta(QStringLiteral("1234567"));
         c.SetContaDigito(QStringLiteral("8"));
         c.SetCodigoCedente(QStringLiteral("123"));
         c.SetConvenio(QStringLiteral("1234"));
         c.SetModalidade(QStringLiteral("19"));
     },
     [](TDARoTitulo& t, int i) {
         t.SetCarteira(QStringLiteral("002"));
         t.SetNossoNumero(QString::number(1 + i));
     }},
};

// Seconds to write the remittance of kTitulos titles to memory.
double UmaVez(const Banco& banco)
{
    // A fresh object for each run, so the second timing does not start from lists or state left by
    // the first.
    auto boleto = std::make_unique<TDARoBoleto>();
    boleto->Banco().SetTipoCobranca(banco.tipo);
    boleto->SetLayoutRemessa(c240);
    CedenteComum(boleto->Cedente());
    banco.cedente(boleto->Cedente());
    boleto->SetNomeArqRemessa(QStringLiteral("remessa.rem"));
    for (int i = 0; i < kTitulos; ++i) {
        TDARoTitulo& t = boleto->CriarTituloNaLista();
        banco.titulo(t, i);
        TituloComum(t, i);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QElapsedTimer relogio;
    // Started only after the titles are built and the buffer is open, so the figure covers the
    // writing alone.
    relogio.start();
    boleto->GerarRemessaStream(1, buffer);
    const double s = double(relogio.nsecsElapsed()) / 1e9;
    // Keeps a short file from passing as a fast one: 30000 × 2 × 242 is 14,520,000 bytes, and the
    // output must exceed that.
    EXPECT_GT(buffer.size(), qint64(kTitulos) * 2 * 242) << banco.nome;
    return s;
}

// The best of two runs: a busy machine slows one run, rarely both.
double Tempo(const Banco& banco) { return std::min(UmaVez(banco), UmaVez(banco)); }

TEST(RemessaLinear, TrintaMilTitulosEmTempoProximoAoDoItau)
{
    const double itau = Tempo(kItau);
    for (const Banco& banco : kBancos) {
        // The limit scales with the baseline: if Itaú's takes 0.2 s, this bank may take up to 1.5
        // s. The fixed half second keeps a very small baseline from making the test fail on noise.
        const double s = Tempo(banco);
        // Generous, for loaded machines and sanitizer builds: these layouts
        // write about as fast as Itaú's.
        EXPECT_LT(s, 5 * itau + 0.5) << banco.nome << ": " << s << " s against Itaú's " << itau << " s";
    }
}

} // namespace
