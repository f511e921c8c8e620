// The update-history prompt cannot be closed while its shown box is empty.
#include "customers/CadClientesHistorico.h"
#include "support/QtTestApp.h"

#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace orlavo::clientes;

namespace {
// Opens the history prompt in both of its modes, confirms it first with blanks only and then with
// a text, and checks that only the second closes it.
QApplication& app() { return orlavo::test::qtApp(); }
} // namespace

TEST(CadClientesHistorico, NaoFechaComACaixaVazia)
{
    app();
    const struct { bool inativacao; const char* mensagem; } casos[] = {
        {false, "É necessário preencher o nome de quem informou esses dados para você"},
        {true, "É necessário preencher o motivo da inativação"},
    };
    for (const auto& c : casos) {
        // A new recorder for each case, so the list compared below holds this case's message and
        // nothing from the one before.
        orlavo::test::ScriptedMessages msgs;
        TCadClientesHistoricoForm1 dlg(c.inativacao);
        dlg.show();
        // Blanks alone count as empty, so the prompt stays open and asks for the text its mode
        // needs.
        dlg.Caixa()->setText("   ");
        dlg.SpeedButton2Click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(c.mensagem)});
        dlg.Caixa()->setText("JOSE");
        dlg.SpeedButton2Click();
        EXPECT_FALSE(dlg.isVisible());
        // The answer can still be read after the prompt has closed.
        EXPECT_EQ(dlg.Texto(), "JOSE");
    }
}
