/*
 * Loads the code pairs of CadProdutosSomaEnt into a set once, so that contem() answers from memory
 * without another query.
 */
#include "closing/ProdutosForaDaSoma.h"

#include "db/Query.h"

namespace orlavo::closing {

ProdutosForaDaSoma::ProdutosForaDaSoma(db::Connection& principal)
{
    db::Query q(&principal);
    q.SQL().SetText(QStringLiteral("SELECT CODGRUPO, CODPRODUTO FROM CadProdutosSomaEnt"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) chaves_.insert(chave(q.Fields(0).AsString(), q.Fields(1).AsString()));
}

} // namespace orlavo::closing
