#pragma once
// The options of a menu screen that each open a module-guarded screen: their
// state follows the user's rights, and the chosen one is asked again when
// "OK" is pressed (a right may be withdrawn while the menu is open).
#include <QList>
#include <QString>
#include <utility>

class QRadioButton;

namespace orlavo::shell {

// Each option with the module it opens.
using OpcoesModulo = QList<std::pair<QRadioButton*, QString>>;

// Enables each option whose module the user holds now, disables the others.
void HabilitarOpcoesPermitidas(const OpcoesModulo& opcoes);

// Whether `modulo` is allowed to the user now; when it is not, "Acesso
// negado!" is shown and the caller opens nothing.
bool ModuloAindaPermitido(const QString& modulo);

// Whether the chosen option's module is still allowed; when it is not,
// "Acesso negado!" is shown and the caller opens nothing.
bool OpcaoEscolhidaPermitida(const OpcoesModulo& opcoes);

} // namespace orlavo::shell
