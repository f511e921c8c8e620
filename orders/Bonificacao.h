#pragma once
// Bonus lines of an order being entered: buying a minimum quantity of one
// product earns a quantity of another product free of charge, under the
// rules a customer is enrolled in (BONIFICACAO, CADCLIENTESBONIFICACAO) while
// the customer's switch (CADCLIENTESLEMB.CLIBONIFICACAOATIVA) is on. The
// routines work on the local item list and keep no state between calls.
//
// A bonus line has Bonificado "S", zero prices, CodItemOrigemBonificacao =
// the NumeroLanc of the item that earned it and CodBonificacao = the rule.
#include "platform/Currency.h"

#include <QString>
#include <functional>

namespace orlavo::db { class Connection; class Dataset; }

namespace orlavo::pedidos {

// The bonus quantity a rule gives: whole portions of `qtdeMinima` in
// `quantidade` (truncated toward zero) times `qtdeBonificada`; 0 when the
// minimum is 0 or negative.
Currency QuantidadeBonificada(Currency quantidade, Currency qtdeMinima, Currency qtdeBonificada);

// True when `bonificado` marks a bonus line ("S", trimmed, any case).
bool EhLinhaBonificada(const QString& bonificado);

struct ContextoBonificacao {
    db::Dataset* itens = nullptr;            // the local item list (ListaItensPD), open
    db::Connection* principal = nullptr;     // rules, products and the customer's switch
    db::Connection* local = nullptr;         // the local work database (one transaction per call)
    int codCliente = 0;                      // the order's customer (0: none)
    // Suspends (true) and resumes (false) the item grid's display updates.
    std::function<void(bool)> suspenderGrade;
};

// The highest NumeroLanc of the list plus 1; 1 for an empty or closed list.
// The current row does not move.
int ProximoNumeroLanc(const ContextoBonificacao& ctx);

// Brings the bonus lines of the ordinary item `numeroLanc` into line with its
// quantity, the customer's switch and the customer's active rules; the item
// becomes the current row. Every rule and product is read before the list
// changes and the changes are written in one transaction: a missing bonus
// product raises "Produto de bonificação não encontrado no CadProdutos." with
// its IDProduto and leaves the list as it was.
void AplicarBonificacao(const ContextoBonificacao& ctx, int numeroLanc, Currency quantidade);

// Deletes every bonus line earned by `numeroLanc`; that item becomes current.
void RemoverBonificacoesItem(const ContextoBonificacao& ctx, int numeroLanc);

// False when the list holds a bonus line with that NumeroLanc; the current
// row does not move.
bool ItemNaoBonificado(const ContextoBonificacao& ctx, int numeroLanc);

// The same over the data modules: TMD_SQLite.QyListaItensPD, the main
// connection of TMD and the customer of QyListaLancamentosPD's current row.
// The order entry sets how its item grid is suspended.
inline std::function<void(bool)> SuspenderGradeItensPedido;
ContextoBonificacao ContextoBonificacaoModulos();
int ProximoNumeroLanc();
void AplicarBonificacao(int numeroLanc, Currency quantidade);
void RemoverBonificacoesItem(int numeroLanc);
bool ItemNaoBonificado(int numeroLanc);

} // namespace orlavo::pedidos
