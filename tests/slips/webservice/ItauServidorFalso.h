#pragma once
// A fake Itaú collection API for the tests: the local HTTPS server asking for
// a client certificate, every Itaú address pointed at it, and a slip
// component configured for an online write-off of one slip (agency 1234,
// account 12345-6, wallet 109, our-number 00000123).
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoTitulo.h"
#include "slips/webservice/DARoBoletoW_Itau_API.h"
#include "slips/webservice/HttpSender.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace orlavo::test {

// The Itaú strategy's widths and interest codes, without the banks library.
class TBancoItauTeste : public TDARoBancoClass {
public:
    explicit TBancoItauTeste(TDARoBanco& owner) : TDARoBancoClass(owner)
    {
        fpNumero = 341;
        fpDigito = 7;
        fpNome = QStringLiteral("BANCO ITAU SA");
        fpTamanhoMaximoNossoNum = 8;
        fpTamanhoAgencia = 4;
        fpTamanhoConta = 5;
        fpTamanhoCarteira = 3;
        fpCodigosMoraAceitos = QStringLiteral("123590919305");
    }
    void EhObrigatorioAgenciaDV() override {}
};

inline constexpr const char* kClientId = "cliente-tovaldine";
inline constexpr const char* kClientSecret = "s3gr&do=X%y";
inline constexpr const char* kToken = "tok-ABC123xyz";
inline constexpr const char* kSenhaPfx = "pfx#S3nha";

inline QByteArray TokenConcedido(int expiraEm = 300)
{
    return QByteArray(R"({"access_token":")") + kToken + R"(","token_type":"Bearer","expires_in":)" + QByteArray::number(expiraEm) + "}";
}

// The fake bank alone: its certificates, the HTTPS server asking for the
// client certificate and every Itaú address pointed at it. Fixtures with
// databases of their own derive from it too.
struct BancoItauFalso {
    CertificadoTeste certServidor = CertificadoTeste::gerar(QStringLiteral("itau-falso"));
    CertificadoTeste certCliente = CertificadoTeste::gerar(QStringLiteral("tovaldine"), QString::fromLatin1(kSenhaPfx));
    std::unique_ptr<LocalHttpServer> srv;

    // `pasta` receives the server's CA file.
    // The Itaú strategy in place before the fake one, put back when the fake
    // bank goes, so that the suites after it read Itaú files as the bank.
    FabricaBanco itauAnterior;
    bool ligado = false;

    BancoItauFalso() = default;
    BancoItauFalso(const BancoItauFalso&) = delete;
    BancoItauFalso& operator=(const BancoItauFalso&) = delete;
    ~BancoItauFalso()
    {
        if (ligado)
            RegistrarBanco(cobItau, itauAnterior);
    }

    void LigarBancoFalso(const QString& pasta)
    {
        if (!ligado)
            itauAnterior = FabricaRegistrada(cobItau);
        ligado = true;
        RegistrarBanco(cobItau, [](TDARoBanco& b) { return std::make_unique<TBancoItauTeste>(b); });
        QFile ca(pasta + QStringLiteral("/ca.pem"));
        ca.open(QIODevice::WriteOnly);
        ca.write(certServidor.certificadoPem);
        ca.close();
        ws::definirArquivoCAServidor(ca.fileName());
        LocalHttpServer::Tls tls;
        tls.servidor = certServidor;
        tls.exigirCertificadoCliente = true;
        tls.caClientesPem = certCliente.certificadoPem;
        srv = std::make_unique<LocalHttpServer>(tls);
        TEnderecosItau e;
        e.cashManagement = e.pixRecebimentos = e.consultaTitulos = e.movimentacoes = e.token = e.sandbox = e.tokenSandbox = srv->url();
        DefinirEnderecosItau(e);
    }

    void DesligarBancoFalso()
    {
        ws::definirArquivoCAServidor({});
        DefinirEnderecosItau(TEnderecosItau{});
    }
};

class ItauServidorFalso : public ::testing::Test, protected BancoItauFalso {
protected:
    QTemporaryDir dir;
    std::unique_ptr<TDARoBoleto> boleto;

    void SetUp() override
    {
        LigarBancoFalso(dir.path());

        boleto = std::make_unique<TDARoBoleto>();
        boleto->Banco().SetTipoCobranca(cobItau);
        TDARoCedente& c = boleto->Cedente();
        c.SetNome(QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
        c.SetAgencia(QStringLiteral("1234"));
        c.SetConta(QStringLiteral("12345"));
        c.SetContaDigito(QStringLiteral("6"));
        c.CedenteWS().SetClientID(QString::fromLatin1(kClientId));
        c.CedenteWS().SetClientSecret(QString::fromLatin1(kClientSecret));
        TDARoWebService& w = boleto->Configuracoes().WebService();
        w.SetVersaoDF(QStringLiteral("V2"));
        w.SetAmbiente(tawsProducao);
        w.SetOperacao(tpBaixa);
        w.SetDadosPFX(certCliente.pfx);
        w.SetSenha(QString::fromLatin1(kSenhaPfx));
        boleto->Configuracoes().Arquivos().SetPathGravarRegistro(dir.path());
        NovoTitulo(QStringLiteral("00000123"));
    }

    void TearDown() override { DesligarBancoFalso(); }

    TDARoTitulo& NovoTitulo(const QString& nossoNumero)
    {
        TDARoTitulo& t = boleto->CriarTituloNaLista();
        t.SetCarteira(QStringLiteral("109"));
        t.SetNossoNumero(nossoNumero);
        t.SetVencimento(DateDays::fromYmd(2025, 3, 5));
        t.SetDataDocumento(DateDays::fromYmd(2025, 2, 20));
        t.SetValorDocumento(Currency::fromCents(123450));
        return t;
    }

    QString Gravar(const QString& nome, const QByteArray& dados)
    {
        QFile f(dir.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        return f.fileName();
    }

    QByteArray Log() const
    {
        QFile f(dir.filePath(QStringLiteral("ArqBoletoWS.log")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The form fields of a token request, decoded.
    static QUrlQuery Formulario(const RequisicaoHttp& r)
    {
        return QUrlQuery(QString::fromUtf8(r.corpo));
    }
};

} // namespace orlavo::test
