/*
 * Sends synthetic keyboard and mouse events to Qt widgets and looks up the widgets to send them
 * to. Events go through QApplication::sendEvent, so the receiver has handled each one before the
 * helper returns. The lookups answer a null pointer, false or -1 when nothing matches, and the
 * caller checks that before going on. RespostaModal serves calls that block in a dialog's own
 * event loop, where its timer still fires and hands the active modal window to the callback.
 */
#include "ConducaoTelas.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

namespace orlavo::test {

void Digitar(QLineEdit* caixa, const QString& texto)
{
    caixa->setFocus();
    caixa->selectAll();
    // An empty text sends no key that could replace the selection, so it is deleted here.
    if (texto.isEmpty()) caixa->del();
    for (QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(caixa, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(caixa, &release);
    }
}

bool Escolher(QComboBox* caixa, const QString& texto)
{
    const int i = caixa->findText(texto);
    if (i < 0) return false;
    caixa->setCurrentIndex(i);
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user.
    emit caixa->activated(i);
    return true;
}

QPushButton* Botao(QWidget* tela, const QString& legenda)
{
    for (QPushButton* b : tela->findChildren<QPushButton*>())
        if (b->text().remove(u'&').trimmed() == legenda) return b;
    return nullptr;
}

int LinhaDaGrade(QTableView* grade, int coluna, const QString& texto)
{
    QAbstractItemModel* m = grade->model();
    if (!m) return -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, coluna).data().toString().trimmed() == texto) return r;
    return -1;
}

void Clicar(QTableView* grade, const QPoint& ponto, bool duplo)
{
    QWidget* v = grade->viewport();
    const auto enviar = [&](QEvent::Type tipo, Qt::MouseButtons botoes) {
        QMouseEvent e(tipo, ponto, v->mapToGlobal(ponto), Qt::LeftButton, botoes, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    };
    enviar(QEvent::MouseButtonPress, Qt::LeftButton);
    enviar(QEvent::MouseButtonRelease, Qt::NoButton);
    if (!duplo) return;
    enviar(QEvent::MouseButtonDblClick, Qt::LeftButton);
    enviar(QEvent::MouseButtonRelease, Qt::NoButton);
}

void Teclar(QWidget* alvo, Qt::Key tecla, const QString& texto)
{
    QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &press);
    QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &release);
}

QLineEdit* EditorAberto(QTableView* grade)
{
    for (QLineEdit* e : grade->viewport()->findChildren<QLineEdit*>())
        if (!e->isHidden()) return e;
    return nullptr;
}

RespostaModal::RespostaModal(std::function<bool(QWidget*)> responder) : responder_(std::move(responder))
{
    timer_.setInterval(30);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || vistas_.contains(QPointer<QWidget>(modal)) || !modal->isVisible()) return;
        // Noted before the callback runs, because the callback may itself run an event loop in
        // which the timer fires again for the same window.
        vistas_ << modal;
        if (responder_(modal)) ++respondidas;
    });
    timer_.start();
}

RespostaModal::~RespostaModal() { timer_.stop(); }

} // namespace orlavo::test
