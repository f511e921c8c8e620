// A window narrower in its controls than its caption takes the caption's
// width through its layout, once, and again when the caption grows.
#include "shell/TituloJanela.h"
#include "support/QtTestApp.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orlavo;

TEST(TituloJanela, OLayoutTomaALarguraDoTituloUmaVezEDeNovoQuandoOTituloCresce)
{
    test::qtApp();
    QDialog d;
    d.setWindowTitle(QStringLiteral("Tipo de Impressora"));
    auto* lay = new QVBoxLayout(&d);
    lay->addWidget(new QLabel(QStringLiteral("OK"), &d));
    ASSERT_LT(d.minimumSizeHint().width(), shell::LarguraDoTitulo(&d));

    shell::AcomodarTitulo(&d);
    const int itens = lay->count();
    const int largura = shell::LarguraDoTitulo(&d);
    EXPECT_GE(d.minimumSizeHint().width(), largura);
    EXPECT_GE(d.sizeHint().width(), largura);
    // The width takes no height of its own.
    QDialog sem;
    auto* l2 = new QVBoxLayout(&sem);
    l2->addWidget(new QLabel(QStringLiteral("OK"), &sem));
    EXPECT_EQ(d.sizeHint().height(), sem.sizeHint().height());

    d.setWindowTitle(QStringLiteral("Tipo de Impressora da Estação de Trabalho"));
    shell::AcomodarTitulo(&d);
    EXPECT_EQ(lay->count(), itens);
    EXPECT_GT(shell::LarguraDoTitulo(&d), largura);
    EXPECT_GE(d.minimumSizeHint().width(), shell::LarguraDoTitulo(&d));

    // The caption's text with room for the window's icon and buttons.
    EXPECT_GT(largura, QFontMetrics(d.font()).horizontalAdvance(d.windowTitle().left(18)));
    QWidget semLayout;
    shell::AcomodarTitulo(&semLayout);   // left alone
    EXPECT_EQ(semLayout.layout(), nullptr);
}
