// A screen embedded in a work area takes the room it gets: it keeps its own
// size where that fits, shrinks with its layout, and scrolls only when it
// cannot shrink into the room; a toolbar laid out by the wrapping row keeps
// every caption whole at any width.
#include "TestApp.h"
#include "shell/AcomodarTela.h"
#include "shell/LayoutFluxo.h"
#include "shell/Telas.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// A work area of the given size, shown.
struct Area {
    explicit Area(QSize tamanho) : app((test::qtApp(), true))
    {
        janela.resize(tamanho);
        janela.show();
        QApplication::processEvents();
    }
    bool app;
    QWidget janela;
};

// A screen with a layout whose minimum is a fixed block of `minimo`.
QWidget* telaComLayout(QSize minimo, QSize propria)
{
    auto* tela = new QWidget;
    tela->setObjectName("TelaTeste");
    auto* l = new QVBoxLayout(tela);
    l->setContentsMargins(0, 0, 0, 0);
    auto* bloco = new QWidget(tela);
    bloco->setMinimumSize(minimo);
    l->addWidget(bloco);
    tela->resize(propria);
    return tela;
}

TEST(AcomodarTela, TelaQueCabeMantemSeuTamanhoNaPosicao)
{
    Area a({1000, 700});
    QWidget* tela = telaComLayout({200, 100}, {600, 400});
    telas::Embutir(tela, &a.janela, 15, 15);
    EXPECT_EQ(tela->parentWidget(), &a.janela);
    EXPECT_EQ(tela->geometry(), QRect(15, 15, 600, 400));
    EXPECT_EQ(telas::RolagemDe(tela), nullptr);
}

// The customer register's case: a screen larger than the work area used to
// be centred off its left and top edges, losing its title and its "X".
TEST(AcomodarTela, TelaMaiorQueOPainelEncolheAteOEspacoENaoSaiDele)
{
    struct Caso {
        const char* nome;
        QSize painel, propria, minimo;
        int desconto;
    };
    const Caso casos[] = {
        {"mais larga", {1000, 738}, {1100, 700}, {700, 500}, 60},
        {"mais alta", {1086, 706}, {900, 760}, {700, 500}, 60},
        {"maior nos dois sentidos", {1000, 600}, {1303, 900}, {400, 300}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Area a(c.painel);
        QWidget* tela = telaComLayout(c.minimo, c.propria);
        telas::EmbutirCentralizado(tela, &a.janela, c.desconto);
        EXPECT_TRUE(a.janela.rect().contains(tela->geometry())) << tela->x() << "," << tela->y();
        EXPECT_EQ(tela->width(), std::min(c.propria.width(), c.painel.width()));
        EXPECT_EQ(tela->height(), std::min(c.propria.height(), c.painel.height()));
        EXPECT_EQ(telas::RolagemDe(tela), nullptr);
        delete tela;
    }
}

TEST(AcomodarTela, TelaQueNaoEncolheNoEspacoRolaEAsBarrasAparecem)
{
    Area a({1000, 600});
    QWidget* tela = telaComLayout({1200, 800}, {1200, 800});
    telas::Embutir(tela, &a.janela, 5, 5);
    QApplication::processEvents();
    auto* area = qobject_cast<QScrollArea*>(telas::RolagemDe(tela));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->parentWidget(), &a.janela);
    EXPECT_EQ(area->geometry(), QRect(5, 5, 995, 595));
    EXPECT_EQ(area->objectName(), "TelaTeste_Rolagem");
    EXPECT_GE(tela->width(), 1200);
    EXPECT_GE(tela->height(), 800);
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
}

// A screen placed by fixed geometry (no layout) cannot shrink below where
// its widgets end: filling a smaller room, it scrolls to its last button.
TEST(AcomodarTela, TelaSemLayoutMaiorQueOEspacoRolaComSeuTamanho)
{
    Area a({800, 600});
    auto* tela = new QWidget;
    tela->resize(900, 500);
    (new QPushButton("OK", tela))->setGeometry(820, 450, 75, 25);
    telas::EmbutirPreenchendo(tela, &a.janela);
    auto* area = qobject_cast<QScrollArea*>(telas::RolagemDe(tela));
    ASSERT_NE(area, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(tela->size(), QSize(895, 600));
    EXPECT_EQ(area->geometry(), a.janela.rect());
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
}

// A screen headed by its title bar (caption and close button) that must
// scroll keeps the title bar above the scrolled part: the close button stays
// in the room whatever the scroll position, closes the screen, and goes with
// it.
TEST(AcomodarTela, TituloEFecharFicamForaDaAreaRolada)
{
    Area a({600, 400});
    auto* tela = new QWidget;
    tela->setObjectName("TelaTeste");
    tela->setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(tela);
    auto* titulo = new QWidget(tela);
    titulo->setObjectName("Panel0");
    titulo->setFixedHeight(24);
    auto* fechar = new QPushButton("X", titulo);
    QObject::connect(fechar, &QPushButton::clicked, tela, &QWidget::close);
    l->addWidget(titulo);
    auto* bloco = new QWidget(tela);
    bloco->setMinimumSize(900, 700);
    l->addWidget(bloco);
    telas::EmbutirPreenchendo(tela, &a.janela);
    QApplication::processEvents();
    auto* area = qobject_cast<QScrollArea*>(telas::RolagemDe(tela));
    ASSERT_NE(area, nullptr);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    for (QWidget* w = fechar; w && w != &a.janela; w = w->parentWidget()) EXPECT_NE(w, area);
    const QRect g(fechar->mapTo(&a.janela, QPoint(0, 0)), fechar->size());
    EXPECT_TRUE(a.janela.rect().contains(g));
    EXPECT_TRUE(fechar->isVisible());
    EXPECT_TRUE(area->geometry().top() >= titulo->geometry().bottom());
    QPointer<QWidget> moldura = titulo->parentWidget();
    fechar->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // the screen
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // then its frame
    EXPECT_FALSE(moldura);
}

// The scroll area is shown and hidden with its screen (the control panel
// hides the order entry while another screen is shown) and goes with it.
TEST(AcomodarTela, AreaDeRolagemSegueATelaAoEsconderMostrarEFechar)
{
    Area a({600, 400});
    QWidget* tela = telaComLayout({900, 300}, {900, 300});
    tela->setAttribute(Qt::WA_DeleteOnClose);
    telas::EmbutirPreenchendo(tela, &a.janela);
    QPointer<QWidget> area = telas::RolagemDe(tela);
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->isVisible());
    tela->hide();
    EXPECT_FALSE(area->isVisible());
    tela->setVisible(true);
    EXPECT_TRUE(area->isVisible());
    EXPECT_TRUE(tela->isVisible());
    tela->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // the screen
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // then its scroll area
    EXPECT_FALSE(area);
}

// A screen that fills its panel keeps filling it when the panel changes size
// (the control panel, opened as the side menu closes).
TEST(AcomodarTela, TelaQuePreencheSegueOTamanhoDoPainel)
{
    Area a({1000, 700});
    QWidget* tela = telaComLayout({300, 200}, {100, 100});
    telas::EmbutirPreenchendo(tela, &a.janela);
    EXPECT_EQ(tela->geometry(), QRect(0, 0, 1000, 700));
    a.janela.resize(1217, 738);
    QApplication::processEvents();
    EXPECT_EQ(tela->geometry(), QRect(0, 0, 1217, 738));
}

// A panel not shown yet has no size to fit in: the screen keeps its own
// size at the position, with no scroll area.
TEST(AcomodarTela, PainelAindaNaoMostradoNaoEncolheNemRola)
{
    test::qtApp();
    QWidget painel;
    painel.resize(300, 200);
    QWidget* tela = telaComLayout({500, 400}, {600, 450});
    telas::Embutir(tela, &painel, 5, 5);
    EXPECT_EQ(tela->parentWidget(), &painel);
    EXPECT_EQ(tela->geometry(), QRect(5, 5, 600, 450));
    EXPECT_EQ(telas::RolagemDe(tela), nullptr);
}

// The wrapping row: every button keeps the width its caption needs by its
// font, at every width, going on to new rows where the width runs out; the
// row asks for one line's width and needs only its widest button.
TEST(LayoutFluxo, BotoesMantemALarguraDaLegendaEmQualquerLargura)
{
    test::qtApp();
    QWidget barra;
    auto* fluxo = new shell::LayoutFluxo(&barra);
    fluxo->setContentsMargins(0, 0, 0, 0);
    fluxo->setSpacing(6);
    QList<QPushButton*> botoes;
    for (const char* legenda : {"Localizar", "Cancelar Pedido", "Trocar Vendedor", "Reimprimir Pedido",
                                "Número PD Compra", "Reprocessar Pedido"})
        fluxo->addWidget(botoes.emplace_back(new QPushButton(QString::fromUtf8(legenda), &barra)));
    int umaLinha = 0, maisLarga = 0;
    for (QPushButton* b : botoes) {
        umaLinha += b->sizeHint().width();
        maisLarga = std::max(maisLarga, b->sizeHint().width());
    }
    umaLinha += 6 * (int(botoes.size()) - 1);
    EXPECT_EQ(fluxo->sizeHint().width(), umaLinha);
    EXPECT_EQ(fluxo->minimumSize().width(), maisLarga);
    const int alturaLinha = botoes.front()->sizeHint().height();
    barra.show();
    for (int largura = maisLarga; largura <= umaLinha + 40; largura += 37) {
        SCOPED_TRACE(largura);
        const int altura = fluxo->heightForWidth(largura);
        barra.resize(largura, altura);
        fluxo->setGeometry(barra.rect());
        int linhas = 0, topoAnterior = -1;
        for (QPushButton* b : botoes) {
            EXPECT_EQ(b->width(), b->sizeHint().width()) << b->text().toStdString();
            EXPECT_TRUE(barra.rect().contains(b->geometry())) << b->text().toStdString();
            if (b->y() != topoAnterior) ++linhas, topoAnterior = b->y();
        }
        EXPECT_EQ(altura, linhas * alturaLinha + (linhas - 1) * 6);
        if (largura >= umaLinha) EXPECT_EQ(linhas, 1);
    }
    // A hidden button takes no room.
    botoes.back()->hide();
    EXPECT_EQ(fluxo->sizeHint().width(), umaLinha - botoes.back()->sizeHint().width() - 6);
}

} // namespace
