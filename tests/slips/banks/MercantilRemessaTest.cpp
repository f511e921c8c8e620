// Banco Mercantil files: the CNAB 400 remittance against its expected file and
// the detail rules, the refused CNAB 240 remittance, and a CNAB 400 return
// read by the generic reader into titles.
#include "MercantilComum.h"

#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

namespace orlavo::teste_mercantil {
namespace {

// Builds the pair of titles shared by the expected-file test and the field test. They are
// opposites on purpose: the first has a company payer, a fine, interest, an instruction and
// acceptance; the second has a person as payer, a guarantor, a discount and an occurrence that
// changes the due date. A change to a value here must be matched in both tests and in the expected
// file.
void DoisTitulos(BoletoMercantil& b)
{
    TDARoTitulo& t1 = b.titulo(QStringLiteral("4567"), QStringLiteral("NF1001"), Dia(2025, 3, 10), "150,00");
    TDARoSacado& s1 = t1.Sacado();
    s1.SetPessoa(pJuridica);
    s1.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    s1.SetNomeSacado(QStringLiteral("Mercearia São João Ltda"));
    s1.SetLogradouro(QStringLiteral("Rua das Flores, "));
    s1.SetNumero(QStringLiteral("100"));
    s1.SetBairro(QStringLiteral("Centro"));
    s1.SetCEP(QStringLiteral("30110-012"));
    s1.SetCidade(QStringLiteral("Belo Horizonte"));
    s1.SetUF(QStringLiteral("MG"));
    t1.SetPercentualMulta(Reais("2"));
    t1.SetValorMoraJuros(Reais("0,05"));
    t1.SetInstrucao1(QStringLiteral("7"));
    t1.SetAceite(atSim);

    TDARoTitulo& t2 = b.titulo(QStringLiteral("125"), QStringLiteral("NF1002"), Dia(2025, 3, 31), "1.234,56");
    TDARoSacado& s2 = t2.Sacado();
    s2.SetPessoa(pFisica);
    s2.SetCNPJCPF(QStringLiteral("529.982.247-25"));
    s2.SetNomeSacado(QStringLiteral("José da Silva"));
    s2.SetLogradouro(QStringLiteral("Av. Brasil "));
    s2.SetNumero(QStringLiteral("2000"));
    s2.SetBairro(QStringLiteral("Funcionários"));
    s2.SetCEP(QStringLiteral("30140-000"));
    s2.SetCidade(QStringLiteral("Belo Horizonte"));
    s2.SetUF(QStringLiteral("MG"));
    s2.SacadoAvalista().SetNomeAvalista(QStringLiteral("Maria Souza"));
    t2.SetValorDesconto(Reais("10,00"));
    t2.SetDataDesconto(Dia(2025, 3, 25));
    // The first title keeps its default occurrence, so only this one leaves the registration
    // command: 06 instead of 01 in columns 109-110.
    t2.OcorrenciaOriginal().SetTipo(toRemessaAlterarVencimento);
}

TEST(MercantilRemessa400, DoisTitulosComoOArquivoEsperado)
{
    BoletoMercantil b;
    DoisTitulos(b);
    QStringList linhas = b.remessa(3);
    // Header, two details and trailer. A fatal check, because the code below indexes the list.
    ASSERT_EQ(linhas.size(), 4);
    for (const QString& l : linhas)
        EXPECT_EQ(l.size(), 400);
    // The header carries the day of the run, which a stored file cannot hold. It is checked on its
    // own first, then masked.
    EXPECT_EQ(Pos(linhas[0], 95, 100), FormatDateDays(DateDays::today(), QStringLiteral("ddmmyy")));
    // Pos counts columns from 1 and replace counts from 0, so column 95 is index 94. Six marks
    // replace six digits, which keeps the record at 400 characters and matches the mask in the
    // expected file.
    linhas[0].replace(94, 6, QStringLiteral("######"));
    const QStringList esperado = LinhasDoArquivo(QStringLiteral("mercantil/remessa400.txt"));
    ASSERT_EQ(linhas.size(), esperado.size());
    for (qsizetype i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(linhas[i], esperado[i]) << "linha " << i + 1;
}

TEST(MercantilRemessa400, CamposDoDetalhe)
{
    BoletoMercantil b;
    DoisTitulos(b);
    const QStringList linhas = b.remessa(3);
    const QString& d1 = linhas[1];
    const QString& d2 = linhas[2];
    // Fine: code, percentage and the day after the due date, with or without a fine.
    EXPECT_EQ(Pos(d1, 2, 23), QStringLiteral("092") + QStringLiteral("0000000000200") + QStringLiteral("110325"));
    // Without a fine the code and the value are zeros, but the date is still filled: 31 March plus
    // one day crosses the month end and gives 010425.
    EXPECT_EQ(Pos(d2, 2, 23), QStringLiteral("000") + QString(13, u'0') + QStringLiteral("010425"));
    // Reads as 0057 (the agency), 22, 01, then 4567 padded to six digits as 004567, and a closing
    // 0.
    EXPECT_EQ(Pos(d1, 63, 77), QStringLiteral("005722010045670"));
    EXPECT_EQ(Pos(d1, 109, 110), QStringLiteral("01"));
    EXPECT_EQ(Pos(d2, 109, 110), QStringLiteral("06"));
    EXPECT_EQ(Pos(d1, 150, 150), QStringLiteral("S"));
    EXPECT_EQ(Pos(d2, 150, 150), QStringLiteral("N"));
    // An instruction code is a number: "7" is instruction 07.
    EXPECT_EQ(Pos(d1, 157, 160), QStringLiteral("7000")); // instruction "7" filled on the right with "0"
    // Discount date, then the amount in centavos over 13 digits: 10,00 becomes 1000. The first
    // title has no discount, so its date is six zeros.
    EXPECT_EQ(Pos(d2, 174, 192), QStringLiteral("250325") + QStringLiteral("0000000001000"));
    EXPECT_EQ(Pos(d1, 174, 179), QStringLiteral("000000"));
    // Type 02 marks a company and 01 a person. Punctuation is dropped, and the 11 digits of a
    // person's number are padded on the left to 14.
    EXPECT_EQ(Pos(d1, 219, 234), QStringLiteral("02") + QStringLiteral("11444777000161"));
    EXPECT_EQ(Pos(d2, 219, 234), QStringLiteral("01") + QStringLiteral("00052998224725"));
    EXPECT_EQ(Pos(d1, 327, 334), QStringLiteral("30110012"));
    EXPECT_EQ(Pos(d2, 352, 381).trimmed(), QStringLiteral("MARIA SOUZA"));
    // Records are numbered from 1 with the header included, so the second detail is 3 and the
    // trailer 4.
    EXPECT_EQ(Pos(d2, 395, 400), QStringLiteral("000003"));
    // 1 + 393 + 6 characters make up the 400 of the trailer.
    EXPECT_EQ(linhas[3], QStringLiteral("9") + QString(393, u' ') + QStringLiteral("000004"));
}

TEST(MercantilRemessa240, RecusadaComMensagemClara)
{
    BoletoMercantil b(c240);
    b.titulo(QStringLiteral("1"), QStringLiteral("1"), Dia(2025, 3, 10), "1,00");
    try {
        b.remessa();
        // FAIL records the failure and returns from the test, so a remittance that is written
        // cannot pass unnoticed.
        FAIL() << "remessa CNAB 240 gravada";
    } catch (const EDARoBoleto& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("CNAB 240 não implementado para o Banco Mercantil")));
    }
}

TEST(MercantilRetorno400, LidoPeloLeitorGenerico)
{
    BoletoMercantil b;
    b.lerRetorno(LerDadosTeste(QStringLiteral("mercantil/retorno400.ret")));
    EXPECT_EQ(b.boleto.NumeroArquivo(), 42);
    ASSERT_EQ(b.boleto.ListadeBoletos().Count(), 3);

    TDARoTitulo& t1 = b.boleto.ListadeBoletos()[0];
    EXPECT_EQ(t1.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(t1.OcorrenciaOriginal().Descricao(), QStringLiteral("06-Liquidado"));
    EXPECT_EQ(t1.NossoNumero(), QStringLiteral("004567"));
    EXPECT_EQ(t1.Carteira(), QStringLiteral("01"));
    EXPECT_EQ(t1.NumeroDocumento().trimmed(), QStringLiteral("NF1001"));
    EXPECT_EQ(t1.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(t1.ValorRecebido(), Reais("150,00"));
    EXPECT_EQ(t1.DataCredito(), Dia(2025, 3, 12));
    // Codes and descriptions are parallel lists, so their sizes must agree.
    EXPECT_EQ(t1.MotivoRejeicaoComando().size(), t1.DescricaoMotivoRejeicaoComando().size());

    TDARoTitulo& t2 = b.boleto.ListadeBoletos()[1];
    EXPECT_EQ(t2.OcorrenciaOriginal().Tipo(), toRetornoProtestado);
    EXPECT_EQ(t2.OcorrenciaOriginal().Descricao(), QStringLiteral("19-Alteração de instrução protesto"));

    // The third record gets no occurrence type, yet its title stays in the list.
    EXPECT_EQ(b.boleto.ListadeBoletos()[2].OcorrenciaOriginal().Tipo(), toTipoOcorrenciaNenhum);

    // The strategy writes its own remittance afterwards.
    EXPECT_EQ(b.mercantil().TamanhoMaximoNossoNum(), 6);
    // Emptied so that record 1 of the next remittance is the new title; t1 and t2 are not used
    // after this. The columns must equal those of CamposDoDetalhe, which shows that the read left
    // the agency and the number format as they were.
    b.boleto.ListadeBoletos().Clear();
    b.titulo(QStringLiteral("4567"), QStringLiteral("1"), Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(Pos(b.remessa()[1], 63, 77), QStringLiteral("005722010045670"));
}

} // namespace
} // namespace orlavo::teste_mercantil
