// Qt's own texts in Portuguese once the translations are loaded.
#include "platform/ui/Traducoes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(TraducoesQt, BotoesPadraoEmPortugues)
{
    static int argc = 1;
    static char nome[] = "test_platform";
    static char* argv[] = {nome, nullptr};
    if (!qApp) new QApplication(argc, argv);
    ASSERT_TRUE(orlavo::ui::CarregarTraducoesQt()) << orlavo::ui::PastaTraducoesQt().toStdString();
    EXPECT_TRUE(orlavo::ui::CarregarTraducoesQt());   // once is enough
    QMessageBox caixa;
    caixa.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(caixa.button(QMessageBox::Cancel)->text().remove('&'), "Cancelar");
}

} // namespace
