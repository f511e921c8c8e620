#pragma once
// "Lançamento de Pedidos": the screen on which attendants take the orders,
// embedded in the control panel. A view over TLancamentoPedidos, which holds
// the state and the rules; every button forwards to it.
#include "orders/LancamentoPedidos.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace orlavo::db { class DatasetModel; }
namespace orlavo::shell { class TQelBlkLabel; }

namespace orlavo::pedidos {

class TVendasLancPedidosTovaldineForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TVendasLancPedidosTovaldineForm1(QWidget* parent = nullptr, QDate hoje = QDate());
    ~TVendasLancPedidosTovaldineForm1() override;

    TLancamentoPedidos& Pedido() { return *pedido_; }

    // Title bar and side menu.
    QPushButton* SpeedButton0;    // "X"
    QWidget* SplitView1;
    QPushButton *SpeedButton7, *SpeedButton8, *SpeedButton9;   // Buscar Produtos, Listar Pedidos, Tipo de Impressora
    // Items view.
    QWidget* PanelLancProd;
    QComboBox* DBLookupComboBox1;
    QDateEdit* DateTimePicker1;
    QPushButton *SpeedButton1, *SpeedButton6, *SpeedButton11, *SpeedButton13, *SpeedButton14, *SpeedButton15,
        *SpeedButton16, *SpeedButton17, *SpeedButton18, *SpeedButton10;
    QTableView* DBGrid1;          // customers
    QWidget* Panel4;
    QGroupBox* GroupBox6;         // Mensagem não Enviada
    shell::TQelBlkLabel* QelBlkLabel2;
    QPushButton* SpeedButton12;
    QGroupBox* GroupBox4;         // BOLETOS
    QTableView* DBGrid3;
    QTableView* DBGrid2;          // items
    QLabel* Label9;
    QLabel* Panel2;               // loan consumption
    QWidget* Panel3;
    shell::TQelBlkLabel* QelBlkLabel1;
    QGroupBox* GroupBox5;         // COMODATOS
    QTableView* DBGrid4;
    // Details view.
    QWidget* PanelDetPedido;
    QWidget* PanelDetPedido1;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    QComboBox* DBLookupComboBox2;   // Atendente
    QLineEdit* MaskEdit1;           // Data Saída
    QComboBox* DBLookupComboBox4;   // Trocar Vendedor
    QCheckBox *CheckBox1, *CheckBox2;
    // Footer.
    QPushButton *SpeedButton5, *SpeedButton21, *SpeedButton19, *SpeedButton20;
    QPlainTextEdit* Memo1;
    QLabel* StatusBar1[3];
    QPushButton *SpeedButton2, *SpeedButton3, *SpeedButton4;   // CONCLUIR, AVANÇAR, VOLTAR

    // The view follows the state of the order entry.
    void Sincronizar();
    // Called by the customer register as it closes (by name: the register is
    // built before the order entry).
    Q_INVOKABLE void CadastroClientesFechado();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montar();
    void ligar();
    void configurarGrades();
    void lerDetalhes();
    void preencherCombos();

    TLancamentoPedidos* pedido_;
    db::DatasetModel* modeloClientes_ = nullptr;
    db::DatasetModel* modeloItens_ = nullptr;
    db::DatasetModel* modeloBoletos_ = nullptr;
    db::DatasetModel* modeloComodatos_ = nullptr;
    bool sincronizando_ = false;
    bool fechando_ = false;
    // The panel's customer-register button while this screen keeps it away.
    bool tirouCadClientes_ = false;
    bool cadClientesAntes_ = true;
};

inline QPointer<QWidget> VendasLancPedidosTovaldineForm1;

// Registers the order entry with the screen hosting (the control panel's
// "Lançamento de Pedidos" opens it).
void RegistrarTelasPedidos();

} // namespace orlavo::pedidos
