#pragma once
// A Pilo branch route of one seller and day totalled for the office's
// closing: the route's fields and summary lines read from RESUMO_PILO and
// its returned items, and the closing that stores the verdict on the route
// and the office's note in RESUMOFINALIZA_PILO.
#include "delivery_app/TotalizacaoEntregas.h"

namespace orlavo::entregas {

class TTotalizacaoPedidosAppPilo : public IFechamentoRota {
public:
    // Leaves the route row open in MD->Query1 and its returned items in
    // MD->Query2; fills `l` step by step (a failure raises). The branch's
    // products line always shows the route's own quantity.
    void Localizar(int codVendedor, const QDate& dia, LinhasTotalizacao& l, std::optional<Currency> qtdeTela = std::nullopt,
                   const std::function<void()>& porLinha = {}) override;
    // Closes the route row of the last search (that row only) with the type
    // and the note, in one transaction. False, after its message, when there
    // is no route or no type.
    bool Finalizar(int tipo, const QString& observacao) override;

private:
    int codVendedor_ = 0;
    int idRota_ = 0;
};

} // namespace orlavo::entregas
