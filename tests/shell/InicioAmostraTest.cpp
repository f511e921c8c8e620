// A start of the sample install as the set-up lays it out: the three
// databases from every schema file in the set-up's order, the two
// configuration files, no file store configured. It reaches the login
// without a single message box.
#include "TestApp.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "db/Query.h"
#include "platform/ui/TextReport.h"
#include "platform/ui/TextReportCapture.h"
#include "shell/CadVendedores.h"
#include "shell/Comum.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/Inicializacao.h"
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Instancias.h"
#include "shell/Telas.h"
#include "support/DbFixture.h"
#include "support/SchemaFiles.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

class InicioAmostra : public test::DbFixture {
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
        delete MenuPrincipalForm1.data();
        LiberarModulosDados();
        if (!urlAnterior_.isEmpty()) qputenv("ORLAVO_COMPLEMENTOSURL", urlAnterior_);
        paths::setInstallRoot(anteriorRaiz_);
        paths::setVeskRoot(anteriorVesk_);
    }

    QString raiz_, vesk_, anteriorRaiz_, anteriorVesk_;
    QByteArray urlAnterior_;
};

TEST_F(InicioAmostra, ChegaAoLoginSemNenhumaCaixaDeMensagem)
{
    test::ScriptedMessages msgs;
    bool pediuLogin = false;
    std::vector<test::ScriptedMessages::Shown> antesDoLogin;
    ConfiguracaoInicio cfg;
    cfg.caminhoPrograma = CaminhoOficialPrograma();
    cfg.CriarModulosDados = [] { return CriarModulosDados(); };
    cfg.Passos = [&] {
        PassosInicio p = PassosReais();
        // The login window is answered with the sample user.
        p.MostrarLogin = [&](QWidget*) {
            pediuLogin = true;
            antesDoLogin = msgs.shown;
            return std::pair<QString, QString>{"admin", "admin"};
        };
        return p;
    };
    cfg.executarLaco = false;
    EXPECT_EQ(ExecutarOrlavo(cfg), 0);
    EXPECT_TRUE(pediuLogin);
    EXPECT_TRUE(antesDoLogin.empty()) << (antesDoLogin.empty() ? "" : antesDoLogin[0].text.toStdString());
    // The sample user logs in and the default company shows: nothing else was said.
    EXPECT_TRUE(msgs.shown.empty()) << (msgs.shown.empty() ? "" : msgs.shown[0].text.toStdString());
    EXPECT_EQ(UsuarioLogado, "admin");
    ASSERT_NE(MD, nullptr);
    EXPECT_TRUE(MD->ZConnection1->Connected());
    ASSERT_NE(MD_Vesk, nullptr);
    EXPECT_TRUE(MD_Vesk->FDConnection1->Connected());

    // Every built register has sample rows to show.
    for (const char* tabela : {"CadVendedoresTovaldine", "CadAtendentes", "CadRepresentantesTovaldine",
                               "CadTabPacotesTovaldine", "CadFornos", "CadClientes", "CadClientesDetTovaldine",
                               "CadGrupos", "CadUnidades", "CadProdutos", "CadProdutosLancTV"}) {
        db::Query q(MD->ZConnection1.get());
        q.SQL().Add(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(tabela));
        q.Open();
        EXPECT_GT(q.FieldByName("N").AsInteger(), 0) << tabela;
    }

    // The seller printout runs on the sample and lists the sellers' customers.
    ui::CapturaRelatorios captura;
    Reabrir(*MD->QyCadVendedores, "SELECT * FROM CadVendedoresTovaldine ORDER BY VENDEDOR");
    ui::TextReport rd;
    rd.TamanhoQteLinhas = 70;
    rd.TamanhoQteColunas = 83;
    rd.OpcoesPreview.Preview = true;
    rd.Abrir();
    ImprimirClientesVendedores(rd, true);
    rd.Fechar();
    ASSERT_EQ(captura.visualizados.size(), 1u);
    const QString texto = captura.visualizados[0].Texto();
    EXPECT_TRUE(texto.contains("Vendedor: ANA PAULA SOUZA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("PADARIA PAO DOURADO LTDA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("SR. JOAO"));
    EXPECT_TRUE(msgs.shown.empty()) << (msgs.shown.empty() ? "" : msgs.shown[0].text.toStdString());
}

} // namespace
