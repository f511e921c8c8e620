// Citibank slip fields and occurrence tables.
#include "CitiBankComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// The digit is 11 minus the remainder of the weighted sum divided by 11: a sum of 30 leaves 8 and
// gives 3, and 32 leaves 10 and gives 1. Remainders 0 and 1 would give 11 and 10, which do not fit
// in one character, hence the "0". The last case is long enough for the weights to wrap.
TEST(CitiBankCampos, DigitoDoNossoNumero)
{
    BoletoCitiBank b;
    struct Caso {
        const char* nossoNumero;
        const char* digito;
    };
    // Weights 2 to 9 from the right, again from 2 after 9; remainders 0 and
    // 1 give "0".
    const Caso casos[] = {
        {"00000001234", "3"}, // 4x2 + 3x3 + 2x4 + 1x5 = 30, remainder 8
        {"00000001235", "1"}, // 32, remainder 10
        {"00000000011", "6"}, // 5, remainder 5
        {"00000000006", "0"}, // 12, remainder 1
        {"00000000000", "0"}, // remainder 0
        {"12345678901", "0"}, // 254 (weights 2..9, 2, 3, 4), remainder 1
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        // The other data stay the same, so only the title number can change the digit.
        TDARoTitulo& t = b.titulo(QString::fromLatin1(c.nossoNumero), QStringLiteral("D"), Dia(2025, 3, 10), "1,00");
        EXPECT_EQ(b.citi().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    }
}

TEST(CitiBankCampos, CodigoDeBarrasLinhaDigitavelECamposImpressos)
{
    BoletoCitiBank b;
    TDARoTitulo& t = b.titulo(QStringLiteral("00000001234"), QStringLiteral("PED0001"), Dia(2025, 3, 10), "1000,00");
    // "3", wallet 001, characters 2 to 10 of the account as stored (zeros in
    // front to 12) with its digit, nosso número and digit.
    EXPECT_EQ(b.boleto.Cedente().Conta(), QStringLiteral("000123456789"));
    // The account went in as 0123456789 and is held with twelve digits, so characters 2 to 10 are
    // 001234567; its final 89 and its digit 5 stay out of the barcode. With "3", the wallet and
    // the twelve characters of nosso número and digit, this makes 1 + 3 + 9 + 12 = 25, the full
    // width of the free field.
    EXPECT_EQ(b.citi().DefineCampoLivreCodigoBarras(t), QStringLiteral("3001001234567000000012343"));
    // Factor 1016 (10/03/2025, after the 2025 restart), general digit 1.
    const QString barras = b.boleto.Banco().MontarCodigoBarras(t);
    // In parts: bank 745, currency 9, general digit 1, factor 1016, amount 0000100000 in cents,
    // then the free field. The other 43 digits, weighted 2 to 9 from the right, sum to 418 = 38 x
    // 11; remainder 0 becomes 1 here, while in the nosso número digit it becomes 0.
    EXPECT_EQ(barras, QStringLiteral("74591101600001000003001001234567000000012343"));
    // The typed line carries the same digits in another order: the free field is cut into 5, 10
    // and 10, each block closed by its own digit (4, 4 and 0), and the general digit, factor and
    // amount go to the end.
    EXPECT_EQ(b.boleto.Banco().MontarLinhaDigitavel(barras, &t),
              QStringLiteral("74593.00104 01234.567004 00000.123430 1 10160000100000"));
    EXPECT_EQ(b.boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("00000001234-3"));

    // The separators appear only with a digit.
    EXPECT_EQ(b.citi().MontarCampoCodigoCedente(t), QStringLiteral("00120/000123456789-5"));
    // Five characters fill the agency, so no zero is put in front as in 00120, and its digit X
    // brings a hyphen. The blank account digit loses the hyphen but is still written, so the text
    // ends in a space.
    b.boleto.Cedente().SetAgencia(QStringLiteral("12345"));
    b.boleto.Cedente().SetAgenciaDigito(QStringLiteral("X"));
    b.boleto.Cedente().SetContaDigito(QStringLiteral(" "));
    EXPECT_EQ(b.citi().MontarCampoCodigoCedente(t), QStringLiteral("12345-X/000123456789 "));
}

TEST(CitiBankCampos, ConstantesDoBanco)
{
    BoletoCitiBank b;
    TDARoBancoCitiBank& c = b.citi();
    EXPECT_EQ(c.Numero(), 745);
    EXPECT_EQ(c.Digito(), 5);
    EXPECT_EQ(c.Nome(), QStringLiteral("CITIBANK"));
    // Eleven leaves out the check digit, which is calculated from the number.
    EXPECT_EQ(c.TamanhoMaximoNossoNum(), 11);
    EXPECT_EQ(c.TamanhoAgencia(), 5);
    EXPECT_EQ(c.TamanhoConta(), 12);
    EXPECT_EQ(c.TamanhoCarteira(), 3);
    // The total starts at zero and grows as CNAB 240 titles are written.
    EXPECT_EQ(c.ValorTotalDocs(), Currency());
}

TEST(CitiBankTabelas, OcorrenciasPorCodigo)
{
    BoletoCitiBank b;
    TDARoBancoCitiBank& c = b.citi();
    struct Linha {
        // This is the code a return brings, while cod is the one its type gives back. They differ
        // for 18, which shares a type with 10, and for 95, which shares one with 31, so the two
        // conversions are not exact inverses.
        int codigo;
        TDARoTipoOcorrencia tipo;
        const char* cod;
        const char* descricao;
    };
    const Linha tabela[] = {
        {2, toRetornoRegistroConfirmado, "02", "02 - Entrada Confirmada"},
        {3, toRetornoRegistroRecusado, "03", "03 - Transacao Rejeitada"},
        {6, toRetornoLiquidado, "06", "06 - Liquidacao / Pagamento"},
        {7, toRetornoDescontoConcedido, "07", "07 - Desconto Concedido"},
        {10, toRetornoBaixadoPorDevolucao, "10", "10 - Baixa / Devolucao"},
        {18, toRetornoBaixadoPorDevolucao, "10", "10 - Baixa / Devolucao"},
        {11, toRetornoTituloEmSer, "11", "11 - Em Ser (a vencer)"},
        {12, toRetornoAbatimentoConcedido, "12", "12 - Abatimento Concedido"},
        {14, toRetornoVencimentoAlterado, "14", "14 - Vencimento e/ou Valor Alterado"},
        {15, toRetornoLiquidadoEmCartorio, "15", "15 - Pago em Cartorio"},
        {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17", "17 - Liquidacao apos Baixa"},
        {19, toRetornoConfInstrucaoProtesto, "19", "19 - Confirmacao Instrucao de Protesto"},
        {20, toRetornoConfInstrucaoSustacaoProtesto, "20", "20 - Confirmacao Sustacao de Protesto"},
        {21, toRetornoConfRecPedidoExclusaoNegativacao, "21", "21 - Confirmacao Exclusao Serasa"},
        {22, toRetornoConfRecPedidoNegativacao, "22", "22 - Titulo Enviado para Negativacao"},
        {23, toRetornoEncaminhadoACartorio, "23", "23 - Titulo Enviado a Cartorio"},
        {26, toRetornoInstrucaoRejeitada, "26", "26 - Instrucao Rejeitada"},
        {29, toRetornoAlegacaoDoSacado, "29", "29 - Alegacao do Sacado"},
        {31, toRetornoConfEntradaNegativacao, "31", "31 - Titulo Negativado na Serasa"},
        {95, toRetornoConfEntradaNegativacao, "31", "31 - Titulo Negativado na Serasa"},
        {34, toRetornoRetiradoDeCartorio, "34", "34 - Titulo Retirado de Cartorio"},
        {51, toRetornoCustasCartorioDistribuidor, "51", "51 - Custa de Distribuicao"},
        {52, toRetornoCustasSustacao, "52", "52 - Custa de Sustacao"},
        {53, toRetornoCustasProtesto, "53", "53 - Custa de Protesto"},
    };
    for (const Linha& l : tabela) {
        SCOPED_TRACE(l.codigo);
        EXPECT_EQ(c.CodOcorrenciaToTipo(l.codigo), l.tipo);
        EXPECT_EQ(c.TipoOcorrenciaToCod(l.tipo), QString::fromLatin1(l.cod));
        EXPECT_EQ(c.TipoOcorrenciaToDescricao(l.tipo), QString::fromLatin1(l.descricao));
    }
    // A code the table lacks reads as a registration (never as a payment);
    // a type it lacks has no code and no text.
    EXPECT_EQ(c.CodOcorrenciaToTipo(99), toRemessaRegistrar);
    EXPECT_EQ(c.CodOcorrenciaToTipo(48), toRemessaRegistrar);
    EXPECT_EQ(c.TipoOcorrenciaToCod(toRetornoBaixaSimples), QString());
    EXPECT_EQ(c.TipoOcorrenciaToDescricao(toRetornoBaixaSimples), QString());
    // Every command is "01" and rejection reasons have no text.
    EXPECT_EQ(c.TipoOcorrenciaToCodRemessa(toRemessaBaixar), QStringLiteral("01"));
    EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 12), QString());
}
