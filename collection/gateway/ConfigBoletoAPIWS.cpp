/*
 * Loads the settings of one collection account into the record the gateway works with. A single
 * query joins the account to its API settings and credentials, two small readers turn null columns
 * into empty text or 0, and the bank number selects the bank kind. The result is built in a local
 * record and handed over only when complete, so a caller sees either a full configuration or the
 * defaults.
 */
#include "collection/gateway/ConfigBoletoAPIWS.h"

#include "db/Query.h"
#include "platform/Excecao.h"

namespace orlavo::gateway {

namespace {

// The left joins keep an account that has no API or credential rows: the query still returns it,
// with those columns null. Such an account loads with empty credentials and, as a null AMBIENTE
// reads as 0, in the Homologacao environment.
const char* const kSqlConfig =
    "SELECT C.IDPK, C.NUMBANCO, C.AGENCIA, C.DIGITOAG, C.CONTACORRENTE, C.DIGITOCC, C.CODIGOCEDENTE, C.CONVENIO, "
    "C.MODALIDADE, C.ACEITE, C.CARTEIRA, C.CEDENTE, C.CPF_CNPJ, "
    "W.ID AS IDAPIWS, W.DESCRICAO, W.AMBIENTE, W.MODOGATEWAY, W.TIPOINSCRICAO, W.PIXTIPOCHAVE, W.PIXCHAVE, "
    "W.INDICADORPIX, W.CERTPATHPFX, W.CERTPASSWORD, W.CERTPATHCRT, W.CERTPATHKEY, W.SSLTYPE, W.PROXYHOST, "
    "W.PROXYPORT, W.PROXYUSER, W.PROXYPASS, W.WEBHOOKURL, W.WEBHOOKSECRET, W.ATIVO, "
    "A.CLIENTID, A.CLIENTSECRET, A.SCOPE, A.APIKEYUSER, A.KEYSOFTWAREHOUSE, A.EXTRAHEADERS, A.TOKENTEMPORARIO, "
    "S.WSUSUARIO, S.WSSENHA, S.WSCODIGOEMPRESA, S.WSURL "
    "FROM CONFIGBOLETOS C "
    "LEFT JOIN CONFIGBOLETOSAPIWS W ON W.IDCONFIGBOLETO = C.IDPK "
    "LEFT JOIN CONFIGBOLETOSAPICRED A ON A.IDCONFIGBOLETOSAPIWS = W.ID "
    "LEFT JOIN CONFIGBOLETOSWSCRED S ON S.IDCONFIGBOLETOSAPIWS = W.ID "
    "WHERE C.IDPK = :IDPK";

QString Texto(db::Query& q, const char* coluna)
{
    const db::Field& f = q.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

int Inteiro(db::Query& q, const char* coluna)
{
    const db::Field& f = q.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? 0 : f.AsInteger();
}

} // namespace

// Compares text, not numbers: " 341 " matches after trimming, but "1" is not "001" and is refused
// with an exception.
TBancoID NumeroBancoParaBancoID(const QString& Numero)
{
    const QString n = Numero.trimmed();
    if (n == u"341")
        return TBancoID::Itau;
    if (n == u"756")
        return TBancoID::Sicoob;
    if (n == u"001")
        return TBancoID::BancoDoBrasil;
    if (n == u"077")
        return TBancoID::BancoInter;
    throw Exception(QStringLiteral("Banco não mapeado para API/WS: ") + Numero);
}

bool CarregarConfigBoletoAPIWS(int IdConfig, db::Query& Query, TBoletoConfigBanco& Config)
{
    // Reset first, so that neither a missing account (false) nor an unmapped bank (exception)
    // leaves the caller with the settings of an earlier load.
    Config = TBoletoConfigBanco{};
    Query.Close();
    Query.SQL().SetText(QString::fromLatin1(kSqlConfig));
    Query.ParamByName(QStringLiteral("IDPK")).AsInteger(IdConfig);
    Query.Open();
    if (Query.IsEmpty())
        return false;
    Query.First();

    TBoletoConfigBanco c;
    c.Banco = NumeroBancoParaBancoID(Texto(Query, "NUMBANCO"));
    TBoletoCredenciais& k = c.Credenciais;
    k.Ambiente = Inteiro(Query, "AMBIENTE") != 0 ? TAmbienteWS::Producao : TAmbienteWS::Homologacao;
    k.ModoGateway = Inteiro(Query, "MODOGATEWAY") != 0 ? TGatewayMode::WS : TGatewayMode::API;
    k.NomeCedente = Texto(Query, "CEDENTE");
    k.CNPJCPF = Texto(Query, "CPF_CNPJ");
    k.TipoInscricao = Inteiro(Query, "TIPOINSCRICAO");
    k.AgenciaDigito = Texto(Query, "DIGITOAG");
    // Only Itaú gets a default branch digit; for the other banks an empty one stays empty.
    if (c.Banco == TBancoID::Itau && k.AgenciaDigito.isEmpty())
        k.AgenciaDigito = QStringLiteral("0");
    k.Agencia = Texto(Query, "AGENCIA");
    k.Conta = Texto(Query, "CONTACORRENTE");
    k.DigitoConta = Texto(Query, "DIGITOCC");
    k.CodigoBeneficiario = Texto(Query, "CODIGOCEDENTE");
    k.CarteiraPadrao = Texto(Query, "CARTEIRA");
    k.ClientID = Texto(Query, "CLIENTID");
    k.ClientSecret = Texto(Query, "CLIENTSECRET");
    k.Scope = Texto(Query, "SCOPE");
    k.ApiKeyUser = Texto(Query, "APIKEYUSER");
    // For Itaú the scope and API user are dropped even when the row has them, so
    // ConfigurarCredenciais later writes empty texts to the component.
    if (c.Banco == TBancoID::Itau) {
        k.Scope.clear();
        k.ApiKeyUser.clear();
    }
    k.CertPathPFX = Texto(Query, "CERTPATHPFX");
    k.CertPassword = Texto(Query, "CERTPASSWORD");
    k.CertPathCRT = Texto(Query, "CERTPATHCRT");
    k.CertPathKEY = Texto(Query, "CERTPATHKEY");
    k.SSLType = Texto(Query, "SSLTYPE");
    k.ProxyHost = Texto(Query, "PROXYHOST");
    k.ProxyPort = Texto(Query, "PROXYPORT");
    k.ProxyUser = Texto(Query, "PROXYUSER");
    k.ProxyPass = Texto(Query, "PROXYPASS");
    k.WSUsuario = Texto(Query, "WSUSUARIO");
    k.WSSenha = Texto(Query, "WSSENHA");
    k.WSCodigoEmpresa = Texto(Query, "WSCODIGOEMPRESA");
    Config = c;
    return true;
}

} // namespace orlavo::gateway
