// The keyboard habits every screen gets: Enter moves to the next field in an
// entry screen, confirms a dialog with a default button, and opens the main
// menu's entries.
#include "TestApp.h"
#include "platform/Paths.h"
#include "shell/Comum.h"
#include "shell/MenuPrincipal.h"
#include "shell/Teclado.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"
#include "support/ScriptedMessages.h"
#include "support/FabricaTelaTeste.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// Delivers the key press with sendEvent, which returns only after filters and handlers have run,
// so a test can check the result on the next line. No release is sent. Return is the default key;
// passing Key_Enter stands for the keypad's one.
void enter(QWidget* alvo, Qt::Key k = Qt::Key_Return)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(alvo, &e);
}

// Three presses walk the form: a to b, b to gravar, then gravar is clicked. The final count of 1
// also shows that arriving on the button did not click it.
TEST(Teclado, EnterPassaAoProximoCampoEApertaOBotaoComFoco)
{
    test::qtApp();
    QWidget tela;
    auto* l = new QVBoxLayout(&tela);
    auto* a = new QLineEdit(&tela);
    auto* b = new QLineEdit(&tela);
    auto* gravar = new QPushButton("Gravar", &tela);
    int cliques = 0;
    QObject::connect(gravar, &QPushButton::clicked, [&] { ++cliques; });
    for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(gravar)}) l->addWidget(w);
    visual::AplicarVisualCRM(&tela);
    tela.show();
    QApplication::setActiveWindow(&tela);
    a->setFocus();
    enter(a);
    // focusWidget() gives the focus child the window itself remembers, so this check does not need
    // the desktop to have activated the window.
    EXPECT_EQ(tela.focusWidget(), b);
    enter(b, Qt::Key_Enter);
    EXPECT_EQ(tela.focusWidget(), gravar);
    enter(gravar);
    EXPECT_EQ(cliques, 1);
}

TEST(Teclado, EnterConfirmaODialogoComBotaoPadrao)
{
    test::qtApp();
    QDialog d;
    auto* l = new QVBoxLayout(&d);
    auto* campo = new QLineEdit(&d);
    auto* ok = new QPushButton("OK", &d);
    auto* cancelar = new QPushButton("Cancelar", &d);
    l->addWidget(campo);
    l->addWidget(ok);
    l->addWidget(cancelar);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    teclado::DefinirBotaoPadrao(ok);
    visual::AplicarVisualCRM(&d);
    d.show();
    QApplication::setActiveWindow(&d);
    campo->setFocus();
    enter(campo);
    // A new dialog's result is 0 (Rejected) and only ok is connected to accept, so Accepted proves
    // that Enter in the field clicked ok.
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(Teclado, EnterOuEspacoAbremOsNosDoMenu)
{
    test::qtApp();
    QTemporaryDir raiz;
    const QString anterior = paths::installRoot();
    // The install root and ModulosUsuario outlive this test, so both are put back at the end,
    // after the inner block has destroyed the window.
    paths::setInstallRoot(raiz.path());
    test::ScriptedMessages msgs;
    shell::ModulosUsuario = QStringList{"Cadastro de Clientes"};
    {
        shell::TMenuPrincipalForm1 janela(shell::PassosInicio{});
        // Answers the focus question with a fixed yes, so the keys do not depend on the tree
        // really having focus.
        janela.ArvoreTemFoco = [] { return true; };
        QTreeWidget* arvore = janela.TreeView1;
        arvore->setCurrentItem(janela.No(0));
        ASSERT_TRUE(janela.No(0)->isExpanded());
        enter(arvore, Qt::Key_Space);
        EXPECT_FALSE(janela.No(0)->isExpanded());
        enter(arvore);
        EXPECT_TRUE(janela.No(0)->isExpanded());
        // Enter on "Clientes" opens its screen.
        static int criadas = 0;
        // Static so the captureless lambda can reach it; reset because a repeated run in the same
        // process would keep the old count.
        criadas = 0;
        test::FabricaTelaTeste clientes("TCadClientesForm1", [](QWidget* p) { ++criadas; return new QWidget(p); });
        arvore->setCurrentItem(janela.No(1));
        enter(arvore);
        EXPECT_EQ(criadas, 1);
        EXPECT_TRUE(msgs.shown.empty());
        // The dashboard button says its screen is not there yet, with its caption.
        janela.SpeedButton4->click();
        EXPECT_EQ(msgs.last(), QString::fromUtf8("DashBoard\r\n\r\nEsta tela ainda não está disponível."));
    }
    shell::ModulosUsuario.clear();
    paths::setInstallRoot(anterior);
}

} // namespace
