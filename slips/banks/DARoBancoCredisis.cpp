// CrediSIS strategy: slip fields, code tables through the layout in use, the
// CNAB 400 remittance and its two return readers.
#include "slips/banks/DARoBancoCredisis.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoRegistrosComuns.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

using registros::InteiroObrigatorio;
// Turns CrediSIS titles into printed slip fields and CNAB 400 records, and turns CNAB 400 return
// lines back into titles. The length of the assignor's agreement steers it: up to six characters
// selects the short layout and anything longer the long one, both when writing and when reading. A
// remittance is a list of lines that the header opens and each title extends by two, with sequence
// numbers taken from the list's current size, so the calls must run in file order. The our-number
// helpers feed the printed field, the barcode and the detail record. Occurrence codes are
// translated by the shared tables under the component's current layout.
QString Zeros(const QString& texto, int largura) { return registros::ZerosOuInicio(texto, largura); }

// The our-number's value in `largura` digits; one that does not fit is refused
// rather than cut.
QString NossoNumeroEm(const TDARoTitulo& t, int largura)
{
    // Going through an integer drops leading zeros, so the width a number was stored with does not
    // count. "000123" becomes "123" and then "00123" for a width of 5, while 123456 does not fit
    // that width and raises the error.
    const QString numero = QString::number(InteiroObrigatorio(t.NossoNumero()));
    if (numero.size() > largura)
        throw EDARoBoleto(QString::fromUtf8("Nosso número %1: mais de %2 dígitos para este convênio")
                              .arg(t.NossoNumero())
                              .arg(largura));
    return numero.rightJustified(largura, u'0');
}

const QString kDDMMYY = QStringLiteral("DDMMYY");

} // namespace

TDARoBancoCredisis::TDARoBancoCredisis(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpNumero = 97;
    fpDigito = 3;
    fpNome = QStringLiteral("CrediSIS");
    // This is the width of the number at the end of the 20-character field. The CNAB 400 reader
    // raises it while it runs, because the numbers in those files are longer.
    fpTamanhoMaximoNossoNum = 6;
    fpTamanhoConta = 12;
    fpTamanhoAgencia = 4;
    fpTamanhoCarteira = 2;
    fpCodigosMoraAceitos = QStringLiteral("123");
}

// ---- Slip fields ----

QString TDARoBancoCredisis::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    // Modulo 11 over the our-number as stored, with weights 2 to 9 running from the right and
    // starting again at 2. For "000123" the sum is 3*2 + 2*3 + 1*4 = 16, the remainder is 5 and
    // the digit is 11 - 5 = 6. Leading zeros add nothing to the sum, so padding does not alter the
    // digit.
    const QString digitos = ATitulo.NossoNumero();
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        if (!digitos[i].isDigit())
            throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(digitos));
        soma += (digitos[i].unicode() - u'0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // The subtraction would give 11 here and 10 for a remainder of 1, neither of which is a single
    // digit, so both cases have fixed results. An empty number has a sum of 0 and also ends here,
    // with "1".
    if (resto == 0)
        return QStringLiteral("1");
    if (resto == 1)
        return QStringLiteral("0");
    return QString::number(11 - resto);
}

QString TDARoBancoCredisis::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    // The widths are 3 for the bank, 1 for the check digit, 4 for the agency, 6 for the agreement
    // and 6 for the number, which makes 20. The barcode and the CNAB 240 segments P and Q use this
    // same string, so a change in its order or widths reaches all of them.
    const TDARoCedente& ced = Cedente();
    const QString numero = Zeros(QString::number(InteiroObrigatorio(ATitulo.NossoNumero())), 6);
    return IntToStrZero(fpNumero, 3) + CalcularDigitoVerificador(ATitulo) + Zeros(OnlyNumber(ced.Agencia()), 4) +
           Zeros(OnlyNumber(ced.Convenio()), 6) + numero;
}

QString TDARoBancoCredisis::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    // Five zeros in front of the 20-character our-number field fill the 25 positions of the
    // barcode's free field.
    return QStringLiteral("00000") + MontarCampoNossoNumero(ATitulo);
}

QString TDARoBancoCredisis::MontarCampoCodigoCedente(TDARoTitulo&)
{
    const TDARoCedente& ced = Cedente();
    // The account goes through an integer to lose its leading zeros: agency 1234 with digit 5 and
    // account "000678" with digit 9 print as "1234-5/678-9".
    return ced.Agencia() + u'-' + ced.AgenciaDigito() + u'/' + QString::number(StrToIntDef(ced.Conta(), 0)) + u'-' +
           ced.ContaDigito();
}

QString TDARoBancoCredisis::MontarCampoCarteira(TDARoTitulo& ATitulo)
{
    const QString modalidade = Cedente().Modalidade();
    return modalidade.isEmpty() ? ATitulo.Carteira() : ATitulo.Carteira() + u'/' + modalidade;
}

QString TDARoBancoCredisis::MontarNossoNumeroConvenio(const TDARoTitulo& ATitulo) const
{
    // The agreement and the number share a fixed total: 4 + 7 or 6 + 5 make the 11 positions of
    // the short detail, and 7 + 10 make the 17 of the long one. Agreement "123456" with number 42
    // gives "12345600042". An agreement of more than 7 characters is not put in front, and the
    // our-number goes out as stored.
    const QString convenio = Cedente().Convenio();
    if (convenio.size() <= 4)
        return Zeros(convenio, 4) + NossoNumeroEm(ATitulo, 7);
    if (convenio.size() <= 6)
        return Zeros(convenio, 6) + NossoNumeroEm(ATitulo, 5);
    // A 7-character agreement always takes a 10-digit number, whatever width
    // the title's our-number was stored with.
    if (convenio.size() == 7)
        return convenio + NossoNumeroEm(ATitulo, 10);
    return ATitulo.NossoNumero();
}

// ---- Code tables ----

TDARoTipoOcorrencia TDARoBancoCredisis::CodOcorrenciaToTipo(int CodOcorrencia)
{
    // The layout is read from the component on every call, here and in the three methods below.
    // The same code can therefore map differently after LayoutRemessa changes, so the layout has
    // to be set before a return is read as well as before a remittance is written.
    return CredisisTabelas::CodOcorrenciaToTipo(CodOcorrencia, DARoBoleto().LayoutRemessa());
}

QString TDARoBancoCredisis::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return CredisisTabelas::TipoOcorrenciaToCod(TipoOcorrencia, DARoBoleto().LayoutRemessa());
}

QString TDARoBancoCredisis::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    return CredisisTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia, DARoBoleto().LayoutRemessa());
}

QString TDARoBancoCredisis::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    return CredisisTabelas::CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo, DARoBoleto().LayoutRemessa());
}

// ---- CNAB 400 remittance ----

void TDARoBancoCredisis::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa)
{
    const TDARoCedente& ced = Cedente();
    const QString convenio = ced.Convenio().trimmed();
    // This is the same limit that the detail record and LerRetorno400 use. The three must agree,
    // or the header would announce one variant and the details follow the other.
    const bool curto = convenio.size() <= 6;
    Registro r(400);
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .codigo(27, 30, ced.Agencia().right(4))
        .alfa(31, 31, ced.AgenciaDigito())
        .codigo(32, 39, ced.Conta().right(8))
        .alfa(40, 40, ced.ContaDigito());
    // The short agreement has its own field at 41-46. A longer one does not fit there, so that
    // field is zeroed and the agreement moves to 130-136, inside what is a blank area in the short
    // variant.
    if (curto)
        r.codigo(41, 46, convenio);
    else
        r.zeros(41, 46);
    r.alfa(47, 76, ced.Nome())
        .campo(77, 79, IntToStrZero(fpNumero, 3))
        .alfa(80, 94, QStringLiteral("097CENTRALCRED"))
        .data(95, 100, DateDays::now(), QStringLiteral("ddmmyy"))
        .num(101, 107, NumeroRemessa, QString::fromUtf8("Número da remessa"));
    if (curto)
        r.brancos(108, 394);
    else
        r.brancos(108, 129).codigo(130, 136, convenio).brancos(137, 394);
    // The number is the list size plus one, so the header is record 1 when the list arrives empty.
    r.num(395, 400, ARemessa.size() + 1, QString::fromUtf8("Sequência"));
    ARemessa.append(r.fecharMaiusculasAZ());
}

TDARoBancoCredisis::Instrucoes TDARoBancoCredisis::Instrucoes400(const TDARoTitulo& ATitulo)
{
    const QString segunda = Zeros(ATitulo.Instrucao2().trimmed(), 2);
    const DateDays protesto = ATitulo.DataProtesto();
    // A protest date on or before the due date counts as no protest and falls through to code "07"
    // with blank days.
    if (!protesto.isNull() && protesto > ATitulo.Vencimento()) {
        const int d = DaysBetween(ATitulo.Vencimento(), protesto);
        Instrucoes i;
        QString codigo;
        // Terms of 3 to 5 days have codes of their own, equal to the number of days, and leave the
        // days field blank. Other terms use "06" and state the days apart. With a second
        // instruction of "01", a protest after 4 days gives "0401" and blanks, and one after 10
        // days gives "0601" and "10".
        if (d >= 3 && d <= 5) {
            codigo = IntToStrZero(d, 2);
            i.dias = QStringLiteral("  ");
        } else {
            codigo = QStringLiteral("06");
            i.dias = Zeros(QString::number(d), 2);
        }
        const QString primeira = ATitulo.Instrucao1().trimmed();
        // The first instruction is derived from the dates, so one typed on the title must be empty
        // or equal to the derived code. A conflict stops the title instead of silently replacing
        // what was entered.
        if (!primeira.isEmpty() && primeira != codigo)
            throw EDARoBoleto(QString::fromUtf8("Instrução 1 '%1': o título tem protesto em %2 dias (instrução %3)")
                                  .arg(primeira)
                                  .arg(d)
                                  .arg(codigo));
        i.instrucoes = codigo + segunda;
        return i;
    }
    return {QStringLiteral("07") + segunda, QStringLiteral("  ")};
}

void TDARoBancoCredisis::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    const QString convenio = ced.Convenio().trimmed();
    const bool curto = convenio.size() <= 6;

    const int carteira = int(InteiroObrigatorio(ATitulo.Carteira()));
    // Carteiras 11, 31 and 51 go out without an our-number in every case, and 12, 15 and 17 only
    // when the client does not issue the slip. The field is then filled with zeros and the check
    // digit left blank, and the title's own number is not looked at.
    const bool semNossoNumero = carteira == 11 || carteira == 31 || carteira == 51 ||
                                ((carteira == 12 || carteira == 15 || carteira == 17) && ced.ResponEmissao() != tbCliEmite);
    const QString nossoNumero = semNossoNumero ? QString(20, u'0') : MontarNossoNumeroConvenio(ATitulo);
    const QString digito = semNossoNumero ? QStringLiteral(" ") : CalcularDigitoVerificador(ATitulo);

    // Only carteiras 11 and 17 can carry a characteristic. The others, and titles of any other
    // kind within those two, keep the five blanks.
    QString caracteristica = QStringLiteral("     ");
    if (carteira == 11 || carteira == 17) {
        if (ced.CaracTitulo() == tcVinculada)
            caracteristica = QStringLiteral("02VIN");
        else if (ced.CaracTitulo() == tcDescontada)
            caracteristica = QStringLiteral("04DSC");
        else if (ced.CaracTitulo() == tcVendor)
            caracteristica = QStringLiteral("08VDR");
    }

    // Zeros mean there is no discount. A discount with a date after 1 January 2000 carries that
    // date, and one without such a date carries the fixed "777777".
    QString dataDesconto = QStringLiteral("000000");
    if (ATitulo.ValorDesconto() > Currency())
        dataDesconto = ATitulo.DataDesconto() > DateDays::fromYmd(2000, 1, 1)
                           ? FormatDateDays(ATitulo.DataDesconto(), QStringLiteral("ddmmyy"))
                           : QStringLiteral("777777");

    QString pessoa = QStringLiteral("00");
    if (sacado.Pessoa() == pFisica)
        pessoa = QStringLiteral("01");
    else if (sacado.Pessoa() == pJuridica)
        pessoa = QStringLiteral("02");

    const Instrucoes instrucoes = Instrucoes400(ATitulo);
    // Each title takes two numbers, this one for the detail and the next for the fine record. With
    // only the header in the list, the first title gets 2 and 3 and the second gets 4 and 5.
    const int sequencia = int(aRemessa.size()) + 1;

    Registro r(400);
    // The record type tells the two variants apart: "1" for the short agreement and "7" for the
    // long one. The return reader accepts both types when the agreement is long.
    r.campo(1, 1, curto ? QStringLiteral("1") : QStringLiteral("7"))
        .campo(2, 3, ced.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
        .codigo(4, 17, OnlyAlphaNum(ced.CNPJCPF()).toUpper())
        .codigo(18, 21, ced.Agencia())
        .alfa(22, 22, ced.AgenciaDigito())
        .codigo(23, 30, ced.Conta().right(8))
        .alfa(31, 31, ced.ContaDigito());
    // The variants differ only up to position 101. The long agreement is one character wider and
    // pushes the title's own number from 38 to 39, and its 17-digit our-number has no check digit
    // after it. From 102 onwards the positions are common to both.
    if (curto) {
        r.alfaEsq(32, 37, convenio)
            .alfa(38, 62, ATitulo.SeuNumero())
            .alfaEsq(63, 73, nossoNumero)
            .campo(74, 74, digito)
            .zeros(75, 78)
            .brancos(79, 85)
            .codigo(86, 88, ced.Modalidade().trimmed())
            .zeros(89, 101);
    } else {
        r.alfaEsq(32, 38, convenio)
            .alfa(39, 63, ATitulo.SeuNumero())
            .codigo(64, 80, nossoNumero)
            .zeros(81, 84)
            .brancos(85, 91)
            .codigo(92, 94, ced.Modalidade().trimmed())
            .zeros(95, 101);
    }
    r.campo(102, 106, caracteristica)
        .campo(107, 108, ATitulo.Carteira(), QStringLiteral("Carteira"))
        .campo(109, 110, CredisisTabelas::ComandoRemessa400(ATitulo.OcorrenciaOriginal().Tipo()))
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .data(121, 126, ATitulo.Vencimento(), QStringLiteral("ddmmyy"))
        .valor(127, 139, ATitulo.ValorDocumento(), QString::fromUtf8("Valor do título"))
        .campo(140, 142, QStringLiteral("001"))
        .zeros(143, 146)
        .brancos(147, 147)
        .codigo(148, 149, CredisisTabelas::CodigoEspecie(ATitulo.EspecieDoc(), false))
        .campo(150, 150, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"))
        .campo(157, 160, instrucoes.instrucoes)
        .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"))
        .campo(174, 179, dataDesconto)
        .valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(193, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .campo(219, 220, pessoa)
        .codigo(221, 234, OnlyAlphaNum(sacado.CNPJCPF()).toUpper())
        .alfa(235, 271, sacado.NomeSacado())
        .brancos(272, 274)
        .alfa(275, 314, sacado.Logradouro().trimmed() + QStringLiteral(", ") + sacado.Numero().trimmed() +
                            QStringLiteral(", ") + sacado.Complemento().trimmed())
        .alfa(315, 326, sacado.Bairro().trimmed())
        .alfaEsq(327, 334, OnlyNumber(sacado.CEP()))
        .alfa(335, 349, sacado.Cidade().trimmed())
        .alfa(350, 351, sacado.UF())
        .alfa(352, 391, ATitulo.Mensagem().value(0))
        .campo(392, 393, instrucoes.dias)
        .brancos(394, 394)
        .num(395, 400, sequencia, QString::fromUtf8("Sequência"));

    // The fine record is written even without a fine, as "5999" with a zero date and amount, so
    // that every title yields exactly two lines. A fine of 2% is written as 200, with two implied
    // decimals.
    const bool comMulta = ATitulo.PercentualMulta() > Currency();
    Registro m(400);
    m.campo(1, 4, comMulta ? QStringLiteral("5992") : QStringLiteral("5999"));
    if (comMulta)
        m.data(5, 10, ATitulo.DataMoraJuros(), QStringLiteral("ddmmyy"));
    else
        m.zeros(5, 10);
    m.valor(11, 22, ATitulo.PercentualMulta(), QStringLiteral("Percentual de multa"))
        .brancos(23, 394)
        .num(395, 400, sequencia + 1, QString::fromUtf8("Sequência"));
    // Both records are closed before the list is touched, so a field refused with an exception
    // leaves no half-written title and no gap in the sequence.
    aRemessa.append(QStringList{r.fecharMaiusculasAZ(), m.fecharMaiusculasAZ()});
}

void TDARoBancoCredisis::GerarRegistroTrailler400(QStringList& ARemessa)
{ registros::Trailler400(ARemessa); }

// ---- CNAB 400 return ----

void TDARoBancoCredisis::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    // The choice rests on the agreement configured before reading, not on the file. It must
    // already have the right length, even when the assignor is to be taken from the return.
    if (Cedente().Convenio().trimmed().size() > 6)
        LerRetorno400Convenio7(ARetorno);
    else
        LerRetorno400Convenio6(ARetorno);
}

void TDARoBancoCredisis::LerRetorno400Convenio6(const TDARoLinhasRetorno& ARetorno) { LerRetorno400Convenio(ARetorno, false); }

void TDARoBancoCredisis::LerRetorno400Convenio7(const TDARoLinhasRetorno& ARetorno) { LerRetorno400Convenio(ARetorno, true); }

void TDARoBancoCredisis::LerRetorno400Convenio(const TDARoLinhasRetorno& ARetorno, bool convenio7)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    // The our-numbers read below have 11 or 10 characters, more than the 6 set in the constructor,
    // so the limit is raised before any title is filled.
    fpTamanhoMaximoNossoNum = convenio7 ? 20 : 11;
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));
    // A field that cannot be read gives -1, which never equals the bank number, so an empty or
    // damaged header is refused like another bank's file. At this point the title list has not
    // been cleared.
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome, TDARoRedacaoOutroBanco::Junto));

    const QString agencia = header.aparado(27, 30);
    const QString conta = header.aparado(32, 39);
    const QString codigo = convenio7 ? header.texto(150, 156) : header.texto(41, 46);
    boleto.SetDataArquivo(header.data(95, 100, kDDMMYY));
    boleto.SetNumeroArquivo(int(header.inteiro(101, 107, 0)));

    ValidarDadosRetorno(agencia, conta);
    if (boleto.LeCedenteRetorno()) {
        TDARoCedenteDoRetorno dados;
        dados.nome = header.aparado(47, 76);
        dados.agencia = agencia;
        dados.agenciaDigito = header.texto(31, 31);
        dados.conta = conta;
        dados.contaDigito = header.texto(40, 40);
        dados.codigoCedente = codigo;
        TomarCedenteDoRetorno(ced, dados);
        // The agreement is replaced only after the variant was chosen. The rest of this read goes
        // by the convenio7 argument and is not affected.
        ced.SetConvenio(codigo);
    }

    boleto.ListadeBoletos().Clear();
    const int seuNumeroDe = convenio7 ? 39 : 38;
    const int motivoDe = convenio7 ? 87 : 81;
    // The first line is the header and the last one the trailer, so both are left out. A file with
    // fewer than three lines yields no titles.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        if (!(texto.startsWith(u'1') || (convenio7 && texto.startsWith(u'7'))))
            continue;
        const LinhaRetorno linha(texto);
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetSeuNumero(linha.texto(seuNumeroDe, seuNumeroDe + 24));
        t.SetNumeroDocumento(linha.texto(117, 126));
        const int ocorrencia = int(linha.inteiro(109, 110, 0));
        const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal().SetTipo(tipo);
        // For these codes the occurrence is also kept as the settlement code. The long variant
        // stores the two characters of the file, such as "05", and the short one the plain number,
        // "5", so comparisons must allow for both forms.
        if (ocorrencia == 5 || ocorrencia == 6 || ocorrencia == 7 || ocorrencia == 8 || ocorrencia == 15 ||
            ocorrencia == 46) {
            t.SetCodigoLiquidacao(convenio7 ? linha.texto(109, 110) : QString::number(ocorrencia));
            t.SetCodigoLiquidacaoDescricao(TipoOcorrenciaToDescricao(tipo));
        }
        // Only occurrences 2 to 10 have a reason read. The long variant takes an unreadable reason
        // as 0, while the short one reads it strictly and passes the line number counted from 1.
        // The code and its text are added together, so the two lists stay in step.
        if (ocorrencia >= 2 && ocorrencia <= 10) {
            const int motivo =
                convenio7 ? int(linha.codigoLivre(motivoDe, motivoDe + 1, 0))
                          : int(InteiroEstrito(linha, int(i) + 1, motivoDe, motivoDe + 1, QString::fromUtf8("Motivo da rejeição")));
            t.MotivoRejeicaoComando().append(linha.texto(motivoDe, motivoDe + 1));
            t.DescricaoMotivoRejeicaoComando().append(CodMotivoRejeicaoToDescricao(tipo, motivo));
        }
        t.SetDataOcorrencia(linha.data(111, 116, kDDMMYY));
        t.SetVencimento(linha.data(147, 152, kDDMMYY));
        t.SetValorDocumento(linha.valor(153, 165));
        t.SetValorIOF(linha.valor(215, 227));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorRecebido(linha.valor(254, 266));
        t.SetValorMoraJuros(linha.valor(267, 279));
        t.SetValorOutrosCreditos(linha.valor(280, 292));
        t.SetCarteira(linha.texto(107, 108));
        // The long variant keeps only the last 10 of the 17 positions at 64-80, dropping the
        // 7-character agreement that the remittance puts in front. The short one keeps all 11,
        // agreement included.
        t.SetNossoNumero(convenio7 ? linha.texto(71, 80) : linha.texto(63, 73));
        t.SetValorDespesaCobranca(linha.valor(182, 188));
        t.SetValorOutrasDespesas(linha.valor(189, 201));
        // A zero field means that no credit date was given, and the title's date is then left
        // unset instead of being parsed from zeros.
        if (linha.inteiro(176, 181, 0) != 0)
            t.SetDataCredito(linha.data(176, 181, kDDMMYY));
    }
}

void RegistrarCredisis()
{
    // Each bank object gets a strategy of its own, so state such as changed field widths is not
    // shared between them.
    RegistrarBanco(cobCrediSIS, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoCredisis>(banco); });
}

} // namespace orlavo
