/*
 * Lets the user choose a period, an attendant and a seller, runs the commission search and shows
 * the products of both sides in grids with totals below. The constructor builds the widgets, then
 * the calculator and two queries on the local database, and ends in FormShow, which fills the
 * lists. After a search the grids are read again from the local tables and the labels from the
 * calculator's summaries. Printing asks for the kinds of report in a small dialog and uses the
 * stored results. Clearing and closing both empty the totals through Limpar.
 */
#include "closing/RelatComissoesForm.h"

#include "closing/RelatoriosComuns.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/ui/TextReport.h"
#include "shell/DialogosComuns.h"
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
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::closing {

using shell::MD;
using shell::MD_SQLite;

// Asks which printouts to make. Both boxes start unticked, and the caller reads them from the
// dialog after it closes.
TMenuRelatComissoesImpForm1::TMenuRelatComissoesImpForm1(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Menu Relatórios Comissões"));
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral(" Menu Relatórios Comissões"), &SpeedButton0);
    auto* grupo = new QGroupBox(this);
    auto* lg = new QVBoxLayout(grupo);
    CheckBox1 = new QCheckBox(QStringLiteral("Relatório Diário"), grupo);
    CheckBox2 = new QCheckBox(QStringLiteral("Relatório Detalhado"), grupo);
    lg->addWidget(CheckBox1);
    lg->addWidget(CheckBox2);
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    SpeedButton1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(grupo);
    layout->addWidget(SpeedButton1);
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(SpeedButton0, &QPushButton::clicked, this, &QDialog::reject);
    visual::AplicarVisualCRM(this);
}

TRelatComissoesForm1::TRelatComissoesForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kRelatComissoesForm1);
    setWindowTitle(QStringLiteral("Relatório de Comissões"));
    resize(900, 600);
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral(" Relatório de Comissões"), &SpeedButton0);

    auto* filtros = new QWidget(this);
    CriarDatasPeriodo(filtros, DateTimePicker1, DateTimePicker2);
    DBLookupComboBox1 = new QComboBox(filtros);
    DBLookupComboBox2 = new QComboBox(filtros);
    for (QComboBox* c : {DBLookupComboBox1, DBLookupComboBox2}) c->setMinimumWidth(220);
    BitBtn1 = new QPushButton(QStringLiteral("Pesquisar"), filtros);
    BitBtn2 = new QPushButton(QStringLiteral("Limpar Pesquisa"), filtros);
    BitBtn3 = new QPushButton(QStringLiteral("Imprimir"), filtros);
    QGridLayout* g = CamposEAcoes(filtros, {BitBtn1, BitBtn2, BitBtn3});
    g->addWidget(new QLabel(QStringLiteral("Período de"), filtros), 0, 0);
    g->addWidget(DateTimePicker1, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("até"), filtros), 0, 1);
    g->addWidget(DateTimePicker2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Atendente"), filtros), 0, 2);
    g->addWidget(DBLookupComboBox1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Vendedor"), filtros), 0, 3);
    g->addWidget(DBLookupComboBox2, 1, 3);

    // Builds one side and hands its grid and four labels back through the pointers, so that both
    // sides get the same layout while the members stay separate.
    const auto lado = [this](const QString& legenda, QTableView** grade, QLabel** c, QLabel** p, QLabel** m, QLabel** k) {
        auto* grupo = new QGroupBox(legenda, this);
        auto* l = new QVBoxLayout(grupo);
        *grade = new QTableView(grupo);
        // The stretch factor gives the spare height to the grid; the labels keep their own height.
        l->addWidget(*grade, 1);
        for (QLabel** r : {c, p, m, k}) {
            *r = new QLabel(grupo);
            l->addWidget(*r);
        }
        return grupo;
    };
    auto* grades = new QHBoxLayout;
    grades->addWidget(lado(QStringLiteral("Comissão de Atendentes"), &DBGrid1, &LabelAtClientes, &LabelAtPacotes,
                           &LabelAtComissoes, &LabelAtKG));
    grades->addWidget(lado(QStringLiteral("Comissão de Vendedores"), &DBGrid2, &LabelVdClientes, &LabelVdPacotes,
                           &LabelVdComissoes, &LabelVdKG));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(filtros);
    layout->addLayout(grades, 1);

    connect(BitBtn1, &QPushButton::clicked, this, &TRelatComissoesForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TRelatComissoesForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TRelatComissoesForm1::BitBtn3Click);
    // Closing the window also destroys it, so the form must be created with new and not used after
    // it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);

    // The product connection is passed as a function and asked for when a search starts, so
    // opening the form does not require it.
    relat_ = std::make_unique<TRelatComissoes>(
        *MD->ZConnection1, []() -> db::Connection& { return MD->ConexaoProdutos(); }, *MD_SQLite->FDConnection1);
    // The queries are members because the grid models keep using them for as long as the rows are
    // displayed.
    totalAtend_ = std::make_unique<db::Query>(MD_SQLite->FDConnection1.get());
    totalVend_ = std::make_unique<db::Query>(MD_SQLite->FDConnection1.get());
    // Must come after the calculator and the queries exist, since rotulos and grades use them.
    FormShow();
    visual::AplicarVisualCRM(this);
}

// The body runs before the members are destroyed, so the queries still exist while the models are
// deleted. A grid without a model gives null, which delete accepts.
TRelatComissoesForm1::~TRelatComissoesForm1()
{
    // The grids' models watch the queries: they go first.
    for (QTableView* g : {DBGrid1, DBGrid2}) delete g->model();
}

// Returns the form to its starting state: current month, nobody chosen, labels and grids read
// again. The constructor and the clear button both use it.
void TRelatComissoesForm1::FormShow()
{
    PeriodoMesAtual(DateTimePicker1, DateTimePicker2);
    // The query must return the code first and the name second. The code becomes the item's data
    // and the name its text, which is where Filtro takes them from.
    const auto preencher = [](QComboBox* c, const QString& sql) {
        c->clear();
        db::Query q(MD->ZConnection1.get());
        q.SQL().SetText(sql);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) c->addItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsInteger());
        // A combo box selects the first item added to it, so the selection is removed; otherwise a
        // search would run for a person nobody chose.
        c->setCurrentIndex(-1);
    };
    preencher(DBLookupComboBox1, "SELECT NUMATENDENTE, ATENDENTE FROM CadAtendentes ORDER BY ATENDENTE");
    // IS DISTINCT FROM keeps sellers whose INATIVO is null, which a plain comparison with <> would
    // leave out.
    preencher(DBLookupComboBox2, "SELECT CODVENDEDOR, VENDEDOR FROM CadVendedoresTovaldine "
                                 "WHERE INATIVO IS DISTINCT FROM 'S' ORDER BY VENDEDOR");
    rotulos();
    grades();
    DateTimePicker1->setFocus();
}

void TRelatComissoesForm1::rotulos()
{
    const auto aplicar = [](const ResumoComissoes& r, QLabel* c, QLabel* p, QLabel* m, QLabel* k) {
        c->setText(r.qtdeClientes);
        p->setText(r.qtdePacotes);
        m->setText(r.totalComissoes);
        k->setText(r.totalKG);
        QFont fonte = k->font();
        fonte.setBold(r.negrito);
        k->setFont(fonte);
        // Before a search negrito is false and the text is black. After one, the colour tells
        // whether the goal was reached.
        k->setStyleSheet(!r.negrito ? QStringLiteral("color: black;")
                         : r.metaAtingida ? QStringLiteral("color: green;")
                                          : QStringLiteral("color: red;"));
    };
    aplicar(relat_->Resumo(LadoComissao::Atendente), LabelAtClientes, LabelAtPacotes, LabelAtComissoes, LabelAtKG);
    aplicar(relat_->Resumo(LadoComissao::Vendedor), LabelVdClientes, LabelVdPacotes, LabelVdComissoes, LabelVdKG);
}

void TRelatComissoesForm1::grades()
{
    using shell::ColunaGrade;
    // The order matters: the old model goes first, then the query is closed, gets its text and is
    // opened, and the new model is built on the open query.
    const auto abrir = [](db::Query& q, QTableView* grade, const char* tabela) {
        // The view does not free the model it had; it goes before the query reopens.
        delete grade->model();
        q.Close();
        // The column names must match those given to ConfigurarGrade. The rowid order shows
        // products as the search stored them, as in the detailed printout.
        q.SQL().SetText(QStringLiteral("SELECT Descricao, QtdeProd, TotalKG, TotalComis FROM %1 ORDER BY rowid")
                            .arg(QString::fromLatin1(tabela)));
        q.Open();
        shell::ConfigurarGrade(grade, q,
                               {ColunaGrade("Descricao", "Descrição", true), ColunaGrade("QtdeProd", "Qtde Prod.", true),
                                ColunaGrade("TotalKG", "Total KG", true), ColunaGrade("TotalComis", "Total Comis.", true)},
                               false);
    };
    abrir(*totalAtend_, DBGrid1, TRelatComissoes::TabelaTotal(LadoComissao::Atendente));
    abrir(*totalVend_, DBGrid2, TRelatComissoes::TabelaTotal(LadoComissao::Vendedor));
}

// A list without a selection leaves code 0 and an empty name, which Pesquisar takes as that side
// not being wanted.
FiltroRelatComissoes TRelatComissoesForm1::Filtro() const
{
    FiltroRelatComissoes f;
    f.dataInicial = DateTimePicker1->date();
    f.dataFinal = DateTimePicker2->date();
    if (DBLookupComboBox1->currentIndex() >= 0) {
        f.codAtendente = DBLookupComboBox1->currentData().toInt();
        f.nomeAtendente = DBLookupComboBox1->currentText();
    }
    if (DBLookupComboBox2->currentIndex() >= 0) {
        f.codVendedor = DBLookupComboBox2->currentData().toInt();
        f.nomeVendedor = DBLookupComboBox2->currentText();
    }
    return f;
}

void TRelatComissoesForm1::BitBtn1Click()
{
    // The search lets pending events run between sales, so a click can arrive while it is still
    // working. The flag keeps a second search from starting inside the first.
    if (trabalhando_) return;
    trabalhando_ = true;
    // The clear and print buttons are disabled too, because they use the tables the search is
    // emptying and filling.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) b->setEnabled(false);
    const FiltroRelatComissoes f = Filtro();
    // The same condition that makes Pesquisar stop early: with nobody chosen the search ends after
    // the emptying, and no waiting message is needed.
    const bool espera = f.codAtendente > 0 || f.codVendedor > 0;
    if (espera) shell::MostrarMensagemEspera();
    try {
        // Handling events after each sale's turn keeps the window painting during a long period.
        relat_->Pesquisar(f, [] { QCoreApplication::processEvents(); });
    } catch (const std::exception& e) {
        // Reported and not passed on, so the steps below still close the waiting message, reload
        // the form and enable the buttons.
        messages().error(QString::fromUtf8(e.what()));
    }
    if (espera) shell::FecharMensagemEspera();
    // Also needed after a failure. The old rows are still there if the product connection could
    // not be had; if a later read failed, the tables are already empty.
    grades();
    rotulos();
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) b->setEnabled(true);
    trabalhando_ = false;
}

// The tables are emptied first; the closed queries are then opened again by grades, inside
// FormShow.
void TRelatComissoesForm1::BitBtn2Click()
{
    relat_->Limpar();
    totalAtend_->Close();
    totalVend_->Close();
    FormShow();
}

void TRelatComissoesForm1::BitBtn3Click()
{
    // What can be printed is decided by the rows stored in the daily tables, not by the current
    // selection in the lists.
    const bool atend = relat_->TemDiario(LadoComissao::Atendente);
    const bool vend = relat_->TemDiario(LadoComissao::Vendedor);
    if (!atend && !vend) {
        ShowMessage(QStringLiteral("É necessário selecionar Atendente ou Vendedor!"));
        return;
    }
    TMenuRelatComissoesImpForm1 menu(window());
    // When ResponderMenu is set it receives the dialog and sets the answer in place of the user,
    // so no modal window waits.
    if (ResponderMenu)
        ResponderMenu(menu);
    else
        menu.exec();
    const bool diario = menu.CheckBox1->isChecked();
    const bool detalhado = menu.CheckBox2->isChecked();
    // This filter supplies the heading of the printouts; their figures come from the stored
    // results.
    const FiltroRelatComissoes f = Filtro();
    try {
        // Up to four reports, the attendant's before the seller's and the daily before the
        // detailed. They can share one printer object because each print method opens the report
        // and closes it before the next begins.
        for (LadoComissao lado : {LadoComissao::Atendente, LadoComissao::Vendedor}) {
            if (!(lado == LadoComissao::Atendente ? atend : vend)) continue;
            if (diario) relat_->ImprimirDiario(lado, f, ui::RDprint1());
            if (detalhado) relat_->ImprimirDetalhado(lado, f, ui::RDprint1());
        }
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

void TRelatComissoesForm1::closeEvent(QCloseEvent* e)
{
    // A window can receive more than one close event; the flag makes the clearing run once.
    if (!fechado_) {
        fechado_ = true;
        try {
            // An error while emptying the tables is ignored here so that it cannot stop the window
            // from closing.
            relat_->Limpar();
        } catch (const std::exception&) {
        }
        totalAtend_->Close();
        totalVend_->Close();
    }
    QWidget::closeEvent(e);
}

} // namespace orlavo::closing
