// Banco da Amazônia strategy: bank data, nosso-número width and check digit,
// barcode free field, printed fields, remittance file name and the two return
// readers. The CNAB 240 records are in DARoBancoAmazonia240.cpp, the code
// tables in DARoBancoAmazoniaTabelas.cpp.
#include "slips/banks/DARoBancoAmazonia.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoBancoBrasil.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <QFileInfo>

#include <array>

namespace orlavo {

namespace {

// Compared exactly, with no trimming or padding, so a carteira given as "1" or with a blank takes
// the path of the other carteiras everywhere below.
const QString kCarteiraLonga = QStringLiteral("001");
const QString kDDMMYYYY = QStringLiteral("DDMMYYYY");

bool EhCarteiraLonga(const QString& carteira) { return carteira == kCarteiraLonga; }

// The digits of a nosso número without its leading zeros ("0" when only zeros).
QString SemZerosAEsquerda(const QString& digitos)
{
    qsizetype i = 0;
    // The bound i + 1 keeps the last digit even when it is zero: "0007" gives "7", "000" gives
    // "0", and an empty text stays empty.
    while (i + 1 < digitos.size() && digitos.at(i) == u'0')
        ++i;
    return digitos.mid(i);
}

// A tax number brought to 14 characters, so that a CPF read from a 14-digit
// header field ("000" + 11 digits) matches the assignor's CPF.
QString DocumentoComparavel(const QString& texto) { return PadLeft(OnlyAlphaNum(texto), 14, u'0'); }

} // namespace

QString Modulo11Amazonia(const QString& texto)
{
    static constexpr std::array<int, 11> kPesos = {7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    int soma = 0;
    for (int i = 0; i < int(kPesos.size()) && i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // Compares with '0' to '9' directly, so the blanks that pad carteira 001 add nothing to
        // the sum, yet still use up their weight.
        if (c >= u'0' && c <= u'9')
            soma += (c.unicode() - u'0') * kPesos[std::size_t(i)];
    }
    return QString::number(soma % 11);
}

// The sizes set here are the padding widths of the check digit and of the barcode field. fpNumero
// is also what LerRetorno240 compares with the bank code of a return file.
TDARoBancoAmazonia::TDARoBancoAmazonia(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpNumero = 3;
    fpDigito = 5;
    fpNome = QStringLiteral("Banco da Amazônia");
    fpTamanhoMaximoNossoNum = 16;
    fpTamanhoConta = 7;
    fpTamanhoAgencia = 3;
    fpTamanhoCarteira = 3;
    fpCodigosMoraAceitos = QStringLiteral("123");
}

// Read again on each call, so the code tables follow the layout set at that moment. While a return
// file is converted, LayoutRemessa has to be the layout of that file.
TDARoLayoutRemessa TDARoBancoAmazonia::Layout() const { return DARoBoleto().LayoutRemessa(); }

// ---- Nosso número ----

int TDARoBancoAmazonia::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString&, const QString&)
{
    const QString convenio = Cedente().Convenio().trimmed();
    // Tested before the carteira, so carteira 001 needs a convenio too, although its width does
    // not depend on it.
    if (convenio.isEmpty())
        throw Exception(QStringLiteral("Banco da Amazonia requer que o número do convênio seja informado."));
    if (EhCarteiraLonga(Carteira))
        return 20;
    return convenio.size() <= 4 ? 16 : 10;
}

QString TDARoBancoAmazonia::FormatarNossoNumero(TDARoTitulo& ATitulo)
{
    const int largura = CalcularTamMaximoNossoNumero(ATitulo.Carteira(), ATitulo.NossoNumero());
    // With a convenio of 6 characters the width is 10, so "123" becomes "0000000123". Carteira 001
    // gets "123" followed by 17 blanks instead.
    if (EhCarteiraLonga(ATitulo.Carteira()))
        return PadRight(ATitulo.NossoNumero(), largura, u' ');
    return PadLeft(ATitulo.NossoNumero(), largura, u'0');
}

QString TDARoBancoAmazonia::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    const QString digitos = OnlyNumber(ATitulo.NossoNumero());
    // Pads to the field width of 16, not to the width from CalcularTamMaximoNossoNumero, so the
    // digit does not depend on the length of the convenio.
    const QString texto = EhCarteiraLonga(ATitulo.Carteira()) ? PadRight(digitos, fpTamanhoMaximoNossoNum, u' ')
                                                              : PadLeft(digitos, fpTamanhoMaximoNossoNum, u'0');
    // For 1234567890 outside carteira 001 the text is "0000001234567890". Its first 11 characters
    // give 1*5 + 2*6 + 3*7 + 4*8 + 5*9 = 115, the remainder is 5 and the digit is 11 - 5 = 6.
    const int resto = Modulo11Amazonia(texto).toInt();
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one character, hence "0" and
    // "X". The remainders 2 to 10 give 9 down to 1.
    if (resto == 0)
        return QStringLiteral("0");
    if (resto == 1)
        return QStringLiteral("X");
    return QString::number(11 - resto);
}

// ---- Slip fields ----

// The base builds "003" + "9" + general digit + factor + value + this field,
// and refuses a field that does not come out with 25 characters.
QString TDARoBancoAmazonia::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const QString nossoNumero = OnlyNumber(ATitulo.NossoNumero());
    if (!EhCarteiraLonga(ATitulo.Carteira())) {
        // The field holds a convenio of 4 digits: a longer one would print the
        // slip of another assignor.
        const QString convenio = OnlyNumber(ced.Convenio());
        if (convenio.size() > 4)
            throw EDARoBoleto(QStringLiteral("Convênio %1 não cabe nos 4 dígitos do código de barras do Banco da "
                                             "Amazônia")
                                  .arg(convenio));
        // The widths must add up to 25: agency 3, its digit 1, convenio 4, nosso número 16 and the
        // fixed "8". Changing one of the sizes set in the constructor breaks this sum.
        return PadLeft(OnlyNumber(ced.Agencia()), fpTamanhoAgencia, u'0') +
               PadLeft(OnlyNumber(ced.AgenciaDigito()), 1, u'0') + PadLeft(convenio, 4, u'0') +
               PadLeft(nossoNumero, fpTamanhoMaximoNossoNum, u'0') + u'8';
    }
    // Carteira 001 carries only the last 7 digits: a longer number is refused
    // rather than printed as another one.
    if (SemZerosAEsquerda(nossoNumero).size() > 7)
        throw EDARoBoleto(QStringLiteral("Nosso Número %1 não cabe nos 7 dígitos do código de barras da carteira 001")
                              .arg(nossoNumero));
    // Agency (3), its digit (1), number (7) and the eight zeros leave 6 characters for the due
    // date. The agency and its digit are not padded here, so they must already have their full
    // width. After the check above, right(7) can drop only zeros.
    return ced.Agencia() + ced.AgenciaDigito() + PadLeft(nossoNumero.right(7), 7, u'0') +
           DataRegistro(ATitulo.Vencimento(), false) + QStringLiteral("00000000");
}

QString TDARoBancoAmazonia::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    QString texto = FormatarNossoNumero(ATitulo);
    // The check digit is printed only for a convenio of exactly 4 characters, giving for example
    // "0000001234567890.6".
    if (Cedente().Convenio().trimmed().size() == 4 && !EhCarteiraLonga(ATitulo.Carteira()))
        texto += u'.' + CalcularDigitoVerificador(ATitulo);
    return texto;
}

QString TDARoBancoAmazonia::MontarCampoCodigoCedente(TDARoTitulo&)
{
    const TDARoCedente& ced = Cedente();
    // The conversion to a number drops the leading zeros of the account: "0012345" prints as
    // "12345". An account that is not a number prints as 0.
    return ced.Agencia() + u'-' + ced.AgenciaDigito() + QStringLiteral(" / ") +
           QString::number(StrToInt64Def(ced.Conta().trimmed(), 0)) + u'-' + ced.ContaDigito();
}

// ---- Remittance file ----

QString TDARoBancoAmazonia::CalcularNomeArquivoRemessa()
{
    const TDARoBoleto& boleto = DARoBoleto();
    const QString pasta = boleto.DirArqRemessa();
    // Accepts either separator at the end of the folder, so none is doubled. Without a folder the
    // name stays relative.
    const auto caminho = [&](const QString& nome) {
        if (pasta.isEmpty())
            return nome;
        return pasta.endsWith(u'/') || pasta.endsWith(u'\\') ? pasta + nome : pasta + u'/' + nome;
    };
    // A name chosen by the caller is used as it is: no sequence is added and an existing file is
    // not looked for.
    if (!boleto.NomeArqRemessa().isEmpty())
        return caminho(boleto.NomeArqRemessa());

    const QString raiz = caminho(QStringLiteral("VAN_AMZ") + FormatDateDays(DateDays::today(), QStringLiteral("yyyymmdd")) +
                                 PadLeft(Cedente().CodigoCedente(), 10, u'0') +
                                 (Layout() == c240 ? QStringLiteral("_CNAB240REM") : QStringLiteral("_CNAB400REM")));
    // Takes the first free sequence, .001, .002 and so on, so an existing file is not overwritten.
    // The file is not created here: two calls with no write in between return the same name. Above
    // 999 the suffix grows to four digits.
    for (int sequencia = 1;; ++sequencia) {
        const QString nome = raiz + u'.' + QString::number(sequencia).rightJustified(3, u'0');
        if (!QFileInfo::exists(nome))
            return nome;
    }
}

// ---- CNAB 400: no remittance ----

namespace {
[[noreturn]] void Cnab400NaoImplementado() { throw Exception(QStringLiteral("CNAB 400 não implementado.")); }
} // namespace

void TDARoBancoAmazonia::GerarRegistroHeader400(int, QStringList&) { Cnab400NaoImplementado(); }
void TDARoBancoAmazonia::GerarRegistroTransacao400(TDARoTitulo&, QStringList&) { Cnab400NaoImplementado(); }
void TDARoBancoAmazonia::GerarRegistroTrailler400(QStringList&) { Cnab400NaoImplementado(); }

// ---- Code tables ----

TDARoTipoOcorrencia TDARoBancoAmazonia::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return AmazoniaTabelas::CodOcorrenciaToTipo(CodOcorrencia, Layout());
}

QString TDARoBancoAmazonia::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return AmazoniaTabelas::TipoOcorrenciaToCod(TipoOcorrencia, Layout());
}

QString TDARoBancoAmazonia::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    return AmazoniaTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia, Layout());
}

QString TDARoBancoAmazonia::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    return AmazoniaTabelas::CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo, Layout());
}

// ---- CNAB 400 return: the Banco do Brasil frame ----

void TDARoBancoAmazonia::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    // The choice rests on the assignor's configured convenio, not on the file. An empty convenio
    // goes to the shorter form.
    if (Cedente().Convenio().trimmed().size() < 7)
        LerRetorno400Convenio6(ARetorno);
    else
        LerRetorno400Convenio7(ARetorno);
}

void TDARoBancoAmazonia::LerRetorno400Convenio6(const TDARoLinhasRetorno& ARetorno)
{
    // Keeps the defaults of the structure for the positions not set below.
    TDARoPosicoesRetorno400 posicoes;
    posicoes.nossoNumeroCurtoDe = 0;
    // Reasons are read for the occurrences 02 to 10 only.
    posicoes.motivoExtraDe = 1;
    posicoes.motivoExtraAte = 0;
    LerRetorno400Convenio(*this, ARetorno, posicoes);
}

void TDARoBancoAmazonia::LerRetorno400Convenio7(const TDARoLinhasRetorno& ARetorno)
{
    // Positions are inclusive: the convenio takes 7 characters and the nosso número 10. The extra
    // reason range from 1 to 0 is empty, as in the other form. Designated initializers must follow
    // the declaration order of the structure.
    const TDARoPosicoesRetorno400 posicoes{
        .tamanhoNossoNumero = 20,
        .convenioDe = 150,
        .convenioAte = 156,
        .tiposRegistro = QStringLiteral("17"),
        .seuNumeroDe = 39,
        .seuNumeroAte = 63,
        .nossoNumeroDe = 71,
        .nossoNumeroAte = 80,
        .nossoNumeroCurtoDe = 0,
        .liquidacaoComoNumero = false,
        .motivoDe = 87,
        .motivoExtraDe = 1,
        .motivoExtraAte = 0,
        .motivoEstrito = false,
        .caracTituloPos = 0,
    };
    LerRetorno400Convenio(*this, ARetorno, posicoes);
}

// ---- CNAB 240 return ----

void TDARoBancoAmazonia::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    // Must stay ahead of the change of fpTamanhoMaximoNossoNum to 20 below. The barcode and the
    // check digit need 16 again after the read: with 20 the free field would come out with 29
    // characters.
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));

    // The fallback -1 can never equal fpNumero, so a header without a readable bank code is
    // refused before anything is changed.
    if (header.inteiro(1, 3, -1) != fpNumero)
        throw Exception(boleto.NomeArqRetorno() + QStringLiteral("não é um arquivo de retorno do ") + fpNome);

    boleto.SetDataArquivo(header.data(144, 151, kDDMMYYYY));
    boleto.SetNumeroArquivo(int(header.inteiro(158, 163, 0)));

    const QString nome = header.aparado(73, 102);
    const QString cnpjCpf = OnlyAlphaNum(header.texto(19, 32));
    QString convenio = header.texto(33, 52);
    // Zeros are removed before the blanks are trimmed, so "00123456" followed by blanks becomes
    // "123456". A field of zeros ends up empty.
    while (convenio.startsWith(u'0'))
        convenio.remove(0, 1);
    convenio = convenio.trimmed();

    // Either the file must belong to the configured assignor, or its header replaces the
    // assignor's data. On a refusal the title list is still untouched, but the file date and
    // number are already set.
    if (!boleto.LeCedenteRetorno()) {
        if (DocumentoComparavel(cnpjCpf) != DocumentoComparavel(ced.CNPJCPF()))
            throw Exception(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
    } else {
        ced.SetNome(nome);
        ced.SetCNPJCPF(cnpjCpf);
        ced.SetConvenio(convenio);
        ced.SetAgencia(header.aparado(53, 57));
        ced.SetAgenciaDigito(header.aparado(58, 58));
        ced.SetConta(header.aparado(59, 70));
        ced.SetContaDigito(header.aparado(71, 71));
    }
    // Applied in both modes, even when the rest of the assignor's data is kept. Any value other
    // than "1" counts as pJuridica.
    ced.SetTipoInscricao(header.trecho(18, 18) == u"1" ? pFisica : pJuridica);

    boleto.ListadeBoletos().Clear();
    fpTamanhoMaximoNossoNum = 20;
    // Must follow SetConvenio above, because the length just read from the file may decide the
    // position. With the width of 20 the field is 44 to 63 for a convenio of 6 characters,
    // otherwise 38 to 57.
    const int nossoNumeroDe = ced.Convenio().size() == 6 ? 44 : 38;

    TDARoTitulo* atual = nullptr;
    // Leaves out the first and the last line, so a file of two lines or fewer yields no titles.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const LinhaRetorno linha(ARetorno.at(i));
        if (linha.trecho(8, 8) != u"3")
            continue;
        const QString segmento = linha.texto(14, 14);
        if (segmento == u"T") {
            TDARoTitulo& t = boleto.CriarTituloNaLista();
            atual = &t;
            LerCamposSegmentoT(linha, t);
            // Set after LerCamposSegmentoT so that the position chosen by the convenio is the one
            // that counts.
            t.SetNossoNumero(linha.texto(nossoNumeroDe, nossoNumeroDe + fpTamanhoMaximoNossoNum - 1));
            const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0)));
            t.OcorrenciaOriginal().SetTipo(tipo);
            // The type is worked out first because the text of a reason depends on it. A reason
            // that is not a number is looked up as 0.
            LerMotivosSegmentoT(linha, t, [&](const QString& motivo) {
                return CodMotivoRejeicaoToDescricao(tipo, StrToIntDef(motivo, 0));
            });
        } else if (segmento == u"U" && atual) {
            LerSegmentoU(linha, *atual, TDARoValorPagoSegmentoU::SoRecebido, TDARoDatasSegmentoU::SeInformadas);
        }
    }
}

void RegistrarBancoAmazonia()
{
    // Registers a factory rather than an instance: each call builds a new strategy bound to the
    // given TDARoBanco and hands over its ownership.
    RegistrarBanco(cobBancoDaAmazonia, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoAmazonia>(banco); });
}

} // namespace orlavo
