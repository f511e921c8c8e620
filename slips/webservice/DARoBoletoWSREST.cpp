/*
 * Runs the REST exchange shared by the bank builders, which plug in their own headers, body, URL
 * and authorization. The steps pass data through members: GerarRemessa fills the header fields and
 * FPDadosMsg, and Enviar later sends them, so it must run second. Enviar leaves the status, code
 * and summary in the dispatcher's reader, where the log and the success test pick them up. The
 * sender is shared with the token handler, so ExecutarHTTP resets it and loads the title's request
 * only after authorization is over.
 */
#include "slips/webservice/DARoBoletoWSREST.h"

#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoBoletoConversao.h"
#include "slips/webservice/Codificacao.h"
#include "slips/webservice/Descompactar.h"
#include "slips/webservice/HttpSender.h"


namespace orlavo {

TBoletoWSREST::TBoletoWSREST(TBoletoWS& ABoletoWS) : TBoletoWSClass(ABoletoWS) {}
TBoletoWSREST::~TBoletoWSREST() = default;

// Names are not checked for duplicates: adding one twice sends two lines. Returning the object
// allows chained calls.
TBoletoWSREST& TBoletoWSREST::AddHeaderParam(const QString& AParamName, const QString& AParamValue)
{
    FHeaderParamsList.push_back({AParamName, AParamValue});
    return *this;
}

TBoletoWSREST& TBoletoWSREST::ClearHeaderParams()
{
    FHeaderParamsList.clear();
    return *this;
}

// GerarDados owns FPDadosMsg: what it leaves there is returned to the dispatcher for the reader
// and is also what ExecutarHTTP sends.
QString TBoletoWSREST::GerarRemessa()
{
    FHTTPSend->headers.clear();
    GerarHeader();
    GerarDados();
    return FPDadosMsg;
}

// These four steps have no default. A bank builder that omits one fails with an exception naming
// the step, instead of sending an incomplete request.
void TBoletoWSREST::Authorization() { NaoImplementado(QStringLiteral("Authorization")); }
void TBoletoWSREST::DefinirURL() { NaoImplementado(QStringLiteral("DefinirURL")); }
void TBoletoWSREST::GerarHeader() { NaoImplementado(QStringLiteral("GerarHeader")); }
void TBoletoWSREST::GerarDados() { NaoImplementado(QStringLiteral("GerarDados")); }

// Only fills a gap, so a content type chosen earlier by the builder is kept.
void TBoletoWSREST::DefinirContentType()
{
    if (FPContentType.isEmpty())
        FPContentType = QStringLiteral("text/xml; charset=utf-8");
}

void TBoletoWSREST::DefinirProxy()
{
    const TDARoWebService& ws = FBoleto->Configuracoes().WebService();
    FHTTPSend->proxyHost = ws.ProxyHost();
    FHTTPSend->proxyPort = ws.ProxyPort();
    FHTTPSend->proxyUser = ws.ProxyUser();
    FHTTPSend->proxyPass = ws.ProxyPass();
}

void TBoletoWSREST::CarregaCertificados()
{
    const TDARoWebService& origem = FBoleto->Configuracoes().WebService();
    ws::HttpSender& http = *FHTTPSend;
    if (!origem.UseCertificateHTTP()) {
        http.privateKey.clear();
        http.certificateFile.clear();
        http.certificate.clear();
        return;
    }
    // The dispatcher keeps its own copy of the certificate settings.
    TBoletoWS& copia = FBoletoWS;
    copia.SetSenha(origem.Senha());
    copia.SetDadosPFX(origem.DadosPFX());
    copia.SetChavePrivada(origem.ChavePrivada());
    copia.SetCertificado(origem.Certificado());
    copia.SetArquivoPFX(origem.ArquivoPFX());
    copia.SetArquivoKEY(origem.ArquivoKEY());
    copia.SetArquivoCRT(origem.ArquivoCRT());

    // An empty setting leaves the sender's present value alone. In each pair below, data held in
    // memory wins over a file path.
    if (!copia.Senha().isEmpty())
        http.keyPassword = copia.Senha().toUtf8();
    if (!copia.DadosPFX().isEmpty())
        http.pfx = copia.DadosPFX();
    else if (!copia.ArquivoPFX().isEmpty())
        http.pfxFile = copia.ArquivoPFX();
    // Key and certificate text is converted from PEM to DER before it reaches the sender, while
    // paths are handed over unchanged.
    if (!copia.ChavePrivada().isEmpty())
        http.privateKey = ws::pemParaDer(copia.ChavePrivada());
    else if (!copia.ArquivoKEY().isEmpty())
        http.privateKeyFile = copia.ArquivoKEY();
    if (!copia.Certificado().isEmpty())
        http.certificate = ws::pemParaDer(copia.Certificado());
    else if (!copia.ArquivoCRT().isEmpty())
        http.certificateFile = copia.ArquivoCRT();
}

QStringList TBoletoWSREST::LinhasCabecalho() const
{
    QStringList linhas;
    if (!FPAccept.isEmpty())
        linhas << QStringLiteral("Accept: ") + FPAccept;
    // FPAuthorization, FPKeyUser and FPIdentificador are added as they stand, so each must hold a
    // whole "Name: value" line. FPAccept holds the value alone.
    if (!FPAuthorization.isEmpty())
        linhas << FPAuthorization;
    if (!FPKeyUser.isEmpty())
        linhas << FPKeyUser;
    if (!FPIdentificador.isEmpty())
        linhas << FPIdentificador;
    linhas << FPHeaders;
    for (const TParams& p : FHeaderParamsList)
        linhas << p.prName + QStringLiteral(": ") + p.PrValue;
    return linhas;
}

namespace {
QString TextoDaResposta(const QByteArray& bruto)
{
    if (bruto.isEmpty())
        return {};
    // Decompression has to come before decoding, since compressed bytes are not text in either
    // character set.
    return ws::utf8OuCp1252(ws::descompactarSeNecessario(bruto)).trimmed();
}
} // namespace

void TBoletoWSREST::ExecutarHTTP()
{
    ws::HttpSender& http = *FHTTPSend;
    // Drops what an earlier exchange left in the shared sender, so the request fields have to be
    // assigned after this call. Proxy and certificates were set before it, and the code relies on
    // clear() keeping them.
    http.clear();
    http.timeoutMs = FBoleto->Configuracoes().WebService().TimeOut();
    http.replyToDocument = false;
    http.headers = LinhasCabecalho();
    http.mimeType = FPContentType;
    // Without a body, as in a query, document stays as clear() left it.
    if (!FPDadosMsg.isEmpty())
        http.document = FPDadosMsg.toUtf8();

    const QString metodo = MetodoHTTPToStr(FMetodoHTTP);
    const QString url = FPURL->GetURL();
    // Logged before the exchange, so the address is on record even if the call throws.
    FBoletoWS.DoLog(QStringLiteral("URL: [") + metodo + QStringLiteral("] ") + url, logSimples);
    FBoletoWS.DoLog(QStringLiteral("Header:") + QStringLiteral("\r\n") + http.headers.join(QStringLiteral("\r\n")), logParanoico);

    http.httpMethod(metodo, url);

    FRetornoWS = TextoDaResposta(http.replyBody);
    TRetornoEnvioClass* leitor = FBoletoWS.RetornoBanco();
    if (leitor) {
        const int status = http.resultCode;
        // When no HTTP status arrived, the socket error takes its place: status 0 with socket
        // error 110 gives code 110. HTTPResultCode still receives 0, so Enviar reports failure.
        leitor->SetCodRetorno(status != 0 ? status : http.socketError);
        const QString parteHttp = (QStringLiteral("HTTP_Code=") + QString::number(status) + QChar(' ') + http.resultString
                                   + QChar(' ') + FRetornoWS).trimmed();
        const QString parteSocket = (QStringLiteral("LastError=") + QString::number(http.socketError) + QChar(' ')
                                     + http.socketErrorDesc + QChar(' ') + FRetornoWS).trimmed();
        leitor->SetMsg(parteHttp + parteSocket);
        leitor->SetHTTPResultCode(status);
    }
}

bool TBoletoWSREST::Enviar()
{
    TRetornoEnvioClass* leitor = FBoletoWS.RetornoBanco();
    // Shared by the normal and the failing path, so both leave the same log trail and both clear
    // the URL before the next title.
    auto registrarRetorno = [this, leitor] {
        const ws::HttpSender& http = *FHTTPSend;
        const int status = leitor ? leitor->HTTPResultCode() : http.resultCode;
        FBoletoWS.DoLog(QStringLiteral("Retorno Envio: ") + ClassName(), logSimples);
        FBoletoWS.DoLog(QStringLiteral("Código do Envio: ") + QString::number(status) + QChar(' ') + http.protocol + QChar(' ')
                            + http.resultString,
                        logSimples);
        // The same range decides the return value of Enviar. Within it the reply is logged alone;
        // outside it a positive code is logged as well.
        if (status >= 200 && status <= 207) {
            FBoletoWS.DoLog(QStringLiteral("Retorno Envio: ") + FRetornoWS, logParanoico);
        } else {
            QString texto = QStringLiteral("Retorno Envio: ");
            const int codigo = leitor ? leitor->CodRetorno() : 0;
            if (codigo > 0)
                texto += QStringLiteral("\r\nErrorCode=") + QString::number(codigo);
            texto += QStringLiteral("\r\nResult=") + FRetornoWS;
            FBoletoWS.DoLog(texto, logParanoico);
        }
        FBoletoWS.DoLog(QStringLiteral("Cookies:"), logParanoico);
        FBoletoWS.DoLog(http.cookies.join(QStringLiteral("\r\n")), logParanoico);
        FBoletoWS.DoLog(QStringLiteral("Header:"), logParanoico);
        FBoletoWS.DoLog(http.headers.join(QStringLiteral("\r\n")), logParanoico);
        FPURL->Clear();
    };
    try {
        // Removes the previous code and summary, so a failure before the exchange does not show
        // those of an earlier request.
        if (leitor)
            leitor->Clear();
        DefinirProxy();
        // Runs before ExecutarHTTP collects the header lines, because it produces one of them. If
        // it throws, the title's request is not sent, and the catch logs and rethrows.
        Authorization();
        DefinirURL();
        DefinirContentType();
        CarregaCertificados();
        FBoletoWS.DoLog(QStringLiteral("Comando Enviar: ") + ClassName(), logSimples);
        FBoletoWS.DoLog(QStringLiteral("Comando Enviar: ") + FPDadosMsg, logSimples);
        ExecutarHTTP();
    } catch (...) {
        registrarRetorno();
        throw;
    }
    registrarRetorno();
    const int status = leitor ? leitor->HTTPResultCode() : FHTTPSend->resultCode;
    return status >= 200 && status <= 207;
}

// The force argument is ignored: each call discards the current token. The outputs are filled from
// the handler even when the request failed, so callers must test the result.
bool TBoletoWSREST::NovoTokenAutenticacao(QString& AToken, DateDays& AValidadeToken, bool)
{
    if (FOAuth)
        FOAuth->ForceNewToken();
    const QString token = ObterTokenAutenticacao();
    if (FOAuth) {
        AToken = FOAuth->Token();
        AValidadeToken = FOAuth->Expire();
    }
    return !token.isEmpty();
}

// A failure is logged and returned as an empty text. Builders that need an exception instead must
// override this.
QString TBoletoWSREST::ObterTokenAutenticacao()
{
    if (!FOAuth)
        return {};
    FBoletoWS.DoLog(QStringLiteral("Autenticando Token... "), logSimples);
    DefinirParamsOAuth();
    FOAuth->SetParamsOAuth(FParamsOAuth);
    if (FOAuth->GerarToken())
        return FOAuth->Token();
    FBoletoWS.DoLog(QStringLiteral("Erro ao gerar token de Autenticação: %1").arg(FOAuth->ErroComunicacao()), logSimples);
    return {};
}

void TBoletoWSREST::DefinirParamsOAuth()
{
    // Certificates go into the sender before the token request, which may need them as much as the
    // title's request does.
    CarregaCertificados();
    // Form values are percent-encoded; the scope getter already encodes
    // when the parameters travel in the query string.
    const QString escopo = FOAuth->Payload() ? ws::percentEncode(FOAuth->Scope()) : FOAuth->Scope();
    FParamsOAuth = QStringLiteral("grant_type=") + ws::percentEncode(FOAuth->GrantType()) + QStringLiteral("&scope=") + escopo;
}

void TRetornoEnvioREST::RetornoEnvio(int AIndex)
{
    // A query is read as a list even when the component holds titles, and AIndex is then unused.
    // That lets the dispatcher pass 0 with an empty list.
    if (FDARoBoleto.ListadeBoletos().Count() == 0 || FDARoBoleto.Configuracoes().WebService().Operacao() == tpConsulta) {
        LerListaRetorno();
        return;
    }
    FDARoTitulo = &FDARoBoleto.ListadeBoletos().GetObject(AIndex);
    LerRetorno(FDARoTitulo->RetornoWeb());
    FDARoTitulo->QrCode();
}

} // namespace orlavo
