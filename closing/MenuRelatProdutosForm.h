#pragma once
// " Menu Relatórios" of the products and sellers reports: the seller or
// attendant, the visit weekday, the delivery date and the choices of output;
// "OK" runs TMenuRelatProdutos. Opened by the reports menu.
#include <QPointer>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;

namespace orlavo::closing {

class TMenuRelatProdutos;
struct OpcoesRelatProdutos;

class TMenuRelatProdutosTovaldineForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TMenuRelatProdutosTovaldineForm1(QWidget* parent = nullptr);
    ~TMenuRelatProdutosTovaldineForm1() override;

    QWidget* Panel0;                    // title bar
    QPushButton* SpeedButton0;          // X
    QGroupBox* GroupBox1;               // "Selecione uma Opção"
    QComboBox* DBLookupComboBox1;       // Vendedor Selecionado (NOME of QyGeral)
    QComboBox* ComboBox1;               // Dia de Visita
    QDateEdit* DateTimePicker1;         // Dia do mês
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5;
    QPushButton* SpeedButton1;          // OK

    void FormShow();
    void SpeedButton1Click();
    OpcoesRelatProdutos Opcoes() const;
    TMenuRelatProdutos& Relatorio() { return *relat_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    std::unique_ptr<TMenuRelatProdutos> relat_;
    bool fechado_ = false;
};

inline QPointer<QWidget> MenuRelatProdutosTovaldineForm1;

// Registers the screen's factory and global with the screen hosting.
void RegistrarTelaMenuRelatProdutos();

} // namespace orlavo::closing
