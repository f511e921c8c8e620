// Every bank, in both layouts, keeps every record at its width whatever the
// payer, guarantor, assignor and message texts hold: a character outside the
// Basic Multilingual Plane (an emoji, a surrogate pair) is written as one "?",
// a character Windows-1252 lacks as one "?", and a control character (CR, LF,
// TAB, NUL, DEL) as a blank, so that no record comes out short or split.
#include "AmazoniaComum.h"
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

#include "platform/Cp1252.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// An emoji (two UTF-16 units), letters the code page lacks (Ł, ő, a CJK sign),
// the euro sign (which it has), and CR, LF, TAB, NUL and DEL.
const QString kEstranho = QString::fromUtf8("JO\xC3\x83O \xF0\x9F\x98\x80 \xC5\x81\xC5\x91\xE4\xB8\xAD \xE2\x82\xAC\r\nDA\tSILVA")
                          + QChar(0) + QChar(127) + QString::fromUtf8("\xF0\x9F\x8D\x95\xF0\x9F\x8D\x95 FIM");

void TextosEstranhos(TDARoBoleto& boleto)
{
    boleto.Cedente().SetNome(kEstranho);
    for (int i = 0; i < boleto.ListadeBoletos().Count(); ++i) {
        TDARoTitulo& t = boleto.ListadeBoletos()[i];
        TDARoSacado& s = t.Sacado();
        s.SetNomeSacado(kEstranho);
        s.SetLogradouro(kEstranho);
        s.SetComplemento(kEstranho);
        s.SetBairro(kEstranho);
        s.SetCidade(kEstranho);
        s.SetEmail(QString::fromUtf8("a\xF0\x9F\x98\x80@b.com"));
        TDARoSacadoAvalista& av = s.SacadoAvalista();
        av.SetPessoa(pJuridica);
        av.SetCNPJCPF(QStringLiteral("04.252.011/0001-10"));
        av.SetNomeAvalista(kEstranho);
        av.SetLogradouro(kEstranho);
        av.SetBairro(kEstranho);
        av.SetCidade(kEstranho);
        av.SetUF(QStringLiteral("SP"));
        av.SetCEP(QStringLiteral("01001000"));
        t.Mensagem() << kEstranho << kEstranho << kEstranho << kEstranho << kEstranho;
        t.SetSeuNumero(QString::fromUtf8("P\xF0\x9F\x98\x80\r1"));
        t.SetNumeroDocumento(QString::fromUtf8("D\xF0\x9F\x98\x80\n1"));
    }
}

QByteArray GerarBytes(TDARoBoleto& boleto)
{
    TextosEstranhos(boleto);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    boleto.GerarRemessaStream(1, buffer);
    return buffer.data();
}

// Banco da Amazônia writes CNAB 240 remittances only, Banco Mercantil CNAB 400 only.
struct Caso {
    const char* banco;
    bool tem400;
    bool tem240;
    std::function<QByteArray(TDARoLayoutRemessa)> gerar;
};

const Caso kCasos[] = {
    {"Banco do Brasil", true, true, [](TDARoLayoutRemessa l) {
         teste_bb::BoletoBrasil b(QStringLiteral("1234567"), l);
         b.titulo(QStringLiteral("17"), QStringLiteral("123"), QStringLiteral("PED1"), Dia(2025, 3, 10), "150,00");
         return GerarBytes(b.boleto);
     }},
    {"Banco da Amazônia", false, true, [](TDARoLayoutRemessa l) {
         teste_amazonia::BoletoAmazonia b(QStringLiteral("1234"), l);
         b.titulo(QStringLiteral("002"), QStringLiteral("123"), QStringLiteral("PED1"), Dia(2025, 3, 10), "150,00");
         return GerarBytes(b.boleto);
     }},
    {"Banestes", true, true, [](TDARoLayoutRemessa l) {
         BoletoBanestes b(l);
         b.titulo(QStringLiteral("12345678"), QStringLiteral("PED1"), Dia(2025, 3, 10), "150,00");
         return GerarBytes(b.boleto);
     }},
    {"Banrisul", true, true, [](TDARoLayoutRemessa l) {
         BoletoBanrisul b(l);
         b.titulo(QStringLiteral("123"), QStringLiteral("PED1"), Dia(2025, 3, 10), "150,00");
         return GerarBytes(b.boleto);
     }},
    {"Bradesco", true, true, [](TDARoLayoutRemessa l) {
         teste_bradesco::BoletoBradesco b(l);
         b.titulo(QStringLiteral("123"), QStringLiteral("PED1"), Dia(2025, 3, 10), "150,00");
         return GerarBytes(b.boleto);
     }},
    {"Caixa", true, true, [](TDARoLayoutRemessa l) {
         teste_caixa::BoletoCaixa b(l);
         b.titulo(QStringLiteral("123"), QStringLiteral("PED1"), Dia(2025, 3, 10), "150,00");
         return GerarBytes(b.boleto);
     }},
    {"Itaú", true, true, [](TDARoLayoutRemessa l) {
         BoletoItau b(l);
         b.titulo(QStringLiteral("123"), QStringLiteral("PED1"), Dia(2025, 3, 10), "150,00");
         return GerarBytes(b.boleto);
     }},
    {"Mercantil", true, false, [](TDARoLayoutRemessa l) {
         teste_mercantil::BoletoMercantil b(l);
         b.titulo(QStringLiteral("123"), QStringLiteral("PED1"), Dia(2025, 3, 10), "150,00");
         return GerarBytes(b.boleto);
     }},
    {"Santander", true, true, [](TDARoLayoutRemessa l) {
         BoletoSantander b(l);
         b.titulo(QStringLiteral("123"), QStringLiteral("PED1"), Dia(2025, 3, 10), "150,00");
         return GerarBytes(b.boleto);
     }},
    {"Sicoob", true, true, [](TDARoLayoutRemessa l) {
         teste_sicoob::BoletoSicoob b(l);
         b.titulo(QStringLiteral("123"), QStringLiteral("PED1"), Dia(2025, 3, 10), "150,00");
         return GerarBytes(b.boleto);
     }},
    {"Sicredi", true, true, [](TDARoLayoutRemessa l) {
         BoletoSicredi b(l);
         b.titulo(QStringLiteral("123"), QStringLiteral("PED1"), Dia(2025, 3, 10), "150,00");
         return GerarBytes(b.boleto);
     }},
};

} // namespace

TEST(LarguraRegistros, TodoBancoETodoLayoutMantemALarguraComTextosQueOArquivoNaoGuarda)
{
    for (const Caso& caso : kCasos) {
        for (const TDARoLayoutRemessa layout : {c400, c240}) {
            if (!(layout == c400 ? caso.tem400 : caso.tem240))
                continue;
            const int largura = layout == c400 ? 400 : 240;
            SCOPED_TRACE(std::string(caso.banco) + (layout == c400 ? " 400" : " 240"));
            QByteArray bytes;
            ASSERT_NO_THROW(bytes = caso.gerar(layout));
            ASSERT_TRUE(bytes.endsWith("\r\n"));
            QList<QByteArray> linhas = bytes.split('\n');
            linhas.removeLast();   // after the final CR LF
            ASSERT_GE(linhas.size(), 3);
            for (int i = 0; i < linhas.size(); ++i) {
                QByteArray linha = linhas[i];
                ASSERT_TRUE(linha.endsWith('\r')) << "linha " << i + 1;
                linha.chop(1);
                EXPECT_EQ(linha.size(), largura) << "linha " << i + 1 << ": " << linha.constData();
                EXPECT_FALSE(linha.contains('\r')) << "linha " << i + 1;
                for (char c : linha)
                    ASSERT_FALSE(static_cast<unsigned char>(c) < 32 || c == 127) << "linha " << i + 1;
            }
        }
    }
}

TEST(LarguraRegistros, CampoConvertidoComoOArquivoOGuarda)
{
    struct {
        const char* entrada;
        const char* saida;   // as Windows-1252 text, decoded back
    } casos[] = {
        {"ABC", "ABC"},
        {"A\xF0\x9F\x98\x80" "B", "A?B"},          // a surrogate pair is one "?"
        {"\xC5\x81\xE4\xB8\xAD", "??"},              // letters the code page lacks
        {"\xE2\x82\xAC\xC3\xA7", "\xE2\x82\xAC\xC3\xA7"}, // € and ç it has
        {"A\r\nB\tC", "A  B C"},                     // control characters are blanks
        {"\x7F", " "},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Cp1252FieldText(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida)) << c.entrada;
    // A lone half of a surrogate pair is one "?" too.
    EXPECT_EQ(Cp1252FieldText(QString(QChar(0xD800)) + u'x'), QStringLiteral("?x"));
}
