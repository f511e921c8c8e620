#pragma once
// The keyboard habits of the program's screens, installed on every screen by
// AplicarVisualCRM:
// - Enter in an entry field (line, list, number box, check or radio button)
//   moves the focus to the next field, as the registers expect;
// - in a dialog with a default button, Enter confirms it instead;
// - Enter on a focused button presses it.
// Multi-line text boxes and grids keep their own Enter.
#include <QList>
#include <functional>

class QPushButton;
class QWidget;

namespace orlavo::teclado {

void InstalarHabitosTeclado(QWidget* tela);

// Runs `acao` when one of `teclas` is pressed in `alvo` (the key is swallowed).
void AoPressionar(QWidget* alvo, const QList<int>& teclas, std::function<void()> acao);

// Makes `botao` the dialog's default button: Enter anywhere in the dialog
// presses it.
void DefinirBotaoPadrao(QPushButton* botao);

} // namespace orlavo::teclado
