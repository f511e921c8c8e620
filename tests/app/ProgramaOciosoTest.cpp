// The sample install right after the login, nothing asked of it: the program
// waits for the dashboard's next refresh (a thread that sleeps its interval)
// and runs nothing else; no timer of any window is running, and a second of
// the message loop delivers no timer, queued call, repaint or relayout.
#include "PercursoTelas.h"
#include "shell/MenuPrincipal.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace orlavo::test {
namespace {

// Counts the events of the message loop's own work delivered to any object
// but `proprio` (the timer that ends the wait), by receiver class.
class ContadorDeTrabalho : public QObject {
public:
    explicit ContadorDeTrabalho(const QObject* proprio) : proprio_(proprio) {}
    QStringList recebidos;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Timer:
        case QEvent::MetaCall:
        case QEvent::UpdateRequest:
        case QEvent::LayoutRequest:
        case QEvent::Paint:
            if (o != proprio_)
                recebidos << QStringLiteral("%1 %2 %3").arg(int(e->type())).arg(o->metaObject()->className(),
                                                                              o->objectName());
            break;
        default:
            break;
        }
        return false;
    }

private:
    const QObject* proprio_;
};

class ProgramaOcioso : public PercursoTelas {};

TEST_F(ProgramaOcioso, DepoisDoLoginSemNadaPedidoNenhumTimerNemTrabalhoNoLacoDeMensagens)
{
    ScriptedMessages msgs;
    Entrar(msgs);
    auto* menu = qobject_cast<shell::TMenuPrincipalForm1*>(shell::MenuPrincipalForm1.data());
    ASSERT_NE(menu, nullptr);
    // The sample user sees the dashboard: its refresh is the one thing scheduled.
    ASSERT_NE(menu->findChild<QWidget*>(QStringLiteral("FrameDashboardForm1")), nullptr);
    Processar(100);   // the opening work queued by the login (the dashboard's first load) is done

    QStringList ativos;
    for (QWidget* w : QApplication::allWidgets())
        for (QTimer* t : w->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            if (t->isActive())
                ativos << QStringLiteral("%1 %2 (%3 ms)").arg(w->metaObject()->className(), w->objectName()).arg(t->interval());
    for (QTimer* t : qApp->findChildren<QTimer*>())
        if (t->isActive()) ativos << QStringLiteral("aplicação (%1 ms)").arg(t->interval());
    EXPECT_TRUE(ativos.isEmpty()) << ativos.join(QStringLiteral("; ")).toStdString();

    QEventLoop laco;
    QTimer fim;
    fim.setSingleShot(true);
    QObject::connect(&fim, &QTimer::timeout, &laco, &QEventLoop::quit);
    ContadorDeTrabalho contador(&fim);
    qApp->installEventFilter(&contador);
    fim.start(1000);
    laco.exec();
    qApp->removeEventFilter(&contador);
    EXPECT_TRUE(contador.recebidos.isEmpty()) << contador.recebidos.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(msgs.shown.empty());
}

} // namespace
} // namespace orlavo::test
