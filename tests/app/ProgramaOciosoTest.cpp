// The sample install right after the login, nothing asked of it: the program
// waits for the dashboard's next refresh (a thread that sleeps its interval)
// and runs nothing else; no timer of any window is running, and a second of
// the message loop delivers no timer, queued call, repaint or relayout. No
// object of the main thread keeps a timer of its own (startTimer, a timer
// under an object that is not a window), and no start-up step leaves a
// transaction open on any database.
#include "PercursoTelas.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "shell/MD_DadosVesk.h"
#include "shell/MenuPrincipal.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_LEntr.h"
#include "shell/ModuloDados_SQLite.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QSet>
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

// Every object of the main thread: the application's children, each window
// (shown or not) and what it holds.
QList<QObject*> ObjetosDaAplicacao()
{
    QSet<QObject*> vistos;
    QList<QObject*> out;
    const auto juntar = [&](QObject* o) {
        if (o && !vistos.contains(o)) {
            vistos.insert(o);
            out << o;
        }
    };
    juntar(qApp);
    for (QObject* o : qApp->findChildren<QObject*>()) juntar(o);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        juntar(w);
        for (QObject* o : w->findChildren<QObject*>()) juntar(o);
    }
    return out;
}

TEST_F(ProgramaOcioso, DepoisDoLoginNenhumObjetoMantemTimerRegistrado)
{
    ScriptedMessages msgs;
    Entrar(msgs);
    Processar(100);

    // The event dispatcher's own list: it also holds QObject::startTimer and
    // QBasicTimer timers and timers under objects that are not widgets,
    // which a look at the QTimer children of the windows misses.
    QAbstractEventDispatcher* despachante = QAbstractEventDispatcher::instance(qApp->thread());
    ASSERT_NE(despachante, nullptr);
    QStringList registrados;
    for (QObject* o : ObjetosDaAplicacao())
        for (const QAbstractEventDispatcher::TimerInfo& t : despachante->registeredTimers(o))
            registrados << QStringLiteral("%1 %2 (%3 ms)")
                               .arg(o->metaObject()->className(), o->objectName())
                               .arg(t.interval);
    EXPECT_TRUE(registrados.isEmpty()) << registrados.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(msgs.shown.empty());
}

// The transactions of `c`'s database other than the one this query runs in
// and the engine's own (cache writer, garbage collector): a start-up step that
// left one open would hold back the collection of old record versions for
// every workstation while the program idles.
QStringList TransacoesAbertas(db::Connection& c)
{
    QStringList out;
    db::Query q(&c);
    q.SQL().Add("SELECT T.MON$TRANSACTION_ID, T.MON$ATTACHMENT_ID, T.MON$READ_ONLY");
    q.SQL().Add("FROM MON$TRANSACTIONS T JOIN MON$ATTACHMENTS A ON A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID");
    q.SQL().Add("WHERE A.MON$SYSTEM_FLAG = 0 AND T.MON$TRANSACTION_ID <> CURRENT_TRANSACTION");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        out << QStringLiteral("transação %1 da conexão %2 (somente leitura %3)")
                   .arg(q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString());
    return out;
}

TEST_F(ProgramaOcioso, DepoisDoLoginNenhumaTransacaoFicaAbertaNosBancos)
{
    ScriptedMessages msgs;
    Entrar(msgs);
    Processar(100);

    ASSERT_NE(shell::MD, nullptr);
    ASSERT_NE(shell::MD_Vesk, nullptr);
    struct Banco { const char* nome; db::Connection* conexao; bool firebird; };
    const Banco bancos[] = {
        {"principal", shell::MD->ZConnection1.get(), true},
        {"distribuidora", shell::MD->ZConnection2.get(), true},
        {"Vesk", shell::MD_Vesk->FDConnection1.get(), true},
        {"lista de entregas", shell::MD_LEntr ? shell::MD_LEntr->ZConnection1.get() : nullptr, true},
        {"SQLite", shell::MD_SQLite ? shell::MD_SQLite->FDConnection1.get() : nullptr, false},
    };
    // The sample user works on the main and Vesk databases from the start.
    ASSERT_TRUE(bancos[0].conexao && bancos[0].conexao->Connected());
    ASSERT_TRUE(bancos[2].conexao && bancos[2].conexao->Connected());
    for (const Banco& b : bancos) {
        SCOPED_TRACE(b.nome);
        if (!b.conexao || !b.conexao->Connected()) continue;
        EXPECT_FALSE(b.conexao->InTransaction());
        if (b.firebird) {
            const QStringList abertas = TransacoesAbertas(*b.conexao);
            EXPECT_TRUE(abertas.isEmpty()) << abertas.join(QStringLiteral("; ")).toStdString();
        }
    }
    EXPECT_TRUE(msgs.shown.empty());
}

} // namespace
} // namespace orlavo::test
