/*
 * Collects the choices for the seller and product reports and hands them to the TMenuRelatProdutos
 * held in relat_, which runs them. The constructor lays out the controls, creates relat_, gives it
 * callbacks that switch the controls on and off, and calls FormShow() last, since that needs both.
 * OK packs the controls into an OpcoesRelatProdutos through Opcoes() and passes it on. The flag
 * fechado_ is shared by closeEvent() and the destructor, so that relat_->FormClose() is called at
 * most once.
 */
#include "closing/MenuRelatProdutosForm.h"

#include "closing/MenuRelatProdutos.h"
#include "platform/ui/TextReport.h"
#include "shell/EsperaContagem.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace orlavo::closing {

TMenuRelatProdutosTovaldineForm1::TMenuRelatProdutosTovaldineForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kMenuRelatProdutosTovaldineForm1);
    setWindowTitle(QStringLiteral("Menu Relat. Produtos"));
    Panel0 = shell::CriarPainelTitulo(this, QStringLiteral(" Menu Relatórios"), &SpeedButton0);
    GroupBox1 = new QGroupBox(QStringLiteral("Selecione uma Opção"), this);
    auto* g = new QGridLayout(GroupBox1);
    DBLookupComboBox1 = new QComboBox(GroupBox1);
    DBLookupComboBox1->setMinimumWidth(280);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setEditable(true);
    ComboBox1->addItems(TMenuRelatProdutos::DiasVisita());
    // textEdited is emitted for typing but not for setText(), so this handler does not trigger
    // itself. setText() moves the cursor to the end, hence the saved position: typing g after the
    // E of SEUNDA gives SEgUNDA with the cursor at 3, and it is still at 3 in SEGUNDA.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString maiusculo = t.toUpper();
        if (maiusculo != t) {
            const int pos = ComboBox1->lineEdit()->cursorPosition();
            ComboBox1->lineEdit()->setText(maiusculo);
            ComboBox1->lineEdit()->setCursorPosition(pos);
        }
    });
    DateTimePicker1 = new QDateEdit(GroupBox1);
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DateTimePicker1->setCalendarPopup(true);
    CheckBox1 = new QCheckBox(QStringLiteral("Imprimir Relatório de Vendedores"), GroupBox1);
    CheckBox2 = new QCheckBox(QStringLiteral("Imprimir Listagem de Clientes"), GroupBox1);
    CheckBox2->setEnabled(false);
    CheckBox3 = new QCheckBox(QStringLiteral("Imprimir Relat. Vend. por Produtos"), GroupBox1);
    CheckBox4 = new QCheckBox(QStringLiteral("Desconsiderar Clientes"), GroupBox1);
    CheckBox5 = new QCheckBox(QStringLiteral("Imprimir Todos"), GroupBox1);
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), GroupBox1);
    g->addWidget(new QLabel(QStringLiteral("Vendedor Selecionado"), GroupBox1), 0, 0, 1, 2);
    g->addWidget(DBLookupComboBox1, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Dia de Visita"), GroupBox1), 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Dia do mês"), GroupBox1), 2, 1);
    g->addWidget(ComboBox1, 3, 0);
    g->addWidget(DateTimePicker1, 3, 1);
    g->addWidget(CheckBox1, 4, 0, 1, 2);
    g->addWidget(CheckBox2, 5, 0, 1, 2);
    g->addWidget(CheckBox3, 6, 0, 1, 2);
    g->addWidget(CheckBox4, 7, 0);
    g->addWidget(CheckBox5, 7, 1);
    g->addWidget(SpeedButton1, 8, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel0);
    layout->addWidget(GroupBox1);
    layout->addStretch(1);

    // The connections are dereferenced here, so both data modules must exist before this screen is
    // created.
    relat_ = std::make_unique<TMenuRelatProdutos>(*shell::MD->ZConnection1, *shell::MD_SQLite->FDConnection1,
                                                  ui::RDprint2());
    relat_->EntreLinhas = [](int feitos) { shell::ContarNaMensagemEspera(feitos); };
    relat_->HabilitarOK = [this](bool sim) { SpeedButton1->setEnabled(sim); };
    relat_->HabilitarPaineis = [this](bool sim) {
        Panel0->setEnabled(sim);
        GroupBox1->setEnabled(sim);
    };
    connect(SpeedButton1, &QPushButton::clicked, this, &TMenuRelatProdutosTovaldineForm1::SpeedButton1Click);
    DBLookupComboBox1->installEventFilter(this);
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
    FormShow();
}

TMenuRelatProdutosTovaldineForm1::~TMenuRelatProdutosTovaldineForm1()
{
    // A screen deleted by its parent gets no close event, so the closing step runs here instead.
    // It is skipped once a data module is gone, because relat_ was built on their connections. An
    // exception leaving a destructor would end the program, so it stops here.
    if (!fechado_ && shell::MD && shell::MD_SQLite) {
        fechado_ = true;
        try {
            relat_->FormClose();
        } catch (const std::exception&) {
        }
    }
}

// Puts the screen in its starting state. If the query fails, the list keeps the sellers added so
// far, possibly none, and the other defaults are still applied.
void TMenuRelatProdutosTovaldineForm1::FormShow()
{
    DBLookupComboBox1->clear();
    try {
        relat_->AbrirQyGeral();
        db::Query& q = *relat_->QyGeral;
        for (q.First(); !q.Eof(); q.Next())
            DBLookupComboBox1->addItem(q.FieldByName(QStringLiteral("NOME")).AsString(),
                                       q.FieldByName(QStringLiteral("CHAVE")).AsString());
    } catch (const std::exception&) {
    }
    // A combo box selects the first item added to it while empty; -1 undoes that, so Opcoes()
    // gives no seller until one is chosen.
    DBLookupComboBox1->setCurrentIndex(-1);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5}) c->setChecked(false);
    DateTimePicker1->setDate(QDate::currentDate());
    GroupBox1->setFocus();
}

OpcoesRelatProdutos TMenuRelatProdutosTovaldineForm1::Opcoes() const
{
    OpcoesRelatProdutos o;
    // The seller travels as the visible NOME, not as the CHAVE stored with the item; with nothing
    // selected it is an empty text.
    o.entrada = DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentText() : QString();
    o.diaVisita = ComboBox1->currentText().toUpper();
    o.data = DateTimePicker1->date();
    o.imprimirVendedores = CheckBox1->isChecked();
    o.imprimirProdutos = CheckBox3->isChecked();
    o.desconsiderarClientes = CheckBox4->isChecked();
    o.imprimirTodos = CheckBox5->isChecked();
    return o;
}

void TMenuRelatProdutosTovaldineForm1::SpeedButton1Click()
{
    if (relat_->Executando()) return;
    relat_->SpeedButton1Click(Opcoes());
}

bool TMenuRelatProdutosTovaldineForm1::eventFilter(QObject* obj, QEvent* e)
{
    // The wheel over the focused seller list moves its choice one entry, as the arrows do.
    if (obj == DBLookupComboBox1 && e->type() == QEvent::Wheel) {
        if (!DBLookupComboBox1->hasFocus()) return false;
        const int passo = static_cast<QWheelEvent*>(e)->angleDelta().y() < 0 ? 1 : -1;
        const int i = std::clamp(DBLookupComboBox1->currentIndex() + passo, 0, DBLookupComboBox1->count() - 1);
        if (DBLookupComboBox1->count() > 0) DBLookupComboBox1->setCurrentIndex(i);
        // Consumes the event; otherwise the combo box would act on it too and move the choice a
        // second time.
        return true;
    }
    return QWidget::eventFilter(obj, e);
}

void TMenuRelatProdutosTovaldineForm1::closeEvent(QCloseEvent* e)
{
    // The window stays open while a report runs: accepting the close would, through
    // WA_DeleteOnClose, destroy relat_ in the middle of its work.
    if (relat_->Executando()) {
        e->ignore();
        return;
    }
    if (!fechado_) {
        // Set before the call, so the destructor that follows does not repeat FormClose() even
        // when it threw.
        fechado_ = true;
        try {
            relat_->FormClose();
        } catch (const std::exception&) {
        }
    }
    QWidget::closeEvent(e);
}

void RegistrarTelaMenuRelatProdutos()
{
    // The global is handed over by address; being a QPointer, it returns to null by itself when
    // the screen is destroyed.
    telas::RegistrarGlobal(telas::kMenuRelatProdutosTovaldineForm1, &MenuRelatProdutosTovaldineForm1);
    telas::RegistrarFabrica(telas::kTMenuRelatProdutosTovaldineForm1,
                            [](QWidget* p) { return new TMenuRelatProdutosTovaldineForm1(p); });
}

} // namespace orlavo::closing
