/*
 * Passes dialogs and the updater's start straight on to Qt and the platform layer.
 */
#include "platform/ui/ScreenInteractions.h"

#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMetaObject>

namespace orlavo::ui {

int ScreenInteractions::ExecutarDialogo(QDialog& dialogo) { return dialogo.exec(); }

int ScreenInteractions::ExecutarDetalheDashboard(QDialog& detalhe) { return detalhe.exec(); }

bool ScreenInteractions::IniciarAtualizador(const QString& programa) { return platform::startProgram(programa); }

void ScreenInteractions::PedirEncerramento()
{
    // Queued, so the caller's current work finishes before the event loop handles the quit.
    // Without an application object nothing happens.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace orlavo::ui
