#pragma once
// "Todos os Pedidos": a customer's stored orders with their items; chosen
// items are copied into the order being entered as ordinary items. The
// window TVendasLancPedidosTovaldineExistForm1 is a thin view over
// TPedidosExistentes. Nothing is written to the main database.
#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

class QLineEdit;
class QTableView;

namespace orlavo::db { class Connection; class Dataset; class Query; class DatasetModel; }

namespace orlavo::pedidos {

class TLancamentoPedidos;

inline const QString TextoSelecioneItem = QStringLiteral("É necessário selecionar ao menos 1 produto na grade de itens!");

class TPedidosExistentes {
public:
    // `vendas`: the orders to show (open); `itensVenda`: reloaded per order;
    // `itensLocais`: the local item list the copies go to.
    TPedidosExistentes(db::Connection& principal, db::Query& vendas, db::Query& itensVenda, db::Dataset& itensLocais,
                       int numeroVendaLocal);
    // The current order changed: its items and its observation.
    void VendaMudou();
    QString Observacoes() const { return observacoes_; }
    // "Selecionar": copies the items at these rows (0-based, grid order); false when it stopped.
    bool Selecionar(std::vector<int> linhas);

private:
    db::Connection& principal_;
    db::Query& vendas_;
    db::Query& itensVenda_;
    db::Dataset& itensLocais_;
    int numeroVendaLocal_;
    QString observacoes_;
};

// Opens MD's QyVendas for the customer: every stored order but the
// cancelled ones, newest first ("Listar Pedidos").
bool AbrirPedidosCliente(int codCliente);
// The customer's orders from the first one departing yesterday or later
// (false, closed, when there is none).
bool AbrirPedidosRecentes(int codCliente, const QDate& hoje);
// The step buttons and the recalculation of the order entry after a window
// that adds items (this one, the product search).
void FecharPedidosExistentes(TLancamentoPedidos& p);

class TVendasLancPedidosTovaldineExistForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TVendasLancPedidosTovaldineExistForm1(TLancamentoPedidos& pedido, QWidget* parent = nullptr);
    ~TVendasLancPedidosTovaldineExistForm1() override;
    TPedidosExistentes& Existentes() { return *existentes_; }
    QTableView* DBGrid1 = nullptr;   // orders
    QTableView* DBGrid2 = nullptr;   // items (several rows selectable)
    QLineEdit* Edit1 = nullptr;      // "Observações"
    void SelecionarClick();

private:
    std::unique_ptr<TPedidosExistentes> existentes_;
    db::DatasetModel* modeloVendas_ = nullptr;
};

} // namespace orlavo::pedidos
