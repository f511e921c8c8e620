// Unicred RS CNAB 400 remittance: a small file compared with the expected one
// and single fields of the detail.
#include "UnicredComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// Interest per day, an advance discount per day, a fine and two message lines.
TDARoTitulo& TituloComMensagem(BoletoUnicred& b)
{
    TDARoTitulo& a = b.titulo("1234", "PED0001", Dia(2025, 3, 10), "150,00");
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetCodigoMoraJuros(cjValorDia);
    a.SetValorDescontoAntDia(Reais("0,05"));
    a.SetPercentualMulta(Reais("2"));
    a.SetMensagem({QStringLiteral("Linha 1"), QStringLiteral("Pagavel em qualquer banco"),
                   QString::fromUtf8("Após o vencimento multa de 2%")});
    return a;
}

} // namespace

TEST(UnicredRSRemessa400, ArquivoIgualAoEsperado)
{
    BoletoUnicredRS b;
    TituloComMensagem(b);
    b.tituloPessoa(QStringLiteral("109"));
    CompararRemessa400(b.remessa(), QStringLiteral("unicredrs/remessa400_esperada.rem"));
}

TEST(UnicredRSRemessa400, BancoEmiteSemDescontoECnpjSemPontuacao)
{
    BoletoUnicredRS b;
    b.boleto.Cedente().SetResponEmissao(tbBancoEmite);
    b.titulo("1234", "PED1", Dia(2025, 3, 10), "10,00");
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(Pos(l[1], 68, 82), QString(15, u'0'));
    EXPECT_EQ(Pos(l[1], 193, 203), QStringLiteral("00000000000") );
    EXPECT_EQ(Pos(l[1], 174, 179), QStringLiteral("000000"));
    // 14 digits of the CNPJ typed with dots, slash and dash, no leading zero.
    EXPECT_EQ(Pos(l[1], 221, 234), QStringLiteral("11444777000161"));
    EXPECT_EQ(Pos(l[1], 395, 400), QStringLiteral("000002"));
}

TEST(UnicredRSRemessa400, DigitosDoCedenteDeUmCaractere)
{
    // The agency and account digits take one position each: a longer digit
    // keeps its first character and the record keeps its width.
    BoletoUnicredRS b;
    b.boleto.Cedente().SetAgenciaDigito(QStringLiteral("X9"));
    b.boleto.Cedente().SetContaDigito(QStringLiteral("83"));
    b.titulo("1234", "PED1", Dia(2025, 3, 10), "10,00");
    const QStringList l = b.remessa();
    ASSERT_EQ(l[1].size(), 400);
    EXPECT_EQ(Pos(l[1], 2, 7), QStringLiteral("00101X"));
    EXPECT_EQ(Pos(l[1], 8, 20), QStringLiteral("0000012345678"));
    EXPECT_EQ(Pos(l[1], 25, 37), QStringLiteral("0010112345678"));
}

// The message record closes at 400 characters: the ten-digit nosso número is
// zero-padded on the left to 11 at 383-393, its digit at 394, the sequence
// after it.
TEST(UnicredRSRemessa400, MensagemComNossoNumeroEmOnzePosicoes_LarguraEmAberto)
{
    BoletoUnicredRS b;
    b.titulo("9876543210", "PED1", Dia(2025, 3, 10), "10,00")
        .SetMensagem({QStringLiteral("Linha 1"), QStringLiteral("Linha 2")});
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 4);
    ASSERT_EQ(l[2].size(), 400);
    EXPECT_EQ(Pos(l[2], 367, 382), QStringLiteral("0010010112345678"));
    EXPECT_EQ(Pos(l[2], 383, 400), QStringLiteral("098765432108000003"));
}
