// Generic CNAB 400 records and return reader of the bank strategy base: the
// remittance header and trailer, the optional message record, the species and
// instruction fields, the default remittance file name, and a return reader
// whose bank-specific positions come from the strategy's virtual operations.
#include "slips/model/DARoBancoClass.h"

#include "platform/Cp1252.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoSaidaRemessa.h"
#include "slips/model/DARoTitulo.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace orlavo {

namespace {

// Instruction code trimmed and zero-padded to 2.
QString Instrucao(const QString& valor) { return PadLeft(valor.trimmed(), 2, u'0'); }

// Whole days from the due date to a later date, written on 2 digits (the
// first two digits of a longer number).
QString Dias(DateDays vencimento, DateDays data)
{
    // The count is not a fixed-width number: 5 days give "05", while 120 days are cut to "12".
    // Callers test that the second date is later before they come here.
    return PadLeft(QString::number(DaysBetween(vencimento, data)), 2, u'0');
}

// A digits-only field read as an integer (0 when it has no digits).
int64_t InteiroDosDigitos(const QString& texto) { return StrToInt64Def(OnlyNumber(texto), 0); }

// One row of a species table. Both members point at string literals, so a row owns nothing and the
// tables can be constexpr.
struct EspecieCodigo {
    const char16_t* especie;
    const char16_t* codigo;
};

// The same species has a different code in each layout, so the two tables cannot be merged: "DM"
// is "01" here and "02" in the 240 table, "DS" is "12" here and "04" there.
constexpr EspecieCodigo kEspecies400[] = {
    {u"DM", u"01"}, {u"NP", u"02"}, {u"NS", u"03"}, {u"CS", u"04"}, {u"REC", u"05"},
    {u"LC", u"10"}, {u"ND", u"11"}, {u"DS", u"12"}, {u"BDP", u"32"}, {u"OU", u"99"},
};

constexpr EspecieCodigo kEspecies240[] = {
    {u"CH", u"01"}, {u"DM", u"02"}, {u"DMI", u"03"}, {u"DS", u"04"}, {u"DSI", u"05"},
    {u"DR", u"06"}, {u"LC", u"07"}, {u"NCC", u"08"}, {u"NCE", u"09"}, {u"NCI", u"10"},
    {u"NCR", u"11"}, {u"NP", u"12"}, {u"NPR", u"13"}, {u"TM", u"14"}, {u"TS", u"15"},
    {u"NS", u"16"}, {u"RC", u"17"}, {u"FAT", u"18"}, {u"ND", u"19"}, {u"AP", u"20"},
    {u"ME", u"21"}, {u"PC", u"22"}, {u"NF", u"23"}, {u"DD", u"24"}, {u"CPR", u"25"},
};

// The array size is deduced from the argument, so rows can be added to either table without
// keeping a count.
template <std::size_t N>
const char16_t* Procurar(const EspecieCodigo (&tabela)[N], const QString& especie)
{
    // Case is ignored but blanks are not: "dm" finds "DM", while "DM " with a trailing blank finds
    // nothing.
    for (const auto& e : tabela)
        if (especie.compare(QStringView(e.especie), Qt::CaseInsensitive) == 0)
            return e.codigo;
    // The absent case is left to the caller, because each layout has its own fallback.
    return nullptr;
}

} // namespace

// 9: the optional type-2 message record (lines 2 to 5 of the title's messages).
QString TDARoBancoClass::MontaInstrucoesCNAB400(TDARoTitulo& ATitulo, int nRegistro)
{
    const QStringList& mensagem = ATitulo.Mensagem();
    // The first message line is not written in this record, so a title with only that line gets an
    // empty text and its caller has no record to append.
    if (mensagem.size() <= 1)
        return {};
    QString registro = QStringLiteral("2");
    // Four fields of 80 fill positions 2 to 321. value(i) yields an empty text past the end of the
    // list, so a title with two messages still gets its remaining fields as blanks.
    for (int i = 1; i <= 4; ++i)
        registro += PadRight(Cp1252FieldText(TiraAcentos(mensagem.value(i))), 80);
    // These 38 zeros take 322 to 359 and the 7 blanks 360 to 366; the portfolio, agency and
    // account that follow end at 381.
    registro += QString(6 + 13 + 6 + 13, u'0') + QString(7, u' ');
    registro += IntToStrZero(StrToInt64Def(ATitulo.Carteira().trimmed(), 0), 3);
    registro += IntToStrZero(InteiroDosDigitos(Cedente().Agencia()), 5);
    registro += IntToStrZero(InteiroDosDigitos(Cedente().Conta()), 7);
    // The digit and the two texts from DefineNossoNumeroRemessa go in at their own length, without
    // padding. The record comes to 400 characters only when the three add up to 13, since the 381
    // before them and the 6 of the sequence are fixed.
    registro += Cedente().ContaDigito();
    QString nossoNumero;
    QString digito;
    DefineNossoNumeroRemessa(nossoNumero, digito, ATitulo);
    registro += nossoNumero + digito;
    // The message record follows the record whose number is passed in: nRegistro 2 writes
    // "000003".
    registro += IntToStrZero(nRegistro + 1, 6);
    return registro;
}

// 10: species of document, one table for each layout.
QString TDARoBancoClass::DefineEspecieDoc(TDARoTitulo& ATitulo)
{
    const QString& especie = ATitulo.EspecieDoc();
    if (DARoBoleto().LayoutRemessa() == c240) {
        const char16_t* codigo = Procurar(kEspecies240, especie);
        // An unknown species becomes "99" in CNAB 240, so the field holds a two-digit code
        // whatever the title says.
        return codigo ? QString::fromUtf16(codigo) : QStringLiteral("99");
    }
    const char16_t* codigo = Procurar(kEspecies400, especie);
    // In CNAB 400 an unknown species is returned unchanged, so a title that already carries a code
    // such as "05" keeps it.
    return codigo ? QString::fromUtf16(codigo) : especie;
}

// 14: the 4-character instruction field of a CNAB 400 detail.
QString TDARoBancoClass::DefineInstrucoesRemessa(TDARoTitulo& ATitulo)
{
    const DateDays vencimento = ATitulo.Vencimento();
    // The order of these tests is the priority: protest first, then the occurrence coded "31",
    // then write-off, then the plain instructions. A protest date equal to the due date does not
    // count and falls through to the later tests.
    if (!ATitulo.DataProtesto().isNull() && ATitulo.DataProtesto() > vencimento) {
        QString primeira = Instrucao(ATitulo.Instrucao1());
        // A blank instruction has become "00" by padding, so blank and "00" are treated alike.
        // With no first instruction and a protest 10 days after the due date the field is "0610".
        if (primeira == u"00")
            primeira = QStringLiteral("06");
        return primeira + Dias(vencimento, ATitulo.DataProtesto());
    }
    if (TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo()) == u"31")
        return QStringLiteral("9999");
    // The second instruction is paired with the days here, and "00" is kept: "2" with 30 days
    // gives "0230", a blank instruction "0030".
    if (!ATitulo.DataBaixa().isNull() && ATitulo.DataBaixa() > vencimento)
        return Instrucao(ATitulo.Instrucao2()) + Dias(vencimento, ATitulo.DataBaixa());
    // Two blank instructions give "0000", so the field is never left blank on this path.
    return Instrucao(ATitulo.Instrucao1()) + Instrucao(ATitulo.Instrucao2());
}

// 74
void TDARoBancoClass::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa)
{
    const TDARoBoleto& boleto = DARoBoleto();
    // A file date set on the component wins, which lets a remittance be written with a date other
    // than today's.
    const DateDays dataArquivo = boleto.DataArquivo().isNull() ? DateDays::now() : boleto.DataArquivo();
    Registro r(400);
    // The fields cover 1 to 400 without gaps, so moving or resizing one means adjusting its
    // neighbours. The sequence is the constant "000001" because the header has to be the first
    // record of the list; the trailer's number relies on that.
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .codigo(27, 46, Cedente().CodigoCedente())
        .alfa(47, 76, Cedente().Nome())
        .num(77, 79, fpNumero)
        .alfa(80, 94, fpNome)
        .data(95, 100, dataArquivo, QStringLiteral("ddmmyy"))
        .brancos(101, 107)
        .alfaEsq(108, 110, fpCodParametroMovimento)
        .num(111, 117, NumeroRemessa, QStringLiteral("Número da remessa"))
        .brancos(118, 394)
        .campo(395, 400, QStringLiteral("000001"));
    ARemessa.append(UpperAZ(r.fechar()));
}

// 76: the base writes no detail record.
void TDARoBancoClass::GerarRegistroTransacao400(TDARoTitulo&, QStringList&) {}

// 78
void TDARoBancoClass::GerarRegistroTrailler400(QStringList& ARemessa)
{
    // The list is wrapped as an output so that this form and the direct one share the same trailer
    // code.
    TDARoSaidaRemessa saida(ARemessa);
    Trailler400(saida);
}

void TDARoBancoClass::Trailler400(TDARoSaidaRemessa& saida)
{
    // The sequence is the number of texts already held plus one: a header and three details give
    // "000005". The trailer must therefore be appended last, and each earlier record must be a
    // text of its own to be counted.
    Registro r(400);
    r.campo(1, 1, QStringLiteral("9"))
        .brancos(2, 394)
        .num(395, 400, int64_t(saida.Quantidade()) + 1, QStringLiteral("Sequência do registro"));
    saida.Anexar(r, true);
}

void TDARoBancoClass::GerarRemessa400(int NumeroRemessa, TDARoSaidaRemessa& saida)
{
    // Records gather in a local list and reach `saida` only at the end, so an exception from any
    // title leaves the output untouched. With no titles the result is just the header and the
    // trailer.
    QStringList remessa;
    TListadeBoletos& titulos = DARoBoleto().ListadeBoletos();
    remessa.reserve(titulos.Count() + 4);
    GerarRegistroHeader400(NumeroRemessa, remessa);
    for (TDARoTitulo& titulo : titulos) {
        // The writer returns nothing, so growth of the list is the only sign that a title produced
        // records. The base writer adds none, which makes a bank without its own CNAB 400 detail
        // fail here at its first title.
        const qsizetype antes = remessa.size();
        GerarRegistroTransacao400(titulo, remessa);
        // Every title has at least its detail record, or nothing is written.
        if (remessa.size() == antes)
            throw EDARoBoleto(MensagemLeiauteSemTitulos(fpNome, c400));
    }
    GerarRegistroTrailler400(remessa);
    saida.Anexar(remessa);
}

// 80: generic CNAB 400 return. Line 1 is the header; the last line is the
// trailer and is not read.
void TDARoBancoClass::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));

    // The default of -1 makes an unreadable bank number fail the test; a default of 0 would match
    // a strategy whose number was left at its initial 0. The test comes before any change to the
    // component.
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw EDARoBoleto(boleto.NomeArqRetorno() + QStringLiteral("não é um arquivo de retorno do ") + fpNome);

    const QString codigoEmpresa = header.aparado(27, 46);
    const QString nomeEmpresa = header.aparado(47, 76);
    boleto.SetNumeroArquivo(int(header.inteiro(109, 113, 0)));
    // A field of zeros, or one that is not a number, leaves the date the component already had;
    // the same guard protects the other dates read below.
    if (header.inteiro(95, 100, 0) > 0)
        boleto.SetDataArquivo(header.data(95, 100, QStringLiteral("DDMMYY")));
    if (header.inteiro(380, 385, 0) > 0)
        boleto.SetDataCreditoLanc(header.data(380, 385, QStringLiteral("DDMMYY")));

    // Agency, account and inscription are taken from the second line, the first detail, which the
    // loop below reads again as a title.
    const QString segunda = ARetorno.value(1);
    const int posAgencia = DefinePosicaoAgenciaRetorno();
    const int posConta = DefinePosicaoContaRetorno();
    const int tamConta = DefineTamanhoContaRetorno();
    // Layout positions count from 1 and mid() from 0, hence the -1. A line too short gives empty
    // texts, and an empty account makes ValidarDadosRetorno skip the agency and account
    // comparison.
    const QString agencia = segunda.mid(posAgencia - 1, fpTamanhoAgencia).trimmed();
    const QString conta = segunda.mid(posConta - 1, tamConta).trimmed();
    // The digit is taken from the character right after the account: an account at 25 with 5
    // characters has its digit at 30. DefinePosicaoContaDigitoRetorno is not consulted in this
    // reader.
    const QString digitoConta = segunda.mid(posConta - 1 + tamConta, 1);
    const LinhaRetorno linha2(segunda);
    const int tipoInscricao = int(linha2.inteiro(2, 3, 0));
    // Both forms end at 17: type 11 takes the last 11 characters, anything else the full 14.
    const QString cnpjCpf = tipoInscricao == 11 ? linha2.texto(7, 17) : linha2.texto(4, 17);

    // The result is ignored because the base reports a mismatch by throwing. The empty last
    // argument leaves the document number out of the check.
    ValidarDadosRetorno(agencia, conta, false, QString());

    // This is a comparison of text, not of numbers: a stored code "1234567" matches only when the
    // file has it behind 13 zeros.
    if (!boleto.LeCedenteRetorno() && codigoEmpresa != PadLeft(ced.CodigoCedente(), 20, u'0'))
        throw EDARoBoleto(QStringLiteral("Código da Empresa do arquivo inválido"));

    // The inscription type is updated even when the assignor is not being read from the file, and
    // any type other than 11 counts as a company.
    ced.SetTipoInscricao(tipoInscricao == 11 ? pFisica : pJuridica);

    if (boleto.LeCedenteRetorno()) {
        try {
            ced.SetCNPJCPF(cnpjCpf);
        } catch (const EDARoBoleto&) {
            // A number the assignor refuses is left out; the rest is taken.
        }
        ced.SetCodigoCedente(codigoEmpresa);
        ced.SetNome(nomeEmpresa);
        ced.SetAgencia(agencia);
        ced.SetAgenciaDigito(QStringLiteral("0"));
        ced.SetConta(conta);
        ced.SetContaDigito(digitoConta);
    }

    TListadeBoletos& lista = boleto.ListadeBoletos();
    // The old titles go only after every check above has passed, so a refused file leaves the list
    // as it was.
    lista.Clear();

    TDARoTitulo* ultimo = nullptr;
    // Starting at 1 and stopping before the last line means a file of fewer than three lines
    // yields no title.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        if (texto.isEmpty())
            continue;
        if (texto.startsWith(u'4')) {
            LerRetorno400Transacao4(ultimo, texto);
            continue;
        }
        if (!texto.startsWith(u'1'))
            continue;

        const LinhaRetorno linha(texto);
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        ultimo = &t;
        t.SetSeuNumero(linha.texto(38, 62));
        t.SetNumeroDocumento(linha.texto(117, 126));
        const int codOcorrencia = int(linha.inteiro(109, 110, 0));
        // The type has to be set before the rejection reasons are read, since their descriptions
        // are looked up by it.
        t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(codOcorrencia));
        if (linha.inteiro(111, 116, 0) > 0)
            t.SetDataOcorrencia(linha.data(111, 116, QStringLiteral("DDMMYY")));
        if (linha.inteiro(147, 152, 0) > 0)
            t.SetVencimento(linha.data(147, 152, QStringLiteral("DDMMYY")));
        t.SetValorDocumento(linha.valor(153, 165));
        // A bank that cannot be read is stored as -1, which keeps it apart from a bank number 0.
        t.Liquidacao().SetBanco(int(linha.inteiro(166, 168, -1)));
        t.Liquidacao().SetAgencia(linha.texto(169, 172));
        t.Liquidacao().SetOrigem(QString());
        t.SetValorDespesaCobranca(linha.valor(176, 188));
        t.SetValorOutrasDespesas(linha.valor(189, 201));
        t.SetValorIOF(linha.valor(215, 227));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorRecebido(linha.valor(254, 266));
        // One field of the line feeds both amounts, so they are equal after this reader.
        t.SetValorPago(t.ValorRecebido());
        t.SetValorMoraJuros(linha.valor(267, 279));
        t.SetValorOutrosCreditos(linha.valor(280, 292));
        if (linha.inteiro(296, 301, 0) > 0)
            t.SetDataCredito(linha.data(296, 301, QStringLiteral("DDMMYY")));
        // The whole line is passed because the strategy knows where its number sits and how long
        // it is.
        t.SetNossoNumero(DefineNossoNumeroRetorno(texto));
        t.SetCarteira(texto.mid(DefinePosicaoCarteiraRetorno() - 1, 3));

        // Rejection reasons.
        const TDARoTipoOcorrencia tipo = t.OcorrenciaOriginal().Tipo();
        // Occurrence 19 has a one-character answer at 295 instead of reason codes. Anything other
        // than "A" is described as discarded, and the five slots below are skipped.
        if (codOcorrencia == 19) {
            const QString aceite = linha.texto(295, 295);
            t.MotivoRejeicaoComando().append(aceite);
            t.DescricaoMotivoRejeicaoComando().append(aceite == u"A" ? QStringLiteral("A - Aceito")
                                                                      : QStringLiteral("D - Desprezado"));
            continue;
        }
        // For these occurrences a first reason of "00" is looked up in the bank's own texts; for
        // the others it is recorded as "Sem Motivo" without asking the bank.
        static constexpr int kSempreAceitaPrimeiro[] = {2, 6, 9, 10, 12, 13, 14, 15, 17, 33};
        const bool primeiroSempre =
            std::find(std::begin(kSempreAceitaPrimeiro), std::end(kSempreAceitaPrimeiro), codOcorrencia) !=
            std::end(kSempreAceitaPrimeiro);
        for (int n = 0; n < 5; ++n) {
            // The five slots start at 319, 321, 323, 325 and 327, two characters each.
            const int de = 319 + 2 * n;
            QString motivo = linha.texto(de, de + 1);
            if (motivo == u"  ")
                motivo = QStringLiteral("00");
            // Blank slots count as "00". Occurrence 3 with all slots blank thus gets the single
            // entry "00", "Sem Motivo", while occurrence 6 with the same line gets "00" with the
            // bank's text.
            if (n == 0 && !primeiroSempre && motivo == u"00") {
                t.MotivoRejeicaoComando().append(motivo);
                t.DescricaoMotivoRejeicaoComando().append(QStringLiteral("Sem Motivo"));
                continue;
            }
            if (n > 0 && motivo == u"00")
                continue;
            // Code and description are appended together on every path, which keeps the two lists
            // aligned by index.
            t.MotivoRejeicaoComando().append(motivo);
            t.DescricaoMotivoRejeicaoComando().append(CodMotivoRejeicaoToDescricaoTexto(tipo, motivo));
        }
    }
}

// 82: hook for type-4 lines; nothing in the base.
void TDARoBancoClass::LerRetorno400Transacao4(TDARoTitulo*, const QString&) {}

// 85: the remittance file name. Without a name of the component's, the first
// free "cb" + ddmm + sequence + ".rem" of the day in the remittance folder.
QString TDARoBancoClass::CalcularNomeArquivoRemessa()
{
    const TDARoBoleto& boleto = DARoBoleto();
    const QString pasta = boleto.DirArqRemessa();
    const auto caminho = [&](const QString& nome) {
        // Without a folder the bare name is returned; otherwise a slash is added only when the
        // folder does not already end in one of either kind.
        if (pasta.isEmpty())
            return nome;
        return pasta.endsWith(u'/') || pasta.endsWith(u'\\') ? pasta + nome : pasta + u'/' + nome;
    };
    // A name given on the component is used as it is, with no test for an existing file.
    if (!boleto.NomeArqRemessa().isEmpty())
        return caminho(boleto.NomeArqRemessa());

    // The prefix has no year, so files kept from the same day of another year also take up
    // sequence numbers.
    const QString prefixo = QStringLiteral("cb") + FormatDateDays(DateDays::today(), QStringLiteral("ddmm"));
    // When every number of the sequence's width is taken, the sequence simply
    // grows by a digit instead of failing.
    for (int sequencia = 1;; ++sequencia) {
        // On 7 March with cb070301.rem present the result is cb070302.rem. Padding never shortens,
        // so 100 gives cb0703100.rem.
        const QString nome = caminho(prefixo +
                                     QString::number(sequencia).rightJustified(FDigitosSequencialArquivoRemessa, u'0') +
                                     QStringLiteral(".rem"));
        // Nothing is created here: a second call before the file is written returns the same name.
        if (!QFileInfo::exists(nome))
            return nome;
    }
}

// 86: checks a return file's assignor data against the component's assignor.
bool TDARoBancoClass::ValidarDadosRetorno(const QString& AAgencia, const QString& AContaCedente,
                                          bool AValidaCodCedente, const QString& ACNPJCPF)
{
    const TDARoBoleto& boleto = DARoBoleto();
    const TDARoCedente& ced = Cedente();
    // The file's number must arrive without punctuation, because only the stored one is stripped
    // before comparing. When the assignor is to be read from the file there is nothing to compare,
    // so both checks are skipped.
    if (!ACNPJCPF.isEmpty() && !boleto.LeCedenteRetorno() && ACNPJCPF != OnlyAlphaNum(ced.CNPJCPF()))
        throw EDARoBoleto(QStringLiteral("CNPJ\\CPF: %1 do arquivo não corresponde aos dados do Cedente!").arg(ACNPJCPF));

    if (!AContaCedente.isEmpty() && !boleto.LeCedenteRetorno()) {
        // Agencies are compared as numbers, so "0123" equals "123"; a text that is not a number
        // counts as 0.
        const int64_t agenciaArquivo = StrToInt64Def(AAgencia, 0);
        const int64_t agenciaCedente = InteiroDosDigitos(ced.Agencia());
        bool confere;
        if (AValidaCodCedente) {
            confere = agenciaArquivo == agenciaCedente &&
                      StrToInt64Def(AContaCedente, 0) == InteiroDosDigitos(ced.CodigoCedente());
        } else {
            // The file's account may carry more leading zeros than the stored one.
            const QString contaCedente = OnlyNumber(ced.Conta()).rightJustified(AContaCedente.size(), u'0');
            // The stored account is padded to the file's length and then cut to its last
            // characters. Stored "12345" matches "0012345" in the file, and stored "9912345"
            // matches "12345".
            confere = agenciaArquivo == agenciaCedente && contaCedente.right(AContaCedente.size()) == AContaCedente;
        }
        if (!confere)
            throw EDARoBoleto(
                QStringLiteral("Agencia: %1 \\ Conta: %2 do arquivo não correspondem aos dados do Cedente!")
                    .arg(AAgencia, AContaCedente));
    }
    // Failure is reported only by exception, so a normal return is always true.
    return true;
}

} // namespace orlavo
