#pragma once
// The tax engine's sources over the databases: Vesk's CADEMPRESAS for the
// issuing company, and the main database for the customer, the product's
// fiscal row and the rules. Every query is opened and released per call.
#include "orders/fiscal/FontesFiscais.h"

namespace orlavo::db { class Connection; }

namespace orlavo::fiscal {

class FonteEmpresaVesk final : public FonteEmpresaFiscal {
public:
    explicit FonteEmpresaVesk(db::Connection* vesk) : conn_(vesk) {}
    bool conectado() const override;
    std::optional<EmpresaFiscal> lerEmpresa(int codEmpresa) override;

private:
    db::Connection* conn_;
};

class FonteDadosFiscaisCRM final : public FonteDadosFiscais {
public:
    explicit FonteDadosFiscaisCRM(db::Connection* principal) : conn_(principal) {}
    bool conectado() const override;
    std::optional<ClienteFiscal> lerCliente(int codCliente) override;
    std::optional<ProdutoFiscal> lerProdutoFiscal(const QString& codGrupo, const QString& codProduto) override;
    std::vector<RegraFiscalLinha> lerRegrasST(const CriteriosRegraST& criterios) override;

private:
    db::Connection* conn_;
};

} // namespace orlavo::fiscal
