#pragma once
// "Cadastro de Produtos": the product register as a list, one group at a time
// with its products in a grid, and the buttons to every product and group
// function (new, rename and delete group, maintenance, product deletion,
// transfer, readjustment, fiscal rules, printouts and the readjustment
// spreadsheet, the finders). Embedded in the main window's work panel.
#include <QPointer>
#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace orlavo::db { class Connection; class DatasetModel; class Query; }

namespace orlavo::produtos {

class TCadProdutosForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TCadProdutosForm1(QWidget* parent = nullptr);
    ~TCadProdutosForm1() override;

    QComboBox* ComboOrdem;
    QLineEdit *EditCodGrupo, *EditDescGrupo;
    QTableView* Grade;
    QWidget* BarraBotoes;
    QPushButton *BtnNovoGrupo, *BtnRenomearGrupo, *BtnManut, *BtnExcluirProduto, *BtnExcluirGrupo, *BtnAvancar,
        *BtnVoltar, *BtnImpressao, *BtnReajuste, *BtnTransferencia, *BtnLocalizar, *BtnRegrasFiscais, *BtnFechar;

    void FormShow();
    void AvancarClick();
    void VoltarClick();
    bool CodGrupoExit();
    void OrdemChange();
    void NovoGrupoClick();
    void RenomearGrupoClick();
    void ManutClick();
    void ExcluirProdutoClick();
    void ExcluirGrupoClick();
    void TransferenciaClick();
    void ReajusteClick();
    void RegrasFiscaisClick();
    void LocalizarClick();
    void ImpressaoClick();
    // "Arquivo XLS para Reajuste".
    void PlanilhaReajuste();
    // The price rule of the grid's gross and purchase columns.
    void AplicarRegraPrecos();
    // Loads the displayed group's products in the order box's order.
    void CarregarProdutos();
    // The codes of the products marked in the grid, in grid order.
    QStringList ProdutosMarcados() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void mostrarGrupoAtual();
    void abrirGrupos();
    QWidget* janelaPrincipal();

    db::Connection& conn_;
    db::Query& grupos_;
    db::Query& produtos_;
    std::unique_ptr<db::DatasetModel> modelo_;
    bool fechado_ = false;
};

inline QPointer<QWidget> CadProdutosForm1;

// Registers the product screens' factories with the shell.
void RegistrarTelasProdutos();

} // namespace orlavo::produtos
