#pragma once
// "Cadastro de Produtos Comodato": the loanable equipment register, opened
// modally by the loan screen and closed on Esc. Its grid edits the names and
// weekly consumptions in place (names stay upper case).
#include "customers/ProdutosComodato.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;

namespace orlavo::db { class Connection; class DatasetModel; }

namespace orlavo::clientes {

class TCadProdComodTovaldineForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TCadProdComodTovaldineForm1(QWidget* parent = nullptr, db::Connection* principal = nullptr);
    ~TCadProdComodTovaldineForm1() override;

    QLineEdit* Edit1;          // Nome do Produto
    QLineEdit* Edit2;          // Consumo Semanal (R$)
    QPushButton* BitBtn1;      // Gravar
    QPushButton* SpeedButton1; // Excluir
    QTableView* DBGrid1;

    CadastroProdutosComodato& Dados() { return *dados_; }
    db::DatasetModel* Modelo() const { return modelo_; }

    void FormShow();
    void BitBtn1Click();
    void SpeedButton1Click();
    void FormClose();
    void done(int r) override;

    // The names the loan screen offers afterwards (filled on close).
    QStringList ProdutosAoFechar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<CadastroProdutosComodato> dados_;
    db::DatasetModel* modelo_ = nullptr;
    bool fechado_ = false;
};

inline QPointer<QWidget> CadProdComodTovaldineForm1;

} // namespace orlavo::clientes
