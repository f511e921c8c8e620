// The sample install, logged in as the sample user, opens every screen the
// program registers: each one is created, shown and left to run its opening
// work, and none shows a message box or lets an exception out. The list of
// screens is the factory registry itself, so a new screen is covered as soon
// as it is registered.
#include "app/RegistroTelas.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "shell/Comum.h"
#include "shell/Inicializacao.h"
#include "shell/MD_DadosVesk.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/MenuPrincipal.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Instancias.h"
#include "shell/Telas.h"
#include "support/DbFixture.h"
#include "support/QtTestApp.h"
#include "support/SchemaFiles.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

// What a screen says on opening by design with the sample data.
struct Esperado {
    const char* classe;
    const char* tipo;   // as the scripted responder records it; "dialogo" for a dialog run
    const char* texto;
};
const Esperado kEsperados[] = {
    // Order entry asks which printer the orders go to as it opens.
    {"TVendasLancPedidosTovaldineForm1", "dialogo", "QPrintDialog"},
};

QStringList Esperados(const QString& classe)
{
    QStringList r;
    for (const Esperado& e : kEsperados)
        if (e.classe && classe == QLatin1String(e.classe))
            r << QStringLiteral("%1: %2").arg(QLatin1String(e.tipo), QString::fromUtf8(e.texto));
    return r;
}

// Lets the screen run what it does once shown (timers of zero, deferred loads).
void Processar(int ms)
{
    QDeadlineTimer fim(ms);
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (!fim.hasExpired());
}

class TelasAmostra : public test::DbFixture {
protected:
    void SetUp() override
    {
        test::DbFixture::SetUp();
        test::qtApp();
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
        qunsetenv("ORLAVO_COMPLEMENTOSURL");

        const QString principal = raiz_ + "/DadosFB/ORLAVO.FDB";
        const QString veskBanco = vesk_ + "/Dados/VESK80.FDB";
        test::MakeFirebirdDatabase(principal, test::SchemaFiles("main"));
        test::MakeFirebirdDatabase(veskBanco, test::SchemaFiles("vesk"));
        test::MakeFirebirdDatabase(raiz_ + "/ListaEntregas.FDB", test::SchemaFiles("delivery_list"));
        IniFile ini(ArquivoConfiguracaoOrlavo());
        ini.writeString("FireBird", "Database", principal);
        ini.writeString("FireBird", "LibraryLocation", "/usr/lib/x86_64-linux-gnu/libfbclient.so.2");
        ini.writeString("FireBird", "HostName", "");
        ASSERT_TRUE(ini.save());
        IniFile iniVesk(ArquivoConfiguracaoVesk());
        iniVesk.writeString("Zeos", "Database", veskBanco);
        iniVesk.writeString("Zeos", "HostName", "");
        iniVesk.writeString("Zeos", "Port", "3050");
        ASSERT_TRUE(iniVesk.save());
        ModulosUsuario.clear();
        UsuarioLogado.clear();
    }
    void TearDown() override
    {
        telas::FecharFormularios();
        delete MenuPrincipalForm1.data();
        LiberarModulosDados();
        if (!urlAnterior_.isEmpty()) qputenv("ORLAVO_COMPLEMENTOSURL", urlAnterior_);
        paths::setInstallRoot(anteriorRaiz_);
        paths::setVeskRoot(anteriorVesk_);
    }

    QString raiz_, vesk_, anteriorRaiz_, anteriorVesk_;
    QByteArray urlAnterior_;
};

TEST_F(TelasAmostra, CadaTelaRegistradaAbreSemCaixaDeMensagem)
{
    test::ScriptedMessages msgs;
    ConfiguracaoInicio cfg;
    cfg.caminhoPrograma = CaminhoOficialPrograma();
    cfg.CriarModulosDados = [] { return CriarModulosDados(); };
    cfg.Passos = [] {
        PassosInicio p = PassosReais();
        p.MostrarLogin = [](QWidget*) { return std::pair<QString, QString>{"admin", "admin"}; };
        return p;
    };
    cfg.RegistrarTelas = RegistrarTelas;
    cfg.executarLaco = false;
    ASSERT_EQ(ExecutarOrlavo(cfg), 0);
    ASSERT_EQ(UsuarioLogado, "admin");
    ASSERT_FALSE(MenuPrincipalForm1.isNull());
    Processar(50);
    ASSERT_TRUE(msgs.shown.empty()) << msgs.shown[0].text.toStdString();

    auto* menu = qobject_cast<TMenuPrincipalForm1*>(MenuPrincipalForm1.data());
    ASSERT_NE(menu, nullptr);
    QWidget* painel = menu->Panel2;
    const QStringList classes = telas::Fabricas();
    ASSERT_GT(classes.size(), 40);
    for (const QString& classe : classes) {
        SCOPED_TRACE(classe.toStdString());
        msgs.clear();
        // A window of its own that blocks the opening (a dialog run with exec)
        // is noted and closed, so one screen cannot hold the run.
        QPointer<QWidget> tela;
        QStringList janelas, dialogos;
        // Dialogs run through the shell are noted and cancelled.
        ExecutarDialogo = [&](QDialog& d) {
            dialogos << QStringLiteral("dialogo: ") + QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        };
        QTimer vigia;
        vigia.setInterval(100);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == tela) return;
            janelas << QString::fromLatin1(modal->metaObject()->className()) + " " + modal->windowTitle();
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
            else modal->close();
        });
        vigia.start();
        QString excecao;
        try {
            tela = telas::Criar(classe, painel);
            if (tela) {
                tela->show();
                Processar(150);
            }
        } catch (const std::exception& e) {
            excecao = QString::fromUtf8(e.what());
        } catch (...) {
            excecao = QStringLiteral("exceção desconhecida");
        }
        vigia.stop();
        ExecutarDialogo = nullptr;
        EXPECT_TRUE(excecao.isEmpty()) << excecao.toStdString();
        EXPECT_FALSE(tela.isNull()) << "the factory made no screen";
        EXPECT_TRUE(janelas.isEmpty()) << janelas.join("; ").toStdString();
        QStringList ditos = dialogos;
        for (const auto& m : msgs.shown) ditos << m.kind + ": " + m.text;
        EXPECT_EQ(ditos, Esperados(classe)) << ditos.join("\n").toStdString();
        if (tela) {
            tela->close();
            delete tela.data();
        }
        telas::FecharFormularios();
        Processar(20);
    }
}

} // namespace
