#pragma once
// An interaction service for tests: each dialog, dashboard detail, updater
// start and end request goes to the handler the test sets.
// A handler not set answers as nobody there: 0 (rejected), not started,
// nothing. Installed for the lifetime of the object; the service installed
// before comes back when it goes.
#include "platform/Interactions.h"

#include <functional>

namespace orlavo::test {

class ScriptedInteractions final : public InteractionService {
public:
    ScriptedInteractions() : anterior_(setInteractions(this)) {}
    ~ScriptedInteractions() override { setInteractions(anterior_); }
    ScriptedInteractions(const ScriptedInteractions&) = delete;
    ScriptedInteractions& operator=(const ScriptedInteractions&) = delete;

    std::function<int(QDialog&)> dialogo;
    std::function<int(QDialog&)> detalheDashboard;
    std::function<bool(const QString& programa)> atualizador;
    std::function<void()> encerramento;

    int ExecutarDialogo(QDialog& d) override { return dialogo ? dialogo(d) : 0; }
    int ExecutarDetalheDashboard(QDialog& d) override { return detalheDashboard ? detalheDashboard(d) : 0; }
    bool IniciarAtualizador(const QString& programa) override { return atualizador && atualizador(programa); }
    void PedirEncerramento() override
    {
        if (encerramento) encerramento();
    }

private:
    InteractionService* anterior_;
};

} // namespace orlavo::test
