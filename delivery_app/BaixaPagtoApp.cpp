/*
 * Lists a customer's sales that still have an unpaid billing row in an in-memory table, then
 * writes one delivery's received amount off against the line the table stands on. The listing must
 * run first: the write-off takes the billing key and sale number from the current line and reads
 * the rest again from the database under lock. Listing also writes, adding billing rows and
 * filling in company codes, so both operations run in a transaction of their own that is rolled
 * back on failure. The overloads without a connection work on the data module's ZConnection1 and
 * TableTemp1.
 */
#include "delivery_app/BaixaPagtoApp.h"

#include "db/Query.h"
#include "delivery_app/ConsultasApp.h"
#include "orders/CriacaoFaturamento.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "shell/Comum.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"

#include <QDate>
#include <QDateTime>

namespace orlavo::entregas {

using shell::MD;

namespace {

// Inclusive: a sale issued on 01/01/2020 is listed, one of 31/12/2019 is not.
const QDate kPrimeiraEmissao(2020, 1, 1);

// Rounded to cents by ABNT NBR 5891.
Currency centavos(const Currency& v) { return v.roundAbnt(2); }

// Reads MD at each call, so the data module must exist before an overload without a connection is
// used.
db::Connection& principal() { return *MD->ZConnection1; }

void definirCampos(db::MemTable& t)
{
    using db::FieldType;
    // Closing and clearing come first, so fields left by an earlier use of the same table do not
    // mix with these.
    t.Close();
    t.ClearFieldDefs();
    t.AddFieldDef(QStringLiteral("NumeroVenda"), FieldType::Integer);
    t.AddFieldDef(QStringLiteral("NumeroCli"), FieldType::Integer);
    t.AddFieldDef(QStringLiteral("CodEmpresa"), FieldType::Integer);
    t.AddFieldDef(QStringLiteral("Emissao"), FieldType::Date);
    t.AddFieldDef(QStringLiteral("ValorFat"), FieldType::Decimal, 0, 4);
    t.AddFieldDef(QStringLiteral("Pago"), FieldType::Text, 1);
    t.AddFieldDef(QStringLiteral("DataPagto"), FieldType::Date);
    t.AddFieldDef(QStringLiteral("ValorPagto"), FieldType::Decimal, 0, 4);
    t.AddFieldDef(QStringLiteral("Saldo"), FieldType::Decimal, 0, 4);
    t.AddFieldDef(QStringLiteral("Liquidado"), FieldType::Text, 1);
    t.AddFieldDef(QStringLiteral("Historico"), FieldType::Text, 24);
    t.AddFieldDef(QStringLiteral("Vendedor"), FieldType::Text, 24);
    t.AddFieldDef(QStringLiteral("Ajustado"), FieldType::Text, 1);
    t.AddFieldDef(QStringLiteral("MotivoAjuste"), FieldType::Text, 54);
    t.AddFieldDef(QStringLiteral("DataAjuste"), FieldType::Date);
    // The billing row the line stands for: "OK" writes that row.
    t.AddFieldDef(QStringLiteral("IDPKFat"), FieldType::Integer);
    t.SetIndexFieldNames(QStringLiteral("NumeroVenda"));
    t.CreateDataSet();
}

// Runs inside the caller's transaction. Each sale passes through two steps: make sure it has a
// billing row, then look for its first unpaid one. A sale whose rows are all paid therefore gets
// neither a new row nor a line in the list.
void listar(db::Connection& c, int numeroCli, db::MemTable& t)
{
    db::Query vendas(&c);
    vendas.SQL().SetText(QStringLiteral(
        "SELECT NUMEROVENDA, DATAEMISSAO, TOTALGERAL FROM Vendas WHERE NUMEROCLI = :Par0 AND DATAEMISSAO >= :Par1 "
        "AND SITUACAO IN ('PD', 'PNF') AND TOTALGERAL > 0 ORDER BY NUMEROVENDA"));
    vendas.Params(0).AsInteger(numeroCli);
    vendas.Params(1).AsDate(kPrimeiraEmissao);
    vendas.Open();
    // Asked once before the loop, since the answer is handed to the claim of each sale.
    const bool comCriacao = pedidos::TemCriacaoFaturamento(c);
    for (vendas.First(); !vendas.Eof(); vendas.Next()) {
        const int venda = vendas.Fields(0).AsInteger();
        const Currency totalGeral = vendas.Fields(2).AsCurrency();
        // Under the claim on the sale: a settlement or another list counting
        // it at once does not give it a second row.
        pedidos::ComVendaReivindicada(c, venda, comCriacao, [&] {
            // The check looks for a billing row whatever its PAGO, so a sale already paid is not
            // billed again. It has to stay inside the claim together with the insert: checked
            // outside, two workstations could both find nothing and both insert.
            db::Query existe(&c);
            existe.SQL().SetText(QStringLiteral(
                "SELECT FIRST 1 1 FROM CtrlFaturamento WHERE NUMEROVENDA = :Par0 AND NUMEROCLI = :Par1"));
            existe.Params(0).AsInteger(venda);
            existe.Params(1).AsInteger(numeroCli);
            existe.Open();
            if (existe.IsEmpty())
                Executar(c, QStringLiteral("INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, PAGO, EMISSAO, VALORFAT, "
                                           "OBSERVACAO) VALUES (:Par0, :Par1, 'N', :Par2, :Par3, :Par4)"),
                         {venda, numeroCli, vendas.Fields(1).AsValue(), totalGeral,
                          QStringLiteral("1 - Registro inserido pelo CRM - ") + QString::fromLatin1(telas::kListaProdEntreguesAppForm1)});
        });

        // Read after the claim, so a row just inserted is found too. The lowest IDPK wins when
        // several are unpaid; adding 0 makes the order an expression, which keeps Firebird from
        // walking the key's index for it.
        db::Query fat(&c);
        fat.SQL().SetText(QStringLiteral(
            "SELECT FIRST 1 IDPK, EMISSAO, PAGO, DATAPAGTO, VALORPAGTO, HISTORICO, CODEMPRESA FROM CtrlFaturamento "
            "WHERE NUMEROVENDA = :Par0 AND NUMEROCLI = :Par1 AND PAGO = 'N' ORDER BY IDPK+0"));
        fat.Params(0).AsInteger(venda);
        fat.Params(1).AsInteger(numeroCli);
        fat.Open();
        if (fat.IsEmpty()) continue;

        // The bill shown is the sale's total, not the VALORFAT stored in the billing row.
        // BaixarPagamento compares the received amount with the stored one.
        const Currency valorFat = centavos(totalGeral);
        const Currency valorPagto = centavos(fat.Fields(4).AsCurrency());
        t.Append();
        t.FieldByName(QStringLiteral("NumeroVenda")).AsInteger(venda);
        t.FieldByName(QStringLiteral("NumeroCli")).AsInteger(numeroCli);
        t.FieldByName(QStringLiteral("Emissao")).SetValue(fat.Fields(1).AsValue());
        t.FieldByName(QStringLiteral("ValorFat")).AsCurrency(valorFat);
        t.FieldByName(QStringLiteral("Pago")).AsString(fat.Fields(2).AsString().trimmed());
        // An invalid date is not written, which leaves DataPagto unset on the new line.
        const QDate dataPagto = regional::emptyToNull(fat.Fields(3).AsDate());
        if (dataPagto.isValid()) t.FieldByName(QStringLiteral("DataPagto")).AsDate(dataPagto);
        t.FieldByName(QStringLiteral("ValorPagto")).AsCurrency(valorPagto);
        // Negative while money is owed: 30.00 paid on a bill of 100.00 gives -70.00.
        t.FieldByName(QStringLiteral("Saldo")).AsCurrency(valorPagto - valorFat);
        // Cut to the size given to the field in definirCampos; the seller and the adjustment
        // reason below follow the same rule, so a size changed there must change here.
        t.FieldByName(QStringLiteral("Historico")).AsString(fat.Fields(5).AsString().trimmed().left(24));
        // The key by which BaixarPagamento finds, locks and updates this same row.
        t.FieldByName(QStringLiteral("IDPKFat")).AsInteger(fat.Fields(0).AsInteger());

        db::Query vv(&c);
        vv.SQL().SetText(QStringLiteral(
            "SELECT FIRST 1 VENDEDOR, CODEMPRESA FROM VendasVendedor WHERE NUMEROVENDA = :Par0 ORDER BY IDPK+0"));
        vv.Params(0).AsInteger(venda);
        vv.Open();
        if (!vv.IsEmpty()) {
            t.FieldByName(QStringLiteral("Vendedor")).AsString(vv.Fields(0).AsString().trimmed().left(24));
            // A billing row without a company takes it from the sale's first seller row. One that
            // has a company is left alone, and so is its OBSERVACAO.
            if (fat.Fields(6).IsNull())
                Executar(c, QStringLiteral("UPDATE CtrlFaturamento SET CODEMPRESA = :Par0, OBSERVACAO = :Par1 "
                                           "WHERE IDPK = :Par2"),
                         {vv.Fields(1).AsValue(),
                          QStringLiteral("2 - Registro editado pelo CRM - ") + QString::fromLatin1(telas::kListaProdEntreguesAppForm1),
                          fat.Fields(0).AsInteger()});
        }

        db::Query aj(&c);
        aj.SQL().SetText(QStringLiteral(
            "SELECT FIRST 1 MOTIVOAJUSTE, DATAAJUSTE FROM VendasAjuste WHERE NUMEROVENDA = :Par0"));
        aj.Params(0).AsInteger(venda);
        aj.Open();
        // Without an adjustment the three fields stay unset; "S" is the only value Ajustado
        // receives.
        if (!aj.IsEmpty()) {
            t.FieldByName(QStringLiteral("Ajustado")).AsString(QStringLiteral("S"));
            t.FieldByName(QStringLiteral("MotivoAjuste")).AsString(aj.Fields(0).AsString().trimmed().left(54));
            t.FieldByName(QStringLiteral("DataAjuste")).SetValue(aj.Fields(1).AsValue());
        }
        t.Post();
    }
}

} // namespace

void LimparPagamentosPendentes() { LimparPagamentosPendentes(*MD->TableTemp1); }

void LimparPagamentosPendentes(db::MemTable& t)
{
    // Emptying is for an open table only; a closed one goes straight to losing its field
    // definitions.
    if (t.Active()) t.EmptyDataSet();
    t.Close();
    t.ClearFieldDefs();
}

int ListarPagamentosPendentes(int numeroCli) { return ListarPagamentosPendentes(principal(), *MD->TableTemp1, numeroCli); }

int ListarPagamentosPendentes(db::Connection& c, db::MemTable& t, int numeroCli)
{
    // Done before the transaction starts, so a failure in the table's layout leaves nothing to
    // roll back.
    definirCampos(t);
    c.StartTransaction();
    try {
        listar(c, numeroCli, t);
        c.Commit();
    } catch (...) {
        // The failure may come from the commit itself, hence the test that a transaction is still
        // open.
        if (c.InTransaction()) c.Rollback();
        // The lines read so far may point to billing rows that the rollback has just undone, so
        // the list is reset before the error goes on.
        LimparPagamentosPendentes(t);
        throw;
    }
    // Appending leaves the table on its last line; the write-off acts on the current one, so the
    // list is handed over standing on the first.
    t.First();
    return t.RecordCount();
}

bool TemBaixaPorEntrega() { return TemBaixaPorEntrega(principal()); }

bool TemBaixaPorEntrega(db::Connection& c)
{
    // The write-off relies on Firebird syntax such as WITH LOCK, so another driver answers false
    // without being asked for the table.
    return c.Kind() == db::DriverKind::Firebird && c.TableExists(kTabelaBaixaPorEntrega);
}

QString TextoSemTabelaDeBaixa()
{
    return QStringLiteral("A importação não pode ser feita: a tabela %1 não existe no banco de dados principal.")
        .arg(kTabelaBaixaPorEntrega);
}

bool EntregaJaBaixada(int numeroVendaEntrega) { return EntregaJaBaixada(principal(), numeroVendaEntrega); }

// A plain read without a lock: another workstation may record the delivery right after a false
// answer. BaixarPagamento therefore checks again inside its transaction.
bool EntregaJaBaixada(db::Connection& c, int numeroVendaEntrega)
{
    db::Query q(&c);
    q.SQL().SetText(QStringLiteral("SELECT FIRST 1 1 FROM BAIXAPAGTOAPP_ENTREGA WHERE NUMEROVENDA_ENTREGA = :Par0"));
    q.Params(0).AsInteger(numeroVendaEntrega);
    q.Open();
    return !q.IsEmpty();
}

ResultadoBaixa BaixarPagamento(const Currency& recebido, int numeroVendaEntrega)
{
    return BaixarPagamento(principal(), *MD->TableTemp1, recebido, numeroVendaEntrega);
}

// The refusals come first, before any transaction. Then the delivery is recorded, the billing row
// locked and judged, and the updates made, all under one commit. The list is changed only once the
// database outcome is settled.
ResultadoBaixa BaixarPagamento(db::Connection& c, db::MemTable& t, const Currency& recebido, int numeroVendaEntrega)
{
    // The one refusal that shows no message: there is no current line to write off.
    if (!t.Active() || t.IsEmpty()) return ResultadoBaixa::Recusada;
    if (recebido <= Currency()) {
        ShowMessage(QStringLiteral("Não há valor recebido para baixar neste pedido!"));
        return ResultadoBaixa::Recusada;
    }
    if (!TemBaixaPorEntrega(c)) {
        ShowMessage(TextoSemTabelaDeBaixa());
        return ResultadoBaixa::Recusada;
    }
    const int idpk = t.FieldByName(QStringLiteral("IDPKFat")).AsInteger();
    const int venda = t.FieldByName(QStringLiteral("NumeroVenda")).AsInteger();
    // Rolls back before showing the message, so no lock is held while the user reads it.
    const auto jaBaixada = [&] {
        if (c.InTransaction()) c.Rollback();
        ShowMessage(kEntregaJaBaixada);
        return ResultadoBaixa::EntregaJaBaixada;
    };

    // Declared outside the try because the result and the list's line depend on it after the
    // commit.
    bool pago = false;
    c.StartTransaction();
    try {
        // The delivery's amount is written off once: its row, read with a
        // lock, or the key another workstation's write-off took meanwhile.
        db::Query feita(&c);
        feita.SQL().SetText(QStringLiteral("SELECT NUMEROVENDA_BAIXADA FROM BAIXAPAGTOAPP_ENTREGA "
                                           "WHERE NUMEROVENDA_ENTREGA = :Par0 WITH LOCK"));
        feita.Params(0).AsInteger(numeroVendaEntrega);
        feita.Open();
        if (!feita.IsEmpty()) return jaBaixada();
        try {
            Executar(c, QStringLiteral("INSERT INTO BAIXAPAGTOAPP_ENTREGA (NUMEROVENDA_ENTREGA, NUMEROVENDA_BAIXADA, "
                                       "VALOR, DATAHORA, USUARIO) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4)"),
                     {numeroVendaEntrega, venda, recebido, QDateTime::currentDateTime(),
                      shell::UsuarioLogado.left(60)});
        } catch (const std::exception& e) {
            // The read above locks nothing when the row does not exist yet, so another workstation
            // can insert the same delivery in between. That conflict is answered like a row found;
            // other errors go to the outer handler.
            if (pedidos::ConflitoDeCriacao(e)) return jaBaixada();
            throw;
        }
        // The listed row, as stored now and held until the write-off ends.
        db::Query fat(&c);
        fat.SQL().SetText(QStringLiteral("SELECT VALORFAT, VENCIMENTOFAT, DATAPAGTO, PAGO FROM CtrlFaturamento "
                                         "WHERE IDPK = :Par0 WITH LOCK"));
        fat.Params(0).AsInteger(idpk);
        fat.Open();
        if (fat.IsEmpty() || fat.Fields(3).AsString().trimmed().toUpper() != QLatin1String("N")) {
            // Also undoes the delivery record inserted above, so the amount can still be written
            // off against another order.
            c.Rollback();
            ShowMessage(QStringLiteral("O pedido %1 já foi baixado em outro computador!").arg(venda));
            t.Delete();
            return ResultadoBaixa::JaBaixada;
        }
        // With a stored bill of 100.00, receiving 80.00 or 100.00 gives "S", while 120.00 gives
        // "N".
        pago = recebido <= fat.Fields(0).AsCurrency();
        const db::Value vencimento = fat.Fields(1).AsValue();
        // An unpaid outcome writes back the payment date already stored, so the update leaves it
        // as it was.
        const db::Value dataPagto = pago ? db::Value(QDate::currentDate()) : fat.Fields(2).AsValue();
        Executar(c, QStringLiteral("UPDATE CtrlFaturamento SET VALORPAGTO = :Par0, PAGO = :Par1, DATAPAGTO = :Par2, "
                                   "HISTORICO = :Par3, OBSERVACAO = :Par4 WHERE IDPK = :Par5"),
                 {recebido, pago ? QStringLiteral("S") : QStringLiteral("N"), dataPagto,
                  QStringLiteral("BAIXA AUTOMÁTICA"),
                  QStringLiteral("Registro editado pelo CRM - ") + QString::fromLatin1(telas::kListaProdEntrBaixaPagtoAppForm1), idpk});
        // Only a paid row flags the sale and reaches the slip. The slip is matched by sale and due
        // date, so a billing row without a due date skips it: an SQL comparison with null matches
        // nothing.
        if (pago) {
            Executar(c, QStringLiteral("UPDATE Vendas SET BAIXOUPAGTOAPP = 'S' WHERE NUMEROVENDA = :Par0"), {venda});
            // The slip row of the same installment takes the payment too.
            if (!vencimento.isNull())
                Executar(c, QStringLiteral("UPDATE CtrlBoleto SET DATAPAGTO = :Par0, VALORPAGTO = :Par1, PAGO = 'S' "
                                           "WHERE NUMEROVENDA = :Par2 AND VENCIMENTOFAT = :Par3"),
                         {dataPagto, recebido, venda, vencimento});
        }
        c.Commit();
    } catch (...) {
        // Takes the delivery record and the updates back together, so a retry does not find the
        // delivery already recorded.
        if (c.InTransaction()) c.Rollback();
        throw;
    }
    // The line stays listed with the values read when the list was built; the payment just written
    // shows after a new listing.
    if (!pago) return ResultadoBaixa::NaoPaga;
    t.Delete();
    return ResultadoBaixa::Paga;
}

} // namespace orlavo::entregas
