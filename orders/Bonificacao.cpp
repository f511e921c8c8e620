/*
 * Keeps the free bonus lines in an order's local item list in step with the item that earns them.
 * AplicarBonificacao first reads the product, the customer's switch and the rules from the main
 * database into memory, and then changes the local list inside a transaction. Rows are found by a
 * 0-based index, which becomes a record number by adding 1 when a row has to be made current. The
 * overloads without a context build one from the data modules and pass it on.
 */
#include "orders/Bonificacao.h"

#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"

#include <QList>
#include <QSet>
#include <exception>
#include <optional>
#include <vector>

namespace orlavo::pedidos {

// Both raw values have the same scale, so their integer quotient is the number of whole portions:
// 25 bought with a minimum of 10 and a bonus of 2 gives 2 portions and 4 free units, while 9
// bought gives 0. A negative quantity gives zero or a negative result, which AplicarBonificacao
// treats as nothing earned.
Currency QuantidadeBonificada(Currency quantidade, Currency qtdeMinima, Currency qtdeBonificada)
{
    // This test also keeps a zero divisor out of the division below.
    if (qtdeMinima <= Currency()) return {};
    const int64_t porcoes = quantidade.raw() / qtdeMinima.raw();   // toward zero
    return qtdeBonificada * porcoes;
}

bool EhLinhaBonificada(const QString& bonificado) { return bonificado.trimmed().compare("S", Qt::CaseInsensitive) == 0; }

namespace {

// Suspends the grid for a scan and resumes it also when the scan fails.
class GradeSuspensa {
public:
    // The callback is copied into the guard, so the destructor resumes through the same function
    // that suspended; an empty callback makes the guard do nothing.
    explicit GradeSuspensa(const ContextoBonificacao& ctx) : f_(ctx.suspenderGrade) { if (f_) f_(true); }
    ~GradeSuspensa() { if (f_) f_(false); }
private:
    std::function<void(bool)> f_;
};

// Callers look the column up once before a loop and then read rows by index through ValueAt.
int indiceCampo(db::Dataset& ds, const char* nome) { return ds.FieldByName(QString::fromLatin1(nome)).Index(); }

// Row indexes (0-based) holding bonus lines earned by `origem` (optionally of one rule).
std::vector<int> linhasDeBonus(db::Dataset& ds, int origem, std::optional<int> regra = std::nullopt)
{
    const int fOrigem = indiceCampo(ds, "CodItemOrigemBonificacao");
    const int fRegra = indiceCampo(ds, "CodBonificacao");
    std::vector<int> r;
    for (int i = 0; i < ds.RecordCount(); ++i) {
        // A row with no origin belongs to no item and is passed over.
        const db::Value& o = ds.ValueAt(i, fOrigem);
        if (o.isNull() || o.toInt64() != origem) continue;
        if (regra) {
            // With a rule given, a row whose rule is null does not match; without one, such a row
            // is still returned for its origin.
            const db::Value& g = ds.ValueAt(i, fRegra);
            if (g.isNull() || g.toInt64() != *regra) continue;
        }
        r.push_back(i);
    }
    return r;
}

std::optional<int> linhaDoItem(db::Dataset& ds, int numeroLanc)
{
    const int f = indiceCampo(ds, "NumeroLanc");
    for (int i = 0; i < ds.RecordCount(); ++i) {
        const db::Value& v = ds.ValueAt(i, f);
        if (!v.isNull() && v.toInt64() == numeroLanc) return i;
    }
    return std::nullopt;
}

// The list counts records from 1 and linhaDoItem from 0, hence the added 1. If the item is not in
// the list, the current row stays where it is.
void tornarAtual(db::Dataset& ds, int numeroLanc)
{
    if (auto l = linhaDoItem(ds, numeroLanc)) ds.SetRecNo(*l + 1);
}

// Deletes rows by index, highest first so that the others keep their place.
void excluirLinhas(db::Dataset& ds, std::vector<int> linhas)
{
    std::sort(linhas.begin(), linhas.end(), std::greater<>());
    // For rows 2 and 5, record 6 is deleted first and then record 3. In the other order, old row 5
    // would have become row 4 and the wrong line would go.
    for (int l : linhas) {
        ds.SetRecNo(l + 1);
        ds.Delete();
    }
}

struct ProdutoBonus {
    QString codGrupo, codProduto, descricao, unidade;
};

// One rule as read from the main database. An empty produto means that the quantity earns nothing
// under it, which later selects removal instead of writing.
struct Regra {
    int idpk = 0;
    Currency quantidade;   // bonus quantity for this item
    std::optional<ProdutoBonus> produto;
};

// Runs the changes in one transaction of the local database; on failure the
// list is read again so that it shows what is stored.
void emTransacao(const ContextoBonificacao& ctx, const std::function<void()>& fn)
{
    db::Connection* local = ctx.local;
    // Inside a transaction that is already open, commit and rollback are left to whoever started
    // it, and the list is not read again here. Without a local connection the changes run with no
    // transaction at all.
    const bool propria = local && !local->InTransaction();
    if (propria) local->StartTransaction();
    try {
        fn();
        if (propria) local->Commit();
    } catch (...) {
        if (propria) {
            local->Rollback();
            try {
                // A failed change can leave the list in the middle of an edit or insert, which is
                // cancelled before the refresh. An error raised by this recovery is swallowed so
                // that the original one reaches the caller.
                if (ctx.itens->State() != db::DatasetState::Browse) ctx.itens->Cancel();
                ctx.itens->Refresh();
            } catch (const std::exception&) {
            }
        }
        throw;
    }
}

// No customer, or a customer without a row in the table, counts as switched off.
bool bonificacaoAtiva(db::Connection& principal, int codCliente)
{
    if (codCliente <= 0) return false;
    db::Query q(&principal);
    q.SQL().SetText("SELECT CLIBONIFICACAOATIVA FROM CADCLIENTESLEMB WHERE CODCLIENTE = :CODCLIENTE");
    q.ParamByName("CODCLIENTE").AsInteger(codCliente);
    q.Open();
    return !q.IsEmpty() && q.FieldByName("CLIBONIFICACAOATIVA").AsBoolean();
}

} // namespace

int ProximoNumeroLanc(const ContextoBonificacao& ctx)
{
    db::Dataset* ds = ctx.itens;
    if (!ds || !ds->Active() || ds->IsEmpty()) return 1;
    GradeSuspensa s(ctx);
    const int f = indiceCampo(*ds, "NumeroLanc");
    // Starting from 0 gives 1 when every number is null. Numbers 1, 2 and 5 give 6, so gaps are
    // not filled.
    int64_t maior = 0;
    for (int i = 0; i < ds->RecordCount(); ++i) {
        const db::Value& v = ds->ValueAt(i, f);
        if (!v.isNull()) maior = std::max(maior, v.toInt64());
    }
    return int(maior + 1);
}

bool ItemNaoBonificado(const ContextoBonificacao& ctx, int numeroLanc)
{
    db::Dataset* ds = ctx.itens;
    // With no open list there is no bonus line to find, so the answer is true, as it is for a
    // number that the list does not hold.
    if (!ds || !ds->Active()) return true;
    const int fLanc = indiceCampo(*ds, "NumeroLanc");
    const int fBon = indiceCampo(*ds, "Bonificado");
    for (int i = 0; i < ds->RecordCount(); ++i) {
        const db::Value& v = ds->ValueAt(i, fLanc);
        if (!v.isNull() && v.toInt64() == numeroLanc && EhLinhaBonificada(ds->ValueAt(i, fBon).toString()))
            return false;
    }
    return true;
}

void RemoverBonificacoesItem(const ContextoBonificacao& ctx, int numeroLanc)
{
    db::Dataset* ds = ctx.itens;
    if (!ds || !ds->Active()) return;
    {
        GradeSuspensa s(ctx);
        // The rows are collected whatever their rule, and no transaction is started when there are
        // none.
        const std::vector<int> linhas = linhasDeBonus(*ds, numeroLanc);
        if (!linhas.empty()) emTransacao(ctx, [&] { excluirLinhas(*ds, linhas); });
    }
    tornarAtual(*ds, numeroLanc);
}

void AplicarBonificacao(const ContextoBonificacao& ctx, int numeroLanc, Currency quantidade)
{
    db::Dataset* ds = ctx.itens;
    if (numeroLanc < 1 || !ds || !ds->Active() || !ctx.principal) return;
    const auto linha = linhaDoItem(*ds, numeroLanc);
    if (!linha) return;
    // A bonus line earns nothing itself, so bonuses cannot chain from one line to the next.
    if (EhLinhaBonificada(ds->ValueAt(*linha, indiceCampo(*ds, "Bonificado")).toString())) return;

    db::Query q(ctx.principal);
    q.SQL().SetText("SELECT IDPRODUTO FROM CADPRODUTOS WHERE CODGRUPO = :CODGRUPO   AND CODPRODUTO = :CODPRODUTO");
    q.ParamByName("CODGRUPO").AsString(ds->ValueAt(*linha, indiceCampo(*ds, "CodGrupo")).toString().trimmed());
    q.ParamByName("CODPRODUTO").AsString(ds->ValueAt(*linha, indiceCampo(*ds, "CodProduto")).toString().trimmed());
    q.Open();
    // An item whose product is not found keeps the bonus lines it already has, because nothing can
    // be decided about its rules.
    if (q.IsEmpty() || q.FieldByName("IDPRODUTO").AsInteger() < 1) return;
    const int idProduto = q.FieldByName("IDPRODUTO").AsInteger();

    // With the switch off, the quantity and the rules no longer matter and all lines earned by the
    // item go.
    if (!bonificacaoAtiva(*ctx.principal, ctx.codCliente)) {
        RemoverBonificacoesItem(ctx, numeroLanc);
        return;
    }

    // Every rule and bonus product is read before the list changes.
    q.Close();
    // Both the rule and the customer's enrolment must be active. The sort order decides the order
    // in which new bonus lines are appended and numbered.
    q.SQL().SetText(
        "SELECT B.IDPK, B.QTDEMINIMA, B.IDPRODUTOBONUS, B.QTDEBONIFICADA FROM BONIFICACAO B "
        "JOIN CADCLIENTESBONIFICACAO CB ON CB.IDBONIFICACAO = B.IDPK "
        "WHERE B.IDPRODUTOORIGEM = :IDPRODUTOORIGEM AND B.ATIVO = 'S' AND CB.CODCLIENTE = :CODCLIENTE "
        "AND CB.ATIVO = 'S' ORDER BY B.IDPK+0");
    q.ParamByName("IDPRODUTOORIGEM").AsInteger(idProduto);
    q.ParamByName("CODCLIENTE").AsInteger(ctx.codCliente);
    q.Open();
    std::vector<Regra> regras;
    for (q.First(); !q.Eof(); q.Next()) {
        Regra r;
        r.idpk = q.FieldByName("IDPK").AsInteger();
        r.quantidade = QuantidadeBonificada(quantidade, q.FieldByName("QTDEMINIMA").AsCurrency(),
                                            q.FieldByName("QTDEBONIFICADA").AsCurrency());
        // A rule that earns nothing is still stored below, without a product, so that the later
        // pass can remove the line it gave at a larger quantity.
        if (r.quantidade > Currency()) {
            const int idBonus = q.FieldByName("IDPRODUTOBONUS").AsInteger();
            db::Query p(ctx.principal);
            p.SQL().SetText("SELECT        IDPRODUTO,        CODGRUPO,        CODPRODUTO,        DESCRICAO,        "
                            "UNIDADE FROM CADPRODUTOS WHERE IDPRODUTO = :IDPRODUTO");
            p.ParamByName("IDPRODUTO").AsInteger(idBonus);
            p.Open();
            if (p.IsEmpty())
                throw db::DbError(QStringLiteral("Produto de bonificação não encontrado no CadProdutos.\r\n\r\nIDProduto: %1")
                                      .arg(idBonus));
            r.produto = ProdutoBonus{p.FieldByName("CODGRUPO").AsString(), p.FieldByName("CODPRODUTO").AsString(),
                                     p.FieldByName("DESCRICAO").AsString(), p.FieldByName("UNIDADE").AsString()};
        }
        regras.push_back(std::move(r));
    }

    {
        GradeSuspensa s(ctx);
        emTransacao(ctx, [&] {
            QSet<int> aplicaveis;
            for (const Regra& r : regras) {
                // Noted before the branches so that the final pass, which removes lines of rules
                // not read this time, leaves alone the rules already handled here.
                aplicaveis.insert(r.idpk);
                const std::vector<int> existentes = linhasDeBonus(*ds, numeroLanc, r.idpk);
                if (!r.produto) {
                    // Only a line marked as bonus is removed.
                    std::vector<int> bonus;
                    const int fBon = indiceCampo(*ds, "Bonificado");
                    for (int l : existentes)
                        if (EhLinhaBonificada(ds->ValueAt(l, fBon).toString())) bonus.push_back(l);
                    excluirLinhas(*ds, bonus);
                    continue;
                }
                if (!existentes.empty()) {
                    // The existing line is rewritten in place and so keeps its NumeroLanc when the
                    // quantity or the bonus product changes.
                    ds->SetRecNo(existentes.front() + 1);
                    ds->Edit();
                } else {
                    // The number is taken before Append, so the new row is not part of the scan.
                    // The reduced context has no grid callback: a second guard would resume the
                    // display when it ended, while this pass is still changing rows.
                    const int numero = ProximoNumeroLanc(ContextoBonificacao{ds, nullptr, nullptr, 0, {}});
                    ds->Append();
                    ds->FieldByName("NumeroLanc").AsInteger(numero);
                    // A new line belongs to the same order as its item.
                    if (auto origem = linhaDoItem(*ds, numeroLanc))
                        ds->FieldByName("NumeroVenda").SetValue(ds->ValueAt(*origem, indiceCampo(*ds, "NumeroVenda")));
                }
                ds->FieldByName("CodGrupo").AsString(r.produto->codGrupo);
                ds->FieldByName("CodProduto").AsString(r.produto->codProduto);
                ds->FieldByName("Descricao").AsString(r.produto->descricao);
                ds->FieldByName("Unidade").AsString(r.produto->unidade);
                ds->FieldByName("Quantidade").AsCurrency(r.quantidade);
                ds->FieldByName("ValorUnitItem").AsCurrency(Currency());
                ds->FieldByName("ValorTotalItem").AsCurrency(Currency());
                ds->FieldByName("Bonificado").AsString("S");
                ds->FieldByName("CodItemOrigemBonificacao").AsInteger(numeroLanc);
                ds->FieldByName("CodBonificacao").AsInteger(r.idpk);
                // Posting inside the loop lets the next rule's number count this line: with 7 as
                // the highest number, two new bonus lines get 8 and 9.
                ds->Post();
            }
            // Lines of rules or enrolments switched off since.
            std::vector<int> antigas;
            const int fRegra = indiceCampo(*ds, "CodBonificacao");
            // The rows are searched again because the appends and deletions above may have moved
            // them. A line with no rule number is kept, since it cannot be matched against the
            // rules read.
            for (int l : linhasDeBonus(*ds, numeroLanc)) {
                const db::Value& g = ds->ValueAt(l, fRegra);
                if (!g.isNull() && !aplicaveis.contains(int(g.toInt64()))) antigas.push_back(l);
            }
            excluirLinhas(*ds, antigas);
        });
    }
    // The edits and deletions moved the current row, so the item is looked up again by its number,
    // after the grid has been resumed.
    tornarAtual(*ds, numeroLanc);
}

// The customer stays 0 when the order list is closed, empty or has no customer. AplicarBonificacao
// then treats the switch as off and removes the item's bonus lines. Without the main module,
// principal stays null and it returns without changing anything.
ContextoBonificacao ContextoBonificacaoModulos()
{
    ContextoBonificacao ctx;
    if (shell::MD_SQLite) {
        ctx.itens = shell::MD_SQLite->QyListaItensPD.get();
        ctx.local = shell::MD_SQLite->FDConnection1.get();
        db::Query& lista = *shell::MD_SQLite->QyListaLancamentosPD;
        if (lista.Active() && !lista.IsEmpty() && !lista.FieldByName("NumeroCli").IsNull())
            ctx.codCliente = lista.FieldByName("NumeroCli").AsInteger();
    }
    if (shell::MD) ctx.principal = shell::MD->ZConnection1.get();
    ctx.suspenderGrade = SuspenderGradeItensPedido;
    return ctx;
}

// Each call builds a new context, so it follows the current order and the grid callback set at
// that moment.
int ProximoNumeroLanc() { return ProximoNumeroLanc(ContextoBonificacaoModulos()); }
void AplicarBonificacao(int numeroLanc, Currency quantidade) { AplicarBonificacao(ContextoBonificacaoModulos(), numeroLanc, quantidade); }
void RemoverBonificacoesItem(int numeroLanc) { RemoverBonificacoesItem(ContextoBonificacaoModulos(), numeroLanc); }
bool ItemNaoBonificado(int numeroLanc) { return ItemNaoBonificado(ContextoBonificacaoModulos(), numeroLanc); }

} // namespace orlavo::pedidos
