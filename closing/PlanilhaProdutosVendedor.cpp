/*
 * Writes a seller's product quantities to an .xlsx file with libxlsxwriter and copies such a file
 * to a folder on the server. GravarPlanilhaProdutosVendedor() returns the path written, which
 * CopiarPlanilhaServidor() takes as its source; the target folder comes from
 * CompartilhamentoDadosServidor() by way of PastaServidorUsuario(). Failures travel as empty
 * texts, and the copy answers false to an empty path, so the steps can be chained.
 */
#include "closing/PlanilhaProdutosVendedor.h"

#include "db/Value.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SafeFileName.h"
#include "shell/Comum.h"
#include "shell/ModuloDados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <xlsxwriter.h>

namespace orlavo::closing {

QString NomePlanilhaProdutosVendedor(const QString& vendedor, const QDate& dataSaida)
{
    // The slashes must go before the date enters a file name: 05/03/2024 becomes 05032024.
    const QString data = shell::RemoverPontuacao(dataSaida.toString(QStringLiteral("dd/MM/yyyy")));
    return paths::safeFileName(vendedor + QStringLiteral("_") + data + QStringLiteral(".xlsx"));
}

QString GravarPlanilhaProdutosVendedor(const PedidoRelatProdutosVendedor& p, const ResultadoProdutosVendedor& r,
                                       const QTime& agora, const QString& pasta)
{
    if (!paths::ensureFolder(pasta)) return {};
    const QString arquivo = paths::fileInFolder(pasta, NomePlanilhaProdutosVendedor(p.vendedor, p.dataSaida));
    if (arquivo.isEmpty()) return {};
    const QByteArray nome = QFile::encodeName(arquivo);
    lxw_workbook* livro = workbook_new(nome.constData());
    if (!livro) return {};
    lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
    // Column widths fitted to the longest text of each of the first three columns.
    std::array<int, 3> larguras{0, 0, 0};
    // Takes rows and columns counted from 1 and converts them to the library's count from 0, so
    // escrever(3, 1, ...) fills cell A3. The width counts QString characters, not UTF-8 bytes, so
    // accents do not widen a column.
    const auto escrever = [&](int linha, int coluna, const QString& texto) {
        worksheet_write_string(folha, lxw_row_t(linha - 1), lxw_col_t(coluna - 1), texto.toUtf8().constData(),
                               nullptr);
        larguras[size_t(coluna - 1)] = std::max(larguras[size_t(coluna - 1)], int(texto.size()));
    };
    escrever(1, 1, TRelatProdutosVendedor::Cabecalho(p, r, agora));
    escrever(3, 1, TRelatProdutosVendedor::Totais(r));
    escrever(4, 1, TextoMetaVendedor(p.diaVisita, r.totalKG));
    escrever(5, 1, kLinhaPlaca);
    int linha = 6;
    for (const ProdutoVendedor& pv : r.produtos) {
        // Every row, also those of no quantity left out of the printed list;
        // the quantity as a number cell, so that the sheet can sum it.
        const QString quantidade = db::Value(pv.quantidade).toString();
        // Column index 1 is B. This cell bypasses escrever(), so its width has to be recorded by
        // hand on the next line.
        worksheet_write_number(folha, lxw_row_t(linha - 1), 1, pv.quantidade.toDouble(), nullptr);
        larguras[1] = std::max(larguras[1], int(quantidade.size()));
        escrever(linha, 3, pv.descricao);
        ++linha;
    }
    for (int c = 0; c < 3; ++c)
        worksheet_set_column(folha, lxw_col_t(c), lxw_col_t(c), larguras[size_t(c)] + 2, nullptr);
    // The library writes the file on closing, so a full disk or a locked file shows up only here.
    if (workbook_close(livro) != LXW_NO_ERROR) return {};
    return arquivo;
}

QString PastaServidorUsuario(const QString& compartilhamento, const QString& usuario)
{
    const QString raiz = compartilhamento.trimmed();
    if (raiz.isEmpty()) return {};
    return paths::fileInFolder(paths::map(raiz) + QStringLiteral("/VESK80/XLS"), usuario);
}

bool CopiarPlanilhaServidor(const QString& arquivo, const QString& pastaDestino)
{
    if (arquivo.isEmpty() || pastaDestino.isEmpty() || !paths::ensureFolder(pastaDestino)) return false;
    const QString destino = QDir(pastaDestino).filePath(QFileInfo(arquivo).fileName());
    // QFile::copy() never overwrites, so an older copy has to be removed first; if that fails, the
    // old file stays.
    if (QFileInfo::exists(destino) && !QFile::remove(destino)) return false;
    return QFile::copy(arquivo, destino);
}

QString CompartilhamentoDadosServidor()
{
    const IniFile ini(shell::ArquivoConfiguracaoOrlavo());
    return ini.readString(QStringLiteral("Vesk"), QStringLiteral("CompartilhamentoDados")).trimmed();
}

} // namespace orlavo::closing
