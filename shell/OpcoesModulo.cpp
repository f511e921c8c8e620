/*
 * Ties menu options to module rights through the shared flag ModuloPermitido, which a
 * VerificarPermissaoModulo call refreshes and the line after it reads.
 */
#include "shell/OpcoesModulo.h"

#include "platform/Messages.h"
#include "shell/Comum.h"

#include <QRadioButton>

namespace orlavo::shell {

void HabilitarOpcoesPermitidas(const OpcoesModulo& opcoes)
{
    for (const auto& [botao, modulo] : opcoes) {
        VerificarPermissaoModulo(modulo);
        botao->setEnabled(ModuloPermitido);
    }
}

bool ModuloAindaPermitido(const QString& modulo)
{
    VerificarPermissaoModulo(modulo);
    if (!ModuloPermitido) ShowMessage(QStringLiteral("Acesso negado!"));
    return ModuloPermitido;
}

bool OpcaoEscolhidaPermitida(const OpcoesModulo& opcoes)
{
    // Unchecked options are passed over without a rights check, so with nothing checked the answer
    // is true.
    for (const auto& [botao, modulo] : opcoes)
        if (botao->isChecked() && !ModuloAindaPermitido(modulo)) return false;
    return true;
}

} // namespace orlavo::shell
