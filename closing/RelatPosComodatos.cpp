/*
 * Prints the loan position report from the principal connection into a text report supplied by the
 * caller. One query picks the loans by delivery period, solicitation and product, and its order
 * decides the order of the customer blocks. A customer is printed once, at the first of its
 * selected loans, with its loans read again without those filters. The row counter linha runs
 * through the blocks and the closing totals, and every page turn sets it back to 1. The selection
 * is opened before the report, so an empty one ends the run with no page started.
 */
#include "closing/RelatPosComodatos.h"

#include "closing/RelatoriosComuns.h"

#include "db/Query.h"
#include "platform/Currency.h"
#include "platform/ui/TextReport.h"

#include <algorithm>
#include <vector>

namespace orlavo::closing {

namespace {

constexpr int kLinhas = 70;
constexpr int kColunas = 84;
// The lowest row on which a customer's block may begin. The shortest block with a loan takes five
// rows, four fixed and one loan, so from row 66 it ends exactly at row 70.
constexpr int kLimiteQuebra = 66;

// An invalid date becomes empty text, leaving its column or label blank.
QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Rounds half up to whole units before formatting, so 2,5 prints as 3.
QString inteiro(const Currency& v)
{
    return QString::fromStdString(v.roundHalfUp(0).format(0, false));
}

// One loan held in memory, because the height of the customer's block must be known before its
// first row is printed.
struct Comodato {
    QString produto, solicitacao, levou, devolve;
    Currency quantidade;
    QDate entrega, retorno, devolucao;
};

void imp(ui::TextReport& rd, int linha, int coluna, const QString& texto)
{
    rd.ImpF(linha, coluna, texto, ui::Estilo::comp20);
}

} // namespace

// Keeps a reference, so the connection must outlive this object.
TRelatPosComodatos::TRelatPosComodatos(db::Connection& principal) : principal_(principal) {}

QStringList TRelatPosComodatos::Solicitacoes()
{
    return {kTodosComodatos, QStringLiteral("ATUALIZAÇÃO"), QStringLiteral("CONSIGNAÇÃO"), QStringLiteral("RENOVAÇÃO"),
            QStringLiteral("TROCA")};
}

QStringList TRelatPosComodatos::Produtos() const
{
    QStringList r{kTodosComodatos};
    db::Query q(&principal_);
    q.SQL().SetText("SELECT PRODUTO FROM CadProdComodTovaldine ORDER BY IDPK");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString();
    return r;
}

// An exception leaves rd as it stood, possibly open, for the caller to deal with.
bool TRelatPosComodatos::Imprimir(const FiltroPosComodatos& f, ui::TextReport& rd,
                                  const std::function<void()>& entreLinhas)
{
    const bool porSolicitacao = f.solicitacao != kTodosComodatos;
    const bool porProduto = f.produto != kTodosComodatos;
    QString sql = QStringLiteral("SELECT CODCLIENTE, QUANTIDADE FROM CadClientesComodTovaldine "
                                 "WHERE DTENTREGACONSIG BETWEEN :de AND :ate");
    if (porSolicitacao) sql += QStringLiteral(" AND SOLICITACAO = :solic");
    if (porProduto) sql += QStringLiteral(" AND PRODUTO = :prod");
    sql += QStringLiteral(" ORDER BY IDPK+0");
    db::Query sel(&principal_);
    sel.SQL().SetText(sql);
    sel.ParamByName("de").AsDate(f.dataInicial);
    sel.ParamByName("ate").AsDate(f.dataFinal);
    // The flags that added the clauses also guard the bindings, keeping parameters and SQL text in
    // step.
    if (porSolicitacao) sel.ParamByName("solic").AsString(f.solicitacao);
    if (porProduto) sel.ParamByName("prod").AsString(f.produto);
    sel.Open();
    if (sel.Eof()) return false;

    PerfilListagem(rd, kLinhas, kColunas, QStringLiteral("Relatório de Posição dos Comodatos"));
    rd.Abrir();
    imp(rd, 1, 1, QStringLiteral("Relatório de Posição dos Comodatos"));
    imp(rd, 2, 1, QStringLiteral("Data Entrega de %1 até %2").arg(data(f.dataInicial), data(f.dataFinal)));
    imp(rd, 3, 1, QStringLiteral("Solicitação: %1   |   Produto: %2").arg(f.solicitacao, f.produto));
    int linha = 4;

    db::Query vendas(&principal_);
    vendas.SQL().SetText("SELECT NUMEROCLI, NOME, TOTALGERAL FROM Vendas WHERE NUMEROCLI = :cli "
                         "AND DATASAIDA BETWEEN :de AND :ate AND SITUACAO IN ('PD', 'PNF') AND TOTALGERAL > 0 "
                         "ORDER BY NUMEROCLI, NUMEROVENDA");
    db::Query cadastro(&principal_);
    cadastro.SQL().SetText("SELECT NOME FROM CadClientes WHERE CODCLIENTE = :cli");
    db::Query doCliente(&principal_);
    doCliente.SQL().SetText("SELECT PRODUTO, QUANTIDADE, SOLICITACAO, DTENTREGACONSIG, VENDEDORLEVACONSIG, "
                            "VENDEDORDEVOLVE, DTRETORNOCOMODATO, DTDEVOLUCAOCONSIG FROM CadClientesComodTovaldine "
                            "WHERE CODCLIENTE = :cli ORDER BY NUMLANCAMENTO, IDPK");

    std::vector<int> impressos;
    Currency totalSelecionado;
    for (sel.First(); !sel.Eof(); sel.Next()) {
        if (entreLinhas) entreLinhas();
        if (linha > kLimiteQuebra) {
            rd.Novapagina();
            linha = 1;
        }
        // Added before a repeated customer is skipped, because the total counts loans, not blocks.
        // Customer 12 with selected loans of 3 and 2 units gets one block and adds 5.
        totalSelecionado += sel.Fields(1).AsCurrency();
        const int cliente = sel.Fields(0).AsInteger();
        if (std::find(impressos.begin(), impressos.end(), cliente) != impressos.end()) continue;
        impressos.push_back(cliente);

        vendas.Close();
        vendas.ParamByName("cli").AsInteger(cliente);
        vendas.ParamByName("de").AsDate(f.dataInicial);
        vendas.ParamByName("ate").AsDate(f.dataFinal);
        vendas.Open();
        Currency compras;
        QString numeroCli, nome;
        // Sales come by NUMEROVENDA, so the code and name kept at the end are those of the last
        // one.
        for (vendas.First(); !vendas.Eof(); vendas.Next()) {
            compras += vendas.Fields(2).AsCurrency();
            numeroCli = vendas.Fields(0).AsString();
            nome = vendas.Fields(1).AsString();
        }
        if (vendas.RecordCount() == 0) {
            // No order in the period: the customer's code and registered name.
            numeroCli = QString::number(cliente);
            cadastro.Close();
            cadastro.ParamByName("cli").AsInteger(cliente);
            cadastro.Open();
            if (!cadastro.Eof()) nome = cadastro.Fields(0).AsString();
        }
        const Currency media = compras.dividedBy(2);

        std::vector<Comodato> comodatos;
        doCliente.Close();
        doCliente.ParamByName("cli").AsInteger(cliente);
        doCliente.Open();
        // The rule, the customer line, a blank row and the column titles. A loan adds one row, or
        // two when it has a returning seller: three loans, one of them returned, make 4 + 1 + 1 +
        // 2 = 8. From row 63 they end at 70 and fit; from row 64 they would reach 71, so the page
        // turns first.
        int linhasBloco = 4;
        for (doCliente.First(); !doCliente.Eof(); doCliente.Next()) {
            Comodato c;
            c.produto = doCliente.Fields(0).AsString();
            c.quantidade = doCliente.Fields(1).AsCurrency();
            c.solicitacao = doCliente.Fields(2).AsString();
            c.entrega = doCliente.Fields(3).AsDate();
            c.levou = doCliente.Fields(4).AsString();
            c.devolve = doCliente.Fields(5).AsString();
            c.retorno = doCliente.Fields(6).AsDate();
            c.devolucao = doCliente.Fields(7).AsDate();
            linhasBloco += c.devolve.trimmed().isEmpty() ? 1 : 2;
            comodatos.push_back(std::move(c));
        }
        // A block that would run past the page starts on a new one when a
        // page can hold it; a longer block starts here and runs on.
        if (linha > 1 && linhasBloco <= kLinhas && linha + linhasBloco - 1 > kLinhas) {
            rd.Novapagina();
            linha = 1;
        }
        // Steps to the next row and turns the page past row 70. After a block's last loan linha
        // therefore already points to a free row, perhaps row 1 of a new page.
        const auto proxima = [&] {
            if (++linha > kLinhas) {
                rd.Novapagina();
                linha = 1;
            }
        };
        rd.LinhaH(linha, 1, kColunas);
        proxima();
        imp(rd, linha, 1, QStringLiteral("Cliente: %1 - %2 - Média compra no período: %3")
                              .arg(numeroCli, nome, QString::fromStdString(media.format(2, false))));
        proxima();
        proxima();
        // The bars at columns 35, 39, 56 and 67 are repeated by the loan rows below, so both sets
        // must move together.
        imp(rd, linha, 15, QStringLiteral("Produto"));
        imp(rd, linha, 35, QStringLiteral("|"));
        imp(rd, linha, 36, QStringLiteral("Qtde"));
        imp(rd, linha, 39, QStringLiteral("|"));
        imp(rd, linha, 44, QStringLiteral("Solicitação"));
        imp(rd, linha, 56, QStringLiteral("|"));
        imp(rd, linha, 57, QStringLiteral("Dt Entrega"));
        imp(rd, linha, 67, QStringLiteral("|"));
        imp(rd, linha, 68, QStringLiteral("Vendedor que Levou"));
        proxima();
        for (const Comodato& c : comodatos) {
            imp(rd, linha, 1, c.produto);
            imp(rd, linha, 35, QStringLiteral("|"));
            imp(rd, linha, 36, inteiro(c.quantidade));
            imp(rd, linha, 39, QStringLiteral("|"));
            imp(rd, linha, 44, c.solicitacao);
            imp(rd, linha, 56, QStringLiteral("|"));
            imp(rd, linha, 57, data(c.entrega));
            imp(rd, linha, 67, QStringLiteral("|"));
            imp(rd, linha, 68, c.levou);
            proxima();
            // The same test as in the count of linhasBloco; if the two differ, the height reserved
            // for the block is wrong.
            if (!c.devolve.trimmed().isEmpty()) {
                imp(rd, linha, 1, QStringLiteral("Dt Ret Comod: %1 - Dt Devol Consig: %2 - Vendedor que Devol: %3")
                                      .arg(data(c.retorno), data(c.devolucao), c.devolve));
                proxima();
            }
        }
    }
    // The closing rules and totals stay within the page too.
    const auto naPagina = [&] {
        if (linha > kLinhas) {
            rd.Novapagina();
            linha = 1;
        }
        // Gives the row to write and then steps past it, unlike proxima, which steps first. Used
        // as an argument, it turns the page before the print call runs.
        return linha++;
    };
    rd.LinhaH(naPagina(), 1, kColunas);
    if (porProduto) {
        imp(rd, naPagina(), 1, QStringLiteral("Total de consignados: %1").arg(inteiro(totalSelecionado)));
    } else {
        db::Query prod(&principal_);
        prod.SQL().SetText("SELECT PRODUTO FROM CadProdComodTovaldine ORDER BY IDPK");
        prod.Open();
        db::Query soma(&principal_);
        soma.SQL().SetText("SELECT SUM(QUANTIDADE) FROM CadClientesComodTovaldine "
                           "WHERE DTENTREGACONSIG BETWEEN :de AND :ate AND PRODUTO = :prod");
        for (prod.First(); !prod.Eof(); prod.Next()) {
            soma.Close();
            soma.ParamByName("de").AsDate(f.dataInicial);
            soma.ParamByName("ate").AsDate(f.dataFinal);
            soma.ParamByName("prod").AsString(prod.Fields(0).AsString());
            soma.Open();
            const Currency total = soma.Fields(0).AsCurrency();
            // A product whose sum is zero or negative gets no line.
            if (total > Currency())
                imp(rd, naPagina(), 1, QStringLiteral("Total de %1: %2").arg(prod.Fields(0).AsString(), inteiro(total)));
        }
    }
    rd.LinhaH(naPagina(), 1, kColunas);
    rd.Fechar();
    return true;
}

} // namespace orlavo::closing
