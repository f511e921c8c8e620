// Program entry: the shell's start-up with the real data modules, login and
// update check, and the screens of every subsystem registered.
#include "app/RegistroTelas.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/ScreenInteractions.h"
#include "shell/AplicacaoOrlavo.h"
#include "shell/Inicializacao.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Instancias.h"
#include "slips/banks/DARoBancos.h"
#include "slips/webservice/DARoBoletoWSRegistro.h"

using namespace orlavo;
using namespace orlavo::shell;

int main(int argc, char** argv)
{
    AplicacaoOrlavo app(argc, argv);
    ui::MessageBoxes caixas;
    setMessages(&caixas);
    ui::ScreenInteractions pessoa;
    setInteractions(&pessoa);
    // The slip component's banks and online door, before any screen selects a bank.
    RegistrarBancos();
    RegistrarBoletoWS();

    ConfiguracaoInicio cfg;
    cfg.CriarModulosDados = [] { return CriarModulosDados(); };
    cfg.AvisosDepoisDaJanela = [] { return MD ? MD->TabelasNaoCriadas() : QStringList(); };
    cfg.Passos = PassosReais;
    cfg.RegistrarTelas = RegistrarTelas;
    const int r = ExecutarOrlavo(cfg);
    LiberarModulosDados();
    setInteractions(nullptr);
    setMessages(nullptr);
    return r;
}
