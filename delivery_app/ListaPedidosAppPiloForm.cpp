/*
 * Shows a seller's branch orders of one day with their details, and starts the search that imports
 * them. The constructor labels the datasets, builds a grid on each, connects the events and fills
 * the filter. A click on SpeedButton1 gathers seller, company and day and passes them to
 * app_.Localizar; after that, moving through the order list reloads the detail grids. The datasets
 * belong to the data module and not to the window, so the destructor detaches the grids from them,
 * and closing is refused while an import runs.
 */
#include "delivery_app/ListaPedidosAppPiloForm.h"

#include "db/DatasetModel.h"
#include "db/Query.h"
#include "delivery_app/ControlesApp.h"
#include "platform/Messages.h"
#include "shell/DialogosComuns.h"
#include "shell/EsperaContagem.h"
#include "shell/GradeDados.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::entregas {

using shell::MD;

namespace {

// One shown field of a dataset. A null formato leaves the field's display format as it is.
struct Coluna {
    const char* campo;
    const char* titulo;
    const char* formato = nullptr;
};

// Captions and formats of a dataset's shown fields and the hidden ones, kept across re-opens.
void rotular(db::Dataset& ds, std::initializer_list<Coluna> colunas, std::initializer_list<const char*> ocultos = {})
{
    for (const Coluna& c : colunas) {
        db::FieldLook& look = ds.FieldSetup(QString::fromUtf8(c.campo));
        // Captions contain accents and are read as UTF-8; the formats are plain ASCII, for which
        // Latin-1 is enough.
        look.DisplayLabel = QString::fromUtf8(c.titulo);
        if (c.formato) look.DisplayFormat = QString::fromLatin1(c.formato);
    }
    for (const char* o : ocultos) ds.FieldSetup(QString::fromLatin1(o)).Visible = false;
}

// Builds a read-only grid. The model is a child of the grid, but the destructor of the form
// deletes it earlier.
QTableView* novaGrade(QWidget* pai, db::Dataset& ds)
{
    auto* g = new QTableView(pai);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    shell::LigarGrade(g, new db::DatasetModel(&ds, g));
    return g;
}

} // namespace

TListaPedidosAppPiloForm1::TListaPedidosAppPiloForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kListaPedidosAppPiloForm1);
    setWindowTitle(QStringLiteral("Lista de Pedidos App Pilo"));
    resize(1100, 650);
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral(" Lista de Pedidos App Pilo"), &SpeedButton0);
    QHBoxLayout* filtros = CriarFiltroVendedorDia(this, DBLookupComboBox1, DateTimePicker1, SpeedButton1);

    // The hidden fields still have to be selected: CarregarDetalhes reads the order's pair of
    // numbers and IDRESUMO_PILO from the current row.
    rotular(app_.Pedidos(),
            {{"NUMEROCLI", "Cód. Cliente"}, {"NOME", "Nome"}, {"TELEFONE", "Telefone"},
             {"MOTIVOSEMPAGTO", "Motivo Sem Pagto"}, {"QUANTIDADE", "Qtde. Prod."},
             {"VALORPRODUTO", "R$ Prod.", "#,##0.00"}, {"VLPAGOCLI", "R$ Pago", "#,##0.00"},
             {"FORMAPAGTO", "Forma Pagto"}},
            {"IDVENDEDOR", "DATASAIDA", "HORAENVIO", "NUMEROVENDA_APP", "NUMEROVENDA_CRM", "IDRESUMO_PILO",
             "FINALIZASEMPAGTO", "IDPK"});
    rotular(app_.Itens(), {{"CODGRUPO", "Cód. Grupo"}, {"CODPRODUTO", "Cód. Produto"}, {"DESCRICAO", "Descrição"},
                           {"QUANTIDADE", "Qtde"}, {"VALORUNITITEM", "R$ Unit", "#,##0.00"},
                           {"VALORTOTALITEM", "R$ Total", "#,##0.00"}});
    rotular(app_.Observacoes(), {{"OBSERVACOES", "Observações do Vendedor"}},
            {"ID", "NUMEROVENDA_APP", "NUMEROVENDA_CRM"});
    rotular(app_.Avulsos(), {{"IDCLIENTE", "Cód. Cliente"}, {"VALORRECEBIDO", "Valor Recebido", "#,##0.00"},
                             {"OBSERVACAO", "Observação"}});
    shell::MostrarTextoMemo(app_.Avulsos(), QStringLiteral("OBSERVACAO"));

    PageControl1 = new QTabWidget(this);
    auto* vendas = new QWidget(PageControl1);
    DBGrid1 = novaGrade(vendas, app_.Pedidos());
    DBGrid2 = novaGrade(vendas, app_.Itens());
    DBGrid3 = novaGrade(vendas, app_.Rota());
    DBGrid4 = novaGrade(vendas, app_.Observacoes());
    DBGrid5 = novaGrade(vendas, app_.Avulsos());
    auto* lv = new QVBoxLayout(vendas);
    lv->addWidget(DBGrid1, 3);
    auto* detalhes = new QHBoxLayout;
    detalhes->addWidget(CriarGrupo(QStringLiteral("Listagem de Produtos"), DBGrid2, vendas), 2);
    detalhes->addWidget(CriarGrupo(QStringLiteral("Totalização das Entregas"), DBGrid3, vendas), 2);
    detalhes->addWidget(CriarGrupo(QStringLiteral("Observações do Vendedor"), DBGrid4, vendas), 1);
    detalhes->addWidget(CriarGrupo(QStringLiteral("Recebimento Avulso"), DBGrid5, vendas), 1);
    // Stretch 2 against the list's 3 gives the details about two fifths of the height.
    lv->addLayout(detalhes, 2);
    PageControl1->addTab(vendas, QStringLiteral("Vendas Pilo"));
    auto* naoVendidos = new QWidget(PageControl1);
    DBGrid6 = novaGrade(naoVendidos, app_.NaoVendidos());
    auto* ln = new QVBoxLayout(naoVendidos);
    ln->addWidget(DBGrid6);
    PageControl1->addTab(naoVendidos, QStringLiteral("Produtos não Vendidos"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titulo);
    layout->addLayout(filtros);
    layout->addWidget(PageControl1, 1);

    // The current order's details follow the list's cursor.
    auto* modelo = qobject_cast<db::DatasetModel*>(DBGrid1->model());
    // The row number is ignored because CarregarDetalhes reads the dataset's current record.
    // Signals that arrive during an import have no effect there.
    connect(modelo, &db::DatasetModel::currentRowChanged, this, [this](int) { app_.CarregarDetalhes(); });
    connect(SpeedButton1, &QPushButton::clicked, this, &TListaPedidosAppPiloForm1::SpeedButton1Click);
    // Closing destroys the form, so it must be created with new and not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
    // Comes last because it needs the tabs and the filter controls to exist. It runs once per
    // form, so showing the window again does not reset the seller or the day.
    FormShow();
}

TListaPedidosAppPiloForm1::~TListaPedidosAppPiloForm1()
{
    // The grids' models watch the data module's datasets: they go first.
    for (QTableView* g : {DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGrid5, DBGrid6}) {
        // Taken before detaching: setModel does not delete the old model, and the grid no longer
        // returns it afterwards. Deleting it also removes it from the grid's children, so it is
        // not deleted twice.
        QAbstractItemModel* m = g->model();
        g->setModel(nullptr);
        delete m;
    }
}

void TListaPedidosAppPiloForm1::FormShow()
{
    PageControl1->setCurrentIndex(0);
    DateTimePicker1->setDate(QDate::currentDate());
    CarregarVendedoresAtivos(DBLookupComboBox1);
    // Until the user picks one, the search works on the list's first seller.
    if (DBLookupComboBox1->count() > 0) DBLookupComboBox1->setCurrentIndex(0);
}

void TListaPedidosAppPiloForm1::habilitar(bool sim)
{
    // Covers the filter as well as the button, so the user cannot change seller or day while the
    // import lets window messages through. The list type is spelled out because the three pointers
    // have different types.
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, DBLookupComboBox1, DateTimePicker1}) w->setEnabled(sim);
}

void TListaPedidosAppPiloForm1::SpeedButton1Click()
{
    // An index below 0 means that no seller is chosen, as when the seller list is empty.
    if (app_.Importando() || DBLookupComboBox1->currentIndex() < 0) return;
    VendedorPilo v;
    v.codVendedor = DBLookupComboBox1->currentData().toInt();
    v.vendedor = DBLookupComboBox1->currentText();
    db::Query& lista = *MD->QyCadVendedores;
    // Locate moves the list to the chosen seller, so the field read next is that seller's. If the
    // list is closed or has no such code, codEmpresa stays 0.
    if (lista.Active() && lista.Locate(QStringLiteral("CODVENDEDOR"), {v.codVendedor}))
        v.codEmpresa = lista.FieldByName(QStringLiteral("CODEMPRESA")).AsInteger();
    habilitar(false);
    shell::MostrarMensagemEspera();
    try {
        int feitos = 0;
        // The number shown counts steps, not orders: the import calls this once before an order's
        // writes and once per item, so an order with three items adds four. Orders refused or
        // imported before add nothing. Capturing by reference works because the callback is used
        // only during this call.
        app_.Localizar(v, DateTimePicker1->date(), [&feitos] { shell::ContarNaMensagemEspera(++feitos); });
        shell::FecharMensagemEspera();
        // Done after the search, when the grids hold the rows the widths are to fit.
        for (QTableView* g : {DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGrid5, DBGrid6}) shell::AjustarLarguras(g);
        if (!app_.Pedidos().IsEmpty()) DBGrid1->selectRow(0);
        // A search that only listed orders imported before says nothing.
        const ResultadoImportacaoPilo& r = app_.UltimaImportacao();
        // If a search finds 12 orders and all were imported before, the three tests fail and no
        // box appears.
        if (r.importados > 0 || r.pulados > 0 || !r.recusados.isEmpty()) ShowMessage(r.Relatorio());
    } catch (const std::exception& e) {
        shell::FecharMensagemEspera();
        // The import's missing-table message was turned into UTF-8 by toStdString, so decoding it
        // the same way keeps its accents.
        messages().error(QString::fromUtf8(e.what()));
    }
    // Reached after a success and after a caught exception alike, since the handler does not
    // rethrow.
    habilitar(true);
}

void TListaPedidosAppPiloForm1::closeEvent(QCloseEvent* e)
{
    // An import in progress finishes first.
    if (app_.Importando()) {
        // Accepting the close would run Fechar and clear queries that Localizar still uses once
        // the import returns.
        e->ignore();
        return;
    }
    // A widget can receive more than one close event; the flag keeps a later one from clearing the
    // shared queries again, when another screen may be using them.
    if (!fechado_) {
        fechado_ = true;
        app_.Fechar();
    }
    QWidget::closeEvent(e);
}

} // namespace orlavo::entregas
