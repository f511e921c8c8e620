// The slip INI reader (assignor, bank, account, web-service and title
// sections) over arbitrary text, and the INI writer after it.
#include "FuzzComum.h"

#include "slips/model/DARoBoleto.h"

using namespace orlavo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader takes text holding "[", "]" and "=" as the INI itself; make
    // sure it never takes the input for a file name.
    const QString texto = QStringLiteral("[x]\r\na=b\r\n") + DecodeText(fuzz::Bytes(data, size));
    fuzz::Tolerante([&] {
        TDARoBoleto boleto;
        boleto.LerArqIni(texto);
        fuzz::Tolerante([&] { (void)boleto.GravarArqIni(QStringLiteral("/nonexistent-orlavo-fuzz/"), QString()); });
    });
    return 0;
}
