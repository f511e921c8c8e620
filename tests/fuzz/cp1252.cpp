// The Windows-1252 codec, the text loader and the record field rule: every
// byte decodes and encodes back to itself; field text is one character per
// byte and never holds a control character; loading never fails.
#include "FuzzComum.h"

#include <cstdlib>

using namespace orlavo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString texto = FromCp1252(bytes);
    if (texto.size() != bytes.size() || ToCp1252(texto) != bytes)
        std::abort();

    // The same bytes as UTF-8 or UTF-16 text, surrogates included.
    const QString utf8 = QString::fromUtf8(bytes);
    const QString utf16 = QString(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    for (const QString& t : {texto, utf8, utf16}) {
        const QString campo = Cp1252FieldText(t);
        if (ToCp1252(campo).size() != campo.size())
            std::abort();
        for (QChar c : campo)
            if (c.unicode() < 32 || c.unicode() == 127)
                std::abort();
        (void)PlainCp1252(t);
        (void)WriteCp1252Lines(SplitLines(t));
    }
    (void)LoadReturnLines(bytes);
    (void)LoadTextLines(bytes);
    return 0;
}
