/*
 * Reads the product price settings as trimmed text from one Customizacao row and decides from the
 * logged-in user whether prices may be shown.
 */
#include "products/ConfigProdutos.h"

#include "db/Query.h"
#include "shell/Comum.h"

namespace orlavo::produtos {

ConfigProdutos LerConfigProdutos(db::Connection& conn)
{
    ConfigProdutos c;
    db::Query q(&conn);
    q.SQL().Add("SELECT FIRST 1 CALCULARMARKUP, USARIVAATACADO, USARIVAVAREJO, AUTOPREENCHECODPRODUTO"
                " FROM Customizacao");
    q.Open();
    if (q.IsEmpty())
        return c;
    c.CalcularMarkup = q.FieldByName("CALCULARMARKUP").AsString().trimmed();
    c.UsarIVAAtacado = q.FieldByName("USARIVAATACADO").AsString().trimmed();
    c.UsarIVAVarejo = q.FieldByName("USARIVAVAREJO").AsString().trimmed();
    c.AutoPreencheCodProduto = q.FieldByName("AUTOPREENCHECODPRODUTO").AsString().trimmed();
    return c;
}

bool PrecosVisiveis()
{
    // Both conditions must hold: a user name made only of blanks counts as nobody logged in, even
    // with "Sim" beside it.
    return !shell::UsuarioLogado.trimmed().isEmpty() && shell::AdministradorUsuario == u"Sim";
}

} // namespace orlavo::produtos
