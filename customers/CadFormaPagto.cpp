/*
 * Maintains the list of payment methods in one window: a row of inputs adds a method, the grid
 * shows and edits the existing ones, and a button deletes the current one. lista_ is the query
 * behind the grid, and FormShow closes and reopens it after an insert or delete. A change typed in
 * the grid can sit unposted in lista_, so adding a method and closing the window both post it
 * first.
 */
#include "customers/CadFormaPagto.h"

#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "shell/Comum.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::clientes {

TCadFormaPagtoForm1::TCadFormaPagtoForm1(db::Connection& conn, QWidget* parent) : QDialog(parent), conn_(conn)
{
    setObjectName(telas::kCadFormaPagtoForm1);
    setWindowTitle(QStringLiteral("Cadastro de Forma de Pagamento"));
    setWindowFlag(Qt::Tool);
    resize(560, 420);
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(32);
    shell::CaixaAlta(Edit1);
    Edit2 = new QLineEdit(this);
    // Lets through at most four digits, so the days run from 0 to 9999; an empty edit also passes
    // and is caught in SpeedButton1Click.
    Edit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), Edit2));
    CheckBox1 = new QCheckBox(QStringLiteral("Emitir Boleto"), this);
    SpeedButton1 = new QPushButton(QStringLiteral("Gravar"), this);
    DBGrid1 = new QTableView(this);
    SpeedButton2 = new QPushButton(QStringLiteral("Excluir"), this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Forma de Pagamento"), this), 0, 0);
    g->addWidget(Edit1, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Dias Vencto"), this), 0, 1);
    g->addWidget(Edit2, 1, 1);
    g->addWidget(CheckBox1, 1, 2);
    g->addWidget(SpeedButton1, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(SpeedButton2, 0, Qt::AlignLeft);
    connect(SpeedButton1, &QPushButton::clicked, this, &TCadFormaPagtoForm1::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TCadFormaPagtoForm1::SpeedButton2Click);
    telas::FecharComEsc(this);
    // FormShow works on lista_, so the query must exist before that call. The grid is filled here,
    // at construction, not on each show.
    lista_ = std::make_unique<db::Query>(&conn_);
    FormShow();
    visual::AplicarVisualCRM(this);
}

TCadFormaPagtoForm1::~TCadFormaPagtoForm1()
{
    // A QTableView does not own its model, so it is deleted by hand, while the grid still exists
    // and before lista_ is destroyed.
    delete DBGrid1->model();
}

void TCadFormaPagtoForm1::FormShow()
{
    using shell::ColunaGrade;
    // The old model goes before its query is closed; on the first call there is none, and deleting
    // null does nothing.
    delete DBGrid1->model();
    lista_->Close();
    lista_->SQL().SetText("SELECT * FROM CadClientesDetFormaPagto order by FormaPagto");
    lista_->Open();
    shell::ConfigurarGrade(DBGrid1, *lista_,
                           {ColunaGrade("FORMAPAGTO", "Forma de Pagamento", true), ColunaGrade("DIASVENCTO", "Dias Vencto"),
                            ColunaGrade("EMITIRBOLETO", "Emitir Boleto", false, {"S", "N"})},
                           true);
}

// A blank name or blank days returns without a message. The name is stored trimmed and in
// capitals, and the days as a number, so "030" becomes 30.
void TCadFormaPagtoForm1::SpeedButton1Click()
{
    const QString nome = Edit1->text().trimmed().toUpper();
    const QString dias = Edit2->text().trimmed();
    if (nome.isEmpty() || dias.isEmpty()) return;
    bool ok = false;
    const int d = dias.toInt(&ok);
    if (!ok) {
        messages().error(regional::invalidIntegerText(dias));
        return;
    }
    if (lista_->State() == db::DatasetState::Edit) lista_->Post();
    db::Query q(&conn_);
    q.SQL().SetText("INSERT INTO CadClientesDetFormaPagto (FormaPagto,DiasVencto,EmitirBoleto) VALUES (:Par0, :Par1, :Par2)");
    q.Params(0).AsString(nome);
    q.Params(1).AsInteger(d);
    q.Params(2).AsString(CheckBox1->isChecked() ? "S" : "N");
    q.ExecSQL();
    FormShow();
    Edit1->clear();
    Edit2->clear();
    CheckBox1->setChecked(false);
    Edit1->setFocus();
}

void TCadFormaPagtoForm1::SpeedButton2Click()
{
    if (!lista_->Active() || lista_->IsEmpty()) return;
    // A method that customers still use stays: deleting it would bill them as cash.
    const int id = lista_->FieldByName("ID").AsInteger();
    // Counts the customer rows that point to this method before asking for confirmation. With 3
    // such rows the message says 3 and nothing is deleted; only a count of 0 reaches the question.
    db::Query uso(&conn_);
    uso.SQL().SetText("SELECT COUNT(*) FROM CadClientesDetTovaldine WHERE IDFORMAPAGTO = :Par0");
    uso.Params(0).AsInteger(id);
    uso.Open();
    if (const int n = uso.Fields(0).AsInteger(); n > 0) {
        ShowMessage(QStringLiteral("Esta forma de pagamento é usada por %1 cliente(s) e não pode ser excluída!").arg(n));
        return;
    }
    if (!Confirmacao(QStringLiteral("Confirma a Exclusão do Registro?"))) return;
    db::Query q(&conn_);
    q.SQL().SetText("DELETE FROM CadClientesDetFormaPagto WHERE ID = :Par0");
    q.Params(0).AsInteger(id);
    q.ExecSQL();
    FormShow();
}

// Accepting and rejecting a QDialog both end here. Returning before QDialog::done keeps the window
// open, so a change that could not be posted can still be corrected.
void TCadFormaPagtoForm1::done(int r)
{
    // A grid change still pending is posted when the window closes.
    if (lista_->Active() && lista_->State() == db::DatasetState::Edit) {
        try {
            lista_->Post();
        } catch (const std::exception& e) {
            messages().error(QString::fromUtf8(e.what()));
            return;
        }
    }
    QDialog::done(r);
}

} // namespace orlavo::clientes
