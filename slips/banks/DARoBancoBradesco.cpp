// Bradesco strategy: bank data, nosso número digit, free field, printed
// nosso número, the CNAB 400 remittance records (1, 2 and 7) and the return
// readers. The CNAB 240 segments are in DARoBancoBradesco240.cpp, the code
// tables in DARoBancoBradescoTabelas.cpp and DARoBancoBradescoMotivos.cpp.
//
// The collection screens store CNAB 400 remittances and merge them later:
// every line beginning with "1" is a title, its command code is at 109-110
// and its document number at 111-120. Those positions are contracts.
#include "slips/banks/DARoBancoBradesco.h"

#include "platform/CalcDigito.h"
#include "platform/Cp1252.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

// A field of digits read as a whole number, written back without its
// non-digit characters and leading zeros (0 when it holds no digit).
QString NumeroDosDigitos(const QString& texto)
{
    return QString::number(StrToInt64Def(OnlyNumber(texto), 0));
}

// A document number (CNPJ/CPF): letters and digits only.
QString Documento(const QString& cnpjCpf) { return OnlyAlphaNum(cnpjCpf); }

// The message as the type 2 record carries it: upper case, plain letters,
// control characters other than BS, LF and CR as blanks.
QString MensagemPlana(const QString& linha) { return PlainText(linha.toUpper()); }

bool TemTexto(const QStringList& linhas)
{
    for (const QString& l : linhas)
        if (!l.trimmed().isEmpty())
            return true;
    return false;
}

} // namespace

TDARoBancoBradesco::TDARoBancoBradesco(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpDigito = 2;
    fpNome = QStringLiteral("BRADESCO");
    fpNumero = 237;
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
    fpLayoutVersaoArquivo = 84;
    fpLayoutVersaoLote = 42;
    fpDensidadeGravacao = QStringLiteral("06250");
    fpModuloMultiplicadorInicial = 0;
    fpModuloMultiplicadorFinal = 7;
    fpCodParametroMovimento = QStringLiteral("MX");
    fpCodigosMoraAceitos = QStringLiteral("123");
}

TDARoLayoutRemessa TDARoBancoBradesco::Layout() const { return DARoBoleto().LayoutRemessa(); }

// ---- Slip fields ----

// Modulo 11 with weights 2 to 7: a remainder of 1 gives "P", 0 gives "0".
QString TDARoBancoBradesco::DefineDigitoFinal()
{
    const int resto = Modulo().ModuloFinal();
    if (resto == 1)
        return QStringLiteral("P");
    if (resto == 0)
        return QStringLiteral("0");
    return QString::number(11 - resto);
}

QString TDARoBancoBradesco::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    return PadLeft(OnlyNumber(ced.Agencia()), fpTamanhoAgencia, u'0') + ATitulo.Carteira() + ATitulo.NossoNumero() +
           PadLeft(ced.Conta().right(7), 7, u'0') + u'0';
}

QString TDARoBancoBradesco::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    return ATitulo.Carteira() + u'/' + ATitulo.NossoNumero() + u'-' + CalcularDigitoVerificador(ATitulo);
}

// When the bank issues the slips, a title that already has its number keeps
// it; only a title without one is sent with zeros for the bank to number.
void TDARoBancoBradesco::DefineNossoNumeroRemessa(QString& ANossoNumero, QString& ADigito, TDARoTitulo& ATitulo)
{
    ANossoNumero = QStringLiteral("0");
    ADigito = QStringLiteral("0");
    const QString nossoNumero = ATitulo.NossoNumero();
    if (Cedente().ResponEmissao() == tbBancoEmite) {
        if (!nossoNumero.isEmpty() && nossoNumero != QString(fpTamanhoMaximoNossoNum, u'0')) {
            ANossoNumero = nossoNumero;
            ADigito = CalcularDigitoVerificador(ATitulo);
        } else {
            ANossoNumero = QString(CalcularTamMaximoNossoNumero(ATitulo.Carteira(), nossoNumero), u'0');
        }
        return;
    }
    ANossoNumero = nossoNumero;
    if (!nossoNumero.isEmpty())
        ADigito = CalcularDigitoVerificador(ATitulo);
}

// ---- Amounts of the CNAB 400 detail ----

Currency TDARoBancoBradesco::CalcularMoraDiaria(const TDARoTitulo& ATitulo) const
{
    const Currency juros = ATitulo.ValorMoraJuros();
    // Rate × slip value on the exact product, brought back to four decimals once.
    const auto taxaSobreValor = [&](int64_t divisor) {
        const __int128 produto = __int128(juros.raw()) * ATitulo.ValorDocumento().raw();
        return Currency::fromRaw(int64_t(divRound(produto, __int128(Currency::Scale) * divisor, Rounding::HalfEven)));
    };
    Currency resultado;
    switch (ATitulo.CodigoMoraJuros()) {
    case cjValorDia: resultado = juros; break;
    case cjTaxaMensal: resultado = taxaSobreValor(100 * 30); break;
    case cjIsento: break;
    case cjValorMensal: resultado = juros.dividedBy(30); break;
    case cjTaxaDiaria: resultado = taxaSobreValor(100); break;
    }
    if (resultado.isZero() && juros > Currency())
        resultado = juros;
    return resultado;
}

Currency TDARoBancoBradesco::CalcularPercentualMulta(const TDARoTitulo& ATitulo) const
{
    if (!ATitulo.MultaValorFixo())
        return ATitulo.PercentualMulta();
    if (!(ATitulo.ValorDocumento() > Currency()))
        return Currency();
    return ATitulo.PercentualMulta() * 100 / ATitulo.ValorDocumento();
}

// ---- CNAB 400 remittance ----

QString TDARoBancoBradesco::MontarRegistroTransacao400(TDARoTitulo& ATitulo, const QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const TDARoSacadoAvalista& aval = sac.SacadoAvalista();
    QString nossoNumero;
    QString digito;
    DefineNossoNumeroRemessa(nossoNumero, digito, ATitulo);

    // Guarantor, or else the first message line (335-394).
    QString avalistaOuMensagem;
    if (!aval.CNPJCPF().isEmpty())
        avalistaOuMensagem =
            PadLeft(Documento(aval.CNPJCPF()), 15, u'0') + QStringLiteral("  ") + PadRight(Cp1252FieldText(aval.NomeAvalista()), 43);
    else if (TemTexto(ATitulo.Mensagem()))
        avalistaOuMensagem = ATitulo.Mensagem().first();

    const DateDays dataDesconto = ATitulo.DataDesconto();
    const QString textoDataDesconto = dataDesconto < DateDays::fromYmd(2000, 1, 1)
                                          ? QStringLiteral("000000")
                                          : DataRegistro(dataDesconto, false);
    const QString contaDigito = ced.ContaDigito().trimmed();
    const bool temNFe = !ATitulo.ListaDadosNFe().IsEmpty();

    Registro r(temNFe ? 444 : 400);
    r.campo(1, 1, QStringLiteral("1"))
        .zeros(2, 20)
        .campo(21, 21, QStringLiteral("0"))
        .codigo(22, 24, QString::number(StrToInt64Def(ATitulo.Carteira().trimmed(), 0)))
        .codigo(25, 29, NumeroDosDigitos(ced.Agencia()))
        .codigo(30, 36, NumeroDosDigitos(ced.Conta()))
        .alfa(37, 37, contaDigito.isEmpty() ? QStringLiteral("0") : contaDigito.left(1))
        .alfa(38, 62, ATitulo.SeuNumero())
        .zeros(63, 65)
        .campo(66, 66, ATitulo.PercentualMulta() > Currency() ? QStringLiteral("2") : QStringLiteral("0"))
        .valor(67, 70, CalcularPercentualMulta(ATitulo), QStringLiteral("Percentual de multa"))
        .codigo(71, 81, nossoNumero)
        .alfa(82, 82, digito)
        .valor(83, 92, ATitulo.ValorDescontoAntDia(), QStringLiteral("Desconto por dia de antecipação"))
        .campo(93, 93, DefineCarteiraEnvio(ATitulo), QStringLiteral("Carteira de envio"))
        .brancos(94, 105)
        .campo(106, 106, QStringLiteral("2"))
        .brancos(107, 108)
        .campo(109, 110, TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo()),
               QStringLiteral("Código de ocorrência"))
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .campo(121, 126, DataRegistro(ATitulo.Vencimento(), false), QStringLiteral("Vencimento"))
        .valor(127, 139, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .zeros(140, 147)
        .alfa(148, 149, DefineEspecieDoc(ATitulo))
        .campo(150, 150, QStringLiteral("N"))
        .campo(151, 156, DataRegistro(ATitulo.DataDocumento(), false), QStringLiteral("Data do documento"))
        .campo(157, 160, DefineInstrucoesRemessa(ATitulo), QStringLiteral("Instruções"))
        .valor(161, 173, CalcularMoraDiaria(ATitulo), QStringLiteral("Juros de mora por dia"))
        .campo(174, 179, textoDataDesconto, QStringLiteral("Data do desconto"))
        .valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(193, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .campo(219, 220, DefineTipoSacado(ATitulo), QStringLiteral("Tipo de inscrição do pagador"))
        .codigo(221, 234, Documento(sac.CNPJCPF()))
        .alfa(235, 274, sac.NomeSacado())
        .alfa(275, 314, sac.Logradouro() + u' ' + sac.Numero() + u' ' + sac.Complemento() + u' ' + sac.Bairro())
        .alfa(315, 326, sac.Mensagem())
        .alfa(327, 334, OnlyNumber(sac.CEP()))
        .alfa(335, 394, avalistaOuMensagem)
        .num(395, 400, int64_t(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    if (temNFe)
        r.campo(401, 444, ATitulo.ListaDadosNFe()[0].ChaveNFe(), QStringLiteral("Chave da NF-e"));
    return MaiusculasAZ(r.fechar());
}

// The type 2 record: message lines 2 to 5, the second and third discounts.
// The first line goes into the type 1 record.
QString TDARoBancoBradesco::MontaInstrucoesCNAB400(TDARoTitulo& ATitulo, int nRegistro)
{
    QStringList& mensagem = ATitulo.Mensagem();
    for (QString& linha : mensagem)
        linha = MensagemPlana(linha);
    if (mensagem.size() < 2)
        return {};

    const TDARoCedente& ced = Cedente();
    QString nossoNumero;
    QString digito;
    DefineNossoNumeroRemessa(nossoNumero, digito, ATitulo);

    Registro r(400);
    r.campo(1, 1, QStringLiteral("2"))
        .alfa(2, 81, mensagem.value(1))
        .alfa(82, 161, mensagem.value(2))
        .alfa(162, 241, mensagem.value(3))
        .alfa(242, 321, mensagem.value(4))
        .dataOuZeros(322, 327, ATitulo.DataDesconto2(), QStringLiteral("ddmmyy"), QStringLiteral("Data do desconto 2"))
        .valor(328, 340, ATitulo.ValorDesconto2(), QStringLiteral("Valor do desconto 2"))
        .dataOuZeros(341, 346, ATitulo.DataDesconto3(), QStringLiteral("ddmmyy"), QStringLiteral("Data do desconto 3"))
        .valor(347, 359, ATitulo.ValorDesconto3(), QStringLiteral("Valor do desconto 3"))
        .brancos(360, 366)
        .codigo(367, 369, QString::number(StrToInt64Def(ATitulo.Carteira().trimmed(), 0)))
        .codigo(370, 374, NumeroDosDigitos(ced.Agencia()))
        .codigo(375, 381, NumeroDosDigitos(ced.Conta()))
        .alfa(382, 382, ced.ContaDigito())
        .codigo(383, 393, nossoNumero)
        .alfa(394, 394, digito)
        .num(395, 400, int64_t(nRegistro) + 1, QStringLiteral("Sequência do registro"));
    return MaiusculasAZ(r.fechar());
}

QString TDARoBancoBradesco::MontarRegistroAvalista400(TDARoTitulo& ATitulo, int sequencia)
{
    return RegistroAvalista400(*this, ATitulo, sequencia);
}

void TDARoBancoBradesco::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    aRemessa.append(MontarRegistroTransacao400(ATitulo, aRemessa));
    const QString mensagens = MontaInstrucoesCNAB400(ATitulo, int(aRemessa.size()));
    if (!mensagens.isEmpty())
        aRemessa.append(mensagens);
    if (!ATitulo.Sacado().SacadoAvalista().NomeAvalista().isEmpty())
        aRemessa.append(MontarRegistroAvalista400(ATitulo, int(aRemessa.size()) + 1));
}

// ---- Code tables ----

QString TDARoBancoBradesco::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    return BradescoTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia, Layout());
}

TDARoTipoOcorrencia TDARoBancoBradesco::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return BradescoTabelas::CodOcorrenciaToTipo(CodOcorrencia, Layout());
}

QString TDARoBancoBradesco::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return BradescoTabelas::TipoOcorrenciaToCod(TipoOcorrencia, Layout());
}

QString TDARoBancoBradesco::CodMotivoRejeicaoToDescricaoTexto(TDARoTipoOcorrencia TipoOcorrencia,
                                                               const QString& CodMotivo)
{
    return BradescoTabelas::CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo);
}

TDARoTipoOcorrencia TDARoBancoBradesco::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    return BradescoTabelas::CodOcorrenciaToTipoRemessa(CodOcorrencia);
}

QString TDARoBancoBradesco::TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia TipoOcorrencia)
{
    return BradescoTabelas::TipoOcorrenciaToCodRemessa(TipoOcorrencia, Layout());
}

// ---- Return reading ----

// The generic reader, with the nosso número read together with its check
// digit (12 characters) when the component asks for the complete number.
// The width is put back afterwards, also when the reading fails.
void TDARoBancoBradesco::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    if (DARoBoleto().LerNossoNumeroCompleto())
        fpTamanhoMaximoNossoNum = 12;
    TDARoBancoClass::LerRetorno400(ARetorno);
}

// A type 4 line carries the PIX location URL (29-105) and the TXID (106-140)
// of the title before it.
void TDARoBancoBradesco::LerRetorno400Transacao4(TDARoTitulo* ATitulo, const QString& ALinha)
{
    TDARoBancoClass::LerRetorno400Transacao4(ATitulo, ALinha);
    LerPixTransacao4(ATitulo, ALinha);
}

void RegistrarBradesco()
{
    RegistrarBanco(cobBradesco, [](TDARoBanco& b) { return std::make_unique<TDARoBancoBradesco>(b); });
    RegistrarBanco(cobBancoAthenaBradesco,
                   [](TDARoBanco& b) { return std::make_unique<TDARoBancoAthenaBradesco>(b); });
    RegistrarBanco(cobBancoMultiplicaBradesco,
                   [](TDARoBanco& b) { return std::make_unique<TDARoBancoMultiplicaBradesco>(b); });
    RegistrarBanco(cobBancoPetraBradesco,
                   [](TDARoBanco& b) { return std::make_unique<TDARoBancoPetraBradesco>(b); });
}

} // namespace orlavo
