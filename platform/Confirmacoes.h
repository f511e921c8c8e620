#pragma once
// The program's standard confirmations and short notices, in one place so
// that every screen asks and tells the same way.
#include <QString>

namespace orlavo {

// A delete that removes more rows than the one the user selected first says
// how many and asks ("Confirmação", OK and Cancel). True when the delete may
// go on: at once for one row or none, otherwise on OK.
QString TextoExclusaoDeVarios(long long linhas);
bool ConfirmarExclusaoDeVarios(long long linhas);

// The single-row question of the registers that ask.
inline const QString TextoConfirmaExclusao = QStringLiteral("Confirma a Exclusão do Registro?");

// A file written on the user's request: "Arquivo gravado com sucesso!" and its path.
QString TextoArquivoGravado(const QString& caminho);
void AvisarArquivoGravado(const QString& caminho);

// A password changed: "Senha alterada com sucesso!".
QString TextoSenhaAlterada();
void AvisarSenhaAlterada();

// A print job the printing system refused, naming where the printer is set up.
QString TextoFalhaImpressao(const QString& detalhe);

} // namespace orlavo
