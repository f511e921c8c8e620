#pragma once
// "Lançar item para Nota Fiscal - Comodato": the invoice items of the loan
// the loan screen has just stored, typed by hand and stored as the
// customer's "PNFC" order. Opened modally by the loan screen; Esc does not
// close it.
#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;

namespace orlavo::db { class Connection; class DatasetModel; }

namespace orlavo::pedidos {

class NotaFiscalComodato;

class TCadClientesComodNFeForm1 : public QDialog {
    Q_OBJECT
public:
    TCadClientesComodNFeForm1(int codCliente, int numLancamento, QWidget* parent = nullptr,
                              db::Connection* principal = nullptr);
    ~TCadClientesComodNFeForm1() override;

    QLineEdit* Edit1;        // Código do Produto
    QLineEdit* Edit2;        // Descrição
    QLineEdit* Edit3;        // Unit.
    QLineEdit* Edit4;        // Sit. Trib
    QLineEdit* Edit5;        // NCM/SH
    QLineEdit* Edit6;        // CEST
    QLineEdit* Edit7;        // CFOP
    QLineEdit* Edit8;        // Quantidade
    QLineEdit* Edit9;        // Valor Unitário
    QLineEdit* Edit10;       // Valor Total (display only)
    QPushButton* BitBtn1;    // Lançar
    QTableView* DBGrid1;     // the typed items
    QPushButton* SpeedButton1;   // Excluir
    QLineEdit* MaskEdit1;    // Data Emissão
    QLineEdit* MaskEdit2;    // Data Saída
    QPushButton* SpeedButton2;   // Finalizar

    NotaFiscalComodato& Dados() { return *dados_; }

    void FormShow();
    void BitBtn1Click();
    void Edit9Exit();
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<NotaFiscalComodato> dados_;
    db::DatasetModel* modelo_ = nullptr;
    bool ocupada_ = false;   // storing the order
};

} // namespace orlavo::pedidos
