// The payer's postal code in the CNAB 400 detail of every bank, with a code
// that lost its leading zero ("1310-100", seven digits): each bank fills the
// field as its layout says, so the fill shows. Banks that align it on the left
// put blanks or zeros after the digits; the others zeros (or blanks) before.
#include "BanestesComum.h"
#include "BanrisulComum.h"
#include "BradescoComum.h"
#include "BrasilComum.h"
#include "CaixaComum.h"
#include "ItauComum.h"
#include "MercantilComum.h"
#include "SantanderComum.h"
#include "SicoobComum.h"
#include "SicrediComum.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// The first record after the header whose type (position 1) is one of `tipos`.
QString Registro(const QStringList& linhas, QStringView tipos)
{
    for (int i = 1; i < linhas.size(); ++i)
        if (!linhas[i].isEmpty() && tipos.contains(linhas[i][0]))
            return linhas[i];
    return {};
}

QStringList Gerar(TDARoBoleto& boleto, TDARoTitulo& t, QStringList (*remessa)(TDARoBoleto&))
{
    TDARoSacado& s = t.Sacado();
    if (s.NomeSacado().isEmpty())
        teste_sicoob::PagadorJuridico(s);
    s.SetCEP(QStringLiteral("1310-100"));
    return remessa(boleto);
}

QStringList RemessaDe(TDARoBoleto& boleto)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    boleto.GerarRemessaStream(1, buffer);
    return SplitLines(FromCp1252(buffer.data()));
}

struct Caso {
    const char* banco;
    const char* campo;
    std::function<QStringList()> gerar;
};

#define DETALHE(Tipo, ...)                                                                                             \
    [] {                                                                                                               \
        Tipo b;                                                                                                        \
        TDARoTitulo& t = b.titulo(__VA_ARGS__);                                                                        \
        return Gerar(b.boleto, t, RemessaDe);                                                                          \
    }

} // namespace

TEST(PreenchimentoCep, CadaBancoPreencheOCepDoPagadorComoSeuLeiaute)
{
    const Caso casos[] = {
        {"Banco do Brasil", " 1310100",   // left-padded with blanks
         [] {
             teste_bb::BoletoBrasil b(QStringLiteral("1234567"));
             TDARoTitulo& t = b.titulo("17", "123", "PED1", Dia(2025, 3, 10), "150,00");
             return Gerar(b.boleto, t, RemessaDe);
         }},
        {"Banestes", "1310100 ", DETALHE(BoletoBanestes, "12345678", "PED1", Dia(2025, 3, 10), "150,00")},
        {"Banrisul", "13101000", DETALHE(BoletoBanrisul, "123", "PED1", Dia(2025, 3, 10), "150,00")},
        {"Bradesco", "1310100 ", DETALHE(teste_bradesco::BoletoBradesco, "123", "PED1", Dia(2025, 3, 10), "150,00")},
        {"Caixa", "01310100", DETALHE(teste_caixa::BoletoCaixa, "123", "PED1", Dia(2025, 3, 10), "150,00")},
        {"Itaú", "01310100", DETALHE(BoletoItau, "123", "PED1", Dia(2025, 3, 10), "150,00")},
        {"Mercantil", "13101000", DETALHE(teste_mercantil::BoletoMercantil, "123", "PED1", Dia(2025, 3, 10), "150,00")},
        {"Santander", "1310100 ", DETALHE(BoletoSantander, "123", "PED1", Dia(2025, 3, 10), "150,00")},
        {"Sicoob", "1310100 ", DETALHE(teste_sicoob::BoletoSicoob, "123", "PED1", Dia(2025, 3, 10), "150,00")},
        {"Sicredi", "1310100 ", DETALHE(BoletoSicredi, "123", "PED1", Dia(2025, 3, 10), "150,00")},
    };
    for (const Caso& c : casos) {
        const QStringList linhas = c.gerar();
        EXPECT_EQ(Pos(Registro(linhas, u"17"), 327, 334), QString::fromLatin1(c.campo)) << c.banco;   // BB's 7-digit convenio writes type 7
    }
}

// Sicredi's guarantor record (type 6) fills the guarantor's postal code with
// blanks after it, and its registered-title detail does the same for the payer.
TEST(PreenchimentoCep, SicrediAvalistaEPagadorComBrancosADireita)
{
    BoletoSicredi b;
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    TDARoSacadoAvalista& av = t.Sacado().SacadoAvalista();
    av.SetPessoa(pJuridica);
    av.SetCNPJCPF(QStringLiteral("04.252.011/0001-10"));
    av.SetNomeAvalista(QStringLiteral("DISTRIBUIDORA ALFA SA"));
    av.SetLogradouro(QStringLiteral("RUA B"));
    av.SetCidade(QStringLiteral("SAO PAULO"));
    av.SetUF(QStringLiteral("SP"));
    av.SetCEP(QStringLiteral("1310-100"));
    const QStringList linhas = Gerar(b.boleto, t, RemessaDe);
    EXPECT_EQ(Pos(Registro(linhas, u"6"), 152, 159), QStringLiteral("1310100 "));
    EXPECT_EQ(Pos(Registro(linhas, u"1"), 327, 334), QStringLiteral("1310100 "));
}
