/*
 * Moves a window by an event filter on a handle widget: a press records the grip point, and each
 * move with the left button held repositions the window.
 */
#include "shell/ArrastoJanela.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace orlavo::shell {

namespace {

class FiltroArrasto : public QObject {
public:
    FiltroArrasto(QWidget* alca, QWidget* janela) : QObject(alca), janela_(janela) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!janela_) return QObject::eventFilter(o, e);
        if (e->type() == QEvent::MouseButtonPress) {
            // Pressing at (110, 70) on a window at (100, 50) stores (10, 20); moving to (200, 100)
            // then puts the window at (190, 80).
            arrasto_ = static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - janela_->frameGeometry().topLeft();
            return true;
        }
        if (e->type() == QEvent::MouseMove && (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton)) {
            janela_->move(static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - arrasto_);
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QWidget> janela_;
    QPoint arrasto_;
};

} // namespace

void ArrastarPor(QWidget* alca, QWidget* janela)
{
    alca->installEventFilter(new FiltroArrasto(alca, janela));
}

} // namespace orlavo::shell
