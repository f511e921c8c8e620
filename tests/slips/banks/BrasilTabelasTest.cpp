// Banco do Brasil code tables: occurrences per layout in both directions,
// occurrence texts, remittance commands and species, and the reason texts of
// each occurrence group with their defaults.
#include "slips/banks/DARoBancoBrasil.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::BrasilTabelas;

namespace {

// Expected texts are UTF-16 literals so that accents and dashes reach the comparison independent
// of the narrow source encoding.
QString T(const char16_t* t) { return QString::fromUtf16(t); }

// Each row is checked three ways: code to type, type to code and type to text. Only codes that
// survive the round trip can stand here; the others belong in the test that follows.
struct CasoOcorrencia {
    int codigo;
    TDARoLayoutRemessa layout;
    TDARoTipoOcorrencia tipo;
    const char16_t* texto;
};

TEST(BrasilTabelas, OcorrenciasIdaEVolta)
{
    // Texts are compared character by character. The CNAB 240 rows use a spaced en dash and the
    // CNAB 400 rows a plain hyphen, but 86 has the en dash in CNAB 400 as well, so the separator
    // cannot be derived from the layout.
    const CasoOcorrencia casos[] = {
        {2, c240, toRetornoRegistroConfirmado, u"02 – Entrada confirmada"},
        {3, c240, toRetornoRegistroRecusado, u"03 – Entrada Rejeitada"},
        {6, c240, toRetornoLiquidado, u"06 – Liquidação"},
        {17, c240, toRetornoLiquidadoSemRegistro,
         u"17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {28, c240, toRetornoDebitoTarifas, u"28 – Débito de Tarifas/Custas"},
        {50, c240, toRetornoChequePendenteCompensacao, u"50 – Título pago com cheque pendente de compensação"},
        {85, c240, toRetornoInclusaoNegativacao, u"85 – Inclusão de Negativação"},
        {2, c400, toRetornoRegistroConfirmado, u"02-Confirmação de Entrada de Título"},
        {3, c400, toRetornoComandoRecusado, u"03-Comando recusado"},
        {5, c400, toRetornoLiquidadoSemRegistro, u"05-Liquidado sem registro"},
        {6, c400, toRetornoLiquidado, u"06-Liquidação Normal"},
        {10, c400, toRetornoBaixaSolicitada, u"10-Baixa Solicitada"},
        {44, c400, toRetornoChequeDevolvido, u"44-Título pago com cheque devolvido"},
        {72, c400, toRetornoTipoCobrancaAlterado, u"72-Alteração de tipo de cobrança"},
        {86, c400, toRetornoExclusaoNegativacao, u"86 – Exclusão de Negativação"},
        {98, c400, toRetornoDebitoCustasAntecipadas, u"98-Débito de Custas Antecipadas"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(CodOcorrenciaToTipo(c.codigo, c.layout), c.tipo);
        // Codes come back as two-character text: 2 becomes "02" and 17 stays "17".
        EXPECT_EQ(TipoOcorrenciaToCod(c.tipo, c.layout), QString::number(c.codigo).rightJustified(2, u'0'));
        EXPECT_EQ(TipoOcorrenciaToDescricao(c.tipo, c.layout), T(c.texto));
    }
}

// Shows why the layout has to be passed along with the code. Numbers 17 and 23 exist in both
// layouts with different types, so a type worked out with the wrong layout looks valid and goes
// unnoticed.
TEST(BrasilTabelas, OcorrenciasQueDependemDoLeiaute)
{
    EXPECT_EQ(CodOcorrenciaToTipo(17, c240), toRetornoLiquidadoSemRegistro);
    EXPECT_EQ(CodOcorrenciaToTipo(17, c400), toRetornoLiquidadoAposBaixaOuNaoRegistro);
    EXPECT_EQ(CodOcorrenciaToTipo(23, c400), toRetornoEncaminhadoACartorio);
    EXPECT_EQ(CodOcorrenciaToTipo(23, c240), toRetornoEntradaEmCartorio);
    // Unknown codes (and remittance codes) are other occurrences, never a
    // remittance type.
    for (int codigo : {0, 1, 99, 45})
        for (TDARoLayoutRemessa layout : {c240, c400})
            EXPECT_EQ(CodOcorrenciaToTipo(codigo, layout), toRetornoOutrasOcorrencias);
    // The two directions are not inverse everywhere.
    EXPECT_EQ(CodOcorrenciaToTipo(21, c400), toRetornoRecebimentoInstrucaoAlterarNomeSacado);
    // Code 21 reads as this type, yet the type writes "02", the fallback. The code 21 is written
    // from toRetornoNomeSacadoAlterado, so reading 21 and writing the result back does not give
    // 21.
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoAlterarNomeSacado, c400), QStringLiteral("02"));
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoNomeSacadoAlterado, c400), QStringLiteral("21"));
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoTituloPagoEmCheque, c400), QStringLiteral("46"));
    // The same type has code 46 in CNAB 400 and none in CNAB 240, where it falls back to "02". As
    // "02" is also the real code of a confirmed entry, a caller cannot tell the two apart by the
    // result.
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoTituloPagoEmCheque, c240), QStringLiteral("02"));
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoBaixaAutomatica, c240), QStringLiteral("09"));
    // A type without a code of the layout takes the text of "02".
    EXPECT_EQ(TipoOcorrenciaToDescricao(toRetornoNomeSacadoAlterado, c240), T(u"02 – Entrada confirmada"));
    // The text follows the same fallback as the code, so an unlisted type reads as a confirmed
    // entry and not as an empty text.
    EXPECT_EQ(TipoOcorrenciaToDescricao(toRetornoDespesasProtesto, c240), T(u"02 – Entrada confirmada"));
}

TEST(BrasilTabelas, ComandosDeRemessaLidos)
{
    // Remittance commands have their own function and take no layout. Code 99 gives registration
    // here, the same as 1, whereas the return function gives other occurrences for 99; code 31 is
    // the one read as other occurrences.
    const std::pair<int, TDARoTipoOcorrencia> casos[] = {
        {1, toRemessaRegistrar},          {2, toRemessaBaixar},
        {6, toRemessaAlterarVencimento},  {10, toRemessaCancelarInstrucaoProtestoBaixa},
        {12, toRemessaAlterarNomeEnderecoSacado}, {31, toRemessaOutrasOcorrencias},
        {32, toRemessaCancelarDesconto},  {40, toRemessaAlterarModalidade},
        {99, toRemessaRegistrar},
    };
    for (const auto& [codigo, tipo] : casos)
        EXPECT_EQ(CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo;
}

TEST(BrasilTabelas, ComandosEEspeciesDoCnab240)
{
    EXPECT_EQ(ComandoRemessa240(toRemessaConcederDesconto), QStringLiteral("07"));
    EXPECT_EQ(ComandoRemessa240(toRemessaDispensarJuros), QStringLiteral("31"));
    // The reading test above gets this type from code 10, but CNAB 240 writes it as "01". The two
    // functions are therefore not a pair that can be used to convert back and forth.
    EXPECT_EQ(ComandoRemessa240(toRemessaCancelarInstrucaoProtestoBaixa), QStringLiteral("01"));
    EXPECT_EQ(EspecieDoc240(QStringLiteral("DM")), QStringLiteral("02"));
    EXPECT_EQ(EspecieDoc240(QStringLiteral("PC")), QStringLiteral("22"));
    // A value that is already a code passes through, so converting twice does no harm: "DM" gives
    // "02" and "02" stays "02". The next line shows that an abbreviation without a row is also
    // returned unchanged.
    EXPECT_EQ(EspecieDoc240(QStringLiteral("02")), QStringLiteral("02"));
    EXPECT_EQ(EspecieDoc240(QStringLiteral("NF")), QStringLiteral("NF"));
}

// The code is a number, so the reasons A1 to A9 are held as 101 to 109. Layout, occurrence and
// code together select the text; the code alone is not enough.
struct CasoMotivo {
    TDARoLayoutRemessa layout;
    TDARoTipoOcorrencia tipo;
    int codigo;
    const char16_t* texto;
};

TEST(BrasilTabelas, MotivosCitados)
{
    // The same code changes meaning with its group: 63 is a wrong check digit in a CNAB 400
    // refusal but an already registered title in CNAB 240. Spelling is kept as the tables have it,
    // some rows without accents. For code 15 of the exclusion request the text begins with 09, so
    // the key in a text must not be parsed to get the code back.
    const CasoMotivo casos[] = {
        {c400, toRetornoLiquidado, 1, u"01-Liquidação normal"},
        {c400, toRetornoLiquidadoSemRegistro, 5, u"05-Liquidação de título sem registro (carteira 7 tipo 4)"},
        {c400, toRetornoComandoRecusado, 1, u"01-Identificação inválida"},
        {c400, toRetornoComandoRecusado, 63, u"63-DV do nosso número inválido"},
        {c400, toRetornoComandoRecusado, 73, u"73–Numero do controle do participante inválido"},
        {c400, toRetornoComandoRecusado, 99, u"99-Outros motivos"},
        {c400, toRetornoExclusaoNegativacao, 1, u"01-Exclusão cancelada"},
        {c400, toRetornoConfirmacaoPedidoExclNegativacao, 15, u"09-Exclusão negativação recusada - motivos diversos"},
        {c400, toRetornoInclusaoNegativacao, 1, u"01-Negativação aceita no BB"},
        {c400, toRetornoConfirmacaoRecebPedidoNegativacao, 15, u"15-Negativação recusada - motivos diversos"},
        {c400, toRetornoTipoCobrancaAlterado, 0,
         u"00-Transferência de título de cobrança simples para descontada ou vice-versa"},
        {c400, toRetornoTituloPagoEmCheque, 52, u"52-Reembolso de título vendor ou descontado"},
        {c240, toRetornoLiquidado, 1, u"01-Por saldo"},
        {c240, toRetornoLiquidadoSemRegistro, 30, u"30-Liquidação no Guichê de Caixa em cheque"},
        {c240, toRetornoLiquidado, 99, u"99-Liquidado por agendamento"},
        {c240, toRetornoInclusaoNegativacao, 1, u"01-Negativação aceita no BB"},
        {c240, toRetornoDebitoTarifas, 1, u"01-Tarifa de Extrato de Posição"},
        {c240, toRetornoDebitoTarifas, 20, u"20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
        {c240, toRetornoRegistroRecusado, 1, u"01-Codigo do banco invalido"},
        {c240, toRetornoRegistroRecusado, 63, u"63-Entrada para titulo ja cadastrado"},
        {c240, toRetornoRegistroRecusado, 88, u"88-Arquivo em duplicidade"},
        {c240, toRetornoRegistroRecusado, 101, u"Rejeição da alteração do número controle do participante"},
        {c240, toRetornoRegistroRecusado, 104, u"Pagador DDA"},
        {c240, toRetornoRegistroRecusado, 105, u"Registro Rejeitado – Título já Liquidado"},
        {c240, toRetornoRegistroRecusado, 109, u"Não autoriza pagamento parcial"},
        // Second pass: write-off and entry reasons.
        {c240, toRetornoBaixaAutomatica, 0, u"00-Solicitada pelo cliente"},
        {c240, toRetornoBaixaAutomatica, 14, u"14-Protestado"},
        {c240, toRetornoBaixaAutomatica, 1, u"01-Por saldo"},
        {c240, toRetornoBaixaSolicitada, 90, u"90-Baixa automática"},
        {c240, toRetornoDebitoEmConta, 51, u"51-Acerto"},
        {c240, toRetornoRegistroConfirmado, 0, u"00-Por meio magnético"},
        {c240, toRetornoRegistroConfirmado, 18, u"18-Por alteração de carteira"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.texto).toStdString());
        // The arguments go occurrence, code, layout, which is not the field order of the rows.
        EXPECT_EQ(CodMotivoRejeicaoToDescricao(c.tipo, c.codigo, c.layout), T(c.texto));
    }
}

TEST(BrasilTabelas, ChavesEPadroesDosMotivos)
{
    // Every listed code of a group has a text that begins with the code
    // (the A1-A9 rows excepted); codes outside the list have none.
    const struct {
        TDARoLayoutRemessa layout;
        TDARoTipoOcorrencia tipo;
        std::vector<int> codigos;
        std::vector<int> fora;
    } grupos[] = {
        {c400, toRetornoLiquidadoPorConta, {1, 2, 3, 4, 5, 7, 9}, {0, 6, 8, 10}},
        {c400, toRetornoComandoRecusado, {1, 40, 77, 80, 84, 99}, {0, 78, 79, 85, 98}},
        {c400, toRetornoExclusaoNegativacao, {1, 8}, {9, 14, 16}},
        {c400, toRetornoInclusaoNegativacao, {1, 14, 15}, {0, 16}},
        {c400, toRetornoTipoCobrancaAlterado, {0, 52}, {1, 51}},
        {c240, toRetornoBaixaAutomatica, {1, 13, 30, 99, 0, 90}, {20, 98}},
        {c240, toRetornoDebitoTarifas, {1, 10, 20}, {0, 21}},
        {c240, toRetornoRegistroRecusado, {1, 30, 67, 88, 99}, {0, 68, 87, 100, 110}},
    };
    for (const auto& g : grupos) {
        for (int codigo : g.codigos) {
            SCOPED_TRACE(codigo);
            const QString texto = CodMotivoRejeicaoToDescricao(g.tipo, codigo, g.layout);
            const QString chave = g.tipo == toRetornoExclusaoNegativacao && codigo == 15
                                      ? QStringLiteral("09")
                                      : QString::number(codigo).rightJustified(2, u'0');
            // Only the key is checked here, 1 as "01" for instance; the full wording is pinned for
            // the cited rows above. An empty text fails too, as it cannot start with the key.
            EXPECT_TRUE(texto.startsWith(chave)) << texto.toStdString();
        }
        // Inside a listed group an unknown code gives an empty text and not the "Outros Motivos"
        // default, so callers have to expect an empty string. A null and an empty QString compare
        // equal in Qt.
        for (int codigo : g.fora)
            EXPECT_EQ(CodMotivoRejeicaoToDescricao(g.tipo, codigo, g.layout), QString()) << codigo;
    }
    // These texts have no numeric key in front, hence the check is just that they are not empty.
    for (int codigo = 101; codigo <= 109; ++codigo)
        EXPECT_FALSE(CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, codigo, c240).isEmpty()) << codigo;

    // Occurrences outside every group.
    EXPECT_EQ(CodMotivoRejeicaoToDescricao(toRetornoTituloEmSer, 7, c400), QStringLiteral("07 - Outros Motivos"));
    // Padding fills up to two digits but does not cut: 7 becomes "07" while 123 stays whole.
    EXPECT_EQ(CodMotivoRejeicaoToDescricao(toRetornoVencimentoAlterado, 123, c240),
              QStringLiteral("123 - Outros Motivos"));
    // Confirmed entry has texts for 0 and 18 but none for 5, and still gets the default.
    // Occurrences known only to the second pass end in "Outros Motivos", whereas a settlement
    // group leaves the text empty.
    EXPECT_EQ(CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 5, c240), QStringLiteral("05 - Outros Motivos"));
    // BaixaSolicitada is only in the second pass.
    EXPECT_EQ(CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 1, c240), QStringLiteral("01 - Outros Motivos"));
}

} // namespace
