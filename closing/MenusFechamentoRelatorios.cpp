#include "closing/MenusFechamentoRelatorios.h"

#include "closing/BaixaPedidosForm.h"
#include "closing/BalancoPessoasForm.h"
#include "closing/ComissaoRepresentantesForm.h"
#include "closing/MenuRelatProdutosForm.h"
#include "closing/RelatCliAtivosInativosForm.h"
#include "closing/RelatCliDebitosForm.h"
#include "closing/RelatComissoesForm.h"
#include "closing/RelatPosComodatosForm.h"
#include "shell/Telas.h"

namespace orlavo::closing {

namespace {

using shell::OpcaoMenu;
using Lugar = OpcaoMenu::Lugar;

QList<OpcaoMenu> opcoesFechamento()
{
    // Placed 30 pixels below the menu, as tall as the work area leaves.
    return {
        {QStringLiteral("Baixa de Pedidos"), "TBaixaPedidosForm1", "BaixaPedidosForm1",
         QStringLiteral("Baixa de Pedidos"), {}, Lugar::Abaixo, 30, true},
        {QStringLiteral("Comissão de Representantes"), "TComissaoRepresentantesTovaldineForm1",
         "ComissaoRepresentantesTovaldineForm1", QStringLiteral("Comissão de Representantes"), {}, Lugar::Abaixo, 30,
         true},
    };
}

QList<OpcaoMenu> opcoesRelatorios()
{
    return {
        {QStringLiteral("Relatório de Produtos e Vendedores"), "TMenuRelatProdutosTovaldineForm1",
         "MenuRelatProdutosTovaldineForm1", {}, QStringLiteral("Relatórios de Produtos e Vendedores")},
        {QStringLiteral("Relatório de Clientes"), "TMenuRelatCliAtivosInativosForm1", "MenuRelatCliAtivosInativosForm1"},
        {QStringLiteral("Relatório de Balanço de Vendedores"), "TBalancoVendedoresForm1", "BalancoVendedoresForm1"},
        {QStringLiteral("Relatório de Clientes em Débito"), "TRelatCliDebitosForm1", "RelatCliDebitosForm1"},
        {QStringLiteral("Relatório de Posição de Comodatos"), "TRelatPosComodatosForm1", "RelatPosComodatosForm1"},
        {QStringLiteral("Relatório de Balanço de Atendentes"), "TBalancoAtendentesForm1", "BalancoAtendentesForm1"},
        {QStringLiteral("Relatório de Comissões"), "TRelatComissoesForm1", "RelatComissoesForm1", {}, {}, Lugar::AoLado,
         25},
    };
}

} // namespace

TMenuFechamentoTovaldineForm1::TMenuFechamentoTovaldineForm1(QWidget* parent)
    : TMenuOpcoes(QStringLiteral(" Menu Fechamentos"), opcoesFechamento(), parent)
{
    setObjectName(QStringLiteral("MenuFechamentoTovaldineForm1"));
}

TMenuRelatoriosTovaldineForm1::TMenuRelatoriosTovaldineForm1(QWidget* parent)
    : TMenuOpcoes(QStringLiteral(" Menu Relatórios"), opcoesRelatorios(), parent)
{
    setObjectName(QStringLiteral("MenuRelatoriosTovaldineForm1"));
    FecharTelasAoFechar = true;
}

void RegistrarTelasFechamento()
{
    telas::RegistrarGlobal("MenuFechamentoTovaldineForm1", &MenuFechamentoTovaldineForm1);
    telas::RegistrarGlobal("MenuRelatoriosTovaldineForm1", &MenuRelatoriosTovaldineForm1);
    telas::RegistrarGlobal("ComissaoRepresentantesTovaldineForm1", &ComissaoRepresentantesTovaldineForm1);
    telas::RegistrarGlobal("RelatComissoesForm1", &RelatComissoesForm1);
    telas::RegistrarFabrica("TMenuFechamentoTovaldineForm1",
                            [](QWidget* p) { return new TMenuFechamentoTovaldineForm1(p); });
    telas::RegistrarFabrica("TMenuRelatoriosTovaldineForm1",
                            [](QWidget* p) { return new TMenuRelatoriosTovaldineForm1(p); });
    telas::RegistrarFabrica("TComissaoRepresentantesTovaldineForm1",
                            [](QWidget* p) { return new TComissaoRepresentantesTovaldineForm1(p); });
    telas::RegistrarFabrica("TRelatComissoesForm1", [](QWidget* p) { return new TRelatComissoesForm1(p); });
    RegistrarTelaBaixaPedidos();
    RegistrarTelaRelatPosComodatos();
    RegistrarTelaRelatCliAtivosInativos();
    RegistrarTelasBalanco();
    RegistrarTelaMenuRelatProdutos();
    RegistrarTelaRelatCliDebitos();
}

} // namespace orlavo::closing
