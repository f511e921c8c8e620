#pragma once
// The one message of a screen or action that this version does not have yet.
#include <QString>

namespace orlavo::shell {

// "Tela não disponível nesta versão: " + the screen's name.
QString TextoTelaNaoDisponivel(const QString& tela);
void AvisarTelaNaoDisponivel(const QString& tela);

} // namespace orlavo::shell
