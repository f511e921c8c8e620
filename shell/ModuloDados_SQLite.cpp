/*
 * Opens the local SQLite file and brings its tables to the layout described by the local::
 * functions. DataModuleCreate and Reconectar both connect and then run FDConnection1AfterConnect,
 * which creates tables, adds columns and builds indexes in that order, since the later steps name
 * tables and columns the earlier ones provide. The text of a statement goes into comandoAtual_
 * before it runs, so one handler at the end can show what failed. Finished work is skipped on the
 * next connection, so the run can be repeated.
 */
#include "shell/ModuloDados_SQLite.h"

#include "platform/Excecao.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "shell/Complementos.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLiteTabelas.h"

#include <QDir>
#include <QFileInfo>

namespace orlavo::shell {

QString CaminhoBancoLocal() { return paths::map("C:\\Orlavo\\TMP\\EmissorPedTVArqTMP.db3"); }

namespace {

QString textoErro(const std::exception& e)
{
    if (auto* d = dynamic_cast<const db::DbError*>(&e)) return d->message();
    if (auto* o = dynamic_cast<const orlavo::Exception*>(&e)) return o->message();
    return QString::fromUtf8(e.what());
}

// Ignores case, as SQLite does with column names. The result is zero-based, or -1 when absent:
// callers test >= 0 for "present" and > 0 for "present but not first".
int indiceColuna(const QStringList& colunas, const QString& nome)
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

} // namespace

TMD_SQLite::TMD_SQLite(QString caminho)
    : caminho_(caminho.isEmpty() ? CaminhoBancoLocal() : std::move(caminho))
{
    FDConnection1 = db::Connection::SQLite(caminho_);
    // FDConnection1 keeps ownership. It is declared ahead of the datasets in the class, and
    // members are destroyed in reverse order, so the connection outlives the datasets built on
    // this pointer.
    db::Connection* c = FDConnection1.get();

    auto query = [c](std::unique_ptr<db::Query>& q, const char* nome, const char* sql) {
        q = std::make_unique<db::Query>(c);
        q->Name = QString::fromLatin1(nome);
        if (*sql) q->SQL().SetText(QString::fromLatin1(sql));
    };
    query(Query1, "Query1", "");
    query(Query2, "Query2", "");
    query(Query3, "Query3", "");
    query(Query4, "Query4", "");
    query(Query5, "Query5", "");
    query(Query6, "Query6", "");
    query(QyListaProdEntregaApp, "QyListaProdEntregaApp", "select * from listaprodentregaapp");
    query(QyListaLancamentosPD, "QyListaLancamentosPD", "SELECT * from ListaLancamentosPD");
    query(QyListaItensPD, "QyListaItensPD", "select * from listaitenspd");
    query(QyReajusteProdutos, "QyReajusteProdutos", "select * from reajusteprodutos");
    query(QyListaNotasBoletosEmitidos, "QyListaNotasBoletosEmitidos", "SELECT * FROM ListaNotasBoletosEmitidos");
    query(QyRelatCliDebitos, "QyRelatCliDebitos", "select * from relatclidebitos");
    query(QyRelatCliDebitosSoma, "QyRelatCliDebitosSoma", "select * from relatclidebitossoma");
    query(QyRemessaUnificada, "QyRemessaUnificada", "select * from pagamentos");
    TbPagamentos = std::make_unique<db::Table>(c);
    TbPagamentos->Name = "TbPagamentos";
    TbPagamentos->TableName = "Pagamentos";

    // Grids show these memos' text itself.
    MostrarTextoMemo(*QyListaLancamentosPD, "Observacoes");
    MostrarTextoMemo(*QyListaLancamentosPD, "Observacoes1");
    MostrarTextoMemo(*QyListaProdEntregaApp, "Consignado");
}

TMD_SQLite::~TMD_SQLite()
{
    // The list type is spelled out because it mixes db::Query and db::Table pointers, from which
    // the loop could not deduce one element type.
    for (db::Dataset* d : std::initializer_list<db::Dataset*>{
             Query1.get(), Query2.get(), Query3.get(), Query4.get(), Query5.get(), Query6.get(),
             QyListaProdEntregaApp.get(), QyListaLancamentosPD.get(), QyListaItensPD.get(),
             QyReajusteProdutos.get(), QyListaNotasBoletosEmitidos.get(), QyRelatCliDebitos.get(),
             QyRelatCliDebitosSoma.get(), TbPagamentos.get(), QyRemessaUnificada.get()}) {
        try { d->Close(); } catch (...) {}
    }
}

void TMD_SQLite::DataModuleCreate()
{
    // The static hook, when set, replaces the download. The free function needs its shell:: prefix
    // because the member of the same name hides it. This step stands outside the try, so its
    // failures do not get the database message.
    if (BaixarComplementos) BaixarComplementos();
    else shell::BaixarComplementos();
    try {
        FDConnection1->Disconnect();
        const bool existia = QFileInfo::exists(caminho_);
        if (!existia) QDir().mkpath(QFileInfo(caminho_).absolutePath());
        FDConnection1->Connect();
        // A new file stores its text in UTF-16; the encoding is fixed before
        // the first table exists.
        if (!existia) FDConnection1->ExecuteDirect("PRAGMA encoding = 'UTF-16'");
    } catch (const std::exception& e) {
        throw orlavo::Exception("Erro de conexão com o banco de dados! " + caminho_ + " - " + textoErro(e));
    }
    // The result is not used: a failed migration has already been shown to the user, and the
    // connection stays open.
    FDConnection1AfterConnect();
}

void TMD_SQLite::Reconectar()
{
    FDConnection1->Disconnect();
    FDConnection1->Connect();
    FDConnection1AfterConnect();
}

void TMD_SQLite::Executar(const QString& sql)
{
    // Stored before running, so the text is already in place if ExecuteDirect throws.
    comandoAtual_ = sql;
    FDConnection1->ExecuteDirect(sql);
}

void TMD_SQLite::DescartarSeLayoutAntigo(const QString& tabela)
{
    // Older versions declared Situacao1 as a fixed CHAR; such a table is
    // dropped and created again in the current layout.
    db::Query q(FDConnection1.get());
    comandoAtual_ = "PRAGMA table_info(" + tabela + ")";
    q.SQL().SetText(comandoAtual_);
    // A table that does not exist yet gives no rows here, so nothing is dropped and the creation
    // that follows makes it.
    q.Open();
    bool obsoleta = false;
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName("name").AsString().compare("Situacao1", Qt::CaseInsensitive) != 0) continue;
        obsoleta = local::TipoSituacao1Obsoleto(q.FieldByName("type").AsString());
        break;
    }
    // Closed first, because SQLite can refuse DROP TABLE while a read statement is active on the
    // connection. The drop takes the table's rows with it.
    q.Close();
    if (obsoleta) Executar("DROP TABLE IF EXISTS " + tabela);
}

bool TMD_SQLite::ColunaDaChave(const QString& tabela, const QString& coluna)
{
    db::Query q(FDConnection1.get());
    comandoAtual_ = "PRAGMA table_info(" + tabela + ")";
    q.SQL().SetText(comandoAtual_);
    q.Open();
    bool chave = false;
    // pk is 0 outside the primary key and otherwise the column's 1-based place in it, so any
    // member of a composite key counts.
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("name").AsString().compare(coluna, Qt::CaseInsensitive) == 0)
            chave = q.FieldByName("pk").AsInteger() > 0;
    q.Close();
    if (chave)
        return true;
    // A column named by an index (a UNIQUE constraint among them) cannot be dropped either.
    db::Query indices(FDConnection1.get());
    comandoAtual_ = "PRAGMA index_list(" + tabela + ")";
    indices.SQL().SetText(comandoAtual_);
    indices.Open();
    QStringList nomes;
    for (indices.First(); !indices.Eof(); indices.Next())
        nomes << indices.FieldByName("name").AsString();
    indices.Close();
    for (const QString& indice : nomes) {
        db::Query info(FDConnection1.get());
        comandoAtual_ = "PRAGMA index_info(\"" + indice + "\")";
        info.SQL().SetText(comandoAtual_);
        info.Open();
        for (info.First(); !info.Eof(); info.Next())
            if (info.FieldByName("name").AsString().compare(coluna, Qt::CaseInsensitive) == 0)
                chave = true;
        info.Close();
    }
    return chave;
}

void TMD_SQLite::ReconstruirSemColuna(const QString& tabela, const QString& coluna)
{
    // The other columns keep their declared types and defaults.
    db::Query q(FDConnection1.get());
    comandoAtual_ = "PRAGMA table_info(" + tabela + ")";
    q.SQL().SetText(comandoAtual_);
    q.Open();
    QStringList definicoes, nomes;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString nome = q.FieldByName("name").AsString();
        if (nome.compare(coluna, Qt::CaseInsensitive) == 0)
            continue;
        // Only name, type and default are carried over, not key or NOT NULL marks. The default
        // comes back as SQL text with its quotes, so it is appended as it stands: Bonificado gives
        // "Bonificado" CHAR(1) DEFAULT 'N'.
        QString def = "\"" + nome + "\" " + q.FieldByName("type").AsString();
        if (!q.FieldByName("dflt_value").IsNull())
            def += " DEFAULT " + q.FieldByName("dflt_value").AsString();
        definicoes << def;
        nomes << "\"" + nome + "\"";
    }
    q.Close();
    const QString nova = tabela + "_Reconstruida";
    // SQLite runs table changes inside transactions too, so a failure in any step below brings
    // back the old table with its rows.
    FDConnection1->StartTransaction();
    try {
        Executar("DROP TABLE IF EXISTS " + nova);
        Executar("CREATE TABLE " + nova + " (" + definicoes.join(", ") + ")");
        // One list names both target and source columns, so values are matched by name and not by
        // position.
        Executar("INSERT INTO " + nova + " (" + nomes.join(", ") + ") SELECT " + nomes.join(", ") + " FROM " + tabela);
        // The old table's indexes go with it; those listed in IndicesLocais are built again later
        // in the same run.
        Executar("DROP TABLE " + tabela);
        Executar("ALTER TABLE " + nova + " RENAME TO " + tabela);
        FDConnection1->Commit();
    } catch (...) {
        // The failed statement may already have ended the transaction, and a rollback without one
        // could hide the first error.
        if (FDConnection1->InTransaction())
            FDConnection1->Rollback();
        throw;
    }
}

void TMD_SQLite::AdicionarColunas()
{
    for (const local::AdicoesTabela& t : local::Adicoes()) {
        comandoAtual_ = "PRAGMA table_info(" + t.tabela + ")";
        // Read once per table and then kept in step by hand, so later steps see earlier changes
        // without another query.
        QStringList colunas = FDConnection1->ColumnNames(t.tabela);
        for (const local::Adicao& a : t.passos) {
            if (a.tipo == local::Adicao::RemoverIDPK) {
                // With columns NumeroCli, IDPK the index is 1 and IDPK goes; in first place it is
                // 0 and stays; absent, it is -1 and the step does nothing.
                if (indiceColuna(colunas, "IDPK") > 0) {
                    // SQLite cannot drop a key column: such a table is built
                    // again without it, keeping its rows.
                    if (ColunaDaChave(t.tabela, "IDPK"))
                        ReconstruirSemColuna(t.tabela, "IDPK");
                    else
                        Executar("Alter Table " + t.tabela + " DROP IDPK");
                    colunas.removeAt(indiceColuna(colunas, "IDPK"));
                }
                continue;
            }
            if (indiceColuna(colunas, a.coluna.nome) >= 0) continue;
            // SQLite puts the new column last. Existing rows read its default, or NULL when the
            // type text gives none.
            Executar("Alter Table " + t.tabela + " ADD " + a.coluna.nome + " " + a.coluna.tipo);
            colunas << a.coluna.nome;
        }
    }
}

bool TMD_SQLite::FDConnection1AfterConnect()
{
    using local::ComandoCriacao;
    using local::Tabela;
    try {
        Executar(ComandoCriacao(Tabela("ListaProdEntregaApp")));
        // Tested before the creation, because IF NOT EXISTS would keep an outdated table as it is.
        DescartarSeLayoutAntigo("ListaLancamentos");
        Executar(ComandoCriacao(Tabela("ListaLancamentos")));
        DescartarSeLayoutAntigo("ListaLancamentosPD");
        Executar(ComandoCriacao(Tabela("ListaLancamentosPD")));
        for (const QString& nome : local::TabelasPasso5()) Executar(ComandoCriacao(Tabela(nome)));
        AdicionarColunas();
    } catch (const std::exception& e) {
        // Statements that finished earlier stay in effect, as no transaction spans the run. The
        // indexes are not attempted after such a failure.
        ShowMessage(comandoAtual_ + "\r\n\r\n" + textoErro(e) + "\r\n\r\n");
        return false;
    }
    // An index that cannot be built now (the file busy) does not stop the
    // start: it is reported and tried again at the next connection.
    for (const QString& indice : local::IndicesLocais()) {
        try {
            Executar(indice);
        } catch (const std::exception& e) {
            qWarning("%s: %s (tried again at the next start)", qPrintable(indice), qPrintable(textoErro(e)));
        }
    }
    // A failed index does not change this result.
    return true;
}

} // namespace orlavo::shell
