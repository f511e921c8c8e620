/*
 * Defines the option lists of the two menus and registers the screens they open. Each menu class
 * only passes its title and list to shell::TMenuOpcoes, which supplies the behaviour. An option
 * refers to its screen by names rather than by a pointer, and RegistrarTelasFechamento() ties such
 * names to a factory and to a global pointer. A new option therefore needs both an entry in a list
 * and a registration under the same names.
 */
#include "closing/MenusFechamentoRelatorios.h"

#include "closing/BaixaPedidosForm.h"
#include "closing/BalancoPessoasForm.h"
#include "closing/ComissaoRepresentantesForm.h"
#include "closing/MenuRelatProdutosForm.h"
#include "closing/RelatCliAtivosInativosForm.h"
#include "closing/RelatCliDebitosForm.h"
#include "closing/RelatComissoesForm.h"
#include "closing/RelatPosComodatosForm.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"

namespace orlavo::closing {

namespace {

using shell::OpcaoMenu;
using Lugar = OpcaoMenu::Lugar;

// The second and third values of an entry are the factory name (kT...) and the global's name
// (k...), the same pair that RegistrarTelasFechamento() uses for the commission screen.
QList<OpcaoMenu> opcoesFechamento()
{
    // Placed 30 pixels below the menu, as tall as the work area leaves.
    return {
        {QStringLiteral("Baixa de Pedidos"), telas::kTBaixaPedidosForm1, telas::kBaixaPedidosForm1,
         QStringLiteral("Baixa de Pedidos"), {}, Lugar::Abaixo, 30, true},
        {QStringLiteral("Comissão de Representantes"), telas::kTComissaoRepresentantesTovaldineForm1,
         telas::kComissaoRepresentantesTovaldineForm1, QStringLiteral("Comissão de Representantes"), {}, Lugar::Abaixo, 30,
         true},
    };
}

// Values are positional, and entries that stop early leave the rest at the defaults of OpcaoMenu.
// The commissions entry therefore spells out two empty values just to reach the placement, AoLado
// with 25 in the position where opcoesFechamento() has 30.
QList<OpcaoMenu> opcoesRelatorios()
{
    return {
        {QStringLiteral("Relatório de Produtos e Vendedores"), telas::kTMenuRelatProdutosTovaldineForm1,
         telas::kMenuRelatProdutosTovaldineForm1, {}, QStringLiteral("Relatórios de Produtos e Vendedores")},
        {QStringLiteral("Relatório de Clientes"), telas::kTMenuRelatCliAtivosInativosForm1, telas::kMenuRelatCliAtivosInativosForm1},
        {QStringLiteral("Relatório de Balanço de Vendedores"), telas::kTBalancoVendedoresForm1, telas::kBalancoVendedoresForm1},
        {QStringLiteral("Relatório de Clientes em Débito"), telas::kTRelatCliDebitosForm1, telas::kRelatCliDebitosForm1},
        {QStringLiteral("Relatório de Posição de Comodatos"), telas::kTRelatPosComodatosForm1, telas::kRelatPosComodatosForm1},
        {QStringLiteral("Relatório de Balanço de Atendentes"), telas::kTBalancoAtendentesForm1, telas::kBalancoAtendentesForm1},
        {QStringLiteral("Relatório de Comissões"), telas::kTRelatComissoesForm1, telas::kRelatComissoesForm1, {}, {}, Lugar::AoLado,
         25},
    };
}

} // namespace

TMenuFechamentoTovaldineForm1::TMenuFechamentoTovaldineForm1(QWidget* parent)
    : TMenuOpcoes(QStringLiteral(" Menu Fechamentos"), opcoesFechamento(), parent)
{
    setObjectName(telas::kMenuFechamentoTovaldineForm1);
}

TMenuRelatoriosTovaldineForm1::TMenuRelatoriosTovaldineForm1(QWidget* parent)
    : TMenuOpcoes(QStringLiteral(" Menu Relatórios"), opcoesRelatorios(), parent)
{
    setObjectName(telas::kMenuRelatoriosTovaldineForm1);
    // Set for this menu alone; the closing menu keeps the value it gets from its base class.
    FecharTelasAoFechar = true;
}

// Registers the two menus and two of the screens directly and leaves the others to the functions
// called at the end. The globals are inline variables, so the address registered here is the one
// the whole program sees.
void RegistrarTelasFechamento()
{
    telas::RegistrarGlobal(telas::kMenuFechamentoTovaldineForm1, &MenuFechamentoTovaldineForm1);
    telas::RegistrarGlobal(telas::kMenuRelatoriosTovaldineForm1, &MenuRelatoriosTovaldineForm1);
    telas::RegistrarGlobal(telas::kComissaoRepresentantesTovaldineForm1, &ComissaoRepresentantesTovaldineForm1);
    telas::RegistrarGlobal(telas::kRelatComissoesForm1, &RelatComissoesForm1);
    // The factories capture nothing; they create the screen under the parent they are given, which
    // then owns it in the usual Qt way.
    telas::RegistrarFabrica(telas::kTMenuFechamentoTovaldineForm1,
                            [](QWidget* p) { return new TMenuFechamentoTovaldineForm1(p); });
    telas::RegistrarFabrica(telas::kTMenuRelatoriosTovaldineForm1,
                            [](QWidget* p) { return new TMenuRelatoriosTovaldineForm1(p); });
    telas::RegistrarFabrica(telas::kTComissaoRepresentantesTovaldineForm1,
                            [](QWidget* p) { return new TComissaoRepresentantesTovaldineForm1(p); });
    telas::RegistrarFabrica(telas::kTRelatComissoesForm1, [](QWidget* p) { return new TRelatComissoesForm1(p); });
    RegistrarTelaBaixaPedidos();
    RegistrarTelaRelatPosComodatos();
    RegistrarTelaRelatCliAtivosInativos();
    RegistrarTelasBalanco();
    RegistrarTelaMenuRelatProdutos();
    RegistrarTelaRelatCliDebitos();
}

} // namespace orlavo::closing
