#pragma once
// The state tax authority's taxpayer-register query (NF-e web service
// CadConsultaCadastro4, SOAP 1.2 over TLS with the company's PKCS#12 client
// certificate): the register entries of a CPF or CNPJ in a state.
// Protected settings: "CadastroSefazUrl" + UF (the state's service address;
// SP's public address when unset for SP, none for the other states) and
// "CadastroSefazCA" (a CA bundle that verifies the authority's servers;
// empty: the bank web-service setting or the system store).
#include <QDate>
#include <QList>
#include <QString>

#include <memory>

namespace orlavo::consultas {

struct PedidoConsultaCadastro {
    QString UF;
    QString CPF;    // digits only; one of the two
    QString CNPJ;
};

// One register entry of the reply.
struct CadastroContribuinte {
    QString xNome, xFant, xLgr, nro, xCpl, xBairro, xMun, cMun, CEP;
    QString IE, IEAtual, IEUnica, UF, CNAE, xRegApur;
    QDate dBaixa, dUltSit, dIniAtiv;   // null when absent
    int cSit = 0;                      // 0 not enabled, above 0 enabled
};

struct RetornoConsultaCadastro {
    int cStat = 0;
    QString xMotivo;
    QList<CadastroContribuinte> infCad;
};

// The query; a failing one raises an exception with its reason.
class ConsultaCadastroContribuinte {
public:
    virtual ~ConsultaCadastroContribuinte() = default;
    virtual RetornoConsultaCadastro Consultar(const PedidoConsultaCadastro& pedido) = 0;
};

struct ConfiguracaoConsultaCadastro {
    QString Url;
    QString ArquivoCertificado;   // PKCS#12
    QString SenhaCertificado;
    QString ArquivoCA;
};
// The service address and CA setting for the state (the certificate is left empty).
ConfiguracaoConsultaCadastro ConfiguracoesConsultaCadastro(const QString& uf);

// The client of the authority's web service.
std::unique_ptr<ConsultaCadastroContribuinte> CriarConsultaCadastroSefaz(const ConfiguracaoConsultaCadastro& config);

} // namespace orlavo::consultas
