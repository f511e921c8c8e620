/*
 * Shows the orders of a chosen inactive person, or of everyone, within a period. A search empties
 * the local lists, has the period loader fill them, opens the queries over them and binds the
 * grids; from then on each move in the order list reloads items, bank slips and loaned equipment.
 * The queries belong to the shared data modules and outlive the screen, so grids and scroll
 * handler are detached before the lists are emptied and before the screen goes. Closing it also
 * gives back the stock held by listed lines.
 */
#include "orders/HistoricoVendedorInativo.h"

#include "db/Query.h"
#include "orders/ConsumoComodato.h"
#include "orders/EstoqueItensPedido.h"
#include "orders/ListasPedidos.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/uVisualCRM.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace orlavo::pedidos {

using shell::MD;
using shell::MD_SQLite;

// Joins attendants and sellers into one list sorted by name. Their numbers come from separate
// tables and may coincide, so the letter in CHAVE keeps them apart: attendant 12 is "A-12", seller
// 12 is "V-12". Attendants have null in the two seller columns.
QString SqlVendedoresInativos()
{
    // The casts give both halves of the UNION the same column types. CHAR(54) pads NOME with
    // blanks, which is why the combo box trims it when it is filled.
    return QStringLiteral(
        "SELECT\n"
        "  X.CHAVE,\n"
        "  X.CODIGO,\n"
        "  X.NOME,\n"
        "  X.CODEMPRESA,\n"
        "  X.CODVENDEDOR,\n"
        "  X.VENDEDOR,\n"
        "  X.INATIVO\n"
        "FROM (\n"
        "  SELECT\n"
        "    CAST('A-' || CAST(C.NUMATENDENTE AS VARCHAR(20)) AS VARCHAR(25)) AS CHAVE,\n"
        "    C.NUMATENDENTE AS CODIGO,\n"
        "    CAST(TRIM(C.ATENDENTE) || '-A' AS CHAR(54)) AS NOME,\n"
        "    C.CODEMPRESA,\n"
        "    CAST(NULL AS INTEGER) AS CODVENDEDOR,\n"
        "    CAST(NULL AS CHAR(54)) AS VENDEDOR,\n"
        "    C.INATIVO\n"
        "  FROM CADATENDENTES C\n"
        "  WHERE C.CODEMPRESA IS NOT NULL\n"
        "    AND C.CODEMPRESA > 0\n"
        "    AND C.INATIVO = 'S'\n"
        "  UNION ALL\n"
        "  SELECT\n"
        "    CAST('V-' || CAST(V.CODVENDEDOR AS VARCHAR(20)) AS VARCHAR(25)) AS CHAVE,\n"
        "    V.CODVENDEDOR AS CODIGO,\n"
        "    CAST(TRIM(V.VENDEDOR) || '-V' AS CHAR(54)) AS NOME,\n"
        "    V.CODEMPRESA,\n"
        "    V.CODVENDEDOR,\n"
        "    V.VENDEDOR,\n"
        "    V.INATIVO\n"
        "  FROM CADVENDEDORESTOVALDINE V\n"
        "  WHERE V.CODEMPRESA IS NOT NULL\n"
        "    AND V.CODEMPRESA > 0\n"
        "    AND V.INATIVO = 'S'\n"
        ") X\n"
        "ORDER BY X.NOME");
}

namespace {

// Runs a new statement on a shared query: it is closed first, then given its text and its single
// parameter, then opened.
void reabrir(db::Query& q, const QString& sql, const db::Value& par0 = {})
{
    q.Close();
    q.SQL().SetText(sql);
    // A null value means the statement has no parameter, so this helper cannot bind a null.
    if (!par0.isNull()) q.Params(0).SetValue(par0);
    q.Open();
}

// Uses a query of its own on the local connection, leaving the shared list queries and their text
// untouched.
void executarLocal(const char* sql)
{
    db::Query q(MD_SQLite->FDConnection1.get());
    q.SQL().SetText(QString::fromLatin1(sql));
    q.ExecSQL();
}

} // namespace

// Builds the whole screen in code and fills it before it is first shown. FormShow needs the combo
// box and both date fields, so it is called only after they exist.
THistoricoVendedorInativoForm1::THistoricoVendedorInativoForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kHistoricoVendedorInativoForm1);
    setWindowTitle(QStringLiteral("Histórico de Vendedor Inativo"));
    resize(1000, 640);
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral(" Histórico de Vendedor Inativo"), &SpeedButton0);
    auto* banda = new QWidget(this);
    auto* lb = new QHBoxLayout(banda);
    DBLookupComboBox1 = new QComboBox(banda);
    DBLookupComboBox1->setMinimumWidth(280);
    // Sends the combo box's wheel events through eventFilter, which also clears the lists when the
    // choice changes.
    DBLookupComboBox1->installEventFilter(this);
    SpeedButton1 = new QPushButton(QStringLiteral("Localizar"), banda);
    DateTimePicker1 = new QDateEdit(banda);
    DateTimePicker2 = new QDateEdit(banda);
    for (QDateEdit* d : {DateTimePicker1, DateTimePicker2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    lb->addWidget(new QLabel(QStringLiteral("Vendedor"), banda));
    lb->addWidget(DBLookupComboBox1);
    lb->addWidget(SpeedButton1);
    lb->addWidget(new QLabel(QStringLiteral("Período de"), banda));
    lb->addWidget(DateTimePicker1);
    lb->addWidget(new QLabel(QStringLiteral("até"), banda));
    lb->addWidget(DateTimePicker2);
    lb->addStretch(1);
    // Creates a titled box with a grid inside and stores the grid through the pointer it is given,
    // so one call both fills the DBGrid field and returns the box to place.
    const auto grupo = [this](const QString& legenda, QTableView** grade) {
        auto* g = new QGroupBox(legenda, this);
        auto* l = new QVBoxLayout(g);
        *grade = new QTableView(g);
        (*grade)->setSelectionBehavior(QAbstractItemView::SelectRows);
        l->addWidget(*grade);
        return g;
    };
    auto* cima = new QHBoxLayout;
    // The stretch factors give the orders three fifths of the width and the two boxes at their
    // side, added with 2, the rest.
    cima->addWidget(grupo(QStringLiteral("CLIENTE"), &DBGrid1), 3);
    auto* lado = new QVBoxLayout;
    lado->addWidget(grupo(QStringLiteral("BOLETOS"), &DBGrid2));
    lado->addWidget(grupo(QStringLiteral("COMODATOS"), &DBGrid3));
    cima->addLayout(lado, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(banda);
    layout->addLayout(cima, 2);
    layout->addWidget(grupo(QStringLiteral("ITENS"), &DBGrid4), 1);
    connect(SpeedButton1, &QPushButton::clicked, this, &THistoricoVendedorInativoForm1::SpeedButton1Click);
    // The activated signal comes from a choice by the user, not from setCurrentIndex. Filling the
    // list in FormShow therefore clears nothing, and the wheel handler has to call the slot
    // itself.
    connect(DBLookupComboBox1, &QComboBox::activated, this, &THistoricoVendedorInativoForm1::DBLookupComboBox1Click);
    // Closing destroys the screen: closeEvent gives the stock back first, then the destructor
    // runs.
    setAttribute(Qt::WA_DeleteOnClose);
    FormShow();
    visual::AplicarVisualCRM(this);
}

THistoricoVendedorInativoForm1::~THistoricoVendedorInativoForm1()
{
    // Covers a screen destroyed without being closed. After a normal close the grids have no model
    // left and this does nothing more.
    soltarGrades();
    // The consumption result set is not needed once this screen goes.
    ConsumoComodatoPrograma().Fechar();
}

// Sets the period to the current month, from day 1 to its last day (30 in a 30-day month), and
// loads the people to choose from.
void THistoricoVendedorInativoForm1::FormShow()
{
    const QDate hoje = QDate::currentDate();
    DateTimePicker1->setDate(QDate(hoje.year(), hoje.month(), 1));
    DateTimePicker2->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    // A file that is not there is no error: the result of the removal is ignored.
    for (const char* nome : {"ListaLancamentos.adt", "ListaItens.adt"}) QFile::remove(paths::under("TMP") + '/' + nome);
    db::Query q(MD->ZConnection1.get());
    q.SQL().SetText(SqlVendedoresInativos());
    q.Open();
    DBLookupComboBox1->clear();
    for (q.First(); !q.Eof(); q.Next())
        DBLookupComboBox1->addItem(q.FieldByName("NOME").AsString().trimmed(), q.FieldByName("CHAVE").AsString().trimmed());
    // Adding the first entry to an empty combo box selects it. Index -1 undoes that, and
    // SpeedButton1Click reads it as every seller.
    DBLookupComboBox1->setCurrentIndex(-1);
}

// Detaches the screen from the shared queries. The models are deleted here because setModel does
// not delete the one it replaces. It can be called repeatedly, since a grid without a model gives
// a null pointer, which delete accepts.
void THistoricoVendedorInativoForm1::soltarGrades()
{
    for (QTableView* g : {DBGrid1, DBGrid2, DBGrid3, DBGrid4}) {
        delete g->model();
        g->setModel(nullptr);
    }
    // The handler captures this screen, so leaving it on the shared query would call into a
    // destroyed object at the next scroll. The modules are checked because the destructor also
    // comes through here.
    if (MD_SQLite && MD_SQLite->QyListaLancamentosPD) MD_SQLite->QyListaLancamentosPD->AfterScroll = nullptr;
}

// Clears what the last search left and returns false when some listed stock could not be given
// back. The message is shown here, so callers only decide whether to go on.
bool THistoricoVendedorInativoForm1::esvaziarListas()
{
    // The grids go first, so that no view is still attached to a query while it is closed.
    soltarGrades();
    MD_SQLite->QyListaLancamentosPD->Close();
    MD_SQLite->QyListaItensPD->Close();
    MD->QyCtrlBoleto->Close();
    MD->QyCadClientesComodTovaldine->Close();
    // The order entry's lines share the list: the stock they took goes back,
    // and only the lines that hold none any more leave it.
    QString erro;
    const bool devolvido = DevolverEstoqueListado(&erro);
    // The order list is emptied even when the stock was not returned; only the item lines that
    // still hold stock are kept.
    executarLocal("DELETE FROM ListaLancamentosPD");
    if (!devolvido) messages().error(erro);
    return devolvido;
}

void THistoricoVendedorInativoForm1::DBLookupComboBox1Click()
{
    // Nothing of the previous person stays on screen.
    esvaziarListas();
}

void THistoricoVendedorInativoForm1::ligarGrades(bool comVendedor)
{
    using shell::ColunaGrade;
    std::vector<ColunaGrade> clientes{ColunaGrade("NumeroCli", "Cód. Cliente", true),
                                      ColunaGrade("DataEmissao", "Dt Última Comp", true)};
    // Without a chosen person the rows can belong to different sellers, so a column, third in the
    // grid, tells whose each order is.
    if (comVendedor) clientes.emplace_back("Vendedor", "Vendedor", true);
    for (const auto& c : std::initializer_list<std::pair<const char*, const char*>>{
             {"Nome", "Cliente"}, {"DDD1", "DDD 1"}, {"Fone1", "Fone 1"}, {"DDD2", "DDD 2"}, {"Fone2", "Fone 2"},
             {"Contato", "Contato"}, {"FormaPagto", "Forma Pagto"}, {"Observacoes", "Observações"}})
        clientes.emplace_back(c.first, c.second, true);
    shell::ConfigurarGrade(DBGrid1, *MD_SQLite->QyListaLancamentosPD, clientes, false);
    shell::ConfigurarGrade(DBGrid4, *MD_SQLite->QyListaItensPD,
                           {ColunaGrade("NumeroLanc", "Número Lanç.", true), ColunaGrade("CodProduto", "Cód. Produto", true),
                            ColunaGrade("Descricao", "Descrição", true), ColunaGrade("Unidade", "Un", true),
                            ColunaGrade("Quantidade", "Qtde", true), ColunaGrade("SitTributaria", "CST", true),
                            ColunaGrade("ClasFiscal", "NCM", true), ColunaGrade("Desconto", "R$ Desc.", true),
                            ColunaGrade("ValorUnitItem", "R$ Unit", true), ColunaGrade("ValorTotalItem", "R$ Total", true),
                            ColunaGrade("EmitiuNFe", "Emitiu NFe", true)},
                           false);
    // Attached only after the caller has positioned the list, so those moves do not reload the
    // details.
    MD_SQLite->QyListaLancamentosPD->AfterScroll = [this](db::Dataset&) { DataSource1DataChange(); };
}

// Runs one search at a time: clears, loads, opens, binds. The flag turns away a call that arrives
// while another is still running, and it is reset together with the button on the early return as
// well as at the end.
void THistoricoVendedorInativoForm1::SpeedButton1Click()
{
    if (trabalhando_) return;
    trabalhando_ = true;
    SpeedButton1->setEnabled(false);
    if (!esvaziarListas()) {
        // Stock still held by listed lines: nothing is loaded over them.
        SpeedButton1->setEnabled(true);
        trabalhando_ = false;
        return;
    }
    const bool escolhido = DBLookupComboBox1->currentIndex() >= 0;
    // The loader gets the text shown in the list, with its "-A" or "-V" ending, not the CHAVE
    // stored with the entry.
    const QString chave = escolhido ? DBLookupComboBox1->currentText() : QStringLiteral("TODOS");
    QString erro;
    // A failure is reported only when it comes with a text, and it does not end the search:
    // whatever the local lists then hold is still shown.
    if (!CarregarPedidosVendedorPeriodo(chave, 0, false, DateTimePicker1->date(), DateTimePicker2->date(), &erro)
        && !erro.isEmpty())
        ShowMessage(QStringLiteral("Erro ao Gerar Listagem\r\r\r") + erro);
    // A failure while opening or binding ends in a message, so the lines after the block still
    // enable the button and reset the flag.
    try {
        db::Query& lista = *MD_SQLite->QyListaLancamentosPD;
        reabrir(lista, "SELECT * FROM ListaLancamentosPD Order By DataEmissao,NumeroCli");
        // With no orders the item query is opened with number 0, because its grid needs an open
        // query to be bound to.
        reabrir(*MD_SQLite->QyListaItensPD, "SELECT * FROM ListaItensPD WHERE NumeroVenda = :Par0 Order By NumeroLanc",
                lista.IsEmpty() ? db::Value(0) : db::Value(lista.FieldByName("NumeroVenda").AsInteger()));
        // AfterScroll is still null here, cleared by soltarGrades, so neither move triggers the
        // detail queries.
        lista.Last();
        lista.First();
        ligarGrades(!escolhido);
        // The handler was attached after the list was positioned, so the details of the first
        // order are loaded by hand.
        DataSource1DataChange();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    SpeedButton1->setEnabled(true);
    trabalhando_ = false;
}

// Brings the three detail grids in line with the current order. It runs on each scroll and once
// after a search; with a closed or empty list it leaves them as they are.
void THistoricoVendedorInativoForm1::DataSource1DataChange()
{
    using shell::ColunaGrade;
    db::Query& lista = *MD_SQLite->QyListaLancamentosPD;
    if (!lista.Active() || lista.IsEmpty()) return;
    const int venda = lista.FieldByName("NumeroVenda").AsInteger();
    const int cliente = lista.FieldByName("NumeroCli").AsInteger();
    reabrir(*MD_SQLite->QyListaItensPD, "SELECT * FROM ListaItensPD WHERE NumeroVenda = :Par0 Order By NumeroLanc", venda);
    // These two grids get a new model further down, so the old ones are deleted before their
    // queries are reopened. The item grid keeps its model from ligarGrades.
    delete DBGrid2->model();
    delete DBGrid3->model();
    reabrir(*MD->QyCtrlBoleto, "SELECT * FROM CtrlBoleto WHERE NumeroVenda = :Par0", venda);
    // Loaned equipment is found by customer, not by order: two orders of the same customer show
    // the same rows.
    reabrir(*MD->QyCadClientesComodTovaldine, "SELECT * FROM CadClientesComodTovaldine WHERE CodCliente = :Par0", cliente);
    shell::ConfigurarGrade(DBGrid2, *MD->QyCtrlBoleto,
                           {ColunaGrade("CODEMPRESA", "Cód. Emp.", true), ColunaGrade("NUMEROFAT", "Número Fat.", true),
                            ColunaGrade("VENCIMENTOFAT", "Vencto Fat.", true), ColunaGrade("VALORFAT", "Valor Fat.", true)},
                           false);
    shell::ConfigurarGrade(DBGrid3, *MD->QyCadClientesComodTovaldine,
                           {ColunaGrade("QUANTIDADE", "Qtde", true), ColunaGrade("PRODUTO", " Produto ", true),
                            ColunaGrade("MARCA", " Marca ", true), ColunaGrade("VOLTAGEM", " Voltagem ", true),
                            ColunaGrade("VALOR", " Valor ", true)},
                           false);
}

bool THistoricoVendedorInativoForm1::eventFilter(QObject* o, QEvent* e)
{
    // The wheel over the focused list moves its choice one entry, as the arrows do.
    if (o == DBLookupComboBox1 && e->type() == QEvent::Wheel && DBLookupComboBox1->hasFocus()) {
        // A negative delta means the wheel turned towards the user, which moves one entry down the
        // list.
        const int passo = static_cast<QWheelEvent*>(e)->angleDelta().y() < 0 ? 1 : -1;
        // Keeps the result within the list. With nothing chosen (-1), a turn in either direction
        // gives the first entry: -1 + 1 is 0, and -2 is raised to 0. At either end the index does
        // not change, so the lists are not cleared.
        const int i = std::clamp(DBLookupComboBox1->currentIndex() + passo, 0, DBLookupComboBox1->count() - 1);
        if (DBLookupComboBox1->count() > 0 && i != DBLookupComboBox1->currentIndex()) {
            DBLookupComboBox1->setCurrentIndex(i);
            DBLookupComboBox1Click();
        }
        // Consumes the event; otherwise the combo box would handle the same turn again and move a
        // second entry.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// Gives the stock back once, on the first close event. The flag is set before the attempt, so a
// failed one is not repeated; the error is shown and the window still closes.
void THistoricoVendedorInativoForm1::closeEvent(QCloseEvent* e)
{
    if (!fechado_ && MD && MD_SQLite) {
        fechado_ = true;
        try {
            esvaziarListas();
        } catch (const std::exception& ex) {
            messages().error(QString::fromUtf8(ex.what()));
        }
    }
    QWidget::closeEvent(e);
}

} // namespace orlavo::pedidos
