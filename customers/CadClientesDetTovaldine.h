#pragma once
// "Detalhamento": the firm's details of the customer current in the customer
// register, its visit days, and its place in the sellers' delivery-list
// tables. Opened modally for one customer; it does not close on Esc; every
// text box and list turns what is typed into upper case.
#include "customers/DetalhamentoCliente.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QAction;

namespace orlavo::db { class Connection; class DatasetModel; }

namespace orlavo::clientes {

class TCadClientesDetTovaldineForm1 : public QDialog {
    Q_OBJECT
public:
    // `principal` and `lista` default to the data modules' connections.
    explicit TCadClientesDetTovaldineForm1(int codCliente, QWidget* parent = nullptr,
                                           db::Connection* principal = nullptr, db::Connection* lista = nullptr);
    ~TCadClientesDetTovaldineForm1() override;

    QComboBox* ComboBox1;            // Vendedor
    QLineEdit* Edit1;                // Ponto de Referência
    QLineEdit* Edit2;                // Contato
    QComboBox* DBLookupComboBox1;    // Forma Pagto (key ID)
    QLineEdit* Edit3;                // name of the clicked payment method (read-only)
    QPlainTextEdit* Memo1;           // Observações
    QComboBox* ComboBox2;            // Representante
    QComboBox* ComboBox3;            // Atendente
    QLineEdit* Edit4;                // Qtde. Parcelas
    QComboBox* ComboBox4;            // Dia da Visita
    QLineEdit* Edit5;                // Ordem Entrega
    QTableView* DBGrid1;             // the customer's visit days
    QPushButton* SpeedButton1;       // Gravar
    QPushButton* SpeedButton2;       // Excluir
    QPushButton* SpeedButton3;       // OK (Dia da Visita)
    QPushButton* SpeedButton4;       // Excluir (Dia da Visita)
    QPushButton* SpeedButton5;       // Enviar Cliente p/ este Vendedor no App Pilo
    QPushButton* SpeedButton6;       // Excluir Cliente p/ este Vendedor no App Pilo
    QAction* FormadePagamento1;      // menu Cadastros > Formas de Pagamento

    DetalhamentoCliente& Dados() { return *dados_; }

    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void FormadePagamento1Click();
    void DBLookupComboBox1Click();
    void FormClose();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void preencherFormas();
    db::Connection& lista();

    std::unique_ptr<DetalhamentoCliente> dados_;
    db::Connection* lista_;
    db::DatasetModel* modelo_ = nullptr;
    bool fechado_ = false;
    bool ocupada_ = false;   // loading its lists
};

inline QPointer<QWidget> CadClientesDetTovaldineForm1;

} // namespace orlavo::clientes
