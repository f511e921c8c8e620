#pragma once
// "Selecionar Emitente": a small dialog of the seller and attendant registers
// that sets the company (emitter) of the register's current row.
#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;

namespace orlavo::db { class Query; }

namespace orlavo::shell {

class TSelecionarEmitenteForm : public QDialog {
public:
    // `registro` gives the register's dataset whose current row is changed.
    TSelecionarEmitenteForm(std::function<db::Query&()> registro, QWidget* parent);
    QComboBox* DBLookupComboBox1;
    QPushButton* SpeedButton1;   // OK
    // Stores the chosen company's code and legal name in the current row.
    void SpeedButton1Click();

private:
    std::function<db::Query&()> registro_;
};

} // namespace orlavo::shell
