/*
 * Offers the delivery-app screens as radio buttons and, on OK, puts the ticked screen in the
 * menu's place inside the same parent widget. The buttons and the kOpcoes table share one order,
 * so the index of the ticked button picks the class, the global pointer, the placement and the
 * module right. Screens are created by class name through the telas registry, so
 * RegistrarTelasEntregasApp has to run before a click can open one. After a successful opening the
 * control panel's lock passes to the new screen and the menu deletes itself; after a refusal or a
 * failed creation the menu stays open.
 */
#include "delivery_app/MenuAcessoDadosApp.h"

#include "shell/OpcoesModulo.h"

#include "delivery_app/ListaPedidosAppPiloForm.h"
#include "delivery_app/ListaProdEntreguesAppForm.h"
#include "delivery_app/TotalizacaoEntregasAppForm.h"
#include "delivery_app/TotalizacaoPedidosAppPiloForm.h"
#include "platform/Messages.h"
#include "shell/Comum.h"
#include "shell/NomesTelas.h"
#include "shell/PainelCtrl.h"
#include "shell/PainelTitulo.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orlavo::entregas {

namespace {

// One row per radio button. modulo may be empty but not null, because the click reads its first
// character.
struct OpcaoApp {
    const char* classe;
    const char* global;
    bool preencher;       // aligned to fill the work area, else at top 5 and left 5
    const char* modulo;   // the module the option needs (empty: always open)
};
// Rows stand in the order of RadioButton1 to RadioButton4, and the constructor takes the first two
// for those that need a module. Moving or inserting a row means changing the button arrays and
// that loop as well.
const OpcaoApp kOpcoes[] = {
    {telas::kTListaProdEntreguesAppForm1, telas::kListaProdEntreguesAppForm1, true, "Lista Produtos Entregues App"},
    {telas::kTTotalizacaoEntregasAppForm1, telas::kTotalizacaoEntregasAppForm1, false, "Totalização Entrega App"},
    {telas::kTListaPedidosAppPiloForm1, telas::kListaPedidosAppPiloForm1, true, ""},
    {telas::kTTotalizacaoPedidosAppPiloForm1, telas::kTotalizacaoPedidosAppPiloForm1, false, ""},
};

} // namespace

TMenuAcessoDadosAppForm1::TMenuAcessoDadosAppForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kMenuAcessoDadosAppForm1);
    setWindowTitle(QStringLiteral("Menu Acesso Dados App"));
    resize(330, 200);
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral(" Menu Acesso Dados App"), &SpeedButton0);
    auto* grupo = new QGroupBox(QStringLiteral("SELECIONE UM OPÇÃO"), this);
    auto* lg = new QVBoxLayout(grupo);
    RadioButton1 = new QRadioButton(QStringLiteral("Detalhamento de Entregas"), grupo);
    RadioButton2 = new QRadioButton(QStringLiteral("Totalização das Entregas"), grupo);
    RadioButton3 = new QRadioButton(QStringLiteral("Detalhamento de Pedidos Pilo"), grupo);
    RadioButton4 = new QRadioButton(QStringLiteral("Totalização dos Pedidos Pilo"), grupo);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) lg->addWidget(r);
    // VerificarPermissaoModulo leaves its answer in the shared flag ModuloPermitido, so the flag
    // is read straight after the call, before the next pass overwrites it.
    for (int i = 0; i < 2; ++i) {
        shell::VerificarPermissaoModulo(QString::fromUtf8(kOpcoes[i].modulo));
        (i == 0 ? RadioButton1 : RadioButton2)->setEnabled(shell::ModuloPermitido);
    }
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    SpeedButton1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(grupo);
    layout->addWidget(SpeedButton1);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    // Closing frees the menu; the control panel gives its buttons back and
    // shows the order entry when the menu goes without opening a screen.
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
}

// A null result has two outcomes for the menu: with nothing ticked it closes, while a withdrawn
// right, an exception or an unknown class leaves it open for another choice.
QWidget* TMenuAcessoDadosAppForm1::SpeedButton1Click()
{
    const QRadioButton* opcoes[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
    // Stays at -1 unless a button is both ticked and enabled. The buttons share one group box and
    // exclude each other, so at most one index can match.
    int escolhida = -1;
    for (int i = 0; i < 4; ++i)
        if (opcoes[i]->isChecked() && opcoes[i]->isEnabled()) escolhida = i;
    if (escolhida < 0) {
        // Nothing ticked: the menu goes as by "X", the panel's buttons back.
        close();
        return nullptr;
    }
    const OpcaoApp& o = kOpcoes[escolhida];
    // The right is asked again: it may have been withdrawn since the menu opened.
    if (*o.modulo && !shell::ModuloAindaPermitido(QString::fromUtf8(o.modulo))) return nullptr;
    const QString classe = QString::fromLatin1(o.classe);
    // Inside the panel the screen gets the same parent as the menu, so deleting the menu below
    // does not destroy it.
    QWidget* painel = parentWidget() ? parentWidget() : this;
    QWidget* tela = nullptr;
    try {
        // The screen's constructor runs in here and may raise; the message is shown and nothing
        // has been handed over yet.
        tela = telas::Criar(classe, painel);
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return nullptr;
    }
    if (!tela) {
        ShowMessage(QStringLiteral("Tela não disponível nesta versão: ") + classe);
        return nullptr;
    }
    // The registered global is a QPointer: it goes back to null by itself when the screen is
    // destroyed. An unknown name gives no pointer and is skipped.
    if (QPointer<QWidget>* g = telas::Global(QString::fromLatin1(o.global))) *g = tela;
    tela->setAttribute(Qt::WA_DeleteOnClose);
    // The panel stays held until the opened screen closes, which does not
    // bring the order entry back.
    if (shell::PainelCtrlTovaldineForm1)
        if (auto* p = qobject_cast<shell::TPainelCtrlTovaldineForm1*>(shell::PainelCtrlTovaldineForm1.data()))
            p->TransferirBloqueio(this, tela, false);
    if (o.preencher)
        telas::EmbutirPreenchendo(tela, painel);
    else
        telas::Embutir(tela, painel, 5, 5);
    // Released without its close: the order entry stays hidden.
    MenuAcessoDadosAppForm1 = nullptr;
    // This runs inside the click of the menu's own button, so the object cannot be deleted at
    // once. It is hidden now and freed when control returns to the event loop.
    hide();
    deleteLater();
    return tela;
}

// A screen needs two entries: its factory under the class name, and the address of its global
// pointer under the variable name. The pointers are namespace-level variables, so the stored
// addresses stay valid for the whole run.
void RegistrarTelasEntregasApp()
{
    telas::RegistrarGlobal(telas::kMenuAcessoDadosAppForm1, &MenuAcessoDadosAppForm1);
    telas::RegistrarGlobal(telas::kListaProdEntreguesAppForm1, &ListaProdEntreguesAppForm1);
    telas::RegistrarFabrica(telas::kTMenuAcessoDadosAppForm1, [](QWidget* p) { return new TMenuAcessoDadosAppForm1(p); });
    telas::RegistrarFabrica(telas::kTListaProdEntreguesAppForm1,
                            [](QWidget* p) { return new TListaProdEntreguesAppForm1(p); });
    telas::RegistrarGlobal(telas::kTotalizacaoEntregasAppForm1, &TotalizacaoEntregasAppForm1);
    telas::RegistrarGlobal(telas::kTotalizacaoEntregasApp1Form1, &TotalizacaoEntregasApp1Form1);
    telas::RegistrarFabrica(telas::kTTotalizacaoEntregasAppForm1,
                            [](QWidget* p) { return new TTotalizacaoEntregasAppForm1(p); });
    // Not one of the menu's options; the registration lets it be created by class name as well.
    telas::RegistrarFabrica(telas::kTTotalizacaoEntregasApp1Form1,
                            [](QWidget* p) { return new TTotalizacaoEntregasApp1Form1(p); });
    telas::RegistrarGlobal(telas::kListaPedidosAppPiloForm1, &ListaPedidosAppPiloForm1);
    telas::RegistrarFabrica(telas::kTListaPedidosAppPiloForm1, [](QWidget* p) { return new TListaPedidosAppPiloForm1(p); });
    telas::RegistrarGlobal(telas::kTotalizacaoPedidosAppPiloForm1, &TotalizacaoPedidosAppPiloForm1);
    telas::RegistrarFabrica(telas::kTTotalizacaoPedidosAppPiloForm1,
                            [](QWidget* p) { return new TTotalizacaoPedidosAppPiloForm1(p); });
}

} // namespace orlavo::entregas
