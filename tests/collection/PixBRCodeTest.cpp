// The PIX BR Code payload of a slip: golden payloads written field by field,
// and every payload read back as a BR Code (lengths and CRC) by a reader of
// this test's own.
#include "collection/gateway/PixBRCode.h"
#include "platform/Cp1252.h"
#include "support/LeitorEmv.h"

#include <gtest/gtest.h>

#include <map>

using namespace orlavo;
using namespace orlavo::gateway;

namespace {

// CRC-16/CCITT-FALSE, written independently of the code under test.
QString CrcIndependente(const QByteArray& dados)
{
    // The value is padded to four digits with zeros and put in capitals, as the payload writes it:
    // 0xAB becomes "00AB". Without the padding, a small CRC would give a field shorter than its
    // stated length of 04.
    return QStringLiteral("%1").arg(orlavo::teste::CrcCcittFalseBitABit(dados), 4, 16, QLatin1Char('0')).toUpper();
}

// Reads the top-level fields over the Windows-1252 bytes; false when a
// length runs past the end or the CRC does not match.
bool LerBRCode(const QString& payload, std::map<QByteArray, QByteArray>& campos)
{
    // Lengths count bytes, so the text is first turned into a one-byte encoding, where each
    // character is one byte.
    const QByteArray b = ToCp1252(payload);
    int i = 0;
    while (i < b.size()) {
        // A field starts with two digits of id and two of length. For "5802BR" the id is 58, n is
        // 2, the value is BR, and i moves on by 6.
        if (i + 4 > b.size())
            return false;
        const QByteArray id = b.mid(i, 2);
        bool ok = false;
        const int n = b.mid(i + 2, 2).toInt(&ok);
        if (!ok || i + 4 + n > b.size())
            return false;
        campos[id] = b.mid(i + 4, n);
        i += 4 + n;
    }
    // Field 63 must close the payload. Its CRC covers everything before its four digits, including
    // its own id and length "6304", hence the cut of 4 and not 8.
    return campos.count("63") && b.endsWith(campos["63"]) && campos["63"].size() == 4
           && CrcIndependente(b.left(b.size() - 4)) == QString::fromLatin1(campos["63"]);
}

std::map<QByteArray, QByteArray> Subcampos(const QByteArray& valor)
{
    // Splits the value of a composite field such as 26 or 62, built the same way inside. There is
    // no error result: a length that isn't a number counts as 0, and one past the end gives a
    // shorter value.
    std::map<QByteArray, QByteArray> r;
    for (int i = 0; i + 4 <= valor.size();) {
        const int n = valor.mid(i + 2, 2).toInt();
        r[valor.mid(i, 2)] = valor.mid(i + 4, n);
        i += 4 + n;
    }
    return r;
}

} // namespace

// 0x29B1 is the published check value of this CRC for the digits 1 to 9. It ties both
// implementations to the standard, so they can't merely agree with each other on a wrong result.
TEST(PixBRCode, CrcOfTheCheckStringIs29B1)
{
    EXPECT_EQ(Crc16CcittFalse("123456789"), 0x29B1);
    EXPECT_EQ(CrcIndependente("123456789"), "29B1");
}

TEST(PixBRCode, GoldenPayloadWithAmount)
{
    const QString p = MontarPixBRCode(QStringLiteral(" 12345678000195 "), QStringLiteral("Tovaldine Alimentos Ltda"),
                                      QStringLiteral("sao paulo"), QStringLiteral("4001"), Currency::fromCents(12345),
                                      QString());
    // Split by field so each length can be checked by eye. Field 26 holds 4+14 and 4+14
    // characters, so its length is 36; field 62 holds 4+4, so 08. The key comes out trimmed, and
    // the name and city in capitals.
    EXPECT_EQ(p, QStringLiteral("000201" "010212" "2636" "0014br.gov.bcb.pix" "011412345678000195" "52040000"
                                "5303986" "5406123.45" "5802BR" "5924TOVALDINE ALIMENTOS LTDA" "6009SAO PAULO"
                                "6208" "05044001" "6304" "53B2"));
    std::map<QByteArray, QByteArray> c;
    EXPECT_TRUE(LerBRCode(p, c));
}

// The name and city keep the base letters of accented ones; the additional
// text keeps printable ASCII only ("º" leaves), so the payload is ASCII.
TEST(PixBRCode, AccentsRemovedCityCutTxIdFilteredAndInfoInsideField62_CorrigidoLetrasBaseETextoAscii)
{
    // Each text has its own limit: the city is cut to 15 characters and the identifier to 25,
    // after its dash and slash are dropped. PED4001 takes 7 of the 25, leaving room for the
    // letters A to R.
    const QString p = MontarPixBRCode(QStringLiteral("financeiro@tovaldine.com.br"), QStringLiteral("José D'Ávila Pães"),
                                      QStringLiteral("São José dos Campos"),
                                      QStringLiteral("PED-4001/ABCDEFGHIJKLMNOPQRSTUVWXYZ"), Currency(),
                                      QStringLiteral("Pedido nº 4001"));
    // No field "54" for a zero amount.
    EXPECT_EQ(p, QStringLiteral("000201" "010212" "2649" "0014br.gov.bcb.pix" "0127financeiro@tovaldine.com.br"
                                "52040000" "5303986" "5802BR" "5916JOSE DAVILA PAES" "6015SAO JOSE DOS CA" "6246"
                                "0525PED4001ABCDEFGHIJKLMNOPQR" "5013Pedido n 4001" "6304" "E076"));
    std::map<QByteArray, QByteArray> c;
    ASSERT_TRUE(LerBRCode(p, c));
    // Field 62 carries both the identifier and the text: 4+25 and 4+13 make the 46 written as its
    // length. Reading it apart shows that 50 lies inside 62 and not at the top level.
    const auto adicional = Subcampos(c["62"]);
    EXPECT_EQ(adicional.at("05"), "PED4001ABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(adicional.at("50"), "Pedido n 4001");
    EXPECT_EQ(c["01"], "12");
}

TEST(PixBRCode, EveryPayloadParsesAsABrCode)
{
    // Sixty accented letters exceed the limit of each text field and would show any length counted
    // before the cut or before the accent is removed.
    const QString longo = QString(60, u'ç');
    for (const Currency v : {Currency(), Currency::fromCents(-500), Currency::fromCents(1), Currency::fromCents(123456789)}) {
        for (const QString& info : {QString(), longo, QStringLiteral("Obs")}) {
            const QString p = MontarPixBRCode(QStringLiteral("+5511999990000"), longo, longo, longo, v, info);
            std::map<QByteArray, QByteArray> c;
            ASSERT_TRUE(LerBRCode(p, c)) << p.toStdString();
            // The amount field appears only for a value above zero; zero and negative amounts
            // leave it out instead of failing.
            EXPECT_EQ(c.count("54"), v > Currency() ? 1u : 0u);
            EXPECT_EQ(Subcampos(c["62"]).count("50"), info.isEmpty() ? 0u : 1u);
            if (!info.isEmpty())
                EXPECT_LE(Subcampos(c["62"]).at("50").size(), 50);
        }
    }
    const QString p = MontarPixBRCode(QStringLiteral("k"), QStringLiteral("N"), QStringLiteral("C"),
                                      QStringLiteral("a-b"), Currency::fromCents(123456789), QString());
    std::map<QByteArray, QByteArray> c;
    ASSERT_TRUE(LerBRCode(p, c));
    // The amount has a decimal point, two places and no thousands separator.
    EXPECT_EQ(c["54"], "1234567.89");
    EXPECT_EQ(Subcampos(c["62"]).at("05"), "ab");
}

namespace {

using orlavo::teste::LerEmv;
using orlavo::teste::LeituraEmv;

// Every payload the gateway gives is read by the independent reader (byte
// lengths, CRC over the UTF-8 bytes); what cannot be encoded raises naming
// its field instead of giving a payload readers reject.
TEST(PixBRCode, CorrigidoTabelaLidaPorLeitorIndependenteOuRecusadaNomeandoOCampo)
{
    // One row of the table. When erro is set, only that text is checked and the expected fields
    // stay empty; otherwise the payload must be readable and each listed field must match.
    struct Caso {
        const char* nome;
        const char* cidade;
        const char* info;
        Currency valor;
        const char* campo54;   // expected field 54, "" when left out
        const char* nome59;
        const char* cidade60;
        const char* info50;    // expected field 50, "" when left out
        const char* erro;      // part of the error, or nullptr
    };
    // Characters with no base letter are dropped but the spaces around them stay, so "5 – pão"
    // becomes "5  pao" with two spaces. 9999999999.99 takes 13 characters, the longest amount
    // accepted; one cent more needs 14 and is refused. An amount above zero that has a fraction of
    // a cent is refused too, not rounded.
    const Caso casos[] = {
        {"Panificação São José", "São José", "Pedido nº 5 – pão de açúcar", Currency::fromCents(1050), "10.50",
         "PANIFICACAO SAO JOSE", "SAO JOSE", "Pedido n 5  pao de acucar", nullptr},
        {"Ação & Cia Ltda", "Brasília", "", Currency::fromCents(1), "0.01", "ACAO  CIA LTDA", "BRASILIA", "", nullptr},
        {"Nome Bem Mais Comprido Que Vinte E Cinco", "Cidade Muito Comprida", "Obs", Currency(), "",
         "NOME BEM MAIS COMPRIDO QU", "CIDADE MUITO CO", "Obs", nullptr},
        {"N", "C", "", Currency::fromCents(-100), "", "N", "C", "", nullptr},
        {"N", "C", "", Currency::fromCents(999999999999), "9999999999.99", "N", "C", "", nullptr},
        {"N", "C", "–º", Currency::fromCents(100), "1.00", "N", "C", "", nullptr},
        {"", "C", "", Currency(), "", "", "", "", "campo 59"},
        {"ºª–", "C", "", Currency(), "", "", "", "", "campo 59"},
        {"N", "", "", Currency(), "", "", "", "", "campo 60"},
        {"N", "–", "", Currency(), "", "", "", "", "campo 60"},
        {"N", "C", "", Currency::fromRaw(10), "", "", "", "", "campo 54"},   // 0,001
        {"N", "C", "", Currency::fromCents(1000000000000), "", "", "", "", "campo 54"},   // 10.000.000.000,00
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " / " + c.cidade + " / " + c.valor.format(4));
        const auto gerar = [&] {
            return MontarPixBRCode(QStringLiteral("chave@exemplo.com"), QString::fromUtf8(c.nome),
                                   QString::fromUtf8(c.cidade), QStringLiteral("TX1"), c.valor,
                                   QString::fromUtf8(c.info));
        };
        // Producing a payload counts as the failure here. Of the error text only the field name is
        // compared, so the wording may change.
        if (c.erro) {
            try {
                gerar();
                ADD_FAILURE() << "payload gerado";
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find(c.erro), std::string::npos) << e.what();
            }
            continue;
        }
        const LeituraEmv l = LerEmv(gerar());
        ASSERT_TRUE(l.ok) << l.erro;
        EXPECT_EQ(l.valor("54"), QByteArray(c.campo54));
        // The value of a field left out also reads as empty, so presence is checked apart, to
        // catch a field 54 written with length 00.
        EXPECT_EQ(l.tem("54"), *c.campo54 != 0);
        EXPECT_EQ(l.valor("59"), QByteArray(c.nome59));
        EXPECT_EQ(l.valor("60"), QByteArray(c.cidade60));
        // A text that has nothing left after filtering, such as "–º", must give no content in
        // field 50.
        EXPECT_EQ(l.sub("62", "50"), QByteArray(c.info50));
        EXPECT_EQ(l.sub("26", "01"), "chave@exemplo.com");
    }
}

TEST(PixBRCode, CorrigidoChaveQueNaoCabeOuNaoEAsciiRecusada)
{
    const auto gerar = [](const QString& chave) {
        return MontarPixBRCode(chave, QStringLiteral("N"), QStringLiteral("C"), QStringLiteral("TX"), Currency(), {});
    };
    // A length has two digits, so field 26 can hold 99 characters. The fixed part takes 18 and the
    // key's own id and length 4, which leaves 77; one more would need a length of 100.
    EXPECT_TRUE(LerEmv(gerar(QString(77, u'k'))).ok);
    // Too long, empty and accented. Unlike a name, a key is never cut or stripped of accents,
    // since the result would be a different key.
    for (const QString& chave : {QString(78, u'k'), QString(), QString::fromUtf8("chave@exemplo.com.brç")}) {
        SCOPED_TRACE(chave.toStdString());
        try {
            gerar(chave);
            ADD_FAILURE() << "payload gerado";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("chave PIX"), std::string::npos) << e.what();
        }
    }
}

} // namespace
