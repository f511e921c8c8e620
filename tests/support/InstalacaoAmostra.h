/*
 * Builds a whole install inside the test's temporary folder and points the process at it. SetUp
 * remembers the global roots and one environment variable, switches them, then makes the databases
 * and the configuration files that name them. TearDown first disposes of the screens and data
 * modules a test left, and only then gives the old roots back. A derived fixture with its own
 * SetUp or TearDown must call these.
 */
#pragma once
// The sample install as the set-up lays it out: the three databases from
// every schema file in the set-up's order, the two configuration files, no
// file store configured. Header only: the test programs that use it link the
// shell.
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "shell/Comum.h"
#include "shell/MD_DadosVesk.h"
#include "shell/MenuPrincipal.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Instancias.h"
#include "shell/Telas.h"
#include "support/DbFixture.h"
#include "support/QtTestApp.h"
#include "support/SchemaFiles.h"

#include <QDir>

namespace orlavo::test {

class InstalacaoAmostra : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        qtApp();
        raiz_ = TempPath("Orlavo");
        vesk_ = TempPath("Vesk80");
        for (const QString& d : {raiz_ + "/DadosFB", raiz_ + "/TMP", raiz_ + "/SQLite", vesk_ + "/Dados"})
            QDir().mkpath(d);
        anteriorRaiz_ = paths::installRoot();
        anteriorVesk_ = paths::veskRoot();
        paths::setInstallRoot(raiz_);
        paths::setVeskRoot(vesk_);
        platform::SingleInstance::setLockFolder(raiz_);
        urlAnterior_ = qgetenv("ORLAVO_COMPLEMENTOSURL");
        // Keeps a value from the surrounding shell out of the test; the old bytes wait in
        // urlAnterior_.
        qunsetenv("ORLAVO_COMPLEMENTOSURL");

        const QString principal = raiz_ + "/DadosFB/ORLAVO.FDB";
        const QString veskBanco = vesk_ + "/Dados/VESK80.FDB";
        MakeFirebirdDatabase(principal, SchemaFiles("main"));
        MakeFirebirdDatabase(veskBanco, SchemaFiles("vesk"));
        MakeFirebirdDatabase(raiz_ + "/ListaEntregas.FDB", SchemaFiles("delivery_list"));
        IniFile ini(shell::ArquivoConfiguracaoOrlavo());
        ini.writeString("FireBird", "Database", principal);
        ini.writeString("FireBird", "LibraryLocation", "/usr/lib/x86_64-linux-gnu/libfbclient.so.2");
        ini.writeString("FireBird", "HostName", "");
        // A failure here returns from SetUp; GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(ini.save());
        IniFile iniVesk(shell::ArquivoConfiguracaoVesk());
        iniVesk.writeString("Zeos", "Database", veskBanco);
        iniVesk.writeString("Zeos", "HostName", "");
        iniVesk.writeString("Zeos", "Port", "3050");
        ASSERT_TRUE(iniVesk.save());
        // These are globals, so a login made by an earlier test would otherwise still be seen.
        shell::ModulosUsuario.clear();
        shell::UsuarioLogado.clear();
    }
    void TearDown() override
    {
        // Order matters: open forms first, then the main menu, then the data modules. Deleting the
        // menu does nothing when the test made none.
        telas::FecharFormularios();
        delete shell::MenuPrincipalForm1.data();
        shell::LiberarModulosDados();
        if (!urlAnterior_.isEmpty()) qputenv("ORLAVO_COMPLEMENTOSURL", urlAnterior_);
        paths::setInstallRoot(anteriorRaiz_);
        paths::setVeskRoot(anteriorVesk_);
    }

    QString raiz_, vesk_, anteriorRaiz_, anteriorVesk_;
    QByteArray urlAnterior_;
};

} // namespace orlavo::test
