// The common rejection reasons: the groups by occurrence type, the text for
// any other reason, and a bank's own rows over them.
#include "slips/banks/DARoMotivosRejeicaoComuns.h"

#include <QString>

#include <gtest/gtest.h>

using namespace orlavo;

// Looks up single codes by occurrence type. The same code has a different text, or none, under
// another type: 48 is a postcode error under toRetornoEntradaRejeitaCEPIrregular but falls to the
// general text under toRemessaRegistrar, which has no group.
TEST(MotivosRejeicaoComuns, CasosDaTabela)
{
    struct Caso {
        TDARoTipoOcorrencia tipo;
        int codigo;
        const char* texto;
    };
    // The fallback text shows two digits: 7 is padded to "07", while 123, 108 and 111 keep just
    // their first two, "12", "10" and "11". Codes found in a group keep the text of their row, so
    // 110 and 116 show three digits, 8 shows no number and 10 is followed by "=". Callers cannot
    // rely on reading the code back from the text.
    const Caso casos[] = {
        {toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
        {toRetornoBaixaRejeitada, 70, "70 - Outros Motivos"},
        {toRetornoBaixaRejeitada, 7, "07-Agencia\\Conta\\Digito invalidos"},
        {toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
        {toRetornoLiquidado, 1, "01 - Outros Motivos"},
        {toRetornoLiquidado, 123, "12 - Outros Motivos"},
        {toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
        {toRetornoRegistroRecusado, 0, "00 - Outros Motivos"},
        {toRetornoRegistroRecusado, 8, "Nosso numero invalido"},
        {toRetornoRegistroRecusado, 2, "02-Codigo do registro detalhe invalido"},
        {toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
        {toRetornoDebitoTarifas, 9, "09 - Outros Motivos"},
        {toRetornoDebitoTarifas, 108, "10 - Outros Motivos"},
        {toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Bradesco Expresso"},
        {toRetornoDebitoTarifas, 111, "11 - Outros Motivos"},
        {toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
        {toRetornoComandoRecusado, 94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
        {toRetornoAlteracaoOutrosDadosRejeitada, 91, "91-E-mail sacado não recebido"},
        {toRetornoEntradaRejeitaCEPIrregular, 48, "48-CEP invalido"},
        {toRetornoLiquidadoEmCartorio, 15, "15-Pago com cheque"},
        {toRetornoDesagendamentoDebitoAutomatico, 84, "84-Cancelado pelo sacado e baixado, conforme negociação"},
        {toRetornoBaixadoInstAgencia, 20, "20-Titulo baixado e transferido para desconto"},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, 15, "15-Pago com cheque"},
        {toRetornoBaixaSimples, 0, "00 - Outros Motivos"},
        {toRemessaRegistrar, 48, "48 - Outros Motivos"},
        {toRetornoLiquidado, 7, "07 - Outros Motivos"},
    };
    // The texts hold accents and a long dash, hence fromUtf8. The code is printed on failure
    // because the cases share one loop.
    for (const Caso& c : casos)
        EXPECT_EQ(MotivoRejeicaoComum(c.tipo, c.codigo), QString::fromUtf8(c.texto)) << c.codigo;
    // Answers for the type alone: a type has a group or not, whatever the code.
    EXPECT_TRUE(TemMotivosRejeicaoComuns(toRetornoDebitoTarifas));
    EXPECT_FALSE(TemMotivosRejeicaoComuns(toRetornoBaixaSimples));
}

// Guards the table against lost or extra rows, which the sampled cases above would miss. Adding or
// removing a common reason means changing the count of its group here.
TEST(MotivosRejeicaoComuns, TamanhoDosGrupos)
{
    // Every code of a group has its text; the count of codes per group.
    struct Grupo {
        TDARoTipoOcorrencia tipo;
        int codigos;
    };
    const Grupo grupos[] = {
        {toRetornoAlteracaoOutrosDadosRejeitada, 34}, {toRetornoBaixadoInstAgencia, 5},
        {toRetornoBaixadoViaArquivo, 2}, {toRetornoBaixaRejeitada, 10}, {toRetornoComandoRecusado, 37},
        {toRetornoDebitoTarifas, 103}, {toRetornoDesagendamentoDebitoAutomatico, 4},
        {toRetornoEntradaRejeitaCEPIrregular, 1}, {toRetornoLiquidado, 3},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, 2}, {toRetornoLiquidadoEmCartorio, 2},
        {toRetornoOcorrenciasDoSacado, 2}, {toRetornoRegistroConfirmado, 28}, {toRetornoRegistroRecusado, 34},
    };
    for (const Grupo& g : grupos) {
        int comTexto = 0;
        // A code counts when its text differs from the fallback for that code; the comparison adds
        // 0 or 1. Codes from 200 up are outside the loop and would not be counted.
        for (int codigo = 0; codigo < 200; ++codigo)
            comTexto += MotivoRejeicaoComum(g.tipo, codigo) != MotivoRejeicaoOutros(codigo);
        EXPECT_EQ(comTexto, g.codigos) << NomeValor(g.tipo).toStdString();
    }
}

TEST(MotivosRejeicaoComuns, LinhasDoBancoSubstituemOuAcrescentam)
{
    // One row of each kind: code 13 already has a common text and is replaced, while code 27 has
    // none under toRetornoRegistroConfirmado and is added.
    constexpr MotivoRejeicaoProprio proprios[] = {
        {toRetornoDebitoTarifas, 13, "13-Tarifa titulo pago no banco cedente"},
        {toRetornoRegistroConfirmado, 27, "27-Valor/taxa de juros mora inválido"},
    };
    EXPECT_EQ(MotivoRejeicaoComum(toRetornoDebitoTarifas, 13, proprios),
              QStringLiteral("13-Tarifa titulo pago no banco cedente"));
    // The same lookup without the bank's rows gives the common text again, so a bank's rows act
    // for the one call that passes them and do not alter the shared table.
    EXPECT_EQ(MotivoRejeicaoComum(toRetornoDebitoTarifas, 13), QStringLiteral("13-Tarifa titulo pago no Bradesco"));
    EXPECT_EQ(MotivoRejeicaoComum(toRetornoRegistroConfirmado, 27, proprios),
              QString::fromUtf8("27-Valor/taxa de juros mora inválido"));
    EXPECT_EQ(MotivoRejeicaoComum(toRetornoRegistroConfirmado, 27), QStringLiteral("27 - Outros Motivos"));
    // The other rows stay the common ones.
    EXPECT_EQ(MotivoRejeicaoComum(toRetornoDebitoTarifas, 12, proprios), QStringLiteral("12-Tarifa de registro"));
}
