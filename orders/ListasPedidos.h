#pragma once
// The local order lists of the order entry: ListaLancamentosPD (one row per
// customer of the day, or per order of a period) and ListaItensPD (the items
// of the listed stored orders), filled from the main database.
//
// A load reads everything it needs from the main database first, with a
// handful of set queries, builds the list in memory and then rewrites both
// local tables in one transaction: a failure leaves them empty, never half
// written, and says why.
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace orlavo::db { class Connection; }

namespace orlavo::pedidos {

// ---- The seller/attendant key ----------------------------------------------
// The shown text of the seller/attendant box: a name followed by "-V" (seller)
// or "-A" (attendant), "TODOS" (every seller) or "PEDIDO CANCELADO".
struct ChaveVendedor {
    QString chave;    // the name without its suffix, trimmed
    QString sufixo;   // "-V" or "-A"
    bool atendente() const { return sufixo == QStringLiteral("-A"); }
    bool todos() const { return chave == QStringLiteral("TODOS"); }
    bool cancelados() const { return chave == QStringLiteral("PEDIDO CANCELADO"); }
};
// "TODOS" and "PEDIDO CANCELADO" keep the key and take "-V"; otherwise a last
// "-V" or "-A" becomes the suffix and the trimmed text before it the key; any
// other ending leaves the key whole with "-V".
ChaveVendedor SepararChaveVendedor(const QString& chave);
// The suffix of the last split key ("-V" or "-A").
inline QString SufixoVendedorAtendente = QStringLiteral("-V");

// ---- Rules of the list --------------------------------------------------------
// Statuses a day's list shows: "PD" and the sixteen failed-issue statuses.
const QStringList& SituacoesListadas();
// The visit day of a date: "SEGUNDA-FEIRA" .. "SEXTA-FEIRA", "SÁBADO", "DOMINGO".
QString DiaVisitaDe(const QDate& data);

// The purchase averages of a customer from the total of its orders of the
// last 30 days: weekly = total / 30 x 7, fortnightly = total / 30 x 15,
// monthly = the total; four decimals, halves to even.
struct MediasCompras {
    Currency semanal;
    Currency quinzenal;
    Currency mensal;
};
MediasCompras CalcularMedias(Currency totalCompras);

// ---- The loan-consumption check --------------------------------------------
// Run at the end of every load while the order entry exists. The check itself
// is installed by its own module; until then nothing is checked.
class VerificadorConsumoComodato {
public:
    virtual ~VerificadorConsumoComodato() = default;
    // Rebuilds the consumption result set of a seller (0 for an attendant or every seller).
    virtual void VerificarConsumoComodato(int codVendedor) = 0;
};
// The check in use (never null); nullptr restores the empty one.
VerificadorConsumoComodato& verificadorConsumo();
void DefinirVerificadorConsumo(VerificadorConsumoComodato* verificador);

// ---- Loading ---------------------------------------------------------------
struct ContextoCarga {
    db::Connection* principal = nullptr;   // main database
    db::Connection* local = nullptr;       // local work database
    // The order entry exists: the consumption check runs and the items take
    // the company of the chosen seller.
    bool telaPedidos = false;
    // CODEMPRESA of the chosen seller/attendant row when it holds one; without
    // one each item takes its product's billing company (CadProdutosFat).
    std::optional<int> codEmpresaLista;
    int codVendedorLista = 0;              // CODVENDEDOR of that row (0 for an attendant)
    QDate hoje;                            // invalid: today
};

struct ResultadoCarga {
    bool ok = false;
    // Check mode found a listed order without items: the answer of the check,
    // not a failure (erro is empty then).
    bool semItens = false;
    QString erro;       // why a load failed
    int clientes = 0;   // rows written to ListaLancamentosPD
    int itens = 0;      // rows written to ListaItensPD
};

// The working list of one delivery date for a seller, an attendant, every
// seller ("TODOS") or the cancelled orders ("PEDIDO CANCELADO-V").
ResultadoCarga CarregarPedidosClientesVendedor(const ContextoCarga& ctx, const QString& chave, int statusMinimo,
                                               bool modoVerificacao, const QDate& dataSaida);

// The stored orders of a seller, an attendant or every seller with DataSaida
// in a period (both ends included), one local row per order.
ResultadoCarga CarregarPedidosVendedorPeriodo(const ContextoCarga& ctx, const QString& chave, int statusMinimo,
                                              bool modoVerificacao, const QDate& primeiraData,
                                              const QDate& ultimaData);

// The same over the data modules (TMD and TMD_SQLite). They leave
// QyListaLancamentosPD open on the list (ordered by DataSaida, NumeroVenda for
// the period) and, for the period, QyListaItensPD on every item.
bool CarregarPedidosClientesVendedor(const QString& chave, int statusMinimo, bool modoVerificacao,
                                     const QDate& dataSaida, QString* erro = nullptr);
bool CarregarPedidosVendedorPeriodo(const QString& chave, int statusMinimo, bool modoVerificacao,
                                    const QDate& primeiraData, const QDate& ultimaData, QString* erro = nullptr);

// The chosen row of the order entry's seller/attendant list, which the
// one-day loader over the data modules reads (set by the order entry).
struct LinhaVendedorEscolhida {
    bool telaPedidos = false;
    std::optional<int> codEmpresa;
    int codVendedor = 0;
};
inline LinhaVendedorEscolhida LinhaListaVendedores;

} // namespace orlavo::pedidos
