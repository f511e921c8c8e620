/*
 * Lists slips and their payments for a period and prepares chosen sales for a new slip. Listar
 * merges two tables of the main database into the local Pagamentos table, one line per sale, and
 * Linhas reads that table back for the totals and for GerarNovosBoletos. Editar changes only the
 * local copy, until Reemitir uses a line's mark and due date against the main database. The client
 * filter set by Localizar is shared state: it narrows what Linhas returns, and so also the totals
 * and the lines that are re-issued. Listar has to succeed first, as Linhas returns nothing before
 * that.
 */
#include "collection/RetornoRemessa.h"

#include "collection/RegistrosCobranca.h"
#include "collection/RemessaBaixaBoleto.h"
#include "collection/gateway/BaixaBoletoAPIWS.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "platform/Excecao.h"
#include "platform/Messages.h"
#include "shell/Comum.h"

#include <QStringBuilder>

namespace orlavo::cobranca {

namespace {

// A column the dataset does not have and a NULL both come back as an empty string, so callers
// cannot tell them apart.
QString Texto(db::Dataset& ds, const char* coluna)
{
    db::Field* f = ds.FindField(QString::fromLatin1(coluna));
    return (f == nullptr || f->IsNull()) ? QString() : f->AsString().trimmed();
}

// One source of the listing: its columns in the order both sources share
// (the eighth is the due date, the order of the whole set).
const char* const kSqlRetornos =
    "SELECT R.CODEMPRESA, R.NUMEROVENDA, V.NUMEROCLI, V.NOME, CAST(R.NOSSONUMERO AS VARCHAR(30)) AS NOSSONUMERO, "
    "CAST(B.NUMEROFAT AS VARCHAR(30)) AS NUMEROFAT, CAST(B.TIPOEMISSAO AS VARCHAR(8)) AS TIPOEMISSAO, "
    "R.VENCIMENTOFAT, R.VALORFAT, R.DATAPAGTO, V.SITUACAO, VV.VENDEDOR, "
    "CASE WHEN VV.NUMEROVENDA IS NULL THEN NULL ELSE V.DATASAIDA END AS DATASAIDA "
    "FROM RetornoRemessa R "
    "LEFT JOIN Vendas V ON V.NUMEROVENDA = R.NUMEROVENDA "
    "LEFT JOIN CtrlBoleto B ON B.NUMEROVENDA = R.NUMEROVENDA AND B.CODEMPRESA = R.CODEMPRESA "
    "AND B.VENCIMENTOFAT = R.VENCIMENTOFAT "
    "LEFT JOIN VendasVendedor VV ON VV.NUMEROVENDA = R.NUMEROVENDA "
    "WHERE R.VENCIMENTOFAT BETWEEN :DE AND :ATE";
// The second half of the UNION ALL: its thirteen columns must match kSqlRetornos in order and
// type, since Listar reads them by index. Both halves use the same parameter names, so each value
// is bound once. The departure date is given only when the sale has a VendasVendedor row.
const char* const kSqlBoletos =
    "SELECT B.CODEMPRESA, B.NUMEROVENDA, V.NUMEROCLI, V.NOME, CAST(B.NOSSONUMERO AS VARCHAR(30)), "
    "CAST(B.NUMEROFAT AS VARCHAR(30)), CAST(B.TIPOEMISSAO AS VARCHAR(8)), B.VENCIMENTOFAT, B.VALORFAT, "
    "B.DATAPAGTO, V.SITUACAO, VV.VENDEDOR, CASE WHEN VV.NUMEROVENDA IS NULL THEN NULL ELSE V.DATASAIDA END "
    "FROM CtrlBoleto B "
    "LEFT JOIN Vendas V ON V.NUMEROVENDA = B.NUMEROVENDA "
    "LEFT JOIN VendasVendedor VV ON VV.NUMEROVENDA = B.NUMEROVENDA "
    "WHERE B.VENCIMENTOFAT BETWEEN :DE AND :ATE";

// LINHA is SQLite's rowid, the key Editar uses to find the line again. The other names must match
// the ones LerLinha asks for.
const char* const kColunasLocais =
    "rowid AS LINHA, CodEmpresa, NumeroVenda, NumeroCli, Nome, NossoNumero, NumeroFat, VencimentoFat, ValorFat, "
    "DataPagto, Pago, Vendedor, DataSaida, TipoEmissao, RecriarBoleto, Rejeitado, Motivo";

LinhaPagamento LerLinha(db::Query& q)
{
    LinhaPagamento l;
    l.linha = q.FieldByName(QStringLiteral("LINHA")).AsLargeInt();
    l.codEmpresa = q.FieldByName(QStringLiteral("CodEmpresa")).AsInteger();
    l.numeroVenda = q.FieldByName(QStringLiteral("NumeroVenda")).AsInteger();
    l.numeroCli = int(q.FieldByName(QStringLiteral("NumeroCli")).AsLargeInt());
    l.nome = Texto(q, "Nome");
    l.nossoNumero = Texto(q, "NossoNumero");
    l.numeroFat = Texto(q, "NumeroFat");
    l.vencimentoFat = q.FieldByName(QStringLiteral("VencimentoFat")).AsDate();
    l.valorFat = q.FieldByName(QStringLiteral("ValorFat")).AsCurrency();
    l.dataPagto = q.FieldByName(QStringLiteral("DataPagto")).AsDate();
    l.pago = Texto(q, "Pago");
    l.vendedor = Texto(q, "Vendedor");
    l.dataSaida = q.FieldByName(QStringLiteral("DataSaida")).AsDate();
    l.tipoEmissao = Texto(q, "TipoEmissao");
    l.recriarBoleto = Texto(q, "RecriarBoleto");
    l.rejeitado = Texto(q, "Rejeitado");
    l.motivo = Texto(q, "Motivo");
    return l;
}

} // namespace

TRetornoRemessa::TRetornoRemessa(db::Connection& principal, db::Connection& vesk, db::Connection& local,
                                 TDARoBoleto& boleto)
    : principal_(principal), vesk_(vesk), local_(local), boleto_(boleto)
{
}

TRetornoRemessa::~TRetornoRemessa() = default;

// The first two entries are fixed texts that Listar recognises by comparison; the companies follow
// in whatever order the database returns them.
QStringList TRetornoRemessa::Empresas()
{
    QStringList r{kTodasEmpresas, kSeparadorEmpresas};
    db::Query q(&vesk_);
    q.SQL().Add(QStringLiteral("SELECT CODEMPRESA, RAZAOSOCIAL FROM CADEMPRESAS"));
    q.Open();
    // Listar takes the company code back out of this text as the field before the dash: "3-Loja
    // Azul" gives 3. The code must therefore stay first.
    for (q.First(); !q.Eof(); q.Next())
        r << Texto(q, "CODEMPRESA") + u'-' + Texto(q, "RAZAOSOCIAL");
    return r;
}

// Returns an empty string on success and a message for the user when the choice of company is not
// usable; a database failure is thrown. The previous listing stays in place when the choice is
// refused.
QString TRetornoRemessa::Listar(const QString& empresa, const QDate& de, const QDate& ate, FiltroPagamentos filtro)
{
    // The separator is not a choice, so picking it is ignored without a message and without
    // touching the listing.
    if (empresa == kSeparadorEmpresas)
        return {};
    if (empresa.trimmed().isEmpty())
        return QStringLiteral("É necessário selecionar a empresa!");
    try {
        const bool todas = empresa == kTodasEmpresas;
        int codEmpresa = 0;
        if (!todas) {
            bool ok = false;
            // A text whose first field is not a number, such as one typed by hand, gets the same
            // message as an empty choice.
            codEmpresa = shell::ExtrairCampo(1, QStringLiteral("-"), empresa).trimmed().toInt(&ok);
            if (!ok)
                return QStringLiteral("É necessário selecionar a empresa!");
        }
        // Both texts end inside their WHERE clause, so conditions can simply be appended. This has
        // to happen to each half before they are joined, or a condition would apply to the second
        // half only.
        QString retornos = QString::fromLatin1(kSqlRetornos);
        QString boletos = QString::fromLatin1(kSqlBoletos);
        if (!todas) {
            retornos += QStringLiteral(" AND R.CODEMPRESA = :EMPRESA");
            boletos += QStringLiteral(" AND B.CODEMPRESA = :EMPRESA");
        }
        // The sources record payment differently: RetornoRemessa by its payment date, CtrlBoleto
        // by the PAGO flag, where NULL and blanks count as unpaid like 'N'.
        if (filtro == FiltroPagamentos::ApenasPagos) {
            retornos += QStringLiteral(" AND R.DATAPAGTO IS NOT NULL");
            boletos += QStringLiteral(" AND B.PAGO = 'S'");
        } else if (filtro == FiltroPagamentos::ApenasNaoPagos) {
            retornos += QStringLiteral(" AND R.DATAPAGTO IS NULL");
            boletos += QStringLiteral(" AND COALESCE(TRIM(B.PAGO), '') IN ('N', '')");
        }
        db::Query q(&principal_);
        // A union is ordered by column position, here the due date. The loop below relies on this
        // order: the first row it meets for a sale is the one due earliest.
        q.SQL().Add(retornos + QStringLiteral(" UNION ALL ") + boletos + QStringLiteral(" ORDER BY 8"));
        q.ParamByName(QStringLiteral("DE")).AsDate(de);
        q.ParamByName(QStringLiteral("ATE")).AsDate(ate);
        if (!todas)
            q.ParamByName(QStringLiteral("EMPRESA")).AsInteger(codEmpresa);
        q.Open();

        // One query object serves all rows, closed and reopened with new parameters. If a document
        // has several '03' occurrences, the one with the lowest ID supplies the reason.
        db::Query rejeicao(&principal_);
        rejeicao.SQL().Add(QStringLiteral(
            "SELECT FIRST 1 DESCRICAOMOTIVO FROM RetornoBancario WHERE CODEMPRESA = :EMPRESA AND "
            "NUMERODOCUMENTO = :DOCUMENTO AND CODIGOOCORRENCIA = '03' ORDER BY ID"));
        // Emptying and refilling the table form one transaction, so a failure halfway does not
        // leave a partly filled listing.
        db::EmTransacao(local_, [&] {
            db::ExecutarSql(local_, QStringLiteral("DELETE FROM Pagamentos"));
            QSet<int> vendas;
            const int colunas = q.FieldCount();
            for (q.First(); !q.Eof(); q.Next()) {
                const auto campo = [&](int i) -> db::Field& { return q.Fields(i); };
                // Fields 0 to 12 are read by index below, so a result with fewer than thirteen
                // columns is not read at all.
                if (colunas < 13)
                    break;
                if (campo(10).AsString().trimmed() == u"PDC")
                    continue;
                const int venda = campo(1).AsInteger();
                // A sale may come from both sources or have several slips. With one due in May and
                // one in June only the May row is kept, so the totals count that sale once.
                if (vendas.contains(venda))
                    continue;
                vendas.insert(venda);
                // The sale is joined with LEFT JOIN, so a missing one shows as a NULL client
                // number. Client and name are then stored as NULL instead of zero and an empty
                // text.
                const bool temVenda = !campo(2).IsNull();
                const QString numeroFat = campo(5).AsString().trimmed();
                QString tipo = campo(6).AsString().trimmed();
                // A return row without a matching CtrlBoleto row has no issue type and is listed
                // as CNAB.
                if (tipo.isEmpty())
                    tipo = QStringLiteral("CNAB");
                QString motivo;
                bool rejeitado = false;
                // The rejection is looked up by document number, so a row without one cannot be
                // matched and counts as not rejected.
                if (!numeroFat.isEmpty()) {
                    rejeicao.Close();
                    rejeicao.ParamByName(QStringLiteral("EMPRESA")).AsInteger(campo(0).AsInteger());
                    rejeicao.ParamByName(QStringLiteral("DOCUMENTO")).AsString(numeroFat);
                    rejeicao.Open();
                    if (!rejeicao.IsEmpty()) {
                        // Kept apart from the reason, because a rejection may come with an empty
                        // description and must still be marked.
                        rejeitado = true;
                        motivo = rejeicao.Fields(0).AsString().trimmed().left(200);
                    }
                }
                // For both sources the stored Pago follows the payment date, not the PAGO flag
                // used in the filter above.
                const bool pago = !campo(9).IsNull();
                // RecriarBoleto is the literal 'N' between :Par12 and :Par13, so fifteen values
                // fill sixteen columns. No line is marked for re-issue until Editar sets it to S.
                db::ExecutarSql(
                    local_,
                    QStringLiteral("INSERT INTO Pagamentos (CodEmpresa, NumeroVenda, NumeroCli, Nome, NossoNumero, "
                                   "NumeroFat, VencimentoFat, ValorFat, DataPagto, Pago, Vendedor, DataSaida, "
                                   "TipoEmissao, RecriarBoleto, Rejeitado, Motivo) VALUES (:Par0, :Par1, :Par2, "
                                   ":Par3, :Par4, :Par5, :Par6, :Par7, :Par8, :Par9, :Par10, :Par11, :Par12, 'N', "
                                   ":Par13, :Par14)"),
                    {campo(0).AsInteger(), venda, temVenda ? db::Value(campo(2).AsInteger()) : db::Value(),
                     temVenda ? db::Value(campo(3).AsString().trimmed().left(54)) : db::Value(),
                     campo(4).AsString().trimmed(), numeroFat, campo(7).AsValue(), campo(8).AsCurrency(),
                     campo(9).AsValue(), pago ? QStringLiteral("S") : QStringLiteral("N"),
                     campo(11).IsNull() ? db::Value() : db::Value(campo(11).AsString().trimmed()),
                     campo(12).AsValue(), tipo, rejeitado ? db::Value(QStringLiteral("S")) : db::Value(),
                     rejeitado ? db::Value(motivo) : db::Value()});
            }
        });
        // Reached only once the table is filled. A client filter from the previous listing is
        // dropped, as that client may have no line in the new one.
        listado_ = true;
        filtroCliente_.reset();
        return {};
    } catch (const std::exception& e) {
        throw Exception(u"Erro ao gerar o relatório! \r\r\r" % MensagemDaExcecao(e));
    }
}

// Reads the table afresh on each call, so changes made by Editar show at once. Before the first
// successful Listar it returns nothing, even if Pagamentos still holds rows from earlier.
std::vector<LinhaPagamento> TRetornoRemessa::Linhas() const
{
    std::vector<LinhaPagamento> r;
    if (!listado_)
        return r;
    db::Query q(&local_);
    QString sql = QStringLiteral("SELECT %1 FROM Pagamentos").arg(QLatin1String(kColunasLocais));
    if (filtroCliente_)
        sql += QStringLiteral(" WHERE NumeroCli = :CLIENTE");
    // The rowid breaks ties between equal due dates, so lines keep their places from one reading
    // to the next.
    sql += QStringLiteral(" ORDER BY VencimentoFat, rowid");
    q.SQL().Add(sql);
    if (filtroCliente_)
        q.ParamByName(QStringLiteral("CLIENTE")).AsInteger(*filtroCliente_);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r.push_back(LerLinha(q));
    return r;
}

// Searches the whole listing, not just the lines now shown. When the client has no line the filter
// stays as it was, so a failed search does not empty the view.
bool TRetornoRemessa::Localizar(int numeroCli)
{
    if (!listado_)
        return false;
    db::Query q(&local_);
    q.SQL().Add(QStringLiteral("SELECT COUNT(*) FROM Pagamentos WHERE NumeroCli = :CLIENTE"));
    q.ParamByName(QStringLiteral("CLIENTE")).AsInteger(numeroCli);
    q.Open();
    if (q.Fields(0).AsInteger() == 0)
        return false;
    filtroCliente_ = numeroCli;
    return true;
}

// Nothing is queried here; the next call of Linhas returns all lines again.
void TRetornoRemessa::ListaCompleta() { filtroCliente_.reset(); }

// The filter only chooses which sums appear in the text. The lines come from Linhas as Listar
// stored them, so the caller should pass the same filter it listed with.
QString TRetornoRemessa::Totais(FiltroPagamentos filtro) const
{
    Currency pagas, naoPagas;
    const std::vector<LinhaPagamento> linhas = Linhas();
    // Any value other than S counts as unpaid. Lines of 100.00 with S and 50.00 with N give 2
    // lines, 100.00 paid and 50.00 unpaid.
    for (const LinhaPagamento& l : linhas)
        (l.pago == u"S" ? pagas : naoPagas) += l.valorFat;
    const QString n = QString::number(linhas.size());
    const QString p = QString::fromStdString(pagas.format(2));
    const QString np = QString::fromStdString(naoPagas.format(2));
    switch (filtro) {
    case FiltroPagamentos::ApenasPagos:
        return u"Quantidade de Clientes: " % n % u" | Faturas Pagas = R$ " % p % u"    ";
    case FiltroPagamentos::ApenasNaoPagos:
        return u"Quantidade de Clientes: " % n % u" | Faturas Não Pagas = R$ " % np % u"    ";
    case FiltroPagamentos::Todos: break;
    }
    return u"Quantidade de Clientes: " % n % u" | Faturas Pagas = R$ " % p % u" | Faturas Não Pagas = R$ " % np
           % u"    ";
}

// Accepts three columns and returns a message for any other column or for a bad value; an empty
// string means the change was stored. Only the local table changes: RecriarBoleto later selects
// the line, and VencimentoFat becomes the sale's new due date.
QString TRetornoRemessa::Editar(qint64 linha, const QString& coluna, const QString& texto)
{
    const QString t = texto.trimmed().toUpper();
    db::Value valor;
    if (coluna == u"RecriarBoleto") {
        if (t != u"S" && t != u"N")
            return QStringLiteral("Informe S ou N!");
        valor = t;
    } else if (coluna == u"NossoNumero") {
        valor = t.left(24);
    } else if (coluna == u"VencimentoFat") {
        // The format is strict: two-digit day and month and a four-digit year. A day that does not
        // exist, such as 31 February, is refused too.
        const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            return QStringLiteral("'%1' não é uma data válida!").arg(texto);
        valor = d;
    } else {
        return QStringLiteral("Esta coluna não pode ser alterada!");
    }
    // The column name is put into the SQL as text, since a name cannot be a parameter. The
    // comparisons above must stay exact, because they limit it to the three known names.
    db::ExecutarSql(local_, QStringLiteral("UPDATE Pagamentos SET %1 = :Par0 WHERE rowid = :Par1").arg(coluna),
                    {valor, static_cast<long long>(linha)});
    return {};
}

// A rejection outranks lateness, so a rejected line keeps its colour even when it is paid or long
// overdue.
QColor TRetornoRemessa::CorLinha(const LinhaPagamento& l, const QDate& hoje)
{
    if (!l.rejeitado.trimmed().isEmpty() || !l.motivo.trimmed().isEmpty())
        return QColor(220, 190, 255);
    if (l.pago != u"S" && l.vencimentoFat.isValid()) {
        // Positive once the due date has passed. The limits are tested from the highest down: 12
        // days late gives red, 5 gives orange, 4 gives yellow, and a slip due today stays white.
        const qint64 d = l.vencimentoFat.daysTo(hoje);
        if (d >= 10)
            return QColor(255, 120, 120);
        if (d >= 5)
            return QColor(255, 180, 80);
        if (d >= 1)
            return QColor(255, 255, 120);
    }
    return QColor(Qt::white);
}

QString TRetornoRemessa::MensagemRejeicao(const LinhaPagamento& l)
{
    return u"Boleto Rejeitado pelo Banco!\r\r\r" % l.motivo;
}

// The hook is optional. Reemitir calls this inside its transaction, so an exception thrown by the
// hook leaves through EmTransacao like a failed write.
void TRetornoRemessa::Gravou(const char* passo)
{
    if (AposGravar)
        AposGravar(QString::fromLatin1(passo));
}

// Works on a copy of the lines taken at the start, limited by the client filter if one is set.
// Each sale is handled on its own: a refusal is noted and the loop goes on, while an exception
// ends it and leaves the sales already done as they are.
ResultadoReemissao TRetornoRemessa::GerarNovosBoletos()
{
    ResultadoReemissao r;
    const std::vector<LinhaPagamento> linhas = Linhas();
    int feitos = 0;
    try {
        for (const LinhaPagamento& l : linhas) {
            // A paid line is passed over even when it is marked, so a settled sale does not get a
            // new slip.
            if (l.recriarBoleto != u"S" || l.pago == u"S")
                continue;
            if (Reemitir(l, r))
                ++r.reemitidas;
            if (AoProgredir)
                AoProgredir(++feitos, int(linhas.size()));
        }
    } catch (const std::exception& e) {
        throw Exception(u"Erro ao gerar boleto!\r\r\r" % MensagemDaExcecao(e));
    }
    return r;
}

// Clears a sale's old slips so that a new one can be issued; it creates no slip itself. The checks
// come first, then the online write-offs, then one transaction for the rest. False means a notice
// was given and that transaction was not started.
bool TRetornoRemessa::Reemitir(const LinhaPagamento& l, ResultadoReemissao& r)
{
    // Each notice is both kept in the result and shown at once.
    const auto avisar = [&](const QString& texto) {
        r.avisos << texto;
        ShowMessage(texto);
    };
    db::Query cliente(&principal_);
    cliente.SQL().Add(QStringLiteral("SELECT * FROM CadClientes WHERE CODCLIENTE = :CLIENTE"));
    cliente.ParamByName(QStringLiteral("CLIENTE")).AsInteger(l.numeroCli);
    cliente.Open();
    db::Query venda(&principal_);
    // Client and sale number must both match, so a line whose client no longer fits the sale is
    // treated as not found.
    venda.SQL().Add(QStringLiteral("SELECT * FROM Vendas WHERE NUMEROCLI = :CLIENTE AND NUMEROVENDA = :VENDA"));
    venda.ParamByName(QStringLiteral("CLIENTE")).AsInteger(l.numeroCli);
    venda.ParamByName(QStringLiteral("VENDA")).AsInteger(l.numeroVenda);
    venda.Open();
    if (venda.IsEmpty()) {
        // Nothing to re-issue: no sale is created or changed.
        avisar(QStringLiteral("A venda %1 do cliente %2 não foi encontrada: o boleto não foi gerado novamente.")
                   .arg(l.numeroVenda)
                   .arg(l.numeroCli));
        return false;
    }
    const int numeroVenda = venda.FieldByName(QStringLiteral("NUMEROVENDA")).AsInteger();

    // The old slip's write-off has not reached the bank yet: a second slip
    // now would leave the write-off merge unable to tell the slips apart.
    db::Query baixaPendente(&principal_);
    baixaPendente.SQL().Add(QStringLiteral("SELECT FIRST 1 ID FROM VendasArqTXTBaixaBoleto WHERE NUMEROVENDA = :VENDA "
                                           "AND BAIXADO = 'N'"));
    baixaPendente.ParamByName(QStringLiteral("VENDA")).AsInteger(numeroVenda);
    baixaPendente.Open();
    if (!baixaPendente.IsEmpty()) {
        avisar(QStringLiteral("O boleto anterior desta venda aguarda a remessa de baixa. Junte as remessas de baixa "
                              "antes de gerar outro boleto."));
        return false;
    }

    // The sale's slips in order of issue, each with its own company.
    struct Boleto {
        int idpk = 0, codEmpresa = 0;
        QString numeroFat, tipo;
        bool juntado = false;
    };
    // Copied out before anything is changed, because rows of CtrlBoleto are deleted while this
    // list is being worked through.
    std::vector<Boleto> boletos;
    {
        db::Query q(&principal_);
        q.SQL().Add(QStringLiteral("SELECT IDPK, CODEMPRESA, NUMEROFAT, TIPOEMISSAO, JUNTADO FROM CtrlBoleto "
                                   "WHERE NUMEROVENDA = :VENDA ORDER BY IDPK+0"));
        q.ParamByName(QStringLiteral("VENDA")).AsInteger(numeroVenda);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            boletos.push_back({q.FieldByName(QStringLiteral("IDPK")).AsInteger(),
                               q.FieldByName(QStringLiteral("CODEMPRESA")).AsInteger(), Texto(q, "NUMEROFAT"),
                               Texto(q, "TIPOEMISSAO").toUpper(), Texto(q, "JUNTADO") == u"S"});
    }
    // Loads the complete row of one slip, which the write-off routines need. The result is empty
    // when the row has gone since the list was read, and both loops then skip the slip.
    const auto linhaDoBoleto = [&](db::Query& fatura, int idpk) {
        fatura.Close();
        fatura.SQL().Clear();
        fatura.SQL().Add(QStringLiteral("SELECT * FROM CtrlBoleto WHERE IDPK = :IDPK"));
        fatura.ParamByName(QStringLiteral("IDPK")).AsInteger(idpk);
        fatura.Open();
    };
    // A company may have several configurations; after opening, the query stands on the one with
    // the lowest IDPK.
    const auto configuracao = [&](db::Query& config, int codEmpresa) {
        config.Close();
        config.SQL().Clear();
        config.SQL().Add(QStringLiteral("SELECT * FROM ConfigBoletos WHERE CODEMPRESA = :EMPRESA ORDER BY IDPK+0"));
        config.ParamByName(QStringLiteral("EMPRESA")).AsInteger(codEmpresa);
        config.Open();
    };

    // Online slips first, each on its own and outside any transaction: the
    // bank's acceptance cannot be undone, so its row goes at once. A refusal
    // leaves the sale as it is, with no write-off request for its other slips.
    for (const Boleto& b : boletos) {
        if (b.tipo != u"APIWS")
            continue;
        db::Query fatura(&principal_), config(&vesk_), qVesk(&vesk_), qCrm(&principal_);
        linhaDoBoleto(fatura, b.idpk);
        if (fatura.IsEmpty())
            continue;
        configuracao(config, b.codEmpresa);
        QString mensagem;
        // On a refusal, slips accepted earlier in this loop have already lost their rows. A later
        // attempt therefore continues with the remaining ones and does not ask the bank about
        // those again.
        if (!gateway::TBaixaBoletoAPIWS::BaixarBoleto(&boleto_, &cliente, &venda, fatura, config, qVesk, qCrm,
                                                      b.codEmpresa, mensagem)) {
            avisar(u"Não foi possível concluir a baixa do boleto via API/WS.\r\rFatura: " % b.numeroFat
                   % u"\rRetorno: " % mensagem);
            return false;
        }
        db::ExecutarSql(principal_, QStringLiteral("DELETE FROM CtrlBoleto WHERE IDPK = :Par0"), {b.idpk});
    }

    // The write-off requests, the deletions and the sale's new state belong together: if one step
    // throws, none of them should remain. The online slips removed above are not part of this.
    db::EmTransacao(principal_, [&] {
        // The remittance slips that reached the bank keep their rows and get
        // their write-off requests; the others stay for the new slip's merge.
        db::Query remessas(&principal_);
        // Has to be read before the DELETE further down, which removes the rows that show a text
        // was sent.
        remessas.SQL().Add(QStringLiteral(
            "SELECT COUNT(*) FROM VendasArqTXTBoleto WHERE NUMEROVENDA = :VENDA AND BAIXADO = 'S'"));
        remessas.ParamByName(QStringLiteral("VENDA")).AsInteger(numeroVenda);
        remessas.Open();
        const bool remessaEnviada = remessas.Fields(0).AsInteger() > 0;
        remessas.Close();
        db::Query gravador(&principal_), fatura(&principal_), empresa(&vesk_), config(&vesk_), espera(&principal_);
        for (const Boleto& b : boletos) {
            // Either sign is enough: a sent text speaks for all CNAB slips of the sale, JUNTADO
            // for the one slip. With no sent text and two slips, only the one with JUNTADO 'S'
            // gets a request.
            if (!EmissaoCnab(b.tipo) || !(remessaEnviada || b.juntado))
                continue;
            // Avoids a second request for a slip that already has one waiting.
            if (BaixaAguardando(espera, b.codEmpresa, b.numeroFat))
                continue;
            linhaDoBoleto(fatura, b.idpk);
            if (fatura.IsEmpty())
                continue;
            empresa.Close();
            empresa.SQL().Clear();
            empresa.SQL().Add(QStringLiteral("SELECT * FROM CADEMPRESAS WHERE CODEMPRESA = :EMPRESA"));
            empresa.ParamByName(QStringLiteral("EMPRESA")).AsInteger(b.codEmpresa);
            empresa.Open();
            configuracao(config, b.codEmpresa);
            // Thrown rather than skipped: going on would delete the old texts while the bank never
            // hears that this slip is to be written off.
            if (config.IsEmpty())
                throw Exception(QStringLiteral("Configuração de boletos não encontrada para a empresa %1.")
                                    .arg(b.codEmpresa));
            GerarRemessaBaixaBoleto(boleto_, cliente, venda, empresa, b.codEmpresa, gravador, config, fatura);
            Gravou("VendasArqTXTBaixaBoleto");
        }
        // Removes sent and unsent texts alike, so an old text that was still waiting can no longer
        // be merged.
        db::ExecutarSql(principal_, QStringLiteral("DELETE FROM VendasArqTXTBoleto WHERE NUMEROVENDA = :Par0"),
                        {numeroVenda});
        Gravou("VendasArqTXTBoleto");
        db::ExecutarSql(principal_, QStringLiteral("DELETE FROM VendasArqPDFBoleto WHERE NUMEROVENDA = :Par0"),
                        {numeroVenda});
        Gravou("VendasArqPDFBoleto");
        db::ExecutarSql(principal_, QStringLiteral("UPDATE Vendas SET SITUACAO = 'PDB' WHERE NUMEROVENDA = :Par0"),
                        {numeroVenda});
        Gravou("Vendas");
        // Takes the due date from the line, including a change made through Editar. A line without
        // a valid date clears the field to NULL.
        db::ExecutarSql(principal_,
                        QStringLiteral("UPDATE VendasFatura SET VENCIMENTOFAT1 = :Par0 WHERE NUMEROVENDA = :Par1"),
                        {l.vencimentoFat.isValid() ? db::Value(l.vencimentoFat) : db::Value(), numeroVenda});
        Gravou("VendasFatura");
    });
    // Reached only when the transaction went through, so the caller's count covers finished sales
    // only.
    return true;
}

} // namespace orlavo::cobranca
