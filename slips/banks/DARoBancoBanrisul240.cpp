// Banrisul CNAB 240: file and batch headers, segments P, Q, R and Y, the
// trailers that number the segments, and the return reader.
#include "slips/banks/DARoBancoBanrisul.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoHeader240.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <cstdlib>

namespace orlavo {

namespace {

// Separates the records inside one remittance entry: a title's segments are returned as a single
// string joined by it, and the trailer splits the entries on it again.
const QString kCRLF = QStringLiteral("\r\n");
// Sequence of a segment until the trailer numbers it.
const QString kSequenciaPendente = QStringLiteral("*****");
// The largest monthly interest rate the layout takes (percent, code 2).
constexpr Currency kMaxPercentualMoraMensal = Currency::fromCents(9999);

// Gives the one-digit registration kind for the layout. A kind other than person or company raises
// an exception instead of sending a substitute code; quem only names the party in the message, so
// the same check serves both assignor and payer.
QString Inscricao(TDARoPessoa pessoa, const QString& quem)
{
    switch (pessoa) {
    case pFisica: return QStringLiteral("1");
    case pJuridica: return QStringLiteral("2");
    default:
        throw Exception(QStringLiteral("Tipo de inscrição do %1 sem código no leiaute: %2")
                            .arg(quem, QString::fromUtf8(DARoEnum<TDARoPessoa>::nomes[pessoa].data())));
    }
}

// Movement command for positions 16-17 of the title's segments. A type without its own case goes
// out as "01", so a new command must be added here or the bank receives it as "01".
QString Comando240(TDARoTipoOcorrencia tipo)
{
    switch (tipo) {
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtestoBaixa: return QStringLiteral("18");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("19");
    case toRemessaOutrasOcorrencias: return QStringLiteral("31");
    case toRemessaAlterarJurosMora: return QStringLiteral("12");
    case toRemessaAlterarMulta: return QStringLiteral("14");
    default: return QStringLiteral("01");
    }
}

QString Especie240(const QString& especie)
{
    // The comparison is exact and case-sensitive after trimming: "DS" gives "04", while "ds"
    // matches no row and gets the fallback "02", the same code as "DM".
    static const struct {
        const char16_t* sigla;
        const char* codigo;
    } kEspecies[] = {{u"DM", "02"}, {u"DMI", "03"}, {u"DS", "04"}, {u"DSI", "05"}, {u"LC", "07"},
                     {u"NP", "12"}, {u"PC", "22"},  {u"CC", "31"}, {u"BDP", "32"}, {u"OUTROS", "99"}};
    const QString sigla = especie.trimmed();
    for (const auto& e : kEspecies)
        if (sigla == QStringView(e.sigla))
            return QString::fromLatin1(e.codigo);
    return QStringLiteral("02");
}

// Portfolio code for position 58 of segment P. Simple collection has no case of its own and shares
// "1" with the remaining kinds.
QString Carteira240(TDARoCaracTitulo carac)
{
    switch (carac) {
    case tcVinculada: return QStringLiteral("2");
    case tcCaucionada: return QStringLiteral("3");
    case tcDescontada: return QStringLiteral("4");
    default: return QStringLiteral("1");
    }
}

// The start every segment shares (the sequence still pending).
void InicioSegmento(Registro& r, int banco, QChar segmento, const QString& comando)
{
    // Fills positions 1 to 17. The five asterisks in 9-13 are the exact text the trailer searches
    // for, because a segment's number depends on how many segments the earlier titles produced.
    r.num(1, 3, banco).campo(4, 8, QStringLiteral("00013"))
        .campo(9, 13, kSequenciaPendente)
        .campo(14, 14, QString(segmento))
        .brancos(15, 15)
        .campo(16, 17, comando);
}

QString Data8(DateDays d) { return DataRegistro(d, true); }

// One invoice of segment Y: number, value, issue date and key (82 characters).
void NotaFiscal(Registro& r, int de, const TDARoDadosNFe& nfe)
{
    // The offsets are relative to de, so the block that starts at 20 ends at 101 and a second one
    // starting at 102 ends at 183.
    r.alfa(de, de + 14, nfe.NumNFe())
        .valor(de + 15, de + 29, nfe.ValorNFe(), QStringLiteral("Valor da NF-e"))
        .campo(de + 30, de + 37, Data8(nfe.EmissaoNFe()), QStringLiteral("Emissão da NF-e"))
        .alfa(de + 38, de + 81, nfe.ChaveNFe());
}

} // namespace

// The generic headers, each record a to z upper-cased (the bank's name with
// them).
QString TDARoBanrisul::GerarRegistroHeader240(int NumeroRemessa)
{
    return MaiusculasAZ(TDARoBancoClass::GerarRegistroHeader240(NumeroRemessa));
}

// An assignor that is neither person nor company stops the header with an exception.
QString TDARoBanrisul::InscricaoHeader240()
{
    return Inscricao(Cedente().TipoInscricao(), QStringLiteral("beneficiário"));
}

// Letters are kept and punctuation is dropped, so an alphanumeric CNPJ survives; both headers
// write the same text.
QString TDARoBanrisul::DocumentoHeader240(bool) { return OnlyAlphaNum(Cedente().CNPJCPF()); }

// The older generation writes zeros where the newer leaves blanks, the
// batch header's agreement as digits only and its assignor's name
// right-aligned.
void TDARoBanrisul::ContaHeader240(RegistroHeader240& registro, bool lote)
{
    const TDARoCedente& ced = Cedente();
    // The account block of the batch header sits one position further right than in the file
    // header: the agreement takes 33-45 in the file header and 34-46 in the batch header.
    // LerRetorno240 reads the batch header at these shifted positions.
    const int d = lote ? 1 : 0;
    // Only the newer generation's batch header keeps letters in the agreement; the other headers
    // reduce it to digits.
    const QString convenio = lote && GeracaoNova() ? ced.Convenio().toUpper() : OnlyNumber(ced.Convenio());
    registro.codigo(33 + d, 45 + d, convenio).brancos(46 + d, 52 + d);
    // The branch is the one field that doesn't simply shift: the file header writes a fixed zero
    // and four digits (54-57), the batch header one five-digit field (54-58). Both end just before
    // the branch digit.
    if (!lote)
        registro.campo(53, 53, QStringLiteral("0")).codigo(54, 57, OnlyNumber(ced.Agencia()));
    else
        registro.codigo(54, 58, OnlyNumber(ced.Agencia()));
    registro.alfaEsq(58 + d, 58 + d, ced.AgenciaDigito())
        .codigo(59 + d, 70 + d, OnlyNumber(ced.Conta()))
        .alfa(71 + d, 71 + d, ced.ContaDigito())
        .brancos(72 + d, 72 + d);
}

void TDARoBanrisul::FinalHeader240(RegistroHeader240& registro, bool lote)
{
    // The file header's ending is the same in both generations; only the batch header's positions
    // 200-207 depend on the generation.
    if (!lote) {
        registro.zeros(167, 171).brancos(172, 240);
        return;
    }
    if (GeracaoNova())
        registro.brancos(200, 207);
    else
        registro.zeros(200, 207);
    registro.brancos(208, 240);
}

// The older generation writes zeros where the newer leaves blanks, the
QString TDARoBanrisul::NomeCedenteHeader240(bool lote)
{
    // The file header takes the name unpadded in both generations.
    return lote && !GeracaoNova() ? PadLeft(Cedente().Nome(), 30) : Cedente().Nome();
}

QString TDARoBanrisul::ReservadoHeaderLote240() { return GeracaoNova() ? QString() : QStringLiteral("00"); }

// Builds segments P and Q for each title, then R for a fine, Y-04 for a Pix key and Y-52 for
// invoices, in that order, and returns them as one string. Besides the text it changes state: it
// may store a write-off code in the title, and it adds the optional segments to the counters that
// GerarRegistroTrailler240 needs.
QString TDARoBanrisul::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const bool nova = GeracaoNova();
    const DateDays vencimento = ATitulo.Vencimento();

    // Protest block.
    QString protesto = QStringLiteral("000");
    if (!ATitulo.DataProtesto().isNull()) {
        // The protest field is "1" plus two digits of days: five days from the due date give
        // "105". A protest date equal to the due date keeps "000", and 100 days or more raise an
        // exception because only two digits are available.
        const int dias = std::abs(DaysBetween(vencimento, ATitulo.DataProtesto()));
        if (dias > 99)
            throw Exception(QStringLiteral("Dias para protesto não cabem no leiaute: %1").arg(dias));
        if (dias != 0)
            protesto = u'1' + IntToStrZero(dias, 2);
    }
    // Comes after the date calculation so that an explicit "do not protest" replaces whatever the
    // protest date produced.
    if (nova && ATitulo.CodigoNegativacao() == cnNaoProtestar)
        protesto = QStringLiteral("300");

    // Write-off code. A blank left by an earlier remittance counts as empty;
    // only a real code is kept in the title.
    QString baixa = ATitulo.Instrucao2().trimmed();
    // A code already in the title wins over the dates, and anything but 0, 1 or 2 is refused.
    // Without one, a write-off date after the due date gives "1", which is also stored in the
    // title, so a later remittance finds it as a given code.
    if (!baixa.isEmpty()) {
        if (baixa != u"0" && baixa != u"1" && baixa != u"2")
            throw Exception(QStringLiteral("Código de Baixa/Devolução informado incorretamente!"));
    } else if (!ATitulo.DataBaixa().isNull() && ATitulo.DataBaixa() > vencimento) {
        baixa = QStringLiteral("1");
        ATitulo.SetInstrucao2(baixa);
    } else {
        baixa = QStringLiteral(" ");
    }

    // Interest block: code, date, value.
    const QString semJuros = u'3' + QString(23, u'0');
    QString juros;
    Registro blocoJuros(24);
    // The older generation decides by the interest date alone: with a date it writes code 1,
    // otherwise the whole block is zeros. The newer one ignores the date when deciding and looks
    // at the code and the value.
    if (!nova) {
        if (!ATitulo.DataMoraJuros().isNull())
            blocoJuros.campo(1, 1, QStringLiteral("1"))
                .campo(2, 9, Data8(ATitulo.DataMoraJuros()))
                .valor(10, 24, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"));
        else
            blocoJuros.zeros(1, 24);
        juros = blocoJuros.fechar();
    } else if (ATitulo.CaracTitulo() == tcDescontada) {
        juros = semJuros;
    } else {
        // An empty or non-numeric code becomes 3, which leads to the block without interest, as
        // does any code other than 1 or 2 or a value that isn't positive.
        const int codigo = StrToIntDef(ATitulo.CodigoMora().trimmed(), 3);
        if ((codigo == 1 || codigo == 2) && ATitulo.ValorMoraJuros() > Currency()) {
            // The limit applies to code 2 only, where the value is a percentage: 99.99 passes and
            // 100 raises an exception. With code 1 the value isn't limited here.
            if (codigo == 2 && ATitulo.ValorMoraJuros() > kMaxPercentualMoraMensal)
                throw Exception(QStringLiteral("Percentual ValorMoraJuros não pode ser maior que 99,99% !"));
            blocoJuros.num(1, 1, codigo)
                .dataOuZeros(2, 9, ATitulo.DataMoraJuros(), QStringLiteral("ddmmyyyy"))
                .valor(10, 24, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"));
            juros = blocoJuros.fechar();
        } else {
            juros = semJuros;
        }
    }

    // One command for the whole title: each of its segments repeats it in positions 16-17.
    const QString comando = Comando240(ATitulo.OcorrenciaOriginal().Tipo());
    const bool temDesconto = ATitulo.ValorDesconto() > Currency();
    const QString chavePix = ced.PIX().Chave();

    // The field ranges below join up from 1 to 240, so widening or moving one means adjusting its
    // neighbours. Positions 86-100 are also read back by the trailer for the batch total.
    Registro p(240);
    InicioSegmento(p, fpNumero, u'P', comando);
    p.codigo(18, 22, OnlyNumber(ced.Agencia()))
        .alfaEsq(23, 23, ced.AgenciaDigito())
        .codigo(24, 35, OnlyNumber(ced.Conta()))
        .alfaEsq(36, 36, ced.ContaDigito())
        .brancos(37, 37)
        .codigo(38, 47, OnlyNumber(MontarCampoNossoNumero(ATitulo)))
        .brancos(48, 57)
        .campo(58, 58, Carteira240(ATitulo.CaracTitulo()))
        .campo(59, 59, QStringLiteral("1"))
        .campo(60, 60, nova ? QStringLiteral("1") : QStringLiteral("0"))
        .campo(61, 61, ced.ResponEmissao() == tbCliEmite ? QStringLiteral("2") : QStringLiteral("1"));
    // In the newer generation a Pix key takes precedence over the distribution setting; the older
    // one writes zero whatever the assignor's settings are.
    if (!nova)
        p.campo(62, 62, QStringLiteral("0"));
    else if (!chavePix.isEmpty())
        p.campo(62, 62, QStringLiteral("P"));
    else
        p.campo(62, 62, ced.IdentDistribuicao() == tbClienteDistribui ? QStringLiteral("2") : QStringLiteral("1"));
    p.alfa(63, 77, ATitulo.NumeroDocumento())
        .campo(78, 85, Data8(vencimento), QStringLiteral("Vencimento"))
        .valor(86, 100, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .zeros(101, 106)
        .alfa(107, 108, Especie240(ATitulo.EspecieDoc()))
        .campo(109, 109, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .campo(110, 117, Data8(ATitulo.DataProcessamento()), QStringLiteral("Data de processamento"))
        .campo(118, 141, juros);
    // The discount code depends on the date: "1" with a date, "3" with the date field zeroed when
    // there is none. Without a positive discount the code, date and value are all zeros.
    if (temDesconto)
        p.campo(142, 142, ATitulo.DataDesconto().isNull() ? QStringLiteral("3") : QStringLiteral("1"))
            .dataOuZeros(143, 150, ATitulo.DataDesconto(), QStringLiteral("ddmmyyyy"))
            .valor(151, 165, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"));
    else
        p.zeros(142, 165);
    // When the title has no number of its own for 196-220, the document number is sent instead;
    // LerRetorno240 applies the same fallback when it reads the return.
    p.valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(196, 220, ATitulo.SeuNumero().isEmpty() ? ATitulo.NumeroDocumento() : ATitulo.SeuNumero())
        .campo(221, 223, protesto)
        .campo(224, 224, baixa);
    // The days are counted between due date and write-off date without regard to sign, and only
    // when a write-off date exists. This field doesn't depend on the code placed in position 224.
    if (!ATitulo.DataBaixa().isNull())
        p.num(225, 227, std::abs(DaysBetween(vencimento, ATitulo.DataBaixa())), QStringLiteral("Dias para baixa"));
    else
        p.brancos(225, 227);
    p.campo(228, 229, QStringLiteral("09"));
    // Filled only by the newer generation and only for simple and discounted titles; other
    // combinations get ten zeros.
    if (nova && ATitulo.CaracTitulo() == tcSimples)
        p.codigo(230, 239, QStringLiteral("805076"));
    else if (nova && ATitulo.CaracTitulo() == tcDescontada)
        p.codigo(230, 239, QStringLiteral("603015"));
    else
        p.zeros(230, 239);
    p.campo(240, 240, nova ? QStringLiteral("1") : QStringLiteral(" "));

    Registro q(240);
    InicioSegmento(q, fpNumero, u'Q', comando);
    // A payer that is neither person nor company raises an exception here, so no part of the title
    // is returned.
    q.campo(18, 18, Inscricao(sac.Pessoa(), QStringLiteral("pagador")))
        .codigo(19, 33, OnlyAlphaNum(sac.CNPJCPF()))
        .alfa(34, 73, sac.NomeSacado())
        .alfa(74, 113, sac.Logradouro() + u' ' + sac.Numero() + u' ' + sac.Complemento())
        .alfa(114, 128, sac.Bairro())
        .codigo(129, 136, OnlyNumber(sac.CEP()))
        .alfa(137, 151, sac.Cidade())
        .alfa(152, 153, sac.UF())
        .zeros(154, 169)
        .brancos(170, 209)
        .zeros(210, 212)
        .brancos(213, 240);

    // Upper-casing works on the closed records. P and Q open the entry in this order, and the
    // optional segments are appended after them.
    QString resultado = MaiusculasAZ(p.fechar()) + kCRLF + MaiusculasAZ(q.fechar());
    int segmentosR = 0;
    int segmentosY = 0;

    if (ATitulo.PercentualMulta() > Currency()) {
        const Currency multa = ATitulo.PercentualMulta();
        // Fixed amount in cents; a rate with one decimal and a trailing zero.
        const int64_t valorMulta = ATitulo.MultaValorFixo()
                                       ? AmountToCents(multa.roundHalfUp(2))
                                       : AmountToScaled(multa.roundHalfUp(1), 1) * 10;
        Registro r(240);
        InicioSegmento(r, fpNumero, u'R', comando);
        r.zeros(18, 65)
            .campo(66, 66, ATitulo.MultaValorFixo() ? QStringLiteral("1") : QStringLiteral("2"))
            .dataOuZeros(67, 74, ATitulo.DataMulta(), QStringLiteral("ddmmyyyy"))
            .num(75, 89, valorMulta, QStringLiteral("Multa"))
            .brancos(90, 179);
        // Only the tail of segment R differs between generations; positions 1 to 179 are common to
        // both.
        if (nova)
            r.brancos(180, 199)
                .zeros(200, 215)
                .brancos(216, 216)
                .zeros(217, 228)
                .brancos(229, 230)
                .campo(231, 231, QStringLiteral("0"))
                .brancos(232, 240);
        else
            r.zeros(180, 207).brancos(208, 240);
        resultado += kCRLF + MaiusculasAZ(r.fechar());
        ++segmentosR;
    }

    // This segment depends on the assignor's Pix key alone and is written in both generations,
    // unlike the "P" in position 62 of segment P.
    if (!chavePix.isEmpty()) {
        Registro y(240);
        InicioSegmento(y, fpNumero, u'Y', comando);
        y.campo(18, 19, QStringLiteral("04")).brancos(20, 80).campo(81, 81, QStringLiteral("5")).brancos(82, 240);
        resultado += kCRLF + MaiusculasAZ(y.fechar());
        ++segmentosY;
    }

    const TDARoListadeNFes& notas = ATitulo.ListaDadosNFe();
    // Whether the segment exists is decided by the first invoice, which must have a positive
    // value. The record has room for two.
    if (nova && notas.Count() > 0 && notas[0].ValorNFe() > Currency()) {
        Registro y(240);
        InicioSegmento(y, fpNumero, u'Y', comando);
        y.campo(18, 19, QStringLiteral("52"));
        NotaFiscal(y, 20, notas[0]);
        // Without a second invoice its number is left blank, while value, date and key (117-183)
        // become zeros.
        if (notas.Count() > 1)
            NotaFiscal(y, 102, notas[1]);
        else
            y.brancos(102, 116).zeros(117, 183);
        y.brancos(184, 240);
        resultado += kCRLF + MaiusculasAZ(y.fechar());
        ++segmentosY;
    }

    // Counted once the title's segments are all built.
    FiQtdSegmentoR += segmentosR;
    FiQtdSegmentoY += segmentosY;
    return resultado;
}

// Call it once, after the last title's entry is in ARemessa: it rewrites the entries in place,
// uses the segment counters and then resets them. The two trailer records are returned, not
// appended to the list.
QString TDARoBanrisul::GerarRegistroTrailler240(QStringList& ARemessa)
{
    // Numbers the pending sequences of every segment and adds the titles'
    // values (positions 86-100 of each segment P).
    int sequencia = 1;
    Currency total;
    for (QString& entrada : ARemessa) {
        QStringList registros = entrada.split(kCRLF);
        for (QString& registro : registros) {
            // The value has to be added before the asterisks are replaced, since this test relies
            // on them. Records without the asterisks in 9-13 stay unchanged.
            if (registro.mid(13, 1) == u"P" && registro.mid(8, 5) == kSequenciaPendente)
                total += LinhaRetorno(registro).valor(86, 100);
            if (registro.mid(8, 5) == kSequenciaPendente)
                registro.replace(8, 5, IntToStrZero(sequencia++, 5));
        }
        entrada = registros.join(kCRLF);
    }

    const int n = int(ARemessa.size());
    // The list holds one entry for the headers and one per title. The n - 1 titles give 2n - 2 P
    // and Q segments, and the batch header and trailer bring that to 2n. With three titles, two R
    // and one Y: n = 4, so 8 + 3 = 11 records.
    const int registrosLote = 2 * n + FiQtdSegmentoR + FiQtdSegmentoY;

    Registro lote(240);
    lote.num(1, 3, fpNumero).campo(4, 8, QStringLiteral("00015"))
        .brancos(9, 17)
        .num(18, 23, registrosLote, QStringLiteral("Registros do lote"))
        .num(24, 29, std::max(n - 1, 0), QStringLiteral("Títulos do lote"))
        .valor(30, 46, total, QStringLiteral("Total dos títulos"));
    // This choice follows the batch layout version, not the file version that GeracaoNova tests.
    if (fpLayoutVersaoLote > 59)
        lote.zeros(47, 115).brancos(116, 240);
    else
        lote.zeros(47, 123).brancos(124, 240);

    Registro arquivo(240);
    arquivo.num(1, 3, fpNumero).campo(4, 8, QStringLiteral("99999"))
        .brancos(9, 17)
        .campo(18, 23, QStringLiteral("000001"))
        .num(24, 29, registrosLote + 2, QStringLiteral("Registros do arquivo"))
        .zeros(30, 35)
        .brancos(36, 240);

    // Cleared so that the next remittance built with this object starts its own count.
    FiQtdSegmentoR = 0;
    FiQtdSegmentoY = 0;
    return lote.fechar() + kCRLF + arquivo.fechar();
}

// ---- CNAB 240 return ----

void TDARoBanrisul::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    const QString banco = fpNome.toUpper();
    // The first line is taken as the file header and the second as the batch header; the titles
    // start at index 2.
    const LinhaRetorno arquivo(ARetorno.value(0));

    // Tested before the slip component is changed and outside the try, so a file from another bank
    // is reported with its own message.
    if (StrToInt64OuErro(arquivo.texto(1, 3)) != fpNumero)
        throw Exception(u'"' + boleto.NomeArqRetorno() + QStringLiteral("\" não é um arquivo de retorno do(a) ") + banco);

    // Branch, account and agreement come from the batch header; the assignor's name, file number
    // and file date come from the file header.
    const LinhaRetorno lote(ARetorno.value(1));
    const QString nome = arquivo.aparado(73, 102);
    const QString convenio = lote.aparado(34, 46);
    const QString agencia = lote.aparado(54, 58);
    const QString agenciaDigito = lote.aparado(59, 59);
    const QString conta = lote.aparado(60, 71);
    const QString contaDigito = lote.aparado(72, 72);
    const QString cnpjCpf = lote.texto(20, 33).toUpper();
    boleto.SetNumeroArquivo(int(arquivo.inteiro(158, 163, 0)));
    boleto.SetDataArquivo(arquivo.data(144, 151, QStringLiteral("DDMMYYYY")));
    boleto.SetDataCreditoLanc(lote.data(200, 207, QStringLiteral("DDMMYYYY")));

    const QString falha = QStringLiteral("Não foi possível realizar a leitura do arquivo de retorno \"") +
                          boleto.NomeArqRetorno() + QStringLiteral("\" do(a) ") + banco;
    try {
        // Stands before the assignments and the clearing of the list: if it throws, neither is
        // reached.
        ValidarDadosRetorno(agencia, conta, false, cnpjCpf);

        TDARoCedente& ced = Cedente();
        ced.SetNome(nome);
        ced.SetCNPJCPF(cnpjCpf);
        // Anything other than "1" is taken as a company.
        ced.SetTipoInscricao(arquivo.trecho(18, 18) == u"1" ? pFisica : pJuridica);
        ced.SetConvenio(convenio);
        ced.SetAgencia(agencia);
        ced.SetConta(conta);
        ced.SetAgenciaDigito(agenciaDigito);
        ced.SetContaDigito(contaDigito);

        boleto.ListadeBoletos().Clear();

        QStringList linhasComFalha;
        // The last two lines are trailers and the one before them can only be the U of the last
        // title. With eight lines the bound is 5, so the last T considered is at index 4, its U at
        // 5 and the trailers at 6 and 7.
        const qsizetype ultimo = ARetorno.size() - 3;
        for (qsizetype i = 2; i < ultimo; ++i) {
            if (ARetorno.at(i).mid(13, 1) != u"T")
                continue;
            const LinhaRetorno t(ARetorno.at(i));
            const LinhaRetorno u(ARetorno.value(i + 1));
            // Segment T is followed by its U, and the Y is optional. It counts as this title's
            // only when it is exactly two lines after the T.
            const bool temY = ARetorno.value(i + 2).mid(13, 1) == u"Y";
            const LinhaRetorno y(temY ? ARetorno.value(i + 2) : QString());
            // Created outside the inner try, so a title whose reading fails stays in the list with
            // the fields set up to that point.
            TDARoTitulo& titulo = boleto.CriarTituloNaLista();
            try {
                TDARoSacado& sac = titulo.Sacado();
                const QString pessoa = t.texto(133, 133);
                sac.SetPessoa(pessoa == u"1" ? pFisica : pessoa == u"2" ? pJuridica : pOutras);
                // The document number is right-aligned in 134-148, so the start depends on the
                // kind: the last 11 characters for a person, 14 for a company and all 15
                // otherwise.
                sac.SetCNPJCPF(sac.Pessoa() == pFisica    ? t.texto(138, 148)
                               : sac.Pessoa() == pJuridica ? t.texto(135, 148)
                                                           : t.texto(134, 148));
                sac.SetNomeSacado(t.aparado(149, 188));
                titulo.SetNumeroDocumento(t.aparado(59, 73));
                const QString seuNumero = t.texto(106, 130);
                titulo.SetSeuNumero(seuNumero.trimmed().isEmpty() ? titulo.NumeroDocumento() : seuNumero);
                titulo.SetCarteira(t.texto(58, 58));
                // Reads 38-47 or 38-45 according to the component's setting. The maximum length is
                // matched to that number just for the assignment and then returns to 8.
                const int tamanho = boleto.LerNossoNumeroCompleto() ? 10 : 8;
                fpTamanhoMaximoNossoNum = tamanho;
                titulo.SetNossoNumero(t.texto(38, 37 + tamanho));
                fpTamanhoMaximoNossoNum = 8;
                titulo.SetVencimento(t.data(74, 81, QStringLiteral("DDMMYYYY")));
                titulo.SetValorDocumento(t.valor(82, 96));
                titulo.SetValorDespesaCobranca(t.valor(199, 213));
                // "AB" is the non-numeric code handled here; it is mapped to 999 so that the
                // integer-based table lookup can take it.
                const int codigo = t.trecho(16, 17) == u"AB" ? 999 : int(t.inteiro(16, 17, 0));
                const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(codigo);
                titulo.OcorrenciaOriginal().SetTipo(tipo);
                // Up to five reasons of two characters start at 214, 216, 218, 220 and 222. Blank
                // ones are skipped in both lists, so a reason and its description keep the same
                // index.
                for (int de = 214; de <= 222; de += 2) {
                    const QString motivo = t.texto(de, de + 1);
                    if (motivo.trimmed().isEmpty())
                        continue;
                    titulo.MotivoRejeicaoComando().append(motivo);
                    titulo.DescricaoMotivoRejeicaoComando().append(
                        CodMotivoRejeicaoToDescricaoTexto(tipo, motivo.trimmed()));
                }

                // From here on the data come from segment U: the amounts the bank settled and the
                // occurrence and credit dates.
                titulo.SetValorMoraJuros(u.valor(18, 32));
                titulo.SetValorDesconto(u.valor(33, 47));
                titulo.SetValorAbatimento(u.valor(48, 62));
                titulo.SetValorIOF(u.valor(63, 77));
                titulo.SetValorPago(u.valor(78, 92));
                titulo.SetValorRecebido(u.valor(93, 107));
                titulo.SetValorOutrasDespesas(u.valor(108, 122));
                titulo.SetValorOutrosCreditos(u.valor(123, 137));
                titulo.SetDataOcorrencia(u.data(138, 145, QStringLiteral("DDMMYYYY")));
                titulo.SetDataCredito(u.data(146, 153, QStringLiteral("DDMMYYYY")));

                // The Pix data are passed on only when the Y has text in 82-158; a Y of another
                // content leaves the title's QR code untouched.
                if (temY && !y.aparado(82, 158).isEmpty())
                    titulo.QrCode().PIXQRCodeDinamico(y.aparado(82, 158), y.aparado(159, 193), titulo);
            } catch (const std::exception&) {
                // The exception may have come between raising the maximum length and resetting it,
                // so it is reset here too. The line noted is the one-based number of the T, and
                // reading continues with the next title.
                fpTamanhoMaximoNossoNum = 8;
                linhasComFalha << QString::number(i + 1);
            }
            // Steps over the U, and the Y if present, with the loop's own increment moving to the
            // next record: from a T at index 2 to 4, or to 5 with a Y. It stands after the catch
            // so that a failed title is skipped as well.
            i += temY ? 2 : 1;
        }
        if (!linhasComFalha.isEmpty())
            throw Exception(falha + QStringLiteral(" (linhas ") + linhasComFalha.join(QStringLiteral(", ")) + u')');
    } catch (const std::exception&) {
        throw Exception(falha);
    }
}

} // namespace orlavo
