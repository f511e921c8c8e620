/*
 * Keeps the product stock of the main database in step with the order lines of the local list.
 * Each line carries a mark that it holds stock and a record of the quantity taken; withdrawals,
 * returns and edits work from that record, not from the quantity shown. RetirarEstoque makes every
 * stock change, with a negative quantity for a return. For edits, the handlers of
 * LigarRegrasEdicaoItens check and record the difference before the post and move the stock after
 * it.
 */
#include "orders/EstoqueItensPedido.h"

#include "db/Dataset.h"
#include "db/EsperaBloqueio.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "orders/RecalculoPedido.h"
#include "platform/Messages.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"

#include <QThread>
#include <memory>
#include <stdexcept>

namespace orlavo::pedidos {

namespace {

bool seguraEstoque(db::Dataset& ds)
{
    return ds.FieldByName("BaixarEstoque").AsString().trimmed() == QStringLiteral("S");
}

// A null counts as zero, so that differences can be computed on lines with no quantity.
Currency quantia(const db::Value& v) { return v.isNull() ? Currency() : v.toCurrency(); }

// The stock move of an edit, applied once the line is written.
struct MovimentoPendente {
    // Set by BeforePost only when there is stock to move, and cleared by AfterPost.
    bool ativo = false;
    QString grupo, produto;
    // Signed: positive takes from the stock, negative gives back.
    Currency retirada;
    db::Value quantidadeAntes, registroAntes;
};

struct RegraValor {
    const char* campo;
    const QString* mensagem;
};

} // namespace

// An unknown product comes back with the struct's defaults. A product counts as controlled when at
// least one of its component rows has BAIXAR = 'S'.
EstoqueProduto LerEstoqueProduto(db::Connection& c, const QString& grupo, const QString& produto)
{
    EstoqueProduto e;
    db::Query q(&c);
    q.SQL().Add("SELECT P.QTDEATUAL, P.UNIDADE, (SELECT COUNT(*) FROM CADPRODUTOSCOMP C WHERE C.CODGRUPO = P.CODGRUPO "
                "AND C.CODPRODUTO = P.CODPRODUTO AND C.BAIXAR = 'S') AS BAIXAR FROM CADPRODUTOS P "
                "WHERE P.CODGRUPO = :Par0 AND P.CODPRODUTO = :Par1");
    q.Params(0).AsString(grupo);
    q.Params(1).AsString(produto);
    q.Open();
    if (q.IsEmpty()) return e;
    e.atual = q.Fields(0).AsCurrency();
    e.unidade = q.Fields(1).AsString().trimmed();
    e.controlado = q.Fields(2).AsInteger() > 0;
    return e;
}

// Products without control pass unasked. For the others, an exhausted stock refuses outright and a
// short one leaves it to the attendant: with 5 in stock, 5 passes, 8 asks, and with 0 in stock
// even 1 is refused. With acrescimo, quantidade is only the increase, as the stock already
// reflects what the line took before.
bool PodeRetirarEstoque(const EstoqueProduto& e, Currency quantidade, bool acrescimo)
{
    if (!e.controlado) return true;
    if (e.atual <= Currency()) {
        ShowMessage(TextoSemEstoque);
        return false;
    }
    if (quantidade <= e.atual) return true;
    // More than the stock is taken only when the attendant says so.
    const QString texto =
        acrescimo ? QStringLiteral("O acréscimo da quantidade (%1) é maior que o estoque disponível (%2).\r\r"
                                   "Deseja alterar a quantidade assim mesmo?")
                  : QStringLiteral("A quantidade digitada (%1) é maior que o estoque disponível (%2).\r\r"
                                   "Deseja lançar o produto assim mesmo?");
    return Confirmacao(texto.arg(FormatarQuantidade(quantidade), FormatarQuantidade(e.atual)));
}

// Returned by reference so that the wait can be replaced; an empty function retries without
// waiting.
std::function<void(int ms)>& EsperaTentativaEstoque()
{
    static std::function<void(int)> espera = [](int ms) { QThread::msleep(ms); };
    return espera;
}

// The subtraction is done by the UPDATE itself, not from a quantity read earlier, so changes by
// other workstations are not overwritten. Only lock conflicts are retried; other failures reach
// the caller at once, and the last conflict raises the text that the stock is in use.
void RetirarEstoque(db::Connection& c, const QString& grupo, const QString& produto, Currency quantidade)
{
    if (quantidade == Currency()) return;
    for (int tentativa = 1;; ++tentativa) {
        try {
            db::ExecutarSql(c,
                            "UPDATE CADPRODUTOS SET QTDEATUAL = COALESCE(QTDEATUAL, 0) - :Par0 WHERE CODGRUPO = :Par1 "
                            "AND CODPRODUTO = :Par2",
                            {quantidade, grupo, produto});
            return;
        } catch (const std::exception& e) {
            if (!db::ConflitoDeBloqueio(e)) throw;
            // The statement was undone: the stock is as the other workstation left it.
            if (tentativa >= TentativasEstoque) throw std::runtime_error(TextoEstoqueEmUso.toStdString());
            if (EsperaTentativaEstoque()) EsperaTentativaEstoque()(IntervaloTentativasEstoqueMs);
        }
    }
}

Currency QtdeBaixadaItem(db::Dataset& ds)
{
    // A line without the mark holds nothing, whatever its quantity says, so giving it back moves
    // no stock.
    if (!seguraEstoque(ds)) return Currency();
    // A line recorded before the quantity was kept took its quantity.
    const db::Field& registro = ds.FieldByName("QtdeBaixada");
    return registro.IsNull() ? quantia(ds.FieldByName("Quantidade").AsValue()) : registro.AsCurrency();
}

bool DevolverEstoqueLinhas(db::Connection& local, db::Connection& principal,
                           const std::function<bool(int numeroVenda)>& ignorar, QString* erro, int somenteVenda)
{
    // Zero or less covers the lines of every sale. The same filter goes into the final DELETE, so
    // lines of other sales are neither returned nor removed.
    const QString daVenda = somenteVenda > 0 ? QStringLiteral(" AND NumeroVenda = %1").arg(somenteVenda) : QString();
    bool completo = true;
    db::Query q(&local);
    q.SQL().SetText("SELECT rowid AS Linha, NumeroVenda, CodGrupo, CodProduto, Quantidade, BaixarEstoque, QtdeBaixada "
                    "FROM ListaItensPD WHERE BaixarEstoque = 'S'" + daVenda);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        try {
            // Given back first, then the record cleared: a failure in between
            // is told and the line keeps its record.
            if (!ignorar || !ignorar(q.FieldByName("NumeroVenda").AsInteger()))
                RetirarEstoque(principal, q.FieldByName("CodGrupo").AsString().trimmed(),
                               q.FieldByName("CodProduto").AsString().trimmed(), -QtdeBaixadaItem(q));
            // Lines that ignorar accepts also lose their mark, without any stock going back, and
            // so leave the list with the rest. Addressing by rowid clears exactly this line even
            // if the sale has the same product twice.
            db::ExecutarSql(local, "UPDATE ListaItensPD SET BaixarEstoque = 'N', QtdeBaixada = NULL WHERE rowid = :Par0",
                            {q.FieldByName("Linha").AsValue()});
        } catch (const std::exception& e) {
            // Only the first failure is reported; the remaining lines are still tried.
            if (completo && erro) *erro = QString::fromUtf8(e.what());
            completo = false;
        }
    }
    q.Close();
    // Only the lines that hold no stock any more leave the list.
    db::ExecutarSql(local, "DELETE FROM ListaItensPD WHERE COALESCE(BaixarEstoque, 'N') <> 'S'" + daVenda);
    return completo;
}

// Empty until someone assigns it, and then no sale is skipped when stock goes back.
std::function<bool(int numeroVenda)>& PedidosGravadosDaTela()
{
    static std::function<bool(int)> f;
    return f;
}

bool DevolverEstoqueListado(QString* erro)
{
    // Without both data modules there is nothing to work on, which counts as success.
    if (!shell::MD || !shell::MD_SQLite) return true;
    try {
        return DevolverEstoqueLinhas(*shell::MD_SQLite->FDConnection1, *shell::MD->ZConnection1,
                                     PedidosGravadosDaTela(), erro);
    } catch (const std::exception& e) {
        if (erro) *erro = QString::fromUtf8(e.what());
        return false;
    }
}

// Clears the records without moving stock, so the quantities taken stay taken and a later return
// finds nothing to give back for this sale.
void LimparRegistroEstoque(db::Connection& local, int numeroVenda)
{
    db::ExecutarSql(local, "UPDATE ListaItensPD SET BaixarEstoque = 'N', QtdeBaixada = NULL WHERE NumeroVenda = :Par0",
                    {numeroVenda});
}

void LigarRegrasEdicaoItens(db::Dataset& itens, db::Connection* principal)
{
    // Both handlers share these two objects and keep them alive after this function returns.
    auto pendente = std::make_shared<MovimentoPendente>();
    auto restaurando = std::make_shared<bool>(false);
    // The connection is captured as a plain pointer, so it must outlive the handlers or
    // DesligarRegrasEdicaoItens must be called first. A null one leaves only the checks for
    // negative values.
    itens.BeforePost = [pendente, restaurando, principal](db::Dataset& ds) {
        pendente->ativo = false;
        // Inserted lines pass untouched, and so does the post that puts a line back after a failed
        // stock move, which would otherwise be taken for a new edit.
        if (*restaurando || ds.State() != db::DatasetState::Edit) return;
        static const RegraValor regras[] = {{"Quantidade", &TextoQuantidadeNegativa},
                                            {"ValorUnitItem", &TextoValorUnitarioNegativo},
                                            {"Desconto", &TextoDescontoNegativo}};
        for (const RegraValor& r : regras) {
            db::Field* f = ds.FindField(QString::fromLatin1(r.campo));
            // A value that was not changed is not judged, so an old negative does not block an
            // edit of another field.
            if (!f || f->IsNull() || f->AsValue() == f->OldValue()) continue;
            if (f->AsCurrency() < Currency()) {
                ShowMessage(*r.mensagem);
                f->SetValue(f->OldValue());
            }
        }
        if (!principal || !ds.FindField("QtdeBaixada") || !seguraEstoque(ds)) return;
        db::Field& qtde = ds.FieldByName("Quantidade");
        db::Field& registro = ds.FieldByName("QtdeBaixada");
        // The quantity field already holds the new value here, so a line without a record falls
        // back on the old one. With 10 recorded, an edit to 12 takes 2 more and an edit to 7 gives
        // 3 back.
        const Currency tomada = registro.IsNull() ? quantia(qtde.OldValue()) : registro.AsCurrency();
        const Currency nova = quantia(qtde.AsValue());
        const Currency retirada = nova - tomada;
        if (retirada == Currency()) return;
        const QString grupo = ds.FieldByName("CodGrupo").AsString().trimmed();
        const QString produto = ds.FieldByName("CodProduto").AsString().trimmed();
        if (retirada > Currency() && !PodeRetirarEstoque(LerEstoqueProduto(*principal, grupo, produto), retirada, true)) {
            // Only the quantity is reverted; the post goes on with the other edited fields, and no
            // move is left pending.
            qtde.SetValue(qtde.OldValue());
            return;
        }
        pendente->ativo = true;
        pendente->grupo = grupo;
        pendente->produto = produto;
        pendente->retirada = retirada;
        pendente->quantidadeAntes = qtde.OldValue();
        pendente->registroAntes = registro.OldValue();
        // Written within the same post as the quantity, so the stored line never shows one without
        // the other.
        registro.AsCurrency(nova);
    };
    // The stock moves once the line holds the new record; when the stock
    // cannot move, the line goes back to what it was.
    itens.AfterPost = [pendente, restaurando, principal](db::Dataset& ds) {
        if (!pendente->ativo) return;
        pendente->ativo = false;
        try {
            RetirarEstoque(*principal, pendente->grupo, pendente->produto, pendente->retirada);
        } catch (const std::exception& e) {
            *restaurando = true;
            // Lowers the flag when the block is left, even by an exception; if it stayed up, later
            // edits would skip the checks and the stock.
            struct Fim { bool& b; ~Fim() { b = false; } } fim{*restaurando};
            try {
                ds.Edit();
                // Only the quantity and its record go back; the other fields of the edit stay as
                // posted.
                ds.FieldByName("Quantidade").SetValue(pendente->quantidadeAntes);
                ds.FieldByName("QtdeBaixada").SetValue(pendente->registroAntes);
                ds.Post();
            } catch (const std::exception&) {
                ds.Cancel();
            }
            messages().error(QString::fromUtf8(e.what()));
        }
    };
}

void DesligarRegrasEdicaoItens(db::Dataset& itens)
{
    itens.BeforePost = nullptr;
    itens.AfterPost = nullptr;
}

} // namespace orlavo::pedidos
