/*
 * Keeps the IBGE municipality list in a local table and finds municipalities by name within a
 * state. The list is read from a resource file and written to the table when the row counts
 * differ. Stored names and searched names pass through the same normalisation, and the exact match
 * in SQL depends on that. A search triggers the load itself, so callers need no separate set-up
 * step.
 */
#include "customers/consultas/MunicipiosIBGE.h"

#include "db/Query.h"
#include "db/Transacao.h"
#include "platform/Excecao.h"

#include <QFile>

namespace orlavo::consultas {

namespace {

const char* const ArquivoLista = ":/consultas/MunicipiosIBGE.tsv";

int contar(db::Connection& c)
{
    db::Query q(&c);
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) AS N FROM MunicipiosIBGE"));
    q.Open();
    const int n = q.FieldByName("N").AsInteger();
    q.Close();
    return n;
}

} // namespace

// Decomposition splits an accented letter into its base letter and a mark, and the marks are
// dropped: "  São  João " becomes "SAO JOAO". Hyphens and apostrophes stay and must match. After a
// change here the stored NomeBusca values no longer fit until the table is refilled.
QString NomeBuscaMunicipio(const QString& nome)
{
    QString s;
    for (QChar c : nome.normalized(QString::NormalizationForm_D)) {
        const auto cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing)
            continue;
        s += c;
    }
    return s.simplified().toUpper();
}

QList<MunicipioIBGE> ListaMunicipiosArquivo()
{
    QFile f(QString::fromLatin1(ArquivoLista));
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Lista de municípios do IBGE não encontrada"));
    QList<MunicipioIBGE> lista;
    bool cabecalho = true;
    while (!f.atEnd()) {
        const QString linha = QString::fromUtf8(f.readLine()).trimmed();
        // The first line is dropped as the heading whatever it holds; blank lines are skipped
        // anywhere.
        if (cabecalho || linha.isEmpty()) {
            cabecalho = false;
            continue;
        }
        const QStringList p = linha.split(QLatin1Char('\t'));
        if (p.size() != 4) throw Exception(QStringLiteral("Lista de municípios do IBGE inválida: ") + linha);
        // The columns must come in the member order of MunicipioIBGE: state code, UF, municipality
        // code, name.
        lista.append({p[0].toInt(), p[1], p[2].toInt(), p[3]});
    }
    return lista;
}

int CarregarMunicipiosIBGE(db::Connection& local)
{
    const QList<MunicipioIBGE> lista = ListaMunicipiosArquivo();
    // The row count alone decides whether the table is refilled.
    if (contar(local) == lista.size())
        return int(lista.size());
    // Delete and inserts share a transaction, so other readers do not see a committed table that
    // is empty or half filled.
    db::EmTransacao(local, [&] {
        db::Query apagar(&local);
        apagar.SQL().SetText(QStringLiteral("DELETE FROM MunicipiosIBGE"));
        apagar.ExecSQL();
        db::Query q(&local);
        q.SQL().SetText(QStringLiteral("INSERT INTO MunicipiosIBGE (CodMunicipio, CodUF, UF, Nome, NomeBusca) "
                                       "VALUES (:CodMunicipio, :CodUF, :UF, :Nome, :NomeBusca)"));
        for (const MunicipioIBGE& m : lista) {
            q.ParamByName("CodMunicipio").AsInteger(m.CodMunicipio);
            q.ParamByName("CodUF").AsInteger(m.CodUF);
            q.ParamByName("UF").AsString(m.UF);
            q.ParamByName("Nome").AsString(m.Nome);
            q.ParamByName("NomeBusca").AsString(NomeBuscaMunicipio(m.Nome));
            q.ExecSQL();
        }
    });
    return contar(local);
}

QList<MunicipioIBGE> MunicipiosIBGELocal::BuscarPorNome(const QString& uf, const QString& nome)
{
    // Reads the resource file and counts the rows on every search, even when the table is already
    // filled.
    CarregarMunicipiosIBGE(local_);
    db::Query q(&local_);
    q.SQL().SetText(QStringLiteral("SELECT CodUF, UF, CodMunicipio, Nome FROM MunicipiosIBGE "
                                   "WHERE UF = :UF AND NomeBusca = :Nome ORDER BY CodMunicipio"));
    q.ParamByName("UF").AsString(uf.trimmed().toUpper());
    q.ParamByName("Nome").AsString(NomeBuscaMunicipio(nome));
    q.Open();
    QList<MunicipioIBGE> r;
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName("CodUF").AsInteger(), q.FieldByName("UF").AsString().trimmed(),
                  q.FieldByName("CodMunicipio").AsInteger(), q.FieldByName("Nome").AsString()});
    q.Close();
    return r;
}

} // namespace orlavo::consultas
