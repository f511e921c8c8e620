// Banco do Brasil strategy: bank data, nosso-número width and composition,
// check digit, printed fields, barcode free field and the CNAB 400 remittance
// (header, detail of type 1 or 7 with its fine, negativation and e-mail
// records, trailer). The CNAB 240 remittance is in DARoBancoBrasil240.cpp,
// the return readers in DARoBancoBrasilRetorno.cpp.
#include "slips/banks/DARoBancoBrasil.h"

#include "platform/CalcDigito.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <algorithm>

namespace orlavo {

namespace {

// A number for a zero- (or blank-) filled field of `largura` characters. A
// longer text loses only the fill characters it carries on the left; a number
// that would lose a significant digit is refused instead of being cut.
QString NumeroNoCampo(const QString& texto, int largura, QChar preenchimento)
{
    // Texts that fit are only padded, so an empty text becomes a field made up of the fill
    // character.
    if (texto.size() <= largura)
        return PadLeft(texto, largura, preenchimento);
    // Only the characters that would be cut on the left are inspected. With width 5, "00012345"
    // has the excess "000" and gives "12345", while "12345678" has the excess "123" and raises the
    // exception.
    const QString excesso = texto.left(texto.size() - largura);
    for (QChar c : excesso)
        if (c != u'0' && c != u' ')
            throw Exception(QStringLiteral("Nosso Número/Convênio \"%1\" não cabe em %2 posições")
                                .arg(texto)
                                .arg(largura));
    return texto.right(largura);
}

// Instruction pad: left-padded with "0" to 2 (first two characters kept).
QString Pad2(const QString& texto) { return PadLeft(texto, 2, u'0'); }

// Calendar days from the day after `de` to `ate` inclusive that fall Monday to
// Friday.
int DiasUteis(DateDays de, DateDays ate)
{
    // The count starts on the day after `de`: from a Friday to the next Wednesday, Saturday and
    // Sunday are skipped and the result is 3. Holidays are not considered, and the result is 0
    // when `ate` is not later than `de`.
    int dias = 0;
    const QDate fim = ate.toDate();
    for (QDate d = de.toDate().addDays(1); d <= fim; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            ++dias;
    return dias;
}

// The instruction pair (positions 157-160) and the days text of a CNAB 400
// detail; the instructions as changed are written back into the title.
struct Instrucoes400 {
    // Four characters, two for each instruction, with "00" for an empty one.
    QString par;
    // The caller pads this to two with zeros, so an empty text ends up as "00" while two blanks
    // stay blank.
    QString dias;
};

// Decides in order: equal instructions are refused, "88" returns at once, then the protest date
// picks a code, and last an instruction with its own day count overrides that choice. Protest
// codes chosen from the date go only into `par`; the title gets back i1 and i2, which do not
// receive them.
Instrucoes400 CalcularInstrucoes400(TDARoTitulo& t, const QString& comando)
{
    // "00" counts as no instruction, so it becomes empty here and a pair of "00" does not trip the
    // equality check below.
    const auto limpa = [](const QString& v) { return v.trimmed() == u"00" ? QString() : v.trimmed(); };
    QString i1 = limpa(t.Instrucao1());
    QString i2 = limpa(t.Instrucao2());
    Instrucoes400 r;
    // The write-back matters after this function too: the detail writer reads the title's
    // instructions again to decide on the negativation record.
    const auto escreveDeVolta = [&] {
        t.SetInstrucao1(i1);
        t.SetInstrucao2(i2);
    };
    // "06" becomes "00" rather than empty, which also changes what is written back to the title.
    const auto zeraSeis = [&] {
        if (i1 == u"06")
            i1 = QStringLiteral("00");
        if (i2 == u"06")
            i2 = QStringLiteral("00");
    };

    if ((!i1.isEmpty() || !i2.isEmpty()) && i1 == i2)
        throw Exception(QStringLiteral("A Instrução1 não pode ser igual a Instrução2."));

    if (i1 == u"88" || i2 == u"88") {
        // Negativation: the protest instruction gives way.
        zeraSeis();
        // The caller replaces this number when the title has at least one negativation day.
        r.dias = QString::number(t.DiasDeProtesto());
        r.par = Pad2(i1) + Pad2(i2);
        escreveDeVolta();
        return r;
    }

    // Starting value of the pair. It survives when there is no usable protest date, or when both
    // places are taken by other instructions.
    r.par = Pad2(i1) + Pad2(i2);
    const DateDays vencimento = t.Vencimento();
    // A default DateDays stands for "no date", and a protest date on or before the due date is
    // treated the same way.
    if (t.DataProtesto() > DateDays() && t.DataProtesto() > vencimento) {
        r.dias = QStringLiteral("  ");
        const int corridos = DaysBetween(vencimento, t.DataProtesto());
        // Due on a Friday with protest on the next Wednesday is 5 calendar days but 3 working
        // days, so the type of days decides between "05" and "03".
        const int e = t.TipoDiasProtesto() == diUteis ? DiasUteis(vencimento, t.DataProtesto()) : corridos;
        const auto vazioOuSeis = [](const QString& v) { return v.isEmpty() || v == u"06"; };
        if (e >= 3 && e <= 5) {
            // Three to five days have instructions of their own ("03" .. "05").
            const QString e2 = Pad2(QString::number(e));
            // The day code goes into the first free place and is not repeated. For 4 days, an
            // empty i1 with i2 "07" gives "0407", i1 "07" with an empty i2 gives "0704", and i2
            // "04" with an empty i1 gives "0400". The days text stays blank, since the code itself
            // tells the count.
            if (!i1.isEmpty() && i1 != e2) {
                if (i2.isEmpty() || i2 == e2)
                    r.par = Pad2(i1) + e2;
            } else {
                r.par = e2 + (i2 == e2 ? QStringLiteral("00") : Pad2(i2));
            }
        } else {
            // Outside three to five days "06" takes the first place that is empty or already "06",
            // and the day count goes out separately: i1 "07", no i2 and 10 calendar days give
            // "0706" and "10".
            if (vazioOuSeis(i1))
                r.par = QStringLiteral("06") + (i2 == u"06" ? QStringLiteral("00") : Pad2(i2));
            else if (vazioOuSeis(i2))
                r.par = Pad2(i1) + QStringLiteral("06");
            // The calendar count is written even when the working-day count chose this branch.
            r.dias = QString::number(corridos);
        }
        // Reached also from the three-to-five branch, though calendar days above 5 rule that
        // branch's codes out here. Both tests read i1 and i2, not the pair built so far, so the
        // second one has the last word: with both empty, 10 days give "0006".
        if (t.TipoDiasProtesto() == diCorridos && corridos > 5 && (vazioOuSeis(i1) || vazioOuSeis(i2))) {
            if (vazioOuSeis(i1))
                r.par = QStringLiteral("06") + Pad2(i2);
            if (vazioOuSeis(i2) && i1 != u"06")
                r.par = Pad2(i1) + QStringLiteral("06");
            r.dias = QString::number(corridos);
        }
    } else {
        // Without a protest date, command "02" ends up with "00" as its days and the other
        // commands with two blanks, unless negativation days replace them.
        r.dias = comando == u"02" ? QString() : QStringLiteral("  ");
    }

    // Instructions that carry their own day count.
    static constexpr int kComPrazo[] = {3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45};
    // A text that is not a number counts as 0, which is not in the list, so it never matches.
    const auto comPrazo = [](const QString& v) {
        const int64_t n = StrToInt64Def(v, 0);
        return std::find(std::begin(kComPrazo), std::end(kComPrazo), n) != std::end(kComPrazo);
    };
    // This runs last on purpose of order: it discards the protest choice made above. With i1 "10"
    // and protest 8 days after the due date, the pair was "1006" with "8" and becomes "1000" with
    // blank days.
    if (comPrazo(i1) || comPrazo(i2)) {
        zeraSeis();
        r.dias = QStringLiteral("  ");
        r.par = Pad2(i1) + Pad2(i2);
    }
    escreveDeVolta();
    return r;
}

QString Endereco400(const TDARoSacado& s)
{
    // The separators stay even when a part is blank: street "RUA A" alone gives "RUA A, , ".
    return s.Logradouro().trimmed() + QStringLiteral(", ") + s.Numero().trimmed() + QStringLiteral(", ") +
           s.Complemento().trimmed();
}

QString TipoPessoaSacado(TDARoPessoa p)
{
    switch (p) {
    case pFisica: return QStringLiteral("01");
    case pJuridica: return QStringLiteral("02");
    default: return QStringLiteral("00");
    }
}

} // namespace

TDARoBancoBrasil::TDARoBancoBrasil(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    // The number and name are reused later: the CNAB 400 header writes both, and the name also
    // opens the error messages.
    fpNumero = 1;
    fpDigito = 9;
    fpNome = QStringLiteral("Banco do Brasil");
    // The width follows the convenio (CalcularTamMaximoNossoNumero).
    fpTamanhoMaximoNossoNum = 0;
    fpTamanhoConta = 12;
    fpTamanhoAgencia = 4;
    fpTamanhoCarteira = 2;
    fpCodigosMoraAceitos = QStringLiteral("123");
    fQtMsg = 0;
}

// The layout is read from the component at each call, so the code tables follow a change of
// LayoutRemessa without anything being stored here.
TDARoLayoutRemessa TDARoBancoBrasil::Layout() const { return DARoBoleto().LayoutRemessa(); }

// ---- Nosso número ----

int TDARoBancoBrasil::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero,
                                                   const QString&)
{
    // The convenio comes from the assignor; the third parameter is ignored. A blank convenio or
    // carteira raises an exception, so callers of this method depend on both being filled in even
    // when they only want the width.
    const QString convenio = Cedente().Convenio().trimmed();
    if (convenio.isEmpty())
        throw Exception(fpNome + QStringLiteral(" requer que o Convênio do Cedente ") +
                        QStringLiteral("seja informado."));
    const QString c = Carteira.trimmed();
    if (c.isEmpty())
        throw Exception(fpNome + QStringLiteral(" requer que a carteira seja ") +
                        QStringLiteral("informada antes do Nosso Número."));
    const auto l = convenio.size();
    const auto n = NossoNumero.trimmed().size();
    // The 17-digit form needs a number of at least 11 characters as well as the right carteira.
    // With a convenio of 6 and carteira "18", a 17-digit number gives 17, but a 5-digit one falls
    // through to the width 5 below.
    if (n >= 11 && ((l == 6 && (c == u"16" || c == u"18")) || (l == 7 && (c == u"17" || c == u"18"))))
        return 17;
    if (l <= 4)
        return 7;
    if (l == 5)
        return 5;
    if (l == 6)
        return (c == u"12" || c == u"15" || c == u"17" || c == u"18") ? 5 : 11;
    // Convenios of seven digits or more end here when the 17-digit form does not apply.
    return 10;
}

QString TDARoBancoBrasil::ComporNossoNumero(TDARoTitulo& ATitulo)
{
    const QString convenio = Cedente().Convenio();
    const auto l = convenio.size();
    const QString nn = ATitulo.NossoNumero();
    const QString carteira = ATitulo.Carteira();
    // The API form has 20 characters: 3 zeros, 7 of convenio and 10 of number. It returns before
    // the width is calculated, so the convenio and carteira checks made there do not run for it.
    if (DARoBanco().TipoCobranca() == cobBancoDoBrasilAPI)
        return QStringLiteral("000") + NumeroNoCampo(convenio, 7, u'0') + NumeroNoCampo(nn, 10, u' ');
    const int largura = CalcularTamMaximoNossoNumero(carteira, nn);
    // In this form the title's number already fills all 17 positions, so the convenio is not put
    // in front.
    if ((carteira == u"16" || carteira == u"18") && l == 6 && largura == 17)
        return NumeroNoCampo(nn, 17, u'0');
    if (l <= 4)
        return NumeroNoCampo(convenio, 4, u'0') + NumeroNoCampo(nn, 7, u'0');
    // Like the shorter form above (4 + 7), this gives 11 characters (6 + 5): convenio "12345" and
    // number "678" compose "01234500678".
    if (l <= 6)
        return NumeroNoCampo(convenio, 6, u'0') + NumeroNoCampo(nn, 5, u'0');
    // Taking the last ten characters lets a number that already starts with the convenio pass
    // without doubling it: "12345670000000089" under convenio "1234567" composes to itself.
    if (l == 7)
        return PadLeft(convenio, 7, u'0') + nn.right(10);
    return nn;
}

// Modulo 11 with weights 9 down to 2 from the rightmost digit; the remainder
// itself is the digit, "X" for 10.
QString TDARoBancoBrasil::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    // Modulo() returns a reference, so the settings are made again for each calculation instead of
    // relying on what an earlier one left there.
    TDARoCalcDigito& modulo = Modulo();
    modulo.CalculoPadrao();
    modulo.MultiplicadorInicial = 9;
    modulo.MultiplicadorFinal = 2;
    modulo.Documento = ComporNossoNumero(ATitulo);
    modulo.Calcular();
    // Convenio "1" and number "25" compose "00010000025": 5x9 + 2x8 + 1x2 = 63, and 63 mod 11
    // leaves 8, so the digit is "8".
    const int resto = modulo.ModuloFinal();
    return resto == 10 ? QStringLiteral("X") : QString::number(resto);
}

// ---- Printed fields ----

QString TDARoBancoBrasil::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    const auto l = Cedente().Convenio().size();
    // The number is stripped to its digits first, so punctuation does not count towards the 11
    // characters that select the 17-digit form.
    const int largura = CalcularTamMaximoNossoNumero(ATitulo.Carteira(), OnlyNumber(ATitulo.NossoNumero()));
    const QString composto = ComporNossoNumero(ATitulo);
    // The 17-digit form, convenios of 7 and the API form are printed without a check digit; the
    // others get "-" and the digit.
    if ((l == 6 && largura == 17) || l == 7 || DARoBanco().TipoCobranca() == cobBancoDoBrasilAPI)
        return composto;
    return composto + u'-' + CalcularDigitoVerificador(ATitulo);
}

QString TDARoBancoBrasil::MontarCampoCodigoCedente(TDARoTitulo&)
{
    const TDARoCedente& c = Cedente();
    // Passing the account through a number drops its leading zeros, "00012345" printing as
    // "12345"; an account that is not a number prints as 0.
    return c.Agencia() + u'-' + c.AgenciaDigito() + u'/' + QString::number(StrToInt64Def(c.Conta(), 0)) + u'-' +
           c.ContaDigito();
}

QString TDARoBancoBrasil::MontarCampoCarteira(TDARoTitulo& ATitulo)
{
    const QString& modalidade = Cedente().Modalidade();
    // Carteira "17" with modalidade "019" prints as "17/019".
    return modalidade.isEmpty() ? ATitulo.Carteira() : ATitulo.Carteira() + u'/' + modalidade;
}

// ---- Barcode ----

QString TDARoBancoBrasil::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    // Each form has to fill the 25 positions of the free field: 6 + 17 + 2 for the 17-digit
    // number, 11 + 4 + 8 + 2 for convenios of up to 6 with agency, account and carteira, and 6
    // zeros + 17 + 2 for a convenio of 7.
    const TDARoCedente& ced = Cedente();
    const QString convenio = ced.Convenio();
    const auto l = convenio.size();
    const QString carteira = ATitulo.Carteira();
    QString composto = ComporNossoNumero(ATitulo);
    // Without its three leading zeros the API number has 17 digits, the same length as the
    // ordinary form for a convenio of 7.
    if (DARoBanco().TipoCobranca() == cobBancoDoBrasilAPI)
        composto = composto.mid(3);
    const int largura = CalcularTamMaximoNossoNumero(carteira, ATitulo.NossoNumero());
    if ((carteira == u"16" || carteira == u"18") && l == 6 && largura == 17)
        return convenio + composto + QStringLiteral("21");
    QString campo = l == 7 ? QStringLiteral("000000") : QString();
    campo += composto;
    if (l <= 6)
        campo += PadLeft(OnlyNumber(ced.Agencia()), 4, u'0') +
                 IntToStrZero(StrToInt64Def(OnlyNumber(ced.Conta()), 0), 8);
    return campo + carteira;
}

// With a convenio of 6 the API number would give a free field of 17 + 4 + 8 + 2 = 31 digits
// instead of 25. The check comes before the base class assembles the barcode.
QString TDARoBancoBrasil::MontarCodigoBarras(TDARoTitulo& ATitulo)
{
    // The API's composed number (convenio of 7 and 10 digits) leaves no room
    // for a shorter convenio's agency and account: such a barcode would pass 44
    // digits.
    if (DARoBanco().TipoCobranca() == cobBancoDoBrasilAPI && Cedente().Convenio().trimmed().size() < 7)
        throw Exception(QStringLiteral("O código de barras do %1 pela API requer convênio de 7 dígitos "
                                       "(informado: \"%2\").")
                            .arg(fpNome, Cedente().Convenio()));
    return TDARoBancoClass::MontarCodigoBarras(ATitulo);
}

// ---- Code tables ----

QString TDARoBancoBrasil::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    return BrasilTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia, Layout());
}

TDARoTipoOcorrencia TDARoBancoBrasil::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return BrasilTabelas::CodOcorrenciaToTipo(CodOcorrencia, Layout());
}

QString TDARoBancoBrasil::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return BrasilTabelas::TipoOcorrenciaToCod(TipoOcorrencia, Layout());
}

QString TDARoBancoBrasil::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    return BrasilTabelas::CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo, Layout());
}

TDARoTipoOcorrencia TDARoBancoBrasil::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    return BrasilTabelas::CodOcorrenciaToTipoRemessa(CodOcorrencia);
}

// ---- CNAB 400 remittance ----

void TDARoBancoBrasil::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa)
{
    const TDARoCedente& ced = Cedente();
    const QString convenio = ced.Convenio().trimmed();
    // A convenio of seven digits does not fit the six positions at 41-46: they get zeros and the
    // convenio moves to 130-136.
    const bool convenio7 = convenio.size() >= 7;
    QString nomeBanco = fpNome;
    // Without spaces the name takes 13 of the 15 positions at 80-94.
    nomeBanco.remove(u' ');

    Registro r(400);
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .codigo(27, 30, ced.Agencia().right(4))
        .alfa(31, 31, ced.AgenciaDigito())
        .codigo(32, 39, ced.Conta().right(8))
        .alfa(40, 40, ced.ContaDigito())
        .codigo(41, 46, convenio7 ? QStringLiteral("000000") : convenio)
        .alfa(47, 76, ced.Nome())
        .num(77, 79, fpNumero)
        .alfa(80, 94, UpperAZ(nomeBanco))
        .data(95, 100, DateDays::now(), QStringLiteral("ddmmyy"))
        .num(101, 107, NumeroRemessa, QStringLiteral("Número da remessa"));
    if (convenio7)
        r.brancos(108, 129).num(130, 136, NumeroNoCampo(convenio, 7, u'0'), QStringLiteral("Convênio")).brancos(137, 394);
    else
        r.brancos(108, 394);
    // The header's number is fixed at 1, while later records number themselves from the size of
    // the list. The two agree only if the header is the first line in the list.
    r.campo(395, 400, QStringLiteral("000001"));
    ARemessa.append(UpperAZ(r.fechar()));
}

void TDARoBancoBrasil::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const TDARoSacadoAvalista& aval = sac.SacadoAvalista();
    const QString convenio = ced.Convenio().trimmed();
    const bool tipo7 = convenio.size() > 6;
    const QString carteira = ATitulo.Carteira();
    const int64_t nCarteira = StrToInt64Def(carteira, 0);

    // Nosso número: bank-numbered carteiras carry zeros.
    QString nossoNumero;
    QString digito;
    // Carteiras 11, 31 and 51 are always numbered by the bank; 12, 15 and 17 only when the
    // assignor does not issue the slip.
    const bool bancoNumera = nCarteira == 11 || nCarteira == 31 || nCarteira == 51 ||
                             ((nCarteira == 12 || nCarteira == 15 || nCarteira == 17) &&
                              ced.ResponEmissao() != tbCliEmite);
    if (bancoNumera) {
        // Twenty zeros serve both record types, because NumeroNoCampo may drop zeros to reach 17
        // or 11 positions.
        nossoNumero = QString(20, u'0');
        digito = QStringLiteral(" ");
    } else {
        // An API number comes with 20 characters, and its leading "000" is dropped when the type 7
        // record fits it into 17.
        nossoNumero = ComporNossoNumero(ATitulo);
        digito = CalcularDigitoVerificador(ATitulo);
    }

    const QString comando = BrasilTabelas::ComandoRemessa400(ATitulo.OcorrenciaOriginal().Tipo());

    // Carteira kind: only carteiras 11 and 17, by the assignor's characteristic.
    QString tipoCarteira(5, u' ');
    const int64_t carteiraEstrita = StrToInt64OuErro(carteira);
    if (carteiraEstrita == 11 || carteiraEstrita == 17) {
        switch (ced.CaracTitulo()) {
        case tcVinculada: tipoCarteira = QStringLiteral("02VIN"); break;
        case tcDescontada: tipoCarteira = QStringLiteral("04DSC"); break;
        case tcVendor: tipoCarteira = QStringLiteral("08VDR"); break;
        default: break;
        }
    }

    // This call changes the title's instructions and must precede both the reset for command "39"
    // and the test for the negativation record. It can throw, and at this point nothing of the
    // title has been added to the remittance.
    const Instrucoes400 instrucoes = CalcularInstrucoes400(ATitulo, comando);
    QString par = instrucoes.par;
    // Negativation days take precedence over the days from the protest instructions; 5 becomes
    // "05".
    const QString diasTexto = ATitulo.DiasDeNegativacao() >= 1
                                  ? PadLeft(QString::number(ATitulo.DiasDeNegativacao()), 2, u'0')
                                  : PadLeft(instrucoes.dias, 2, u'0');

    QString dataDesconto = QStringLiteral("000000");
    // A discount without a date later than 1 January 2000 is written with "777777" in place of the
    // date; no discount leaves zeros.
    if (ATitulo.ValorDesconto() > Currency())
        dataDesconto = ATitulo.DataDesconto() > DateDays::fromYmd(2000, 1, 1)
                           ? FormatDateDays(ATitulo.DataDesconto(), QStringLiteral("ddmmyy"))
                           : QStringLiteral("777777");

    // Write-off days: from the due date to the later of the write-off and
    // payment-limit dates.
    QString diasBaixa(3, u' ');
    if (comando == u"01" || comando == u"39") {
        // Due on 10 March with a payment limit of 9 April gives "030". When neither date is after
        // the due date the field stays blank.
        const DateDays limite = std::max(ATitulo.DataBaixa(), ATitulo.DataLimitePagto());
        if (limite > ATitulo.Vencimento())
            diasBaixa = IntToStrZero(DaysBetween(ATitulo.Vencimento(), limite), 3);
    }
    // Command "39" reuses the discount date field for the write-off days, "030" becoming "030000",
    // so diasBaixa must be computed first. It also clears the instructions, in the record and in
    // the title.
    if (comando == u"39") {
        ATitulo.SetInstrucao1(QStringLiteral("00"));
        ATitulo.SetInstrucao2(QStringLiteral("00"));
        par = QStringLiteral("0000");
        dataDesconto = diasBaixa + QStringLiteral("000");
    }

    QString observacoes;
    // The cuts make the text fill the 40 positions at 352-391: 21 + 5 + 14 for a CNPJ and 25 + 4 +
    // 11 for a CPF, when the document is held without punctuation.
    if (!aval.CNPJCPF().isEmpty())
        observacoes = aval.Pessoa() == pJuridica ? aval.NomeAvalista().left(21) + QStringLiteral(" CNPJ") + aval.CNPJCPF()
                                                 : aval.NomeAvalista().left(25) + QStringLiteral(" CPF") + aval.CNPJCPF();
    // A message takes the place of the guarantor text. Only its first line is used; the guarantor
    // mark "A" is still written.
    if (!ATitulo.Mensagem().join(QString()).isEmpty())
        observacoes = ATitulo.Mensagem().value(0);

    const QString aceiteAvalista = aval.CNPJCPF().isEmpty() ? QStringLiteral(" ") : QStringLiteral("A");
    // Taken before the detail is appended: with only the header in the list, the first detail gets
    // 2.
    const int sequencia = int(aRemessa.size()) + 1;

    Registro r(400);
    r.campo(1, 1, tipo7 ? QStringLiteral("7") : QStringLiteral("1"))
        .campo(2, 3, ced.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
        .codigo(4, 17, OnlyAlphaNum(ced.CNPJCPF()))
        .codigo(18, 21, ced.Agencia())
        .alfa(22, 22, ced.AgenciaDigito())
        .codigo(23, 30, ced.Conta().right(8))
        .alfa(31, 31, ced.ContaDigito());
    // The two types differ from position 32 to 101 and share the layout from 102 on. Type 7 has a
    // convenio of 7 and a number of 17 without a digit field; type 1 has a convenio of 6, a number
    // of 11 and the digit at 74.
    if (tipo7) {
        r.alfaEsq(32, 38, convenio)
            .alfa(39, 63, ATitulo.SeuNumero())
            .campo(64, 80, NumeroNoCampo(nossoNumero, 17, u'0'))
            .zeros(81, 84)
            .brancos(85, 87)
            .alfa(88, 88, aceiteAvalista)
            .brancos(89, 91)
            .codigo(92, 94, ced.Modalidade().trimmed())
            .zeros(95, 101);
    } else {
        // Only a convenio of exactly four digits is filled with zeros: "1234" gives "001234",
        // while "12345" gets a blank on the left.
        const QString campoConvenio = convenio.size() == 4 ? PadLeft(convenio, 6, u'0') : PadLeft(convenio, 6, u' ');
        r.campo(32, 37, campoConvenio)
            .alfa(38, 62, ATitulo.SeuNumero())
            .campo(63, 73, NumeroNoCampo(nossoNumero, 11, u' '))
            .alfa(74, 74, digito)
            .zeros(75, 78)
            .brancos(79, 81)
            .alfa(82, 82, aceiteAvalista)
            .brancos(83, 85)
            .codigo(86, 88, ced.Modalidade().trimmed())
            .zeros(89, 101);
    }
    r.campo(102, 106, tipoCarteira)
        .alfa(107, 108, carteira)
        .campo(109, 110, comando)
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .data(121, 126, ATitulo.Vencimento(), QStringLiteral("ddmmyy"), QStringLiteral("Vencimento"))
        .valor(127, 139, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .campo(140, 142, QStringLiteral("001"))
        .zeros(143, 146)
        .brancos(147, 147)
        .campo(148, 149, BrasilTabelas::EspecieDoc400(ATitulo.EspecieDoc()))
        .campo(150, 150, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"), QStringLiteral("Data do documento"))
        .campo(157, 160, par, QStringLiteral("Instruções"))
        .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"))
        .campo(174, 179, dataDesconto, QStringLiteral("Data do desconto"))
        .valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(193, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .campo(219, 220, TipoPessoaSacado(sac.Pessoa()))
        .codigo(221, 234, OnlyAlphaNum(sac.CNPJCPF()))
        .alfa(235, 271, sac.NomeSacado())
        .brancos(272, 274)
        .alfa(275, 314, Endereco400(sac))
        .alfa(315, 326, sac.Bairro().trimmed())
        .alfaEsq(327, 334, OnlyNumber(sac.CEP()))
        .alfa(335, 349, sac.Cidade().trimmed())
        .alfa(350, 351, sac.UF())
        .alfa(352, 391, observacoes)
        .campo(392, 393, diasTexto, QStringLiteral("Dias de protesto"));
    if (tipo7)
        r.campo(394, 394, ATitulo.TipoPagamento() == tpNao_Aceita_Valor_Divergente ? QStringLiteral("N")
                                                                                  : QStringLiteral("S"));
    else
        r.brancos(394, 394);
    r.num(395, 400, sequencia, QStringLiteral("Sequência do registro"));
    aRemessa.append(UpperAZ(r.fechar()));

    // Fine record of a new title.
    if (comando == u"01") {
        // The record is written for command "01" even without a fine, then with code "9" and a
        // zero date, and it also carries the write-off days at 23-25.
        const bool temMulta = ATitulo.PercentualMulta() > Currency();
        Registro m(400);
        m.campo(1, 3, QStringLiteral("599"))
            .campo(4, 4, !temMulta ? QStringLiteral("9") : ATitulo.MultaValorFixo() ? QStringLiteral("1") : QStringLiteral("2"));
        if (temMulta)
            m.dataOuZeros(5, 10, ATitulo.DataMulta(), QStringLiteral("ddmmyy"), QStringLiteral("Data da multa"));
        else
            m.zeros(5, 10);
        // The maximum with zero keeps a negative fine from reaching the field.
        m.valor(11, 22, std::max(ATitulo.PercentualMulta(), Currency()), QStringLiteral("Multa"))
            .campo(23, 25, diasBaixa)
            .brancos(26, 394)
            .num(395, 400, int(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
        aRemessa.append(UpperAZ(m.fechar()));
    }

    // Negativation record: it carries no sequence number.
    const int64_t nComando = StrToInt64Def(comando, 0);
    // The instructions tested are those CalcularInstrucoes400 wrote back, already trimmed.
    if ((nComando == 1 || nComando == 85 || nComando == 86) &&
        (ATitulo.Instrucao1() == u"88" || ATitulo.Instrucao2() == u"88")) {
        Registro n(400);
        n.campo(1, 3, QStringLiteral("508")).codigo(4, 5, ATitulo.OrgaoNegativador()).brancos(6, 400);
        // Though unnumbered, this line still counts in the list size: after header 1, detail 2 and
        // fine 3 it takes the fourth place, and an e-mail record that follows is numbered 5.
        aRemessa.append(UpperAZ(n.fechar()));
    }

    // E-mail record.
    if (!sac.Email().isEmpty()) {
        Registro e(400);
        e.campo(1, 3, QStringLiteral("501"))
            .alfa(4, 139, sac.Email())
            .brancos(140, 394)
            .num(395, 400, int(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
        aRemessa.append(UpperAZ(e.fechar()));
    }
}

void RegistrarBancoBrasil()
{
    // The same factory serves the three types and does not tell the new object which one it was
    // made for; the methods that depend on the API type ask TipoCobranca() at each call.
    for (TDARoTipoCobranca tipo : {cobBancoDoBrasil, cobBancoDoBrasilAPI, cobBancoDoBrasilWS})
        RegistrarBanco(tipo, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoBrasil>(banco); });
}

} // namespace orlavo
