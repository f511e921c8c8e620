#pragma once
// A bank strategy registered for a test's duration: the strategy the
// collection type had before (the real one of the banks library, or none)
// is registered again when the guard goes.
//
//   BancoRegistradoTeste itau(cobItau, [](TDARoBanco& b) { return std::make_unique<TBancoItauTeste>(b); });
#include "slips/model/DARoBancoRegistro.h"

namespace orlavo::test {

class BancoRegistradoTeste {
public:
    BancoRegistradoTeste(TDARoTipoCobranca tipo, FabricaBanco fabrica)
        : tipo_(tipo), anterior_(RegistrarBanco(tipo, std::move(fabrica)))
    {
    }
    BancoRegistradoTeste(const BancoRegistradoTeste&) = delete;
    BancoRegistradoTeste& operator=(const BancoRegistradoTeste&) = delete;
    ~BancoRegistradoTeste() { RegistrarBanco(tipo_, std::move(anterior_)); }

private:
    TDARoTipoCobranca tipo_;
    FabricaBanco anterior_;
};

} // namespace orlavo::test
