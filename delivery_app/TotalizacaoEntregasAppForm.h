#pragma once
// The route-closing screens. " Totalização Entregues App" stands alone in
// the control panel's work area with its own seller, date and "Localizar";
// the form without header embedded in the deliveries screen's totals tab is
// filled by that screen for its seller and day. Both keep the daily
// "Gravar" and the monthly tab.
#ifndef Q_MOC_RUN
#include "delivery_app/TotalizacaoDiaria.h"
#include "delivery_app/TotalizacaoEntregas.h"
#endif

#include <QPointer>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QPushButton;
class QTabWidget;

namespace orlavo::db { class Query; }

namespace orlavo::entregas {

class TFechamentoDiarioAba;
class TFechamentoMensalAba;

// What both screens share: the two tabs, the daily closing and the close.
class TTotalizacaoRotaBase : public QWidget {
    Q_OBJECT
public:
    enum Aba { AbaDiario, AbaMensal };

    QTabWidget* PageControl1;
    TFechamentoDiarioAba* Diario;
    TFechamentoMensalAba* Mensal;

    void SpeedButton2Click();   // Gravar
    TTotalizacaoEntregas& Totalizacao() { return totalizacao_; }

protected:
    TTotalizacaoRotaBase(bool comVendedorMensal, db::Query& rotasMensais, QWidget* parent);
    // Runs the daily search into the daily tab; a failure ends it silently.
    void localizarDiario(int codVendedor, const QDate& dia, std::optional<Currency> qtdeTela);
    virtual void habilitar(bool sim);

    TTotalizacaoEntregas totalizacao_;
    bool trabalhando_ = false;
};

class TTotalizacaoEntregasAppForm1 : public TTotalizacaoRotaBase {
    Q_OBJECT
public:
    explicit TTotalizacaoEntregasAppForm1(QWidget* parent = nullptr);

    QPushButton* SpeedButton0;        // X
    QComboBox* DBLookupComboBox1;     // Vendedor
    QDateEdit* DateTimePicker1;       // Data de Saída
    QPushButton* SpeedButton1;        // Localizar

    void FormShow();
    void SpeedButton1Click();

protected:
    void habilitar(bool sim) override;
    void closeEvent(QCloseEvent* e) override;
};

class TTotalizacaoEntregasApp1Form1 : public TTotalizacaoRotaBase, public ITotalizacaoDiaria {
    Q_OBJECT
public:
    explicit TTotalizacaoEntregasApp1Form1(QWidget* parent = nullptr);
    void PreencherDiario(int codVendedor, const QString& vendedor, const QDate& dia,
                         const Currency& qtdeTotalProdutos) override;

protected:
    void closeEvent(QCloseEvent* e) override;
};

inline QPointer<QWidget> TotalizacaoEntregasAppForm1;
inline QPointer<QWidget> TotalizacaoEntregasApp1Form1;

} // namespace orlavo::entregas
