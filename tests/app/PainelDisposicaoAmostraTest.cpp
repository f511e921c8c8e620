// The control panel with the real screens of the sample install: one group
// of screens shown at a time in the work area, none overlapping another or
// the button column, a menu left visible where its screens open below or
// beside it, what was shown before a screen shown again when it closes, and
// a closed screen gone with everything it drew.
#include "shell/Comum.h"
#include "shell/MenuCadastros.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/MenuOpcoes.h"
#include "shell/PainelCtrl.h"
#include "PercursoTelas.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

using test::Processar;

void processarExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QList<QWidget*> visiveis(const TPainelCtrlTovaldineForm1& p)
{
    QList<QWidget*> out;
    for (QObject* o : p.Panel1->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden()) out << w;
    return out;
}

QStringList nomes(const QList<QWidget*>& telas)
{
    QStringList out;
    for (QWidget* w : telas) out << QString::fromLatin1(w->metaObject()->className());
    return out;
}

// No two shown screens overlap, none reaches the button column, and the
// order entry is hidden while another screen is shown.
void verificar(TPainelCtrlTovaldineForm1& p, const std::string& onde)
{
    SCOPED_TRACE(onde);
    const QList<QWidget*> telas = visiveis(p);
    const QRect area(p.Panel1->mapTo(&p, QPoint()), p.Panel1->size());
    EXPECT_FALSE(area.intersects(p.SplitView1->geometry()));
    for (int i = 0; i < telas.size(); ++i) {
        if (telas.size() > 1) {
            EXPECT_NE(telas[i], p.PedidoAberto()) << nomes(telas).join(", ").toStdString();
        }
        for (int j = i + 1; j < telas.size(); ++j)
            EXPECT_FALSE(telas[i]->geometry().intersects(telas[j]->geometry()))
                << telas[i]->metaObject()->className() << " " << telas[j]->metaObject()->className();
    }
}

// The windows shown on their own (the main window and any other).
QStringList janelasVisiveis()
{
    QStringList out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) out << QString::fromLatin1(w->metaObject()->className()) + " " + w->windowTitle();
    out.sort();
    return out;
}

// Closes a screen as its "X" does and checks it left nothing behind: the
// screen and its parts are gone or hidden, and no window of its own stays.
void fechar(QWidget* tela, const QStringList& janelasAntes = janelasVisiveis())
{
    ASSERT_NE(tela, nullptr);
    QPointer<QWidget> t = tela;
    QList<QPointer<QWidget>> partes;
    for (QWidget* w : tela->findChildren<QWidget*>()) partes << w;
    tela->close();
    processarExclusoes();
    Processar(20);
    EXPECT_TRUE(t.isNull());
    for (const auto& w : partes) EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(janelasVisiveis(), janelasAntes);
}

class PainelAmostra : public test::PercursoTelas {};

} // namespace

TEST_F(PainelAmostra, TelasEMenusDoPainelNaoSeSobrepoemEAoFecharVoltaOQueEstavaAntes)
{
    test::ScriptedMessages msgs;
    Entrar(msgs);
    ASSERT_FALSE(HasFatalFailure());
    test::VigiaModal vigia;   // the modal screens are closed as they open
    interacoes.dialogo = [](QDialog&) { return int(QDialog::Rejected); };

    auto* painel = new TPainelCtrlTovaldineForm1(Painel());
    PainelCtrlTovaldineForm1 = painel;
    painel->setGeometry(0, 0, 1366, 768);
    painel->show();
    Processar(50);

    // Order entry, the customer register over it, and the modal screen over both.
    painel->Abrir(painel->btLancPedidos);
    Processar(50);
    QPointer<QWidget> pedido = painel->PedidoAberto();
    ASSERT_FALSE(pedido.isNull());
    EXPECT_EQ(visiveis(*painel), QList<QWidget*>{pedido.data()});
    painel->Abrir(painel->btCadClientes);
    Processar(50);
    QPointer<QWidget> clientes = painel->TelaAberta(painel->btCadClientes);
    ASSERT_FALSE(clientes.isNull());
    EXPECT_EQ(visiveis(*painel), QList<QWidget*>{clientes.data()});
    verificar(*painel, "cadastro sobre o pedido");
    painel->Abrir(painel->btNotasFiscaisBoletos);
    Processar(50);
    EXPECT_EQ(visiveis(*painel), QList<QWidget*>{clientes.data()}) << nomes(visiveis(*painel)).join(", ").toStdString();
    verificar(*painel, "depois da tela modal");
    fechar(clientes);
    EXPECT_EQ(visiveis(*painel), QList<QWidget*>{pedido.data()});
    fechar(pedido);
    EXPECT_TRUE(visiveis(*painel).isEmpty());

    // The menus of options: each screen opens below or beside its menu, which stays shown.
    for (QPushButton* b : {painel->btFechamentos, painel->btRelatorios}) {
        SCOPED_TRACE(b->text().toStdString());
        painel->Abrir(b);
        auto* menu = qobject_cast<shell::TMenuOpcoes*>(painel->TelaAberta(b));
        ASSERT_NE(menu, nullptr);
        const QRect lugarMenu = menu->geometry();
        EXPECT_EQ(lugarMenu.topLeft(), QPoint(15, 15));
        for (QRadioButton* r : menu->Opcoes) {
            if (!r->isEnabled()) continue;
            SCOPED_TRACE(r->text().toStdString());
            r->setChecked(true);
            menu->SpeedButton1Click();
            Processar(50);
            const QList<QWidget*> abertas = menu->TelasAbertas();
            ASSERT_EQ(abertas.size(), 1);
            QWidget* tela = abertas[0];
            EXPECT_FALSE(menu->isHidden());
            EXPECT_EQ(menu->geometry(), lugarMenu);
            EXPECT_TRUE(tela->y() >= lugarMenu.bottom() || tela->x() >= lugarMenu.right()) << tela->y() << " " << tela->x();
            verificar(*painel, "tela do menu");
            if (b == painel->btFechamentos && r == menu->Opcoes[0]) {
                // A screen of the column over the group, and back.
                painel->Abrir(painel->btJuntarRemessas);
                Processar(50);
                QWidget* juntar = painel->TelaAberta(painel->btJuntarRemessas);
                ASSERT_NE(juntar, nullptr);
                EXPECT_EQ(visiveis(*painel), QList<QWidget*>{juntar});
                fechar(juntar);
                EXPECT_EQ(visiveis(*painel), (QList<QWidget*>{menu, tela}));
                verificar(*painel, "de volta ao grupo");
            }
            fechar(tela);
            EXPECT_TRUE(menu->isEnabled());
            EXPECT_EQ(visiveis(*painel), QList<QWidget*>{menu});
            msgs.clear();
        }
        fechar(menu);
        EXPECT_TRUE(visiveis(*painel).isEmpty());
    }

    // The registers menu: its embedded screens open below it.
    painel->Abrir(painel->btCadastros);
    auto* cadastros = qobject_cast<TMenuCadastrosTovaldineForm1*>(painel->TelaAberta(painel->btCadastros));
    ASSERT_NE(cadastros, nullptr);
    for (QRadioButton* r : {cadastros->RadioButton4, cadastros->RadioButton5}) {
        SCOPED_TRACE(r->text().toStdString());
        if (!r->isEnabled()) continue;
        r->setChecked(true);
        cadastros->SpeedButton1Click();
        Processar(50);
        const QList<QWidget*> telas = visiveis(*painel);
        ASSERT_EQ(telas.size(), 2) << nomes(telas).join(", ").toStdString();
        QWidget* tela = telas[0] == cadastros ? telas[1] : telas[0];
        EXPECT_EQ(tela->y(), cadastros->height() + 30);
        verificar(*painel, "tela do menu de cadastros");
        fechar(tela);
        EXPECT_EQ(visiveis(*painel), QList<QWidget*>{cadastros});
    }
    fechar(cadastros);
    EXPECT_TRUE(visiveis(*painel).isEmpty());

    // Every other screen of the column, opened alone and closed.
    for (QPushButton* b : {painel->btJuntarRemessas, painel->btBaixaRemessas, painel->btRetRemssaUnificada,
                           painel->btHistoricoCliente, painel->btHistoricoVendInativo, painel->btListaPedEntApp}) {
        SCOPED_TRACE(b->text().toStdString());
        const QStringList janelas = janelasVisiveis();
        painel->Abrir(b);
        Processar(50);
        const QList<QWidget*> telas = visiveis(*painel);
        ASSERT_EQ(telas.size(), 1) << nomes(telas).join(", ").toStdString();
        verificar(*painel, "tela da coluna");
        fechar(telas[0], janelas);
        EXPECT_TRUE(visiveis(*painel).isEmpty());
        EXPECT_TRUE(b->isEnabled());
    }

    delete painel;
    interacoes.dialogo = nullptr;
}
