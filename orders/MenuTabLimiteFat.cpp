/*
 * Runs the billing limit menu, which shows one child screen at a time in its work panel. Abrir is
 * the centre: it asks the guard PodeTrocarFormulario, removes the current child, checks the access
 * conditions, then creates and embeds the new one. The same guard answers the X button and the
 * program-wide screen switch. The method and service screens load their controls from the database
 * in FormShow and write back on a click. The emitter state set in the service screen decides
 * whether the other three may open.
 */
#include "orders/MenuTabLimiteFat.h"

#include "db/Query.h"
#include "orders/ConsumoComodato.h"
#include "orders/HistoricoVendedorInativo.h"
#include "orders/LimiteFaturamento.h"
#include "orders/TabLimiteFat.h"
#include "platform/Messages.h"
#include "shell/Comum.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orlavo::vendas {

using shell::MD;

namespace {

const QString kMensagemExigencia = QStringLiteral(
    "Existe empresa configurada para exigir NF + Boleto.\r\nCadastre pelo menos uma empresa sem essa exigência para "
    "receber os pedidos desviados.");

} // namespace

// Builds the menu with an empty panel; no child exists until Abrir is called.
TMenuTabLimiteFatForm1::TMenuTabLimiteFatForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kMenuTabLimiteFatForm1);
    setWindowTitle(QStringLiteral("Menu Limite Faturamento"));
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral("   Menu Limite Faturamento"), &SpeedButton0);
    // Drops whatever the title panel connected from this button to the window. Otherwise a click
    // could also close the window without asking the guard.
    disconnect(SpeedButton0, nullptr, this, nullptr);
    connect(SpeedButton0, &QPushButton::clicked, this, [this] {
        if (PodeTrocarFormulario()) close();
    });
    auto* coluna = new QWidget(this);
    auto* lb = new QVBoxLayout(coluna);
    SpeedButton1 = new QPushButton(QStringLiteral("Faturamento Diário"), coluna);
    SpeedButton2 = new QPushButton(QStringLiteral("Faturamento Anual"), coluna);
    SpeedButton3 = new QPushButton(QStringLiteral("Método Faturamento"), coluna);
    SpeedButton4 = new QPushButton(QStringLiteral("Serviços"), coluna);
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) {
        b->setFlat(true);
        lb->addWidget(b);
        // The button is captured by value and passed on, since Abrir tells the screens apart by
        // comparing button pointers.
        connect(b, &QPushButton::clicked, this, [this, b] { Abrir(b); });
    }
    lb->addStretch(1);
    Panel2 = new QWidget(this);
    Panel2->setMinimumSize(760, 420);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(coluna);
    corpo->addWidget(Panel2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(corpo, 1);
    // Closing destroys the window, so anything that may run later must hold it through a QPointer,
    // as the guard below does.
    setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TMenuTabLimiteFatForm1> eu(this);
    // The guard is stored outside this object. If the window is gone the pointer is null and the
    // guard answers true, so it cannot block the switch.
    telas::DefinirGuardaTroca([eu] { return !eu || eu->PodeTrocarFormulario(); });
    visual::AplicarVisualCRM(this);
}

// Removes the guard, so that no switch is checked against a menu that no longer exists.
TMenuTabLimiteFatForm1::~TMenuTabLimiteFatForm1()
{
    telas::DefinirGuardaTroca(nullptr);
}

// Only the limit tables have something to check. The cast gives null for the method and service
// screens, and for an empty panel, and these may be left freely.
bool TMenuTabLimiteFatForm1::PodeTrocarFormulario()
{
    auto* tabela = qobject_cast<TTabLimiteBase*>(atual_.data());
    if (!tabela) return true;
    // A pending grid edit is posted first, or dropped only when the user says so.
    if (!tabela->ConcluirEdicao()) return false;
    // Checked after the edit is concluded, so that the rule sees the rows as they now stand. With
    // one row or none it does not apply: orders can be diverted only where there is a second
    // company.
    if (tabela->Linhas() > 1 && !tabela->ConfiguracaoFaturamentoValida()) {
        ShowMessage(kMensagemExigencia);
        return false;
    }
    return true;
}

// Sets all four buttons each time, so the previous highlight goes away without being remembered.
void TMenuTabLimiteFatForm1::destacar(QPushButton* botao)
{
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) {
        b->setFlat(b != botao);
        QFont f = b->font();
        f.setBold(b == botao);
        b->setFont(f);
    }
}

// Opens the screen that belongs to the button. The old child is removed before the access checks,
// so a refusal after that point leaves the panel empty.
void TMenuTabLimiteFatForm1::Abrir(QPushButton* botao)
{
    if (!PodeTrocarFormulario()) return;
    if (atual_) {
        QWidget* antiga = atual_;
        // Cleared first, so that code run by close() finds no current screen. close() gives the
        // child its closing event, and delete frees it at once instead of leaving it hidden in the
        // panel.
        atual_ = nullptr;
        antiga->close();
        delete antiga;
    }
    if (botao == SpeedButton4) {
        // Pausing the emitter is a right of its own.
        shell::VerificarPermissaoModulo(QStringLiteral("Serviços"));
        // The check leaves its answer in this shared variable, so it must be read before another
        // module is checked.
        if (!shell::ModuloPermitido) {
            ShowMessage(QStringLiteral("Acesso negado!"));
            return;
        }
    } else if (EstadoEmissor(*MD->ZConnection1) == "R") {
        // Only state "R" blocks. The service screen is exempt, because it is where the emitter
        // gets stopped.
        ShowMessage(QStringLiteral("Para acessar este módulo, o serviço para o Emissor de NFe precisa estar parado!"));
        return;
    }
    QWidget* tela = nullptr;
    // The constructors may throw, as some of them query the database. In that case the highlight
    // and atual_ are left alone.
    try {
        // Each new screen is also put in its global pointer, the one registered at the end of the
        // file.
        if (botao == SpeedButton1) tela = TabLimiteFatForm1 = new TTabLimiteFatForm1(Panel2);
        else if (botao == SpeedButton2) tela = TabLimiteFatAnualForm1 = new TTabLimiteFatAnualForm1(Panel2);
        else if (botao == SpeedButton3) tela = TabLimiteFatMetodoUtilForm1 = new TTabLimiteFatMetodoUtilForm1(Panel2);
        else tela = ServicosForm1 = new TServicosForm1(Panel2);
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    // Done only once the screen exists, so a refused or failed opening does not move the
    // highlight.
    destacar(botao);
    atual_ = tela;
    telas::EmbutirCentralizado(tela, Panel2);
    tela->show();
}

// Frees the child right away, since the delete-on-close of the menu itself is deferred to the
// event loop. The guard is not asked here; the X button asks it before calling close().
void TMenuTabLimiteFatForm1::closeEvent(QCloseEvent* e)
{
    if (atual_) {
        QWidget* antiga = atual_;
        atual_ = nullptr;
        delete antiga;
    }
    QWidget::closeEvent(e);
}

TTabLimiteFatMetodoUtilForm1::TTabLimiteFatMetodoUtilForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kTabLimiteFatMetodoUtilForm1);
    RadioButton1 = new QRadioButton(QStringLiteral("Limite de Faturamento Diário (Método 1)"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("Limite de Faturamento Anual (Método 2)"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Gravar"), this);
    LabelVersao = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioButton1);
    layout->addWidget(RadioButton2);
    layout->addWidget(BitBtn1, 0, Qt::AlignLeft);
    layout->addStretch(1);
    layout->addWidget(LabelVersao);
    connect(BitBtn1, &QPushButton::clicked, this, &TTabLimiteFatMetodoUtilForm1::BitBtn1Click);
    // Called by hand once the controls exist, so the screen already shows the stored method when
    // it appears.
    FormShow();
    visual::AplicarVisualCRM(this);
}

// Loads the single settings row, IDPK 1. If it is missing, the method counts as 0: neither option
// is selected and the version stays blank.
void TTabLimiteFatMetodoUtilForm1::FormShow()
{
    db::Query q(MD->ZConnection1.get());
    q.SQL().SetText("SELECT METODO, VERSAOFATURAMENTO FROM TABMETODOFAT WHERE IDPK = 1");
    q.Open();
    const int metodo = q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
    RadioButton1->setChecked(metodo == 1);
    RadioButton2->setChecked(metodo == 2);
    LabelVersao->setText(QStringLiteral("   Versão Faturamento: v") + (q.IsEmpty() ? QString() : q.Fields(1).AsString()));
}

// Updates the same row that FormShow reads and stamps it with the database server's date and time,
// not the workstation's. With neither option selected the method is stored as null.
void TTabLimiteFatMetodoUtilForm1::BitBtn1Click()
{
    db::Query q(MD->ZConnection1.get());
    q.SQL().SetText("UPDATE TABMETODOFAT SET METODO = :Par0, DATAALT = CURRENT_DATE, HORAALT = CURRENT_TIME WHERE IDPK = 1");
    if (RadioButton1->isChecked()) q.Params(0).AsInteger(1);
    else if (RadioButton2->isChecked()) q.Params(0).AsInteger(2);
    else q.Params(0).Clear();
    q.ExecSQL();
    ShowMessage(QStringLiteral("Gravação realizada com sucesso!"));
}

TServicosForm1::TServicosForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kServicosForm1);
    setWindowTitle(QStringLiteral("Serviços"));
    ToggleSwitch1 = new QCheckBox(QStringLiteral("Emissor de NFe e Boletos"), this);
    Label1 = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToggleSwitch1);
    layout->addWidget(Label1);
    layout->addStretch(1);
    // Loads the state before the signal is connected, so opening the screen writes nothing.
    FormShow();
    connect(ToggleSwitch1, &QCheckBox::toggled, this, &TServicosForm1::Alternar);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
}

// Any state other than "P" is shown as running, whereas Abrir refuses the other screens only on
// "R".
void TServicosForm1::FormShow()
{
    const bool rodando = EstadoEmissor(*MD->ZConnection1) != "P";
    // Without the blocker, setChecked would emit toggled, and Alternar would write the state again
    // during a mere reload.
    const QSignalBlocker b(ToggleSwitch1);
    ToggleSwitch1->setChecked(rodando);
    Label1->setText(rodando ? QStringLiteral("Serviço rodando") : QStringLiteral("Serviço paralizado"));
    Label1->setStyleSheet(rodando ? QStringLiteral("color: green;") : QStringLiteral("color: red;"));
}

// Stores the switch in the row with the lowest IDPK, then reloads, so that switch and label show
// the state read back rather than the click.
void TServicosForm1::Alternar(bool rodando)
{
    db::Query q(MD->ZConnection1.get());
    q.SQL().SetText("UPDATE Servicos SET EMISSORNFE = :Par0 WHERE IDPK = (SELECT MIN(IDPK) FROM Servicos)");
    q.Params(0).AsString(rodando ? "R" : "P");
    q.ExecSQL();
    FormShow();
}

// Registers the addresses of the global pointers, not their present values, so it can run before
// any of the screens exists.
void RegistrarTelasLimiteFaturamento()
{
    telas::RegistrarGlobal(telas::kMenuTabLimiteFatForm1, &MenuTabLimiteFatForm1);
    telas::RegistrarGlobal(telas::kTabLimiteFatForm1, &TabLimiteFatForm1);
    telas::RegistrarGlobal(telas::kTabLimiteFatAnualForm1, &TabLimiteFatAnualForm1);
    telas::RegistrarGlobal(telas::kTabLimiteFatMetodoUtilForm1, &TabLimiteFatMetodoUtilForm1);
    telas::RegistrarGlobal(telas::kServicosForm1, &ServicosForm1);
    // Of the billing screens only the menu gets a factory; its four children are created by Abrir
    // inside the work panel.
    telas::RegistrarFabrica(telas::kTMenuTabLimiteFatForm1, [](QWidget* p) { return new TMenuTabLimiteFatForm1(p); });
    telas::RegistrarGlobal(telas::kHistoricoVendedorInativoForm1, &pedidos::HistoricoVendedorInativoForm1);
    telas::RegistrarFabrica(telas::kTHistoricoVendedorInativoForm1,
                            [](QWidget* p) { return new pedidos::THistoricoVendedorInativoForm1(p); });
    // The order lists end every load with the loan-consumption check.
    pedidos::InstalarConsumoComodato();
}

} // namespace orlavo::vendas
