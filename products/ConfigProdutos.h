#pragma once
// What the product screens read of the installation and of the logged-in user:
// the price settings of Customizacao and the price-visibility rule.
#include <QString>

namespace orlavo::db { class Connection; }

namespace orlavo::produtos {

struct ConfigProdutos {
    QString CalcularMarkup;          // "Sim" turns a typed price into its markup
    QString UsarIVAAtacado;          // "Não", "Sim", "Sim - Markup", "Sim - Preço Compra"
    QString UsarIVAVarejo;
    QString AutoPreencheCodProduto;  // "Sim" proposes the next code in new mode
};

// The first Customizacao row (all empty without one).
ConfigProdutos LerConfigProdutos(db::Connection& conn);

// Gross and purchase prices show plainly only to a logged-in administrator;
// with nobody logged in (no user registered yet) they stay masked too.
bool PrecosVisiveis();

} // namespace orlavo::produtos
