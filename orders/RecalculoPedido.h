#pragma once
// Recalculation of the order being entered: each local item's total and
// ICMS-ST, and the order's totals. With billing version 2 the tax engine
// prices the items of a new order or of one issued from the engine's start
// date on; older stored orders keep their stored totals.
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <functional>

namespace orlavo::db { class Dataset; }

namespace orlavo::pedidos {

// The billing version that switches the tax engine on.
inline constexpr int VersaoFaturamentoMotorFiscal = 2;
// Orders issued from this day on are priced by the tax engine.
inline const QDate InicioMotorFiscal{2026, 11, 3};
// Items of this product group never count and total 0.
inline const QString GrupoSemValor = QStringLiteral("14");

// Whether the engine prices the selected order: version 2 and a listed row;
// a new order (number 0 or less) always; a stored one when its Vendas row is
// missing or was issued on or after InicioMotorFiscal (never without a date).
struct PedidoSelecionado {
    bool listaAberta = false;     // the customer list is open and has rows
    int numeroVenda = 0;
    bool vendaExiste = false;     // a Vendas row has that number
    QDate dataEmissao;            // its DataEmissao (null: none)
};
bool MotorFiscalAplica(int versaoFaturamento, const PedidoSelecionado& pedido);

// What the screen gives the engine for one item, and what it answers.
struct ItemParaMotor {
    int codCliente = 0;
    QString codGrupo, codProduto, descricao;   // trimmed
    Currency quantidade, valorUnitario, desconto;
};
struct RespostaMotor {
    bool ok = false;
    QString erro;
    Currency totalItem;     // net value plus ICMS-ST
    Currency valorICMSST;
};
using MotorItemPedido = std::function<RespostaMotor(const ItemParaMotor&)>;
// The tax engine over the data modules (CalcularImpostoItemPedido).
RespostaMotor MotorFiscalModulos(const ItemParaMotor& item);

struct TotaisPedido {
    Currency quantidade;
    Currency total;     // the TotalGeral the store writes (TotalGeralPedido)
    Currency icmsST;    // the ICMS-ST the engine computed for the lines
    int falhasMotor = 0;
    QString primeiraFalhaMotor;   // "<product>: <engine's text>" of the first failed item
};

struct ContextoRecalculo {
    db::Dataset* itens = nullptr;   // the local item list, open
    int versaoFaturamento = 1;
    bool motorAplica = false;       // MotorFiscalAplica for the selected order
    int codCliente = 0;
    MotorItemPedido motor;          // used with version 2
    std::function<void(bool)> suspenderGrade;
};

// Recomputes every item and the totals; the current item stays current.
// With version 1 an item totals quantity x unit price (rounded to four
// decimals, halves to even); with version 2 the engine's total, or, when the
// engine fails for an item, quantity x unit price minus the discount with
// ICMS-ST 0, the failure being counted and reported in the result.
// Database errors reach the caller.
TotaisPedido RecalcularItens(const ContextoRecalculo& ctx);

// "Qtde. Produtos: 12,5 | Total Geral: R$ 1.234,56", and where the engine
// computed ICMS-ST, " | ICMS-ST: R$ 10,26" after it.
QString TextoTotais(const TotaisPedido& t);
// A quantity in the general number format: no trailing zeros, decimal comma.
QString FormatarQuantidade(Currency q);
// The status-line text of an engine failure.
QString TextoFalhaMotor(const TotaisPedido& t);

} // namespace orlavo::pedidos
