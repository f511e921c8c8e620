// Banrisul strategy: bank data, ASBACE free field, printed fields, code-table
// dispatch and the CNAB 400 remittance and return reader.
#include "slips/banks/DARoBancoBanrisul.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoAsbace.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoCodigoBarras.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <cstdlib>

namespace orlavo {

namespace {

// Builds the Banrisul slip fields and writes and reads its 400-column files. The printed number,
// the barcode's free field and the title record all end in digits from one ASBACE routine. A
// remittance must run header, titles, trailer: the header clears the running total, titles add to
// it and the trailer writes it, while line numbers come from the size of the shared list. The
// return reader checks the header line first, then replaces the beneficiary data and the title
// list and creates one title per detail line.
QString Endereco(const TDARoSacado& s) { return s.Logradouro() + u' ' + s.Numero() + u' ' + s.Complemento(); }

// Whole days after the due date, when the date is set and later.
bool DiasAposVencimento(DateDays data, DateDays vencimento, int& dias)
{
    // A null date, or one on or before the due date, gives false and leaves dias untouched, so
    // callers start it at 0. A date five days after the due date gives 5.
    if (data.isNull() || data <= vencimento)
        return false;
    dias = DaysBetween(vencimento, data);
    return true;
}

QString Comando400(TDARoTipoOcorrencia tipo)
{
    switch (tipo) {
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaSustarProtesto: return QStringLiteral("10");
    case toRemessaAlterarNumeroDiasProtesto: return QStringLiteral("16");
    // A type without its own case is sent as "01".
    default: return QStringLiteral("01");
    }
}

QString TipoCarteira400(TDARoCaracTitulo carac)
{
    switch (carac) {
    case tcVinculada: return QStringLiteral("C");
    case tcVendor: return QStringLiteral("F");
    default: return QStringLiteral("1");
    }
}

QString CodigoEmissao400(TDARoResponEmissao respon)
{
    switch (respon) {
    case tbBancoEmite: return QStringLiteral("06");
    case tbBancoReemite: return QStringLiteral("04");
    // The client's own printing has no case of its own: it gets "08" together with any other
    // value.
    default: return QStringLiteral("08");
    }
}

QString TipoSacado400(TDARoPessoa pessoa)
{
    switch (pessoa) {
    case pFisica: return QStringLiteral("01");
    case pJuridica: return QStringLiteral("02");
    // "99" marks a person type that is neither individual nor company.
    default: return QStringLiteral("99");
    }
}

} // namespace

TDARoBanrisul::TDARoBanrisul(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpDigito = 8;
    fpNome = QStringLiteral("Banrisul");
    // Used in the barcode and compared with the bank number in the return header, where "041" is
    // read as 41.
    fpNumero = 41;
    // LerRetorno400 raises this to 10 while it reads a file.
    fpTamanhoMaximoNossoNum = 8;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 12;
    fpTamanhoCarteira = 1;
    fpLayoutVersaoArquivo = 40;
    fpLayoutVersaoLote = 20;
    fpCodigosMoraAceitos = QStringLiteral("0123");
    // Cleared first so that the bank's text replaces whatever the base class put there.
    fpOrientacoesBanco.clear();
    fpOrientacoesBanco.append(QStringLiteral("SAC       BANRISUL - 0800 646 1515\n"
                                             "OUVIDORIA BANRISUL - 0800 644 2200"));
}

// Read from the slip component on each call, so a change of layout takes effect at the next table
// lookup.
TDARoLayoutRemessa TDARoBanrisul::Layout() const { return DARoBoleto().LayoutRemessa(); }

// ---- Slip fields ----

void TDARoBanrisul::EhObrigatorioAgenciaDV() {}

QString TDARoBanrisul::CalculaDigitosChaveASBACE(const QString& chave) const { return CalcularDigitosASBACE(chave); }

QString TDARoBanrisul::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    // The digits are computed over the padded number, so padding must come first: "123" is printed
    // as "00000123", a dot and the digits of "00000123".
    const QString numero = PadLeft(ATitulo.NossoNumero(), 8, u'0');
    return numero + u'.' + CalculaDigitosChaveASBACE(numero);
}

QString TDARoBanrisul::MontarCampoCodigoCedente(TDARoTitulo&)
{
    const TDARoCedente& ced = Cedente();
    const QString& codigo = ced.CodigoCedente();
    // A 13-character code already begins with the agency and is shown as it is; a code of any
    // other length gets the agency in front.
    if (GeracaoNova())
        return codigo.size() == 13 ? codigo : ced.Agencia() + codigo;
    QString texto = ced.Agencia().left(4);
    if (!ced.AgenciaDigito().isEmpty())
        texto += u'-' + ced.AgenciaDigito();
    // The older form splits the code into seven and two characters: agency 1234 with digit 5 and
    // code 123456789 gives "1234-5/1234567-89".
    return texto + u'/' + codigo.left(7) + u'-' + codigo.mid(7, 2);
}

QString TDARoBanrisul::CampoLivre(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const QString produto = ced.ResponEmissao() == tbCliEmite ? QStringLiteral("2") : QStringLiteral("1");
    QString beneficiario = ced.CodigoCedente();
    // The 13-character code starts with the agency, which the key carries in a field of its own,
    // so its first four characters are dropped to avoid sending it twice.
    if (GeracaoNova() && beneficiario.size() == 13)
        beneficiario = beneficiario.mid(4);
    // The parts take 1 + 1 + 4 + 7 + 8 + 2 = 23 digits, and the two key digits complete the 25 of
    // the barcode's free field. The digits depend on the whole key, so they are computed last.
    const QString chave = produto + u'1' + PadLeft(ced.Agencia().trimmed().left(4), 4, u'0') +
                          PadLeft(OnlyNumber(beneficiario), 7, u'0') + PadLeft(ATitulo.NossoNumero(), 8, u'0') +
                          QStringLiteral("40");
    return chave + CalculaDigitosChaveASBACE(chave);
}

// The orlavo:: qualifier is required: without it the name would resolve to this method and not to
// the model's function.
QString TDARoBanrisul::MontarCodigoBarras(TDARoTitulo& ATitulo)
{
    // The model's barcode already puts "1" for a general digit outside 1-9.
    return orlavo::MontarCodigoBarras(fpNumero, ATitulo.Vencimento(), ATitulo.ValorDocumento(), CampoLivre(ATitulo),
                                      Modulo());
}

// ---- Code tables ----

QString TDARoBanrisul::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    // The layout goes along because the occurrence tables depend on it.
    return BanrisulTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia, Layout());
}

TDARoTipoOcorrencia TDARoBanrisul::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return BanrisulTabelas::CodOcorrenciaToTipo(CodOcorrencia, Layout());
}

QString TDARoBanrisul::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return BanrisulTabelas::TipoOcorrenciaToCod(TipoOcorrencia, Layout());
}

QString TDARoBanrisul::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    // The reason table is keyed by text, so the number is padded: 5 is looked up as "05".
    return BanrisulTabelas::MotivoRejeicaoToDescricao(TipoOcorrencia, IntToStrZero(CodMotivo, 2));
}

QString TDARoBanrisul::CodMotivoRejeicaoToDescricaoTexto(TDARoTipoOcorrencia TipoOcorrencia, const QString& CodMotivo)
{
    // Takes the reason as text, so a code that is not a number can be looked up too. The return
    // reader uses this form.
    return BanrisulTabelas::MotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo);
}

TDARoTipoOcorrencia TDARoBanrisul::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    return BanrisulTabelas::CodOcorrenciaToTipoRemessa(CodOcorrencia);
}

// ---- CNAB 400 remittance ----

QString TDARoBanrisul::BlocoBeneficiario400() const
{
    const TDARoCedente& ced = Cedente();
    // The 13 columns hold four agency digits and nine code digits; a shorter result gets zeros on
    // the left. Header and title records both use this block, so they identify the beneficiary
    // alike.
    return PadLeft(ced.Agencia().trimmed().left(4) + OnlyNumber(ced.CodigoCedente()), 13, u'0');
}

void TDARoBanrisul::GerarRegistroHeader400(int, QStringList& ARemessa)
{
    // Starts the total that the trailer writes; without it, a second remittance would include the
    // titles of the first.
    fTotalTitulosRemessa400 = Currency();
    Registro r(400);
    // The record number is fixed at 1, so the header must be the first line of the list. The
    // remittance number passed in is not written.
    r.campo(1, 9, QStringLiteral("01REMESSA"))
        .brancos(10, 26)
        .codigo(27, 39, BlocoBeneficiario400())
        .brancos(40, 46)
        .alfa(47, 76, Cedente().Nome())
        .campo(77, 87, QStringLiteral("041BANRISUL"))
        .brancos(88, 94)
        .campo(95, 100, DataRegistro(DateDays::now(), false))
        .brancos(101, 394)
        .campo(395, 400, QStringLiteral("000001"));
    ARemessa.append(MaiusculasAZ(r.fechar()));
}

void TDARoBanrisul::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    // The writer fills the interest code and the instructions of the title.
    if (ATitulo.CodigoMora().isEmpty())
        ATitulo.SetCodigoMora(QStringLiteral("0"));
    const DateDays vencimento = ATitulo.Vencimento();
    int diasProtesto = 0;
    int diasBaixa = 0;
    const bool protesta = DiasAposVencimento(ATitulo.DataProtesto(), vencimento, diasProtesto);
    const bool baixa = DiasAposVencimento(ATitulo.DataBaixa(), vencimento, diasBaixa);
    // Protest takes precedence over write-off when both dates are later than the due date. An
    // instruction already on the title is kept in these two cases. These values are stored in the
    // title itself, so they remain after the file is written.
    if (protesta) {
        if (ATitulo.Instrucao1().trimmed().isEmpty())
            ATitulo.SetInstrucao1(QStringLiteral("09"));
    } else if (baixa) {
        if (ATitulo.Instrucao1().trimmed().isEmpty())
            ATitulo.SetInstrucao1(QStringLiteral("15"));
    } else {
        // Unlike the cases above, this replaces an instruction that was already set.
        ATitulo.SetInstrucao1(QStringLiteral("23"));
    }
    // A positive fine brings in instruction "18", but only if the second instruction is still
    // blank.
    if (ATitulo.PercentualMulta() > Currency() && ATitulo.Instrucao2().trimmed().isEmpty())
        ATitulo.SetInstrucao2(QStringLiteral("18"));

    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    // The number as stored, filled on the right with zeros ("123" gives
    // "12300000"); the key digits are those of the stored number.
    const QString nossoNumero = ATitulo.NossoNumero();
    // Zero and negative amounts leave the field blank instead of writing zeros.
    const auto valorOuBrancos = [](Registro& r, int de, int ate, Currency v, const QString& nome) {
        if (v > Currency())
            r.valor(de, ate, v, nome);
        else
            r.brancos(de, ate);
    };

    Registro r(400);
    // The interest code and both instructions are taken from the title here, so the defaults above
    // have to be set before this record is built.
    r.campo(1, 1, QStringLiteral("1"))
        .brancos(2, 17)
        .codigo(18, 30, BlocoBeneficiario400())
        .brancos(31, 37)
        .alfa(38, 62, ATitulo.SeuNumero())
        .campo(63, 70, PadRight(nossoNumero, 8, u'0'))
        .campo(71, 72, CalculaDigitosChaveASBACE(nossoNumero))
        .alfa(73, 104, ATitulo.Mensagem().value(0))
        .brancos(105, 107)
        .campo(108, 108, TipoCarteira400(ATitulo.CaracTitulo()))
        .campo(109, 110, Comando400(ATitulo.OcorrenciaOriginal().Tipo()))
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .campo(121, 126, DataRegistro(vencimento, false), QStringLiteral("Vencimento"))
        .valor(127, 139, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .campo(140, 142, QStringLiteral("041"))
        .brancos(143, 147)
        .campo(148, 149, CodigoEmissao400(ced.ResponEmissao()))
        .campo(150, 150, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .campo(151, 156, DataRegistro(ATitulo.DataDocumento(), false), QStringLiteral("Data do documento"))
        .alfaEsq(157, 158, ATitulo.Instrucao1().trimmed())
        .alfaEsq(159, 160, ATitulo.Instrucao2().trimmed())
        .alfaEsq(161, 161, ATitulo.CodigoMora().trimmed());
    if (ATitulo.ValorMoraJuros() > Currency())
        r.valor(162, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"));
    else
        r.brancos(162, 173);
    // A missing discount date is sent as blanks, not zeros.
    if (!ATitulo.DataDesconto().isNull())
        r.campo(174, 179, DataRegistro(ATitulo.DataDesconto(), false), QStringLiteral("Data do desconto"));
    else
        r.brancos(174, 179);
    valorOuBrancos(r, 180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"));
    valorOuBrancos(r, 193, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"));
    valorOuBrancos(r, 206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"));
    r.campo(219, 220, TipoSacado400(sac.Pessoa()))
        .codigo(221, 234, OnlyAlphaNum(sac.CNPJCPF()))
        .alfa(235, 269, sac.NomeSacado())
        .brancos(270, 274)
        .alfa(275, 314, Endereco(sac))
        .brancos(315, 321);
    // Three columns with one decimal place: a fine of 2.5% is written as "025", and the largest
    // that fits is 99.9%.
    if (ATitulo.PercentualMulta() > Currency())
        r.decimal(322, 324, ATitulo.PercentualMulta(), 1, QStringLiteral("Percentual de multa"));
    else
        r.brancos(322, 324);
    int diasMora = 0;
    // Interest starts a number of days after the due date; a missing date, or one not after it,
    // gives "00". The two columns hold at most 99 days.
    if (DiasAposVencimento(ATitulo.DataMoraJuros(), vencimento, diasMora))
        r.num(325, 326, diasMora, QStringLiteral("Dias para juros de mora"));
    else
        r.campo(325, 326, QStringLiteral("00"));
    // A short postal code is completed with zeros on the right, so "90000" becomes "90000000".
    r.campo(327, 334, PadRight(OnlyNumber(sac.CEP()), 8, u'0'))
        .alfa(335, 349, sac.Cidade())
        .alfa(350, 351, sac.UF())
        .brancos(352, 369);
    // Protest and write-off share these two columns. The order of the tests must match the one
    // that chose the first instruction, or the days would belong to the other instruction.
    if (protesta)
        r.num(370, 371, diasProtesto, QStringLiteral("Dias para protesto"));
    else if (baixa)
        r.num(370, 371, diasBaixa, QStringLiteral("Dias para baixa"));
    else
        r.brancos(370, 371);
    // The number is the list size before this record is appended: after the header alone, the
    // first title gets 2.
    r.brancos(372, 394).num(395, 400, aRemessa.size() + 1, QStringLiteral("Sequência do registro"));
    aRemessa.append(MaiusculasAZ(r.fechar()));

    // Added after the record is complete, so a title whose record could not be built does not
    // enter the trailer's total.
    fTotalTitulosRemessa400 += ATitulo.ValorDocumento();
}

void TDARoBanrisul::GerarRegistroTrailler400(QStringList& ARemessa)
{
    Registro r(400);
    r.campo(1, 1, QStringLiteral("9"))
        .brancos(2, 27)
        .valor(28, 40, fTotalTitulosRemessa400, QStringLiteral("Total dos títulos"))
        .brancos(41, 394)
        .num(395, 400, ARemessa.size() + 1, QStringLiteral("Sequência do registro"));
    ARemessa.append(MaiusculasAZ(r.fechar()));
}

// ---- CNAB 400 return ----

void TDARoBanrisul::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    // Created before the first check so that the field sizes are put back on every way out,
    // including the exceptions below.
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    const LinhaRetorno header(ARetorno.value(0));

    // Done before anything in the slip component is changed, so a file of another bank leaves the
    // current data as it was.
    if (StrToInt64OuErro(header.texto(77, 79)) != fpNumero)
        throw Exception(u'"' + boleto.NomeArqRetorno() + QStringLiteral("\" não é um arquivo de retorno do(a) ") +
                        fpNome.toUpper());

    // The return carries a ten-digit nosso número.
    fpTamanhoMaximoNossoNum = 10;

    const QString nome = header.aparado(47, 76);
    QString agencia = header.aparado(27, 30);
    QString conta = header.aparado(31, 39);
    // Normally the agency takes four digits and the account nine. With 12 digits in total the
    // agency has three, and both are read again one column earlier: "123456789012" gives agency
    // "0123" and account "456789012".
    if ((OnlyNumber(agencia) + OnlyNumber(conta)).size() == 12) {
        agencia = PadLeft(header.aparado(27, 29), 4, u'0');
        conta = header.aparado(30, 38);
    }
    boleto.SetNumeroArquivo(int(header.inteiro(386, 394, 0)));
    boleto.SetDataArquivo(header.data(95, 100, QStringLiteral("DDMMYY")));

    TDARoCedente& ced = Cedente();
    // Unless the beneficiary is to be read from the file, agency and account must match the
    // current one. The account is compared with CodigoCedente, not with Conta. The file number and
    // date are already stored when this throws.
    if (!boleto.LeCedenteRetorno() &&
        (agencia != OnlyNumber(ced.Agencia()) || conta != OnlyNumber(ced.CodigoCedente())))
        throw Exception(QStringLiteral("Agência\\Conta do arquivo inválido"));

    ced.SetNome(nome);
    // Data not read from the header is emptied, so that values of an earlier beneficiary do not
    // mix with the new ones.
    ced.SetCNPJCPF(QString());
    ced.SetConvenio(QString());
    ced.SetAgencia(agencia);
    ced.SetAgenciaDigito(QString());
    ced.SetConta(conta);
    ced.SetContaDigito(QString());

    TListadeBoletos& lista = boleto.ListadeBoletos();
    // The old titles are dropped only once the header has been accepted.
    lista.Clear();

    // Skips the first and last lines, the header and the trailer: with four lines, only 1 and 2
    // are read.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        if (!ARetorno.at(i).startsWith(u'1'))
            continue;
        const LinhaRetorno linha(ARetorno.at(i));
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        // These are the columns where the remittance puts the eight-digit number and its two key
        // digits, so the title receives all ten.
        t.SetNossoNumero(linha.texto(63, 72));
        t.SetSeuNumero(linha.texto(38, 62));
        t.SetNumeroDocumento(linha.texto(117, 126));
        t.SetValorDocumento(linha.valor(153, 165));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorRecebido(linha.valor(254, 266));
        t.SetValorMoraJuros(linha.valor(267, 279));
        t.SetValorOutrosCreditos(linha.valor(280, 292));
        t.SetValorDespesaCobranca(linha.valor(176, 188));
        t.SetValorOutrasDespesas(linha.valor(189, 201));
        // A zero or blank date is not parsed and the due date is left unset; the credit date below
        // follows the same rule.
        if (linha.inteiro(147, 152, 0) != 0)
            t.SetVencimento(linha.data(147, 152, QStringLiteral("DDMMYY")));
        if (linha.inteiro(296, 301, 0) != 0)
            t.SetDataCredito(linha.data(296, 301, QStringLiteral("DDMMYY")));
        t.SetDataOcorrencia(linha.data(111, 116, QStringLiteral("DDMMYY")));
        const int codigo = int(linha.inteiro(109, 110, 0));
        const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal().SetTipo(tipo);

        // Reasons are read only for these three occurrence codes.
        if (codigo == 3 || codigo == 16 || codigo == 18) {
            // Five reasons of two characters each start at 383, 385, 387, 389 and 391.
            for (int de = 383; de <= 391; de += 2) {
                const QString motivo = linha.texto(de, de + 1);
                // A blank slot is skipped without ending the search, so a reason after a gap is
                // still read.
                if (motivo.trimmed().isEmpty())
                    continue;
                // The code and its text are appended together, which keeps both lists aligned by
                // index. The code is stored as read and trimmed only for the lookup.
                t.MotivoRejeicaoComando().append(motivo);
                t.DescricaoMotivoRejeicaoComando().append(CodMotivoRejeicaoToDescricaoTexto(tipo, motivo.trimmed()));
            }
        }
    }
}

void RegistrarBanrisul()
{
    // Each call of the factory makes a new strategy for the given bank object, and the caller owns
    // it.
    RegistrarBanco(cobBanrisul, [](TDARoBanco& banco) { return std::make_unique<TDARoBanrisul>(banco); });
}

} // namespace orlavo
