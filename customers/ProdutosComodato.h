#pragma once
// The register of loanable equipment (CadProdComodTovaldine): each name with
// the weekly consumption, in reais, expected from a customer holding it.
// Loans refer to the equipment by name, so an equipment in use by any loan
// cannot be deleted, and a rename is carried to its loans in the same
// transaction (after a question when another row still has the old name).

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace orlavo::db { class Connection; class Query; }

namespace orlavo::clientes {

class CadastroProdutosComodato {
public:
    explicit CadastroProdutosComodato(db::Connection& principal);
    ~CadastroProdutosComodato();

    // Every row of the register, in the order read.
    void Abrir();
    void Fechar();
    db::Query& Produtos() { return *produtos_; }
    // The names, from the first row.
    QStringList Nomes();

    // "Gravar": a name and a consumption above 0 ("É necessário preencher
    // todos os campos!" otherwise).
    bool Gravar(const QString& nome, const QString& consumoSemanal);
    // "Excluir": the current row, refused while a loan uses its name.
    bool Excluir();
    // Grid edits of the current row. A rename carries the new name to the
    // loans that use the old one; a consumption must be above 0.
    bool Renomear(const QString& novoNome);
    bool AlterarConsumo(const QString& consumoSemanal);

    // Called after the loans may have changed (delete attempt, rename).
    std::function<void()> AoAlterarComodatos;

private:
    void reabrir(int idpk);
    db::Connection& conn_;
    std::unique_ptr<db::Query> produtos_;
};

} // namespace orlavo::clientes
