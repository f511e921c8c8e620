// Banese CNAB 240: file and batch headers, segments P, Q and R of each title
// (all three numbered with the title's sequence), the trailers and the
// return reader.
#include "slips/banks/DARoBancoBanese.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoRegistrosComuns.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoHeader240.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

// Writes Banese's CNAB 240 remittance and reads its return. GerarRegistroHeader240 clears the
// counters and leaves the headers to the base class, whose parts are replaced by the overrides
// here; each title then adds three records and its amount to the counters, and
// GerarRegistroTrailler240 writes the totals and clears them again. The calls must therefore run
// in the order header, titles, trailer on the same object. In the return a segment T creates a
// title, and the U and W segments after it complete that title.
const QString kDDMMYYYY = QStringLiteral("ddmmyyyy");

// Check digit fields have one position: an empty digit becomes 0 and a longer text keeps its first
// character.
QString UmDigito(const QString& texto) { return texto.isEmpty() ? QStringLiteral("0") : texto.left(1); }

Registro Segmento(int sequencia, QChar letra)
{
    return registros::Segmento240(47, sequencia, letra, QStringLiteral("01"));
}

// A date written as ddmmyyyy read from its day, month and the last two
// digits of its year; none when the three pairs are all "00".
std::optional<DateDays> DataDePares(const LinhaRetorno& l, int dia, int mes, int ano)
{
    // The century is skipped, so the year position passed in is that of its last two digits:
    // 05032024 at 192, read with 192, 194 and 198, gives 050324. Zeros are caught before the
    // conversion because they are no date.
    const QString texto = l.texto(dia, dia + 1) + l.texto(mes, mes + 1) + l.texto(ano, ano + 1);
    if (texto == u"000000")
        return std::nullopt;
    return LinhaRetorno(texto).data(1, 6, QStringLiteral("DDMMYY"));
}

} // namespace

QString TDARoBancoBanese::GerarRegistroHeader240(int NumeroRemessa)
{
    // Cleared before the headers are made, so totals of a remittance that never reached its
    // trailer do not enter this one.
    fQtRegLote = 0;
    fRegLote = 0;
    fValorTotalDocs = Currency();
    return TDARoBancoClass::GerarRegistroHeader240(NumeroRemessa);
}

QString TDARoBancoBanese::DocumentoHeader240(bool) { return OnlyAlphaNum(Cedente().CNPJCPF()); }

void TDARoBancoBanese::ContaHeader240(RegistroHeader240& registro, bool lote)
{
    const TDARoCedente& ced = Cedente();
    // The batch header holds the same fields one position further right: the agency is at 53-57 in
    // the file header and at 54-58 in the batch header.
    const int d = lote ? 1 : 0;
    registro.codigo(33 + d, 52 + d, ced.Convenio())
        .codigo(53 + d, 57 + d, OnlyNumber(ced.Agencia()))
        .campo(58 + d, 58 + d, UmDigito(ced.AgenciaDigito()))
        .codigo(59 + d, 70 + d, ced.Conta())
        .campo(71 + d, 71 + d, UmDigito(ced.ContaDigito()))
        .brancos(72 + d, 72 + d);
}

int TDARoBancoBanese::VersaoHeader240(bool lote) { return lote ? 60 : 101; }

void TDARoBancoBanese::FinalHeader240(RegistroHeader240& registro, bool lote)
{
    if (lote) {
        TDARoBancoClass::FinalHeader240(registro, lote);
        return;
    }
    registro.zeros(167, 171)
        .brancos(172, 191)
        .alfaEsq(192, 211, DARoBoleto().Homologacao() ? QStringLiteral("REMESSA-TESTE") : QStringLiteral("REMESSA-PRODUCAO"))
        .brancos(212, 240);
}

// The batch header right-aligns the assignor's name.
QString TDARoBancoBanese::NomeCedenteHeader240(bool lote)
{
    return lote ? PadLeft(Cedente().Nome(), 30) : Cedente().Nome();
}

QString TDARoBancoBanese::NomeBancoHeader240() { return QStringLiteral("BANESE"); }

QString TDARoBancoBanese::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    // The layout writes every title as a registration: another command would
    // reach the bank as a new entry.
    if (ATitulo.OcorrenciaOriginal().Tipo() != toRemessaRegistrar)
        throw EDARoBoleto(QString::fromUtf8("Título %1: a remessa CNAB 240 do Banese só registra títulos; envie "
                                            "baixas e alterações pela remessa CNAB 400")
                              .arg(ATitulo.NumeroDocumento().trimmed()));

    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    const TDARoSacadoAvalista& avalista = sacado.SacadoAvalista();
    // Stored in fRegLote only after the three segments are filled in, so a title refused while
    // they are being filled does not use up a number.
    const int sequencia = fRegLote + 1;
    const DateDays vencimento = ATitulo.Vencimento();

    const QString digitos = OnlyNumber(ATitulo.NossoNumero());
    const QString nossoNumero =
        ATitulo.NossoNumero().trimmed().isEmpty() ? QString(20, u'0') : digitos.mid(2, 17).rightJustified(20, u'0');
    // The title's own interest code wins. Without one, 1 goes with a positive interest value and 3
    // with none; the amount and date below follow the value, not this code.
    QString codigoJuros = ATitulo.CodigoMora().left(1);
    if (codigoJuros.isEmpty())
        codigoJuros = ATitulo.ValorMoraJuros() > Currency() ? QStringLiteral("1") : QStringLiteral("3");
    const bool comJuros = ATitulo.ValorMoraJuros() > Currency();
    const bool comDesconto = ATitulo.ValorDesconto() > Currency();
    const bool protesta = !ATitulo.DataProtesto().isNull() && ATitulo.DiasDeProtesto() > 0;
    const DateDays baixa = ATitulo.DataBaixa();
    // These two conditions choose positions 224-227. Position 224 is 2 only when a protest falls
    // after the due date and no write-off does. The term is the days from due date to write-off,
    // 30 for 10 March to 9 April, or 060 without a later write-off.
    const bool baixaDepois = !baixa.isNull() && baixa > vencimento;
    const bool semProtestoDepois = ATitulo.DataProtesto().isNull() || ATitulo.DataProtesto() <= vencimento;
    const QString seuNumero = ATitulo.SeuNumero().isEmpty() ? ATitulo.NumeroDocumento() : ATitulo.SeuNumero();

    Registro p = Segmento(sequencia, u'P');
    p.codigo(18, 22, OnlyNumber(ced.Agencia()))
        .campo(23, 23, UmDigito(ced.AgenciaDigito()))
        .codigo(24, 35, ced.Conta())
        .campo(36, 36, UmDigito(ced.ContaDigito()))
        .brancos(37, 37)
        .campo(38, 57, nossoNumero)
        .campo(58, 62, QStringLiteral("11122"))
        .alfa(63, 77, ATitulo.NumeroDocumento())
        .data(78, 85, vencimento, kDDMMYYYY)
        .valor(86, 100, ATitulo.ValorDocumento(), QString::fromUtf8("Valor do título"))
        .zeros(101, 105)
        .brancos(106, 106)
        .campo(107, 108, BaneseTabelas::EspecieRemessa240(ATitulo.EspecieDoc()))
        .campo(109, 109, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .data(110, 117, ATitulo.DataDocumento(), kDDMMYYYY)
        .campo(118, 118, codigoJuros);
    // A date is written only beside a positive interest value; interest without a date goes out
    // with zeros instead of refusing the title. The discount below works the same way.
    if (comJuros && !ATitulo.DataMoraJuros().isNull())
        p.data(119, 126, ATitulo.DataMoraJuros(), kDDMMYYYY);
    else
        p.zeros(119, 126);
    p.valor(127, 141, comJuros ? ATitulo.ValorMoraJuros() : Currency(), QStringLiteral("Valor de mora/juros"))
        .campo(142, 142, comDesconto ? QStringLiteral("1") : QStringLiteral("0"));
    if (comDesconto && !ATitulo.DataDesconto().isNull())
        p.data(143, 150, ATitulo.DataDesconto(), kDDMMYYYY);
    else
        p.zeros(143, 150);
    p.valor(151, 165, comDesconto ? ATitulo.ValorDesconto() : Currency(), QStringLiteral("Valor do desconto"))
        .valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .codigo(196, 220, seuNumero)
        .campo(221, 221, protesta ? QStringLiteral("1") : QStringLiteral("3"))
        .codigo(222, 223, protesta ? QString::number(ATitulo.DiasDeProtesto()) : QStringLiteral("00"))
        .campo(224, 224, semProtestoDepois || baixaDepois ? QStringLiteral("1") : QStringLiteral("2"))
        .codigo(225, 227, baixaDepois ? QString::number(DaysBetween(vencimento, baixa)) : QStringLiteral("060"))
        .campo(228, 229, QStringLiteral("09"))
        .zeros(230, 239)
        .campo(240, 240, QStringLiteral("1"));

    QString tipoAvalista = QStringLiteral("0");
    // Here the guarantor's name decides whether there is one, while the CNAB 400 detail goes by
    // the document number. Any kind but a company becomes 1.
    if (!avalista.NomeAvalista().isEmpty())
        tipoAvalista = avalista.Pessoa() == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
    Registro q = Segmento(sequencia, u'Q');
    q.campo(18, 18, sacado.Pessoa() == pJuridica ? QStringLiteral("2") : QStringLiteral("1"))
        .codigo(19, 33, OnlyAlphaNum(sacado.CNPJCPF()).toUpper())
        .alfaEsq(34, 73, sacado.NomeSacado())
        .alfaEsq(74, 113, EnderecoSegmentoQ(sacado))
        .alfaEsq(114, 128, sacado.Bairro())
        .codigo(129, 136, OnlyNumber(sacado.CEP()))
        .alfaEsq(137, 151, sacado.Cidade())
        .alfaEsq(152, 153, sacado.UF())
        .campo(154, 154, tipoAvalista)
        .codigo(155, 169, OnlyAlphaNum(avalista.CNPJCPF()).toUpper())
        .alfaEsq(170, 209, avalista.NomeAvalista())
        .zeros(210, 232)
        .brancos(233, 240);

    const bool comMulta = ATitulo.PercentualMulta() > Currency();
    // Segment R is written even without a fine, because the record count adds three for each
    // title.
    Registro r = Segmento(sequencia, u'R');
    r.zeros(18, 65);
    // PercentualMulta carries the fine in both forms, and the type at 66 tells a fixed value from
    // a percentage. Without a fine date the day after the due date is used: due on 10 March gives
    // 11 March.
    if (comMulta)
        r.campo(66, 66, ATitulo.MultaValorFixo() ? QStringLiteral("1") : QStringLiteral("2"))
            .data(67, 74, ATitulo.DataMulta().isNull() ? vencimento.addDays(1) : ATitulo.DataMulta(), kDDMMYYYY)
            .valor(75, 89, ATitulo.PercentualMulta(), QStringLiteral("Percentual de multa"));
    else
        r.zeros(66, 89);
    r.brancos(90, 199).zeros(200, 228).brancos(229, 230).zeros(231, 231).brancos(232, 240);

    // The three segments return as one text, so a title is one entry in the remittance list but
    // three records in fQtRegLote. The trailer relies on this difference.
    fRegLote = sequencia;
    fValorTotalDocs += ATitulo.ValorDocumento();
    fQtRegLote += 3;
    return p.fechar() + QStringLiteral("\r\n") + q.fechar() + QStringLiteral("\r\n") + r.fechar();
}

QString TDARoBancoBanese::GerarRegistroTrailler240(QStringList& ARemessa)
{
    // The batch count adds the batch header and trailer to the segments, the file count also the
    // file header and trailer. Both headers share one list entry, so the titles are the list size
    // less one. Two titles give 6 segments, 8 batch records, 10 file records and a list of 3.
    Registro l(240);
    l.num(1, 3, fpNumero).campo(4, 8, QStringLiteral("00015"))
        .brancos(9, 17)
        .num(18, 23, fQtRegLote + 2, QStringLiteral("Registros do lote"))
        .num(24, 29, int64_t(ARemessa.size()) - 1, QString::fromUtf8("Quantidade de títulos"))
        .valor(30, 46, fValorTotalDocs, QString::fromUtf8("Valor total dos títulos"))
        .zeros(47, 115)
        .brancos(116, 240);
    Registro a(240);
    a.num(1, 3, fpNumero).campo(4, 8, QStringLiteral("99999"))
        .brancos(9, 17)
        .campo(18, 23, QStringLiteral("000001"))
        .num(24, 29, fQtRegLote + 4, QStringLiteral("Registros do arquivo"))
        .zeros(30, 35)
        .brancos(36, 240);
    // Cleared only after both records have taken their values; RegLote(), QtRegLote() and
    // ValorTotalDocs() return zero from here on.
    fQtRegLote = 0;
    fValorTotalDocs = Currency();
    fRegLote = 0;
    return l.fechar() + QStringLiteral("\r\n") + a.fechar();
}

void TDARoBancoBanese::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));
    if (header.trecho(1, 3) != u"047")
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome, TDARoRedacaoOutroBanco::Junto));

    const QString nome = header.aparado(73, 102);
    const QString agencia = header.aparado(53, 57);
    const QString conta = header.aparado(59, 63);
    const QString contaDigito = header.texto(64, 64);
    boleto.SetNumeroArquivo(int(header.inteiro(158, 163, 0)));
    const LinhaRetorno lote(ARetorno.value(1));
    // The dates come from the batch header, the second line; zeros there leave the earlier value
    // as it was.
    if (const std::optional<DateDays> d = DataDePares(lote, 192, 194, 198))
        boleto.SetDataArquivo(*d);
    if (const std::optional<DateDays> d = DataDePares(lote, 200, 202, 206))
        boleto.SetDataCreditoLanc(*d);
    // The width follows the type the assignor has now, not the type in the file: the last 14
    // characters for a company, 11 otherwise. The type is updated from the file only further down.
    const QString cnpjCpf = ced.TipoInscricao() == pJuridica ? lote.aparado(19, 33).right(14) : lote.aparado(23, 33).right(11);

    // Called before TomarCedenteDoRetorno, while the assignor still holds its configured data. The
    // file number and dates are already set by then.
    ValidarDadosRetorno(agencia, conta + contaDigito, true, cnpjCpf);
    if (boleto.LeCedenteRetorno()) {
        TDARoCedenteDoRetorno dados;
        dados.nome = nome;
        dados.cnpjCpf = cnpjCpf;
        dados.agencia = agencia;
        dados.agenciaDigito = QStringLiteral("0");
        dados.conta = conta;
        dados.contaDigito = contaDigito;
        dados.codigoCedente = conta + contaDigito;
        TomarCedenteDoRetorno(ced, dados);
        ced.SetTipoInscricao(lote.inteiro(18, 18, 0) == 1 ? pFisica : pJuridica);
    }

    boleto.ListadeBoletos().Clear();
    // Points to the title of the latest segment T. It stays null until the first one, so a U or W
    // with no T before it is skipped.
    TDARoTitulo* atual = nullptr;
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const LinhaRetorno linha(ARetorno.at(i));
        const QString segmento = linha.texto(14, 14);
        if (segmento == u"T") {
            TDARoTitulo& t = boleto.CriarTituloNaLista();
            atual = &t;
            t.SetSeuNumero(linha.aparado(106, 130));
            t.SetNumeroDocumento(linha.texto(59, 69));
            const QString codigo = linha.texto(16, 17);
            const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0)));
            t.OcorrenciaOriginal().SetTipo(tipo);
            t.Sacado().SetNomeSacado(linha.texto(149, 188));
            if (const std::optional<DateDays> d = DataDePares(linha, 74, 76, 80))
                t.SetVencimento(*d);
            t.SetValorDocumento(linha.valor(82, 96));
            t.SetValorDespesaCobranca(linha.valor(199, 213));
            t.SetNossoNumero(linha.texto(42, 56));
            t.SetCarteira(linha.texto(40, 41));
            if (codigo == u"06" || codigo == u"09" || codigo == u"17") {
                t.SetCodigoLiquidacao(linha.texto(214, 215));
                t.SetCodigoLiquidacaoDescricao(CodigoLiquidacao_Descricao(int(linha.codigoLivre(214, 215, 0))));
                const int64_t forma = linha.codigoLivre(216, 217, 0);
                t.Liquidacao().SetFormaPagto(forma == 1   ? QStringLiteral("Dinheiro")
                                             : forma == 2 ? QStringLiteral("Cheque")
                                                          : QString());
            }
            // Runs after the our-number is set because it falls back on it. 000 counts as missing
            // and is replaced, while ABC converts to the default -1 and is kept. The document
            // number is replaced along with it.
            if (t.SeuNumero().isEmpty() || StrToInt64Def(t.SeuNumero(), -1) == 0) {
                t.SetSeuNumero(t.NossoNumero());
                t.SetNumeroDocumento(t.NossoNumero());
            }
            // Positions 214-215 hold a reason for these codes but the settlement channel for 06,
            // 09 and 17. Zero means no reason and is not stored.
            if (codigo == u"02" || codigo == u"03" || codigo == u"26" || codigo == u"30") {
                const int64_t motivo = linha.codigoLivre(214, 215, 0);
                if (motivo != 0) {
                    t.MotivoRejeicaoComando().append(QString::number(motivo));
                    t.DescricaoMotivoRejeicaoComando().append(CodMotivoRejeicaoToDescricao(tipo, int(motivo)));
                }
            }
            const int64_t banco = linha.inteiro(97, 99, -1);
            t.Liquidacao().SetBanco(banco == 0 ? 104 : int(banco));
            t.Liquidacao().SetAgencia(linha.texto(100, 104));
            t.Liquidacao().SetOrigem(QString());
        } else if (segmento == u"U" && atual) {
            // The test reads the day, month and first two year digits, enough to tell zeros from a
            // date; 05032024 is tested as 050320. Zeros leave the date unset.
            if (linha.inteiro(138, 143, 0) != 0)
                atual->SetDataOcorrencia(linha.data(138, 145, QStringLiteral("DDMMYYYY")));
            if (linha.inteiro(146, 151, 0) != 0)
                atual->SetDataCredito(linha.data(146, 153, QStringLiteral("DDMMYYYY")));
            LerValoresSegmentoU(linha, *atual, TDARoValorPagoSegmentoU::PagoERecebido);
        } else if (segmento == u"W" && atual) {
            // The reason is converted before anything is appended, so a failure here leaves both
            // lists unchanged. The index plus one is the line number counted from 1.
            const int motivo = int(InteiroEstrito(linha, int(i) + 1, 29, 30, QString::fromUtf8("Motivo da rejeição")));
            atual->MotivoRejeicaoComando().append(linha.texto(29, 30));
            // The text is looked up by the occurrence code of this segment, not by the type stored
            // from segment T.
            atual->DescricaoMotivoRejeicaoComando().append(
                CodMotivoRejeicaoToDescricao(CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0))), motivo));
        }
    }
}

} // namespace orlavo
