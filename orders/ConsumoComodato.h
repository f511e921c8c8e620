#pragma once
// The loaned-equipment consumption check: the unreturned loans whose customer
// was billed less than the equipment's weekly consumption over today and the
// seven days before, worst first, with status "ATENCAO" (70 % or more) or
// "CRITICO". The result set stays open for the order entry until the next
// check or until it is closed.
#include "orders/LancamentoPedidos.h"
#include "orders/ListasPedidos.h"

#include <memory>
#include <optional>

namespace orlavo::db { class Connection; class Query; }

namespace orlavo::pedidos {

class TConsumoComodato : public VerificadorConsumoComodato {
public:
    // `conexao` is asked for at every check (the main connection may change).
    explicit TConsumoComodato(std::function<db::Connection*()> conexao);
    ~TConsumoComodato() override;

    // Rebuilds and opens the result set of a seller's loans (0: every seller).
    void VerificarConsumoComodato(int codVendedor) override;
    // The result set of the last check (null when closed).
    db::Query* Qy() const { return qy_.get(); }
    // The first row of the customer, when the customer is below target.
    std::optional<ConsumoComodato> DoCliente(int codCliente) const;
    void Fechar();

private:
    std::function<db::Connection*()> conexao_;
    std::unique_ptr<db::Query> qy_;
};

// The check the program uses, installed into the order lists and the order
// entry (the consumption panel reads it).
TConsumoComodato& ConsumoComodatoPrograma();
void InstalarConsumoComodato();

} // namespace orlavo::pedidos
