#pragma once
// "Cadastro de Forma de Pagamento": the payment methods customers are given
// in their firm-specific details (CADCLIENTESDETFORMAPAGTO).
#include <QDialog>
#include <QPointer>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace orlavo::db { class Connection; class Query; }

namespace orlavo::clientes {

class TCadFormaPagtoForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TCadFormaPagtoForm1(db::Connection& conn, QWidget* parent = nullptr);
    ~TCadFormaPagtoForm1() override;

    QLineEdit* Edit1;         // Forma de Pagamento
    QLineEdit* Edit2;         // Dias Vencto
    QCheckBox* CheckBox1;     // Emitir Boleto
    QPushButton* SpeedButton1;   // Gravar
    QTableView* DBGrid1;
    QPushButton* SpeedButton2;   // Excluir

    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();
    db::Query& Lista() { return *lista_; }

protected:
    void done(int r) override;

private:
    db::Connection& conn_;
    std::unique_ptr<db::Query> lista_;
};

inline QPointer<QWidget> CadFormaPagtoForm1;

} // namespace orlavo::clientes
