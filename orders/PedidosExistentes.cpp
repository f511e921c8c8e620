/*
 * Shows a customer's stored orders and copies chosen items from them into the local item list of
 * the order being entered. The functions and the window share the data module's QyVendas and
 * QyVendasItens: AbrirPedidosCliente or AbrirPedidosRecentes fills the first, and the window is
 * then built over it. Moving to another order runs VendaMudou, which reloads the items that
 * Selecionar later reads by row number. FecharPedidosExistentes comes after the window, setting
 * the step buttons from what the local list then holds and recalculating.
 */
#include "orders/PedidosExistentes.h"

#include "db/DatasetModel.h"
#include "db/Query.h"
#include "orders/Bonificacao.h"
#include "orders/LancamentoPedidos.h"
#include "orders/PedidosClienteSql.h"
#include "orders/VendasRegistros.h"
#include "platform/Messages.h"
#include "shell/Comum.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace orlavo::pedidos {

TPedidosExistentes::TPedidosExistentes(db::Connection& principal, db::Query& vendas, db::Query& itensVenda,
                                       db::Dataset& itensLocais, int numeroVendaLocal)
    : principal_(principal), vendas_(vendas), itensVenda_(itensVenda), itensLocais_(itensLocais),
      numeroVendaLocal_(numeroVendaLocal)
{
}

void TPedidosExistentes::VendaMudou()
{
    // Items and observation are dropped before the test below, so without a current order nothing
    // of the previous one stays, and Selecionar refuses because the item query is closed.
    itensVenda_.Close();
    observacoes_.clear();
    if (!vendas_.Active() || vendas_.IsEmpty()) return;
    const int numero = vendas_.FieldByName("NUMEROVENDA").AsInteger();
    itensVenda_.SQL().SetText(sql::cliente::kItensDoPedido);
    itensVenda_.Params(0).AsInteger(numero);
    itensVenda_.Open();
    db::Query obs(&principal_);
    obs.SQL().Add(sql::cliente::kObservacaoDoPedido);
    obs.Params(0).AsInteger(numero);
    obs.Open();
    // An order without an observation row keeps the empty text set above. The cut at 110
    // characters matches the limit of Edit1.
    if (!obs.IsEmpty()) observacoes_ = shell::ExtrairCampo(2, "|", obs.Fields(0).AsString()).toUpper().left(110);
}

// Each item is posted before the next one is looked up, so when a row stops the loop the items
// before it stay in the local list.
bool TPedidosExistentes::Selecionar(std::vector<int> linhas)
{
    if (linhas.empty() || !itensVenda_.Active()) {
        ShowMessage(TextoSelecioneItem);
        return false;
    }
    // The view promises no order for selected rows; sorting makes the copies enter in grid order,
    // whatever order they were clicked in.
    std::sort(linhas.begin(), linhas.end());
    db::Query grupo(&principal_);
    // DISTINCT folds repeated products of one group into one row, so more than one row below means
    // really different groups. The columns are trimmed because the values compared with them are
    // trimmed too.
    grupo.SQL().Add("SELECT DISTINCT CODGRUPO FROM CADPRODUTOS WHERE TRIM(CODPRODUTO) = :ParCodProduto "
                    "AND TRIM(DESCRICAO) = :ParDescricao");
    for (int linha : linhas) {
        // Grid rows count from 0 and records from 1: row 0 is record 1.
        itensVenda_.SetRecNo(linha + 1);
        const QString codigo = itensVenda_.FieldByName("CODPRODUTO").AsString().trimmed();
        const QString descricao = itensVenda_.FieldByName("DESCRICAO").AsString().trimmed();
        grupo.Close();
        grupo.ParamByName("ParCodProduto").AsString(codigo);
        grupo.ParamByName("ParDescricao").AsString(descricao);
        grupo.Open();
        // The stored item brings no group into the copy; it comes from the product register. A
        // product whose code or description no longer matches there has no group to take, so the
        // copying stops.
        if (grupo.IsEmpty()) {
            ShowMessage(QStringLiteral("Produto não encontrado com o código e descrição originais: ") + codigo);
            return false;
        }
        if (grupo.RecordCount() > 1) {
            ShowMessage(QStringLiteral("O produto ") + codigo +
                        QStringLiteral(" possui código e descrição duplicados em grupos diferentes."));
            return false;
        }
        const int lanc = ProximoNumeroLanc();
        itensLocais_.Append();
        itensLocais_.FieldByName("NumeroVenda").AsInteger(numeroVendaLocal_);
        itensLocais_.FieldByName("NumeroLanc").AsInteger(lanc);
        itensLocais_.FieldByName("CodGrupo").AsString(grupo.Fields(0).AsString().trimmed());
        itensLocais_.FieldByName("CodProduto").AsString(codigo);
        // Copied as stored, with its outer blanks; the trimmed text serves only the lookup.
        itensLocais_.FieldByName("Descricao").AsString(itensVenda_.FieldByName("DESCRICAO").AsString());
        for (const char* c : {"Unidade", "SitTributaria", "ClasFiscal", "CEST", "CFOP"})
            itensLocais_.FieldByName(c).SetValue(itensVenda_.FieldByName(c).AsValue());
        for (const char* c : {"Quantidade", "ValorUnitItem", "ValorTotalItem"})
            itensLocais_.FieldByName(c).AsCurrency(itensVenda_.FieldByName(c).AsCurrency());
        // The copy enters as an ordinary item even if the stored line was a bonus: its links to an
        // origin item and to a bonus belong to the old order.
        itensLocais_.FieldByName("Bonificado").AsString("N");
        itensLocais_.FieldByName("CodItemOrigemBonificacao").Clear();
        itensLocais_.FieldByName("CodBonificacao").Clear();
        itensLocais_.Post();
    }
    return true;
}

namespace {

// Values are bound by position, the first to :Par0, the second to :Par1, so their order must
// follow the numbering in the statement.
void abrirVendas(const QString& sql, const std::vector<db::Value>& valores)
{
    db::Query& q = *shell::MD->QyVendas;
    q.Close();
    q.SQL().SetText(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
    q.Open();
}

} // namespace

bool AbrirPedidosCliente(int codCliente)
{
    abrirVendas(sql::cliente::kPedidosDoCliente, {codCliente, vendas::SituacaoCancelado});
    return !shell::MD->QyVendas->IsEmpty();
}

// The departure date only finds the starting number; the list then goes by order number. With
// today the 10th, the limit is the 9th: if 500 is the lowest number departing from then on, order
// 510 is listed too, even if it departed on the 5th.
bool AbrirPedidosRecentes(int codCliente, const QDate& hoje)
{
    db::Query q(shell::MD->ZConnection1.get());
    q.SQL().Add(sql::cliente::kPrimeiroPedidoRecente);
    q.Params(0).AsInteger(codCliente);
    q.Params(1).SetValue(hoje.addDays(-1));
    q.Open();
    // MIN returns one row even when no order matches, so the test is for a null value and not for
    // an empty result.
    if (q.Fields(0).IsNull()) return false;
    abrirVendas(sql::cliente::kPedidosRecentes, {codCliente, q.Fields(0).AsInteger()});
    return !shell::MD->QyVendas->IsEmpty();
}

// A missing local module or a closed list counts as an empty one and turns all four buttons off.
// With items, only advancing and deleting are allowed.
void FecharPedidosExistentes(TLancamentoPedidos& p)
{
    db::Query* it = shell::MD_SQLite ? shell::MD_SQLite->QyListaItensPD.get() : nullptr;
    if (!it || !it->Active() || it->IsEmpty()) {
        p.estado.concluir = p.estado.avancar = p.estado.voltar = p.estado.excluir = false;
    } else {
        p.estado.concluir = p.estado.voltar = false;
        p.estado.avancar = p.estado.excluir = true;
    }
    // The signal goes out last, so its receivers find the new flags and the recalculated order.
    p.Recalcular();
    emit p.estadoMudou();
}

// Both data modules must exist before the window is built and outlive it, as existentes_ keeps
// references to their queries. The local order number is read once, here.
TVendasLancPedidosTovaldineExistForm1::TVendasLancPedidosTovaldineExistForm1(TLancamentoPedidos& pedido, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(telas::kTVendasLancPedidosTovaldineExistForm1);
    setWindowTitle(QStringLiteral("Todos os Pedidos"));
    shell::TMD& md = *shell::MD;
    existentes_ = std::make_unique<TPedidosExistentes>(*md.ZConnection1, *md.QyVendas, *md.QyVendasItens,
                                                       *shell::MD_SQLite->QyListaItensPD, pedido.NumeroVendaSelecionado());
    auto* lay = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid2 = new QTableView(this);
    Edit1 = new QLineEdit(this);
    Edit1->setReadOnly(true);
    Edit1->setMaxLength(110);
    md.QyVendas->FieldSetup("TOTALGERAL").DisplayFormat = "#,##0.00";
    modeloVendas_ = shell::ConfigurarGrade(DBGrid1, *md.QyVendas,
                                           {{"NUMEROVENDA", QStringLiteral("N° Venda"), true},
                                            {"NOME", QStringLiteral(" Nome "), true},
                                            {"DATASAIDA", QStringLiteral("Dt Saída"), true},
                                            {"TOTALGERAL", QStringLiteral("Total Geral"), true},
                                            {"SITUACAO", QStringLiteral("Situação"), true}},
                                           false);
    // The row-change signal is connected further down, so the first order's items and observation
    // are loaded by hand.
    existentes_->VendaMudou();
    Edit1->setText(existentes_->Observacoes());
    for (const char* m : {"DESCONTO", "VALORUNITITEM", "VALORTOTALITEM"})
        md.QyVendasItens->FieldSetup(m).DisplayFormat = "#,##0.00";
    shell::ConfigurarGrade(DBGrid2, *md.QyVendasItens,
                           {{"NUMEROLANC", QStringLiteral("Número Lanç."), true},
                            {"CODPRODUTO", QStringLiteral("Cód. Produto"), true},
                            {"DESCRICAO", QStringLiteral("Descrição"), true}, {"UNIDADE", "Un", true},
                            {"QUANTIDADE", "Qtde", true}, {"DESCONTO", "R$ Desc.", true},
                            {"VALORUNITITEM", "R$ Unit", true}, {"VALORTOTALITEM", "R$ Total", true}},
                           false);
    // SelecionarClick asks for selectedRows, which returns only rows selected in full.
    // MultiSelection lets a plain click add or remove a row without clearing the others.
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::MultiSelection);
    connect(modeloVendas_, &db::DatasetModel::currentRowChanged, this, [this] {
        existentes_->VendaMudou();
        Edit1->setText(existentes_->Observacoes());
    });
    lay->addWidget(DBGrid1, 1);
    lay->addWidget(new QLabel(QStringLiteral("Observações"), this));
    lay->addWidget(Edit1);
    lay->addWidget(DBGrid2, 1);
    auto* sel = new QPushButton(QStringLiteral("Selecionar"), this);
    connect(sel, &QPushButton::clicked, this, &TVendasLancPedidosTovaldineExistForm1::SelecionarClick);
    lay->addWidget(sel);
    telas::FecharComEsc(this);
    resize(900, 600);
    visual::AplicarVisualCRM(this);
}

TVendasLancPedidosTovaldineExistForm1::~TVendasLancPedidosTovaldineExistForm1() = default;

void TVendasLancPedidosTovaldineExistForm1::SelecionarClick()
{
    std::vector<int> linhas;
    if (DBGrid2->selectionModel())
        for (const QModelIndex& i : DBGrid2->selectionModel()->selectedRows()) linhas.push_back(i.row());
    // Selecionar shows its own refusals, so its result is not needed here. Database errors arrive
    // as exceptions and must be caught, because Qt does not support letting them leave a slot.
    try {
        existentes_->Selecionar(linhas);
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

} // namespace orlavo::pedidos
