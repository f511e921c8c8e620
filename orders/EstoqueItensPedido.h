#pragma once
// The stock the order entry's lines hold. A line the product search adds for
// a stock-controlled product lowers CADPRODUTOS.QTDEATUAL at once and
// records in the local column QtdeBaixada the quantity it took (BaixarEstoque
// "S"). Editing its quantity takes or gives back the difference; deleting it
// or emptying the lists gives back exactly the recorded quantity; storing the
// order clears the record, the stored order then holds that stock. Lines
// that took nothing (loaded from a stored order, copied, bonus lines, other
// products) never move stock.
#ifndef Q_MOC_RUN
#include "platform/Currency.h"
#endif

#include <QString>
#include <functional>

namespace orlavo::db { class Connection; class Dataset; }

namespace orlavo::pedidos {

inline const QString TextoQuantidadeNaoPositiva = QStringLiteral("A quantidade deve ser maior que zero.");
inline const QString TextoQuantidadeNegativa = QStringLiteral("A quantidade não pode ser negativa.");
inline const QString TextoValorUnitarioNegativo = QStringLiteral("O valor unitário não pode ser negativo.");
inline const QString TextoDescontoNegativo = QStringLiteral("O desconto não pode ser negativo.");
inline const QString TextoSemEstoque = QStringLiteral("Não existe quantidade suficiente em estoque para negociar este item!");
inline const QString TextoEstoqueEmUso =
    QStringLiteral("Outro computador está alterando o estoque deste produto. Tente novamente.");

// A stock change that meets another workstation's lock runs again: at most
// this many attempts in all, this far apart.
inline constexpr int TentativasEstoque = 5;
inline constexpr int IntervaloTentativasEstoqueMs = 200;
// The wait between two attempts (default: sleeps that long); tests replace it.
std::function<void(int ms)>& EsperaTentativaEstoque();

// A product's stock: stock-controlled when a CADPRODUTOSCOMP row has Baixar "S".
struct EstoqueProduto {
    bool controlado = false;
    Currency atual;
    QString unidade;
};
EstoqueProduto LerEstoqueProduto(db::Connection& principal, const QString& codGrupo, const QString& codProduto);

// The search's rules before `quantidade` more is taken: refused (with its
// message) at a stock of 0 or less; asked, naming the stock, when it exceeds
// the stock. `acrescimo`: an increase of a listed line rather than a new line.
bool PodeRetirarEstoque(const EstoqueProduto& e, Currency quantidade, bool acrescimo = false);

// Lowers the product's QTDEATUAL by `quantidade` (a negative one gives back),
// in a statement of its own. A lock conflict runs it again (see
// TentativasEstoque); when the last attempt meets one too, it raises
// TextoEstoqueEmUso and the stock is unchanged.
void RetirarEstoque(db::Connection& principal, const QString& codGrupo, const QString& codProduto, Currency quantidade);

// The quantity the current line of the item list took (0: none).
Currency QtdeBaixadaItem(db::Dataset& itens);

// Before the local item list is emptied or reloaded: gives back what every
// line of it took, then deletes from ListaItensPD the lines whose stock went
// back and those that held none. `ignorar` (optional) names the orders stored
// although the local list could not be told so: their lines hold nothing any
// more and go without giving back. `somenteVenda` (> 0) limits all this to
// the lines of that order. A line whose stock could not go back keeps its
// record and stays listed; then false, with the reason in `erro`.
bool DevolverEstoqueLinhas(db::Connection& local, db::Connection& principal,
                           const std::function<bool(int numeroVenda)>& ignorar = {}, QString* erro = nullptr,
                           int somenteVenda = 0);

// The same over the program's databases, skipping the orders the open order
// entry remembers as stored: false, with the reason in `erro`, when some
// stock could not go back (the caller then stops before loading).
bool DevolverEstoqueListado(QString* erro = nullptr);

// The orders stored although the local list could not be told so, as the
// open order entry remembers them (local number -> stored number); the
// order entry keeps it up to date.
std::function<bool(int numeroVenda)>& PedidosGravadosDaTela();

// The stored order holds the stock its lines took: their records are cleared
// (every line under the order number `numeroVenda`).
void LimparRegistroEstoque(db::Connection& local, int numeroVenda);

// The item grid's edit rules, hooked to the local item list: a negative
// quantity, unit value or discount is refused with its message and the
// value typed goes back; a line holding stock takes or gives back the change
// of its quantity at once (an increase follows the search's rules).
void LigarRegrasEdicaoItens(db::Dataset& itens, db::Connection* principal);
void DesligarRegrasEdicaoItens(db::Dataset& itens);

} // namespace orlavo::pedidos
