// Banestes CNAB 240 remittance: file and batch headers, segments P, Q, R and
// S per title, and the trailers with the counts and totals per portfolio.
#include "slips/banks/DARoBancoBanestes.h"

#include "platform/Cp1252.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoHeader240.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

// Builds one batch of 240-column remittance records. The header call clears the shared sequence,
// counts and totals, each title call advances them and the trailer call reads them, so the calls
// must run in the order header, titles, trailer on the same object. The base class lays out the
// common header and the overrides here supply the columns that differ. A title yields four records
// joined by CRLF, and it is added to the shared state only after all four have been built.
const QString kCRLF = QStringLiteral("\r\n");

// The flag true gives the eight-character date that the 8-column fields need; the 400-column
// records pass false for six characters.
QString Data8(DateDays d) { return DataRegistro(d, true); }

// True when the discount date columns must be zero even if the title holds a date. Both the first
// discount (segment P) and the second (segment R) go through this test.
bool SemDataDesconto(TDARoTipoDesconto tipo) { return tipo == tdNaoConcederDesconto || tipo == tdCancelamentoDesconto; }

QString CodigoProtesto(TDARoCodigoNegativacao codigo)
{
    switch (codigo) {
    case cnProtestarCorrido: return QStringLiteral("1");
    case cnProtestarUteis: return QStringLiteral("2");
    case cnNaoProtestar: return QStringLiteral("3");
    case cnCancelamento: return QStringLiteral("9");
    // A code outside the four cases becomes "0", so column 221 is filled for every title.
    default: return QStringLiteral("0");
    }
}

// Reduces the portfolio to the single character of column 58. It is read as a number, so "01", "1"
// and "11" all give "1" and "13" gives "3"; other text, such as "3", keeps its first character.
QString CodigoCarteira(const QString& carteira)
{
    switch (StrToIntDef(carteira.trimmed(), -1)) {
    case 1:
    case 11: return QStringLiteral("1");
    case 13: return QStringLiteral("3");
    default: return carteira.left(1);
    }
}

// Message line i (0-based) padded to 40, or 40 blanks.
QString LinhaMensagem(const TDARoTitulo& t, int i) { return PadRight(Cp1252FieldText(t.Mensagem().value(i)), 40); }

} // namespace

QString TDARoBancoBanestes::GerarRegistroHeader240(int NumeroRemessa)
{
    // Without this reset, a second remittance from the same object would continue the old sequence
    // and add to the old totals.
    fSequencialRegistro = 0;
    fQuantidadeDesconto = fQuantidadeSimples = fQuantidadeCaucionada = 0;
    fTotalCobrancaDesconto = fTotalCobrancaSimples = fTotalCobrancaCaucionada = Currency();
    return MaiusculasAZ(TDARoBancoClass::GerarRegistroHeader240(NumeroRemessa));
}

QString TDARoBancoBanestes::InscricaoHeader240()
{
    // Only pJuridica gives "2"; every other person type is written as "1".
    return Cedente().TipoInscricao() == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
}

// The flag is ignored because both headers carry the same document. Letters are kept and only
// punctuation is dropped.
QString TDARoBancoBanestes::DocumentoHeader240(bool) { return OnlyAlphaNum(Cedente().CNPJCPF()); }

void TDARoBancoBanestes::ContaHeader240(RegistroHeader240& registro, bool lote)
{
    // The batch header holds the same fields one column further right: the account is in 59-70 of
    // the file header and in 60-71 of the batch header.
    const int d = lote ? 1 : 0;
    registro.brancos(33 + d, 52 + d)
        .zeros(53 + d, 57 + d)
        .brancos(58 + d, 58 + d)
        .codigo(59 + d, 70 + d, OnlyNumber(Cedente().Conta()));
    // Closes the block right after the account. The batch header fills 72 and 73, the file header
    // 71 and 72, so no column is left unwritten between the account and what follows.
    if (lote)
        registro.zeros(72, 72).brancos(73, 73);
    else
        registro.zeros(71, 72);
}

void TDARoBancoBanestes::FinalHeader240(RegistroHeader240& registro, bool lote)
{
    // The batch header keeps the generic ending; only the file header has its own, which fills the
    // record up to column 240.
    if (lote)
        TDARoBancoClass::FinalHeader240(registro, lote);
    else
        registro.zeros(167, 171).campo(172, 178, QStringLiteral("REMESSA")).brancos(179, 240);
}

QString TDARoBancoBanestes::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const TDARoSacadoAvalista& aval = sac.SacadoAvalista();
    // One command serves the whole title and is repeated in columns 16-17 of its four segments.
    const QString comando = TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo());

    // Every segment is built before the batch state changes, so a refused
    // title leaves the counts as they were.
    int sequencia = fSequencialRegistro;
    // Writes columns 1-17, which the four segments share. It raises the local sequence through the
    // captured reference, so the segments must be started in the order they are sent: from a
    // stored 4, P, Q, R and S get 5, 6, 7 and 8.
    const auto inicio = [&](Registro& r, QChar segmento) {
        r.num(1, 3, fpNumero).campo(4, 8, QStringLiteral("00013"))
            .num(9, 13, ++sequencia, QStringLiteral("Sequência do registro no lote"))
            .campo(14, 14, QString(segmento))
            .brancos(15, 15)
            .campo(16, 17, comando);
    };

    QString emissao;
    switch (ced.ResponEmissao()) {
    case tbCliEmite: emissao = QStringLiteral("2"); break;
    case tbBancoEmite: emissao = QStringLiteral("1"); break;
    default: emissao = QStringLiteral("4"); break;
    }
    const DateDays vencimento = ATitulo.Vencimento();

    Registro p(240);
    inicio(p, u'P');
    // The check digits are appended to the stored number here to fill columns 38-47, so the stored
    // number must not already include them. The calls cover the record without gaps; widening a
    // field means moving all that follow.
    p.zeros(18, 22)
        .brancos(23, 23)
        .codigo(24, 35, OnlyNumber(ced.Conta()))
        .zeros(36, 36)
        .brancos(37, 37)
        .codigo(38, 47, ATitulo.NossoNumero() + CalcularDigitoVerificador(ATitulo))
        .brancos(48, 57)
        .alfa(58, 58, CodigoCarteira(ATitulo.Carteira()))
        .campo(59, 59, QStringLiteral("1"))
        .brancos(60, 60)
        .campo(61, 61, emissao)
        .campo(62, 62, ATitulo.CarteiraEnvio() == tceCedente ? QStringLiteral("2") : QStringLiteral("1"))
        .alfa(63, 77, ATitulo.NumeroDocumento())
        .campo(78, 85, Data8(vencimento), QStringLiteral("Vencimento"))
        .valor(86, 100, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .zeros(101, 106)
        .campo(107, 108, BanestesTabelas::EspecieRemessa240(ATitulo.EspecieDoc()))
        .campo(109, 109, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .campo(110, 117, Data8(ATitulo.DataDocumento()), QStringLiteral("Data do documento"))
        .alfa(118, 118, ATitulo.CodigoMora().left(1));
    // Interest code "3" forces a zero date even when the title has an interest date.
    if (ATitulo.CodigoMora() == u"3")
        p.zeros(119, 126);
    else
        p.dataOuZeros(119, 126, ATitulo.DataMoraJuros(), QStringLiteral("ddmmyyyy"));
    p.valor(127, 141, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"))
        .campo(142, 142, TipoDescontoToString(ATitulo.TipoDesconto()));
    if (SemDataDesconto(ATitulo.TipoDesconto()))
        p.zeros(143, 150);
    else
        p.dataOuZeros(143, 150, ATitulo.DataDesconto(), QStringLiteral("ddmmyyyy"));
    p.valor(151, 165, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(196, 220, ATitulo.SeuNumero())
        .campo(221, 221, CodigoProtesto(ATitulo.CodigoNegativacao()))
        .num(222, 223, ATitulo.DiasDeProtesto(), QStringLiteral("Dias para protesto"));
    // Only a write-off date after the due date counts. Forty days after gives "1" and "040" in
    // 224-227; a null, equal or earlier date gives "2000". Three columns leave room for at most
    // 999 days.
    if (!ATitulo.DataBaixa().isNull() && ATitulo.DataBaixa() > vencimento)
        p.campo(224, 224, QStringLiteral("1"))
            .num(225, 227, DaysBetween(vencimento, ATitulo.DataBaixa()), QStringLiteral("Dias para baixa"));
    else
        p.campo(224, 227, QStringLiteral("2000"));
    p.campo(228, 229, QStringLiteral("09")).zeros(230, 239).brancos(240, 240);

    Registro q(240);
    inicio(q, u'Q');
    // The guarantor type in column 154 has a third value, "0", for a person type that is neither
    // individual nor company; the payer's type in column 18 has only two.
    q.campo(18, 18, sac.Pessoa() == pJuridica ? QStringLiteral("2") : QStringLiteral("1"))
        .codigo(19, 33, OnlyAlphaNum(sac.CNPJCPF()))
        .alfa(34, 73, sac.NomeSacado())
        .alfa(74, 113, sac.Logradouro())
        .alfa(114, 128, sac.Bairro())
        .codigo(129, 136, OnlyNumber(sac.CEP()))
        .alfa(137, 151, sac.Cidade())
        .alfa(152, 153, sac.UF())
        .campo(154, 154, aval.Pessoa() == pFisica     ? QStringLiteral("1")
                         : aval.Pessoa() == pJuridica ? QStringLiteral("2")
                                                      : QStringLiteral("0"))
        .codigo(155, 169, OnlyAlphaNum(aval.CNPJCPF()))
        .alfa(170, 209, aval.NomeAvalista())
        .zeros(210, 212)
        .brancos(213, 218)
        .zeros(219, 222)
        .brancos(223, 240);

    Registro r(240);
    inicio(r, u'R');
    r.campo(18, 18, TipoDescontoToString(ATitulo.TipoDesconto2()));
    if (SemDataDesconto(ATitulo.TipoDesconto2()))
        r.zeros(19, 26);
    else
        r.dataOuZeros(19, 26, ATitulo.DataDesconto2(), QStringLiteral("ddmmyyyy"));
    // Column 66 tells how to read the fine in 75-89: "1" for a fixed value, "2" otherwise. Both
    // cases take the number from PercentualMulta.
    r.valor(27, 41, ATitulo.ValorDesconto2(), QStringLiteral("Desconto 2"))
        .zeros(42, 65)
        .campo(66, 66, ATitulo.CodigoMulta() == cmValorFixo ? QStringLiteral("1") : QStringLiteral("2"))
        .dataOuZeros(67, 74, ATitulo.DataMulta(), QStringLiteral("ddmmyyyy"))
        .valor(75, 89, ATitulo.PercentualMulta(), QStringLiteral("Multa"))
        .brancos(90, 99)
        .campo(100, 139, LinhaMensagem(ATitulo, 0))
        .campo(140, 179, LinhaMensagem(ATitulo, 1))
        .brancos(180, 199)
        .zeros(200, 215)
        .brancos(216, 216)
        .zeros(217, 231)
        .brancos(232, 240);

    Registro s(240);
    inicio(s, u'S');
    s.campo(18, 18, QStringLiteral("3"));
    // Each line takes 40 columns: i = 0 fills 19-58 and i = 4 fills 179-218, which is why the
    // blanks start at 219. The first two lines are also sent in segment R.
    for (int i = 0; i < 5; ++i)
        s.campo(19 + 40 * i, 58 + 40 * i, LinhaMensagem(ATitulo, i));
    s.brancos(219, 240);

    // No line break follows the last segment; the four records travel as one string.
    const QString resultado = MaiusculasAZ(p.fechar()) + kCRLF + MaiusculasAZ(q.fechar()) + kCRLF +
                              MaiusculasAZ(r.fechar()) + kCRLF + MaiusculasAZ(s.fechar());

    // The title's portfolio: "01" discounted, "13" or 3 caucionada, else simple.
    const QString carteira = ATitulo.Carteira();
    // This compares the exact text, not the number: "01" is counted here, while "1" and "11" fall
    // through to the simple portfolio.
    if (carteira == u"01") {
        ++fQuantidadeDesconto;
        fTotalCobrancaDesconto += ATitulo.ValorDocumento();
    } else if (carteira == u"13" || StrToIntDef(carteira.trimmed(), -1) == 3) {
        ++fQuantidadeCaucionada;
        fTotalCobrancaCaucionada += ATitulo.ValorDocumento();
    } else {
        ++fQuantidadeSimples;
        fTotalCobrancaSimples += ATitulo.ValorDocumento();
    }
    fSequencialRegistro = sequencia;
    return resultado;
}

QString TDARoBancoBanestes::GerarRegistroTrailler240(QStringList&)
{
    Registro lote(240);
    // The batch count adds two to the segment sequence, for the batch header and this trailer. Two
    // titles make eight segments, so 10 is written. The counts come from the object's state, not
    // from the list passed in.
    lote.num(1, 3, fpNumero).campo(4, 8, QStringLiteral("00015"))
        .brancos(9, 17)
        .num(18, 23, fSequencialRegistro + 2, QStringLiteral("Registros do lote"))
        .num(24, 29, fQuantidadeSimples, QStringLiteral("Títulos em cobrança simples"))
        .valor(30, 46, fTotalCobrancaSimples, QStringLiteral("Total da cobrança simples"))
        .zeros(47, 75)
        .num(76, 81, fQuantidadeCaucionada, QStringLiteral("Títulos em cobrança caucionada"))
        .valor(82, 98, fTotalCobrancaCaucionada, QStringLiteral("Total da cobrança caucionada"))
        .zeros(99, 101)
        .num(102, 107, fQuantidadeDesconto, QStringLiteral("Títulos em cobrança descontada"))
        .valor(108, 124, fTotalCobrancaDesconto, QStringLiteral("Total da cobrança descontada"))
        .zeros(125, 127)
        .brancos(128, 240);

    Registro arquivo(240);
    // The file trailer carries no counts: columns 18-35 are zeros. It is returned in the same
    // string as the batch trailer.
    arquivo.num(1, 3, fpNumero).campo(4, 8, QStringLiteral("99999")).brancos(9, 17).zeros(18, 35).brancos(36, 240);
    return lote.fechar() + kCRLF + arquivo.fechar();
}

} // namespace orlavo
