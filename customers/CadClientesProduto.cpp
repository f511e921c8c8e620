/*
 * Runs two windows for the register's current customer: a product price list and a grid of bonus
 * rules. Both work on queries shared through the shell's data module. Each FormShow rebuilds its
 * query and attaches it to the grid, and a successful insert, delete or toggle is followed by
 * FormShow, so the grid shows what was stored. In the product window a search comes first, because
 * Gravar takes group, code, description and unit from the row left in Query3. FormClose detaches
 * the grid model before it releases the shared query.
 */
#include "customers/CadClientesProduto.h"

#include "db/DatasetModel.h"
#include "shell/Exclusoes.h"
#include "shell/GradeDados.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "platform/Messages.h"
#include "platform/Confirmacoes.h"
#include "products/LocalizarProdutos.h"
#include "products/PrecosProduto.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::clientes {

namespace {

// The customer current in the register's customer list.
int clienteAtual()
{
    // Falls back to the shell's stored code when the list is closed or has no rows. Loads,
    // inserts, deletes and toggles each ask again instead of keeping a copy, so they follow the
    // list if its current row moves.
    db::Query& c = *shell::MD->QyCadClientes;
    if (c.Active() && !c.IsEmpty())
        return c.FieldByName("CODCLIENTE").AsInteger();
    return shell::CodClienteAtual;
}

// Writes use the connection the product list reads from, so the reload in FormShow sees them;
// ZConnection1 steps in only when the list query has no connection.
db::Connection& conexaoProdutosCliente()
{
    db::Connection* c = shell::MD->QyCadProdutosLancTV->GetConnection();
    return c ? *c : *shell::MD->ZConnection1;
}

void esvaziar(db::Query& q)
{
    q.Close();
    q.SQL().Clear();
}

} // namespace

TCadClientesProdutoForm1::TCadClientesProdutoForm1(QWidget* parent) : QDialog(parent)
{
    setObjectName(telas::kCadClientesProdutoForm1);
    setWindowTitle(QStringLiteral("   Produtos"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("   Produtos"), this), 1);
    SpeedButton0 = new QPushButton(QStringLiteral("X"), this);
    topo->addWidget(SpeedButton0);
    raiz->addLayout(topo);
    auto* campos = new QGridLayout;
    EditCodigo = new QLineEdit(this);
    // Code and description are read-only because Gravar stores the search row's values, not this
    // text; only the price typed in EditValor is written.
    EditCodigo->setReadOnly(true);
    EditDescricao = new QLineEdit(this);
    EditDescricao->setReadOnly(true);
    EditValor = new QLineEdit(this);
    campos->addWidget(new QLabel(QStringLiteral("Código do Produto"), this), 0, 0);
    campos->addWidget(EditCodigo, 1, 0);
    campos->addWidget(new QLabel(QStringLiteral("Descrição do Produto"), this), 0, 1);
    campos->addWidget(EditDescricao, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("Valor"), this), 0, 2);
    campos->addWidget(EditValor, 1, 2);
    raiz->addLayout(campos);
    auto* botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Gravar"), this);
    SpeedButton1 = new QPushButton(QStringLiteral("Localizar Cad. Produtos"), this);
    SpeedButton2 = new QPushButton(QStringLiteral("Excluir Produto"), this);
    for (auto* b : {BitBtn1, SpeedButton1, SpeedButton2}) botoes->addWidget(b);
    raiz->addLayout(botoes);
    DBGrid1 = new QTableView(this);
    raiz->addWidget(DBGrid1);
    connect(SpeedButton0, &QPushButton::clicked, this, &QDialog::close);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    visual::AplicarVisualCRM(this);
    telas::FecharComEsc(this);
}

TCadClientesProdutoForm1::~TCadClientesProdutoForm1()
{
    // The model is a member and is destroyed after this body, so it lets go of the shared query
    // first. This also covers a window destroyed without a close event, where FormClose did not
    // run.
    if (modelo_) modelo_->setDataset(nullptr);
}

void TCadClientesProdutoForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

// Runs on each show and again after a successful insert or delete. The read-only and visible
// settings are applied again after every Open.
void TCadClientesProdutoForm1::FormShow()
{
    db::Query& q = *shell::MD->QyCadProdutosLancTV;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("SELECT *");
    q.SQL().Add("FROM CadProdutosLancTV");
    q.SQL().Add("WHERE");
    q.SQL().Add("NumeroCli = :Par0");
    q.SQL().Add("ORDER BY CodProduto");
    q.Params(0).AsInteger(clienteAtual());
    q.Open();
    // Only the agreed price is typed in place.
    for (int i = 0; i < q.FieldCount(); ++i) q.Fields(i).ReadOnly = q.Fields(i).FieldName() != u"PRECOATACADO";
    q.FieldByName("IDPK").Visible = false;
    if (!modelo_) {
        modelo_ = std::make_unique<db::DatasetModel>(&q);
        modelo_->setReadOnly(false);
    } else {
        modelo_->setDataset(&q);
    }
    shell::LigarGrade(DBGrid1, modelo_.get());
}

void TCadClientesProdutoForm1::SpeedButton1Click()
{
    // Query3 carries the result out of the search window, which is destroyed at the end of the
    // inner block, and stays open afterwards because BitBtn1Click reads it again. With no row
    // found, the three edits keep their earlier text.
    db::Query& q3 = *shell::MD->Query3;
    {
        produtos::TLocalizarProdutosForm1 f(q3, nullptr, this);
        shell::Executar(f);
    }
    if (q3.Active() && !q3.IsEmpty()) {
        EditCodigo->setText(q3.FieldByName("CODPRODUTO").AsString().trimmed());
        EditDescricao->setText(q3.FieldByName("DESCRICAO").AsString().trimmed());
        EditValor->setText(produtos::TextoNumero(q3.FieldByName("PRECOATACADO").AsCurrency(), 4));
    }
}

// Returns without a message when there is no search row or one of the three edits is blank. A bad
// price leaves Query3 open, so the value can be corrected and Gravar pressed again; a duplicate, a
// failed insert and a successful one all empty it.
void TCadClientesProdutoForm1::BitBtn1Click()
{
    db::Query& q3 = *shell::MD->Query3;
    if (!q3.Active() || q3.IsEmpty() || EditCodigo->text().trimmed().isEmpty()
        || EditDescricao->text().trimmed().isEmpty() || EditValor->text().trimmed().isEmpty())
        return;
    const int cliente = clienteAtual();
    // Customer, group and code together identify an entry: code 10 in group 1 and code 10 in group
    // 2 count as two products, and both can be added.
    const QString grupo = q3.FieldByName("CODGRUPO").AsString().trimmed();
    const QString codigo = q3.FieldByName("CODPRODUTO").AsString().trimmed();
    const auto valor = produtos::LerNumero(EditValor->text());
    db::Connection& conn = conexaoProdutosCliente();
    db::Query existe(&conn);
    existe.SQL().Add("SELECT COUNT(*) AS N FROM CadProdutosLancTV WHERE NumeroCli = :Par0 AND CodGrupo = :Par1"
                     " AND CodProduto = :Par2");
    existe.Params(0).AsInteger(cliente);
    existe.Params(1).AsString(grupo);
    existe.Params(2).AsString(codigo);
    existe.Open();
    if (!valor) {
        // A price that is no number is refused and nothing is written.
        messages().error(produtos::ErroConversao(EditValor->text()));
        EditValor->setFocus();
        return;
    }
    if (existe.FieldByName("N").AsInteger() > 0) {
        ShowMessage(QStringLiteral("Produto já cadastrado para esse cliente!"));
    } else {
        try {
            db::ExecutarSql(conn, "INSERT INTO CadProdutosLancTV (NumeroCli, CodGrupo, CodProduto, Descricao, Unidade,"
                                  " PrecoAtacado) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5)",
                            {cliente, grupo, codigo, q3.FieldByName("DESCRICAO").AsString().trimmed(),
                             q3.FieldByName("UNIDADE").AsString().trimmed(), *valor});
        } catch (const std::exception& e) {
            messages().error(QString::fromUtf8(e.what()));
            esvaziar(q3);
            return;
        }
        FormShow();
        EditCodigo->clear();
        EditDescricao->clear();
        EditValor->clear();
        EditCodigo->setFocus();
    }
    // A further "Gravar" needs a new search.
    esvaziar(q3);
}

void TCadClientesProdutoForm1::SpeedButton2Click()
{
    db::Query& q = *shell::MD->QyCadProdutosLancTV;
    if (!q.Active() || q.IsEmpty())
        return;
    // The binding keeps the list on the row chosen in the grid.
    if (!shell::ConfirmarExclusao(TextoConfirmaExclusao, q.FieldByName("CODPRODUTO").AsString().trimmed() + " - "
                                                             + q.FieldByName("DESCRICAO").AsString().trimmed()))
        return;
    // Deletes by customer, group and code, the same key the duplicate check in BitBtn1Click uses,
    // not by IDPK. On failure the method returns before the reload, so the grid stays as it was.
    try {
        db::ExecutarSql(conexaoProdutosCliente(),
                        "DELETE FROM CadProdutosLancTV WHERE numerocli = :Par0 and codgrupo = :Par1 and codproduto = :Par2",
                        {clienteAtual(), q.FieldByName("CODGRUPO").AsString(), q.FieldByName("CODPRODUTO").AsString()});
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    FormShow();
}

// The cleanup runs once per window object: fechado_ is set before the other steps and nothing here
// sets it back.
void TCadClientesProdutoForm1::FormClose()
{
    if (fechado_) return;
    fechado_ = true;
    db::Query& q = *shell::MD->QyCadProdutosLancTV;
    try {
        // A price typed in the grid may still be unposted, so Post comes before the model is
        // detached and the query closed. If it fails, the error is shown and the window closes all
        // the same.
        if (q.State() == db::DatasetState::Edit || q.State() == db::DatasetState::Insert) q.Post();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    if (modelo_) modelo_->setDataset(nullptr);
    q.Close();
    shell::MD->Query3->Close();
}

void TCadClientesProdutoForm1::closeEvent(QCloseEvent* e)
{
    FormClose();
    QDialog::closeEvent(e);
}

TCadClientesBonificacoesForm1::TCadClientesBonificacoesForm1(QWidget* parent) : QDialog(parent)
{
    setObjectName(telas::kCadClientesBonificacoesForm1);
    setWindowTitle(QStringLiteral("Bonificações"));
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);
    auto* raiz = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(DBGrid1);
    // The rule toggled is the row clicked.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && modelo_) modelo_->setCurrentRow(i.row());
        DBGrid1DblClick();
    });
    visual::AplicarVisualCRM(this);
}

TCadClientesBonificacoesForm1::~TCadClientesBonificacoesForm1()
{
    if (modelo_) modelo_->setDataset(nullptr);
}

void TCadClientesBonificacoesForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TCadClientesBonificacoesForm1::keyPressEvent(QKeyEvent* e)
{
    // This window does not close on Esc.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TCadClientesBonificacoesForm1::FormShow()
{
    db::Query& q = *shell::MD->Query7;
    // Taken before Close so that a toggle can return the user to the same position; 0 stands for a
    // query that was closed.
    const int linha = q.Active() ? q.RecNo() : 0;
    q.Close();
    q.SQL().Clear();
    // The customer test sits in the ON clause, not in WHERE, so an active rule with no row for
    // this customer stays in the list; its C.ATIVO is null and COALESCE turns it into 'N'. The
    // sort does not use LIBERADO, so toggling a rule leaves its sort keys unchanged.
    q.SQL().Add("SELECT B.IDPK AS IDBONIFICACAO, O.DESCRICAO AS PRODUTOORIGEM, B.QTDEMINIMA,"
                " P.DESCRICAO AS PRODUTOBONUS, B.QTDEBONIFICADA, COALESCE(C.ATIVO, 'N') AS LIBERADO"
                " FROM BONIFICACAO B"
                " JOIN CADPRODUTOS O ON O.IDPRODUTO = B.IDPRODUTOORIGEM"
                " JOIN CADPRODUTOS P ON P.IDPRODUTO = B.IDPRODUTOBONUS"
                " LEFT JOIN CADCLIENTESBONIFICACAO C ON C.IDBONIFICACAO = B.IDPK AND C.CODCLIENTE = :Par0"
                " WHERE B.ATIVO = 'S'"
                " ORDER BY O.DESCRICAO, P.DESCRICAO");
    q.Params(0).AsInteger(clienteAtual());
    q.Open();
    q.FieldByName("IDBONIFICACAO").Visible = false;
    const std::pair<const char*, const char*> rotulos[] = {
        {"PRODUTOORIGEM", "Produto origem"}, {"QTDEMINIMA", "Qtde mínima"}, {"PRODUTOBONUS", "Produto bônus"},
        {"QTDEBONIFICADA", "Qtde bonificada"}, {"LIBERADO", "Liberado"}};
    for (const auto& [c, r] : rotulos) q.FieldByName(c).DisplayLabel = QString::fromUtf8(r);
    // Restores only a position that still exists: from row 5, a reload with 8 rows returns to 5,
    // while one with 4 rows skips the move.
    if (linha > 0 && linha <= q.RecordCount()) q.SetRecNo(linha);
    if (!modelo_) {
        modelo_ = std::make_unique<db::DatasetModel>(&q);
    } else {
        modelo_->setDataset(&q);
    }
    shell::LigarGrade(DBGrid1, modelo_.get());
}

void TCadClientesBonificacoesForm1::DBGrid1DblClick()
{
    db::Query& q = *shell::MD->Query7;
    if (!q.Active() || q.IsEmpty())
        return;
    const int cliente = clienteAtual();
    const int regra = q.FieldByName("IDBONIFICACAO").AsInteger();
    const bool liberado = q.FieldByName("LIBERADO").AsString().trimmed() == u"S";
    db::Connection& conn = *shell::MD->ZConnection1;
    try {
        db::EmTransacao(conn, [&] {
            db::Query u(&conn);
            u.SQL().Add("UPDATE CADCLIENTESBONIFICACAO SET ATIVO = :Par0 WHERE CODCLIENTE = :Par1"
                        " AND IDBONIFICACAO = :Par2");
            u.Params(0).AsString(liberado ? QStringLiteral("N") : QStringLiteral("S"));
            u.Params(1).AsInteger(cliente);
            u.Params(2).AsInteger(regra);
            u.ExecSQL();
            // LIBERADO 'N' means either a stored 'N' or no row at all. With a stored 'N' the
            // update changes 1 row and the insert is skipped; with no row it changes 0 and the
            // insert adds one. Withdrawing never inserts, since a missing row already reads as not
            // released.
            if (!liberado && u.RowsAffected() == 0)
                db::ExecutarSql(conn, "INSERT INTO CADCLIENTESBONIFICACAO (CODCLIENTE, IDBONIFICACAO, ATIVO)"
                                      " VALUES (:Par0, :Par1, 'S')", {cliente, regra});
        });
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    FormShow();
}

// Runs once, like the product window's cleanup, but needs no Post because this grid has no edit
// triggers.
void TCadClientesBonificacoesForm1::FormClose()
{
    if (fechado_) return;
    fechado_ = true;
    if (modelo_) modelo_->setDataset(nullptr);
    esvaziar(*shell::MD->Query7);
}

void TCadClientesBonificacoesForm1::closeEvent(QCloseEvent* e)
{
    FormClose();
    QDialog::closeEvent(e);
}

// Each window gets two entries: its global pointer, under the same name the constructor sets as
// objectName, and a factory under a separate key. A window the factory creates belongs to pai when
// one is given.
void RegistrarTelasProdutosCliente()
{
    telas::RegistrarGlobal(telas::kCadClientesProdutoForm1, &CadClientesProdutoForm1);
    telas::RegistrarGlobal(telas::kCadClientesBonificacoesForm1, &CadClientesBonificacoesForm1);
    telas::RegistrarFabrica(telas::kTCadClientesProdutoForm1, [](QWidget* pai) { return new TCadClientesProdutoForm1(pai); });
    telas::RegistrarFabrica(telas::kTCadClientesBonificacoesForm1,
                            [](QWidget* pai) { return new TCadClientesBonificacoesForm1(pai); });
}

} // namespace orlavo::clientes
