// Unicred RS strategy: bank data, slip fields, field codes, the CNAB 400
// detail and message records and the CNAB 240 segments P, Q and R.
#include "slips/banks/DARoBancoUnicredRS.h"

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

// Builds fixed-position remittance text from a title and the beneficiary data of Cedente(). Small
// methods supply single codes and fields, and the record builders combine them:
// GerarRegistroTransacao400 appends a detail record, and a message record when there is one, to
// the caller's list, while GerarRegistroTransacao240 returns its segments as one string joined
// with this line break. Record numbers come from shared state, the size of aRemessa for CNAB 400
// and fpQtdRegsLote for CNAB 240, so titles must be built in the order they are sent. Code
// translations are passed on to UnicredRSTabelas.
const QString kCRLF = QStringLiteral("\r\n");

} // namespace

QString TDARoBancoUnicredRS::NumeroDosDigitos(const QString& texto)
{
    // The trip through an integer drops leading zeros as well as punctuation: "0012-3" becomes
    // "00123" and then "123". Callers pad the result again to the width of their field.
    return QString::number(StrToInt64Def(OnlyNumber(texto), 0));
}

QString TDARoBancoUnicredRS::DiasDoisDigitos(int dias) { return PadLeft(QString::number(dias), 2, u'0'); }

TDARoBancoUnicredRS::TDARoBancoUnicredRS(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    // The methods below depend on these values: fpNumero goes into the records as the bank number,
    // and fpTamanhoAgencia sets the agency width in the barcode free field.
    fpDigito = 4;
    fpNome = QStringLiteral("UNICRED");
    fpNumero = 91;
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 3;
    fpCodParametroMovimento = QStringLiteral("113");
    fpModuloMultiplicadorInicial = 0;
    fpModuloMultiplicadorFinal = 7;
}

// ---- Slip fields ----

QString TDARoBancoUnicredRS::CarteiraDoisDigitos(const TDARoTitulo& ATitulo)
{
    // Padding to three first makes the cut at index 1 work for short codes too: "1" becomes "001"
    // and gives "01", "21" becomes "021" and gives "21", and "121" also gives "21".
    return PadLeft(ATitulo.Carteira().trimmed(), 3, u'0').mid(1, 2);
}

QString TDARoBancoUnicredRS::DefineCarteiraNossoNumero(TDARoTitulo& ATitulo)
{
    // The carteira comes first and without a separator, so carteira "21" and nosso número
    // "0000000123" give "210000000123".
    return CarteiraDoisDigitos(ATitulo) + ATitulo.NossoNumero();
}

QString TDARoBancoUnicredRS::DefineDigitoFinal()
{
    // The method takes no title: it uses the remainder held by Modulo(), so the calculation for
    // the title must have run just before. Remainders 0 and 1 would give 11 and 10, which do not
    // fit one digit, so they become "0"; remainder 2 gives "9" and remainder 10 gives "1".
    const int resto = Modulo().ModuloFinal();
    return resto <= 1 ? QStringLiteral("0") : QString::number(11 - resto);
}

QString TDARoBancoUnicredRS::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    // Four agency digits, ten of account and check digit, the nosso número and its check digit
    // make 25 characters when the nosso número has 10. It is not padded here, so the title must
    // already hold it at full length. Account "1234567" with digit "8" becomes "0012345678"; when
    // the two together are longer than ten, the leading characters are dropped.
    return PadLeft(OnlyNumber(ced.Agencia()), fpTamanhoAgencia, u'0') +
           PadLeft((ced.Conta() + ced.ContaDigito()).right(10), 10, u'0') + ATitulo.NossoNumero() +
           CalcularDigitoVerificador(ATitulo);
}

QString TDARoBancoUnicredRS::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    // The printed form, such as "21/0000000123-" followed by the check digit. The separators are
    // for display and do not appear in the barcode or the records.
    return CarteiraDoisDigitos(ATitulo) + u'/' + ATitulo.NossoNumero() + u'-' + CalcularDigitoVerificador(ATitulo);
}

// ---- Field codes ----

QString TDARoBancoUnicredRS::DefineCodigoMoraJuros(TDARoTitulo& ATitulo)
{
    // Every kind without a case of its own ends as "5", the value MontarSegmentos240 compares with
    // when moraZeradaSemJuros is set. Changing it here means changing that comparison too.
    switch (ATitulo.CodigoMoraJuros()) {
    case cjValorDia: return QStringLiteral("1");
    case cjTaxaMensal: return QStringLiteral("2");
    case cjTaxaDiaria: return QStringLiteral("4");
    default: return QStringLiteral("5");
    }
}

QString TDARoBancoUnicredRS::DefineCodigoDesconto(TDARoTitulo& ATitulo)
{
    // All kinds of discount share code "1"; only cdSemDesconto gives "0".
    return ATitulo.CodigoDesconto() == cdSemDesconto ? QStringLiteral("0") : QStringLiteral("1");
}

QString TDARoBancoUnicredRS::DefineCodigoMulta(TDARoTitulo& ATitulo)
{
    // The result also steers ValorMultaCentavos, which reads it back as a number: "1" and "2" lead
    // to an amount, and "3" leads to zero.
    switch (ATitulo.CodigoMulta()) {
    case cmValorFixo: return QStringLiteral("1");
    case cmPercentual: return QStringLiteral("2");
    default: return QStringLiteral("3");
    }
}

int TDARoBancoUnicredRS::DefineTamanhoContaRetorno() { return 12; }

QString TDARoBancoUnicredRS::DefineCodigoBeneficiario() { return Cedente().CodigoCedente(); }

// The generic reader reads the other amounts of segment U; the amount the
// payer paid is at 78-92.
void TDARoBancoUnicredRS::DefineCanalLiquidacaoRetorno240(const QString& ALinha, TDARoTitulo& ATitulo)
{
    // Despite the method's name, no settlement channel is stored: the call replaces the title's
    // paid amount with the one read from these 15 positions.
    ATitulo.SetValorPago(LinhaRetorno(ALinha).valor(78, 92));
}

// ---- Code tables ----

QString TDARoBancoUnicredRS::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    return UnicredRSTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia);
}

TDARoTipoOcorrencia TDARoBancoUnicredRS::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return UnicredRSTabelas::CodOcorrenciaToTipo(CodOcorrencia);
}

QString TDARoBancoUnicredRS::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return UnicredRSTabelas::TipoOcorrenciaToCod(TipoOcorrencia);
}

QString TDARoBancoUnicredRS::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    // The layout is taken from the component at the moment of the call, so it must match the file
    // being read: the same reason number can have another text, or none, in the other layout.
    return UnicredRSTabelas::MotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo, DARoBoleto().LayoutRemessa());
}

QString TDARoBancoUnicredRS::CodMotivoRejeicaoToDescricaoTexto(TDARoTipoOcorrencia TipoOcorrencia,
                                                               const QString& CodMotivo)
{
    // Text that is not a number is looked up as 0, just as "00" is, so the two cannot be told
    // apart afterwards.
    return CodMotivoRejeicaoToDescricao(TipoOcorrencia, StrToIntDef(CodMotivo, 0));
}

TDARoTipoOcorrencia TDARoBancoUnicredRS::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    return UnicredRSTabelas::CodOcorrenciaToTipoRemessa(CodOcorrencia);
}

QString TDARoBancoUnicredRS::TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia TipoOcorrencia)
{
    return UnicredRSTabelas::TipoOcorrenciaToCodRemessa(TipoOcorrencia, DARoBoleto().LayoutRemessa());
}

// ---- CNAB 400 remittance ----

void TDARoBancoUnicredRS::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    QString nossoNumero;
    QString digito;
    // Fills both variables by reference and must run before the record is built. They are written
    // twice, joined in 68-82 and apart in 193-203, and both places must agree.
    DefineNossoNumeroRemessa(nossoNumero, digito, ATitulo);
    const QString agencia = NumeroDosDigitos(ced.Agencia());
    // The account as a number zero-padded to 7 (a longer number keeps its
    // first 7 digits).
    const QString conta = PadLeft(NumeroDosDigitos(ced.Conta()), 7, u'0');

    Registro r(400);
    // Positions count from 1, include both ends and follow each other without a gap up to 400, so
    // widening one field means moving its neighbours. The agency and account appear twice, the
    // account on 12 positions in 8-19 and on 7 in 30-36; account "12345" is "0012345" in the
    // second. The last field is one more than the records already in the list, so with only a
    // header there the detail is number 2.
    r.campo(1, 1, QStringLiteral("1"))
        .codigo(2, 6, agencia)
        .alfa(7, 7, ced.AgenciaDigito())
        .codigo(8, 19, conta)
        .alfa(20, 20, ced.ContaDigito())
        .campo(21, 21, QStringLiteral("0"))
        .codigo(22, 24, QString::number(StrToIntDef(ATitulo.Carteira().trimmed(), 0)))
        .codigo(25, 29, agencia)
        .codigo(30, 36, conta)
        .alfa(37, 37, ced.ContaDigito())
        .alfa(38, 62, ATitulo.SeuNumero())
        .num(63, 65, fpNumero)
        .zeros(66, 67)
        .codigo(68, 82, nossoNumero + digito)
        .valor(83, 92, ATitulo.ValorDescontoAntDia(), QStringLiteral("Desconto por dia de antecipação"))
        .zeros(93, 93)
        .brancos(94, 105)
        .zeros(106, 106)
        .brancos(107, 108)
        .alfa(109, 110, TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo()))
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .data(121, 126, ATitulo.Vencimento(), QStringLiteral("ddmmyy"))
        .valor(127, 139, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .zeros(140, 150)
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"))
        .alfa(157, 160, DefineInstrucoesRemessa(ATitulo))
        .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"))
        .dataOuZeros(174, 179, ATitulo.DataDesconto(), QStringLiteral("ddmmyy"))
        .valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .codigo(193, 202, nossoNumero)
        .alfa(203, 203, digito)
        .zeros(204, 205)
        .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(219, 220, DefineTipoSacado(ATitulo))
        .codigo(221, 234, OnlyAlphaNum(sacado.CNPJCPF()))
        .alfa(235, 274, sacado.NomeSacado())
        .alfa(275, 314, sacado.Logradouro() + u' ' + sacado.Numero())
        .alfa(315, 326, sacado.Bairro())
        .alfa(327, 334, sacado.CEP())
        .alfa(335, 354, sacado.Cidade())
        .alfa(355, 356, sacado.UF())
        .brancos(357, 394)
        .num(395, 400, int64_t(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    aRemessa.append(r.fecharMaiusculasAZ());

    // Must follow the append above: the list size is now the detail's own number, and the message
    // record adds one to it. A detail numbered 2 is followed by a message numbered 3.
    const QString mensagem = MontaInstrucoesCNAB400(ATitulo, int(aRemessa.size()));
    if (!mensagem.isEmpty())
        aRemessa.append(MaiusculasAZ(mensagem));
}

// The message record: lines 2 to 5 of the title's messages, with the nosso
// número zero-padded to 11 so that the record has its 400 characters.
QString TDARoBancoUnicredRS::MontaInstrucoesCNAB400(TDARoTitulo& ATitulo, int nRegistro)
{
    const QStringList& mensagem = ATitulo.Mensagem();
    // The first message line is never sent, so a title with one line or none gets no record, and
    // the empty result tells the caller to append nothing.
    if (mensagem.size() <= 1)
        return {};
    const TDARoCedente& ced = Cedente();
    QString nossoNumero;
    QString digito;
    DefineNossoNumeroRemessa(nossoNumero, digito, ATitulo);
    Registro r(400);
    r.campo(1, 1, QStringLiteral("2"));
    for (int i = 1; i <= 4; ++i)
        r.alfa(2 + 80 * (i - 1), 81 + 80 * (i - 1), TiraAcentos(mensagem.value(i)));
    r.zeros(322, 359)
        .brancos(360, 366)
        .codigo(367, 369, QString::number(StrToInt64Def(ATitulo.Carteira().trimmed(), 0)))
        .codigo(370, 374, NumeroDosDigitos(ced.Agencia()))
        .codigo(375, 381, NumeroDosDigitos(ced.Conta()))
        .alfa(382, 382, ced.ContaDigito())
        .codigo(383, 393, nossoNumero)
        .alfa(394, 394, digito)
        .num(395, 400, int64_t(nRegistro) + 1, QStringLiteral("Sequência do registro"));
    return r.fechar();
}

// ---- CNAB 240 remittance ----

TDARoBancoUnicredRS::OpcoesSegmentos240 TDARoBancoUnicredRS::OpcoesUnicredRS(TDARoTitulo& ATitulo)
{
    OpcoesSegmentos240 o;
    const QString tipoDias = DefineTipoDiasProtesto(ATitulo);
    // A day type is sent only when the title has both a protest date and a positive number of
    // days; otherwise the code is "3".
    o.codigoProtesto = !ATitulo.DataProtesto().isNull() && ATitulo.DiasDeProtesto() > 0 ? tipoDias
                                                                                       : QStringLiteral("3");
    // The days follow the day type alone: "3" gives "00", and any other type gives the title's
    // days, so 5 becomes "05".
    o.diasProtesto = tipoDias == u"3" ? QStringLiteral("00") : DiasDoisDigitos(ATitulo.DiasDeProtesto());
    return o;
}

QString TDARoBancoUnicredRS::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    return MontarSegmentos240(ATitulo, OpcoesUnicredRS(ATitulo));
}

int64_t TDARoBancoUnicredRS::ValorMultaCentavos(TDARoTitulo& ATitulo, const QString& codigoMulta, bool truncada) const
{
    const int codigo = StrToIntDef(codigoMulta, 3);
    // PercentualMulta holds either a rate or, when MultaValorFixo is set, an amount of money. Both
    // are sent with two implied decimals, so 2% gives 200 and a fixed 15.50 gives 1550.
    if (codigo == 2 || (codigo == 1 && ATitulo.MultaValorFixo()))
        return AmountToCents(ATitulo.PercentualMulta());
    if (codigo != 1)
        return 0;
    // Code 1 without a fixed amount turns the rate into money: 2% of 150.75 is 301.5 cents, sent
    // as 301 when truncated and as 302 when rounded.
    return PercentualEmCentavos(ATitulo.PercentualMulta(), ATitulo.ValorDocumento(), truncada);
}

QString TDARoBancoUnicredRS::MontarSegmentos240(TDARoTitulo& ATitulo, const OpcoesSegmentos240& opcoes)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    const QString comando = TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo());
    const bool comMulta = ATitulo.PercentualMulta() > Currency();
    // A local copy that the lambda below counts up. With 4 segments in the batch, P is 5, Q is 6
    // and R is 7, and 7 is stored back at the end.
    int registro = fpQtdRegsLote;

    // Writes the first 17 positions common to all segments. Each call takes the next number, so it
    // must be called once per segment and in the order the segments are sent.
    const auto inicio = [&](Registro& r, const char16_t* segmento) {
        r.num(1, 3, fpNumero)
            .campo(4, 7, QStringLiteral("0001"))
            .campo(8, 8, QStringLiteral("3"))
            .num(9, 13, ++registro, QStringLiteral("Número do registro no lote"))
            .campo(14, 14, QString::fromUtf16(segmento))
            .brancos(15, 15)
            .alfa(16, 17, comando);
    };

    QString nossoNumero;
    QString digito;
    DefineNossoNumeroRemessa(nossoNumero, digito, ATitulo);
    const QString codigoMora = DefineCodigoMoraJuros(ATitulo);
    // A positive amount is normally sent whatever the interest code is; only with
    // moraZeradaSemJuros does code "5" force zeros.
    const bool comMora = ATitulo.ValorMoraJuros() > Currency() && !(opcoes.moraZeradaSemJuros && codigoMora == u"5");
    const bool comDesconto = ATitulo.ValorDesconto() > Currency();

    Registro p(240);
    inicio(p, u"P");
    p.codigo(18, 22, ced.Agencia())
        .alfa(23, 23, ced.AgenciaDigito())
        .codigo(24, 35, ced.Conta())
        .codigo(36, 36, ced.ContaDigito())
        .campo(37, 37, QStringLiteral("0"))
        .campo(38, 48, PadRight(nossoNumero + digito, 11, u'0'))
        .brancos(49, 56)
        .codigo(57, 58, ATitulo.Carteira())
        .brancos(59, 62);
    if (opcoes.documentoCurto)
        p.alfaEsq(63, 77, ATitulo.NumeroDocumento().left(10));
    else
        p.alfa(63, 77, ATitulo.NumeroDocumento());
    p.data(78, 85, ATitulo.Vencimento(), QStringLiteral("ddmmyyyy"))
        .valor(86, 100, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .brancos(101, 106)
        .campo(107, 107, QStringLiteral("N"))
        .alfa(108, 108, opcoes.caucionada)
        .alfa(109, 109, DefineAceite(ATitulo))
        .data(110, 117, ATitulo.DataDocumento(), QStringLiteral("ddmmyyyy"))
        .alfa(118, 118, codigoMora)
        .brancos(119, 126);
    if (comMora)
        p.valor(127, 141, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"));
    else
        p.zeros(127, 141);
    p.alfa(142, 142, DefineCodigoDesconto(ATitulo));
    // The date needs a positive discount amount as well: a date on a title without one is sent as
    // zeros.
    if (comDesconto && !ATitulo.DataDesconto().isNull())
        p.data(143, 150, ATitulo.DataDesconto(), QStringLiteral("ddmmyyyy"));
    else
        p.zeros(143, 150);
    if (comDesconto)
        p.valor(151, 165, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"));
    else
        p.zeros(151, 165);
    p.brancos(166, 180)
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(196, 220, ATitulo.SeuNumero())
        .alfa(221, 221, opcoes.codigoProtesto)
        .alfa(222, 223, opcoes.diasProtesto)
        .brancos(224, 227)
        .campo(228, 229, QStringLiteral("09"))
        .zeros(230, 239)
        .brancos(240, 240);

    const TDARoSacadoAvalista& avalista = sacado.SacadoAvalista();
    // A legal entity gives "2" even without a document number. For any other kind the document
    // decides: "1" when there is one, and "0" when there is no guarantor to identify.
    const QString tipoAvalista = avalista.Pessoa() == pJuridica        ? QStringLiteral("2")
                                 : !avalista.CNPJCPF().isEmpty() ? QStringLiteral("1")
                                                                  : QStringLiteral("0");
    Registro q(240);
    inicio(q, u"Q");
    EscreverPagadorSegmentoQ(q, sacado, EnderecoSegmentoQ(sacado));
    EscreverAvalistaSegmentoQ(q, tipoAvalista, avalista);
    q.brancos(210, 240);

    // Line breaks stand only between segments, not after the last, so the caller receives two or
    // three records in one string and must add the break that follows them.
    QString linhas = p.fechar() + kCRLF + q.fechar();
    if (comMulta) {
        const QString codigoMulta = DefineCodigoMulta(ATitulo);
        Registro r(240);
        inicio(r, u"R");
        r.brancos(18, 65)
            .alfa(66, 66, codigoMulta)
            .brancos(67, 74)
            .num(75, 89, ValorMultaCentavos(ATitulo, codigoMulta, opcoes.multaTruncada), QStringLiteral("Valor da multa"))
            .brancos(90, 240);
        linhas += kCRLF + r.fechar();
    }
    // Counted only once the title's segments are all built.
    fpQtdRegsLote = registro;
    return linhas;
}

void RegistrarUnicredRS()
{
    // The lambda creates a new strategy for the bank object it is given. Until this function has
    // run, the selector has no entry from here for cobUnicredRS.
    RegistrarBanco(cobUnicredRS, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoUnicredRS>(banco); });
}

} // namespace orlavo
