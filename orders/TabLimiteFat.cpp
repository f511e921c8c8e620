/*
 * Implements two screens that maintain billing limits per company, one with a daily value and one
 * with a yearly value. The base class holds the shared widgets, deletion, reopening and closing;
 * each screen adds its entry fields, its grid columns and its insert button. Both work on a query
 * owned by the data module, and after an insert or a deletion reabrir runs the query again and
 * rebuilds the grid through montarGrade. The grid's model reads that query, so it is deleted
 * before the query closes.
 */
#include "orders/TabLimiteFat.h"

#include "db/DatasetModel.h"
#include "db/Query.h"
#include "orders/LimiteFaturamento.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "shell/DialogosComuns.h"
#include "shell/MD_DadosVesk.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/uVisualCRM.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::vendas {

using shell::MD;

namespace {

// Columns that cannot be edited on the rows the test names.
class DelegadoBloqueavel : public QStyledItemDelegate {
public:
    // The test runs each time an editor is about to open, so a change in the row takes effect at
    // once. Returning no editor leaves the cell visible but closed to typing.
    DelegadoBloqueavel(std::function<bool(int)> bloqueada, QObject* parent)
        : QStyledItemDelegate(parent), bloqueada_(std::move(bloqueada))
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        return bloqueada_(i.row()) ? nullptr : QStyledItemDelegate::createEditor(parent, o, i);
    }

private:
    std::function<bool(int)> bloqueada_;
};

// Finds a grid column by field name, ignoring case, so callers do not depend on the column order.
// Gives -1 when the field is not in the grid or the model is of another type.
int colunaDe(QTableView* grade, const QString& campo)
{
    auto* m = qobject_cast<db::DatasetModel*>(grade->model());
    if (!m) return -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (db::Field* f = m->fieldAt(c); f && f->FieldName().compare(campo, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

} // namespace

// Does not open the query: reabrir calls montarGrade, which the derived class supplies, and a
// virtual call made here would not reach it. Each derived constructor calls reabrir once its own
// widgets exist.
TTabLimiteBase::TTabLimiteBase(const QString& titulo, const QString& tabela, db::Query& dataset, QWidget* parent)
    : QWidget(parent), tabela_(tabela), ds_(dataset)
{
    setWindowTitle(titulo);
    resize(760, 420);
    campos_ = new QWidget(this);
    DBLookupComboBox1 = new QComboBox(campos_);
    ComboBox1 = new QComboBox(campos_);
    ComboBox1->addItems({QStringLiteral("S"), QStringLiteral("N")});
    ComboBox1->setCurrentIndex(-1);
    BitBtn1 = new QPushButton(QStringLiteral("Gravar"), campos_);
    SpeedButton1 = new QPushButton(QStringLiteral("Excluir"), this);
    DBGrid1 = new QTableView(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(titulo, this));
    layout->addWidget(campos_);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(SpeedButton1, 0, Qt::AlignLeft);
    connect(SpeedButton1, &QPushButton::clicked, this, &TTabLimiteBase::SpeedButton1Click);
    shell::PreencherEmpresas(DBLookupComboBox1);
}

TTabLimiteBase::~TTabLimiteBase()
{
    delete DBGrid1->model();
    // After closeEvent the query is already closed and may be in use elsewhere, so it is closed
    // here only when the window is destroyed without having been closed.
    if (!fechado_) ds_.Close();
}

// Table and column names cannot be bound as parameters, so they are put into the text; the callers
// here pass literals. On the first call the grid has no model, and deleting null does nothing.
void TTabLimiteBase::reabrir(const QString& ordem)
{
    delete DBGrid1->model();
    ds_.Close();
    ds_.SQL().SetText(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tabela_, ordem));
    ds_.Open();
    montarGrade();
}

bool TTabLimiteBase::ConfiguracaoFaturamentoValida() const
{
    // The namespace prefix selects the free function; without it the name would resolve to this
    // member.
    return vendas::ConfiguracaoFaturamentoValida(*MD->ZConnection1, tabela_);
}

int TTabLimiteBase::Linhas() const
{
    return ds_.Active() ? ds_.RecordCount() : 0;
}

// Fills codigo and razao only when it returns true. The S/N box starts with nothing selected, so
// its empty text fails the test until the user chooses. The company name is cut to 54 characters.
bool TTabLimiteBase::conferirEmpresa(int& codigo, QString& razao, QString& exige)
{
    const auto empresa = shell::EmpresaDe(DBLookupComboBox1);
    exige = ComboBox1->currentText().trimmed();
    if (!empresa || (exige != "S" && exige != "N")) return false;
    codigo = empresa->codigo;
    razao = empresa->razaoSocial.left(54);
    return true;
}

void TTabLimiteBase::SpeedButton1Click()
{
    if (!ds_.Active() || ds_.IsEmpty()) return;
    if (!Confirmacao(QStringLiteral("Confirma a Exclusão do Registro?"))) return;
    db::Query q(MD->ZConnection1.get());
    // Deletes by company code, which the insert buttons keep to one row per company by refusing a
    // code already listed.
    q.SQL().SetText(QStringLiteral("DELETE FROM %1 WHERE CodEmpresa = :Par0").arg(tabela_));
    q.Params(0).AsInteger(ds_.FieldByName("CODEMPRESA").AsInteger());
    q.ExecSQL();
    reabrir(QStringLiteral("CodEmpresa"));
}

// True means the window may close: nothing was pending, the change was posted, or the user agreed
// to drop it. False keeps the row in edit so that it can be corrected.
bool TTabLimiteBase::ConcluirEdicao()
{
    if (!ds_.Active() || (ds_.State() != db::DatasetState::Edit && ds_.State() != db::DatasetState::Insert))
        return true;
    try {
        ds_.Post();
        return true;
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    if (!Confirmacao(QStringLiteral("A alteração na tabela não pôde ser gravada. Descartar a alteração?"))) return false;
    ds_.Cancel();
    return true;
}

void TTabLimiteBase::closeEvent(QCloseEvent* e)
{
    // The pending edit is settled first, while the query is still open; ignoring the event keeps
    // the window. The flag makes a second close event skip the cleanup.
    if (!fechado_) {
        if (!ConcluirEdicao()) {
            e->ignore();
            return;
        }
        fechado_ = true;
        delete DBGrid1->model();
        ds_.Close();
        if (shell::MD_Vesk && shell::MD_Vesk->TbCadEmpresas) shell::MD_Vesk->TbCadEmpresas->Close();
    }
    QWidget::closeEvent(e);
}

TTabLimiteFatForm1::TTabLimiteFatForm1(QWidget* parent)
    : TTabLimiteBase(QStringLiteral("Tabela de Limite de Faturamento"), QStringLiteral("TabLimiteFat"),
                     *MD->QyTabLimiteFat, parent)
{
    setObjectName(telas::kTabLimiteFatForm1);
    Edit1 = new QLineEdit(campos_);
    auto* g = new QGridLayout(campos_);
    g->addWidget(new QLabel(QStringLiteral("Emitente"), campos_), 0, 0);
    g->addWidget(DBLookupComboBox1, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Valor Diário"), campos_), 0, 1);
    g->addWidget(Edit1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Exige NFe + Boleto"), campos_), 0, 2);
    g->addWidget(ComboBox1, 1, 2);
    g->addWidget(BitBtn1, 1, 3);
    connect(BitBtn1, &QPushButton::clicked, this, &TTabLimiteFatForm1::BitBtn1Click);
    reabrir(QStringLiteral("CodEmpresa"));
    visual::AplicarVisualCRM(this);
}

void TTabLimiteFatForm1::montarGrade()
{
    using shell::ColunaGrade;
    // Set after the query is open and before the grid is built from its fields; reabrir ensures
    // that order on each rebuild.
    ds_.FieldSetup("VALORDIARIO").DisplayFormat = QStringLiteral("#,##0.00");
    shell::ConfigurarGrade(DBGrid1, ds_,
                           {ColunaGrade("RAZAOSOCIAL", "Emitente", true), ColunaGrade("VALORDIARIO", "Valor Diário"),
                            ColunaGrade("EXIGENFEBOLETO", "Exige NFe + Boleto", false, {"S", "N"})},
                           true);
}

void TTabLimiteFatForm1::BitBtn1Click()
{
    int codigo = 0;
    QString razao, exige;
    // Empty or unreadable text becomes zero and is refused below together with a missing company
    // or choice, under one message.
    const Currency valor = regional::parseNumber(Edit1->text().trimmed()).value_or(Currency());
    if (!conferirEmpresa(codigo, razao, exige) || valor <= Currency()) {
        ShowMessage(QStringLiteral("É necessário preencher todos os campos!"));
        return;
    }
    if (ds_.Locate("CODEMPRESA", {codigo})) {
        ShowMessage(QStringLiteral("Empresa já cadastrada!"));
        return;
    }
    // The checks come before Append, so a refused entry never leaves the query in insert state.
    // The value is rounded half to even: 1500.125 is stored as 1500.12.
    ds_.Append();
    ds_.FieldByName("CODEMPRESA").AsInteger(codigo);
    ds_.FieldByName("RAZAOSOCIAL").AsString(razao);
    ds_.FieldByName("VALORDIARIO").AsCurrency(valor.rounded(2, Rounding::HalfEven));
    ds_.FieldByName("EXIGENFEBOLETO").AsString(exige);
    ds_.Post();
    reabrir(QStringLiteral("CodEmpresa"));
    DBLookupComboBox1->setCurrentIndex(-1);
    Edit1->clear();
    ComboBox1->setCurrentIndex(-1);
    DBLookupComboBox1->setFocus();
}

TTabLimiteFatAnualForm1::TTabLimiteFatAnualForm1(QWidget* parent)
    : TTabLimiteBase(QStringLiteral("Tabela de Limite de Faturamento Anual"), QStringLiteral("TabLimiteFatAnual"),
                     *MD->QyTabLimiteFatAnual, parent)
{
    setObjectName(telas::kTabLimiteFatAnualForm1);
    auto* g = new QGridLayout(campos_);
    g->addWidget(new QLabel(QStringLiteral("Emitente"), campos_), 0, 0);
    g->addWidget(DBLookupComboBox1, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Exige NFe + Boleto"), campos_), 0, 1);
    g->addWidget(ComboBox1, 1, 1);
    g->addWidget(BitBtn1, 1, 2);
    connect(BitBtn1, &QPushButton::clicked, this, &TTabLimiteFatAnualForm1::BitBtn1Click);
    // The rule that derives the monthly and daily values runs before every post.
    InstalarRegraLimiteAnual(ds_, [] { return Hoje ? Hoje() : QDate::currentDate(); });
    // Runs after the rule is installed, so the rule is in place before a row can be edited. The
    // rule gets a function for today's date, not a fixed date, so a window left open overnight
    // uses the new day.
    reabrir(QStringLiteral("IDPK"));
    visual::AplicarVisualCRM(this);
}

void TTabLimiteFatAnualForm1::montarGrade()
{
    using shell::ColunaGrade;
    for (const char* c : {"VALORANUAL", "VALORMENSAL", "VALORDIARIO", "LIMITEDIARIOCOMNF", "LIMITEDIARIOSEMNF"})
        ds_.FieldSetup(c).DisplayFormat = QStringLiteral("#,##0.00");
    // Hoje, when set, replaces the system date. The monthly column's setting is worked out when
    // the grid is built, so it changes only at the next reabrir.
    const QDate hoje = Hoje ? Hoje() : QDate::currentDate();
    shell::ConfigurarGrade(DBGrid1, ds_,
                           {ColunaGrade("RAZAOSOCIAL", "Emitente", true), ColunaGrade("VALORANUAL", "Limite Fat. Anual"),
                            ColunaGrade("VALORMENSAL", "Limite Fat. Mês", hoje > kFimMensalEditavel),
                            ColunaGrade("VALORDIARIO", "Valor Diário"), ColunaGrade("LIMITEDIARIOCOMNF", "Limite Dia com NF"),
                            ColunaGrade("LIMITEDIARIOSEMNF", "Limite Dia sem NF"),
                            ColunaGrade("EXIGENFEBOLETO", "Exige NFe + Boleto", false, {"S", "N"})},
                           true);
    // The day limits follow the row: a company demanding invoice plus slip has none.
    db::Query* ds = &ds_;
    // Reads the row being asked about, not the current record. It captures the query's address and
    // not the form, and a missing field counts as not demanding, which leaves the cell editable.
    const auto exige = [ds](int linha) {
        db::Field* f = ds->FindField("EXIGENFEBOLETO");
        return f && ds->ValueAt(linha, f->Index()).toString().trimmed() == "S";
    };
    for (const char* c : {"LIMITEDIARIOCOMNF", "LIMITEDIARIOSEMNF"})
        if (int col = colunaDe(DBGrid1, c); col >= 0) DBGrid1->setItemDelegateForColumn(col, new DelegadoBloqueavel(exige, DBGrid1));
}

void TTabLimiteFatAnualForm1::BitBtn1Click()
{
    int codigo = 0;
    QString razao, exige;
    if (!conferirEmpresa(codigo, razao, exige)) {
        ShowMessage(QStringLiteral("É necessário preencher todos os campos!"));
        return;
    }
    if (ds_.Locate("CODEMPRESA", {codigo})) {
        ShowMessage(QStringLiteral("Empresa já cadastrada!"));
        return;
    }
    const QDate hoje = Hoje ? Hoje() : QDate::currentDate();
    const QDate inicio(hoje.year(), 1, 1);
    std::optional<Currency> anual;
    shell::MostrarMensagemEspera();
    try {
        db::Connection& vesk = *shell::MD_Vesk->FDConnection1;
        const Currency ateHoje = FaturamentoLiquidoVesk(vesk, codigo, inicio, hoje);
        // The full year is queried only when nothing was billed up to today. On 15 May the first
        // range is 1 January to 15 May and the second runs to 31 December; with a positive first
        // sum the second stays zero.
        const Currency ano = ateHoje > Currency() ? Currency() : FaturamentoLiquidoVesk(vesk, codigo, inicio, QDate(hoje.year(), 12, 31));
        anual = ProjetarLimiteAnual(ateHoje, ano, hoje);
    } catch (...) {
        // The wait message has to go on both paths: here before the exception leaves, and below
        // before the input box can open.
        shell::FecharMensagemEspera();
        throw;
    }
    shell::FecharMensagemEspera();
    // Without a projection the user is asked for the yearly value. Cancelling or typing something
    // unreadable stores zero, and the company is still added.
    if (!anual) {
        const auto texto = messages().input(QStringLiteral("Faturamento Anual"),
                                            QStringLiteral("Informe o valor anual previsto para esta empresa:"),
                                            QStringLiteral("0,00"));
        anual = texto ? regional::parseNumber(texto->trimmed()).value_or(Currency()) : Currency();
    }
    ds_.Append();
    ds_.FieldByName("CODEMPRESA").AsInteger(codigo);
    ds_.FieldByName("RAZAOSOCIAL").AsString(razao);
    ds_.FieldByName("VALORANUAL").AsCurrency(anual->rounded(2, Rounding::HalfEven));
    ds_.FieldByName("EXIGENFEBOLETO").AsString(exige);
    ds_.Post();
    reabrir(QStringLiteral("IDPK"));
    DBLookupComboBox1->setCurrentIndex(-1);
    ComboBox1->setCurrentIndex(-1);
    DBLookupComboBox1->setFocus();
}

} // namespace orlavo::vendas
