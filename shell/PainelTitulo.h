#pragma once
// The black caption strip of the embedded screens and menus: the caption on
// the left and the "X" close button on the right.
#include <QString>

class QPushButton;
class QWidget;

namespace orlavo::shell {

// A caption strip owned by `dono`; `fechar` receives its "X" button, which
// closes `dono` when clicked.
QWidget* CriarPainelTitulo(QWidget* dono, const QString& legenda, QPushButton** fechar);

} // namespace orlavo::shell
