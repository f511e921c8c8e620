#pragma once
// The bank web-service dispatcher and the bases of the request builders and
// reply readers. The slip component creates one TBoletoWS per online send (or
// token request); it picks the builder and reader by collection type and
// version, sends the titles in list order on the calling thread and writes the
// web-service log.
#include "platform/DateDays.h"
#include "slips/model/DARoConfiguracoes.h"
#include "slips/model/DARoEnumeracoes.h"
#include "slips/webservice/DARoBoletoWSExcecao.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace orlavo {

class TDARoBoleto;
class TDARoTitulo;
class TDARoBoletoRetornoWS;
class TBoletoWS;
class TOAuth;
class TDARoBoletoWebServiceURL;
namespace ws { class HttpSender; }

// Base of every request builder: its operations refuse until a bank's
// builder overrides them.
class TBoletoWSClass {
public:
    explicit TBoletoWSClass(TBoletoWS& ABoletoWS);
    virtual ~TBoletoWSClass();
    TBoletoWSClass(const TBoletoWSClass&) = delete;
    TBoletoWSClass& operator=(const TBoletoWSClass&) = delete;

    // Request body of FTitulo.
    virtual QString GerarRemessa();
    // Performs the exchange; true on success.
    virtual bool Enviar();
    // A fresh access token; false (outputs unchanged) in the base.
    virtual bool NovoTokenAutenticacao(QString& AToken, DateDays& AValidadeToken, bool ANewForceToken);
    virtual QString ClassName() const { return QStringLiteral("TBoletoWSClass"); }

    ws::HttpSender& HTTPSend() { return *FHTTPSend; }
    TOAuth* OAuth() { return FOAuth.get(); }
    TDARoBoletoWebServiceURL& PURL() { return *FPURL; }

    TDARoBoleto* FBoleto = nullptr;
    TDARoTitulo* FTitulo = nullptr;
    QString FRetornoWS;
    QString FPDadosMsg;
    std::uint32_t FQuantidadeMaximoEnvioIntervalo = 0;
    std::uint32_t FIntervaloEnvio = 0;

protected:
    [[noreturn]] void NaoImplementado(const QString& rotulo) const;

    TBoletoWS& FBoletoWS;
    std::unique_ptr<ws::HttpSender> FHTTPSend;
    std::unique_ptr<TOAuth> FOAuth;
    std::unique_ptr<TDARoBoletoWebServiceURL> FPURL;
};

// Base of every reply reader.
class TRetornoEnvioClass {
public:
    explicit TRetornoEnvioClass(TDARoBoleto& ADARoBoleto);
    virtual ~TRetornoEnvioClass();
    TRetornoEnvioClass(const TRetornoEnvioClass&) = delete;
    TRetornoEnvioClass& operator=(const TRetornoEnvioClass&) = delete;

    // A list-query reply into the component's list of web replies.
    virtual bool LerListaRetorno();
    // One title's reply.
    virtual bool LerRetorno(TDARoBoletoRetornoWS& ARetornoWS);
    // Decides which of the two applies for the title at AIndex.
    virtual void RetornoEnvio(int AIndex);
    virtual QString ClassName() const { return QStringLiteral("TRetornoEnvioClass"); }

    // Empties the reply and request texts, the code and the summary.
    void Clear();
    void SetRetWS(const QString& texto) { FRetWS = texto.trimmed(); }
    void SetEnvWS(const QString& texto) { FEnvWS = texto; }

    int CodRetorno() const { return FCodRetorno; }
    void SetCodRetorno(int v) { FCodRetorno = v; }
    const QString& Msg() const { return FMsg; }
    void SetMsg(const QString& v) { FMsg = v; }
    int HTTPResultCode() const { return FHTTPResultCode; }
    void SetHTTPResultCode(int v) { FHTTPResultCode = v; }
    const QString& RetWS() const { return FRetWS; }
    const QString& EnvWS() const { return FEnvWS; }

protected:
    [[noreturn]] void NaoImplementado(const QString& rotulo) const;

    TDARoBoleto& FDARoBoleto;
    TDARoTitulo* FDARoTitulo = nullptr;
    QString FRetWS;
    QString FEnvWS;
    std::int32_t FCodRetorno = 0;
    QString FMsg;
    std::int32_t FHTTPResultCode = 0;
};

class TBoletoWS : public TDARoWebService {
public:
    explicit TBoletoWS(TDARoBoleto& AOwner);
    ~TBoletoWS() override;

    // Sends every title (or one list query); the success of the last exchange.
    bool Enviar() override;
    virtual bool NovoTokenAutenticacao(QString& AToken, DateDays& AValidadeToken);

    void DoLog(const QString& AString, TNivelLog ANivelSeveridadeLog);
    TRetornoEnvioClass* RetornoBanco() const { return FRetornoBanco.get(); }
    TBoletoWSClass& BoletoWSClass() const { return *FBoletoWSClass; }
    TDARoBoleto& Boleto() const { return FBoleto; }
    const QString& ArqLOG() const { return FArqLOG; }
    const QString& RetornoWS() const { return FRetornoWS; }
    QString ClassName() const { return QStringLiteral("TBoletoWS"); }

    void DefinirServicoBanco(TDARoTipoCobranca ATipoCobranca);

private:
    void DefinirServicoIntegradora();
    void GravarLinhaLog(const QString& AString);
    void RegistrarFalha(const std::exception& e);

    TDARoTipoCobranca FBanco = cobNenhum;
    std::unique_ptr<TBoletoWSClass> FBoletoWSClass;
    TDARoBoleto& FBoleto;
    std::unique_ptr<TRetornoEnvioClass> FRetornoBanco;
    QString FRetornoWS;
    QString FArqLOG;
};

namespace ws {
// Log writing shared by the dispatcher and the OAuth token handler: the
// severity rule, the application's OnGravarLog handler, credential masking
// and the line writer.
void RegistrarLog(TDARoBoleto& boleto, const QString& arquivo, const QString& texto, TNivelLog severidade,
                  const QStringList& outrosSegredos = {});
// The log file name the component's settings give (setting NomeArquivoLog
// to "ArqBoletoWS.log" when empty).
QString ArquivoLogDoComponente(TDARoBoleto& boleto);
} // namespace ws

} // namespace orlavo
