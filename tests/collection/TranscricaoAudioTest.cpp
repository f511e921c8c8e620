// Speech-to-text against a fake service on 127.0.0.1.
#include "collection/messaging/TranscricaoAudio.h"
#include "support/LocalHttpServer.h"

#include <QFile>
#include <QTemporaryDir>
#include "shell/ImpressaoQString.h"
#include <gtest/gtest.h>

using namespace orlavo::mensagens;
using namespace orlavo::test;

namespace {

// Drives TranscreverAudio with a small audio file in a temporary directory and a local server that
// plays one queued reply per case. For each case it compares the returned flag, the text and the
// error with the table, then inspects the request the server recorded. Two last calls, with a
// blank key and with a missing file, must fail before a request goes out.
TEST(TranscricaoAudio, RespostasDoServico)
{
    QTemporaryDir dir;
    const QString audio = dir.filePath("Digisac_7.ogg");
    QFile f(audio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("OggS-audio-bytes");
    f.close();
    LocalHttpServer servidor;
    struct Caso { const char* nome; RespostaHttp resposta; bool ok; QString texto; QString erro; };
    // The expected text is trimmed, so a reply of blanks counts as no text, just like a missing
    // member. For a status other than 200 the body follows the code unchanged, be it JSON or plain
    // text. An array at the root is refused even though its element holds a text.
    const Caso casos[] = {
        {"text", RespostaHttp::json(200, R"({"text":"  20 pacotes de pão de queijo  "})"), true, "20 pacotes de pão de queijo", ""},
        {"blank text", RespostaHttp::json(200, R"({"text":"   "})"), false, "", "Nenhum texto identificado no áudio."},
        {"no text member", RespostaHttp::json(200, R"({"x":1})"), false, "", "Nenhum texto identificado no áudio."},
        {"401", RespostaHttp::json(401, R"({"error":"bad key"})"), false, "", R"(HTTP 401 - {"error":"bad key"})"},
        {"429", RespostaHttp::json(429, "slow down"), false, "", "HTTP 429 - slow down"},
        {"array body", RespostaHttp::json(200, R"([{"text":"x"}])"), false, "", "Retorno JSON inválido."},
    };
    for (const Caso& c : casos) {
        // Drops the previous case's requests, or the count of one and the index 0 below would be
        // wrong.
        servidor.limpar();
        servidor.enfileirar(c.resposta);
        QString texto, erro;
        // The blanks around the key and the slash after the URL must not reach the request: the
        // header and the path below are compared without them.
        EXPECT_EQ(TranscreverAudio(" chave-secreta ", audio, texto, erro, servidor.url() + "/"), c.ok) << c.nome;
        EXPECT_EQ(texto, c.texto) << c.nome;
        EXPECT_EQ(erro, c.erro) << c.nome;
        // Stops the test here if no request came, as the next line reads element 0.
        ASSERT_EQ(servidor.totalRequisicoes(), 1) << c.nome;
        const RequisicaoHttp r = servidor.requisicoes()[0];
        EXPECT_EQ(r.metodo, "POST");
        EXPECT_EQ(r.alvo, "/v1/audio/transcriptions");
        EXPECT_EQ(r.cabecalho("Authorization"), "Bearer chave-secreta");
        EXPECT_TRUE(r.cabecalho("Content-Type").startsWith("multipart/form-data; boundary="));
        EXPECT_TRUE(r.corpo.contains("name=\"model\"\r\n\r\ngpt-4o-mini-transcribe\r\n"));
        EXPECT_TRUE(r.corpo.contains("name=\"file\"; filename=\"Digisac_7.ogg\""));
        EXPECT_TRUE(r.corpo.contains("OggS-audio-bytes"));
    }
    servidor.limpar();
    QString texto, erro;
    EXPECT_FALSE(TranscreverAudio("   ", audio, texto, erro, servidor.url()));
    EXPECT_EQ(erro, "Chave da API OpenAI não informada.");
    EXPECT_FALSE(TranscreverAudio("k", dir.filePath("none.ogg"), texto, erro, servidor.url()));
    EXPECT_EQ(erro, "Arquivo de áudio não localizado.");
    EXPECT_EQ(servidor.totalRequisicoes(), 0);
}

} // namespace
