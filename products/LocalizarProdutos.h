#pragma once
// "Localizar Produtos": a product found by typing part of its code or of its
// description, the list narrowing at every key. The choice is the current row
// of the work query it fills (TMD.Query3), which it leaves open for the caller:
// open with rows means a product was chosen.
#include <QDialog>
#include <memory>

class QLineEdit;
class QTableView;
class QPushButton;

namespace orlavo::db { class Dataset; class DatasetModel; class Query; }

namespace orlavo::produtos {

class TLocalizarProdutosForm1 : public QDialog {
    Q_OBJECT
public:
    // `query3` receives the list; `qyCadProdutos`, when given and open, is the
    // product register's list, moved to the first product matching the text.
    TLocalizarProdutosForm1(db::Query& query3, db::Dataset* qyCadProdutos, QWidget* parent = nullptr);
    // Over the main data module's Query3 and QyCadProdutos.
    explicit TLocalizarProdutosForm1(QWidget* parent = nullptr);
    ~TLocalizarProdutosForm1() override;

    QLineEdit* EditCodigo() const { return editCodigo_; }
    QLineEdit* EditDescricao() const { return editDescricao_; }
    QTableView* Grade() const { return grade_; }

    // Key released in a field: refills the list from the field's text.
    void EditCodigoKeyUp();
    void EditDescricaoKeyUp();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void pesquisar(const QString& coluna, const QString& texto, const QString& campoLista);

    db::Query& query3_;
    db::Dataset* lista_;
    std::unique_ptr<db::DatasetModel> modelo_;
    QLineEdit* editCodigo_ = nullptr;
    QLineEdit* editDescricao_ = nullptr;
    QTableView* grade_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The finder's global instance while it is open.
inline TLocalizarProdutosForm1* LocalizarProdutosForm1 = nullptr;

} // namespace orlavo::produtos
