// The online configuration of a slip account read from Vesk's four tables.
#include "collection/gateway/ConfigBoletoAPIWS.h"
#include "db/Query.h"
#include "platform/Excecao.h"
#include "support/DbFixture.h"

using namespace orlavo;
using namespace orlavo::gateway;

namespace {

// SetUp builds a Vesk database from the four scripts for each test, and the test then inserts just
// the account and extension rows its case needs through Exec and Conta.
class ConfigOnline : public test::DbFixture {
protected:
    std::unique_ptr<db::Connection> vesk;
    void SetUp() override
    {
        DbFixture::SetUp();
        vesk = NewFirebird({"vesk.sql", "vesk_records.sql", "vesk_collection.sql", "vesk_online_config.sql"}, "vesk.fdb");
    }
    void Exec(const QString& sql)
    {
        db::Query q(vesk.get());
        q.SQL().Add(sql);
        q.ExecSQL();
    }
    // Inserts a slip account whose agency, account number and holder name carry stray spaces on
    // purpose, so a test can prove the loader trims them. The texts are spliced between quotes, so
    // banco and digitoAg must not contain a quote. Without digitoAg the agency digit is stored
    // empty.
    void Conta(int id, const QString& banco, const QString& digitoAg = QString())
    {
        Exec(QStringLiteral("INSERT INTO ConfigBoletos (IDPK, CODEMPRESA, NUMBANCO, AGENCIA, DIGITOAG, CONTACORRENTE, "
                            "DIGITOCC, CODIGOCEDENTE, CARTEIRA, CEDENTE, CPF_CNPJ) VALUES (%1, 1, '%2', ' 4000 ', '%3', "
                            "'40001 ', '3', '4000400013', '109', ' TOVALDINE ALIMENTOS LTDA ', '11.222.333/0001-81')")
                 .arg(id).arg(banco, digitoAg));
    }
};

} // namespace

// Surrounding spaces are ignored, but the rest must match in full: "1" does not stand for "001",
// and text after the number is refused instead of cut off.
TEST(NumeroBanco, OnlyTheFourNumbersMap)
{
    EXPECT_EQ(NumeroBancoParaBancoID(QStringLiteral(" 341 ")), TBancoID::Itau);
    EXPECT_EQ(NumeroBancoParaBancoID(QStringLiteral("756")), TBancoID::Sicoob);
    EXPECT_EQ(NumeroBancoParaBancoID(QStringLiteral("001")), TBancoID::BancoDoBrasil);
    EXPECT_EQ(NumeroBancoParaBancoID(QStringLiteral("077")), TBancoID::BancoInter);
    try {
        // The message has to quote the rejected text, so the exception is caught by hand; FAIL
        // covers the case where nothing is thrown.
        NumeroBancoParaBancoID(QStringLiteral("341-Itau"));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "Banco não mapeado para API/WS: 341-Itau");
    }
    EXPECT_THROW(NumeroBancoParaBancoID(QStringLiteral("1")), Exception);
}

TEST_F(ConfigOnline, ItauWithItsExtensionAndCredentials)
{
    Conta(4001, QStringLiteral(" 341 "));
    // AMBIENTE 2 and MODOGATEWAY 5 must come back as Producao and WS, and the padded certificate
    // path must come back trimmed.
    Exec("INSERT INTO ConfigBoletosAPIWS (ID, IDCONFIGBOLETO, AMBIENTE, MODOGATEWAY, TIPOINSCRICAO, CERTPATHPFX, "
         "CERTPASSWORD, PROXYHOST, PROXYPORT) VALUES (4001, 4001, 2, 5, 2, ' /c/a.pfx ', 'pw', 'proxy', '8080')");
    Exec("INSERT INTO ConfigBoletosAPICred (IDCONFIGBOLETOSAPIWS, CLIENTID, CLIENTSECRET, SCOPE, APIKEYUSER) "
         "VALUES (4001, ' cli ', 'sec', 'escopo', 'chave')");
    Exec("INSERT INTO ConfigBoletosWSCred (IDCONFIGBOLETOSAPIWS, WSUSUARIO, WSSENHA, WSCODIGOEMPRESA) "
         "VALUES (4001, 'u', 's', 'e')");
    db::Query q(vesk.get());
    TBoletoConfigBanco c;
    ASSERT_TRUE(CarregarConfigBoletoAPIWS(4001, q, c));
    EXPECT_EQ(c.Banco, TBancoID::Itau);
    const TBoletoCredenciais& k = c.Credenciais;
    EXPECT_EQ(k.Ambiente, TAmbienteWS::Producao);
    EXPECT_EQ(k.ModoGateway, TGatewayMode::WS);
    // The account was stored with an empty agency digit, which loads as "0".
    EXPECT_EQ(k.AgenciaDigito, "0");
    EXPECT_EQ(k.Agencia, "4000");
    EXPECT_EQ(k.Conta, "40001");
    EXPECT_EQ(k.DigitoConta, "3");
    EXPECT_EQ(k.CodigoBeneficiario, "4000400013");
    EXPECT_EQ(k.CarteiraPadrao, "109");
    EXPECT_EQ(k.NomeCedente, "TOVALDINE ALIMENTOS LTDA");
    EXPECT_EQ(k.TipoInscricao, 2);
    EXPECT_EQ(k.ClientID, "cli");
    EXPECT_EQ(k.ClientSecret, "sec");
    // The credential row holds a scope and an API key, yet both stay empty for this Itaú account:
    // the loader does not copy each stored column blindly.
    EXPECT_TRUE(k.Scope.isEmpty());
    EXPECT_TRUE(k.ApiKeyUser.isEmpty());
    EXPECT_EQ(k.CertPathPFX, "/c/a.pfx");
    EXPECT_EQ(k.CertPassword, "pw");
    EXPECT_EQ(k.ProxyHost, "proxy");
    EXPECT_EQ(k.ProxyPort, "8080");
    EXPECT_EQ(k.WSUsuario, "u");
    EXPECT_EQ(k.WSSenha, "s");
    EXPECT_EQ(k.WSCodigoEmpresa, "e");
    EXPECT_TRUE(k.BancoCodigo.isEmpty());
}

TEST_F(ConfigOnline, WithoutExtensionLoadsTestEnvironmentAndNoCredentials)
{
    Conta(4002, QStringLiteral("756"), QStringLiteral("9"));
    // The one extension row belongs to account 9999, so the loader must match on IDCONFIGBOLETO.
    // Account 4002 then falls back to Homologacao and API.
    Exec("INSERT INTO ConfigBoletosAPIWS (ID, IDCONFIGBOLETO, AMBIENTE) VALUES (4003, 9999, 1)");
    db::Query q(vesk.get());
    TBoletoConfigBanco c;
    ASSERT_TRUE(CarregarConfigBoletoAPIWS(4002, q, c));
    EXPECT_EQ(c.Banco, TBancoID::Sicoob);
    EXPECT_EQ(c.Credenciais.Ambiente, TAmbienteWS::Homologacao);
    EXPECT_EQ(c.Credenciais.ModoGateway, TGatewayMode::API);
    EXPECT_EQ(c.Credenciais.AgenciaDigito, "9");
    EXPECT_TRUE(c.Credenciais.ClientID.isEmpty());
    EXPECT_TRUE(c.Credenciais.CertPathPFX.isEmpty());
}

TEST_F(ConfigOnline, UnknownKeyIsFalseAndUnmappedBankRaises)
{
    db::Query q(vesk.get());
    TBoletoConfigBanco c;
    // A leftover value shows that an unknown key also clears the configuration, so a caller that
    // reuses the object cannot keep another account's credentials.
    c.Credenciais.ClientID = QStringLiteral("antigo");
    EXPECT_FALSE(CarregarConfigBoletoAPIWS(4099, q, c));
    EXPECT_TRUE(c.Credenciais.ClientID.isEmpty());
    // The account exists here, so a bank number that cannot be mapped raises instead of returning
    // false, which is kept for a missing key.
    Conta(4004, QStringLiteral("341-7"));
    EXPECT_THROW(CarregarConfigBoletoAPIWS(4004, q, c), Exception);
}
