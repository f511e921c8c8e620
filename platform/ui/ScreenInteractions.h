#pragma once
// The interaction service of the running program: dialogs shown modally to
// the person, the updater started detached, the end asked of the event loop.
#include "platform/Interactions.h"

namespace orlavo::ui {

class ScreenInteractions final : public InteractionService {
public:
    int ExecutarDialogo(QDialog& dialogo) override;
    int ExecutarDetalheDashboard(QDialog& detalhe) override;
    bool IniciarAtualizador(const QString& programa) override;
    void PedirEncerramento() override;
};

} // namespace orlavo::ui
