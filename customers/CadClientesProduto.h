#pragma once
// Two small windows the customer register opens for the customer it shows:
// "Produtos" keeps the customer's own product list with the agreed price
// (CadProdutosLancTV), "Bonificações" releases or withdraws each product
// bonus rule for the customer (CADCLIENTESBONIFICACAO).
#include <QDialog>
#include <QPointer>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;

namespace orlavo::db { class DatasetModel; class Query; }

namespace orlavo::clientes {

class TCadClientesProdutoForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TCadClientesProdutoForm1(QWidget* parent = nullptr);
    ~TCadClientesProdutoForm1() override;

    QLineEdit *EditCodigo, *EditDescricao, *EditValor;
    QPushButton *BitBtn1, *SpeedButton1, *SpeedButton2, *SpeedButton0;
    QTableView* DBGrid1;

    void FormShow();
    void BitBtn1Click();       // Gravar
    void SpeedButton1Click();  // Localizar Cad. Produtos
    void SpeedButton2Click();  // Excluir Produto
    void FormClose();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<db::DatasetModel> modelo_;
    bool fechado_ = false;
};

class TCadClientesBonificacoesForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TCadClientesBonificacoesForm1(QWidget* parent = nullptr);
    ~TCadClientesBonificacoesForm1() override;

    QTableView* DBGrid1;

    void FormShow();
    void DBGrid1DblClick();
    void FormClose();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<db::DatasetModel> modelo_;
    bool fechado_ = false;
};

inline QPointer<QWidget> CadClientesProdutoForm1;
inline QPointer<QWidget> CadClientesBonificacoesForm1;

// Registers both windows' factories with the shell.
void RegistrarTelasProdutosCliente();

} // namespace orlavo::clientes
