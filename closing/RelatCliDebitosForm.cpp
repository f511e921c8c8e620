/*
 * Runs the customer debt screen: it collects the filter, has TRelatCliDebitos search and print,
 * and shows the result in two grids. A search detaches the grids, closes their datasets, asks for
 * a customer or a seller, lets Localizar refill the local tables and then reopens and reattaches
 * everything. Moving through the left grid fires AfterScroll on the shared dataset, and
 * LinhaAtualMudou reloads the equipment and total of that row's customer. trabalhando_ keeps
 * searches, printouts and closing from overlapping, and fechado_ lets the teardown run only once.
 */
#include "closing/RelatCliDebitosForm.h"

#include "closing/ImpressaoPedidoPPI.h"
#include "closing/LocalizarVendedor.h"
#include "closing/RelatCliDebitos.h"
#include "closing/RelatoriosComuns.h"
#include "customers/LocalizarClientes.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/ui/TextReport.h"
#include "shell/Comum.h"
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
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::closing {

using shell::MD;
using shell::MD_SQLite;

namespace {

const QString kFalha = QStringLiteral("Não foi possível concluir a operação!");

// A code of 0 is treated like no choice, matching the meaning of 0 in FiltroCliDebitos. The shared
// MD->Query1 is closed whichever way the finder ends.
std::optional<int> localizarCliente(QWidget* pai)
{
    const std::optional<int> codigo = clientes::LocalizarCliente(pai);
    MD->Query1->Close();
    if (!codigo || *codigo == 0) return std::nullopt;
    return codigo;
}

// A closed dataset counts as empty, so both print buttons do nothing before the first search or
// after a failed one.
bool debitosVazios()
{
    db::Query& q = *MD_SQLite->QyRelatCliDebitos;
    return !q.Active() || q.IsEmpty();
}

} // namespace

TRelatCliDebitosForm1::TRelatCliDebitosForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kRelatCliDebitosForm1);
    setWindowTitle(QStringLiteral("Relatório de Clientes em Débito"));
    resize(1000, 560);
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral(" Relatório de Clientes em Débito"), &SpeedButton0);

    auto* filtros = new QWidget(this);
    CriarDatasPeriodo(filtros, DateTimePicker1, DateTimePicker2);
    CheckBox1 = new QCheckBox(QStringLiteral("Selecionar um Cliente"), filtros);
    CheckBox2 = new QCheckBox(QStringLiteral("Ativos"), filtros);
    CheckBox3 = new QCheckBox(QStringLiteral("Inativos"), filtros);
    DBLookupComboBox1 = new QComboBox(filtros);
    DBLookupComboBox1->setMinimumWidth(200);
    SpeedButton1 = new QPushButton(QStringLiteral("X"), filtros);
    SpeedButton1->setToolTip(QStringLiteral("Limpar a forma de pagamento"));
    BitBtn1 = new QPushButton(QStringLiteral("Localizar"), filtros);
    BitBtn2 = new QPushButton(QStringLiteral("Imprimir Débitos"), filtros);
    BitBtn3 = new QPushButton(QStringLiteral("Imprimir Pedido"), filtros);
    // Row 0 of the grid holds the labels and row 1 the fields beneath them, except in column 3,
    // where the two status boxes are stacked.
    QGridLayout* g = CamposEAcoes(filtros, {BitBtn1, BitBtn2, BitBtn3});
    g->addWidget(new QLabel(QStringLiteral("Período de"), filtros), 0, 0);
    g->addWidget(DateTimePicker1, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("até"), filtros), 0, 1);
    g->addWidget(DateTimePicker2, 1, 1);
    g->addWidget(CheckBox1, 1, 2);
    g->addWidget(CheckBox2, 0, 3);
    g->addWidget(CheckBox3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Forma Pagto"), filtros), 0, 4);
    auto* forma = new QHBoxLayout;
    forma->addWidget(DBLookupComboBox1);
    forma->addWidget(SpeedButton1);
    g->addLayout(forma, 1, 4);

    DBGrid1 = new QTableView(this);
    DBGrid2 = new QTableView(this);
    auto* grades = new QHBoxLayout;
    grades->addWidget(DBGrid1, 3);
    grades->addWidget(DBGrid2, 1);
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(Label1);
    rodape->addStretch(1);
    rodape->addWidget(Label2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(filtros);
    layout->addLayout(grades, 1);
    layout->addLayout(rodape);

    // "Ativos" and "Inativos": exactly one is ticked.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool v) {
        // Blocking the partner's signals keeps its own handler from answering this change.
        // Unticking one box ticks the other, so a status is still chosen.
        QSignalBlocker b(CheckBox3);
        CheckBox3->setChecked(!v);
    });
    connect(CheckBox3, &QCheckBox::toggled, this, [this](bool v) {
        QSignalBlocker b(CheckBox2);
        CheckBox2->setChecked(!v);
    });
    // Index -1 means no payment form, and filtro then leaves idFormaPagto unset.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { DBLookupComboBox1->setCurrentIndex(-1); });
    connect(BitBtn1, &QPushButton::clicked, this, &TRelatCliDebitosForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TRelatCliDebitosForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TRelatCliDebitosForm1::BitBtn3Click);
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);

    // Both objects have to exist before AfterScroll is connected below, because LinhaAtualMudou
    // uses them.
    relat_ = std::make_unique<TRelatCliDebitos>(*MD->ZConnection1, *MD_SQLite->FDConnection1);
    comodatos_ = std::make_unique<db::Query>(MD->ZConnection1.get());
    comodatos_->SQL().SetText("SELECT CODCLIENTE, PRODUTO, MARCA FROM CadClientesComodTovaldine "
                              "WHERE CODCLIENTE = :cli ORDER BY NUMLANCAMENTO, IDPK");
    // The dataset belongs to MD_SQLite and not to this screen, while the handler captures this.
    // fechar has to remove it before the screen goes.
    MD_SQLite->QyRelatCliDebitos->AfterScroll = [this](db::Dataset&) { LinhaAtualMudou(); };
    FormShow();
    visual::AplicarVisualCRM(this);
}

// Covers a screen destroyed without being closed, for instance along with its parent. After a
// normal close fechar has already run and returns at once.
TRelatCliDebitosForm1::~TRelatCliDebitosForm1() { fechar(); }

void TRelatCliDebitosForm1::FormShow()
{
    PeriodoMesAtual(DateTimePicker1, DateTimePicker2);
    // The toggled handlers are already connected when the constructor calls this, so ticking
    // "Ativos" also settles "Inativos".
    CheckBox2->setChecked(true);
    DBLookupComboBox1->clear();
    try {
        db::Query q(MD->ZConnection1.get());
        q.SQL().SetText("SELECT ID, FORMAPAGTO FROM CadClientesDetFormaPagto ORDER BY FORMAPAGTO");
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) DBLookupComboBox1->addItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsInteger());
    } catch (const std::exception&) {
        // An installation without payment forms searches without one.
    }
    // Adding the first item to an empty combo box selects it. Without this reset, a search would
    // be limited to the first payment form although nobody chose one.
    DBLookupComboBox1->setCurrentIndex(-1);
    Label1->clear();
    Label2->clear();
}

// Leaves cliente and vendedor empty, since they come from the finders that BitBtn1Click opens. The
// filter passed to Imprimir thus carries only the period, the status and the payment form.
FiltroCliDebitos TRelatCliDebitosForm1::filtro() const
{
    FiltroCliDebitos f;
    f.dataInicial = DateTimePicker1->date();
    f.dataFinal = DateTimePicker2->date();
    f.ativos = CheckBox2->isChecked();
    if (DBLookupComboBox1->currentIndex() >= 0) f.idFormaPagto = DBLookupComboBox1->currentData().toInt();
    return f;
}

// Covers only the three action buttons; closing the window is held back separately, by closeEvent.
void TRelatCliDebitosForm1::habilitar(bool sim)
{
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) b->setEnabled(sim);
}

void TRelatCliDebitosForm1::desligarGrades()
{
    for (QTableView* grade : {DBGrid1, DBGrid2}) {
        if (QAbstractItemModel* m = grade->model()) {
            grade->setModel(nullptr);
            delete m;   // now: it watches datasets that go with this screen
        }
    }
    // The models were deleted above. A null modeloComodatos_ is also what tells LinhaAtualMudou to
    // build a new one for the right grid.
    modeloDebitos_ = nullptr;
    modeloComodatos_ = nullptr;
}

void TRelatCliDebitosForm1::ligarGrades()
{
    using shell::ColunaGrade;
    db::Query& q = *MD_SQLite->QyRelatCliDebitos;
    q.FieldSetup(QStringLiteral("TotalGeral")).OnGetText = [](const db::Field& f) {
        return QString::fromStdString(f.AsCurrency().format(2));
    };
    modeloDebitos_ = shell::ConfigurarGrade(
        DBGrid1, q,
        {ColunaGrade("NumeroVenda", QStringLiteral("Número Venda")), ColunaGrade("NumeroCli", QStringLiteral("Número Cli")),
         ColunaGrade("Nome", QStringLiteral("Nome")), ColunaGrade("DataSaida", QStringLiteral("Data Saída")),
         ColunaGrade("TotalGeral", QStringLiteral("Total Geral")), ColunaGrade("FormaPagto", QStringLiteral("Forma Pagto"))},
        false);
    // Fills the right grid and the customer's total for the row the dataset opened on, without
    // waiting for the user to move.
    LinhaAtualMudou();
}

// Runs on each scroll of the shared dataset, so it first turns away calls made during teardown or
// while the dataset is closed.
void TRelatCliDebitosForm1::LinhaAtualMudou()
{
    if (fechado_) return;
    db::Query& q = *MD_SQLite->QyRelatCliDebitos;
    if (!q.Active()) return;
    if (q.IsEmpty()) {
        comodatos_->Close();
        MD_SQLite->QyRelatCliDebitosSoma->Close();
        return;
    }
    const int cliente = q.FieldByName(QStringLiteral("NumeroCli")).AsInteger();
    try {
        // Closed and opened again so that the query runs with the new customer code.
        comodatos_->Close();
        comodatos_->ParamByName("cli").AsInteger(cliente);
        comodatos_->Open();
        // Built once after each search; later rows reuse the model, which stays bound to the same
        // reopened query.
        if (!modeloComodatos_)
            modeloComodatos_ = shell::ConfigurarGrade(
                DBGrid2, *comodatos_,
                {shell::ColunaGrade("Produto", QStringLiteral("Produto")), shell::ColunaGrade("Marca", QStringLiteral("Marca"))},
                false);
        db::Query& soma = *MD_SQLite->QyRelatCliDebitosSoma;
        soma.Close();
        soma.SQL().SetText("SELECT NumeroCli, TotalGeral FROM RelatCliDebitosSoma WHERE NumeroCli = :cli");
        soma.ParamByName("cli").AsInteger(cliente);
        soma.Open();
        Label1->setText(relat_->TextoTotalCliente(cliente));
    } catch (const std::exception&) {
        // A failure here only empties the total and shows no message, which would otherwise come
        // up on row after row while scrolling.
        Label1->clear();
    }
}

void TRelatCliDebitosForm1::BitBtn1Click()
{
    // Disabling the buttons stops clicks only. The flag also stops direct calls to these public
    // methods and makes closeEvent refuse.
    if (trabalhando_) return;
    trabalhando_ = true;
    habilitar(false);
    Label1->clear();
    Label2->clear();
    // The models watch these datasets, so they go before the datasets are closed and the tables
    // beneath them rewritten.
    desligarGrades();
    db::Query& debitos = *MD_SQLite->QyRelatCliDebitos;
    debitos.Close();
    comodatos_->Close();
    FiltroCliDebitos f = filtro();
    // Just one finder opens, depending on the tick. If no customer is chosen, cliente stays 0 with
    // the seller empty too, and the search covers all customers that the payment form admits.
    if (CheckBox1->isChecked()) {
        const auto cliente = EscolherCliente ? EscolherCliente(this) : localizarCliente(this);
        if (cliente) f.cliente = *cliente;
    } else {
        TLocalizarVendedorForm1 finder(*MD->ZConnection1, this);
        shell::Executar(finder);
        f.vendedor = finder.Vendedor();
    }
    shell::MostrarMensagemEspera();
    try {
        relat_->Localizar(f, [](int feitos) { shell::ContarNaMensagemEspera(feitos); });
        // The same order as in TRelatCliDebitos::Linhas, so the grid and the printed list agree
        // row by row.
        debitos.SQL().SetText("SELECT NumeroVenda, NumeroCli, DataEmissao, DataSaida, Nome, Vendedor, TotalGeral, "
                              "FormaPagto FROM RelatCliDebitos ORDER BY NumeroCli, NumeroVenda, DataSaida");
        debitos.Open();
        ligarGrades();
        Label2->setText(relat_->TextoTotais());
        shell::FecharMensagemEspera();
    } catch (const std::exception&) {
        // Returns the screen to its state before any search: grids detached first, then the
        // dataset closed, so debitosVazios holds and nothing can be printed.
        desligarGrades();
        Label1->clear();
        Label2->clear();
        debitos.Close();
        shell::FecharMensagemEspera();
        ShowMessage(kFalha);
    }
    habilitar(true);
    trabalhando_ = false;
}

void TRelatCliDebitosForm1::BitBtn2Click()
{
    if (trabalhando_ || debitosVazios()) return;
    trabalhando_ = true;
    habilitar(false);
    ui::TextReport& rd = ui::RDprint1();
    try {
        // Only moves the grid to its first row. Imprimir reads the rows through a query of its
        // own, so the printout does not depend on the current row.
        MD_SQLite->QyRelatCliDebitos->First();
        // Handling events between rows keeps the window alive during a long list, but it also lets
        // clicks and close requests in, which trabalhando_ has to turn away.
        relat_->Imprimir(filtro(), rd, [] { QCoreApplication::processEvents(); });
    } catch (const std::exception&) {
        // Imprimir closes the report only at its end, so an exception on the way can leave it
        // open; it is aborted before the message appears.
        if (rd.EstaAberto()) rd.Abortar();
        ShowMessage(kFalha);
    }
    habilitar(true);
    trabalhando_ = false;
}

void TRelatCliDebitosForm1::BitBtn3Click()
{
    if (trabalhando_ || debitosVazios()) return;
    trabalhando_ = true;
    habilitar(false);
    db::Query& q = *MD_SQLite->QyRelatCliDebitos;
    // Order and seller are taken from the current row before printing starts. The seller is the
    // one Localizar stored from the customer's record.
    const int venda = q.FieldByName(QStringLiteral("NumeroVenda")).AsInteger();
    const QString vendedor = q.FieldByName(QStringLiteral("Vendedor")).AsString().trimmed();
    ui::TextReport& rd = ui::RDprint1();
    try {
        TImpressaoPedidoPPI impressao(*MD->ZConnection1);
        impressao.linhaFirma = LinhaFirmaPedidoPPI();
        // A false result means the order was not found and gets its own message, while exceptions
        // get the general one.
        if (!impressao.Imprimir(venda, vendedor, shell::ObterNomeComputador(), rd))
            ShowMessage(QStringLiteral("O pedido %1 não foi encontrado!").arg(venda));
    } catch (const std::exception&) {
        if (rd.EstaAberto()) rd.Abortar();
        ShowMessage(kFalha);
    }
    habilitar(true);
    trabalhando_ = false;
}

void TRelatCliDebitosForm1::fechar()
{
    if (fechado_) return;
    // Set before anything is closed, so that a scroll event raised by the teardown finds
    // LinhaAtualMudou already switched off.
    fechado_ = true;
    desligarGrades();
    DBLookupComboBox1->clear();
    if (comodatos_) comodatos_->Close();
    // The module is tested for null so that a screen outliving it can still be torn down. Removing
    // AfterScroll before Close keeps the dataset from calling into this object again.
    if (MD_SQLite) {
        MD_SQLite->QyRelatCliDebitos->AfterScroll = nullptr;
        MD_SQLite->QyRelatCliDebitos->Close();
        MD_SQLite->QyRelatCliDebitosSoma->Close();
    }
}

void TRelatCliDebitosForm1::closeEvent(QCloseEvent* e)
{
    // A search or a printout under way ends first.
    if (trabalhando_) {
        e->ignore();
        return;
    }
    fechar();
    QWidget::closeEvent(e);
}

void RegistrarTelaRelatCliDebitos()
{
    telas::RegistrarGlobal(telas::kRelatCliDebitosForm1, &RelatCliDebitosForm1);
    // The new screen belongs to the parent it is given, and it also deletes itself when closed.
    telas::RegistrarFabrica(telas::kTRelatCliDebitosForm1, [](QWidget* p) { return new TRelatCliDebitosForm1(p); });
}

} // namespace orlavo::closing
