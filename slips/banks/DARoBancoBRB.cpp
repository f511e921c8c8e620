// BRB strategy: the ASBACE key, printed fields, return occurrences, the
// remittance records and the CNAB 400 return.
#include "slips/banks/DARoBancoBRB.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoAsbace.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <cstdlib>

namespace orlavo {

namespace {

// Supplies what BRB does differently from the base strategy in slips, remittance and return. The
// ASBACE key is the centre: it is the free field of the barcode, and the own number on the slip
// and in the remittance is a slice of it. For a remittance, a short header with the record count
// is appended, and each title adds a 400-column record whose instruction codes are worked out
// separately. Reading a return checks the header, then empties the component's list and fills it
// from the detail lines. A missing modality, a non-integer number or a foreign return file raises
// an exception.
constexpr CodigoOcorrencia kOcorrencias[] = {
    {0, toRetornoBaixadoPorDevolucao}, {2, toRetornoRegistroConfirmado}, {5, toRetornoLiquidadoSemRegistro},
    {6, toRetornoLiquidado},           {9, toRetornoLiquidado},
};

// The species is put in upper case before the lookup, so the keys here must be upper case. A
// species not listed is sent as 39.
constexpr CodigoDescricao kEspecies[] = {{"DM", "21"}, {"NP", "22"}, {"RC", "25"}, {"DP", "31"}};

// Keeps a check digit exactly one character wide, which the fixed positions of the ASBACE key
// depend on.
QString PrimeiroOuZero(const QString& texto) { return texto.isEmpty() ? QStringLiteral("0") : texto.left(1); }

// Whole days between two dates on two positions (the first two digits of a
// longer number).
QString Dias(DateDays a, DateDays b) { return PadLeft(QString::number(std::abs(DaysBetween(a, b))), 2, u'0'); }

// An integer grouped by thousands with at least six digits ("123.456").
QString Milhares(int64_t numero)
{
    const QString digitos = QString::number(numero).rightJustified(6, u'0');
    QString texto;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        // A point goes before a digit when the digits left, itself included, are a multiple of
        // three; i > 0 prevents a leading point. So 1234 becomes 001.234 and 1234567 becomes
        // 1.234.567.
        if (i > 0 && (digitos.size() - i) % 3 == 0)
            texto += u'.';
        texto += digitos[i];
    }
    return texto;
}

} // namespace

// These values feed the records directly: the bank number enters the key as 070 and the layout
// version fills three columns of the header. The own-number length of 12 matches the slice that
// MontarCampoNossoNumero cuts from the key.
TDARoBancoBRB::TDARoBancoBRB(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpDigito = 1;
    fpNome = QStringLiteral("BRB");
    fpNumero = 70;
    fpTamanhoMaximoNossoNum = 12;
    fpTamanhoAgencia = 3;
    fpTamanhoConta = 6;
    fpTamanhoCarteira = 3;
    fpLayoutVersaoArquivo = 75;
}

// ---- Slip fields ----

QString TDARoBancoBRB::CalculaDigitosChaveASBACE(const QString& ChaveASBACESemDigito) const
{
    // Only the first 23 characters count, so a key that already has its digits gives the same
    // result as one without them.
    return CalcularDigitosASBACE(QStringView(ChaveASBACESemDigito).left(23));
}

// Joins fixed-width parts into 23 characters and appends the check digits. Branch 12, account
// 345678, digit 9, modality 2 and number 123 give 000 012 345678 9 2 000123 070, written without
// the blanks. Other methods cut the key by position, so no part may change its width.
QString TDARoBancoBRB::MontarChaveASBACE(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const QString modalidade = ced.Modalidade().trimmed();
    // The modality takes exactly one position. An empty one would shift the number and the bank
    // code one place to the left.
    if (modalidade.isEmpty())
        throw Exception(QStringLiteral("Campo Modalidade não informado, impossivel continuar."));
    const QString numero = ATitulo.NossoNumero();
    // The number is parsed so that leading zeros do not count: 000000000123 becomes 123 and is
    // padded again to 000123. Text that is not an integer is refused.
    const std::optional<int> nossoNumero = TryStrToInt(numero);
    if (!nossoNumero)
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(numero));
    const QString chave = QStringLiteral("000") + PadLeft(OnlyNumber(ced.Agencia()), 3, u'0') +
                          PadLeft(OnlyNumber(ced.Conta()), 6, u'0') + PrimeiroOuZero(ced.ContaDigito()) +
                          modalidade.left(1) + PadLeft(QString::number(*nossoNumero), 6, u'0') +
                          IntToStrZero(fpNumero, 3);
    return chave + CalculaDigitosChaveASBACE(chave);
}

QString TDARoBancoBRB::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) { return MontarChaveASBACE(ATitulo); }

// Skips the 13 characters of the prefix, branch, account and account digit. What remains is the
// modality, the six-digit number, the bank code and the two check digits.
QString TDARoBancoBRB::MontarCampoNossoNumero(TDARoTitulo& ATitulo) { return MontarChaveASBACE(ATitulo).mid(13, 12); }

// Branch 12, account 345678 and digit 9 give 000-012.345.678-9. The account must parse as an
// integer here, so punctuation in it is refused, whereas MontarChaveASBACE strips it.
QString TDARoBancoBRB::MontarCampoCodigoCedente(TDARoTitulo&)
{
    const TDARoCedente& ced = Cedente();
    const std::optional<int64_t> conta = TryStrToInt64(ced.Conta());
    if (!conta)
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(ced.Conta()));
    return QStringLiteral("000-") + PadLeft(ced.Agencia(), 3, u'0') + u'.' + Milhares(*conta) + u'-' +
           PrimeiroOuZero(ced.ContaDigito());
}

// Codes 6 and 9 both read as a settlement, so the type does not tell which one came. A code
// outside the table gives toRetornoOutrasOcorrencias.
TDARoTipoOcorrencia TDARoBancoBRB::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return TipoDoCodigo(kOcorrencias, CodOcorrencia, toRetornoOutrasOcorrencias);
}

// The generic CNAB 240 reader reads the other amounts of segment U; the
// amount the payer paid is at 78-92.
void TDARoBancoBRB::DefineCanalLiquidacaoRetorno240(const QString& ALinha, TDARoTitulo& ATitulo)
{
    // Despite the method's name, no channel is set here, only the paid amount.
    ATitulo.SetValorPago(LinhaRetorno(ALinha).valor(78, 92));
}

// ---- Remittance ----

void TDARoBancoBRB::GerarRegistroHeader400(int, QStringList& ARemessa)
{
    const TDARoCedente& ced = Cedente();
    // Taken once so that the date and time columns describe the same moment.
    const DateDays agora = DateDays::now();
    // The header is 39 columns long, not 400 like the details. Its last field counts the titles in
    // the component's list plus the header itself, 11 for ten titles, so the list must be complete
    // before this runs.
    Registro r(39);
    r.campo(1, 6, QStringLiteral("DCB001"))
        .num(7, 9, fpLayoutVersaoArquivo, QStringLiteral("Versão do leiaute do arquivo"))
        .codigo(10, 12, OnlyNumber(ced.Agencia()))
        .codigo(13, 18, OnlyNumber(ced.Conta()))
        .campo(19, 19, PrimeiroOuZero(ced.ContaDigito()))
        .data(20, 27, agora, QStringLiteral("yyyymmdd"))
        .data(28, 33, agora, QStringLiteral("hhnnss"))
        .num(34, 39, int64_t(DARoBoleto().ListadeBoletos().Count()) + 1, QStringLiteral("Quantidade de registros"));
    ARemessa.append(r.fecharMaiusculasAZ());
}

// Fits up to four instructions into two slots, each a code with its days. Interest starts in the
// first and the fine in the second, a payment limit takes a free slot, and a protest goes in last
// with priority. A title with interest, a fine and a protest ends with 09 and 01; the 03 of the
// fine gives way.
TDARoBancoBRB::Instrucoes TDARoBancoBRB::InstrucoesDoTitulo(const TDARoTitulo& ATitulo)
{
    Instrucoes i;
    const DateDays vencimento = ATitulo.Vencimento();
    // A code of 00 marks a free slot, and the tests below rely on it.
    i.primeira = ATitulo.ValorMoraJuros() > Currency() ? QStringLiteral("01") : QStringLiteral("00");
    i.diasPrimeira = QStringLiteral("00");
    i.segunda = ATitulo.PercentualMulta() > Currency() ? QStringLiteral("03") : QStringLiteral("00");
    i.diasSegunda = QStringLiteral("00");
    const DateDays limite = ATitulo.DataLimitePagto();
    // A limit on the due date itself gives 13 with 00 days. Any other limit gives 94 with the
    // distance in days, 10 for a limit ten days away. With both slots taken the limit is left out.
    if (limite > DateDays()) {
        const QString dias = Dias(limite, vencimento);
        const QString codigo = limite == vencimento ? QStringLiteral("13") : QStringLiteral("94");
        if (i.primeira == u"00") {
            i.primeira = codigo;
            i.diasPrimeira = dias;
        } else if (i.segunda == u"00") {
            i.segunda = codigo;
            i.diasSegunda = dias;
        }
    }
    const DateDays protesto = ATitulo.DataProtesto();
    // A protest on or before the due date is ignored. For working days the title's own count is
    // used, since the difference between the two dates counts calendar days.
    if (!protesto.isNull() && protesto > vencimento) {
        const QString dias = ATitulo.TipoDiasProtesto() == diUteis
                                 ? PadLeft(QString::number(ATitulo.DiasDeProtesto()), 2, u'0')
                                 : Dias(vencimento, protesto);
        // The first slot moves to the second before it is overwritten, code and days together. If
        // it was free, the second slot stays as it is.
        if (i.primeira.trimmed() != u"00") {
            i.segunda = i.primeira;
            i.diasSegunda = i.diasPrimeira;
        }
        i.primeira = QStringLiteral("09");
        i.diasPrimeira = dias;
    }
    return i;
}

void TDARoBancoBRB::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    const Instrucoes instrucoes = InstrucoesDoTitulo(ATitulo);

    // Stays 9 for a payer that is neither a natural person nor a company.
    QString tipoSacado = QStringLiteral("9");
    if (sacado.Pessoa() == pFisica)
        tipoSacado = QStringLiteral("1");
    else if (sacado.Pessoa() == pJuridica)
        tipoSacado = QStringLiteral("2");
    // Four characters of the agreement; a shorter one has no place in the
    // record and is refused by name.
    const QString convenio = ced.Convenio().trimmed().isEmpty() ? QStringLiteral("0050") : ced.Convenio().left(4);
    // A blank or non-numeric modality counts as 1 and so takes the branch that writes the own
    // number. If it is blank, MontarCampoNossoNumero then refuses the title.
    const int modalidade = StrToIntDef(ced.Modalidade(), 1);
    const bool comDesconto = ATitulo.ValorDesconto() > Currency();

    Registro r(400);
    r.campo(1, 2, QStringLiteral("01"))
        .codigo(3, 5, ced.Agencia())
        .codigo(6, 11, ced.Conta())
        .codigo(12, 12, ced.ContaDigito())
        .alfa(13, 26, OnlyAlphaNum(sacado.CNPJCPF()))
        .alfa(27, 61, sacado.NomeSacado())
        .alfa(62, 96, sacado.Logradouro() + QStringLiteral(", ") + sacado.Numero() + u' ' + sacado.Complemento())
        .alfa(97, 111, sacado.Cidade())
        .alfa(112, 113, sacado.UF())
        .campo(114, 121, PadRight(OnlyNumber(sacado.CEP()), 8, u'0'))
        .campo(122, 122, tipoSacado)
        .alfa(123, 135, ATitulo.SeuNumero())
        .alfa(136, 136, ced.Modalidade())
        .data(137, 144, ATitulo.DataDocumento(), QStringLiteral("ddmmyyyy"))
        .campo(145, 146, DescricaoDoCodigo(kEspecies, QStringView(ATitulo.EspecieDoc().toUpper()), QStringLiteral("39")))
        .zeros(147, 148)
        .campo(149, 153, QStringLiteral("02070"))
        .campo(154, 157, convenio, QString::fromUtf8("Convênio"))
        .brancos(158, 187)
        .data(188, 195, ATitulo.Vencimento(), QStringLiteral("ddmmyyyy"))
        .valor(196, 209, ATitulo.ValorDocumento(), QString::fromUtf8("Valor do título"));
    // Modalities 1 and 2 send the 12-character slice of the ASBACE key; the others send zeros and
    // never build the key.
    if (modalidade == 1 || modalidade == 2)
        r.codigo(210, 221, MontarCampoNossoNumero(ATitulo));
    else
        r.zeros(210, 221);
    r.campo(222, 223, ATitulo.ValorMoraJuros() > Currency() ? QStringLiteral("50") : QStringLiteral("00"))
        .valor(224, 237, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"))
        .valor(238, 251, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .campo(252, 253, comDesconto ? QStringLiteral("53") : QStringLiteral("00"));
    // The discount date is written only with a discount amount; a date on its own goes out as
    // zeros, in step with the 00 at 252-253.
    if (comDesconto)
        r.data(254, 261, ATitulo.DataDesconto(), QStringLiteral("ddmmyyyy"));
    else
        r.zeros(254, 261);
    // The fine is sent as a percentage in hundredths, so 2.00 becomes 200. It is written even when
    // its instruction code lost its slot to a protest.
    r.valor(262, 275, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .codigo(276, 277, instrucoes.primeira)
        .codigo(278, 279, instrucoes.diasPrimeira)
        .codigo(280, 281, instrucoes.segunda)
        .codigo(282, 283, instrucoes.diasSegunda)
        .codigo(284, 288, QString::number(AmountToCents(ATitulo.PercentualMulta())))
        .alfa(289, 328, ced.Nome())
        .brancos(329, 400);
    aRemessa.append(r.fecharMaiusculasAZ());
}

// ---- CNAB 400 return ----

void TDARoBancoBRB::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    TDARoBoleto& boleto = DARoBoleto();
    // For an empty return, value(0) gives an empty line instead of reading past the end, and the
    // test below then refuses it.
    const LinhaRetorno header(ARetorno.value(0));
    // Checked before the list is cleared, so a file from another bank leaves the loaded titles
    // untouched. Case does not matter.
    if (header.texto(3, 9).toUpper() != u"RETORNO")
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome));

    const QString formato = QStringLiteral("DDMMYYYY");
    boleto.SetDataArquivo(header.data(95, 102, formato));
    boleto.ListadeBoletos().Clear();
    // Starts after the header and stops before the last line, which is not read as a title. With
    // five lines, only those at 1, 2 and 3 are considered, and of these only the ones starting
    // with 1.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        if (!texto.startsWith(u'1'))
            continue;
        const LinhaRetorno linha(texto);
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetNossoNumero(linha.texto(71, 82));
        t.SetSeuNumero(linha.texto(93, 105));
        t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(int(linha.inteiro(109, 110, 0))));
        t.SetDataOcorrencia(linha.data(111, 118, formato));
        t.SetNumeroDocumento(linha.texto(129, 140));
        // A due date of zeros or blanks leaves the field of the title unset instead of being
        // parsed as a date. The write-off date below is treated the same way.
        if (linha.inteiro(149, 156, 0) != 0)
            t.SetVencimento(linha.data(149, 156, formato));
        // Amounts take 13 columns in the return against 14 in the remittance, so the two column
        // maps cannot be shared.
        t.SetValorDocumento(linha.valor(157, 169));
        t.SetValorDespesaCobranca(linha.valor(180, 192));
        t.SetValorMoraJuros(linha.valor(206, 218));
        t.SetValorIOF(linha.valor(219, 231));
        t.SetValorAbatimento(linha.valor(232, 244));
        t.SetValorDesconto(linha.valor(245, 257));
        t.SetValorRecebido(linha.valor(258, 270));
        t.SetValorOutrosCreditos(linha.valor(284, 296));
        if (linha.inteiro(300, 307, 0) != 0)
            t.SetDataBaixa(linha.data(300, 307, formato));
    }
}

// Must run before BRB can be created through cobBRB. The registered function builds a new strategy
// for each TDARoBanco it is given and hands ownership to the caller.
void RegistrarBRB()
{
    RegistrarBanco(cobBRB, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoBRB>(banco); });
}

} // namespace orlavo
