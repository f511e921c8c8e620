// Banco Mercantil slip fields and code tables: digit and nosso-número field by
// modality, barcode free field, printed fields, occurrences both ways and the
// remittance commands.
#include "MercantilComum.h"

#include <gtest/gtest.h>

#include <vector>

namespace orlavo::teste_mercantil {
namespace {

// The long field is the agency 0057, the modality, "01", the number filled to six digits and the
// check digit. The expected digits follow a modulus 11 with weights 2 to 9 from the right over all
// that precedes them: 4567 under 22 sums 143, remainder 0, digit 0, while under 33 it sums 148,
// remainder 5, digit 6. A change of modality therefore changes the digit too.
TEST(MercantilCampos, DigitoECampoDoNossoNumeroPorModalidade)
{
    struct Caso {
        const char* modalidade;
        const char* nossoNumero;
        const char* campo;
        const char* impresso;
    };
    // An empty modality and the one-digit "3" both give 22, while " 33 " with blanks around it
    // still counts as 33. The rows name Caso because auto deduction can't work from nested bare
    // braces.
    for (const Caso& c : {Caso{"", "4567", "005722010045670", "22010045670"},
                          Caso{"33", "4567", "005733010045676", "33010045676"},
                          Caso{"3", "125", "005722010001258", "22010001258"},
                          Caso{" 33 ", "123", "005733010001237", "33010001237"}}) {
        // A new slip for each row keeps the modality and title of one row out of the next.
        BoletoMercantil b;
        b.boleto.Cedente().SetModalidade(QString::fromLatin1(c.modalidade));
        TDARoTitulo& t = b.titulo(QString::fromLatin1(c.nossoNumero), QStringLiteral("1"), Dia(2025, 3, 10), "150,00");
        EXPECT_EQ(b.mercantil().MontarNossoNumeroComDigito(t), QString::fromLatin1(c.campo)) << c.modalidade;
        // The printed form is the same field without its four agency digits, check digit included.
        EXPECT_EQ(b.boleto.Banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.impresso)) << c.modalidade;
    }
}

// The assignor code "12345" is filled on the right with "0" to 9 in the free field.
TEST(MercantilCampos, CodigoDeBarrasComOuSemDesconto)
{
    struct Caso {
        const char* desconto;
        const char* barras;
    };
    // Only the last digit of the free field tells the two cases apart, 2 without a discount and 0
    // with one; the amount stays 0000015000. The general digit in position 5 moves with it: the
    // weighted sum is 573 without the discount, remainder 1, and 11 - 1 = 10 is written as 1; with
    // it the sum is 569, remainder 8, digit 3. The due date gives the factor 1016.
    for (const Caso& c : {Caso{"0", "38991101600000150000057220100456701234500002"},
                          Caso{"5,00", "38993101600000150000057220100456701234500000"}}) {
        BoletoMercantil b;
        TDARoTitulo& t = b.titulo(QStringLiteral("4567"), QStringLiteral("1"), Dia(2025, 3, 10), "150,00");
        t.SetValorDesconto(Reais(c.desconto));
        EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t), QString::fromLatin1(c.barras)) << c.desconto;
    }
}

TEST(MercantilCampos, CodigoDoCedenteImpresso)
{
    BoletoMercantil b;
    TDARoTitulo& t = b.titulo(QStringLiteral("1"), QStringLiteral("1"), Dia(2025, 3, 10), "1,00");
    // Here the assignor code stands as it was given, without the zeros the barcode adds.
    EXPECT_EQ(b.boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("0057-1/12345"));
}

// One row serves three lookups, so the description carries its two-digit code and dash as part of
// the expected text.
struct Linha {
    int codigo;
    TDARoTipoOcorrencia tipo;
    const char* descricao;
};

// Each type may stand in one row only: the way back from type to code gives a single answer, so a
// second code for the same type would fail there.
const std::vector<Linha> kOcorrencias = {
    {2, toRetornoRegistroConfirmado, "02-Entrada confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada rejeitada"},
    {4, toRetornoBaixaTransferenciaParaDesconto, "04-Transferência de contrato"},
    {6, toRetornoLiquidado, "06-Liquidado"},
    {9, toRetornoBaixaAutomatica, "09-Baixa Automática"},
    {10, toRetornoBaixadoViaArquivo, "10-Baixa pedido do cedente"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento/Desconto concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento/Desconto cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Alteração de vencimento"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidado em cartório"},
    {16, toRetornoChequePendenteCompensacao, "16-Liquidado com cheque a compensar"},
    {19, toRetornoProtestado, "19-Alteração de instrução protesto"},
    {22, toRetornoAlteracaoSeuNumero, "22-Alteração de seu número"},
    {23, toRetornoDebitoEmConta, "23-Liquidado por débito em conta"},
    {24, toRetornoLiquidadoPorConta, "24-Liquidado pelo Banco Correspondente"},
    {31, toRetornoBaixadoFrancoPagamento, "31-Baixa franco de pagamento"},
    {55, toRetornoAlteracaoInstrucao, "55-Instrução codificada"},
    {56, toRetornoSustacaoSolicitada, "56-Sustar protesto e manter em carteira"},
    {65, toRetornoSegundaViaInstrumentoProtesto, "65-Emissão de Segunda via de aviso"},
    {83, toRetornoTarifaInstrucao, "83-Cobrança automática de tarifas"},
    {85, toRetornoBaixaPorProtesto, "85-Baixa de título protestado"},
};

TEST(MercantilTabelas, OcorrenciasNosDoisSentidos)
{
    BoletoMercantil b;
    TDARoBancoClass& banco = b.boleto.Banco().BancoClass();
    for (const Linha& l : kOcorrencias) {
        EXPECT_EQ(banco.CodOcorrenciaToTipo(l.codigo), l.tipo) << l.codigo;
        // The code goes back as two-digit text, so 2 is expected as "02".
        EXPECT_EQ(banco.TipoOcorrenciaToCod(l.tipo), QString::number(l.codigo).rightJustified(2, u'0'));
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(l.tipo), QString::fromUtf8(l.descricao));
    }
    // Codes and types outside the table give neutral answers rather than an exception. The
    // comparison with QString() holds for a null or an empty text alike.
    EXPECT_EQ(banco.CodOcorrenciaToTipo(77), toTipoOcorrenciaNenhum);
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QString());
    // With no code for the type, the prefix is still written, as zero, and no text follows the
    // dash.
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("00-"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 1), QString());
}

TEST(MercantilTabelas, ComandosDeRemessa)
{
    struct Caso {
        int codigo;
        TDARoTipoOcorrencia tipo;
        const char* escrito; // the code the detail writer sends for the type
    };
    // The two directions aren't inverses: 7, 10, 34 and 90 are each read as a type of their own,
    // yet all are written "01", the same as a registration.
    for (const Caso& c : {Caso{2, toRemessaBaixar, "02"}, Caso{4, toRemessaConcederAbatimento, "04"},
                          Caso{5, toRemessaCancelarAbatimento, "05"}, Caso{6, toRemessaAlterarVencimento, "06"},
                          Caso{7, toRemessaAlterarUsoEmpresa, "01"}, Caso{9, toRemessaProtestar, "09"},
                          Caso{10, toRemessaNaoProtestar, "01"},
                          Caso{18, toRemessaCancelarInstrucaoProtestoBaixa, "18"},
                          Caso{19, toRemessaCancelarInstrucaoProtesto, "19"},
                          Caso{31, toRemessaOutrasOcorrencias, "31"},
                          Caso{34, toRemessaBaixaporPagtoDiretoCedente, "01"},
                          Caso{90, toRemessaOutrasAlteracoes, "01"}, Caso{1, toRemessaRegistrar, "01"}}) {
        EXPECT_EQ(MercantilTabelas::CodOcorrenciaToTipoRemessa(c.codigo), c.tipo) << c.codigo;
        EXPECT_EQ(MercantilTabelas::ComandoRemessa400(c.tipo), QString::fromLatin1(c.escrito)) << c.codigo;
    }
    // Code 8 is read as a registration, while the control number change is written "08". No single
    // row could hold both, so they are checked apart from the table.
    EXPECT_EQ(MercantilTabelas::CodOcorrenciaToTipoRemessa(8), toRemessaRegistrar);
    EXPECT_EQ(MercantilTabelas::ComandoRemessa400(toRemessaAlterarNumeroControle), QStringLiteral("08"));
}

} // namespace
} // namespace orlavo::teste_mercantil
