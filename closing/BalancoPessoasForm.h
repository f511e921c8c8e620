#pragma once
// " Balanço de Vendedores" and " Balanço de Atendentes": one screen over
// TBalancoPessoas, its side given by the strategy; opened by the reports menu.
#include <QPointer>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTableView;

namespace orlavo::db { class Query; }

namespace orlavo::closing {

class EstrategiaBalanco;
class TBalancoPessoas;
struct FiltroBalanco;

class TBalancoPessoasForm : public QWidget {
    Q_OBJECT
public:
    TBalancoPessoasForm(const EstrategiaBalanco& lado, const QString& nomeObjeto, QWidget* parent = nullptr);
    ~TBalancoPessoasForm() override;

    QPushButton* SpeedButton0;      // X
    QDateEdit* DateTimePicker1;     // Período de
    QDateEdit* DateTimePicker2;     // até
    QComboBox* DBLookupComboBox1;   // the seller or attendant
    QComboBox* ComboBox1 = nullptr; // Forma Pagto (attendants only)
    QPushButton* BitBtn1;           // Localizar
    QPushButton* BitBtn2;           // Imprimir
    QCheckBox* CheckBox1;           // Gerar arquivo TXT
    QTableView* DBGrid1;

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();

    FiltroBalanco Filtro() const;
    TBalancoPessoas& Balanco() { return *balanco_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void abrirGrade();
    std::unique_ptr<TBalancoPessoas> balanco_;
    std::unique_ptr<db::Query> lista_;
    bool trabalhando_ = false;
};

class TBalancoVendedoresForm1 : public TBalancoPessoasForm {
    Q_OBJECT
public:
    explicit TBalancoVendedoresForm1(QWidget* parent = nullptr);
};

class TBalancoAtendentesForm1 : public TBalancoPessoasForm {
    Q_OBJECT
public:
    explicit TBalancoAtendentesForm1(QWidget* parent = nullptr);
};

inline QPointer<QWidget> BalancoVendedoresForm1;
inline QPointer<QWidget> BalancoAtendentesForm1;

// Registers both screens' factories and globals with the screen hosting.
void RegistrarTelasBalanco();

} // namespace orlavo::closing
