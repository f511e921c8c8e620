// ABC Brasil code tables: return codes to types under each layout, types to
// codes with the failure for a foreign type, the descriptions and the
// reason texts by group.
#include "ABCBrasilComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// Checks the code tables in both directions under each layout, and then the texts that are found
// through them. A return code without a type falls back to toRetornoOutrasOcorrencias, but a type
// without a code fails with this message, so the two directions are not mirror images.
// Descriptions and reason texts start from a type and go through its code, which is why they share
// that failure. The layout given to the component's constructor picks the table, so the tests
// build one component per layout.
const QString kNaoSuportada = QString::fromUtf8("Tipo de Ocorrência de Retorno não suportada!");

} // namespace

TEST(ABCBrasilTabelas, CodigosDeRetornoPorLeiaute)
{
    struct Caso {
        int codigo;
        TDARoTipoOcorrencia c240;
        TDARoTipoOcorrencia c400;
    };
    // Several codes change meaning with the layout: 25 is a write-off after protest in CNAB 240
    // but a received protest instruction in CNAB 400. The payer's answers on electronic slips are
    // 35 and 36 in one and 51 and 52 in the other, while 53 is the CIP refusal in both. 18 and 0
    // stand for codes without an entry, which fall back instead of failing.
    const Caso casos[] = {
        {1, toRetornoTituloNaoExiste, toRetornoTituloNaoExiste},
        {6, toRetornoLiquidado, toRetornoLiquidado},
        {10, toRetornoBaixadoInstAgencia, toRetornoBaixadoInstAgencia},
        {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoLiquidadoEmCartorio},
        {22, toRetornoRetiradoDeCartorio, toRetornoRetiradoDeCartorio},
        {24, toRetornoRetiradoDeCartorio, toRetornoCustasCartorio},
        {25, toRetornoBaixaPorProtesto, toRetornoRecebimentoInstrucaoProtestar},
        {26, toRetornoInstrucaoRejeitada, toRetornoRecebimentoInstrucaoSustarProtesto},
        {30, toRetornoAlteracaoDadosRejeitados, toRetornoAlteracaoDadosRejeitados},
        {35, toRetornoTituloDDAReconhecidoPagador, toRetornoOutrasOcorrencias},
        {36, toRetornoTituloDDANaoReconhecidoPagador, toRetornoOutrasOcorrencias},
        {37, toRetornoTituloDDARecusadoCIP, toRetornoOutrasOcorrencias},
        {51, toRetornoOutrasOcorrencias, toRetornoTituloDDAReconhecidoPagador},
        {52, toRetornoOutrasOcorrencias, toRetornoTituloDDANaoReconhecidoPagador},
        {53, toRetornoTituloDDARecusadoCIP, toRetornoTituloDDARecusadoCIP},
        {94, toRemessaAlterarVencSustarProtesto, toRemessaAlterarVencSustarProtesto},
        {96, toRemessaAlterarSeuNumero, toRemessaAlterarSeuNumero},
        {98, toRetornoConfirmacaoAlteracaoJurosMora, toRetornoConfirmacaoAlteracaoJurosMora},
        {18, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
        {0, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
    };
    BoletoABCBrasil b240(c240);
    BoletoABCBrasil b400(c400);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(b240.abc().CodOcorrenciaToTipo(c.codigo), c.c240);
        EXPECT_EQ(b400.abc().CodOcorrenciaToTipo(c.codigo), c.c400);
    }
}

TEST(ABCBrasilTabelas, TiposParaCodigosPorLeiaute)
{
    struct Caso {
        TDARoTipoOcorrencia tipo;
        const char* c240; // empty: the type fails under the layout
        const char* c400;
    };
    // The way back can lose the original code: under CNAB 240 both 37 and 53 read as
    // toRetornoTituloDDARecusadoCIP, which always writes 53. toRetornoOutrasOcorrencias has no
    // code at all, so an unknown occurrence cannot be turned back into the number it came from.
    const Caso casos[] = {
        {toRemessaAlterarSeuNumero, "96", "96"},
        {toRetornoBaixaAutomatica, "09", "09"},
        {toRetornoBaixaPorProtesto, "25", ""},
        {toRetornoCustasCartorio, "", "24"},
        {toRetornoInstrucaoRejeitada, "26", ""},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, "17", ""},
        {toRetornoLiquidadoEmCartorio, "", "17"},
        {toRetornoRecebimentoInstrucaoProtestar, "19", "25"},
        {toRetornoRecebimentoInstrucaoSustarProtesto, "20", "26"},
        {toRetornoTituloDDARecusadoCIP, "53", "53"},
        {toRetornoVencimentoAlterado, "14", "14"},
        {toRetornoOutrasOcorrencias, "", ""},
        {toRetornoLiquidadoParcialmente, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(NomeValor(c.tipo).toStdString());
        // Plain c240 and c400 are the layouts, c.c240 and c.c400 the expected codes of the row.
        // Each pair gets a new component, because the layout is fixed when it is built.
        for (const auto& [layout, esperado] : {std::pair{c240, c.c240}, std::pair{c400, c.c400}}) {
            BoletoABCBrasil b(layout);
            if (*esperado == '\0')
                EXPECT_EQ(MensagemDoErro([&] { b.abc().TipoOcorrenciaToCod(c.tipo); }), kNaoSuportada);
            else
                EXPECT_EQ(b.abc().TipoOcorrenciaToCod(c.tipo), QString::fromLatin1(esperado));
        }
    }
}

// The types the bank's own codes give read back to those codes, so that a
// return of such an occurrence with reasons is read to the end.
TEST(ABCBrasilTabelas, TiposDosCodigosDoBancoTemCodigo)
{
    // Under CNAB 240 both 22 and 24 read as toRetornoRetiradoDeCartorio and the way back gives 24;
    // under CNAB 400, where 24 is toRetornoCustasCartorio, it gives 22.
    const std::tuple<TDARoTipoOcorrencia, const char*, const char*> casos[] = {
        {toRetornoBaixadoInstAgencia, "10", "10"},
        {toRetornoProtestado, "15", "15"},
        {toRetornoTituloJaBaixado, "16", "16"},
        {toRetornoEncaminhadoACartorio, "21", "21"},
        {toRetornoRetiradoDeCartorio, "24", "22"},
        {toRetornoTituloDDAReconhecidoPagador, "35", "51"},
        {toRetornoTituloDDANaoReconhecidoPagador, "36", "52"},
    };
    for (const auto& [tipo, c240, c400] : casos) {
        SCOPED_TRACE(NomeValor(tipo).toStdString());
        // The names bound by the loop hide the layouts c240 and c400, so the layouts need the
        // enum's name here; plain c240 would be the expected text.
        BoletoABCBrasil b240(TDARoLayoutRemessa::c240);
        BoletoABCBrasil b400(TDARoLayoutRemessa::c400);
        EXPECT_EQ(b240.abc().TipoOcorrenciaToCod(tipo), QString::fromLatin1(c240));
        EXPECT_EQ(b400.abc().TipoOcorrenciaToCod(tipo), QString::fromLatin1(c400));
    }
    // Codes without a text of their own describe as empty.
    BoletoABCBrasil b(c240);
    EXPECT_EQ(b.abc().TipoOcorrenciaToDescricao(toRetornoProtestado), QString());
}

TEST(ABCBrasilTabelas, DescricoesSeguemOCodigo)
{
    BoletoABCBrasil b240(c240);
    BoletoABCBrasil b400(c400);
    EXPECT_EQ(b240.abc().TipoOcorrenciaToDescricao(toRetornoTituloNaoExiste), QString::fromUtf8("01-Título Não Existe"));
    EXPECT_EQ(b240.abc().TipoOcorrenciaToDescricao(toRemessaAlterarSeuNumero),
              QString::fromUtf8("96-Confirma Recebimento de Instrução de Alteração do ‘Seu Número’"));
    EXPECT_EQ(b240.abc().TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoSustarProtesto),
              QString::fromUtf8("20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"));
    // The text belongs to the code, not to the type: the type speaks of registry costs, but its
    // code is 24 and the text of 24 is what comes out. The same holds for 26 below, while in CNAB
    // 240 the type of that case has code 20 and another text.
    EXPECT_EQ(b400.abc().TipoOcorrenciaToDescricao(toRetornoCustasCartorio),
              QString::fromUtf8("24-Retirada de Cartório e Manutenção em Carteira"));
    EXPECT_EQ(b400.abc().TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoSustarProtesto),
              QString::fromUtf8("26-Instrução Rejeitada"));
    EXPECT_EQ(b400.abc().TipoOcorrenciaToDescricao(toRetornoConfirmacaoAlteracaoJurosMora),
              QString::fromUtf8("98-Confirma Recebimento de Instrução de Alteração de Mora"));
    // A type without a code is an error, whereas a type with a code but no text, such as
    // toRetornoProtestado, gives an empty string.
    EXPECT_EQ(MensagemDoErro([&] { b240.abc().TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias); }), kNaoSuportada);
}

TEST(ABCBrasilTabelas, MotivosPorGrupo)
{
    struct Caso {
        TDARoLayoutRemessa layout;
        TDARoTipoOcorrencia tipo;
        const char* motivo;
        const char* texto;
    };
    // The occurrence picks the group and the reason is looked up inside it, so 01 is an invalid
    // bank on a refused entry but a statement fee among the charges. A reason missing from its
    // group gives an empty text, and so does 1, which is not padded to 01. An occurrence without a
    // group, such as toRetornoAlteracaoUsoCedente, gives the reason itself followed by the general
    // text. The CNAB 400 row with 05 gets a rejection text because its type has code 26 there, the
    // code of a rejected instruction in CNAB 240.
    const Caso casos[] = {
        {c240, toRetornoRegistroRecusado, "01", "BANCO INVÁLIDO"},
        {c240, toRetornoRegistroRecusado, "41", "PEDIDO DE CANCEL/SUSTAÇÃO  P/ TÍTULO SEM INSTRUÇÃO"},
        {c240, toRetornoRegistroRecusado, "87", "EXCEDE PRAZO MÁXIMO ENTRE EMISSÃO E VENCTO"},
        {c240, toRetornoRegistroRecusado, "AB", "SERVIÇO DE \"0\" OU \"5\" E BANCO COBRADOR <> ZEROS"},
        {c240, toRetornoRegistroRecusado, "HD", "TÍTULO COM ACEITE"},
        {c240, toRetornoRegistroRecusado, "77", ""},
        {c240, toRetornoRegistroRecusado, "1", ""},
        {c240, toRetornoInstrucaoRejeitada, "DP", "DATA DEREFERÊNCIA MENOR QUE DATA DE EMISSÃO DO TÍTULO"},
        {c240, toRetornoAlteracaoDadosRejeitados, "G1", "ENDEREÇO DO SACADOR INCOMPLETO ( LEI 12.039)"},
        {c400, toRetornoRecebimentoInstrucaoSustarProtesto, "05", "CÓDIGO DE MOVIMENTO INVÁLIDO"},
        {c240, toRetornoDebitoTarifas, "01", "Tarifa de Extrato de Posição"},
        {c240, toRetornoDebitoTarifas, "99", "Tarifa Sobre Instruções de Protesto/Sustação – Mês anterior"},
        {c240, toRetornoDebitoTarifas, "14", ""},
        {c240, toRetornoLiquidado, "15", "Título Excluído"},
        {c240, toRetornoBaixaAutomatica, "09", "Comandada Banco"},
        {c400, toRetornoLiquidadoEmCartorio, "08", "Em Cartório"},
        {c240, toRetornoLiquidadoAposBaixaOuNaoRegistro, "16", ""},
        {c240, toRetornoAlteracaoUsoCedente, "05", "05 - Outros Motivos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.motivo);
        BoletoABCBrasil b(c.layout);
        EXPECT_EQ(b.abc().CodMotivoRejeicaoToDescricaoTexto(c.tipo, QString::fromLatin1(c.motivo)),
                  QString::fromUtf8(c.texto));
    }
    BoletoABCBrasil b(c240);
    // The missing code stops the lookup even though 01 is a known reason in other groups.
    EXPECT_EQ(MensagemDoErro([&] { b.abc().CodMotivoRejeicaoToDescricaoTexto(toRetornoOutrasOcorrencias, "01"); }),
              kNaoSuportada);
}
