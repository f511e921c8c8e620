// Bradesco code tables: return occurrences of both layouts in both
// directions, and the remittance command codes.
#include "slips/banks/DARoBancoBradesco.h"

#include <span>

namespace orlavo::BradescoTabelas {

namespace {

// One row serves both directions, code to type and type to code and text, so adding an occurrence
// is a single edit.
struct Ocorrencia {
    int codigo;
    TDARoTipoOcorrencia tipo;
    // Empty for a code that is only read (its type gives back another code).
    const char* texto;
};

// Rows of both layouts.
constexpr Ocorrencia kAmbos[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {11, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {23, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {66, toRetornoLiquidado, ""},
    {73, toRetornoConfirmacaoRecebPedidoNegativacao, "73-Confirmação Recebimento Pedido de Negativação"},
};

// Return codes that hold for CNAB 240. None of them appears in kAmbos, but several also exist in
// k400 with another meaning: 24 is a withdrawal from the notary's office here and an irregular CEP
// there. A row may move to kAmbos only if both layouts agree on its code and type.
constexpr Ocorrencia k240[] = {
    {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {15, toRetornoBaixadoFrancoPagamento, "15-Franco de Pagamento"},
    {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, toRetornoComandoRecusado, "26-Instrução Rejeitada"},
    {27, toRetornoRecebimentoInstrucaoAlterarDados, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {33, toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {36, toRetornoConfirmacaoEmailSMS, "36-Confirmação de Envio de E-mail/SMS"},
    {37, toRetornoEmailSMSRejeitado, "37-Envio de E-mail/SMS Rejeitado"},
    {38, toRetornoAlterarPrazoLimiteRecebimento, "38-Confirmação de Alteração do Prazo Limite de Recebimento"},
    {39, toRetornoDispensarPrazoLimiteRecebimento, "39-Confirmação de Dispensa de Prazo Limite de Recebimento"},
    {40, toRetornoAlteracaoSeuNumero, "40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario"},
    {41, toRetornoAcertoControleParticipante, "41-Confirmação da Alteração do Número Controle do Participante"},
    {42, toRetornoRecebimentoInstrucaoAlterarNomeSacado, "42-Confirmação da Alteração dos Dados do Pagador"},
    {43, toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Beneficiário Final"},
    {44, toRetornoChequeDevolvido, "44-Título Pago com Cheque Devolvido"},
    {45, toRetornoChequeCompensado, "45-Título Pago com Cheque Compensado"},
    {46, toRetornoRecebimentoInstrucaoSustarProtesto, "46-Instrução para Cancelar Protesto Confirmada"},
    {47, toRetornoProtestoImediatoFalencia, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
    // The bank confirms a transfer instruction here; a return title carries
    // the confirmation type, never the remittance command itself.
    {48, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca,
     "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
    {49, toRetornoTipoCobrancaAlterado, "49-Alteração de Contrato de Cobrança"},
    {50, toRetornoChequePendenteCompensacao, "50-Título Pago com Cheque Pendente de Liquidação"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Pagador"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não Reconhecido pelo Pagador"},
    {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
    {54, toRetornoBaixaTituloNegativadoSemProtesto,
     "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
};

// The CNAB 400 counterpart. The same type can have another number here: a refused instruction is
// 32 instead of 26, and a change of other data is 33 instead of 27. This is why the layout must
// accompany every conversion of a return code.
constexpr Ocorrencia k400[] = {
    {10, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Agência"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
    {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado"},
    {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada por CEP Irregular"},
    {25, toRetornoProtestoImediatoFalencia, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {32, toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {40, toRetornoEstornoPagamento, "40-Estorno de Pagamento"},
    {55, toRetornoTituloSustadoJudicialmente, "55-Sustado Judicial"},
    {68, toRetornoAcertoDadosRateioCredito, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
    {74, toRetornoConfirmacaoPedidoExclNegativacao, "74-Confirmação Pedido de Exclusão de Negatativação"},
};

// Every value other than c240 is treated as CNAB 400.
std::span<const Ocorrencia> TabelaDoLeiaute(TDARoLayoutRemessa layout)
{
    if (layout == c240)
        return k240;
    return k400;
}

// Linear search that returns a pointer into the constant table, so nobody has to free it. Null
// means "not in this table" and lets the callers try the next one. If a code were entered twice,
// the first row would win.
const Ocorrencia* PorCodigo(std::span<const Ocorrencia> tabela, int codigo)
{
    for (const Ocorrencia& o : tabela)
        if (o.codigo == codigo)
            return &o;
    return nullptr;
}

// The first row of the type that has a text (a read-only row gives nothing back).
const Ocorrencia* PorTipo(std::span<const Ocorrencia> tabela, TDARoTipoOcorrencia tipo)
{
    // The text test skips row 66: toRetornoLiquidado goes back as 6 wherever the two rows stand in
    // the table.
    for (const Ocorrencia& o : tabela)
        if (o.tipo == tipo && *o.texto)
            return &o;
    return nullptr;
}

// A remittance command per layout, held as UTF-16 text because it is written to the record with
// its leading zero.
struct Comando {
    TDARoTipoOcorrencia tipo;
    const char16_t* cnab240;
    const char16_t* cnab400;
};

// A "01" in one column marks a type without a command of its own in that layout, the same value an
// unlisted type gets. Bankruptcy protest, for example, is "03" in CNAB 400 and "01" in CNAB 240.
constexpr Comando kComandos[] = {
    {toRemessaBaixar, u"02", u"02"},
    {toRemessaConcederAbatimento, u"04", u"04"},
    {toRemessaCancelarAbatimento, u"05", u"05"},
    {toRemessaConcederDesconto, u"07", u"01"},
    {toRemessaCancelarDesconto, u"08", u"01"},
    {toRemessaAlterarVencimento, u"06", u"06"},
    {toRemessaProtestar, u"09", u"09"},
    {toRemessaCancelarInstrucaoProtestoBaixa, u"10", u"18"},
    {toRemessaCancelarInstrucaoProtesto, u"11", u"19"},
    {toRemessaDispensarJuros, u"13", u"01"},
    {toRemessaAlterarNomeEnderecoSacado, u"31", u"01"},
    {toRemessaDispensarMulta, u"15", u"01"},
    {toRemessaNegativacaoSemProtesto, u"45", u"01"},
    {toRemessaBaixaTituloNegativadoSemProtesto, u"46", u"01"},
    {toRemessaAlterarNumeroControle, u"01", u"08"},
    {toRemessaOutrasOcorrencias, u"01", u"31"},
    {toRemessaAlterarControleParticipante, u"01", u"07"},
    {toRemessaTransferenciaCarteira, u"01", u"23"},
    {toRemessaDevTransferenciaCarteira, u"01", u"24"},
    {toRemessaProtestoFinsFalimentares, u"01", u"03"},
    {toRemessaAlterarValorTitulo, u"01", u"20"},
};

// The way back needs its own table because "01" stands for many types in kComandos and could not
// be inverted. Where the layouts differ, the numbers follow the CNAB 400 column: 7 is the
// participant control and 18 the cancelled protest with write-off.
struct ComandoRemessa {
    int codigo;
    TDARoTipoOcorrencia tipo;
};

// Code 20 has no entry: the value change it writes is not read back.
constexpr ComandoRemessa kComandosVolta[] = {
    {2, toRemessaBaixar},
    {3, toRemessaProtestoFinsFalimentares},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {22, toRemessaTransfCessaoCreditoIDProd10},
    {23, toRemessaTransferenciaCarteira},
    {24, toRemessaDevTransferenciaCarteira},
    {31, toRemessaOutrasOcorrencias},
    {68, toRemessaAcertarRateioCredito},
    {69, toRemessaCancelarRateioCredito},
};

} // namespace

// Code 24 gives toRetornoRetiradoDeCartorio with c240 and toRetornoEntradaRejeitaCEPIrregular
// otherwise; code 6 misses the layout's table and is found in kAmbos.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout)
{
    if (const Ocorrencia* o = PorCodigo(TabelaDoLeiaute(layout), codigo))
        return o->tipo;
    if (const Ocorrencia* o = PorCodigo(kAmbos, codigo))
        return o->tipo;
    return toRetornoOutrasOcorrencias;
}

QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // The layout's table must be searched first, since a type may be in both. In CNAB 240
    // toRetornoRecebimentoInstrucaoSustarProtesto goes back as 46, its own row, and in CNAB 400 as
    // 20, from kAmbos.
    const Ocorrencia* o = PorTipo(TabelaDoLeiaute(layout), tipo);
    if (!o)
        o = PorTipo(kAmbos, tipo);
    // Padding turns 6 into "06". The "02" of an unlisted type cannot be told apart from a real
    // confirmed entry, so callers should not use it to test whether a type is known.
    return o ? QString::number(o->codigo).rightJustified(2, u'0') : QStringLiteral("02");
}

QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // Going through the code keeps text and code in step: a type without a row gets code 2 and
    // therefore the text "02-Entrada Confirmada".
    const int codigo = TipoOcorrenciaToCod(tipo, layout).toInt();
    const Ocorrencia* o = PorCodigo(TabelaDoLeiaute(layout), codigo);
    if (!o)
        o = PorCodigo(kAmbos, codigo);
    // The texts contain accented letters, so they must be decoded as UTF-8. The empty string
    // guards against a code without a row; the default 2 has one in kAmbos.
    return o ? QString::fromUtf8(o->texto) : QString();
}

QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // The first row of the type decides, and the layout merely picks the column: granting a
    // discount gives "07" in CNAB 240 and "01" in CNAB 400.
    for (const Comando& c : kComandos)
        if (c.tipo == tipo)
            return QString::fromUtf16(layout == c240 ? c.cnab240 : c.cnab400);
    return QStringLiteral("01");
}

TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo)
{
    for (const ComandoRemessa& c : kComandosVolta)
        if (c.codigo == codigo)
            return c.tipo;
    // Code 1 has no row and arrives here, as does any unknown number, so this result does not
    // prove that the file held a registration command.
    return toRemessaRegistrar;
}

} // namespace orlavo::BradescoTabelas
