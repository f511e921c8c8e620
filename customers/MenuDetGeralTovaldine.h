#pragma once
// "Menu Detalhamento": the customers' detail export, of the register's
// current customer or of every customer. Opened modally from the firm menu;
// Esc closes it.
#include <QDialog>
#include <QPointer>

class QPushButton;
class QRadioButton;

namespace orlavo::db { class Connection; }

namespace orlavo::clientes {

class TMenuDetGeralTovaldineForm1 : public QDialog {
    Q_OBJECT
public:
    TMenuDetGeralTovaldineForm1(db::Connection& conn, int codClienteAtual, QWidget* parent = nullptr);

    QRadioButton* RadioButton1;   // Cliente Selecionado
    QRadioButton* RadioButton2;   // Todos os Clientes
    QPushButton* SpeedButton1;    // OK

    void FormShow();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    db::Connection& conn_;
    int codCliente_;
    bool ocupada_ = false;   // the export is running
};

inline QPointer<QWidget> MenuDetGeralTovaldineForm1;

} // namespace orlavo::clientes
