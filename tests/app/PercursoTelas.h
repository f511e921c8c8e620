#pragma once
// The walk over every screen the program registers, on the sample install
// logged in as the sample user: each screen is created on the main window's
// work area, shown and left to run its opening work, handed to the caller's
// check, then closed. The list is the factory registry itself, so a screen
// registered later is walked without a new test. The opening check, the
// grid binding check and the layout checks share it.
#include "support/InstalacaoAmostra.h"
#include "support/ScriptedInteractions.h"
#include "support/ScriptedMessages.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace orlavo::test {

// Lets the screen run what it does once shown (timers of zero, deferred loads).
void Processar(int ms);

// A window of its own that blocks (a dialog run with exec outside the shell's
// runner) is noted and closed, so one screen cannot hold the run.
class VigiaModal {
public:
    explicit VigiaModal(const QPointer<QWidget>* propria = nullptr);
    QStringList janelas;

private:
    QTimer timer_;
};

// One screen of the walk as it opened.
struct TelaAberta {
    QString classe;
    QPointer<QWidget> tela;
    QStringList dialogos;   // dialogs run through the shell (cancelled), "dialogo: <class>"
    QStringList janelas;    // blocking windows of their own, closed
    QString excecao;        // what escaped the opening, if anything
};

class PercursoTelas : public InstalacaoAmostra {
protected:
    // Every dialog the screens run goes to the test's handler.
    ScriptedInteractions interacoes;
    // Starts the sample install and logs in as the sample user.
    void Entrar(ScriptedMessages& msgs);
    // The main window's work area.
    static QWidget* Painel();
    // Opens every registered screen in turn and calls `verificar` while it is
    // open; the messages shown by each are in `msgs` (cleared before each).
    // `colocar` shows the new screen where the caller wants it (by default it
    // is only shown where its constructor left it).
    void Percorrer(ScriptedMessages& msgs, const std::function<void(TelaAberta&)>& verificar,
                   const std::function<void(QWidget* tela, QWidget* painel)>& colocar = {});
};

} // namespace orlavo::test
