/*
 * Rebuilds one customer's sales history in a shared in-memory table and repairs the stored billing
 * rows on the way; it also writes a delivery receipt as an HTML page. Listar drives the list: it
 * reads the pending sales, then for each distinct sale runs conciliar, which may insert or update
 * billing rows, and listar, which reads those rows back into the table. That order matters,
 * because listar shows what conciliar has just written. The two database capability flags are
 * refreshed at the start of each run, before the steps that use them.
 */
#include "collection/HistoricoCliente.h"
#include "collection/HistoricoClienteSql.h"

#include "db/Connection.h"
#include "db/ExecutarSql.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "orders/CriacaoFaturamento.h"
#include "orders/TabelaTitulosVenda.h"
#include "platform/Regional.h"
#include "platform/SafeFileName.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <vector>

namespace orlavo::cobranca {

namespace {

namespace hist = sql::historico;

// Compared with the trimmed Historico of a billing row, so accent, case and spacing must match the
// stored text exactly.
const QString kBaixaAutomatica = QStringLiteral("BAIXA AUTOMÁTICA");
const QString kBaixaCnab = QStringLiteral("BAIXA AUT. CNAB");

// A date the emitter or the app really filled (not null, not "30/12/1899").
bool temData(const QDate& d) { return d.isValid() && !regional::isEmptyDate(d); }
// Turns an unfilled date into a database null, so the "30/12/1899" placeholder is not written as
// if it were a real date.
db::Value dataOuNulo(const QDate& d) { return temData(d) ? db::Value(d) : db::Value(); }

} // namespace

// Keeps references only: the table and the connection must outlive this object. The table is not
// opened here; Esvaziar does that on demand.
THistoricoCliente::THistoricoCliente(db::MemTable& tabela, db::Connection& principal)
    : tabela_(tabela), principal_(principal)
{
}

void THistoricoCliente::DefinirTabela()
{
    // The index keeps the rows of a sale together, by due date and then by billing row id.
    pedidos::DefinirTabelaTitulosVenda(tabela_, "NumeroVenda;VencimentoFat;IDPKFatura", true);
}

// A later Listar finds the table closed and defines it again through Esvaziar.
void THistoricoCliente::LiberarTabela() { pedidos::LiberarTabelaTitulosVenda(tabela_); }

void THistoricoCliente::Esvaziar()
{
    if (!tabela_.Active()) DefinirTabela();
    tabela_.EmptyDataSet();
}

void THistoricoCliente::Listar(const QDate& de, const QDate& ate, int numeroCli,
                               const std::function<void(int)>& entreVendas)
{
    Esvaziar();
    // The sales are read into a vector before the transaction starts, so the writes below cannot
    // disturb the set being walked.
    const std::vector<pedidos::VendaPendente> vendas = pedidos::LerVendasPendentes(principal_, de, ate, numeroCli);
    comCriacao_ = pedidos::TemCriacaoFaturamento(principal_);
    comVinculoApp_ = pedidos::TemVinculoApp(principal_);
    try {
        db::EmTransacao(principal_, [&] {
            int feitas = 0;
            // The duplicate test relies on listar adding at least one row per sale, even for a
            // sale without billing rows.
            for (const pedidos::VendaPendente& v : vendas) {
                // A sale the procedure returns more than once is listed once.
                if (!tabela_.Locate("NumeroVenda", {v.numero})) {
                    // Under the claim on the sale: a settlement or another
                    // history reconciling it at once does not bill it twice.
                    pedidos::ComVendaReivindicada(principal_, v.numero, comCriacao_, [&] { conciliar(v); });
                    // Runs after the claim on the sale has ended but still inside the transaction,
                    // so it sees the rows conciliar wrote.
                    listar(v);
                }
                // Counts repeated entries too: three entries for two sales report 1, 2 and 3. It
                // runs inside the transaction, so an exception thrown by the callback undoes the
                // whole run.
                if (entreVendas) entreVendas(++feitas);
            }
        });
    } catch (...) {
        // The in-memory rows are outside the database transaction and have to be cleared by hand,
        // or the list would show writes that were undone.
        tabela_.EmptyDataSet();
        throw;
    }
    tabela_.First();
}

// Chooses the source of the billing rows. A sale with slips is reconciled slip by slip and never
// gets the whole-sale row, even when no slip leads to a write.
void THistoricoCliente::conciliar(const pedidos::VendaPendente& v)
{
    // The ids are collected first and the inner block ends the query, so no slip cursor stays open
    // while conciliarBoleto writes.
    std::vector<int> boletos;
    {
        db::Query q(&principal_);
        q.SQL().Add(hist::kBoletosDaVenda);
        q.Params(0).AsInteger(v.numero);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) boletos.push_back(q.Fields(0).AsInteger());
    }
    if (!boletos.empty()) {
        for (int id : boletos) conciliarBoleto(v, id);
        return;
    }
    // Neither slips nor billing rows: one open row for the sale's total.
    db::Query f(&principal_);
    f.SQL().Add(hist::kContarFaturamentos);
    f.Params(0).AsInteger(v.numero);
    f.Open();
    // One existing billing row is enough to leave the sale alone, whatever its amount or state.
    if (f.Fields(0).AsInteger() > 0) return;
    const pedidos::VendedorVenda vend = pedidos::LerVendedorVenda(principal_, v.numero);
    db::ExecutarSql(principal_,
                    hist::kInserirFaturamentoDaVenda,
                    {v.numero, v.cliente, vend.codEmpresa, dataOuNulo(v.emissao), v.total, kObsHistInseridoVenda});
}

// Looks for the slip's billing row by company, slip number, sale and customer. One match may be
// updated, several are left alone, and none leads to an insert unless the slip was renumbered.
void THistoricoCliente::conciliarBoleto(const pedidos::VendaPendente& v, int idBoleto)
{
    db::Query b(&principal_);
    b.SQL().Add(hist::kBoleto);
    b.Params(0).AsInteger(idBoleto);
    b.Open();
    const int codEmpresa = b.FieldByName("CodEmpresa").AsInteger();
    // Kept as a generic value, like the due date and amounts below, so a null in the slip reaches
    // the queries as a null and not as zero or an empty text.
    const db::Value numeroFat = b.FieldByName("NumeroFat").AsValue();
    const db::Value vencimento = b.FieldByName("VencimentoFat").AsValue();
    const db::Value valorFat = b.FieldByName("ValorFat").AsValue();
    const db::Value valorPagto = b.FieldByName("ValorPagto").AsValue();
    const db::Value pagoBoleto = b.FieldByName("Pago").AsValue();
    const QDate dataPagto = b.FieldByName("DataPagto").AsDate();
    // Only "S" counts as paid; a null, a blank or any other letter is treated as unpaid.
    const bool pago = pagoBoleto.toString().trimmed() == "S";

    db::Query f(&principal_);
    f.SQL().Add(hist::kFaturamentoDoBoleto);
    f.Params(0).AsInteger(codEmpresa);
    f.Params(1).SetValue(numeroFat);
    f.Params(2).AsInteger(v.numero);
    f.Params(3).AsInteger(v.cliente);
    f.Open();

    if (f.RecordCount() == 1) {
        const QString pagoFat = f.FieldByName("Pago").AsString().trimmed();
        const QString cobranca = f.FieldByName("Cobranca").AsString().trimmed();
        // Only an open row collected by slip takes the slip's data.
        if (pagoFat == "S" || (cobranca != "B" && cobranca != "BE")) return;
        const int idpk = f.FieldByName("IDPK").AsInteger();
        // The slip's billed amount is not among these values; only its paid amount is carried
        // over.
        db::ExecutarSql(principal_,
                        hist::kFaturamentoTomaBoleto,
                        {codEmpresa, numeroFat, vencimento, valorPagto, pagoBoleto,
                         pago ? db::Value(kBaixaCnab) : db::Value(), kObsHistEditadoBoleto, idpk});
        // The payment date only when the slip has one; otherwise the row keeps its own.
        if (temData(dataPagto))
            db::ExecutarSql(principal_, hist::kDataPagtoDoFaturamento,
                            {dataPagto, idpk});
        return;
    }
    // With several matches nothing tells which row belongs to the slip, so none is changed and no
    // further one is added.
    if (f.RecordCount() > 1) return;

    // A slip-collected row of the same due date whose slip number is gone was
    // renumbered: the slip is already billed there.
    db::Query r(&principal_);
    r.SQL().Add(hist::kFaturamentoRenumerado);
    r.Params(0).AsInteger(v.numero);
    r.Params(1).AsInteger(v.cliente);
    r.Params(2).SetValue(vencimento);
    r.Open();
    if (!r.Eof()) return;

    // An unpaid slip is inserted with "N", no settlement mark and no payment date, even if the
    // slip itself carries a date.
    db::ExecutarSql(principal_,
                    hist::kInserirFaturamentoDoBoleto,
                    {v.numero, v.cliente, codEmpresa, numeroFat, vencimento, valorPagto, valorFat,
                     dataOuNulo(v.emissao), pago ? "S" : "N", pago ? db::Value(kBaixaCnab) : db::Value(),
                     pago ? dataOuNulo(dataPagto) : db::Value(), kObsHistInseridoBoleto});
}

void THistoricoCliente::listar(const pedidos::VendaPendente& v)
{
    db::Query f(&principal_);
    f.SQL().Add(hist::kFaturamentosDaVenda);
    f.Params(0).AsInteger(v.numero);
    f.Params(1).AsInteger(v.cliente);
    f.Open();
    // Still possible after conciliar: that step counts rows by sale alone, while this query also
    // asks for the customer.
    const bool semFaturamento = f.IsEmpty();
    const pedidos::VendedorVenda vend = pedidos::LerVendedorVenda(principal_, v.numero);
    const QString vendedor = vend.existe ? vend.vendedor : pedidos::LerVendedorApp(principal_, v.numero, comVinculoApp_);
    QString motivo;
    QDate dataAjuste;
    // The adjustment belongs to the sale, so it is read once and repeated on each of its rows.
    bool ajustado = false;
    {
        db::Query a(&principal_);
        a.SQL().Add(hist::kAjusteDaVenda);
        a.Params(0).AsInteger(v.numero);
        a.Open();
        if (!a.Eof()) {
            ajustado = true;
            motivo = a.Fields(0).AsString().trimmed();
            dataAjuste = a.Fields(1).AsDate();
        }
    }

    // A sale without billing rows enters the loop once for a single summary row.
    for (f.First(); semFaturamento || !f.Eof(); f.Next()) {
        tabela_.Append();
        tabela_.FieldByName("NumeroVenda").AsInteger(v.numero);
        tabela_.FieldByName("NumeroCli").AsInteger(v.cliente);
        if (temData(v.emissao)) tabela_.FieldByName("Emissao").AsDate(v.emissao);
        QString pago;
        Currency valorFat, valorPagto;
        if (semFaturamento) {
            // Here the paid state stays empty and the paid amount zero, so a sale of 150.00 is
            // listed with a balance of -150.00.
            valorFat = v.total.roundAbnt();
        } else {
            const int idpk = f.FieldByName("IDPK").AsInteger();
            int codEmpresa = f.FieldByName("CodEmpresa").AsInteger();
            const QString historico = f.FieldByName("Historico").AsString().trimmed();
            const QDate vencimento = f.FieldByName("VencimentoFat").AsDate();
            const QDate pagamento = f.FieldByName("DataPagto").AsDate();
            tabela_.FieldByName("IDPKFatura").AsInteger(idpk);
            tabela_.FieldByName("NumeroFat").AsString(f.FieldByName("NumeroFat").AsString().trimmed().left(32));
            if (temData(vencimento)) tabela_.FieldByName("VencimentoFat").AsDate(vencimento);
            valorFat = f.FieldByName("ValorFat").AsCurrency().roundAbnt();
            pago = f.FieldByName("Pago").AsString().trimmed();
            if (historico == kBaixaAutomatica && pago == "N") {
                // Written off in the delivery app but left open: completed as paid.
                pago = QStringLiteral("S");
                // Falls back from payment date to due date to issue date. With no payment date and
                // a due date of 10 May, the row counts as paid on 10 May.
                const QDate data = temData(pagamento)    ? pagamento
                                   : temData(vencimento) ? vencimento
                                                         : f.FieldByName("Emissao").AsDate();
                const Currency recebido = f.FieldByName("ValorPagto").AsCurrency();
                // A missing received amount means paid in full: billed 80.00 with 0.00 received
                // becomes 80.00 paid, balance zero.
                valorPagto = recebido > Currency() ? recebido.roundAbnt() : valorFat;
                if (codEmpresa == 0 && vend.existe) codEmpresa = vend.codEmpresa;
                // Stores the same date, amount and company that the list row receives, so the list
                // matches the database without a second read.
                db::ExecutarSql(principal_,
                                hist::kCompletarBaixaDoApp,
                                {codEmpresa, dataOuNulo(data), valorPagto, kObsHistEditadoBaixa, idpk});
                if (temData(data)) tabela_.FieldByName("DataPagto").AsDate(data);
            } else {
                if (temData(pagamento)) tabela_.FieldByName("DataPagto").AsDate(pagamento);
                valorPagto = f.FieldByName("ValorPagto").AsCurrency().roundAbnt();
            }
            tabela_.FieldByName("Pago").AsString(pago.left(1));
            tabela_.FieldByName("ValorPagto").AsCurrency(valorPagto);
            tabela_.FieldByName("Historico").AsString(historico.left(24));
            tabela_.FieldByName("CodEmpresa").AsInteger(codEmpresa);
        }
        tabela_.FieldByName("ValorFat").AsCurrency(valorFat);
        tabela_.FieldByName("Vendedor").AsString(vendedor.left(24));
        // Paid minus billed, so a debt is negative: 100.00 billed and 60.00 paid give -40.00. A
        // row marked "C" has no balance.
        tabela_.FieldByName("Saldo").AsCurrency(pago == "C" ? Currency() : valorPagto - valorFat);
        if (ajustado) {
            tabela_.FieldByName("Ajustado").AsString("S");
            tabela_.FieldByName("MotivoAjuste").AsString(motivo.left(54));
            if (temData(dataAjuste)) tabela_.FieldByName("DataAjuste").AsDate(dataAjuste);
        }
        tabela_.Post();
        // Needed to end the loop: semFaturamento stays true, so the loop condition alone would
        // never stop it.
        if (semFaturamento) break;
    }
}

// The photo travels inside the page as a data URI, so the file can be opened or moved without a
// separate image. On paper the sheet is 277mm high: the 297mm of A4 less the two 10mm page
// margins.
QString HtmlPreviewComprovante(const QByteArray& foto)
{
    const QStringList linhas = {
        "<!DOCTYPE html>", "<html>", "<head>", "<meta charset=\"utf-8\">", "<style>", "@page {",
        "  size: A4 portrait;", "  margin: 10mm;", "}", "html, body {", "  margin: 0;", "  padding: 0;",
        "  background: #d9d9d9;", "}", ".pagina {", "  width: 210mm;", "  height: 297mm;", "  margin: 10mm auto;",
        "  background: white;", "  display: flex;", "  align-items: center;", "  justify-content: center;",
        "  box-sizing: border-box;", "  padding: 10mm;", "  box-shadow: 0 0 10px rgba(0,0,0,0.30);", "}",
        ".pagina img {", "  max-width: 100%;", "  max-height: 100%;", "  object-fit: contain;", "}",
        "@media print {", "  html, body {", "    background: white;", "  }", "  .pagina {", "    margin: 0;",
        "    box-shadow: none;", "    width: 100%;", "    height: 277mm;", "  }", "}", "</style>", "</head>",
        "<body>", "<div class=\"pagina\">",
        "<img src=\"data:image/jpeg;base64," + QString::fromLatin1(foto.toBase64()) + "\">", "</div>", "</body>",
        "</html>"};
    return linhas.join("\r\n") + "\r\n";
}

// The empty path also stands for a file that could not be opened or written, so callers cannot
// tell that from a missing receipt.
QString GravarPreviewComprovante(db::Connection& principal, int numeroVenda, const QString& pasta)
{
    db::Query q(&principal);
    q.SQL().Add("SELECT FOTO FROM COMPROVANTEPDASSIN WHERE NUMEROVENDA = :Par0");
    q.Params(0).AsInteger(numeroVenda);
    q.Open();
    if (q.Eof()) return {};
    const QByteArray foto = q.Fields(0).AsBytes();
    q.Close();
    // Leaving here creates no folder and keeps a page written earlier for the same sale.
    if (foto.isEmpty()) return {};
    const QString arquivo =
        paths::fileInFolder(pasta, QStringLiteral("PreviewComprovante_%1.html").arg(numeroVenda));
    QDir().mkpath(pasta);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    f.write(HtmlPreviewComprovante(foto).toUtf8());
    // The path is returned only when the write reported no error.
    return f.error() == QFile::NoError ? arquivo : QString();
}

} // namespace orlavo::cobranca
