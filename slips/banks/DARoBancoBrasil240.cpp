// Banco do Brasil CNAB 240 remittance: file and batch headers, segments P, Q,
// R and (for titles the bank sends by e-mail) S, batch and file trailers.
#include "slips/banks/DARoBancoBrasil.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <algorithm>

namespace orlavo {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// The file's layout version and the batch version that goes with it.
struct Versoes {
    int arquivo;
    int lote;
};

Versoes VersoesDoLeiaute(int versaoArquivo)
{
    static constexpr Versoes kVersoes[] = {{30, 20}, {40, 30}, {80, 40}, {82, 41}, {83, 42}, {84, 43}, {87, 45}};
    for (const Versoes& v : kVersoes)
        if (v.arquivo == versaoArquivo)
            return v;
    return kVersoes[0];
}

// The agency and account block shared by both headers (positions 53-71 of the
// file header, 54-72 of the batch header).
QString BlocoAgenciaConta(const TDARoCedente& ced)
{
    return PadLeft(OnlyNumber(ced.Agencia()), 5, u'0') + PadRight(ced.AgenciaDigito(), 1, u'0') +
           PadLeft(OnlyNumber(ced.Conta()), 12, u'0') + PadRight(ced.ContaDigito(), 1, u'0');
}

QString DataOuZeros(bool aplica, DateDays data)
{
    return aplica ? FormatDateDays(data, QStringLiteral("ddmmyyyy")) : QStringLiteral("00000000");
}

QString CodigoEmissao(TDARoResponEmissao respon, bool porEmail)
{
    switch (respon) {
    case tbCliEmite: return QStringLiteral("22");
    case tbBancoEmite: return porEmail ? QStringLiteral("13") : QStringLiteral("11");
    case tbBancoReemite: return porEmail ? QStringLiteral("43") : QStringLiteral("41");
    case tbBancoNaoReemite: return QStringLiteral("52");
    default: return QStringLiteral("22");
    }
}

QString CodigoCarteira(TDARoCaracTitulo carac, int64_t carteira)
{
    QString codigo;
    switch (carac) {
    case tcVinculada: codigo = QStringLiteral("2"); break;
    case tcCaucionada: codigo = QStringLiteral("3"); break;
    case tcDescontada: codigo = QStringLiteral("4"); break;
    case tcVendor: codigo = QStringLiteral("5"); break;
    case tcDiretaEspecial: codigo = QStringLiteral("7"); break;
    default: codigo = QStringLiteral("1"); break;
    }
    const bool mantem = ((carteira == 11 || carteira == 12) && codigo == u"1") ||
                        ((carteira == 11 || carteira == 17) && (codigo == u"2" || codigo == u"3" || codigo == u"4")) ||
                        carteira == 31 || carteira == 51;
    return mantem ? codigo : QStringLiteral("7");
}

// A money field that is zeros unless the amount is above 0.
void ValorOuZeros(Registro& r, int de, int ate, Currency v, const QString& nome)
{
    if (v > Currency())
        r.valor(de, ate, v, nome);
    else
        r.zeros(de, ate);
}

} // namespace

QString TDARoBancoBrasil::GerarRegistroHeader240(int NumeroRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoBoleto& boleto = DARoBoleto();
    const Versoes versoes = VersoesDoLeiaute(fpLayoutVersaoArquivo);
    const QString inscricao = ced.TipoInscricao() == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
    const QString documento = OnlyAlphaNum(ced.CNPJCPF());
    const QString carteira = boleto.ListadeBoletos().IsEmpty() ? QString() : boleto.ListadeBoletos()[0].Carteira();
    const QString agenciaConta = BlocoAgenciaConta(ced);
    const DateDays agora = DateDays::now();
    const bool versao30 = versoes.arquivo == 30;
    fSequencia240 = 0;

    Registro arquivo(240);
    arquivo.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("0000"))
        .campo(8, 8, QStringLiteral("0"))
        .brancos(9, 17)
        .campo(18, 18, inscricao)
        .codigo(19, 32, documento)
        .codigo(33, 41, ced.Convenio())
        .campo(42, 45, QStringLiteral("0014"))
        .alfa(46, 47, carteira)
        .codigo(48, 50, ced.Modalidade().trimmed())
        .brancos(51, 52)
        .campo(53, 71, agenciaConta)
        .brancos(72, 72)
        // Accents go first, so that "João" is written "JOAO".
        .alfa(73, 102, UpperAZ(PlainText(ced.Nome())))
        .alfa(103, 132, UpperAZ(fpNome))
        .brancos(133, 142)
        .campo(143, 143, QStringLiteral("1"))
        .data(144, 151, agora, QStringLiteral("ddmmyyyy"))
        .data(152, 157, agora, QStringLiteral("hhnnss"))
        .num(158, 163, NumeroRemessa, QStringLiteral("Número da remessa"))
        .num(164, 166, versoes.arquivo)
        .zeros(167, 171)
        .brancos(172, 191)
        .zeros(192, 211)
        .brancos(212, 222)
        .alfa(223, 225, versao30 ? QStringLiteral("CSP") : QString())
        .alfa(226, 228, versao30 ? QStringLiteral("000") : QString())
        .brancos(229, 240);

    Registro lote(240);
    lote.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("0001"))
        .campo(8, 8, QStringLiteral("1"))
        .campo(9, 9, QStringLiteral("R"))
        .campo(10, 11, QStringLiteral("01"))
        .brancos(12, 13)
        .num(14, 16, versoes.lote)
        .brancos(17, 17)
        .campo(18, 18, inscricao)
        .codigo(19, 33, documento)
        .codigo(34, 42, ced.Convenio())
        .campo(43, 46, QStringLiteral("0014"))
        .alfa(47, 48, carteira)
        .codigo(49, 51, ced.Modalidade().trimmed())
        .alfa(52, 53, boleto.Homologacao() ? QStringLiteral("TS") : QString())
        .campo(54, 72, agenciaConta)
        .brancos(73, 73)
        .alfa(74, 103, ced.Nome())
        .brancos(104, 183)
        .num(184, 191, NumeroRemessa, QStringLiteral("Número da remessa"))
        .data(192, 199, agora, QStringLiteral("ddmmyyyy"))
        .zeros(200, 207)
        .brancos(208, 240);

    return arquivo.fechar() + kCRLF + lote.fechar();
}

QString TDARoBancoBrasil::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const TDARoSacadoAvalista& aval = sac.SacadoAvalista();
    const QString comando = BrasilTabelas::ComandoRemessa240(ATitulo.OcorrenciaOriginal().Tipo());
    const int64_t carteira = StrToInt64Def(ATitulo.Carteira(), 0);
    const bool porEmail = ATitulo.CarteiraEnvio() == tceBancoEmail;

    // Nosso número: zeros when the bank numbers the title.
    QString nossoNumero;
    const bool carteiraDoBanco = carteira == 11 || carteira == 12 || carteira == 15 || carteira == 17 ||
                                 carteira == 31 || carteira == 51;
    if (carteiraDoBanco && ced.ResponEmissao() != tbCliEmite && StrToInt64Def(ATitulo.NossoNumero(), 0) == 0) {
        nossoNumero = QString(20, u'0');
    } else {
        const auto l = ced.Convenio().size();
        const int largura = CalcularTamMaximoNossoNumero(ATitulo.Carteira(), ATitulo.NossoNumero());
        nossoNumero = ComporNossoNumero(ATitulo);
        if (!(l == 7 || (l == 6 && largura == 17)))
            nossoNumero += CalcularDigitoVerificador(ATitulo);
        if (nossoNumero.size() > 20)
            throw Exception(QStringLiteral("Nosso Número \"%1\" não cabe em 20 posições").arg(nossoNumero));
    }

    // The species is written back as its code.
    ATitulo.SetEspecieDoc(BrasilTabelas::EspecieDoc240(ATitulo.EspecieDoc()));

    // Interest.
    if (ATitulo.CodigoMora().isEmpty())
        ATitulo.SetCodigoMora(ATitulo.ValorMoraJuros() > Currency() ? QStringLiteral("1") : QStringLiteral("3"));
    const QString codigoMora = ATitulo.CodigoMora().trimmed().left(1);

    // Discounts: the code of the first serves all three.
    const bool temDesconto = ATitulo.ValorDesconto() > Currency();
    QString codigoDesconto;
    if (temDesconto && ATitulo.DataDesconto() > DateDays())
        codigoDesconto = ATitulo.TipoDesconto() == tdPercentualAteDataInformada ? QStringLiteral("2")
                                                                                 : QStringLiteral("1");
    else
        codigoDesconto = temDesconto ? QStringLiteral("3") : QStringLiteral("0");
    const bool comDataDesconto = temDesconto && ATitulo.DataDesconto() > DateDays();

    // Protest or negativation.
    QString protesto;
    switch (ATitulo.CodigoNegativacao()) {
    case cnProtestarCorrido: protesto = QStringLiteral("1"); break;
    case cnProtestarUteis: protesto = QStringLiteral("2"); break;
    case cnNaoProtestar: protesto = QStringLiteral("3"); break;
    case cnNegativar: protesto = QStringLiteral("8"); break;
    default: protesto = ATitulo.TipoDiasProtesto() == diUteis ? QStringLiteral("2") : QStringLiteral("1"); break;
    }
    const int dias = protesto == u"8" ? ATitulo.DiasDeNegativacao() : protesto == u"3" ? 0 : ATitulo.DiasDeProtesto();
    const bool protesta = protesto != u"3" && dias > 0;

    // Write-off days.
    QString diasBaixa(3, u' ');
    if (comando == u"01" || comando == u"39") {
        const DateDays limite = std::max(ATitulo.DataBaixa(), ATitulo.DataLimitePagto());
        diasBaixa = limite > ATitulo.Vencimento() ? IntToStrZero(DaysBetween(ATitulo.Vencimento(), limite), 3)
                                                  : QStringLiteral("000");
    }

    const auto inicio = [&](Registro& r, QChar segmento) {
        ++fSequencia240;
        r.num(1, 3, fpNumero)
            .campo(4, 7, QStringLiteral("0001"))
            .campo(8, 8, QStringLiteral("3"))
            .num(9, 13, fSequencia240, QStringLiteral("Sequência do registro no lote"))
            .campo(14, 14, QString(segmento))
            .brancos(15, 15)
            .campo(16, 17, comando);
    };

    Registro p(240);
    inicio(p, u'P');
    p.codigo(18, 22, ced.Agencia())
        .campo(23, 23, PadRight(ced.AgenciaDigito(), 1, u'0'))
        .codigo(24, 35, ced.Conta())
        .campo(36, 36, PadRight(ced.ContaDigito(), 1, u'0'))
        .brancos(37, 37)
        .alfa(38, 57, nossoNumero)
        .campo(58, 58, CodigoCarteira(ATitulo.CaracTitulo(), carteira))
        .campo(59, 59, QStringLiteral("1"))
        .campo(60, 60, DefineTipoDocumento())
        .campo(61, 62, CodigoEmissao(ced.ResponEmissao(), porEmail))
        .alfa(63, 77, ATitulo.NumeroDocumento())
        .data(78, 85, ATitulo.Vencimento(), QStringLiteral("ddmmyyyy"), QStringLiteral("Vencimento"))
        .valor(86, 100, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .campo(101, 106, QStringLiteral("00000 "))
        .alfa(107, 108, ATitulo.EspecieDoc())
        .campo(109, 109, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .data(110, 117, ATitulo.DataDocumento(), QStringLiteral("ddmmyyyy"), QStringLiteral("Data do documento"))
        .alfa(118, 118, codigoMora)
        .campo(119, 126, DataOuZeros(ATitulo.ValorMoraJuros() > Currency() && ATitulo.DataMoraJuros() > DateDays(),
                                     ATitulo.DataMoraJuros()));
    ValorOuZeros(p, 127, 141, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"));
    p.campo(142, 142, codigoDesconto).campo(143, 150, DataOuZeros(comDataDesconto, ATitulo.DataDesconto()));
    ValorOuZeros(p, 151, 165, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"));
    p.valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(196, 220, ATitulo.SeuNumero())
        .campo(221, 221, protesta ? protesto : QStringLiteral("3"))
        .campo(222, 223, protesta ? PadLeft(QString::number(dias), 2, u'0') : QStringLiteral("00"))
        .campo(224, 224, QStringLiteral("0"))
        .campo(225, 227, diasBaixa)
        .campo(228, 229, QStringLiteral("09"))
        .zeros(230, 239)
        .brancos(240, 240);

    Registro q(240);
    inicio(q, u'Q');
    EscreverPagadorSegmentoQ(q, sac, EnderecoSegmentoQ(sac));
    EscreverAvalistaSegmentoQ(q,
                              aval.Pessoa() == pJuridica ? QStringLiteral("2")
                              : aval.CNPJCPF().isEmpty() ? QStringLiteral("0")
                                                         : QStringLiteral("1"),
                              aval);
    q.zeros(210, 212).brancos(213, 240);

    const bool temMulta = ATitulo.PercentualMulta() > Currency();
    Registro r(240);
    inicio(r, u'R');
    r.campo(18, 18, codigoDesconto)
        .campo(19, 26, DataOuZeros(ATitulo.ValorDesconto2() > Currency() && ATitulo.DataDesconto2() > ATitulo.DataDesconto(),
                                   ATitulo.DataDesconto2()));
    ValorOuZeros(r, 27, 41, ATitulo.ValorDesconto2(), QStringLiteral("Desconto 2"));
    r.campo(42, 42, codigoDesconto)
        .campo(43, 50, DataOuZeros(ATitulo.ValorDesconto3() > Currency() && ATitulo.DataDesconto3() > ATitulo.DataDesconto2(),
                                   ATitulo.DataDesconto3()));
    ValorOuZeros(r, 51, 65, ATitulo.ValorDesconto3(), QStringLiteral("Desconto 3"));
    r.campo(66, 66, !temMulta ? QStringLiteral("0") : ATitulo.MultaValorFixo() ? QStringLiteral("1") : QStringLiteral("2"))
        .campo(67, 74, DataOuZeros(temMulta && ATitulo.DataMulta() > DateDays(), ATitulo.DataMulta()));
    ValorOuZeros(r, 75, 89, ATitulo.PercentualMulta(), QStringLiteral("Multa"));
    r.brancos(90, 99)
        .alfa(100, 139, ATitulo.Mensagem().value(0))
        .brancos(140, 199)
        .zeros(200, 207)
        .zeros(208, 231)
        .brancos(232, 240);

    QString resultado = p.fechar() + kCRLF + q.fechar() + kCRLF + r.fechar();

    if (porEmail) {
        Registro s(240);
        inicio(s, u'S');
        s.campo(18, 18, QStringLiteral("8"))
            .campo(19, 20, QStringLiteral("00"))
            .alfa(21, 160, sac.Email())
            .campo(161, 162, QStringLiteral("00"))
            .brancos(163, 240);
        resultado += kCRLF + s.fechar();
        ++fQtMsg;
    }
    return resultado;
}

QString TDARoBancoBrasil::GerarRegistroTrailler240(QStringList& ARemessa)
{
    // The counts restart with the next remittance, also when this one fails.
    struct Zerar {
        TDARoBancoBrasil& b;
        ~Zerar()
        {
            b.fQtMsg = 0;
            b.fSequencia240 = 0;
        }
    } zerar{*this};

    // Three segments per title (the list holds the header text and one text
    // per title) and every segment S. The bank keeps no collection totals, so
    // the generic trailers carry zeros there.
    const int titulos = std::max<int>(0, int(ARemessa.size()) - 1);
    fpQtdRegsLote = 3 * titulos + fQtMsg;
    fpQtdRegsCobranca = 0;
    fpVlrRegsCobranca = Currency();
    QString trailers = TDARoBancoClass::GerarRegistroTrailler240(ARemessa);
    // The file trailer is blank after its record count (30-35 included).
    const qsizetype arquivo = trailers.indexOf(kCRLF) + kCRLF.size();
    trailers.replace(arquivo + 29, 6, QString(6, u' '));
    return trailers;
}

} // namespace orlavo
