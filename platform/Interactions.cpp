#include "platform/Interactions.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace orlavo {
namespace {

class NobodyThere final : public InteractionService {
public:
    int ExecutarDialogo(QDialog&) override { return 0; }
    int ExecutarDetalheDashboard(QDialog&) override { return 0; }
    bool IniciarAtualizador(const QString&) override { return false; }
    void PedirEncerramento() override
    {
        // Queued, so the quit runs from the event loop and not inside the caller; without an
        // application object nothing happens.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    }
};

NobodyThere gDefault;
InteractionService* gService = nullptr;

} // namespace

InteractionService& interactions() { return gService ? *gService : gDefault; }

InteractionService* setInteractions(InteractionService* service)
{
    InteractionService* anterior = gService;
    gService = service;
    return anterior;
}

} // namespace orlavo
