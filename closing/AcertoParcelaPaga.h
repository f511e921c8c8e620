#pragma once
// The one write of the sales sheet to the billing rows: an installment that
// holds a paid ("S") row and an unpaid ("N") row at once was paid, and the
// unpaid row is a leftover. Its first "N" row becomes "S". The rows of one
// installment are those with the same NumeroFat; an order of a single
// installment (at most one non-blank NumeroFat among its rows) counts as one
// installment whatever its rows' numbers. A real unpaid installment (one
// without a paid row) is never marked paid.
#include "shell/NomesTelas.h"

#include <QString>

namespace orlavo::db { class Connection; }

namespace orlavo::closing {

inline const QString kObsAcertoParcela =
    QStringLiteral("Registro editado pelo CRM - ") + QString::fromLatin1(telas::kMenuRelatProdutosTovaldineForm1);

// Repairs the order's CtrlFaturamento rows of the customer (read in row
// order) in one transaction; returns how many rows were marked paid.
int AcertarParcelaPagaDuplicada(db::Connection& principal, int numeroVenda, int numeroCli);

} // namespace orlavo::closing
