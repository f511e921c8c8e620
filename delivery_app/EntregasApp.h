#pragma once
// One seller's deliveries of one departure day, as the delivery app left them:
// the day's orders of the seller, one line per customer, in the local table
// ListaProdEntregaApp, with the products, the loaned equipment, the amount
// still open from earlier orders and what the customer paid on the route;
// and, for the selected line, the app's records of that delivery.
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace orlavo::db { class Query; }

namespace orlavo::entregas {

struct FiltroEntregas {
    int codVendedor = 0;     // CodVendedor of the chosen seller
    QString nomeVendedor;    // the seller's name as the combo shows it
    QDate data;              // departure day
};

// What the app recorded as paid, summed per payment form.
struct TotaisPagamento {
    Currency dinheiro, cheque, boleto, pix;
};

// Adds one FORMAPAGTO piece ("Pix: R$ 1.234,56") to its form's total: the
// thousands points are dropped, the number after the form's prefix is read
// with a decimal comma, and a piece of another form or no number adds 0.
void SomarPecaPagamento(const QString& peca, TotaisPagamento& totais);
// The first "|"-joined piece of a FORMAPAGTO text (the one the printout counts).
QString PrimeiraPecaPagamento(const QString& formaPagto);

class TListaProdEntreguesApp {
public:
    // Works on the main data module's connection and datasets and on the
    // local work database (shell::MD, shell::MD_SQLite).
    TListaProdEntreguesApp();
    ~TListaProdEntreguesApp();
    TListaProdEntreguesApp(const TListaProdEntreguesApp&) = delete;
    TListaProdEntreguesApp& operator=(const TListaProdEntreguesApp&) = delete;

    // Closes the detail datasets and the loose receipts and empties the
    // delivery list and its scratch tables; the list stays closed.
    void Limpar();
    // The search: fills the list for the seller and day and opens it on its
    // first line (whose details load). `porLinha` runs once per row of every loop.
    void Localizar(const FiltroEntregas& filtro, const std::function<void()>& porLinha = {});
    // The filter of the last search.
    const FiltroEntregas& Filtro() const { return filtro_; }
    // Sum of the listed items' quantities of the last search.
    Currency QtdeTotal() const { return qtdeTotal_; }

    // The delivery list (local ListaProdEntregaApp, NumeroVenda order); moving
    // its cursor loads the line's details.
    db::Query& Lista();
    bool ListaAberta() const;
    bool ListaVazia() const;
    // The current line's order and customer (0 when the list is closed or empty).
    int NumeroVendaAtual() const;
    int NumeroCliAtual() const;
    // Marks the current line's order as written off (drawn in green).
    void MarcarBaixado();
    // The current line's received amount was written off onto an order;
    // remembered until the next search, so that it is written off once.
    void MarcarValorBaixado();
    bool ValorJaBaixado() const;

    // The current line's details: its items (local ListaItens in NumeroLanc
    // order), its resumopd rows (MD->QyResumoPD), the seller's notes
    // (MD->QyListaObs) and the location records of its resumopd row.
    void CarregarDetalhes();
    db::Query& Itens();
    db::Query& Localizacao();
    // The loose receipts of the seller and day (MD->QyRecebimentoAvulso).
    db::Query& RecebimentosAvulsos();

    // The clean-up of the screen's close: work queries one to seven, the detail
    // datasets and the local tables of the screen.
    void Fechar();

private:
    void fecharDetalhes();
    void abrirLista();
    void carregarLocalizacao();

    FiltroEntregas filtro_;
    Currency qtdeTotal_;
    std::set<std::pair<int, int>> valoresBaixados_;   // (NumeroVenda, NumeroCli) of the lines written off
    std::unique_ptr<db::Query> itens_;
    std::unique_ptr<db::Query> localizacao_;
};

} // namespace orlavo::entregas
