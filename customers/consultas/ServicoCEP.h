#pragma once
// The postal-code service (SOAP 1.1, rpc style): street, district,
// municipality, state and IBGE municipality code for a postal code. Only
// obterLogradouroAuth is called. Its settings are protected settings of the
// installation: "CepUrl" (the service's plain endpoint, not its WSDL),
// "CepNamespace" (the service's namespace URN, "urn:CEPService" when unset),
// "CepUsuario" and "CepSenha" (the service account).
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orlavo::consultas {

struct ConfiguracaoCEP {
    QString Url;
    QString Namespace;
    QString Usuario;
    QString Senha;
};
ConfiguracaoCEP ConfiguracoesCEP();

// The service's interface; a failing call raises an exception.
class CEPServicePort {
public:
    virtual ~CEPServicePort() = default;
    // One text: street, district, municipality, UF, municipality code, joined by ",".
    virtual QString obterLogradouroAuth(const QString& cep, const QString& usuario, const QString& senha) = 0;
};

// The SOAP client on the configured endpoint and namespace.
std::unique_ptr<CEPServicePort> GetCEPServicePort(const ConfiguracaoCEP& config);

// The reply's five fields in order, each with its leading blanks removed; a
// missing field is empty.
QStringList CamposLogradouro(const QString& resposta);

} // namespace orlavo::consultas
