// The remittance sink writes a record as the list form's text would be
// written: letters a to z upper-cased when asked, accents taken away when the
// component removes them, Windows-1252 and CR LF; the list form keeps the text.
#include "slips/model/DARoSaidaRemessa.h"

#include "platform/Cp1252.h"

#include <gtest/gtest.h>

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
