#pragma once
// Customers in debt: the open orders of active or inactive customers whose
// issue date lies in a period, for one customer, one seller, one payment form
// or everyone, each with its open balance (closing/SaldoPedido.h), kept in the
// local tables RelatCliDebitos (one row per order) and RelatCliDebitosSoma
// (one row per customer), and their text-printer list with the customers'
// loaned equipment beside their orders.
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace orlavo::db { class Connection; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::closing {

struct FiltroCliDebitos {
    QDate dataInicial, dataFinal;
    bool ativos = true;                  // "Ativos" ticked, else "Inativos"
    int cliente = 0;                     // the customer chosen in the finder (0: none)
    QString vendedor;                    // the seller chosen in the finder (empty: none)
    std::optional<int> idFormaPagto;     // the payment form chosen (ID of CadClientesDetFormaPagto)
};

struct LinhaCliDebito {
    int numeroVenda = 0, numeroCli = 0;
    QDate dataEmissao, dataSaida;
    QString nome, vendedor, formaPagto;
    Currency totalGeral;                 // the order's open balance
};

struct ComodatoCliente {
    QString produto, marca;
};

class TRelatCliDebitos {
public:
    TRelatCliDebitos(db::Connection& principal, db::Connection& local);

    // Replaces the contents of both local tables by the debts the filter
    // selects, in one transaction of the local database (a failure leaves the
    // previous search as it was and raises). `porCliente` runs before each
    // customer examined with the count of customers done.
    void Localizar(const FiltroCliDebitos& f, const std::function<void(int)>& porCliente = {});
    // Whether a search has filled the tables in this session.
    bool Pesquisou() const { return pesquisou_; }

    Currency TotalGeral() const { return totalGeral_; }
    int TotalPedidos() const;
    // "| Total Geral: 0,00 | Total de Pedidos em Aberto: 0"
    QString TextoTotais() const;
    // "Total em Débito: 0,00" of the customer's RelatCliDebitosSoma row.
    QString TextoTotalCliente(int numeroCli) const;
    Currency TotalCliente(int numeroCli) const;

    // RelatCliDebitos ordered by NumeroCli, NumeroVenda, DataSaida.
    std::vector<LinhaCliDebito> Linhas() const;
    // The customer's loaned equipment (the right grid and the list).
    std::vector<ComodatoCliente> Comodatos(int numeroCli) const;

    // "Imprimir Débitos": prints the list (preview); false, printing nothing,
    // when no search ran or it found nothing. `entreLinhas` runs before each row.
    bool Imprimir(const FiltroCliDebitos& f, ui::TextReport& rd, const std::function<void()>& entreLinhas = {});

private:
    db::Connection& principal_;
    db::Connection& local_;
    Currency totalGeral_;
    bool pesquisou_ = false;
};

} // namespace orlavo::closing
