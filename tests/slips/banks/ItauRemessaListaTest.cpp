// Itaú remittances written to the file's bytes hold exactly what the list
// form's texts give in Windows-1252 with CR LF, whatever the titles carry:
// lower-case letters, accents in any field, texts longer than their fields,
// an emoji, the optional records and segments.
#include "ItauComum.h"

#include "slips/model/DARoSaidaRemessa.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

void TitulosVariados(BoletoItau& b)
{
    const auto sacado = [](TDARoTitulo& t, const QString& nome, const QString& rua, const QString& bairro,
                           const QString& cidade) {
        TDARoSacado& s = t.Sacado();
        s.SetPessoa(pJuridica);
        s.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
        s.SetNomeSacado(nome);
        s.SetLogradouro(rua);
        s.SetNumero(QStringLiteral("120"));
        s.SetBairro(bairro);
        s.SetCidade(cidade);
        s.SetUF(QStringLiteral("SP"));
        s.SetCEP(QStringLiteral("01001-000"));
    };
    TDARoTitulo& a = b.titulo("10000001", "ped0001", Dia(2025, 3, 10), "123,45");
    sacado(a, QStringLiteral("mercado boa vista ltda"), QStringLiteral("rua das flores"), QStringLiteral("centro"),
           QStringLiteral("sao paulo"));
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetDataMoraJuros(Dia(2025, 3, 11));

    TDARoTitulo& c = b.titulo("10000002", "PED0002", Dia(2025, 3, 20), "1000,00");
    sacado(c, QString::fromUtf8("JOÃO DA SILVA"), QString::fromUtf8("AV SÃO JOÃO"), QStringLiteral("CENTRO"),
           QString::fromUtf8("SÃO PAULO"));
    c.SetPercentualMulta(Reais("2"));
    c.SetDataMulta(Dia(2025, 3, 21));
    c.Sacado().SetEmail(QStringLiteral("financeiro@cliente.com.br"));

    TDARoTitulo& d = b.titulo("10000003", "PED0003", Dia(2025, 3, 25), "50,00");
    sacado(d, QStringLiteral("DISTRIBUIDORA DE ALIMENTOS DO INTERIOR PAULISTA LTDA EPP"),
           QStringLiteral("RODOVIA ANHANGUERA KM 100 GALPAO 12 BLOCO B"), QString::fromUtf8("JARDIM \U0001F600 NOVO"),
           QStringLiteral("CAMPINAS"));
    d.SetValorDesconto2(Reais("5"));
    d.SetDataDesconto2(Dia(2025, 3, 20));
    d.SetPercentualMulta(Reais("1"));
    TDARoSacadoAvalista& av = d.Sacado().SacadoAvalista();
    av.SetPessoa(pJuridica);
    av.SetCNPJCPF(QStringLiteral("04.252.011/0001-10"));
    av.SetNomeAvalista(QString::fromUtf8("DISTRIBUIDORA ÁGUA SA"));
    av.SetLogradouro(QStringLiteral("AV BRASIL"));
    av.SetNumero(QStringLiteral("1000"));
    av.SetBairro(QStringLiteral("JARDIM"));
    av.SetCEP(QStringLiteral("20040-002"));
    av.SetCidade(QStringLiteral("RIO DE JANEIRO"));
    av.SetUF(QStringLiteral("RJ"));
}

class ItauRemessaLista : public ::testing::TestWithParam<TDARoLayoutRemessa> {};

TEST_P(ItauRemessaLista, ArquivoTemOsTextosDaLista)
{
    BoletoItau arquivo(GetParam());
    TitulosVariados(arquivo);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    arquivo.boleto.GerarRemessaStream(1, buffer);

    BoletoItau lista(GetParam());
    TitulosVariados(lista);
    QStringList textos;
    TDARoSaidaRemessa saida(textos);
    if (GetParam() == c400)
        lista.itau().GerarRemessa400(1, saida);
    else
        lista.itau().GerarRemessa240(1, saida);
    QByteArray esperado;
    for (const QString& texto : textos)
        AppendCp1252Line(esperado, texto);

    // Records 1, 2, 5 and 1, 1, 2, 5 (400) or segments P Q, P Q R, P Q R (240),
    // between the header and trailer lines.
    EXPECT_EQ(buffer.data().count("\r\n"), GetParam() == c400 ? 9 : 12);
    EXPECT_EQ(buffer.data(), esperado);
    EXPECT_TRUE(buffer.data().contains(GetParam() == c400 ? "MERCADO BOA VISTA LTDA" : "mercado boa vista ltda"));
    EXPECT_TRUE(buffer.data().contains("JO\xC3O DA SILVA"));
    EXPECT_TRUE(buffer.data().contains("JARDIM ? NOV"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ItauRemessaLista, ::testing::Values(c400, c240),
                         [](const ::testing::TestParamInfo<TDARoLayoutRemessa>& info) {
                             return std::string(info.param == c400 ? "Cnab400" : "Cnab240");
                         });

} // namespace

namespace {

// The payer's document keeps its letters (upper-cased) and digits, its CEP
// its digits, whatever else the texts hold and wherever: each is then
// zero-padded on the left or cut to its field, first characters kept.
TEST(ItauRemessaLista, DocumentoECepGuardamLetrasEDigitosEmQualquerPosicao)
{
    // The ends of each range kept and the characters next to them.
    const std::string base = "1a2Z3z4A5e6F7g8H9i0J1k2L";
    const char* const vizinhos[] = {"@", "[`", "{/:"};
    const auto filtrado = [](const std::string& texto, bool letras, size_t largura) {
        std::string s;
        for (const char c : texto) {
            if (c >= '0' && c <= '9')
                s += c;
            else if (letras && std::isalpha(static_cast<unsigned char>(c)))
                s += char(std::toupper(static_cast<unsigned char>(c)));
        }
        return s.size() >= largura ? s.substr(0, largura) : std::string(largura - s.size(), '0') + s;
    };
    for (size_t n = 0; n <= base.size(); ++n) {
        for (int lugar = -1; lugar < int(n); ++lugar) {
            std::string texto = base.substr(0, n);
            if (lugar >= 0)
                texto.insert(size_t(lugar), vizinhos[lugar % 3]);
            BoletoItau b;
            TDARoTitulo& t = b.titulo("10000001", "PED0001", Dia(2025, 3, 10), "10,00");
            t.Sacado().SetCNPJCPF(QString::fromStdString(texto) + (lugar == 3 ? QString::fromUtf8("é") : QString()));
            t.Sacado().SetCEP(QString::fromStdString(texto));
            const QStringList l = b.remessa();
            ASSERT_EQ(l.size(), 3);
            EXPECT_EQ(Pos(l[1], 221, 234).toStdString(), filtrado(texto, true, 14)) << texto;
            EXPECT_EQ(Pos(l[1], 327, 334).toStdString(), filtrado(texto, false, 8)) << texto;
        }
    }
}

} // namespace
