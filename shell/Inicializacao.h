#pragma once
// The program's entry: the install-folder rule, the regional formats, the
// single-instance lock, the main window and the data modules, the message loop.
#include "shell/MenuPrincipal.h"

#include <QString>
#include <functional>

namespace orlavo::shell {

struct ConfiguracaoInicio {
    // Full path of the running program (default: the application's own path).
    QString caminhoPrograma;
    // Creates the data modules in their order; each failure text is shown
    // once through the exception display and start-up goes on.
    std::function<QStringList()> CriarModulosDados;
    // Lines shown together in one message once the main window shows (the
    // tables the start could not create); none: no message.
    std::function<QStringList()> AvisosDepoisDaJanela;
    // The first-show steps of the main window.
    std::function<PassosInicio()> Passos;
    // Registers the screens of the other subsystems.
    std::function<void()> RegistrarTelas;
    // Tests stop before the message loop and keep the window.
    bool executarLaco = true;
};

// The program file the install-folder rule accepts ("C:\Orlavo\Orlavo.exe"
// mapped to this machine; without the Windows extension).
QString CaminhoOficialPrograma();
// The warning shown when the program runs from another folder.
QString TextoForaDaPastaOficial(const QString& pastaAtual);
// True when `caminho` is the official program path (letter case ignored).
bool NaPastaOficial(const QString& caminho);

// The first-show steps over the real data modules: default company, update
// check, login window, user check against Permissoes, distributor products,
// backup settings and the default-company record.
PassosInicio PassosReais();

// Steps 1 to 6 of the entry. Returns the process exit code. With
// executarLaco false the main window is left in MenuPrincipalForm1.
int ExecutarOrlavo(ConfiguracaoInicio cfg);

} // namespace orlavo::shell
