#pragma once
// "Menu Limite Faturamento": the daily and annual limit tables, the billing
// method and the emitter switch, one at a time in the menu's work panel. It
// keeps the user from leaving a limit table in which every company demands
// invoice plus slip (the main window asks PodeTrocarFormulario first).
#include <QDialog>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orlavo::vendas {

class TMenuTabLimiteFatForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TMenuTabLimiteFatForm1(QWidget* parent = nullptr);
    ~TMenuTabLimiteFatForm1() override;

    QPushButton* SpeedButton0;   // X
    QPushButton* SpeedButton1;   // Faturamento Diário
    QPushButton* SpeedButton2;   // Faturamento Anual
    QPushButton* SpeedButton3;   // Método Faturamento
    QPushButton* SpeedButton4;   // Serviços
    QWidget* Panel2;             // work panel

    bool PodeTrocarFormulario();
    void Abrir(QPushButton* botao);
    QWidget* TelaAtual() const { return atual_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void destacar(QPushButton* botao);
    QPointer<QWidget> atual_;
};

// The billing method: daily limits (method 1) or annual limits (method 2).
class TTabLimiteFatMetodoUtilForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TTabLimiteFatMetodoUtilForm1(QWidget* parent = nullptr);
    QRadioButton* RadioButton1;   // Limite de Faturamento Diário (Método 1)
    QRadioButton* RadioButton2;   // Limite de Faturamento Anual (Método 2)
    QPushButton* BitBtn1;         // Gravar
    QLabel* LabelVersao;
    void FormShow();
    void BitBtn1Click();
};

// "Emissor de NFe e Boletos": runs ("R") or pauses ("P") the outside emitter.
class TServicosForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TServicosForm1(QWidget* parent = nullptr);
    QCheckBox* ToggleSwitch1;
    QLabel* Label1;
    void FormShow();
    void Alternar(bool rodando);
};

inline QPointer<QWidget> MenuTabLimiteFatForm1;
inline QPointer<QWidget> TabLimiteFatMetodoUtilForm1;
inline QPointer<QWidget> ServicosForm1;

void RegistrarTelasLimiteFaturamento();

} // namespace orlavo::vendas
