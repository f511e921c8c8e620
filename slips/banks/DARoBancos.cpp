// Registration of every bank strategy of this library with the slip model's
// bank selector. Each bank file provides one registration function (for
// example RegistrarItau(), declared in its header) and adds one call here.
#include "slips/banks/DARoBancos.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/banks/DARoBancoABCBrasil.h"
#include "slips/banks/DARoBancoAilos.h"
#include "slips/banks/DARoBancoAmazonia.h"
#include "slips/banks/DARoBancoBrasil.h"
#include "slips/banks/DARoBancoBanese.h"
#include "slips/banks/DARoBancoBanestes.h"
#include "slips/banks/DARoBancoBanrisul.h"
#include "slips/banks/DARoBancoBRB.h"
#include "slips/banks/DARoBancoBradesco.h"
#include "slips/banks/DARoBancoCaixa.h"
#include "slips/banks/DARoBancoCaixaSicob.h"
#include "slips/banks/DARoBancoCitiBank.h"
#include "slips/banks/DARoBancoDaycoval.h"
#include "slips/banks/DARoBancoCredisis.h"
#include "slips/banks/DARoBancoHSBC.h"
#include "slips/banks/DARoBancoItau.h"
#include "slips/banks/DARoBancoMercantil.h"
#include "slips/banks/DARoBancoSicredi.h"
#include "slips/banks/DARoBancoNordeste.h"
#include "slips/banks/DARoBancoSafra.h"
#include "slips/banks/DARoBancoPine.h"
#include "slips/banks/DARoBancoSantander.h"
#include "slips/banks/DARoBancoSicoob.h"
#include "slips/banks/DARoBancoSisprime.h"
#include "slips/banks/DARoBancoUnicredES.h"
#include "slips/banks/DARoBancoUniprime.h"
#include "slips/banks/DARoBancoUnicredRS.h"

#include <mutex>

namespace orlavo {

namespace {

void RegistrarCadaBanco()
{
    RegistrarBancosSemLeiaute();
    RegistrarABCBrasil();
    RegistrarAilos();
    RegistrarBancoAmazonia();
    RegistrarBancoBrasil();
    RegistrarBanese();
    RegistrarBanestes();
    RegistrarBanrisul();
    RegistrarBradesco();
    RegistrarBRB();
    RegistrarCaixa();
    RegistrarCaixaSicob();
    RegistrarCitiBank();
    RegistrarDaycoval();
    RegistrarCredisis();
    RegistrarHSBC();
    RegistrarItau();
    RegistrarBancoMercantil();
    RegistrarNordeste();
    RegistrarPine();
    RegistrarSicredi();
    RegistrarSafra();
    RegistrarSantander();
    RegistrarSicoob();
    RegistrarSisprime();
    RegistrarUnicredRS();
    RegistrarUnicredES();
    RegistrarUniprime();
}

} // namespace

void RegistrarBancos()
{
    // Once: a second call would put back a strategy a caller replaced since.
    static std::once_flag once;
    std::call_once(once, RegistrarCadaBanco);
}

} // namespace orlavo
