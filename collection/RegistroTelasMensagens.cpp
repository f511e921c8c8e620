/*
 * Gives the screen hosting, for each screen, the address of its global pointer and a factory that
 * creates it under a given parent.
 */
#include "collection/RegistroTelasMensagens.h"

#include "collection/CadClientesImpContatoWhatsApp.h"
#include "collection/PedidosWhatsApp.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"

namespace orlavo::cobranca {

void RegistrarTelasMensagens()
{
    // The address is passed, not the value, since the pointer is still empty until a window
    // exists.
    telas::RegistrarGlobal(telas::kCadClientesImpContatoWhatsAppForm1, &CadClientesImpContatoWhatsAppForm1);
    telas::RegistrarGlobal(telas::kPedidosWhatsAppForm1, &PedidosWhatsAppForm1);
    telas::RegistrarFabrica(telas::kTCadClientesImpContatoWhatsAppForm1,
                            [](QWidget* p) { return new TCadClientesImpContatoWhatsAppForm1(p); });
    telas::RegistrarFabrica(telas::kTPedidosWhatsAppForm1, [](QWidget* p) { return new TPedidosWhatsAppForm1(p); });
}

} // namespace orlavo::cobranca
