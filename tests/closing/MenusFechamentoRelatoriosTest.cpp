// The closing and reports menus: options by module, placement of the opened
// screen in the work area, "Acesso negado!", and freeing what they opened.
#include "closing/MenusFechamentoRelatorios.h"
#include "shell/Comum.h"
#include "shell/Telas.h"
#include "support/FabricaTelaTeste.h"
#include "support/QtTestApp.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::closing;
using namespace orlavo::test;

namespace {

class MenusTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        qtApp();
        painelDono = std::make_unique<QWidget>();
        painelDono->resize(900, 700);
        // Every screen the two menus open is a stand-in here, whatever an
        // earlier test registered (the fixture's guard puts those back).
        for (const char* classe : {"TBaixaPedidosForm1", "TComissaoRepresentantesTovaldineForm1", "TRelatComissoesForm1",
                                   "TBalancoAtendentesForm1", "TMenuRelatProdutosTovaldineForm1",
                                   "TMenuRelatCliAtivosInativosForm1", "TBalancoVendedoresForm1", "TRelatCliDebitosForm1",
                                   "TRelatPosComodatosForm1"})
            telas::RegistrarFabrica(classe, [this](QWidget* p) {
                auto* w = new QWidget(p);
                w->resize(400, 300);
                ++criadas;
                return w;
            });
        shell::ModulosUsuario.clear();
    }
    void TearDown() override { shell::ModulosUsuario.clear(); }

    FabricasTelasTeste fabricas;
    std::unique_ptr<QWidget> painelDono;
    QWidget* painel() { return painelDono.get(); }
    int criadas = 0;
    ScriptedMessages msgs;
};

TEST_F(MenusTeste, FechamentoHabilitaPorModuloEPosicionaAbaixo)
{
    shell::ModulosUsuario = QStringList{"Comissão de Representantes"};
    auto* menu = new TMenuFechamentoTovaldineForm1(painel());
    menu->resize(330, 150);
    EXPECT_FALSE(menu->Opcoes[0]->isEnabled());   // Baixa de Pedidos
    ASSERT_TRUE(menu->Opcoes[1]->isEnabled());
    menu->SpeedButton1Click();                     // nothing ticked
    EXPECT_EQ(criadas, 0);
    menu->Opcoes[1]->setChecked(true);
    menu->SpeedButton1Click();
    ASSERT_EQ(menu->TelasAbertas().size(), 1);
    QWidget* tela = menu->TelasAbertas()[0];
    // Below the menu, 30 pixels apart, down to the work area's foot.
    EXPECT_EQ(tela->pos(), QPoint(15, menu->height() + 30));
    EXPECT_EQ(tela->height(), 700 - menu->height() - 45);
    EXPECT_FALSE(menu->isEnabled());
    delete tela;
    EXPECT_TRUE(menu->isEnabled());
    delete menu;
}

TEST_F(MenusTeste, RelatoriosNegaProdutosSemModuloEAbreComissoesAoLado)
{
    auto* menu = new TMenuRelatoriosTovaldineForm1(painel());
    menu->move(15, 15);
    menu->resize(330, 260);
    ASSERT_EQ(menu->Opcoes.size(), 7);
    menu->Opcoes[0]->setChecked(true);
    menu->SpeedButton1Click();
    EXPECT_EQ(msgs.last(), "Acesso negado!");
    EXPECT_EQ(criadas, 0);
    menu->Opcoes[6]->setChecked(true);
    menu->SpeedButton1Click();
    ASSERT_EQ(menu->TelasAbertas().size(), 1);
    EXPECT_EQ(menu->TelasAbertas()[0]->pos(), QPoint(330 + 25, 15));
    delete menu->TelasAbertas()[0];
    // The debtors' report is built: its option opens its screen.
    menu->Opcoes[3]->setChecked(true);
    menu->SpeedButton1Click();
    ASSERT_EQ(menu->TelasAbertas().size(), 1);
    EXPECT_EQ(criadas, 2);
    delete menu->TelasAbertas()[0];
    {
        // A report whose screen is not registered says so.
        FabricaTelaTeste semTela("TRelatCliDebitosForm1", {});
        menu->SpeedButton1Click();
        EXPECT_EQ(msgs.last(), "Relatório de Clientes em Débito\r\n\r\nEsta tela ainda não está disponível.");
        EXPECT_EQ(criadas, 2);
    }
    // Closing the menu frees the screen it still has open.
    menu->Opcoes[5]->setChecked(true);
    menu->SpeedButton1Click();
    QPointer<QWidget> aberta = menu->TelasAbertas().value(0);
    ASSERT_TRUE(aberta);
    menu->close();
    EXPECT_FALSE(aberta);
    delete menu;
}

// A right withdrawn while the menu was open used to open its screen still.
TEST_F(MenusTeste, DireitoRetiradoComOMenuAbertoNegaOAcessoEOMenuVoltaSemAOpcao)
{
    shell::ModulosUsuario = QStringList{"Comissão de Representantes"};
    auto* menu = new TMenuFechamentoTovaldineForm1(painel());
    ASSERT_TRUE(menu->Opcoes[1]->isEnabled());
    menu->Opcoes[1]->setChecked(true);
    shell::ModulosUsuario.clear();
    menu->SpeedButton1Click();
    EXPECT_EQ(msgs.texts(), QStringList{"Acesso negado!"});
    EXPECT_EQ(criadas, 0);
    EXPECT_TRUE(menu->isEnabled());

    shell::ModulosUsuario = QStringList{"Comissão de Representantes"};
    menu->SpeedButton1Click();
    ASSERT_EQ(menu->TelasAbertas().size(), 1);
    shell::ModulosUsuario = QStringList{"Baixa de Pedidos"};
    delete menu->TelasAbertas()[0];
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(menu->Opcoes[0]->isEnabled());
    EXPECT_FALSE(menu->Opcoes[1]->isEnabled());
    delete menu;
}

} // namespace

namespace {

// The menu used to be sized for a fixed height per option, which the layout
// squeezed to an empty strip: it now takes what its options need.
TEST_F(MenusTeste, MenuTemAAlturaQueSuasOpcoesPedemESeMostraInteiro)
{
    auto* menu = new TMenuFechamentoTovaldineForm1(painel());
    menu->show();
    QApplication::processEvents();
    ASSERT_FALSE(menu->Opcoes.isEmpty());
    EXPECT_GE(menu->height(), menu->minimumSizeHint().height());
    for (QRadioButton* r : menu->Opcoes) {
        EXPECT_GE(r->height(), r->minimumSizeHint().height()) << r->text().toStdString();
        const QRect noMenu(r->mapTo(menu, QPoint(0, 0)), r->size());
        EXPECT_TRUE(menu->rect().contains(noMenu)) << r->text().toStdString();
    }
    delete menu;
}

} // namespace
