#pragma once
// "Comissão de Representantes": the screen over TComissaoRepresentantes,
// embedded by the closing menu in the control panel's work area.
// The moc does not read the money type's C++20 headers.
#ifndef Q_MOC_RUN
#include "closing/ComissaoRepresentantes.h"
#endif

#include <QPointer>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace orlavo::closing {

class TComissaoRepresentantesTovaldineForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TComissaoRepresentantesTovaldineForm1(QWidget* parent = nullptr);
    ~TComissaoRepresentantesTovaldineForm1() override;

    QPushButton* SpeedButton0;          // X
    QWidget *Panel1, *Panel2, *Panel3;  // disabled while "Localizar" works
    QComboBox* DBLookupComboBox1;       // representatives, by name
    QLineEdit* MaskEdit1;               // Período de
    QLineEdit* MaskEdit2;               // Até
    QComboBox* ComboBox1;               // Comissões: PAGAS / NÃO PAGAS
    QSpinBox* SpinEdit1;                // Qtde Entr (minimum deliveries)
    QRadioButton* RadioButton1;         // Fórmula 1
    QRadioButton* RadioButton2;         // Fórmula 2
    QPushButton* BitBtn1;               // Localizar
    QPushButton* SpeedButton1;          // Imprimir
    QPushButton* BitBtn2;               // Gravar
    QTableView* DBGrid1;
    QLabel* Label5;                     // progress and total

    void FormShow();
    void BitBtn1Click();
    void SpeedButton1Click();
    void BitBtn2Click();

    FiltroComissaoRep Filtro() const;
    TComissaoRepresentantes& Comissao() { return *comissao_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void grade();
    std::unique_ptr<TComissaoRepresentantes> comissao_;
    bool trabalhando_ = false;
    bool fechado_ = false;
};

inline QPointer<QWidget> ComissaoRepresentantesTovaldineForm1;

} // namespace orlavo::closing
