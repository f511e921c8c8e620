// Banco Safra CNAB 240: headers, segments P, Q and R with the batch counters,
// trailers and the return reader.
#include "slips/banks/DARoBancoSafra.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoRegistrosComuns.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoHeader240.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

// Builds and reads the bank's CNAB 240 files, in which each line is a record of fixed column
// positions. The header call clears the counters, each title then yields a segment P, followed by
// Q and R when it is an entry, and the trailer is written from what the titles accumulated. The
// calls must therefore run header, titles, trailer, because the record sequence and the totals per
// kind of collection live in members shared by all three. Helpers translate the model's occurrence
// and document kinds into the layout's codes. The return reader goes the other way, checking the
// bank and the cedente before it rebuilds the title list from segments T and U.
const QString kCRLF = QStringLiteral("\r\n");

// Gives the document one form, letters and digits only in upper case, so "12.abc.345/01" becomes
// "12ABC34501". The headers, the payer's record and the return reader share it, so a document read
// back has the form in which it was sent.
QString DocumentoMaiusculo(const QString& documento) { return OnlyAlphaNum(documento).toUpper().trimmed(); }

// The result decides more than the movement field: "01" makes the caller treat the title as an
// entry, with segments Q and R and stricter checks on the people involved. Occurrence types
// without a case of their own take that path through the default.
QString Movimento240(TDARoTipoOcorrencia tipo)
{
    switch (tipo) {
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaConcederDesconto: return QStringLiteral("10");
    case toRemessaCancelarDesconto: return QStringLiteral("11");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("18");
    case toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case toRemessaAlterarControleParticipante: return QStringLiteral("07");
    case toRemessaNaoProtestar: return QStringLiteral("98");
    case toRemessaAlterarOutrosDados: return QStringLiteral("31");
    default: return QStringLiteral("01");
    }
}

// Accepts either the abbreviation or the code itself: "DM" gives "02", and "02" is returned
// unchanged. Text found in neither column of the table throws, so no record is written with an
// unknown kind.
QString Especie240(const QString& especie)
{
    static constexpr CodigoDescricao kEspecies[] = {
        {"DM", "02"}, {"DS", "04"}, {"NP", "12"}, {"NR", "13"}, {"RC", "17"}, {"AP", "20"}, {"CH", "97"}, {"ND", "98"},
    };
    const QString texto = especie.trimmed();
    const QString codigo = DescricaoDoCodigo(kEspecies, QStringView(texto));
    if (!codigo.isEmpty())
        return codigo;
    // Reached when the text is no known abbreviation; it may still be one of the table's codes,
    // already translated.
    for (const CodigoDescricao& e : kEspecies)
        if (texto == QString::fromUtf8(e.descricao.data(), qsizetype(e.descricao.size())))
            return texto;
    throw EDARoBoleto(QStringLiteral("Espécie de documento informada incorretamente!"));
}

} // namespace

// The generic headers, upper-cased.
QString TDARoBancoSafra::GerarRegistroHeader240(int NumeroRemessa)
{
    // The counters belong to one file. Without this reset a second remittance from the same object
    // would continue the numbering and totals of the first.
    fSequencia = 0;
    for (int i = 0; i < 4; ++i) {
        fQuantidade[i] = 0;
        fValor[i] = Currency();
    }
    fNumeroRemessa = NumeroRemessa;
    return TDARoBancoClass::GerarRegistroHeader240(NumeroRemessa).toUpper();
}

QString TDARoBancoSafra::DocumentoHeader240(bool) { return DocumentoMaiusculo(Cedente().CNPJCPF()); }

// Agency AG, account CT and its digit CD.
void TDARoBancoSafra::ContaHeader240(RegistroHeader240& registro, bool lote)
{
    const TDARoCedente& ced = Cedente();
    // The account block has the same shape in both headers but sits one column further right in
    // the batch header: the agency takes 53 to 57 in the file header and 54 to 58 in the batch.
    const int d = lote ? 1 : 0;
    registro.brancos(33 + d, 52 + d)
        .campo(53 + d, 57 + d, PadRight(ced.Agencia(), 5, u'0'))
        .brancos(58 + d, 58 + d)
        .campo(59 + d, 70 + d, PadLeft(ced.Conta(), 12, u'0'))
        .campo(71 + d, 71 + d, PadLeft(ced.ContaDigito(), 1))
        .brancos(72 + d, 72 + d);
}

// The batch header ends with the credit date L, zeros without one.
void TDARoBancoSafra::FinalHeader240(RegistroHeader240& registro, bool lote)
{
    if (lote)
        registro.dataOuZeros(200, 207, DARoBoleto().DataCreditoLanc(), QStringLiteral("ddmmyyyy")).brancos(208, 240);
    else
        registro.campo(167, 171, QStringLiteral("01600")).brancos(172, 240);
}

QString TDARoBancoSafra::NomeBancoHeader240() { return QStringLiteral("BANCO SAFRA S/A"); }

// The credit date L, zeros without one.
QString TDARoBancoSafra::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    // Everything that can be rejected here is checked before the first record is built, and the
    // members are updated only at the end. A title that throws therefore leaves the sequence and
    // totals as they were.
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    const TDARoSacadoAvalista& avalista = sacado.SacadoAvalista();
    const QString movimento = Movimento240(ATitulo.OcorrenciaOriginal().Tipo());
    // An entry carries payer and guarantor data in segment Q, so their person types are mandatory
    // only then; other movements send segment P alone.
    const bool entrada = movimento == u"01";
    const bool versao60 = fpLayoutVersaoLote == 60;
    const auto semRegra = [&](const QString& campo, const QString& valor) {
        return EDARoBoleto(QString::fromUtf8("Título %1: a remessa CNAB 240 do Banco Safra não tem código para %2 %3")
                               .arg(ATitulo.NumeroDocumento(), campo, valor));
    };

    const QString tipoSacado = registros::TipoPessoa240(sacado.Pessoa());
    if (entrada && tipoSacado.isEmpty())
        throw semRegra(QStringLiteral("o tipo de pessoa do sacado"), NomeValor(sacado.Pessoa()));
    // "0" stands for no guarantor, and an empty document is what marks its absence.
    QString tipoAvalista = QStringLiteral("0");
    if (!avalista.CNPJCPF().isEmpty()) {
        tipoAvalista = registros::TipoPessoa240(avalista.Pessoa());
        if (entrada && tipoAvalista.isEmpty())
            throw semRegra(QStringLiteral("o tipo de pessoa do sacador/avalista"), NomeValor(avalista.Pessoa()));
    }
    const QString especie = Especie240(ATitulo.EspecieDoc());
    const int indice = registros::IndiceCaracTitulo240(ced.CaracTitulo());
    // Outside version 60 the kind of collection is written at position 61, so it must have an
    // index. Version 60 uses that position for who issues the slip and tolerates an index below
    // zero.
    if (!versao60 && indice < 0)
        throw semRegra(QString::fromUtf8("a característica da cobrança"), NomeValor(ced.CaracTitulo()));
    QString codigoDesconto;
    switch (ATitulo.TipoDesconto()) {
    case tdNaoConcederDesconto: codigoDesconto = QStringLiteral("0"); break;
    case tdValorFixoAteDataInformada: codigoDesconto = QStringLiteral("1"); break;
    case tdPercentualAteDataInformada: codigoDesconto = QStringLiteral("2"); break;
    // Only the three discount types above have a code; another type stops the title instead of
    // being sent as no discount.
    default: throw semRegra(QStringLiteral("o tipo de desconto"), NomeValor(ATitulo.TipoDesconto()));
    }

    const QString ag = PadRight(ced.Agencia(), 5, u'0');
    const QString ct = PadLeft(ced.Conta(), 12, u'0');
    const QString cd = PadLeft(ced.ContaDigito(), 1);
    const DateDays vencimento = ATitulo.Vencimento();

    // A positive interest value drives all three fields. Without it the code is "3" and the date
    // is zeros, whatever code the title holds; with it, a blank code becomes "1".
    const bool comJuros = ATitulo.ValorMoraJuros() > Currency();
    const QString codigoJuros = !comJuros ? QStringLiteral("3")
                                : ATitulo.CodigoMora().isEmpty() ? QStringLiteral("1")
                                                                 : ATitulo.CodigoMora();
    const QString dataJuros = comJuros && !ATitulo.DataMoraJuros().isNull() ? DataRegistro(ATitulo.DataMoraJuros(), true)
                                                                           : QStringLiteral("00000000");
    // Code "2" leaves the formatting to DefineValorMoraJuros. Other codes write the amount in
    // cents over 15 digits, so 1.50 becomes 000000000000150.
    const QString valorJuros = codigoJuros == u"2" ? DefineValorMoraJuros(15, ATitulo)
                                                   : IntToStrZero(AmountToCents(ATitulo.ValorMoraJuros()), 15);
    // A date is sent only together with a positive discount value; a date left on a title without
    // discount is written as zeros.
    const QString dataDesconto = ATitulo.ValorDesconto() > Currency() && !ATitulo.DataDesconto().isNull()
                                     ? DataRegistro(ATitulo.DataDesconto(), true)
                                     : QStringLiteral("00000000");
    // The protest instruction of the record; the title keeps its own.
    QString instrucao1 = QStringLiteral("3");
    QString diasProtesto = QStringLiteral("00");
    // Both a protest date and a positive number of days are needed; otherwise the record keeps "3"
    // and "00". An instruction outside the accepted list is replaced according to how the days are
    // counted: "3" with diCorridos becomes "1", with diUteis "2", and with anything else "0".
    if (!ATitulo.DataProtesto().isNull() && ATitulo.DiasDeProtesto() > 0) {
        instrucao1 = ATitulo.Instrucao1();
        static const QStringList kProprias = {"1", "2", "4", "5", "8", "9"};
        if (!kProprias.contains(instrucao1))
            instrucao1 = ATitulo.TipoDiasProtesto() == diCorridos ? QStringLiteral("1")
                         : ATitulo.TipoDiasProtesto() == diUteis  ? QStringLiteral("2")
                                                                  : QStringLiteral("0");
        diasProtesto = PadLeft(QString::number(ATitulo.DiasDeProtesto()), 2, u'0');
    }
    // Days from the due date to the write-off date: due on the 10th and written off on the 25th
    // gives 15. A title without a write-off date sends 0.
    const int64_t diasBaixa = ATitulo.DataBaixa() > DateDays() ? DaysBetween(vencimento, ATitulo.DataBaixa()) : 0;

    // Numbering runs on a local copy, which inicio advances by reference for each segment. The
    // first entry title takes 1, 2 and 3, and the next title's segment P takes 4.
    int sequencia = fSequencia;
    const auto inicio = [&](Registro& r, const QString& segmento) {
        // "00013" fills two fields at once: batch 0001 in columns 4 to 7 and record type 3, a
        // detail, in column 8. The return reader tests that same column.
        r.num(1, 3, fpNumero).campo(4, 8, QStringLiteral("00013"))
            .num(9, 13, ++sequencia, QStringLiteral("Número do registro no lote"))
            .campo(14, 14, segmento)
            .brancos(15, 15)
            .campo(16, 17, movimento);
    };

    Registro p(240);
    inicio(p, QStringLiteral("P"));
    p.campo(18, 22, ag)
        .alfaEsq(23, 23, ced.AgenciaDigito())
        .campo(24, 35, ct)
        .campo(36, 36, cd)
        .brancos(37, 37)
        .alfa(38, 57, ATitulo.NossoNumero())
        .alfaEsq(58, 58, ATitulo.Carteira())
        .campo(59, 59, ced.TipoCarteira() == tctRegistrada ? QStringLiteral("1") : QStringLiteral("2"))
        .campo(60, 60, ced.TipoDocumento() == 2 ? QStringLiteral("2") : QStringLiteral("1"));
    // Columns 61 and 62 change meaning with the batch layout version: issuer and distributor of
    // the slip in version 60, kind of collection and a fixed "2" otherwise.
    if (versao60)
        p.campo(61, 61, ced.ResponEmissao() == tbBancoEmite ? QStringLiteral("1") : QStringLiteral("2"))
            .campo(62, 62, ced.IdentDistribuicao() == tbBancoDistribui ? QStringLiteral("1") : QStringLiteral("2"));
    else
        p.campo(61, 61, registros::CodigoCaracTitulo240(indice)).campo(62, 62, QStringLiteral("2"));
    // The document number falls back to the our-number, so a title without one can still be
    // identified by this field.
    p.alfa(63, 77, ATitulo.NumeroDocumento().isEmpty() ? ATitulo.NossoNumero() : ATitulo.NumeroDocumento())
        .data(78, 85, vencimento, QStringLiteral("ddmmyyyy"))
        .valor(86, 100, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .campo(101, 105, ag)
        .brancos(106, 106)
        .campo(107, 108, especie)
        .campo(109, 109, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .data(110, 117, ATitulo.DataDocumento(), QStringLiteral("ddmmyyyy"))
        .alfa(118, 118, codigoJuros)
        .campo(119, 126, dataJuros)
        .campo(127, 141, valorJuros, QStringLiteral("Valor de mora/juros"))
        .campo(142, 142, codigoDesconto)
        .campo(143, 150, dataDesconto)
        .valor(151, 165, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(196, 220, ATitulo.SeuNumero())
        .alfaEsq(221, 221, instrucao1)
        .campo(222, 223, diasProtesto.left(2))
        .alfaEsq(224, 224, ATitulo.Instrucao2().trimmed())
        .num(225, 227, diasBaixa, QStringLiteral("Dias para baixa"))
        .campo(228, 229, QStringLiteral("09"))
        .zeros(230, 239)
        .brancos(240, 240);
    QString linhas = p.fechar();

    if (entrada) {
        // The postal code is split over two fields after its punctuation is dropped: "01310-100"
        // gives "01310" and "100".
        const QString cep = OnlyNumber(sacado.CEP());
        Registro q(240);
        inicio(q, QStringLiteral("Q"));
        q.campo(18, 18, tipoSacado)
            .codigo(19, 33, DocumentoMaiusculo(sacado.CNPJCPF()))
            .alfa(34, 73, sacado.NomeSacado().trimmed())
            .alfa(74, 113, sacado.Logradouro() + u' ' + sacado.Numero() + u' ' + sacado.Complemento())
            .alfa(114, 128, sacado.Bairro().trimmed())
            .codigo(129, 133, cep.left(5))
            .codigo(134, 136, cep.mid(5, 3))
            .alfa(137, 151, sacado.Cidade().trimmed())
            .alfa(152, 153, sacado.UF())
            .campo(154, 154, tipoAvalista)
            .codigo(155, 169, avalista.CNPJCPF())
            .alfa(170, 209, avalista.NomeAvalista())
            .num(210, 212, fpNumero)
            .alfa(213, 232, ATitulo.NossoNumero())
            .brancos(233, 240);

        // The fine's code, date and value go together: without a fine, column 66 is "0" and the
        // other two are zeros.
        const bool comMulta = ATitulo.PercentualMulta() > Currency();
        Registro r(240);
        inicio(r, QStringLiteral("R"));
        r.campo(18, 18, QStringLiteral("0"))
            .zeros(19, 41)
            .campo(42, 42, QStringLiteral("0"))
            .zeros(43, 65)
            .campo(66, 66, !comMulta ? QStringLiteral("0") : ATitulo.MultaValorFixo() ? QStringLiteral("1") : QStringLiteral("2"));
        if (comMulta)
            r.data(67, 74, ATitulo.DataMulta(), QStringLiteral("ddmmyyyy"))
                .valor(75, 89, ATitulo.PercentualMulta(), QStringLiteral("Percentual da multa"));
        else
            r.zeros(67, 89);
        // A title with fewer than two messages is fine, since value() yields an empty string for a
        // missing entry where at() would not tolerate it.
        r.brancos(90, 99)
            .alfa(100, 139, ATitulo.Mensagem().value(0))
            .alfa(140, 179, ATitulo.Mensagem().value(1))
            .brancos(180, 240);
        // Line breaks go between the records and not after the last one, so the returned text ends
        // without one.
        linhas += kCRLF + q.fechar() + kCRLF + r.fechar();
    }

    // Counted only once the title's segments are all built.
    fSequencia = sequencia;
    // A negative index, possible only with version 60, would fall outside the arrays. Such a title
    // still advances the record sequence but enters none of the totals by kind.
    if (indice >= 0) {
        ++fQuantidade[indice];
        fValor[indice] += ATitulo.ValorDocumento();
    }
    return linhas;
}

// Changes no counter itself and depends on the titles having been written already: it passes on
// the last record number and the four counts and values gathered since the header.
QString TDARoBancoSafra::GerarRegistroTrailler240(QStringList&)
{
    return registros::Trailers240PorCarteira(fpNumero, fSequencia, fQuantidade, fValor);
}

// Works in two stages: the file header first, for the bank, the file data and the cedente, then
// the detail records, which replace the contents of the title list.
void TDARoBancoSafra::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));
    // The default of -1 matches no bank number, so a header whose first three columns are not a
    // number is refused like another bank's file, before the boleto is changed.
    if (header.inteiro(1, 3, -1) != fpNumero)
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome));
    boleto.SetDataArquivo(header.data(144, 151, QStringLiteral("DDMMYYYY")));
    boleto.SetNumeroArquivo(int(header.inteiro(158, 163, 0)));
    const QString cnpjCpf = DocumentoMaiusculo(header.texto(19, 32));
    QString codigo = header.texto(33, 41);
    // Drops the zero padding but keeps at least one character: "000012345" becomes "12345" and
    // "000000000" becomes "0".
    while (codigo.size() > 1 && codigo.startsWith(u'0'))
        codigo.remove(0, 1);
    codigo = codigo.trimmed();
    // Must stay ahead of the block below, which may overwrite the cedente with the file's own
    // data; afterwards the check would compare the file with itself.
    ValidarDadosRetorno(QString(), QString(), false, cnpjCpf);
    if (boleto.LeCedenteRetorno()) {
        // Only "1" means an individual; another digit or an unreadable column counts as a company.
        ced.SetTipoInscricao(header.inteiro(18, 18, 0) == 1 ? pFisica : pJuridica);
        TDARoCedenteDoRetorno dados;
        dados.nome = header.aparado(73, 102);
        dados.cnpjCpf = cnpjCpf;
        dados.agencia = header.aparado(53, 57);
        dados.agenciaDigito = header.aparado(58, 58);
        dados.conta = header.aparado(59, 70);
        dados.contaDigito = header.aparado(71, 71);
        TomarCedenteDoRetorno(ced, dados);
        ced.SetConvenio(codigo);
    }

    TListadeBoletos& lista = boleto.ListadeBoletos();
    lista.Clear();
    TDARoTitulo* titulo = nullptr;
    // Starts after the file header and stops before the last line, the file trailer: with five
    // lines, i runs from 1 to 3. The column 8 test then skips the batch header and trailer.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const LinhaRetorno linha(ARetorno.at(i));
        if (linha.trecho(8, 8) != u"3")
            continue;
        const QString segmento = linha.texto(14, 14);
        // Segment T opens a title, and the U that follows completes it through the pointer kept
        // here. A U that comes before the first T has no title to fill and is ignored.
        if (segmento == u"T") {
            TDARoTitulo& t = boleto.CriarTituloNaLista();
            titulo = &t;
            LerCamposSegmentoT(linha, t);
            // The width follows the configured maximum: with a maximum of 9, columns 38 to 46 are
            // read.
            t.SetNossoNumero(linha.texto(38, 37 + fpTamanhoMaximoNossoNum));
            // Must precede the reading of the reasons, because the callback below looks each
            // reason up under the occurrence type set here.
            t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0))));
            LerMotivosSegmentoT(linha, t, [&](const QString& motivo) {
                return CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo(), StrToIntDef(motivo.trimmed(), 0));
            });
        } else if (segmento == u"U" && titulo) {
            LerSegmentoU(linha, *titulo, TDARoValorPagoSegmentoU::PagoERecebido, TDARoDatasSegmentoU::SeInformadas);
        }
    }
}

} // namespace orlavo
