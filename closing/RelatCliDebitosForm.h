#pragma once
// " Relatório de Clientes em Débito": the screen over TRelatCliDebitos,
// opened by the reports menu; its left grid shows RelatCliDebitos, its right
// grid the current customer's loaned equipment. "Imprimir Pedido" prints the
// current row's order through TImpressaoPedidoPPI.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

namespace orlavo::db { class DatasetModel; class Query; }

namespace orlavo::closing {

class TRelatCliDebitos;
struct FiltroCliDebitos;

class TRelatCliDebitosForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TRelatCliDebitosForm1(QWidget* parent = nullptr);
    ~TRelatCliDebitosForm1() override;

    QPushButton* SpeedButton0;          // X
    QDateEdit* DateTimePicker1;         // Período de
    QDateEdit* DateTimePicker2;         // até
    QCheckBox* CheckBox1;               // Selecionar um Cliente
    QCheckBox* CheckBox2;               // Ativos
    QCheckBox* CheckBox3;               // Inativos
    QComboBox* DBLookupComboBox1;       // Forma Pagto (data: ID)
    QPushButton* SpeedButton1;          // empties the payment form
    QPushButton* BitBtn1;               // Localizar
    QPushButton* BitBtn2;               // Imprimir Débitos
    QPushButton* BitBtn3;               // Imprimir Pedido
    QLabel* Label1;                     // the current customer's total
    QLabel* Label2;                     // the search's totals
    QTableView* DBGrid1;                // RelatCliDebitos
    QTableView* DBGrid2;                // loaned equipment

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    // The left grid's current row changed.
    void LinhaAtualMudou();

    TRelatCliDebitos& Relatorio() { return *relat_; }
    // The customer finder; tests answer it (the chosen code, nullopt when none).
    inline static std::function<std::optional<int>(QWidget*)> EscolherCliente;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FiltroCliDebitos filtro() const;
    void desligarGrades();
    void ligarGrades();
    void habilitar(bool sim);
    void fechar();

    std::unique_ptr<TRelatCliDebitos> relat_;
    std::unique_ptr<db::Query> comodatos_;
    db::DatasetModel* modeloDebitos_ = nullptr;
    db::DatasetModel* modeloComodatos_ = nullptr;
    bool trabalhando_ = false;
    bool fechado_ = false;
};

inline QPointer<QWidget> RelatCliDebitosForm1;

// Registers the screen's factory and global with the screen hosting.
void RegistrarTelaRelatCliDebitos();

} // namespace orlavo::closing
