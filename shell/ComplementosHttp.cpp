#include "shell/ComplementosHttp.h"

#include "platform/Paths.h"
#include "platform/ProtectedSettings.h"

#include <QFile>
#include <curl/curl.h>
#include <algorithm>
#include <memory>
#include <mutex>

namespace orlavo::shell {

namespace {

constexpr qint64 LimiteCorpo = qint64(16) * 1024 * 1024;   // a digest list is small

struct Recepcao {
    QFile* arquivo = nullptr;
    QByteArray* corpo = nullptr;
    bool falhaEscrita = false;
    bool excedeu = false;
    qint64 limite = 0;
    qint64 recebido = 0;
    QString textoStatus;
};

size_t escrever(char* dados, size_t tamanho, size_t n, void* usuario)
{
    auto* r = static_cast<Recepcao*>(usuario);
    const size_t total = tamanho * n;
    // A body past its limit (a store that sends without end, or more than
    // it announced) is cut before it fills the disk.
    if (r->recebido + qint64(total) > r->limite) {
        r->excedeu = true;
        return 0;
    }
    r->recebido += qint64(total);
    if (r->arquivo) {
        if (r->arquivo->write(dados, qint64(total)) != qint64(total)) {
            r->falhaEscrita = true;
            return 0;
        }
    } else if (r->corpo) {
        r->corpo->append(dados, qsizetype(total));
    }
    return total;
}

size_t cabecalho(char* dados, size_t tamanho, size_t n, void* usuario)
{
    auto* r = static_cast<Recepcao*>(usuario);
    const QByteArray linha = QByteArray(dados, qsizetype(tamanho * n)).trimmed();
    if (linha.startsWith("HTTP/")) {
        // "HTTP/1.1 404 Not Found": the text after the code; each redirect starts a new status line.
        const QList<QByteArray> partes = linha.split(' ');
        r->textoStatus = partes.size() > 2 ? QString::fromLatin1(linha.mid(partes[0].size() + partes[1].size() + 2)) : QString();
    }
    return tamanho * n;
}

QString textoPadrao(int status)
{
    switch (status) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return {};
    }
}

QString textoLimite(qint64 limite)
{
    return QStringLiteral("O arquivo recebido passa de %1 MiB e foi recusado.").arg(limite / (1024 * 1024));
}

} // namespace

QString TextoFalhaTransferencia(int codigoCurl)
{
    // By number: libcurl has renamed some of these codes over its versions.
    switch (codigoCurl) {
    case 28:   // operation timed out
        return QStringLiteral("O serviço de complementos não respondeu a tempo.");
    case 6:    // could not resolve host
    case 7:    // could not connect
        return QStringLiteral("Não foi possível conectar ao serviço de complementos.");
    case 18:   // partial file
    case 52:   // got nothing
    case 56:   // receive error
        return QStringLiteral("A transferência foi interrompida antes do fim do arquivo.");
    case 35:   // TLS handshake failed
    case 51:   // peer's certificate or host name not accepted (older libcurl)
    case 58:   // local certificate problem
    case 60:   // peer's certificate not trusted
    case 77:   // authorities file unreadable
        return QStringLiteral("Falha na conexão segura (HTTPS) com o serviço de complementos.");
    default: return QStringLiteral("Falha na transferência (código %1).").arg(codigoCurl);
    }
}

RespostaDownload BaixarHttps(const QString& url, const QString& arquivo, QByteArray* corpo, bool somenteDono,
                             qint64 limite)
{
    static std::once_flag iniciado;
    std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    RespostaDownload resposta;
    if (!url.startsWith("https://", Qt::CaseInsensitive)) {
        resposta.erro = QStringLiteral("O endereço dos arquivos do Orlavo deve usar HTTPS.");
        return resposta;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        resposta.erro = QStringLiteral("Não foi possível iniciar o cliente HTTP.");
        return resposta;
    }

    Recepcao rec;
    rec.limite = arquivo.isEmpty() ? std::min(limite, LimiteCorpo) : limite;
    QFile destino(arquivo);
    if (!arquivo.isEmpty()) {
        // A key or certificate is created readable by its owner only, before
        // any byte of it is written (a new file, so no other holder exists).
        const bool aberto = somenteDono
            ? destino.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            : destino.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (!aberto) {
            resposta.erro = destino.errorString();
            return resposta;
        }
        rec.arquivo = &destino;
    } else {
        rec.corpo = corpo;
    }

    const QByteArray endereco = url.toUtf8();
    const QString ca = ProtectedSettings::get("ComplementosCA").trimmed();
    const QByteArray caArquivo = ca.isEmpty() ? QByteArray() : QFile::encodeName(paths::map(ca));
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, endereco.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, TemposComplementos.conexaoMs);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, TemposComplementos.semDadosS);
    // An announced size above the limit is refused before the body comes.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(rec.limite));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caArquivo.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, caArquivo.constData());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &escrever);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &rec);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &cabecalho);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &rec);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Orlavo");

    const CURLcode rc = curl_easy_perform(c);
    if (rec.arquivo) destino.close();
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (rc != CURLE_OK) {
        resposta.codigoCurl = int(rc);
        if (rec.excedeu || rc == CURLE_FILESIZE_EXCEEDED) resposta.erro = textoLimite(rec.limite);
        else if (rec.falhaEscrita) resposta.erro = destino.errorString();
        else resposta.erro = TextoFalhaTransferencia(int(rc));
        return resposta;
    }
    resposta.status = int(status);
    resposta.textoStatus = rec.textoStatus.isEmpty() ? textoPadrao(resposta.status) : rec.textoStatus;
    return resposta;
}

} // namespace orlavo::shell
