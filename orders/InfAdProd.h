#pragma once
// "Número PD Compra" of the order entry: the purchase-order references and
// the additional text of the current local item, typed in the window
// TVendasInfAdProdForm1; they reach the database when the order is concluded.
#include <QDialog>
#include <QString>

class QLineEdit;
class QLabel;
class QPushButton;

namespace orlavo::pedidos {

class TLancamentoPedidos;

inline const QString TextoPedidoProcessado = QStringLiteral("Pedido já processado!");
inline const QString TextoLancarProduto = QStringLiteral("É necessário lançar um produto!");

class TVendasInfAdProdForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TVendasInfAdProdForm1(QWidget* parent = nullptr);
    void BitBtn1Click() { close(); }
    void PanelCloseClick() { close(); }

    QLabel* PanelBlue;
    QPushButton* PanelClose;
    QLineEdit* Edit1;   // "N° Pedido de Compra"
    QLineEdit* Edit2;   // "Item do Pedido de Compra"
    QLineEdit* Edit3;   // "Inf. Adicionais do Produto"
    QPushButton* BitBtn1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

void NumeroPDCompra(TLancamentoPedidos& p);

} // namespace orlavo::pedidos
