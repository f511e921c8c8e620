#pragma once
// Settings files written whole or not at all. The bytes go into a new file
// in the same folder, created owner-only (0600) before anything is written,
// flushed to disk and renamed over the old file, which keeps its
// permissions (a new file stays owner-only). On any failure (a full disk
// among them) the old file stays as it was and the temporary one is removed.
#include <QByteArray>
#include <QString>

namespace orlavo {

// False on failure, with `erro` (when given) naming the file and the cause.
bool gravarArquivoInteiro(const QString& caminho, const QByteArray& dados, QString* erro = nullptr);

} // namespace orlavo
