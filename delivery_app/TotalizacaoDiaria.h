#pragma once
// What the deliveries screen asks of the daily route-closing form
// (TTotalizacaoEntregasApp1Form1) that it embeds in its totals tab: clear the
// daily fields and fill them for a seller and day, with the products'
// quantity taken from the deliveries screen's own total.
#include "platform/Currency.h"

#include <QDate>
#include <QString>

namespace orlavo::entregas {

class ITotalizacaoDiaria {
public:
    virtual ~ITotalizacaoDiaria() = default;
    // Raises on failure (the deliveries screen frees the form and tells the user).
    virtual void PreencherDiario(int codVendedor, const QString& vendedor, const QDate& dia,
                                 const Currency& qtdeTotalProdutos) = 0;
};

} // namespace orlavo::entregas
