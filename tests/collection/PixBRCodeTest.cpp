// The PIX BR Code payload of a slip: golden payloads written field by field,
// and every payload read back as a BR Code (lengths and CRC) by a reader of
// this test's own.
#include "collection/gateway/PixBRCode.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <map>

using namespace orlavo;
using namespace orlavo::gateway;

namespace {

// CRC-16/CCITT-FALSE, written independently of the code under test.
QString CrcIndependente(const QByteArray& dados)
{
    unsigned crc = 0xFFFF;
    for (unsigned char byte : dados) {
        for (int bit = 7; bit >= 0; --bit) {
            const bool entrada = (byte >> bit) & 1;
            const bool topo = (crc >> 15) & 1;
            crc = (crc << 1) & 0xFFFF;
            if (entrada != topo)
                crc ^= 0x1021;
        }
    }
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

// Reads the top-level fields over the Windows-1252 bytes; false when a
// length runs past the end or the CRC does not match.
bool LerBRCode(const QString& payload, std::map<QByteArray, QByteArray>& campos)
{
    const QByteArray b = ToCp1252(payload);
    int i = 0;
    while (i < b.size()) {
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
    return campos.count("63") && b.endsWith(campos["63"]) && campos["63"].size() == 4
           && CrcIndependente(b.left(b.size() - 4)) == QString::fromLatin1(campos["63"]);
}

std::map<QByteArray, QByteArray> Subcampos(const QByteArray& valor)
{
    std::map<QByteArray, QByteArray> r;
    for (int i = 0; i + 4 <= valor.size();) {
        const int n = valor.mid(i + 2, 2).toInt();
        r[valor.mid(i, 2)] = valor.mid(i + 4, n);
        i += 4 + n;
    }
    return r;
}

} // namespace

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
    EXPECT_EQ(p, QStringLiteral("000201" "010212" "2636" "0014br.gov.bcb.pix" "011412345678000195" "52040000"
                                "5303986" "5406123.45" "5802BR" "5924TOVALDINE ALIMENTOS LTDA" "6009SAO PAULO"
                                "6208" "05044001" "6304" "53B2"));
    std::map<QByteArray, QByteArray> c;
    EXPECT_TRUE(LerBRCode(p, c));
}

TEST(PixBRCode, AccentsRemovedCityCutTxIdFilteredAndInfoInsideField62)
{
    const QString p = MontarPixBRCode(QStringLiteral("financeiro@tovaldine.com.br"), QStringLiteral("José D'Ávila Pães"),
                                      QStringLiteral("São José dos Campos"),
                                      QStringLiteral("PED-4001/ABCDEFGHIJKLMNOPQRSTUVWXYZ"), Currency(),
                                      QStringLiteral("Pedido nº 4001"));
    // No field "54" for a zero amount; "º" is one byte in Windows-1252.
    EXPECT_EQ(p, QStringLiteral("000201" "010212" "2649" "0014br.gov.bcb.pix" "0127financeiro@tovaldine.com.br"
                                "52040000" "5303986" "5802BR" "5913JOS DVILA PES" "6015SO JOS DOS CAMP" "6247"
                                "0525PED4001ABCDEFGHIJKLMNOPQR" "5014Pedido nº 4001" "6304" "4D73"));
    std::map<QByteArray, QByteArray> c;
    ASSERT_TRUE(LerBRCode(p, c));
    const auto adicional = Subcampos(c["62"]);
    EXPECT_EQ(adicional.at("05"), "PED4001ABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(adicional.at("50"), ToCp1252(QStringLiteral("Pedido nº 4001")));
    EXPECT_EQ(c["01"], "12");
}

TEST(PixBRCode, EveryPayloadParsesAsABrCode)
{
    const QString longo = QString(60, u'ç');
    for (const Currency v : {Currency(), Currency::fromCents(-500), Currency::fromCents(1), Currency::fromCents(123456789)}) {
        for (const QString& info : {QString(), longo, QStringLiteral("Obs")}) {
            const QString p = MontarPixBRCode(QStringLiteral("+5511999990000"), longo, longo, longo, v, info);
            std::map<QByteArray, QByteArray> c;
            ASSERT_TRUE(LerBRCode(p, c)) << p.toStdString();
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
    EXPECT_EQ(c["54"], "1234567.89");
    EXPECT_EQ(Subcampos(c["62"]).at("05"), "ab");
}
