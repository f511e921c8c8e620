/*
 * Builds the balance screen and connects its controls to a TBalancoPessoas, which does the work on
 * the data. A search turns the controls into a FiltroBalanco, validates it, refills the local
 * ListaItens table and reopens the grid over it; printing hands the same kind of filter to
 * Imprimir, which reads the rows the search left there. The grid's model watches lista_, so
 * wherever that query is closed the model is deleted first. The two derived forms differ only in
 * the strategy and object name they pass on.
 */
#include "closing/BalancoPessoasForm.h"

#include "closing/BalancoPessoas.h"
#include "closing/RelatoriosComuns.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/SafeFileName.h"
#include "platform/ui/TextReport.h"
#include "shell/DialogosComuns.h"
#include "shell/EsperaContagem.h"
#include "shell/MenuCadastrosApoio.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::closing {

using shell::MD;
using shell::MD_SQLite;

// The strategy shapes the layout here and is then handed to balanco_. FormShow runs near the end
// because it needs the controls, balanco_ and lista_ to exist.
TBalancoPessoasForm::TBalancoPessoasForm(const EstrategiaBalanco& lado, const QString& nomeObjeto, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(nomeObjeto);
    setWindowTitle(lado.Titulo());
    resize(640, 520);
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral(" ") + lado.Titulo(), &SpeedButton0);
    auto* filtros = new QWidget(this);
    auto* g = new QGridLayout(filtros);
    CriarDatasPeriodo(filtros, DateTimePicker1, DateTimePicker2);
    DBLookupComboBox1 = new QComboBox(filtros);
    DBLookupComboBox1->setMinimumWidth(220);
    BitBtn1 = new QPushButton(QStringLiteral("Localizar"), filtros);
    BitBtn2 = new QPushButton(QStringLiteral("Imprimir"), filtros);
    CheckBox1 = new QCheckBox(QStringLiteral("Gerar arquivo TXT"), filtros);
    g->addWidget(new QLabel(QStringLiteral("Período de"), filtros), 0, 0);
    g->addWidget(DateTimePicker1, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("até"), filtros), 0, 1);
    g->addWidget(DateTimePicker2, 1, 1);
    g->addWidget(new QLabel(lado.RotuloPessoa().remove(QLatin1Char(':')).trimmed(), filtros), 0, 2);
    g->addWidget(DBLookupComboBox1, 1, 2);
    int coluna = 3;
    // coluna advances only when the payment combo is added: without it the buttons take columns 3
    // and 4, with it the combo takes 3 and the buttons 4 and 5. ComboBox1 stays null on the other
    // side, so later uses test it.
    if (lado.ExigeFormaPagto()) {
        ComboBox1 = new QComboBox(filtros);
        ComboBox1->setEditable(true);
        ComboBox1->addItems(FormasPagtoBalanco());
        shell::CaixaAlta(ComboBox1->lineEdit());
        g->addWidget(new QLabel(QStringLiteral("Forma Pagto"), filtros), 0, coluna);
        g->addWidget(ComboBox1, 1, coluna++);
    }
    g->addWidget(BitBtn1, 1, coluna++);
    g->addWidget(BitBtn2, 1, coluna++);
    g->addWidget(CheckBox1, 2, 0, 1, 2);
    DBGrid1 = new QTableView(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(filtros);
    layout->addWidget(DBGrid1, 1);

    connect(BitBtn1, &QPushButton::clicked, this, &TBalancoPessoasForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TBalancoPessoasForm::BitBtn2Click);
    // Closing also destroys the form, so closeEvent is followed by the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);

    balanco_ = std::make_unique<TBalancoPessoas>(lado, *MD->ZConnection1, *MD_SQLite->FDConnection1);
    lista_ = std::make_unique<db::Query>(MD_SQLite->FDConnection1.get());
    FormShow();
    visual::AplicarVisualCRM(this);
}

// After closeEvent the view no longer has a model, and deleting a null pointer does nothing, so
// both places can do it.
TBalancoPessoasForm::~TBalancoPessoasForm()
{
    // The grid's model watches the query: it goes first.
    delete DBGrid1->model();
}

void TBalancoPessoasForm::FormShow()
{
    PeriodoMesAtual(DateTimePicker1, DateTimePicker2);
    DBLookupComboBox1->clear();
    try {
        // The code travels as the item's data and comes back in Filtro through currentData.
        for (const PessoaBalanco& p : balanco_->Pessoas()) DBLookupComboBox1->addItem(p.nome, p.codigo);
    } catch (const std::exception&) {
    }
    // Index -1 means nobody is chosen; Filtro then leaves codigo at 0.
    DBLookupComboBox1->setCurrentIndex(-1);
    if (ComboBox1) ComboBox1->setCurrentIndex(-1);
    try {
        balanco_->Limpar();
    } catch (const std::exception&) {
    }
    abrirGrade();
    DateTimePicker1->setFocus();
}

// Safe to call whether or not the query is open: the old model goes, the query is closed, and a
// new model is set up over the fresh rows.
void TBalancoPessoasForm::abrirGrade()
{
    delete DBGrid1->model();
    lista_->Close();
    lista_->SQL().SetText(QStringLiteral("SELECT CodGrupo, CodProduto, Quantidade FROM ListaItens "
                                         "ORDER BY CodGrupo, CodProduto"));
    lista_->Open();
    using shell::ColunaGrade;
    shell::ConfigurarGrade(DBGrid1, *lista_,
                           {ColunaGrade("CodGrupo", "Cód. Grupo", true), ColunaGrade("CodProduto", "Cód. Produto", true),
                            ColunaGrade("Quantidade", "Quantidade", true)},
                           false);
}

FiltroBalanco TBalancoPessoasForm::Filtro() const
{
    FiltroBalanco f;
    f.dataInicial = DateTimePicker1->date();
    f.dataFinal = DateTimePicker2->date();
    if (DBLookupComboBox1->currentIndex() >= 0) {
        f.pessoa.codigo = DBLookupComboBox1->currentData().toInt();
        f.pessoa.nome = DBLookupComboBox1->currentText();
    }
    if (ComboBox1) f.formaPagto = ComboBox1->currentText().trimmed().toUpper();
    return f;
}

void TBalancoPessoasForm::BitBtn1Click()
{
    // A click that arrives while a search or a print is still running is dropped.
    if (trabalhando_) return;
    const FiltroBalanco f = Filtro();
    const QString falta = balanco_->Validar(f);
    if (!falta.isEmpty()) {
        ShowMessage(falta);
        return;
    }
    trabalhando_ = true;
    for (QPushButton* b : {BitBtn1, BitBtn2}) b->setEnabled(false);
    // The grid and its query let go of ListaItens before Localizar rewrites it.
    delete DBGrid1->model();
    lista_->Close();
    shell::MostrarMensagemEspera();
    try {
        int feitos = 0;
        balanco_->Localizar(f, [&] { shell::ContarNaMensagemEspera(++feitos); });
    } catch (const std::exception&) {
        // The search ends quietly; the list is left empty.
        try {
            balanco_->Limpar();
        } catch (const std::exception&) {
        }
    }
    shell::FecharMensagemEspera();
    // Reached after success and failure alike, so the grid has a model again and the buttons below
    // are enabled in both cases.
    abrirGrade();
    for (QPushButton* b : {BitBtn1, BitBtn2}) b->setEnabled(true);
    trabalhando_ = false;
}

void TBalancoPessoasForm::BitBtn2Click()
{
    if (trabalhando_) return;
    trabalhando_ = true;
    for (QPushButton* b : {BitBtn1, BitBtn2}) b->setEnabled(false);
    const FiltroBalanco f = Filtro();
    try {
        // An empty path tells Imprimir to make no TXT file.
        const QString txt = CheckBox1->isChecked()
            ? paths::fileInFolder(paths::under(QStringLiteral("TXT")), balanco_->NomeArquivoTXT(f))
            : QString();
        balanco_->Imprimir(f, ui::RDprint1(), txt);
    } catch (const std::exception&) {
        ShowMessage(kMsgFalhaBalanco);
    }
    for (QPushButton* b : {BitBtn1, BitBtn2}) b->setEnabled(true);
    trabalhando_ = false;
}

void TBalancoPessoasForm::closeEvent(QCloseEvent* e)
{
    delete DBGrid1->model();
    lista_->Close();
    QWidget::closeEvent(e);
}

TBalancoVendedoresForm1::TBalancoVendedoresForm1(QWidget* parent)
    : TBalancoPessoasForm(BalancoVendedores(), telas::kBalancoVendedoresForm1, parent)
{
}

TBalancoAtendentesForm1::TBalancoAtendentesForm1(QWidget* parent)
    : TBalancoPessoasForm(BalancoAtendentes(), telas::kBalancoAtendentesForm1, parent)
{
}

// Each screen is registered twice: its global QPointer under the form's object name, and a factory
// under the class name that builds a new form for the given parent.
void RegistrarTelasBalanco()
{
    telas::RegistrarGlobal(telas::kBalancoVendedoresForm1, &BalancoVendedoresForm1);
    telas::RegistrarGlobal(telas::kBalancoAtendentesForm1, &BalancoAtendentesForm1);
    telas::RegistrarFabrica(telas::kTBalancoVendedoresForm1, [](QWidget* p) { return new TBalancoVendedoresForm1(p); });
    telas::RegistrarFabrica(telas::kTBalancoAtendentesForm1, [](QWidget* p) { return new TBalancoAtendentesForm1(p); });
}

} // namespace orlavo::closing
