/*
 * Gives screens their keyboard behaviour through event filters that are children of the widget
 * they watch, and so are destroyed with it. One filter turns Enter into a click or a move to the
 * next field, depending on the focused widget; the other runs a callback for a chosen set of keys.
 * Returning true from a filter swallows the key, and returning the base result lets Qt carry on
 * with it.
 */
#include "shell/Teclado.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orlavo::teclado {

namespace {

bool temBotaoPadrao(QWidget* janela)
{
    for (QPushButton* b : janela->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible() && b->isEnabled()) return true;
    return false;
}

// Sits on the screen, not on each field: Qt passes a key press up to the parents when the focused
// child ignores it. A multi-line editor accepts Enter itself, so the key does not get this far.
class FiltroTeclado : public QObject {
public:
    explicit FiltroTeclado(QWidget* tela) : QObject(tela), tela_(tela) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        auto* k = static_cast<QKeyEvent*>(e);
        // The keypad modifier is masked out so that the numeric keypad's Enter counts too;
        // Shift+Enter or Ctrl+Enter passes through.
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(o, e);
        QWidget* foco = tela_->focusWidget();
        if (!foco || qobject_cast<QAbstractItemView*>(foco)) return QObject::eventFilter(o, e);
        // A dialog with a default button: Enter confirms it.
        if (qobject_cast<QDialog*>(tela_->window()) && temBotaoPadrao(tela_->window())) {
            if (auto* b = qobject_cast<QPushButton*>(foco)) { b->click(); return true; }
            // Left to QDialog, whose own key handling clicks the default button.
            return QObject::eventFilter(o, e);
        }
        if (auto* b = qobject_cast<QPushButton*>(foco)) {
            b->click();
            return true;
        }
        const bool campo = qobject_cast<QLineEdit*>(foco) || qobject_cast<QComboBox*>(foco)
                        || qobject_cast<QAbstractSpinBox*>(foco) || qobject_cast<QCheckBox*>(foco)
                        || qobject_cast<QRadioButton*>(foco);
        if (!campo) return QObject::eventFilter(o, e);
        // The next field of the screen (focusNextChild stays inside the window).
        QWidget* proximo = foco->nextInFocusChain();
        // The focus chain is a ring over the whole window, so the walk skips widgets outside this
        // screen and stops when it is back at the start.
        while (proximo && proximo != foco
               && (!(proximo->focusPolicy() & Qt::TabFocus) || !proximo->isVisible() || !proximo->isEnabled()
                   || !tela_->isAncestorOf(proximo)))
            proximo = proximo->nextInFocusChain();
        if (proximo && proximo != foco) proximo->setFocus(Qt::TabFocusReason);
        // Enter is swallowed even when no other field can take the focus.
        return true;
    }

private:
    QWidget* tela_;
};

class FiltroTeclas : public QObject {
public:
    FiltroTeclas(QWidget* alvo, QList<int> teclas, std::function<void()> acao)
        : QObject(alvo), teclas_(std::move(teclas)), acao_(std::move(acao))
    {
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only the key code is compared, so the action also runs with Shift, Ctrl or Alt held.
        if (e->type() == QEvent::KeyPress && teclas_.contains(static_cast<QKeyEvent*>(e)->key())) {
            acao_();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QList<int> teclas_;
    std::function<void()> acao_;
};

} // namespace

void AoPressionar(QWidget* alvo, const QList<int>& teclas, std::function<void()> acao)
{
    // Qt calls the filter installed last first, so this one sees a key before filters already on
    // the widget.
    alvo->installEventFilter(new FiltroTeclas(alvo, teclas, std::move(acao)));
}

void InstalarHabitosTeclado(QWidget* tela)
{
    // The dynamic property marks the screen, so repeated calls install a single filter.
    if (!tela || tela->property("orlavoTeclado").toBool()) return;
    tela->setProperty("orlavoTeclado", true);
    tela->installEventFilter(new FiltroTeclado(tela));
}

void DefinirBotaoPadrao(QPushButton* botao)
{
    if (!botao) return;
    botao->setAutoDefault(true);
    botao->setDefault(true);
}

} // namespace orlavo::teclado
