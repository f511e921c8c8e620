// Banese strategy: slip fields and the ASBACE key, code tables through the
// layout in use, the CNAB 400 remittance and return.
#include "slips/banks/DARoBancoBanese.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoRegistrosComuns.h"
#include "slips/banks/DARoAsbace.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

// Builds Banese's slip fields and CNAB 400 records and reads its CNAB 400 return. The digit from
// CalcularDigitoVerificador goes into the remittance detail and the printed our-number, and
// through that number into the ASBACE key, so a change to it reaches the file, the slip and the
// barcode. The header and each detail are appended to one list whose size gives their sequence
// number, so the header has to come first. The return reader checks the bank, and the assignor
// unless it is taken from the file, before it replaces the title list.
QString Zeros(const QString& texto, int largura) { return registros::ZerosOuInicio(texto, largura); }

int Inteiro32(const QString& texto) { return StrToIntDef(texto, 0); }

const QString kDDMMYY = QStringLiteral("DDMMYY");

} // namespace

TDARoBancoBanese::TDARoBancoBanese(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpNumero = 47;
    fpDigito = 7;
    fpNome = QStringLiteral("Banese");
    fpTamanhoMaximoNossoNum = 9;
    // Two digits of agency, nine of account with its digit, nine of our-number with its digit and
    // three of bank number make the 23 that CalcularCampoASBACE demands.
    fpTamanhoAgencia = 2;
    fpTamanhoConta = 9;
    fpTamanhoCarteira = 2;
}

// Remittances of this bank go without agency and account check digits.
void TDARoBancoBanese::EhObrigatorioAgenciaDV() {}
void TDARoBancoBanese::EhObrigatorioContaDV() {}

// ---- Slip fields ----

QString TDARoBancoBanese::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    // Modulus 11 over the agency in three digits and the last eight characters of the our-number,
    // with weights 2 to 9 from the right, then 2 again. Agency 15 and number 00000123 give
    // 01500000123: 3x2 + 2x3 + 1x4 + 5x2 + 1x3 = 29, the remainder is 7 and the digit is 4.
    const QString texto = Zeros(Cedente().Agencia(), 3) + ATitulo.NossoNumero().right(8);
    int soma = 0;
    int peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        if (!texto[i].isDigit())
            throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
        soma += (texto[i].unicode() - u'0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
    return QString::number(resto < 2 ? 0 : 11 - resto);
}

QString TDARoBancoBanese::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    // The integer drops leading zeros so that number and digit fit nine positions: 000000123 with
    // digit 4 is joined as 0000001234, becomes 1234 and is padded to 000001234.
    const QString texto = ATitulo.NossoNumero().trimmed() + CalcularDigitoVerificador(ATitulo).trimmed();
    return Zeros(QString::number(Inteiro32(texto)), fpTamanhoMaximoNossoNum);
}

QString TDARoBancoBanese::MontarCampoCodigoCedente(TDARoTitulo&)
{
    const TDARoCedente& ced = Cedente();
    return ced.Agencia() + u'/' + Zeros(QString::number(Inteiro32(ced.Conta().trimmed())), 8) + ced.ContaDigito();
}

QString TDARoBancoBanese::CalcularCampoASBACE(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    // Eight account digits and the check digit. An assignor without an account digit leaves this
    // piece one short, and the size test below then refuses the key.
    const QString conta = (Zeros(QString::number(Inteiro32(ced.Conta().trimmed())), 8) + ced.ContaDigito())
                              .trimmed()
                              .left(fpTamanhoConta);
    const QString base = ced.Agencia().trimmed() + conta + MontarCampoNossoNumero(ATitulo).trimmed() + QStringLiteral("047");
    // The check digits are computed only from a complete base, such as 15, 000012345, 000001234
    // and 047; a shorter one would shift the positions of the barcode.
    bool digitos = base.size() == 23;
    for (QChar c : base)
        digitos = digitos && c.isDigit();
    if (!digitos)
        throw EDARoBoleto(QString::fromUtf8("Chave ASBACE '%1': a agência (2 dígitos), a conta com seu dígito e o "
                                            "nosso número devem formar 23 dígitos")
                              .arg(base));
    return base + CalcularDigitosASBACE(base);
}

QString TDARoBancoBanese::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    // Kept for ASBACE(), so a title's barcode has to be built before its key is printed. If the
    // calculation throws, the previous key stays.
    fASBACE = CalcularCampoASBACE(ATitulo);
    return fASBACE;
}

QString TDARoBancoBanese::ASBACE() const
{
    QStringList grupos;
    // Six groups of four, then the 25th digit alone. With no key stored the result is six blanks,
    // not an empty text.
    for (int i = 0; i < 24; i += 4)
        grupos.append(fASBACE.mid(i, 4));
    grupos.append(fASBACE.mid(24, 1));
    return grupos.join(u' ');
}

// ---- Code tables ----

TDARoTipoOcorrencia TDARoBancoBanese::CodOcorrenciaToTipo(int CodOcorrencia)
{
    // The table follows the remittance layout even while a return is being read, so that layout
    // has to match the file.
    return BaneseTabelas::CodOcorrenciaToTipo(CodOcorrencia, DARoBoleto().LayoutRemessa());
}

QString TDARoBancoBanese::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return BaneseTabelas::TipoOcorrenciaToCod(TipoOcorrencia, DARoBoleto().LayoutRemessa());
}

QString TDARoBancoBanese::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    return BaneseTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia, DARoBoleto().LayoutRemessa());
}

QString TDARoBancoBanese::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    return BaneseTabelas::CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo);
}

// ---- CNAB 400 remittance ----

void TDARoBancoBanese::GerarRegistroHeader400(int, QStringList& ARemessa)
{
    const TDARoCedente& ced = Cedente();
    Registro r(400);
    // Positions count from 1 and include both ends. The account is cut to eleven characters before
    // its punctuation is removed, so a dash counts towards the eleven. The remittance number has
    // no field here.
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .codigo(27, 37, OnlyNumber(ced.Conta().trimmed().left(11)))
        .brancos(38, 46)
        .alfa(47, 76, ced.Nome())
        .campo(77, 79, IntToStrZero(fpNumero, 3))
        .alfa(80, 87, fpNome)
        .brancos(88, 94)
        .data(95, 100, DateDays::now(), QStringLiteral("ddmmyy"))
        .brancos(101, 394)
        .num(395, 400, ARemessa.size() + 1, QString::fromUtf8("Sequência"));
    ARemessa.append(r.fecharMaiusculasAZ());
}

void TDARoBancoBanese::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    // Whatever refuses the title does so before the append at the end, so a title that throws uses
    // up no sequence number.
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    const TDARoSacadoAvalista& avalista = sacado.SacadoAvalista();

    QString tipoInscricao;
    if (ced.TipoInscricao() == pFisica)
        tipoInscricao = QStringLiteral("01");
    else if (ced.TipoInscricao() == pJuridica)
        tipoInscricao = QStringLiteral("02");
    else
        throw EDARoBoleto(QString::fromUtf8("Tipo de inscrição do cedente: só pessoa física ou jurídica"));

    QString emissao, distribuicao;
    // The two codes are set as a pair; a value outside these four cases is refused rather than
    // given a default.
    switch (ced.ResponEmissao()) {
    case tbCliEmite:
    case tbBancoNaoReemite:
        emissao = QStringLiteral("00501");
        distribuicao = QStringLiteral("01");
        break;
    case tbBancoEmite:
    case tbBancoReemite:
        emissao = QStringLiteral("00000");
        distribuicao = QStringLiteral("21");
        break;
    default:
        throw EDARoBoleto(QString::fromUtf8("Responsável pela emissão: o banco não tem código para boleto pré-emitido"));
    }

    QString tipoAvalista = QStringLiteral("0");
    if (!avalista.CNPJCPF().isEmpty())
        tipoAvalista = avalista.Pessoa() == pFisica    ? QStringLiteral("1")
                       : avalista.Pessoa() == pJuridica ? QStringLiteral("2")
                                                        : QStringLiteral("9");
    QString tipoSacado = QStringLiteral("99");
    if (sacado.Pessoa() == pFisica)
        tipoSacado = QStringLiteral("01");
    else if (sacado.Pessoa() == pJuridica)
        tipoSacado = QStringLiteral("02");

    QString instrucao;
    // A protest date after the due date takes all four positions 157-160 and displaces both
    // instructions: due on 10 March with protest on 15 March gives P605. Otherwise the two
    // instructions go out in two digits each.
    const DateDays protesto = ATitulo.DataProtesto();
    if (protesto > DateDays() && protesto > ATitulo.Vencimento())
        instrucao = QStringLiteral("P6") + Zeros(QString::number(DaysBetween(ATitulo.Vencimento(), protesto)), 2);
    else
        instrucao = Zeros(ATitulo.Instrucao1().trimmed(), 2) + Zeros(ATitulo.Instrucao2().trimmed(), 2);

    // The last eight digits of the our-number, its digit and a zero, as the
    // return reads the number back at 063-070.
    const QString nossoNumero =
        OnlyNumber(ATitulo.NossoNumero()).rightJustified(8, u'0').right(8) + CalcularDigitoVerificador(ATitulo) + u'0';
    const QString conta = OnlyNumber(ced.Conta().trimmed().left(11));
    const QString mensagem = ATitulo.Mensagem().join(QStringLiteral("\r\n")).isEmpty() ? QString() : ATitulo.Mensagem().value(0);

    Registro r(400);
    r.campo(1, 1, QStringLiteral("1"))
        .campo(2, 3, tipoInscricao)
        .campo(4, 17, PadRight(OnlyAlphaNum(ced.CNPJCPF()).toUpper(), 14, u'0').left(14))
        .codigo(18, 28, conta)
        .brancos(29, 37)
        .alfa(38, 62, ATitulo.SeuNumero())
        .campo(63, 72, nossoNumero)
        .campo(73, 73, ATitulo.PercentualMulta() > Currency() ? QStringLiteral("1") : QStringLiteral("0"))
        .valor(74, 82, ATitulo.PercentualMulta(), QStringLiteral("Percentual de multa"))
        .brancos(83, 88)
        .zeros(89, 92)
        .campo(93, 93, tipoAvalista)
        .codigo(94, 107, OnlyAlphaNum(avalista.CNPJCPF()).toUpper())
        .campo(108, 108, QString::number(Inteiro32(ATitulo.Carteira().trimmed())).left(1))
        .campo(109, 110, BaneseTabelas::ComandoRemessa400(ATitulo.OcorrenciaOriginal().Tipo()))
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .data(121, 126, ATitulo.Vencimento(), QStringLiteral("ddmmyy"))
        .zeros(127, 129)
        .valor(130, 139, ATitulo.ValorDocumento(), QString::fromUtf8("Valor do título"))
        .campo(140, 142, QStringLiteral("047"))
        .campo(143, 147, emissao)
        .campo(148, 149, distribuicao)
        .campo(150, 150, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"))
        .campo(157, 160, instrucao)
        .campo(161, 161, ATitulo.ValorMoraJuros() > Currency() ? QStringLiteral("0") : QStringLiteral("9"))
        .valor(162, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"));
    // A discount date before 2000 counts as not set; the amount is still written.
    if (ATitulo.DataDesconto() < DateDays::fromYmd(2000, 1, 1))
        r.zeros(174, 179);
    else
        r.data(174, 179, ATitulo.DataDesconto(), QStringLiteral("ddmmyy"));
    r.valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(193, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .campo(219, 220, tipoSacado)
        .codigo(221, 234, OnlyAlphaNum(sacado.CNPJCPF()).toUpper())
        .alfa(235, 274, sacado.NomeSacado())
        .alfa(275, 314, sacado.Logradouro() + sacado.Numero())
        .alfa(315, 326, sacado.Bairro())
        .alfa(327, 334, OnlyNumber(sacado.CEP()))
        .alfa(335, 349, sacado.Cidade())
        .alfa(350, 351, sacado.UF())
        .alfa(352, 391, mensagem)
        .campo(392, 394, QStringLiteral("000"))
        .num(395, 400, aRemessa.size() + 1, QString::fromUtf8("Sequência"));
    aRemessa.append(r.fecharMaiusculasAZ());
}

void TDARoBancoBanese::GerarRegistroTrailler400(QStringList& ARemessa)
{ registros::Trailler400(ARemessa); }

// ---- CNAB 400 return ----

void TDARoBancoBanese::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));
    // The default of -1 cannot equal 47, so a header without a number there is refused like
    // another bank's file.
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome, TDARoRedacaoOutroBanco::Junto));

    const QString nome = header.aparado(47, 76);
    const QString conta = header.aparado(27, 37);
    boleto.SetDataArquivo(header.data(95, 100, kDDMMYY));
    const LinhaRetorno segunda(ARetorno.value(1));
    const int inscricao = int(segunda.inteiro(2, 3, 0));
    // Type 1 is a person, whose 11 digits fill the end of the 14 positions, hence the start at 7.
    const QString cnpjCpf = inscricao == 1 ? segunda.texto(7, 17) : segunda.texto(4, 17);

    // Without LeCedenteRetorno the file must belong to the configured assignor; with it the
    // assignor is overwritten from the file. The account is compared at the file's width, so a
    // stored 12345 matches 00012345.
    if (!boleto.LeCedenteRetorno()) {
        if (cnpjCpf != OnlyAlphaNum(ced.CNPJCPF()).toUpper())
            throw Exception(QString::fromUtf8("CNPJ\\CPF do arquivo inválido"));
        // The assignor's account may be stored with fewer leading zeros.
        if (conta != OnlyNumber(ced.Conta()).rightJustified(conta.size(), u'0').right(conta.size()))
            throw Exception(QString::fromUtf8("Agencia\\Conta do arquivo inválido"));
    } else {
        TDARoCedenteDoRetorno dados;
        dados.nome = nome;
        dados.cnpjCpf = cnpjCpf;
        dados.conta = conta;
        TomarCedenteDoRetorno(ced, dados);
    }
    // Runs on both paths, so the file decides the type even when the other assignor data are kept.
    // Any value but 1 counts as a company.
    ced.SetTipoInscricao(inscricao == 1 ? pFisica : pJuridica);

    // Cleared only after the checks, so a refused file leaves the earlier titles in the list.
    boleto.ListadeBoletos().Clear();
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        if (!texto.startsWith(u'1'))
            continue;
        const LinhaRetorno linha(texto);
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetSeuNumero(linha.texto(38, 62));
        t.SetNumeroDocumento(linha.texto(117, 126));
        const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(int(linha.inteiro(109, 110, 0)));
        t.OcorrenciaOriginal().SetTipo(tipo);
        // Four reasons of two characters are stored, blanks as 00, but only those other than 00
        // get a text. The two lists therefore do not match by index: 05, blank, 12, 00 gives four
        // reasons and two texts.
        for (int de = 378; de <= 384; de += 2) {
            QString motivo = linha.texto(de, de + 1);
            if (motivo.trimmed().isEmpty())
                motivo = QStringLiteral("00");
            t.MotivoRejeicaoComando().append(motivo);
            if (motivo != u"00")
                t.DescricaoMotivoRejeicaoComando().append(CodMotivoRejeicaoToDescricao(tipo, StrToIntDef(motivo, 0)));
        }
        t.SetDataOcorrencia(linha.data(111, 116, kDDMMYY));
        t.SetEspecieDoc(BaneseTabelas::EspecieRetorno400(linha.texto(174, 175)));
        t.SetVencimento(linha.data(147, 152, kDDMMYY));
        t.SetValorDocumento(linha.valor(156, 165));
        t.SetValorIOF(linha.valor(215, 227));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorMoraJuros(linha.valor(267, 279));
        t.SetValorOutrosCreditos(linha.valor(280, 292));
        t.SetValorRecebido(linha.valor(254, 266));
        t.SetNossoNumero(linha.texto(63, 70));
        t.SetCarteira(linha.texto(108, 108));
        t.SetValorDespesaCobranca(linha.valor(176, 188));
        // Credit and write-off dates come from the occurrence date field and stay unset when it
        // holds zeros.
        if (linha.inteiro(111, 116, 0) != 0) {
            t.SetDataCredito(linha.data(111, 116, kDDMMYY));
            t.SetDataBaixa(linha.data(111, 116, kDDMMYY));
        }
        t.SetCodigoLiquidacao(linha.texto(83, 84));
    }
}

void RegistrarBanese()
{
    // The selector receives a factory: each call makes a new strategy bound to the given bank and
    // passes its ownership on.
    RegistrarBanco(cobBanese, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoBanese>(banco); });
}

} // namespace orlavo
