// What this binary links of the slip component is registered once, before
// the first test, as the program does at start.
#include "slips/banks/DARoBancos.h"
#include "slips/webservice/DARoBoletoWSRegistro.h"
#include "support/RegistroBoletos.h"

namespace {

const bool gRegistrado = orlavo::test::RegistrarAntesDosTestes([] {
    orlavo::RegistrarBancos();
    orlavo::RegistrarBoletoWS();
});

} // namespace
