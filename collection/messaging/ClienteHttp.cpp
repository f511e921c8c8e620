/*
 * Performs one blocking libcurl exchange per call and reports failures as text in the answer
 * instead of raising. EnviarHttp checks the address, configures a handle of its own and runs it;
 * one callback collects the body while another watches for silence on the line. The time-outs pass
 * through a process-wide factor that EscalaPrazosHttp replaces and later restores, so nested
 * scales must end in the reverse order of their creation.
 */
#include "collection/messaging/ClienteHttp.h"

#include "platform/EnderecoLocal.h"

#include <QFileInfo>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace orlavo::mensagens {

namespace {

// libcurl takes any return value other than the byte count it handed over as a write error and
// ends the transfer.
size_t guardar(char* dados, size_t tamanho, size_t n, void* destino)
{
    static_cast<QByteArray*>(destino)->append(dados, qsizetype(tamanho * n));
    return tamanho * n;
}

std::atomic<double> gEscala{1.0};

long escalado(long ms)
{
    // Zero or less means no limit and stays 0. A positive time never rounds down to 0, which would
    // lift the limit: 10 ms at a factor of 0.01 becomes 1 ms.
    if (ms <= 0) return 0;
    return std::max(1L, std::lround(double(ms) * gEscala.load()));
}

// Ends the exchange when no byte has gone either way for `limiteMs`.
struct Inatividade {
    using Relogio = std::chrono::steady_clock;
    long limiteMs = 0;
    // No real total is -1, so the first progress call always registers as movement and starts the
    // clock there.
    curl_off_t vistos = -1;
    Relogio::time_point ultimo = Relogio::now();
    bool esgotou = false;
};

// Compares the sum of bytes sent and received with the last one seen. Any change restarts the
// clock; a non-zero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK.
int progresso(void* dados, curl_off_t, curl_off_t recebidos, curl_off_t, curl_off_t enviados)
{
    auto* i = static_cast<Inatividade*>(dados);
    const auto agora = Inatividade::Relogio::now();
    if (recebidos + enviados != i->vistos) {
        i->vistos = recebidos + enviados;
        i->ultimo = agora;
        return 0;
    }
    if (agora - i->ultimo >= std::chrono::milliseconds(i->limiteMs)) {
        // Lets EnviarHttp tell this abort apart and report it as a time-out.
        i->esgotou = true;
        return 1;
    }
    return 0;
}

// Owns the handle, the header list and the form, so each early return in EnviarHttp releases them.
// libcurl does not copy the header list, which must therefore live until the transfer ends.
struct Curl {
    CURL* c = curl_easy_init();
    curl_slist* cabecalhos = nullptr;
    curl_mime* mime = nullptr;
    ~Curl()
    {
        if (mime) curl_mime_free(mime);
        if (cabecalhos) curl_slist_free_all(cabecalhos);
        if (c) curl_easy_cleanup(c);
    }
};

} // namespace

bool EnderecoPermitido(const QString& url) { return platform::enderecoHttpPermitido(url); }

QString MensagemTempoEsgotado(const QString& servico)
{
    return QStringLiteral("O serviço %1 não respondeu a tempo.").arg(servico);
}

EscalaPrazosHttp::EscalaPrazosHttp(double fator) : anterior_(gEscala.exchange(fator)) {}
EscalaPrazosHttp::~EscalaPrazosHttp() { gEscala.store(anterior_); }

RespostaHttp EnviarHttp(const RequisicaoHttp& r)
{
    RespostaHttp out;
    if (!EnderecoPermitido(r.url)) {
        out.erro = QStringLiteral("Endereço não permitido (use https): %1").arg(r.url);
        return out;
    }
    Curl k;
    if (!k.c) {
        out.erro = QStringLiteral("Falha ao iniciar o cliente HTTP.");
        return out;
    }
    const QByteArray url = r.url.toUtf8();
    curl_easy_setopt(k.c, CURLOPT_URL, url.constData());
    // Keeps libcurl from using signals for its time-outs, which is needed when threads other than
    // the main one send requests.
    curl_easy_setopt(k.c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(k.c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(k.c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(k.c, CURLOPT_PROTOCOLS_STR, "http,https");
    const long conexaoMs = escalado(r.prazos.conexaoMs), respostaMs = escalado(r.prazos.respostaMs);
    if (conexaoMs > 0) curl_easy_setopt(k.c, CURLOPT_CONNECTTIMEOUT_MS, conexaoMs);
    // This libcurl limit runs from the start of the exchange, connecting included, hence the sum:
    // 10000 ms to connect and 60000 ms to answer give 70000 ms in all.
    if (respostaMs > 0) curl_easy_setopt(k.c, CURLOPT_TIMEOUT_MS, conexaoMs + respostaMs);
    Inatividade inatividade;
    inatividade.limiteMs = escalado(r.prazos.semDadosMs);
    // With a limit of 0 the callback would abort as soon as two calls saw the same total, so it is
    // not installed.
    if (inatividade.limiteMs > 0) {
        curl_easy_setopt(k.c, CURLOPT_XFERINFOFUNCTION, progresso);
        curl_easy_setopt(k.c, CURLOPT_XFERINFODATA, &inatividade);
        curl_easy_setopt(k.c, CURLOPT_NOPROGRESS, 0L);
    }
    // No "Expect: 100-continue" round trip before a body.
    k.cabecalhos = curl_slist_append(k.cabecalhos, "Expect:");
    for (const auto& [nome, valor] : r.cabecalhos)
        k.cabecalhos = curl_slist_append(k.cabecalhos, (nome + ": " + valor).constData());
    curl_easy_setopt(k.c, CURLOPT_HTTPHEADER, k.cabecalhos);

    QList<QByteArray> guardados;   // texts libcurl reads while it sends
    if (!r.formulario.isEmpty()) {
        k.mime = curl_mime_init(k.c);
        for (const ParteFormulario& p : r.formulario) {
            curl_mimepart* parte = curl_mime_addpart(k.mime);
            guardados << p.nome.toUtf8();
            curl_mime_name(parte, guardados.back().constData());
            if (!p.arquivo.isEmpty()) {
                guardados << QFileInfo(p.arquivo).absoluteFilePath().toLocal8Bit();
                if (curl_mime_filedata(parte, guardados.back().constData()) != CURLE_OK) {
                    out.erro = QStringLiteral("Não foi possível ler o arquivo %1.").arg(p.arquivo);
                    return out;
                }
                guardados << QFileInfo(p.arquivo).fileName().toUtf8();
                // curl_mime_filedata also sets the name sent to the server, so this call must
                // follow it to put the UTF-8 name in its place.
                curl_mime_filename(parte, guardados.back().constData());
            } else {
                curl_mime_data(parte, p.valor.constData(), size_t(p.valor.size()));
            }
        }
        curl_easy_setopt(k.c, CURLOPT_MIMEPOST, k.mime);
    } else if (r.metodo == "POST" || !r.corpo.isEmpty()) {
        curl_easy_setopt(k.c, CURLOPT_POSTFIELDSIZE, long(r.corpo.size()));
        // libcurl keeps only the pointer; the caller's request outlives the transfer. The explicit
        // size lets the body hold zero bytes.
        curl_easy_setopt(k.c, CURLOPT_POSTFIELDS, r.corpo.constData());
    }
    // Changes only the method word; the body options set above stay in force.
    if (r.metodo != "GET" && r.metodo != "POST") curl_easy_setopt(k.c, CURLOPT_CUSTOMREQUEST, r.metodo.constData());
    else if (r.metodo == "GET" && r.formulario.isEmpty() && r.corpo.isEmpty()) curl_easy_setopt(k.c, CURLOPT_HTTPGET, 1L);

    curl_easy_setopt(k.c, CURLOPT_WRITEFUNCTION, guardar);
    curl_easy_setopt(k.c, CURLOPT_WRITEDATA, &out.corpo);
    char erro[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(k.c, CURLOPT_ERRORBUFFER, erro);
    const CURLcode rc = curl_easy_perform(k.c);
    long status = 0;
    curl_easy_getinfo(k.c, CURLINFO_RESPONSE_CODE, &status);
    // Both kinds of time-out end in the same message, and a body received in part is dropped.
    if (rc == CURLE_OPERATION_TIMEDOUT || (rc == CURLE_ABORTED_BY_CALLBACK && inatividade.esgotou)) {
        out.erro = MensagemTempoEsgotado(r.servico);
        out.corpo.clear();
        return out;
    }
    if (rc != CURLE_OK) {
        out.erro = QString::fromUtf8(*erro ? erro : curl_easy_strerror(rc));
        out.corpo.clear();
        return out;
    }
    // Any HTTP status counts as an answer, 404 and 500 included; judging it is left to the caller.
    out.respondeu = status > 0;
    out.status = int(status);
    if (!out.respondeu) out.erro = QStringLiteral("Sem resposta do servidor.");
    return out;
}

} // namespace orlavo::mensagens
