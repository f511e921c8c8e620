#pragma once
// Request builder of the Itaú collection API, version 2: the method and JSON
// body of each operation, the header parameters, the bearer token obtained
// with client credentials, and the endpoint address and path.
#include "slips/webservice/DARoBoletoWSREST.h"
#include "slips/webservice/JsonOrdenado.h"

#include "slips/model/DARoEnumeracoes.h"

namespace orlavo {

class TDARoSacado;
class TDARoSacadoAvalista;
using ws::JsonArray;
using ws::JsonObjeto;

// The hosts of the Itaú endpoints are settings; the paths are fixed.
// Homologation uses the production hosts.
struct TEnderecosItau {
    QString cashManagement = QStringLiteral("https://api.itau.com.br");
    QString pixRecebimentos = QStringLiteral("https://secure.api.itau");
    QString consultaTitulos = QStringLiteral("https://secure.api.cloud.itau.com.br");
    QString movimentacoes = QStringLiteral("https://boletos.cloud.itau.com.br");
    QString token = QStringLiteral("https://sts.itau.com.br");
    QString sandbox = QStringLiteral("https://sandbox.devportal.itau.com.br");
    QString tokenSandbox = QStringLiteral("https://devportal.itau.com.br");
};
TEnderecosItau EnderecosItau();
void DefinirEnderecosItau(const TEnderecosItau& enderecos);

class TBoletoW_Itau_API : public TBoletoWSREST {
public:
    explicit TBoletoW_Itau_API(TBoletoWS& ABoletoWS);

    QString GerarRemessa() override { return TBoletoWSREST::GerarRemessa(); }
    bool Enviar() override { return TBoletoWSREST::Enviar(); }
    QString ClassName() const override { return QStringLiteral("TBoletoW_Itau_API"); }

    // Exposed for the tests and the log: identifiers and formats.
    QString IdBeneficiario() const;
    QString IdBoleto() const;
    QString DefinirParamsURL() const;
    QString FormatarValor(Currency valor) const;
    QString FormatarPercentual(Currency valor) const;
    static QString CodigoEspecieDoc(const QString& especie);
    static QString CodigoTipoDesconto(TDARoTipoDesconto tipo);
    static QString DefinirSufixoAlteracao(TDARoTipoOcorrencia tipo);

protected:
    void Authorization() override;
    void DefinirContentType() override;
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;
    QString ObterTokenAutenticacao() override;

private:
    // Base addresses of the configured environment.
    enum class Base { CashManagement, Pix, ConsultaTitulos, Movimentacoes };
    void DefinirBase(Base base);
    void GerarHeaderParams();
    bool ComPix() const;

    QString RequisicaoJson();
    QString RequisicaoAltera();
    JsonObjeto GerarBeneficiario() const;
    JsonObjeto GerarDadoBoleto();
    JsonObjeto GerarPessoa(const QString& nome, const QString& documento, const QString& logradouro, const QString& numero,
                           const QString& bairro, const QString& cidade, const QString& uf, const QString& cep) const;
    JsonObjeto GerarMulta() const;
    JsonObjeto GerarJuros();
    JsonObjeto GerarDesconto() const;
    JsonObjeto GerarRecebimentoDivergente() const;
    JsonArray GerarInstrucaoCobranca() const;
    bool GerarDetalheInstrucao(const QString& instrucao, JsonObjeto& objeto) const;
    JsonObjeto AlterarDesconto() const;
    JsonArray AlterarDescontos() const;
    JsonObjeto AlterarProtesto() const;
    JsonObjeto AlterarJuros() const;
    JsonObjeto AlterarMulta() const;
};

} // namespace orlavo
