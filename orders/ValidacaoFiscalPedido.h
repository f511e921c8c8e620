#pragma once
// Fiscal validation of the order held in the local item list under billing
// version 2: the customer's purchase purpose, each taxable product's fiscal
// registration, and the tax engine over each taxable item. Nothing is
// written; missing data only adds lines to the returned text.
#include "orders/RecalculoPedido.h"

#include <QString>
#include <functional>

namespace orlavo::db { class Connection; class Dataset; }

namespace orlavo::pedidos {

// The registration checks (customer purpose and products' fiscal rows) over
// `itens` (the local item list; null or closed: the customer only); true
// when nothing is missing.
bool ValidarCadastroFiscalPedido(db::Connection& principal, db::Dataset* itens, int codCliente, QString& texto,
                                 const std::function<void(bool)>& suspenderGrade = {});

// The registration checks and the tax engine; true only when both found
// nothing. `vesk` null: Vesk's database is not available.
bool ValidarFiscalPedido(db::Connection& principal, db::Connection* vesk, db::Dataset* itens, int codCliente,
                         const MotorItemPedido& motor, QString& texto,
                         const std::function<void(bool)>& suspenderGrade = {});

} // namespace orlavo::pedidos
