#pragma once
// " Lista de Produtos Entregues App": the screen over TListaProdEntreguesApp,
// embedded in the control panel's work area by the app-data menu. Five tabs:
// the deliveries with their app records, the route's daily totals (the
// route-closing form embedded), the app's raw records, and the two photographs.
// The moc does not read the money type's C++20 headers.
#ifndef Q_MOC_RUN
#include "delivery_app/EntregasApp.h"
#endif

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableView;

namespace orlavo::db { class DatasetModel; }

namespace orlavo::entregas {

class TListaProdEntreguesAppForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TListaProdEntreguesAppForm1(QWidget* parent = nullptr);
    ~TListaProdEntreguesAppForm1() override;

    // Tab indexes of PageControl1.
    enum Aba { AbaEntregas, AbaTotalizacao, AbaResumo, AbaFotoAssinado, AbaFotoDefeito };

    QPushButton* SpeedButton0;        // X
    QWidget* Panel2;                  // filter bar
    QComboBox* DBLookupComboBox1;     // Vendedor
    QDateEdit* DateTimePicker1;       // Data de Saída
    QPushButton* SpeedButton1;        // Localizar
    QPushButton* SpeedButton3;        // Imprimir
    QPushButton* SpeedButton4;        // Baixar Pagtos
    QTabWidget* PageControl1;
    QTableView* DBGrid1;              // delivery list
    QTableView* DBGrid2;              // Listagem de Produtos
    QTableView* DBGrid3;              // Formas de Pagamento
    QTableView* DBGrid4;              // Observações do Vendedor
    QTableView* DBGrid5;              // Recebimento Avulso
    QLabel* LabelCodCliente;          // Resumo das Entregas: the list's Cód. Cliente
    QTableView* DBGrid6;              // resumopd, every column
    QTableView* DBGrid7;              // localizacao, every column
    QWidget* PanelTotalizacao;        // holds the embedded daily totals
    QScrollArea* ScrollBox1;
    QLabel* Image1;                   // signed order, fitted
    QPushButton* SpeedButton5;        // Salvar imagem
    QScrollArea* ScrollBox2;
    QLabel* Image2;                   // defective product, own size
    QPushButton* SpeedButton6;        // Salvar imagem

    void FormShow();
    void LimparTela();                // seller combo or date picker clicked
    void SpeedButton1Click();         // Localizar
    void SpeedButton3Click();         // Imprimir
    void SpeedButton4Click();         // Baixar Pagtos
    void SpeedButton5Click();         // Salvar imagem (signed order)
    void SpeedButton6Click();         // Salvar imagem (defective product)
    void PageControl1Change(int aba);

    TListaProdEntreguesApp& Entregas() { return *app_; }
    FiltroEntregas Filtro() const;
    // The pictures as shown (fitted signed order, defect photograph).
    const QImage& FotoAssinado() const { return fotoAssinado_; }
    const QImage& FotoDefeito() const { return fotoDefeito_; }
    QWidget* TotalizacaoEmbutida() const { return totalizacao_.data(); }
    // The write-off window before it is shown; tests answer it without a person.
    static inline std::function<void(QWidget&)> ResponderBaixa;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void grades();
    void gradesDetalhe();
    void habilitarBusca(bool sim);
    void carregarFoto(Aba aba);
    void fecharTotalizacao();
    void abrirTotalizacao();
    void selecionarCliente(int numeroCli);

    std::unique_ptr<TListaProdEntreguesApp> app_;
    db::DatasetModel* modeloLista_ = nullptr;
    QPointer<QWidget> totalizacao_;
    QImage fotoAssinado_, fotoDefeito_;
    int abaAnterior_ = AbaEntregas;
    int clienteLembrado_ = 0;
    bool trabalhando_ = false;
    bool fechado_ = false;
};

inline QPointer<QWidget> ListaProdEntreguesAppForm1;

} // namespace orlavo::entregas
