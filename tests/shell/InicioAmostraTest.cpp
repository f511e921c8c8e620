// A start of the sample install as the set-up lays it out reaches the login
// without a single message box.
#include "TestApp.h"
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
#include "support/InstalacaoAmostra.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

class InicioAmostra : public test::InstalacaoAmostra {};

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
