#pragma once
// "Reajuste de Preços": products chosen one group at a time or by a code
// interval into the local ReajusteProdutos, then readjusted with the typed
// percentages (ReajustePrecos). F7 resets the screen.
#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace orlavo::db { class Connection; class DatasetModel; class Query; }

namespace orlavo::produtos {

class ReajustePrecos;

class TCadProdutosReajusteForm1 : public QDialog {
    Q_OBJECT
public:
    // Over the main connection and the local work database.
    TCadProdutosReajusteForm1(db::Connection& principal, db::Connection& local, QWidget* parent = nullptr);
    // Over the data modules' connections.
    explicit TCadProdutosReajusteForm1(QWidget* parent = nullptr);
    ~TCadProdutosReajusteForm1() override;

    QLabel* LabelGrupo;
    QTableView *GradeGrupo, *GradeSelecao;
    QPushButton *BtnAnterior, *BtnProximo, *BtnSelecionar, *BtnPesquisar, *BtnOk;
    QLineEdit *EditDe, *EditAte;
    QLineEdit *EditDesconto, *EditIPI, *EditOutros, *EditIVA, *EditMarkupAtacado, *EditMarkupVarejo, *EditICMSCompra,
        *EditIPICompra, *EditIVACompra;
    QRadioButton *RadioDentro, *RadioFora;

    void FormShow();
    void AnteriorClick();
    void ProximoClick();
    void SelecionarClick();
    void PesquisarClick();
    void OkClick();

    ReajustePrecos& Reajuste() { return *reajuste_; }
    db::Query& ProdutosGrupo() const { return *produtos_; }
    db::Query& Selecao() const { return *selecao_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostrarGrupo();
    void listarSelecao();

    db::Connection& principal_;
    db::Connection& local_;
    std::unique_ptr<ReajustePrecos> reajuste_;
    std::unique_ptr<db::Query> grupos_, produtos_, selecao_;
    std::unique_ptr<db::DatasetModel> mProdutos_, mSelecao_;
    bool executando_ = false;
};

} // namespace orlavo::produtos
