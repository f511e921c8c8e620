/*
 * Updates the wait window's count, if that window is open, and pumps events so it repaints during
 * a long run.
 */
#include "shell/EsperaContagem.h"

#include "shell/DialogosComuns.h"

#include <QCoreApplication>

namespace orlavo::shell {

void ContarNaMensagemEspera(int feitos)
{
    if (auto* espera = qobject_cast<TMensagemEsperaForm1*>(MensagemEsperaForm1.data()))
        espera->Label1->setText(QStringLiteral("Aguarde, realizando o processamento... %1 ").arg(feitos));
    // Handlers of pending events run here, inside the caller's loop.
    QCoreApplication::processEvents();
}

} // namespace orlavo::shell
