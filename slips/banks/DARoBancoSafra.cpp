// Banco Safra strategy: bank data, slip fields, code tables and the CNAB 400
// remittance and return.
#include "slips/banks/DARoBancoSafra.h"

#include "platform/CalcDigito.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

// Each type stands in one row, so a listed code survives the trip to a type and back. The texts
// already carry their two-digit code, so callers must not put it in front again.
constexpr CodigoOcorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
    {3, toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
    {4, toRetornoTransferenciaCarteiraEntrada, "04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)"},
    {6, toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
    {7, toRetornoLiquidadoParcialmente, "07-LIQUIDAÇÃO PARCIAL"},
    {9, toRetornoBaixaAutomatica, "09-BAIXADO AUTOMATICAMENTE"},
    {10, toRetornoBaixadoInstAgencia, "10-BAIXADO CONFORME INSTRUÇÕES"},
    {11, toRetornoTituloEmSer, "11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)"},
    {12, toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {13, toRetornoAbatimentoCancelado, "13-ABATIMENTO CANCELADO"},
    {14, toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
    {15, toRetornoLiquidadoEmCartorio, "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {16, toRetornoBaixadoFrancoPagamento, "16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO"},
    {17, toRetornoEntradaBorderoManual, "17-ENTRADA POR BORDERO MANUAL"},
    {18, toRetornoAlteracaoUsoCedente, "18-ALTERACAO DE USO DO CEDENTE"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-CONFIRMAÇÃO DE SUSTAR PROTESTO"},
    {21, toRetornoTransferenciaCedente, "21-TRANSFERÊNCIA DE CEDENTE"},
    {23, toRetornoEncaminhadoACartorio, "23-TÍTULO ENVIADO A CARTÓRIO"},
    {40, toRetornoBaixaPorProtesto, "40-BAIXA DE TÍTULO PROTESTADO"},
    {41, toRetornoLiquidadoAposBaixaOuNaoRegistro, "41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
    {42, toRetornoRetiradoDeCartorio, "42-TÍTULO RETIRADO DO CARTÓRIO"},
    {43, toRetornoDespesaCartorio, "43-DESPESA DE CARTÓRIO"},
    {44, toRetornoDebitoDiretoAutorizado, "44-ACEITE DO TÍTULO DDA PELO SACADO"},
    {45, toRetornoDebitoDiretoNaoAutorizado, "45-NÃO ACEITE DO TÍTULO DDA PELO SACADO"},
    {51, toRetornoRecebimentoInstrucaoAlterarValorTitulo, "51-VALOR DO TÍTULO ALTERADO"},
    {52, toRetornoAlteracaoDataEmissao, "52-ACERTO DE DATA DE EMISSAO"},
    {53, toRetornoAlteracaoEspecie, "53-ACERTO DE COD ESPECIE DOCTO"},
    {54, toRetornoAlteracaoSeuNumero, "54-ALTERACAO DE SEU NUMERO"},
    {60, toRetornoEqualizacaoVendor, "60-EQUALIZACAO VENDOR"},
    {77, toRetornoRecebimentoInstrucaoAlterarJuros, "77-ALT. INSTR. COBR. - JUROS"},
};

// Keys are plain numbers without leading zeros, while the texts show three digits. The rows run
// from 1 to 99 and then jump to 115; anything else gets the fallback text of
// CodMotivoRejeicaoToDescricao.
constexpr CodigoDescricao kRejeicoes[] = {
    {"1", "001-MOEDA INVÁLIDA"},
    {"2", "002-MOEDA INVÁLIDA PARA CARTEIRA"},
    {"3", "003-CARTEIRA TRÊS INVÁLIDA PARA TIPO DE MOEDA"},
    {"4", "004-TIPO DE IOF. INVÁLIDO PARA CPBRANÇA DE SEGUROS"},
    {"5", "005-TIPO DE IOF. INVÁLIDO PARA VALOR DE IOF (SEGUROS)"},
    {"6", "006-VALOR DE IOF INVÁLIDO (SEGUROS)"},
    {"7", "007-CEP NÃO CORRESPONDE UF"},
    {"8", "008-VALOR JUROS AO DIA MAIOR QUE 5% DO VALOR DO TÍTULO"},
    {"9", "009-USO EXCLUSIVO NÃO NUMÉRICO PARA COBRANÇA EXPRESS"},
    {"10", "010-SEU NÚMERO - NÃO NUMÉRICO PARA CHEQUE"},
    {"11", "011-NOSSO NÚMERO FORA DA FAIXA"},
    {"12", "012-CEP DE CIDADE INEXISTENTE"},
    {"13", "013 - CEP FORA DE FAIXA DA CIDADE"},
    {"14", "014 - UF INVALIDO PARA CEP DA CIDADE"},
    {"15", "015 - CEP ZERADO"},
    {"16", "016 - CEP NÃO CONSTA NA TABELA SAFRA"},
    {"17", "017 - CEP NÃO CONSTA TABELA BCO. CORRESPONDENTE"},
    {"18", "018 - DADOS DO CHEQUE NÃO NUMÉRICO"},
    {"19", "019 - PROTESTO IMPRATICÁVEL"},
    {"20", "020 - PRIMEIRA INSTRUÇÃO DE COBRANÇA INVALIDA"},
    {"21", "021 - SEGUNDA INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
    {"22", "022 - SEGUNDA INSTR. (10) E TERCEIRA INSTR. INVALIDA"},
    {"23", "023 - TERCEIRA INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
    {"24", "024 - DIGITO VERIFICADOR C1 INVÁLIDO"},
    {"25", "025 - DIGITO VERIFICADOR C2 INVÁLIDO"},
    {"26", "026 - CÓDIGO DE OPERAÇÃO/OCORRÊNCIA INVÁLIDO"},
    {"27", "027 - OPERAÇÃO INVÁLIDA PARA O CLIENTE"},
    {"28", "028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO"},
    {"29", "029 - NOSSO NÚMERO COM DÍGITO DE CONTROLE ERRADO"},
    {"30", "030 - VALOR DO ABATIMENTO NÃO NUMÉRICO OU ZERADO"},
    {"31", "031 - SEU NÚMERO EM BRANCO"},
    {"32", "032 - CÓDIGO DA CARTEIRA INVÁLIDO"},
    {"33", "033 - DIGITO VERIFICADOR C3 INVÁLIDO"},
    {"34", "034 - CÓDIGO DO TÍTULO INVÁLIDO"},
    {"35", "035 - DATA DE MOVIMENTO INVÁLIDA"},
    {"36", "036 - DATA DE EMISSÃO INVÁLIDA"},
    {"37", "037 - DATA DE VENCIMENTO INVÁLIDA"},
    {"38", "038 - DEPOSITÁRIA INVÁLIDA"},
    {"39", "039 - DEPOSITÁRIA INVÁLIDA PARA O CLIENTE"},
    {"40", "040 - DEPOSITÁRIA NÃO CADASTRADA NO BANCO"},
    {"41", "041 - CÓDIGO DE ACEITE INVÁLIDO"},
    {"42", "042 - ESPÉCIE DE TÍTULO INVÁLIDO"},
    {"43", "043 - INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
    {"44", "044 - VALOR DO TÍTULO NÃO NUMÉRICO OU ZERADO"},
    {"45", "045 - DATA DE OPERAÇÃO INVALIDA"},
    {"46", "046 - VALOR DE JUROS NÃO NUMÉRICO OU ZERADO"},
    {"47", "047 - DATA LIMITE PARA DESCONTO INVÁLIDA"},
    {"48", "048 - VALOR DO DESCONTO INVÁLIDO"},
    {"49", "049 - VALOR IOF. NÃO NUMÉRICO OU ZERADO (SEGUROS)"},
    {"50", "050 - ABATIMENTO COM VALOR PARA OPERAÇÃO \"01\" (Entrada de Título)"},
    {"51", "051 - CÓDIGO DE INSCRIÇÃO DO SACADO INVÁLIDO"},
    {"52", "052 - CÓDIGO DE INSCRIÇÃO / NÚMERO DE INSCRIÇÃO DO SACADO INVÁLIDO"},
    {"53", "053 - NÚMERO DE INSCRIÇÃO DO SACADO NÃO NUMÉRICO OU DÍGITO ERRADO"},
    {"54", "054 - NOME DO SACADO EM BRANCO"},
    {"55", "055 - ENDEREÇO DO SACADO EM BRANCO"},
    {"56", "056 - CLIENTE NÃO RECADASTRADO"},
    {"57", "057 - CLIENTE BLOQUEADO (quando operação de desconto e cliente sem número; de borderô disponível)"},
    {"58", "058 - PROCESSO DE CARTÓRIO INVÁLIDO"},
    {"59", "059 - ESTADO DO SACADO INVÁLIDO"},
    {"60", "060 - CEP / ENDEREÇO DIVERGEM DO CORREIO"},
    {"61", "061 - INSTRUÇÃO AGENDADA PARA AGÊNCIA"},
    {"62", "062 - OPERAÇÃO INVÁLIDA PARA A CARTEIRA"},
    {"63", "063 - Carteira inválida para Cobrança Direta"},
    {"64", "064 - TÍTULO INEXISTENTE (TFC)"},
    {"65", "065 - OPERAÇÃO / Título JÁ EXISTENTE"},
    {"66", "066 - TÍTULO JÁ EXISTE (TFC)"},
    {"67", "067 - DATA DE VENCIMENTO INVÁLIDA PARA PROTESTO"},
    {"68", "068 - CEP DO SACADO NÃO CONSTA NA TABELA"},
    {"69", "069 - PRAÇA NÃO ATENDIDA PELO SERVIÇO CARTÓRIO"},
    {"70", "070 - AGÊNCIA INVÁLIDA"},
    {"71", "071 - CLIENTE NÃO CADASTRADO"},
    {"72", "072 - TÍTULO JÁ EXISTE (COB)"},
    {"73", "073 - TAXA OPERAÇÃO NÃO NUMÉRICA OU ZERADA (VENDOR)"},
    {"74", "074 - TÍTULO FORA DE SEQÜÊNCIA"},
    {"75", "075 - TAXA DE OPERAÇÃO ZERADA (VENDOR)"},
    {"76", "076 - EQUALIZAÇÃO NÃO NUMÉRICA OU INVÁLIDA (VENDOR)"},
    {"77", "077 - TAXA NEGOCIADA NÃO NUMÉRICA OU ZERADA (VENDOR)"},
    {"78", "078 - TÍTULO INEXISTENTE (COB)"},
    {"79", "079 - OPERAÇÃO NÃO CONCLUÍDA"},
    {"80", "080 - TÍTULO JÁ Baixado"},
    {"81", "081 - TÍTULO NÃO DESCONTADO"},
    {"82", "082 - INTERVALO ENTRE DATA DE OPERAÇÃO E DATA VCTO MENOR QUE UM DIA"},
    {"83", "083 - PRORROGAÇÃO / ALTERAÇÃO DE VENCIMENTO INVÁLIDA"},
    {"84", "084 - MOVIMENTO IGUAL AO CADASTRO DE EXISTÊNCIA DO COB"},
    {"85", "085 - CÓDIGO OPERAÇÃO COM PCB INVÁLIDO (OPERAÇÃO INVÁLIDA P/ CARTEIRA)"},
    {"86", "086 - ABATIMENTO MAIOR QUE VALOR DO TÍTULO"},
    {"87", "087 - ALTERAÇÃO DE CARTÓRIO INVÁLIDA"},
    {"88", "088 - TÍTULO RECUSADO COMO GARANTIA (Sacado / Novo / Exclusivo Alçada comitê)"},
    {"89", "089 - ALTERAÇÃO DE DATA DE PROTESTO INVÁLIDA"},
    {"90", "090 - MODALIDADE DE VENDOR INVALIDO"},
    {"91", "091 - PCB CTO INVALIDA"},
    {"92", "092 - DATA DE OPERAÇÃO CTO INVÁLIDA"},
    {"93", "093 - BAIXA DE TÍTULO DE OUTRA AGÊNCIA"},
    {"94", "094 - ENTRADA TÍTULO COBRANÇA DIRETA INVÁLIDA"},
    {"95", "095 - BAIXA TÍTULO COBRANÇA DIRETA INVÁLIDA"},
    {"96", "096 - VALOR DO TÍTULO INVÁLIDO"},
    {"97", "097 - MOEDA INVÁLIDA PARA BANCO CORRESPONDENTE"},
    {"98", "098 - PCB DO TFC DIVERGEM DA PCB DO COB"},
    {"99", "099 - INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"},
    {"115", "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
};

// The reverse of Comando400, with the same eleven pairs. A command added to one must be added to
// the other, or a file written with it would be read back as a plain registration.
constexpr CodigoOcorrencia kComandosRemessa[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarExclusivoCliente},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaNaoProtestar},
    {11, toRemessaNaoCobrarJurosMora},
    {16, toRemessaCobrarJurosMora},
    {31, toRemessaAlterarValorTitulo},
};

// Drops punctuation but keeps letters, so a document number containing letters is not damaged:
// "12.ab-3" becomes "12AB3". The upper-casing matters because the detail record, unlike header and
// trailer, is not upper-cased as a whole.
QString DocumentoMaiusculo(const QString& documento) { return OnlyAlphaNum(documento).toUpper(); }

// Turns the species into the two characters of positions 148-149. A species outside the table is
// not refused; it goes out as its own text.
QString Especie400(const QString& especie)
{
    static constexpr CodigoDescricao kEspecies[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"},
    };
    // The trimmed temporary behind the view lives until the end of this statement, which is long
    // enough because the result is stored in a QString. " DS " is found as DS and gives "09".
    const QString codigo = DescricaoDoCodigo(kEspecies, QStringView(especie.trimmed()));
    // An empty result means the table has no such species; PadLeft then brings a one-character
    // species up to the two positions of the field.
    return codigo.isEmpty() ? PadLeft(especie, 2) : codigo;
}

// Besides filling positions 109-110, the result decides whether a fine may be written, as
// GerarRegistroTransacao400 tests for "01".
QString Comando400(TDARoTipoOcorrencia tipo)
{
    switch (tipo) {
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case toRemessaNaoProtestar: return QStringLiteral("10");
    case toRemessaAlterarExclusivoCliente: return QStringLiteral("07");
    case toRemessaNaoCobrarJurosMora: return QStringLiteral("11");
    case toRemessaCobrarJurosMora: return QStringLiteral("16");
    case toRemessaAlterarValorTitulo: return QStringLiteral("31");
    // Covers a registration and also every type not listed above, so an unexpected type is sent as
    // a new entry rather than stopped.
    default: return QStringLiteral("01");
    }
}

// Gives position 388 only. The discount date and amount are written from the title whatever code
// is chosen here.
QString CodigoDesconto400(TDARoTipoDesconto tipo)
{
    switch (tipo) {
    case tdValorFixoAteDataInformada: return QStringLiteral("1");
    case tdPercentualAteDataInformada: return QStringLiteral("2");
    case tdValorAntecipacaoDiaCorrido: return QStringLiteral("3");
    case tdPercentualSobreValorNominalDiaCorrido: return QStringLiteral("5");
    // A title with no discount, or with a type not listed here, gets "0".
    default: return QStringLiteral("0");
    }
}

} // namespace

// These values must agree with the fixed widths used further down: 5, 8 and 9 are also the pad
// widths of A5, C8 and N9, and a wallet of one character is what position 108 can hold.
TDARoBancoSafra::TDARoBancoSafra(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpDigito = 7;
    fpNome = QStringLiteral("Banco Safra");
    // Written into the barcode and the header, and compared with positions 77-79 of a return file,
    // so it decides which files LerRetorno400 accepts.
    fpNumero = 422;
    fpTamanhoAgencia = 5;
    // LerRetorno400 computes the end of the account field from this: 22 + 8 = 30, the last
    // position of the account in the detail. Changing it moves that reading as well.
    fpTamanhoConta = 8;
    fpTamanhoCarteira = 1;
    fpTamanhoMaximoNossoNum = 9;
    fpLayoutVersaoArquivo = 87;
    fpLayoutVersaoLote = 45;
}

// Takes the last five characters, then fills with zeros on the left: "123" becomes "00123", and
// "0012345" becomes "12345".
QString TDARoBancoSafra::A5() const { return PadLeft(Cedente().Agencia().right(5), 5, u'0'); }
// Unlike A5 and N9, there is no cut with right() before the padding: the account is expected to
// have at most eight characters. "4567" becomes "00004567".
QString TDARoBancoSafra::C8() const { return PadLeft(Cedente().Conta(), 8, u'0'); }
// A missing account digit becomes "0", so the field keeps its one position in the barcode and the
// records.
QString TDARoBancoSafra::DC() const { return PadLeft(Cedente().ContaDigito(), 1, u'0'); }
// Barcode, printed field and remittance all take the our-number from here, which keeps the three
// equal. "123" becomes "000000123"; from a longer number the leading characters are dropped.
QString TDARoBancoSafra::N9(const TDARoTitulo& ATitulo) { return PadLeft(ATitulo.NossoNumero().right(9), 9, u'0'); }

// ---- Slip fields ----

QString TDARoBancoSafra::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    // The calculator is held by reference, so what is set on it outlives this call. CalculoPadrao
    // therefore comes before the document is set, and Calcular must run before ModuloFinal is
    // read.
    TDARoCalcDigito& modulo = Modulo();
    modulo.CalculoPadrao();
    // The our-number goes in as stored, not in the nine-character form of N9.
    modulo.Documento = ATitulo.NossoNumero();
    modulo.Calcular();
    const int resto = modulo.ModuloFinal();
    // Remainders 0 and 1 are handled apart because 11 minus them gives 11 and 10, which do not fit
    // in one digit. They become 1 and 0.
    if (resto == 0)
        return QStringLiteral("1");
    if (resto == 1)
        return QStringLiteral("0");
    // From here the remainder is at least 2, so the result is a single digit: 2 gives 9, 4 gives 7
    // and 10 gives 1.
    return QString::number(11 - resto);
}

QString TDARoBancoSafra::MontarCodigoBarras(TDARoTitulo& ATitulo)
{
    // The free field must be 25 characters: 1 + 5 for the agency + 8 for the account + 1 for its
    // digit + 9 for the our-number + 1. A part of another width would shift everything after it.
    const QString livre = u'7' + A5() + C8().trimmed() + DC() + N9(ATitulo) + u'2';
    // The barcode without its check digit: bank 3, currency 1, due factor 4, amount 10 and free
    // field 25, 43 in all. The amount goes in cents, so 1234.56 becomes "0000123456".
    const QString codigo = QString::number(DARoBanco().Numero()) + u'9' + CalcularFatorVencimento(ATitulo.Vencimento()) +
                           IntToStrZero(AmountToCents(ATitulo.ValorDocumento()), 10) + livre;
    // The check digit is computed over the 43 characters and then placed fifth, giving 44. mid(4)
    // skips the bank number and the 9, which are written anew in front; this counts on a bank
    // number of three digits.
    return QString::number(fpNumero) + u'9' + CalcularDigitoCodigoBarras(codigo) + codigo.mid(4);
}

// Prints the nine characters without a check digit, in the same form as in the barcode.
QString TDARoBancoSafra::MontarCampoNossoNumero(TDARoTitulo& ATitulo) { return N9(ATitulo); }

// Agency 123, account 4567 and digit 8 print as "00123 / 000045678": the account digit follows the
// account with no separator.
QString TDARoBancoSafra::MontarCampoCodigoCedente(TDARoTitulo&) { return A5() + QStringLiteral(" / ") + C8() + DC(); }

// ---- Code tables ----

TDARoTipoOcorrencia TDARoBancoSafra::CodOcorrenciaToTipo(int CodOcorrencia)
{
    // An unlisted code still yields a usable type, so a return line with a code such as 99 is kept
    // as another occurrence.
    return TipoDoCodigo(kOcorrencias, CodOcorrencia, toRetornoOutrasOcorrencias);
}

QString TDARoBancoSafra::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    // The result is never empty, because a type without a row gets "02". Callers cannot use it to
    // test whether the table knows a type.
    return CodigoDoTipo(kOcorrencias, TipoOcorrencia, QStringLiteral("02"));
}

QString TDARoBancoSafra::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    // Goes from type to code to text: toRetornoLiquidado gives "06", which becomes 6 and finds
    // "06-LIQUIDAÇÃO NORMAL".
    return DescricaoDaOcorrencia(kOcorrencias, StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0));
}

QString TDARoBancoSafra::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    // The table explains refused entries only, so the number is ignored for other occurrences.
    if (TipoOcorrencia != toRetornoRegistroRecusado)
        return {};
    // Reason 7 finds its row. Reason 100 has none and gives "100 - Outros Motivos", and 0, which
    // LerRetorno400 passes for an unreadable reason, gives "000 - Outros Motivos".
    return DescricaoDoCodigo(kRejeicoes, CodMotivo,
                             PadLeft(QString::number(CodMotivo), 3, u'0') + QStringLiteral(" - Outros Motivos"));
}

TDARoTipoOcorrencia TDARoBancoSafra::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    // 1 has no row and takes the default, as does any unknown command; this mirrors the "01"
    // default of Comando400.
    return TipoDoCodigo(kComandosRemessa, CodOcorrencia, toRemessaRegistrar);
}

// ---- CNAB 400 remittance ----

void TDARoBancoSafra::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa)
{
    // Starts a new file. The detail method adds to these fields and the trailer writes them, so
    // the header must be generated first; without the reset, a second remittance from the same
    // object would include the totals of the one before.
    fValorTotalTitulos400 = Currency();
    fQuantidadeTitulos400 = 0;
    // Kept because the detail and the trailer repeat the number in positions 392-394 but do not
    // receive it as a parameter.
    fNumeroRemessa = NumeroRemessa;
    Registro r(400);
    // Positions start at 1 and include both ends, so 1 to 11 holds exactly the eleven characters
    // of the literal. The header is the first record, hence the fixed 000001 at the end.
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .campo(27, 31, A5())
        .campo(32, 39, C8())
        .campo(40, 40, DC())
        .brancos(41, 46)
        .alfa(47, 76, Cedente().Nome())
        .campo(77, 79, QString::number(fpNumero))
        .alfa(80, 94, QStringLiteral("BANCO SAFRA"))
        .data(95, 100, DateDays::now(), QStringLiteral("ddmmyy"))
        .brancos(101, 391)
        .codigo(392, 394, QString::number(NumeroRemessa))
        .campo(395, 400, QStringLiteral("000001"));
    // Upper-cases the finished line, including the assignor's name. The detail record is appended
    // without this step.
    ARemessa.append(r.fechar().toUpper());
}

void TDARoBancoSafra::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    // Taken once because it is needed twice: for positions 109-110 and for the test that allows a
    // fine.
    const QString comando = Comando400(ATitulo.OcorrenciaOriginal().Tipo());
    // A blank or non-numeric third instruction counts as 0, which means there is none.
    const int instrucao3 = StrToIntDef(ATitulo.Instrucao3().trimmed(), 0);
    // A third instruction takes over the second field: with Instrucao3 "5", positions 159-160 get
    // "10" and 106-107 carry the 5. Without one, the title's own second instruction is used, and a
    // blank one becomes "00".
    const QString instrucao2 = instrucao3 > 0 ? QStringLiteral("10") : PadLeft(ATitulo.Instrucao2().trimmed(), 2, u'0');
    // "03" remains for a payer who is neither a natural person nor a company.
    QString tipoSacado = QStringLiteral("03");
    if (sacado.Pessoa() == pFisica)
        tipoSacado = QStringLiteral("01");
    else if (sacado.Pessoa() == pJuridica)
        tipoSacado = QStringLiteral("02");
    const DateDays vencimento = ATitulo.Vencimento();
    // Days from due date to write-off: due on the 10th and written off on the 25th of the same
    // month gives "15". A write-off date on or before the due date gives "000", so the count is
    // never negative.
    const QString diasBaixa = ATitulo.DataBaixa() > vencimento
                                  ? QString::number(DaysBetween(vencimento, ATitulo.DataBaixa()))
                                  : QStringLiteral("000");
    // Position 108 holds the one-character wallet as stored.
    if (ATitulo.Carteira().size() != 1)
        throw EDARoBoleto(QString::fromUtf8("Título %1: a carteira '%2' não cabe na posição 108 da remessa CNAB 400 "
                                            "do Banco Safra (um caractere)")
                              .arg(ATitulo.NumeroDocumento(), ATitulo.Carteira()));

    // Building starts after the wallet check, so a title refused there leaves the line list, the
    // total and the count as they were.
    Registro r(400);
    // The assignor's agency and account, the title's own number (38-62) and the our-number (63-71)
    // sit where LerRetorno400 reads them back, which lets a return be matched to its title.
    r.campo(1, 1, QStringLiteral("1"))
        .campo(2, 3, ced.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
        .codigo(4, 17, DocumentoMaiusculo(ced.CNPJCPF()))
        .campo(18, 22, A5())
        .campo(23, 30, C8())
        .campo(31, 31, DC())
        .brancos(32, 37)
        .alfa(38, 62, ATitulo.SeuNumero())
        .campo(63, 71, N9(ATitulo));
    r.brancos(72, 85);
    // An unset interest date leaves blanks here, whereas the discount date in 174-179 is filled
    // with zeros when it is missing.
    if (ATitulo.DataMoraJuros() > DateDays())
        r.data(86, 91, ATitulo.DataMoraJuros(), QStringLiteral("ddmmyy"));
    else
        r.brancos(86, 91);
    // Position 106-107 carries the third instruction, or 0, and must agree with instrucao2 in
    // 159-160, as both were derived from the same value. The document number goes in 111-120 here
    // but comes back in 117-126 of the return.
    r.brancos(92, 101)
        .campo(102, 104, QStringLiteral("000"))
        .brancos(105, 105)
        .codigo(106, 107, QString::number(instrucao3))
        .campo(108, 108, ATitulo.Carteira(), QStringLiteral("Carteira"))
        .campo(109, 110, comando)
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .data(121, 126, vencimento, QStringLiteral("ddmmyy"))
        .valor(127, 139, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .campo(140, 142, QString::number(DARoBanco().Numero()))
        .campo(143, 147, QStringLiteral("00000"))
        .campo(148, 149, Especie400(ATitulo.EspecieDoc()))
        .campo(150, 150, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"))
        .codigo(157, 158, ATitulo.Instrucao1().trimmed())
        .campo(159, 160, instrucao2)
        .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"))
        .dataOuZeros(174, 179, ATitulo.DataDesconto(), QStringLiteral("ddmmyy"))
        .valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(193, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"));
    // A fine is sent only with a new entry, a percentage above zero and instruction 16 as the
    // first or second. The test reads the title's own second instruction, not the local
    // instrucao2, which a third instruction may have replaced with "10".
    const bool multa = comando == u"01" && ATitulo.PercentualMulta() > Currency() &&
                       (ATitulo.Instrucao1().startsWith(u"16") || ATitulo.Instrucao2().startsWith(u"16"));
    // Positions 206-218 have two uses. With a fine they split into date (6), percentage (4) and
    // zeros (3), the same 13 positions the rebate amount fills otherwise, so a title sent with a
    // fine does not carry its rebate.
    if (multa)
        r.data(206, 211, ATitulo.DataMulta(), QStringLiteral("ddmmyy"))
            .valor(212, 215, ATitulo.PercentualMulta(), QStringLiteral("Percentual da multa"))
            .zeros(216, 218);
    else
        r.valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"));
    // The sequence number comes from the size of the list: with only the header in it, the first
    // title gets 2. This holds as long as every record is appended as one entry of the same list.
    r.campo(219, 220, tipoSacado)
        .codigo(221, 234, DocumentoMaiusculo(sacado.CNPJCPF()))
        .alfa(235, 274, sacado.NomeSacado())
        .alfa(275, 314, sacado.Logradouro() + u' ' + sacado.Numero())
        .alfa(315, 324, sacado.Bairro())
        .brancos(325, 326)
        .alfa(327, 334, sacado.CEP())
        .alfa(335, 349, sacado.Cidade())
        .alfa(350, 351, sacado.UF())
        .alfa(352, 381, sacado.SacadoAvalista().NomeAvalista())
        .codigo(382, 384, diasBaixa)
        .brancos(385, 387)
        .campo(388, 388, CodigoDesconto400(ATitulo.TipoDesconto()))
        .campo(389, 391, QStringLiteral("422"))
        .codigo(392, 394, QString::number(fNumeroRemessa))
        .num(395, 400, int64_t(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    // Appended before the totals change, so a title counts only once its record is complete and in
    // the list.
    aRemessa.append(r.fechar());
    fValorTotalTitulos400 += ATitulo.ValorDocumento();
    ++fQuantidadeTitulos400;
}

void TDARoBancoSafra::GerarRegistroTrailler400(QStringList& ARemessa)
{
    Registro r(400);
    // Closes the file from the state the details left behind. After a header and three titles it
    // writes a quantity of 3 and sequence number 5, and it has to come last for both to be right.
    r.campo(1, 1, QStringLiteral("9"))
        .brancos(2, 368)
        .num(369, 376, fQuantidadeTitulos400, QStringLiteral("Quantidade de títulos"))
        .valor(377, 391, fValorTotalTitulos400, QStringLiteral("Valor total dos títulos"))
        .codigo(392, 394, QString::number(fNumeroRemessa))
        .num(395, 400, int64_t(ARemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    ARemessa.append(r.fechar().toUpper());
}

// ---- CNAB 400 return ----

void TDARoBancoSafra::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));
    // The default of -1 makes an unreadable bank number differ from 422, so such a file is refused
    // like one from another bank.
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw EDARoBoleto(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome));
    // Fourteen characters, which is why the assignor's code is padded to 14 with zeros before the
    // comparison below.
    const QString codigoEmpresa = header.aparado(27, 40);
    boleto.SetDataArquivo(header.data(95, 100, QStringLiteral("DDMMYY")));
    boleto.SetNumeroArquivo(int(header.inteiro(392, 394, 0)));

    // The header does not supply agency, account and registration type separately; they are taken
    // from the second line, at the positions the remittance detail uses for them.
    const LinhaRetorno segunda(ARetorno.value(1));
    const QString agencia = segunda.aparado(18, 22);
    const QString conta = segunda.aparado(23, 22 + fpTamanhoConta);
    ValidarDadosRetorno(agencia, conta, false, QString());
    // The company code is compared only when the assignor is already configured. When the assignor
    // is to be read from the file there is nothing to compare with, and the file's code is adopted
    // instead.
    if (!boleto.LeCedenteRetorno() && codigoEmpresa != PadLeft(ced.CodigoCedente(), 14, u'0'))
        throw EDARoBoleto(QStringLiteral("Código da Empresa do arquivo inválido"));
    // Only 1 means a natural person; any other value, a blank field included, is taken as a
    // company. This is set even when the rest of the assignor is not taken from the file.
    ced.SetTipoInscricao(segunda.inteiro(2, 3, 0) == 1 ? pFisica : pJuridica);
    // Gathers the assignor from two lines: name and company code from the header, document, agency
    // and account from the first detail.
    if (boleto.LeCedenteRetorno()) {
        TDARoCedenteDoRetorno dados;
        dados.cnpjCpf = segunda.texto(4, 17);
        dados.codigoCedente = codigoEmpresa;
        dados.nome = header.aparado(47, 76);
        dados.agencia = agencia;
        dados.agenciaDigito = segunda.aparado(22, 22);
        dados.conta = conta;
        dados.contaDigito = segunda.texto(31, 31);
        TomarCedenteDoRetorno(ced, dados);
    }

    TListadeBoletos& lista = boleto.ListadeBoletos();
    // Cleared only after the bank and company checks, so a file they refuse leaves the current
    // titles in place. The file date and number are set before the company check, though.
    lista.Clear();
    // Starts after the header and stops before the last line, the trailer: with five lines, i runs
    // from 1 to 3. A file of one or two lines yields no titles.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        // Records of another type between header and trailer are skipped, not treated as errors.
        if (!ARetorno.at(i).startsWith(u'1'))
            continue;
        const LinhaRetorno linha(ARetorno.at(i));
        // The title already belongs to the list and is filled in place through the reference, so
        // there is no separate step to add it.
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetSeuNumero(linha.texto(38, 62));
        t.SetNossoNumero(linha.texto(63, 71));
        // The number is kept beside the type because the rejection test below uses it; a blank
        // code reads as 0 and becomes toRetornoOutrasOcorrencias.
        const int codigo = int(linha.inteiro(109, 110, 0));
        t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(codigo));
        t.SetCarteira(linha.texto(108, 108));
        t.SetDataOcorrencia(linha.data(111, 116, QStringLiteral("DDMMYY")));
        // Positions 105-107 are read as a reason only for a refused entry, code 3.
        if (codigo == 3) {
            const QString motivo = linha.texto(105, 107);
            t.MotivoRejeicaoComando().append(motivo);
            // The code as received and its text are appended together, so the two lists stay in
            // step. "007" is read as 7 and finds "007-CEP NÃO CORRESPONDE UF".
            t.DescricaoMotivoRejeicaoComando().append(
                CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, StrToIntDef(motivo, 0)));
        }
        t.SetNumeroDocumento(linha.texto(117, 126));
        // A day of 00 marks a date the bank left empty. It is skipped, so the new title keeps its
        // initial due date instead of receiving an impossible one.
        if (linha.trecho(147, 148) != u"00")
            t.SetVencimento(linha.data(147, 152, QStringLiteral("DDMMYY")));
        // The amounts that follow are 13 positions wide; a shift in one start position would mix
        // digits of neighbouring fields.
        t.SetValorDocumento(linha.valor(153, 165));
        t.SetEspecieDoc(linha.texto(174, 175));
        t.SetValorDespesaCobranca(linha.valor(176, 188));
        t.SetValorOutrasDespesas(linha.valor(189, 201));
        t.SetValorIOF(linha.valor(215, 227));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorRecebido(linha.valor(254, 266));
        t.SetValorMoraJuros(linha.valor(267, 279));
        t.SetValorOutrosCreditos(linha.valor(280, 292));
        // The credit date gets the same test as the due date, since a line may carry no credit.
        if (linha.trecho(296, 297) != u"00")
            t.SetDataCredito(linha.data(296, 301, QStringLiteral("DDMMYY")));
    }
}

void RegistrarSafra()
{
    // Hands the selector a function rather than an object: each call builds a new strategy for the
    // given bank and passes its ownership to the caller. As the running totals live in the
    // strategy, separate objects do not share them.
    RegistrarBanco(cobBancoSafra, [](TDARoBanco& b) { return std::make_unique<TDARoBancoSafra>(b); });
}

} // namespace orlavo
