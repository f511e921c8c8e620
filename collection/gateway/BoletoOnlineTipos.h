#pragma once
// The records of the online bank-slip gateway: the bank, environment and
// operation kinds, one slip as the caller describes it, the account and
// access data of a configuration and the answer of one operation.
#include "platform/Currency.h"
#include "platform/DateDays.h"

#include <QString>

namespace orlavo::gateway {

// REST API or web service; carried in the credentials, no provider branches on it.
enum class TGatewayMode { API, WS };
enum class TBancoID { Itau, Sicoob, BancoDoBrasil, BancoInter };
enum class TAmbienteWS { Homologacao, Producao };
enum class TBoletoOperacao { Registrar, Alterar, Baixar, Consultar, ObterPDF };

struct TBoletoSacado {
    QString Nome, Documento, Email, Logradouro, Numero, Bairro, Cidade, UF, CEP;
};

struct TBoletoTituloData {
    QString NumeroDocumento;
    QString NossoNumero;
    Currency Valor;
    DateDays DataVenc;
    DateDays DataDocumento;
    QString EspecieDoc;
    QString Carteira;        // empty: the configuration's default wallet (registration and change)
    QChar Aceite;            // 'S' in either case: accepted
    QString Instrucoes;
    double JurosPercAoMes = 0;  // a rate, not an amount
    double MultaPerc = 0;       // a rate, not an amount
    DateDays DescontoData;
    Currency DescontoValor;
    TBoletoSacado Sacado;
    bool PixAtivo = false;
    QString PixChave;
    QString PixTxId;             // empty: NumeroDocumento
    QString PixCidade;           // empty: "SAO PAULO"
    QString PixBeneficiarioNome; // empty: the assignor's name
    QString PixInfoAdicional;
};

// ClientSecret, CertPassword, WSSenha and ProxyPass are secrets: they come
// from the configuration and are never logged, shown or stored elsewhere.
struct TBoletoCredenciais {
    TAmbienteWS Ambiente = TAmbienteWS::Homologacao;
    TGatewayMode ModoGateway = TGatewayMode::API;
    QString BancoCodigo, Agencia, AgenciaDigito, Conta, DigitoConta, CodigoBeneficiario, CNPJCPF, NomeCedente;
    int TipoInscricao = 0;  // 1 person, 2 company, other: by the document's length
    QString CarteiraPadrao, ClientID, ClientSecret, Scope, ApiKeyUser;
    QString CertPathPFX, CertPassword, CertPathCRT, CertPathKEY, SSLType;
    QString WSUsuario, WSSenha, WSCodigoEmpresa;
    QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
};

struct TBoletoConfigBanco {
    TBancoID Banco = TBancoID::Itau;
    TBoletoCredenciais Credenciais;
};

struct TBoletoResposta {
    bool Sucesso = false;
    int CodigoHTTP = 0;
    QString Protocolo;
    QString Mensagem;
    QString RawJSON;
    QString PDFFileName;
    QString PixEMV;
    QString PixQRCodeFile;
    QString PayloadEnvio;    // request body only
    QString PayloadRetorno;  // reply body only
    QString IdProcessoBaixa;
    QString ContentLocationBaixa;
    bool BaixaConfirmada = false;
    DateDays DataBaixa;
    QString MotivoBaixa;
    QString SituacaoBoleto;
    int QtdeConsultasBaixa = 0;
    int CodigoHTTPConsultaBaixa = 0;
    QString MensagemConsultaBaixa;
    QString PayloadConsultaBaixa;
};

} // namespace orlavo::gateway
