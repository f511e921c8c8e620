/*
 * Reads, checks and stores fiscal rules, holding them as screen text until a write needs typed
 * values. carregar turns a row into that text, validar returns the message of the first check that
 * fails, and gravar converts the boxes and writes the row. The overlap query in regraSobreposta
 * serves both validar and the store, where it runs again after travarClassificacao and before the
 * write, all in one transaction. A store that collides with another transaction is recognised by
 * the database's message text and may be run again from the lock onwards.
 */
#include "orders/RegrasFiscaisST.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "platform/Regional.h"

#include <QRegularExpression>
#include <stdexcept>

namespace orlavo::fiscal {

namespace {

// The literal items below spell out this same separator, so codigoDoItem and indiceDoCodigo work
// only while both agree.
const QString Separador = QStringLiteral(" - ");
// End date that the overlap query uses for a rule without one. It is only compared with; the
// stored DATAFIM stays NULL.
const QDate FimAberto(9999, 12, 31);

// A typed date box: empty or only the mask's placeholders means nothing typed.
bool semData(const QString& texto)
{
    // "" and "__/__/____" give true. "01/__/____" gives false, so a half-typed date goes on to
    // lerData instead of passing as left blank.
    for (QChar ch : texto)
        if (ch != u' ' && ch != u'/' && ch != u'_')
            return false;
    return true;
}

// Callers test isValid() on the result; for the optional end date they ask semData first, so that
// a blank box is not taken for a bad date.
QDate lerData(const QString& texto) { return regional::parseDate(texto.trimmed()); }

db::Value textoOuNulo(const QString& texto)
{
    // Blank CST and CSOSN boxes are stored as NULL, not as empty text.
    const QString t = texto.trimmed();
    return t.isEmpty() ? db::Value() : db::Value(t);
}

// An empty box and "0" differ: the first stores NULL, the second a rate of zero. The name in
// `campo` appears in the error text.
db::Value taxaOuNulo(const QString& texto, const QString& campo)
{
    if (texto.trimmed().isEmpty())
        return db::Value();
    const auto v = lerTaxa(texto);
    if (!v)
        throw std::runtime_error(("Valor invalido no campo " + campo + ".").toStdString());
    return db::Value(*v);
}

// "5.102" and "5102" both give "5102". validar tests this form and gravarNaTransacao stores it, so
// the two must go on sharing it.
QString cfopLimpo(const QString& texto) { return texto.trimmed().remove(u'.'); }

db::Value indicadorOuNulo(const QString& codigo)
{
    // toInt() gives 0 for empty or non-numeric text, so these become NULL just as "0" does, while
    // "9" stays 9.
    const int n = codigo.trimmed().toInt();
    return n == 0 ? db::Value() : db::Value(n);
}

// Tries of a store that another workstation's store got in the way of.
constexpr int TentativasGravacao = 5;
// Raised by gravar when the last try collides too, or at once after a lock time-out.
const char* const MensagemConcorrencia =
    "Outra estacao gravou regras fiscais ao mesmo tempo e esta regra nao pode ser gravada. Tente gravar novamente.";

// Tells gravar what to do with a database error: pass it on unchanged, run the whole transaction
// again, or stop with MensagemConcorrencia.
enum class Choque { Nenhum, Repetir, Desistir };

// What the database said when another transaction held or had just written
// the same rows: a new ID taken meanwhile (the key), rules of the
// classification changed meanwhile (a conflict), or a lock held too long.
Choque choqueConcorrente(const QString& mensagem, bool novaRegra)
{
    // A key violation is worth another try only for a new rule, whose next try reads a new ID. An
    // update keeps its ID, so the same violation would come back.
    if (novaRegra && (mensagem.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY constraint"), Qt::CaseInsensitive)
                      || mensagem.contains(QLatin1String("duplicate value"), Qt::CaseInsensitive)))
        return Choque::Repetir;
    // This test comes before the time-out test, so a message that holds both a deadlock and a
    // time-out text leads to another try.
    if (mensagem.contains(QLatin1String("conflicts with concurrent update"), Qt::CaseInsensitive)
        || mensagem.contains(QLatin1String("deadlock"), Qt::CaseInsensitive)
        || mensagem.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive))
        return Choque::Repetir;
    // The store has already waited for the lock here, and trying again could repeat that wait on
    // each of the remaining tries.
    if (mensagem.contains(QLatin1String("lock time-out"), Qt::CaseInsensitive))
        return Choque::Desistir;
    return Choque::Nenhum;
}

// NULL becomes an empty box, which taxaOuNulo turns back into NULL. The text of a set rate must
// fit lerTaxa's pattern, without a thousands point, or a loaded rule could not be stored again
// unchanged.
QString taxaComoTexto(db::Field& f)
{
    return f.IsNull() ? QString() : QString::fromStdString(f.AsCurrency().format(4, false));
}

} // namespace

// The code NAO_APLICAVEL is also written out in validar, so renaming it here means changing it
// there.
QStringList itensSituacaoST()
{
    return {QStringLiteral("NAO_APLICAVEL - Sem ST na operacao"), QStringLiteral("SUBSTITUTO - Retem ST"),
            QStringLiteral("SUBSTITUIDO - ST retida anteriormente")};
}
// These codes must stay numeric: the store and the overlap query convert them with toInt().
QStringList itensRegimeTributario()
{
    return {QStringLiteral("1 - Simples Nacional"), QStringLiteral("2 - Simples Nacional excesso de sublimite"),
            QStringLiteral("3 - Regime normal")};
}
QStringList itensFinalidadeCompra()
{
    return {QStringLiteral("C - Consumo"), QStringLiteral("R - Revenda"), QStringLiteral("I - Industrializacao")};
}
QStringList itensOrigemOperacao()
{
    return {QStringLiteral("P - Producao propria"), QStringLiteral("T - Mercadoria de terceiros")};
}
// Code 0 is stored as NULL and comes back from carregar as "0"; the other codes are stored as
// numbers.
QStringList itensIndIEDest()
{
    return {QStringLiteral("0 - TODOS (REGRA GERAL)"), QStringLiteral("1 - CONTRIBUINTE DO ICMS"),
            QStringLiteral("2 - CONTRIBUINTE ISENTO DE IE"), QStringLiteral("9 - NAO CONTRIBUINTE DO ICMS")};
}

QString codigoDoItem(const QString& item)
{
    // The first separator counts, so a description may contain " - " itself: "1 - Simples
    // Nacional" gives "1", and "A - B - C" gives "A".
    const int p = item.indexOf(Separador);
    return p < 0 ? item : item.left(p);
}

int indiceDoCodigo(const QStringList& itens, const QString& codigo)
{
    // Without this test an empty code would match an empty item or one that begins with the
    // separator.
    if (codigo.isEmpty())
        return -1;
    // The separator is part of the prefix, so code "1" finds "1 - Simples Nacional" but not an
    // item such as "10 - X".
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i] == codigo || itens[i].startsWith(codigo + Separador))
            return i;
    return -1;
}

// Fields not set here keep their defaults: IndIEDest "0" makes the rule general and an empty
// DataFim leaves it open-ended. The list codes start empty, so validar refuses the rule until they
// are chosen.
EntradaRegraFiscal novaRegraFiscal(QDate hoje)
{
    EntradaRegraFiscal e;
    e.UFDestinatario = UFEmitenteRegras;
    e.DataInicio = regional::formatDate(hoje);
    e.Ativo = true;
    return e;
}

std::optional<Currency> lerTaxa(const QString& texto)
{
    // Accepts "18", "18,", ",5" and "-3,2"; refuses "", "18.5", "1.234,5" and "18%". A point is
    // refused outright, so it cannot be read as either a decimal or a thousands mark.
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    const QString t = texto.trimmed();
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    return Currency::parse(t.toStdString());
}

QList<int> CadastroRegrasFiscais::ids()
{
    db::Query q(conn_);
    q.SQL().Add("SELECT ID FROM REGRASFISCAISST ORDER BY ID");
    q.Open();
    QList<int> r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back(q.FieldByName("ID").AsInteger());
    return r;
}

QStringList CadastroRegrasFiscais::itensClassificacao()
{
    // The entry for no classification is fixed and stands first, outside the description order,
    // even when the table has no row for it.
    QStringList itens{SemClassificacaoST + QStringLiteral(" - Sem classificacao de ST")};
    db::Query q(conn_);
    q.SQL().Add("SELECT CODIGO, DESCRICAO FROM CLASSIFICACOESST");
    q.SQL().Add("WHERE ATIVO = 1");
    q.SQL().Add("ORDER BY DESCRICAO");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString codigo = q.FieldByName("CODIGO").AsString().trimmed();
        // A SEM_ST row in the table would otherwise show the entry a second time.
        if (codigo.compare(SemClassificacaoST, Qt::CaseInsensitive) == 0)
            continue;
        itens << codigo + Separador + q.FieldByName("DESCRICAO").AsString().trimmed();
    }
    return itens;
}

EntradaRegraFiscal CadastroRegrasFiscais::carregar(int id)
{
    db::Query q(conn_);
    q.SQL().Add("SELECT * FROM REGRASFISCAISST WHERE ID = :ID");
    q.ParamByName("ID").AsInteger(id);
    q.Open();
    if (q.IsEmpty())
        throw std::runtime_error("Registro fiscal nao encontrado.");
    EntradaRegraFiscal e;
    // Trimming removes any padding of fixed-width columns, which would keep a code from equalling
    // its list item.
    auto txt = [&](const char* c) { return q.FieldByName(c).AsString().trimmed(); };
    e.ClassificacaoST = txt("CLASSIFICACAOST");
    e.SituacaoST = txt("SITUACAOST");
    e.UFDestinatario = txt("UFDESTINATARIO");
    e.RegimeTributario = txt("REGIMETRIBUTARIO");
    e.FinalidadeCompra = txt("FINALIDADECOMPRA");
    e.OrigemOperacao = txt("ORIGEMOPERACAO");
    // NULL is the general rule and must come back as "0", the code that indiceDoCodigo finds in
    // the list.
    e.IndIEDest = q.FieldByName("INDIEDEST").IsNull() ? QStringLiteral("0") : txt("INDIEDEST");
    e.CST = txt("CST");
    e.CSOSN = txt("CSOSN");
    e.CFOP = txt("CFOP");
    e.AliquotaICMS = taxaComoTexto(q.FieldByName("ALIQUOTAICMS"));
    e.AliquotaICMSST = taxaComoTexto(q.FieldByName("ALIQUOTAICMSST"));
    e.IVA_ST = taxaComoTexto(q.FieldByName("IVA_ST"));
    e.AliquotaDeducaoST = taxaComoTexto(q.FieldByName("ALIQUOTADEDUCAOST"));
    e.CalcularICMSProprio = q.FieldByName("CALCULARICMSPROPRIO").AsInteger() == 1;
    e.PermiteCreditoSN = q.FieldByName("PERMITECREDITOSN").AsInteger() == 1;
    e.Ativo = q.FieldByName("ATIVO").AsInteger() == 1;
    e.DataInicio = regional::formatDate(q.FieldByName("DATAINICIO").AsDate());
    // The empty text is what semData reads as open-ended, so storing the rule again writes NULL
    // again.
    e.DataFim = q.FieldByName("DATAFIM").IsNull() ? QString() : regional::formatDate(q.FieldByName("DATAFIM").AsDate());
    return e;
}

// Writes nothing to the database. `idConflito` is set only on an overlap and keeps the caller's
// value otherwise. The overlap query comes last because it needs both dates already valid.
QString CadastroRegrasFiscais::validar(const EntradaRegraFiscal& e, std::optional<int> idAtual, int* idConflito)
{
    if (e.ClassificacaoST.isEmpty() || e.FinalidadeCompra.isEmpty() || e.OrigemOperacao.isEmpty()
        || e.SituacaoST.isEmpty() || e.RegimeTributario.isEmpty() || e.UFDestinatario.trimmed().isEmpty())
        return QStringLiteral("Preencha a identificacao da regra fiscal.");

    static const QRegularExpression quatroDigitos(QStringLiteral("^\\d{4}$"));
    if (!quatroDigitos.match(cfopLimpo(e.CFOP)).hasMatch())
        return QStringLiteral("Informe um CFOP valido com 4 digitos.");

    // The classification is compared without regard to case, the situation exactly as the list
    // spells it.
    if (e.ClassificacaoST.compare(SemClassificacaoST, Qt::CaseInsensitive) == 0
        && e.SituacaoST != u"NAO_APLICAVEL")
        return QStringLiteral("A regra SEM_ST deve ter situacao NAO_APLICAVEL.");

    const QDate inicio = lerData(e.DataInicio);
    if (!inicio.isValid())
        return QStringLiteral("Informe uma data de inicio de vigencia valida.");
    // A null `fim` means open-ended here and in the calls that receive it.
    QDate fim;
    if (!semData(e.DataFim)) {
        fim = lerData(e.DataFim);
        if (!fim.isValid())
            return QStringLiteral("Informe uma data de fim de vigencia valida.");
        // Equal dates pass: a rule may be valid for a single day.
        if (fim < inicio)
            return QStringLiteral("Fim da vigencia anterior ao inicio.");
    }

    if (const auto id = regraSobreposta(e, idAtual, inicio, fim)) {
        if (idConflito) *idConflito = *id;
        return mensagemSobreposicao(*id);
    }
    return {};
}

// Used before and during the store, so the user reads the same text whichever check finds the
// overlap.
QString CadastroRegrasFiscais::mensagemSobreposicao(int id)
{
    return QStringLiteral("Ja existe uma regra fiscal ativa com os mesmos criterios e vigencia sobreposta.")
        + QStringLiteral("\n\nRegra existente: ") + QString::number(id);
}

// Another active rule with the same criteria whose validity overlaps; the
// first by ID.
std::optional<int> CadastroRegrasFiscais::regraSobreposta(const EntradaRegraFiscal& e, std::optional<int> idAtual,
                                                          const QDate& inicio, const QDate& fim)
{
    db::Query q(conn_);
    q.SQL().Add("SELECT ID FROM REGRASFISCAISST");
    q.SQL().Add("WHERE ATIVO = 1");
    q.SQL().Add("AND CLASSIFICACAOST = :Par0");
    q.SQL().Add("AND UFEMITENTE = :Par1");
    q.SQL().Add("AND UFDESTINATARIO = :Par2");
    q.SQL().Add("AND FINALIDADECOMPRA = :Par3");
    q.SQL().Add("AND REGIMETRIBUTARIO = :Par4");
    q.SQL().Add("AND ORIGEMOPERACAO = :Par5");
    // Two periods overlap when each starts no later than the other ends; a shared day counts. For
    // a new rule from 10/01/2026 to 31/03/2026, a stored one from 01/01/2026 to 15/01/2026
    // conflicts (01/01 <= 31/03 and 15/01 >= 10/01), and one ending on 09/01/2026 does not.
    q.SQL().Add("AND DATAINICIO <= :Par6");
    q.SQL().Add("AND (DATAFIM IS NULL OR DATAFIM >= :Par7)");
    // Keeps the shown rule from conflicting with itself. A new rule passes 0, and numbering starts
    // at 1 on an empty table.
    q.SQL().Add("AND ID <> :Par8");
    // In SQL a comparison with NULL is never true, so a general rule needs IS NULL. :Par9 then
    // does not exist, which is why its binding below has the same condition. A general rule and
    // one for a given indicator do not conflict.
    const db::Value ind = indicadorOuNulo(e.IndIEDest);
    if (ind.isNull())
        q.SQL().Add("AND INDIEDEST IS NULL");
    else
        q.SQL().Add("AND INDIEDEST = :Par9");
    q.SQL().Add("ORDER BY ID");
    q.Params(0).AsString(e.ClassificacaoST);
    q.Params(1).AsString(UFEmitenteRegras);
    // Trimmed and upper-cased just as the write does it, so a typed "sp" is compared with the
    // stored "SP".
    q.Params(2).AsString(e.UFDestinatario.trimmed().toUpper());
    q.Params(3).AsString(e.FinalidadeCompra);
    q.Params(4).AsInteger(e.RegimeTributario.toInt());
    q.Params(5).AsString(e.OrigemOperacao);
    q.Params(6).AsDate(fim.isValid() ? fim : FimAberto);
    q.Params(7).AsDate(inicio);
    q.Params(8).AsInteger(idAtual.value_or(0));
    if (!ind.isNull())
        q.Params(9).SetValue(ind);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return q.FieldByName("ID").AsInteger();
}

// The CFOP, the required codes and the SEM_ST rule are checked only in validar, so callers must
// run it first. Dates and rates are converted and checked here, before the transaction opens.
int CadastroRegrasFiscais::gravar(const EntradaRegraFiscal& e, std::optional<int> idAtual)
{
    // Values first, so that a bad box fails before anything is written.
    const db::Value icms = taxaOuNulo(e.AliquotaICMS, QStringLiteral("ICMS"));
    const db::Value icmsST = taxaOuNulo(e.AliquotaICMSST, QStringLiteral("ICMS-ST"));
    const db::Value iva = taxaOuNulo(e.IVA_ST, QStringLiteral("IVA-ST"));
    const db::Value deducao = taxaOuNulo(e.AliquotaDeducaoST, QStringLiteral("Deducao ST"));
    if (semData(e.DataInicio))
        throw std::runtime_error("Informe inicio de vigencia.");
    const QDate inicio = lerData(e.DataInicio);
    if (!inicio.isValid())
        throw std::runtime_error("Data invalida: inicio de vigencia.");
    QDate fim;
    if (!semData(e.DataFim)) {
        fim = lerData(e.DataFim);
        if (!fim.isValid())
            throw std::runtime_error("Data invalida: fim de vigencia.");
        if (fim < inicio)
            throw std::runtime_error("Fim da vigencia anterior ao inicio.");
    }

    // The lock, the overlap check, the new ID and the write run in one
    // transaction, so that the check sees the table the row is written into.
    // When another workstation stored at the same moment (the same new ID, or
    // rules of the classification it held), the whole store is made again:
    // a fresh ID, and the check against what the other one stored.
    for (int tentativa = 1;; ++tentativa) {
        // Outside the try block: if the start itself fails, there is nothing of this store to roll
        // back.
        conn_->StartTransaction();
        try {
            const int id = gravarNaTransacao(e, idAtual, {icms, icmsST, iva, deducao}, inicio, fim);
            // Commit is inside the try block, so a conflict the database reports only at commit is
            // handled like one from the write.
            conn_->Commit();
            return id;
        } catch (const db::DbError& erro) {
            // The transaction must be closed before the next turn, which starts a new one; the
            // rollback also releases the rule locks.
            if (conn_->InTransaction())
                conn_->Rollback();
            const Choque c = choqueConcorrente(erro.message(), !idAtual);
            if (c == Choque::Nenhum)
                throw;
            // Tries 1 to 4 go round again after a Repetir; the fifth ends with the message.
            if (c == Choque::Desistir || tentativa == TentativasGravacao)
                throw std::runtime_error(MensagemConcorrencia);
        } catch (...) {
            // The overlap and missing-row errors of gravarNaTransacao come through here: trying
            // again would not help, so the message goes to the caller after the rollback.
            if (conn_->InTransaction())
                conn_->Rollback();
            throw;
        }
    }
}

// Locks every rule of the classification (and the shown rule, whatever its
// stored classification) until the transaction ends, so that no other
// workstation stores a rule of it between the overlap check and the write.
void CadastroRegrasFiscais::travarClassificacao(const QString& classificacao, std::optional<int> idAtual)
{
    db::Query q(conn_);
    q.SQL().Add("SELECT ID FROM REGRASFISCAISST");
    q.SQL().Add("WHERE CLASSIFICACAOST = :Par0 OR ID = :Par1");
    q.SQL().Add("WITH LOCK");
    q.Params(0).AsString(classificacao);
    q.Params(1).AsInteger(idAtual.value_or(0));
    q.Open();
}

// Expects the transaction that gravar opened and leaves commit and rollback to it. The lock must
// come before the overlap check, or a rule stored between the two would go unnoticed.
int CadastroRegrasFiscais::gravarNaTransacao(const EntradaRegraFiscal& e, std::optional<int> idAtual,
                                             const std::array<db::Value, 4>& taxas, const QDate& inicio,
                                             const QDate& fim)
{
    travarClassificacao(e.ClassificacaoST, idAtual);
    if (const auto conflito = regraSobreposta(e, idAtual, inicio, fim))
        throw std::runtime_error(mensagemSobreposicao(*conflito).toStdString());
    // The names follow the order in which gravar fills the array; changing one side alone would
    // put rates into the wrong columns without any error.
    const auto& [icms, icmsST, iva, deducao] = taxas;
    int id = 0;
    db::Query q(conn_);
    if (!idAtual) {
        db::Query novo(conn_);
        // An empty table gives 1. Two workstations can read the same number; the second insert
        // then breaks the key and gravar starts again.
        novo.SQL().Add("SELECT COALESCE(MAX(ID), 0) + 1 AS NOVOID FROM REGRASFISCAISST");
        novo.Open();
        id = novo.FieldByName("NOVOID").AsInteger();
        q.SQL().Add("INSERT INTO REGRASFISCAISST (CLASSIFICACAOST, UFEMITENTE, UFDESTINATARIO, FINALIDADECOMPRA,");
        q.SQL().Add("  REGIMETRIBUTARIO, SITUACAOST, ORIGEMOPERACAO, INDIEDEST, CST, CSOSN, CFOP, ALIQUOTAICMS,");
        q.SQL().Add("  ALIQUOTAICMSST, IVA_ST, ALIQUOTADEDUCAOST, DATAINICIO, DATAFIM, CALCULARICMSPROPRIO,");
        q.SQL().Add("  PERMITECREDITOSN, ATIVO, ID)");
        q.SQL().Add("VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6, :Par7, :Par8, :Par9, :Par10,");
        q.SQL().Add("  :Par11, :Par12, :Par13, :Par14, :Par15, :Par16, :Par17, :Par18, :Par19, :Par20)");
    } else {
        id = *idAtual;
        // Each parameter number stands for the same column as in the INSERT, with ID last, so one
        // set of bindings serves both. A new column has to be added to both statements and to the
        // bindings.
        q.SQL().Add("UPDATE REGRASFISCAISST SET CLASSIFICACAOST = :Par0, UFEMITENTE = :Par1,");
        q.SQL().Add("  UFDESTINATARIO = :Par2, FINALIDADECOMPRA = :Par3, REGIMETRIBUTARIO = :Par4,");
        q.SQL().Add("  SITUACAOST = :Par5, ORIGEMOPERACAO = :Par6, INDIEDEST = :Par7, CST = :Par8, CSOSN = :Par9,");
        q.SQL().Add("  CFOP = :Par10, ALIQUOTAICMS = :Par11, ALIQUOTAICMSST = :Par12, IVA_ST = :Par13,");
        q.SQL().Add("  ALIQUOTADEDUCAOST = :Par14, DATAINICIO = :Par15, DATAFIM = :Par16,");
        q.SQL().Add("  CALCULARICMSPROPRIO = :Par17, PERMITECREDITOSN = :Par18, ATIVO = :Par19");
        q.SQL().Add("WHERE ID = :Par20");
    }
    q.Params(0).AsString(e.ClassificacaoST);
    q.Params(1).AsString(UFEmitenteRegras);
    q.Params(2).AsString(e.UFDestinatario.trimmed().toUpper());
    q.Params(3).AsString(e.FinalidadeCompra);
    q.Params(4).AsInteger(e.RegimeTributario.toInt());
    q.Params(5).AsString(e.SituacaoST);
    q.Params(6).AsString(e.OrigemOperacao);
    q.Params(7).SetValue(indicadorOuNulo(e.IndIEDest));
    q.Params(8).SetValue(textoOuNulo(e.CST));
    q.Params(9).SetValue(textoOuNulo(e.CSOSN));
    q.Params(10).AsString(cfopLimpo(e.CFOP));
    q.Params(11).SetValue(icms);
    q.Params(12).SetValue(icmsST);
    q.Params(13).SetValue(iva);
    q.Params(14).SetValue(deducao);
    q.Params(15).AsDate(inicio);
    // NULL marks the open end that regraSobreposta looks for with DATAFIM IS NULL.
    if (fim.isValid()) q.Params(16).AsDate(fim); else q.Params(16).Clear();
    q.Params(17).AsInteger(e.CalcularICMSProprio ? 1 : 0);
    q.Params(18).AsInteger(e.PermiteCreditoSN ? 1 : 0);
    q.Params(19).AsInteger(e.Ativo ? 1 : 0);
    q.Params(20).AsInteger(id);
    q.ExecSQL();
    // An update that finds no row (the rule vanished meanwhile) stored nothing.
    if (q.RowsAffected() != 1)
        throw std::runtime_error("Registro fiscal nao encontrado.");
    return id;
}

// The row stays and can still be loaded, but regraSobreposta skips inactive rules, so its criteria
// and period become free for another rule.
void CadastroRegrasFiscais::desativar(int id)
{
    db::Query q(conn_);
    q.SQL().Add("UPDATE REGRASFISCAISST SET ATIVO = 0 WHERE ID = :ID");
    q.ParamByName("ID").AsInteger(id);
    q.ExecSQL();
}

} // namespace orlavo::fiscal
