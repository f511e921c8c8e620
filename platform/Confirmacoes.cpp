/*
 * Builds the wording of confirmations and notices as plain strings and passes it to messages() to
 * be shown; the text functions stand apart, so the wording can be had without displaying anything.
 */
#include "platform/Confirmacoes.h"

#include "platform/Messages.h"

namespace orlavo {

QString TextoExclusaoDeVarios(long long linhas)
{
    // One arg() call fills both %1 marks with the same count.
    return QStringLiteral("Esta exclusão removerá %1 registros.\r\n\r\nConfirma a Exclusão dos %1 Registros?").arg(linhas);
}

bool ConfirmarExclusaoDeVarios(long long linhas)
{
    // The count is tested first, so 1 or 0 rows return true with no question asked.
    return linhas <= 1 || messages().confirm(TextoExclusaoDeVarios(linhas));
}

QString TextoArquivoGravado(const QString& caminho)
{
    return QStringLiteral("Arquivo gravado com sucesso!\r\n\r\n") + caminho;
}

void AvisarArquivoGravado(const QString& caminho) { messages().information(TextoArquivoGravado(caminho)); }

QString TextoSenhaAlterada() { return QStringLiteral("Senha alterada com sucesso!"); }

void AvisarSenhaAlterada() { messages().information(TextoSenhaAlterada()); }

QString TextoFalhaImpressao(const QString& detalhe)
{
    QString t = QStringLiteral("Não foi possível imprimir. Verifique se a impressora está instalada, ligada e "
                               "definida como padrão nas configurações de impressoras do sistema (CUPS).");
    // A detail of blanks only counts as none, so the message never ends in empty lines.
    if (!detalhe.trimmed().isEmpty()) t += QStringLiteral("\r\n\r\n") + detalhe.trimmed();
    return t;
}

} // namespace orlavo
