// The remittance sink writes a record as the list form's text would be
// written: letters a to z upper-cased when asked, accents taken away when the
// component removes them, Windows-1252 and CR LF; the list form keeps the text.
#include "slips/model/DARoSaidaRemessa.h"

#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <string>

using namespace orlavo;

namespace {

struct Caso {
    const char16_t* texto;   // a 40-character record
    bool maiusculas;
    bool semAcentos;
    const char* bytes;       // what the file holds
};

// Characters past the first 16 and 32 too: the record is narrowed in blocks.
const Caso kCasos[] = {
    {u"1abc def 0123456789 xyz ABC z{|}~ !\"#$%&", true, false, "1ABC DEF 0123456789 XYZ ABC Z{|}~ !\"#$%&\r\n"},
    {u"1abc def 0123456789 xyz ABC z{|}~ !\"#$%&", false, false, "1abc def 0123456789 xyz ABC z{|}~ !\"#$%&\r\n"},
    {u"PAGADOR JOSE DA SILVA ACAI É 0123456789ç", true, false, "PAGADOR JOSE DA SILVA ACAI \xC9 0123456789\xE7\r\n"},
    {u"PAGADOR JOSE DA SILVA ACAI É 0123456789ç", true, true, "PAGADOR JOSE DA SILVA ACAI E 0123456789c\r\n"},
    {u"pagador josé da silva 01234 € 0123456789", true, false, "PAGADOR JOS\xE9 DA SILVA 01234 \x80 0123456789\r\n"},
    {u"pagador josé da silva 01234 € 0123456789", true, true, "PAGADOR JOSe DA SILVA 01234   0123456789\r\n"},
};

TEST(SaidaRemessa, RecordIsWrittenAsItsListTextIs)
{
    for (const Caso& c : kCasos) {
        const QString texto = QString::fromUtf16(c.texto);
        ASSERT_EQ(texto.size(), 40) << texto.toStdString();
        QByteArray arquivo;
        TDARoSaidaRemessa saida(c.semAcentos, [&](const QByteArray& bloco) {
            arquivo += bloco;
            return true;
        });
        Registro& r = saida.NovoRegistro(40);
        r.campo(1, 40, texto);
        saida.Anexar(r, c.maiusculas);
        EXPECT_TRUE(saida.Terminar());
        EXPECT_EQ(arquivo, QByteArray(c.bytes)) << texto.toStdString();
        EXPECT_EQ(saida.Quantidade(), 1);

        QStringList lista;
        TDARoSaidaRemessa saidaLista(lista);
        Registro& l = saidaLista.NovoRegistro(40);
        l.campo(1, 40, texto);
        saidaLista.Anexar(l, c.maiusculas);
        ASSERT_EQ(lista.size(), 1);
        EXPECT_EQ(ToCp1252(c.semAcentos ? PlainCp1252(lista[0]) : lista[0]) + "\r\n", QByteArray(c.bytes));
    }
}

// A record of 120 characters, narrowed by vector code in blocks and the rest
// one by one: an accented letter at either end of a block of 16 or 32, or in
// the rest, sends the record the text way, and the letters next to a and z
// keep their case.
TEST(SaidaRemessa, LongRecordIsNarrowedTheSameInEveryPart)
{
    const QString base = QStringLiteral("`az{").repeated(30);
    for (const int posicao : {-1, 0, 31, 32, 95, 96, 111, 112, 119}) {
        for (const bool maiusculas : {true, false}) {
            QString texto = base;
            QByteArray esperado = maiusculas ? QByteArray("`AZ{").repeated(30) : QByteArray("`az{").repeated(30);
            if (posicao >= 0) {
                texto[posicao] = QChar(u'é');
                esperado[posicao] = '\xE9';
            }
            esperado += "\r\n";
            QByteArray arquivo;
            TDARoSaidaRemessa saida(false, [&](const QByteArray& bloco) {
                arquivo += bloco;
                return true;
            });
            Registro& r = saida.NovoRegistro(120);
            r.campo(1, 120, texto);
            saida.Anexar(r, maiusculas);
            EXPECT_TRUE(saida.Terminar());
            EXPECT_EQ(arquivo, esperado) << posicao << " " << maiusculas;
        }
    }
}

// Records written with Escrever: straight to bytes when every field is plain,
// through Registro otherwise; the file holds the same bytes either way.
QByteArray Escrito(int largura, bool maiusculas, const auto& campos, bool* direto = nullptr)
{
    QByteArray arquivo;
    TDARoSaidaRemessa saida(false, [&](const QByteArray& bloco) {
        arquivo += bloco;
        return true;
    });
    if (direto) {
        QByteArray bytes(largura + 2 + registro_direto::kFolga, '\0');
        RegistroDireto r(bytes.data(), largura, maiusculas);
        campos(r);
        *direto = r.completo();
    }
    saida.Escrever(largura, maiusculas, campos);
    EXPECT_TRUE(saida.Terminar());
    EXPECT_EQ(saida.Quantidade(), 1);
    return arquivo;
}

TEST(SaidaRemessa, EscreverWritesEveryKindOfFieldAsTheLayoutSays)
{
    // 12,345 and 12,355 are halves of a cent: to the even neighbour.
    const auto campos = [](auto& r) {
        r.campo(1, 1, QStringLiteral("1"))
            .alfa(2, 11, QStringLiteral("abc"))
            .alfaEsq(12, 15, QStringLiteral("12"))
            .codigo(16, 20, QStringLiteral("123456"))
            .num(21, 23, 7)
            .valor(24, 31, Currency::fromRaw(123450))
            .valor(32, 36, Currency::fromRaw(123550))
            .dataRegistro(37, 42, DateDays::fromYmd(2025, 3, 10), false)
            .dataRegistroOuZeros(43, 50, DateDays(), true)
            .dataRegistroOuZeros(51, 58, DateDays::fromYmd(1999, 12, 31), true)
            .num(59, 62, QStringLiteral("42"))
            .zeros(63, 64)
            .brancos(65, 66)
            .alfa(67, 70, QStringLiteral("xyz{"));
    };
    bool direto = false;
    EXPECT_EQ(Escrito(70, true, campos, &direto),
              QByteArray("1ABC         121234500700001234012361003250000000031121999004200  XYZ{\r\n"));
    EXPECT_TRUE(direto);
    EXPECT_EQ(Escrito(70, false, campos),
              QByteArray("1abc         121234500700001234012361003250000000031121999004200  xyz{\r\n"));
}

TEST(SaidaRemessa, EscreverGivesTheTextWayWhatIsNotPlain)
{
    struct Caso {
        const char16_t* texto;
        const char* bytes;
    };
    // Accented letters at either end and in the middle, a control character
    // (written as a blank), an emoji (one "?"): cut or padded to 12.
    const Caso casos[] = {
        {u"joão", "JO\xE3O        "},
        {u"é0123456789AB", "\xE9" "0123456789A"},
        {u"0123456789aç", "0123456789A\xE7"},
        {u"a\tb", "A B         "},
        {u"x\U0001F600y", "X?Y         "},
    };
    for (const Caso& c : casos) {
        const QString texto = QString::fromUtf16(c.texto);
        const auto campos = [&](auto& r) { r.num(1, 3, 1).alfa(4, 15, texto).campo(16, 16, QStringLiteral("z")); };
        bool direto = true;
        EXPECT_EQ(Escrito(16, true, campos, &direto), QByteArray("001") + c.bytes + "Z\r\n") << texto.toStdString();
        EXPECT_FALSE(direto);
    }
}

TEST(SaidaRemessa, EscreverRaisesWhatRegistroRaisesAndKeepsNothingOfTheRecord)
{
    // What the same fields raise on a Registro of their own, and what they
    // raise through Escrever between two good records, which are all the
    // file holds.
    const auto conferir = [](const auto& campos) {
        QString esperado;
        try {
            Registro r(6);
            campos(r);
            r.fechado();
        } catch (const EDARoBoleto& e) {
            esperado = e.message();
        }
        QByteArray arquivo;
        TDARoSaidaRemessa saida(false, [&](const QByteArray& bloco) {
            arquivo += bloco;
            return true;
        });
        saida.Escrever(6, false, [](auto& r) { r.campo(1, 6, QStringLiteral("antes ")); });
        QString erro;
        try {
            saida.Escrever(6, false, campos);
        } catch (const EDARoBoleto& e) {
            erro = e.message();
        }
        saida.Escrever(6, false, [](auto& r) { r.campo(1, 6, QStringLiteral("depois")); });
        EXPECT_TRUE(saida.Terminar());
        EXPECT_EQ(arquivo, QByteArray("antes \r\ndepois\r\n"));
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_EQ(erro, esperado);
        return erro;
    };
    EXPECT_EQ(conferir([](auto& r) { r.num(1, 2, 100, QStringLiteral("Quantidade")).brancos(3, 6); }),
              QStringLiteral("Valor \"100\" não cabe no campo Quantidade (posições 1 a 2) (2 caracteres)"));
    conferir([](auto& r) { r.num(1, 6, -1); });
    conferir([](auto& r) { r.valor(1, 6, Currency::fromRaw(-100), QStringLiteral("Valor")); });
    conferir([](auto& r) { r.valor(1, 6, Currency::fromUnits(10000)); });
    conferir([](auto& r) { r.num(1, 6, QStringLiteral("12a"), QStringLiteral("Número")); });
    conferir([](auto& r) { r.num(1, 6, QStringLiteral("1234567")); });
    conferir([](auto& r) { r.campo(1, 5, QStringLiteral("abc")).brancos(6, 6); });
    conferir([](auto& r) { r.dataRegistro(1, 8, DateDays::fromYmd(2025, 3, 10), false); });
    EXPECT_TRUE(conferir([](auto& r) { r.brancos(1, 2).zeros(4, 6); }).contains(QStringLiteral("fora de lugar")));
    conferir([](auto& r) { r.brancos(1, 5).zeros(6, 7); });
    EXPECT_EQ(conferir([](auto& r) { r.brancos(1, 5); }), QStringLiteral("Registro incompleto: 5 de 6 posições preenchidas"));
    // A field that raises on its own raises the same when written again.
    EXPECT_EQ(conferir([](auto& r) {
                  r.brancos(1, 3);
                  throw EDARoBoleto(QStringLiteral("campo sem valor"));
              }),
              QStringLiteral("campo sem valor"));
}

// Texts of every length in fields of every width up to 20, numbers of every
// digit count in fields that hold them: what the layout rules give.
TEST(SaidaRemessa, EscreverPadsAndCutsTextsAndNumbersOfEveryWidth)
{
    // The letters next to a and z ('`' and '{') keep their case.
    const std::string base = "a`z{bcdefghijklmnopq";
    const std::string maiusculo = "A`Z{BCDEFGHIJKLMNOPQ";
    for (int largura = 1; largura <= 20; ++largura) {
        for (int n = 0; n <= 20; ++n) {
            for (const bool maiusculas : {false, true}) {
                const QString texto = QString::fromStdString(base.substr(0, size_t(n)));
                const std::string cortado = (maiusculas ? maiusculo : base).substr(0, size_t(std::min(n, largura)));
                const std::string sobra(size_t(largura) - cortado.size(), ' ');
                const std::string zeros(size_t(largura) - cortado.size(), '0');
                const std::string esperado = cortado + sobra + sobra + cortado + zeros + cortado + "\r\n";
                bool direto = false;
                const QByteArray bytes = Escrito(
                    3 * largura, maiusculas,
                    [&](auto& r) {
                        r.alfa(1, largura, texto)
                            .alfaEsq(largura + 1, 2 * largura, texto)
                            .codigo(2 * largura + 1, 3 * largura, texto);
                    },
                    &direto);
                EXPECT_EQ(bytes.toStdString(), esperado) << largura << " " << n << " " << maiusculas;
                EXPECT_TRUE(direto);
            }
        }
        // The smallest and the largest number of each digit count, and zero.
        uint64_t potencia = 1;
        for (int digitos = 1; digitos <= std::min(largura, 18); ++digitos, potencia *= 10) {
            for (const uint64_t v : {digitos == 1 ? 0 : potencia, potencia * 10 - 1}) {
                const std::string s = std::to_string(v);
                const std::string esperado = std::string(size_t(largura) - s.size(), '0') + s + "\r\n";
                EXPECT_EQ(Escrito(largura, false, [&](auto& r) { r.num(1, largura, int64_t(v)); }).toStdString(), esperado);
            }
        }
    }
}

TEST(SaidaRemessa, RefusedBlockStopsTheWritingButNotTheRecords)
{
    int blocos = 0;
    TDARoSaidaRemessa saida(false, [&](const QByteArray&) {
        ++blocos;
        return false;
    });
    const QString linha(400, u'x');
    for (int i = 0; i < 6000; ++i) // about 2.4 MB: three blocks
        saida.Anexar(linha);
    EXPECT_EQ(saida.Quantidade(), 6000);
    EXPECT_FALSE(saida.Terminar());
    EXPECT_EQ(blocos, 1);
}

} // namespace
