#pragma once
// The seller register "Cadastro de Vendedores": sellers with their
// commission, delivery-app login, issuing company and display flags, on
// TMD.QyCadVendedores. Deleting a seller removes it from the delivery-list
// database at once; closing the register copies every seller that has a
// login and a password into the delivery-list database, where the delivery
// app reads its users. "Imprimir" lists the customers of one or all sellers.
#include "shell/SelecionarEmitente.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;

namespace orlavo::db { class DatasetModel; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::shell {

class TCadVendedoresTovaldineForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TCadVendedoresTovaldineForm1(QWidget* parent = nullptr);
    ~TCadVendedoresTovaldineForm1() override;

    QLineEdit* Edit1;              // Vendedor
    QLineEdit* Edit2;              // % Comissão
    QLineEdit* Edit3;              // Usuário
    QLineEdit* Edit4;              // Senha
    QComboBox* DBLookupComboBox1;  // Associar ao Emitente
    QCheckBox* CheckBox1;          // Exibir na Expedição
    QCheckBox* CheckBox2;          // É vendedor no Pilo
    QCheckBox* CheckBox3;          // Exibir na Lista Geral em Vendas
    QPushButton* BitBtn1;          // Gravar
    QTableView* DBGrid1;
    QPushButton* SpeedButton1;     // Excluir
    QPushButton* SpeedButton2;     // Imprimir
    QPushButton* SpeedButton3;     // Associar
    QTimer* Timer1;

    void FormShow();
    void Timer1Timer();
    void BitBtn1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void FormClose();
    // Every way of closing runs FormClose first.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void limparCampos();
    db::DatasetModel* modelo_ = nullptr;
    bool fechado_ = false;
};

// "Selecionar Emitente": sets the current seller's company.
class TCadVendendoresEmitenteForm1 : public TSelecionarEmitenteForm {
public:
    explicit TCadVendendoresEmitenteForm1(QWidget* parent = nullptr);
};

// "Menu Imprime Vendedores": which sellers to print.
class TMenuImpVendTovaldineForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TMenuImpVendTovaldineForm1(QWidget* parent = nullptr);
    QRadioButton* RadioButton1;  // Vendedor Selecionado
    QRadioButton* RadioButton2;  // Todos os Vendedores
    QPushButton* SpeedButton1;   // OK
protected:
    void showEvent(QShowEvent* e) override;
};

inline QPointer<QWidget> CadVendedoresTovaldineForm1;
inline QPointer<QWidget> CadVendendoresEmitenteForm1;
inline QPointer<QWidget> MenuImpVendTovaldineForm1;

// The register's operations on the data modules.
// Deletes the current seller of QyCadVendedores: delivery-list row, customer links, the row.
void ExcluirVendedorAtual();
// Copies the sellers' app logins into the delivery-list database (skipped on
// a "localhost" installation); stops silently at the first failure.
void CopiarLoginsVendedoresApp();
// Prints the customers of the current seller (todos false) or of every seller.
void ImprimirClientesVendedores(ui::TextReport& rd, bool todos);

} // namespace orlavo::shell
