/*
 * Gives an existing order another seller and, where that calls for it, another status, departure
 * date and company. TrocarVendedorPedido drives the exchange: it takes the order selected in the
 * local list, shows the dialog, passes the chosen seller code and date text to
 * GravarTrocaVendedor, then deletes the local entry and refreshes the list. GravarTrocaVendedor
 * returns a text when it refuses and an empty string when it has written. An order found cancelled
 * or returned inside the transaction is reported by an exception instead. The dialog only collects
 * the choice and writes nothing.
 */
#include "orders/TrocarVendedor.h"

#include "db/Query.h"
#include "db/Transacao.h"
#include "orders/ConclusaoPedido.h"
#include "orders/GravacaoPedido.h"
#include "orders/LancamentoPedidos.h"
#include "orders/VendasRegistros.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/NomesTelas.h"
#include "shell/uVisualCRM.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace orlavo::pedidos {

namespace {

using Valores = std::vector<db::Value>;

// Closes the query first, so one object can serve several statements in turn. Values are bound by
// position: `v` must follow the order of the parameters in the SQL, and a number used twice is
// passed twice.
void abrir(db::Query& q, const QString& sql, const Valores& v)
{
    q.Close();
    q.SQL().SetText(sql);
    for (size_t i = 0; i < v.size(); ++i) q.Params(int(i)).SetValue(v[i]);
    q.Open();
}

int64_t executar(db::Connection& c, const QString& sql, const Valores& v)
{
    db::Query q(&c);
    q.SQL().SetText(sql);
    for (size_t i = 0; i < v.size(); ++i) q.Params(int(i)).SetValue(v[i]);
    q.ExecSQL();
    return q.RowsAffected();
}

const QString kDataVazia = QStringLiteral("  /  /    ");

} // namespace

// Only an open order or one whose issue failed changes status; any other status comes back
// trimmed, in its own letter case. For those two, the seller VendedorPedidoDevolvido gives
// SituacaoDevolvido and any other seller gives SituacaoPedido, so a failed issue goes back to
// being a plain order.
QString SituacaoAposTroca(const QString& situacao, const QString& novoVendedor)
{
    const QString s = situacao.trimmed().toUpper();
    if (s != vendas::SituacaoPedido && !vendas::situacaoFalhaEmissao(s)) return situacao.trimmed();
    return novoVendedor.trimmed() == vendas::VendedorPedidoDevolvido ? vendas::SituacaoDevolvido : vendas::SituacaoPedido;
}

QString GravarTrocaVendedor(db::Connection& c, const TrocaVendedor& t)
{
    db::Query q(&c);
    abrir(q, "SELECT VENDEDOR, CODEMPRESA FROM CadVendedoresTovaldine WHERE CODVENDEDOR = :Par0", {t.codVendedor});
    if (q.IsEmpty()) return QStringLiteral("Vendedor não encontrado!");
    const QString vendedor = q.FieldByName("VENDEDOR").AsString().trimmed();
    // A seller without a company is kept as "none" rather than 0, because the company comparison
    // below must not take it for a real code.
    const std::optional<int> empresaNova =
        q.FieldByName("CODEMPRESA").IsNull() ? std::nullopt : std::optional<int>(q.FieldByName("CODEMPRESA").AsInteger());

    abrir(q, "SELECT DATASAIDA, SITUACAO FROM Vendas WHERE NUMEROVENDA = :Par0", {t.numeroVenda});
    if (q.IsEmpty()) return QStringLiteral("Pedido não existente na base de dados!");
    const QDate gravada = q.FieldByName("DATASAIDA").AsDate();
    // Stays empty when the date was not changed, and then DATASAIDA is not written. The window
    // shows the stored date as dd/MM/yyyy, the same format compared here: 05/03/2024 left
    // untouched matches and is skipped.
    std::optional<QDate> novaData;
    if (t.dataSaida != kDataVazia && !t.dataSaida.trimmed().isEmpty()
        && t.dataSaida != gravada.toString(QStringLiteral("dd/MM/yyyy"))) {
        const QDate d = regional::parseDate(t.dataSaida);
        if (!d.isValid()) return TextoDataSaidaInvalida;
        novaData = d;
    }

    // The order's company: its seller row's, else its billing rows'.
    std::optional<int> empresaAtual;
    // The +0 keeps Firebird from using an index on IDPK for the ordering.
    abrir(q, "SELECT FIRST 1 CODEMPRESA FROM VendasVendedor WHERE NUMEROVENDA = :Par0 ORDER BY IDPK+0", {t.numeroVenda});
    // Kept apart from the company because a seller row may exist with a null CODEMPRESA. It later
    // chooses between UPDATE and INSERT, and must be read now since `q` is reused.
    const bool temVendedor = !q.IsEmpty();
    if (temVendedor && !q.Fields(0).IsNull()) empresaAtual = q.Fields(0).AsInteger();
    if (!empresaAtual) {
        abrir(q, "SELECT FIRST 1 CODEMPRESA FROM CtrlFaturamento WHERE NUMEROVENDA = :Par0 ORDER BY IDPK+0", {t.numeroVenda});
        if (!q.IsEmpty() && !q.Fields(0).IsNull()) empresaAtual = q.Fields(0).AsInteger();
    }
    // Both companies must be known and differ: from 1 to 2 is a change, while 1 to 1, or either
    // side missing, is not.
    const bool mudaEmpresa = empresaNova && empresaAtual && *empresaNova != *empresaAtual;
    if (mudaEmpresa) {
        // One slip or one invoice key is enough to refuse a move to another company. RDB$DATABASE
        // is Firebird's one-row system table, used here to get a single sum.
        abrir(q, "SELECT (SELECT COUNT(*) FROM CtrlBoleto WHERE NUMEROVENDA = :Par0) + "
                 "(SELECT COUNT(*) FROM VendasChaveProtNFe WHERE NUMEROVENDA = :Par1) FROM RDB$DATABASE",
              {t.numeroVenda, t.numeroVenda});
        if (q.Fields(0).AsInteger() > 0) return TextoTrocaOutraEmpresa;
    }

    db::EmTransacao(c, [&] {
        // The status as it is now, with the row held until the commit: a
        // cancelled or returned order gets no seller back.
        db::Query atual(&c);
        // WITH LOCK is Firebird syntax, so other drivers get the plain SELECT.
        abrir(atual,
              QStringLiteral("SELECT SITUACAO FROM Vendas WHERE NUMEROVENDA = :Par0") +
                  (c.Kind() == db::DriverKind::Firebird ? QStringLiteral(" WITH LOCK") : QString()),
              {t.numeroVenda});
        const QString situacao = atual.IsEmpty() ? QString() : atual.Fields(0).AsString();
        if (SituacaoCanceladaOuDevolvida(situacao)) throw PedidoCanceladoOuDevolvido(t.numeroVenda);
        atual.Close();
        if (novaData) executar(c, "UPDATE Vendas SET DATASAIDA = :Par0 WHERE NUMEROVENDA = :Par1", {*novaData, t.numeroVenda});
        // Works from the status read in this transaction, not from the earlier read, which may be
        // out of date by now.
        executar(c, "UPDATE Vendas SET SITUACAO = :Par0 WHERE NUMEROVENDA = :Par1",
                 {SituacaoAposTroca(situacao, vendedor), t.numeroVenda});
        const db::Value empresa = empresaNova ? db::Value(*empresaNova) : db::Value();
        // The UPDATE reaches every seller row of the order. A known company is kept unless it
        // really changes: with 3 stored, a seller without a company leaves 3 and a seller of
        // company 5 writes 5. With none known, the new seller's company is used, or null if there
        // is none.
        if (temVendedor)
            executar(c, "UPDATE VendasVendedor SET VENDEDOR = :Par0, CODEMPRESA = :Par1 WHERE NUMEROVENDA = :Par2",
                     {vendedor, empresaAtual && !mudaEmpresa ? db::Value(*empresaAtual) : empresa, t.numeroVenda});
        else
            executar(c, "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR, CODEMPRESA) VALUES (:Par0, :Par1, :Par2)",
                     {t.numeroVenda, vendedor, empresa});
        // The order's other rows follow the seller to the new company, in the same transaction, so
        // they do not disagree with the seller row. A table name cannot be a bound parameter,
        // hence the %1 filled from this fixed list.
        if (mudaEmpresa)
            for (const char* tabela : {"CtrlFaturamento", "VendasFatura", "VendasTransp"})
                executar(c, QStringLiteral("UPDATE %1 SET CODEMPRESA = :Par0 WHERE NUMEROVENDA = :Par1").arg(QLatin1String(tabela)),
                         {*empresaNova, t.numeroVenda});
    });
    return {};
}

// ---- the window ---------------------------------------------------------------

TVendasTrocarVendedorForm1::TVendasTrocarVendedorForm1(db::Connection& c, QWidget* parent) : QDialog(parent), c_(c)
{
    setObjectName(telas::kTVendasTrocarVendedorForm1);
    setWindowTitle(QStringLiteral("Trocar Vendedor"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* linha = new QHBoxLayout;
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    SpeedButton2 = new QPushButton(QStringLiteral("X"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    linha->addWidget(DBLookupComboBox1, 1);
    linha->addWidget(SpeedButton2);
    form->addRow(QStringLiteral("Vendedor"), linha);
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
    form->addRow(QStringLiteral("Data Saída"), MaskEdit1);
    lay->addLayout(form);
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    lay->addWidget(SpeedButton1);
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(SpeedButton2, &QPushButton::clicked, this, &TVendasTrocarVendedorForm1::SpeedButton2Click);
    visual::AplicarVisualCRM(this);
}

void TVendasTrocarVendedorForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can receive more than one show event; filling the list only once keeps the choice
    // already made, including one made by Escolher before the window appears.
    if (!preenchido_) FormShow();
}

void TVendasTrocarVendedorForm1::FormShow()
{
    preenchido_ = true;
    DBLookupComboBox1->clear();
    // The blank first item carries no data, which is how Escolhido recognises that no seller was
    // picked; SpeedButton2Click returns to it.
    DBLookupComboBox1->addItem(QString());
    db::Query q(&c_);
    // The seller name that marks cancelled orders is not offered. VendedorPedidoDevolvido is not
    // filtered out here, and choosing it can turn the order into a returned one.
    q.SQL().SetText("SELECT CODVENDEDOR, VENDEDOR FROM CadVendedoresTovaldine WHERE TRIM(VENDEDOR) <> :Par0 "
                    "ORDER BY VENDEDOR");
    q.Params(0).AsString(vendas::VendedorPedidoCancelado);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        DBLookupComboBox1->addItem(q.FieldByName("VENDEDOR").AsString().trimmed(), q.FieldByName("CODVENDEDOR").AsInteger());
    DBLookupComboBox1->setCurrentIndex(0);
}

void TVendasTrocarVendedorForm1::SpeedButton2Click() { DBLookupComboBox1->setCurrentIndex(0); }

std::optional<int> TVendasTrocarVendedorForm1::Escolhido() const
{
    const QVariant v = DBLookupComboBox1->currentData();
    return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
}

// Selects a seller by name, filling the list first if the window was never shown. The text must
// match in full, letter case included; otherwise it returns false and the selection stays as it
// was.
bool TVendasTrocarVendedorForm1::Escolher(const QString& vendedor)
{
    if (!preenchido_) FormShow();
    const int i = DBLookupComboBox1->findText(vendedor);
    if (i < 0) return false;
    DBLookupComboBox1->setCurrentIndex(i);
    return true;
}

void TrocarVendedorPedido(TLancamentoPedidos& p)
{
    db::Query* l = shell::MD_SQLite ? shell::MD_SQLite->QyListaLancamentosPD.get() : nullptr;
    db::Query* it = shell::MD_SQLite ? shell::MD_SQLite->QyListaItensPD.get() : nullptr;
    // Without an open, non-empty list of orders and of items there is nothing to exchange, so it
    // leaves without a message.
    if (!shell::MD || !l || !l->Active() || l->IsEmpty() || !it || !it->Active() || it->IsEmpty()) return;
    if (!messages().confirm(TextoConfirmaTrocaVendedor)) return;
    db::Connection& c = *shell::MD->ZConnection1;
    const int numeroCli = p.NumeroCliSelecionado();
    const int numeroVenda = p.NumeroVendaSelecionado();
    db::Query cab(&c);
    abrir(cab, "SELECT DATASAIDA FROM Vendas WHERE NUMEROCLI = :Par0 AND NUMEROVENDA = :Par1", {numeroCli, numeroVenda});
    if (cab.IsEmpty()) return ShowMessage(QStringLiteral("Pedido não existente na base de dados!"));

    TVendasTrocarVendedorForm1 f(c);
    f.MaskEdit1->setText(cab.FieldByName("DATASAIDA").AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    shell::Executar(f);
    const std::optional<int> escolhido = f.Escolhido();
    // The blank item ends the operation here, before anything is written, even if the date was
    // edited.
    if (!escolhido) return;
    QString recusa;
    try {
        recusa = GravarTrocaVendedor(c, {numeroVenda, *escolhido, f.MaskEdit1->text()});
    } catch (const PedidoCanceladoOuDevolvido& e) {
        // The order was cancelled or returned in the meantime, so it is handed over to be
        // discarded before the user sees the error. Other exceptions pass on to the caller.
        DescartarPedidoCancelado(p, numeroVenda, numeroCli);
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    if (!recusa.isEmpty()) return ShowMessage(recusa);
    db::Connection& local = *shell::MD_SQLite->FDConnection1;
    // The local list is a separate database, outside the main transaction, so its entry is deleted
    // only after the exchange has succeeded. The refresh then rereads the list.
    executar(local, "DELETE FROM ListaLancamentosPD WHERE NumeroCli = :Par0 AND NumeroVenda = :Par1", {numeroCli, numeroVenda});
    l->Refresh();
    ShowMessage(TextoVendedorTrocado);
}

} // namespace orlavo::pedidos
