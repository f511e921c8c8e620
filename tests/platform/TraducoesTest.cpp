// Qt's own texts in Portuguese once the translations are loaded.
#include "platform/ui/Traducoes.h"
#include "support/QtTestApp.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(TraducoesQt, BotoesPadraoEmPortugues)
{
    orlavo::test::qtApp();
    ASSERT_TRUE(orlavo::ui::CarregarTraducoesQt()) << orlavo::ui::PastaTraducoesQt().toStdString();
    EXPECT_TRUE(orlavo::ui::CarregarTraducoesQt());   // once is enough
    QMessageBox caixa;
    caixa.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(caixa.button(QMessageBox::Cancel)->text().remove('&'), "Cancelar");
}

} // namespace
