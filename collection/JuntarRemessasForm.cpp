/*
 * Lets the operator pick a company, start one of two remittance merges and watch its progress.
 * TTelaJuntarRemessas holds the shared flow: showing it fills the company box, and the start
 * button reads the code, blocks the controls and calls the virtual Executar. Each derived screen
 * builds its merge object on its first run and links it back through Ligar, so that the merge's
 * question and progress calls return to the base screen. Progress pumps the event loop, so
 * executando_ keeps out a second run or a close until the run has ended.
 */
#include "collection/JuntarRemessasForm.h"

#include "collection/JuntarRemessas.h"
#include "platform/Excecao.h"
#include "platform/Messages.h"
#include "shell/Comum.h"
#include "shell/DialogosComuns.h"
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Comum.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo::cobranca {

namespace {

// An Exception hands over its QString as it is; for other exceptions what() is read as UTF-8,
// which keeps accented text intact when it was stored in that encoding.
QString MensagemDe(const std::exception& e)
{
    if (const auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->message();
    return QString::fromUtf8(e.what());
}

// Callers dereference the three data modules right after this, so a missing one has to end in an
// exception here. Only the module pointers are tested, not whether a connection is open.
void ExigirBases()
{
    if (!shell::MD || !shell::MD_Vesk || !shell::MD_Comum)
        throw Exception(QStringLiteral("Banco de dados não conectado!"));
}

} // namespace

TTelaJuntarRemessas::TTelaJuntarRemessas(const QString& nome, const QString& legenda, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(nome);
    setWindowTitle(legenda);
    resize(460, 130);
    auto* v = new QVBoxLayout(this);
    v->addWidget(shell::CriarPainelTitulo(this, legenda, &SpeedButton0));
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Empresa"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumWidth(300);
    linha->addWidget(ComboBox1, 1);
    SpeedButton1 = new QPushButton(QStringLiteral("Iniciar"), this);
    linha->addWidget(SpeedButton1);
    v->addLayout(linha);
    ProgressBar1 = new QProgressBar(this);
    // This range only serves until the first Progredir call, which sets the maximum to the run's
    // real total.
    ProgressBar1->setRange(0, 25);
    ProgressBar1->setValue(0);
    v->addWidget(ProgressBar1);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
}

TTelaJuntarRemessas::~TTelaJuntarRemessas() = default;

void TTelaJuntarRemessas::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    FormShow();
}

// The box is emptied before the query, so a failure leaves it empty rather than showing old
// companies. QComboBox selects the first item added to an empty box; index -1 undoes that and
// makes the operator choose.
void TTelaJuntarRemessas::FormShow()
{
    ComboBox1->clear();
    try {
        ExigirBases();
        ComboBox1->addItems(EmpresasVesk(*shell::MD_Vesk->FDConnection1));
    } catch (const std::exception& e) {
        messages().error(MensagemDe(e));
    }
    ComboBox1->setCurrentIndex(-1);
}

bool TTelaJuntarRemessas::ConfirmarEmissorPausado()
{
    return messages().confirm(QStringLiteral("O emissor de notas já está pausado (outra junção de remessas em "
                                             "andamento ou pausa feita pelo operador). Deseja continuar mesmo assim?"));
}

// A QProgressBar with range 0 to 0 turns into a busy indicator, and setValue ignores values
// outside the range, hence both limits: 0 of 0 gives maximum 1 and value 0, while 7 of 5 gives
// value 5. The label still shows the numbers as received. Pumping events at the end repaints the
// bar, but also delivers clicks and close requests in the middle of a run.
void TTelaJuntarRemessas::Progredir(int feitos, int total)
{
    ProgressBar1->setMaximum(std::max(total, 1));
    ProgressBar1->setValue(std::min(feitos, ProgressBar1->maximum()));
    if (auto* espera = shell::MensagemEsperaForm1.data())
        if (auto* m = qobject_cast<shell::TMensagemEsperaForm1*>(espera))
            m->Label1->setText(QStringLiteral("Aguarde, realizando o processamento... %1 de %2").arg(feitos).arg(total));
    QApplication::processEvents();
}

// The hooks capture this screen, so they must not be called after it is gone; the derived screens
// own the merge objects that hold them.
void TTelaJuntarRemessas::Ligar(GanchosJuntarRemessas& ganchos)
{
    ganchos.ConfirmarEmissorPausado = [this] { return ConfirmarEmissorPausado(); };
    ganchos.AoProgredir = [this](int feitos, int total) { Progredir(feitos, total); };
}

void TTelaJuntarRemessas::SpeedButton1Click()
{
    // The run processes window messages: no second run meanwhile.
    if (executando_)
        return;
    const QString item = ComboBox1->currentText();
    bool ok = false;
    // The code is the part before the dash: "3-Nome" gives 3. An entry without a readable number
    // leaves ok false and the click ends silently.
    const int codEmpresa = shell::ExtrairCampo(1, QStringLiteral("-"), item).trimmed().toInt(&ok);
    if (ComboBox1->currentIndex() < 0 || item.trimmed().isEmpty() || !ok)
        return;

    executando_ = true;
    ComboBox1->setEnabled(false);
    SpeedButton1->setEnabled(false);
    SpeedButton0->setEnabled(false);
    shell::MostrarMensagemEspera();
    // Both outcomes call this before showing any message, so the dialogs appear with the wait
    // notice closed and the controls usable again.
    const auto terminar = [this] {
        shell::FecharMensagemEspera();
        ComboBox1->setEnabled(true);
        SpeedButton1->setEnabled(true);
        SpeedButton0->setEnabled(true);
        executando_ = false;
    };
    try {
        const ResultadoJuntarRemessas r = Executar(codEmpresa);
        terminar();
        // A run that was carried out clears the choice, so the next one needs a company picked
        // again; otherwise the choice stays for another try.
        if (r.executada)
            ComboBox1->setCurrentIndex(-1);
        for (const QString& m : r.mensagens)
            ShowMessage(m);
    } catch (const std::exception& e) {
        terminar();
        messages().error(MensagemDe(e));
    }
}

void TTelaJuntarRemessas::closeEvent(QCloseEvent* e)
{
    // A running merge ends before the screen goes.
    if (executando_) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// ---- The two merges ----

TJuntarRemessasForm1::TJuntarRemessasForm1(QWidget* parent)
    : TTelaJuntarRemessas(telas::kJuntarRemessasForm1, QStringLiteral(" Juntar Remessas"), parent)
{
}

// Defined here because unique_ptr needs the complete merge class to destroy it, and the header
// only declares that class.
TJuntarRemessasForm1::~TJuntarRemessasForm1() = default;

// Building the merge object here and not in the constructor lets the screen open without
// databases; the error then reaches SpeedButton1Click and is shown there. Later runs reuse the
// object with its hooks and skip the database check.
ResultadoJuntarRemessas TJuntarRemessasForm1::Executar(int codEmpresa)
{
    if (!juntar_) {
        ExigirBases();
        juntar_ = std::make_unique<TJuntarRemessas>(*shell::MD->ZConnection1, *shell::MD_Vesk->FDConnection1,
                                                    *shell::MD_Comum->DARoBoleto1);
        Ligar(juntar_->Ganchos);
    }
    return juntar_->Executar(codEmpresa);
}

TJuntarRemessasBaixaCobForm1::TJuntarRemessasBaixaCobForm1(QWidget* parent)
    : TTelaJuntarRemessas(telas::kJuntarRemessasBaixaCobForm1,
                          QStringLiteral(" Juntar Remessas Baixa de Cobrança"), parent)
{
}

TJuntarRemessasBaixaCobForm1::~TJuntarRemessasBaixaCobForm1() = default;

// Follows the same first-run sequence as the collection screen, with the write-off merge in its
// place.
ResultadoJuntarRemessas TJuntarRemessasBaixaCobForm1::Executar(int codEmpresa)
{
    if (!juntar_) {
        ExigirBases();
        juntar_ = std::make_unique<TJuntarRemessasBaixaCob>(*shell::MD->ZConnection1, *shell::MD_Vesk->FDConnection1,
                                                            *shell::MD_Comum->DARoBoleto1);
        Ligar(juntar_->Ganchos);
    }
    return juntar_->Executar(codEmpresa);
}

// ---- The menu ----

TMenuJuntarRemessaForm1::TMenuJuntarRemessaForm1(QWidget* parent)
    : shell::TMenuOpcoes(QStringLiteral(" Menu Remessas"),
                           {
                               {QStringLiteral("Remessas de Cobrança"), telas::kTJuntarRemessasForm1, telas::kJuntarRemessasForm1,
                                {}, QStringLiteral("Juntar Remessas")},
                               {QStringLiteral("Remessas de Baixa de Cobrança"), telas::kTJuntarRemessasBaixaCobForm1,
                                telas::kJuntarRemessasBaixaCobForm1},
                           },
                           parent)
{
    setObjectName(telas::kMenuJuntarRemessaForm1);
    setWindowTitle(QStringLiteral("Menu Remessas"));
}

// Each screen is registered twice: its global pointer under the screen name and its factory under
// the class name. The menu entries use the same constants, so a renamed one must match in both
// places.
void RegistrarTelasRemessas()
{
    telas::RegistrarGlobal(telas::kMenuJuntarRemessaForm1, &MenuJuntarRemessaForm1);
    telas::RegistrarGlobal(telas::kJuntarRemessasForm1, &JuntarRemessasForm1);
    telas::RegistrarGlobal(telas::kJuntarRemessasBaixaCobForm1, &JuntarRemessasBaixaCobForm1);
    telas::RegistrarFabrica(telas::kTMenuJuntarRemessaForm1,
                            [](QWidget* p) { return new TMenuJuntarRemessaForm1(p); });
    telas::RegistrarFabrica(telas::kTJuntarRemessasForm1,
                            [](QWidget* p) { return new TJuntarRemessasForm1(p); });
    telas::RegistrarFabrica(telas::kTJuntarRemessasBaixaCobForm1,
                            [](QWidget* p) { return new TJuntarRemessasBaixaCobForm1(p); });
}

} // namespace orlavo::cobranca
