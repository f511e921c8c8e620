#pragma once
// " Menu Relatórios Clientes Ativos e Inativos": the screen over
// TRelatCliAtivosInativos, embedded by the reports menu.
#include <QPointer>
#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orlavo::closing {

class TRelatCliAtivosInativos;

class TMenuRelatCliAtivosInativosForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TMenuRelatCliAtivosInativosForm1(QWidget* parent = nullptr);
    ~TMenuRelatCliAtivosInativosForm1() override;

    QPushButton* SpeedButton0;   // X
    QRadioButton* RadioButton1;  // Clientes Ativos
    QRadioButton* RadioButton2;  // Clientes Inativos
    QLineEdit* MaskEdit1;        // Período de
    QLineEdit* MaskEdit2;        // até
    QPushButton* SpeedButton1;   // OK

    void SpeedButton1Click();

private:
    std::unique_ptr<TRelatCliAtivosInativos> relat_;
    bool trabalhando_ = false;
};

inline QPointer<QWidget> MenuRelatCliAtivosInativosForm1;

void RegistrarTelaRelatCliAtivosInativos();

} // namespace orlavo::closing
