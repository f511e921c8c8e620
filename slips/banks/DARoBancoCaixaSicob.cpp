// Caixa SICOB strategy: bank data, the composed our-number and the check
// digits, barcode and printed fields, and the CNAB 400 remittance and return.
#include "slips/banks/DARoBancoCaixaSicob.h"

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

// The last n characters of a text, or all of it when shorter.
QString Ultimos(const QString& texto, int n) { return texto.right(n); }

// Letters are kept along with digits, so a registration number that contains letters reaches the
// file whole and in upper case.
QString DocumentoMaiusculo(const QString& documento) { return OnlyAlphaNum(documento).toUpper(); }

// The first three characters decide: "8701234" is long. A text that does not start with a number
// falls back to 0 and counts as short.
bool ConvenioLongo(const QString& convenio) { return StrToIntDef(convenio.left(3), 0) == 870; }

QString Especie400(const QString& especie)
{
    // A code without an entry here becomes "00" instead of stopping the remittance. This numbering
    // belongs to CNAB 400 alone: "DM" is "01" here but "02" in the CNAB 240 table, so the two
    // cannot be merged.
    static constexpr CodigoDescricao kEspecies[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"LC", "08"}, {"DS", "12"}, {"ND", "13"},
    };
    return DescricaoDoCodigo(kEspecies, QStringView(especie), QStringLiteral("00"));
}

QString Comando400(TDARoTipoOcorrencia tipo)
{
    // Types without a case go out as "01". Both protest cancellations share "10". The numbers
    // differ from the CNAB 240 ones, for example waiving interest is "11" here and "31" there, so
    // a change to one table must not be copied blindly to the other.
    switch (tipo) {
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaCancelarDesconto: return QStringLiteral("32");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaAlterarControleParticipante: return QStringLiteral("07");
    case toRemessaCancelarInstrucaoProtestoBaixa:
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case toRemessaDispensarJuros: return QStringLiteral("11");
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("12");
    case toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case toRemessaOutrasOcorrencias: return QStringLiteral("31");
    default: return QStringLiteral("01");
    }
}

QString Centralizado(const QString& texto, int largura)
{
    // The odd space goes to the right: the 16-character site address in a width of 23 leaves 7, so
    // 3 spaces go in front and PadRight adds the remaining 4. A text wider than the field gives a
    // negative half, which the qMax below turns into no indent.
    const int esquerda = (largura - int(texto.size())) / 2;
    return PadRight(QString(qMax(esquerda, 0), u' ') + texto, largura);
}

} // namespace

TDARoCaixaEconomicaSICOB::TDARoCaixaEconomicaSICOB(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpDigito = 0;
    fpNome = QStringLiteral("Caixa Economica Federal");
    fpNumero = 104;
    // No single length fits this bank, since it depends on wallet and agreement.
    // CalcularTamMaximoNossoNumero works it out, and the return readers store it here for each
    // title.
    fpTamanhoMaximoNossoNum = 0;
    fpTamanhoAgencia = 5;
    fpTamanhoConta = 8;
    fpOrientacoesBanco.clear();
    fpOrientacoesBanco.append(QString::fromUtf8("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)\n"
                                                "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492\n"
                                                "Ouvidoria: 0800 725 7474\n") +
                              Centralizado(QStringLiteral("www.caixa.gov.br"), 23));
}

QString TDARoCaixaEconomicaSICOB::GetLocalPagamento()
{
    return QString::fromUtf8("Preferencialmente nas Casas Lotéricas até o valor limite");
}

int TDARoCaixaEconomicaSICOB::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString&,
                                                           const QString& Convenio)
{
    // The number typed so far plays no part, so that parameter has no name. Without an agreement,
    // as in a call that passes the wallet alone, the answer is 10.
    return ConvenioLongo(Convenio) && Carteira == u"SR" ? 15 : 10;
}

int TDARoCaixaEconomicaSICOB::CodigoCarteira(const QString& Carteira)
{
    if (Carteira == u"CR")
        return 12;
    if (Carteira == u"SR")
        return 14;
    if (Carteira == u"DE")
        return 41;
    // Any other wallet, "CS" included, ends here. GerarRegistroTransacao400 treats 11 as a wallet
    // whose our-number is sent as zeros, so a new wallet that needs its own number must have its
    // own case above.
    return 11;
}

// ---- Our-number and check digits ----

QString TDARoCaixaEconomicaSICOB::ComporNossoNumero(const TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    // Only the digits of the title's number are used, and each branch keeps the rightmost ones
    // that fit behind its prefix, so excess digits are lost from the left. The prefix and width
    // together give 10 characters, or 15 in the long form; MontarCodigoBarras picks its layout
    // from that length.
    const QString d = OnlyNumber(ATitulo.NossoNumero());
    const QString carteira = ATitulo.Carteira();
    // All three conditions are needed for the long form: wallet "SR", an agreement starting with
    // 870 and an electronic wallet type. The result is "8" plus 14 characters.
    if (carteira == u"SR" && ConvenioLongo(ced.Convenio()) && ced.TipoCarteira() == tctEletronica)
        return u'8' + PadLeft(Ultimos(d, 14), 14);
    if (carteira == u"SR")
        return QStringLiteral("82") + PadLeft(Ultimos(d, 8), 8);
    // "CS" has no prefix, so all ten positions belong to the title: "123" becomes "0000000123".
    if (carteira == u"CS")
        return PadLeft(Ultimos(d, 10), 10, u'0');
    // The remaining wallets start with "9": "123" becomes "9000000123".
    return u'9' + PadLeft(Ultimos(d, 9), 9, u'0');
}

QString TDARoCaixaEconomicaSICOB::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    TDARoCalcDigito& modulo = Modulo();
    modulo.CalculoPadrao();
    // These two multipliers are set after CalculoPadrao so that its defaults do not replace them.
    // They go from 9 down to 2, and with that order the remainder itself is the digit, which is
    // why ModuloFinal is read here and not DigitoFinal as in the other check digits.
    modulo.MultiplicadorInicial = 9;
    modulo.MultiplicadorFinal = 2;
    modulo.Documento = OnlyNumber(ComporNossoNumero(ATitulo));
    modulo.Calcular();
    const int resto = modulo.ModuloFinal();
    // A remainder of 10 does not fit in one position and is written as "0"; 0 to 9 are used as
    // they are.
    return resto == 10 ? QStringLiteral("0") : QString::number(resto);
}

QString TDARoCaixaEconomicaSICOB::CalcularDVCedente(bool UsaAgencia)
{
    const TDARoCedente& ced = Cedente();
    TDARoCalcDigito& modulo = Modulo();
    modulo.CalculoPadrao();
    // With the agency, the digit covers its last 4 characters plus the last 11 of the assignor
    // code, the same parts CampoCodigoCedente prints. Without it, only the last 8 characters of
    // the code count, the part the CNAB 240 records carry as the account.
    modulo.Documento = UsaAgencia ? Ultimos(ced.Agencia(), 4) + Ultimos(ced.CodigoCedente(), 11)
                                  : Ultimos(ced.CodigoCedente(), 8);
    modulo.Calcular();
    return QString::number(modulo.DigitoFinal());
}

QString TDARoCaixaEconomicaSICOB::CalcularDVAgenciaConta(bool Header)
{
    const TDARoCedente& ced = Cedente();
    TDARoCalcDigito& modulo = Modulo();
    modulo.CalculoPadrao();
    // The flag changes only the width of the account. With agency "01234" and code "12345678", the
    // header form is "0123412345678" and the detail form puts four zeros between them:
    // "01234000012345678".
    modulo.Documento = ced.Agencia() + PadLeft(Ultimos(ced.CodigoCedente(), 8), Header ? 8 : 12, u'0');
    modulo.Calcular();
    return QString::number(modulo.DigitoFinal());
}

// ---- Barcode and printed fields ----

QString TDARoCaixaEconomicaSICOB::MontarCodigoBarras(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const QString n = ComporNossoNumero(ATitulo);
    const QString c = PadLeft(Ultimos(ced.CodigoCedente(), 11), 11, u'0');
    const QString a = Ultimos(ced.Agencia(), 4);
    // The free field must have 25 positions in both layouts. A 10-character our-number gives 10 +
    // 4 agency + 11 assignor code. The 15-character one gives 5 + 4 + 2 for the fixed "87" + 14,
    // where right(14) drops the leading "8" of the number.
    const QString livre = n.size() <= 11 ? n + a + c : c.right(5) + a + QStringLiteral("87") + n.right(14);
    // Bank, currency "9", due-date factor of 4, amount in cents over 10 and the free field of 25
    // add up to 43 positions. An amount of 123.45 is written "0000012345".
    const QString codigo = IntToStrZero(fpNumero, 3) + u'9' + CalcularFatorVencimento(ATitulo.Vencimento()) +
                           IntToStrZero(AmountToCents(ATitulo.ValorDocumento()), 10) + livre;
    // The overall digit is computed over the 43 positions and then inserted as the fifth, which
    // completes the 44 of the barcode. Inserting it earlier would make it part of its own
    // calculation.
    return codigo.left(4) + CalcularDigitoCodigoBarras(codigo) + codigo.mid(4);
}

QString TDARoCaixaEconomicaSICOB::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    // The digit is computed from a second call to ComporNossoNumero, so both halves follow from
    // the same title and assignor data.
    return ComporNossoNumero(ATitulo) + u'-' + CalcularDigitoVerificador(ATitulo);
}

QString TDARoCaixaEconomicaSICOB::MontarCampoCodigoCedente(TDARoTitulo&) { return CampoCodigoCedente(); }

QString TDARoCaixaEconomicaSICOB::CampoCodigoCedente()
{
    const TDARoCedente& ced = Cedente();
    const QString codigo = ced.CodigoCedente();
    // The code is read from its right end: of the last 11 characters, the first 3 form the middle
    // group and the other 8 the last group. Agency "01234" with code "87000000456" prints
    // "1234.870.00000456-" plus the digit. A code needs those 11 characters for the two groups not
    // to overlap; the qMax keeps the start from going negative.
    const qsizetype inicio = qMax<qsizetype>(codigo.size() - 11, 0);
    return Ultimos(ced.Agencia(), 4) + u'.' + codigo.mid(inicio, 3) + u'.' + Ultimos(codigo, 8) + u'-' +
           CalcularDVCedente(true);
}

// Agency, operation, assignor code and digit, digits only, zeros in front.
QString TDARoCaixaEconomicaSICOB::CampoCedente400() { return PadLeft(OnlyNumber(CampoCodigoCedente()), 16, u'0'); }

// ---- CNAB 400 remittance ----

void TDARoCaixaEconomicaSICOB::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa)
{
    Registro r(400);
    // Positions are 1-based and inclusive, and each call starts where the one before it ended. The
    // assignor field at 27 to 42 takes exactly the 16 digits of CampoCedente400: 4 + 3 + 8 + 1.
    // The closing "000001" is fixed, so this must be the first line of the remittance.
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .campo(27, 42, CampoCedente400())
        .brancos(43, 46)
        .alfa(47, 76, Cedente().Nome())
        .num(77, 79, fpNumero)
        .alfa(80, 94, QStringLiteral("C ECON FEDERAL"))
        .data(95, 100, DateDays::now(), QStringLiteral("ddmmyy"))
        .brancos(101, 389)
        .num(390, 394, NumeroRemessa, QStringLiteral("Número da remessa"))
        .campo(395, 400, QStringLiteral("000001"));
    ARemessa.append(r.fechar().toUpper());
}

void TDARoCaixaEconomicaSICOB::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    const int carteira = CodigoCarteira(ATitulo.Carteira());
    QString nossoNumero;
    QString digito;
    // Wallet 11, and wallet 12 unless the client issues the slip, go out with zeros for the number
    // and a blank digit. The other cases send the composed number with its digit.
    if (carteira == 11 || (carteira == 12 && ced.ResponEmissao() != tbCliEmite)) {
        nossoNumero = QString(20, u'0');
        digito = QStringLiteral(" ");
    } else {
        nossoNumero = ComporNossoNumero(ATitulo);
        digito = CalcularDigitoVerificador(ATitulo);
    }
    const DateDays vencimento = ATitulo.Vencimento();
    // A protest counts only when its date is set and falls after the due date. The same flag picks
    // the instruction and the number of days, so the two cannot disagree: due on the 10th and
    // protest on the 15th gives "05".
    const bool protesto = ATitulo.DataProtesto() > DateDays() && ATitulo.DataProtesto() > vencimento;
    // Without a protest the record carries instruction "07"; the title keeps its own.
    const QString instrucao1 = protesto ? ATitulo.Instrucao1() : QStringLiteral("07");
    const QString diasProtesto =
        protesto ? PadLeft(QString::number(DaysBetween(vencimento, ATitulo.DataProtesto())), 2, u'0') : QStringLiteral("00");
    QString dataJuros = QStringLiteral("000000");
    // Both the amount and the date are needed; with either one absent the interest date stays at
    // zeros.
    if (ATitulo.ValorMoraJuros() > Currency() && ATitulo.DataMoraJuros() > DateDays())
        dataJuros = DataRegistro(ATitulo.DataMoraJuros(), false);
    QString dataDesconto = QStringLiteral("000000");
    // There are three outcomes: no discount keeps the zeros, a discount dated after 1 January 2000
    // writes that date, and a discount without such a date writes "777777".
    if (ATitulo.ValorDesconto() > Currency())
        dataDesconto = ATitulo.DataDesconto() > DateDays::fromYmd(2000, 1, 1) ? DataRegistro(ATitulo.DataDesconto(), false)
                                                                              : QStringLiteral("777777");
    const QString mensagem = ATitulo.Mensagem().isEmpty() ? QString() : ATitulo.Mensagem().first();
    const QString nossoNumeroCampo = nossoNumero.size() >= 10 ? nossoNumero.left(10) : PadLeft(nossoNumero, 10);
    // The fine in whole currency units: value × percentage / 100, rounded.
    const __int128 multa = __int128(ATitulo.ValorDocumento().raw()) * ATitulo.PercentualMulta().raw();
    // Both raw factors carry Currency::Scale, so the product carries it twice, and the 100 turns
    // the percentage into a fraction. The product is taken in 128 bits because two scaled 64-bit
    // values can exceed 64.
    const __int128 escala = __int128(Currency::Scale) * Currency::Scale * 100;
    __int128 multaInteira = multa / escala;
    const __int128 resto = multa % escala;
    // Exact halves go to the even number: 2% of 125.00 is 2.50 and gives 2, while 2% of 175.00 is
    // 3.50 and gives 4. Anything above a half goes up.
    if (2 * resto > escala || (2 * resto == escala && multaInteira % 2 != 0))
        ++multaInteira;

    Registro r(400);
    // The record type depends on the length of the agreement: more than 6 characters gives "7",
    // otherwise "1". LerRetorno400 accepts both as title lines. The sequence at 395 is the number
    // of lines already in the list plus one, so the header must be there first; the first title
    // then gets 2.
    r.campo(1, 1, ced.Convenio().trimmed().size() > 6 ? QStringLiteral("7") : QStringLiteral("1"))
        .campo(2, 3, ced.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
        .codigo(4, 17, DocumentoMaiusculo(ced.CNPJCPF()))
        .campo(18, 33, CampoCedente400())
        .brancos(34, 35)
        .campo(36, 37, QStringLiteral("00"))
        .alfa(38, 62, ATitulo.SeuNumero())
        .campo(63, 72, nossoNumeroCampo)
        .campo(73, 73, digito)
        .brancos(74, 76)
        .alfa(77, 106, mensagem)
        .num(107, 108, carteira)
        .campo(109, 110, Comando400(ATitulo.OcorrenciaOriginal().Tipo()))
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .data(121, 126, vencimento, QStringLiteral("ddmmyy"))
        .valor(127, 139, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .campo(140, 142, QStringLiteral("104"))
        .campo(143, 147, QStringLiteral("00000"))
        .codigo(148, 149, Especie400(ATitulo.EspecieDoc()))
        .campo(150, 150, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"))
        .codigo(157, 158, instrucao1)
        .codigo(159, 160, ATitulo.Instrucao2())
        .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"))
        .campo(174, 179, dataDesconto)
        .valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(193, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .campo(219, 220, sacado.Pessoa() == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
        .codigo(221, 234, DocumentoMaiusculo(sacado.CNPJCPF()))
        .alfa(235, 274, sacado.NomeSacado())
        .alfa(275, 314, sacado.Logradouro().trimmed() + QStringLiteral(", ") + sacado.Numero().trimmed() + u' ' +
                            sacado.Complemento().trimmed())
        .alfa(315, 326, sacado.Bairro())
        .alfaEsq(327, 334, OnlyNumber(sacado.CEP()))
        .alfa(335, 349, sacado.Cidade().trimmed())
        .alfa(350, 351, sacado.UF())
        .campo(352, 357, dataJuros)
        .num(358, 367, int64_t(multaInteira), QStringLiteral("Valor da multa"))
        .alfa(368, 389, sacado.NomeSacado())
        .campo(390, 391, QStringLiteral("00"))
        .campo(392, 393, diasProtesto.left(2))
        .campo(394, 394, QStringLiteral("1"))
        .num(395, 400, int64_t(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    aRemessa.append(r.fechar().toUpper());
}

void TDARoCaixaEconomicaSICOB::GerarRegistroTrailler400(QStringList& ARemessa)
{
    TDARoBancoClass::GerarRegistroTrailler400(ARemessa);
}

// ---- CNAB 400 return ----

void TDARoCaixaEconomicaSICOB::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    // The title loop overwrites the our-number length of this strategy. This guard lives until the
    // method ends, by return or exception, and puts the sizes back.
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));
    // An empty file has no first line, so value(0) yields an empty text, the number falls back to
    // -1 and the file is refused like one of another bank. This comes before the list is cleared,
    // so the titles already loaded survive a refusal.
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw EDARoBoleto(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome));

    const QString agencia = header.aparado(27, 30);
    const QString conta = header.aparado(32, 39);
    ValidarDadosRetorno(agencia, conta, false, QString());
    if (boleto.LeCedenteRetorno()) {
        TDARoCedenteDoRetorno dados;
        dados.nome = header.aparado(47, 76);
        dados.agencia = agencia;
        dados.agenciaDigito = header.texto(31, 31);
        dados.conta = conta;
        dados.contaDigito = header.texto(40, 40);
        dados.codigoCedente = header.texto(150, 156);
        TomarCedenteDoRetorno(ced, dados);
    }
    boleto.SetNumeroArquivo(int(header.inteiro(101, 107, 0)));
    boleto.SetDataArquivo(header.data(95, 100, QStringLiteral("DDMMYY")));

    TListadeBoletos& lista = boleto.ListadeBoletos();
    lista.Clear();
    // Starts after the header and stops before the last line, the trailer. A file of two lines or
    // fewer gives no titles.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        if (!texto.startsWith(u'7') && !texto.startsWith(u'1'))
            continue;
        const LinhaRetorno linha(texto);
        const int numeroLinha = int(i) + 1;
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(linha.texto(107, 108));
        // Must follow SetCarteira, as the length depends on the wallet just read, and come before
        // SetNossoNumero below.
        fpTamanhoMaximoNossoNum = CalcularTamMaximoNossoNumero(t.Carteira(), QString(), ced.Convenio());
        t.SetSeuNumero(linha.texto(39, 63));
        t.SetNumeroDocumento(linha.texto(117, 126));
        const int codigo = int(linha.inteiro(109, 110, 0));
        t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(codigo));
        // The reason at 87 is read for occurrences 2 to 10 alone. InteiroEstrito gets the 1-based
        // line number and the field name to identify the place in its message. Text and
        // description are appended as a pair, so equal indexes in the two lists belong together.
        // The description depends on the occurrence type, which is why that is set first.
        if (codigo >= 2 && codigo <= 10) {
            const int motivo = int(InteiroEstrito(linha, numeroLinha, 87, 88, QString::fromUtf8("Motivo da ocorrência")));
            t.MotivoRejeicaoComando().append(linha.texto(87, 88));
            t.DescricaoMotivoRejeicaoComando().append(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo(), motivo));
        }
        t.SetDataOcorrencia(linha.data(111, 116, QStringLiteral("DDMMYY")));
        t.SetVencimento(linha.data(147, 152, QStringLiteral("DDMMYY")));
        t.SetValorDocumento(linha.valor(153, 165));
        t.SetValorIOF(linha.valor(215, 227));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorRecebido(linha.valor(254, 266));
        t.SetValorMoraJuros(linha.valor(267, 279));
        t.SetValorOutrosCreditos(linha.valor(280, 292));
        // The our-number without the digit the remittance writes at 073.
        t.SetNossoNumero(linha.texto(63, 72));
        t.SetCarteira(linha.texto(107, 108));
        t.SetValorDespesaCobranca(linha.valor(182, 188));
        t.SetValorOutrasDespesas(linha.valor(189, 201));
        if (linha.inteiro(176, 181, 0) != 0)
            t.SetDataCredito(linha.data(294, 299, QStringLiteral("DDMMYY")));
    }
}

void RegistrarCaixaSicob()
{
    // The selector keeps a function, not an object: each call builds a new strategy tied to the
    // bank passed in. This must run before cobCaixaSicob is selected.
    RegistrarBanco(cobCaixaSicob, [](TDARoBanco& b) { return std::make_unique<TDARoCaixaEconomicaSICOB>(b); });
}

} // namespace orlavo
