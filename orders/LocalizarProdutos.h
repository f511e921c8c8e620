#pragma once
// The product search of the order entry ("Localizar Produtos"): lists the
// products that may be sold to the order's customer (version 1: the
// customer's own list CADPRODUTOSLANCTV; version 2: the product register),
// prices the chosen one at its wholesale price, checks and lowers its stock
// (a reservation across workstations), asks the tax engine for its ICMS-ST
// (version 2), appends the line to the local item list, applies the bonus
// rules and has the order recalculated. TLocalizarProdutos is the plain
// state the window TLocalizarProdutosTovaldineForm1 shows.
#ifndef Q_MOC_RUN
#include "orders/EstoqueItensPedido.h"
#include "orders/RecalculoPedido.h"
#include "platform/Currency.h"
#endif

#include <QDialog>
#include <QString>
#include <memory>

class QLineEdit;
class QTableView;

namespace orlavo::db { class Connection; class Dataset; class Query; }

namespace orlavo::pedidos {

class TLancamentoPedidos;

inline const QString TextoSelecioneProduto =
    QStringLiteral("É necessário selecionar um produto, digitar a quantidade e valor!");

class TLocalizarProdutos {
public:
    // `itens`: the local item list (open); `numeroVenda`: the order its lines belong to.
    TLocalizarProdutos(db::Connection& principal, db::Dataset& itens, int versao, int codCliente, int numeroVenda,
                       MotorItemPedido motor);
    ~TLocalizarProdutos();

    void BuscarPorCodigo(const QString& texto);
    void BuscarPorDescricao(const QString& texto);
    db::Query& Produtos() { return *produtos_; }
    // The value box: PRECOATACADO of the current row, "0.00" style ("12,35").
    QString Valor() const;
    // "OK": adds the current product with the typed quantity; true when added.
    bool Adicionar(const QString& quantidade);

private:
    void buscar(bool porCodigo, const QString& texto);

    db::Connection& principal_;
    db::Dataset& itens_;
    int versao_, codCliente_, numeroVenda_;
    MotorItemPedido motor_;
    std::unique_ptr<db::Query> produtos_;
};

class TLocalizarProdutosTovaldineForm1 : public QDialog {
    Q_OBJECT
public:
    TLocalizarProdutosTovaldineForm1(TLancamentoPedidos& pedido, QWidget* parent = nullptr);
    ~TLocalizarProdutosTovaldineForm1() override;
    TLocalizarProdutos& Busca() { return *busca_; }
    QLineEdit* Edit1 = nullptr;   // "Código do Produto"
    QLineEdit* Edit2 = nullptr;   // "Descrição do Produto"
    QLineEdit* Edit3 = nullptr;   // "Qtde"
    QTableView* DBGrid1 = nullptr;
    void BitBtn1Click();          // "OK"

protected:
    void done(int r) override;

private:
    TLancamentoPedidos& pedido_;
    std::unique_ptr<TLocalizarProdutos> busca_;
};

// After the search closes: the step buttons, the recalculation and the
// overdue check of the order entry.
void FecharBuscaProdutos(TLancamentoPedidos& p);

} // namespace orlavo::pedidos
