// Santander CNAB 400 remittance: a small file compared with an expected one
// built from the layout tables, the carteira code, the running total, the PIX
// record and the message records.
#include "SantanderComum.h"

#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// Three titles: a registration with fine, interest, protest and two message
// lines; a second one with a discount and four message lines; a write-off.
void TitulosDoArquivo(BoletoSantander& b)
{
    TDARoTitulo& a = b.titulo("1234", "PED0001", Dia(2025, 3, 10), "123,45", "101");
    a.SetPercentualMulta(Reais("2"));
    a.SetDataMulta(Dia(2025, 3, 11));
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetDataMoraJuros(Dia(2025, 3, 11));
    a.SetDataProtesto(Dia(2025, 3, 20));
    a.Mensagem() << "Pagavel em qualquer banco" << "Nao receber apos 30 dias";
    PagadorEmpresa(a.Sacado());

    TDARoTitulo& c2 = b.titulo("123456789012", "PED0002", Dia(2025, 3, 20), "1000,00", "201");
    c2.SetValorDesconto(Reais("10"));
    c2.SetDataDesconto(Dia(2025, 3, 15));
    c2.Mensagem() << "Linha um" << "Linha dois" << QString::fromUtf8("Linha três") << "Linha quatro";
    TDARoSacado& sb = c2.Sacado();
    sb.SetPessoa(pFisica);
    sb.SetCNPJCPF("529.982.247-25");
    sb.SetNomeSacado("JOAO DA SILVA");
    sb.SetLogradouro("AV PAULISTA");
    sb.SetNumero("1000");
    sb.SetBairro("BELA VISTA");
    sb.SetCidade("SAO PAULO");
    sb.SetUF("SP");
    sb.SetCEP("1310-100"); // the leading zero lost by the caller: blanks follow the digits

    TDARoTitulo& c3 = b.titulo("99", "PED0003", Dia(2025, 3, 25), "0,01", "102");
    c3.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    c3.SetEspecieDoc("NP");
    PagadorEmpresa(c3.Sacado());
}

TEST(SantanderRemessa400, ArquivoIgualAoEsperado)
{
    BoletoSantander b;
    TitulosDoArquivo(b);
    QStringList gerado = b.remessa();

    const QStringList esperado = LinhasDoArquivo("santander/remessa400_esperada.rem");
    ASSERT_EQ(esperado.size(), 9);
    ASSERT_EQ(gerado.size(), esperado.size());
    ASSERT_EQ(gerado[0].size(), 400);
    gerado[0].replace(94, 6, QStringLiteral("DDMMAA")); // the day it was written
    ASSERT_NO_FATAL_FAILURE(CompararPosicoes(gerado, esperado, 400));
    // The protest instruction was written back into the title.
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].Instrucao1(), "06");
    EXPECT_EQ(b.santander().TotalTitulos(), Reais("1123,46"));
}

TEST(SantanderRemessa400, CodigoDaCarteiraEAgenciaCobradora)
{
    struct Caso {
        const char* carteira;
        TDARoResponEmissao emissao;
        const char* codigo;
        const char* agencia;
    };
    const Caso casos[] = {
        {"101", tbBancoEmite, "1", "00000"}, {"101", tbCliEmite, "5", "34567"}, {"5", tbCliEmite, "5", "34567"},
        {"201", tbCliEmite, "6", "00000"},   {"6", tbBancoEmite, "6", "00000"}, {"102", tbCliEmite, "4", "00000"},
        {"4", tbCliEmite, "4", "00000"},     {"301", tbCliEmite, "3", "00000"}, {"", tbCliEmite, "0", "00000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carteira);
        BoletoSantander b;
        b.boleto.Cedente().SetResponEmissao(c.emissao);
        b.titulo("1", "D", Dia(2025, 3, 10), "1,00", c.carteira);
        const QString linha = b.remessa()[1];
        EXPECT_EQ(Pos(linha, 108, 108), c.codigo);
        EXPECT_EQ(Pos(linha, 143, 147), c.agencia);
    }
    // A short agency is zero-filled on the left, before its digit.
    BoletoSantander b;
    b.boleto.Cedente().SetAgencia("456");
    b.titulo("1", "D", Dia(2025, 3, 10), "1,00", "101");
    EXPECT_EQ(Pos(b.remessa()[1], 143, 147), "04567");
}

TEST(SantanderRemessa400, TotalDoTrailerEContagem)
{
    BoletoSantander b;
    b.titulo("1", "A", Dia(2025, 3, 10), "100,00");
    b.titulo("2", "B", Dia(2025, 3, 10), "50,50");
    b.titulo("3", "C", Dia(2025, 3, 10), "0,01");
    const QStringList linhas = b.remessa();
    const QString trailer = linhas.last();
    EXPECT_EQ(Pos(trailer, 8, 20), "0000000015051");
    EXPECT_EQ(Pos(trailer, 2, 7), Pos(trailer, 395, 400));
    EXPECT_EQ(Pos(trailer, 2, 7).toInt(), linhas.size());
    // A second remittance of the same strategy starts its total again.
    EXPECT_EQ(Pos(b.remessa().last(), 8, 20), "0000000015051");
}

TEST(SantanderRemessa400, RegistroPixDepoisDoTipo1)
{
    BoletoSantander b;
    b.boleto.Cedente().PIX().SetTipoChavePIX(tchEmail);
    b.boleto.Cedente().PIX().SetChave("pix@tovaldine.com.br");
    TDARoTitulo& t = b.titulo("1", "A", Dia(2025, 3, 10), "250,00");
    t.SetTipoPagamento(tpAceita_Qualquer_Valor);
    t.QrCode().Setemv("000201"); // a stored code keeps the transaction id
    t.QrCode().SettxId("TX123");
    const QStringList linhas = b.remessa();
    ASSERT_EQ(linhas.size(), 5);
    const QString& pix = linhas[2];
    ASSERT_EQ(pix.size(), 400);
    EXPECT_EQ(Pos(pix, 1, 6), "801002");
    EXPECT_EQ(Pos(pix, 7, 19), "0000000025000");
    EXPECT_EQ(Pos(pix, 25, 37), "0000000025000");
    EXPECT_EQ(Pos(pix, 43, 43), "4");
    EXPECT_EQ(Pos(pix, 44, 120).trimmed(), "PIX@TOVALDINE.COM.BR");
    EXPECT_EQ(Pos(pix, 121, 155).trimmed(), "TX123");
    EXPECT_EQ(Pos(pix, 395, 400), "000003");
    EXPECT_TRUE(linhas[3].startsWith(u'2'));

    // Without a PIX key the message record follows the type 1 record.
    BoletoSantander semPix;
    semPix.titulo("1", "A", Dia(2025, 3, 10), "250,00");
    EXPECT_TRUE(semPix.remessa()[2].startsWith(u'2'));
}

TEST(SantanderRemessa400, ValorSemCodigoEhRecusado)
{
    BoletoSantander b;
    b.boleto.Cedente().PIX().SetTipoChavePIX(tchCPF);
    b.boleto.Cedente().PIX().SetChave("52998224725");
    b.titulo("1", "A", Dia(2025, 3, 10), "250,00").SetTipoPagamento(tpSomente_Valor_Minimo);
    try {
        b.remessa();
        FAIL() << "a record without a code for the payment kind was written";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains("tpSomente_Valor_Minimo")) << qPrintable(e.message());
    }
}

} // namespace
