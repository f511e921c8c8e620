/*
 * Replaces a file in one step: the bytes go to a temporary neighbour, which is flushed, given the
 * old file's mode, closed and only then renamed over the target. Once a step fails the later ones
 * are skipped, except the close, and passo keeps the name of the failed step for the message.
 */
#include "platform/GravacaoArquivo.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orlavo {

namespace {

bool escreverTudo(int fd, const QByteArray& dados)
{
    const char* p = dados.constData();
    qsizetype falta = dados.size();
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    while (falta > 0) {
        const ssize_t n = ::write(fd, p, size_t(falta));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, and the message needs a cause.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        p += n;
        falta -= n;
    }
    return true;
}

} // namespace

bool gravarArquivoInteiro(const QString& caminho, const QByteArray& dados, QString* erro)
{
    // A link is followed: the file it names is the one replaced.
    QFileInfo info(caminho);
    const QString destino = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    const QByteArray alvo = QFile::encodeName(destino);
    // rename works only within one file system, hence the target's own folder.
    QByteArray modelo = QFile::encodeName(QFileInfo(destino).absolutePath() + "/." + QFileInfo(destino).fileName()
                                          + ".XXXXXX");
    auto falhar = [&](const char* passo) {
        const int e = errno;
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo %1 (%2: %3).")
                        .arg(destino, QString::fromLatin1(passo), QString::fromLocal8Bit(std::strerror(e)));
        return false;
    };

    const int fd = ::mkstemp(modelo.data());   // created 0600
    if (fd < 0) return falhar("criação do temporário");
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    const char* passo = "permissões";
    if (ok && !(ok = escreverTudo(fd, dados))) passo = "escrita";
    if (ok && !(ok = ::fsync(fd) == 0)) passo = "descarga no disco";
    struct stat antigo {};
    if (ok && ::stat(alvo.constData(), &antigo) == 0 && !(ok = ::fchmod(fd, antigo.st_mode & 07777) == 0))
        passo = "permissões";
    // The close runs even after a failure, so that the descriptor is released, but its result
    // counts only when nothing failed earlier.
    if (::close(fd) != 0 && ok) {
        ok = false;
        passo = "fechamento";
    }
    if (ok && !(ok = ::rename(modelo.constData(), alvo.constData()) == 0)) passo = "troca do arquivo";
    if (!ok) {
        // unlink may change errno, which falhar reads for the message.
        const int e = errno;
        ::unlink(modelo.constData());
        errno = e;
        return falhar(passo);
    }
    // The rename itself reaches the disk with the folder.
    const int pasta = ::open(QFile::encodeName(QFileInfo(destino).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (pasta >= 0) {
        ::fsync(pasta);
        ::close(pasta);
    }
    return true;
}

} // namespace orlavo
