/*
 * Builds the control panel and runs the screens its buttons open. The constructor fills acoes_, a
 * table with one entry per button; Abrir looks the clicked button up, checks its module, creates
 * the screen and either runs it modally or embeds it in Panel1. For an embedded screen two records
 * are kept: bloqueios_ says which controls it holds disabled, and camadas_ says what was hidden to
 * make room for it. Both are undone from the screen's destroyed signal, so a screen need not call
 * the panel when it closes.
 */
#include "shell/PainelCtrl.h"

#include "platform/Messages.h"
#include "shell/Comum.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo::shell {
namespace {
// The constructor of this static object registers the address of the global pointer under the
// form's name during static initialisation.
const struct Registro {
    Registro() { telas::RegistrarGlobal(telas::kPainelCtrlTovaldineForm1, &PainelCtrlTovaldineForm1); }
} registro;
} // namespace

// The main window's menu panel is opened again when the control panel closes.
std::function<void()> AoFecharPainelCtrl;

TPainelCtrlTovaldineForm1::TPainelCtrlTovaldineForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kPainelCtrlTovaldineForm1);
    setWindowTitle("Painel de Controles");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    Panel0 = new QWidget(this);
    auto* t = new QHBoxLayout(Panel0);
    t->addWidget(new QLabel(" Painel de Controles", Panel0), 1);
    SpeedButton0 = new QPushButton("X", Panel0);
    SpeedButton0->setFixedWidth(28);
    t->addWidget(SpeedButton0);
    v->addWidget(Panel0);

    auto* corpo = new QHBoxLayout();
    SplitView1 = new QWidget(this);
    SplitView1->setFixedWidth(200);
    Panel2 = new QWidget(SplitView1);
    auto* col = new QVBoxLayout(Panel2);
    auto* sv = new QVBoxLayout(SplitView1);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->addWidget(Panel2);
    // Adds one button to the column and wires it to Abrir. The handler captures b by value after
    // the assignment, so it keeps the new button's pointer and not a reference to the parameter.
    auto botao = [&](QPushButton*& b, const char* legenda) {
        b = new QPushButton(QString::fromUtf8(legenda), Panel2);
        col->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, b] { Abrir(b); });
    };
    botao(btLancPedidos, "Lançamento de Pedidos");
    botao(btCadClientes, "Cadastro de Clientes");
    botao(btRelatorios, "Relat. Diversos");
    botao(btFechamentos, "Fechamentos");
    botao(btCadastros, "Cadastros");
    botao(btNFNaoEmitidas, "NF Não Emitidas");
    botao(btNotasFiscaisBoletos, "Notas Fiscais e Boletos");
    botao(btListaPedEntApp, "Pedidos Entregues App");
    botao(btJuntarRemessas, "Juntar Remessas");
    botao(btBaixaRemessas, "Baixa de Remessas");
    botao(btRetRemssaUnificada, "Ret. Remessas Unificadas");
    botao(btHistoricoCliente, "Histórico Cliente");
    botao(btHistoricoVendInativo, "Histórico Vendedor Inativo");
    btNFNaoEmitidas->hide();   // hidden at design, never shown
    col->addStretch();
    Panel1 = new QWidget(this);
    corpo->addWidget(SplitView1);
    corpo->addWidget(Panel1, 1);
    v->addLayout(corpo, 1);

    // The controls atualizarHabilitados may switch: the X button and the buttons found in Panel2.
    // The scan has to come after the last botao call, or a later button would never be disabled.
    controles_ = {SpeedButton0};
    for (QObject* o : Panel2->children())
        if (auto* b = qobject_cast<QPushButton*>(o)) controles_ << b;

    // coluna is the column without the X button, colunaEX the column with it: a screen given
    // colunaEX also holds the X button disabled while it is open.
    const QList<QWidget*> coluna = [&] { QList<QWidget*> l; for (QWidget* c : controles_) if (c != SpeedButton0) l << c; return l; }();
    const QList<QWidget*> colunaEX = coluna + QList<QWidget*>{SpeedButton0};
    using A = Acao;
    // An empty module skips the rights check. btCadClientes is not among the controls held here,
    // so the client screen can be opened while an order is open; it then covers the order.
    acoes_[btLancPedidos] = {"", telas::kTVendasLancPedidosTovaldineForm1, telas::kVendasLancPedidosTovaldineForm1, true,
        {SpeedButton0, btLancPedidos, btRelatorios, btFechamentos, btCadastros, btListaPedEntApp, btHistoricoVendInativo}, A::Pedido};
    // btCadClientes is missing from its own list and stays enabled, so it is guarda that keeps a
    // second click from opening a second screen.
    acoes_[btCadClientes] = {"Cadastro de Clientes", telas::kTCadClientesForm1, telas::kCadClientesForm1, true,
        {SpeedButton0, btLancPedidos, btRelatorios, btFechamentos, btCadastros}, A::Centralizado};
    acoes_[btRelatorios] = {"", telas::kTMenuRelatoriosTovaldineForm1, telas::kMenuRelatoriosTovaldineForm1, true, coluna, A::Topo15};
    acoes_[btFechamentos] = {"", telas::kTMenuFechamentoTovaldineForm1, telas::kMenuFechamentoTovaldineForm1, true,
        {SpeedButton0, btLancPedidos, btCadClientes, btRelatorios, btCadastros}, A::Topo15};
    acoes_[btCadastros] = {"", telas::kTMenuCadastrosTovaldineForm1, telas::kMenuCadastrosTovaldineForm1, true,
        {SpeedButton0, btLancPedidos, btCadClientes, btRelatorios, btFechamentos}, A::Topo15};
    // Modal entries hold no controls: Abrir returns before it reaches bloquear for them.
    acoes_[btNFNaoEmitidas] = {"", telas::kTNFNaoEmitidasForm1, telas::kNFNaoEmitidasForm1, false, {}, A::Modal};
    acoes_[btNotasFiscaisBoletos] = {"", telas::kTNotasFiscaisBoletosForm1, telas::kNotasFiscaisBoletosForm1, false, {}, A::Modal};
    acoes_[btListaPedEntApp] = {"Lista Produtos Entregues App", telas::kTMenuAcessoDadosAppForm1, telas::kMenuAcessoDadosAppForm1, false, colunaEX, A::Topo5};
    acoes_[btJuntarRemessas] = {"Juntar Remessas", telas::kTMenuJuntarRemessaForm1, telas::kMenuJuntarRemessaForm1, false, colunaEX, A::Topo5};
    acoes_[btBaixaRemessas] = {"Baixa de Remessas", telas::kTBaixaRemessasForm1, telas::kBaixaRemessasForm1, false, colunaEX, A::Topo5};
    acoes_[btRetRemssaUnificada] = {"Retorno de Remessas Unificadas", telas::kTRetornoRemessaForm1, telas::kRetornoRemessaForm1, false, colunaEX, A::Topo15};
    acoes_[btHistoricoCliente] = {"Histórico Cliente", telas::kTHistoricoClienteForm1, telas::kHistoricoClienteForm1, false, colunaEX, A::Topo15};
    acoes_[btHistoricoVendInativo] = {"Histórico Vendedor Inativo", telas::kTHistoricoVendedorInativoForm1, telas::kHistoricoVendedorInativoForm1, false, colunaEX, A::Preencher};

    connect(SpeedButton0, &QPushButton::clicked, this, &QWidget::close);
    visual::AplicarVisualCRM(this);
}

TPainelCtrlTovaldineForm1::~TPainelCtrlTovaldineForm1()
{
    // Screens still embedded in the work area go with the panel; their
    // QPointer globals clear themselves when they are destroyed. Their
    // release must not reach the panel being destroyed.
    for (QObject* tela : std::as_const(acompanhadas_)) disconnect(tela, nullptr, this, nullptr);
    // The embedded screens are deleted later, by the QWidget base destructor, when the maps and
    // lists of this class are already gone. A connection left in place would then run
    // telaDestruida or liberar on destroyed members.
    for (QWidget* tela : bloqueios_.keys()) disconnect(tela, nullptr, this, nullptr);
    acompanhadas_.clear();
    bloqueios_.clear();
    camadas_.clear();
}

QWidget* TPainelCtrlTovaldineForm1::TelaAberta(QPushButton* botao) const
{
    // The QPointer turns null by itself when the screen is destroyed, so entries are never removed
    // from abertas_; a screen already gone and an unknown button both give null.
    return abertas_.value(botao).data();
}

// Checks the rights, then the guard, then creates the screen. Until the creation has succeeded
// nothing on the panel has changed, so each early return leaves it as it was.
void TPainelCtrlTovaldineForm1::Abrir(QPushButton* botao)
{
    auto it = acoes_.constFind(botao);
    if (it == acoes_.constEnd()) return;
    const Acao& a = *it;
    if (!a.modulo.isEmpty()) {
        VerificarPermissaoModulo(a.modulo);
        if (!ModuloPermitido) { ShowMessage("Acesso negado!"); return; }
    }
    if (a.guarda && !abertas_.value(botao).isNull()) return;

    QWidget* tela = nullptr;
    try {
        // A modal screen gets the top-level window as parent, the others get Panel1, because
        // esconderVisiveis and telaDestruida find the embedded screens among Panel1's children.
        tela = telas::Criar(a.classe, a.modo == Acao::Modal ? window() : Panel1);
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    if (!tela) { telas::TelaNaoDisponivel(botao->text()); return; }
    if (QPointer<QWidget>* g = telas::Global(a.global)) *g = tela;

    if (a.modo == Acao::Modal) {
        // The screens shown are hidden under the modal one and come back
        // when it returns (the order entry only when it was shown).
        const auto anteriores = esconderVisiveis(nullptr);
        telas::ExibirModal(tela, telas::Global(a.global));
        // The list holds QPointers, so a screen destroyed during the modal run is skipped.
        mostrar(anteriores, true);
        return;
    }
    abertas_[botao] = tela;
    bloquear(tela, a.desabilita);
    empilhar(tela);
    // Closing the screen must delete it: its destruction is what frees the controls and brings the
    // covered screens back.
    tela->setAttribute(Qt::WA_DeleteOnClose);
    // The captured pointer serves only as a map key, as the widget is already being destroyed when
    // this runs.
    connect(tela, &QObject::destroyed, this, [this, tela] { liberar(tela); });
    switch (a.modo) {
    case Acao::Pedido:
        // Marks the screen that mostrar may be told to leave hidden.
        pedido_ = tela;
        tela->resize(Panel1->width() - 5, Panel1->height() - 5);
        telas::EmbutirPreenchendo(tela, Panel1);
        break;
    case Acao::Centralizado: telas::EmbutirCentralizado(tela, Panel1); break;
    case Acao::Topo15: telas::Embutir(tela, Panel1, 15, 15); break;
    case Acao::Topo5: telas::Embutir(tela, Panel1, 5, 5); break;
    case Acao::Preencher: telas::EmbutirPreenchendo(tela, Panel1); break;
    case Acao::Modal: break;
    }
}

void TPainelCtrlTovaldineForm1::bloquear(QWidget* tela, const QList<QWidget*>& controles)
{
    auto& l = bloqueios_[tela];
    for (QWidget* c : controles) l << c;
    atualizarHabilitados();
}

// Drops this screen's hold only. A control that another open screen holds as well stays disabled,
// since the state is rebuilt from what is left in bloqueios_.
void TPainelCtrlTovaldineForm1::liberar(QWidget* tela)
{
    bloqueios_.remove(tela);
    atualizarHabilitados();
}

// Copies the controls held by `de` to `para` without taking them from `de`, so they do not become
// enabled in between: when the menu closes its entry goes, and the same controls are still in the
// entry of the new screen. Nothing happens when `de` has no entry or `para` is null.
void TPainelCtrlTovaldineForm1::TransferirBloqueio(QWidget* de, QWidget* para, bool mostrarPedidoAoFechar)
{
    if (!bloqueios_.contains(de) || !para) return;
    auto controles = bloqueios_.value(de);
    QList<QWidget*> l;
    for (auto& c : controles) if (c) l << c.data();
    bloquear(para, l);
    connect(para, &QObject::destroyed, this, [this, para] { liberar(para); });
    // The screen joins the menu's group: the group ends with the last of them.
    for (Camada& c : camadas_)
        if (c.telas.contains(de)) {
            c.telas << para;
            // The flag only goes from true to false, so one request to keep the order entry hidden
            // holds for the whole group.
            if (!mostrarPedidoAoFechar) c.mostrarPedido = false;
        }
    acompanhar(para);
}

QList<QPointer<QWidget>> TPainelCtrlTovaldineForm1::esconderVisiveis(QWidget* exceto)
{
    QList<QPointer<QWidget>> out;
    for (QObject* o : Panel1->children()) {
        if (o == exceto || !o->isWidgetType()) continue;
        auto* w = static_cast<QWidget*>(o);
        // isHidden looks at the widget's own state, so a screen still counts as shown while the
        // panel around it is not visible.
        if (w->isWindow() || w->isHidden()) continue;
        out << w;
    }
    for (const auto& w : std::as_const(out)) w->hide();
    return out;
}

// Starts a group that holds `tela` and covers what is shown now. With the order entry open,
// opening the client screen gives two groups: the first holds the order, the second holds the
// client screen and has the order in `anteriores`.
void TPainelCtrlTovaldineForm1::empilhar(QWidget* tela)
{
    Camada c;
    c.telas << tela;
    c.anteriores = esconderVisiveis(tela);
    camadas_ << c;
    acompanhar(tela);
}

void TPainelCtrlTovaldineForm1::acompanhar(QWidget* tela)
{
    // TransferirBloqueio and telaDestruida can bring the same screen here again; the set keeps it
    // to one connection, so its end is handled once.
    if (acompanhadas_.contains(tela)) return;
    acompanhadas_.insert(tela);
    connect(tela, &QObject::destroyed, this, [this](QObject* o) { telaDestruida(o); });
}

void TPainelCtrlTovaldineForm1::telaDestruida(QObject* tela)
{
    // Called while `tela` is being destroyed: it is only compared, never used.
    acompanhadas_.remove(tela);
    for (int i = 0; i < camadas_.size(); ++i) {
        Camada& c = camadas_[i];
        // Goes on to the next group unless this one has just lost its last screen.
        if (!c.telas.removeAll(tela) || !c.telas.isEmpty()) continue;
        const bool topo = i == camadas_.size() - 1;
        if (topo) {
            // A screen the group opened that is still shown keeps the group.
            QSet<QObject*> deOutras;
            // A screen listed in some `anteriores` is covered by a group and will be shown again
            // by it, so it must not be adopted as a member here.
            for (const Camada& outra : std::as_const(camadas_))
                for (const auto& w : outra.anteriores) deOutras.insert(w.data());
            for (QObject* o : Panel1->children()) {
                if (o == tela || !o->isWidgetType() || deOutras.contains(o)) continue;
                auto* w = static_cast<QWidget*>(o);
                // The order entry is not adopted either: it has had a group of its own since Abrir
                // stacked it.
                if (w->isWindow() || w->isHidden() || w == pedido_.data()) continue;
                c.telas << w;
                acompanhar(w);
            }
            if (!c.telas.isEmpty()) return;
        }
        // takeAt removes the group from the list, so the reference c is no longer valid after this
        // line and the copy is used instead.
        const Camada fim = camadas_.takeAt(i);
        if (topo) {
            mostrar(fim.anteriores, fim.mostrarPedido);
        } else {
            // A group closed under another: what it covered is now covered by the next.
            camadas_[i].anteriores += fim.anteriores;
            // After the removal, index i names the group that stood above. With groups A and B,
            // when A ends under B, B takes over A's covered screens and shows them at its own end;
            // if either wanted the order entry hidden, it stays hidden.
            camadas_[i].mostrarPedido = camadas_[i].mostrarPedido && fim.mostrarPedido;
        }
        return;
    }
}

void TPainelCtrlTovaldineForm1::mostrar(const QList<QPointer<QWidget>>& telas, bool mostrarPedido)
{
    for (const auto& w : telas)
        if (w && (mostrarPedido || w != pedido_)) w->show();
}

// Works the state out anew from every hold instead of counting them: a control is enabled only
// when no entry of bloqueios_ names it.
void TPainelCtrlTovaldineForm1::atualizarHabilitados()
{
    QSet<QWidget*> presos;
    for (const auto& l : std::as_const(bloqueios_))
        for (const auto& c : l) if (c) presos.insert(c.data());
    for (QWidget* c : std::as_const(controles_)) c->setEnabled(!presos.contains(c));
}

void TPainelCtrlTovaldineForm1::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // The callback runs while the global still points here. deleteLater then keeps the object
    // alive until control is back in the event loop, so the close in progress can finish.
    if (AoFecharPainelCtrl) AoFecharPainelCtrl();
    PainelCtrlTovaldineForm1 = nullptr;
    deleteLater();
}

void TPainelCtrlTovaldineForm1::keyPressEvent(QKeyEvent* e)
{
    // close() passes through closeEvent, so Escape ends the panel the same way as the X button.
    if (e->key() == Qt::Key_Escape) { e->accept(); close(); return; }
    QWidget::keyPressEvent(e);
}

} // namespace orlavo::shell
