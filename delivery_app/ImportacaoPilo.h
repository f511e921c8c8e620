#pragma once
// The Pilo branch's app orders of one seller and departure day imported as
// sales, in one transaction per search: each app order not imported yet
// becomes a "PD" sale with its items and, unless it was closed without
// payment, one billing row. The link table VENDAS_APP_PILO records which
// sale stands for which app order (its pair NUMEROVENDA_APP /
// NUMEROVENDA_CRM, unique), so an order is imported once even when two
// workstations search at once; sales imported before the link existed are
// still found by customer, day, time and total (in cents) and linked then.
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace orlavo::db { class Connection; }

namespace orlavo::entregas {

// The billing row's collection codes of an app payment text: the form names
// of its first seven "|"-joined pieces (the text before ":"), each replaced
// by its code ("Dinheiro" DN, "Cheque" CH, "Boleto" BL, "Pix" PX, "Crédito"
// CR, "Débito" DB) or kept as written, empty pieces skipped, joined by "|".
QString CodigosCobranca(const QString& formaPagto);

struct VendedorPilo {
    int codVendedor = 0;
    QString vendedor;
    int codEmpresa = 0;
};

struct ResultadoImportacaoPilo {
    int importados = 0;
    int jaImportados = 0;    // imported by an earlier search: only listed
    int pulados = 0;         // imported meanwhile by another workstation
    QStringList recusados;   // the app orders not imported, each with its reason
    // The search's report ("Pedidos importados: N", skipped, refused and why).
    QString Relatorio() const;
};

// The refusal of the import on a main database without the link table.
inline const QString kSemTabelaDeVinculo = QStringLiteral(
    "A importação não pode ser feita: a tabela VENDAS_APP_PILO não existe no banco de dados principal.");

// Imports the seller's app orders of the day on `c`, in one transaction
// (every order under its own savepoint). An order that cannot be right (a
// customer or product not registered, an empty item, a quantity of zero or
// less, a negative amount) writes nothing and is listed; the others go on.
// A database failure rolls the whole search back and raises; without the
// link table it raises kSemTabelaDeVinculo before writing anything. `porLinha` runs
// before each order's writes and between its items (window messages).
ResultadoImportacaoPilo ImportarPedidosPilo(db::Connection& c, const VendedorPilo& v, const QDate& dia,
                                            const std::function<void()>& porLinha = {});

} // namespace orlavo::entregas
