/*
 * Loads a contacts CSV into the import tables and later applies that batch to the customer
 * register and the collection queue. ImportarArquivo splits each line, takes the customer code
 * from the name and stores a row with a status; ProcessarLote picks up the rows of one LOTE by
 * that status, updates the customer and calls repararFila. The two classes share nothing in
 * memory: the batch identifier and the stored rows link them. Each does its row work in one
 * transaction and writes a failure to the batch row after rolling back, so that record is not
 * undone with the rest.
 */
#include "collection/messaging/ImportacaoContatosDigisac.h"

#include "db/Connection.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <stdexcept>

namespace orlavo::mensagens {

namespace {

// Values are bound by position: valores[0] goes to :Par0, valores[1] to :Par1, so the list must
// follow the numbering in the SQL. It starts no transaction of its own.
void executar(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores = {})
{
    db::Query q(&c);
    q.SQL().SetText(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
    q.ExecSQL();
}

// Reads the first column of the first row without testing for an empty result, so it is meant for
// SELECT COUNT(*), which returns one row even when nothing matches.
int contar(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores)
{
    db::Query q(&c);
    q.SQL().SetText(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
    q.Open();
    return q.Fields(0).AsInteger();
}

// Keeps ASCII digits and drops the rest: "(11) 98765-4321" becomes "11987654321".
QString digitos(const QString& t)
{
    QString d;
    for (const QChar c : t)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// A valid phone has more than 11 digits (country code, area code and number).
bool telefoneValido(const QString& formatado)
{
    // Counts characters, not digits, so callers pass text already reduced by digitos.
    // "5511987654321" has 13 and passes; "11987654321", without the country code, has 11 and
    // fails.
    return formatado.trimmed().size() > 11;
}

// A code of zero or less is stored as NULL, which ProcessarLote later recognises with isNull.
db::Value textoOuNulo(int codigo)
{
    return codigo > 0 ? db::Value(codigo) : db::Value();
}

// Counts of one import, written to the batch row at its end. Contacts skipped as already imported
// enter none of them, so the sum can be lower than QTDEREGISTROS.
struct Contagem {
    int importados = 0, erros = 0, semCliente = 0, semTelefone = 0;
};

} // namespace

// One pass over the line, with aspas telling whether a comma separates or belongs to the field.
// The text "Silva, Ana",55 gives the two fields Silva, Ana and 55.
QStringList SepararCamposCsv(const QString& linha)
{
    QStringList campos;
    QString atual;
    bool aspas = false;
    for (int i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (aspas) {
            if (c == '"') {
                // Looks one character ahead; the extra ++i consumes the second quote, which would
                // otherwise be taken as the closing one.
                if (i + 1 < linha.size() && linha[i + 1] == '"') {
                    atual += '"';
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                atual += c;
            }
        } else if (c == '"') {
            aspas = true;
        } else if (c == ',') {
            campos << atual.trimmed();
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last field has no comma after it and is added here. An empty line therefore gives one
    // empty field, which ImportarArquivo records as a line with too few columns.
    campos << atual.trimmed();
    return campos;
}

// "123 - Maria" gives code 123 and name "Maria": i stops after the digits, then moves past the
// separators. "Maria" gives code 0 and the whole name.
CodigoNome ExtrairCodigoNome(const QString& nomeContato)
{
    const QString t = nomeContato.trimmed();
    int i = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    CodigoNome r;
    bool ok = false;
    // toInt clears ok when the digits do not fit an int, as with 99999999999; the code is then 0
    // and the importer treats the contact as having none.
    const int codigo = i > 0 ? t.left(i).toInt(&ok) : 0;
    r.codigo = ok ? codigo : 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '-' || t[i] == '.' || t[i] == ':')) ++i;
    r.nome = t.mid(i).trimmed();
    return r;
}

QString IdentificadorLote(const QDateTime& momento)
{
    return momento.toString(QStringLiteral("yyyyMMddHHmmsszzz"));
}

// The arguments are checked and the file is read whole before the first database write, so a bad
// argument or an empty file leaves no batch row behind. Failure is reported by exception; the
// returned value is true.
bool TImportarContatosDigisac::ImportarArquivo(const QString& arquivo, int numeroLinha, QString& loteGerado)
{
    if (!QFileInfo(arquivo).isFile()) throw std::runtime_error(("Arquivo não encontrado: " + arquivo).toStdString());
    if (numeroLinha <= 0) throw std::runtime_error("Número da linha Digisac inválido.");
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(f.errorString().toStdString());
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    QStringList linhas;
    while (!in.atEnd()) linhas << in.readLine();
    if (linhas.size() < 2) throw std::runtime_error("Arquivo vazio ou sem dados para importação.");

    // Set before the first insert, so the caller knows the batch even when the import throws
    // later.
    loteGerado = IdentificadorLote(QDateTime::currentDateTime());
    const QString lote = loteGerado;
    // The batch row is committed on its own, before the lines.
    executar(conn_,
             "INSERT INTO CADCLIENTESIMPLOTE (LOTE, NOMEARQUIVO, QTDEREGISTROS, QTDEIMPORTADOS, QTDEERRO, QTDESEMCLIENTE, "
             "QTDESEMTELEFONE, DTHRINICIO, STATUS) VALUES (:Par0, :Par1, :Par2, 0, 0, 0, 0, CURRENT_TIMESTAMP, 'PROCESSANDO')",
             {lote, QFileInfo(arquivo).fileName(), int(linhas.size() - 1)});

    Contagem n;
    // Covers the contact rows; the batch row inserted above stays if they are rolled back.
    conn_.StartTransaction();
    try {
        for (int i = 1; i < linhas.size(); ++i) {
            QCoreApplication::processEvents();
            const QStringList c = SepararCamposCsv(linhas[i]);
            const int linhaArquivo = i + 1;
            // Columns 0 to 6 are read below. A shorter line gets an ERRO row of its own and the
            // import goes on; extra columns are ignored.
            if (c.size() < 7) {
                executar(conn_,
                         "INSERT INTO CADCLIENTESIMPWHASTAPP (LOTE, LINHAARQUIVO, NOMEORIGINAL, NOMETRATADO, DDI, TELEFONE, "
                         "TELEFONEFORMATADO, NUMEROLINHA, DEPARTAMENTOPADRAO, ATENDENTEPADRAO, TAGS, CRIADOEMORIGINAL, "
                         "STATUSIMPORTACAO, OBS, DTHRIMPORTACAO) VALUES (:Par0, :Par1, '', '', '', '', '', :Par2, '', '', '', "
                         "'', 'ERRO', 'Linha com quantidade de colunas inválida.', CURRENT_TIMESTAMP)",
                         {lote, linhaArquivo, numeroLinha});
                ++n.erros;
                continue;
            }
            const CodigoNome cn = ExtrairCodigoNome(c[0]);
            // Country code and phone are joined as digits: "+55" and "(11) 98765-4321" give
            // "5511987654321".
            const QString formatado = digitos(c[1]) + digitos(c[2]);
            QString status, obs;
            int* contador = &n.importados;   // counted once the row is stored
            // The code is tested before the phone, so a contact lacking both counts once, under
            // semCliente.
            if (cn.codigo <= 0) {
                status = "CODIGO_INVALIDO";
                obs = QStringLiteral("Não foi possível extrair o código do cliente do início do nome.");
                contador = &n.semCliente;
            } else if (!telefoneValido(formatado)) {
                status = "TELEFONE_INVALIDO";
                obs = QStringLiteral("Telefone inválido ou incompleto.");
                contador = &n.semTelefone;
            } else if (contar(conn_,
                              "SELECT COUNT(*) FROM CADCLIENTESIMPWHASTAPP WHERE CODCLIENTEEXTRAIDO = :Par0 AND "
                              "TELEFONEFORMATADO = :Par1",
                              {cn.codigo, formatado}) > 0) {
                // The count has no LOTE condition and runs on the same connection, so it finds the
                // contact in earlier batches and also earlier in this file.
                continue;   // already imported: not stored, not counted
            } else {
                status = "PENDENTE";
            }
            executar(conn_,
                     "INSERT INTO CADCLIENTESIMPWHASTAPP (LOTE, LINHAARQUIVO, NOMEORIGINAL, CODCLIENTEEXTRAIDO, NOMETRATADO, "
                     "DDI, TELEFONE, TELEFONEFORMATADO, NUMEROLINHA, DEPARTAMENTOPADRAO, ATENDENTEPADRAO, TAGS, "
                     "CRIADOEMORIGINAL, STATUSIMPORTACAO, OBS, DTHRIMPORTACAO) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, "
                     ":Par5, :Par6, :Par7, :Par8, :Par9, :Par10, :Par11, :Par12, :Par13, :Par14, CURRENT_TIMESTAMP)",
                     {lote, linhaArquivo, c[0], textoOuNulo(cn.codigo), cn.nome, c[1], c[2], formatado, numeroLinha, c[3],
                      c[4], c[5], c[6], status, obs});
            ++*contador;
        }
        // The rows are committed before the batch row says FINALIZADO.
        conn_.Commit();
        executar(conn_,
                 "UPDATE CADCLIENTESIMPLOTE SET QTDEIMPORTADOS = :Par0, QTDEERRO = :Par1, QTDESEMCLIENTE = :Par2, "
                 "QTDESEMTELEFONE = :Par3, DTHRFIM = CURRENT_TIMESTAMP, STATUS = 'FINALIZADO', "
                 "OBS = 'Importação concluída com sucesso.' WHERE LOTE = :Par4",
                 {n.importados, n.erros, n.semCliente, n.semTelefone, lote});
        return true;
    } catch (const std::exception& e) {
        // The exception can also come from the update after Commit, when no transaction is open.
        if (conn_.InTransaction()) conn_.Rollback();
        executar(conn_,
                 "UPDATE CADCLIENTESIMPLOTE SET QTDEIMPORTADOS = :Par0, QTDEERRO = :Par1, QTDESEMCLIENTE = :Par2, "
                 "QTDESEMTELEFONE = :Par3, DTHRFIM = CURRENT_TIMESTAMP, STATUS = 'ERRO', OBS = :Par4 WHERE LOTE = :Par5",
                 {n.importados, n.erros + 1, n.semCliente, n.semTelefone, QString::fromUtf8(e.what()).left(250), lote});
        throw;
    }
}

// Rows already processed carry another status and are not selected, so a second run does not
// repeat them; neither are the ERRO rows of the import. One failure undoes the whole batch.
ResultadoProcessamento TProcessarImportacaoContatosDigisac::ProcessarLote(const QString& lote)
{
    ResultadoProcessamento r;
    // codigo stays a db::Value so that NULL remains distinct from a number.
    struct Linha { int id = 0; db::Value codigo; QString telefone; };
    std::vector<Linha> linhas;
    {
        // The list is read into memory and the query released before the loop updates the same
        // table.
        db::Query q(&conn_);
        q.SQL().SetText("SELECT ID, CODCLIENTEEXTRAIDO, TELEFONEFORMATADO FROM CADCLIENTESIMPWHASTAPP WHERE LOTE = :Par0 "
                        "AND STATUSIMPORTACAO IN ('PENDENTE', 'TELEFONE_INVALIDO', 'CODIGO_INVALIDO') ORDER BY ID");
        q.Params(0).AsString(lote);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            linhas.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsValue(), q.Fields(2).AsString().trimmed()});
    }
    conn_.StartTransaction();
    try {
        int n = 0;
        for (const Linha& l : linhas) {
            if (++n % 20 == 0) QCoreApplication::processEvents();
            QString status, obs, nome;
            // Stays null unless the customer is found, so CODCLIENTEENCONTRADO is NULL for the
            // other outcomes.
            db::Value encontrado;
            // Rows stored as CODIGO_INVALIDO have a NULL code and end here; those stored as
            // TELEFONE_INVALIDO have a code and fail the next test.
            if (l.codigo.isNull()) {
                status = "CLIENTE_NAO_ENCONTRADO";
                obs = QStringLiteral("Código do cliente não informado na importação.");
            } else if (!telefoneValido(l.telefone)) {
                status = "SEM_TELEFONE";
                obs = QStringLiteral("Telefone não informado ou inválido.");
            } else {
                db::Query c(&conn_);
                c.SQL().SetText("SELECT NOME FROM CadClientes WHERE CODCLIENTE = :Par0");
                c.Params(0).SetValue(l.codigo);
                c.Open();
                if (c.IsEmpty()) {
                    status = "CLIENTE_NAO_ENCONTRADO";
                    obs = QStringLiteral("Cliente não localizado na tabela CADCLIENTES.");
                } else {
                    nome = c.Fields(0).AsString().trimmed();
                    const int codigo = int(l.codigo.toInt64());
                    executar(conn_, "UPDATE CadClientes SET WHATSAPP = :Par0 WHERE CODCLIENTE = :Par1", {l.telefone, codigo});
                    repararFila(codigo, l.telefone, r);
                    status = "IMPORTADO";
                    obs = QStringLiteral("Telefone e fila de cobrança ajustados com sucesso.");
                    encontrado = codigo;
                    ++r.importados;
                }
            }
            executar(conn_,
                     "UPDATE CADCLIENTESIMPWHASTAPP SET CODCLIENTEENCONTRADO = :Par0, NOMECLIENTEENCONTRADO = :Par1, "
                     "STATUSIMPORTACAO = :Par2, OBS = :Par3, DTHRPROCESSAMENTO = CURRENT_TIMESTAMP WHERE ID = :Par4",
                     {encontrado, nome.isEmpty() ? db::Value() : db::Value(nome), status, obs, l.id});
        }
        conn_.Commit();
    } catch (const std::exception& e) {
        if (conn_.InTransaction()) conn_.Rollback();
        const QString texto = QStringLiteral("Erro ao processar lote: ") + QString::fromUtf8(e.what());
        // The batch says it failed, with the counts its import reached.
        try {
            // Has its own try so that a second failure does not replace the original error, thrown
            // below.
            executar(conn_, "UPDATE CADCLIENTESIMPLOTE SET STATUS = 'ERRO', OBS = :Par0, DTHRFIM = CURRENT_TIMESTAMP "
                            "WHERE LOTE = :Par1",
                     {texto.left(250), lote});
        } catch (const std::exception&) {
        }
        throw std::runtime_error(texto.toStdString());
    }
    return r;
}

// Takes the customer's SEM_WHATSAPP rows one by one, with three outcomes: an open title is queued
// again, a settled one is deleted, an unknown one is kept and listed. Runs inside the transaction
// ProcessarLote opened.
void TProcessarImportacaoContatosDigisac::repararFila(int codCliente, const QString& telefone, ResultadoProcessamento& r)
{
    struct Fila { int id = 0; int venda = 0; QString titulo; };
    std::vector<Fila> fila;
    {
        db::Query q(&conn_);
        q.SQL().SetText("SELECT ID, NUMEROVENDA, NUMEROTITULO FROM WHATSAPPFILACOB WHERE CODCLIENTE = :Par0 AND "
                        "TRIM(STATUS) = 'SEM_WHATSAPP' ORDER BY ID");
        q.Params(0).AsInteger(codCliente);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            fila.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsString().trimmed()});
    }
    for (const Fila& f : fila) {
        // Sale for :Par0 and title for :Par1; :Par1 appears twice in some of the queries but takes
        // one value.
        const std::vector<db::Value> chave{f.venda, f.titulo};
        // One unpaid match in either table is enough. The second count runs just when the first
        // finds nothing.
        const bool aberto =
            contar(conn_,
                   "SELECT COUNT(*) FROM CtrlBoleto WHERE NUMEROVENDA = :Par0 AND (TRIM(NUMEROFAT) = :Par1 OR "
                   "TRIM(NOSSONUMERO) = :Par1) AND (PAGO = 'N' OR PAGO IS NULL)",
                   chave) > 0
            || contar(conn_,
                      "SELECT COUNT(*) FROM RetornoRemessa WHERE NUMEROVENDA = :Par0 AND TRIM(NOSSONUMERO) = :Par1 AND "
                      "DATAPAGTO IS NULL",
                      chave) > 0;
        if (aberto) {
            executar(conn_,
                     "UPDATE WHATSAPPFILACOB SET WHATSAPP = :Par0, NUMEROLINHA = 1, STATUS = 'PENDENTE', ERRO = NULL, "
                     "OBS = 'Registro reativado após importação de contato Digisac.', DTHRPROXENVIO = CURRENT_TIMESTAMP "
                     "WHERE ID = :Par1",
                     {telefone, f.id});
            ++r.reativados;
            continue;
        }
        // The same lookups without the payment condition. Since no match was open, a match here is
        // a settled title.
        const bool encontrado =
            contar(conn_,
                   "SELECT COUNT(*) FROM CtrlBoleto WHERE NUMEROVENDA = :Par0 AND (TRIM(NUMEROFAT) = :Par1 OR "
                   "TRIM(NOSSONUMERO) = :Par1)",
                   chave) > 0
            || contar(conn_, "SELECT COUNT(*) FROM RetornoRemessa WHERE NUMEROVENDA = :Par0 AND TRIM(NOSSONUMERO) = :Par1",
                      chave) > 0;
        if (encontrado) {
            // The title is paid: its collection message is no longer due.
            executar(conn_, "DELETE FROM WHATSAPPFILACOB WHERE ID = :Par0", {f.id});
            ++r.removidos;
        } else {
            r.naoEncontrados << QStringLiteral("%1/%2").arg(f.venda).arg(f.titulo);
        }
    }
}

} // namespace orlavo::mensagens
