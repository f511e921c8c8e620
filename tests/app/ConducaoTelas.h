#pragma once
// Driving real screens from a test as a user does: typing into boxes (key
// events, so the screens' key handlers run), clicking buttons found by their
// caption, answering the dialogs the shell runs and the windows that block
// with exec of their own.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

class QLineEdit;
class QComboBox;
class QTableView;

namespace orlavo::test {

// Types `texto` into the box: focus, everything selected, one key press and
// release per character.
void Digitar(QLineEdit* caixa, const QString& texto);
// Chooses the item of the combo box whose text is `texto`; false when there is none.
bool Escolher(QComboBox* caixa, const QString& texto);
// The button of `tela` whose caption (without "&") is `legenda`, visible or not.
QPushButton* Botao(QWidget* tela, const QString& legenda);
// The row of the grid whose column `coluna` shows `texto` (trimmed); -1 when none.
int LinhaDaGrade(QTableView* grade, int coluna, const QString& texto);
// A press and release of the left button at `ponto` of the grid's viewport;
// `duplo` follows it with the double click and its release, as a mouse sends them.
void Clicar(QTableView* grade, const QPoint& ponto, bool duplo = false);
// One key press and release sent to `alvo` (its event filters run first).
void Teclar(QWidget* alvo, Qt::Key tecla, const QString& texto = {});
// The cell editor the grid has open, if any.
QLineEdit* EditorAberto(QTableView* grade);

// While alive, runs `responder` once on each new blocking window of class T
// (a dialog run with its own exec), as soon as it is the active modal window.
class RespostaModal {
public:
    explicit RespostaModal(std::function<bool(QWidget*)> responder);
    ~RespostaModal();
    int respondidas = 0;

private:
    std::function<bool(QWidget*)> responder_;
    QList<QPointer<QWidget>> vistas_;
    QTimer timer_;
};

template <class T> std::function<bool(QWidget*)> Para(std::function<void(T&)> f)
{
    return [f](QWidget* w) {
        auto* t = qobject_cast<T*>(w);
        if (!t) return false;
        f(*t);
        return true;
    };
}

} // namespace orlavo::test
