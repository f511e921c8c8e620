// Sicoob CNAB 240: file and batch headers, segments P, Q, R and S of every
// title, batch and file trailers, and the return reader (segments T, U, W).
// The file holds one batch, "0001". FNumeroSequencialRegistroNoLote numbers
// the segments of the file and fpValorTotalDocs sums the slip values for the
// batch trailer; both belong to this strategy object.
#include "slips/banks/DARoBancoSicoob.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoHeader240.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <algorithm>

namespace orlavo {

namespace {

// Separates the segments inside the text of one title. The last segment gets no line break.
const QString kCRLF = QStringLiteral("\r\n");

// Everything other than an individual is written as a company, pOutras included.
QString Inscricao(TDARoPessoa pessoa) { return pessoa == pFisica ? QStringLiteral("1") : QStringLiteral("2"); }

// A one-character field filled with "0" when the value is empty.
QString UmOuZero(const QString& valor) { return PadRight(valor, 1, u'0').left(1); }

// The layout version as the file header writes it: the two mode values
// (complete nosso número, digit of the first six characters) are version 81.
int VersaoArquivoGravada(int versao) { return versao == 810 || versao == -81 ? 81 : versao; }

// Eight-digit dates with the full year, unlike the six-digit ones of the CNAB 400 records.
QString Data8(DateDays d) { return DataRegistro(d, true); }
const QString kSemData = QStringLiteral("00000000");

// The assignor's issuer code; a value without a code is refused by the
// record builder with the value's name.
QString CodigoEmissao(TDARoResponEmissao r)
{
    // One position is available, and the name returned by the default case is longer than that,
    // which is what makes the record builder refuse it.
    switch (r) {
    case tbCliEmite: return QStringLiteral("2");
    case tbBancoEmite: return QStringLiteral("1");
    case tbBancoReemite: return QStringLiteral("3");
    case tbBancoNaoReemite: return QStringLiteral("4");
    default: return QString::fromLatin1(DARoEnum<TDARoResponEmissao>::nomes[r]);
    }
}

QString TipoAvalista(const TDARoSacadoAvalista& aval)
{
    // The document decides whether there is a guarantor at all. It is tested first because Pessoa
    // has a value even when no guarantor was filled in.
    if (aval.CNPJCPF().isEmpty())
        return QStringLiteral("0");
    switch (aval.Pessoa()) {
    case pFisica: return QStringLiteral("1");
    case pJuridica: return QStringLiteral("2");
    case pOutras: return QStringLiteral("9");
    default: return QStringLiteral(" ");
    }
}

// Protest or negativation code and days (221-223).
std::pair<QString, int> Protesto(const TDARoTitulo& t)
{
    // An explicit negativation code wins; only without one does the kind of protest days decide.
    // The code found here then selects which date and which number of days are read.
    QString tipo;
    switch (t.CodigoNegativacao()) {
    case cnProtestarCorrido: tipo = QStringLiteral("1"); break;
    case cnProtestarUteis: tipo = QStringLiteral("2"); break;
    case cnNegativar: tipo = QStringLiteral("8"); break;
    default:
        switch (t.TipoDiasProtesto()) {
        case diCorridos: tipo = QStringLiteral("1"); break;
        case diUteis: tipo = QStringLiteral("2"); break;
        default: tipo = QStringLiteral("3"); break;
        }
    }
    DateDays data;
    int dias = 0;
    if (tipo == u"8") {
        data = t.DataNegativacao();
        dias = t.DiasDeNegativacao();
    } else if (tipo != u"3") {
        data = t.DataProtesto();
        dias = t.DiasDeProtesto();
    }
    // A code counts only together with a date and a positive number of days. Protest in calendar
    // days with 5 days and a date gives "1" and 5; the same title without the date gives "3" and
    // 0.
    if (!data.isNull() && dias > 0)
        return {tipo, dias};
    return {QStringLiteral("3"), 0};
}

// Sets the title's CodigoMora by the interest rule and returns the date and
// the value of segment P (118-141 after the code).
std::pair<QString, Currency> Juros(TDARoTitulo& t)
{
    const bool temJuros = t.ValorMoraJuros() > Currency();
    // A code the caller has set is respected, and one is derived only when it is empty. The result
    // is stored in the title, so a later run finds it filled and skips this step.
    if (t.CodigoMora().isEmpty()) {
        QString codigo = QStringLiteral("0");
        if (temJuros && t.CodigoMoraJuros() == cjValorDia)
            codigo = QStringLiteral("1");
        else if (temJuros && t.CodigoMoraJuros() == cjTaxaMensal)
            codigo = QStringLiteral("2");
        t.SetCodigoMora(codigo);
    }
    QString data = kSemData;
    if (temJuros) {
        if (t.DataMoraJuros() > DateDays())
            data = Data8(t.DataMoraJuros());
    } else {
        // Without interest the code is forced to "0", even over one the caller set, so that
        // segment P does not announce interest with a zero value.
        t.SetCodigoMora(QStringLiteral("0"));
    }
    // The value follows the final code: interest whose kind is neither a daily value nor a monthly
    // rate was given "0" above and is written as zero.
    return {data, t.CodigoMora() == u"0" ? Currency() : t.ValorMoraJuros()};
}

// The title's message as one text without line breaks, in five pieces of 40.
QStringList PedacosMensagem(const QStringList& mensagem)
{
    // The lines are joined without a separator and are not trimmed, unlike in the CNAB 400 record.
    // A text of 90 characters gives pieces of 40, 40 and 10 and two empty ones. The list has five
    // entries even for an empty message, which the fixed indexes of segment S rely on; text beyond
    // 200 characters is not sent.
    QString texto = mensagem.join(QString());
    texto.remove(u'\r');
    texto.remove(u'\n');
    QStringList pedacos;
    for (int i = 0; i < 5; ++i)
        pedacos << texto.mid(i * 40, 40);
    return pedacos;
}

} // namespace

QString TDARoBancoSicoob::GerarRegistroHeader240(int NumeroRemessa)
{
    // This method has to run before the titles of each remittance: segment numbers restart from
    // here, and the first segment gets 1 because the counter is raised before it is written.
    FNumeroSequencialRegistroNoLote = 0;
    // A remittance that failed half-way leaves no total behind.
    fpValorTotalDocs = Currency();
    return MaiusculasAZ(TDARoBancoClass::GerarRegistroHeader240(NumeroRemessa));
}

// The file header and the batch header carry the same document, so the argument is ignored.
QString TDARoBancoSicoob::DocumentoHeader240(bool) { return Sicoob::Documento(Cedente().CNPJCPF()); }

void TDARoBancoSicoob::ContaHeader240(RegistroHeader240& registro, bool lote)
{
    const TDARoCedente& ced = Cedente();
    // The batch header has the account block one position further right than the file header: the
    // agency is at 55-58 here and at 54-57 there. It leaves the agreement blank, while the file
    // header writes it at 33-52.
    if (lote) {
        registro.brancos(34, 53)
            .campo(54, 54, QStringLiteral("0"))
            .codigo(55, 58, OnlyNumber(ced.Agencia()))
            .codigo(59, 59, ced.AgenciaDigito())
            .codigo(60, 71, OnlyNumber(ced.Conta()))
            .codigo(72, 72, ced.ContaDigito())
            .brancos(73, 73);
        return;
    }
    // In the file header a missing agency, account or joint digit is written as "0" by UmOuZero,
    // so these positions are filled in any case.
    registro.alfa(33, 52, ced.Convenio())
        .campo(53, 53, QStringLiteral("0"))
        .codigo(54, 57, OnlyNumber(ced.Agencia()))
        .campo(58, 58, UmOuZero(ced.AgenciaDigito()))
        .codigo(59, 70, OnlyNumber(ced.Conta()))
        .campo(71, 71, UmOuZero(ced.ContaDigito()))
        .campo(72, 72, UmOuZero(ced.DigitoVerificadorAgenciaConta()));
}

int TDARoBancoSicoob::VersaoHeader240(bool lote)
{
    // The mode values exist only inside the program: with 810 or -81 set, the file header still
    // says 81. The batch has its own version, set to 40 by the constructor.
    return lote ? fpLayoutVersaoLote : VersaoArquivoGravada(fpLayoutVersaoArquivo);
}

void TDARoBancoSicoob::FinalHeader240(RegistroHeader240& registro, bool lote)
{
    // Only the end of the file header differs from the generic layout; the batch header keeps the
    // generic one.
    if (lote)
        TDARoBancoClass::FinalHeader240(registro, lote);
    else
        registro.zeros(167, 171).brancos(172, 240);
}

QString TDARoBancoSicoob::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    // The counter is passed by value, so the numbering inside the call does not touch the member.
    // The first title gets segments 1 to 4, the second 5 to 8.
    const QString texto = MontarSegmentos240(ATitulo, FNumeroSequencialRegistroNoLote);
    // The counter and the total move only once the four segments are built,
    // so a refused title leaves the batch as it was.
    FNumeroSequencialRegistroNoLote += 4;
    fpValorTotalDocs += ATitulo.ValorDocumento();
    return texto;
}

// Besides building text this changes the title: the payer's Pessoa and the CodigoMora are
// rewritten, and they stay so even if a later field is refused.
QString TDARoBancoSicoob::MontarSegmentos240(TDARoTitulo& ATitulo, int64_t sequencia)
{
    const TDARoCedente& ced = Cedente();
    TDARoSacado& sac = ATitulo.Sacado();
    const TDARoSacadoAvalista& aval = sac.SacadoAvalista();

    const QString nn = ATitulo.NossoNumero();
    // A number made only of zeros, or an empty one, is passed on as it is, with no digit computed.
    // Any other takes the printed form without its dash, so "0000002-8" becomes "00000028".
    const QString nossoNumero =
        nn == QString(nn.size(), u'0') ? nn : MontarCampoNossoNumero(ATitulo).remove(u'-');
    const QStringList mensagem = PedacosMensagem(ATitulo.Mensagem());
    const QString comando = SicoobTabelas::ComandoRemessa240(ATitulo.OcorrenciaOriginal().Tipo());
    // The payer's kind is taken from the document's length and replaces what the caller had set. A
    // formatted CPF leaves 11 characters and a CNPJ 14, so the limit of 12 separates them; an
    // empty document counts as an individual. It must precede segment Q, which writes the kind.
    sac.SetPessoa(Sicoob::Documento(sac.CNPJCPF()).size() >= 12 ? pJuridica : pFisica);
    const auto [codigoProtesto, diasProtesto] = Protesto(ATitulo);
    // This must come before segment P is built: position 118 reads the CodigoMora that the call
    // has just settled.
    const auto [dataJuros, valorJuros] = Juros(ATitulo);
    const QString agencia = OnlyNumber(ced.Agencia());
    const QString conta = OnlyNumber(ced.Conta());

    // Writes the 17 positions shared by the segments. It holds the method's sequencia by
    // reference, so each call takes the next number and the order of the calls P, Q, R, S is the
    // order of the numbering.
    const auto inicio = [&](Registro& r, QChar segmento) {
        sequencia += 1;
        r.num(1, 3, fpNumero)
            .campo(4, 7, QStringLiteral("0001"))
            .campo(8, 8, QStringLiteral("3"))
            .num(9, 13, sequencia, QStringLiteral("Sequência do registro no lote"))
            .campo(14, 14, QString(segmento))
            .brancos(15, 15)
            .campo(16, 17, comando);
    };

    // A discount date without a positive discount value is not sent; date and value are then both
    // zero.
    const bool temDesconto = ATitulo.ValorDesconto() > Currency();
    Registro p(240);
    inicio(p, u'P');
    // Several values are replaced on the way: an instalment of 0 is written as 1, an empty
    // modality as "02" and carteira "9" as "1". CodigoMora, dataJuros and valorJuros must come
    // from the same call of Juros, or the code and its value could disagree.
    p.campo(18, 18, QStringLiteral("0"))
        .codigo(19, 22, agencia)
        .codigo(23, 23, ced.AgenciaDigito())
        .codigo(24, 35, conta)
        .codigo(36, 36, ced.ContaDigito())
        .brancos(37, 37)
        .codigo(38, 47, nossoNumero)
        .num(48, 49, ATitulo.Parcela() == 0 ? 1 : ATitulo.Parcela(), QStringLiteral("Parcela"))
        .codigo(50, 51, ced.Modalidade().trimmed().isEmpty() ? QStringLiteral("02") : ced.Modalidade().trimmed())
        .campo(52, 52, QStringLiteral("4"))
        .brancos(53, 57)
        .alfa(58, 58, ATitulo.Carteira() == u"9" ? QStringLiteral("1") : ATitulo.Carteira().left(1))
        .campo(59, 59, QStringLiteral("0"))
        .brancos(60, 60)
        .campo(61, 61, CodigoEmissao(ced.ResponEmissao()), QStringLiteral("Responsável pela emissão"))
        .campo(62, 62, ATitulo.CarteiraEnvio() == tceCedente ? QStringLiteral("2") : QStringLiteral("1"))
        .alfa(63, 77, ATitulo.NumeroDocumento())
        .campo(78, 85, Data8(ATitulo.Vencimento()))
        .valor(86, 100, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .zeros(101, 105)
        .brancos(106, 106)
        .campo(107, 108, SicoobTabelas::Especie240(ATitulo.EspecieDoc()))
        .campo(109, 109, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .campo(110, 117, Data8(ATitulo.DataDocumento()))
        .campo(118, 118, UmOuZero(ATitulo.CodigoMora()))
        .campo(119, 126, dataJuros)
        .valor(127, 141, valorJuros, QStringLiteral("Juros de mora"))
        .campo(142, 142, TipoDescontoToString(ATitulo.TipoDesconto()), QStringLiteral("Código do desconto"))
        .campo(143, 150, temDesconto && ATitulo.DataDesconto() > DateDays() ? Data8(ATitulo.DataDesconto()) : kSemData)
        .valor(151, 165, temDesconto ? ATitulo.ValorDesconto() : Currency(), QStringLiteral("Valor do desconto"))
        .valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(196, 220, ATitulo.SeuNumero())
        .campo(221, 221, codigoProtesto)
        .num(222, 223, diasProtesto, QStringLiteral("Dias de protesto"))
        .campo(224, 224, QStringLiteral("0"))
        .brancos(225, 227)
        .campo(228, 229, QStringLiteral("09"))
        .codigo(230, 239, OnlyNumber(ced.Operacao()))
        .brancos(240, 240);

    Registro q(240);
    inicio(q, u'Q');
    // The guarantor shares this segment with the payer. When the guarantor has no document,
    // position 154 says "0".
    q.campo(18, 18, Inscricao(sac.Pessoa()))
        .codigo(19, 33, Sicoob::Documento(sac.CNPJCPF()))
        .alfa(34, 73, sac.NomeSacado())
        .alfa(74, 113, sac.Logradouro() + u' ' + sac.Numero() + u' ' + sac.Complemento())
        .alfa(114, 128, sac.Bairro())
        .codigo(129, 136, OnlyNumber(sac.CEP()))
        .alfa(137, 151, sac.Cidade())
        .alfa(152, 153, sac.UF())
        .campo(154, 154, TipoAvalista(aval))
        .codigo(155, 169, Sicoob::Documento(aval.CNPJCPF()))
        .alfa(170, 199, aval.NomeAvalista())
        .brancos(200, 209)
        .zeros(210, 212)
        .brancos(213, 240);

    const bool temDesconto2 = ATitulo.ValorDesconto2() > Currency();
    const bool temMulta = ATitulo.PercentualMulta() > Currency();
    // PercentualMulta holds the amount in both cases, and MultaValorFixo tells how to read it: 2
    // with the flag set is sent as code "1", a fixed value, and without it as code "2", a
    // percentage. With no penalty the code, date and value are all zero.
    QString codigoMulta = QStringLiteral("0");
    if (temMulta)
        codigoMulta = ATitulo.MultaValorFixo() ? QStringLiteral("1") : QStringLiteral("2");
    Registro r(240);
    inicio(r, u'R');
    r.campo(18, 18, TipoDescontoToString(ATitulo.TipoDesconto2()), QStringLiteral("Código do desconto 2"))
        .campo(19, 26, temDesconto2 && ATitulo.DataDesconto2() > DateDays() ? Data8(ATitulo.DataDesconto2()) : kSemData)
        .valor(27, 41, temDesconto2 ? ATitulo.ValorDesconto2() : Currency(), QStringLiteral("Valor do desconto 2"))
        .campo(42, 42, QStringLiteral("0"))
        .zeros(43, 65)
        .campo(66, 66, codigoMulta)
        .campo(67, 74, temMulta && ATitulo.DataMulta() > DateDays() ? Data8(ATitulo.DataMulta()) : kSemData)
        .valor(75, 89, temMulta ? ATitulo.PercentualMulta() : Currency(), QStringLiteral("Multa"))
        .brancos(90, 199)
        .campo(200, 207, ATitulo.DataLimitePagto() > DateDays() ? Data8(ATitulo.DataLimitePagto()) : kSemData)
        .zeros(208, 215)
        .brancos(216, 216)
        .zeros(217, 228)
        .brancos(229, 230)
        .campo(231, 231, QStringLiteral("0"))
        .brancos(232, 240);

    Registro s(240);
    inicio(s, u'S');
    // Written even when the title has no message. The counter advances by 4 for each title and the
    // trailer multiplies by 4, so leaving this segment out would put the numbering and the totals
    // wrong.
    s.campo(18, 18, QStringLiteral("3"))
        .alfa(19, 58, mensagem.at(0))
        .alfa(59, 98, mensagem.at(1))
        .alfa(99, 138, mensagem.at(2))
        .alfa(139, 178, mensagem.at(3))
        .alfa(179, 218, mensagem.at(4))
        .brancos(219, 240);

    // The four segments form a single text, which is meant to be one entry of the remittance list.
    // The trailer counts titles by entries, not by lines.
    return MaiusculasAZ(p.fechar()) + kCRLF + MaiusculasAZ(q.fechar()) + kCRLF + MaiusculasAZ(r.fechar()) + kCRLF +
           MaiusculasAZ(s.fechar());
}

// The generic trailers with this bank's counts: four segments per title
// and the sum of the slip values written.
QString TDARoBancoSicoob::GerarRegistroTrailler240(QStringList& ARemessa)
{
    // The first entry of the list holds the headers and each further one is a title: a list of 4
    // entries means 3 titles and 12 segments. The lower limit of zero covers an empty list, where
    // the subtraction gives -1.
    const int titulos = std::max(0, int(ARemessa.size()) - 1);
    fpQtdRegsLote = 4 * titulos;
    fpQtdRegsCobranca = titulos;
    // The counts and the total are put in the shared fields before the base class builds the
    // trailers, and the running total is cleared only after that.
    fpVlrRegsCobranca = fpValorTotalDocs;
    const QString texto = TDARoBancoClass::GerarRegistroTrailler240(ARemessa);
    fpValorTotalDocs = Currency();
    return texto;
}

// ---- Return reading ----

void TDARoBancoSicoob::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    const Sicoob::RestauraVersaoArquivo restauraVersao(*this);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));
    const LinhaRetorno lote(ARetorno.value(1));
    // Checked before the assignor or the slip component is changed, so a return of another bank
    // leaves them untouched.
    if (header.trecho(1, 3) != u"756")
        throw Exception(boleto.NomeArqRetorno() + QStringLiteral("não é um arquivo de retorno do ") + fpNome);

    // The kind of assignor has to be settled before the document is cut out below. When the
    // assignor is not taken from the file, the configured kind decides how many characters are
    // read.
    if (boleto.LeCedenteRetorno())
        ced.SetTipoInscricao(lote.inteiro(18, 18, 0) == 1 ? pFisica : pJuridica);

    const QString nome = header.aparado(73, 102);
    const QString agencia = header.aparado(53, 57);
    const QString conta = header.aparado(59, 70);
    const QString contaDigito = header.texto(71, 71);
    boleto.SetNumeroArquivo(int(header.inteiro(158, 163, 0)));
    boleto.SetDataArquivo(header.data(144, 151, QStringLiteral("DDMMYYYY")));
    // The credit date is tested as a number first: zeros in the batch header leave the current
    // date in place.
    if (lote.inteiro(200, 205, 0) != 0)
        boleto.SetDataCreditoLanc(lote.data(200, 207, QStringLiteral("DDMMYYYY")));

    // The document is aligned to the right of positions 19-33, 15 characters wide. A CNPJ is the
    // last 14 of them and a CPF the last 11.
    const QString cnpjCpf = ced.TipoInscricao() == pJuridica ? lote.texto(19, 33).right(14).trimmed()
                                                             : lote.texto(23, 33).right(11).trimmed();

    // A file must either match the configured assignor or replace it. The comparisons run before
    // the list of titles is cleared, so a file of another account does not discard the titles
    // already loaded.
    if (!boleto.LeCedenteRetorno()) {
        if (cnpjCpf != Sicoob::Documento(ced.CNPJCPF()))
            throw Exception(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
        const QString agenciaConfig = OnlyNumber(ced.Agencia());
        // Compared as numbers because the file's agency has five positions: "00001" matches a
        // configured "0001".
        if (StrToInt64OuErro(agencia) != StrToInt64OuErro(agenciaConfig))
            throw Exception(QStringLiteral("Agencia do arquivo %1 inválida, config %2").arg(agencia, agenciaConfig));
        const QString contaConfig = OnlyNumber(ced.Conta()) + ced.ContaDigito();
        // The account is compared as text with its digit, so leading zeros count and the
        // configured account needs the same padding as the file's.
        if (conta + contaDigito != contaConfig)
            throw Exception(QStringLiteral("Conta do arquivo %1 inválida, config %2").arg(conta, contaConfig));
    } else {
        ced.SetNome(nome);
        ced.SetCNPJCPF(cnpjCpf);
        ced.SetAgencia(agencia);
        ced.SetAgenciaDigito(QStringLiteral("0"));
        ced.SetConta(conta);
        ced.SetContaDigito(contaDigito);
    }
    // The account setter pads a numeric account again to the bank's width.
    const QString contaSemZeros = Sicoob::SemZerosEsquerda(ced.Conta());
    // An account made only of zeros is stored again as it is, because stripping it would leave
    // nothing. This step runs for a configured account as well as for one read from the file.
    ced.SetConta(contaSemZeros.isEmpty() ? ced.Conta() : contaSemZeros);

    boleto.ListadeBoletos().Clear();
    const bool completo = boleto.LerNossoNumeroCompleto() || fpLayoutVersaoArquivo == 810;
    // The title of the last segment T. The segments U and W that follow complete it, so the order
    // of lines in the file matters; those that come before the first T are skipped.
    TDARoTitulo* ultimo = nullptr;
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const LinhaRetorno linha(ARetorno.at(i));
        const QString segmento = linha.texto(14, 14);
        if (segmento == u"T") {
            TDARoTitulo& t = boleto.CriarTituloNaLista();
            ultimo = &t;
            const QString codigo = linha.texto(16, 17);
            t.SetSeuNumero(linha.aparado(106, 130));
            t.SetNumeroDocumento(linha.texto(59, 73));
            t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0))));
            // The due date is rebuilt with a two-digit year from day and month at 74-77 and the
            // end of the year at 80-81: "31122025" is read as "311225".
            const LinhaRetorno vencimento(linha.texto(74, 77) + linha.texto(80, 81));
            t.SetVencimento(vencimento.data(1, 6, QStringLiteral("DDMMYY")));
            t.SetValorDocumento(linha.valor(82, 96));
            t.SetValorDespesaCobranca(linha.valor(199, 213));
            t.SetCarteira(linha.texto(58, 58));
            // Position 47 is the digit and is read only in the complete mode. The carteira was set
            // just before, as GravarNossoNumeroRetorno needs it.
            GravarNossoNumeroRetorno(t, completo ? linha.texto(40, 47) : linha.texto(40, 46), completo);
            // For these three occurrences 214-215 is also kept as the settlement code. The loop
            // below reads the same two characters as the first reason.
            if (codigo == u"06" || codigo == u"09" || codigo == u"17")
                t.SetCodigoLiquidacao(linha.texto(214, 215));
            TDARoSacado& sac = t.Sacado();
            const QString tipoPagador = linha.texto(133, 133);
            // Both documents end at position 148: a CPF takes the last 11 characters and a CNPJ
            // the last 14. For any other kind no document is stored.
            if (tipoPagador == u"1") {
                sac.SetPessoa(pFisica);
                sac.SetCNPJCPF(linha.texto(138, 148));
            } else if (tipoPagador == u"2") {
                sac.SetPessoa(pJuridica);
                sac.SetCNPJCPF(linha.texto(135, 148));
            } else {
                sac.SetPessoa(pOutras);
            }
            sac.SetNomeSacado(linha.aparado(149, 188));
            // There is room for five reasons of two characters, the last one at 222-223. Empty
            // slots give 0 and are skipped; a reason of 5 is stored as "05". Code and description
            // are appended together so that the same index in both lists refers to the same
            // reason.
            for (int pos = 214; pos <= 222; pos += 2) {
                const int64_t motivo = linha.codigoLivre(pos, pos + 1, 0);
                if (motivo > 0) {
                    t.MotivoRejeicaoComando().append(QStringLiteral("%1").arg(motivo, 2, 10, QChar(u'0')));
                    t.DescricaoMotivoRejeicaoComando().append(
                        CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo(), int(motivo)));
                }
            }
        } else if (segmento == u"U") {
            if (!ultimo)
                continue;
            // Amounts and dates of the payment come in this second segment, so a title has them
            // only after its U line has been read.
            LerSegmentoU(linha, *ultimo, TDARoValorPagoSegmentoU::PagoERecebido, TDARoDatasSegmentoU::SeInformadas);
        } else if (segmento == u"W") {
            if (!ultimo)
                continue;
            const QString motivo = linha.texto(29, 30);
            // The occurrence is read from the W line itself, not from the title. The description
            // is worked out before either list grows, so a reason that is not a number raises
            // while the two lists still have equal length.
            const QString descricao = CodMotivoRejeicaoToDescricao(
                CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0))), int(StrToInt64OuErro(motivo)));
            ultimo->MotivoRejeicaoComando().append(motivo);
            ultimo->DescricaoMotivoRejeicaoComando().append(descricao);
        }
    }
}

} // namespace orlavo
