// Every bank's return reading (CNAB 400 and CNAB 240) over arbitrary bytes:
// the first byte picks the bank, the rest is the return file.
#include "FuzzComum.h"

#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCedente.h"

#include <QBuffer>

#include <array>

using namespace orlavo;

namespace {

constexpr std::array kBancos = {
    cobBancoDoBrasil, cobSantander, cobCaixaEconomica, cobBradesco, cobItau, cobBancoMercantil,
    cobSicred, cobBancoob, cobBanrisul, cobBanestes, cobBancoDaAmazonia,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const TDARoTipoCobranca banco = kBancos[data[0] % kBancos.size()];
    QByteArray arquivo = fuzz::Bytes(data + 1, size - 1);
    fuzz::Tolerante([&] {
        TDARoBoleto boleto;
        boleto.Banco().SetTipoCobranca(banco);
        // The file's own assignor is taken, so the reading goes past the header.
        boleto.SetLeCedenteRetorno(true);
        boleto.SetNomeArqRetorno(QStringLiteral("retorno.ret"));
        QBuffer buffer(&arquivo);
        buffer.open(QIODevice::ReadOnly);
        boleto.LerRetorno(&buffer);
    });
    return 0;
}
