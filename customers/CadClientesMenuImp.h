#pragma once
// "Menu Impressão" of the customer register: the customer list printout on
// the second text printer (50 lines by 119 columns): each customer's
// identification and its invoice, billing and delivery addresses, for all
// customers, the register's current one, persons or companies, sorted by a
// column picked from a fixed table.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace orlavo::db { class Query; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::clientes {

enum class SelecaoClientes { Nenhuma, Todos, Selecionado, PessoasFisicas, PessoasJuridicas };

// The entries of "Ordenado por" and their columns, in the list's order.
const QList<std::pair<QString, QString>>& OrdenacoesImpressao();
// The column of an entry of the fixed table, or empty for any other text.
QString ColunaDaOrdenacao(const QString& entrada);

// The sort column picked last; kept while the program runs.
inline QString OrdemImpressaoClientes;

// Opens `clientes` with the customers of the selection sorted by `coluna`
// (a column of the fixed table; Nome otherwise). Nenhuma opens nothing.
// `codSelecionado` is the register's current customer.
void CarregaCliente(db::Query& clientes, SelecaoClientes selecao, const QString& coluna, int codSelecionado);

// Prints the open customer list (nothing when it is closed or empty), reading
// each customer's billing and delivery address through `enderecos`. A block
// that would run past the page's last line starts on a new page. Closes both
// queries when it ends; on failure aborts the job and shows
// "Não foi possível gerar o relatório!". `progresso` is told the count done.
void MontarRelatorio(ui::TextReport& rd, db::Query& clientes, db::Query& enderecos,
                     const std::function<void(int feitos, int total)>& progresso = {});

class TCadClientesMenuImpForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TCadClientesMenuImpForm1(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;          // SELECIONE UMA OPÇÃO
    QRadioButton* RadioButton1;    // Todos os Clientes
    QRadioButton* RadioButton2;    // Somente Selecionado
    QRadioButton* RadioButton3;    // Somente P.F.
    QRadioButton* RadioButton4;    // Somente P.J.
    QComboBox* ComboBox1;          // Ordenado por
    QPushButton* SpeedButton1;     // OK

    void FormShow();
    void ComboBox1Click(int indice);
    // "OK": hands the run to the thread pool, which only queues it back here.
    void SpeedButton1Click();
    // The run itself, on the user-interface thread: CarregaCliente, MontarRelatorio.
    void Imprimir();
    void FormClose();

    SelecaoClientes Selecao() const;
    bool Executando() const { return executando_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool executando_ = false;
};

inline QPointer<QWidget> CadClientesMenuImpForm1;

} // namespace orlavo::clientes
