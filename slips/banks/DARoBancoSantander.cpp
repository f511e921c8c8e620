// Santander strategy: bank data, nosso número digit, free field, printed
// fields, field codes and the CNAB 400 remittance and return. The CNAB 240
// records and reader are in DARoBancoSantander240.cpp, the code tables in
// DARoBancoSantanderTabelas.cpp.
#include "slips/banks/DARoBancoSantander.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

// Builds the CNAB 400 remittance line by line, reads a CNAB 400 return back into titles, and
// supplies the slip's printed fields and field codes. A remittance runs header, one call per
// title, then trailer: the header zeroes FvTotalTitulos, each title adds its amount and the
// trailer writes the sum. Sequence numbers come from the size of the line list, so one list must
// pass through all three steps. The field-code methods also serve the CNAB 240 writer and follow
// the layout set at the moment of the call. Some of them change the title they are given, so their
// order within a record matters.
const DateDays kAno2000 = DateDays::fromYmd(2000, 1, 1);

// A date of the CNAB 400 records that the bank ignores before 2000.
QString DataDesde2000(DateDays data)
{
    // 31/12/1999 gives six zeros, while 01/01/2000 is already written out as a date.
    return data < kAno2000 ? QStringLiteral("000000") : DataRegistro(data, false);
}

} // namespace

QString TDARoBancoSantander::LinhaMensagem(const QStringList& linhas, int i)
{
    // Lets callers ask for a fixed number of lines: with two lines in the title, indexes 2 to 5
    // come back empty. Only the upper bound is tested, so i must be zero or more.
    return i < linhas.size() ? linhas.at(i) : QString();
}

TDARoBancoSantander::TDARoBancoSantander(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpDigito = 7;
    fpNome = QStringLiteral("BANCO SANTANDER");
    fpNumero = 33;
    // Length without the check digit. DefineNossoNumeroRetorno raises it to 13 when the return is
    // read with the complete number, and LerRetorno240 sets it back after each line.
    fpTamanhoMaximoNossoNum = 12;
    fpTamanhoCarteira = 3;
    // Both return readers zero-fill the account to this width before validating and storing it.
    fpTamanhoConta = 11;
    fpCodigosMoraAceitos = QStringLiteral("123456");
    // These two go into the CNAB 240 headers as three digits, 040 in the file header and 030 in
    // the batch header.
    fpLayoutVersaoArquivo = 40;
    fpLayoutVersaoLote = 30;
    fpDensidadeGravacao = QStringLiteral("0");
    fpModuloMultiplicadorInicial = 0;
    fpModuloMultiplicadorFinal = 9;
    fpModuloMultiplicadorAtual = 0;
}

// Asked of the component on each call and never cached, so a change of LayoutRemessa takes effect
// at once. It also selects the tables used for returns, so it has to match the file being read.
TDARoLayoutRemessa TDARoBancoSantander::Layout() const { return DARoBoleto().LayoutRemessa(); }

// ---- Slip fields ----

// CNAB 400 takes the digit over the last seven digits only, CNAB 240 over the
// whole number, so a number of more than seven significant digits gets a
// different digit in each layout.
QString TDARoBancoSantander::DefineCarteiraNossoNumero(TDARoTitulo& ATitulo)
{
    // The carteira takes no part in the result. In CNAB 400 "000012345678" gives "2345678" and
    // "123" gives "0000123"; in CNAB 240 the number goes back exactly as the title holds it.
    const QString nossoNumero = ATitulo.NossoNumero();
    if (Layout() == c240)
        return nossoNumero;
    return PadLeft(nossoNumero.right(7), 7, u'0');
}

QString TDARoBancoSantander::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    // The short carteira codes are replaced on the title itself, so the change outlives this call.
    // The text is compared as a number, so "4" and "004" both become "102"; text that is not a
    // number reads as 0 and is left alone.
    switch (StrToIntDef(ATitulo.Carteira().trimmed(), 0)) {
    case 4: ATitulo.SetCarteira(QStringLiteral("102")); break;
    case 5: ATitulo.SetCarteira(QStringLiteral("101")); break;
    case 6: ATitulo.SetCarteira(QStringLiteral("201")); break;
    default: break;
    }
    // With web service version V1 the field is the twelve-digit number alone. Otherwise a space
    // and the check digit follow, so number 123 gives "000000000123", a space and the digit.
    const bool semDigito = DARoBoleto().Configuracoes().WebService().VersaoDF() == u"V1";
    const QString sufixo = semDigito ? QString() : QStringLiteral(" ") + CalcularDigitoVerificador(ATitulo);
    return PadLeft(ATitulo.NossoNumero(), 12, u'0') + sufixo;
}

QString TDARoBancoSantander::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    // The parts add up to the 25 positions of a bar code free field: 1 + 7 + 13 + 1 + 3.
    // OnlyNumber removes the space that MontarCampoNossoNumero puts before the digit, leaving
    // twelve digits and the check digit. Through that call this method can also rewrite the
    // title's carteira.
    return QStringLiteral("9") + PadLeft(ced.CodigoCedente().trimmed(), 7, u'0') +
           PadLeft(OnlyNumber(MontarCampoNossoNumero(ATitulo)), 13, u'0') + QStringLiteral("0") +
           PadLeft(ced.Modalidade().trimmed(), 3, u'0');
}

QString TDARoBancoSantander::MontarCampoCodigoCedente(TDARoTitulo&)
{
    // The parts are joined as stored, without padding: agency 1234, digit 5 and code 7654321 print
    // as "1234-5/7654321".
    const TDARoCedente& ced = Cedente();
    return ced.Agencia() + u'-' + ced.AgenciaDigito() + u'/' + ced.CodigoCedente();
}

// ---- Field codes ----

QString TDARoBancoSantander::DefineEspecieDoc(TDARoTitulo& ATitulo)
{
    return SantanderTabelas::EspecieDocToCod(ATitulo.EspecieDoc(), Layout());
}

QString TDARoBancoSantander::DefineTipoSacado(TDARoTitulo& ATitulo)
{
    // The CNAB 400 record writes both digits at 219-220, while segment Q of CNAB 240 keeps just
    // the second, so "99" becomes "9" there. With no default branch, a compiler that checks enum
    // switches can point out a new person type.
    switch (ATitulo.Sacado().Pessoa()) {
    case pFisica: return QStringLiteral("01");
    case pJuridica: return QStringLiteral("02");
    case pOutras: return QStringLiteral("99");
    case pNenhum: break;
    }
    return QStringLiteral("00");
}

QString TDARoBancoSantander::DefineCaracTitulo(TDARoTitulo& ATitulo)
{
    // Goes to column 58 of segment P. The CNAB 400 record does not use it and takes its carteira
    // code from CodigoCarteira400.
    switch (ATitulo.CaracTitulo()) {
    case tcVinculada:
    case tcDireta:
    case tcSimplesRapComReg: return QStringLiteral("5");
    case tcCaucionada: return QStringLiteral("3");
    case tcDescontada: return QStringLiteral("4");
    case tcCaucionadaRapComReg: return QStringLiteral("6");
    case tcSimples:
    case tcVendor:
    case tcDiretaEspecial: break;
    }
    return QStringLiteral("1");
}

QString TDARoBancoSantander::DefineTipoDiasProtesto(TDARoTitulo& ATitulo)
{
    // Used by DefineInstrucoesRemessa when the title holds no accepted protest code. The final "0"
    // is reached only by a value outside the two listed kinds.
    switch (ATitulo.TipoDiasProtesto()) {
    case diCorridos: return QStringLiteral("1");
    case diUteis: return QStringLiteral("2");
    }
    return QStringLiteral("0");
}

// CNAB 240: protest code, two protest-day digits and write-off code. CNAB
// 400: the protest days, with the protest instruction "06" set on the title.
QString TDARoBancoSantander::DefineInstrucoesRemessa(TDARoTitulo& ATitulo)
{
    // The trimmed codes are stored back because the tests below compare the exact text. With a
    // protest date, five calendar days and both instructions empty the result is "1052"; without a
    // protest date it is "0002". Segment P writes these four characters at 221-224.
    if (Layout() == c240) {
        ATitulo.SetInstrucao1(ATitulo.Instrucao1().trimmed());
        ATitulo.SetInstrucao2(ATitulo.Instrucao2().trimmed());
        QString dias = QStringLiteral("00");
        if (ATitulo.DataProtesto().isNull() || ATitulo.DiasDeProtesto() <= 0) {
            ATitulo.SetInstrucao1(QStringLiteral("0"));
        } else {
            static const QStringList kCodigosProtesto = {"0", "1", "2", "3", "9"};
            // An accepted code stays as the title gave it; anything else, such as an empty text or
            // "06", is replaced by the code for calendar or working days.
            if (!kCodigosProtesto.contains(ATitulo.Instrucao1()))
                ATitulo.SetInstrucao1(DefineTipoDiasProtesto(ATitulo));
            dias = PadLeft(QString::number(ATitulo.DiasDeProtesto()), 2, u'0');
        }
        // An empty write-off code becomes "2". Any value other than 1, 2 or 3 raises, which
        // refuses the whole title; Instrucao1 may already have been changed by then.
        if (ATitulo.Instrucao2().isEmpty())
            ATitulo.SetInstrucao2(QStringLiteral("2"));
        else if (ATitulo.Instrucao2() != u"1" && ATitulo.Instrucao2() != u"2" && ATitulo.Instrucao2() != u"3")
            throw Exception(QStringLiteral("Código de Baixa/Devolução informado incorretamente!"));
        return ATitulo.Instrucao1() + dias + ATitulo.Instrucao2();
    }

    // A protest date on or before the due date counts as no protest: the days are "00" and the
    // title's instructions stay as they are.
    if (ATitulo.DataProtesto().isNull() || !(ATitulo.DataProtesto() > ATitulo.Vencimento()))
        return QStringLiteral("00");
    // Due on the 10th with protest on the 15th of the same month gives "05".
    const QString dias = PadLeft(QString::number(DaysBetween(ATitulo.Vencimento(), ATitulo.DataProtesto())), 2, u'0');
    // An "06" already in either slot is enough, so a second call on the same title changes nothing
    // more. Otherwise the first slot is used when empty; when it is taken, "06" replaces whatever
    // the second slot holds.
    if (ATitulo.Instrucao1().trimmed() != u"06" && ATitulo.Instrucao2().trimmed() != u"06") {
        if (ATitulo.Instrucao1().trimmed().isEmpty())
            ATitulo.SetInstrucao1(QStringLiteral("06"));
        else
            ATitulo.SetInstrucao2(QStringLiteral("06"));
    }
    return dias;
}

// ---- Code tables ----

QString TDARoBancoSantander::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    return SantanderTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia, Layout());
}

TDARoTipoOcorrencia TDARoBancoSantander::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return SantanderTabelas::CodOcorrenciaToTipo(CodOcorrencia, Layout());
}

QString TDARoBancoSantander::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return SantanderTabelas::TipoOcorrenciaToCod(TipoOcorrencia, Layout());
}

QString TDARoBancoSantander::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    return SantanderTabelas::CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo, Layout());
}

TDARoTipoOcorrencia TDARoBancoSantander::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    return SantanderTabelas::CodOcorrenciaToTipoRemessa(CodOcorrencia);
}

QString TDARoBancoSantander::TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia TipoOcorrencia)
{
    return SantanderTabelas::TipoOcorrenciaToCodRemessa(TipoOcorrencia, Layout());
}

// ---- CNAB 400 remittance ----

void TDARoBancoSantander::GerarRegistroHeader400(int, QStringList& ARemessa)
{
    // Starts a new remittance. Without this reset the trailer would add the titles of the previous
    // file to this one. The remittance number is not part of this record, hence the unnamed
    // parameter.
    FvTotalTitulos = Currency();
    const TDARoCedente& ced = Cedente();
    Registro r(400);
    // The fields follow one another without gaps from column 1 to 400. The sequence is fixed at 1,
    // which agrees with the later records only if the list is still empty here.
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .codigo(27, 46, ced.CodigoTransmissao())
        .alfa(47, 76, ced.Nome())
        .num(77, 79, fpNumero)
        .alfa(80, 94, QStringLiteral("SANTANDER"))
        .campo(95, 100, DataRegistro(DateDays::now(), false))
        .zeros(101, 116)
        .brancos(117, 391)
        .zeros(392, 394)
        .campo(395, 400, QStringLiteral("000001"));
    ARemessa.append(MaiusculasAZ(r.fechar()));
}

// Four agency digits, then the digit: a longer agency never pushes its last
// digit into the digit's place.
QString TDARoBancoSantander::AgenciaComDigito() const
{
    // Agency "1234" with digit "5" gives "12345", and agency "12" without a digit gives "00120".
    // Segment P relies on this shape when it splits the result after the fourth character.
    const TDARoCedente& ced = Cedente();
    return PadLeft(OnlyNumber(ced.Agencia()), 4, u'0') + PadLeft(ced.AgenciaDigito().trimmed(), 1, u'0');
}

int TDARoBancoSantander::CodigoCarteira400(const TDARoTitulo& ATitulo) const
{
    // The comparison is on the exact text, and each pair of spellings gives one code. For 101 and
    // 005 the code depends on who issues the slip: 1 when the bank does, otherwise 5, and 5 in
    // turn makes Registro400Tipo1 write the agency at 143-147.
    const QString& carteira = ATitulo.Carteira();
    if (carteira == u"101" || carteira == u"005")
        return Cedente().ResponEmissao() == tbBancoEmite ? 1 : 5;
    if (carteira == u"201" || carteira == u"006")
        return 6;
    if (carteira == u"102" || carteira == u"004")
        return 4;
    // Any other carteira is represented by its first character: "3" gives 3, and a letter or an
    // empty text gives 0.
    return carteira.isEmpty() ? 0 : StrToIntDef(carteira.left(1), 0);
}

QString TDARoBancoSantander::Registro400Tipo1(TDARoTitulo& ATitulo, int codigoCarteira, int sequencia)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const QString digito = CalcularDigitoVerificador(ATitulo);
    const QString comando = TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo());
    const QString especie = DefineEspecieDoc(ATitulo);
    // Has to run before the record is built, because it may put "06" into Instrucao1 or
    // Instrucao2, which are written at 157-160. Called only at column 392, it would return the
    // days after the instruction fields had already gone out unchanged.
    const QString diasProtesto = DefineInstrucoesRemessa(ATitulo);
    const bool temMulta = ATitulo.PercentualMulta() > Currency();
    // The agency is sent only for carteira code 5; for the other codes the field receives an empty
    // text.
    const QString agenciaCobradora = codigoCarteira == 5 ? AgenciaComDigito() : QString();

    Registro r(400);
    // Columns 63-69 take the last seven digits of the number, the same seven that
    // DefineCarteiraNossoNumero returns for the check digit, so number and digit at 70 belong
    // together. Columns 384 and 385 hold the last account digit and the account's check digit,
    // which LerRetorno400 takes from the same places. Amounts fill 13 columns without a separator,
    // so 1,234.56 is written as 0000000123456.
    r.campo(1, 1, QStringLiteral("1"))
        .campo(2, 3, ced.TipoInscricao() == pJuridica ? QStringLiteral("02") : QStringLiteral("01"))
        .codigo(4, 17, OnlyAlphaNum(ced.CNPJCPF()))
        .campo(18, 37, PadRight(ced.CodigoTransmissao().trimmed(), 20, u'0'))
        .alfa(38, 62, ATitulo.SeuNumero())
        .codigo(63, 69, ATitulo.NossoNumero().right(7))
        .alfa(70, 70, digito)
        .campo(71, 76, DataDesde2000(ATitulo.DataAbatimento()))
        .brancos(77, 77)
        .campo(78, 78, temMulta ? QStringLiteral("4") : QStringLiteral("0"))
        .decimal(79, 82, ATitulo.PercentualMulta(), 2, QStringLiteral("Percentual de multa"))
        .zeros(83, 84)
        .zeros(85, 97)
        .brancos(98, 101)
        .campo(102, 107, ATitulo.DataMulta().isNull() ? QStringLiteral("000000") : DataRegistro(ATitulo.DataMulta(), false))
        .num(108, 108, codigoCarteira, QStringLiteral("Código da carteira"))
        .codigo(109, 110, comando)
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .campo(121, 126, DataRegistro(ATitulo.Vencimento(), false))
        .valor(127, 139, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .campo(140, 142, QStringLiteral("033"))
        .codigo(143, 147, agenciaCobradora)
        .alfaEsq(148, 149, especie)
        .campo(150, 150, QStringLiteral("N"))
        .campo(151, 156, DataRegistro(ATitulo.DataDocumento(), false))
        .codigo(157, 158, ATitulo.Instrucao1().trimmed())
        .codigo(159, 160, ATitulo.Instrucao2().trimmed())
        .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"))
        .campo(174, 179, DataDesde2000(ATitulo.DataDesconto()))
        .valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(193, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .codigo(219, 220, DefineTipoSacado(ATitulo))
        .codigo(221, 234, OnlyAlphaNum(sac.CNPJCPF()))
        .alfa(235, 274, sac.NomeSacado())
        .alfa(275, 314, sac.Logradouro() + u' ' + sac.Numero())
        .alfa(315, 326, sac.Bairro())
        .alfa(327, 334, OnlyNumber(sac.CEP()))
        .alfa(335, 349, sac.Cidade())
        .alfa(350, 351, sac.UF())
        .brancos(352, 381)
        .campo(382, 383, QStringLiteral(" I"))
        .alfa(384, 384, ced.Conta().right(1))
        .alfaEsq(385, 385, ced.ContaDigito())
        .brancos(386, 391)
        .campo(392, 393, diasProtesto, QStringLiteral("Dias de protesto"))
        .brancos(394, 394)
        .num(395, 400, sequencia, QStringLiteral("Sequência do registro"));
    return MaiusculasAZ(r.fechar());
}

QString TDARoBancoSantander::Registro400Pix(TDARoTitulo& ATitulo, int sequencia)
{
    QString tipoPagamento;
    // A title that accepts only the minimum amount has no code here and is refused by exception.
    // The caller has not yet touched the remittance at that point, so nothing of the title remains
    // in it.
    switch (ATitulo.TipoPagamento()) {
    case tpAceita_Qualquer_Valor: tipoPagamento = QStringLiteral("01"); break;
    case tpAceita_Valores_entre_Minimo_Maximo: tipoPagamento = QStringLiteral("02"); break;
    case tpNao_Aceita_Valor_Divergente: tipoPagamento = QStringLiteral("03"); break;
    case tpSomente_Valor_Minimo:
        throw Exception(QStringLiteral("Tipo de pagamento tpSomente_Valor_Minimo sem código no registro PIX do Santander"));
    }
    const TDARoBoletoChavePIX& pix = Cedente().PIX();
    Registro r(400);
    // Maximum and minimum are both the title's amount. The caller must have checked that the
    // assignor has a PIX key, since CodigoChavePix raises for tchNenhuma.
    r.campo(1, 1, QStringLiteral("8"))
        .campo(2, 3, tipoPagamento)
        .num(4, 5, ATitulo.QtdeParcelas(), QStringLiteral("Quantidade de parcelas"))
        .campo(6, 6, QStringLiteral("2"))
        .valor(7, 19, ATitulo.ValorDocumento(), QStringLiteral("Valor máximo"))
        .zeros(20, 24)
        .valor(25, 37, ATitulo.ValorDocumento(), QStringLiteral("Valor mínimo"))
        .zeros(38, 42)
        .campo(43, 43, SantanderTabelas::CodigoChavePix(pix.TipoChavePIX()))
        .alfa(44, 120, pix.Chave())
        .alfa(121, 155, ATitulo.QrCode().txId())
        .brancos(156, 394)
        .num(395, 400, sequencia, QStringLiteral("Sequência do registro"));
    return MaiusculasAZ(r.fechar());
}

// Three message lines from `primeira` (0-based) of the plain-text lines.
QString TDARoBancoSantander::Registro400Mensagem(const QStringList& linhas, int primeira, int sequencia)
{
    const TDARoCedente& ced = Cedente();
    Registro r(400);
    r.campo(1, 1, QStringLiteral("2"))
        .brancos(2, 17)
        .codigo(18, 37, ced.CodigoTransmissao())
        .brancos(38, 47)
        .campo(48, 49, QStringLiteral("01"))
        .alfa(50, 99, LinhaMensagem(linhas, primeira))
        .campo(100, 101, QStringLiteral("02"))
        .alfa(102, 151, LinhaMensagem(linhas, primeira + 1))
        .campo(152, 153, QStringLiteral("02"))
        .alfa(154, 203, LinhaMensagem(linhas, primeira + 2))
        .brancos(204, 382)
        .campo(383, 383, QStringLiteral("I"))
        .codigo(384, 384, ced.Conta().right(1))
        .codigo(385, 385, ced.ContaDigito())
        .brancos(386, 394)
        .num(395, 400, sequencia, QStringLiteral("Sequência do registro"));
    return MaiusculasAZ(r.fechar());
}

void TDARoBancoSantander::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const int codigoCarteira = CodigoCarteira400(ATitulo);
    // aRemessa does not grow until the end of this method, so this gives the same number each time
    // and later records add their own offset. After a header alone, the type 1 record gets 2, the
    // PIX record 3 and the message records 4 and 5; without PIX the messages get 3 and 4.
    const auto proxima = [&] { return int(aRemessa.size()) + 1; };

    // Built in full before the total is counted, so that a refused title
    // leaves neither lines nor an amount behind.
    QStringList registros{Registro400Tipo1(ATitulo, codigoCarteira, proxima())};
    // The PIX record stands directly after its type 1 record, which fixes its offset at 1.
    if (Cedente().PIX().TipoChavePIX() != tchNenhuma)
        registros.append(Registro400Pix(ATitulo, proxima() + 1));

    QStringList linhas;
    // Always six entries, so the at() calls below stay in range for a shorter message. The lines
    // are converted first, and the test for a second record looks at the converted text.
    for (int i = 0; i < 6; ++i)
        linhas.append(PlainText(LinhaMensagem(ATitulo.Mensagem(), i)));
    registros.append(Registro400Mensagem(linhas, 0, proxima() + int(registros.size())));
    if (!linhas.at(3).isEmpty() || !linhas.at(4).isEmpty() || !linhas.at(5).isEmpty())
        registros.append(Registro400Mensagem(linhas, 3, proxima() + int(registros.size())));

    FvTotalTitulos += ATitulo.ValorDocumento();
    aRemessa.append(registros);
}

void TDARoBancoSantander::GerarRegistroTrailler400(QStringList& ARemessa)
{
    // The trailer counts itself, so after four lines both the record count and the sequence are 5.
    // The total is not cleared here: TotalTitulos() can still be read until the next header.
    const int sequencia = int(ARemessa.size()) + 1;
    Registro r(400);
    r.campo(1, 1, QStringLiteral("9"))
        .num(2, 7, sequencia, QStringLiteral("Quantidade de registros"))
        .valor(8, 20, FvTotalTitulos, QStringLiteral("Valor total dos títulos"))
        .zeros(21, 394)
        .num(395, 400, sequencia, QStringLiteral("Sequência do registro"));
    ARemessa.append(MaiusculasAZ(r.fechar()));
}

// ---- CNAB 400 return ----

void TDARoBancoSantander::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    // value(0) turns an empty file into an empty header, whose bank number falls back to -1 and is
    // refused below like that of another bank.
    const LinhaRetorno header(ARetorno.value(0));

    // Two bank numbers, 33 and 353, are accepted in a return, although remittances are written
    // with 33 alone.
    const int64_t banco = header.inteiro(77, 79, -1);
    if (banco != 33 && banco != 353)
        throw Exception(boleto.NomeArqRetorno() + QStringLiteral("não é um arquivo de retorno do ") + fpNome);
    // The assignor's account and inscription come from the first detail line.
    if (ARetorno.size() < 2)
        throw Exception(boleto.NomeArqRetorno() + QStringLiteral(" não tem registros após o header"));

    const LinhaRetorno primeira(ARetorno.at(1));
    const QString nome = header.aparado(47, 76);
    const QString agencia = primeira.aparado(18, 21);
    // The account is split in the record: eight digits at 22-29 and the last one at 384.
    // "12345678" and "9" become "00123456789".
    const QString conta = PadLeft(OnlyNumber(primeira.aparado(22, 29) + primeira.texto(384, 384)), fpTamanhoConta, u'0');
    const QString digitoConta = primeira.texto(385, 385);
    const bool pessoaFisica = primeira.inteiro(2, 3, 0) == 1;
    // The number sits at the right end of a 14-column field: a CPF fills the last eleven columns,
    // a CNPJ all of them.
    const QString cnpjCpf = pessoaFisica ? primeira.texto(7, 17) : primeira.texto(4, 17);

    // Checked before anything is stored, so a file refused here by exception leaves the assignor
    // and the title list as they were.
    ValidarDadosRetorno(agencia, conta, false, cnpjCpf);

    boleto.SetDataArquivo(header.data(95, 100, QStringLiteral("DDMMYY")));
    // The file date stands in as the general credit date; a title's own credit date is read from
    // its line further down.
    boleto.SetDataCreditoLanc(boleto.DataArquivo());
    boleto.SetNumeroArquivo(int(header.inteiro(392, 394, 0)));

    TDARoCedente& ced = Cedente();
    ced.SetNome(nome);
    try {
        ced.SetCNPJCPF(cnpjCpf);
    } catch (const EDARoBoleto&) {
        // A number the assignor refuses (only possible when the file's
        // assignor is taken as it comes) is left out; the rest is taken.
    }
    ced.SetAgencia(agencia);
    // The agency columns read above hold four digits and no check digit, so a fixed "0" is stored.
    ced.SetAgenciaDigito(QStringLiteral("0"));
    ced.SetConta(conta);
    ced.SetContaDigito(digitoConta);
    ced.SetCodigoCedente(header.texto(109, 117));
    ced.SetTipoInscricao(pessoaFisica ? pFisica : pJuridica);

    TListadeBoletos& lista = boleto.ListadeBoletos();
    // Titles from an earlier read or remittance are dropped, so references to them must not be
    // used after this point.
    lista.Clear();

    TDARoTitulo* ultimo = nullptr;
    // The first and last lines are skipped by position, not by type, as header and trailer. A file
    // of just two lines therefore supplies the assignor's data but no title.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        const LinhaRetorno linha(texto);
        // A type 2 line belongs to the title of the last type 1 line before it. It is ignored when
        // no title has been read yet or when the address or the identifier is blank.
        if (texto.startsWith(u'2')) {
            const QString url = linha.aparado(3, 79);
            const QString txId = linha.aparado(80, 114);
            if (ultimo && !url.isEmpty() && !txId.isEmpty())
                ultimo->QrCode().PIXQRCodeDinamico(url, txId, *ultimo);
            continue;
        }
        if (!texto.startsWith(u'1'))
            continue;

        TDARoTitulo& t = boleto.CriarTituloNaLista();
        ultimo = &t;
        t.SetSeuNumero(linha.texto(38, 62));
        // The complete number includes the check digit at column 70, giving eight characters where
        // the short form has seven.
        t.SetNossoNumero(boleto.LerNossoNumeroCompleto() ? linha.texto(63, 70) : linha.texto(63, 69));
        t.SetCarteira(linha.texto(108, 108));
        const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(int(linha.inteiro(109, 110, 0)));
        t.OcorrenciaOriginal().SetTipo(tipo);
        t.SetDataOcorrencia(linha.data(111, 116, QStringLiteral("DDMMYY")));
        t.SetNumeroDocumento(linha.texto(117, 126));
        t.SetVencimento(linha.data(147, 152, QStringLiteral("DDMMYY")));
        t.SetValorDocumento(linha.valor(153, 165));
        t.SetEspecieDoc(CodEspecieDocToTipo(linha.texto(174, 175)));
        t.SetValorDespesaCobranca(linha.valor(176, 188));
        t.SetValorOutrasDespesas(linha.valor(189, 201));
        // Interest arrives in two amounts that are added together: 1.50 at 202-214 and 0.25 at
        // 267-279 give 1.75.
        t.SetValorMoraJuros(linha.valor(202, 214) + linha.valor(267, 279));
        t.SetValorIOF(linha.valor(215, 227));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorRecebido(linha.valor(254, 266));
        t.SetValorOutrosCreditos(linha.valor(280, 292));
        // Anything other than "N", a blank included, counts as accepted.
        t.SetAceite(linha.trecho(294, 294) == u"N" ? atNao : atSim);
        // Zeros or blanks mean no credit date, and the title's date is then left unset.
        if (linha.inteiro(296, 301, 0) != 0)
            t.SetDataCredito(linha.data(296, 301, QStringLiteral("DDMMYY")));
        t.Sacado().SetNomeSacado(linha.texto(302, 337));

        // The count only tells whether there are reasons; all three places, 137-139, 140-142 and
        // 143-145, are then looked at and blank ones skipped. Code and description are appended
        // together, so equal indexes in the two lists belong to the same reason. A code that is
        // not a number is kept as text and described as reason 0.
        if (linha.inteiro(135, 136, 0) > 0) {
            for (int de = 137; de <= 143; de += 3) {
                const QString motivo = linha.texto(de, de + 2);
                if (motivo == u"   " || motivo.isEmpty())
                    continue;
                t.MotivoRejeicaoComando().append(motivo);
                t.DescricaoMotivoRejeicaoComando().append(
                    CodMotivoRejeicaoToDescricao(tipo, int(StrToInt64Def(motivo, 0))));
            }
        }
    }
}

void RegistrarSantander()
{
    // The factory makes a new strategy bound to the TDARoBanco it receives. Nothing is registered
    // at load time, so this must run before cobSantander is asked for.
    RegistrarBanco(cobSantander, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoSantander>(banco); });
}

} // namespace orlavo
