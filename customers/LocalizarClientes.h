#pragma once
// "Localiza um Cliente": the dialog through which the screens pick a customer.
// It searches CadClientes incrementally, one field at a time, and leaves its
// result in the shared work query TMD.Query1: the row current there when the
// dialog closes is the choice. A closed Query1 means the user made no search
// (cancelled); an open, empty one means the last search found nothing. The
// caller reads CodCliente (and Nome) and closes Query1. The dialog writes nothing.
#include <QDialog>
#include <QPointer>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableView;

namespace orlavo::db { class DatasetModel; class Query; }

namespace orlavo::clientes {

// The search fields, each over its column.
enum class CampoBuscaCliente { Nome, Cnpj, Endereco, Cep, Telefone, Bairro, Municipio };

// The empty CNPJ mask as the box shows it.
inline const QString MascaraCnpjVazia = QStringLiteral("__.___.___/____-__");

// Runs one field's search on `q` (closed and reopened). The name field looks a
// code up when the text has no letter, else names beginning with the text,
// then trade names containing it; the CNPJ compares the masked text as typed;
// the others find the text anywhere in their column. Every value is bound.
void PesquisarClientes(db::Query& q, CampoBuscaCliente campo, const QString& texto);

class TLocalizarClientesForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TLocalizarClientesForm1(QWidget* parent = nullptr);
    ~TLocalizarClientesForm1() override;

    QLineEdit* Edit1;       // Nome / Razão Social
    QLineEdit* MaskEdit1;   // CNPJ
    QLineEdit* Edit2;       // Endereço
    QLineEdit* Edit3;       // Cep
    QLineEdit* Edit4;       // Telefone
    QLineEdit* Edit5;       // Bairro
    QLineEdit* Edit6;       // Município
    QTableView* DBGrid1;
    QPushButton* BitBtn2;   // OK

    void FormShow();
    // Typing in a field: when it holds text, every other field is cleared.
    void CampoChange(QLineEdit* campo);
    // Key released in a field: its search runs again when it holds text.
    void CampoKeyUp(QLineEdit* campo);
    void BitBtn2Click();

    // The box's text as the search uses it ("_" in untyped CNPJ positions).
    static QString TextoCampo(const QLineEdit* campo);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QList<QLineEdit*> campos() const;
    CampoBuscaCliente campoDe(const QLineEdit* campo) const;
    bool temTexto(const QLineEdit* campo) const;
    db::DatasetModel* modelo_ = nullptr;
};

inline QPointer<QWidget> LocalizarClientesForm1;

// The finder shown modally and freed, as every caller does it. Returns the
// chosen customer's code, 0 for a search that found nothing, or nullopt when
// cancelled; TMD.Query1 is left open (when a search ran) for the caller to
// read and close.
std::optional<int> LocalizarCliente(QWidget* parent = nullptr);

} // namespace orlavo::clientes
