/*
 * Loads pending sales into a grid table, repairing their billing rows on the way, and later writes
 * the grid's edits back to billing rows, slips and receipts. Localizar keeps, per sale, a copy of
 * the stored rows and of the grid values in retratos_; Gravar and Ajustar compare that copy with
 * the database under lock and leave a sale alone when it changed elsewhere. AplicarRecebimento
 * only notes receipt ids in recebimentos_, and Gravar takes them. Several calls act on the current
 * row of tabela_, so the cursor must stand on the right sale, and a load has to come first.
 */
#include "closing/BaixaPedidos.h"
#include "closing/BaixaPedidosSql.h"

#include "orders/CriacaoFaturamento.h"
#include "orders/TabelaTitulosVenda.h"
#include "db/Connection.h"
#include "db/ExecutarSql.h"
#include "db/GrupoGravacoes.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "platform/Regional.h"
#include "platform/ui/TextReport.h"

#include <QCoreApplication>
#include <algorithm>
#include <stdexcept>

namespace orlavo::closing {

namespace {

// The delivery app's table is named once here.
const QString kTabelaRecebimentos = QStringLiteral("RecebimentoAvulso");

// Compared whole with the trimmed HISTORICO, and repeated in the WHERE clause of the automatic
// payment update, so a changed letter here would stop stored rows from being recognised.
const QString kBaixaAutomatica = QStringLiteral("BAIXA AUTOMÁTICA");
const QString kBaixaCnab = QStringLiteral("BAIXA AUT. CNAB");

// A missing date comes in two forms, an invalid QDate and the regional empty date. Both count as
// none here, and dataOuNulo turns both into NULL so that neither reaches the database as a real
// date.
bool temData(const QDate& d) { return d.isValid() && !regional::isEmptyDate(d); }
db::Value dataOuNulo(const QDate& d) { return temData(d) ? db::Value(d) : db::Value(); }

// A slip row as stored. Texts are trimmed but keep their case, so the later tests against "S" and
// "C" are case-sensitive.
struct Boleto {
    int idpk = 0, codEmpresa = 0;
    QString numeroFat, pago;
    QDate vencimento, dataPagto;
    Currency valorFat, valorPagto;
};

struct Faturamento {
    int idpk = 0, codEmpresa = 0;
    QString numeroFat, pago, historico;
    QDate emissao, vencimento, dataPagto;
    Currency valorFat, valorPagto;
    // The amount alone cannot tell NULL from a stored zero. gravarLinha needs the difference to
    // know whether a cancelled row has already been cleared.
    bool valorPagtoNulo = true;
};

// Fields are read by name, so both queries that feed this function must return all the columns
// named here, whatever their order.
Faturamento lerFaturamento(db::Query& q)
{
    Faturamento f;
    f.idpk = q.FieldByName("IDPK").AsInteger();
    f.codEmpresa = q.FieldByName("CODEMPRESA").AsInteger();
    f.numeroFat = q.FieldByName("NUMEROFAT").AsString().trimmed();
    f.pago = q.FieldByName("PAGO").AsString().trimmed();
    f.historico = q.FieldByName("HISTORICO").AsString().trimmed();
    f.emissao = q.FieldByName("EMISSAO").AsDate();
    f.vencimento = q.FieldByName("VENCIMENTOFAT").AsDate();
    f.dataPagto = q.FieldByName("DATAPAGTO").AsDate();
    f.valorFat = q.FieldByName("VALORFAT").AsCurrency();
    f.valorPagtoNulo = q.FieldByName("VALORPAGTO").IsNull();
    f.valorPagto = q.FieldByName("VALORPAGTO").AsCurrency();
    return f;
}

// The billing rows of a sale, installments by due date (rows without one last).
std::vector<Faturamento> faturamentos(db::Connection& c, int numeroVenda, std::optional<int> numeroCli)
{
    db::Query q(&c);
    q.SQL().Add(sql::kFaturamentosDaVenda);
    // The customer filter goes between the base text and the ORDER BY text. The second parameter
    // exists only when it was added, which is why the binding below repeats the same condition.
    if (numeroCli) q.SQL().Add("AND NUMEROCLI = :Par1");
    q.SQL().Add(sql::kOrdemFaturamentos);
    q.Params(0).AsInteger(numeroVenda);
    if (numeroCli) q.Params(1).AsInteger(*numeroCli);
    q.Open();
    std::vector<Faturamento> out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(lerFaturamento(q));
    // Due dates 10/05, none, 01/05 come out as 01/05, 10/05, none. The sort is stable so that rows
    // with equal or missing dates keep the query's order; gravarLinha and Ajustar hand out amounts
    // by position, and a changing order would move money between installments.
    std::stable_sort(out.begin(), out.end(), [](const Faturamento& a, const Faturamento& b) {
        const bool da = temData(a.vencimento), db_ = temData(b.vencimento);
        if (da != db_) return da;
        return da && a.vencimento < b.vencimento;
    });
    return out;
}

// An empty result means that the row no longer exists; carregarVenda turns that into an exception.
std::optional<Faturamento> faturamentoPorId(db::Connection& c, int idpk)
{
    db::Query q(&c);
    q.SQL().Add(sql::kFaturamentoPorId);
    q.Params(0).AsInteger(idpk);
    q.Open();
    if (q.Eof()) return std::nullopt;
    return lerFaturamento(q);
}

// The slips stay in the order the query gives them. That order matters to callers: gravarLinha
// writes only the first slip, and in carregarVenda the last one decides which billing row the grid
// shows.
std::vector<Boleto> boletos(db::Connection& c, int numeroVenda)
{
    db::Query q(&c);
    q.SQL().Add(sql::kBoletosDaVenda);
    q.Params(0).AsInteger(numeroVenda);
    q.Open();
    std::vector<Boleto> out;
    for (q.First(); !q.Eof(); q.Next()) {
        Boleto b;
        b.idpk = q.FieldByName("IDPK").AsInteger();
        b.codEmpresa = q.FieldByName("CODEMPRESA").AsInteger();
        b.numeroFat = q.FieldByName("NUMEROFAT").AsString().trimmed();
        b.vencimento = q.FieldByName("VENCIMENTOFAT").AsDate();
        b.dataPagto = q.FieldByName("DATAPAGTO").AsDate();
        b.valorFat = q.FieldByName("VALORFAT").AsCurrency();
        b.valorPagto = q.FieldByName("VALORPAGTO").AsCurrency();
        b.pago = q.FieldByName("PAGO").AsString().trimmed();
        out.push_back(b);
    }
    return out;
}

QString somaTexto(const char* rotulo, const Currency& v)
{
    return QString::fromUtf8(rotulo) + QString::fromStdString(v.format(2, true));
}

} // namespace

// Amounts are rounded one by one before they are added, so a total equals the sum of the rounded
// rows. A cancelled sale adds its billed value to cancelado and nothing to the other two. Since
// the balance is paid minus billed, a sale of 100.00 with 80.00 paid adds 80.00 to recebido and
// -20.00 to aReceber.
void TotaisBaixa::Somar(const QString& pago, const Currency& valorFat, const Currency& valorPagto, const Currency& saldo)
{
    if (pago == "C") {
        cancelado += valorFat.roundAbnt();
    } else {
        recebido += valorPagto.roundAbnt();
        aReceber += saldo.roundAbnt();
    }
}

QString TotaisBaixa::TextoRecebido() const { return somaTexto("Total Recebido: R$ ", recebido); }
QString TotaisBaixa::TextoAReceber() const { return somaTexto("Total à Receber: R$ ", aReceber); }
QString TotaisBaixa::TextoCancelado() const { return somaTexto("Total Cancelado: R$ ", cancelado); }

// Fills the limits from first to last: 250 over 100, 100, 100 gives 100, 100, 50. The result has
// one part per limit and the parts add up to the total, except that an empty list of limits gives
// an empty result and the total goes nowhere.
std::vector<Currency> DistribuirAteLimite(const Currency& total, const std::vector<Currency>& limites)
{
    std::vector<Currency> out;
    Currency resto = total;
    for (size_t i = 0; i < limites.size(); ++i) {
        // The last part takes whatever is left, even above its limit, so that no money is lost:
        // 350 over three limits of 100 gives 100, 100, 150.
        if (i + 1 == limites.size()) {
            out.push_back(resto);
            break;
        }
        Currency parte = std::min(resto, limites[i]);
        // A negative remainder is not spread over the earlier parts. A total of -30 over two
        // limits of 100 gives 0 and -30.
        if (parte < Currency()) parte = Currency();
        out.push_back(parte);
        resto -= parte;
    }
    return out;
}

// Splits in whole cents and gives the remainder to the last part, so the parts add up to the
// rounded total: 100.00 by 3 is 10000 / 3 = 3333 cents, hence 33.33, 33.33 and 33.34. With n zero
// or negative the result is empty, which also avoids the division by zero.
std::vector<Currency> DividirEmCentavos(const Currency& total, int n)
{
    std::vector<Currency> out;
    if (n <= 0) return out;
    const int64_t centavos = total.toCents(Rounding::Abnt5891);
    const int64_t parte = centavos / n;
    for (int i = 0; i < n; ++i)
        out.push_back(Currency::fromCents(i + 1 == n ? centavos - parte * (n - 1) : parte));
    return out;
}

// Blank counts as unpaid. The last colour is the fallback for any status other than C, N or blank,
// not only for S.
QString TBaixaPedidos::CorTexto(const QString& pago)
{
    const QString p = pago.trimmed();
    if (p == "C") return QStringLiteral("#8B4513");
    if (p == "N" || p.isEmpty()) return QStringLiteral("#FF0000");
    return QStringLiteral("#008000");
}

TBaixaPedidos::TBaixaPedidos(db::MemTable& tabela, db::Connection& principal) : tabela_(tabela), principal_(principal)
{
}

void TBaixaPedidos::DefinirTabela()
{
    pedidos::DefinirTabelaTitulosVenda(tabela_, "NumeroVenda", false);
    // Totals, pending receipts and copies describe rows of the table, so they are dropped whenever
    // it is rebuilt. Copies left from an earlier load would be compared with sales they no longer
    // match.
    totais_ = {};
    recebimentos_.clear();
    retratos_.clear();
}

void TBaixaPedidos::LiberarTabela()
{
    pedidos::LiberarTabelaTitulosVenda(tabela_);
    totais_ = {};
    recebimentos_.clear();
    retratos_.clear();
}

// Defines the table on first use, so Localizar needs no separate preparation. Receipts applied but
// not yet written are forgotten too; they were only noted in memory, so the database has nothing
// to undo.
void TBaixaPedidos::Esvaziar()
{
    if (!tabela_.Active()) DefinirTabela();
    tabela_.EmptyDataSet();
    totais_ = {};
    recebimentos_.clear();
    retratos_.clear();
}

void TBaixaPedidos::Localizar(const QDate& de, const QDate& ate, int numeroCli, const std::function<void()>& entreVendas)
{
    Esvaziar();
    // Both answers are asked once per load and kept, because carregarVenda needs them for each
    // sale.
    comCriacao_ = pedidos::TemCriacaoFaturamento(principal_);
    comVinculoApp_ = pedidos::TemVinculoApp(principal_);
    db::GrupoGravacoes grupo = grupoDaCarga();
    for (const pedidos::VendaPendente& v : pedidos::LerVendasPendentes(principal_, de, ate, numeroCli)) {
        grupo.Unidade([&] { carregarVenda(v.numero, v.cliente, v.emissao, v.total); });
        // The callback runs after the sale's unit has ended, so it is not part of that sale's
        // writes.
        if (entreVendas) entreVendas();
    }
    // Commits the sales loaded since the group's last commit of its own; a short load may have had
    // none before this point.
    grupo.Confirmar();
    tabela_.First();
}

db::GrupoGravacoes TBaixaPedidos::grupoDaCarga()
{
    // Every sale's repairs are a savepoint of a group that commits every 200
    // sales or 100 ms: a failing sale is undone alone and the ones before it
    // stay written; each repair finds what an earlier run already did.
    return db::GrupoGravacoes({&principal_});
}

// Works in three stages: repair the billing rows of the sale, mark an automatic payment, then take
// the copy and append the grid row. The copy must come after both writes. Taken earlier, it would
// lack them, and Gravar could mistake this load's own changes for those of another computer.
void TBaixaPedidos::carregarVenda(int numeroVenda, int numeroCli, const QDate& emissao, const Currency& totalGeral)
{
    const pedidos::VendedorVenda vv = pedidos::LerVendedorVenda(principal_, numeroVenda);
    const std::vector<Boleto> slips = boletos(principal_, numeroVenda);
    // Ends as the id of the billing row that the grid shows. With several slips each pass of the
    // loop overwrites it, so the row of the last slip stands for the sale.
    int idRepresentante = 0;

    // The repairs of one sale are one unit, under the claim on the sale: of
    // two workstations loading it at once, the second finds the first's row.
    pedidos::ComVendaReivindicada(principal_, numeroVenda, comCriacao_, [&] {
        // Without slips any billing row the sale already has is enough. Only a sale with none gets
        // a new unpaid row for its full total.
        if (slips.empty()) {
            const auto fats = [&] {
                db::Query q(&principal_);
                q.SQL().Add(sql::kPrimeiroFaturamentoDaVenda);
                q.Params(0).AsInteger(numeroVenda);
                q.Open();
                // 0 stands for "no row", which relies on real ids being other than 0.
                return q.Eof() ? 0 : q.Fields(0).AsInteger();
            }();
            if (fats != 0) {
                idRepresentante = fats;
            } else {
                db::Query q(&principal_);
                q.SQL().Add("INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, PAGO, EMISSAO, VALORFAT,");
                // RETURNING makes the insert produce a result row with the new id, so the
                // statement is run with Open and read like a query.
                q.SQL().Add("OBSERVACAO) VALUES (:Par0, :Par1, :Par2, 'N', :Par3, :Par4, :Par5) RETURNING IDPK");
                q.Params(0).AsInteger(numeroVenda);
                q.Params(1).AsInteger(numeroCli);
                q.Params(2).AsInteger(vv.codEmpresa);
                q.Params(3).SetValue(dataOuNulo(emissao));
                q.Params(4).AsCurrency(totalGeral);
                q.Params(5).AsString(kObsInseridoVenda);
                q.Open();
                idRepresentante = q.Fields(0).AsInteger();
            }
            return;
        }
        for (const Boleto& b : slips) {
            db::Query q(&principal_);
            // The lookup is given company and slip number, not the sale. A row found under another
            // sale or customer is therefore moved to this one by the update below, unless it is
            // already paid.
            q.SQL().Add(sql::kFaturamentoDoBoleto);
            q.Params(0).AsInteger(b.codEmpresa);
            q.Params(1).AsString(b.numeroFat);
            q.Open();
            const bool pagoSlip = b.pago == "S";
            if (!q.Eof()) {
                // Set before the paid check, so that a paid row can still be the one shown in the
                // grid.
                idRepresentante = q.Fields(0).AsInteger();
                if (q.Fields(1).AsString().trimmed() == "S") continue;   // already paid: never touched again
                // VALORFAT is not in the list, so an existing row keeps its billed value.
                // HISTORICO is written in either case: the CNAB text for a paid slip, NULL
                // otherwise.
                db::ExecutarSql(principal_,
                         "UPDATE CtrlFaturamento SET NUMEROVENDA = :Par0, NUMEROCLI = :Par1, CODEMPRESA = :Par2, "
                         "COBRANCA = 'BE', NUMEROFAT = :Par3, VENCIMENTOFAT = :Par4, VALORPAGTO = :Par5, PAGO = :Par6, "
                         "HISTORICO = :Par7, OBSERVACAO = :Par8 WHERE IDPK = :Par9",
                         {numeroVenda, numeroCli, b.codEmpresa, b.numeroFat, dataOuNulo(b.vencimento), b.valorPagto,
                          b.pago, pagoSlip ? db::Value(kBaixaCnab) : db::Value(), kObsEditadoSlip, idRepresentante});
                // The payment date only when the slip has one.
                if (temData(b.dataPagto))
                    db::ExecutarSql(principal_, "UPDATE CtrlFaturamento SET DATAPAGTO = :Par0 WHERE IDPK = :Par1",
                             {b.dataPagto, idRepresentante});
            } else {
                // One slip of several carries its own value; a single slip the sale's total.
                const Currency valorFat = slips.size() > 1 ? b.valorFat : totalGeral;
                db::Query ins(&principal_);
                ins.SQL().Add("INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, COBRANCA, NUMEROFAT,");
                ins.SQL().Add("VENCIMENTOFAT, VALORPAGTO, DATAPAGTO, PAGO, HISTORICO, EMISSAO, VALORFAT, OBSERVACAO)");
                ins.SQL().Add("VALUES (:Par0, :Par1, :Par2, 'BE', :Par3, :Par4, :Par5, :Par6, :Par7, :Par8, :Par9,");
                ins.SQL().Add(":Par10, :Par11) RETURNING IDPK");
                // Bound by position: the twelve values must stay in the order of :Par0 to :Par11.
                // COBRANCA is a literal in the statement and takes no place in the list. The
                // payment date and the CNAB history are filled only for a paid slip.
                const std::vector<db::Value> valores{numeroVenda, numeroCli, b.codEmpresa, b.numeroFat,
                                                     dataOuNulo(b.vencimento), b.valorPagto,
                                                     pagoSlip ? dataOuNulo(b.dataPagto) : db::Value(),
                                                     pagoSlip ? "S" : "N", pagoSlip ? db::Value(kBaixaCnab) : db::Value(),
                                                     dataOuNulo(emissao), valorFat, kObsInseridoSlip};
                for (size_t i = 0; i < valores.size(); ++i) ins.Params(int(i)).SetValue(valores[i]);
                ins.Open();
                idRepresentante = ins.Fields(0).AsInteger();
            }
        }
    });

    // Read again because the repairs above may have created or changed the row. If it is gone, the
    // exception leaves this sale's unit before anything is added to the grid.
    auto fat = faturamentoPorId(principal_, idRepresentante);
    if (!fat) throw std::runtime_error("billing row vanished during the load");
    // A delivery payment recorded but not marked paid counts as paid; the
    // billing row is marked only while it is still what was just read.
    bool baixaAutomatica = false;
    QDate dataAutomatica;
    Currency valorAutomatico;
    if (fat->historico == kBaixaAutomatica && fat->pago == "N") {
        // The first date present wins: payment, then due date, then issue date. With no payment
        // date, due 10/05 and issued 01/05, the payment is dated 10/05. If all three are missing,
        // NULL is written.
        dataAutomatica = temData(fat->dataPagto)   ? fat->dataPagto
                         : temData(fat->vencimento) ? fat->vencimento
                                                    : fat->emissao;
        // A recorded amount above zero is kept, otherwise the billed value counts as paid: 0.00
        // recorded on a bill of 150.00 becomes 150.00.
        valorAutomatico = fat->valorPagto > Currency() ? fat->valorPagto.roundAbnt() : fat->valorFat.roundAbnt();
        // A company of 0 is replaced by the one from the seller record, provided that record
        // exists; any other company stays.
        const int codEmpresa = fat->codEmpresa == 0 && vv.existe ? vv.codEmpresa : fat->codEmpresa;
        db::Query q(&principal_);
        q.SQL().SetText("UPDATE CtrlFaturamento SET CODEMPRESA = :Par0, PAGO = 'S', DATAPAGTO = :Par1, VALORPAGTO = :Par2, "
                        "OBSERVACAO = :Par3 WHERE IDPK = :Par4 AND PAGO = 'N' AND HISTORICO = :Par5");
        const std::vector<db::Value> valores{codEmpresa, dataOuNulo(dataAutomatica), valorAutomatico, kObsEditadoBaixa,
                                             fat->idpk, kBaixaAutomatica};
        for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
        q.ExecSQL();
        // No affected row means that the billing row changed after it was read. The grid then
        // shows the stored values instead of the automatic ones.
        baixaAutomatica = q.RowsAffected() > 0;
    }
    // The copy of the stored rows "Gravar" compares with; the grid row shows
    // the standing billing row as this copy holds it.
    RetratoVenda retrato;
    // Read without the lock that Gravar and Ajustar ask for with true, since the load only needs
    // something to compare with later.
    retrato.banco = LerEstadoVenda(principal_, numeroVenda, false);
    retrato.idFaturamento = idRepresentante;
    retrato.baixaAutomatica = baixaAutomatica;
    const auto representante = std::find_if(retrato.banco.faturamentos.begin(), retrato.banco.faturamentos.end(),
                                       [&](const RetratoFaturamento& f) { return f.idpk == idRepresentante; });
    if (representante == retrato.banco.faturamentos.end()) throw std::runtime_error("billing row vanished during the load");
    // The row may have changed between the two reads. Taking the payment fields from the copy
    // keeps the grid and the copy in agreement, so the difference is not mistaken later for a
    // user's edit.
    fat->pago = representante->pago;
    fat->historico = representante->historico;
    fat->dataPagto = representante->dataPagto;
    fat->valorPagto = representante->valorPagto.value_or(Currency());

    tabela_.Append();
    tabela_.FieldByName("NumeroVenda").AsInteger(numeroVenda);
    tabela_.FieldByName("NumeroCli").AsInteger(numeroCli);
    if (temData(emissao)) tabela_.FieldByName("Emissao").AsDate(emissao);
    tabela_.FieldByName("NumeroFat").AsString(fat->numeroFat.left(32));
    if (temData(fat->vencimento)) tabela_.FieldByName("VencimentoFat").AsDate(fat->vencimento);
    // The grid shows the total of the sale, not the VALORFAT of the one billing row: three
    // installments of 100.00 appear as 300.00.
    const Currency valorFat = totalGeral.roundAbnt();
    tabela_.FieldByName("ValorFat").AsCurrency(valorFat);

    QString pago = fat->pago;
    Currency valorPagto;
    if (baixaAutomatica) {
        pago = QStringLiteral("S");
        valorPagto = valorAutomatico;
        if (temData(dataAutomatica)) tabela_.FieldByName("DataPagto").AsDate(dataAutomatica);
    } else {
        if (temData(fat->dataPagto)) tabela_.FieldByName("DataPagto").AsDate(fat->dataPagto);
        valorPagto = fat->valorPagto.roundAbnt();
    }
    tabela_.FieldByName("Pago").AsString(pago.left(1));
    tabela_.FieldByName("ValorPagto").AsCurrency(valorPagto);
    tabela_.FieldByName("Historico").AsString(fat->historico.left(24));
    // Without a seller record for the sale, the name comes from the app's link instead.
    tabela_.FieldByName("Vendedor").AsString((vv.existe ? vv.vendedor : pedidos::LerVendedorApp(principal_, numeroVenda, comVinculoApp_)).left(24));
    // Negative while money is owed: 80.00 paid on 100.00 gives -20.00. A cancelled sale owes
    // nothing, so its balance is zero.
    const Currency saldo = pago == "C" ? Currency() : valorPagto.roundAbnt() - valorFat.roundAbnt();
    tabela_.FieldByName("Saldo").AsCurrency(saldo);
    {
        db::Query q(&principal_);
        q.SQL().Add(sql::kAjusteDaVenda);
        q.Params(0).AsInteger(numeroVenda);
        q.Open();
        if (!q.Eof()) {
            tabela_.FieldByName("Ajustado").AsString("S");
            tabela_.FieldByName("MotivoAjuste").AsString(q.Fields(0).AsString().trimmed().left(54));
            if (temData(q.Fields(1).AsDate())) tabela_.FieldByName("DataAjuste").AsDate(q.Fields(1).AsDate());
        }
    }
    tabela_.Post();
    totais_.Somar(pago, valorFat, valorPagto, saldo);
    // Taken from the posted grid row rather than from the variables above, because the grid holds
    // shortened texts. Comparing with the full texts would make untouched rows look edited.
    retrato.grade = valoresDaLinha();
    retratos_[numeroVenda] = std::move(retrato);
}

// The values that make a row count as edited. The load and Gravar both use this function, so the
// two sides are trimmed and upper-cased alike. ValorFat is not among them, which is why an
// adjustment has to set its own flag, ajustada.
ValoresLinha TBaixaPedidos::valoresDaLinha() const
{
    return {tabela_.FieldByName("Pago").AsString().trimmed().toUpper(), tabela_.FieldByName("Historico").AsString().trimmed(),
            tabela_.FieldByName("DataPagto").AsDate(), tabela_.FieldByName("ValorPagto").AsCurrency()};
}

// Gives up the grid's payment edits for the current row and shows what the database holds, then
// makes that the new copy. Saldo and the totals are not updated here; both callers run Recalcular
// afterwards.
void TBaixaPedidos::mostrarEstadoGravado(const EstadoVenda& estado)
{
    const int numeroVenda = tabela_.FieldByName("NumeroVenda").AsInteger();
    const int numeroCli = tabela_.FieldByName("NumeroCli").AsInteger();
    RetratoVenda& r = retratos_[numeroVenda];
    r.banco = estado;
    r.baixaAutomatica = r.ajustada = false;
    // The billing row the grid row showed, else the customer's first one.
    const RetratoFaturamento* f = nullptr;
    for (const RetratoFaturamento& x : estado.faturamentos)
        if (x.idpk == r.idFaturamento) f = &x;
    // The test on f stops the search at the first row of the customer and skips it entirely when
    // the former row was found.
    for (const RetratoFaturamento& x : estado.faturamentos)
        if (!f && x.numeroCli == numeroCli) f = &x;
    if (f) {
        tabela_.Edit();
        tabela_.FieldByName("Pago").AsString(f->pago.left(1));
        if (temData(f->dataPagto))
            tabela_.FieldByName("DataPagto").AsDate(f->dataPagto);
        else
            tabela_.FieldByName("DataPagto").SetValue(db::Value());
        tabela_.FieldByName("ValorPagto").AsCurrency(f->valorPagto.value_or(Currency()).roundAbnt());
        tabela_.FieldByName("Historico").AsString(f->historico.left(24));
        tabela_.Post();
    }
    // Taken even when no billing row was found, so the row no longer counts as edited.
    r.grade = valoresDaLinha();
}

// Recomputes each balance and rebuilds the totals from zero. It walks the table with the cursor,
// so the record number is saved first and restored at the end.
void TBaixaPedidos::Recalcular()
{
    if (!tabela_.Active()) return;
    const int recno = tabela_.RecNo();
    totais_ = {};
    // The grid keeps its row, column and scroll: it is told once, at the end.
    const db::ControlsDisabled quieta(tabela_);
    for (tabela_.First(); !tabela_.Eof(); tabela_.Next()) {
        const Currency valorFat = tabela_.FieldByName("ValorFat").AsCurrency();
        const Currency valorPagto = tabela_.FieldByName("ValorPagto").AsCurrency();
        const Currency saldo = valorPagto - valorFat;
        QString pago = tabela_.FieldByName("Pago").AsString().trimmed().toUpper();
        tabela_.Edit();
        tabela_.FieldByName("Saldo").AsCurrency(saldo);
        // A sale paid to the cent becomes paid by itself: 150.00 paid on 150.00 leaves 0 and sets
        // S. Cancelled sales are exempt. A row switched to S here differs from its copy, so the
        // next Gravar writes it.
        if (pago != "C" && saldo == Currency()) {
            pago = QStringLiteral("S");
            tabela_.FieldByName("Pago").AsString(pago);
        }
        tabela_.Post();
        // Uses the status after the change above, so totals and grid agree.
        totais_.Somar(pago, valorFat, valorPagto, saldo);
    }
    if (recno > 0) tabela_.SetRecNo(recno);
}

// Writes the current grid row to the sale's billing rows, its first slip and the slip's
// registration. False means refusal, with the reason in motivo; receipts may already have been
// taken by then, so the caller must roll back to its savepoint. escreveu tells whether a write
// took place, since a row that already matches leaves the database untouched.
bool TBaixaPedidos::gravarLinha(const QDate& hoje, QString& motivo, bool& escreveu)
{
    const int numeroVenda = tabela_.FieldByName("NumeroVenda").AsInteger();
    const int numeroCli = tabela_.FieldByName("NumeroCli").AsInteger();
    const QString pago = tabela_.FieldByName("Pago").AsString().trimmed().toUpper();
    const QDate dataGrade = tabela_.FieldByName("DataPagto").AsDate();
    const Currency valorPagto = tabela_.FieldByName("ValorPagto").AsCurrency();
    const QString historico = tabela_.FieldByName("Historico").AsString().trimmed();
    const std::vector<Boleto> slips = boletos(principal_, numeroVenda);
    escreveu = false;

    if (pago == "C") {
        // A cancellation covers the whole sale, so the rows are read without the customer filter,
        // unlike the payment path below.
        for (const Faturamento& f : faturamentos(principal_, numeroVenda, std::nullopt)) {
            // Rows already in the full cancelled state are skipped, which keeps a repeated save
            // from writing them again. A zero amount is not enough here: the field has to be NULL.
            if (f.pago == "C" && f.valorPagtoNulo && !temData(f.dataPagto) && f.historico == "PEDIDO CANCELADO") continue;
            db::ExecutarSql(principal_,
                     sql::kCancelarFaturamento,
                     {kObsCancelado, f.idpk});
            escreveu = true;
        }
        if (!slips.empty() && slips.front().pago != "C") {
            db::ExecutarSql(principal_,
                     sql::kCancelarBoleto,
                     {slips.front().idpk});
            escreveu = true;
        }
        // Leaves before the receipts are taken, so those applied to a sale that is then cancelled
        // stay free.
        return true;
    }

    const std::vector<Faturamento> fats = faturamentos(principal_, numeroVenda, numeroCli);
    // Loose receipts applied in the grid are taken now, only while still free
    // (a refusal rolls the grid row's writes back).
    const auto rec = recebimentos_.find(numeroVenda);
    if (rec != recebimentos_.end()) {
        for (int id : rec->second) {
            db::Query q(&principal_);
            q.SQL().SetText(sql::kTomarRecebimento);
            q.Params(0).AsInteger(id);
            q.ExecSQL();
            if (q.RowsAffected() == 0) {
                motivo = QStringLiteral("recebimento avulso já baixado");
                return false;
            }
            escreveu = true;
        }
    }

    // The date in the grid wins. A paid sale without one gets today, any other status gets none.
    const QDate data = temData(dataGrade) ? dataGrade : pago == "S" ? hoje : QDate();
    std::vector<Currency> limites;
    for (const Faturamento& f : fats) limites.push_back(f.valorFat);
    // The grid has one amount per sale, the database one per installment. With installments of
    // 100.00, 100.00 and 100.00, an amount of 250.00 is stored as 100.00, 100.00 and 50.00 in due
    // date order, while status, date and history are the same for all three.
    const std::vector<Currency> partes = DistribuirAteLimite(valorPagto, limites);
    std::optional<Currency> valorDoSlip;
    for (size_t i = 0; i < fats.size(); ++i) {
        const Faturamento& f = fats[i];
        // The slip should carry the share of its own installment. If no billing row matches its
        // company and number, valorDoSlip stays empty and the slip receives the whole amount
        // further down.
        if (!slips.empty() && f.codEmpresa == slips.front().codEmpresa && f.numeroFat == slips.front().numeroFat)
            valorDoSlip = partes[i];
        // An empty amount counts as 0.
        const bool igual = f.pago == pago && f.dataPagto == data && f.valorPagto == partes[i] && f.historico == historico;
        // A row that already holds these values keeps its OBSERVACAO text and does not count as
        // written.
        if (igual) continue;
        db::ExecutarSql(principal_,
                 sql::kGravarFaturamento,
                 {pago, dataOuNulo(data), partes[i], historico.isEmpty() ? db::Value() : db::Value(historico),
                  kObsEditadoBaixa, f.idpk});
        escreveu = true;
    }
    if (slips.empty()) return true;

    const Boleto& b = slips.front();
    const Currency valorSlip = valorDoSlip.value_or(valorPagto);
    if (!(b.pago == pago && b.dataPagto == data && b.valorPagto == valorSlip)) {
        db::ExecutarSql(principal_, sql::kGravarBoleto,
                 {dataOuNulo(data), valorSlip, pago, b.idpk});
        escreveu = true;
    }
    // The online registration is closed only when the slip is written as paid.
    if (pago == "S") {
        db::Query q(&principal_);
        q.SQL().SetText(sql::kFecharRegistros);
        // The date is valid here: for a paid sale it is the grid's date or today. Date and amount
        // appear twice because the statement takes each of them in two places.
        const std::vector<db::Value> valores{QDateTime(data, QTime(0, 0)), valorSlip, QDateTime(data, QTime(0, 0)),
                                             valorSlip, b.codEmpresa, b.numeroFat};
        for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
        q.ExecSQL();
        // No affected row is not an error; it just means that no registration was changed.
        if (q.RowsAffected() > 0) escreveu = true;
    }
    return true;
}

// Runs all rows in one transaction with a savepoint per row, so a refused row is undone alone.
// Results are gathered in gravadas and alteradas and reach the copies only after the transaction
// has ended; if it throws, the copies still describe what was stored before.
ResultadoGravar TBaixaPedidos::Gravar(const std::function<void(int)>& depoisDaLinha)
{
    ResultadoGravar r;
    if (!tabela_.Active() || tabela_.IsEmpty()) return r;
    // An edit still open in the grid is posted first, so that the pass reads the values the user
    // sees.
    if (tabela_.State() == db::DatasetState::Edit || tabela_.State() == db::DatasetState::Insert) tabela_.Post();
    // Fetched once, so a pass that runs past midnight still gives all its rows the same payment
    // date.
    const QDate hoje = QDate::currentDate();
    const int recno = tabela_.RecNo();
    const db::ControlsDisabled quieta(tabela_);
    std::map<int, EstadoVenda> gravadas, alteradas;   // sale -> its rows as stored at the end of the pass
    // One grid row, the current one.
    const auto gravarAtual = [&] {
        const int numeroVenda = tabela_.FieldByName("NumeroVenda").AsInteger();
        const auto copia = retratos_.find(numeroVenda);
        // Only rows the load itself produced are written.
        if (copia == retratos_.end()) return;
        const ValoresLinha atual = valoresDaLinha();
        // Four reasons to write: an edit, an automatic payment, an adjustment or an applied
        // receipt. The automatic payment is listed because the load marked only one billing row,
        // and this pass brings the slip and the other installments along.
        const bool mudou = atual != copia->second.grade || copia->second.baixaAutomatica || copia->second.ajustada ||
                           recebimentos_.count(numeroVenda) > 0;
        if (!mudou) return;
        // The rows stay locked until the pass ends: nobody changes them between this check and the writes.
        const EstadoVenda agora = LerEstadoVenda(principal_, numeroVenda, true);
        const QString venda = QStringLiteral("Venda %1: ").arg(numeroVenda);
        // gravarLinha writes the rows of all customers when it cancels and of one customer
        // otherwise, so the comparison is told both the status and the customer.
        if (!copia->second.banco.Igual(agora, atual.pago == "C", tabela_.FieldByName("NumeroCli").AsInteger())) {
            r.puladas << venda + QStringLiteral("alterada em outro computador");
            alteradas[numeroVenda] = agora;
            return;
        }
        QString motivo;
        bool escreveu = false;
        // A refusal can come after some receipts were already taken. Going back to the savepoint
        // frees them again without losing the rows written earlier in the pass.
        principal_.ExecuteDirect(QStringLiteral("SAVEPOINT GRAVAR_LINHA"));
        if (!gravarLinha(hoje, motivo, escreveu)) {
            principal_.ExecuteDirect(QStringLiteral("ROLLBACK TO SAVEPOINT GRAVAR_LINHA"));
            r.puladas << venda + motivo;
            // Read before the savepoint, so it still describes the stored rows after the rollback.
            // The second pass uses it to put the grid row back.
            alteradas[numeroVenda] = agora;
            return;
        }
        principal_.ExecuteDirect(QStringLiteral("RELEASE SAVEPOINT GRAVAR_LINHA"));
        if (escreveu) ++r.gravadas;
        // Read inside the same transaction, so it contains the writes just made. It becomes the
        // copy that the next Gravar compares with.
        gravadas[numeroVenda] = LerEstadoVenda(principal_, numeroVenda, false);
    };
    db::EmTransacao(principal_, [&] {
        int linha = 0;
        for (tabela_.First(); !tabela_.Eof(); tabela_.Next()) {
            gravarAtual();
            // Called for skipped and unchanged rows as well, counting from 1, so the number can
            // serve as progress through the grid.
            if (depoisDaLinha) depoisDaLinha(++linha);
        }
    });
    // What was written is the new copy; a row changed elsewhere shows what is stored now.
    for (tabela_.First(); !tabela_.Eof(); tabela_.Next()) {
        const int numeroVenda = tabela_.FieldByName("NumeroVenda").AsInteger();
        // Rows in neither map were not touched and keep the copy they had.
        if (const auto g = gravadas.find(numeroVenda); g != gravadas.end()) {
            RetratoVenda& copia = retratos_[numeroVenda];
            copia.banco = g->second;
            copia.grade = valoresDaLinha();
            copia.baixaAutomatica = copia.ajustada = false;
        } else if (const auto a = alteradas.find(numeroVenda); a != alteradas.end()) {
            mostrarEstadoGravado(a->second);
        }
    }
    // The receipts now belong to the rows written; those of rows left as stored stay free.
    recebimentos_.clear();
    if (recno > 0) tabela_.SetRecNo(recno);
    // Comes last because rows put back to their stored state have new amounts but still their old
    // balance.
    Recalcular();
    return r;
}

// Changes the sale's total and spreads it over the billing rows of the current grid row's
// customer. An empty result means success, or that the grid has no row; otherwise the text is for
// the user. valorTotal is only checked for being filled in, the new amount comes from
// corrigirPara.
QString TBaixaPedidos::Ajustar(const QString& valorTotal, const QString& corrigirPara, const QString& motivo,
                               bool* alteradaEmOutroComputador)
{
    if (alteradaEmOutroComputador) *alteradaEmOutroComputador = false;
    if (valorTotal.isEmpty() || corrigirPara.trimmed().isEmpty() || motivo.trimmed().isEmpty())
        return QStringLiteral("É necessário preencher todos os campos!");
    const auto novo = regional::parseNumber(corrigirPara.trimmed());
    if (!novo) return regional::invalidNumberText(corrigirPara.trimmed());
    if (!tabela_.Active() || tabela_.IsEmpty()) return {};
    const Currency valor = novo->roundAbnt();
    const int numeroVenda = tabela_.FieldByName("NumeroVenda").AsInteger();
    const int numeroCli = tabela_.FieldByName("NumeroCli").AsInteger();
    const QDate hoje = QDate::currentDate();
    // Remembers what was written to each row, so that the copy can be brought up to date once the
    // transaction is over.
    std::vector<std::pair<int, Currency>> ajustadas;   // billing row -> amount written
    const auto copia = retratos_.find(numeroVenda);
    const bool cancelada = tabela_.FieldByName("Pago").AsString().trimmed().toUpper() == "C";
    std::optional<EstadoVenda> alterada;   // the rows as stored now, when they changed since the load

    db::EmTransacao(principal_, [&] {
        // As "Gravar": the rows are read with a lock and held until the
        // adjustment ends; changed elsewhere since the load or the last
        // write, nothing is written.
        if (copia != retratos_.end()) {
            EstadoVenda agora = LerEstadoVenda(principal_, numeroVenda, true);
            if (!copia->second.banco.Igual(agora, cancelada, numeroCli)) {
                alterada = std::move(agora);
                // Leaves the transaction before its first write. The filled alterada tells the
                // code below that the adjustment was refused.
                return;
            }
        }
        db::ExecutarSql(principal_, "UPDATE Vendas SET TOTALGERAL = :Par0 WHERE NUMEROVENDA = :Par1 AND NUMEROCLI = :Par2",
                 {valor, numeroVenda, numeroCli});
        db::Query q(&principal_);
        // Update first and insert only if nothing was hit: a second adjustment of the same sale
        // replaces the reason and date instead of adding a row.
        q.SQL().SetText("UPDATE VendasAjuste SET MOTIVOAJUSTE = :Par0, DATAAJUSTE = :Par1 WHERE NUMEROVENDA = :Par2");
        q.Params(0).AsString(motivo.left(54));
        q.Params(1).AsDate(hoje);
        q.Params(2).AsInteger(numeroVenda);
        q.ExecSQL();
        if (q.RowsAffected() == 0)
            db::ExecutarSql(principal_, "INSERT INTO VendasAjuste (NUMEROVENDA, MOTIVOAJUSTE, DATAAJUSTE) VALUES (:Par0, :Par1, :Par2)",
                     {numeroVenda, motivo.left(54), hoje});
        const std::vector<Faturamento> fats = faturamentos(principal_, numeroVenda, numeroCli);
        // A new total of 100.00 over three rows gives 33.33, 33.33 and 33.34. Each row gets its
        // share both as billed and as paid value. A sale without billing rows gives no parts, and
        // the loop does nothing.
        const std::vector<Currency> partes = DividirEmCentavos(valor, int(fats.size()));
        for (size_t i = 0; i < fats.size(); ++i) {
            db::ExecutarSql(principal_,
                     "UPDATE CtrlFaturamento SET VALORFAT = :Par0, VALORPAGTO = :Par1, OBSERVACAO = :Par2 WHERE IDPK = :Par3",
                     {partes[i], partes[i], kObsAjuste, fats[i].idpk});
            ajustadas.emplace_back(fats[i].idpk, partes[i]);
        }
    });
    if (alterada) {
        mostrarEstadoGravado(*alterada);
        Recalcular();
        // Returns to the sale by its number, so the user stays on the row that needs attention.
        tabela_.Locate("NumeroVenda", {numeroVenda});
        if (alteradaEmOutroComputador) *alteradaEmOutroComputador = true;
        return QStringLiteral("Venda %1: alterada em outro computador. Localize novamente antes de ajustar.")
            .arg(numeroVenda);
    }
    // The copy follows the rows the adjustment wrote, and "Gravar" writes the row.
    if (copia != retratos_.end()) {
        // Without this the next Gravar would find the new amounts in the database, take them for a
        // change made elsewhere and skip the sale.
        for (RetratoFaturamento& f : copia->second.banco.faturamentos)
            for (const auto& [idpk, parte] : ajustadas)
                if (f.idpk == idpk) f.valorPagto = parte;
        // Makes the next Gravar write the row even if its payment fields stay as they were.
        copia->second.ajustada = true;
    }

    tabela_.Edit();
    tabela_.FieldByName("ValorFat").AsCurrency(valor);
    tabela_.FieldByName("Ajustado").AsString("S");
    tabela_.FieldByName("MotivoAjuste").AsString(motivo.left(54));
    tabela_.FieldByName("DataAjuste").AsDate(hoje);
    tabela_.Post();
    Recalcular();
    tabela_.Locate("NumeroVenda", {numeroVenda});
    return {};
}

// Lists the receipts of the current row's customer, both end dates included. Used ones are listed
// too, with their BAIXADO value, so the caller can tell them apart. The table name is put into the
// text because SQL parameters stand for values, not for names.
std::vector<RecebimentoAvulso> TBaixaPedidos::RecebimentosAvulsos(const QDate& de, const QDate& ate)
{
    std::vector<RecebimentoAvulso> out;
    if (!tabela_.Active() || tabela_.IsEmpty()) return out;
    db::Query q(&principal_);
    q.SQL().SetText(QStringLiteral("SELECT ID, VALORRECEBIDO, DATARECEBIMENTO, OBSERVACAO, BAIXADO FROM %1 "
                                   "WHERE IDCLIENTE = :Par0 AND DATARECEBIMENTO BETWEEN :Par1 AND :Par2 ORDER BY ID")
                        .arg(kTabelaRecebimentos));
    q.Params(0).AsInteger(tabela_.FieldByName("NumeroCli").AsInteger());
    q.Params(1).AsDate(de);
    q.Params(2).AsDate(ate);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        out.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsCurrency(), q.Fields(2).AsDate(),
                       q.Fields(3).AsString(), q.Fields(4).AsString().trimmed()});
    return out;
}

// Adds a receipt to the current sale in the grid only; the database is not written until Gravar.
// Saldo and the totals are not recomputed here either.
QString TBaixaPedidos::AplicarRecebimento(const RecebimentoAvulso& r)
{
    if (!tabela_.Active() || tabela_.IsEmpty()) return {};
    const QString ja = QStringLiteral("Este recebimento já foi baixado!");
    // A receipt applied since the last save is still free in the database, so the pending lists of
    // all sales are searched first. Otherwise the same receipt could be added twice.
    for (const auto& [venda, ids] : recebimentos_)
        if (std::find(ids.begin(), ids.end(), r.id) != ids.end()) return ja;
    db::Query q(&principal_);
    q.SQL().SetText(QStringLiteral("SELECT VALORRECEBIDO, BAIXADO FROM %1 WHERE ID = :Par0").arg(kTabelaRecebimentos));
    q.Params(0).AsInteger(r.id);
    q.Open();
    // A receipt that no longer exists gets the same answer as a used one.
    if (q.Eof() || q.Fields(1).AsString().trimmed() == "S") return ja;
    // The amount comes from the database, not from the list entry passed in, which may be older.
    const Currency valor = q.Fields(0).AsCurrency();
    tabela_.Edit();
    // Added to what is already there: 50.00 in the grid and a receipt of 30.00 give 80.00.
    tabela_.FieldByName("ValorPagto").AsCurrency(tabela_.FieldByName("ValorPagto").AsCurrency() + valor);
    tabela_.Post();
    recebimentos_[tabela_.FieldByName("NumeroVenda").AsInteger()].push_back(r.id);
    return {};
}

// Prints the loaded grid rows to rd and returns an empty text on success. The loop moves the
// grid's cursor, so its position is saved before the try block and restored after success and
// failure alike.
QString TBaixaPedidos::Imprimir(OpcaoImpressao opcao, const QDate& de, const QDate& ate, bool porCliente,
                                ui::TextReport& rd)
{
    if (opcao == OpcaoImpressao::Nenhuma) return QStringLiteral("É necessário selecionar uma opção para impressão!");
    if (!tabela_.Active() || tabela_.IsEmpty())
        return QStringLiteral("É necessário selecionar um período e clicar em LOCALIZAR antes de gerar o relatório!");
    const QString legenda = opcao == OpcaoImpressao::Todos  ? QStringLiteral("Imprimir todos os valores")
                            : opcao == OpcaoImpressao::Pagos ? QStringLiteral("Imprimir valores pagos")
                                                             : QStringLiteral("Imprimir valores não pagos");
    const int recno = tabela_.RecNo();
    QString falha;
    try {
        rd.TamanhoQteLinhas = 70;
        rd.TamanhoQteColunas = 84;
        rd.FonteTamanhoPadrao = ui::TamanhoFonte::S10cpp;
        rd.UsaGerenciadorImpr = true;
        rd.OpcoesPreview.Preview = true;
        rd.OpcoesPreview.PaginaZebrada = false;
        rd.OpcoesPreview.Remalina = false;
        rd.Titulo = QStringLiteral("Listagem de Pedidos");
        rd.Abrir();
        const ui::Estilos c20 = ui::Estilo::comp20;
        // Looks up the customer of the row the cursor is on, so the answer changes as the loop
        // moves. The trade name is preferred and NOME fills in when it is blank; an unknown
        // customer gives an empty text.
        const auto cliente = [&]() {
            db::Query q(&principal_);
            q.SQL().SetText("SELECT FANTASIA, NOME FROM CadClientes WHERE CODCLIENTE = :Par0");
            q.Params(0).AsInteger(tabela_.FieldByName("NumeroCli").AsInteger());
            q.Open();
            if (q.Eof()) return QString();
            const QString fantasia = q.Fields(0).AsString().trimmed();
            return fantasia.isEmpty() ? q.Fields(1).AsString().trimmed() : fantasia;
        };
        int linha = 1;
        const auto cabecalho = [&] {
            rd.ImpF(1, 1, QStringLiteral("Listagem de Pedidos"), c20);
            rd.ImpF(2, 1, QStringLiteral("Período de %1 até %2").arg(regional::formatDate(de), regional::formatDate(ate)), c20);
            int l = 3;
            if (porCliente) rd.ImpF(l++, 1, QStringLiteral("Cliente ") + cliente(), c20);
            rd.ImpF(l++, 1, legenda, c20);
            rd.LinhaH(l++, 1, 84);
            const std::pair<int, const char*> titulos[] = {{1, "Dt Emissao"}, {11, "|"}, {12, "N° Venda"}, {20, "|"},
                                                           {21, "Vl Venda"},  {29, "|"}, {31, "Dt Pagto"}, {40, "|"},
                                                           {41, "Vl Pagto"},  {49, "|"}, {60, "Historico"}, {74, "|"},
                                                           {76, "Vendedor"}};
            for (const auto& [col, t] : titulos) rd.ImpF(l, col, QString::fromUtf8(t), c20);
            rd.LinhaH(++l, 1, 84);
            linha = l + 1;
        };
        cabecalho();
        // A row is never split: when its lines (three without the customer
        // tick) do not all fit, it starts a new page under the heading; the
        // closing rule and the totals move the same way.
        const int linhasLinha = porCliente ? 1 : 3;
        const auto caber = [&](int linhasNecessarias) {
            // Three lines starting at 68 end at 68 + 3 - 1 = 70 and still fit; starting at 69 they
            // would end at 71 and move to a new page.
            if (linha + linhasNecessarias - 1 <= 70) return;
            rd.Novapagina();
            cabecalho();
        };
        // Separate from totais_: these sums follow the chosen option. Pagos adds only to recebido
        // and NaoPagos only to aReceber, so the other total prints as zero.
        Currency recebido, aReceber;
        for (tabela_.First(); !tabela_.Eof(); tabela_.Next()) {
            // Lets the windows respond during a long listing.
            QCoreApplication::processEvents();
            const QString pago = tabela_.FieldByName("Pago").AsString().trimmed();
            const Currency vp = tabela_.FieldByName("ValorPagto").AsCurrency();
            const Currency saldo = tabela_.FieldByName("Saldo").AsCurrency();
            bool imprime = false;
            switch (opcao) {
            case OpcaoImpressao::Todos: imprime = true; recebido += vp; aReceber += saldo; break;
            case OpcaoImpressao::Pagos:
                // A sale marked as paid but with an amount of zero is not listed.
                imprime = pago == "S" && vp > Currency();
                if (imprime) recebido += vp;
                break;
            case OpcaoImpressao::NaoPagos:
                imprime = pago == "N" || pago.isEmpty();
                if (imprime) aReceber += saldo;
                break;
            case OpcaoImpressao::Nenhuma: break;
            }
            if (!imprime) continue;
            caber(linhasLinha);
            rd.ImpF(linha, 1, regional::formatDate(regional::emptyToNull(tabela_.FieldByName("Emissao").AsDate())), c20);
            rd.ImpF(linha, 11, "|", c20);
            rd.ImpD(linha, 20, tabela_.FieldByName("NumeroVenda").AsString(), c20);
            rd.ImpF(linha, 20, "|", c20);
            rd.ImpD(linha, 28, QString::fromStdString(tabela_.FieldByName("ValorFat").AsCurrency().format(2, false)), c20);
            rd.ImpF(linha, 29, "|", c20);
            rd.ImpF(linha, 30, regional::formatDate(regional::emptyToNull(tabela_.FieldByName("DataPagto").AsDate())), c20);
            rd.ImpF(linha, 40, "|", c20);
            rd.ImpD(linha, 48, QString::fromStdString(vp.format(2, false)), c20);
            rd.ImpF(linha, 49, "|", c20);
            rd.ImpF(linha, 50, tabela_.FieldByName("Historico").AsString(), c20);
            rd.ImpF(linha, 74, "|", c20);
            rd.ImpF(linha, 75, tabela_.FieldByName("Vendedor").AsString(), c20);
            ++linha;
            if (!porCliente) {
                rd.ImpF(linha++, 1, QStringLiteral("Cliente ") + cliente(), c20);
                rd.LinhaH(linha++, 1, 84);
            }
        }
        // Room for the closing rule and the two total lines together.
        caber(3);
        rd.LinhaH(linha, 1, 84);
        rd.ImpD(linha + 1, 80, QStringLiteral("Total Recebido: R$ ") + QString::fromStdString(recebido.format(2, true)), c20);
        rd.ImpD(linha + 2, 80, QStringLiteral("Total Receber: R$ ") + QString::fromStdString(aReceber.format(2, true)), c20);
        // A report that is no longer open is turned into an exception, so it takes the same way
        // out as other failures.
        if (!rd.EstaAberto()) throw std::runtime_error(rd.UltimoErro().toStdString());
        rd.Fechar();
    } catch (const std::exception&) {
        // The report is abandoned and the user gets a general message; the exception's own text is
        // not passed on.
        rd.Abortar();
        falha = kFalhaOperacao;
    }
    if (recno > 0) tabela_.SetRecNo(recno);
    return falha;
}

} // namespace orlavo::closing
