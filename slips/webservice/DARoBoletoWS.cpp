/*
 * Drives one online send: it picks a request builder and a reply reader for the configured bank,
 * runs the titles through them in list order and logs the outcome. TBoletoWS owns both objects and
 * rebuilds them when the collection type changes. For each title the builder makes the body and
 * performs the exchange, then the reader receives the reply and the body and interprets them. The
 * base classes throw from these operations, so an unsupported bank fails loudly. An exception is
 * logged and rethrown, which ends the loop and leaves the later titles unsent.
 */
#include "slips/webservice/DARoBoletoWS.h"

#include "platform/Paths.h"
#include "slips/model/DARoBoleto.h"
#include "slips/webservice/Codificacao.h"
#include "slips/webservice/DARoBoletoRet_Itau_API.h"
#include "slips/webservice/DARoBoletoW_Itau_API.h"
#include "slips/webservice/DARoOAuth.h"
#include "slips/webservice/HttpSender.h"
#include "slips/webservice/LogWS.h"

#include <QDir>

#include <chrono>
#include <thread>

namespace orlavo {

QString MensagemNaoImplementado(const QString& nomeClasse, const QString& rotulo)
{
    return nomeClasse + QStringLiteral("Metodo %1 nao Implementado ").arg(rotulo);
}

namespace ws {

QString ArquivoLogDoComponente(TDARoBoleto& boleto)
{
    TDARoArquivos& arquivos = boleto.Configuracoes().Arquivos();
    if (arquivos.NomeArquivoLog().isEmpty())
        arquivos.SetNomeArquivoLog(QStringLiteral("ArqBoletoWS.log"));
    return caminhoArquivoLog(arquivos.PathGravarRegistro(), arquivos.NomeArquivoLog());
}

void RegistrarLog(TDARoBoleto& boleto, const QString& arquivo, const QString& texto, TNivelLog severidade,
                  const QStringList& outrosSegredos)
{
    if (severidade == logNenhum)
        return;
    const TDARoWebService& wsCfg = boleto.Configuracoes().WebService();
    QStringList segredos = outrosSegredos;
    // The secrets are collected again for each line, so a credential changed between two log calls
    // is masked with its current value.
    segredos << boleto.Cedente().CedenteWS().ClientSecret() << wsCfg.Senha() << wsCfg.ProxyPass();
    // Masking comes before both outputs, so the application's handler receives the same masked
    // line as the file.
    const QString linha = viaCp1252(mascararCredenciais(texto, segredos));
    bool tratado = false;
    const TDARoArquivos& arquivos = boleto.Configuracoes().Arquivos();
    if (arquivos.OnGravarLog)
        arquivos.OnGravarLog(linha, tratado);
    // LogNivel limits only the file: the handler above has already been called at any level. If
    // the handler leaves tratado true, the line is written even when LogNivel is below its
    // severity.
    if (tratado || arquivos.LogNivel() >= severidade)
        gravarLinhaLog(arquivo, linha);
}

} // namespace ws

// ---- TBoletoWSClass ----

TBoletoWSClass::TBoletoWSClass(TBoletoWS& ABoletoWS)
    : FBoletoWS(ABoletoWS), FHTTPSend(std::make_unique<ws::HttpSender>())
{
    FHTTPSend->protocol = QStringLiteral("1.1");
    FHTTPSend->timeoutMs = ABoletoWS.Boleto().Configuracoes().WebService().TimeOut();
    // TOAuth keeps working with this builder's own sender through a raw pointer. FHTTPSend is
    // declared before FOAuth, so it is destroyed after it and the pointer stays valid; keep that
    // member order.
    FOAuth = std::make_unique<TOAuth>(FHTTPSend.get(), &ABoletoWS.Boleto());
    FPURL = std::make_unique<TDARoBoletoWebServiceURL>(ABoletoWS.Boleto().Configuracoes().WebService());
}

// Defined here because the header only forward-declares the classes these unique_ptr members hold,
// and deleting them needs the complete types.
TBoletoWSClass::~TBoletoWSClass() = default;

// ClassName() is virtual, so the message names the derived class that lacks the operation when
// that class overrides it.
void TBoletoWSClass::NaoImplementado(const QString& rotulo) const
{
    throw EDARoBoletoWSException(MensagemNaoImplementado(ClassName(), rotulo));
}

// NaoImplementado is declared noreturn, which is why these bodies can omit a return value.
QString TBoletoWSClass::GerarRemessa() { NaoImplementado(QStringLiteral("Gerar Remessa")); }
bool TBoletoWSClass::Enviar() { NaoImplementado(QStringLiteral("Enviar")); }

bool TBoletoWSClass::NovoTokenAutenticacao(QString&, DateDays&, bool) { return false; }

// ---- TRetornoEnvioClass ----

TRetornoEnvioClass::TRetornoEnvioClass(TDARoBoleto& ADARoBoleto) : FDARoBoleto(ADARoBoleto) {}
TRetornoEnvioClass::~TRetornoEnvioClass() = default;

void TRetornoEnvioClass::NaoImplementado(const QString& rotulo) const
{
    throw EDARoBoletoWSException(MensagemNaoImplementado(ClassName(), rotulo));
}

bool TRetornoEnvioClass::LerListaRetorno() { NaoImplementado(QStringLiteral("LerListaRetorno")); }
bool TRetornoEnvioClass::LerRetorno(TDARoBoletoRetornoWS&) { NaoImplementado(QStringLiteral("LerRetorno")); }

void TRetornoEnvioClass::RetornoEnvio(int AIndex)
{
    FDARoTitulo = &FDARoBoleto.ListadeBoletos().GetObject(AIndex);
    NaoImplementado(QStringLiteral("Retorno Envio"));
}

void TRetornoEnvioClass::Clear()
{
    FRetWS.clear();
    FEnvWS.clear();
    FCodRetorno = 0;
    // The summary goes too: a title that fails before its exchange must not
    // report the message of the title before it.
    FMsg.clear();
}

// ---- TBoletoWS ----

TBoletoWS::TBoletoWS(TDARoBoleto& AOwner) : FBoleto(AOwner)
{
    TDARoArquivos& arquivos = FBoleto.Configuracoes().Arquivos();
    const QString pasta = arquivos.PathGravarRegistro().trimmed();
    // The folder is made only when logging is on and a path is set. A failure to create it does
    // not stop construction.
    if (arquivos.LogNivel() != logNenhum && !pasta.isEmpty() && !QDir(paths::map(pasta)).exists())
        QDir().mkpath(paths::map(pasta));
    FArqLOG = ws::ArquivoLogDoComponente(FBoleto);
    // The builder's constructor calls Boleto() on this half-built object. That works because
    // FBoleto is bound in the initializer list, before this body runs.
    FBoletoWSClass = std::make_unique<TBoletoWSClass>(*this);
}

TBoletoWS::~TBoletoWS() = default;

void TBoletoWS::DoLog(const QString& AString, TNivelLog ANivelSeveridadeLog)
{
    QStringList segredos;
    // The access token lives in the token handler and not in the settings RegistrarLog reads, so
    // it is added here. The builder pointer is tested because it is empty until the constructor or
    // DefinirServicoBanco has filled it.
    if (FBoletoWSClass && FBoletoWSClass->OAuth())
        segredos << FBoletoWSClass->OAuth()->Token();
    ws::RegistrarLog(FBoleto, FArqLOG, AString, ANivelSeveridadeLog, segredos);
}

void TBoletoWS::GravarLinhaLog(const QString& AString) { ws::gravarLinhaLog(FArqLOG, AString); }

void TBoletoWS::DefinirServicoIntegradora()
{
    // No integrator service exists in this system: the bases answer.
    FBoletoWSClass = std::make_unique<TBoletoWSClass>(*this);
    FRetornoBanco = std::make_unique<TRetornoEnvioClass>(FBoleto);
}

namespace {
// Accepts "v2" or "V2", or any text that reads as the number 2 once trimmed, such as " 2 " or
// "02".
bool VersaoV2(const QString& versao)
{
    bool ok = false;
    const int numero = versao.trimmed().toInt(&ok);
    return versao.toUpper() == QLatin1String("V2") || (ok && numero == 2);
}
} // namespace

void TBoletoWS::DefinirServicoBanco(TDARoTipoCobranca ATipoCobranca)
{
    // The choice is cached by collection type alone, so repeated sends for one bank keep the same
    // builder, token handler and reader.
    if (ATipoCobranca == FBanco)
        return;
    FBanco = ATipoCobranca;
    FBoletoWSClass.reset();
    FRetornoBanco.reset();
    // A configured integrator takes precedence over the bank, whatever the collection type is.
    if (FBoleto.Cedente().IntegradoraBoleto() != tibNenhum) {
        DefinirServicoIntegradora();
    } else if (ATipoCobranca == cobItau) {
        if (!VersaoV2(FBoleto.Configuracoes().WebService().VersaoDF())) {
            // Keep a builder in place so the dispatcher stays usable.
            FBoletoWSClass = std::make_unique<TBoletoWSClass>(*this);
            FBoletoWSClass->FBoleto = &FBoleto;
            throw EDARoBoletoWSException(
                QStringLiteral("Versão não implementada ou descontinuada pelo banco, verifique qual utilizar."));
        }
        FBoletoWSClass = std::make_unique<TBoletoW_Itau_API>(*this);
        FRetornoBanco = std::make_unique<TRetornoEnvio_Itau_API>(FBoleto);
    } else {
        FBoletoWSClass = std::make_unique<TBoletoWSClass>(*this);
        FRetornoBanco = std::make_unique<TRetornoEnvioClass>(FBoleto);
    }
    // Builders are constructed with a null FBoleto and their methods use it without a test, so it
    // must be set before any of them is called. Their constructors cannot rely on it.
    FBoletoWSClass->FBoleto = &FBoleto;
}

void TBoletoWS::RegistrarFalha(const std::exception& e)
{
    const auto* excecao = dynamic_cast<const Exception*>(&e);
    const QString mensagem = excecao ? excecao->message() : QString::fromUtf8(e.what());
    DoLog(QStringLiteral("Falha Envio: ") + ClassName(), logSimples);
    ws::HttpSender& http = FBoletoWSClass->HTTPSend();
    DoLog(QStringLiteral("Header:"), logParanoico);
    DoLog(http.headers.join(QStringLiteral("\r\n")), logParanoico);
    DoLog(QStringLiteral("Cookies:"), logParanoico);
    DoLog(ws::mascararCookies(http.cookies).join(QStringLiteral("\r\n")), logParanoico);
    DoLog(http.certificateFile, logParanoico);
    DoLog(http.privateKeyFile, logParanoico);
    DoLog(QStringLiteral("Body:"), logParanoico);
    DoLog(QString::fromUtf8(http.document), logParanoico);
    // Code and message are included only when the reader holds something. A title refused while
    // its body was being built has neither, because Enviar cleared the reader first.
    if (FRetornoBanco && (FRetornoBanco->CodRetorno() != 0 || !FRetornoBanco->Msg().trimmed().isEmpty()))
        DoLog(QStringLiteral("Mensagem Falha Envio: ") + QString::number(FRetornoBanco->CodRetorno()) + QStringLiteral("\r\n")
                  + FRetornoBanco->Msg() + QStringLiteral("\r\n") + mensagem + QChar(' ') + http.socketErrorDesc,
              logSimples);
    else
        DoLog(QStringLiteral("Mensagem Falha Envio: ") + mensagem + QChar(' ') + http.socketErrorDesc, logSimples);
}

bool TBoletoWS::Enviar()
{
    DefinirServicoBanco(FBoleto.Banco().TipoCobranca());
    const TDARoWebService& config = FBoleto.Configuracoes().WebService();
    // Set again for each send, because a cached builder still has the timeout read when it was
    // constructed.
    FBoletoWSClass->HTTPSend().timeoutMs = config.TimeOut();
    bool resultado = false;
    try {
        const int total = FBoleto.ListadeBoletos().Count();
        if (total > 0) {
            for (int i = 0; i < total; ++i) {
                // Each title starts with an empty reader, so a title refused
                // while its request is built does not report the code and
                // message of the title before it.
                if (FRetornoBanco)
                    FRetornoBanco->Clear();
                FBoletoWSClass->FTitulo = &FBoleto.ListadeBoletos().GetObject(i);
                const QString corpo = FBoletoWSClass->GerarRemessa();
                resultado = FBoletoWSClass->Enviar();
                FRetornoWS = FBoletoWSClass->FRetornoWS.trimmed();
                FRetornoBanco->SetRetWS(FRetornoWS);
                // Stored after the exchange on purpose: TBoletoWSREST::Enviar clears the reader
                // when it starts, so a body stored earlier would be lost. RetornoEnvio gets only
                // an index, so both texts must be in place before it.
                FRetornoBanco->SetEnvWS(corpo);
                FRetornoBanco->RetornoEnvio(i);
                const std::uint32_t porIntervalo = FBoletoWSClass->FQuantidadeMaximoEnvioIntervalo;
                // With a limit of 5, the pause follows the titles at indexes 5, 10, 15 and so on.
                // Zero in either field disables it; the interval is in milliseconds.
                if (porIntervalo != 0 && i > 0 && std::uint32_t(i) % porIntervalo == 0 && FBoletoWSClass->FIntervaloEnvio != 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(FBoletoWSClass->FIntervaloEnvio));
            }
        } else if (config.Operacao() == tpConsulta) {
            FBoletoWSClass->GerarRemessa();
            resultado = FBoletoWSClass->Enviar();
            FRetornoWS = FBoletoWSClass->FRetornoWS.trimmed();
            FRetornoBanco->SetRetWS(FRetornoWS);
            FRetornoBanco->RetornoEnvio(0);
        }
    } catch (const std::exception& e) {
        RegistrarFalha(e);
        throw;
    }
    return resultado;
}

bool TBoletoWS::NovoTokenAutenticacao(QString& AToken, DateDays& AValidadeToken)
{
    // Cleared first because the base builder returns false without touching its outputs, and an
    // old token in the caller's variable could pass for a new one.
    AToken.clear();
    DefinirServicoBanco(FBoleto.Banco().TipoCobranca());
    return FBoletoWSClass->NovoTokenAutenticacao(AToken, AValidadeToken, false);
}

} // namespace orlavo
