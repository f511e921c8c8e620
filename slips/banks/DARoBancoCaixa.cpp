// Caixa strategy: bank data, modality and full nosso número, the bank's
// modulo 11 check digits, barcode free field, printed fields, code-table
// forwarding and the CNAB 400 remittance and return reader. The CNAB 240 files
// are in DARoBancoCaixa240.cpp, the code tables in DARoBancoCaixaTabelas.cpp.
#include "slips/banks/DARoBancoCaixa.h"

#include "platform/CalcDigito.h"
#include "platform/Cp1252.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoCodigoBarras.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

const QString kErroCarteira = QStringLiteral("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"");
const QString kErroModalidade = QStringLiteral("Código de Modalidade Inválido para Carteira \"RG\" ou \"SR\"");

// Whole days from the due date to the protest or write-off date, or "99"
// (no write-off date), as positions 392-393 of the detail record carry them.
int DiasProtestoOuBaixa(const TDARoTitulo& t)
{
    // Protest takes precedence over write-off. Each date counts only when it is set and falls
    // after the due date: due on the 10th with protest on the 15th gives 5. A protest on the due
    // date itself is passed over, and the write-off date is tried next.
    if (t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento())
        return DaysBetween(t.Vencimento(), t.DataProtesto());
    if (t.DataBaixa().value() > 0 && t.DataBaixa() > t.Vencimento())
        return DaysBetween(t.Vencimento(), t.DataBaixa());
    return 99;
}

// Asked only for a title with a discount; the detail record writes "0" otherwise. "1" is the code
// for the types without a case, so a new discount type lands there until it gets one.
QString CodigoDesconto400(TDARoTipoDesconto tipo)
{
    switch (tipo) {
    case tdPercentualAteDataInformada: return QStringLiteral("2");
    case tdValorAntecipacaoDiaCorrido: return QStringLiteral("3");
    case tdValorAntecipacaoDiaUtil: return QStringLiteral("4");
    case tdPercentualSobreValorNominalDiaCorrido: return QStringLiteral("5");
    case tdPercentualSobreValorNominalDiaUtil: return QStringLiteral("6");
    default: return QStringLiteral("1");
    }
}

// Interest code of the detail record: empty (a blank) when there is interest
// but no CodigoMora.
QString CodigoJuros400(const TDARoTitulo& t)
{
    // The amount is tested first, so a title without interest gives "5" whatever CodigoMora holds.
    if (t.ValorMoraJuros() <= Currency())
        return QStringLiteral("5");
    if (t.CodigoMora().isEmpty())
        return {};
    switch (t.CodigoMoraJuros()) {
    case cjValorDia: return QStringLiteral("1");
    case cjTaxaMensal: return QStringLiteral("3");
    default: return QStringLiteral("5");
    }
}

// A Caixa message line: padded with blanks and cut at 40.
QString LinhaMensagem(const QStringList& mensagem, int i) { return PadRight(Cp1252FieldText(mensagem.value(i)), 40); }

} // namespace

// Inscription of the assignor (CNAB 400 detail "01"/"02", CNAB 240 "1"/"2").
// The layouts have no code for other kinds of person: refused, naming it.
QString TDARoCaixaEconomica::InscricaoCedente(TDARoPessoa pessoa, bool doisDigitos)
{
    // The refusal comes before a code is chosen, so the two-way choice below can treat "not
    // pFisica" as a company.
    if (pessoa != pFisica && pessoa != pJuridica)
        throw Exception(QStringLiteral("Tipo de inscrição do beneficiário %1 sem código no leiaute da Caixa")
                            .arg(NomeValor(pessoa)));
    const QString codigo = pessoa == pFisica ? QStringLiteral("1") : QStringLiteral("2");
    // A person gives "1", or "01" when two digits are asked for.
    return doisDigitos ? u'0' + codigo : codigo;
}

// Fills the fields inherited from TDARoBancoClass. With the layout versions set here, 50 and 30,
// CodigoCedenteFormatado pads to 6 digits; setting other versions later can switch it to 7, which
// changes the barcode and the records as well.
TDARoCaixaEconomica::TDARoCaixaEconomica(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpDigito = 0;
    fpNome = QStringLiteral("Caixa Economica Federal");
    fpNumero = 104;
    fpTamanhoAgencia = 5;
    fpTamanhoMaximoNossoNum = 15;
    fpTamanhoCarteira = 2;
    fpLayoutVersaoArquivo = 50;
    fpLayoutVersaoLote = 30;
    fpCodigosMoraAceitos = QStringLiteral("123");
    // The bank's customer-service notice, printed on the slip; callers may
    // replace it through OrientacoesBanco().
    fpOrientacoesBanco.clear();
    fpOrientacoesBanco.append(QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)\n"
                                             "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492\n"
                                             "Ouvidoria: 0800 725 7474 - caixa.gov.br"));
}

// Asked of the boleto at each call and not stored, so the code tables follow a layout changed
// after construction.
TDARoLayoutRemessa TDARoCaixaEconomica::Layout() const { return DARoBoleto().LayoutRemessa(); }

// ---- Modality, nosso número, beneficiary code ----

QString TDARoCaixaEconomica::ModalidadeCarteira(const TDARoTitulo& ATitulo) const
{
    // Two digits: the carteira (1 for RG, 2 for SR), then the issuer (4 when the cedente issues, 1
    // otherwise). RG issued by the cedente is "14". The comparison is exact, so "rg" or a blank
    // after the name is refused.
    QString modalidade;
    if (ATitulo.Carteira() == u"RG")
        modalidade = QStringLiteral("1");
    else if (ATitulo.Carteira() == u"SR")
        modalidade = QStringLiteral("2");
    else
        throw Exception(kErroCarteira);
    return modalidade + (ATitulo.CarteiraEnvio() == tceCedente ? u'4' : u'1');
}

int TDARoCaixaEconomica::CodigoModalidade(const TDARoTitulo& ATitulo) const
{
    return ModalidadeCarteira(ATitulo).toInt();
}

QString TDARoCaixaEconomica::NossoNumeroCompleto(const TDARoTitulo& ATitulo) const
{
    // Two digits of modality and 15 of number. "123" under modality "14" becomes "14" followed by
    // "000000000000123". CampoLivre picks digits by position and relies on these 17.
    return ModalidadeCarteira(ATitulo) + PadLeft(OnlyNumber(ATitulo.NossoNumero()), 15, u'0');
}

QString TDARoCaixaEconomica::CodigoCedenteFormatado() const
{
    // Version 7 of the file, or 107 together with batch version 67, takes 7 digits, and other
    // settings take 6: "12345" becomes "0012345" or "012345".
    const bool seteDigitos =
        (fpLayoutVersaoArquivo == 107 && fpLayoutVersaoLote == 67) || fpLayoutVersaoArquivo == 7;
    return PadLeft(Cedente().CodigoCedente(), seteDigitos ? 7 : 6, u'0');
}

QString TDARoCaixaEconomica::CarteiraModalidade(int modalidade)
{
    // Reverse of ModalidadeCarteira for the return reader. The issuer digit is dropped, so 11 and
    // 14 both give RG; a modality outside these four is refused.
    switch (modalidade) {
    case 11:
    case 14: return QStringLiteral("RG");
    case 21:
    case 24: return QStringLiteral("SR");
    default: throw Exception(kErroModalidade);
    }
}

// ---- Check digits ----

QString TDARoCaixaEconomica::Modulo11Caixa(const QString& digitos)
{
    TDARoCalcDigito& calc = Modulo();
    // The reset must come before the multipliers, since it would undo them, and Calcular must come
    // before ModuloFinal is read. The calculator is reached through Modulo() and keeps these
    // settings, so set them again for each calculation.
    calc.CalculoPadrao();
    calc.MultiplicadorInicial = 9;
    calc.MultiplicadorFinal = 2;
    calc.Documento = digitos;
    calc.Calcular();
    // The result has to fit one position, so 10 is written as "0"; two characters here would shift
    // the free field of the barcode.
    return calc.ModuloFinal() == 10 ? QStringLiteral("0") : QString::number(calc.ModuloFinal());
}

// Taken over the padded code, so it depends on the assignor and the layout versions only; the
// title is not used.
QString TDARoCaixaEconomica::CalcularDVCedente(TDARoTitulo&) { return Modulo11Caixa(CodigoCedenteFormatado()); }

QString TDARoCaixaEconomica::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    // The modality digits are part of the sum, so the same number can have different check digits
    // under RG and SR.
    return Modulo11Caixa(NossoNumeroCompleto(ATitulo));
}

// ---- Slip fields ----

QString TDARoCaixaEconomica::GetLocalPagamento()
{
    return QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite");
}

QString TDARoCaixaEconomica::DefineAceiteSimNao(TDARoTitulo& ATitulo)
{
    // "N" covers each value other than atSim, an unset one included. The CNAB 400 detail record
    // uses the same letter at position 150.
    return ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N");
}

// The agency check digit is not required for this bank.
void TDARoCaixaEconomica::EhObrigatorioAgenciaDV() {}

QString TDARoCaixaEconomica::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    // Printed form, such as "14000000000000123-" plus the check digit; a missing or unknown
    // carteira raises an error here as well.
    return NossoNumeroCompleto(ATitulo) + u'-' + CalcularDigitoVerificador(ATitulo);
}

QString TDARoCaixaEconomica::MontarCampoCodigoCedente(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    // The last 4 characters of the agency are printed, so "01234" appears as "1234".
    return ced.Agencia().right(4) + u'/' + ced.CodigoCedente() + u'-' + CalcularDVCedente(ATitulo);
}

// Free field: beneficiary (7), the nosso número interleaved with the carteira
// and issuer digits (17), and their modulo 11 (1).
QString TDARoCaixaEconomica::CampoLivre(TDARoTitulo& ATitulo)
{
    const QString codigo = CodigoCedenteFormatado();
    // A 6-digit code is completed to 7 positions with its own check digit, while a 7-digit code
    // already fills them and goes without.
    const QString beneficiario = codigo.size() == 7 ? codigo : codigo + CalcularDVCedente(ATitulo);
    const QString f = NossoNumeroCompleto(ATitulo);
    // For "14000000000000123" the parts are "000", "1", "000", "4" and "000000123", giving
    // "00010004000000123". Together with the 7 digits of the beneficiary and the final check digit
    // this makes the 25 positions of the free field.
    const QString campo = beneficiario + f.mid(2, 3) + f.at(0) + f.mid(5, 3) + f.at(1) + f.mid(8, 9);
    return campo + Modulo11Caixa(campo);
}

QString TDARoCaixaEconomica::MontarCodigoBarras(TDARoTitulo& ATitulo)
{
    const QString campoLivre = CampoLivre(ATitulo);
    // The qualification is needed: the member of the same name hides the namespace function that
    // builds the barcode.
    return orlavo::MontarCodigoBarras(fpNumero, ATitulo.Vencimento(), ATitulo.ValorDocumento(), campoLivre,
                                      Modulo());
}

// ---- Code tables ----

QString TDARoCaixaEconomica::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    // Return tables differ by layout, so this and the next three forwarders pass the current one;
    // the two remittance forwarders further down take none.
    return CaixaTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia, Layout());
}

TDARoTipoOcorrencia TDARoCaixaEconomica::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return CaixaTabelas::CodOcorrenciaToTipo(CodOcorrencia, Layout());
}

QString TDARoCaixaEconomica::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return CaixaTabelas::TipoOcorrenciaToCod(TipoOcorrencia, Layout());
}

QString TDARoCaixaEconomica::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    return CaixaTabelas::CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo, Layout());
}

TDARoTipoOcorrencia TDARoCaixaEconomica::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    return CaixaTabelas::CodOcorrenciaToTipoRemessa(CodOcorrencia);
}

QString TDARoCaixaEconomica::TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia TipoOcorrencia)
{
    return CaixaTabelas::TipoOcorrenciaToCodRemessa(TipoOcorrencia);
}

// ---- CNAB 400 remittance ----

void TDARoCaixaEconomica::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa)
{
    const TDARoCedente& ced = Cedente();
    const QString codigo = CodigoCedenteFormatado();
    Registro r(400);
    // The ranges follow one another without a gap from 1 to 400, so resizing a field means moving
    // its neighbours. The sequence is fixed at 1, which requires the header to be the first line
    // of the list. "007" marks a 7-digit beneficiary code.
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .codigo(27, 30, ced.Agencia().right(4))
        .alfa(31, 37, codigo)
        .brancos(38, 46)
        .alfa(47, 76, ced.Nome())
        .num(77, 79, fpNumero)
        .alfa(80, 94, QStringLiteral("C ECON FEDERAL"))
        .campo(95, 100, DataRegistro(DateDays::now(), false))
        .alfa(101, 103, codigo.size() == 7 ? QStringLiteral("007") : QString())
        .brancos(104, 389)
        .num(390, 394, NumeroRemessa, QStringLiteral("Número da remessa"))
        .campo(395, 400, QStringLiteral("000001"));
    ARemessa.append(MaiusculasAZ(r.fechar()));
}

// Returns the record without adding it to the list, because record 2 copies parts of it first. It
// also changes the title by setting its first two instructions.
QString TDARoCaixaEconomica::RegistroTipo1(TDARoTitulo& ATitulo, int sequencia)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const QString modalidade = ModalidadeCarteira(ATitulo);
    // Under modality 11 the nosso número goes out as zeros. In the other cases the slice taken for
    // 59-73 skips the two modality digits, which have their own field at 57-58.
    const QString identificacao = modalidade == u"11" ? QString(20, u'0') : NossoNumeroCompleto(ATitulo);
    const QString codigo = CodigoCedenteFormatado();
    // Ten positions in both cases: three zeros and a 7-digit code, or the last 4 digits of the
    // agency and a 6-digit code. Agency "01234" with code "123456" gives "1234123456".
    const QString beneficiario =
        codigo.size() == 7 ? QStringLiteral("000") + codigo : PadLeft(OnlyNumber(ced.Agencia()).right(4), 4, u'0') + codigo;

    QString emissao;
    // A responsibility without a code stops the remittance here, before the title is changed.
    switch (ced.ResponEmissao()) {
    case tbCliEmite: emissao = QStringLiteral("20"); break;
    case tbBancoEmite: emissao = QStringLiteral("11"); break;
    default:
        throw Exception(QStringLiteral("Responsabilidade de emissão %1 sem código no leiaute CNAB 400 da Caixa")
                            .arg(NomeValor(ced.ResponEmissao())));
    }

    const bool temJuros = ATitulo.ValorMoraJuros() > Currency();
    const QString dataJuros = temJuros && ATitulo.DataMoraJuros().value() >= 0.00125
                                  ? DataRegistro(ATitulo.DataMoraJuros(), false)
                                  : QStringLiteral("000000");
    QString dataMulta = QStringLiteral("000000");
    Currency multa;
    if (ATitulo.PercentualMulta() > Currency()) {
        // A fine without its own date falls back on the interest date, which may itself be
        // "000000" when there is no interest.
        dataMulta = ATitulo.DataMulta().value() > 0 ? DataRegistro(ATitulo.DataMulta(), false) : dataJuros;
        // The record carries the fine as an amount: 2 percent of 1000.00 is 1000.00 * 2 / 100 =
        // 20.00. Without a percentage it stays at zero.
        multa = (ATitulo.ValorDocumento() * ATitulo.PercentualMulta()).dividedBy(100);
    }
    const bool temDesconto = ATitulo.ValorDesconto() > Currency();
    // Three cases: no discount writes zeros, a date after 1 January 2000 is written as such, and a
    // discount with an earlier or unset date writes "777777".
    const QString dataDesconto = !temDesconto ? QStringLiteral("000000")
                                 : ATitulo.DataDesconto() > DateDays::fromYmd(2000, 1, 1)
                                     ? DataRegistro(ATitulo.DataDesconto(), false)
                                     : QStringLiteral("777777");

    // The writer sets the instructions, and they stay in the title.
    const bool protesta = ATitulo.DataProtesto().value() > 0 && ATitulo.DataProtesto() > ATitulo.Vencimento();
    // The condition is the one DiasProtestoOuBaixa tests first, so "01" goes with days until
    // protest and "02" with days until write-off or 99. Change both together. An instruction set
    // by the caller is overwritten.
    ATitulo.SetInstrucao1(protesta ? QStringLiteral("01") : QStringLiteral("02"));
    ATitulo.SetInstrucao2(QStringLiteral("00"));

    const QString especie = CaixaTabelas::EspecieDoc400(ATitulo.EspecieDoc());
    const QString endereco =
        sac.Logradouro().trimmed() + QStringLiteral(", ") + sac.Numero().trimmed() + u' ' + sac.Complemento().trimmed();

    // Built after the instructions are set, because it reads them back from the title. Positions
    // 59-73 and 109-110 are copied by index into record 2, so moving them means changing the mid()
    // calls in GerarRegistroTransacao400.
    Registro r(400);
    r.campo(1, 1, QStringLiteral("1"))
        .campo(2, 3, InscricaoCedente(ced.TipoInscricao(), true))
        .codigo(4, 17, OnlyAlphaNum(ced.CNPJCPF()))
        .campo(18, 27, beneficiario)
        .campo(28, 29, emissao)
        .campo(30, 31, QStringLiteral("00"))
        .alfa(32, 56, ATitulo.SeuNumero())
        .campo(57, 58, modalidade)
        .codigo(59, 73, identificacao.mid(2, 15))
        .brancos(74, 76)
        .alfa(77, 77, CodigoJuros400(ATitulo))
        .campo(78, 83, dataJuros)
        .campo(84, 84, temDesconto ? CodigoDesconto400(ATitulo.TipoDesconto()) : QStringLiteral("0"))
        .brancos(85, 106)
        .campo(107, 108, QStringLiteral("01"))
        .campo(109, 110, CaixaTabelas::ComandoRemessa400(ATitulo.OcorrenciaOriginal().Tipo()))
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .campo(121, 126, DataRegistro(ATitulo.Vencimento(), false), QStringLiteral("Vencimento"))
        .valor(127, 139, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .num(140, 142, fpNumero)
        .zeros(143, 147)
        .codigo(148, 149, especie.isEmpty() ? QStringLiteral("00") : especie)
        .campo(150, 150, DefineAceiteSimNao(ATitulo))
        .campo(151, 156, DataRegistro(ATitulo.DataDocumento(), false), QStringLiteral("Data do documento"))
        .codigo(157, 158, ATitulo.Instrucao1())
        .codigo(159, 160, ATitulo.Instrucao2())
        .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"))
        .campo(174, 179, dataDesconto)
        .valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(193, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .campo(219, 220, sac.Pessoa() == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
        .codigo(221, 234, OnlyAlphaNum(sac.CNPJCPF()))
        .alfa(235, 274, sac.NomeSacado())
        .alfa(275, 314, endereco)
        .alfa(315, 326, sac.Bairro())
        .codigo(327, 334, OnlyNumber(sac.CEP()))
        .alfa(335, 349, sac.Cidade().trimmed())
        .alfa(350, 351, sac.UF())
        .campo(352, 357, dataMulta)
        .valor(358, 367, multa, QStringLiteral("Valor da multa"))
        .alfa(368, 389, sac.SacadoAvalista().NomeAvalista())
        .codigo(390, 391, ATitulo.Instrucao3())
        .num(392, 393, DiasProtestoOuBaixa(ATitulo), QStringLiteral("Dias de protesto ou baixa"))
        .campo(394, 394, QStringLiteral("1"))
        .num(395, 400, sequencia, QStringLiteral("Sequência do registro"));
    return MaiusculasAZ(r.fechar());
}

// Records 1, 2 (messages) and 3 (e-mail) of a title. Each record is its own
// line of the list, so that every sequence number and the trailer's count are
// the record's line in the file.
void TDARoCaixaEconomica::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    // The list already holds the earlier lines, so its size plus one is this record's line: after
    // the header alone, the first title gets 2.
    const int sequencia = int(aRemessa.size()) + 1;
    // Built before record 2 but appended after it is ready, so an error in either one adds no line
    // of this title to the list.
    const QString tipo1 = RegistroTipo1(ATitulo, sequencia);
    const QString agencia4 = PadLeft(OnlyNumber(ced.Agencia()).right(4), 4, u'0');
    const QString codigo = CodigoCedenteFormatado();

    QString tipo2;
    const QStringList& mensagem = ATitulo.Mensagem();
    if (!mensagem.isEmpty()) {
        QString linhas;
        // Six lines of 40 characters fill the 240 positions 143-382. Missing messages become
        // blanks, because value() returns an empty string past the end, and messages after the
        // sixth are not written.
        for (int i = 0; i < 6; ++i)
            linhas += LinhaMensagem(mensagem, i);
        Registro r(400);
        r.campo(1, 1, QStringLiteral("2"))
            .campo(2, 3, InscricaoCedente(ced.TipoInscricao(), true))
            .codigo(4, 17, OnlyAlphaNum(ced.CNPJCPF()))
            .campo(18, 21, agencia4)
            .alfa(22, 28, codigo)
            .brancos(29, 56)
            .campo(57, 58, ModalidadeCarteira(ATitulo))
            .campo(59, 73, tipo1.mid(58, 15))
            .brancos(74, 106)
            .campo(107, 108, QStringLiteral("01"))
            .campo(109, 110, tipo1.mid(108, 2))
            .brancos(111, 139)
            .num(140, 142, fpNumero)
            .campo(143, 382, linhas)
            .brancos(383, 394)
            .num(395, 400, sequencia + 1, QStringLiteral("Sequência do registro"));
        tipo2 = MaiusculasAZ(r.fechar());
    }

    aRemessa.append(tipo1);
    // Must directly follow record 1, since its number was fixed as sequencia + 1.
    if (!tipo2.isEmpty())
        aRemessa.append(tipo2);

    if (!sac.Email().isEmpty()) {
        Registro r(400);
        r.campo(1, 3, QStringLiteral("302"))
            .codigo(4, 17, OnlyAlphaNum(sac.CNPJCPF()))
            .campo(18, 21, agencia4)
            .campo(22, 28, PadRight(codigo, 7, u'0'))
            .brancos(29, 53)
            .alfa(54, 103, sac.Email())
            .brancos(104, 394)
            .num(395, 400, int(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
        aRemessa.append(MaiusculasAZ(r.fechar()));
    }
}

void TDARoCaixaEconomica::GerarRegistroTrailler400(QStringList& ARemessa)
{
    // Has to be added last: its number is its own line, which is also the total of records in the
    // file.
    Registro r(400);
    r.campo(1, 1, QStringLiteral("9"))
        .brancos(2, 394)
        .num(395, 400, int(ARemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    ARemessa.append(MaiusculasAZ(r.fechar()));
}

// ---- CNAB 400 return ----

void TDARoCaixaEconomica::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    // Created before the size is changed on the next line, so that its scope covers the change
    // whichever way the reader is left.
    const TDARoRestauraTamanhosRetorno restaura(*this);
    fpTamanhoMaximoNossoNum = 15;
    TDARoBoleto& boleto = DARoBoleto();
    const LinhaRetorno header(ARetorno.value(0));

    // An unreadable bank number becomes -1 and is refused, before the titles of an earlier read
    // are cleared.
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw Exception(boleto.NomeArqRetorno() + QStringLiteral("não é um arquivo de retorno do ") + fpNome);

    const QString nome = header.aparado(47, 76);
    const QString agencia = header.texto(27, 30);
    const QString codigo = header.aparado(31, 37);
    boleto.SetNumeroArquivo(int(header.inteiro(390, 394, 0)));
    // A date of zeros leaves the boleto's file date as it was; the title dates below follow the
    // same rule.
    if (header.inteiro(95, 100, 0) != 0)
        boleto.SetDataArquivo(header.data(95, 100, QStringLiteral("DDMMYY")));

    // The second argument is the beneficiary code and the third is true, unlike the Banco do
    // Brasil readers, which pass an account or nothing with false. It runs before the cedente
    // takes the header's values.
    ValidarDadosRetorno(agencia, codigo, true, QString());

    TDARoCedente& ced = Cedente();
    if (boleto.LeCedenteRetorno()) {
        ced.SetNome(nome);
        ced.SetAgencia(agencia);
        ced.SetCodigoCedente(codigo);
    }

    TListadeBoletos& lista = boleto.ListadeBoletos();
    lista.Clear();

    const QString ddmmyy = QStringLiteral("DDMMYY");
    // Leaves out the header and the trailer by position, so a file of two lines or fewer gives an
    // empty list.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        // startsWith is false for an empty line, so blank lines are skipped without a test of
        // their own.
        if (!texto.startsWith(u'1') && !texto.startsWith(u'7'))
            continue;
        const LinhaRetorno linha(texto);
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetSeuNumero(linha.texto(32, 56));
        t.SetNumeroDocumento(linha.texto(117, 126));
        const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(int(linha.inteiro(109, 110, 0)));
        t.OcorrenciaOriginal().SetTipo(tipo);
        if (linha.inteiro(111, 116, 0) != 0)
            t.SetDataOcorrencia(linha.data(111, 116, ddmmyy));
        if (linha.inteiro(147, 152, 0) != 0)
            t.SetVencimento(linha.data(147, 152, ddmmyy));
        t.SetValorDocumento(linha.valor(153, 165));
        t.SetValorIOF(linha.valor(215, 227));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorRecebido(linha.valor(254, 266));
        t.SetValorMoraJuros(linha.valor(267, 279));
        t.SetValorOutrosCreditos(linha.valor(280, 292));
        const int modalidade = int(linha.inteiro(57, 58, 0));
        // A modality of zero leaves the carteira empty. Another value that CarteiraModalidade does
        // not know raises an error and ends the read, with the titles already created still in the
        // list.
        t.SetCarteira(modalidade != 0 ? CarteiraModalidade(modalidade) : QString());
        // Only the 15 digits of the number are stored, without the modality; NossoNumeroCompleto
        // puts the modality in front again from the carteira and the issuer.
        t.SetNossoNumero(linha.texto(59, 73));
        t.SetValorDespesaCobranca(linha.valor(176, 188));
        if (linha.inteiro(294, 299, 0) != 0)
            t.SetDataCredito(linha.data(294, 299, ddmmyy));

        // Reasons are read for refused registrations only. Both lists are appended together so
        // that their indexes match, and the reason is stored as a number, so 5 is kept as "5"
        // without a leading zero.
        if (tipo == toRetornoRegistroRecusado) {
            const int motivo = int(linha.codigoLivre(80, 81, 0));
            if (linha.trecho(80, 81) != u"00" && motivo != 0) {
                t.MotivoRejeicaoComando().append(QString::number(motivo));
                t.DescricaoMotivoRejeicaoComando().append(CodMotivoRejeicaoToDescricao(tipo, motivo));
            }
        }
    }
}

void RegistrarCaixa()
{
    // The lambda captures nothing and creates a new strategy for the TDARoBanco it is given; the
    // caller owns the result through the unique_ptr. Until this has run, the bank has no factory
    // from this code.
    RegistrarBanco(cobCaixaEconomica,
                   [](TDARoBanco& banco) { return std::make_unique<TDARoCaixaEconomica>(banco); });
}

} // namespace orlavo
