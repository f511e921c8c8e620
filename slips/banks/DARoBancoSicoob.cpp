// Sicoob strategy: bank data, nosso número digit and width, barcode, printed
// fields, code-table slots, the CNAB 400 remittance records and the CNAB 400
// return reader. The CNAB 240 records and reader are in
// DARoBancoSicoob240.cpp, the code tables in DARoBancoSicoobTabelas.cpp.
//
// The collection screens store CNAB 400 remittances and merge them later:
// every line beginning with "1" is a title, its command code is at 109-110
// and its document number at 111-120. Those positions are contracts.
#include "slips/banks/DARoBancoSicoob.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

// The layout version is tested by equality against the first two values, so a layout number other
// than 810 or -81 follows the ordinary path: the digit is computed from the whole number.
constexpr int kVersaoNossoNumeroCompleto = 810;
constexpr int kVersaoDigitoSeisPrimeiros = -81;
constexpr int kVersaoPadrao = 81;

const QString kCRLF = QStringLiteral("\r\n");

// Weights of the nosso número check digit, one per character of the text.
constexpr char16_t kPesos[] = u"319731973197319731973";

} // namespace

// Stops at the first character that is not "0", a space included, so "000123" gives "123" and "
// 012" comes back unchanged. Callers that need a fixed width must pad the result again, as an
// all-zero number becomes an empty text.
QString Sicoob::SemZerosEsquerda(const QString& texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == u'0')
        ++i;
    return texto.mid(i);
}

QString Sicoob::Documento(const QString& cnpjCpf) { return OnlyAlphaNum(cnpjCpf).toUpper(); }

// These are starting values. The layout version may be changed later to one of the two mode
// values, and the nosso número width set here lasts only until CalcularTamMaximoNossoNumero stores
// another one.
TDARoBancoSicoob::TDARoBancoSicoob(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpDigito = 0;
    fpNome = QStringLiteral("SICOOB");
    fpNumero = 756;
    fpTamanhoMaximoNossoNum = 9;
    fpTamanhoCarteira = 1;
    fpTamanhoConta = 12;
    fpCodigosMoraAceitos = QStringLiteral("0123");
    fpLayoutVersaoArquivo = kVersaoPadrao;
    fpLayoutVersaoLote = 40;
}

// ---- Slip fields ----

QString TDARoBancoSicoob::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    // An empty digit lets the callers go on appending it without a test: in this mode the barcode
    // and the CNAB 400 record get the stored number unchanged, with the digit it already carries.
    if (fpLayoutVersaoArquivo == kVersaoNossoNumeroCompleto)
        return {};
    const TDARoCedente& ced = Cedente();
    const QString nossoNumero = ATitulo.NossoNumero();
    // In the six-character mode "1234567" becomes "0123456": the seventh character is dropped and
    // a zero takes the front. In the other modes the leading zeros go first and the number is
    // filled again to 7, so a number stored as "000000002" and one stored as "2" give the same
    // digit.
    const QString parte = fpLayoutVersaoArquivo == kVersaoDigitoSeisPrimeiros
                              ? PadLeft(nossoNumero.left(6), 7, u'0')
                              : PadLeft(Sicoob::SemZerosEsquerda(nossoNumero).trimmed(), 7, u'0');
    // The text is 4 characters of agency, 10 of assignor code and 7 of number, one for each of the
    // 21 weights. The cut at 21 keeps the index of the loop below inside kPesos when a part is
    // longer than its share.
    const QString texto =
        (PadLeft(ced.Agencia(), 4, u'0') + PadLeft(ced.CodigoCedente(), 10, u'0') + parte).left(21);

    // Agency 1, code 1 and number 2 give "000100000000010000002". The three digits that are not
    // zero meet weights 7, 1 and 3, so the sum is 7 + 1 + 6 = 14, the remainder by 11 is 3 and the
    // digit is 11 - 3 = 8.
    int64_t soma = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c < u'0' || c > u'9')
            StrToInt64OuErro(texto);  // raises, naming the text
        soma += (c.unicode() - u'0') * (kPesos[i] - u'0');
    }
    // A remainder of 0 gives 11 and a remainder of 1 gives 10. Neither fits in one character, so
    // both are written as "0".
    const int64_t d = 11 - soma % 11;
    return QString::number(d > 9 ? 0 : d);
}

// Carteiras 1 to 5 take 7 digits (8 with the digit inside), carteira 9 takes 9.
int TDARoBancoSicoob::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString&, const QString&)
{
    // The carteira is compared as a number, so the two-character "01" taken from a CNAB 400 return
    // counts as 1. Empty or non-numeric text becomes 0 and falls to the default width of 7.
    const int carteira = StrToIntDef(Carteira.trimmed(), 0);
    int tamanho = 7;
    if (carteira >= 1 && carteira <= 5)
        tamanho = fpLayoutVersaoArquivo == kVersaoNossoNumeroCompleto ? 8 : 7;
    else if (carteira == 9)
        tamanho = 9;
    // The width is kept in the strategy as well as returned, so each call replaces the one left by
    // the previous title. Code that reads the field must first call this method for its own title.
    fpTamanhoMaximoNossoNum = tamanho;
    return tamanho;
}

// The width comes from the title's own carteira, never from the title whose
// number was set last.
QString TDARoBancoSicoob::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    // The number is returned as stored here: no padding, no dash and no separate digit.
    if (fpLayoutVersaoArquivo == kVersaoNossoNumeroCompleto)
        return ATitulo.NossoNumero();
    const int tamanho = CalcularTamMaximoNossoNumero(ATitulo.Carteira(), ATitulo.NossoNumero());
    // For carteira "1", agency 1, assignor code 1 and number "2" this gives "0000002-8".
    // MontarSegmentos240 reuses this text and removes the dash, so a change of format here also
    // changes segment P.
    return PadLeft(Sicoob::SemZerosEsquerda(ATitulo.NossoNumero()), tamanho, u'0') + u'-' +
           CalcularDigitoVerificador(ATitulo);
}

QString TDARoBancoSicoob::MontarCampoCodigoCedente(TDARoTitulo&)
{
    const TDARoCedente& ced = Cedente();
    const QString& codigo = ced.CodigoCedente();
    // The last character of the assignor code is printed as its digit: agency "0001" and code
    // "12345" give "0001/1234-5". The test for an empty code is needed because chopped() may not
    // be asked to remove more characters than the text has.
    return ced.Agencia() + u'/' + codigo.chopped(codigo.isEmpty() ? 0 : 1) + u'-' + codigo.right(1);
}

// Bank, currency, general digit, factor, value, then the free field: the
// carteira, the agency and 20 characters that depend on the carteira.
QString TDARoBancoSicoob::MontarCodigoBarras(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const QString fator = CalcularFatorVencimento(ATitulo.Vencimento());
    // Leading zeros are removed before the digit is appended because the fields below keep just
    // the first 8 or 9 characters. With "000000002" and digit 8, cutting the unstripped text at 8
    // would leave only zeros and lose both the number and its digit.
    const QString nossoNumero = Sicoob::SemZerosEsquerda(ATitulo.NossoNumero()) + CalcularDigitoVerificador(ATitulo);
    const QString carteira = ATitulo.Carteira();
    // The comparison is with the exact text, so "01" is refused here although
    // CalcularTamMaximoNossoNumero accepts it. Carteiras 2, 4 and 5 have a width there but no
    // barcode.
    if (carteira != u"1" && carteira != u"3" && carteira != u"9")
        throw Exception(QStringLiteral("Carteira Inválida.") + kCRLF + QStringLiteral("Utilize \"1\" ou \"3\" ou \"9\"."));

    // The record has 43 positions because the general digit is calculated over the other
    // characters and inserted at the end. From position 5 on, a field lies one place further right
    // in the finished barcode: the carteira, at 19 here, ends up at 20.
    Registro r(43);
    r.num(1, 3, fpNumero)
        .campo(4, 4, QStringLiteral("9"))
        .campo(5, 8, fator, QStringLiteral("Fator de vencimento"))
        .valor(9, 18, ATitulo.ValorDocumento(), QStringLiteral("Valor do documento"))
        .codigo(19, 19, carteira.left(1))
        .codigo(20, 23, OnlyNumber(ced.Agencia()));
    // Both branches must fill the same 20 positions. Carteira 9 splits them as 9 + 9 + 2 and the
    // others as 2 + 7 + 8 + 3.
    if (carteira == u"9") {
        // The transmission code takes the place of the assignor code in this carteira; without
        // one, the assignor code is used in the wider field.
        const QString transmissao =
            ced.CodigoTransmissao().isEmpty() ? ced.CodigoCedente() : ced.CodigoTransmissao();
        r.codigo(24, 32, transmissao.trimmed())
            .codigo(33, 41, nossoNumero.left(9))
            .codigo(42, 43, ced.Modalidade().trimmed());
    } else {
        // This free field carries an instalment number, and a title without one (zero or negative)
        // counts as instalment 1.
        r.codigo(24, 25, ced.Modalidade().trimmed())
            .codigo(26, 32, ced.CodigoCedente().trimmed())
            .codigo(33, 40, nossoNumero.left(8))
            .num(41, 43, ATitulo.Parcela() > 0 ? ATitulo.Parcela() : 1, QStringLiteral("Parcela"));
    }
    const QString codigo = r.fechar();
    // The digit goes in after the bank and the currency, as the fifth character, which brings the
    // text to 44.
    return codigo.left(4) + CalcularDigitoCodigoBarras(codigo) + codigo.mid(4);
}

// ---- Code tables ----

QString TDARoBancoSicoob::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    return SicoobTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia);
}

TDARoTipoOcorrencia TDARoBancoSicoob::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return SicoobTabelas::CodOcorrenciaToTipo(CodOcorrencia);
}

QString TDARoBancoSicoob::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return SicoobTabelas::TipoOcorrenciaToCod(TipoOcorrencia);
}

QString TDARoBancoSicoob::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    return SicoobTabelas::CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo);
}

// Takes command codes of a remittance, whereas CodOcorrenciaToTipo takes occurrence codes of a
// return. The two tables are not interchangeable: they have different fallbacks for an unknown
// code, and the readers here use the return one.
TDARoTipoOcorrencia TDARoBancoSicoob::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    return SicoobTabelas::CodOcorrenciaToTipoRemessa(CodOcorrencia);
}

// ---- CNAB 400 remittance ----

void TDARoBancoSicoob::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa)
{
    const TDARoCedente& ced = Cedente();
    Registro r(400);
    // The sequence is the fixed "000001" because this must be the first record of the list. The
    // titles and the trailer take theirs from the list's size, so an ARemessa that already holds
    // lines would break the numbering.
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .campo(12, 19, QStringLiteral("COBRANÇA"))
        .brancos(20, 26)
        .alfaEsq(27, 30, OnlyNumber(ced.Agencia()))
        .alfaEsq(31, 31, ced.AgenciaDigito())
        .codigo(32, 40, ced.CodigoCedente().trimmed())
        .brancos(41, 46)
        .alfaEsq(47, 76, ced.Nome())
        .alfa(77, 94, QStringLiteral("756BANCOOBCED"))
        .campo(95, 100, DataRegistro(DateDays::now(), false))
        .num(101, 107, NumeroRemessa, QStringLiteral("Número da remessa"))
        .brancos(108, 394)
        .campo(395, 400, QStringLiteral("000001"));
    ARemessa.append(MaiusculasAZ(r.fechar()));
}

void TDARoBancoSicoob::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    // Only an empty carteira is refused here; the check against 1, 3 and 9 belongs to the barcode.
    // The record is appended in the last statement, so a title refused at any point leaves the
    // list as it was.
    if (ATitulo.Carteira().isEmpty())
        throw Exception(QStringLiteral("Carteira Inválida.") + kCRLF);

    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const QString agencia = OnlyNumber(ced.Agencia());
    // Leading zeros stay, unlike in the barcode: "0000002" with digit 8 goes on as "00000028".
    const QString nossoNumero = ATitulo.NossoNumero() + CalcularDigitoVerificador(ATitulo);

    // The message lines are trimmed and joined with nothing between them, and the record then
    // keeps the first 40 characters of the result.
    QString mensagem;
    for (const QString& linha : ATitulo.Mensagem())
        mensagem += linha.trimmed();

    // "99" stands for a payer that is neither an individual nor a company. The type comes from the
    // title's own Pessoa, whereas the CNAB 240 writer derives it from the document's length.
    QString tipoPagador = QStringLiteral("99");
    if (sac.Pessoa() == pFisica)
        tipoPagador = QStringLiteral("01");
    else if (sac.Pessoa() == pJuridica)
        tipoPagador = QStringLiteral("02");

    Registro r(400);
    // The fields run from 1 to 400 without a gap, so widening one means moving its neighbours, and
    // 109-120 may not move. Interest and penalty have six positions with four decimals, which
    // leaves two digits for the whole part. An instalment below 1 is written as 1.
    r.campo(1, 1, QStringLiteral("1"))
        .campo(2, 3, ced.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
        .alfaEsq(4, 17, Sicoob::Documento(ced.CNPJCPF()))
        .codigo(18, 21, agencia)
        .codigo(22, 22, ced.AgenciaDigito())
        .codigo(23, 30, OnlyNumber(ced.Conta()).right(8))
        .alfaEsq(31, 31, ced.ContaDigito())
        .zeros(32, 37)
        .alfa(38, 62, ATitulo.SeuNumero().trimmed())
        .codigo(63, 74, nossoNumero)
        .num(75, 76, ATitulo.Parcela() < 1 ? 1 : ATitulo.Parcela(), QStringLiteral("Parcela"))
        .zeros(77, 78)
        .brancos(79, 85)
        .zeros(86, 101)
        .brancos(102, 105)
        .campo(106, 106, ced.ResponEmissao() == tbCliEmite ? QStringLiteral("2") : QStringLiteral("1"))
        .codigo(107, 108, ced.Modalidade().trimmed())
        .campo(109, 110, SicoobTabelas::ComandoRemessa400(ATitulo.OcorrenciaOriginal().Tipo()))
        .alfa(111, 120, ATitulo.NumeroDocumento().trimmed())
        .campo(121, 126, DataRegistro(ATitulo.Vencimento(), false))
        .valor(127, 139, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .num(140, 142, fpNumero)
        .codigo(143, 146, agencia)
        .alfaEsq(147, 147, ced.AgenciaDigito())
        .alfa(148, 149, SicoobTabelas::Especie400(ATitulo.EspecieDoc()))
        .campo(150, 150, ATitulo.Aceite() == atSim ? QStringLiteral("1") : QStringLiteral("0"))
        .campo(151, 156, DataRegistro(ATitulo.DataDocumento(), false))
        .codigo(157, 158, ATitulo.Instrucao1().trimmed())
        .codigo(159, 160, ATitulo.Instrucao2().trimmed())
        .decimal(161, 166, ATitulo.ValorMoraJuros(), 4, QStringLiteral("Juros de mora"))
        .decimal(167, 172, ATitulo.PercentualMulta(), 4, QStringLiteral("Percentual de multa"))
        .campo(173, 173, ATitulo.CarteiraEnvio() == tceCedente ? QStringLiteral("2") : QStringLiteral("1"))
        .dataOuZeros(174, 179, ATitulo.DataDesconto(), QStringLiteral("ddmmyy"), QStringLiteral("Data do desconto"))
        .valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .campo(193, 193, QStringLiteral("9"))
        .zeros(194, 218)
        .campo(219, 220, tipoPagador)
        .codigo(221, 234, Sicoob::Documento(sac.CNPJCPF()))
        .alfa(235, 274, sac.NomeSacado())
        .alfa(275, 311, sac.Logradouro() + u' ' + sac.Numero())
        .alfa(312, 326, sac.Bairro())
        .alfa(327, 334, OnlyNumber(sac.CEP()))
        .alfa(335, 349, sac.Cidade())
        .alfa(350, 351, sac.UF())
        .alfa(352, 391, mensagem.left(40).trimmed())
        .num(392, 393, ATitulo.DiasDeProtesto(), QStringLiteral("Dias de protesto"))
        .brancos(394, 394)
        .num(395, 400, int64_t(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    // The sequence was read before this append: with only the header in the list its size is 1, so
    // the first title is number 2.
    aRemessa.append(MaiusculasAZ(r.fechar()));
}

// No counts and no totals.
void TDARoBancoSicoob::GerarRegistroTrailler400(QStringList& ARemessa)
{
    Registro r(400);
    // After a header and three titles the list holds four records, so the trailer is number 5.
    r.campo(1, 1, QStringLiteral("9"))
        .brancos(2, 394)
        .num(395, 400, int64_t(ARemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    ARemessa.append(r.fechar());
}

// ---- Return reading ----

void TDARoBancoSicoob::GravarNossoNumeroRetorno(TDARoTitulo& ATitulo, const QString& nossoNumero, bool completo)
{
    const Sicoob::RestauraVersaoArquivo restaura(*this);
    // The version is switched before the number is stored because the accepted width depends on
    // it. The width depends on the carteira too, so both readers set the title's carteira before
    // they call this. A reading without the digit uses 81 even when the strategy is in the -81
    // mode.
    fpLayoutVersaoArquivo = completo ? kVersaoNossoNumeroCompleto : kVersaoPadrao;
    ATitulo.SetNossoNumero(nossoNumero);
}

void TDARoBancoSicoob::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    const Sicoob::RestauraVersaoArquivo restauraVersao(*this);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));
    // The check comes before the first change to the slip component or the assignor, so a file of
    // another kind leaves both as they were.
    if (!header.linha().startsWith(u"02RETORNO"))
        throw Exception(boleto.NomeArqRetorno() + QStringLiteral("não é um arquivo de retorno do ") + fpNome);

    // The first title line supplies what is taken from no header field here: the assignor's
    // document, agency and account. The name and the assignor code come from the header.
    const LinhaRetorno primeira(ARetorno.value(1));
    const QString codigoCedente = header.aparado(32, 39);
    boleto.SetDataArquivo(header.data(95, 100, QStringLiteral("DDMMYY")));
    boleto.SetNumeroArquivo(int(header.inteiro(101, 107, 0)));
    boleto.SetDataCreditoLanc(primeira.data(111, 116, QStringLiteral("DDMMYY")));
    const QString cnpjCpf = primeira.aparado(4, 17);

    // With the option off the configured assignor is kept and just the titles and the file data
    // are taken from the return.
    if (boleto.LeCedenteRetorno()) {
        ced.SetCodigoCedente(codigoCedente);
        ced.SetNome(header.aparado(47, 76));
        ced.SetCNPJCPF(cnpjCpf);
        ced.SetAgencia(primeira.aparado(18, 21));
        ced.SetAgenciaDigito(primeira.texto(22, 22));
        ced.SetConta(primeira.aparado(23, 30));
        ced.SetContaDigito(primeira.texto(31, 31));
        // The remittance writes "01" for a CPF; "11" is read as a CPF too.
        const QString tipo = primeira.texto(2, 3);
        ced.SetTipoInscricao(tipo == u"01" || tipo == u"11" ? pFisica : pJuridica);
    }

    boleto.ListadeBoletos().Clear();
    const bool completo = boleto.LerNossoNumeroCompleto() || fpLayoutVersaoArquivo == kVersaoNossoNumeroCompleto;
    // The first and last lines are skipped as header and trailer: of five lines, indexes 1 to 3
    // are read. A file of two lines or fewer yields no titles.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const LinhaRetorno linha(ARetorno.at(i));
        if (!linha.linha().startsWith(u'1'))
            continue;
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetSeuNumero(linha.texto(38, 62));
        // The return has its own positions: the document number is at 117-126 here but at 111-120
        // in the remittance, so the positions of one layout cannot be reused for the other.
        t.SetNumeroDocumento(linha.texto(117, 126));
        t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(int(linha.inteiro(109, 110, 0))));
        t.SetDataOcorrencia(linha.data(111, 116, QStringLiteral("DDMMYY")));
        t.SetVencimento(linha.data(147, 152, QStringLiteral("DDMMYY")));
        t.SetValorDocumento(linha.valor(153, 165));
        t.SetValorIOF(linha.valor(215, 227));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorMoraJuros(linha.valor(267, 279));
        t.SetValorOutrosCreditos(linha.valor(280, 292));
        t.SetValorRecebido(linha.valor(254, 266));
        t.SetCarteira(linha.texto(107, 108));
        // Position 74 holds the check digit. It is read as part of the number only in the complete
        // mode; otherwise the seven characters at 67-73 are stored and the digit can be computed
        // again.
        GravarNossoNumeroRetorno(t, completo ? linha.texto(67, 74) : linha.texto(67, 73), completo);
        t.SetValorDespesaCobranca(linha.valor(182, 188));
        t.SetValorOutrasDespesas(linha.valor(189, 201));
        // A date field of zeros means no credit yet, so the title's credit date is left unset
        // instead of being parsed from zeros.
        if (linha.inteiro(176, 181, 0) != 0)
            t.SetDataCredito(linha.data(176, 181, QStringLiteral("DDMMYY")));
    }
}

void RegistrarSicoob()
{
    // Both selector values lead to the same layout. The factory builds a new strategy for each
    // bank object, so the layout version, the segment counter and the running total are not shared
    // between them.
    RegistrarBanco(cobBancoob, [](TDARoBanco& b) { return std::make_unique<TDARoBancoSicoob>(b); });
    RegistrarBanco(cobBancoSicoob, [](TDARoBanco& b) { return std::make_unique<TDARoBancoSicoob>(b); });
}

} // namespace orlavo
