#pragma once
// The online bank-slip gateway: one operation on one slip through a bank's
// collection API or web service. Each call builds a provider for the
// configured bank, and the provider a private slip component for that call
// only; what the bank answers (and every failure of the send) comes back as a
// TBoletoResposta, while errors of the set-up (a bank outside TBancoID, a
// collection type the slip component does not know, an our-number too long
// for the bank, an invalid CNPJ or CPF) are raised as orlavo::Exception.
#include "collection/gateway/BoletoOnlineTipos.h"

#include <memory>

namespace orlavo {
class TDARoBoleto;
class TDARoTitulo;
} // namespace orlavo

namespace orlavo::gateway {

class IBoletoProvider {
public:
    virtual ~IBoletoProvider() = default;
    virtual TBoletoResposta RegistrarBoleto(const TBoletoTituloData& Titulo) = 0;
    virtual TBoletoResposta AlterarBoleto(const TBoletoTituloData& Titulo) = 0;
    virtual TBoletoResposta BaixarBoleto(const QString& NossoNumeroOuId, const QString& Carteira) = 0;
    virtual TBoletoResposta ConsultarBoleto(const QString& NossoNumeroOuId, const QString& Carteira) = 0;
    virtual TBoletoResposta ObterPDF(const QString& NossoNumeroOuId, const QString& DestinoArquivo) = 0;
};

class TProviderBase : public IBoletoProvider {
public:
    explicit TProviderBase(const TBoletoConfigBanco& AConfig);
    ~TProviderBase() override;

    TBoletoResposta RegistrarBoleto(const TBoletoTituloData& Titulo) override;
    TBoletoResposta AlterarBoleto(const TBoletoTituloData& Titulo) override;
    TBoletoResposta BaixarBoleto(const QString& NossoNumeroOuId, const QString& Carteira) override;
    TBoletoResposta ConsultarBoleto(const QString& NossoNumeroOuId, const QString& Carteira) override;
    TBoletoResposta ObterPDF(const QString& NossoNumeroOuId, const QString& DestinoArquivo) override;

protected:
    // A new component configured for this call: proxy, environment,
    // assignor, bank and credentials, in that order.
    virtual std::unique_ptr<TDARoBoleto> CriarComponente();
    virtual void ConfigurarProxy(TDARoBoleto& b);
    virtual void ConfigurarAmbiente(TDARoBoleto& b);
    virtual void ConfigurarCedente(TDARoBoleto& b);
    virtual void ConfigurarBanco(TDARoBoleto& b) = 0;
    virtual void ConfigurarCredenciais(TDARoBoleto& b);
    virtual TDARoTitulo& PreencherTitulo(TDARoBoleto& b, const TBoletoTituloData& t);
    virtual QString GerarPix(const TBoletoTituloData& t);
    virtual void ExecutarRegistro(TDARoBoleto& b);
    virtual void ExecutarAlteracao(TDARoBoleto& b);
    virtual TBoletoResposta ExecutarBaixa(TDARoBoleto& b);
    virtual TBoletoResposta ExecutarConsulta(TDARoBoleto& b);
    virtual void GerarPDFLocal(TDARoBoleto& b, const QString& destino);

    TBoletoConfigBanco FConfig;

private:
    TDARoTitulo& TituloDeId(TDARoBoleto& b, const QString& id, const QString& carteira);
};

class TItauApiProvider final : public TProviderBase {
public:
    using TProviderBase::TProviderBase;
protected:
    void ConfigurarBanco(TDARoBoleto& b) override;
};

class TSicoobWsProvider final : public TProviderBase {
public:
    using TProviderBase::TProviderBase;
protected:
    void ConfigurarBanco(TDARoBoleto& b) override;
};

class TBbApiProvider final : public TProviderBase {
public:
    using TProviderBase::TProviderBase;
protected:
    void ConfigurarBanco(TDARoBoleto& b) override;
};

class TInterApiProvider final : public TProviderBase {
public:
    using TProviderBase::TProviderBase;
protected:
    void ConfigurarBanco(TDARoBoleto& b) override;
};

class TBoletoOnlineGateway {
public:
    explicit TBoletoOnlineGateway(const TBoletoConfigBanco& AConfig) : FConfig(AConfig) {}

    TBoletoResposta Executar(TBoletoOperacao Oper, const TBoletoTituloData& Titulo, const QString& IdOuNossoNumero,
                             const QString& DestinoPDF = {});

private:
    TBoletoConfigBanco FConfig;
};

} // namespace orlavo::gateway
