#pragma once
// The small embedded menus of the control panel's work area (closing,
// reports, remittances): a caption strip, one radio button per screen and
// "OK", which opens the ticked screen in the same work area through the
// screen hosting, the menu disabled until that screen closes.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QPushButton;
class QRadioButton;

namespace orlavo::shell {

struct OpcaoMenu {
    QString legenda;          // radio caption
    QString classe;           // screen class opened through its factory
    QString global;           // the screen's global instance name
    QString moduloHabilita;   // the option is enabled only with this module (empty: always)
    QString moduloAoAbrir;    // asked when "OK" is pressed ("Acesso negado!" without it)
    enum class Lugar { Abaixo, AoLado } lugar = Lugar::Abaixo;
    int distancia = 25;       // pixels below (or beside) the menu
    bool ajustarAltura = false;   // height = work area − menu − 45
};

class TMenuOpcoes : public QWidget {
    Q_OBJECT
public:
    TMenuOpcoes(const QString& legenda, QList<OpcaoMenu> opcoes, QWidget* parent = nullptr);

    QPushButton* SpeedButton0;        // X
    QList<QRadioButton*> Opcoes;      // in the order given
    QPushButton* SpeedButton1;        // OK

    // "OK" asks the ticked option's modules again: without one, "Acesso
    // negado!" and nothing opens.
    void SpeedButton1Click();
    // Enables each guarded option exactly when the user now holds its module
    // (at creation, and again when a screen it opened closes).
    void AtualizarOpcoes();
    // The screens the menu opened that are still open.
    QList<QWidget*> TelasAbertas() const;
    // Closing the menu also frees the screens it opened.
    bool FecharTelasAoFechar = false;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QList<OpcaoMenu> itens_;
    QList<QPointer<QWidget>> abertas_;
};

} // namespace orlavo::shell
