// Uniprime CNAB 400 remittance: a small file compared with the expected one,
// and the our-number of titles the bank issues.
#include "UniprimeComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(UniprimeRemessa400, ArquivoIgualAoEsperado)
{
    BoletoUniprime b;
    b.TitulosDoArquivo();
    CompararRemessa400(b.remessa(), QStringLiteral("uniprime/remessa400_esperada.rem"));
}

TEST(UniprimeRemessa400, BancoEmiteInstrucoesEUmaLinhaDeMensagem)
{
    BoletoUniprime b;
    b.boleto.Cedente().SetResponEmissao(tbBancoEmite);
    TDARoTitulo& zero = b.titulo("0", "PED1", Dia(2025, 3, 10), "10,00");
    zero.SetMensagem({QStringLiteral("Uma linha")});
    zero.SetInstrucao1(QStringLiteral(" 5"));
    TDARoTitulo& comNumero = b.titulo("2", "PED2", Dia(2025, 3, 10), "10,00");
    comNumero.SetDataProtesto(Dia(2025, 3, 11));
    comNumero.SetDataDesconto(Dia(1999, 12, 31));
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(Pos(l[1], 71, 82), QStringLiteral("000000000000"));
    EXPECT_EQ(Pos(l[1], 157, 160), QStringLiteral("0500"));
    EXPECT_EQ(Pos(l[1], 335, 344), QStringLiteral("UMA LINHA "));
    EXPECT_EQ(Pos(l[2], 71, 82), QStringLiteral("00000000002P"));
    EXPECT_EQ(Pos(l[2], 157, 160), QStringLiteral("0601"));
    EXPECT_EQ(Pos(l[2], 174, 179), QStringLiteral("000000"));
    EXPECT_EQ(Pos(l[3], 395, 400), QStringLiteral("000004"));
}

// Fault mended: the bank's CNAB 240 layout carries no title segments, so
// the remittance is refused (it used to hold one empty line per title and
// trailers counting records it lacked).
TEST(UniprimeRemessa400, Cnab240ComLinhaVaziaPorTitulo_CorrigidoRemessaRecusada)
{
    BoletoUniprime b(c240);
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    EXPECT_EQ(MensagemDoErro([&] { b.remessa(); }), RecusaCnab240SemTitulos("banco Uniprime"));
}
