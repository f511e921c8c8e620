// Where the control panel shows its screens: one group at a time in the work
// area, never two overlapping, nothing over the button column, the order
// entry hidden while another screen is shown, and what was shown before a
// screen (modal or not) shown again when it closes. Screens are stand-ins of
// a fixed size with a caption and an "X", so their placement is known.
#include "TestApp.h"
#include "shell/Comum.h"
#include "shell/PainelCtrl.h"
#include "shell/Telas.h"
#include "support/FabricaTelaTeste.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

// Drives the control panel through its own buttons and compares what its work area shows after
// each step. Test factories replace the real screen classes, so Abrir runs its normal path but
// receives simple widgets known by object name. The step tables name the expected screens;
// visiveis reads the actual ones and verificarDisposicao checks their geometry. Closed widgets are
// deleted through deferred events, and no event loop runs between the steps, so the tests flush
// those events by hand before they look at the result.
void processarExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A screen of at least 420×320 with a caption strip and its "X".
QWidget* telaTeste(QWidget* pai, const QString& nome)
{
    auto* w = new QWidget(pai);
    // The object name is the identity of the screen in these tests: visiveis lists it and the
    // fixture's tela searches by it.
    w->setObjectName(nome);
    auto* l = new QHBoxLayout(w);
    l->addWidget(new QLabel(" " + nome, w), 1);
    auto* x = new QPushButton("X", w);
    l->addWidget(x);
    QObject::connect(x, &QPushButton::clicked, w, &QWidget::close);
    w->setMinimumSize(420, 320);
    w->resize(420, 320);
    return w;
}

// The screens the work area shows, by name, in child order.
QStringList visiveis(const TPainelCtrlTovaldineForm1& p)
{
    QStringList out;
    // isHidden looks at the widget's own state, while isVisible would also be false whenever a
    // parent is not shown.
    for (QObject* o : p.Panel1->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden()) out << w->objectName();
    return out;
}

// No two shown screens overlap, and none reaches the button column.
void verificarDisposicao(TPainelCtrlTovaldineForm1& p, const std::string& onde)
{
    SCOPED_TRACE(onde);
    QList<QWidget*> telas;
    for (QObject* o : p.Panel1->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden()) telas << w;
    // Work area and button column are both converted to the panel's coordinates, as rectangles
    // relative to different parents cannot be compared.
    const QRect area(p.Panel1->mapTo(&p, QPoint(0, 0)), p.Panel1->size());
    const QRect coluna(p.SplitView1->mapTo(&p, QPoint(0, 0)), p.SplitView1->size());
    for (int i = 0; i < telas.size(); ++i) {
        // Only the part inside the work area counts: a child is clipped by its parent, so whatever
        // reaches beyond it is not seen and cannot cover the buttons.
        const QRect r = QRect(telas[i]->mapTo(&p, QPoint(0, 0)), telas[i]->size()).intersected(area);
        if (!p.SplitView1->isHidden()) {
            EXPECT_FALSE(r.intersects(coluna)) << telas[i]->objectName().toStdString();
        }
        // Compares each pair once. The screens are siblings, so their geometry is already in the
        // same coordinates and needs no conversion.
        for (int j = i + 1; j < telas.size(); ++j)
            EXPECT_FALSE(telas[i]->geometry().intersects(telas[j]->geometry()))
                << telas[i]->objectName().toStdString() << " / " << telas[j]->objectName().toStdString();
    }
}

// Abrir opens a screen that stays, Fechar clicks the "X" of an open one, and Modal opens a dialog
// that is gone again when the call returns.
enum class Passo { Abrir, Fechar, Modal };
struct Etapa {
    Passo passo;
    const char* tela;          // the button's screen, by its stand-in's name
    QStringList visiveis;      // after the step
    QStringList naModal = {};  // while the modal screen is shown
};
// A named run of steps. It must end with an empty work area, because the next run uses the same
// panel.
struct Sequencia {
    const char* nome;
    QList<Etapa> etapas;
};

class PainelDisposicao : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::qtApp();
        // The list of modules the user may use is a global; it is filled before the panel is
        // created and emptied again in TearDown.
        ModulosUsuario = {"Cadastro de Clientes", "Juntar Remessas", "Histórico Cliente",
                          "Histórico Vendedor Inativo", "Baixa de Remessas"};
        const std::pair<const char*, const char*> classes[] = {
            {"TVendasLancPedidosTovaldineForm1", "pedido"}, {"TCadClientesForm1", "clientes"},
            {"TMenuFechamentoTovaldineForm1", "fechamentos"}, {"TMenuCadastrosTovaldineForm1", "cadastros"},
            {"TMenuJuntarRemessaForm1", "juntar"}, {"THistoricoClienteForm1", "historico"},
            {"THistoricoVendedorInativoForm1", "inativo"}};
        for (const auto& [classe, nome] : classes) {
            const QString n = QString::fromLatin1(nome);
            // The name is captured by value because the factory runs later, when a button is
            // pressed, long after this loop has ended.
            fabricas.push_back(std::make_unique<test::FabricaTelaTeste>(
                classe, [n](QWidget* pai) { return telaTeste(pai, n); }));
        }
        // The modal screen notes what the work area shows while it is up, then goes.
        fabricas.push_back(std::make_unique<test::FabricaTelaTeste>("TNotasFiscaisBoletosForm1", [this](QWidget* pai) {
            auto* d = new QDialog(pai);
            // The dialog blocks the caller, so the look at the work area is queued and runs once
            // the dialog's own event loop is going. reject then ends that loop and lets Abrir
            // return.
            QTimer::singleShot(0, d, [this, d] {
                naModal = visiveis(*painel);
                d->reject();
            });
            return d;
        }));
        painel = std::make_unique<TPainelCtrlTovaldineForm1>();
        PainelCtrlTovaldineForm1 = painel.get();
        painel->resize(1280, 800);
        painel->show();
    }
    void TearDown() override
    {
        // The global pointer is cleared first so that nothing reaches the panel while it is being
        // destroyed. The factories are still alive then, as they go with the fixture.
        PainelCtrlTovaldineForm1 = nullptr;
        painel.reset();
        ModulosUsuario.clear();
    }

    QPushButton* botao(const QString& tela) const
    {
        // A name that is not in the map makes at() throw, so a misspelt step stops the test
        // instead of pressing nothing.
        const std::map<QString, QPushButton*> b = {
            {"pedido", painel->btLancPedidos}, {"clientes", painel->btCadClientes},
            {"fechamentos", painel->btFechamentos}, {"cadastros", painel->btCadastros},
            {"juntar", painel->btJuntarRemessas}, {"historico", painel->btHistoricoCliente},
            {"inativo", painel->btHistoricoVendInativo}, {"notas", painel->btNotasFiscaisBoletos}};
        return b.at(tela);
    }
    QWidget* tela(const QString& nome) const
    {
        // Hidden children are found too, so a screen covered by another can still be fetched; a
        // null result means that it no longer exists.
        for (QObject* o : painel->Panel1->children())
            if (o->objectName() == nome) return qobject_cast<QWidget*>(o);
        return nullptr;
    }

    test::ScriptedMessages msgs;
    std::vector<std::unique_ptr<test::FabricaTelaTeste>> fabricas;
    std::unique_ptr<TPainelCtrlTovaldineForm1> painel;
    QStringList naModal;
};

TEST_F(PainelDisposicao, CadaSequenciaMostraUmGrupoDeTelasSemSobreposicaoEDevolveOAnterior)
{
    // Opening stacks and closing unstacks. With "pedido", "clientes" and "inativo" opened in turn,
    // only the latest is shown each time; closing them gives "clientes", then "pedido", then
    // nothing. A modal step lists what stays after the dialog, followed by what is shown during
    // it, which is empty here throughout.
    const Sequencia sequencias[] = {
        {"cadastro aberto sobre o pedido e a tela modal",
         {{Passo::Abrir, "pedido", {"pedido"}},
          {Passo::Abrir, "clientes", {"clientes"}},
          {Passo::Modal, "notas", {"clientes"}, {}},
          {Passo::Fechar, "clientes", {"pedido"}},
          {Passo::Modal, "notas", {"pedido"}, {}},
          {Passo::Fechar, "pedido", {}}}},
        {"tela modal sem nada aberto", {{Passo::Modal, "notas", {}, {}}}},
        {"histórico sobre o cadastro de clientes",
         {{Passo::Abrir, "clientes", {"clientes"}},
          {Passo::Abrir, "historico", {"historico"}},
          {Passo::Fechar, "historico", {"clientes"}},
          {Passo::Fechar, "clientes", {}}}},
        {"remessas sobre o menu de fechamentos",
         {{Passo::Abrir, "fechamentos", {"fechamentos"}},
          {Passo::Abrir, "juntar", {"juntar"}},
          {Passo::Fechar, "juntar", {"fechamentos"}},
          {Passo::Modal, "notas", {"fechamentos"}, {}},
          {Passo::Fechar, "fechamentos", {}}}},
        {"três telas empilhadas sobre o pedido",
         {{Passo::Abrir, "pedido", {"pedido"}},
          {Passo::Abrir, "clientes", {"clientes"}},
          {Passo::Abrir, "inativo", {"inativo"}},
          {Passo::Fechar, "inativo", {"clientes"}},
          {Passo::Fechar, "clientes", {"pedido"}},
          {Passo::Fechar, "pedido", {}}}},
        {"menu de cadastros sobre o pedido",
         {{Passo::Abrir, "pedido", {"pedido"}},
          {Passo::Abrir, "cadastros", {"cadastros"}},
          {Passo::Abrir, "historico", {"historico"}},
          {Passo::Fechar, "historico", {"cadastros"}},
          {Passo::Fechar, "cadastros", {"pedido"}},
          {Passo::Fechar, "pedido", {}}}},
    };
    for (const Sequencia& s : sequencias) {
        SCOPED_TRACE(s.nome);
        int n = 0;
        for (const Etapa& e : s.etapas) {
            const std::string onde = std::to_string(++n) + ": " + e.tela;
            SCOPED_TRACE(onde);
            if (e.passo == Passo::Abrir) {
                painel->Abrir(botao(e.tela));
                ASSERT_NE(tela(e.tela), nullptr);
            } else if (e.passo == Passo::Modal) {
                // A marker that no real result equals. Without it a dialog that never opened would
                // leave an old or empty list, and the empty list expected would pass.
                naModal = {"(não abriu)"};
                painel->Abrir(botao(e.tela));
                EXPECT_EQ(naModal, e.naModal);
            } else {
                // QPointer turns null when its object is deleted, so both pointers are taken
                // before the click and can be tested safely afterwards.
                QPointer<QWidget> fechada = tela(e.tela);
                ASSERT_FALSE(fechada.isNull());
                QPointer<QWidget> legenda = fechada->findChild<QLabel*>();
                fechada->findChild<QPushButton*>()->click();   // its "X"
                // Closing only queues the deletion. Without this flush the widget would still
                // exist and the checks below would fail.
                processarExclusoes();
                // A closed screen leaves nothing behind: it and its caption are gone.
                EXPECT_TRUE(fechada.isNull());
                EXPECT_TRUE(legenda.isNull());
            }
            EXPECT_EQ(visiveis(*painel), e.visiveis);
            verificarDisposicao(*painel, onde);
        }
        // Fatal on purpose: leftovers would distort the steps of the following sequences. The two
        // buttons checked next must be usable again once the area is empty.
        ASSERT_TRUE(visiveis(*painel).isEmpty()) << "sequence left screens open";
        EXPECT_TRUE(painel->btLancPedidos->isEnabled());
        EXPECT_TRUE(painel->SpeedButton0->isEnabled());
    }
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(PainelDisposicao, TelasAbertasPorUmMenuVoltamComEleEOPedidoPreencheAAreaQuandoEstaMuda)
{
    painel->Abrir(painel->btLancPedidos);
    QWidget* pedido = painel->PedidoAberto();
    ASSERT_NE(pedido, nullptr);
    EXPECT_EQ(pedido->geometry(), painel->Panel1->rect());
    // A second size shows that the order entry follows the work area. The events have to be
    // processed first, since the layout reacts to them.
    painel->resize(1366, 768);
    QCoreApplication::processEvents();
    EXPECT_EQ(pedido->geometry(), painel->Panel1->rect());   // aligned to fill, not a size taken once

    // The closing menu and the screen it opened below itself form one group.
    painel->Abrir(painel->btFechamentos);
    QWidget* menu = tela("fechamentos");
    ASSERT_NE(menu, nullptr);
    // Created directly in the work area and not through Abrir, as a menu does with its own
    // screens. The panel has to notice a child it did not open and treat it as part of the shown
    // group.
    QPointer<QWidget> baixa = telaTeste(painel->Panel1, "baixa");
    baixa->setAttribute(Qt::WA_DeleteOnClose);
    // Placed 30 pixels below the menu's height, so the two do not overlap: a menu 320 high puts it
    // at y = 350.
    baixa->move(15, menu->height() + 30);
    baixa->show();
    EXPECT_EQ(visiveis(*painel), (QStringList{"fechamentos", "baixa"}));
    verificarDisposicao(*painel, "menu e tela");
    painel->Abrir(painel->btJuntarRemessas);
    EXPECT_EQ(visiveis(*painel), QStringList{"juntar"});
    tela("juntar")->close();
    processarExclusoes();
    EXPECT_EQ(visiveis(*painel), (QStringList{"fechamentos", "baixa"}));
    // Hiding and showing the group must not move its members; the screen returns to the place it
    // was given.
    EXPECT_EQ(baixa->pos(), QPoint(15, menu->height() + 30));

    // The menu going before its screen (a menu that hands over) keeps the group shown.
    menu->close();
    processarExclusoes();
    EXPECT_EQ(visiveis(*painel), QStringList{"baixa"});
    // The order entry waits until the whole group is gone. As long as "baixa" is open it stays
    // hidden, and it returns only after the close below.
    EXPECT_TRUE(pedido->isHidden());
    baixa->close();
    processarExclusoes();
    EXPECT_TRUE(baixa.isNull());
    EXPECT_EQ(visiveis(*painel), QStringList{"pedido"});
}

} // namespace
