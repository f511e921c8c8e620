#pragma once
// Products report of one seller for one delivery date: the quantity of each
// product in the seller's orders of that date, the order count and the day's
// weight against the goal, shown in the report preview and written to a
// spreadsheet. Called by the products and sellers report screen.

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <functional>
#include <vector>

namespace orlavo::db { class Connection; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::closing {

struct PedidoRelatProdutosVendedor {
    QString chaveLista;  // the chosen list entry as shown (name + "-V" or "-A")
    QString vendedor;    // the chosen seller's name (entry less its suffix, trimmed)
    QString diaVisita;   // visit weekday text, e.g. "SEGUNDA-FEIRA"
    QDate dataSaida;     // delivery date of the orders
};

// Runs the report. Answers false when it stopped (a message was already shown
// where the report has one of its own); the screen then shows its failure text.
bool GerarRelatProdutosVendedor(const PedidoRelatProdutosVendedor& pedido);

// ---- The report's parts, over explicit connections --------------------------

// The day's weight goal of a seller, in kilograms (not computed at weekends).
inline const Currency kMetaDiariaVendedorKG = Currency::fromUnits(540);
// "Vendedor: Meta batida", "Vendedor: Meta não batida" or, for "SÁBADO" and
// "DOMINGO", "Meta não computada aos finais de semana".
QString TextoMetaVendedor(const QString& diaVisita, const Currency& totalKG);

inline const QString kMsgClientesSemPedido = QStringLiteral("Ainda existem clientes para esse vendedor sem pedido!");
inline const QString kLinhaPlaca = QStringLiteral("PLACA:______________________________________");

// One row of ListaProdVendedores.
struct ProdutoVendedor {
    QString codGrupo, codProduto, descricao;
    Currency quantidade;
};

struct ResultadoProdutosVendedor {
    QString atendente;
    int pedidos = 0;
    Currency totalProdutos;   // units, products kept out of quantity sums left out
    Currency totalKG;
    // The seller's rows of the date sorted by CodGrupo, rows of one group in
    // the order they were added.
    std::vector<ProdutoVendedor> produtos;
};

class TRelatProdutosVendedor {
public:
    // `principal`: orders and registers; `local`: the local work database.
    TRelatProdutosVendedor(db::Connection& principal, db::Connection& local);

    // False when a customer of the visit list for the date has no order with
    // items (or the order lists could not be loaded); the order entry's lists
    // are left empty either way. The stock their lines took goes back first;
    // when some could not, nothing is loaded, those lines stay listed and
    // `erroEstoque` (optional) says why.
    bool VerificarPedidos(const PedidoRelatProdutosVendedor& p, QString* erroEstoque = nullptr);

    // Gathers the seller's products of the date into ListaProdVendedores (one
    // transaction) and returns the totals. `entreLinhas` runs between orders.
    ResultadoProdutosVendedor Coletar(const PedidoRelatProdutosVendedor& p,
                                      const std::function<void()>& entreLinhas = {});

    // The report's texts (lines 1 and 3) at the given time of day.
    static QString Cabecalho(const PedidoRelatProdutosVendedor& p, const ResultadoProdutosVendedor& r,
                             const QTime& agora);
    static QString Totais(const ResultadoProdutosVendedor& r);

    // Sets the profile, opens and lays out the pages; the caller calls Fechar.
    void Imprimir(const PedidoRelatProdutosVendedor& p, const ResultadoProdutosVendedor& r, ui::TextReport& rd,
                  const QTime& agora);

    // The clock of the report's time of day (tests fix it).
    std::function<QTime()> Relogio = [] { return QTime::currentTime(); };

private:
    db::Connection& principal_;
    db::Connection& local_;
};

} // namespace orlavo::closing
