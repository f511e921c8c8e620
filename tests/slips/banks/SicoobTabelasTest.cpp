// Sicoob code tables: return occurrences both ways, their texts, remittance
// commands and the three reason groups with their defaults.
#include "SicoobComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste_sicoob;

namespace {

// Turns a code into its type and back. It holds for codes that do not share their type with
// another code and whose type has a code of its own.
TEST(SicoobTabelas, OcorrenciasDeRetornoIdaEVolta)
{
    // Codes whose type maps back to the same code.
    const int reversiveis[] = {2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 17, 19, 23, 24, 25, 26, 27, 28,
                               30, 33, 37, 38, 39, 48, 50, 51, 52, 53, 54, 55, 56, 80};
    BoletoSicoob b;
    TDARoBancoSicoob& s = b.sicoob();
    for (int codigo : reversiveis) {
        SCOPED_TRACE(codigo);
        // The number is compared as two digits with a leading zero, so 2 has to come back as "02".
        EXPECT_EQ(s.TipoOcorrenciaToCod(s.CodOcorrenciaToTipo(codigo)), QStringLiteral("%1").arg(codigo, 2, 10, QChar(u'0')));
    }
}

// Two things break the round trip. Codes 21 and 99 share a type with 19 and 3, and the way back
// gives the lower one; the other types have no code of their own and fall back to "02".
TEST(SicoobTabelas, OcorrenciasQueNaoVoltamAoMesmoCodigo)
{
    struct Caso {
        int codigo;
        TDARoTipoOcorrencia tipo;
        const char* volta;
    } const casos[] = {
        {7, toRetornoRecebimentoInstrucaoConcederDesconto, "02"},
        {21, toRetornoRecebimentoInstrucaoProtestar, "19"},
        {99, toRetornoRegistroRecusado, "03"},
        {42, toRetornoRecebimentoInstrucaoAlterarTipoCobranca, "02"},
        {60, toRetornoJurosDispensados, "02"},
        {98, toRetornoProtestado, "02"},
        // unknown codes and remittance codes read from a return
        {1, toRetornoOutrasOcorrencias, "02"},
        {77, toRetornoOutrasOcorrencias, "02"},
        {0, toRetornoOutrasOcorrencias, "02"},
    };
    BoletoSicoob b;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(b.sicoob().CodOcorrenciaToTipo(c.codigo), c.tipo);
        EXPECT_EQ(b.sicoob().TipoOcorrenciaToCod(c.tipo), c.volta);
    }
}

// Return and remittance use the same numbers for different things: 1 is a registration in a
// remittance but an unknown occurrence in a return. The whole range of a two-digit code is tried,
// so a code added to the table with a remittance type is caught.
TEST(SicoobTabelas, RetornoNuncaDaTipoDeRemessa)
{
    BoletoSicoob b;
    for (int codigo = 0; codigo <= 99; ++codigo) {
        SCOPED_TRACE(codigo);
        const TDARoTipoOcorrencia tipo = b.sicoob().CodOcorrenciaToTipo(codigo);
        // The type is used as an index into the table of names, and the prefix of the name tells
        // the two families apart.
        EXPECT_TRUE(DARoEnum<TDARoTipoOcorrencia>::nomes[tipo].starts_with("toRetorno"));
    }
}

// These types have a code when written, but reading that code gives another type: 21 is read as a
// protest instruction and 98 as a protested title. The table of types to codes is therefore not
// the reverse of the one used for reading.
TEST(SicoobTabelas, TiposSemCodigoDeRetornoNoArquivo)
{
    struct Caso {
        TDARoTipoOcorrencia tipo;
        const char* codigo;
        // The text is the code, a dash and the description. For code 07 it is wholly empty,
        // without even the code, and a remittance type gets the text of the fallback code 02.
        const char* descricao;
    } const casos[] = {
        {toRetornoBaixaTransferenciaParaDesconto, "07", ""},
        {toRetornoDebitoEmConta, "20", "20-DÉBITO EM CONTA"},
        {toRetornoNomeSacadoAlterado, "21", "21-ALTERAÇÃO DE NOME DO SACADO"},
        {toRetornoEnderecoSacadoAlterado, "22", "22-ALTERAÇÃO DE ENDEREÇO SACADO"},
        {toRetornoDespesasProtesto, "96", "96-DESPESAS DE PROTESTO"},
        {toRetornoDespesasSustacaoProtesto, "97", "97-DESPESAS DE SUSTAÇÃO DE PROTESTO"},
        {toRetornoDebitoCustasAntecipadas, "98", "98-DESPESAS DE CUSTAS ANTECIPADAS"},
        {toRemessaRegistrar, "02", "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
    };
    // One component serves the whole table, as the lookups need no title and no file.
    BoletoSicoob b;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(b.sicoob().TipoOcorrenciaToCod(c.tipo), c.codigo);
        EXPECT_EQ(b.sicoob().TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.descricao));
    }
}

// Checks the texts in full, code included, so a description moved to a neighbouring code would
// show.
TEST(SicoobTabelas, DescricoesDasOcorrencias)
{
    struct Caso {
        TDARoTipoOcorrencia tipo;
        const char* descricao;
    } const casos[] = {
        {toRetornoTransferenciaCarteiraBaixa, "05-LIQUIDAÇÃO SEM REGISTRO"},
        {toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
        {toRetornoRegistroRecusado, "03-COMANDO RECUSADO"},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-LIQUIDAÇÃO APÓS BAIXA OU LIQUIDAÇÃO TÍTULO NÃO REGISTRADO"},
        {toRetornoBaixaTituloNegativadoSemProtesto,
         "54-CONFIRMAÇÃO DA INSTRUÇÃO DE BAIXA/CANCELAMENTO DE TÍTULO NEGATIVADO SEM PROTESTO"},
        {toRetornoConfirmacaoRecebPedidoNegativacao, "80-CONFIRMAÇÃO DA INSTRUÇÃO DE NEGATIVAÇÃO"},
    };
    BoletoSicoob b;
    for (const Caso& c : casos)
        EXPECT_EQ(b.sicoob().TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.descricao));
}

// Goes from code to type, and for commands that have a type of their own also back through the
// table of the CNAB 400 writer, so the two tables cannot drift apart.
TEST(SicoobTabelas, ComandosDeRemessa)
{
    struct Caso {
        int codigo;
        TDARoTipoOcorrencia tipo;
    } const casos[] = {
        {2, toRemessaBaixar}, {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
        {6, toRemessaAlterarVencimento}, {8, toRemessaAlterarNumeroControle}, {9, toRemessaProtestar},
        {10, toRemessaCancelarInstrucaoProtestoBaixa}, {11, toRemessaDispensarJuros},
        {12, toRemessaAlterarDadosPagador}, {31, toRemessaOutrasOcorrencias},
        {34, toRemessaBaixaporPagtoDiretoCedente}, {1, toRemessaRegistrar}, {45, toRemessaRegistrar},
    };
    BoletoSicoob b;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(b.sicoob().CodOcorrenciaToTipoRemessa(c.codigo), c.tipo);
        // The CNAB 400 writer uses the same codes (31 also for other data changes).
        if (c.tipo != toRemessaRegistrar) {
            EXPECT_EQ(SicoobTabelas::ComandoRemessa400(c.tipo), QStringLiteral("%1").arg(c.codigo, 2, 10, QChar(u'0')));
        }
    }
    // One-way: 31 is read as toRemessaOutrasOcorrencias, though this type is written with the same
    // code.
    EXPECT_EQ(SicoobTabelas::ComandoRemessa400(toRemessaAlterarOutrosDados), "31");
    EXPECT_EQ(SicoobTabelas::ComandoRemessa400(toRemessaRegistrar), "01");
}

// The occurrence chooses the group and the reason is then looked up in it. Reason 1 is "Código do
// Banco Inválido" for a refusal, "Por Saldo" for a settlement, "Tarifa de Extrato de Posição" for
// a fee and empty for an occurrence outside the groups.
TEST(SicoobTabelas, MotivosPorGrupo)
{
    struct Caso {
        TDARoTipoOcorrencia tipo;
        // A reason without a text gives its number and " - Outros Motivos". The number has at
        // least two digits, so 0 becomes "00" among the fees while 100 stays as it is. Among the
        // refusals 0 has a text of its own, without a number.
        int motivo;
        const char* descricao;
    } const casos[] = {
        {toRetornoRegistroRecusado, 0, "Outros Motivos"},
        {toRetornoRegistroRecusado, 1, "Código do Banco Inválido"},
        {toRetornoRegistroRecusado, 8, "Nosso Número Inválido"},
        {toRetornoInstrucaoRejeitada, 63, "Entrada para Título já Cadastrado"},
        {toRetornoAlteracaoDadosRejeitados, 89,
         "e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto ‘90’= e-mail devolvido - caixa postal cheia"},
        {toRetornoRegistroConfirmado, 105, "Registro Rejeitado – Título já Liquidado"},
        {toRetornoRegistroRecusado, 109, "Não autoriza pagamento parcial"},
        {toRetornoRegistroRecusado, 201, "Autoriza recebimento parcial"},
        {toRetornoRegistroRecusado, 205, "Valor Mínimo/Percentual Inválido"},
        {toRetornoRegistroRecusado, 90, "90 - Outros Motivos"},
        {toRetornoRegistroRecusado, 100, "100 - Outros Motivos"},
        {toRetornoLiquidado, 1, "Por Saldo"},
        {toRetornoLiquidado, 3, "Liquidação no Guichê de Caixa em Dinheiro"},
        {toRetornoBaixaSimples, 9, "Comandada Banco"},
        {toRetornoBaixaPorProtesto, 15, "Título Excluído"},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, 33, "Liquidação na Internet (Home banking)"},
        {toRetornoTransferenciaCarteira, 37, "Liquidado por meio de Central de Atendimento (Telefone)"},
        {toRetornoLiquidado, 20, "20 - Outros Motivos"},
        {toRetornoLiquidado, 5, "Compensação Convencional"},
        {toRetornoDebitoTarifas, 1, "Tarifa de Extrato de Posição"},
        {toRetornoDebitoTarifas, 8, "Custas de Protesto"},
        {toRetornoDebitoTarifas, 20, "Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco"},
        {toRetornoDebitoTarifas, 7, "Tarifa de Envio de Duplicata ao Pagador"},
        {toRetornoDebitoTarifas, 21, "21 - Outros Motivos"},
        {toRetornoDebitoTarifas, 0, "00 - Outros Motivos"},
        {toRetornoTituloEmSer, 1, ""},
        {toRetornoOutrasOcorrencias, 8, ""},
    };
    BoletoSicoob b;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.motivo);
        EXPECT_EQ(b.sicoob().CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), QString::fromUtf8(c.descricao));
    }
}

// Counts the codes with their own text, so a line lost from the long table fails the test even
// when no other case names that reason.
TEST(SicoobTabelas, GrupoDeRejeicaoCobreTodosOsMotivosDaTabela)
{
    // 0-89, 91-99, 101-109 and 201-205 all have their own text.
    BoletoSicoob b;
    int comTexto = 0;
    // 205 is the highest reason in the table. The gaps, 90, 100 and 110 to 200, are passed through
    // too and must not count.
    for (int motivo = 0; motivo <= 205; ++motivo) {
        const QString texto = b.sicoob().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, motivo);
        // The blank and dash before the words matter: reason 0 reads just "Outros Motivos", which
        // is its own text, and is counted.
        if (!texto.endsWith(QStringLiteral(" - Outros Motivos")))
            ++comTexto;
    }
    // 90 for 0-89, 9 for 91-99, 9 for 101-109 and 5 for 201-205 make 113.
    EXPECT_EQ(comTexto, 113);
}

} // namespace
