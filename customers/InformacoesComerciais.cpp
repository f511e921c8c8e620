/*
 * Loads one customer's CtrlFaturamento rows for a period into a cached query, totals them and
 * keeps a snapshot of four values of each row by IDPK. Gravar compares the rows, as edited in the
 * grid, with that snapshot and writes the differing ones, the current accounts and the audit lines
 * in one transaction. Abrir has to run first, since it fills the query, the snapshot and the
 * customer name used in the audit lines. After a commit the snapshot takes the stored values, so
 * another Gravar without edits writes nothing. The totals are computed in Abrir and do not follow
 * later edits.
 */
#include "customers/InformacoesComerciais.h"

#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "shell/Comum.h"

#include <QCoreApplication>
#include <stdexcept>
#include <vector>

namespace orlavo::clientes {

const QStringList HistoricosInfComerciais = {
    QStringLiteral("PAGO À VISTA"), QStringLiteral("PAGO ATRASADO"), QStringLiteral("PAGO EM CARTÓRIO"),
    QStringLiteral("NÃO PAGO"),     QStringLiteral("PROTESTADO"),    QStringLiteral("AGUARDANDO")};

namespace {

// The register's caption: the audit rows of this screen carry it.
const QString ModuloAuditoria = QStringLiteral("Cadastro de Clientes");

// NULL and blank text both become an empty string, so Gravar does not see a change between them;
// it writes an empty value back as NULL.
QString texto(const db::Field& f) { return f.IsNull() ? QString() : f.AsString().trimmed(); }

// A NULL and the regional empty date both become an invalid QDate, so they compare equal and are
// stored as NULL.
QDate data(const db::Field& f)
{
    if (f.IsNull()) return {};
    const QDate d = f.AsDate();
    return regional::isEmptyDate(d) ? QDate() : d;
}

// NULL stays apart from zero: a stored payment of 0,00 counts as 0,00 in the received total, while
// a missing one falls back to the invoice value.
std::optional<Currency> valor(const db::Field& f)
{
    if (f.IsNull()) return std::nullopt;
    return f.AsCurrency();
}

QString dinheiro(const Currency& v) { return QString::fromStdString(v.format(2, false)); }

// A document that more than one current-account row carries.
struct DocumentoRepetido : std::runtime_error {
    // Thrown inside the transaction so that the rows already updated are undone; it carries the
    // document, table and row count for the message.
    DocumentoRepetido(QString d, QString t, int n)
        : std::runtime_error("documento repetido"), documento(std::move(d)), tabela(std::move(t)), linhas(n)
    {
    }
    QString documento, tabela;
    int linhas;
};

// How many rows of the current account (or of its documents) carry the document.
int contar(db::Connection& c, bool documentos, const QString& documento)
{
    db::Query q(&c);
    if (documentos)
        q.SQL().Add(QStringLiteral("SELECT COUNT(*) FROM ContaCorrenteDoc WHERE NumDocumento = :Par0"));
    else
        q.SQL().Add(QStringLiteral("SELECT COUNT(*) FROM ContaCorrente WHERE NumDocumento = :Par0"));
    q.Params(0).AsString(documento);
    q.Open();
    // COUNT(*) yields one row even when nothing matches, so the field can be read without testing
    // for an empty result.
    return q.Fields(0).AsInteger();
}

} // namespace

QString TextoTotalRecebido(const Currency& v) { return QStringLiteral("Total Recebido: R$ ") + dinheiro(v); }
QString TextoTotalAReceber(const Currency& v) { return QStringLiteral("Total à Receber: R$ ") + dinheiro(v); }

// Any value other than empty and "N" counts as paid here, whereas Abrir adds to the received total
// just for "S".
bool LinhaPaga(const QString& pago)
{
    const QString p = pago.trimmed();
    return !p.isEmpty() && p != QStringLiteral("N");
}

InformacoesComerciais::InformacoesComerciais(db::Connection& principal, int codCliente)
    : conn_(principal), cod_(codCliente), faturas_(std::make_unique<db::Query>(&principal))
{
    faturas_->Name = QStringLiteral("Query1");
    // Grid edits wait for "Gravar", which stores them with their audit rows.
    faturas_->CachedUpdates = true;
}

InformacoesComerciais::~InformacoesComerciais() = default;

void InformacoesComerciais::Abrir(const QDate& de, const QDate& ate)
{
    db::Query c(&conn_);
    c.SQL().Add(QStringLiteral("SELECT Nome FROM CadClientes WHERE CodCliente = :Par0"));
    c.Params(0).AsInteger(cod_);
    c.Open();
    // A customer that is not found leaves the name empty; the billing rows are still loaded.
    nome_ = c.IsEmpty() ? QString() : texto(c.Fields(0));

    faturas_->Close();
    faturas_->SQL().Clear();
    faturas_->SQL().Add(QStringLiteral("SELECT * FROM CtrlFaturamento WHERE (NumeroCli) = :Par0 and (VencimentoFat) >= :Par1 "
                                       "and (VencimentoFat) <= :Par2"));
    faturas_->SQL().Add(QStringLiteral("Order By VencimentoFat"));
    faturas_->Params(0).AsInteger(cod_);
    faturas_->Params(1).AsDate(de);
    faturas_->Params(2).AsDate(ate);
    faturas_->Open();

    // Both are reset because Abrir can run again for another period; otherwise the old sums and
    // snapshot rows would remain.
    totais_ = {};
    originais_.clear();
    db::Query& f = *faturas_;
    for (f.First(); !f.Eof(); f.Next()) {
        QCoreApplication::processEvents();
        const QString pago = texto(f.FieldByName(QStringLiteral("PAGO")));
        const Currency valorFat = valor(f.FieldByName(QStringLiteral("VALORFAT"))).value_or(Currency());
        const auto valorPagto = valor(f.FieldByName(QStringLiteral("VALORPAGTO")));
        // With ValorFat 100,00 and ValorPagto 95,00, "S" adds 95,00 to the received total, or
        // 100,00 when ValorPagto is NULL; "N" or empty adds 100,00 to the total to receive. Other
        // values add to neither.
        if (pago == QStringLiteral("S"))
            totais_.recebido += valorPagto.value_or(valorFat);
        else if (pago.isEmpty() || pago == QStringLiteral("N"))
            totais_.aReceber += valorFat;
        // The values pass through the same helpers that Gravar uses, so a row nobody edited
        // compares equal there.
        originais_[f.FieldByName(QStringLiteral("IDPK")).AsInteger()] =
            Original{pago, texto(f.FieldByName(QStringLiteral("HISTORICO"))),
                     data(f.FieldByName(QStringLiteral("DATAPAGTO"))), valorPagto};
    }
    f.First();
}

bool InformacoesComerciais::Gravar()
{
    db::Query& f = *faturas_;
    // Before Abrir or after Fechar there are no rows to compare, which counts as success.
    if (!f.Active()) return true;
    f.Post();   // a pending grid edit

    struct Alteracao {
        int idpk;
        QString numeroFat, pago, historico;
        QDate dataPagto;
        std::optional<Currency> valorPagto;
    };
    // The changes are gathered before the transaction begins, so it spans the writes and not the
    // walk through the dataset.
    std::vector<Alteracao> alteracoes;
    // The walk below moves the dataset's current row, which the grid shows, so its position is
    // kept and restored afterwards.
    const int volta = f.RecNo();
    for (f.First(); !f.Eof(); f.Next()) {
        QCoreApplication::processEvents();
        Alteracao a{f.FieldByName(QStringLiteral("IDPK")).AsInteger(), texto(f.FieldByName(QStringLiteral("NUMEROFAT"))),
                    texto(f.FieldByName(QStringLiteral("PAGO"))), texto(f.FieldByName(QStringLiteral("HISTORICO"))),
                    data(f.FieldByName(QStringLiteral("DATAPAGTO"))), valor(f.FieldByName(QStringLiteral("VALORPAGTO")))};
        // A row whose IDPK is not in the snapshot counts as changed.
        const auto o = originais_.find(a.idpk);
        if (o != originais_.end() && o->second.pago == a.pago && o->second.historico == a.historico &&
            o->second.dataPagto == a.dataPagto && o->second.valorPagto == a.valorPagto)
            continue;
        alteracoes.push_back(std::move(a));
    }
    if (volta > 0) f.SetRecNo(volta);
    if (alteracoes.empty()) return true;

    const QString computador = shell::ObterNomeComputador().toUpper();
    try {
        db::EmTransacao(conn_, [&] {
            for (const Alteracao& a : alteracoes) {
                db::ExecutarSql(conn_, QStringLiteral("UPDATE CtrlFaturamento SET Pago = :Par0, DataPagto = :Par1, "
                                                      "ValorPagto = :Par2, Historico = :Par3 WHERE IDPK = :Par4"),
                                {a.pago.isEmpty() ? db::Value() : db::Value(a.pago),
                                 a.dataPagto.isValid() ? db::Value(a.dataPagto) : db::Value(),
                                 a.valorPagto ? db::Value(*a.valorPagto) : db::Value(),
                                 a.historico.isEmpty() ? db::Value() : db::Value(a.historico), a.idpk});
                // The current accounts are touched when both date and amount are present; with one
                // of them missing, the change stays in CtrlFaturamento and the audit line.
                if (a.dataPagto.isValid() && a.valorPagto) {
                    // The current accounts are matched on the document alone:
                    // with more than one row for it there is no telling which.
                    for (const bool documentos : {false, true})
                        if (const int n = contar(conn_, documentos, a.numeroFat); n > 1)
                            throw DocumentoRepetido(a.numeroFat,
                                                    documentos ? QStringLiteral("ContaCorrenteDoc")
                                                               : QStringLiteral("ContaCorrente"),
                                                    n);
                    // A count of 0 passes the check above, and the updates then match no row for
                    // that document.
                    db::ExecutarSql(conn_, QStringLiteral("UPDATE ContaCorrente SET DataVencto = :Par0, Credito = :Par1 "
                                                          "WHERE NumDocumento = :Par2"),
                                    {a.dataPagto, *a.valorPagto, a.numeroFat});
                    db::ExecutarSql(conn_, QStringLiteral("UPDATE ContaCorrenteDoc SET DataVencto = :Par0 "
                                                          "WHERE NumDocumento = :Par1"),
                                    {a.dataPagto, a.numeroFat});
                }
                // Written through the same connection inside the transaction, so a failure on a
                // later row also takes back the audit lines of the earlier ones.
                shell::GravarOpSistema(conn_, ModuloAuditoria,
                                       QStringLiteral("ALTEROU - INFORMAÇÕES COMERCIAIS ") + nome_ +
                                           QStringLiteral(" - FAT Nº ") + a.numeroFat,
                                       shell::UsuarioLogado, computador);
            }
        });
    } catch (const DocumentoRepetido& e) {
        // This handler has to stand before the std::exception one, which would otherwise catch the
        // derived type and show just its bare text.
        ShowMessage(QStringLiteral("O documento %1 está em %2 registros de %3! Nenhuma alteração foi gravada.")
                        .arg(e.documento)
                        .arg(e.linhas)
                        .arg(e.tabela));
        return false;
    } catch (const std::exception& e) {
        // The snapshot is left as it was on failure, so the next Gravar finds the same changes
        // again.
        messages().error(QString::fromUtf8(e.what()));
        return false;
    }
    // Stored: the grid's rows now hold what the database holds.
    for (const Alteracao& a : alteracoes)
        originais_[a.idpk] = Original{a.pago, a.historico, a.dataPagto, a.valorPagto};
    return true;
}

void InformacoesComerciais::Fechar()
{
    faturas_->Close();
}

} // namespace orlavo::clientes
