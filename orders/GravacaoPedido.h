#pragma once
// Storing an order: every row of the order written into the main database in
// one transaction, in a fixed order (header, movement log, billing rows,
// seller, notes, attendant, items and their additional data, transport,
// installments and status, totals, representative control, consigned
// exchange). The order number is the one the database gives the inserted
// header. Plain data in, the order number out; failures raise and leave
// nothing written.
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <functional>
#include <stdexcept>
#include <vector>

namespace orlavo::db { class Connection; class Dataset; }

namespace orlavo::pedidos {

// One line of the local item list as it is stored.
struct ItemGravacao {
    QString codGrupo, codProduto, descricao, unidade, sitTributaria, ncm, clasFiscal, cest, cfop, emitiuNFe;
    QString xPed, nItemPed, infAdProd;
    Currency quantidade, valorUnit, valorTotal, desconto, aliquotaIPI, aliquotaICMS;
};
// The lines of the local item list, in its order.
std::vector<ItemGravacao> LerItensGravacao(db::Dataset& itens);

// A line's part of the stored TotalGeral: under billing version 2 its unit
// value times its quantity less its discount, otherwise its total. The
// screen's "Total Geral", the installments and every printout of the order
// add up these parts.
Currency ParteTotalGeral(const ItemGravacao& item, int versaoFaturamento);
// The TotalGeral the store writes for these lines: the parts of the lines
// with a quantity above 0; a sum under half a cent is 0.
Currency TotalGeralPedido(const std::vector<ItemGravacao>& itens, int versaoFaturamento);

struct DadosGravacao {
    int numeroCli = 0;
    QString nome;                // the local row's customer name
    int numeroVenda = 0;         // the local row's stored order (0: none)
    QString carregaItens;        // the local row's flag
    QString nomeLista;           // the chosen list entry, "ANA-V" / "BIA-A"
    int codEmpresa = 0;          // its company
    QString vendedorTroca;       // "Trocar Vendedor" (empty: none)
    int numAtendente = 0;
    QString contato, pontoReferencia, diaEntrega, observacoes, trocaConsignados;
    QString dataSaida;           // the "Data Saída" text ("" or blanks: today)
    bool emitirNotaFiscal = false;
    int versaoFaturamento = 1;
    QString usuario;
    int idDistribuidora = 0;
    QDate hoje;
    QTime agora;
};

// The sums of a store.
struct TotaisGravacao {
    Currency pacotes, desconto, produtos, geral;
};

struct ResultadoGravacao {
    int numeroVenda = 0;
    QString situacao;
    TotaisGravacao totais;
    QTime horaSaida;
    QDate dataSaida;
};

inline const QString TextoPedidoCanceladoOutroComputador =
    QStringLiteral("O pedido %1 foi cancelado ou devolvido em outro computador e não foi alterado.");

// Raised by a write that finds the stored order cancelled or returned: nothing
// of it was written.
class PedidoCanceladoOuDevolvido : public std::runtime_error {
public:
    explicit PedidoCanceladoOuDevolvido(int numero)
        : std::runtime_error(TextoPedidoCanceladoOutroComputador.arg(numero).toStdString()), numeroVenda(numero)
    {
    }
    int numeroVenda;
};

// Whether a stored status (with or without the emitter's failure suffix)
// is a cancelled or returned order: PDC, PDDV, PDDVNF.
bool SituacaoCanceladaOuDevolvida(const QString& situacao);

// Inside the transaction that writes the stored order: reads its Situacao
// with the row locked (Firebird) and raises PedidoCanceladoOuDevolvido for a
// cancelled or returned one. False when the order is not stored.
bool TravarPedidoVivo(db::Connection& conexao, int numeroVenda);

// The first line the store refuses: a negative quantity, unit value or
// discount, whatever filled the list; the grid's own message, or empty.
QString LinhaRecusada(const std::vector<ItemGravacao>& itens);

// The text fields of the order that do not fit their column: a message
// naming the first one, or empty when all fit.
QString TextoCampoLongo(const DadosGravacao& d);

// The seller written for the order: the chosen replacement, else the list
// entry's name without its two-character suffix, trimmed.
QString VendedorDoPedido(const DadosGravacao& d);

// Writes the order in one transaction of `conexao` and returns what it
// stored. `antesDeEscrever` (optional) is called with the table's name before
// each write. Raises on any failure after rolling back; a refused line
// (LinhaRecusada) before anything is written; PedidoCanceladoOuDevolvido when
// the stored order it edits was cancelled or returned meanwhile.
ResultadoGravacao GravarPedido(db::Connection& conexao, const DadosGravacao& d, const std::vector<ItemGravacao>& itens,
                               const std::function<void(const QString&)>& antesDeEscrever = {});

} // namespace orlavo::pedidos
