// ABC Brasil CNAB 240 remittance: a small file compared with the expected
// one, the counts of a second file, the protest and write-off instructions,
// the titles and assignor left as they were, and the values without a code.
#include "ABCBrasilComum.h"
#include "UnicredComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

void TitulosABC240(BoletoABCBrasil& b)
{
    b.boleto.Cedente().SetIdentDistribuicao(tbClienteDistribui);
    TDARoTitulo& a = b.titulo("123", "PED0001", Dia(2025, 3, 10), "150,00");
    a.SetSeuNumero(QStringLiteral("SEU1"));
    a.SetAceite(atSim);
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetDataMoraJuros(Dia(2025, 3, 11));
    a.SetValorDesconto(Reais("1"));
    a.SetDataDesconto(Dia(2025, 3, 5));
    a.SetValorAbatimento(Reais("0,50"));
    a.SetDiasDeProtesto(5);
    a.SetPercentualMulta(Reais("2"));
    a.SetDataMulta(Dia(2025, 3, 11));
    a.SetMensagem({QStringLiteral("Linha um")});
    AvalistaPessoa(a);
    TDARoDadosNFe& nf = a.CriarNFeNaLista();
    nf.SetNumNFe(QStringLiteral("NF1"));
    nf.SetValorNFe(Reais("10"));
    nf.SetEmissaoNFe(Dia(2025, 2, 28));
    nf.SetChaveNFe(QStringLiteral("123"));

    // A fixed fine is written as its amount with code 1.
    TDARoTitulo& c = b.titulo("124", "PED0002", Dia(2025, 3, 20), "50,55", QStringLiteral("121"));
    c.SetCaracTitulo(tcVinculada);
    c.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    c.SetInstrucao1(QStringLiteral(" 3 "));
    c.SetInstrucao2(QStringLiteral(" 1 "));
    c.SetDataBaixa(Dia(2025, 3, 30));
    c.SetMultaValorFixo(true);
    c.SetPercentualMulta(Reais("3,50"));
    SacadoPessoa(c);
}

} // namespace

// The second title's fixed fine is written in segment R as its amount in
// cents with code 1, not as a percentage with code 2.
TEST(ABCBrasilRemessa240, ArquivoIgualAoEsperado_MultaFixaComoValorNoSegmentoR)
{
    BoletoABCBrasil b(c240);
    TitulosABC240(b);
    ASSERT_NO_FATAL_FAILURE(CompararRemessa240(b.remessa(), QStringLiteral("abcbrasil/remessa240_esperada.rem")));
}

TEST(ABCBrasilRemessa240, SegundoArquivoRecomecaContagem)
{
    BoletoABCBrasil b(c240);
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    b.remessa();
    const QStringList l = b.remessa(2);
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(Pos(l[2], 9, 14), QStringLiteral("00001P"));
    EXPECT_EQ(Pos(l[5], 9, 14), QStringLiteral("00004S"));
    EXPECT_EQ(Pos(l[6], 18, 46), QStringLiteral("00000600000100000000000001000"));
    EXPECT_EQ(Pos(l[7], 18, 29), QStringLiteral("000001000008"));
}

TEST(ABCBrasilRemessa240, InstrucoesDeProtestoEBaixa)
{
    struct Caso {
        int diasProtesto;
        const char* instrucao1;
        const char* instrucao2;
        const char* campos; // 221-224, or the error
    };
    const Caso casos[] = {
        {0, "", "", "3002"},
        {5, "", "", "1052"},
        {5, " 9", "3", "9053"},
        {5, "4", "", "Código de protesto informado incorretamente!"},
        {0, "4", "", "3002"},
        {0, "", "4", "Código de Baixa/Devolução informado incorretamente!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campos);
        BoletoABCBrasil b(c240);
        TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
        t.SetDiasDeProtesto(c.diasProtesto);
        t.SetInstrucao1(QString::fromLatin1(c.instrucao1));
        t.SetInstrucao2(QString::fromLatin1(c.instrucao2));
        QStringList l;
        const QString erro = MensagemDoErro([&] { l = b.remessa(); });
        if (!erro.isEmpty())
            EXPECT_EQ(erro, QString::fromUtf8(c.campos));
        else
            EXPECT_EQ(Pos(l[2], 221, 224), QString::fromLatin1(c.campos));
    }
}

// The title's instructions and the assignor's settings are read, not
// written: the file carries the codes the bank asks for and the caller's
// objects stay as they were.
TEST(ABCBrasilRemessa240, TituloECedenteFicamComoEstavam)
{
    BoletoABCBrasil b(c240);
    TDARoCedente& ced = b.boleto.Cedente();
    ced.SetTipoCarteira(tctSimples);
    ced.SetTipoDocumento(1);
    ced.SetResponEmissao(tbBancoEmite);
    TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    t.SetInstrucao1(QStringLiteral(" 2 "));
    t.SetInstrucao2(QStringLiteral(" 1 "));
    t.SetDiasDeProtesto(5);
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[2], 59, 61), QStringLiteral("122"));
    EXPECT_EQ(Pos(l[2], 221, 224), QStringLiteral("2051"));
    EXPECT_EQ(ced.TipoCarteira(), tctSimples);
    EXPECT_EQ(ced.TipoDocumento(), 1);
    EXPECT_EQ(ced.ResponEmissao(), tbBancoEmite);
    EXPECT_EQ(t.Instrucao1(), QStringLiteral(" 2 "));
    EXPECT_EQ(t.Instrucao2(), QStringLiteral(" 1 "));
}

TEST(ABCBrasilRemessa240, DuasNotasEAvalistaSemTipo)
{
    BoletoABCBrasil b(c240);
    TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    AvalistaPessoa(t);
    t.Sacado().SacadoAvalista().SetPessoa(pNenhum);
    for (int i = 1; i <= 3; ++i) {
        TDARoDadosNFe& nf = t.CriarNFeNaLista();
        nf.SetNumNFe(QStringLiteral("NF") + QString::number(i));
        nf.SetValorNFe(Reais("1"));
        nf.SetEmissaoNFe(Dia(2025, 2, 28));
        nf.SetChaveNFe(QString::number(i));
    }
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 9);
    EXPECT_EQ(Pos(l[3], 154, 154), QStringLiteral(" "));
    EXPECT_EQ(Pos(l[6], 14, 34), QStringLiteral("Y 0152NF1            "));
    EXPECT_EQ(Pos(l[6], 102, 116), QStringLiteral("NF2            "));
    EXPECT_EQ(Pos(l[6], 140, 141), QStringLiteral("2 "));
    EXPECT_EQ(Pos(l[7], 18, 23), QStringLiteral("000007"));
}

// A characteristic or a payer kind the layout has no code for would break
// the record: refused, naming the value.
TEST(ABCBrasilRemessa240, ValoresSemCodigoRecusados)
{
    {
        BoletoABCBrasil b(c240);
        b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00").SetCaracTitulo(tcDireta);
        EXPECT_TRUE(MensagemDoErro([&] { b.remessa(); }).contains(QStringLiteral("tcDireta")));
    }
    {
        BoletoABCBrasil b(c240);
        b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00").Sacado().SetPessoa(pNenhum);
        EXPECT_TRUE(MensagemDoErro([&] { b.remessa(); }).contains(QStringLiteral("pNenhum")));
    }
}
