// Caixa SICOB CNAB 240: file and batch headers, segments P, Q and R of each
// title, the trailers and the return reader.
#include "slips/banks/DARoBancoCaixaSicob.h"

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

// Separates records held in one list entry. The last record of such an entry has no line break
// after it.
const QString kCRLF = QStringLiteral("\r\n");

QString DocumentoMaiusculo(const QString& documento) { return OnlyAlphaNum(documento).toUpper(); }

QString Especie240(const QString& especie)
{
    // Codes are compared as whole texts, so "DM" and "DMI" are separate entries. One that is not
    // listed becomes "99", where the CNAB 400 table falls back to "00".
    static constexpr CodigoDescricao kEspecies[] = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},
        {"LC", "07"},  {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},
        {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"},
        {"ND", "19"},  {"AP", "20"},  {"ME", "21"},  {"PC", "22"},
    };
    return DescricaoDoCodigo(kEspecies, QStringView(especie), QStringLiteral("99"));
}

QString Movimento240(TDARoTipoOcorrencia tipo)
{
    // Types without a case go out as "01". The result is repeated at 16 to 17 of segments P, Q and
    // R of the title.
    switch (tipo) {
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaConcederDesconto: return QStringLiteral("07");
    case toRemessaCancelarDesconto: return QStringLiteral("08");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case toRemessaDispensarJuros: return QStringLiteral("31");
    default: return QStringLiteral("01");
    }
}

QString TipoPessoa(TDARoPessoa pessoa)
{
    // The empty text for any other value is a signal, not a code: GerarRegistroTransacao240 tests
    // for it and refuses the title.
    switch (pessoa) {
    case pFisica: return QStringLiteral("1");
    case pJuridica: return QStringLiteral("2");
    case pOutras: return QStringLiteral("9");
    default: return {};
    }
}

// A date of the segments: the date when set, else the day after the due date.
QString DataOuDiaSeguinte(DateDays data, DateDays vencimento)
{
    // A title due on 31 January with no date of its own gets 1 February, the first day it is
    // overdue. Interest in segment P and the fine in segment R both rely on this.
    return DataRegistro(data > DateDays() ? data : vencimento.addDays(1), true);
}

} // namespace

QString TDARoCaixaEconomicaSICOB::DocumentoHeader240(bool lote)
{
    const QString documento = DocumentoMaiusculo(Cedente().CNPJCPF());
    return lote ? documento : PadRight(documento, 14, u'0');
}

// Agency, assignor code and their check digits.
void TDARoCaixaEconomicaSICOB::ContaHeader240(RegistroHeader240& registro, bool lote)
{
    const TDARoCedente& ced = Cedente();
    // The batch header has the same account block as the file header, one position further right:
    // the agency is at 33 to 36 in the file header and at 34 to 37 in the batch header. Adding
    // this offset to every position lets one chain serve both, so a new field here needs it too.
    const int d = lote ? 1 : 0;
    registro.campo(33 + d, 36 + d, PadLeft(OnlyNumber(ced.Agencia().right(4)), 4, u'0'))
        .campo(37 + d, 47 + d, PadRight(ced.CodigoCedente(), 11, u'0'))
        .campo(48 + d, 48 + d, CalcularDVCedente(true))
        .brancos(49 + d, 52 + d)
        .campo(53 + d, 57 + d, PadLeft(OnlyNumber(ced.Agencia()), 5, u'0'))
        .campo(58 + d, 58 + d, PadLeft(ced.AgenciaDigito(), 1, u'0'))
        .campo(59 + d, 70 + d, PadLeft(ced.CodigoCedente().right(8), 12, u'0'))
        .campo(71 + d, 71 + d, CalcularDVCedente(false))
        .campo(72 + d, 72 + d, CalcularDVAgenciaConta(true));
}

int TDARoCaixaEconomicaSICOB::VersaoHeader240(bool lote) { return lote ? 20 : 30; }

void TDARoCaixaEconomicaSICOB::FinalHeader240(RegistroHeader240& registro, bool lote)
{
    // The batch header keeps the generic ending. The file header ends differently because it also
    // has to tell a test file from a production one, taken from the Homologacao setting of the
    // slip component.
    if (lote)
        TDARoBancoClass::FinalHeader240(registro, lote);
    else
        registros::FinalHeaderArquivoAmbiente240(registro, DARoBoleto().Homologacao());
}

// Derived from the display name, so changing fpNome also changes the name written in the headers.
QString TDARoCaixaEconomicaSICOB::NomeBancoHeader240() { return MaiusculasAZ(fpNome); }
QString TDARoCaixaEconomicaSICOB::ReservadoHeaderLote240() { return QStringLiteral("00"); }

QString TDARoCaixaEconomicaSICOB::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    // The position of the title in the slip list, counted from 0, fixes the record numbers. Each
    // title takes three: the first gets 1, 2 and 3, the second 4, 5 and 6. Titles must therefore
    // be generated in list order, with none skipped, or the numbering in the batch has gaps.
    const int indice = IndiceDoTitulo(DARoBoleto(), ATitulo);

    QString emissao;
    // There is no neutral code to fall back on, so an issuer without a case stops the remittance.
    // This and the person check below run before any record is built, so a refused title leaves no
    // partial segments.
    switch (ced.ResponEmissao()) {
    case tbCliEmite: emissao = QStringLiteral("22"); break;
    case tbBancoEmite: emissao = QStringLiteral("11"); break;
    case tbBancoReemite: emissao = QStringLiteral("41"); break;
    case tbBancoNaoReemite: emissao = QStringLiteral("52"); break;
    default:
        throw EDARoBoleto(QString::fromUtf8("A remessa CNAB 240 da Caixa (SICOB) não tem código para o responsável "
                                            "pela emissão %1")
                              .arg(NomeValor(ced.ResponEmissao())));
    }
    const QString tipoSacado = TipoPessoa(sacado.Pessoa());
    if (tipoSacado.isEmpty())
        throw EDARoBoleto(QString::fromUtf8("Título %1: a remessa CNAB 240 da Caixa (SICOB) exige o tipo de pessoa "
                                            "do sacado (física, jurídica ou outras)")
                              .arg(ATitulo.NumeroDocumento()));

    const QString movimento = Movimento240(ATitulo.OcorrenciaOriginal().Tipo());
    const DateDays vencimento = ATitulo.Vencimento();
    // These flags drive the type code, the date and the day count of their fields together, so a
    // type of "0" never appears beside a filled date. Protest and write-off count only when their
    // date is later than the due date, which keeps the day counts above zero.
    const bool comJuros = ATitulo.ValorMoraJuros() > Currency();
    const bool comDesconto = ATitulo.ValorDesconto() > Currency();
    const bool comMulta = ATitulo.PercentualMulta() > Currency();
    const bool protesto = ATitulo.DataProtesto() > DateDays() && ATitulo.DataProtesto() > vencimento;
    const bool baixa = !ATitulo.DataBaixa().isNull() && ATitulo.DataBaixa() > vencimento;
    const QString a5 = PadLeft(OnlyNumber(ced.Agencia()), 5, u'0');

    // Writes positions 1 to 17, which the three segments share. In CNAB 240, "00013" is batch 0001
    // followed by record type 3, a detail record. The sequence number and the segment letter are
    // what differ between calls.
    const auto inicio = [&](Registro& r, int sequencia, const QString& segmento) {
        r.num(1, 3, fpNumero).campo(4, 8, QStringLiteral("00013"))
            .num(9, 13, sequencia, QStringLiteral("Número do registro no lote"))
            .campo(14, 14, segmento)
            .brancos(15, 15)
            .campo(16, 17, movimento);
    };

    Registro p(240);
    inicio(p, 3 * indice + 1, QStringLiteral("P"));
    // The ten-character our-number and its digit fill 47 to 57 exactly. Interest without a date
    // starts the day after the due date, but a discount without one keeps zeros. With a due date
    // of 10 March, a protest on 15 March writes "1" and "05", and a write-off on 9 April writes
    // "1" and "030"; without them the pairs are "3" with "00" and "2" with "000". A title without
    // its own reference repeats the document number at 196.
    p.campo(18, 22, a5)
        .campo(23, 23, PadLeft(ced.AgenciaDigito(), 1, u'0'))
        .campo(24, 35, PadLeft(ced.CodigoCedente().right(8), 12, u'0'))
        .campo(36, 36, CalcularDVCedente(false))
        .campo(37, 37, CalcularDVAgenciaConta(false))
        .brancos(38, 46)
        .codigo(47, 57, ComporNossoNumero(ATitulo) + CalcularDigitoVerificador(ATitulo))
        .campo(58, 60, QStringLiteral("112"))
        .campo(61, 62, emissao)
        .alfa(63, 73, ATitulo.NumeroDocumento())
        .brancos(74, 77)
        .data(78, 85, vencimento, QStringLiteral("ddmmyyyy"))
        .valor(86, 100, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .campo(101, 106, QStringLiteral("000000"))
        .alfa(107, 108, Especie240(ATitulo.EspecieDoc()))
        .campo(109, 109, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .data(110, 117, ATitulo.DataDocumento(), QStringLiteral("ddmmyyyy"))
        .campo(118, 118, comJuros ? QStringLiteral("1") : QStringLiteral("0"))
        .campo(119, 126, comJuros ? DataOuDiaSeguinte(ATitulo.DataMoraJuros(), vencimento) : QStringLiteral("00000000"))
        .valor(127, 141, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"))
        .campo(142, 142, comDesconto ? QStringLiteral("1") : QStringLiteral("0"))
        .campo(143, 150, comDesconto && ATitulo.DataDesconto() > DateDays() ? DataRegistro(ATitulo.DataDesconto(), true)
                                                                           : QStringLiteral("00000000"))
        .valor(151, 165, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(196, 220, ATitulo.SeuNumero().trimmed().isEmpty() ? ATitulo.NumeroDocumento() : ATitulo.SeuNumero())
        .campo(221, 221, protesto ? QStringLiteral("1") : QStringLiteral("3"))
        .campo(222, 223, protesto ? PadLeft(QString::number(DaysBetween(vencimento, ATitulo.DataProtesto())), 2, u'0')
                                  : QStringLiteral("00"))
        .campo(224, 224, baixa ? QStringLiteral("1") : QStringLiteral("2"))
        .campo(225, 227, baixa ? PadLeft(QString::number(DaysBetween(vencimento, ATitulo.DataBaixa())), 3, u'0')
                               : QStringLiteral("000"))
        .campo(228, 229, QStringLiteral("09"))
        .brancos(230, 240);

    // The guarantor hangs from the payer, not from the title. Its document and name go into the
    // last part of segment Q.
    const TDARoSacadoAvalista& avalista = sacado.SacadoAvalista();
    Registro q(240);
    inicio(q, 3 * indice + 2, QStringLiteral("Q"));
    q.campo(18, 18, tipoSacado)
        .codigo(19, 33, DocumentoMaiusculo(sacado.CNPJCPF()))
        .alfa(34, 73, sacado.NomeSacado())
        .alfa(74, 113, sacado.Logradouro() + u' ' + sacado.Numero() + u' ' + sacado.Complemento())
        .alfa(114, 128, sacado.Bairro())
        .codigo(129, 136, OnlyNumber(sacado.CEP()))
        .alfa(137, 151, sacado.Cidade())
        .alfa(152, 153, sacado.UF())
        .campo(154, 154, tipoSacado)
        .codigo(155, 169, DocumentoMaiusculo(avalista.CNPJCPF()))
        .alfa(170, 209, avalista.NomeAvalista())
        .brancos(210, 240);

    Registro r(240);
    inicio(r, 3 * indice + 3, QStringLiteral("R"));
    // The fine is given as a percentage, type "2", and its date falls back to the day after the
    // due date. Without a fine the segment is still written, with type "0" and a zero date,
    // because the record numbers and the trailer totals count on three records per title.
    r.brancos(18, 65)
        .campo(66, 66, comMulta ? QStringLiteral("2") : QStringLiteral("0"))
        .campo(67, 74, comMulta ? DataOuDiaSeguinte(ATitulo.DataMulta(), vencimento) : QStringLiteral("00000000"))
        .valor(75, 89, ATitulo.PercentualMulta(), QStringLiteral("Percentual da multa"))
        .brancos(90, 240);
    // The three records are returned as one text, so a title takes a single entry in the
    // remittance list. GerarRegistroTrailler240 depends on that.
    return p.fechar() + kCRLF + q.fechar() + kCRLF + r.fechar();
}

QString TDARoCaixaEconomicaSICOB::GerarRegistroTrailler240(QStringList& ARemessa)
{
    // Entries, not records: one for the file and batch headers together, and one for each title.
    // With two titles k is 3. The batch then has its header, 6 segments and its trailer, 8 = 3 * 3
    // - 1; the file adds its own header and trailer, 10 = 3 * 3 + 1. Adding a segment or splitting
    // the header entry means changing both formulas.
    const int64_t k = ARemessa.size();
    Registro l(240);
    l.num(1, 3, fpNumero).campo(4, 8, QStringLiteral("00015"))
        .brancos(9, 17)
        .num(18, 23, 3 * k - 1, QStringLiteral("Quantidade de registros do lote"))
        .zeros(24, 46)
        .brancos(47, 69)
        .zeros(70, 92)
        .brancos(93, 240);
    Registro a(240);
    // Batch 9999 with record type 9 marks the file trailer in CNAB 240. The batch count is fixed
    // at one, in line with the 0001 written in every segment.
    a.num(1, 3, fpNumero).campo(4, 8, QStringLiteral("99999"))
        .brancos(9, 17)
        .campo(18, 23, QStringLiteral("000001"))
        .num(24, 29, 3 * k + 1, QStringLiteral("Quantidade de registros do arquivo"))
        .brancos(30, 240);
    return l.fechar() + kCRLF + a.fechar();
}

void TDARoCaixaEconomicaSICOB::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    // Restores the our-number length that the segment T branch changes, also when the method
    // leaves by an exception.
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));
    // In CNAB 240 this position is "1" for a remittance and "2" for a return, so loading a
    // remittance by mistake stops here. So does an empty file, whose first line reads as an empty
    // text.
    if (header.trecho(143, 143) != u"2")
        throw EDARoBoleto(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome));

    // These are the places ContaHeader240 writes in the file header: the account there is 8
    // characters padded to 12 at 59 to 70, so its significant part is 63 to 70.
    const QString agencia = header.aparado(53, 57);
    const QString conta = header.aparado(63, 70);
    boleto.SetDataArquivo(header.data(144, 151, QStringLiteral("DDMMYYYY")));
    boleto.SetNumeroArquivo(int(header.inteiro(158, 163, 0)));
    // The second line is the batch header. Its credit date is optional: zeros leave the date of
    // the component untouched.
    const LinhaRetorno lote(ARetorno.value(1));
    if (lote.inteiro(200, 207, 0) != 0)
        boleto.SetDataCreditoLanc(lote.data(200, 207, QStringLiteral("DDMMYYYY")));
    ced.SetTipoInscricao(lote.inteiro(18, 18, 0) == 1 ? pFisica : pJuridica);
    // The type set just above chooses the width. The field has 15 positions, so a company document
    // is its last 14 and a personal one its last 11; comparing the whole field would include the
    // filler in front.
    const QString cnpjCpf = ced.TipoInscricao() == pJuridica ? lote.aparado(19, 33).right(14) : lote.aparado(23, 33).right(11);
    ValidarDadosRetorno(agencia, conta, false, cnpjCpf);
    if (boleto.LeCedenteRetorno()) {
        TDARoCedenteDoRetorno dados;
        dados.nome = header.aparado(73, 102);
        dados.cnpjCpf = cnpjCpf;
        dados.agencia = agencia;
        dados.agenciaDigito = QStringLiteral("0");
        dados.conta = conta;
        dados.contaDigito = header.texto(72, 72);
        TomarCedenteDoRetorno(ced, dados);
    }

    TListadeBoletos& lista = boleto.ListadeBoletos();
    lista.Clear();
    // The segment T read last. A title is spread over two lines, and this links the segment U that
    // follows to the title created by its T.
    TDARoTitulo* titulo = nullptr;
    // Starting at 1 includes the batch header, which was read above. It passes without effect, as
    // do the batch trailer and other segments, because only "T" and "U" at position 14 are
    // handled.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const LinhaRetorno linha(ARetorno.at(i));
        const QString segmento = linha.texto(14, 14);
        if (segmento == u"T") {
            TDARoTitulo& t = boleto.CriarTituloNaLista();
            titulo = &t;
            fpTamanhoMaximoNossoNum = CalcularTamMaximoNossoNumero(t.Carteira(), QString(), ced.Convenio());
            t.SetSeuNumero(linha.texto(59, 69));
            t.SetNumeroDocumento(linha.texto(106, 130));
            // The ten characters where segment P writes the our-number, without the digit that
            // follows at 57.
            t.SetNossoNumero(linha.texto(47, 56));
            t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0))));
            const QString motivo = linha.texto(214, 215);
            // "00" means no reason was given, so nothing is added. Otherwise the text and its
            // description are appended together to keep the two lists in step; a text that is not
            // a number is looked up as 0.
            if (motivo.trimmed() != u"00") {
                t.MotivoRejeicaoComando().append(motivo);
                t.DescricaoMotivoRejeicaoComando().append(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo(), StrToIntDef(motivo, 0)));
            }
            t.SetVencimento(linha.data(74, 81, QStringLiteral("DDMMYYYY")));
            t.SetValorDocumento(linha.valor(82, 96));
            t.SetValorDespesaCobranca(linha.valor(199, 213));
        } else if (segmento == u"U" && titulo) {
            LerSegmentoU(linha, *titulo, TDARoValorPagoSegmentoU::SoRecebido, TDARoDatasSegmentoU::SeInformadas);
        }
    }
}

} // namespace orlavo
