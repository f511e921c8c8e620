// Caixa CNAB 240: file and batch headers, segments P, Q, R and S of each
// title, the two trailers with the batch counters, and the return reader
// (segments T, U and W).
#include "slips/banks/DARoBancoCaixa.h"

#include "platform/Cp1252.h"
#include "platform/SlipText.h"
#include "slips/banks/DARoRegistrosComuns.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoHeader240.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <algorithm>

namespace orlavo {

namespace {

// Joins the records of one title, and the two trailers, inside a single returned string. The last
// record carries no line break, so whoever writes the string adds the one after it.
const QString kCRLF = QStringLiteral("\r\n");

// Builds one block out of consecutive messages, 40 positions each. value(i) yields an empty string
// past the end of the list, so a missing message becomes 40 blanks and the block keeps its width:
// (0, 2) fills the 80 positions 100-179 of segment R, (2, 5) the 200 positions 19-218 of segment
// S.
QString Mensagens(const QStringList& mensagem, int primeira, int quantas)
{
    QString texto;
    for (int i = primeira; i < primeira + quantas; ++i)
        texto += PadRight(Cp1252FieldText(mensagem.value(i)), 40);
    return texto;
}

QString ResponsabilidadeEmissao(TDARoResponEmissao respon)
{
    switch (respon) {
    case tbCliEmite: return QStringLiteral("20");
    case tbBancoEmite: return QStringLiteral("11");
    case tbBancoReemite: return QStringLiteral("41");
    case tbBancoNaoReemite: return QStringLiteral("50");
    // Refusing here stops the title before any counter moves, because GerarRegistroTransacao240
    // asks for this code before it builds a segment.
    default:
        throw Exception(QStringLiteral("Responsabilidade de emissão %1 sem código no leiaute CNAB 240 da Caixa")
                            .arg(NomeValor(respon)));
    }
}

QString CodigoJuros240(const TDARoTitulo& t)
{
    // Without an explicit code the value decides: positive interest gives "1", zero or negative
    // gives "3". An explicit code wins whatever the value is, cut to its first character because
    // the field has one position.
    if (t.CodigoMora().isEmpty())
        return t.ValorMoraJuros() > Currency() ? QStringLiteral("1") : QStringLiteral("3");
    return t.CodigoMora().left(1);
}

// A return date of two-digit year read from three separate pieces (day,
// month, year), 0 when all zeros or invalid.
DateDays DataPartida(const LinhaRetorno& linha, int dia, int mes, int ano)
{
    // Reading in pieces lets the caller skip the century of an eight-digit date. With 05032024 at
    // 192-199, the starts 192, 194 and 198 pick "05", "03" and "24", joined as 050324.
    const LinhaRetorno data(linha.texto(dia, dia + 1) + linha.texto(mes, mes + 1) + linha.texto(ano, ano + 1));
    if (data.inteiro(1, 6, 0) == 0)
        return {};
    return data.data(1, 6, QStringLiteral("DDMMYY"));
}

} // namespace

// A new file starts a new batch, also after a remittance that an error
// stopped before its trailer.
QString TDARoCaixaEconomica::GerarRegistroHeader240(int NumeroRemessa)
{
    fQtRegLote = 0;
    fValorTotalDocs = Currency();
    return TDARoBancoClass::GerarRegistroHeader240(NumeroRemessa);
}

// False asks for the one-digit form, "1" or "2". An assignor that is neither kind of person stops
// the header with an error.
QString TDARoCaixaEconomica::InscricaoHeader240() { return InscricaoCedente(Cedente().TipoInscricao(), false); }

// The argument is ignored because both headers carry the same document. Letters are kept, only
// punctuation goes, so an alphanumeric document is not shortened.
QString TDARoCaixaEconomica::DocumentoHeader240(bool) { return OnlyAlphaNum(Cedente().CNPJCPF()); }

// In its seven-position fields the padded beneficiary code is filled on the
// right with "0": the bank reads a six-digit code followed by a zero.
void TDARoCaixaEconomica::ContaHeader240(RegistroHeader240& registro, bool lote)
{
    const TDARoCedente& ced = Cedente();
    const QString codigo = CodigoCedenteFormatado();
    const QString agencia = OnlyNumber(ced.Agencia());
    // An assignor without an agency digit gets "0", so the one-position field is never blank.
    const QString digitoAgencia = PadRight(ced.AgenciaDigito(), 1, u'0');
    if (!lote) {
        registro.zeros(33, 52)
            .codigo(53, 57, agencia)
            .campo(58, 58, digitoAgencia)
            .campo(59, 65, PadRight(codigo, 7, u'0'))
            .zeros(66, 71)
            .campo(72, 72, QStringLiteral("0"));
        return;
    }
    // The batch header holds the code twice, in a seven-position and a six-position field. 123456
    // gives "1234560" at 34-40 and "123456" at 60-65; the seven-digit 1234567 fills 34-40 whole,
    // does not fit the second field, and leaves 60-65 as zeros.
    registro.campo(34, 40, PadRight(codigo, 7, u'0')).zeros(41, 53).codigo(54, 58, agencia).campo(59, 59, digitoAgencia);
    if (codigo.size() == 6)
        registro.campo(60, 65, codigo);
    else
        registro.zeros(60, 65);
    registro.zeros(66, 72).campo(73, 73, QStringLiteral("0"));
}

void TDARoCaixaEconomica::FinalHeader240(RegistroHeader240& registro, bool lote)
{
    // Only the file header ends in a layout of its own, which depends on the test-environment
    // setting of the component; the batch header keeps the generic ending.
    if (lote)
        TDARoBancoClass::FinalHeader240(registro, lote);
    else
        registros::FinalHeaderArquivoAmbiente240(registro, DARoBoleto().Homologacao());
}

QString TDARoCaixaEconomica::NomeBancoHeader240() { return MaiusculasAZ(fpNome); }
QString TDARoCaixaEconomica::ReservadoHeaderLote240() { return QStringLiteral("00"); }

// Works in three stages: derive every value and code, build the segments as separate 240-position
// records, then update the batch totals. An exception in the first two stages leaves fQtRegLote
// and fValorTotalDocs as they were, so the next title is still numbered correctly.
QString TDARoCaixaEconomica::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const TDARoSacadoAvalista& aval = sac.SacadoAvalista();

    // Everything that may refuse the title is computed before the counters move.
    const QString modalidade = ModalidadeCarteira(ATitulo);
    // The modality has its own field at 41-42, so mid(2, 15) drops it from the 17 digits. Carteira
    // "RG" issued by the bank with number 123 gives "11" there and "000000000000123" at 43-57. A
    // blank number is sent as 15 zeros.
    const QString nossoNumero = ATitulo.NossoNumero().trimmed().isEmpty() ? QString(15, u'0')
                                                                          : NossoNumeroCompleto(ATitulo).mid(2, 15);
    const QString comando = TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo());
    const QString emissao = ResponsabilidadeEmissao(ced.ResponEmissao());
    const QString codigo = CodigoCedenteFormatado();

    const DateDays vencimento = ATitulo.Vencimento();
    const bool temJuros = ATitulo.ValorMoraJuros() > Currency();
    const bool temDesconto = ATitulo.ValorDesconto() > Currency();
    // Protest needs both a date and at least one day; with either missing the title goes out with
    // code "3" and zero days.
    const bool protesta = !ATitulo.DataProtesto().isNull() && ATitulo.DiasDeProtesto() >= 1;
    const bool baixaDepois = !ATitulo.DataBaixa().isNull() && ATitulo.DataBaixa() > vencimento;
    // Code "2" is left for one case: a protest date after the due date and no write-off date after
    // it. With protest five days after the due date and no write-off the field is "2" and the days
    // are 000; adding a write-off 30 days after the due date turns it into "1" with 030.
    const bool codigoBaixa1 =
        ATitulo.DataProtesto().isNull() || ATitulo.DataProtesto() <= vencimento || baixaDepois;

    // Segments P, Q, R and S follow the batch's count: P is fQtRegLote + 1.
    const auto inicio = [&](Registro& r, QChar segmento, int ordem) {
        // Common first 17 positions of the segments. fQtRegLote stays fixed while a title is
        // built, so ordem alone tells its segments apart: after a first title of three segments,
        // the next P is record 4.
        r.num(1, 3, fpNumero)
            .campo(4, 7, QStringLiteral("0001"))
            .campo(8, 8, QStringLiteral("3"))
            .num(9, 13, fQtRegLote + ordem, QStringLiteral("Sequência do registro no lote"))
            .campo(14, 14, QString(segmento))
            .brancos(15, 15)
            .campo(16, 17, comando);
    };

    Registro p(240);
    inicio(p, u'P', 1);
    p.codigo(18, 22, OnlyNumber(ced.Agencia()))
        .campo(23, 23, PadRight(ced.AgenciaDigito(), 1, u'0'))
        .campo(24, 30, PadRight(codigo, 7, u'0'))
        .zeros(31, 40)
        .campo(41, 42, modalidade)
        .campo(43, 57, nossoNumero)
        .campo(58, 60, QStringLiteral("112"))
        .campo(61, 62, emissao)
        .alfa(63, 73, ATitulo.NumeroDocumento())
        .brancos(74, 77)
        .campo(78, 85, DataRegistro(vencimento, true), QStringLiteral("Vencimento"))
        .valor(86, 100, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .zeros(101, 105)
        .campo(106, 106, QStringLiteral("0"))
        .alfa(107, 108, CaixaTabelas::EspecieDoc240(ATitulo.EspecieDoc()))
        .campo(109, 109, DefineAceiteSimNao(ATitulo))
        .campo(110, 117, DataRegistro(ATitulo.DataDocumento(), true), QStringLiteral("Data do documento"))
        .campo(118, 118, CodigoJuros240(ATitulo));
    // The date needs positive interest as well as being set; a date left on a title without
    // interest is written as zeros.
    if (temJuros && !ATitulo.DataMoraJuros().isNull())
        p.campo(119, 126, DataRegistro(ATitulo.DataMoraJuros(), true));
    else
        p.zeros(119, 126);
    if (temJuros)
        p.valor(127, 141, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"));
    else
        p.zeros(127, 141);
    // Code, date and value of the discount depend on the same temDesconto, so a title without
    // discount has zeros in all three, even when a discount date or type is set.
    if (!temDesconto)
        p.campo(142, 142, QStringLiteral("0"));
    else
        p.campo(142, 142, ATitulo.TipoDesconto() == tdPercentualAteDataInformada ? QStringLiteral("2")
                                                                               : QStringLiteral("1"));
    if (temDesconto && ATitulo.DataDesconto().value() > 0)
        p.campo(143, 150, DataRegistro(ATitulo.DataDesconto(), true));
    else
        p.zeros(143, 150);
    if (temDesconto)
        p.valor(151, 165, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"));
    else
        p.zeros(151, 165);
    p.valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(196, 220, ATitulo.SeuNumero().isEmpty() ? ATitulo.NumeroDocumento() : ATitulo.SeuNumero())
        .campo(221, 221, protesta ? QStringLiteral("1") : QStringLiteral("3"));
    if (protesta)
        p.num(222, 223, ATitulo.DiasDeProtesto(), QStringLiteral("Dias de protesto"));
    else
        p.zeros(222, 223);
    p.campo(224, 224, codigoBaixa1 ? QStringLiteral("1") : QStringLiteral("2"));
    if (baixaDepois)
        p.num(225, 227, DaysBetween(vencimento, ATitulo.DataBaixa()), QStringLiteral("Dias para baixa"));
    else
        p.zeros(225, 227);
    p.campo(228, 229, QStringLiteral("09")).zeros(230, 239).brancos(240, 240);
    const QString segP = p.fechar();

    Registro q(240);
    inicio(q, u'Q', 2);
    EscreverPagadorSegmentoQ(q, sac, EnderecoSegmentoQ(sac));
    // The name decides whether there is a guarantor: without one the code is "0" whatever the kind
    // of person. With a name, a legal person is "2" and any other kind "1".
    EscreverAvalistaSegmentoQ(q,
                              aval.NomeAvalista().isEmpty() ? QStringLiteral("0")
                              : aval.Pessoa() == pJuridica  ? QStringLiteral("2")
                                                            : QStringLiteral("1"),
                              aval);
    // The filler of these three positions depends on the file layout version: blanks in version
    // 50, zeros in the others.
    if (fpLayoutVersaoArquivo == 50)
        q.brancos(210, 212);
    else
        q.zeros(210, 212);
    q.brancos(213, 240);
    const QString segQ = q.fechar();

    const bool temMulta = ATitulo.PercentualMulta() > Currency();
    Registro r(240);
    inicio(r, u'R', 3);
    r.campo(18, 18, QStringLiteral("0"))
        .zeros(19, 26)
        .zeros(27, 41)
        .campo(42, 42, QStringLiteral("0"))
        .zeros(43, 50)
        .zeros(51, 65);
    if (temMulta) {
        // A fine without a date of its own starts on the day after the due date.
        const DateDays data = ATitulo.DataMulta().value() > 0 ? ATitulo.DataMulta() : vencimento.addDays(1);
        // PercentualMulta carries the amount in both cases; this code tells the bank whether to
        // read 75-89 as a fixed value or as a percentage.
        r.campo(66, 66, ATitulo.MultaValorFixo() ? QStringLiteral("1") : QStringLiteral("2"))
            .campo(67, 74, DataRegistro(data, true))
            .decimal(75, 89, ATitulo.PercentualMulta(), 2, QStringLiteral("Multa"));
    } else {
        r.campo(66, 66, QStringLiteral("0")).zeros(67, 89);
    }
    r.brancos(90, 99)
        .campo(100, 179, Mensagens(ATitulo.Mensagem(), 0, 2))
        .alfa(180, 229, sac.Email())
        .brancos(230, 240);
    const QString segR = r.fechar();

    QString segS;
    // Segment R already holds the first two messages and S takes the third to the seventh. One
    // message is enough to create S, whose text is blank when there are no more than two.
    if (!ATitulo.Mensagem().isEmpty()) {
        Registro s(240);
        inicio(s, u'S', 4);
        s.campo(18, 18, ATitulo.Verso() ? QStringLiteral("2") : QStringLiteral("3"))
            .campo(19, 218, Mensagens(ATitulo.Mensagem(), 2, 5))
            .brancos(219, 240);
        segS = s.fechar();
    }

    // The title is accepted: count its segments and its value.
    fValorTotalDocs += ATitulo.ValorDocumento();
    // Must equal the number of segments returned, since the next title's sequence numbers and both
    // trailer counts come from it.
    fQtRegLote += segS.isEmpty() ? 3 : 4;
    QString resultado = segP + kCRLF + segQ + kCRLF + segR;
    if (!segS.isEmpty())
        resultado += kCRLF + segS;
    return resultado;
}

QString TDARoCaixaEconomica::GerarRegistroTrailler240(QStringList& ARemessa)
{
    Registro l(240);
    // fQtRegLote counts only title segments, so the batch header and this trailer add 2. The
    // number of titles is the size of ARemessa less one entry for the headers, which holds only
    // while each title is a single entry, however many segments it has.
    l.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("0001"))
        .campo(8, 8, QStringLiteral("5"))
        .brancos(9, 17)
        .num(18, 23, fQtRegLote + 2, QStringLiteral("Registros do lote"))
        .num(24, 29, std::max<qsizetype>(ARemessa.size() - 1, 0), QStringLiteral("Títulos do lote"))
        .valor(30, 46, fValorTotalDocs, QStringLiteral("Valor total dos títulos"))
        .zeros(47, 92)
        .brancos(93, 240);

    Registro a(240);
    // The file adds its own header and trailer to the batch's two. Two titles, one with messages,
    // make 3 + 4 = 7 segments: 9 records in the batch and 11 in the file.
    a.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("9999"))
        .campo(8, 8, QStringLiteral("9"))
        .brancos(9, 17)
        .campo(18, 23, QStringLiteral("000001"))
        .num(24, 29, fQtRegLote + 4, QStringLiteral("Registros do arquivo"))
        .brancos(30, 240);

    const QString trailers = l.fechar() + kCRLF + a.fechar();
    // Cleared only after both trailers are closed, because each reads the counters.
    fQtRegLote = 0;
    fValorTotalDocs = Currency();
    return trailers;
}

void TDARoCaixaEconomica::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    // A named local, so it lives until the reader returns or throws; an unnamed temporary would be
    // destroyed at once.
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    // value() returns an empty string for a missing line, so an empty file ends in the bank check
    // below and not in an out-of-range access.
    const LinhaRetorno arquivo(ARetorno.value(0));
    const LinhaRetorno lote(ARetorno.value(1));

    if (arquivo.trecho(1, 3) != u"104")
        throw Exception(boleto.NomeArqRetorno() + QStringLiteral("não é um arquivo de retorno do ") + fpNome);

    const QString nome = arquivo.aparado(73, 102);
    const QString agencia = arquivo.aparado(53, 57);
    // Version 047 has an account one position longer, which pushes its digit from 64 to 65.
    const bool versao47 = arquivo.trecho(164, 166) == u"047";
    const QString conta = versao47 ? arquivo.aparado(59, 64) : arquivo.aparado(59, 63);
    const QString digitoConta = versao47 ? arquivo.texto(65, 65) : arquivo.texto(64, 64);
    boleto.SetNumeroArquivo(int(arquivo.inteiro(158, 163, 0)));
    const DateDays dataArquivo = DataPartida(lote, 192, 194, 198);
    // A missing date leaves the component's current one untouched; the credit date below follows
    // the same rule.
    if (!dataArquivo.isNull())
        boleto.SetDataArquivo(dataArquivo);
    const DateDays dataCredito = DataPartida(lote, 200, 202, 206);
    if (!dataCredito.isNull())
        boleto.SetDataCreditoLanc(dataCredito);

    TDARoCedente& ced = Cedente();
    const auto inscricao = [](const LinhaRetorno& l) { return l.trecho(18, 18) == u"1" ? pFisica : pJuridica; };
    // Set before the next statement, which reads it back to choose between the 14 digits of a
    // legal person and the 11 of a natural one. Any code other than "1" counts as a legal person.
    ced.SetTipoInscricao(inscricao(arquivo));
    const QString cnpjCpf = ced.TipoInscricao() == pJuridica ? lote.aparado(19, 33).right(14)
                                                             : lote.aparado(23, 33).right(11);

    // Has to come before the block below, which overwrites the assignor with the very values
    // passed here.
    ValidarDadosRetorno(agencia, conta + digitoConta, true, cnpjCpf);

    if (boleto.LeCedenteRetorno()) {
        ced.SetNome(nome);
        ced.SetCNPJCPF(cnpjCpf);
        ced.SetAgencia(agencia);
        ced.SetAgenciaDigito(QStringLiteral("0"));
        ced.SetConta(conta);
        ced.SetContaDigito(digitoConta);
        // The beneficiary code is the account with its digit attached: up to seven characters in
        // version 047, six otherwise.
        ced.SetCodigoCedente(conta + digitoConta);
        ced.SetTipoInscricao(inscricao(lote));
    }

    TListadeBoletos& lista = boleto.ListadeBoletos();
    lista.Clear();

    // The title opened by the latest segment T. Segments U and W complete it, and are skipped
    // while no T has been read.
    TDARoTitulo* titulo = nullptr;
    // Leaves out the file header and the last line: of six lines, indexes 1 to 4 are visited. The
    // size is signed, so an empty list simply runs no pass.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const LinhaRetorno linha(ARetorno.at(i));
        const QString segmento = linha.texto(14, 14);
        if (segmento == u"T") {
            TDARoTitulo& t = boleto.CriarTituloNaLista();
            titulo = &t;
            const QString codOcorrencia = linha.texto(16, 17);
            const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0)));
            t.SetSeuNumero(linha.aparado(106, 130));
            t.SetNumeroDocumento(linha.texto(59, 69));
            t.OcorrenciaOriginal().SetTipo(tipo);
            switch (linha.inteiro(133, 133, 0)) {
            case 0: t.Sacado().SetPessoa(pOutras); break;
            case 1: t.Sacado().SetPessoa(pFisica); break;
            case 2: t.Sacado().SetPessoa(pJuridica); break;
            default: break;
            }
            t.Sacado().SetCNPJCPF(linha.texto(134, 148));
            t.Sacado().SetNomeSacado(linha.texto(149, 188));
            const DateDays vencimento = DataPartida(linha, 74, 76, 80);
            if (!vencimento.isNull())
                t.SetVencimento(vencimento);
            t.SetValorDocumento(linha.valor(82, 96));
            t.SetValorDespesaCobranca(linha.valor(199, 213));
            t.SetNossoNumero(linha.texto(42, 56));
            // The modality sits apart from the nosso número, as in segment P. Zero means none was
            // informed and gives an empty carteira without consulting the table.
            const int modalidade = int(linha.inteiro(40, 41, 0));
            t.SetCarteira(modalidade != 0 ? CarteiraModalidade(modalidade) : QString());
            // Zeros stand for this bank and are replaced by its own number. The fallback of -1
            // keeps an unreadable field from being taken for zeros.
            const int banco = int(linha.inteiro(97, 99, -1));
            t.Liquidacao().SetBanco(banco == 0 ? fpNumero : banco);
            t.Liquidacao().SetAgencia(linha.texto(100, 104));
            t.Liquidacao().SetOrigem(QString());

            // Positions 214-215 change meaning with the occurrence: a settlement channel for 06,
            // 09 and 17, a reason code for 02, 03, 26 and 30. Other occurrences leave them unread,
            // so the raw code is tested, not the type.
            if (codOcorrencia == u"06" || codOcorrencia == u"09" || codOcorrencia == u"17") {
                t.SetCodigoLiquidacao(linha.texto(214, 215));
                t.SetCodigoLiquidacaoDescricao(CodigoLiquidacao_Descricao(int(linha.codigoLivre(214, 215, 0))));
                const int forma = int(linha.codigoLivre(216, 217, 0));
                t.Liquidacao().SetFormaPagto(forma == 1   ? QStringLiteral("Dinheiro")
                                             : forma == 2 ? QStringLiteral("Cheque")
                                                          : QString());
            } else if (codOcorrencia == u"02" || codOcorrencia == u"03" || codOcorrencia == u"26" ||
                       codOcorrencia == u"30") {
                const int motivo = int(linha.codigoLivre(214, 215, 0));
                if (linha.trecho(214, 215) != u"00" && motivo != 0) {
                    // Stored as a number, so "05" becomes "5", whereas segment W below keeps both
                    // characters.
                    t.MotivoRejeicaoComando().append(QString::number(motivo));
                    t.DescricaoMotivoRejeicaoComando().append(CodMotivoRejeicaoToDescricao(tipo, motivo));
                }
            }
        } else if (segmento == u"U" && titulo) {
            LerSegmentoU(linha, *titulo, TDARoValorPagoSegmentoU::PagoERecebido, TDARoDatasSegmentoU::SeInformadas);
        } else if (segmento == u"W" && titulo) {
            // Converted before either list grows, so that a bad code leaves
            // the two reason lists aligned.
            const QString motivo = linha.texto(29, 30);
            const int codMotivo = int(StrToInt64OuErro(motivo));
            // The reason is looked up under the occurrence of the W line itself, not the one
            // stored from segment T.
            const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0)));
            titulo->MotivoRejeicaoComando().append(motivo);
            titulo->DescricaoMotivoRejeicaoComando().append(CodMotivoRejeicaoToDescricao(tipo, codMotivo));
        }
    }
}

} // namespace orlavo
