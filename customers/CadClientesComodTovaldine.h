#pragma once
// "Comodato": the equipment lent to the customer current in the customer
// register, its observation row and its loan contract (generated, edited,
// stored and printed in two copies), and the view of a loan's NF-e PDF.
// Opened modally for one customer; Esc closes it.
#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace orlavo::db { class Connection; class DatasetModel; }

namespace orlavo::clientes { class ComodatoCliente; }

namespace orlavo::clientes {

class TCadClientesComodTovaldineForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TCadClientesComodTovaldineForm1(int codCliente, QWidget* parent = nullptr,
                                             db::Connection* principal = nullptr);
    ~TCadClientesComodTovaldineForm1() override;

    QLineEdit* Edit1;                 // Quantidade
    QComboBox* ComboBox1;             // Produto
    QLineEdit* Edit2;                 // Marca
    QLineEdit* Edit3;                 // Voltagem
    QLineEdit* Edit5;                 // Valor
    QLineEdit* MaskEdit1;             // Dt Entrega Consig.
    QLineEdit* MaskEdit2;             // Dt Dev. Consig.
    QLineEdit* MaskEdit3;             // Dt Retorno Comod.
    QComboBox* DBLookupComboBox1;     // Vend. vai Levar o Consig. (key CODVENDEDOR)
    QComboBox* DBLookupComboBox2;     // Vendedor que Devolveu (key CODVENDEDOR)
    QComboBox* ComboBox2;             // Solicitação
    QCheckBox* CheckBox1;             // Emitir NFe
    QPushButton* BitBtn1;             // OK
    QTableView* DBGrid1;              // the customer's loans
    QLabel* Label20;                  // ruler of 84 characters over the contract
    QPlainTextEdit* Memo1;            // contract text
    QLineEdit* Edit6;                 // Observações
    QLineEdit* Edit7;                 // Qtde Pcts
    QCheckBox* CheckBox2;             // Assinado
    QPushButton* SpeedButton1;        // stores the observation row
    QPushButton* SpeedButton2;        // Excluir
    QPushButton* SpeedButton3;        // Imprimir
    QPushButton* SpeedButton4;        // Cad. Prod. Comodato
    QPushButton* SpeedButton5;        // Gravar TXT
    QPushButton* SpeedButton6;        // Visualizar NF
    QPushButton* SpeedButton7;        // Gerar Comodato

    ComodatoCliente& Dados() { return *dados_; }
    // Opens a file with its associated program (tests replace it).
    std::function<bool(const QString&)> AbrirArquivoAssociado;

    void FormShow();
    void BitBtn1Click();
    // The key filter of "Valor": returns the character that goes in.
    QChar Edit5KeyPress(QChar tecla);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void FormClose();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void preencherProdutos();
    void limparEntrada();
    std::unique_ptr<ComodatoCliente> dados_;
    db::DatasetModel* modelo_ = nullptr;
    bool fechado_ = false;
    bool ocupada_ = false;   // loading its lists
};

inline QPointer<QWidget> CadClientesComodTovaldineForm1;

} // namespace orlavo::clientes
