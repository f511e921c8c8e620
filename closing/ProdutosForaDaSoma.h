#pragma once
// The products kept out of quantity sums (CadProdutosSomaEnt): every product
// with a row there, whatever NAOSOMAR holds. Read once; codes compared trimmed.
#include <QSet>
#include <QString>

namespace orlavo::db { class Connection; }

namespace orlavo::closing {

class ProdutosForaDaSoma {
public:
    explicit ProdutosForaDaSoma(db::Connection& principal);
    bool contem(const QString& codGrupo, const QString& codProduto) const { return chaves_.contains(chave(codGrupo, codProduto)); }

    // One text per product, for maps keyed by product.
    static QString chave(const QString& codGrupo, const QString& codProduto)
    {
        return codGrupo.trimmed() + QChar(u'\x1f') + codProduto.trimmed();
    }

private:
    QSet<QString> chaves_;
};

} // namespace orlavo::closing
