#pragma once
// " Retorno de Remessas Unificadas": the screen over TRetornoRemessa (the
// list of paid and held slips of a period, its printout and the slip
// re-issue). Opened embedded by the control panel.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace orlavo::cobranca {

class TRetornoRemessa;
class TRelatRetornoRemessaForm1;
enum class FiltroPagamentos;

class TRetornoRemessaForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TRetornoRemessaForm1(QWidget* parent = nullptr);
    ~TRetornoRemessaForm1() override;

    QPushButton* SpeedButton0;      // X
    QComboBox* ComboBox1;           // company
    QDateEdit* DateTimePicker1;     // Vencimento Fat. de
    QDateEdit* DateTimePicker2;     // até
    QRadioButton* RadioButton1;     // Todos os pagamentos
    QRadioButton* RadioButton2;     // Apenas pagos
    QRadioButton* RadioButton3;     // Apenas não pagos
    QTableWidget* DBGrid1;
    QLabel* Panel2;                 // totals line
    QPushButton* SpeedButton1;      // Listar
    QPushButton* SpeedButton2;      // Imprimir
    QPushButton* SpeedButton3;      // Localizar
    QPushButton* SpeedButton4;      // Lista Completa
    QPushButton* SpeedButton5;      // Gerar Novo Boleto

    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void DataSource1DataChange();
    void FormClose();

    // The printout is shown in a preview; tests replace it (the PDF file name
    // the report would be written to is not asked for).
    static inline std::function<void(QWidget* pai, const TRelatRetornoRemessaForm1& relatorio)> Visualizar;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TRetornoRemessa& Retorno();
    FiltroPagamentos Filtro() const;
    void Preencher();
    void AtualizarTotais();
    void CelulaEditada(int linha, int coluna);
    void HabilitarControles(bool sim);

    std::unique_ptr<TRetornoRemessa> retorno_;
    bool executando_ = false;
    bool preenchendo_ = false;
    bool fechado_ = false;
    bool mostrado_ = false;
};

inline QPointer<QWidget> RetornoRemessaForm1;

// Registers the unified-returns screen with the shell (factory and global).
void RegistrarTelasRetornoRemessa();

} // namespace orlavo::cobranca
