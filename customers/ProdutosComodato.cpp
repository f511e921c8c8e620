/*
 * Maintains the list of loan products through one open query whose current row is the one that
 * delete, rename and consumption changes act on. Abrir sets its SQL and must come first; each
 * successful write goes through a separate query and then reloads the list. Loans refer to a
 * product by its name, not its key, so deleting checks for that name and renaming may have to
 * carry it into the loans.
 */
#include "customers/ProdutosComodato.h"

#include "db/Query.h"
#include "db/Transacao.h"
#include "platform/Messages.h"
#include "platform/Regional.h"

#include <QApplication>
#include <optional>

namespace orlavo::clientes {

namespace {

const QString MensagemCampos = QStringLiteral("É necessário preencher todos os campos!");

// Text that is not a number, zero and negative values all give nullopt, so callers need only one
// test.
std::optional<Currency> consumoValido(const QString& texto)
{
    const auto v = regional::parseNumber(texto.trimmed());
    if (!v || *v <= Currency()) return std::nullopt;
    return v;
}

// Values are bound in order to :Par0, :Par1 and so on. The SQL must be a COUNT, which returns a
// row even when nothing matches; the first field is therefore read without an empty check.
int contar(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores)
{
    db::Query q(&c);
    q.SQL().Add(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
    q.Open();
    return q.Fields(0).AsInteger();
}

} // namespace

CadastroProdutosComodato::CadastroProdutosComodato(db::Connection& principal)
    : conn_(principal), produtos_(std::make_unique<db::Query>(&principal))
{
    produtos_->Name = QStringLiteral("QyCadProdComodTovaldine");
}

CadastroProdutosComodato::~CadastroProdutosComodato() = default;

void CadastroProdutosComodato::Abrir()
{
    produtos_->Close();
    produtos_->SQL().Clear();
    produtos_->SQL().Add(QStringLiteral("SELECT * FROM CadProdComodTovaldine ORDER BY IDPK"));
    produtos_->Open();
}

void CadastroProdutosComodato::Fechar()
{
    produtos_->Close();
}

// Runs again the statement that Abrir left in the query. A key above 0 puts the cursor back on
// that product; 0 is passed after a delete, when the row no longer exists.
void CadastroProdutosComodato::reabrir(int idpk)
{
    produtos_->Close();
    produtos_->Open();
    if (idpk > 0) produtos_->Locate(QStringLiteral("IDPK"), {db::Value(idpk)});
}

QStringList CadastroProdutosComodato::Nomes()
{
    QStringList out;
    if (!produtos_->Active()) return out;
    // The walk moves the cursor that the other methods take as the selected product, so its
    // position is kept and put back afterwards.
    const int volta = produtos_->RecNo();
    for (produtos_->First(); !produtos_->Eof(); produtos_->Next()) {
        QApplication::processEvents();
        out << produtos_->FieldByName(QStringLiteral("PRODUTO")).AsString().trimmed();
    }
    if (volta > 0) produtos_->SetRecNo(volta);
    return out;
}

bool CadastroProdutosComodato::Gravar(const QString& nome, const QString& consumoSemanal)
{
    // Names are stored trimmed, in capitals and cut to 54 characters; Renomear applies the same
    // form.
    const QString n = nome.trimmed().toUpper();
    const auto consumo = consumoValido(consumoSemanal);
    if (n.isEmpty() || !consumo) {
        ShowMessage(MensagemCampos);
        return false;
    }
    try {
        db::Query q(&conn_);
        q.SQL().Add(QStringLiteral("INSERT INTO CadProdComodTovaldine (Produto, ConsumoSem) VALUES (:Par0, :Par1)"));
        q.SQL().Add(QStringLiteral("RETURNING IDPK"));
        q.Params(0).AsString(n.left(54));
        q.Params(1).AsCurrency(*consumo);
        // RETURNING makes the insert produce a row, so it is opened like a select, and the new key
        // selects the added product in the reloaded list.
        q.Open();
        reabrir(q.Fields(0).AsInteger());
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool CadastroProdutosComodato::Excluir()
{
    if (!produtos_->Active() || produtos_->IsEmpty()) return false;
    const QString nome = produtos_->FieldByName(QStringLiteral("PRODUTO")).AsString().trimmed();
    const int idpk = produtos_->FieldByName(QStringLiteral("IDPK")).AsInteger();
    bool excluiu = false;
    try {
        // The check goes by name, so loans entered for another product of the same name also block
        // the delete.
        if (contar(conn_, QStringLiteral("SELECT COUNT(*) FROM CadClientesComodTovaldine WHERE Produto = :Par0"),
                   {db::Value(nome)})
            > 0) {
            ShowMessage(QStringLiteral("Não será possível excluir esse produto. Existe(m) cliente(s) utilizando-o!"));
        } else {
            db::Query q(&conn_);
            q.SQL().Add(QStringLiteral("DELETE FROM CadProdComodTovaldine WHERE IDPK = :Par0"));
            q.Params(0).AsInteger(idpk);
            q.ExecSQL();
            // Set before the reload, so an error in reabrir is shown but the result still says
            // that the row was deleted.
            excluiu = true;
            reabrir(0);
        }
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    // Reached after a delete, a refusal and a caught error alike; only the early return above
    // skips it.
    if (AoAlterarComodatos) AoAlterarComodatos();
    return excluiu;
}

// Acts on the current row and changes the loans together with the product when they use its old
// name. False means invalid input, no current product or an error; choosing not to change the
// loans still renames the product.
bool CadastroProdutosComodato::Renomear(const QString& novoNome)
{
    if (!produtos_->Active() || produtos_->IsEmpty()) return false;
    const QString novo = novoNome.trimmed().toUpper().left(54);
    const QString antigo = produtos_->FieldByName(QStringLiteral("PRODUTO")).AsString().trimmed();
    const int idpk = produtos_->FieldByName(QStringLiteral("IDPK")).AsInteger();
    if (novo.isEmpty()) {
        ShowMessage(MensagemCampos);
        return false;
    }
    // Compared after normalising: " copo " on a product stored as "COPO" changes nothing and
    // counts as success, while a stored "Copo" is rewritten in capitals.
    if (novo == antigo) return true;
    try {
        const int emUso = contar(
            conn_, QStringLiteral("SELECT COUNT(*) FROM CadClientesComodTovaldine WHERE Produto = :Par0"), {db::Value(antigo)});
        bool levar = emUso > 0;
        // With a shared name the loans cannot be told apart, so the user decides. If 3 loans use
        // "COPO" and a second product is also called "COPO", yes moves all 3 to the new name and
        // no leaves them as they are. Without loans the second count is not run.
        if (levar
            && contar(conn_,
                      QStringLiteral("SELECT COUNT(*) FROM CadProdComodTovaldine WHERE Produto = :Par0 AND IDPK <> :Par1"),
                      {db::Value(antigo), db::Value(idpk)})
                   > 0)
            levar = messages().question(
                QStringLiteral("Confirmação"),
                QStringLiteral("Outro produto do cadastro também se chama %1.\rAlterar também o nome nos comodatos que "
                               "usam %1?")
                    .arg(antigo));
        // Both updates share one transaction, so a failure in the loans does not leave the product
        // renamed alone. The question is asked beforehand, so the transaction does not wait for
        // the user.
        db::EmTransacao(conn_, [&] {
            db::Query q(&conn_);
            q.SQL().Add(QStringLiteral("UPDATE CadProdComodTovaldine SET Produto = :Par0 WHERE IDPK = :Par1"));
            q.Params(0).AsString(novo);
            q.Params(1).AsInteger(idpk);
            q.ExecSQL();
            if (levar) {
                db::Query c(&conn_);
                c.SQL().Add(QStringLiteral("UPDATE CadClientesComodTovaldine SET Produto = :Par0 WHERE Produto = :Par1"));
                c.Params(0).AsString(novo);
                c.Params(1).AsString(antigo);
                c.ExecSQL();
            }
        });
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        reabrir(idpk);
        return false;
    }
    reabrir(idpk);
    if (AoAlterarComodatos) AoAlterarComodatos();
    return true;
}

bool CadastroProdutosComodato::AlterarConsumo(const QString& consumoSemanal)
{
    if (!produtos_->Active() || produtos_->IsEmpty()) return false;
    const auto consumo = consumoValido(consumoSemanal);
    if (!consumo) {
        ShowMessage(MensagemCampos);
        return false;
    }
    const int idpk = produtos_->FieldByName(QStringLiteral("IDPK")).AsInteger();
    try {
        db::Query q(&conn_);
        q.SQL().Add(QStringLiteral("UPDATE CadProdComodTovaldine SET ConsumoSem = :Par0 WHERE IDPK = :Par1"));
        q.Params(0).AsCurrency(*consumo);
        q.Params(1).AsInteger(idpk);
        q.ExecSQL();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return false;
    }
    // Reloads so that the list shows the new value, and returns to the same product.
    reabrir(idpk);
    return true;
}

} // namespace orlavo::clientes
