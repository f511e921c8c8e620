/*
 * Searches products by code or description and turns the chosen row into a line of an order.
 * TLocalizarProdutos owns one result query: a search fills it, and Valor and Adicionar read its
 * current row, so a search has to run before a line can be added. Adicionar makes its checks
 * first, then posts the line, lowers the stock and applies the bonus, in that order. The window
 * feeds typed text to the searches, shows the same query in its grid, and has the order
 * recalculated after a successful addition.
 */
#include "orders/LocalizarProdutos.h"

#include "db/DatasetModel.h"
#include "shell/GradeDados.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "orders/Bonificacao.h"
#include "orders/LancamentoPedidos.h"
#include "orders/PedidosExistentes.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::pedidos {

namespace {

// Fried products are hidden unless their group is "16".
const QString FiltroFritos = QStringLiteral(
    " AND (TRIM(CodGrupo) = '16' OR (UPPER(Descricao) NOT LIKE '%FRITO%' AND UPPER(Descricao) NOT LIKE '%FRITA%'))"
    " ORDER BY CodGrupo, CodProduto, Descricao");

} // namespace

// The connection and the item list are held by reference and must outlive this object. Version,
// customer and order number are copied here, so one object serves one order.
TLocalizarProdutos::TLocalizarProdutos(db::Connection& principal, db::Dataset& itens, int versao, int codCliente,
                                       int numeroVenda, MotorItemPedido motor)
    : principal_(principal), itens_(itens), versao_(versao), codCliente_(codCliente), numeroVenda_(numeroVenda),
      motor_(std::move(motor)), produtos_(std::make_unique<db::Query>(&principal))
{
}

// Defined here rather than in the header because the header only forward-declares db::Query, and
// unique_ptr needs the full type to destroy it.
TLocalizarProdutos::~TLocalizarProdutos() = default;

// Builds one LIKE query on either column, closed by the shared FiltroFritos tail. That tail starts
// with AND and ends with ORDER BY, so it must stay last and needs a condition before it.
void TLocalizarProdutos::buscar(bool porCodigo, const QString& texto)
{
    db::Query& q = *produtos_;
    // Closed before the version is looked at: with a version other than 1 or 2 the query stays
    // closed, and Valor then returns empty text.
    q.Close();
    // Wildcards on both sides match the text anywhere: "12" becomes "%12%" and finds "A123" as
    // well.
    const QString padrao = "%" + texto + "%";
    if (versao_ == 1) {
        q.SQL().SetText(QStringLiteral("SELECT CodGrupo, CodProduto, Descricao, Unidade, PrecoAtacado FROM CADPRODUTOSLANCTV "
                                       "WHERE NumeroCli = :Par0 AND ") +
                        (porCodigo ? "CodProduto" : "Descricao") + " LIKE :Par1" + FiltroFritos);
        // In version 1 the customer takes the first parameter and the pattern the second; in
        // version 2 the pattern is the only one.
        q.Params(0).AsInteger(codCliente_);
        q.Params(1).AsString(padrao);
    } else if (versao_ == 2) {
        // This list also carries QtdeAtual, which is why Adicionar refreshes it after a sale.
        q.SQL().SetText(QStringLiteral("SELECT CodGrupo, CodProduto, Descricao, Unidade, PrecoAtacado, QtdeAtual FROM "
                                       "CADPRODUTOS WHERE ") +
                        (porCodigo ? "CodProduto" : "Descricao") + " LIKE :Par0" + FiltroFritos);
        q.Params(0).AsString(padrao);
    } else {
        return;
    }
    q.Open();
}

void TLocalizarProdutos::BuscarPorCodigo(const QString& texto) { buscar(true, texto); }
void TLocalizarProdutos::BuscarPorDescricao(const QString& texto) { buscar(false, texto); }

// Rounds to two places with ties to the even digit (12.345 gives 12,34 and 12.355 gives 12,36),
// then drops the thousands dots, so 1.234,50 becomes 1234,50. Empty text means that there is no
// current row.
QString TLocalizarProdutos::Valor() const
{
    if (!produtos_->Active() || produtos_->IsEmpty()) return {};
    return regional::formatNumber(produtos_->FieldByName("PrecoAtacado").AsCurrency().roundHalfEven(2), 2).remove('.');
}

// Returns false when the line is refused. Until Append nothing has been written to the item list,
// so the early returns have nothing to undo there. A failure while the stock is being lowered
// leaves as an exception instead.
bool TLocalizarProdutos::Adicionar(const QString& textoQtde)
{
    db::Query& p = *produtos_;
    const QString valorTexto = Valor();
    if (versao_ != 1 && versao_ != 2) return false;
    if (!p.Active() || p.IsEmpty() || textoQtde.trimmed().isEmpty() || valorTexto.isEmpty()) {
        ShowMessage(TextoSelecioneProduto);
        return false;
    }
    const QString grupo = p.FieldByName("CodGrupo").AsString();
    const QString produto = p.FieldByName("CodProduto").AsString();
    // Read through the main connection rather than taken from the search row, which is only as
    // fresh as the last search or refresh.
    const EstoqueProduto estoque = LerEstoqueProduto(principal_, grupo, produto);
    // Applies to controlled products only: zero or negative stock refuses the line whatever
    // quantity was typed.
    if (estoque.controlado && estoque.atual <= Currency()) {
        ShowMessage(TextoSemEstoque);
        return false;
    }
    const auto quantidade = regional::parseNumber(textoQtde.trimmed());
    if (!quantidade) {
        ShowMessage(regional::invalidNumberText(textoQtde.trimmed()));
        return false;
    }
    // A line of nothing, or one that would add to the stock, is no sale.
    if (*quantidade <= Currency()) {
        ShowMessage(TextoQuantidadeNaoPositiva);
        return false;
    }
    // Judges by the stock read above. RetirarEstoque can still throw later, so the posted line has
    // to be removable.
    if (!PodeRetirarEstoque(estoque, *quantidade)) return false;

    // In version 2 this group goes out at no charge: unit price and total are zero, the tax engine
    // is not asked, and icmsst keeps its initial value.
    const bool semValor = versao_ == 2 && grupo.trimmed() == GrupoSemValor;
    Currency unit = semValor ? Currency() : p.FieldByName("PrecoAtacado").AsCurrency().roundHalfEven(2);
    Currency icmsst;
    if (versao_ == 2 && !semValor) {
        ItemParaMotor item;
        item.codCliente = codCliente_;
        item.codGrupo = grupo.trimmed();
        item.codProduto = produto.trimmed();
        item.descricao = p.FieldByName("Descricao").AsString().trimmed();
        item.quantidade = quantidade->roundHalfEven(4);
        item.valorUnitario = unit;
        RespostaMotor r;
        try {
            r = motor_(item);
        } catch (const std::exception& e) {
            // The exception's text goes into the field that the message below shows, so the user
            // sees the cause and the exception does not leave this method.
            r.erro = QString::fromUtf8(e.what());
        }
        if (!r.ok) {
            ShowMessage(QStringLiteral("Não foi possível calcular os impostos do produto:\r\n") + item.codProduto +
                        "\r\n\r\n" + r.erro);
            return false;
        }
        icmsst = r.valorICMSST;
    }

    // Taken only after the checks have passed. The same number later finds the line again if it
    // must be removed, and tells the bonus rules which line to work on.
    const int lanc = ProximoNumeroLanc();
    // This lookup may find nothing; SitTributaria and NCM are then left unset and the line is
    // still added.
    db::Query fiscal(&principal_);
    fiscal.SQL().Add("SELECT FIRST 1 CODSITTRIB, NCM FROM CADPRODUTOSFISCAL WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1");
    fiscal.Params(0).AsString(grupo);
    fiscal.Params(1).AsString(produto);
    fiscal.Open();
    // Takes the lowest IDPK among companies 3 and 4. Adding 0 leaves the order as it is but keeps
    // Firebird from using an index on IDPK for the sort. With no row, CodEmpresa is left unset.
    db::Query fat(&principal_);
    fat.SQL().Add("SELECT FIRST 1 CODEMPRESA FROM CADPRODUTOSFAT WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1 "
                  "AND CODEMPRESA BETWEEN 3 AND 4 ORDER BY IDPK+0");
    fat.Params(0).AsString(grupo);
    fat.Params(1).AsString(produto);
    fat.Open();

    // Version 1 prefers the unit of the customer's list and falls back on the one read with the
    // stock; version 2 has no other source than the stock record.
    QString unidade = versao_ == 1 ? p.FieldByName("Unidade").AsString().trimmed() : estoque.unidade;
    if (unidade.isEmpty()) unidade = estoque.unidade;
    itens_.Append();
    itens_.FieldByName("NumeroVenda").AsInteger(numeroVenda_);
    itens_.FieldByName("NumeroLanc").AsInteger(lanc);
    itens_.FieldByName("CodGrupo").AsString(grupo.trimmed());
    itens_.FieldByName("CodProduto").AsString(produto.trimmed());
    itens_.FieldByName("Descricao").AsString(p.FieldByName("Descricao").AsString().trimmed());
    itens_.FieldByName("Unidade").AsString(unidade);
    itens_.FieldByName("Quantidade").AsCurrency(*quantidade);
    itens_.FieldByName("ValorUnitItem").AsCurrency(unit);
    // Uses the rounded unit price: 3 at 12.34 gives 37.02. The ICMS-ST is stored in its own field
    // and is not part of this total.
    itens_.FieldByName("ValorTotalItem").AsCurrency(semValor ? Currency() : unit * *quantidade);
    itens_.FieldByName("Desconto").AsCurrency(Currency());
    if (!fiscal.IsEmpty()) {
        itens_.FieldByName("SitTributaria").AsString(fiscal.Fields(0).AsString().trimmed());
        itens_.FieldByName("NCM").AsString(fiscal.Fields(1).AsString().trimmed());
    }
    if (!fat.IsEmpty()) itens_.FieldByName("CodEmpresa").AsInteger(fat.Fields(0).AsInteger());
    if (versao_ == 2) itens_.FieldByName("ValorICMSST").AsCurrency(icmsst);
    itens_.FieldByName("BaixarEstoque").AsString(estoque.controlado ? "S" : "N");
    // The line records what it takes: edits and removal move exactly that.
    if (db::Field* registro = itens_.FindField("QtdeBaixada")) {
        if (estoque.controlado) registro->AsCurrency(*quantidade);
        else registro->Clear();
    }
    // A typed line starts as an ordinary one, tied to no bonus; the bonus rules run only after it
    // is posted.
    itens_.FieldByName("Bonificado").AsString("N");
    itens_.FieldByName("CodItemOrigemBonificacao").Clear();
    itens_.FieldByName("CodBonificacao").Clear();
    // Posted before the stock is touched, so a failure here leaves the stock as it was.
    itens_.Post();
    // The stock is lowered at once: it reserves the goods for this order.
    if (estoque.controlado) {
        try {
            RetirarEstoque(principal_, grupo, produto, *quantidade);
        } catch (...) {
            // A line whose stock could not be taken is not listed.
            if (itens_.Locate("NumeroLanc", {lanc})) itens_.Delete();
            // Passed on so that BitBtn1Click can show the cause; the bonus rules are skipped for
            // the removed line.
            throw;
        }
    }
    // Runs last, when the line is in the list and its stock has been taken.
    AplicarBonificacao(lanc, *quantidade);
    if (versao_ == 2) p.Refresh();
    return true;
}

// ---- the window ------------------------------------------------------------

TLocalizarProdutosTovaldineForm1::TLocalizarProdutosTovaldineForm1(TLancamentoPedidos& pedido, QWidget* parent)
    : QDialog(parent), pedido_(pedido)
{
    setObjectName(telas::kTLocalizarProdutosTovaldineForm1);
    setWindowTitle(QStringLiteral("Localizar Produtos"));
    // Version, customer and order number are read from the order once, here. A change of customer
    // or order needs a new window.
    busca_ = std::make_unique<TLocalizarProdutos>(*shell::MD->ZConnection1, *shell::MD_SQLite->QyListaItensPD,
                                                  pedido.VersaoFaturamentoAtual, pedido.NumeroCliSelecionado(),
                                                  pedido.NumeroVendaSelecionado(), pedido.motor);
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    // textEdited fires for the user's typing only, not for setText, so writing the capitals back
    // does not call this handler again.
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) e->setText(t.toUpper());
        });
    topo->addWidget(new QLabel(QStringLiteral("Código do Produto"), this));
    topo->addWidget(Edit1);
    topo->addWidget(new QLabel(QStringLiteral("Descrição do Produto"), this));
    topo->addWidget(Edit2, 1);
    lay->addLayout(topo);
    DBGrid1 = new QTableView(this);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    shell::LigarGrade(DBGrid1, new db::DatasetModel(&busca_->Produtos(), this));
    lay->addWidget(DBGrid1, 1);
    auto* base = new QHBoxLayout;
    base->addWidget(new QLabel(QStringLiteral("Qtde"), this));
    base->addWidget(Edit3);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("BitBtn1");
    base->addWidget(ok);
    lay->addLayout(base);
    // An emptied field keeps the previous result. Clearing the other field does not emit
    // textEdited, so it starts no second search. The signal still carries the text as typed, hence
    // toUpper here too.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.isEmpty()) return;
        Edit2->clear();
        busca_->BuscarPorCodigo(t.toUpper());
    });
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.isEmpty()) return;
        Edit1->clear();
        busca_->BuscarPorDescricao(t.toUpper());
    });
    connect(ok, &QPushButton::clicked, this, &TLocalizarProdutosTovaldineForm1::BitBtn1Click);
    telas::FecharComEsc(this);
    resize(820, 520);
    visual::AplicarVisualCRM(this);
    Edit1->setFocus();
}

TLocalizarProdutosTovaldineForm1::~TLocalizarProdutosTovaldineForm1()
{
    // The grid's model watches the search's dataset, which goes before the widgets.
    QAbstractItemModel* modelo = DBGrid1->model();
    // A view does not own its model, so the model is detached and then deleted by hand. Without
    // this it would live until the base class deletes the children, after busca_ is gone.
    DBGrid1->setModel(nullptr);
    delete modelo;
}

// A refused line leaves the typed quantity in place for correction; only an added one clears it
// and recalculates the order. Exceptions are caught here because they must not pass through Qt's
// event loop.
void TLocalizarProdutosTovaldineForm1::BitBtn1Click()
{
    try {
        if (busca_->Adicionar(Edit3->text())) {
            Edit3->clear();
            pedido_.Recalcular();
        }
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

// Accepting, rejecting and closing the dialog all end here, so the result query is closed on each
// of these ways out.
void TLocalizarProdutosTovaldineForm1::done(int r)
{
    busca_->Produtos().Close();
    QDialog::done(r);
}

// The window does not call this itself; whoever opened it does so once it has closed.
void FecharBuscaProdutos(TLancamentoPedidos& p)
{
    FecharPedidosExistentes(p);
    p.VerificarPendenciasCliente();
}

} // namespace orlavo::pedidos
