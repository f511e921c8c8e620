#include "app/RegistroTelas.h"

#include "closing/MenusFechamentoRelatorios.h"
#include "collection/RegistroTelasMensagens.h"
#include "customers/CadClientes.h"
#include "customers/TelasClientesTovaldine.h"
#include "orders/AcoesPedidos.h"
#include "orders/VendasLancPedidosTovaldine.h"
#include "collection/BaixaRemessasForm.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/Telas.h"

namespace orlavo {

void RegistrarTelas()
{
    // Each subsystem's screens are added here as they are built.
    shell::RegistrarTelasCadastros();
    closing::RegistrarTelasFechamento();
    cobranca::RegistrarTelasMensagens();
    clientes::RegistrarTelasCadastroClientes();
    clientes::RegistrarTelasClientesTovaldine();
    pedidos::RegistrarTelasPedidos();
    pedidos::InstalarAcoesPedidos();
    cobranca::RegistrarTelasCobranca();
}

} // namespace orlavo
