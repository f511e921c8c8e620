#pragma once
// The REST request engine: the fixed order of a bank builder's steps for one
// title (headers, body, authorization, URL, content type, certificates,
// exchange), the header block, the exchange itself, the reply's status and
// summary in the dispatcher's reader, the log, and the success rule.
#include "slips/webservice/DARoBoletoWS.h"
#include "slips/webservice/DARoOAuth.h"

#include <QStringList>

#include <vector>

namespace orlavo {

class TBoletoWSREST : public TBoletoWSClass {
public:
    explicit TBoletoWSREST(TBoletoWS& ABoletoWS);
    ~TBoletoWSREST() override;

    QString GerarRemessa() override;
    bool Enviar() override;
    bool NovoTokenAutenticacao(QString& AToken, DateDays& AValidadeToken, bool ANewForceToken) override;
    QString ClassName() const override { return QStringLiteral("TBoletoWSREST"); }

    TBoletoWSREST& AddHeaderParam(const QString& AParamName, const QString& AParamValue);
    TBoletoWSREST& ClearHeaderParams();
    QStringList& Headers() { return FPHeaders; }

    // The header lines in the order they are sent.
    QStringList LinhasCabecalho() const;

    QString FPContentType;
    QString FPKeyUser;
    QString FPIdentificador;
    QString FPAccept;
    QString FPAuthorization;
    TMetodoHTTP FMetodoHTTP = htPOST;
    QString FParamsOAuth;
    std::vector<TParams> FHeaderParamsList;

protected:
    virtual void Authorization();
    virtual void DefinirContentType();
    virtual void DefinirURL();
    virtual void GerarHeader();
    virtual void GerarDados();
    virtual QString ObterTokenAutenticacao();
    virtual void DefinirParamsOAuth();

    void CarregaCertificados();
    void DefinirProxy();
    void ExecutarHTTP();

    QStringList FPHeaders;
};

class TRetornoEnvioREST : public TRetornoEnvioClass {
public:
    explicit TRetornoEnvioREST(TDARoBoleto& ADARoBoleto) : TRetornoEnvioClass(ADARoBoleto) {}
    void RetornoEnvio(int AIndex) override;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvioREST"); }
};

} // namespace orlavo
