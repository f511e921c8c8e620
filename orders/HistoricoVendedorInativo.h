#pragma once
// " Histórico de Vendedor Inativo": the orders of a period of an inactive
// seller or attendant (or of every seller), with each order's customer,
// items, bank slips and the customer's loaned equipment. The orders are
// loaded into the local order lists by the period loader of the order entry.
#include <QDate>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QPushButton;
class QTableView;

namespace orlavo::pedidos {

// The inactive people with an issuing company: key "A-<n>" or "V-<n>", shown
// as the trimmed name followed by "-A" or "-V".
QString SqlVendedoresInativos();

class THistoricoVendedorInativoForm1 : public QWidget {
    Q_OBJECT
public:
    explicit THistoricoVendedorInativoForm1(QWidget* parent = nullptr);
    ~THistoricoVendedorInativoForm1() override;

    QPushButton* SpeedButton0;      // X
    QComboBox* DBLookupComboBox1;   // Vendedor
    QPushButton* SpeedButton1;      // Localizar
    QDateEdit* DateTimePicker1;     // Período de
    QDateEdit* DateTimePicker2;     // até
    QTableView* DBGrid1;            // CLIENTE
    QTableView* DBGrid2;            // BOLETOS
    QTableView* DBGrid3;            // COMODATOS
    QTableView* DBGrid4;            // ITENS

    void FormShow();
    void DBLookupComboBox1Click();
    void SpeedButton1Click();
    void DataSource1DataChange();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool esvaziarListas();
    void soltarGrades();
    void ligarGrades(bool comVendedor);
    bool fechado_ = false;
    bool trabalhando_ = false;
};

inline QPointer<QWidget> HistoricoVendedorInativoForm1;

} // namespace orlavo::pedidos
