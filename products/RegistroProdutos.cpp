/*
 * Deletes products and groups with fixed lists of DELETE statements, and exports the readjustment
 * list through libxlsxwriter. The functions share no state: each works on the connection its
 * caller passes in. Both deletions run wholly inside db::EmTransacao, so an exception from any
 * statement undoes the ones before it. Codes are trimmed before they are bound.
 */
#include "products/RegistroProdutos.h"

#include "db/ExecutarSql.h"
#include "db/Transacao.h"
#include "platform/Paths.h"
#include "products/GruposUnidades.h"
#include "products/ManutencaoProduto.h"

#include <QDir>
#include <QFileInfo>
#include <xlsxwriter.h>

namespace orlavo::produtos {

void ExcluirProduto(db::Connection& conn, const QString& grupo, const QString& codigo)
{
    // The values bind by position: Par0 is the group, Par1 the product. The same pair serves all
    // six statements, and CadProdutos comes last so that the product's own row goes after the rows
    // that depend on it.
    const std::vector<db::Value> chave = {grupo.trimmed(), codigo.trimmed()};
    db::EmTransacao(conn, [&] {
        for (const char* tabela : {"CadProdutosBaixaExtra", "CadProdutosItens", "CadProdutosLancTV",
                                   "CadProdutosFiscal", "CadProdutosComp", "CadProdutos"})
            db::ExecutarSql(conn, QStringLiteral("DELETE FROM %1 WHERE CodGrupo = :Par0 and CodProduto = :Par1")
                                      .arg(QString::fromLatin1(tabela)), chave);
    });
}

void ExcluirGrupo(db::Connection& conn, const QString& grupo, const std::function<void(int, int)>& progresso)
{
    const QString g = grupo.trimmed();
    db::EmTransacao(conn, [&] {
        db::Query q(&conn);
        q.SQL().Add("SELECT CODPRODUTO FROM CadProdutos WHERE CODGRUPO = :Par0");
        q.Params(0).AsString(g);
        q.Open();
        // The codes are copied out and the query closed before the first DELETE, so the loop never
        // walks a result set whose rows it is removing. The full list also gives `progresso` its
        // total.
        QStringList codigos;
        for (q.First(); !q.Eof(); q.Next())
            codigos << q.FieldByName("CODPRODUTO").AsString().trimmed();
        q.Close();
        int feitos = 0;
        for (const QString& c : codigos) {
            for (const char* tabela : {"CadProdutosFiscal", "CadProdutosComp", "CadProdutos"})
                db::ExecutarSql(conn, QStringLiteral("DELETE FROM %1 WHERE CodGrupo = :Par0 and CodProduto = :Par1")
                                          .arg(QString::fromLatin1(tabela)), {g, c});
            // Runs before the transaction ends, so a count already reported can still be rolled
            // back by a later failure. With three products it receives (1, 3), (2, 3) and (3, 3);
            // an empty group never calls it.
            if (progresso) progresso(++feitos, int(codigos.size()));
        }
        // Deleted by group alone, which also takes rows whose product code has no match in
        // CadProdutos. CadGrupos goes last.
        for (const char* tabela : {"CadProdutosBaixaExtra", "CadProdutosItens", "CadProdutosLancTV", "CadGrupos"})
            db::ExecutarSql(conn, QStringLiteral("DELETE FROM %1 WHERE CodGrupo = :Par0").arg(QString::fromLatin1(tabela)),
                            {g});
    });
}

QString ArquivoPlanilhaReajuste()
{
    return QDir(paths::under("XLS")).filePath(QStringLiteral("ListaReajuste.xlsx"));
}

bool GravarPlanilhaReajuste(db::Connection& conn, const QString& grupo, const QString& nomeGrupo,
                            const QString& arquivo)
{
    paths::ensureFolder(QFileInfo(arquivo).absolutePath());
    const QByteArray nome = QFile::encodeName(arquivo);
    // libxlsxwriter creates the file on disk only in workbook_close, so a folder that cannot be
    // written to shows up in the final return, not here.
    lxw_workbook* livro = workbook_new(nome.constData());
    if (!livro)
        return false;
    lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
    // Takes rows and columns counted from 1, as a spreadsheet shows them, and converts to the
    // library's count from 0: escrever(2, 1, t) fills cell A2.
    auto escrever = [&](int linha, int coluna, const QString& t) {
        worksheet_write_string(folha, lxw_row_t(linha - 1), lxw_col_t(coluna - 1), t.toUtf8().constData(), nullptr);
    };
    escrever(1, 2, QStringLiteral("Lista para Reajuste de Preços - Referente ao Grupo: ") + grupo.trimmed() + " - "
                       + nomeGrupo.trimmed());
    const QStringList titulos = {"Código do Grupo", "Cód. Produto", "Aliq. Desc. Venda", "Aliq. Out. Acres. Venda",
                                 "Aliq. IPI Venda", "Preço Atacado", "Preço Varejo"};
    // The widest text of each column in characters, starting from its caption; the long title in
    // row 1 is left out. "Preço Varejo" has 12 characters, so its column is at least 12 + 2 = 14
    // wide.
    std::vector<int> larguras(7, 0);
    for (int i = 0; i < titulos.size(); ++i) {
        escrever(2, i + 1, titulos[i]);
        larguras[size_t(i)] = int(titulos[i].size());
    }
    db::Query q(&conn);
    // `grupo` does not filter here; it only appears in the title. The LEFT JOIN keeps products
    // without a CadProdutosComp row, and for those TEMCOMP comes back null.
    q.SQL().Add("SELECT P.CODGRUPO, P.CODPRODUTO, C.IDPK AS TEMCOMP, C.ALIQUOTADESCREAJ, C.ALIQUOTAOACRESREAJ,"
                " C.ALIQUOTAIPIREAJ, C.MARKUPATACADO, C.MARKUPVAREJO FROM CadGrupos G"
                " JOIN CadProdutos P ON P.CODGRUPO = G.CODGRUPO"
                " LEFT JOIN CadProdutosComp C ON C.CODGRUPO = P.CODGRUPO AND C.CODPRODUTO = P.CODPRODUTO"
                " WHERE G.CODGRUPO <> :Par0 ORDER BY G.CODGRUPO, P.CODPRODUTO");
    q.Params(0).AsString(GrupoOculto);
    q.Open();
    int linha = 4;
    for (q.First(); !q.Eof(); q.Next(), ++linha) {
        QStringList valores = {q.FieldByName("CODGRUPO").AsString().trimmed(),
                               q.FieldByName("CODPRODUTO").AsString().trimmed()};
        // Without a complementary row only the two codes are written and columns 3 to 7 stay
        // blank.
        if (!q.FieldByName("TEMCOMP").IsNull())
            for (const char* c : {"ALIQUOTADESCREAJ", "ALIQUOTAOACRESREAJ", "ALIQUOTAIPIREAJ", "MARKUPATACADO",
                                  "MARKUPVAREJO"})
                valores << TextoLivre(q.FieldByName(c).AsValue());
        for (int i = 0; i < valores.size(); ++i) {
            escrever(linha, i + 1, valores[i]);
            larguras[size_t(i)] = std::max(larguras[size_t(i)], int(valores[i].size()));
        }
    }
    for (int i = 0; i < 7; ++i)
        worksheet_set_column(folha, lxw_col_t(i), lxw_col_t(i), larguras[size_t(i)] + 2, nullptr);
    return workbook_close(livro) == LXW_NO_ERROR;
}

} // namespace orlavo::produtos
