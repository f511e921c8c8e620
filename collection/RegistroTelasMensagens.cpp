#include "collection/RegistroTelasMensagens.h"

#include "collection/CadClientesImpContatoWhatsApp.h"
#include "collection/PedidosWhatsApp.h"
#include "shell/Telas.h"

namespace orlavo::cobranca {

void RegistrarTelasMensagens()
{
    telas::RegistrarGlobal("CadClientesImpContatoWhatsAppForm1", &CadClientesImpContatoWhatsAppForm1);
    telas::RegistrarGlobal("PedidosWhatsAppForm1", &PedidosWhatsAppForm1);
    telas::RegistrarFabrica("TCadClientesImpContatoWhatsAppForm1",
                            [](QWidget* p) { return new TCadClientesImpContatoWhatsAppForm1(p); });
    telas::RegistrarFabrica("TPedidosWhatsAppForm1", [](QWidget* p) { return new TPedidosWhatsAppForm1(p); });
}

} // namespace orlavo::cobranca
