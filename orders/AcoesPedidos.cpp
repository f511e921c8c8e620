/*
 * Fills the shared table returned by Acoes() with the order entry's actions, partly as plain
 * functions and partly as lambdas that open dialogs. The search and existing-order lambdas check
 * or open their data first, run the dialog modally and then close that data. The two
 * existing-order actions differ in how they open the list and meet in mostrarExistentes.
 */
#include "orders/AcoesPedidos.h"

#include "orders/ConclusaoPedido.h"
#include "orders/ImpressoraPedido.h"
#include "orders/InfAdProd.h"
#include "orders/LancamentoPedidos.h"
#include "orders/LocalizarProdutos.h"
#include "orders/PedidosExistentes.h"
#include "orders/ReimpressaoPedido.h"
#include "orders/TipoImpressora.h"
#include "orders/TrocarVendedor.h"
#include "platform/Messages.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"

#include <QPrintDialog>
#include <QPrinter>

namespace orlavo::pedidos {

namespace {

std::optional<QString> escolherImpressora()
{
    QPrinter printer;
    QPrintDialog dlg(&printer);
    if (shell::Executar(dlg) != QDialog::Accepted) return std::nullopt;
    return NomeImpressoraEscolhida(printer);
}

void mostrarExistentes(TLancamentoPedidos& p)
{
    {
        // The inner block destroys the dialog before its queries are closed below.
        TVendasLancPedidosTovaldineExistForm1 f(p);
        shell::Executar(f);
    }
    shell::MD->QyVendas->Close();
    shell::MD->QyVendasItens->Close();
    FecharPedidosExistentes(p);
}

} // namespace

void InstalarAcoesPedidos()
{
    AcoesLancPedidos& a = Acoes();
    a.Concluir = ConcluirPedido;
    a.BuscarProdutos = [](TLancamentoPedidos& p) {
        // Without the local data module both pointers are null; the search needs both lists open
        // and otherwise does nothing.
        db::Query* l = shell::MD_SQLite ? shell::MD_SQLite->QyListaLancamentosPD.get() : nullptr;
        db::Query* it = shell::MD_SQLite ? shell::MD_SQLite->QyListaItensPD.get() : nullptr;
        if (!l || !l->Active() || !it || !it->Active()) return;
        {
            TLocalizarProdutosTovaldineForm1 f(p);
            shell::Executar(f);
        }
        FecharBuscaProdutos(p);
    };
    a.ListarPedidos = [](TLancamentoPedidos& p) {
        if (p.NumeroCliSelecionado() <= 0) return;
        AbrirPedidosCliente(p.NumeroCliSelecionado());
        mostrarExistentes(p);
    };
    a.PedidosExistentes = [](TLancamentoPedidos& p) {
        // A false result ends the action without a dialog, so QyVendas is closed here instead of
        // in mostrarExistentes.
        if (!AbrirPedidosRecentes(p.NumeroCliSelecionado(), QDate::currentDate())) {
            shell::MD->QyVendas->Close();
            return;
        }
        mostrarExistentes(p);
    };
    a.EscolherImpressora = escolherImpressora;
    a.ReimprimirPedido = ReimprimirPedido;
    a.TrocarVendedor = TrocarVendedorPedido;
    a.NumeroPDCompra = NumeroPDCompra;
    a.TipoImpressora = [](TLancamentoPedidos& p) {
        // A cancelled choice or an empty name leaves status[0] as it was; the dialog below opens
        // either way.
        if (auto nome = escolherImpressora(); nome && !nome->isEmpty()) p.estado.status[0] = StatusImpressora(*nome);
        TVendasLancPedidosTovaldineImpressoraForm1 f;
        shell::Executar(f);
    };
}

} // namespace orlavo::pedidos
