// Byte codings, ordered JSON, JWT signing, decompression and log masking.
#include "slips/webservice/Codificacao.h"
#include "slips/webservice/Descompactar.h"
#include "slips/webservice/JsonOrdenado.h"
#include "slips/webservice/JwtRS256.h"
#include "slips/webservice/LogWS.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimeZone>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <zlib.h>

#include <cmath>
#include <limits>

using namespace orlavo::ws;

// Covers both directions of percent coding, including malformed input. A space turns into %20, not
// '+', and letters outside ASCII are coded as their UTF-8 bytes, so ç gives the two groups %C3%A7.
TEST(Codificacao, PercentCodingKeepsOnlyUnreservedCharacters)
{
    EXPECT_EQ(percentEncode(QStringLiteral("a b&c=d~e.f_g-h")), QStringLiteral("a%20b%26c%3Dd~e.f_g-h"));
    EXPECT_EQ(percentEncode(QStringLiteral("ção")), QStringLiteral("%C3%A7%C3%A3o"));
    // Decoding is lenient: a lower-case %3d is accepted as '=', while "%zz" and a '%' at the end
    // of the text are no valid groups and stay as they are instead of raising an error.
    EXPECT_EQ(percentDecode(QStringLiteral("a%20b%3d%zz%")), QStringLiteral("a b=%zz%"));
    // The '%' and '+' in the text are themselves coded on the way out, so text that already looks
    // percent-coded survives the round trip unchanged.
    EXPECT_EQ(percentDecode(percentEncode(QStringLiteral("s&=%+é"))), QStringLiteral("s&=%+é"));
}

TEST(Codificacao, Base64UrlHasNoPaddingAndUrlAlphabet)
{
    // The three bytes split into the 6-bit values 62, 63, 63, 62, the two places where the
    // alphabets differ: '+' and '/' in plain base64, '-' and '_' in the URL form.
    const QByteArray dados("\xfb\xff\xfe", 3);
    EXPECT_EQ(base64(dados), QByteArray("+//+"));
    EXPECT_EQ(base64Url(dados), QByteArray("-__-"));
    // Two bytes leave an incomplete group that plain base64 would end with '=', giving "YWI=". The
    // URL form drops the padding, and the decoder must accept the text without it.
    EXPECT_EQ(base64Url("ab"), QByteArray("YWI"));
    EXPECT_EQ(base64UrlDecode("YWI"), QByteArray("ab"));
}

TEST(Codificacao, PemBecomesDerAndDerStaysAsIs)
{
    // The generated certificate carries PEM and DER forms of the same key and certificate, so the
    // conversion is compared with a known result.
    const auto cert = orlavo::test::CertificadoTeste::gerar(QStringLiteral("pem"));
    EXPECT_TRUE(pareceUmPEM(cert.certificadoPem));
    EXPECT_EQ(pemParaDer(cert.certificadoPem), cert.certificadoDer);
    EXPECT_EQ(pemParaDer(cert.chavePem), cert.chaveDer);
    // Having both words is not enough: BEGIN has to come before END for the bytes to count as PEM.
    EXPECT_FALSE(pareceUmPEM("END then BEGIN"));
    // Input that is already DER comes back unchanged, so a caller may pass either form without
    // checking first.
    EXPECT_EQ(pemParaDer(cert.certificadoDer), cert.certificadoDer);
}

TEST(Codificacao, Cp1252RoundTripReplacesWhatItLacks)
{
    // The euro sign is the telling character here: it is 0x80 in code page 1252 and does not exist
    // in Latin-1, so a plain Latin-1 conversion would fail this line.
    EXPECT_EQ(paraCp1252(QStringLiteral("Ação €")), QByteArray("A\xe7\xe3o \x80"));
    EXPECT_EQ(deCp1252(QByteArray("A\xe7\xe3o \x80")), QStringLiteral("Ação €"));
    // A character the code page lacks becomes a single '?', so the text keeps its length and the
    // conversion does not fail.
    EXPECT_EQ(viaCp1252(QStringLiteral("x\u4e2dy")), QStringLiteral("x?y"));
}

TEST(JsonOrdenado, MembersKeepInsertionOrderAndEscape)
{
    // The member "z" is added before "a" on purpose. QJsonObject sorts its keys and would swap
    // them; the writer must not.
    JsonObjeto interno;
    interno.texto(QStringLiteral("z"), QStringLiteral("1")).inteiro(QStringLiteral("a"), 2);
    JsonArray lista;
    lista.objeto(interno).objeto(JsonObjeto{});
    JsonObjeto o;
    // The value holds a quote, a backslash, a line feed, a control character and an accented
    // letter. The first four must be escaped in the output, while é stays as it is.
    o.texto(QStringLiteral("nome"), QStringLiteral("a\"b\\c\n\u0001é"))
        .booleano(QStringLiteral("b"), false)
        .objeto(QStringLiteral("obj"), interno)
        .array(QStringLiteral("lista"), lista);
    EXPECT_EQ(o.compacto(), QStringLiteral(R"({"nome":"a\"b\\c\n\u0001é","b":false,"obj":{"z":"1","a":2},"lista":[{"z":"1","a":2},{}]})"));
    EXPECT_EQ(JsonObjeto{}.compacto(), QStringLiteral("{}"));
}

TEST(JsonOrdenado, CompactingKeepsOrderAndStrings)
{
    // Blanks and line breaks between tokens are removed, but the space inside "x y" is part of the
    // value and stays. "b" also stays before "a", so the text is not rebuilt from sorted keys.
    EXPECT_EQ(jsonCompactado(QStringLiteral("{ \"b\" : 1,\r\n \"a\": \"x y\" }")), QStringLiteral("{\"b\":1,\"a\":\"x y\"}"));
    // The escaped quote does not end the string. If it did, the blank before the inner brace would
    // be taken for layout and lost.
    EXPECT_EQ(jsonCompactado(QStringLiteral("{ \"a\": \"q\\\" }\" }")), QStringLiteral("{\"a\":\"q\\\" }\"}"));
    // Text that is not JSON, such as an HTML error page, gives an empty result, which a caller can
    // test for.
    EXPECT_TRUE(jsonCompactado(QStringLiteral("<html>")).isEmpty());
}

TEST(JsonOrdenado, TypedReadersGiveEmptyOrZeroWhenAbsent)
{
    QJsonObject o;
    // ASSERT stops the test if parsing fails, as the reads below would then see an empty object
    // and give misleading results.
    ASSERT_TRUE(lerObjetoJson(QStringLiteral(R"({"t":"abc","n":12,"s":"7","v":"12.34","o":{"x":1},"a":[1]})"), o));
    EXPECT_EQ(jTexto(o, "t"), "abc");
    // Readers convert between JSON types: the number 12 is read as the text "12", and the text "7"
    // as the integer 7. Text without a number, such as "abc", reads as 0.
    EXPECT_EQ(jTexto(o, "n"), "12");
    EXPECT_EQ(jTexto(o, "falta"), "");
    EXPECT_EQ(jInteiro(o, "s"), 7);
    EXPECT_EQ(jInteiro(o, "t"), 0);
    EXPECT_EQ(jMoeda(o, "v"), orlavo::Currency::fromCents(1234));
    EXPECT_EQ(jMoeda(o, "falta"), orlavo::Currency{});
    EXPECT_TRUE(jEhObjeto(o, "o"));
    EXPECT_FALSE(jEhObjeto(o, "a"));
    EXPECT_TRUE(jEhArray(o, "a"));
    // A valid JSON array is still refused, because the reader promises an object at the top level.
    EXPECT_FALSE(lerObjetoJson(QStringLiteral("[1]"), o));
}

// Amounts sent as strings are read as the bank's program writes them: a '.'
// before the decimals, never a thousands group; any other form is an error
// of the reply, not a guess.
TEST(JsonOrdenado, AmountStringsReadWithoutGuessing_MendedFault)
{
    QJsonObject o;
    ASSERT_TRUE(lerObjetoJson(QStringLiteral(
        R"({"peso":"11.000","meio":"0.5","quatro":"1234.5678","neg":"-3.000","num":11.5,"vazio":"",)"
        R"("virgula":"1,5","milhar":"1.234,56","rs":"R$ 10.00","nulo":null})"), o));
    // Three decimals must not be mistaken for a thousands group: "11.000" is eleven, not eleven
    // thousand.
    EXPECT_EQ(jMoeda(o, "peso"), orlavo::Currency::fromUnits(11));
    EXPECT_EQ(jMoeda(o, "meio"), orlavo::Currency::fromCents(50));
    // Four decimals are kept without rounding. The raw unit is a ten-thousandth, so 1234.5678 is
    // 12345678 raw.
    EXPECT_EQ(jMoeda(o, "quatro"), orlavo::Currency::fromRaw(12345678));
    EXPECT_EQ(jMoeda(o, "neg"), orlavo::Currency::fromUnits(-3));
    EXPECT_EQ(jMoeda(o, "num"), orlavo::Currency::fromCents(1150));
    // Empty text, null and an absent member mean "no amount" and read as zero; the error is kept
    // for text that is present but in another form.
    EXPECT_EQ(jMoeda(o, "vazio"), orlavo::Currency{});
    EXPECT_EQ(jMoeda(o, "nulo"), orlavo::Currency{});
    EXPECT_EQ(jMoeda(o, "falta"), orlavo::Currency{});
    for (const char* membro : {"virgula", "milhar", "rs"})
        EXPECT_THROW(jMoeda(o, QString::fromLatin1(membro)), ErroNumeroJson) << membro;
}

// Numbers beyond 64 bits read as 0, never through an overflowing cast; the
// 64-bit ends are read exactly.
TEST(JsonOrdenado, IntegersTooLargeFor64BitsReadAsZero)
{
    QJsonObject o;
    ASSERT_TRUE(lerObjetoJson(QStringLiteral(R"({"max":9223372036854775807,"min":-9223372036854775808,"big":1e300,)"
                                             R"("neg":-1e300,"twoTo63":9223372036854775808,"frac":12.9,"e":-3.5})"),
                              o));
    // The largest value would round up to 2^63 if it passed through a double, so an exact result
    // shows that it is read as an integer.
    EXPECT_EQ(jInteiro(o, "max"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(jInteiro(o, "min"), std::numeric_limits<qint64>::min());
    EXPECT_EQ(jInteiro(o, "big"), 0);
    EXPECT_EQ(jInteiro(o, "neg"), 0);
    // 2^63 is one past the largest qint64, so it already counts as too large.
    EXPECT_EQ(jInteiro(o, "twoTo63"), 0);
    // Fractions are cut towards zero, not rounded or floored: 12.9 gives 12 and -3.5 gives -3, not
    // -4.
    EXPECT_EQ(jInteiro(o, "frac"), 12);
    EXPECT_EQ(jInteiro(o, "e"), -3);
    // The range is not symmetric: 2^63 has no qint64 value but -2^63 has one. Here the failure is
    // an empty optional, which unlike the 0 of jInteiro can be told from a real zero.
    EXPECT_EQ(inteiroDoNumero(9223372036854775808.0), std::nullopt);
    EXPECT_EQ(inteiroDoNumero(-9223372036854775808.0), std::numeric_limits<qint64>::min());
    // NaN compares false with both bounds, so a check that merely rejects values too large or too
    // small would let it through to the cast.
    EXPECT_EQ(inteiroDoNumero(std::nan("")), std::nullopt);
}

TEST(JwtRS256, SignatureVerifiesWithTheCertificatesPublicKey)
{
    const auto cert = orlavo::test::CertificadoTeste::gerar(QStringLiteral("jwt"));
    // The header has blanks and the payload is not JSON, which shows that both texts are coded
    // exactly as given, without being parsed or compacted.
    const QString jwt = gerarJwtRS256(QStringLiteral(R"({"alg": "RS256","typ": "JWT"})"), QStringLiteral("grant_type=x"),
                                      cert.chavePem);
    const QStringList partes = jwt.split('.');
    ASSERT_EQ(partes.size(), 3);
    EXPECT_EQ(partes[0], QString::fromLatin1(base64Url(R"({"alg": "RS256","typ": "JWT"})")));
    EXPECT_EQ(base64UrlDecode(partes[1].toLatin1()), QByteArray("grant_type=x"));
    EXPECT_FALSE(jwt.contains('=') || jwt.contains(' '));

    // The BIO reads straight from the PEM bytes without copying them, so the certificate must stay
    // alive until it has been parsed.
    BIO* bio = BIO_new_mem_buf(cert.certificadoPem.constData(), int(cert.certificadoPem.size()));
    X509* x = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    // X509_get_pubkey hands over a reference of its own, which is why the key is freed separately
    // from the certificate below.
    EVP_PKEY* pub = X509_get_pubkey(x);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // The signature covers the first two parts in their coded form, joined by the dot, not the
    // decoded texts.
    const QByteArray conteudo = (partes[0] + '.' + partes[1]).toLatin1();
    const QByteArray assinatura = base64UrlDecode(partes[2].toLatin1());
    ASSERT_EQ(EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, pub), 1);
    // Just the value 1 means a match; 0 and negative results are a mismatch or an error, so the
    // result is not tested as a plain truth value.
    EXPECT_EQ(EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(assinatura.constData()), std::size_t(assinatura.size()),
                               reinterpret_cast<const unsigned char*>(conteudo.constData()), std::size_t(conteudo.size())),
              1);
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(pub);
    X509_free(x);

    // The key may also come as DER. One that cannot be read gives an empty token, not an
    // exception.
    EXPECT_FALSE(gerarJwtRS256("{}", "p", cert.chaveDer).isEmpty());
    EXPECT_TRUE(gerarJwtRS256("{}", "p", "not a key").isEmpty());
}

namespace {
// Compresses in one call, with windowBits choosing the wrapper: 15 gives zlib, 15 + 16 gives gzip
// and -15 gives raw deflate data without header or checksum.
QByteArray comprimir(const QByteArray& dados, int windowBits)
{
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound depends on the stream's settings, so it is called after the initialisation.
    // With room for the worst case, a single deflate call with Z_FINISH completes the stream.
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    deflate(&z, Z_FINISH);
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return saida;
}
} // namespace

TEST(Descompactar, GzipZlibAndZipBodiesAreInflated)
{
    const QByteArray json = R"({"access_token":"x","expires_in":300})";
    EXPECT_EQ(descompactarSeNecessario(comprimir(json, 15 + 16)), json);
    EXPECT_EQ(descompactarSeNecessario(comprimir(json, 15)), json);
    // ZIP entries hold raw deflate data, so the archive is built by hand around it: a 30-byte
    // local header, the one-letter name "a", then the data. There is no central directory, and the
    // checksum is left at zero.
    const QByteArray raw = comprimir(json, -15);
    QByteArray zip("PK\x03\x04", 4);
    zip += QByteArray("\x14\x00\x00\x00\x08\x00", 6) + QByteArray(8, '\0');
    // Copies the number's bytes as they lie in memory, which is the order ZIP expects on a
    // little-endian machine.
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    zip += le32(quint32(raw.size())) + le32(quint32(json.size())) + QByteArray("\x01\x00\x00\x00", 4) + "a" + raw;
    EXPECT_EQ(descompactarSeNecessario(zip), json);
    // Input without a known signature passes through untouched, and so does a body that starts
    // like gzip but cannot be inflated. The caller then still has the original bytes to log or
    // report.
    EXPECT_EQ(descompactarSeNecessario(json), json);
    const QByteArray quebrado = QByteArray("\x1f\x8b", 2) + "lixo";
    EXPECT_EQ(descompactarSeNecessario(quebrado), quebrado);
}

TEST(LogWS, CredentialsAreMasked)
{
    const QString texto = QStringLiteral(
        "Authorization: Bearer abc.def\r\nx: 1\r\ngrant_type=client_credentials&client_id=ID&client_secret=s%26x&scope=a "
        "{\"access_token\":\"tok123\",\"expires_in\":300} assertion=eyJhbGciOi.eyJwYXk.c2ln segredoXYZ");
    // The last word of the text has no name beside it to give it away, so it can be found only
    // through the list of known secrets.
    const QString m = mascararCredenciais(texto, {QStringLiteral("segredoXYZ")});
    // A header's value is masked up to its line break, which is kept, while a form value ends at
    // the next '&'. The text around them stays readable.
    EXPECT_TRUE(m.contains("Authorization: ***\r\n"));
    EXPECT_TRUE(m.contains("client_secret=***&scope=a"));
    EXPECT_TRUE(m.contains("\"access_token\":\"***\",\"expires_in\":300"));
    EXPECT_FALSE(m.contains("abc.def") || m.contains("tok123") || m.contains("eyJ") || m.contains("segredoXYZ") || m.contains("s%26x"));
    EXPECT_TRUE(m.contains("client_id=ID"));
}

// Cookies, members named like a token and short secrets used to reach the log in clear.
TEST(LogWS, MascaraCookiesTokensESegredosCurtos)
{
    // Masking goes by the member's name, not its value, so "nome":"token" is left alone. The
    // number 42 becomes a quoted "***", which keeps the JSON valid. A listed secret is also found
    // in its JSON-escaped and percent-coded forms, and an empty one is ignored, as it would match
    // everywhere.
    const struct {
        QString texto;
        QStringList segredos;
        QString esperado;
    } casos[] = {
        {"HTTP/1.1 200 OK\r\nSet-Cookie: SESSAO=abc123; Path=/\r\nCookie: a=1; b=2\r\nX-Auth-Token: t0k\r\nDate: hoje",
         {}, "HTTP/1.1 200 OK\r\nSet-Cookie: ***\r\nCookie: ***\r\nX-Auth-Token: ***\r\nDate: hoje"},
        {"{\"id_token\":\"abc\",\"tokenAcesso\":\"def\",\"apiKey\":42,\"nome\":\"token\"}", {},
         "{\"id_token\":\"***\",\"tokenAcesso\":\"***\",\"apiKey\":\"***\",\"nome\":\"token\"}"},
        {"GET /v1?x_api_key=k1&pagina=2&sessionToken=s2 HTTP/1.1", {},
         "GET /v1?x_api_key=***&pagina=2&sessionToken=*** HTTP/1.1"},
        {"conta 12 senha curta: ab fim", {"ab"}, "conta 12 senha curta: *** fim"},
        {"x=7", {"7"}, "x=***"},
        {"abcdef e abc", {"abc", "abcdef"}, "*** e ***"},   // the longer first, nothing left over
        {"{\"valor\":\"a/b\\\"c\"} e a%2Fb%22c", {"a/b\"c"}, "{\"valor\":\"***\"} e ***"},
        {"nada a esconder", {""}, "nada a esconder"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(mascararCredenciais(c.texto, c.segredos), c.esperado) << c.texto.toStdString();
    // The cookie's name ends at the first '=', so "outro=x=y" loses all of "x=y" and keeps its
    // name.
    EXPECT_EQ(mascararCookies({"SESSAO=abc123", "outro=x=y"}), (QStringList{"SESSAO=***", "outro=***"}));
}

TEST(LogWS, LineFormatAndFileLocation)
{
    // A fixed offset makes the result independent of the machine's time zone. The milliseconds are
    // padded to three digits, so 12 is written as 012.
    const QDateTime momento(QDate(2025, 3, 5), QTime(7, 8, 9, 12), QTimeZone(-3 * 3600));
    EXPECT_EQ(formatarLinhaLog(QStringLiteral("x"), momento), QStringLiteral("05/03/25 07:08:09:012 -03:00 - x"));
    const QDateTime utc(QDate(2025, 3, 5), QTime(7, 8, 9, 0), QTimeZone(0));
    EXPECT_TRUE(formatarLinhaLog(QStringLiteral("y"), utc).startsWith(QStringLiteral("05/03/25 07:08:09:000 +00:00 - ")));

    QTemporaryDir dir;
    // Just the file name of a configured Windows path is used, placed in the given folder. If that
    // folder does not exist, the bare name is returned and so refers to the current directory.
    EXPECT_EQ(caminhoArquivoLog(dir.path(), QStringLiteral("D:\\x\\envio.log")), dir.path() + QStringLiteral("/envio.log"));
    EXPECT_EQ(caminhoArquivoLog(dir.path() + QStringLiteral("/naoexiste"), QStringLiteral("envio.log")), QStringLiteral("envio.log"));
    const QString arquivo = dir.filePath(QStringLiteral("a.log"));
    gravarLinhaLog(arquivo, QStringLiteral("Ação"));
    gravarLinhaLog(arquivo, QStringLiteral("dois"));
    // The file is opened without text mode, so the line ends are compared as the bytes on disk.
    // Finding both lines shows that the second call appended, and the accented letters are stored
    // in code page 1252.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.contains(" - A\xe7\xe3o\r\n"));
    EXPECT_TRUE(conteudo.endsWith(" - dois\r\n"));
    gravarLinhaLog(dir.filePath(QStringLiteral("sem/pasta.log")), QStringLiteral("x")); // ignored
}
