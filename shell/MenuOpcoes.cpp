/*
 * Shows options as radio buttons and opens the ticked one's screen next to the menu.
 * SpeedButton1Click checks the rights, creates and places the screen and disables the menu; the
 * screen's destruction enables it again and refreshes the rights. The two lists itens_ and Opcoes
 * run in parallel, index for index, so they must keep the same order and length.
 */
#include "shell/MenuOpcoes.h"

#include "shell/OpcoesModulo.h"

#include "platform/Messages.h"
#include "shell/Comum.h"
#include "shell/PainelTitulo.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orlavo::shell {

TMenuOpcoes::TMenuOpcoes(const QString& legenda, QList<OpcaoMenu> opcoes, QWidget* parent)
    : QWidget(parent), itens_(std::move(opcoes))
{
    auto* titulo = shell::CriarPainelTitulo(this, legenda, &SpeedButton0);
    auto* grupo = new QGroupBox(QStringLiteral("SELECIONE UM OPÇÃO"), this);
    auto* lg = new QVBoxLayout(grupo);
    for (const OpcaoMenu& o : itens_) {
        auto* r = new QRadioButton(o.legenda, grupo);
        lg->addWidget(r);
        Opcoes << r;
    }
    AtualizarOpcoes();
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    SpeedButton1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(grupo);
    layout->addWidget(SpeedButton1);
    connect(SpeedButton1, &QPushButton::clicked, this, &TMenuOpcoes::SpeedButton1Click);
    // Closing frees the menu, so a pointer kept elsewhere must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
    // The menu is as tall as its options need, whatever their number and the
    // style's sizes, and never squeezed below that.
    setMinimumSize(layout->minimumSize());
    resize(std::max(330, sizeHint().width()), sizeHint().height());
}

void TMenuOpcoes::SpeedButton1Click()
{
    const auto marcada = std::find_if(Opcoes.begin(), Opcoes.end(), [](QRadioButton* r) { return r->isChecked(); });
    if (marcada == Opcoes.end()) return;
    const OpcaoMenu& o = itens_[int(marcada - Opcoes.begin())];
    // The option's own right is asked again (it may have been withdrawn
    // since the menu opened), then the one asked on opening.
    for (const QString& modulo : {o.moduloHabilita, o.moduloAoAbrir})
        if (!modulo.isEmpty() && !shell::ModuloAindaPermitido(modulo)) return;
    // A menu without a parent hosts the screen itself.
    QWidget* painel = parentWidget() ? parentWidget() : this;
    QWidget* tela = nullptr;
    try {
        tela = telas::Criar(o.classe, painel);
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    if (!tela) {
        telas::TelaNaoDisponivel(o.legenda);
        return;
    }
    if (QPointer<QWidget>* g = telas::Global(o.global)) *g = tela;
    setEnabled(false);
    // Closing the screen must destroy it, because the destroyed signal below is what enables the
    // menu again.
    tela->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TMenuOpcoes> menu(this);
    connect(tela, &QObject::destroyed, this, [menu] {
        if (!menu) return;
        menu->setEnabled(true);
        menu->AtualizarOpcoes();
    });
    abertas_ << tela;
    // Positions go as top, then left. A menu 330 wide with distancia 25 puts the screen at left
    // 355, level with the menu; below a menu 200 high it goes to top 225, left 15.
    if (o.lugar == OpcaoMenu::Lugar::AoLado)
        telas::Embutir(tela, painel, y(), width() + o.distancia);
    else
        telas::Embutir(tela, painel, height() + o.distancia, 15);
    // In a work area 700 high, a menu of 200 leaves 455; the floor of 50 covers small areas.
    if (o.ajustarAltura) tela->resize(tela->width(), std::max(50, painel->height() - height() - 45));
}

void TMenuOpcoes::AtualizarOpcoes()
{
    for (int i = 0; i < Opcoes.size(); ++i) {
        if (itens_[i].moduloHabilita.isEmpty()) continue;
        // The answer arrives in the shared ModuloPermitido, so it has to be read before another
        // check overwrites it.
        shell::VerificarPermissaoModulo(itens_[i].moduloHabilita);
        Opcoes[i]->setEnabled(shell::ModuloPermitido);
    }
}

QList<QWidget*> TMenuOpcoes::TelasAbertas() const
{
    QList<QWidget*> out;
    // A destroyed screen leaves a null pointer in the list, which is skipped here.
    for (const auto& t : abertas_)
        if (t) out << t.data();
    return out;
}

void TMenuOpcoes::closeEvent(QCloseEvent* e)
{
    // With a parent, the menu's screens are its siblings in the work area and would outlive it.
    // TelasAbertas returns a separate list, so deleting while looping does not disturb it.
    if (FecharTelasAoFechar)
        for (QWidget* t : TelasAbertas()) {
            t->close();
            delete t;   // freed at once, its global cleared by its pointer
        }
    QWidget::closeEvent(e);
}

} // namespace orlavo::shell
