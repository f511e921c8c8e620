// Banestes slip fields: nosso número digits, ASBACE key, barcode and the
// printed fields.
#include "BanestesComum.h"

#include "slips/banks/DARoAsbace.h"
#include "slips/model/DARoCodigoBarras.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(BanestesCampos, DigitosChaveECampos)
{
    // One title per case: the number as typed, its two check digits and the 25-digit key. For 123
    // the key is 00000123 (number), 00123456789 (account), 4 (modality), 021 (bank) and 13 (the
    // key's own two digits).
    struct Caso {
        const char* nossoNumero;
        const char* digitos;
        const char* chave;
    };
    const Caso casos[] = {
        {"123", "60", "0000012300123456789402113"},
        {"124", "40", "0000012400123456789402118"},
        {"125", "21", "0000012500123456789402198"},
        {"12345678", "90", "1234567800123456789402159"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        BoletoBanestes b;
        TDARoTitulo& t = b.titulo(QString::fromLatin1(c.nossoNumero), "PED1", Dia(2025, 3, 10), "123,45");
        EXPECT_EQ(b.banestes().CalcularDigitoVerificador(t), QString::fromLatin1(c.digitos));
        EXPECT_EQ(b.banestes().MontarCampoNossoNumero(t), t.NossoNumero() + u'-' + QString::fromLatin1(c.digitos));
        EXPECT_EQ(b.banestes().CalcularCampoASBACE(t), QString::fromLatin1(c.chave));

        const QString barras = b.banestes().MontarCodigoBarras(t);
        // A barcode has 44 digits: 4 of bank and currency, 1 check digit, 4 of due factor, 10 of
        // value and the 25 of the key. The slices below follow these widths.
        ASSERT_EQ(barras.size(), 44);
        EXPECT_EQ(barras.left(4), QStringLiteral("0219"));
        EXPECT_EQ(barras.mid(5, 4), CalcularFatorVencimento(Dia(2025, 3, 10)));
        EXPECT_EQ(barras.mid(9, 10), QStringLiteral("0000012345"));
        EXPECT_EQ(barras.mid(19), QString::fromLatin1(c.chave));
        // The check digit at index 4 is worked out from the other 43 digits, so it is cut out
        // before the calculation.
        EXPECT_EQ(barras.mid(4, 1), CalcularDigitoCodigoBarras(barras.left(4) + barras.mid(5)));
        const QString chave = QString::fromLatin1(c.chave);
        // The printed key comes in six groups of four and a last single digit, as in "0000 0123
        // 0012 3456 7894 0211 3". It reads the key kept from the calls above, so it has to come
        // after them.
        EXPECT_EQ(b.banestes().ASBACE(), chave.left(4) + u' ' + chave.mid(4, 4) + u' ' + chave.mid(8, 4) + u' ' +
                                             chave.mid(12, 4) + u' ' + chave.mid(16, 4) + u' ' + chave.mid(20, 4) +
                                             u' ' + chave.mid(24));
    }
}

TEST(BanestesCampos, ModalidadeECedente)
{
    BoletoBanestes b;
    // Before any barcode the key is empty: six separating blanks.
    EXPECT_EQ(b.banestes().ASBACE(), QString(6, u' '));
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "10,00");
    // Index 19 follows the 8 digits of the number and the 11 of the account. With no modality set,
    // a 4 goes there.
    EXPECT_EQ(b.banestes().CalcularCampoASBACE(t).mid(19, 1), QStringLiteral("4"));
    b.boleto.Cedente().SetModalidade(QStringLiteral("2"));
    EXPECT_EQ(b.banestes().CalcularCampoASBACE(t).mid(19, 4), QStringLiteral("2021"));
    // A two-character modality makes the key one digit longer, which the
    // barcode refuses.
    b.boleto.Cedente().SetModalidade(QStringLiteral("12"));
    // The field itself does not check its length: 8 + 11 + 2 + 3 + 2 gives 26, and only the
    // barcode raises.
    EXPECT_EQ(b.banestes().CalcularCampoASBACE(t).size(), 26);
    EXPECT_THROW(b.banestes().MontarCodigoBarras(t), Exception);
    // A letter already fails in the key, since its check digits are worked out from digits.
    b.boleto.Cedente().SetModalidade(QStringLiteral("A"));
    EXPECT_THROW(b.banestes().CalcularCampoASBACE(t), Exception);

    EXPECT_EQ(b.banestes().MontarCampoCodigoCedente(t), QStringLiteral("123/00123456789"));
}

TEST(BanestesCampos, PesosDaEsquerdaEmChaveDe24Digitos)
{
    // 23 digits: both weight alignments agree; 24 digits: they differ.
    EXPECT_EQ(CalcularDigitosASBACE(u"00000123001234567894021", TDARoPesosASBACE::DaEsquerda),
              CalcularDigitosASBACE(u"00000123001234567894021"));
    // These are the digits of the key with modality 12, before its check digits: 8 + 11 + 2 + 3 =
    // 24. Changing the alignment would pass the 23-digit case and still break this one.
    EXPECT_EQ(CalcularDigitosASBACE(u"000001230012345678912021", TDARoPesosASBACE::DaEsquerda), QStringLiteral("98"));
    EXPECT_EQ(CalcularDigitosASBACE(u"000001230012345678912021"), QStringLiteral("50"));
}

TEST(BanestesCampos, DadosDoBanco)
{
    BoletoBanestes b;
    const TDARoBancoClass& banco = b.boleto.Banco().BancoClass();
    EXPECT_EQ(banco.Numero(), 21);
    EXPECT_EQ(banco.Digito(), 3);
    EXPECT_EQ(banco.Nome(), QStringLiteral("Banestes"));
    EXPECT_EQ(banco.TamanhoAgencia(), 3);
    EXPECT_EQ(banco.TamanhoConta(), 11);
    EXPECT_EQ(banco.TamanhoCarteira(), 2);
    EXPECT_EQ(banco.LayoutVersaoLote(), 40);
    EXPECT_EQ(banco.CodigosMoraAceitos(), QStringLiteral("01239"));
    // An account without a check digit must pass the mandatory data check.
    b.boleto.Cedente().SetContaDigito(QString());
    EXPECT_NO_THROW(b.boleto.ChecarDadosObrigatorios());
}
