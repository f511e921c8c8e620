#pragma once
// Copies a customer and its delivery address from the main database into
// Vesk's customer tables, so that Vesk invoices and collects the same customer.
// The customer is matched by its formatted CPF_CNPJ, the delivery address by
// the main database's customer code. Each copy shows its own failure.
#include "customers/GravacaoCliente.h"

namespace orlavo::clientes {

class EnviarDadosVesk final : public ExportadorVesk {
public:
    EnviarDadosVesk(db::Connection& principal, db::Connection* vesk) : principal_(principal), vesk_(vesk) {}

    void EnviarClienteVesk(int codCliente) override;
    void EnviarEnderecoEntregaVesk(int codCliente) override;

    // The same copies, raising instead of showing (for callers and tests).
    void copiarCliente(int codCliente);
    void copiarEnderecoEntrega(int codCliente);

private:
    db::Connection& principal_;
    db::Connection* vesk_;
};

} // namespace orlavo::clientes
