// The messaging-service and speech-to-text clients against a peer on
// 127.0.0.1 that takes the connection and never answers: each exchange ends
// by its own time-out (shortened here) with "O serviço <nome> não respondeu a
// tempo.", and the time-outs are the ones each service is given.
#include "collection/messaging/Digisac.h"
#include "collection/messaging/TranscricaoAudio.h"
#include "collection/messaging/ClienteHttp.h"
#include "collection/messaging/PrazosServicos.h"

#include <QFile>
#include <QTemporaryDir>
#include "shell/ImpressaoQString.h"
#include <gtest/gtest.h>

#include <functional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace orlavo::mensagens;

namespace {

const QString kToken = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
const QString kServico = QStringLiteral("11111111-2222-3333-4444-555555555555");

// A listening socket that is never read from: the system completes the
// connection and takes the request, and no byte ever comes back.
class PeerMudo {
public:
    PeerMudo()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(fd_, 16) != 0
            || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return;
        porta_ = ntohs(a.sin_port);
    }
    ~PeerMudo()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    PeerMudo(const PeerMudo&) = delete;
    PeerMudo& operator=(const PeerMudo&) = delete;
    bool pronto() const { return porta_ != 0; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(porta_); }

private:
    int fd_ = -1;
    quint16 porta_ = 0;
};

TEST(ClientesSemResposta, PrazosDeCadaServico)
{
    struct Caso { const char* nome; PrazosHttp prazos; long conexao, resposta, semDados; };
    const Caso casos[] = {
        {"messaging queries", kPrazosConsultasDigisac, 10000, 0, 30000},
        {"PDF send", kPrazosEnvioDigisac, 30000, 30000, 0},
        {"speech-to-text", kPrazosTranscricao, 15000, 120000, 0},
        {"any other exchange", PrazosHttp{}, 10000, 0, 30000},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.prazos.conexaoMs, c.conexao) << c.nome;
        EXPECT_EQ(c.prazos.respostaMs, c.resposta) << c.nome;
        EXPECT_EQ(c.prazos.semDadosMs, c.semDados) << c.nome;
    }
}

// The queries used to wait for as long as the peer held the connection.
TEST(ClientesSemResposta, CadaClienteTerminaPeloSeuPrazoComASuaMensagem)
{
    PeerMudo peer;
    ASSERT_TRUE(peer.pronto());
    const EscalaPrazosHttp curtos(0.002);   // 30 s become 60 ms
    const QString base = peer.url() + "/api/v1";
    const QString semResposta = QStringLiteral("O serviço Digisac não respondeu a tempo.");

    struct Caso { const char* nome; std::function<bool(QString& retorno, QString& erro)> chamar; };
    const Caso consultas[] = {
        {"Listar", [&](QString& r, QString& e) { return TDigisacContatos::Listar(base, kToken, r, e); }},
        {"BuscarPorNumero",
         [&](QString& r, QString& e) {
             QString id;
             return TDigisacContatos::BuscarPorNumero(base, kToken, kServico, "11987654321", id, r, e);
         }},
        {"BuscarMensagens", [&](QString& r, QString& e) { return TDigisacContatos::BuscarMensagens(base, kToken, "c1", r, e); }},
        {"BaixarAudio", [&](QString& r, QString& e) { return TDigisacContatos::BaixarAudio(base, kToken, "m1", r, e); }},
        {"BuscarDadosAudio",
         [&](QString& r, QString& e) { return TDigisacContatos::BuscarDadosAudio(base, kToken, "m1", r, e); }},
        {"BuscarMensagemPorId",
         [&](QString& r, QString& e) { return TDigisacContatos::BuscarMensagemPorId(base, kToken, "c1", "m1", r, e); }},
    };
    for (const Caso& c : consultas) {
        QString retorno = "x", erro;
        EXPECT_FALSE(c.chamar(retorno, erro)) << c.nome;
        EXPECT_EQ(erro, semResposta) << c.nome;
        EXPECT_EQ(retorno, "") << c.nome;
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath("Pedido 9.pdf");
    const QString audio = dir.filePath("Digisac_9.ogg");
    for (const QString& arquivo : {pdf, audio}) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 conteudo");
    }
    QString retorno, erro;
    EXPECT_FALSE(TDigisacEnvioDocumentos(base, kToken, kServico)
                     .EnviarPdfTemplate("11987654321", "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee", pdf, {"1"}, retorno, erro));
    EXPECT_EQ(erro, semResposta);

    QString texto;
    EXPECT_FALSE(TranscreverAudio("chave", audio, texto, erro, peer.url()));
    EXPECT_EQ(erro, "O serviço OpenAI não respondeu a tempo.");
    EXPECT_EQ(texto, "");
}

// "This machine" is the parsed host: a name that merely starts with "127." is
// not it, and plain http to it is refused before any connection is tried.
TEST(ClientesSemResposta, HttpSoParaEstaMaquina_MendedFaultHost127Nome)
{
    QString retorno, erro;
    EXPECT_FALSE(TDigisacContatos::Listar("http://127.example.com/api/v1", kToken, retorno, erro));
    EXPECT_TRUE(erro.contains("https")) << erro.toStdString();
    EXPECT_FALSE(EnderecoPermitido("http://127.0.0.1.example.com/api/v1"));
    EXPECT_TRUE(EnderecoPermitido("http://127.0.0.1:1/api/v1"));
}

} // namespace
