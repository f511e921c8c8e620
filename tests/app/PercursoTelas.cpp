/*
 * Drives the program's screens for tests that need the real application running. Entrar runs the
 * start-up with a scripted login and without its message loop, so Processar has to pump events
 * wherever a test needs queued work to run. Percorrer then opens each class of the factory
 * registry in turn on the main window's panel, under a VigiaModal, and passes what happened to the
 * caller's check before closing the screen.
 */
#include "PercursoTelas.h"

#include "app/RegistroTelas.h"
#include "shell/Inicializacao.h"
#include "shell/MenuCadastrosApoio.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <gtest/gtest.h>

namespace orlavo::test {

using namespace orlavo::shell;

void Processar(int ms)
{
    QDeadlineTimer fim(ms);
    // The body runs before the deadline is tested, so Processar(0) still makes one pass over the
    // pending events.
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (!fim.hasExpired());
}

VigiaModal::VigiaModal(const QPointer<QWidget>* propria)
{
    timer_.setInterval(100);
    // A blocking exec runs its own event loop, which still delivers this timer. `propria` is read
    // again on each tick because its screen may be assigned after the watch starts.
    QObject::connect(&timer_, &QTimer::timeout, [this, propria] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || (propria && modal == propria->data())) return;
        janelas << QString::fromLatin1(modal->metaObject()->className()) + " " + modal->windowTitle();
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        else modal->close();
    });
    timer_.start();
}

void PercursoTelas::Entrar(ScriptedMessages& msgs)
{
    ConfiguracaoInicio cfg;
    cfg.caminhoPrograma = CaminhoOficialPrograma();
    cfg.CriarModulosDados = [] { return CriarModulosDados(); };
    cfg.Passos = [] {
        PassosInicio p = PassosReais();
        p.MostrarLogin = [](QWidget*) { return std::pair<QString, QString>{"admin", "admin"}; };
        return p;
    };
    cfg.RegistrarTelas = RegistrarTelas;
    cfg.executarLaco = false;
    // A failed ASSERT only returns from Entrar, so the caller must test HasFatalFailure before
    // going on.
    ASSERT_EQ(ExecutarOrlavo(cfg), 0);
    ASSERT_EQ(UsuarioLogado, "admin");
    ASSERT_NE(Painel(), nullptr);
    Processar(50);
    ASSERT_TRUE(msgs.shown.empty()) << msgs.shown[0].text.toStdString();
}

QWidget* PercursoTelas::Painel()
{
    auto* menu = qobject_cast<TMenuPrincipalForm1*>(MenuPrincipalForm1.data());
    return menu ? menu->Panel2 : nullptr;
}

void PercursoTelas::Percorrer(ScriptedMessages& msgs, const std::function<void(TelaAberta&)>& verificar,
                              const std::function<void(QWidget*, QWidget*)>& colocar)
{
    QWidget* painel = Painel();
    const QStringList classes = telas::Fabricas();
    ASSERT_GT(classes.size(), 40);
    for (const QString& classe : classes) {
        SCOPED_TRACE(classe.toStdString());
        msgs.clear();
        TelaAberta aberta;
        aberta.classe = classe;
        // Still null here: a modal window opened by the constructor is closed, while the screen
        // itself is spared once assigned.
        VigiaModal vigia(&aberta.tela);
        // Dialogs run through the shell are noted and cancelled.
        interacoes.dialogo = [&](QDialog& d) {
            aberta.dialogos << QStringLiteral("dialogo: ") + QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        };
        try {
            aberta.tela = telas::Criar(classe, painel);
            if (aberta.tela) {
                if (colocar) colocar(aberta.tela, painel);
                else aberta.tela->show();
                Processar(150);
            }
        } catch (const std::exception& e) {
            aberta.excecao = QString::fromUtf8(e.what());
        } catch (...) {
            aberta.excecao = QStringLiteral("exceção desconhecida");
        }
        // Copied before the check, so windows that the check itself opens are not listed.
        aberta.janelas = vigia.janelas;
        try {
            verificar(aberta);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "a verificação deixou escapar: " << e.what();
        }
        // The handler refers to this iteration's `aberta` and must not outlive it.
        interacoes.dialogo = nullptr;
        if (aberta.tela) {
            aberta.tela->close();
            // Closing may already have destroyed the screen; the QPointer is then null and the
            // delete does nothing.
            delete aberta.tela.data();
        }
        telas::FecharFormularios();
        Processar(20);
    }
}

} // namespace orlavo::test
