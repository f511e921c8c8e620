/*
 * Gathers the screen registrations of the whole program in one function, which main hands to the
 * shell's start-up as a callback in cfg instead of calling it itself, so by the time it runs the
 * slip banks and the web service are already registered.
 */
#include "app/RegistroTelas.h"

#include "closing/MenusFechamentoRelatorios.h"
#include "collection/RegistroTelasMensagens.h"
#include "collection/RegistroTelasNotas.h"
#include "orders/MenuTabLimiteFat.h"
#include "collection/RetornoRemessaForm.h"
#include "customers/CadClientes.h"
#include "customers/TelasClientesTovaldine.h"
#include "orders/AcoesPedidos.h"
#include "orders/stored/AcoesPedidosArmazenados.h"
#include "orders/VendasLancPedidosTovaldine.h"
#include "collection/BaixaRemessasForm.h"
#include "collection/DashboardForm.h"
#include "collection/HistoricoClienteForm.h"
#include "customers/CadClientesProduto.h"
#include "orders/CadProdutosRegrasFiscais.h"
#include "products/CadProdutos.h"
#include "delivery_app/MenuAcessoDadosApp.h"
#include "collection/JuntarRemessasForm.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"

#include <QDate>

namespace orlavo {

void RegistrarTelas()
{
    // Each subsystem's screens are added here as they are built.
    shell::RegistrarTelasCadastros();
    closing::RegistrarTelasFechamento();
    cobranca::RegistrarTelasMensagens();
    vendas::RegistrarTelasLimiteFaturamento();
    clientes::RegistrarTelasCadastroClientes();
    clientes::RegistrarTelasClientesTovaldine();
    pedidos::RegistrarTelasPedidos();
    pedidos::InstalarAcoesPedidos();
    pedidos::InstalarAcoesPedidosArmazenados();
    cobranca::RegistrarTelasCobranca();
    cobranca::RegistrarTelasDashboard();
    cobranca::RegistrarTelasNotasFiscais();
    clientes::RegistrarTelasProdutosCliente();
    produtos::RegistrarTelasProdutos();
    // The fiscal-rule register, opened from the product register.
    telas::RegistrarFabrica(telas::kTCadProdutosRegrasFiscaisForm1, [](QWidget* pai) -> QWidget* {
        // The body runs when the screen is created, not at registration, so shell::MD may still be
        // unset while the factories are registered but must exist by the time this one is called.
        // The date is also read then: a screen opened after midnight gets the new day.
        return new fiscal::TCadProdutosRegrasFiscaisForm1(shell::MD->ZConnection1.get(), pai, QDate::currentDate());
    });
    entregas::RegistrarTelasEntregasApp();
    // The cobranca registrations stand in three separate places, with the messages near the top
    // and another group after the order actions; look through all of them before adding one.
    cobranca::RegistrarTelasRetornoRemessa();
    cobranca::RegistrarTelasRemessas();
    cobranca::RegistrarTelasHistoricoCliente();
}

} // namespace orlavo
