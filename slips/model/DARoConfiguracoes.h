#pragma once
// Settings of the slip component: the web-service log settings, the TLS /
// certificate / proxy settings and the web-service settings with the filter of
// list queries. Passwords, private keys and certificate contents are settings:
// stored here and handed to the web-service layer, never logged or shown.
#include "platform/DateDays.h"
#include "slips/model/DARoEnumeracoes.h"
#include "slips/model/DARoPropriedade.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace orlavo {

class TDARoBoleto;

// A date period of the query filter.
class TDARoDataPeriodo {
    DARO_PROPRIEDADE(DateDays, DataInicio)
    DARO_PROPRIEDADE(DateDays, DataFinal)
};

// The filter of list queries sent to a bank web service.
class TDARoBoletoWSFiltroConsulta {
    DARO_PROPRIEDADE(TDARoIndicadorSituacaoBoleto, indicadorSituacao, isbNenhum)
    DARO_PROPRIEDADE(int, contaCaucao, 0)
    DARO_PROPRIEDADE(QString, cnpjCpfPagador)
    DARO_PROPRIEDADE(int, codigoEstadoTituloCobranca, 0)
    DARO_PROPRIEDADE(TDARoIndicadorBoletoVencido, boletoVencido, ibvNenhum)
    DARO_PROPRIEDADE(double, indiceContinuidade, 0.0)
    DARO_PROPRIEDADE(int, modalidadeCobranca, 0)
    DARO_PROPRIEDADE(int, carteira, 0)
    DARO_PROPRIEDADE(int, carteiraVariacao, 0)
    DARO_PROPRIEDADE(int, NumeroProtocolo, 0)
    DARO_PROPRIEDADE(QString, Identificador)
public:
    TDARoDataPeriodo& dataVencimento() { return *fdataVencimento; }
    TDARoDataPeriodo& dataRegistro() { return *fdataRegistro; }
    TDARoDataPeriodo& dataMovimento() { return *fdataMovimento; }
    const TDARoDataPeriodo& dataVencimento() const { return *fdataVencimento; }
    const TDARoDataPeriodo& dataRegistro() const { return *fdataRegistro; }
    const TDARoDataPeriodo& dataMovimento() const { return *fdataMovimento; }

    // Every property back to its initial value; the three period objects are
    // kept, with both dates 0.
    void Clear();

private:
    std::unique_ptr<TDARoDataPeriodo> fdataVencimento = std::make_unique<TDARoDataPeriodo>();
    std::unique_ptr<TDARoDataPeriodo> fdataRegistro = std::make_unique<TDARoDataPeriodo>();
    std::unique_ptr<TDARoDataPeriodo> fdataMovimento = std::make_unique<TDARoDataPeriodo>();
};

// Web-service log settings.
class TDARoArquivos {
    DARO_PROPRIEDADE(TNivelLog, LogNivel, logNenhum)
    DARO_PROPRIEDADE(QString, NomeArquivoLog)
    DARO_PROPRIEDADE(QString, PathGravarRegistro)
public:
    // Offered every log line first; setting Tratado writes it whatever the level.
    using TDARoGravarLog = std::function<void(const QString& ALogLine, bool& Tratado)>;
    TDARoGravarLog OnGravarLog;

    // Copies the level, folder and file name (not the event).
    void Assign(const TDARoArquivos& origem);
};

// TLS, certificate and proxy settings of the web-service layer.
enum TSSLCryptLib : std::uint8_t { cryNone, cryOpenSSL };
enum TSSLHttpLib : std::uint8_t { httpNone, httpOpenSSL };
enum TSSLXmlSignLib : std::uint8_t { xsNone, xsLibXml2 };
enum TSSLType : std::uint8_t { LT_all, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_TLSv1_3 };

class TDFeSSL {
    DARO_PROPRIEDADE(TSSLCryptLib, SSLCryptLib, cryOpenSSL)
    DARO_PROPRIEDADE(TSSLHttpLib, SSLHttpLib, httpNone)
    DARO_PROPRIEDADE(TSSLXmlSignLib, SSLXmlSignLib, xsLibXml2)
    DARO_PROPRIEDADE(TSSLType, SSLType, LT_TLSv1_2)
    DARO_PROPRIEDADE(QString, StoreName)
    DARO_PROPRIEDADE(QString, ArquivoPFX)
    DARO_PROPRIEDADE(QByteArray, DadosPFX)
    DARO_PROPRIEDADE(QString, NumeroSerie)
    DARO_PROPRIEDADE(QString, Senha)
    DARO_PROPRIEDADE(QString, ProxyHost)
    DARO_PROPRIEDADE(QString, ProxyPort)
    DARO_PROPRIEDADE(QString, ProxyUser)
    DARO_PROPRIEDADE(QString, ProxyPass)
    // Milliseconds.
    DARO_PROPRIEDADE(int, TimeOut, 5000)
    DARO_PROPRIEDADE(bool, UseCertificateHTTP, true)
public:
    virtual ~TDFeSSL() = default;
};

// Web-service settings. The web-service dispatcher derives from this class
// and replaces Enviar.
class TDARoWebService : public TDFeSSL {
    DARO_PROPRIEDADE(TTipoAmbienteWS, Ambiente, tawsHomologacao)
    DARO_PROPRIEDADE(TOperacao, Operacao, tpInclui)
    DARO_PROPRIEDADE(QString, VersaoDF, QStringLiteral("1.2"))
    DARO_PROPRIEDADE(QString, ArquivoCRT)
    DARO_PROPRIEDADE(QString, ArquivoKEY)
public:
    TDARoWebService();
    TDARoWebService(const TDARoWebService&) = delete;
    TDARoWebService& operator=(const TDARoWebService&) = delete;

    // Certificate and private-key contents (single-byte text); writing one
    // empties the matching file name.
    const QByteArray& Certificado() const { return fCertificado; }
    void SetCertificado(const QByteArray& valor);
    const QByteArray& ChavePrivada() const { return fChavePrivada; }
    void SetChavePrivada(const QByteArray& valor);

    TDARoBoletoWSFiltroConsulta& Filtro() { return *fFiltro; }
    const TDARoBoletoWSFiltroConsulta& Filtro() const { return *fFiltro; }

    // Raises EDARoBoleto "Método Enviar não implementado no DARoBoleto!".
    virtual bool Enviar();

private:
    QByteArray fCertificado;
    QByteArray fChavePrivada;
    std::unique_ptr<TDARoBoletoWSFiltroConsulta> fFiltro;
};

class TConfiguracoes {
public:
    explicit TConfiguracoes(TDARoBoleto& AOwner);
    TConfiguracoes(const TConfiguracoes&) = delete;
    TConfiguracoes& operator=(const TConfiguracoes&) = delete;

    TDARoBoleto& DARoBoleto() const { return fDARoBoleto; }
    TDARoArquivos& Arquivos() { return *fArquivos; }
    const TDARoArquivos& Arquivos() const { return *fArquivos; }
    TDARoWebService& WebService() { return *fWebService; }
    const TDARoWebService& WebService() const { return *fWebService; }

private:
    TDARoBoleto& fDARoBoleto;
    std::unique_ptr<TDARoArquivos> fArquivos;
    std::unique_ptr<TDARoWebService> fWebService;
};

} // namespace orlavo
