/*
 * Runs the main window from start-up to closing. The constructor builds the widgets, the first
 * show starts FormShow, which takes the start-up steps in order, and later clicks on the tree
 * reach TreeView1Click, which swaps the screen in Panel2. Rights are asked with
 * VerificarPermissaoModulo and read from the shared ModuloPermitido right after, before another
 * check replaces the answer. The dashboard is tracked apart from the other screens and has its own
 * open and close path.
 */
#include "shell/MenuPrincipal.h"

#include "platform/Messages.h"
#include "platform/Regional.h"
#include "platform/Paths.h"
#include "shell/Comum.h"
#include "shell/DialogosComuns.h"
#include "shell/NomesTelas.h"
#include "shell/PainelCtrl.h"
#include "shell/Teclado.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <algorithm>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orlavo::shell {
namespace {

constexpr int kLarguraMenuAberto = 280;
constexpr int kLarguraMenuCompacto = 63;

// Shows a failure of a start-up step through the exception display.
template <typename F>
bool executar(F&& passo)
{
    // Turns an exception into a message and a false result, leaving the caller to decide whether
    // to go on. Exceptions not derived from std::exception pass through.
    try {
        passo();
        return true;
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace

QString LegendaPrincipal(int ano)
{
    return QStringLiteral("Orlavo | Customer Relationship Management - Versão 2.0 | © %1 Orlavo Sistemas").arg(ano);
}

TMenuPrincipalForm1::TMenuPrincipalForm1(PassosInicio passos, QWidget* parent)
    : QMainWindow(parent), passos_(std::move(passos))
{
    setObjectName(telas::kMenuPrincipalForm1);
    auto* central = new QWidget(this);
    auto* h = new QHBoxLayout(central);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);

    SplitView1 = new QWidget(central);
    auto* sv = new QVBoxLayout(SplitView1);
    sv->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new QTreeWidget(SplitView1);
    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(24);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The order of the nodes fixes their indexes: 0 for this branch, 1 to 5 for its children, 6
    // for the last node. No and the table in TreeView1Click count on it, so a new node means
    // changing them together.
    auto* cadastros = new QTreeWidgetItem(TreeView1, {"Cadastros"});
    for (const char* filho : {"Clientes", "Fornos", "Produtos", "Vendedores", "Limite de Faturamento"})
        new QTreeWidgetItem(cadastros, {QString::fromUtf8(filho)});
    new QTreeWidgetItem(TreeView1, {"Painel de Controles"});
    sv->addWidget(TreeView1);
    h->addWidget(SplitView1);

    auto* area = new QWidget(central);
    auto* av = new QVBoxLayout(area);
    av->setContentsMargins(0, 0, 0, 0);
    Panel2 = new QWidget(area);
    av->addWidget(Panel2, 1);
    Panel3 = new QWidget(area);
    auto* p3 = new QVBoxLayout(Panel3);
    p3->setContentsMargins(4, 0, 4, 2);
    Label4 = new QLabel(Panel3);
    Label5 = new QLabel(Panel3);
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    p3->addWidget(Label4);
    p3->addWidget(Label5);
    Panel4 = new QWidget(Panel3);
    auto* p4 = new QHBoxLayout(Panel4);
    p4->setContentsMargins(0, 0, 0, 0);
    Label6 = new QLabel("Host Name: ", Panel4);
    Label3 = new QLabel(Panel4);
    Label3->setFont(bold);
    Label3->setStyleSheet("color: red;");
    SpeedButton4 = new QPushButton("DashBoard", Panel4);
    SpeedButton4->hide();
    p4->addWidget(Label6);
    p4->addStretch(1);
    p4->addWidget(Label3);
    p4->addWidget(SpeedButton4);
    p3->addWidget(Panel4);
    av->addWidget(Panel3);
    h->addWidget(area, 1);
    setCentralWidget(central);

    // Index 0 is included here: a click on the branch itself closes the open screens and opens
    // nothing.
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        for (int i = 0; i <= 6; ++i)
            if (No(i) == item) { TreeView1Click(i); return; }
    });
    // Enter or Space on a node acts as a click; on the "Cadastros" node it opens or closes the branch.
    teclado::AoPressionar(TreeView1, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}, [this] {
        QTreeWidgetItem* item = TreeView1->currentItem();
        if (!item) return;
        if (item->childCount() > 0) {
            item->setExpanded(!item->isExpanded());
            return;
        }
        // Starts at 1 because the branch node was dealt with above.
        for (int i = 1; i <= 6; ++i)
            if (No(i) == item) { TreeView1Click(i); return; }
    });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] {
        // Tested here because AbrirDashboard returns without a word when no frame can be created,
        // and a press on the button deserves an answer.
        if (!telas::TemFabrica(telas::kTFrameDashboardForm1)) { telas::TelaNaoDisponivel(SpeedButton4->text()); return; }
        SpeedButton4Click();
    });
    // Called when the control panel closes, to bring back the side menu that its opening had
    // folded. Focus returns to the tree because TreeView1Click opens nothing while the tree lacks
    // it.
    AoFecharPainelCtrl = [this] {
        SplitView1->setFixedWidth(kLarguraMenuAberto);
        AbrirMenuLateral(true);
        TreeView1->setFocus();
    };

    // FormCreate: maximized (the screen's size also where no window manager
    // maximizes windows).
    if (QScreen* tela = QGuiApplication::primaryScreen()) setGeometry(tela->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    visual::AplicarVisualCRM(this);
    AbrirMenuLateral(true);
    TreeView1->expandAll();
    for (const QString& sub : {QString(), QStringLiteral("SQLite"), QStringLiteral("TMP")})
        paths::ensureFolder(sub.isEmpty() ? paths::installRoot() : paths::under(sub));
    setWindowTitle(LegendaPrincipal(QDate::currentDate().year()));
    MenuPrincipalForm1 = this;
}

TMenuPrincipalForm1::~TMenuPrincipalForm1()
{
    // The hook holds a pointer to this window, so it is dropped before the child widgets go; a
    // control panel destroyed with them must not call back into it.
    AoFecharPainelCtrl = nullptr;
    // The dashboard goes first: its closing shows the dashboard button, which
    // must still exist.
    FecharDashboard();
}

// Maps the flat index to the two-level tree: 3 is child 2 of the first branch. Anything outside 0
// to 6 gives null.
QTreeWidgetItem* TMenuPrincipalForm1::No(int indice) const
{
    QTreeWidgetItem* raiz = TreeView1->topLevelItem(0);
    if (indice == 0) return raiz;
    if (indice >= 1 && indice <= 5) return raiz->child(indice - 1);
    if (indice == 6) return TreeView1->topLevelItem(1);
    return nullptr;
}

void TMenuPrincipalForm1::AbrirMenuLateral(bool aberto)
{
    SplitView1->setFixedWidth(aberto ? kLarguraMenuAberto : kLarguraMenuCompacto);
    TreeView1->setVisible(aberto);
    // The state is kept as a property because isVisible would say false for the tree as long as
    // the window itself is not shown.
    SplitView1->setProperty("aberto", aberto);
}

bool TMenuPrincipalForm1::MenuLateralAberto() const { return SplitView1->property("aberto").toBool(); }


void TMenuPrincipalForm1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!mostrado_) {
        // Set before the call, since FormShow opens dialogs and another show event may arrive
        // while it is still running.
        mostrado_ = true;
        FormShow();
    }
}

// Runs the start-up in a fixed order: update check, login, dashboard, distributor, then company
// data. Steps left unset are skipped, except that a missing login check counts as a refusal. An
// early return leaves the window open with the remaining steps undone.
void TMenuPrincipalForm1::FormShow()
{
    mostrado_ = true;
    Label3->clear();
    Label4->clear();
    Label5->clear();
    AbrirMenuLateral(false);
    // Cleared before the login, so that a value below 1 afterwards means the user has no
    // distributor of their own.
    IdDistribuidoraUsuario = 0;

    auto limparPasta = [] {
        ExcluirArquivosExtensao(paths::installRoot(), ".PDF");
        ExcluirArquivosExtensao(paths::installRoot(), ".XML");
    };

    // The results of these two steps are ignored: a failure is shown and the start-up goes on.
    if (passos_.AjustarCamposCadEmpresas) executar(passos_.AjustarCamposCadEmpresas);
    if (passos_.VerAtualizacoes) executar(passos_.VerAtualizacoes);
    // Once the updater has started there is no login; the install folder is cleaned and the
    // sequence ends.
    if (passos_.AtualizacaoEmAndamento && passos_.AtualizacaoEmAndamento()) {
        limparPasta();
        return;
    }

    bool temUsuarios = false;
    // Separates a failed query, which stops here, from an answer of no users, which goes on below.
    if (!executar([&] { temUsuarios = passos_.ExistemUsuarios && passos_.ExistemUsuarios(); }))
        return;   // the database is not reachable: the failure was shown

    // With no users defined there is no login and no dashboard, and the side menu stays folded,
    // but the steps after this block still run.
    if (!temUsuarios) {
        ShowMessage("Não foi definido nenhuma permissões de usuário!");
    } else {
        // Plain variables, not a structured binding: the lambda below captures them.
        const std::pair<QString, QString> login =
            passos_.MostrarLogin ? passos_.MostrarLogin(this) : std::pair<QString, QString>();
        const QString& usuario = login.first;
        const QString& senha = login.second;
        bool ok = false;
        // An exception counts as a refused login, so the user sees its message and then the one
        // below.
        if (!executar([&] { ok = passos_.Autenticar && passos_.Autenticar(usuario, senha); })) ok = false;
        if (!ok) {
            ShowMessage("Usuário ou senha inválido!");
            if (passos_.TerminarAplicacao) passos_.TerminarAplicacao();
            return;
        }
        VerificarPermissaoModulo("DashBoard");
        if (ModuloPermitido) AbrirDashboard();
        // Distributor 1 is the default and needs no binding: 0 becomes 1 and skips the next step,
        // while 3 is bound to its own database.
        if (IdDistribuidoraUsuario < 1) IdDistribuidoraUsuario = 1;
        if (IdDistribuidoraUsuario > 1 && passos_.VincularBancoDistribuidora) {
            if (!executar([&] { passos_.VincularBancoDistribuidora(IdDistribuidoraUsuario); })) return;
        }
        AbrirMenuLateral(true);
    }

    if (passos_.RetomarEmissorPausado) passos_.RetomarEmissorPausado();
    if (passos_.CarregarParametrosBackup && !executar(passos_.CarregarParametrosBackup)) return;
    const QString dados = passos_.DadosEmpresaPadrao ? passos_.DadosEmpresaPadrao() : QString();
    bool ok = false;
    // The record is text split by "|": "7|Loja|Centro" gives code 7 and the label "Loja | Centro".
    // A first field that is not a number, or an unset step, shows the error and ends before the
    // label and the clean-up.
    const int cod = ExtrairCampo(1, "|", dados).trimmed().toInt(&ok);
    if (!ok) {
        messages().error(regional::invalidIntegerText(ExtrairCampo(1, "|", dados)));
        return;
    }
    CodEmpresaPadrao = cod;
    Label5->setText(ExtrairCampo(2, "|", dados) + " | " + ExtrairCampo(3, "|", dados));
    limparPasta();
}

void TMenuPrincipalForm1::TreeView1Click(int indice)
{
    // The dashboard goes even if the open screen then refuses to be replaced.
    FecharDashboard();
    VerificarPermissaoModulo("DashBoard");
    // Destroying the dashboard has just shown its button, so this line follows it and lets the
    // user's right decide.
    SpeedButton4->setVisible(ModuloPermitido);
    if (!telas::PodeTrocarFormulario()) return;
    telas::FecharFormularios();
    // By this point the open screens are closed; without focus on the tree the click ends there.
    const bool foco = ArvoreTemFoco ? ArvoreTemFoco() : TreeView1->hasFocus();
    if (!foco) return;

    // This local type hides the method No, which is why the method is called through this further
    // down. Entries are indexed like the tree nodes, and a null module means that no right is
    // asked here.
    struct No { const char* modulo; const char* classe; const char* global; };
    static const No nos[7] = {
        {nullptr, nullptr, nullptr},
        {"Cadastro de Clientes", telas::kTCadClientesForm1, telas::kCadClientesForm1},
        {"Cadastro de Fornos", telas::kTMenuCtrlFornosForm1, telas::kMenuCtrlFornosForm1},
        {nullptr, telas::kTCadProdutosForm1, telas::kCadProdutosForm1},
        {"Cadastro de Vendedores", telas::kTCadVendedoresTovaldineForm1, telas::kCadVendedoresTovaldineForm1},
        {"Tabela de Limite de Faturamento", telas::kTMenuTabLimiteFatForm1, telas::kMenuTabLimiteFatForm1},
        {nullptr, telas::kTPainelCtrlTovaldineForm1, telas::kPainelCtrlTovaldineForm1},
    };
    if (indice < 1 || indice > 6) return;
    const No& n = nos[indice];
    if (n.modulo) {
        VerificarPermissaoModulo(QString::fromUtf8(n.modulo));
        if (!ModuloPermitido) { ShowMessage("Acesso negado!"); return; }
    }
    // The control panel fills the work area, so the side menu is folded to make room;
    // AoFecharPainelCtrl unfolds it.
    if (indice == 6) AbrirMenuLateral(false);

    QWidget* tela = nullptr;
    if (!executar([&] {
            // Node 4 is shown as a modal dialog and so belongs to the window, while the others are
            // embedded in Panel2. The control panel is built directly instead of through a
            // factory.
            tela = indice == 6 ? new TPainelCtrlTovaldineForm1(Panel2) : telas::Criar(n.classe, indice == 4 ? this : Panel2);
        }))
        return;
    if (!tela) { telas::TelaNaoDisponivel(this->No(indice)->text(0)); return; }
    QPointer<QWidget>* global = telas::Global(n.global);
    // Published before the screen is shown, so code running during the display already finds it,
    // above all in the modal case, which receives the same pointer.
    if (global) *global = tela;

    switch (indice) {
    case 1: telas::EmbutirCentralizado(tela, Panel2, Panel3->height()); break;
    case 2: telas::Embutir(tela, Panel2, 15, 15); break;
    // The width is capped by the work area: own width 800, layout asking 950 and panel 900 give
    // 900. With a panel 700 high and strips of 60 and 30, the height is 605.
    case 3:
        // The register takes the work area's height and at least the width
        // its layout asks for.
        tela->resize(std::min(std::max(tela->width(), tela->sizeHint().width()), std::max(Panel2->width(), 1)),
                     Panel2->height() - Panel3->height() - Panel4->height() - 5);
        telas::EmbutirCentralizado(tela, Panel2, Panel3->height());
        break;
    case 4: telas::ExibirModal(tela, global); break;
    case 5: telas::Embutir(tela, Panel2, tela->y(), tela->x()); break;
    case 6: telas::EmbutirPreenchendo(tela, Panel2); break;
    }
}

void TMenuPrincipalForm1::AbrirDashboard()
{
    VerificarPermissaoModulo("DashBoard");
    if (!ModuloPermitido) return;
    // An open dashboard is replaced, not doubled. Its destruction shows the button, so the hide
    // further down has to come after this.
    FecharDashboard();
    QWidget* frame = telas::Criar(telas::kTFrameDashboardForm1, Panel2);
    if (!frame) return;
    dashboard_ = frame;
    frame->setParent(Panel2);
    // Its own place when it fits the work area; moved up or left, and shrunk
    // to the room, only when it does not, so that its title bar and close
    // button stay on the screen.
    telas::EmbutirNaPosicao(frame, Panel2, QPoint(100, Panel2->y() + 50));
    SpeedButton4->hide();
    // Covers each way the frame can go, whether closed by the user or deleted by FecharDashboard.
    connect(frame, &QObject::destroyed, this, [this] { SpeedButton4->setVisible(true); });
}

void TMenuPrincipalForm1::FecharDashboard()
{
    if (dashboard_) {
        QWidget* d = dashboard_;
        // Cleared before the delete, so code triggered by the destruction finds no dashboard and a
        // nested call does nothing.
        dashboard_ = nullptr;
        delete d;
    }
}

void TMenuPrincipalForm1::closeEvent(QCloseEvent* e)
{
    // A screen that cannot be left yet keeps the whole window open. The check comes first, before
    // anything has been closed.
    if (!telas::PodeTrocarFormulario()) { e->ignore(); return; }
    MostrarMensagemEspera();
    FecharDashboard();
    telas::FecharFormularios();
    QMainWindow::closeEvent(e);
}

} // namespace orlavo::shell
