/*
 * Adds up what one seller's orders carry on a leaving date, prints it per product and writes it to
 * a spreadsheet. GerarRelatProdutosVendedor drives the run: VerificarPedidos confirms that there
 * are orders, Coletar builds the result, Imprimir lays it out, and the spreadsheet is written
 * after the report is closed. Sales and registers come from the principal connection, while the
 * local one holds the scratch lists. VerificarPedidos reloads and empties lists that belong to the
 * order entry, so the check is not a plain read.
 */
#include "closing/RelatProdutosVendedor.h"

#include "closing/PlanilhaProdutosVendedor.h"
#include "closing/ProdutosForaDaSoma.h"
#include "db/DbError.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "orders/EstoqueItensPedido.h"
#include "orders/ListasPedidos.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Regional.h"
#include "platform/ui/TextReport.h"
#include "shell/Comum.h"
#include "shell/DialogosComuns.h"
#include "shell/EsperaContagem.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>

namespace orlavo::closing {

namespace {

constexpr int kLinhas = 70;
constexpr int kColunas = 83;

// A quantity or weight as the general number format writes it: "12,5", "540".
QString numero(const Currency& v) { return db::Value(v).toString(); }

// Columns 1 to 9, before the rule at 10.
constexpr int kLarguraQtde = 9;

} // namespace

QString TextoMetaVendedor(const QString& diaVisita, const Currency& totalKG)
{
    // Trimmed and upper-cased first, so " sábado " is still a weekend. On other days a total equal
    // to the goal counts as met, since the test below is strictly less than.
    const QString dia = diaVisita.trimmed().toUpper();
    if (dia == QStringLiteral("SÁBADO") || dia == QStringLiteral("DOMINGO"))
        return QStringLiteral("Meta não computada aos finais de semana");
    return totalKG < kMetaDiariaVendedorKG ? QStringLiteral("Vendedor: Meta não batida")
                                           : QStringLiteral("Vendedor: Meta batida");
}

// Both connections are kept by reference and must outlive the object.
TRelatProdutosVendedor::TRelatProdutosVendedor(db::Connection& principal, db::Connection& local)
    : principal_(principal), local_(local)
{
}

// False has two meanings. With erroEstoque filled, giving the stock back failed and nothing was
// reloaded; with it untouched, the load of the orders did not succeed. The caller picks its
// message by that difference.
bool TRelatProdutosVendedor::VerificarPedidos(const PedidoRelatProdutosVendedor& p, QString* erroEstoque)
{
    // The lists are the order entry's: the stock its lines took goes back
    // before they are reloaded.
    if (QString erro; !pedidos::DevolverEstoqueLinhas(local_, principal_, pedidos::PedidosGravadosDaTela(), &erro)) {
        if (erroEstoque) *erroEstoque = erro;
        return false;
    }
    pedidos::ContextoCarga ctx;
    ctx.principal = &principal_;
    ctx.local = &local_;
    ctx.codEmpresaLista = 0;   // only whether the orders have items matters here
    const pedidos::ResultadoCarga r =
        pedidos::CarregarPedidosClientesVendedor(ctx, p.chaveLista, 0, true, p.dataSaida);
    // Nothing of the order entry's lists is used: they are emptied again.
    db::EmTransacao(local_, [&] {
        // Both lists are emptied in one transaction whatever the load answered; its outcome is
        // already held in r.
        db::ExecutarSql(local_, QStringLiteral("DELETE FROM ListaLancamentosPD"));
        db::ExecutarSql(local_, QStringLiteral("DELETE FROM ListaItensPD"));
    });
    return r.ok;
}

// Merges the sale items with the rows already stored, writes the merged rows back, then reads them
// in report order to fill r. The scratch table is changed only after all the sales have been read,
// so an error before that leaves it as it was.
ResultadoProdutosVendedor TRelatProdutosVendedor::Coletar(const PedidoRelatProdutosVendedor& p,
                                                          const std::function<void()>& entreLinhas)
{
    ResultadoProdutosVendedor r;

    // The seller's rows of the orders leaving on the date, whatever their status.
    db::Query vendas(&principal_);
    // The seller is trimmed on both sides of the comparison, so padding in the column or in the
    // request loses no rows.
    vendas.SQL().SetText(QStringLiteral(
        "SELECT V.NUMEROVENDA, V.DATASAIDA, VV.VENDEDOR FROM Vendas V "
        "JOIN VendasVendedor VV ON VV.NUMEROVENDA = V.NUMEROVENDA "
        "WHERE V.DATASAIDA = :Par0 AND TRIM(VV.VENDEDOR) = :Par1 ORDER BY V.NUMEROVENDA, VV.IDPK"));
    vendas.Params(0).AsDate(p.dataSaida);
    vendas.Params(1).AsString(p.vendedor.trimmed());
    vendas.Open();

    // This query and the three below are written once, then closed, given new parameters and
    // reopened inside the loop.
    db::Query itens(&principal_);
    itens.SQL().SetText(QStringLiteral("SELECT CODGRUPO, CODPRODUTO, DESCRICAO, QUANTIDADE FROM VendasItens "
                                       "WHERE NUMEROVENDA = :Par0 ORDER BY CODGRUPO, CODPRODUTO, NUMEROLANC"));
    db::Query obs(&principal_);
    obs.SQL().SetText(QStringLiteral("SELECT OBSERVACAO1 FROM VendasObs WHERE NUMEROVENDA = :Par0 ORDER BY IDPK+0"));
    db::Query atend(&principal_);
    atend.SQL().SetText(QStringLiteral("SELECT ATENDENTE FROM CadAtendentes WHERE NUMATENDENTE = :Par0"));
    db::Query peso(&principal_);
    peso.SQL().SetText(QStringLiteral("SELECT PESOKG FROM CadProdutos WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1"));

    struct Linha {
        ProdutoVendedor produto;
        QString vendedor;
    };
    std::vector<Linha> linhas;
    // Holds positions rather than pointers, because linhas may move its elements as it grows.
    QHash<QString, size_t> indice;   // product -> row (seller and date are the run's)

    // Rows the table already holds for the seller and date grow like new ones.
    const QString filtroLista = QStringLiteral("WHERE DataSaida = :Par0 AND TRIM(Vendedor) = :Par1");
    {
        db::Query antes(&local_);
        antes.SQL().SetText(QStringLiteral("SELECT CodGrupo, CodProduto, Descricao, Quantidade, Vendedor "
                                           "FROM ListaProdVendedores ") + filtroLista + QStringLiteral(" ORDER BY rowid"));
        antes.Params(0).AsDate(p.dataSaida);
        antes.Params(1).AsString(p.vendedor.trimmed());
        antes.Open();
        for (antes.First(); !antes.Eof(); antes.Next()) {
            const QString grupo = antes.Fields(0).AsString().trimmed();
            const QString produto = antes.Fields(1).AsString().trimmed();
            // Keyed by the same function as the sale items, so a stored quantity of 5 and 3 more
            // sold end as one row of 8.
            indice.insert(ProdutosForaDaSoma::chave(grupo, produto), linhas.size());
            linhas.push_back({{grupo, produto, antes.Fields(2).AsString(), antes.Fields(3).AsCurrency()},
                              antes.Fields(4).AsString()});
        }
    }

    for (vendas.First(); !vendas.Eof(); vendas.Next()) {
        if (entreLinhas) entreLinhas();
        // Hides the numero() formatter for the rest of this loop.
        const int numero = vendas.Fields(0).AsInteger();
        const QString vendedor = vendas.Fields(2).AsString();
        itens.Close();
        itens.Params(0).AsInteger(numero);
        itens.Open();
        bool temItens = false;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            // Set before the description test, so an order whose items all lack a description
            // still counts in r.pedidos, though it adds no product or weight.
            temItens = true;
            const QString descricao = itens.Fields(2).AsString();
            if (descricao.trimmed().isEmpty()) continue;
            const QString grupo = itens.Fields(0).AsString();
            const QString produto = itens.Fields(1).AsString();
            const Currency qtde = itens.Fields(3).AsCurrency();

            // The attendant is looked up until one is found, then kept for the whole report. A
            // code missing from CadAtendentes leaves it empty, and the next item with a
            // description tries again.
            if (r.atendente.isEmpty()) {
                obs.Close();
                obs.Params(0).AsInteger(numero);
                obs.Open();
                const QString campo = shell::ExtrairCampo(1, QStringLiteral("|"), obs.Eof() ? QString()
                                                                                          : obs.Fields(0).AsString());
                bool ok = false;
                const int numAtendente = campo.trimmed().toInt(&ok);
                // A blank or non-numeric field stops the whole collection, not just this order;
                // the scratch table has not been touched yet.
                if (!ok)
                    throw db::DbError(QStringLiteral("'%1' não é um número inteiro válido").arg(campo));
                atend.Close();
                atend.Params(0).AsInteger(numAtendente);
                atend.Open();
                if (!atend.Eof()) r.atendente = atend.Fields(0).AsString().trimmed();
            }

            const QString k = ProdutosForaDaSoma::chave(grupo, produto);
            auto it = indice.constFind(k);
            if (it != indice.constEnd()) {
                linhas[*it].produto.quantidade += qtde;
            } else {
                indice.insert(k, linhas.size());
                // The first item seen gives the row its description and seller; later ones only
                // add quantity.
                linhas.push_back({{grupo.trimmed(), produto.trimmed(), descricao, qtde}, vendedor});
            }

            peso.Close();
            peso.Params(0).AsString(grupo.trimmed());
            peso.Params(1).AsString(produto.trimmed());
            peso.Open();
            // Summed item by item: 12 units of 2,5 kg add 30. A product missing from the register
            // adds no weight, yet its quantity is already in the row.
            if (!peso.Eof()) r.totalKG += qtde * peso.Fields(0).AsCurrency();
        }
        if (temItens) ++r.pedidos;
    }

    // The scratch table holds the seller's rows of the date.
    db::EmTransacao(local_, [&] {
        // Deletes by the same filter that loaded the earlier rows, so what goes is what linhas
        // already carries. Deletion and inserts share a transaction because, in between, those
        // rows exist only in memory.
        db::ExecutarSql(local_, QStringLiteral("DELETE FROM ListaProdVendedores ") + filtroLista,
                        {p.dataSaida, p.vendedor.trimmed()});
        db::Query ins(&local_);
        ins.SQL().SetText(QStringLiteral("INSERT INTO ListaProdVendedores (CodGrupo, CodProduto, Descricao, Quantidade, "
                                         "Vendedor, DataSaida) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5)"));
        for (const Linha& l : linhas) {
            ins.Params(0).AsString(l.produto.codGrupo);
            ins.Params(1).AsString(l.produto.codProduto);
            ins.Params(2).AsString(l.produto.descricao);
            ins.Params(3).AsCurrency(l.produto.quantidade);
            ins.Params(4).AsString(l.vendedor);
            ins.Params(5).AsDate(p.dataSaida);
            ins.ExecSQL();
        }
    });

    // Products kept out of quantity sums.
    const ProdutosForaDaSoma foraDaSoma(principal_);

    db::Query lista(&local_);
    // Read back from the table to get the report order: by group, and within a group in the order
    // the rows were inserted.
    lista.SQL().SetText(QStringLiteral("SELECT CodGrupo, CodProduto, Descricao, Quantidade FROM ListaProdVendedores ")
                        + filtroLista + QStringLiteral(" ORDER BY CodGrupo, rowid"));
    lista.Params(0).AsDate(p.dataSaida);
    lista.Params(1).AsString(p.vendedor.trimmed());
    lista.Open();
    for (lista.First(); !lista.Eof(); lista.Next()) {
        ProdutoVendedor pv{lista.Fields(0).AsString().trimmed(), lista.Fields(1).AsString().trimmed(),
                           lista.Fields(2).AsString(), lista.Fields(3).AsCurrency()};
        // Left out of the total, but still listed. Quantities of 10, -2 and an excluded 4 give a
        // total of 10 and three entries in r.produtos.
        if (pv.quantidade > Currency() && !foraDaSoma.contem(pv.codGrupo, pv.codProduto))
            r.totalProdutos += pv.quantidade;
        r.produtos.push_back(std::move(pv));
    }
    return r;
}

// The attendant is the one Coletar found and may be empty; the seller is shown as requested, and
// the time comes from the caller.
QString TRelatProdutosVendedor::Cabecalho(const PedidoRelatProdutosVendedor& p, const ResultadoProdutosVendedor& r,
                                          const QTime& agora)
{
    return QStringLiteral("Atendente: ") + r.atendente + QStringLiteral(" | Vendedor: ") + p.vendedor
        + QStringLiteral(" | Data: ") + regional::formatDate(p.dataSaida) + QStringLiteral(" - ")
        + regional::formatTime(agora);
}

QString TRelatProdutosVendedor::Totais(const ResultadoProdutosVendedor& r)
{
    return QStringLiteral("Total em produtos: ") + numero(r.totalProdutos) + QStringLiteral(" | Qtde Pedidos: ")
        + QString::number(r.pedidos) + QStringLiteral(" | Total KG: ") + numero(r.totalKG);
}

// Opens the report and fills it but does not close it: the caller does that once the wait message
// is gone.
void TRelatProdutosVendedor::Imprimir(const PedidoRelatProdutosVendedor& p, const ResultadoProdutosVendedor& r,
                                      ui::TextReport& rd, const QTime& agora)
{
    // The page settings are given before Abrir, since the report object is shared and may still
    // hold another report's values.
    rd.TamanhoQteLinhas = kLinhas;
    rd.TamanhoQteColunas = kColunas;
    rd.FonteTamanhoPadrao = ui::TamanhoFonte::S10cpp;
    rd.OpcoesPreview.PaginaZebrada = false;
    rd.OpcoesPreview.Remalina = false;
    rd.OpcoesPreview.Preview = true;
    rd.OpcoesPreview.BotaoImprimir = ui::EstadoBotao::Ativo;
    rd.Titulo = QStringLiteral("Relatório de Produtos por Vendedor");
    rd.Abrir();

    rd.Imp(1, 1, Cabecalho(p, r, agora));
    rd.Imp(3, 1, Totais(r));
    rd.Imp(5, 1, TextoMetaVendedor(p.diaVisita, r.totalKG));
    rd.Imp(7, 1, kLinhaPlaca);
    rd.LinhaH(8, 1, kColunas);
    rd.ImpD(9, 10, QStringLiteral("Qtde"));
    rd.Imp(9, 10, QStringLiteral("|"));
    rd.Imp(9, 40, QStringLiteral("Descricao"));
    rd.LinhaH(10, 1, kColunas);

    // A reference to the shell's shared row counter, so the position reached stays visible there
    // after the return. Rows 1 to 10 are taken by the heading above.
    int& linha = shell::LinhaImpressao;
    linha = 11;
    for (const ProdutoVendedor& pv : r.produtos) {
        // Zero and negative quantities are not printed, but they stay in r, which also goes to the
        // spreadsheet.
        if (!(pv.quantidade > Currency())) continue;
        // A product takes two rows, its text and the rule under it. From row 11 the last pair on
        // the first page is 69 and 70, which makes 30 products; later pages start at row 1 and
        // hold 35.
        if (linha >= kLinhas) {
            rd.Novapagina();
            linha = 1;
        }
        // The quantity's column holds nine characters: a wider quantity
        // fills it with "*" instead of printing cut.
        const QString qtde = numero(pv.quantidade);
        // A text of nine characters still prints; one of ten becomes nine asterisks.
        rd.ImpD(linha, 10, qtde.size() > kLarguraQtde ? QString(kLarguraQtde, QLatin1Char('*')) : qtde);
        rd.Imp(linha, 10, QStringLiteral("|"));
        rd.Imp(linha, 11, pv.descricao);
        rd.LinhaH(linha + 1, 1, kColunas);
        linha += 2;
    }
}

// Returns true once the report has been closed without error, whatever happens to the spreadsheet.
// Failures in collecting or printing return false with no message from here; those of
// VerificarPedidos are shown.
bool GerarRelatProdutosVendedor(const PedidoRelatProdutosVendedor& pedido)
{
    // Both data modules are dereferenced just below, so neither may be null.
    if (!shell::MD || !shell::MD_SQLite) return false;
    TRelatProdutosVendedor relat(*shell::MD->ZConnection1, *shell::MD_SQLite->FDConnection1);
    if (QString erroEstoque; !relat.VerificarPedidos(pedido, &erroEstoque)) {
        if (!erroEstoque.isEmpty()) messages().error(erroEstoque);
        else ShowMessage(kMsgClientesSemPedido);
        return false;
    }

    ui::TextReport& rd = ui::RDprint1();
    ResultadoProdutosVendedor r;
    shell::MostrarMensagemEspera();
    try {
        int feitos = 0;
        // Called once per sale row, before its items are read, to advance the count in the wait
        // message.
        r = relat.Coletar(pedido, [&] { shell::ContarNaMensagemEspera(++feitos); });
        relat.Imprimir(pedido, r, rd, relat.Relogio());
    } catch (const std::exception&) {
        // Coletar can fail before Abrir was reached, so the report is aborted only when it is
        // open.
        if (rd.EstaAberto()) rd.Abortar();
        shell::FecharMensagemEspera();
        return false;
    }
    // Closed before rd.Fechar(), so the wait message is gone when the report is finished.
    shell::FecharMensagemEspera();
    try {
        rd.Fechar();
    } catch (const std::exception&) {
        return false;
    }

    // The spreadsheet: a failure here ends the step without a message, the
    // report having been shown.
    try {
        // The clock is read again here, so the time in the spreadsheet can be later than the
        // printed one.
        const QString arquivo =
            GravarPlanilhaProdutosVendedor(pedido, r, relat.Relogio(), paths::under(QStringLiteral("XLS")));
        const QString destino = PastaServidorUsuario(CompartilhamentoDadosServidor(), shell::UsuarioLogado);
        // The copy needs both a written file and a folder for the user; if either is empty, the
        // step is skipped and the result is still true.
        if (!arquivo.isEmpty() && !destino.isEmpty()) CopiarPlanilhaServidor(arquivo, destino);
    } catch (const std::exception&) {
    }
    return true;
}

} // namespace orlavo::closing
