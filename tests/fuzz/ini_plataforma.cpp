// The platform INI parser: arbitrary text parsed, read back through every
// section and key, rendered and parsed again to the same sections and values.
#include "FuzzComum.h"

#include "platform/IniFile.h"

#include <cstdlib>

using namespace orlavo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IniFile ini;
    ini.setText(DecodeText(fuzz::Bytes(data, size)));
    for (const QString& s : ini.sections())
        for (const QString& k : ini.keys(s)) {
            (void)ini.readInteger(s, k);
            (void)ini.readBool(s, k);
        }
    const QString texto = ini.text();
    IniFile de_novo;
    de_novo.setText(texto);
    if (de_novo.text() != texto)
        std::abort();   // rendering is stable once parsed
    return 0;
}
