/*
 * Builds and shows the notice for a screen that is unavailable, with the text kept separate from
 * the message box.
 */
#include "shell/TelaNaoDisponivel.h"

#include "platform/Messages.h"

namespace orlavo::shell {

QString TextoTelaNaoDisponivel(const QString& tela) { return QStringLiteral("Tela não disponível nesta versão: ") + tela; }

void AvisarTelaNaoDisponivel(const QString& tela) { ShowMessage(TextoTelaNaoDisponivel(tela)); }

} // namespace orlavo::shell
