// Sicredi strategy: bank data, nosso número and its check digit, barcode free
// field, printed slip fields, field codes, remittance file name and the CNAB
// 400 remittance (records 0, 1, 2, 5, 6, 7, 8 and 9).
#include "slips/banks/DARoBancoSicredi.h"

#include "platform/CalcDigito.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace orlavo {

namespace {

// Modulo 11 with weights 2 to 9 from the right: 11 - r, or 0 when r is 0 or 1.
QString DigitoModulo11(TDARoCalcDigito& calc, const QString& texto)
{
    // The calculator is shared by the callers, so the standard setup is applied again before each
    // use. The text must be set before Calcular, and the digit read after it. For "12345" the sum
    // is 5*2 + 4*3 + 3*4 + 2*5 + 1*6 = 50, the remainder is 6 and the digit is 5.
    calc.CalculoPadrao();
    calc.Documento = texto;
    calc.Calcular();
    return QString::number(calc.DigitoFinal());
}

// Texts joined by commas, accents and control characters made plain.
QString Juntar(std::initializer_list<QString> partes)
{
    // Empty parts keep their comma: a street, no number and a district give "Rua A,,Centro". The
    // join comes first, so PlainText works on the whole line.
    QStringList lista(partes);
    return PlainText(lista.join(u','));
}

// A field holding only spaces counts as missing. The guarantor record depends on this test.
bool Preenchido(const QString& s) { return !s.trimmed().isEmpty(); }

// A record date of the form "ddmmyy", "000000" before 2000-01-01.
QString DataDesde2000(DateDays data)
{
    // The limit is inclusive: 2000-01-01 is written as "010100", the day before as "000000". Both
    // results have six characters, as the record fields require.
    if (data < DateDays::fromYmd(2000, 1, 1))
        return QStringLiteral("000000");
    return DataRegistro(data, false);
}

} // namespace

// Sets the base class fields that describe the bank. Some are also used here: fpNumero goes into
// the header and fpNome into the payment place text. The five-digit limit of the nosso número
// matches the right(5) cuts below, so the two must change together.
TDARoBancoSicredi::TDARoBancoSicredi(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpDigito = 10;
    fpNome = QStringLiteral("Sicredi");
    fpNumero = 748;
    fpTamanhoMaximoNossoNum = 5;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 5;
    fpTamanhoCarteira = 1;
    fpCodigosMoraAceitos = QStringLiteral("ABC0123");
    fpCodigosGeracaoAceitos = QStringLiteral("023456789");
    fpLayoutVersaoArquivo = 81;
    fpLayoutVersaoLote = 40;
}

// A code of several letters that the title accepted cannot be written in
// the one position the records have; it is refused, naming it.
QString TDARoBancoSicredi::CodigoMoraUmaPosicao(const QString& codigo)
{
    // An empty code is refused as well, since its size is not 1. The exception leaves
    // GerarRegistroTransacao400 before any record of that title has been appended.
    if (codigo.size() != 1)
        throw EDARoBoleto(QStringLiteral("Código de mora \"%1\" não cabe em uma posição do registro").arg(codigo));
    return codigo;
}

// Asked of the slip component on each call and not kept, so the tables and discount codes follow a
// change of layout at once.
TDARoLayoutRemessa TDARoBancoSicredi::Layout() const { return DARoBoleto().LayoutRemessa(); }

// ---- Nosso número and slip fields ----

QString TDARoBancoSicredi::DefinePosto(const TDARoCedente& ACedente) const
{
    // Always gives at least two digits, for the check digit and the barcode. "3" becomes "03" and
    // an empty value "00". One letter anywhere discards the whole value, so "A1" gives "00" and
    // not "01".
    const QString& posto = ACedente.AgenciaDigito();
    const bool temLetra = std::any_of(posto.begin(), posto.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
    return PadLeft(OnlyNumber(temLetra ? QStringLiteral("00") : posto), 2, u'0');
}

QString TDARoBancoSicredi::AnoGeracao(const TDARoTitulo& ATitulo) const
{
    // With slips issued by the bank, a three-character code already holds the year and is used
    // whole. Otherwise the two-digit document year is put in front: 2024 with code "2" gives
    // "242".
    if (Cedente().ResponEmissao() == tbBancoEmite && ATitulo.CodigoGeracao().size() == 3)
        return ATitulo.CodigoGeracao();
    return FormatDateDays(ATitulo.DataDocumento(), QStringLiteral("yy")) + ATitulo.CodigoGeracao();
}

QString TDARoBancoSicredi::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    // The weights run from the right, so a change in the width of one part moves the weights of
    // everything to its left. With agency "0100", posto "02", code "12345", "242" and number
    // "00003" the text is "0100021234524200003". Its weighted sum is 137, the remainder 5 and the
    // digit 6.
    const TDARoCedente& ced = Cedente();
    const QString texto = ced.Agencia() + DefinePosto(ced) + PadLeft(ced.CodigoCedente(), 5, u'0') +
                          AnoGeracao(ATitulo) + ATitulo.NossoNumero().right(5);
    return DigitoModulo11(Modulo(), texto);
}

QString TDARoBancoSicredi::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    // Builds the printed form year/generation+number-digit. With the values of the check digit
    // example, "242" is split into "24" and "2", and the result is "24/200003-6".
    const QString nossoNumero = ATitulo.NossoNumero();
    const bool bancoEmite = Cedente().ResponEmissao() == tbBancoEmite;
    const QString aparado = nossoNumero.trimmed();
    // When the bank issues the slip, a blank or "00000" number means there is none yet, so the
    // result is empty and no check digit is computed. Callers must accept an empty result here.
    if (bancoEmite && (aparado.isEmpty() || aparado == u"00000"))
        return {};
    const QString anoGeracao = AnoGeracao(ATitulo);
    return anoGeracao.left(2) + u'/' + anoGeracao.mid(2) + nossoNumero.right(5) + u'-' +
           CalcularDigitoVerificador(ATitulo);
}

// Drops the slash and the hyphen: "24/200003-6" becomes "242000036", the nine digits that fill
// positions 48 to 56 of the type 1 record. An empty printed number stays empty.
QString TDARoBancoSicredi::NossoNumeroDigitos(TDARoTitulo& ATitulo) { return OnlyNumber(MontarCampoNossoNumero(ATitulo)); }

// The base composes the barcode ("748" + "9" + general digit + factor +
// value + this field); its general digit already turns 0 and 10 into "1".
// Without a printed nosso número the field is short and the base refuses it.
QString TDARoBancoSicredi::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    // Lays out 24 digits: modality (1), "1", nosso número (9), agency (4), posto (2), beneficiary
    // code (5) and "10". With modality 1 and the values above it gives "112420000360100021234510".
    const TDARoCedente& ced = Cedente();
    const QString modalidade = ced.Modalidade().trimmed();
    const QString campo = (modalidade.isEmpty() ? QStringLiteral("1") : modalidade.left(1)) + u'1' +
                          NossoNumeroDigitos(ATitulo) + PadLeft(OnlyNumber(ced.Agencia()), 4, u'0') +
                          DefinePosto(ced) + PadLeft(OnlyNumber(ced.CodigoCedente()), 5, u'0') + QStringLiteral("10");
    // The 25th digit covers the 24 before it, so it must be computed last. For the example the sum
    // is 237, the remainder 6 and the digit 5.
    return campo + DigitoModulo11(Modulo(), campo);
}

QString TDARoBancoSicredi::MontarCampoCodigoCedente(TDARoTitulo&)
{
    // Printed as agency.posto.code, for example "0100.02.12345".
    const TDARoCedente& ced = Cedente();
    return ced.Agencia() + u'.' + PadLeft(OnlyNumber(ced.AgenciaDigito()), 2, u'0') + u'.' +
           PadLeft(ced.CodigoCedente(), 5, u'0');
}

QString TDARoBancoSicredi::GetLocalPagamento()
{
    return QStringLiteral("Pagável preferencialmente nas cooperativas de crédito do %1").arg(fpNome);
}

// ---- Fine, interest and discount ----

QString TDARoBancoSicredi::DefineTipoMulta(const TDARoTitulo& ATitulo) const
{
    // "A" needs both a fixed amount and a value above zero. A zero fine is "B" even when it is
    // marked as fixed.
    return ATitulo.PercentualMulta() > Currency() && ATitulo.MultaValorFixo() ? QStringLiteral("A")
                                                                              : QStringLiteral("B");
}

Currency TDARoBancoSicredi::CalcularValorMulta(const TDARoTitulo& ATitulo) const
{
    // With MultaValorFixo set, PercentualMulta holds an amount of money and is returned as it is.
    // Otherwise it is a rate: 2 percent of 150.00 gives 3.00.
    if (ATitulo.MultaValorFixo())
        return ATitulo.PercentualMulta();
    return (ATitulo.PercentualMulta() * ATitulo.ValorDocumento()).dividedBy(100);
}

Currency TDARoBancoSicredi::CalcularPercentualMulta(const TDARoTitulo& ATitulo) const
{
    // The inverse of CalcularValorMulta: a fixed fine of 3.00 on a title of 150.00 gives 2
    // percent. Record type 1 carries both forms, so both are computed for each title.
    if (!ATitulo.MultaValorFixo())
        return ATitulo.PercentualMulta();
    // Guards the division: a fixed fine on a title without a value gives zero percent.
    if (ATitulo.ValorDocumento() > Currency())
        return ATitulo.PercentualMulta() / ATitulo.ValorDocumento() * 100;
    return {};
}

Currency TDARoBancoSicredi::CalcularJurosDia(const TDARoTitulo& ATitulo) const
{
    // Monthly values are spread over 30 days whatever the month, so 3.00 a month becomes 0.10 a
    // day. For a rate the result is still a rate and not money. Exempt titles give zero even if a
    // value was left in the title.
    switch (ATitulo.CodigoMoraJuros()) {
    case cjTaxaMensal:
    case cjValorMensal: return ATitulo.ValorMoraJuros().dividedBy(30);
    case cjIsento: return {};
    default: return ATitulo.ValorMoraJuros();
    }
}

QString TDARoBancoSicredi::DefineCodigoMora400(const TDARoTitulo& ATitulo) const
{
    QString codigo = ATitulo.CodigoMora();
    // Digits become letters by character code: "1" is 1 + 64 = 65, "A", and "2" is "B". The
    // emptiness test is needed because contains is true for an empty string.
    if (!codigo.isEmpty() && QStringLiteral("12").contains(codigo))
        codigo = QChar(char16_t(codigo.toInt() + 64));
    // contains looks for a substring, so "AB" passes here too and is stopped later by
    // CodigoMoraUmaPosicao.
    if (!codigo.isEmpty() && QStringLiteral("ABC").contains(codigo))
        return codigo;
    // Decides when the title has no usable code, for example an empty one, "0" or "3". Some letter
    // is returned in each case, so the one-position field is never left empty.
    switch (ATitulo.CodigoMoraJuros()) {
    case cjTaxaMensal: return QStringLiteral("C");
    case cjTaxaDiaria: return QStringLiteral("B");
    default: return QStringLiteral("A");
    }
}

QString TDARoBancoSicredi::DefineCodigoMora240(const TDARoTitulo& ATitulo) const
{
    const QString& codigo = ATitulo.CodigoMora();
    // An explicit code takes precedence over the interest type. "A" becomes "1", "B" and "C"
    // become "2", and other codes, such as "0" or "3", pass unchanged.
    if (!codigo.isEmpty()) {
        if (codigo == u"A")
            return QStringLiteral("1");
        if (QStringLiteral("BC").contains(codigo))
            return QStringLiteral("2");
        return codigo;
    }
    // Without a code the value decides: above zero it is "2" for monthly interest and "1" for the
    // rest, and with no interest it is "3".
    if (ATitulo.ValorMoraJuros() > Currency())
        return ATitulo.CodigoMoraJuros() == cjTaxaMensal || ATitulo.CodigoMoraJuros() == cjValorMensal
                   ? QStringLiteral("2")
                   : QStringLiteral("1");
    return QStringLiteral("3");
}

QString TDARoBancoSicredi::TipoDescontoToString(TDARoTipoDesconto AValue)
{
    // The base result stands for layouts other than c400. The 400 records need a letter instead:
    // "B" for the three percentage kinds listed and "A" for the rest, including a title without a
    // discount.
    const QString base = TDARoBancoClass::TipoDescontoToString(AValue);
    if (Layout() != c400)
        return base;
    switch (AValue) {
    case tdPercentualAteDataInformada:
    case tdPercentualSobreValorNominalDiaCorrido:
    case tdPercentualSobreValorNominalDiaUtil: return QStringLiteral("B");
    default: return QStringLiteral("A");
    }
}

QString TDARoBancoSicredi::DefineDataDesconto(TDARoTitulo& ATitulo, const QString& AFormat)
{
    // A date is written only when there is a value, a date and a discount type that ends on a
    // given day. The other types give zeros even if the title has a date.
    const bool comData = ATitulo.ValorDesconto() > Currency() && !ATitulo.DataDesconto().isNull() &&
                         (ATitulo.TipoDesconto() == tdValorFixoAteDataInformada ||
                          ATitulo.TipoDesconto() == tdPercentualAteDataInformada);
    if (comData)
        return FormatDateDays(ATitulo.DataDesconto(), AFormat);
    // One zero per character of the format, so the field keeps its width: "ddmmyyyy" gives eight
    // zeros.
    return QString(AFormat.size(), u'0');
}

// ---- Code tables ----

QString TDARoBancoSicredi::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    // The layout goes along with the type because the meaning of an occurrence depends on it. The
    // three methods after this one do the same.
    return SicrediTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia, Layout());
}

TDARoTipoOcorrencia TDARoBancoSicredi::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return SicrediTabelas::CodOcorrenciaToTipo(CodOcorrencia, Layout());
}

QString TDARoBancoSicredi::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return SicrediTabelas::TipoOcorrenciaToCod(TipoOcorrencia, Layout());
}

QString TDARoBancoSicredi::CodMotivoRejeicaoToDescricaoTexto(TDARoTipoOcorrencia TipoOcorrencia,
                                                             const QString& CodMotivo)
{
    // The reason stays text all the way to the table, so codes with letters are not lost in a
    // number conversion.
    return SicrediTabelas::CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo, Layout());
}

QString TDARoBancoSicredi::CompOcorrenciaOutrosDadosToDescricao(TDARoComplementoOcorrenciaOutrosDados CompOcorrencia)
{
    return SicrediTabelas::CompOcorrenciaOutrosDadosToDescricao(CompOcorrencia);
}

QString TDARoBancoSicredi::CompOcorrenciaOutrosDadosToCodigo(TDARoComplementoOcorrenciaOutrosDados CompOcorrencia)
{
    return SicrediTabelas::CompOcorrenciaOutrosDadosToCodigo(CompOcorrencia);
}

TDARoTipoOcorrencia TDARoBancoSicredi::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    // Unlike the return lookups, this one takes no layout: the same number gives the same type in
    // both.
    return SicrediTabelas::CodOcorrenciaToTipoRemessa(CodOcorrencia);
}

// ---- Remittance file name ----

// Beneficiary code (5), a month letter ("1".."9", "O", "N", "D") and the day;
// ".crm", then ".rm1" .. ".rm9", ".m10" .. ".m99", ".100" ... while a file of
// that name exists.
QString TDARoBancoSicredi::CalcularNomeArquivoRemessa()
{
    const TDARoBoleto& boleto = DARoBoleto();
    // A name given by the caller is placed in the folder as the base does.
    if (!boleto.NomeArqRemessa().isEmpty())
        return TDARoBancoClass::CalcularNomeArquivoRemessa();

    const QDate hoje = DateDays::today().toDate();
    static const char16_t kMeses[] = u"123456789OND";
    // Code "12345" on 5 October gives "12345O05": October is index 9 of kMeses. A longer
    // beneficiary code is cut to its first five characters.
    const QString nome = PadLeft(Cedente().CodigoCedente(), 5, u'0').left(5) + QChar(kMeses[hoje.month() - 1]) +
                         FormatDateDays(DateDays::today(), QStringLiteral("dd"));
    // With no folder set the name is relative, so the existence checks below look in the current
    // working directory.
    const QString raiz = boleto.DirArqRemessa().isEmpty() ? nome : QDir(boleto.DirArqRemessa()).filePath(nome);
    QString candidato = raiz + QStringLiteral(".crm");
    // Only looks for a free name and does not create the file. Two calls give the same name until
    // the first file has been written.
    for (int k = 1; QFileInfo::exists(candidato); ++k) {
        if (k <= 9)
            candidato = raiz + QStringLiteral(".rm") + QString::number(k);
        else if (k <= 99)
            candidato = raiz + QStringLiteral(".m") + QString::number(k);
        else
            candidato = raiz + u'.' + QString::number(k);
    }
    return candidato;
}

// ---- CNAB 400 remittance ----

void TDARoBancoSicredi::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa)
{
    const TDARoCedente& ced = Cedente();
    Registro r(400);
    // The ranges must follow each other without gaps up to 400, so moving one field means moving
    // its neighbours. The sequence number is the list size plus one, which makes the header number
    // 1 when the list is empty.
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .codigo(27, 31, ced.CodigoCedente())
        .codigo(32, 45, OnlyAlphaNum(ced.CNPJCPF()))
        .brancos(46, 76)
        .num(77, 79, fpNumero)
        .alfa(80, 94, QStringLiteral("SICREDI"))
        .data(95, 102, DateDays::now(), QStringLiteral("yyyymmdd"))
        .brancos(103, 110)
        .num(111, 117, NumeroRemessa, QStringLiteral("Número da remessa"))
        .brancos(118, 390)
        .campo(391, 394, QStringLiteral("2.00"))
        .num(395, 400, ARemessa.size() + 1, QStringLiteral("Sequência do registro"));
    ARemessa.append(MaiusculasAZ(r.fechar()));
}

void TDARoBancoSicredi::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const TDARoSacadoAvalista& aval = sac.SacadoAvalista();
    // Read at the moment a record is appended and not once per title. The optional records below
    // can therefore be left out without leaving a gap in the numbering.
    const auto sequencia = [&] { return int(aRemessa.size()) + 1; };
    const auto anexar = [&](Registro& r) {
        r.num(395, 400, sequencia(), QStringLiteral("Sequência do registro"));
        aRemessa.append(MaiusculasAZ(r.fechar()));
    };

    const QString nossoNumero = NossoNumeroDigitos(ATitulo);
    // The title's own number falls back to the document number. The same text goes into each
    // record that carries it, which ties the optional records to type 1.
    const QString seuNumero = ATitulo.SeuNumero().isEmpty() ? ATitulo.NumeroDocumento() : ATitulo.SeuNumero();
    const TDARoTipoOcorrencia tipo = ATitulo.OcorrenciaOriginal().Tipo();
    const QString comando = SicrediTabelas::TipoOcorrenciaToCodRemessa400(tipo);
    // Only command "31" says which field is changed; for the other commands the position stays
    // blank.
    const QString campoAlterado =
        comando == u"31" ? CompOcorrenciaOutrosDadosToCodigo(ATitulo.OcorrenciaOriginal().ComplementoOutrosDados())
                         : QStringLiteral(" ");
    const QString emissao =
        ced.ResponEmissao() != tbCliEmite || ATitulo.CarteiraEnvio() != tceCedente ? QStringLiteral("A")
                                                                                   : QStringLiteral("B");
    // Protest and negativation: "06" and the days when the date is at least
    // three days after the due date.
    const auto par = [&](DateDays data, int de, Registro& r, const QString& nome) {
        // Due on 10 March with a date of 15 March, the four positions are "0605". A date of 12
        // March is only two days later and gives "0000", as a missing date does.
        if (!data.isNull() && data >= ATitulo.Vencimento().addDays(3))
            r.campo(de, de + 1, QStringLiteral("06"))
                .num(de + 2, de + 3, DaysBetween(ATitulo.Vencimento(), data), nome);
        else
            r.zeros(de, de + 3);
    };
    // Fewer than 12 characters means a person's CPF, which has 11, and more means a company's
    // CNPJ, which has 14. An empty document also gives "1".
    const QString tipoSacado = OnlyAlphaNum(sac.CNPJCPF()).size() < 12 ? QStringLiteral("1") : QStringLiteral("2");
    const QString especie = SicrediTabelas::EspecieDocToLetra400(ATitulo.EspecieDoc());
    // This changes the caller's title: after the record is built, it holds the letter and no
    // longer the species it came with.
    ATitulo.SetEspecieDoc(especie);
    const QString aceite = ATitulo.Aceite() == atSim ? QStringLiteral("S") : QStringLiteral("N");
    // A blank or non-numeric modality counts as 1, registered collection. This flag selects
    // between two field layouts several times below, and both branches must cover the same
    // positions.
    const bool registrada = StrToIntDef(ced.Modalidade(), 1) == 1;
    const QString modalidade = registrada ? QStringLiteral("A") : QStringLiteral("C");
    // Must come before the type 1 record, which reads the code back from the title. Letters map to
    // themselves, so generating the same title twice gives the same code.
    ATitulo.SetCodigoMora(DefineCodigoMora400(ATitulo));
    const Currency juros = CalcularJurosDia(ATitulo);
    const Currency percentualMulta = CalcularPercentualMulta(ATitulo);
    const Currency valorMulta = CalcularValorMulta(ATitulo);
    const QString desconto = TipoDescontoToString(ATitulo.TipoDesconto());
    const QString tipoMulta = DefineTipoMulta(ATitulo);
    const QString chavePix = ced.PIX().Chave();
    // The same condition as for the type 8 record at the end, so "H" in position 6 announces a
    // record that does follow.
    const QString pix = chavePix.isEmpty() ? QStringLiteral(" ") : QStringLiteral("H");
    const bool carne = ATitulo.TipoImpressao() == tipCarne;
    const auto parcela = [&](Registro& r, int de, int valor) {
        // Instalment numbers appear only on a carnê and only from 1 up; otherwise the two
        // positions are blank, not "00".
        if (carne && valor >= 1)
            r.num(de, de + 1, valor, QStringLiteral("Parcela"));
        else
            r.brancos(de, de + 1);
    };
    const QString envioBanco = ATitulo.CarteiraEnvio() == tceBanco ? QStringLiteral("S") : QStringLiteral("N");

    // Type 1.
    Registro r(400);
    r.campo(1, 1, QStringLiteral("1"))
        .campo(2, 2, modalidade)
        .campo(3, 3, registrada ? QStringLiteral("A") : QStringLiteral(" "))
        .campo(4, 4, carne ? QStringLiteral("B") : QStringLiteral("A"))
        .brancos(5, 5)
        .campo(6, 6, pix)
        .brancos(7, 16)
        .campo(17, 17, QStringLiteral("A"))
        .campo(18, 18, desconto)
        .campo(19, 19, CodigoMoraUmaPosicao(ATitulo.CodigoMora().trimmed()))
        .campo(20, 20, tipoMulta)
        .data(21, 28, ATitulo.DataMoraJuros(), QStringLiteral("yyyymmdd"))
        .data(29, 36, ATitulo.DataMulta(), QStringLiteral("yyyymmdd"))
        .brancos(37, 47)
        .codigo(48, 56, nossoNumero);
    // Both branches fill positions 57 to 74 and leave the instalments at 75 to the common code.
    if (registrada) {
        r.brancos(57, 62)
            .data(63, 70, DateDays::now(), QStringLiteral("yyyymmdd"))
            .campo(71, 71, campoAlterado, QStringLiteral("Campo alterado"))
            .campo(72, 72, envioBanco)
            .brancos(73, 73)
            .campo(74, 74, emissao);
    } else {
        r.brancos(57, 57).campo(58, 58, QStringLiteral("B")).brancos(59, 71).campo(72, 72, envioBanco).brancos(73, 74);
    }
    parcela(r, 75, ATitulo.Parcela());
    parcela(r, 77, ATitulo.TotalParcelas());
    r.brancos(79, 82)
        .valor(83, 92, ATitulo.ValorDescontoAntDia(), QStringLiteral("Desconto por dia de antecipação"))
        .valor(93, 96, percentualMulta, QStringLiteral("Percentual de multa"))
        .valor(97, 108, valorMulta, QStringLiteral("Valor da multa"))
        .campo(109, 110, comando)
        .alfa(111, 120, seuNumero)
        .data(121, 126, ATitulo.Vencimento(), QStringLiteral("ddmmyy"))
        .valor(127, 139, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .brancos(140, 148)
        .campo(149, 149, especie)
        .campo(150, 150, registrada ? aceite : QStringLiteral(" "))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"));
    if (registrada)
        par(ATitulo.DataProtesto(), 157, r, QStringLiteral("Dias de protesto"));
    else
        r.brancos(157, 160);
    r.valor(161, 173, juros, QStringLiteral("Juros por dia"))
        .campo(174, 179, DataDesde2000(ATitulo.DataDesconto()))
        .valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"));
    // Both branches end at 218. Without registration there is no negativation and no rebate, and
    // those positions are filled with blanks and zeros.
    if (registrada) {
        par(ATitulo.DataNegativacao(), 193, r, QStringLiteral("Dias de negativação"));
        r.zeros(197, 205).valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"));
    } else {
        r.brancos(193, 196).zeros(197, 218);
    }
    r.campo(219, 219, tipoSacado)
        .campo(220, 220, registrada ? QStringLiteral("0") : QStringLiteral(" "))
        .codigo(221, 234, OnlyAlphaNum(sac.CNPJCPF()))
        .alfa(235, 274, PlainText(sac.NomeSacado()));
    // A registered title has no fields for the city and state, so they join the address line and
    // may be cut at its 40 characters. The other layout gives them positions 335 to 361 and leaves
    // them out of the address.
    if (registrada) {
        r.alfa(275, 314, Juntar({sac.Logradouro(), sac.Numero(), sac.Bairro(), sac.Cidade(), sac.UF()}))
            .zeros(315, 325)
            .brancos(326, 326)
            .alfa(327, 334, OnlyNumber(sac.CEP()))
            .zeros(335, 339);
        if (aval.CNPJCPF().isEmpty())
            r.brancos(340, 353);
        else
            r.codigo(340, 353, OnlyAlphaNum(aval.CNPJCPF()));
        r.alfa(354, 394, PlainText(sac.Avalista()));
    } else {
        r.alfa(275, 314, Juntar({sac.Logradouro(), sac.Numero(), sac.Bairro()}))
            .zeros(315, 325)
            .brancos(326, 326)
            .alfa(327, 334, OnlyNumber(sac.CEP()))
            .alfa(335, 359, PlainText(sac.Cidade()))
            .alfa(360, 361, sac.UF())
            .zeros(362, 366)
            .brancos(367, 394);
    }
    // Appended before the optional records, so each of them follows the type 1 record it belongs
    // to.
    anexar(r);

    // Type 2: up to four message lines, not with a write-off.
    const QStringList& mensagem = ATitulo.Mensagem();
    // value(n) gives an empty string past the end of the list, so a single message still fills all
    // four fields. Messages after the fourth are not written.
    if (!mensagem.isEmpty() && tipo != toRemessaBaixar) {
        Registro m(400);
        m.campo(1, 1, QStringLiteral("2"))
            .brancos(2, 12)
            .codigo(13, 21, nossoNumero)
            .alfa(22, 101, mensagem.value(0))
            .alfa(102, 181, mensagem.value(1))
            .alfa(182, 261, mensagem.value(2))
            .alfa(262, 341, mensagem.value(3))
            .alfa(342, 351, seuNumero)
            .brancos(352, 394);
        anexar(m);
    }

    // Type 5: informative lines, four slots per record, two records at most.
    const QStringList& informativo = ATitulo.Informativo();
    for (int bloco = 0; bloco < 2 && bloco * 4 < informativo.size(); ++bloco) {
        Registro inf(400);
        inf.campo(1, 2, QStringLiteral("5E")).codigo(3, 7, ced.CodigoCedente());
        // A registered title is identified here by its own number, the others by the nosso número.
        if (registrada)
            inf.alfa(8, 17, seuNumero);
        else
            inf.codigo(8, 17, nossoNumero);
        inf.brancos(18, 18).campo(19, 19, bloco == 0 ? modalidade : QStringLiteral("A"));
        for (int slot = 0; slot < 4; ++slot) {
            const int n = bloco * 4 + slot;
            // Each slot takes 82 positions, two for the line number and 80 for the text. The slots
            // start at 20, 102, 184 and 266, and the last ends at 347, just before the blanks.
            const int de = 20 + slot * 82;
            // Unused slots still get their number, with an empty text.
            inf.num(de, de + 1, n + 1).alfa(de + 2, de + 81, informativo.value(n));
        }
        inf.brancos(348, 394);
        anexar(inf);
    }

    // Type 6: the guarantor, when every field of the address is given.
    if (Preenchido(aval.NomeAvalista()) && Preenchido(aval.CNPJCPF()) && Preenchido(aval.Logradouro()) &&
        Preenchido(aval.CEP()) && Preenchido(aval.UF()) && Preenchido(aval.Cidade())) {
        // The street number, district and complement are not part of the condition, so any of them
        // may appear as an empty part between commas in the address.
        Registro g(400);
        g.campo(1, 1, QStringLiteral("6"))
            .alfaEsq(2, 16, nossoNumero)
            .alfa(17, 26, seuNumero)
            .zeros(27, 31)
            .codigo(32, 45, OnlyAlphaNum(aval.CNPJCPF()))
            .alfa(46, 86, PlainText(aval.NomeAvalista()))
            .alfa(87, 131, Juntar({aval.Logradouro(), aval.Numero(), aval.Bairro(), aval.Complemento()}))
            .alfa(132, 151, PlainText(aval.Cidade()))
            .alfa(152, 159, OnlyNumber(aval.CEP()))
            .alfa(160, 161, aval.UF())
            .brancos(162, 394);
        anexar(g);
    }

    // Type 7: the second discount.
    if (ATitulo.ValorDesconto2() > Currency() && ATitulo.DataDesconto2() > DateDays()) {
        // Needs both a value and a date. A guarantor is optional here, unlike in type 6.
        Registro d(400);
        d.campo(1, 1, QStringLiteral("7"))
            .alfaEsq(2, 16, nossoNumero)
            .alfa(17, 26, seuNumero)
            .codigo(27, 40, OnlyAlphaNum(sac.CNPJCPF()))
            .codigo(41, 54, OnlyAlphaNum(aval.CNPJCPF()))
            .campo(55, 60, DataDesde2000(ATitulo.DataDesconto2()))
            .valor(61, 73, ATitulo.ValorDesconto2(), QStringLiteral("Valor do segundo desconto"))
            .zeros(74, 92)
            .brancos(93, 394);
        anexar(d);
    }

    // Type 8: PIX.
    if (!chavePix.isEmpty()) {
        // The record carries the transaction id of the title's QR code and not the key; the key
        // only decides whether the record exists.
        Registro p(400);
        p.campo(1, 1, QStringLiteral("8"))
            .alfa(2, 16, nossoNumero)
            .brancos(17, 17)
            .campo(18, 18, QStringLiteral("H"))
            .brancos(19, 30)
            .alfa(31, 40, seuNumero)
            .alfaEsq(41, 75, ATitulo.QrCode().txId())
            .brancos(76, 394);
        anexar(p);
    }
}

void TDARoBancoSicredi::GerarRegistroTrailler400(QStringList& ARemessa)
{
    // Must be written after the last title. Its sequence number then equals the total number of
    // records in the file, itself included.
    Registro r(400);
    r.campo(1, 5, QStringLiteral("91748"))
        .codigo(6, 10, Cedente().CodigoCedente())
        .brancos(11, 394)
        .num(395, 400, ARemessa.size() + 1, QStringLiteral("Sequência do registro"));
    ARemessa.append(MaiusculasAZ(r.fechar()));
}

void RegistrarSicredi()
{
    // The lambda captures nothing, so it may be kept and called after this function has returned.
    // Each call builds a new strategy bound to the bank it is given.
    RegistrarBanco(cobSicred, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoSicredi>(banco); });
}

} // namespace orlavo
