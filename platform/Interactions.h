#pragma once
// Every point where the program waits for a person in a dialog of its own, or
// hands over to another program, goes through one service, so that screens
// and routines can be driven by tests with a scripted one (as every message
// box goes through the message service).
#include <QString>

class QDialog;

namespace orlavo {

class InteractionService {
public:
    virtual ~InteractionService() = default;
    // Shows a dialog modally and returns its result.
    virtual int ExecutarDialogo(QDialog& dialogo) = 0;
    // Shows a detail window of the collection dashboard modally.
    virtual int ExecutarDetalheDashboard(QDialog& detalhe) = 0;
    // Starts the updater detached; true when it started.
    virtual bool IniciarAtualizador(const QString& programa) = 0;
    // Asks the application to end once its event loop runs.
    virtual void PedirEncerramento() = 0;
};

// The service in use. Until one is installed nobody is there to answer: a
// dialog is not shown and gives 0 (rejected), the updater is not started,
// and the end is asked of the application's event loop.
InteractionService& interactions();
// Installs a service (not owned); nullptr restores the default. Returns the
// service installed before (nullptr for the default).
InteractionService* setInteractions(InteractionService* service);

} // namespace orlavo
