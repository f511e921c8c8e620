#include "support/QtTestApp.h"
#include "shell/DialogosComuns.h"
#include "shell/uVisualCRM.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QRadioButton>
#include <QToolButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

using namespace orlavo;
using namespace orlavo::visual;

namespace {
QApplication& app() { return orlavo::test::qtApp(); }
} // namespace

TEST(VisualCRM, ButtonIconsFollowTheCaptionKeywords)
{
    app();
    struct { const char* legenda; char16_t icone; bool direita; } casos[] = {
        {"&Gravar", 0xE74E, false},
        {"Excluir Vendedores", 0xE75C, false},   // before the generic EXCLUIR row
        {"Próximo", 0xE72A, true},
        {"VISUALIZAR NF", 0xE890, false},
        {"Ok", 0xE73E, false},
        {"OK!", 0, false},                        // "OK" must be the whole caption
        {"Lançar", 0xE73E, false},
        {"Avançar", 0xE72A, true},
        {"Sem palavra", 0, false},
    };
    for (const auto& c : casos) {
        QPushButton b(QString::fromUtf8(c.legenda));
        EXPECT_EQ(AplicarIconeBotao(&b), c.icone) << c.legenda;
        if (c.icone) EXPECT_EQ(b.layoutDirection() == Qt::RightToLeft, c.direita) << c.legenda;
    }
    // The hint is looked up when the caption gives nothing.
    QPushButton dica("");
    dica.setToolTip("  Imprimir ");
    EXPECT_EQ(AplicarIconeBotao(&dica), 0xE749);
}

// Check boxes and radio buttons used to get icons (and the buttons' font) from
// captions such as "Gravar".
TEST(VisualCRM, IconesSoEmBotoesDeComando)
{
    app();
    QWidget form;
    form.setFont(QFont("Courier", 14));
    auto* push = new QPushButton("Gravar", &form);
    auto* tool = new QToolButton(&form);
    tool->setText("Excluir");
    auto* check = new QCheckBox("Gravar automaticamente", &form);
    auto* radio = new QRadioButton("Excluir inativos", &form);
    AplicarVisualCRM(&form);
    EXPECT_EQ(push->property("orlavoIcone").toInt(), 0xE74E);
    EXPECT_EQ(tool->property("orlavoIcone").toInt(), 0xE74D);
    EXPECT_EQ(push->font().family(), "Tahoma");
    EXPECT_EQ(tool->font().pointSize(), 8);
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(check), static_cast<QAbstractButton*>(radio)}) {
        EXPECT_FALSE(b->property("orlavoIcone").isValid()) << b->text().toStdString();
        EXPECT_TRUE(b->icon().isNull()) << b->text().toStdString();
        EXPECT_EQ(b->font().pointSize(), 14) << b->text().toStdString();
        EXPECT_EQ(AplicarIconeBotao(b), 0) << b->text().toStdString();
    }
}

TEST(VisualCRM, PaletteMapping)
{
    app();
    EXPECT_EQ(MapearCorPaleta(QColor(0x20, 0x20, 0x20)), CorSuperficieEscura);
    EXPECT_EQ(MapearCorPaleta(QColor(250, 250, 250)), CorFundoJanela);
    EXPECT_EQ(MapearCorPaleta(QColor(128, 128, 128)), CorSuperficie);
    EXPECT_EQ(MapearCorPaleta(QColor(255, 255, 0)), QColor(255, 255, 0));   // yellow kept
    EXPECT_EQ(MapearCorPaleta(QColor(0, 0, 0)), QColor(0, 0, 0));
    EXPECT_EQ(MapearCorPaleta(QColor(255, 255, 255)), QColor(255, 255, 255));

    // A dark panel turns to the dark surface and its default black text white.
    QWidget form;
    auto* panel = new QFrame(&form);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(p);
    AplicarVisualCRM(&form);
    EXPECT_EQ(panel->palette().color(QPalette::Window), CorSuperficieEscura);
    EXPECT_EQ(panel->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(form.palette().color(QPalette::Window), CorFundoJanela);

    // A black form keeps its colour.
    QWidget preto;
    QPalette pp = preto.palette();
    pp.setColor(QPalette::Window, Qt::black);
    preto.setPalette(pp);
    AplicarVisualCRM(&preto);
    EXPECT_EQ(preto.palette().color(QPalette::Window), QColor(Qt::black));
    AplicarVisualCRM(nullptr);
}

TEST(SharedDialogs, PeriodReturnsBlankMasksAndTheBlinkingLabelRules)
{
    app();
    shell::TPeriodoForm1 periodo;
    QTimer::singleShot(0, &periodo, [&] { periodo.BitBtn1->click(); });
    periodo.exec();
    EXPECT_EQ(periodo.Texto1(), "  /  /    ");
    EXPECT_EQ(periodo.Texto2(), "  /  /    ");

    QWidget host;
    shell::TQelBlkLabel label(&host);
    ASSERT_NE(label.Timer(), nullptr);
    EXPECT_EQ(label.Timer()->interval(), 250);
    QTimer* antes = label.Timer();
    label.SetBlinkRate(250);                   // unchanged: same timer
    EXPECT_EQ(label.Timer(), antes);
    label.SetBlinkRate(500);
    EXPECT_EQ(label.Timer()->interval(), 500);
    label.setVisible(false);
    label.SetBlinkOn(false);                  // switching off makes it visible
    EXPECT_EQ(label.Timer(), nullptr);
    EXPECT_FALSE(label.isHidden());
}

TEST(SharedDialogs, PleaseWaitStaysOnTopAndClearsItsGlobal)
{
    app();
    auto* w = shell::MostrarMensagemEspera();
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(shell::MensagemEsperaForm1.data(), w);
    shell::FecharMensagemEspera();
    EXPECT_TRUE(shell::MensagemEsperaForm1.isNull());
}

// Nothing ticks on a screen nobody sees: the blinking label and the
// please-wait spinner run their timers only while their window is shown.
TEST(SharedDialogs, TimersSoCorremComATelaVisivel)
{
    app();
    QWidget host;
    shell::TQelBlkLabel label(&host);
    EXPECT_FALSE(label.Timer()->isActive());   // never shown: nothing runs
    host.show();
    EXPECT_TRUE(label.Timer()->isActive());
    host.hide();
    // The next tick finds the screen hidden and stops the timer.
    for (int i = 0; i < 200 && label.Timer()->isActive(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(label.Timer()->isActive());
    EXPECT_FALSE(label.isHidden());
    host.show();
    EXPECT_TRUE(label.Timer()->isActive());   // blinks again with its screen
    host.hide();

    auto* espera = shell::MostrarMensagemEspera();
    EXPECT_TRUE(espera->Timer()->isActive());
    espera->hide();
    EXPECT_FALSE(espera->Timer()->isActive());
    espera->show();
    EXPECT_TRUE(espera->Timer()->isActive());
    shell::FecharMensagemEspera();
}

// A screen hidden inside a window that stays shown (the work area showing
// another group of screens) is hidden too: its blinking label stops at once
// and blinks again when the screen comes back. Hidden while the label is in
// its dark half, the next tick stops the timer and leaves the label shown.
TEST(SharedDialogs, PiscaParaComATelaEscondidaDentroDaJanelaVisivel)
{
    app();
    QWidget janela;
    auto* tela = new QWidget(&janela);
    auto* painel = new QWidget(tela);
    auto* label = new shell::TQelBlkLabel(painel);
    janela.show();
    ASSERT_TRUE(label->Timer()->isActive());

    tela->hide();
    EXPECT_TRUE(janela.isVisible());
    EXPECT_FALSE(label->Timer()->isActive());
    EXPECT_FALSE(label->isHidden());
    tela->show();
    EXPECT_TRUE(label->Timer()->isActive());

    label->setVisible(false);   // the dark half of a blink
    tela->hide();
    ASSERT_TRUE(QMetaObject::invokeMethod(label->Timer(), "timeout"));   // the next tick
    EXPECT_FALSE(label->Timer()->isActive());
    EXPECT_FALSE(label->isHidden());
    tela->show();
    EXPECT_TRUE(label->Timer()->isActive());
    EXPECT_TRUE(label->isVisible());

    // A label created on a screen already hidden does not start.
    tela->hide();
    auto* outro = new shell::TQelBlkLabel(painel);
    EXPECT_FALSE(outro->Timer()->isActive());
    tela->show();
    EXPECT_TRUE(outro->Timer()->isActive());
}

TEST(VisualCRM, DisabledOptionsKeepTheirGreyedText)
{
    orlavo::test::qtApp();
    QWidget tela;
    auto* grupo = new QGroupBox(&tela);
    auto* ativa = new QRadioButton("Cadastro de Fornos", grupo);
    auto* inativa = new QRadioButton("Ajustar Qtde de Fornos", grupo);
    inativa->setEnabled(false);
    orlavo::visual::AplicarVisualCRM(&tela);
    const QColor normal = ativa->palette().color(QPalette::Active, QPalette::WindowText);
    const QColor apagada = inativa->palette().color(QPalette::Disabled, QPalette::WindowText);
    EXPECT_NE(normal, apagada);
    EXPECT_EQ(apagada, QColor(120, 120, 120));
}
