// CrediSIS CNAB 240: file and batch headers, segments P, Q and R of every
// title numbered by the title's place in the list, the trailers and the
// return reader.
#include "slips/banks/DARoBancoCredisis.h"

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

// Writes and reads the CNAB 240 files of CrediSIS. The generic header builder of the base class
// calls the small overrides here for the parts that differ, each title then becomes three segments
// joined in one list entry, and the trailer derives its totals from the number of entries. Record
// numbers come from a title's position in the component's list, found with the help of a
// remembered index that the header and the trailer both reset. The return reader checks the bank
// and the assignor first, then builds a title from each segment T and completes it from the
// segment U that follows.
const QString kDDMMYYYY = QStringLiteral("ddmmyyyy");

// Padding before cutting makes an empty digit come out as "0" instead of leaving a one-position
// field empty, and a longer text keeps its first character.
QString PrimeiroOuZero(const QString& texto) { return PadRight(texto, 1, u'0').left(1); }

QString TipoInscricao(const TDARoCedente& ced)
{
    return ced.TipoInscricao() == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
}

// An amount in cents on 13 digits followed by "00".
QString CentavosE00(Currency valor, const QString& nome)
{
    // The added zeros turn two implied decimals into four and fill the 15 positions of the amount
    // fields: 1.50 becomes "0000000000150" plus "00". The fine percentage of segment R uses the
    // same form.
    Registro r(13);
    r.valor(1, 13, valor, nome);
    return r.fechar() + QStringLiteral("00");
}

} // namespace

int TDARoBancoCredisis::IndiceDoTitulo(const TDARoTitulo& ATitulo)
{
    // Titles are written in list order: the next one is found at once.
    const int i = DARoBoleto().ListadeBoletos().IndiceDe(ATitulo, fUltimoIndice);
    if (i >= 0)
        return i;
    // Without a position there is no record number to give, so a title outside the list stops the
    // remittance.
    throw EDARoBoleto(QString::fromUtf8("Título fora da lista de boletos"));
}

QString TDARoBancoCredisis::CodigoProtesto240(const TDARoTitulo& ATitulo)
{
    const auto negativacao = [&] {
        return ATitulo.TipoDiasNegativacao() == diUteis ? QStringLiteral("5") : QStringLiteral("4");
    };
    // An explicit code on the title wins. Without one, a negativation date comes before a protest
    // date, so a title with both dates gets "4" or "5". With neither, the result is "3", the same
    // as an explicit order not to protest.
    switch (ATitulo.CodigoNegativacao()) {
    case cnProtestarCorrido: return QStringLiteral("1");
    case cnProtestarUteis: return QStringLiteral("2");
    case cnNaoProtestar: return QStringLiteral("3");
    case cnNegativar: return negativacao();
    case cnNaoNegativar: return QStringLiteral("6");
    default: break;
    }
    if (!ATitulo.DataNegativacao().isNull())
        return negativacao();
    if (!ATitulo.DataProtesto().isNull())
        return ATitulo.TipoDiasProtesto() == diUteis ? QStringLiteral("2") : QStringLiteral("1");
    return QStringLiteral("3");
}

QString TDARoBancoCredisis::GerarRegistroHeader240(int NumeroRemessa)
{
    // The trailer resets the index too, but a remittance that failed midway never reaches it, so
    // each new one starts by forgetting the last position.
    fUltimoIndice = -1;
    return TDARoBancoClass::GerarRegistroHeader240(NumeroRemessa);
}

QString TDARoBancoCredisis::InscricaoHeader240() { return TipoInscricao(Cedente()); }

QString TDARoBancoCredisis::DocumentoHeader240(bool) { return OnlyAlphaNum(Cedente().CNPJCPF()); }

void TDARoBancoCredisis::ContaHeader240(RegistroHeader240& registro, bool lote)
{
    const TDARoCedente& ced = Cedente();
    // The batch header has the same fields one position further right, so a single offset serves
    // both: the agreement is at 33-52 in the file header and at 34-53 in the batch header.
    const int d = lote ? 1 : 0;
    registro.codigo(33 + d, 52 + d, ced.Convenio())
        .codigo(53 + d, 57 + d, ced.Agencia())
        .brancos(58 + d, 58 + d)
        .codigo(59 + d, 70 + d, OnlyNumber(ced.Conta()))
        .campo(71 + d, 71 + d, PrimeiroOuZero(ced.ContaDigito()))
        .brancos(72 + d, 72 + d);
}

int TDARoBancoCredisis::VersaoHeader240(bool lote) { return lote ? 60 : 101; }

void TDARoBancoCredisis::FinalHeader240(RegistroHeader240& registro, bool lote)
{
    if (lote)
        registro.brancos(200, 240);
    else
        registro.brancos(167, 222).campo(223, 225, QStringLiteral("CSP")).brancos(226, 240);
}

QString TDARoBancoCredisis::NomeCedenteHeader240(bool lote)
{
    return lote ? Cedente().Nome() : registros::NomeCedenteArquivo240(Cedente().Nome());
}

QString TDARoBancoCredisis::NomeBancoHeader240() { return QStringLiteral("097CENTRALCREDI"); }

QString TDARoBancoCredisis::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    // Three records per title, counted from 1 within the batch: the title at index 0 gets 1, 2 and
    // 3, and the one at index 1 gets 4, 5 and 6. The numbers depend on the place in the list and
    // not on the calls made, so titles must be written in list order and without skipping for the
    // sequence to be unbroken.
    const int primeiro = 3 * IndiceDoTitulo(ATitulo) + 1;
    const QString movimento = CredisisTabelas::ComandoRemessa240(ATitulo.OcorrenciaOriginal().Tipo());
    const QString nossoNumero = MontarCampoNossoNumero(ATitulo);

    const bool comJuros = ATitulo.ValorMoraJuros() > Currency();
    const bool comDesconto = ATitulo.ValorDesconto() > Currency();
    const bool comDataDesconto = !ATitulo.DataDesconto().isNull();
    // "0" stands for no discount, "1" for a discount with a date and "3" for one without. In the
    // last case the amount is still written further down, while the date field is zeroed.
    QString codigoDesconto = QStringLiteral("0");
    if (comDesconto)
        codigoDesconto = comDataDesconto ? QStringLiteral("1") : QStringLiteral("3");
    QString diasProtesto = QStringLiteral("00");
    // The days stay "00" unless the protest date falls after the due date; a protest five days
    // later gives "05".
    if (ATitulo.DataProtesto() > ATitulo.Vencimento()) {
        const QString dias = QString::number(DaysBetween(ATitulo.Vencimento(), ATitulo.DataProtesto()));
        diasProtesto = dias.size() > 2 ? dias.left(2) : dias.rightJustified(2, u'0');
    }

    Registro p = registros::Segmento240(fpNumero, primeiro, u'P', movimento);
    p.codigo(18, 22, ced.Agencia())
        .brancos(23, 23)
        .codigo(24, 35, ced.Conta())
        .campo(36, 36, PrimeiroOuZero(ced.ContaDigito()))
        .brancos(37, 37)
        .alfa(38, 57, nossoNumero)
        .campo(58, 59, QStringLiteral("11"))
        .brancos(60, 60)
        .campo(61, 62, registros::EmissaoDistribuicao240(ced.ResponEmissao()))
        .alfa(63, 77, ATitulo.NumeroDocumento())
        .data(78, 85, ATitulo.Vencimento(), kDDMMYYYY)
        .valor(86, 100, ATitulo.ValorDocumento(), QString::fromUtf8("Valor do título"))
        .codigo(101, 105, ced.Agencia())
        .brancos(106, 106)
        .alfa(107, 108, CredisisTabelas::CodigoEspecie(ATitulo.EspecieDoc(), true))
        .campo(109, 109, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .data(110, 117, ATitulo.DataDocumento(), kDDMMYYYY)
        .campo(118, 118, comJuros ? QStringLiteral("1") : QStringLiteral("3"));
    // The date depends on both the interest and the date being present, but the amount only on the
    // interest. A title with interest and no date therefore has code "1", a zero date and its
    // amount.
    if (comJuros && !ATitulo.DataMoraJuros().isNull())
        p.data(119, 126, ATitulo.DataMoraJuros(), kDDMMYYYY);
    else
        p.zeros(119, 126);
    if (comJuros)
        p.campo(127, 141, CentavosE00(ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros")));
    else
        p.zeros(127, 141);
    p.campo(142, 142, codigoDesconto);
    if (comDesconto && comDataDesconto)
        p.data(143, 150, ATitulo.DataDesconto(), kDDMMYYYY);
    else
        p.zeros(143, 150);
    if (comDesconto)
        p.campo(151, 165, CentavosE00(ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto")));
    else
        p.zeros(151, 165);
    p.brancos(166, 195)
        .alfa(196, 220, ATitulo.SeuNumero())
        .campo(221, 221, CodigoProtesto240(ATitulo))
        .campo(222, 223, diasProtesto)
        .brancos(224, 227)
        .campo(228, 229, QStringLiteral("09"))
        .brancos(230, 240);

    // The postal code is split into its first five and last three digits, so punctuation has to go
    // first: "01310-100" becomes "01310" and "100".
    const QString cep = OnlyNumber(sacado.CEP());
    Registro q = registros::Segmento240(fpNumero, primeiro + 1, u'Q', movimento);
    q.campo(18, 18, sacado.Pessoa() == pJuridica ? QStringLiteral("2") : QStringLiteral("1"))
        .codigo(19, 33, OnlyAlphaNum(sacado.CNPJCPF()).toUpper())
        .alfa(34, 73, sacado.NomeSacado())
        .alfa(74, 113, EnderecoSegmentoQ(sacado))
        .alfa(114, 128, sacado.Bairro())
        .codigo(129, 133, cep.left(5))
        .codigo(134, 136, cep.mid(5, 3))
        .alfa(137, 151, sacado.Cidade())
        .alfa(152, 153, sacado.UF())
        .brancos(154, 209)
        .campo(210, 212, IntToStrZero(fpNumero, 3))
        .alfa(213, 232, nossoNumero)
        .brancos(233, 240);

    const QString tipoDesconto2 = TipoDescontoToString(ATitulo.TipoDesconto2());
    const bool comMulta = ATitulo.PercentualMulta() > Currency();
    Registro r = registros::Segmento240(fpNumero, primeiro + 2, u'R', movimento);
    r.campo(18, 18, tipoDesconto2, QStringLiteral("Tipo do desconto 2"));
    // The date follows the type of the second discount, while the amount follows its own value. A
    // missing amount is left blank here, unlike the first discount in segment P, which is zeroed.
    if (tipoDesconto2 != u"0")
        r.data(19, 26, ATitulo.DataDesconto2(), kDDMMYYYY);
    else
        r.zeros(19, 26);
    if (ATitulo.ValorDesconto2() > Currency())
        r.valor(27, 41, ATitulo.ValorDesconto2(), QStringLiteral("Valor do desconto 2"));
    else
        r.brancos(27, 41);
    r.zeros(42, 42).brancos(43, 65).campo(66, 66, comMulta ? QStringLiteral("2") : QStringLiteral("1"));
    // A fine carries code "2", its date and the percentage with four implied decimals, so 2% ends
    // in "20000". Without one the code is "1", the date is blank and the amount is zeros.
    if (comMulta)
        r.data(67, 74, ATitulo.DataMulta(), kDDMMYYYY)
            .campo(75, 89, CentavosE00(ATitulo.PercentualMulta(), QStringLiteral("Percentual de multa")));
    else
        r.brancos(67, 74).zeros(75, 89);
    r.brancos(90, 99).alfa(100, 139, ATitulo.Instrucao1()).alfa(140, 179, ATitulo.Instrucao2()).brancos(180, 240);

    // The three segments are returned as one string with line breaks inside, so a title adds one
    // entry to the remittance list. The trailer's count relies on this.
    return p.fechar() + QStringLiteral("\r\n") + q.fechar() + QStringLiteral("\r\n") + r.fechar();
}

QString TDARoBancoCredisis::GerarRegistroTrailler240(QStringList& ARemessa)
{
    // The list holds one entry for the headers and one for each title. The batch counts three
    // records per title plus its own header and trailer, and the file adds two more: two titles
    // give 8 and 10. Adding or dropping a segment means changing the factor here and in the
    // numbering of the segments.
    const int titulos = int(ARemessa.size()) - 1;
    Registro l(240);
    l.num(1, 3, fpNumero)
        .campo(4, 8, QStringLiteral("00015"))
        .brancos(9, 17)
        .num(18, 23, 3 * titulos + 2, QStringLiteral("Registros do lote"))
        .zeros(24, 46)
        .brancos(47, 240);
    Registro a(240);
    a.num(1, 3, fpNumero)
        .campo(4, 8, QStringLiteral("99999"))
        .brancos(9, 17)
        .campo(18, 23, QStringLiteral("000001"))
        .num(24, 29, 3 * titulos + 4, QStringLiteral("Registros do arquivo"))
        .brancos(30, 240);
    fUltimoIndice = -1;
    return l.fechar() + QStringLiteral("\r\n") + a.fechar();
}

void TDARoBancoCredisis::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));
    // An unreadable bank field gives -1 and is refused too, before the component or the assignor
    // has been altered.
    if (header.inteiro(1, 3, -1) != fpNumero)
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome));

    boleto.SetDataArquivo(header.data(144, 151, QStringLiteral("DDMMYYYY")));
    boleto.SetNumeroArquivo(int(header.inteiro(158, 163, 0)));
    const QString nome = header.aparado(73, 102);
    const QString cnpjCpf = OnlyAlphaNum(header.texto(19, 32)).toUpper();
    QString convenio = header.texto(33, 41);
    // Leading zeros are removed but one character is always kept, so "000012345" becomes "12345"
    // and a field of zeros becomes "0".
    while (convenio.size() > 1 && convenio.startsWith(u'0'))
        convenio.remove(0, 1);
    convenio = convenio.trimmed();

    if (!boleto.LeCedenteRetorno()) {
        // When the assignor is not to be taken from the file, its document must match the
        // configured one. Both sides are reduced to upper-case letters and digits, so punctuation
        // makes no difference. The check comes before the list is cleared, so a refused file
        // leaves the earlier titles in place.
        if (cnpjCpf != OnlyAlphaNum(ced.CNPJCPF()).toUpper())
            throw Exception(QString::fromUtf8("CNPJ\\CPF do arquivo inválido"));
    } else {
        TDARoCedenteDoRetorno dados;
        dados.nome = nome;
        dados.cnpjCpf = cnpjCpf;
        dados.agencia = header.aparado(53, 57);
        dados.agenciaDigito = header.aparado(58, 58);
        dados.conta = header.aparado(59, 70);
        dados.contaDigito = header.aparado(71, 71);
        TomarCedenteDoRetorno(ced, dados);
        ced.SetConvenio(convenio);
    }
    // This is set in both cases, even when the rest of the assignor is kept. Any value other than
    // 1, an unreadable one included, counts as a company.
    ced.SetTipoInscricao(header.inteiro(18, 18, 0) == 1 ? pFisica : pJuridica);

    boleto.ListadeBoletos().Clear();
    // Points to the title of the latest segment T. A segment U holds no title of its own here and
    // completes that one; a U that comes before any T is ignored.
    TDARoTitulo* atual = nullptr;
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const LinhaRetorno linha(ARetorno.at(i));
        if (linha.trecho(8, 8) != u"3")
            continue;
        const QString segmento = linha.texto(14, 14);
        if (segmento == u"T") {
            TDARoTitulo& t = boleto.CriarTituloNaLista();
            atual = &t;
            LerCamposSegmentoT(linha, t);
            // These are the last six positions of the 20-character field that segment P writes at
            // 38-57, which is the number without bank, digit, agency and agreement.
            t.SetNossoNumero(linha.texto(52, 57));
            const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0)));
            t.OcorrenciaOriginal().SetTipo(tipo);
            // The meaning of a reason depends on the occurrence, so the type must be known before
            // the reasons are read. A reason that is not a number is looked up as 0.
            LerMotivosSegmentoT(linha, t, [&](const QString& motivo) {
                return CodMotivoRejeicaoToDescricao(tipo, StrToIntDef(motivo, 0));
            });
            // The our-number stands in for a blank document number, so this has to come after
            // SetNossoNumero.
            if (t.NumeroDocumento().trimmed().isEmpty())
                t.SetNumeroDocumento(t.NossoNumero());
        } else if (segmento == u"U" && atual) {
            LerSegmentoU(linha, *atual, TDARoValorPagoSegmentoU::SoRecebido, TDARoDatasSegmentoU::SeInformadas);
        }
    }
}

} // namespace orlavo
