/*
 * Runs the return-file screen: a company choice loads its banks, a bank choice loads its accounts,
 * and the button checks the three, asks for the file and hands it to TBaixaRemessas. The worker
 * object is built on first need from the shell's data modules and dropped when the screen closes.
 * The account list carries a company-and-bank key, so an account counts only beside the pair it
 * was loaded for. While a run is going on, one flag refuses a second start and refuses closing,
 * because the progress callback keeps processing window events. Failures from the worker end up as
 * messages on the screen.
 */
#include "collection/BaixaRemessasForm.h"

#include "collection/BaixaRemessas.h"
#include "platform/Excecao.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "shell/DialogosComuns.h"
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Comum.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo::cobranca {

TBaixaRemessasForm1::TBaixaRemessasForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kBaixaRemessasForm1);
    setWindowTitle(QStringLiteral(" Baixa de Remessas"));
    auto* v = new QVBoxLayout(this);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(new QLabel(QStringLiteral(" Baixa de Remessas"), this), 1);
    SpeedButton0 = new QPushButton(QStringLiteral("X"), this);
    SpeedButton0->setFixedWidth(28);
    titulo->addWidget(SpeedButton0);
    v->addLayout(titulo);

    auto* g = new QGridLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumWidth(320);
    DBLookupComboBox1 = new QComboBox(this);
    ComboBox2 = new QComboBox(this);
    SpeedButton1 = new QPushButton(QStringLiteral("Baixar"), this);
    g->addWidget(new QLabel(QStringLiteral("Empresa"), this), 0, 0);
    g->addWidget(ComboBox1, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Banco"), this), 0, 1);
    g->addWidget(DBLookupComboBox1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Conta Corrente"), this), 0, 2);
    g->addWidget(ComboBox2, 1, 2);
    g->addWidget(SpeedButton1, 1, 3);
    v->addLayout(g);
    v->addStretch();

    connect(SpeedButton0, &QPushButton::clicked, this, &QWidget::close);
    // The activated signal comes from a user's choice and not from setCurrentIndex or addItems, so
    // the handlers can refill and reset the boxes without triggering one another.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Click(); });
    connect(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { DBLookupComboBox1Click(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    visual::AplicarVisualCRM(this);
}

// Covers a window destroyed without having been closed; after a normal close, the fechado_ flag
// makes this second call return at once.
TBaixaRemessasForm1::~TBaixaRemessasForm1() { FormClose(); }

// Builds the worker on the first call and returns the same one until FormClose drops it. The main,
// Vesk and common modules must exist, or it throws; the local database is optional and is passed
// as null when its module is absent.
TBaixaRemessas& TBaixaRemessasForm1::Baixa()
{
    if (!baixa_) {
        if (!shell::MD || !shell::MD_Vesk || !shell::MD_Comum)
            throw Exception(QStringLiteral("Banco de dados não conectado!"));
        db::Connection* local = shell::MD_SQLite ? shell::MD_SQLite->FDConnection1.get() : nullptr;
        baixa_ = std::make_unique<TBaixaRemessas>(*shell::MD->ZConnection1, *shell::MD_Vesk->FDConnection1, local,
                                                  *shell::MD_Comum->DARoBoleto1, shell::MD_Comum->RDprint1);
    }
    return *baixa_;
}

void TBaixaRemessasForm1::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A window restored by the window system keeps what was chosen.
    if (!e->spontaneous())
        FormShow();
}

namespace {
// Empties a box, its typed text included, so no old text outlives its list.
void Esvaziar(QComboBox* c)
{
    c->clear();
    if (c->isEditable())
        c->clearEditText();
}
} // namespace

// Goes by the list index and not by the box's text, so text that matches no entry counts as no
// bank chosen.
QString TBaixaRemessasForm1::BancoEscolhido() const
{
    const int i = DBLookupComboBox1->currentIndex();
    return i < 0 ? QString() : DBLookupComboBox1->itemText(i).trimmed();
}

// Compares the key stored at loading with one built from what the boxes show now. Accounts loaded
// for "5-Alfa" and bank "100" carry the key "5-Alfa|100"; if the company box then shows "6-Beta",
// the keys differ and the result is empty, even though the account box still has text.
QString TBaixaRemessasForm1::ContaEscolhida() const
{
    const QString banco = BancoEscolhido();
    if (banco.isEmpty() || contasDe_ != ComboBox1->currentText() + QLatin1Char('|') + banco)
        return {};
    return ComboBox2->currentText().trimmed();
}

void TBaixaRemessasForm1::FormShow()
{
    Esvaziar(ComboBox1);
    Esvaziar(DBLookupComboBox1);
    Esvaziar(ComboBox2);
    contasDe_.clear();
    try {
        ComboBox1->addItems(Baixa().Empresas());
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    // Adding items to an empty box makes the first one current, so the index is reset to leave the
    // company for the user to pick. The same reset follows the loading of banks and accounts.
    ComboBox1->setCurrentIndex(-1);
}

void TBaixaRemessasForm1::ComboBox1Click()
{
    Esvaziar(ComboBox2);
    Esvaziar(DBLookupComboBox1);
    // A new company makes the loaded accounts stale, so their key goes together with both lists
    // before any early return or failed query.
    contasDe_.clear();
    const std::optional<int> cod = TBaixaRemessas::CodigoEmpresa(ComboBox1->currentText());
    if (ComboBox1->currentText().trimmed().isEmpty() || !cod)
        return;
    try {
        DBLookupComboBox1->addItems(Baixa().Bancos(*cod));
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    DBLookupComboBox1->setCurrentIndex(-1);
}

void TBaixaRemessasForm1::DBLookupComboBox1Click()
{
    Esvaziar(ComboBox2);
    contasDe_.clear();
    const std::optional<int> cod = TBaixaRemessas::CodigoEmpresa(ComboBox1->currentText());
    if (DBLookupComboBox1->currentIndex() < 0 || !cod)
        return;
    try {
        ComboBox2->addItems(Baixa().Contas(*cod, DBLookupComboBox1->currentText()));
        // Set only after Contas has returned: if the query throws, the key stays empty and
        // ContaEscolhida yields nothing. It uses the trimmed bank text, as ContaEscolhida does
        // when it compares.
        contasDe_ = ComboBox1->currentText() + QLatin1Char('|') + BancoEscolhido();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    ComboBox2->setCurrentIndex(-1);
    if (ComboBox2->isEditable())
        ComboBox2->clearEditText();
}

// Leaves the X button enabled during a run; closeEvent is what refuses the close then.
void TBaixaRemessasForm1::HabilitarControles(bool sim)
{
    for (QWidget* w : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(DBLookupComboBox1),
                       static_cast<QWidget*>(ComboBox2), static_cast<QWidget*>(SpeedButton1)})
        w->setEnabled(sim);
}

void TBaixaRemessasForm1::SpeedButton1Click()
{
    // A run processes window messages between titles: no second run meanwhile.
    if (executando_)
        return;
    int idConfiguracao = 0;
    const QString empresa = ComboBox1->currentText();
    QString erro;
    try {
        // A bank or company changed without its list being reloaded leaves
        // no account chosen: the run says so instead of doing nothing.
        erro = Baixa().Conferir(empresa, BancoEscolhido(), ContaEscolhida(), idConfiguracao);
        // No message but no configuration row either is treated as an unregistered account, so
        // Executar is not called with an id of zero or less.
        if (erro.isEmpty() && idConfiguracao <= 0)
            erro = QStringLiteral("Banco e conta corrente não cadastrados!");
    } catch (const std::exception& e) {
        const auto* ex = dynamic_cast<const Exception*>(&e);
        erro = ex ? ex->message() : QString::fromUtf8(e.what());
        // An empty text means "go on" below, so a failure that brings a blank message gets a text
        // of its own; otherwise the run would continue after a failed check.
        if (erro.trimmed().isEmpty())
            erro = QStringLiteral("Erro ao baixar remessas! ");
    }
    if (!erro.isEmpty()) {
        ShowMessage(erro);
        return;
    }
    const QString arquivo = EscolherArquivo
                                ? EscolherArquivo(this)
                                : QFileDialog::getOpenFileName(this, QString(), paths::veskRoot(),
                                                               QStringLiteral("Retorno (*.txt *.ret *rst)"));
    if (arquivo.isEmpty())
        return;

    // Raised before the wait window and the first processEvents, so a click or close delivered
    // from there on already finds the run marked.
    executando_ = true;
    HabilitarControles(false);
    shell::TMensagemEsperaForm1* espera = shell::MostrarMensagemEspera();
    // Events processed during the run could destroy the wait window; the guarded pointer turns
    // null then and the callback skips the label.
    QPointer<shell::TMensagemEsperaForm1> esperaViva(espera);
    TBaixaRemessas& baixa = Baixa();
    baixa.AoProgredir = [esperaViva](int feitos, int total) {
        if (esperaViva)
            esperaViva->Label1->setText(
                QStringLiteral("Aguarde, realizando o processamento... %1 de %2").arg(feitos).arg(total));
        // Repaints the count during the long call, but also delivers clicks and close requests,
        // which is why executando_ is tested in SpeedButton1Click and closeEvent.
        QApplication::processEvents();
    };
    try {
        const ResultadoBaixaRemessas r = baixa.Executar(empresa, idConfiguracao, arquivo);
        // The wait window goes, the controls return and the flag drops before the message appears;
        // the failure branch keeps the same order, so neither outcome leaves the screen locked.
        shell::FecharMensagemEspera();
        HabilitarControles(true);
        executando_ = false;
        ShowMessage(r.mensagem);
    } catch (const std::exception& e) {
        shell::FecharMensagemEspera();
        HabilitarControles(true);
        executando_ = false;
        const auto* ex = dynamic_cast<const Exception*>(&e);
        messages().error(ex ? ex->message() : QString::fromUtf8(e.what()));
    }
}

void TBaixaRemessasForm1::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        // Goes through closeEvent, so Escape is refused during a run just as the X button is.
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TBaixaRemessasForm1::closeEvent(QCloseEvent* e)
{
    // A running write-off ends before the screen goes.
    if (executando_) {
        e->ignore();
        return;
    }
    FormClose();
    QWidget::closeEvent(e);
}

void TBaixaRemessasForm1::FormClose()
{
    if (fechado_)
        return;
    fechado_ = true;
    // These datasets belong to the shared Vesk module and outlive this screen, so they are closed
    // here and not destroyed. A missing module or dataset is skipped.
    if (shell::MD_Vesk) {
        for (db::Dataset* ds : {static_cast<db::Dataset*>(shell::MD_Vesk->TbCadEmpresas.get()),
                                static_cast<db::Dataset*>(shell::MD_Vesk->TbConfigBoletos.get()),
                                static_cast<db::Dataset*>(shell::MD_Vesk->FDQuery1.get()),
                                static_cast<db::Dataset*>(shell::MD_Vesk->FDQuery2.get()),
                                static_cast<db::Dataset*>(shell::MD_Vesk->FDQuery3.get()),
                                static_cast<db::Dataset*>(shell::MD_Vesk->FDQuery4.get())})
            if (ds)
                ds->Close();
    }
    baixa_.reset();
}

void RegistrarTelasCobranca()
{
    // Registers the address of the global guarded pointer, while the factory makes a new screen
    // owned by the parent it receives.
    telas::RegistrarGlobal(telas::kBaixaRemessasForm1, &BaixaRemessasForm1);
    telas::RegistrarFabrica(telas::kTBaixaRemessasForm1,
                            [](QWidget* pai) { return new TBaixaRemessasForm1(pai); });
}

} // namespace orlavo::cobranca
