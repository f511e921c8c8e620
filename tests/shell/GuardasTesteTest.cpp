// The test guards of the screen factories give back, when they go, the
// factories they found: the one a class had, none where it had none. A
// binary with the test application sees no printer until a test arranges one.
#include "shell/Telas.h"
#include "support/FabricaTelaTeste.h"
#include "support/ImpressorasTeste.h"
#include "support/QtTestApp.h"

#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// The object name of a new screen of the class ("" when none is made).
QString Feita(const QString& classe)
{
    std::unique_ptr<QWidget> w(telas::Criar(classe));
    return w ? w->objectName() : QString();
}

telas::Fabrica Nomeada(const QString& nome)
{
    return [nome](QWidget* p) {
        auto* w = new QWidget(p);
        w->setObjectName(nome);
        return w;
    };
}

TEST(GuardasTelas, UmaFabricaVoltaAQueEstavaOuANenhuma)
{
    test::qtApp();
    test::FabricaTelaTeste fora("TGuardaTesteForm1", Nomeada("fora"));
    {
        test::FabricaTelaTeste dentro("TGuardaTesteForm1", Nomeada("dentro"));
        EXPECT_EQ(Feita("TGuardaTesteForm1"), "dentro");
        {
            test::FabricaTelaTeste nenhuma("TGuardaTesteForm1", {});
            EXPECT_FALSE(telas::TemFabrica("TGuardaTesteForm1"));
        }
        EXPECT_EQ(Feita("TGuardaTesteForm1"), "dentro");
    }
    EXPECT_EQ(Feita("TGuardaTesteForm1"), "fora");
    {
        test::FabricaTelaTeste nova("TGuardaNovaForm1", Nomeada("nova"));
        EXPECT_TRUE(telas::TemFabrica("TGuardaNovaForm1"));
    }
    EXPECT_FALSE(telas::TemFabrica("TGuardaNovaForm1"));
}

TEST(GuardasTelas, TodasAsFabricasVoltamComoEstavam)
{
    test::qtApp();
    test::FabricaTelaTeste antes("TGuardaTesteForm1", Nomeada("antes"));
    const QStringList classes = telas::Fabricas();
    {
        test::FabricasTelasTeste todas;
        telas::RegistrarFabrica("TGuardaTesteForm1", Nomeada("trocada"));
        telas::RegistrarFabrica("TGuardaNovaForm1", Nomeada("nova"));
        EXPECT_EQ(Feita("TGuardaTesteForm1"), "trocada");
    }
    EXPECT_EQ(telas::Fabricas(), classes);
    EXPECT_EQ(Feita("TGuardaTesteForm1"), "antes");
}

TEST(ImpressorasTeste, NenhumaAteUmTesteArranjarEDepoisNenhumaDeNovo)
{
    test::qtApp();
    EXPECT_TRUE(ui::ImpressorasDisponiveis().impressoras.isEmpty());
    EXPECT_TRUE(ui::ImpressorasDisponiveis().padrao.isEmpty());
    {
        test::ImpressorasTeste fila(test::ImpressorasTeste::Fila("Epson LX-300"));
        ASSERT_EQ(ui::ImpressorasDisponiveis().impressoras.size(), 1);
        EXPECT_EQ(ui::ImpressorasDisponiveis().Escolher({})->nome, "Epson LX-300");
        EXPECT_EQ(ui::ImpressorasDisponiveis().Escolher("Outra"), nullptr);
    }
    EXPECT_TRUE(ui::ImpressorasDisponiveis().impressoras.isEmpty());
}

} // namespace
