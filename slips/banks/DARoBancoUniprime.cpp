// Uniprime strategy: bank data, slip fields, occurrence tables, the CNAB 400
// remittance and the CNAB 400 and CNAB 240 return readers.
#include "slips/banks/DARoBancoUniprime.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace UniprimeTabelas {

namespace {

// Consulted first when the layout is c240, ahead of kAmbos. The same number can mean something
// else in the 400 table: 24 is a withdrawal from the notary here and an entry rejected for its
// postal code there. A code whose meaning differs by layout therefore belongs in these two tables,
// not in the common one.
constexpr CodigoOcorrencia k240[] = {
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
    {43, toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador/Avalista"},
    {44, toRetornoChequeDevolvido, "44-Título Pago com Cheque Devolvido"},
    {45, toRetornoChequeCompensado, "45-Título Pago com Cheque Compensado"},
    {46, toRetornoRecebimentoInstrucaoSustarProtesto, "46-Instrução para Cancelar Protesto Confirmada"},
    {47, toRetornoProtestoImediatoFalencia, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
    {48, toRemessaTransferenciaCarteira, "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
    {49, toRetornoTipoCobrancaAlterado, "49-Alteração de Contrato de Cobrança"},
    {50, toRetornoChequePendenteCompensacao, "50-Título Pago com Cheque Pendente de Liquidação"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Pagador"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não Reconhecido pelo Pagador"},
    {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
    {54, toRetornoBaixaTituloNegativadoSemProtesto, "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
};

// Consulted first for a layout other than c240. Code 15, for example, is a settlement at the
// notary here, while k240 gives it as toRetornoBaixadoFrancoPagamento.
constexpr CodigoOcorrencia k400[] = {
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

// Searched after the layout's own table, so a number repeated there would hide the row here. At
// present no number appears both here and in k240 or k400.
constexpr CodigoOcorrencia kAmbos[] = {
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
    {73, toRetornoConfirmacaoRecebPedidoNegativacao, "73-Confirmação Recebimento Pedido de Negativação"},
};

// Maps types to remittance commands for ComandoRemessa. The rows carry no text because that lookup
// needs just the code. Plain registration has no row: it comes out as the "01" fallback.
// CodOcorrenciaToTipoRemessa reads another table, so a row added here does not change the reverse
// direction.
constexpr CodigoOcorrencia kComandos[] = {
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
    {20, toRemessaAlterarValorTitulo},
    {23, toRemessaTransferenciaCarteira},
    {24, toRemessaDevTransferenciaCarteira},
    {31, toRemessaOutrasOcorrencias},
};

// Pairs of slip species and the two-digit code written at 148-149 of the detail record.
constexpr CodigoDescricao kEspecies[] = {
    {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"REC", "05"},
    {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"Outros", "99"},
};

std::span<const CodigoOcorrencia> TabelaDoLeiaute(TDARoLayoutRemessa layout)
{
    // Only c240 is tested for; another layout value falls through to the 400 table.
    if (layout == c240)
        return k240;
    return k400;
}

} // namespace

TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout)
{
    // The own table must win over the common one. Code 15 is found here under either layout, with
    // a different type in each; code 6 is in neither own table and resolves to toRetornoLiquidado
    // through kAmbos.
    if (const CodigoOcorrencia* o = OcorrenciaDoCodigo(TabelaDoLeiaute(layout), codigo))
        return o->tipo;
    return TipoDoCodigo(kAmbos, codigo, toRetornoOutrasOcorrencias);
}

QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // The empty default marks "not found", which lets the next line tell a missing type from a
    // real code and move on to kAmbos.
    const QString proprio = CodigoDoTipo(TabelaDoLeiaute(layout), tipo, QString());
    // Going from code to type and back need not give the same number. Under c240, code 20 reads as
    // toRetornoRecebimentoInstrucaoSustarProtesto from kAmbos, but that type is also in k240 as
    // 46, and the own table answers first.
    return proprio.isEmpty() ? CodigoDoTipo(kAmbos, tipo, QStringLiteral("02")) : proprio;
}

QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // The text is looked up by code, not by type, so it agrees with what TipoOcorrenciaToCod
    // returns. The tables are searched in the same order here, which keeps a number shared by both
    // layouts on the row of the right one.
    const int codigo = TipoOcorrenciaToCod(tipo, layout).toInt();
    const QString proprio = DescricaoDaOcorrencia(TabelaDoLeiaute(layout), codigo);
    return proprio.isEmpty() ? DescricaoDaOcorrencia(kAmbos, codigo) : proprio;
}

// The "01" fallback is the counterpart of toRemessaRegistrar, the type CodOcorrenciaToTipoRemessa
// falls back to.
QString ComandoRemessa(TDARoTipoOcorrencia tipo) { return CodigoDoTipo(kComandos, tipo, QStringLiteral("01")); }

QString EspecieRemessa(const QString& especie)
{
    // The trimmed text is used for matching and the untrimmed text is the fallback: " DM " gives
    // "01", while a species outside the table is returned with its spaces.
    return DescricaoDoCodigo(kEspecies, QStringView(especie.trimmed()), especie);
}

} // namespace UniprimeTabelas

namespace {

// A row is keyed by occurrence type and reason number together, so 13 has this text just for
// toRetornoDebitoTarifas. The rows are handed to MotivoRejeicaoComum along with the type and
// number being looked up.
constexpr MotivoRejeicaoProprio kMotivosUniprime[] = {
    {toRetornoBaixaRejeitada, 42, "42-Codigo para baixa/devolucao invalido"},
    {toRetornoComandoRecusado, 28, "28-Código de desconto inválido"},
    {toRetornoDebitoTarifas, 13, "13-Tarifa titulo pago no Uniprime"},
    {toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Uniprime"},
};

// Drops punctuation and then leading zeros, since the digits pass through an integer: "0123-4"
// becomes "1234". Text without digits gives "0" rather than an empty string.
QString NumeroDosDigitos(const QString& texto) { return QString::number(StrToInt64Def(OnlyNumber(texto), 0)); }

} // namespace

TDARoBancoUniprime::TDARoBancoUniprime(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    // The number goes into the remittance header at 77-79, and both return readers refuse a file
    // that carries another one. fpNome is likewise written to the header and quoted in that
    // refusal.
    fpNumero = 99;
    fpDigito = 10;
    fpNome = QStringLiteral("Uniprime");
    fpTamanhoMaximoNossoNum = 11;
    // These widths also place fields in LerRetorno400: the agency is cut from column 26 and the
    // account from column 30, so 4 and 7 give 26-29 and 30-36. Changing a width moves where the
    // reader stops.
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

// ---- Slip fields ----

QString TDARoBancoUniprime::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    // Modulo 11 over the wallet followed by our number, with weights 2 to 7 starting from the
    // rightmost digit. Wallet "09" with "00000000001" sums 1*2 + 9*7 = 65; 65 % 11 = 10, so the
    // digit is 11 - 10 = 1. If both parts are empty the loop does not run and the result is "0".
    int soma = 0;
    int peso = 2;
    const QString digitos = ATitulo.Carteira() + ATitulo.NossoNumero();
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const QChar c = digitos[i];
        // A letter or separator in either part stops the calculation, because its character code
        // would otherwise be weighed as if it were a digit. The message quotes the whole joined
        // string.
        if (!c.isDigit())
            throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(digitos));
        soma += (c.unicode() - u'0') * peso;
        // The weights run 2, 3, 4, 5, 6, 7 and start again at 2, so the seventh digit from the
        // right weighs 2.
        peso = peso == 7 ? 2 : peso + 1;
    }
    // Two remainders do not give a single digit by subtraction: 1 would give 10 and is written
    // "P", 0 would give 11 and is written "0". With wallet "09", our number ending in 02 sums 67,
    // remainder 1, hence "P"; ending in 10 it sums 66, remainder 0, hence "0".
    const int resto = soma % 11;
    if (resto == 1)
        return QStringLiteral("P");
    return resto == 0 ? QStringLiteral("0") : QString::number(11 - resto);
}

QString TDARoBancoUniprime::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    // Wallet "09" and number "00000000001" print as "09/00000000001-1". The parts are printed as
    // stored, without padding.
    return ATitulo.Carteira() + u'/' + ATitulo.NossoNumero() + u'-' + CalcularDigitoVerificador(ATitulo);
}

QString TDARoBancoUniprime::MontarCampoCodigoCedente(TDARoTitulo&)
{
    // The title plays no part: the field is built from the assignor's agency and account, each
    // with its check digit, as agency-digit/account-digit.
    const TDARoCedente& ced = Cedente();
    return ced.Agencia() + u'-' + ced.AgenciaDigito() + u'/' + ced.Conta() + u'-' + ced.ContaDigito();
}

QString TDARoBancoUniprime::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    // The free field of the barcode has 25 digits: agency 4, wallet 2, our number 11, account 7
    // and a closing zero. Agency and account are padded here, and a longer account keeps its last
    // 7 digits. Wallet and our number go in as stored, so they must already have their full widths
    // or the later digits shift.
    return PadLeft(OnlyNumber(ced.Agencia()), fpTamanhoAgencia, u'0') + ATitulo.Carteira() + ATitulo.NossoNumero() +
           PadLeft(ced.Conta().right(7), 7, u'0') + u'0';
}

// ---- Code tables ----

TDARoTipoOcorrencia TDARoBancoUniprime::CodOcorrenciaToTipo(int CodOcorrencia)
{
    // The table follows the configured LayoutRemessa, not the reader that is running. It must
    // therefore match the file before a return is read: with another layout set, LerRetorno240
    // would look code 15 up in the 400 table.
    return UniprimeTabelas::CodOcorrenciaToTipo(CodOcorrencia, DARoBoleto().LayoutRemessa());
}

QString TDARoBancoUniprime::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return UniprimeTabelas::TipoOcorrenciaToCod(TipoOcorrencia, DARoBoleto().LayoutRemessa());
}

QString TDARoBancoUniprime::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    return UniprimeTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia, DARoBoleto().LayoutRemessa());
}

// A derived bank replaces its own reason rows by overriding this; CodMotivoRejeicaoToDescricao
// gets them through the virtual call and needs no override for that.
std::span<const MotivoRejeicaoProprio> TDARoBancoUniprime::MotivosProprios() const { return kMotivosUniprime; }

QString TDARoBancoUniprime::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    return MotivoRejeicaoComum(TipoOcorrencia, CodMotivo, MotivosProprios());
}

TDARoTipoOcorrencia TDARoBancoUniprime::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    // An unknown command counts as a registration, in line with the "01" that ComandoRemessa
    // writes for types outside its table.
    return TipoDoCodigo(TiposDosComandosRemessa(), CodOcorrencia, toRemessaRegistrar);
}

// ---- CNAB 400 remittance ----

void TDARoBancoUniprime::Anexar(Registro& registro, QStringList& remessa) { remessa.append(registro.fecharMaiusculasAZ()); }

QString TDARoBancoUniprime::TipoSacado(const TDARoTitulo& ATitulo)
{
    // A payer that is neither an individual nor a company is written as "99", so the field at
    // 219-220 is filled in each case.
    switch (ATitulo.Sacado().Pessoa()) {
    case pFisica: return QStringLiteral("01");
    case pJuridica: return QStringLiteral("02");
    default: return QStringLiteral("99");
    }
}

TDARoBancoUniprime::DadosDetalhe TDARoBancoUniprime::Detalhe(TDARoTitulo& ATitulo)
{
    // Gathers the values that the type 1 and type 2 records of a title share, so both identify the
    // title with the same wallet, account, number and digit.
    const TDARoCedente& ced = Cedente();
    DadosDetalhe d;
    // Passing through an integer drops leading zeros, "09" becoming "9", and turns a wallet that
    // is not a number into "0".
    d.carteira = QString::number(StrToIntDef(ATitulo.Carteira().trimmed(), 0));
    d.agencia = NumeroDosDigitos(ced.Agencia());
    d.conta = NumeroDosDigitos(ced.Conta());
    const QString nossoNumero = ATitulo.NossoNumero();
    const QString n = PadLeft(OnlyNumber(nossoNumero), 11, u'0');
    // When the bank issues the slip and the title has no number yet, our number goes out as eleven
    // zeros with digit "0". Blank text also lands here, since it is padded to zeros before the
    // test.
    if (ced.ResponEmissao() == tbBancoEmite && StrToInt64Def(n, 0) == 0) {
        d.nossoNumero = n;
        d.digito = QStringLiteral("0");
    } else {
        d.nossoNumero = nossoNumero;
        // An empty number skips the calculation, which would otherwise return a digit for the
        // wallet alone: "09" sums 18, remainder 7, giving 4.
        d.digito = nossoNumero.isEmpty() ? QStringLiteral("0") : CalcularDigitoVerificador(ATitulo);
    }
    d.comando = UniprimeTabelas::ComandoRemessa(ATitulo.OcorrenciaOriginal().Tipo());
    return d;
}

void TDARoBancoUniprime::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa)
{
    const TDARoCedente& ced = Cedente();
    // Column positions in a Registro start at 1 and include both ends. The fields below adjoin
    // from 1 to 400, so resizing one means moving its neighbours.
    Registro r(400);
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .codigo(27, 46, ced.CodigoCedente())
        .alfa(47, 76, ced.Nome())
        .num(77, 79, fpNumero)
        .alfa(80, 94, fpNome)
        .data(95, 100, DateDays::now(), QStringLiteral("ddmmyy"))
        .brancos(101, 108)
        .campo(109, 110, QStringLiteral("MX"))
        .num(111, 117, NumeroRemessa, QStringLiteral("Número da remessa"))
        .brancos(118, 394)
        .campo(395, 400, QStringLiteral("000001"));
    // The header carries a fixed sequence of 000001, while later records number themselves from
    // the size of the list. It therefore has to be the first line added to ARemessa.
    Anexar(r, ARemessa);
}

void TDARoBancoUniprime::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    const DadosDetalhe d = Detalhe(ATitulo);
    const DateDays vencimento = ATitulo.Vencimento();
    QString instrucao;
    // Fills the four columns 157-160. A protest date after the due date wins over the rest: five
    // days later gives "0605". A date on or before the due date is ignored. Otherwise the two
    // instructions are padded to two digits each, "5" and "7" giving "0507", unless the command is
    // 31, which sends "9999".
    if (!ATitulo.DataProtesto().isNull() && ATitulo.DataProtesto() > vencimento)
        instrucao = QStringLiteral("06") + PadLeft(QString::number(DaysBetween(vencimento, ATitulo.DataProtesto())), 2, u'0');
    else if (d.comando != u"31")
        instrucao = PadLeft(ATitulo.Instrucao1().trimmed(), 2, u'0') + PadLeft(ATitulo.Instrucao2().trimmed(), 2, u'0');
    else
        instrucao = QStringLiteral("9999");

    Registro r(400);
    // The fine takes two fields: a flag at 66, "2" when the percentage is above zero and "0"
    // otherwise, and the rate at 67-70 in hundredths, so 2.00 goes out as 200. Our number and its
    // digit come from Detalhe, already settled for slips numbered by the bank.
    r.campo(1, 1, QStringLiteral("1"))
        .brancos(2, 20)
        .zeros(21, 21)
        .codigo(22, 24, d.carteira)
        .codigo(25, 29, d.agencia)
        .codigo(30, 36, d.conta)
        .alfa(37, 37, ced.ContaDigito())
        .alfa(38, 62, ATitulo.SeuNumero())
        .zeros(63, 65)
        .campo(66, 66, ATitulo.PercentualMulta() > Currency() ? QStringLiteral("2") : QStringLiteral("0"))
        .codigo(67, 70, QString::number(AmountToCents(ATitulo.PercentualMulta())))
        .num(71, 81, d.nossoNumero, QString::fromUtf8("Nosso número"))
        .campo(82, 82, d.digito)
        .valor(83, 92, ATitulo.ValorDescontoAntDia(), QStringLiteral("Desconto por dia de antecipação"))
        .campo(93, 93, DefineCarteiraEnvio(ATitulo))
        .brancos(94, 105)
        .campo(106, 106, QStringLiteral("2"))
        .brancos(107, 108)
        .campo(109, 110, d.comando)
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .data(121, 126, vencimento, QStringLiteral("ddmmyy"))
        .valor(127, 139, ATitulo.ValorDocumento(), QString::fromUtf8("Valor do título"))
        .zeros(140, 147)
        .alfa(148, 149, UniprimeTabelas::EspecieRemessa(ATitulo.EspecieDoc()))
        .campo(150, 150, QStringLiteral("N"))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"))
        .codigo(157, 160, instrucao)
        .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"));
    // A discount date before 2000 counts as not informed and is sent as zeros, so the chain of
    // fields is split here to choose between the two forms.
    if (ATitulo.DataDesconto() < DateDays::fromYmd(2000, 1, 1))
        r.zeros(174, 179);
    else
        r.data(174, 179, ATitulo.DataDesconto(), QStringLiteral("ddmmyy"));
    // The first message line travels in this record at 335-394; value(0) yields an empty string
    // when the title has none. The sequence number is the current line count plus one, taken
    // before this record is appended.
    r.valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(193, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .campo(219, 220, TipoSacado(ATitulo))
        .codigo(221, 234, OnlyAlphaNum(sacado.CNPJCPF()))
        .alfa(235, 274, sacado.NomeSacado())
        .alfa(275, 314, sacado.Logradouro() + u' ' + sacado.Numero() + u' ' + sacado.Bairro() + u' ' + sacado.Cidade() +
                            u' ' + sacado.UF())
        .brancos(315, 326)
        .alfa(327, 334, sacado.CEP())
        .alfa(335, 394, ATitulo.Mensagem().value(0))
        .num(395, 400, int64_t(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    // Must come before the message record is built, because that one also takes its sequence from
    // the list size. After a lone header, this record is 2 and its message record 3.
    Anexar(r, aRemessa);

    const QStringList& mensagem = ATitulo.Mensagem();
    // With one message line or none, the type 1 record already holds everything, and no type 2
    // record is written.
    if (mensagem.size() < 2)
        return;
    Registro m(400);
    m.campo(1, 1, QStringLiteral("2"));
    for (int i = 1; i <= 4; ++i)
        m.alfa(2 + 80 * (i - 1), 81 + 80 * (i - 1), mensagem.value(i));
    // The account and our number are repeated from the same DadosDetalhe, which ties this record
    // to the type 1 record just before it.
    m.brancos(322, 366)
        .codigo(367, 369, d.carteira)
        .codigo(370, 374, d.agencia)
        .codigo(375, 381, d.conta)
        .alfa(382, 382, ced.ContaDigito())
        .num(383, 393, d.nossoNumero, QString::fromUtf8("Nosso número"))
        .campo(394, 394, d.digito)
        .num(395, 400, int64_t(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    Anexar(m, aRemessa);
}

void TDARoBancoUniprime::GerarRegistroTrailler400(QStringList& ARemessa)
{
    Registro r(400);
    // The trailer counts itself: after a header and three detail records it is numbered 5. It has
    // to be appended last.
    r.campo(1, 1, QStringLiteral("9")).brancos(2, 394).num(395, 400, int64_t(ARemessa.size()) + 1,
                                                        QStringLiteral("Sequência do registro"));
    Anexar(r, ARemessa);
}

// ---- Return readers ----

QString TDARoBancoUniprime::NomeCedenteRetorno400(const LinhaRetorno& header, const LinhaRetorno&) const
{
    // The first detail record is also passed, unused here, so that an override can take the name
    // from it instead.
    return header.aparado(47, 76);
}

// Zero-padded to 20 because the reader compares it as text with header columns 27-46: a code
// "12345" must appear there after fifteen zeros.
QString TDARoBancoUniprime::CodigoEmpresaEsperado() const { return PadLeft(Cedente().CodigoCedente(), 20, u'0'); }

void TDARoBancoUniprime::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));
    // Checked before anything is stored, so a file from another bank leaves the slip data as it
    // was. A header without a readable number yields -1 and is refused too.
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome));

    // The agency, account and registration number are taken from the first record after the
    // header, not from the header itself.
    const LinhaRetorno primeira(ARetorno.value(1));
    const QString codigoEmpresa = header.aparado(27, 46);
    const QString nome = NomeCedenteRetorno400(header, primeira);
    boleto.SetNumeroArquivo(int(header.inteiro(109, 113, 0)));
    boleto.SetDataArquivo(header.data(95, 100, QStringLiteral("DDMMYY")));
    boleto.SetDataCreditoLanc(header.data(380, 385, QStringLiteral("DDMMYY")));

    const QString agencia = primeira.aparado(26, 26 + fpTamanhoAgencia - 1);
    const QString conta = primeira.aparado(30, 30 + fpTamanhoConta - 1);
    const QString digitoConta = primeira.texto(37, 37);
    const bool pessoaFisica = primeira.trecho(2, 3) == u"11";
    // The registration field has 14 columns, 4-17. An individual's number has 11 digits at its
    // right end, so reading starts at 7 and leaves out the three leading columns.
    const QString inscricao = pessoaFisica ? primeira.texto(7, 17) : primeira.texto(4, 17);

    ValidarDadosRetorno(agencia, conta);
    // The company code is compared only when the assignor is already configured. With
    // LeCedenteRetorno on, the file is the source of these data and there is nothing to compare
    // against.
    if (!boleto.LeCedenteRetorno() && codigoEmpresa != CodigoEmpresaEsperado())
        throw Exception(QStringLiteral("Código da Empresa do arquivo inválido"));

    ced.SetTipoInscricao(pessoaFisica ? pFisica : pJuridica);
    if (boleto.LeCedenteRetorno())
        TomarCedenteDoRetorno(ced, {.cnpjCpf = inscricao,
                                    .codigoCedente = codigoEmpresa,
                                    .nome = nome,
                                    .agencia = agencia,
                                    .agenciaDigito = QStringLiteral("0"),
                                    .conta = conta,
                                    .contaDigito = digitoConta});

    // Cleared after the checks above, so a file they refuse does not cost the titles already
    // loaded.
    boleto.ListadeBoletos().Clear();
    // Leaves out the header and the last line, which is taken to be the trailer: five lines give
    // indexes 1 to 3. Writing the test as i + 1 < size also keeps it false for an empty list.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        if (!texto.startsWith(u'1'))
            continue;
        // Counted from 1, as a person would find the line in the file; the strict readers below
        // receive it.
        const int numeroLinha = int(i) + 1;
        const LinhaRetorno linha(texto);
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(linha.texto(22, 24));
        t.SetSeuNumero(linha.texto(38, 62));
        t.SetNossoNumero(linha.texto(71, 81));
        // Kept as a number because it is used twice: for the type on the next line and again when
        // the reasons are read.
        const int ocorrencia = CodigoDoisCaracteresEstrito(linha, numeroLinha, 109, QString::fromUtf8("Código da ocorrência"));
        t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(ocorrencia));
        t.SetDataOcorrencia(linha.data(111, 116, QStringLiteral("DDMMYY")));
        t.SetNumeroDocumento(linha.texto(117, 126));
        // A day of "00" means the file gives no due date, so the title's field is left alone
        // instead of being parsed.
        if (linha.trecho(147, 148) != u"00")
            t.SetVencimento(linha.data(147, 152, QStringLiteral("DDMMYY")));
        t.SetValorDocumento(linha.valor(153, 165));
        t.SetValorDespesaCobranca(linha.valor(176, 188));
        t.SetValorOutrasDespesas(linha.valor(189, 201));
        t.SetValorIOF(linha.valor(215, 227));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorRecebido(linha.valor(254, 266));
        t.SetValorMoraJuros(linha.valor(267, 279));
        t.SetValorOutrosCreditos(linha.valor(280, 292));
        if (linha.inteiro(296, 301, 0) != 0)
            t.SetDataCredito(linha.data(296, 301, QStringLiteral("DDMMYY")));
        // The type has to be set by now: the text of a reason depends on the type as well as on
        // its number.
        const TDARoTipoOcorrencia tipo = t.OcorrenciaOriginal().Tipo();
        LerCincoMotivos400Estrito(linha, numeroLinha, ocorrencia, kPrimeiroMotivoSempre400, t,
                                  [&](int motivo) { return CodMotivoRejeicaoToDescricao(tipo, motivo); });
    }
}

void TDARoBancoUniprime::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));
    // The bank number opens the line in this layout, at 1-3, instead of 77-79 as in CNAB 400. The
    // refusal again comes before any change.
    if (header.inteiro(1, 3, -1) != fpNumero)
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome));

    const QString formato = QStringLiteral("DDMMYYYY");
    boleto.SetDataArquivo(header.data(144, 151, formato));
    boleto.SetNumeroArquivo(int(header.inteiro(158, 163, 0)));
    const QString nome = header.aparado(73, 102);
    const QString documento = OnlyAlphaNum(header.texto(19, 32));
    const QString convenio = header.aparado(33, 52);

    // This layout identifies the assignor by its registration number rather than by the company
    // code. Both sides are reduced to letters and digits, so punctuation in the configured value
    // does not cause a mismatch.
    if (!boleto.LeCedenteRetorno() && documento != OnlyAlphaNum(ced.CNPJCPF()))
        throw Exception(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
    if (boleto.LeCedenteRetorno()) {
        ced.SetNome(nome);
        ced.SetCNPJCPF(documento);
        ced.SetConvenio(convenio);
    }
    // Set in both modes, even when the rest of the assignor's data stays as configured.
    ced.SetTipoInscricao(header.trecho(18, 18) == u"1" ? pFisica : pJuridica);

    boleto.ListadeBoletos().Clear();
    // The title opened by the latest segment T, waiting for its segment U. It stays set across
    // other segments, so T, Y, U still completes the right title, and a U before the first T is
    // skipped.
    TDARoTitulo* atual = nullptr;
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const LinhaRetorno linha(ARetorno.at(i));
        // Column 8 holds the record type; lines other than "3", such as batch headers and
        // trailers, carry no title.
        if (linha.trecho(8, 8) != u"3")
            continue;
        if (linha.trecho(14, 14) == u"T") {
            TDARoTitulo& t = boleto.CriarTituloNaLista();
            atual = &t;
            // An unreadable code becomes 0, which is in none of the tables and so gives
            // toRetornoOutrasOcorrencias.
            t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0))));
            t.SetNossoNumero(linha.texto(38, 48));
            t.SetCarteira(linha.texto(58, 58));
            t.SetNumeroDocumento(linha.texto(59, 73));
            if (linha.trecho(74, 81) != u"00000000")
                t.SetVencimento(linha.data(74, 81, formato));
            t.SetValorDocumento(linha.valor(82, 96));
            t.SetSeuNumero(linha.texto(106, 130));
            t.SetValorDespesaCobranca(linha.valor(199, 213));
            // Read after the type is set above, since the lambda needs it to choose the reason
            // text. A reason that is not a number is looked up as 0.
            const TDARoTipoOcorrencia tipo = t.OcorrenciaOriginal().Tipo();
            LerMotivosSegmentoT(linha, t, [&](const QString& motivo) {
                return CodMotivoRejeicaoToDescricao(tipo, StrToIntDef(motivo, 0));
            });
        } else if (atual && linha.trecho(14, 14) == u"U") {
            // Only a segment U completes the title: another segment (Y, the
            // payer's extra data) carries none of its amounts or dates.
            // The amount paid (78-92) is also the amount received here.
            LerSegmentoU(linha, *atual, TDARoValorPagoSegmentoU::SoRecebido, TDARoDatasSegmentoU::SeInformadas);
            atual->SetValorPago(linha.valor(78, 92));
        }
    }
}

void RegistrarUniprime()
{
    // The selector keeps a factory, not an instance: each call builds a new strategy bound to the
    // given TDARoBanco and passes its ownership to the caller.
    RegistrarBanco(cobUniprime, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoUniprime>(banco); });
}

} // namespace orlavo
