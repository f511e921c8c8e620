#pragma once
// " Menu Acesso Dados App": the entry to the delivery-app screens, embedded
// in the control panel's work area by its button "Pedidos Entregues App".
// "OK" opens the ticked screen in the same work area, hands it the panel's
// held buttons and releases the menu; any other way out gives the panel its
// buttons back and shows the order entry again.
#include <QPointer>
#include <QWidget>

class QPushButton;
class QRadioButton;

namespace orlavo::entregas {

class TMenuAcessoDadosAppForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TMenuAcessoDadosAppForm1(QWidget* parent = nullptr);

    QPushButton* SpeedButton0;     // X
    QRadioButton* RadioButton1;    // Detalhamento de Entregas
    QRadioButton* RadioButton2;    // Totalização das Entregas
    QRadioButton* RadioButton3;    // Detalhamento de Pedidos Pilo
    QRadioButton* RadioButton4;    // Totalização dos Pedidos Pilo
    QPushButton* SpeedButton1;     // OK

    // Opens the ticked screen; returns it (nullptr when none opened).
    QWidget* SpeedButton1Click();
};

inline QPointer<QWidget> MenuAcessoDadosAppForm1;

// Registers the delivery-app screens with the screen hosting.
void RegistrarTelasEntregasApp();

} // namespace orlavo::entregas
