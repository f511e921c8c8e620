#pragma once
// Reply bodies that arrive compressed: gzip, zlib or the first entry of a zip.
#include <QByteArray>

namespace orlavo::ws {

// The body decompressed when it begins with a gzip, zlib or zip signature;
// otherwise, or when decompression fails, the body as received.
QByteArray descompactarSeNecessario(const QByteArray& corpo);

} // namespace orlavo::ws
