/*
 * Finds one customer's rows of CadProdutosLancTV by number and deletes either the current row or
 * that row's product for every customer. Search and deletion share MD->QyCadProdutosLancTV: the
 * search rewrites its SQL and opens it for the grid, and deletion acts on the row it stands on,
 * doing nothing while it is closed or empty. Deleting for every customer borrows MD->Query1 and
 * then runs the search again. Closing the screen closes both shared queries and calls AoFechar,
 * once.
 */
#include "shell/ProdutosCliente.h"

#include "platform/Messages.h"
#include "shell/Exclusoes.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::shell {

TTabProdClientesForm1::TTabProdClientesForm1(QWidget* parent) : QWidget(parent)
{
    resize(820, 460);
    auto* cabecalho = new QWidget(this);
    cabecalho->setStyleSheet("background: black; color: white;");
    auto* titulo = new QLabel(QStringLiteral(" Tabela de Produtos de Clientes"), cabecalho);
    SpeedButton0 = new QPushButton(QStringLiteral("X"), cabecalho);
    auto* lc = new QHBoxLayout(cabecalho);
    lc->addWidget(titulo, 1);
    lc->addWidget(SpeedButton0);

    Edit1 = new QLineEdit(this);
    SpeedButton1 = new QPushButton(QStringLiteral("Localizar"), this);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Cód. Cliente"), this));
    busca->addWidget(Edit1);
    busca->addWidget(SpeedButton1);
    busca->addStretch();

    DBGrid1 = new QTableView(this);
    SpeedButton2 = new QPushButton(QStringLiteral("Excluir"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("Excluir item de todos os clientes"), this);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(SpeedButton2);
    rodape->addWidget(CheckBox1);
    rodape->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho);
    layout->addLayout(busca);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(rodape);

    connect(SpeedButton0, &QPushButton::clicked, this, &QWidget::close);
    connect(SpeedButton1, &QPushButton::clicked, this, &TTabProdClientesForm1::SpeedButton1Click);
    // Closing also destroys the screen, so FormClose is reached from closeEvent and again from the
    // destructor; fechado_ makes the second call do nothing.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(SpeedButton2, &QPushButton::clicked, this, &TTabProdClientesForm1::SpeedButton2Click);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
}

// Covers a screen destroyed without a close event, for example together with its parent.
TTabProdClientesForm1::~TTabProdClientesForm1()
{
    FormClose();
}

// The number is checked before the query is touched: " 42 " searches for 42, while "12a" or an
// empty box is reported and the list on screen stays as it was.
void TTabProdClientesForm1::SpeedButton1Click()
{
    bool ok = false;
    const int codigo = Edit1->text().trimmed().toInt(&ok);
    if (!ok) {
        messages().error(TextoErroInteiro(Edit1->text()));
        return;
    }
    db::Query& q = *MD->QyCadProdutosLancTV;
    try {
        q.Close();
        q.SQL().Clear();
        q.SQL().Add("SELECT *");
        q.SQL().Add("FROM CadProdutosLancTV");
        q.SQL().Add("WHERE NumeroCli = :Par0");
        q.SQL().Add("order by codgrupo,codproduto,descricao");
        q.Params(0).AsInteger(codigo);
        q.Open();
        // Skipped once the grid has a model, since later searches reopen the same query object.
        if (!DBGrid1->model())
            ConfigurarGrade(DBGrid1, q,
                            {{"CODGRUPO", "Cód. Grupo"},
                             {"CODPRODUTO", "Cód. Produto"},
                             {"DESCRICAO", "Descrição"},
                             {"PRECOATACADO", "Preço Atacado"}},
                            false);
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

void TTabProdClientesForm1::SpeedButton2Click()
{
    db::Query& lista = *MD->QyCadProdutosLancTV;
    if (!lista.Active() || lista.IsEmpty()) return;
    try {
        if (CheckBox1->isChecked()) {
            // The product leaves every customer's list; the statement runs where the list lives.
            const QString grupo = lista.FieldByName("CODGRUPO").AsString();
            const QString produto = lista.FieldByName("CODPRODUTO").AsString();
            // A refusal returns before the box is cleared at the end, so it stays ticked.
            if (!ConfirmarExclusaoLinhas(*lista.GetConnection(), "CadProdutosLancTV",
                                         "CodGrupo = :Par0 and CodProduto = :Par1", {grupo, produto}))
                return;
            db::Query& q = *MD->Query1;
            q.Close();
            q.SetConnection(lista.GetConnection());
            q.SQL().Clear();
            q.SQL().Add("DELETE FROM CadProdutosLancTV");
            q.SQL().Add("WHERE CodGrupo = :Par0 and CodProduto = :Par1");
            q.Params(0).AsString(lista.FieldByName("CODGRUPO").AsString());
            q.Params(1).AsString(lista.FieldByName("CODPRODUTO").AsString());
            q.ExecSQL();
            // Query1 is shared through MD, so it goes back to the main connection before anything
            // else uses it.
            q.SetConnection(MD->ZConnection1.get());
            // Reads Edit1 again, so the list shown next belongs to the number typed there now,
            // even if it was changed since the last search.
            SpeedButton1Click();
        } else {
            lista.Delete();
        }
    } catch (const std::exception& e) {
        // The failure may have come while Query1 was on the list's connection; after a failed
        // single-row delete this only sets the connection again.
        MD->Query1->SetConnection(MD->ZConnection1.get());
        messages().error(QString::fromUtf8(e.what()));
    }
    // A tick serves one deletion, done or failed, so the next click removes a single row unless
    // the box is ticked again.
    CheckBox1->setChecked(false);
}

void TTabProdClientesForm1::closeEvent(QCloseEvent* e)
{
    FormClose();
    QWidget::closeEvent(e);
}

void TTabProdClientesForm1::FormClose()
{
    if (fechado_) return;
    // Set before the callback runs, so a FormClose reached from inside AoFechar returns at once.
    fechado_ = true;
    if (MD) {
        MD->Query1->Close();
        MD->QyCadProdutosLancTV->Close();
    }
    if (AoFechar) AoFechar();
}

} // namespace orlavo::shell
