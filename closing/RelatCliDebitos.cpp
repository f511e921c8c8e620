/*
 * Finds the orders that still owe money in a period, keeps them in two local tables and prints
 * them from there. Localizar reads customers and orders from principal_, rewrites both local
 * tables and sets totalGeral_ and pesquisou_. The list, the counts and the totals then come from
 * that stored result, so a search has to run before Imprimir. Imprimir adds the loaned equipment,
 * read from principal_ at print time, and takes the period and status in its heading from the
 * filter it is given.
 */
#include "closing/RelatCliDebitos.h"

#include "closing/RelatoriosComuns.h"
#include "closing/SaldoPedido.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "platform/ui/TextReport.h"

#include <QSet>
#include <algorithm>

namespace orlavo::closing {

namespace {

constexpr int kLinhas = 70;
constexpr int kColunas = 84;
constexpr int kPrimeiraLinha = 6;

QString valor(const Currency& v) { return QString::fromStdString(v.format(2, false)); }
QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

void imp(ui::TextReport& rd, int linha, int coluna, const QString& texto)
{
    rd.ImpF(linha, coluna, texto, ui::Estilo::comp20);
}
void impD(ui::TextReport& rd, int linha, int coluna, const QString& texto)
{
    rd.ImpD(linha, coluna, texto, ui::Estilo::comp20);
}

void titulosColunas(ui::TextReport& rd, int linha)
{
    imp(rd, linha, 1, QStringLiteral("Cod Cliente"));
    imp(rd, linha, 12, QStringLiteral("|"));
    imp(rd, linha, 17, QStringLiteral("Fantasia"));
    imp(rd, linha, 29, QStringLiteral("|"));
    imp(rd, linha, 30, QStringLiteral("Dt  Entr"));
    imp(rd, linha, 37, QStringLiteral("|"));
    imp(rd, linha, 38, QStringLiteral("Vl Ped"));
    imp(rd, linha, 44, QStringLiteral("|"));
    imp(rd, linha, 49, QStringLiteral("Consignado"));
    imp(rd, linha, 63, QStringLiteral("|"));
    imp(rd, linha, 64, QStringLiteral("VL Total"));
    imp(rd, linha, 72, QStringLiteral("|"));
    imp(rd, linha, 73, QStringLiteral("Forma Pagto"));
}

} // namespace

// Both connections are held by reference and must outlive this object.
TRelatCliDebitos::TRelatCliDebitos(db::Connection& principal, db::Connection& local)
    : principal_(principal), local_(local)
{
}

void TRelatCliDebitos::Localizar(const FiltroCliDebitos& f, const std::function<void(int)>& porCliente)
{
    // Cleared first and set again only after the transaction has returned. If the search raises,
    // Imprimir therefore prints nothing, even though the local tables may still hold rows of an
    // earlier search.
    pesquisou_ = false;
    totalGeral_ = Currency();

    // The customers to examine, with their seller and payment form.
    QString sql = QStringLiteral("SELECT CODCLIENTE, VENDEDOR, FORMAPAGTO FROM CadClientesDetTovaldine");
    QStringList condicoes;
    // A chosen customer wins over a chosen seller, whose name is then ignored. Customer 15 with
    // payment form 2 gives "WHERE CODCLIENTE = :cli AND IDFORMAPAGTO = :forma"; with nothing
    // chosen there is no WHERE and all customers are examined.
    if (f.cliente > 0) condicoes << QStringLiteral("CODCLIENTE = :cli");
    else if (!f.vendedor.trimmed().isEmpty()) condicoes << QStringLiteral("TRIM(VENDEDOR) = :vend");
    if (f.idFormaPagto) condicoes << QStringLiteral("IDFORMAPAGTO = :forma");
    if (!condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY CODCLIENTE");
    db::Query clientes(&principal_);
    clientes.SQL().SetText(sql);
    // The tests repeat those that built the WHERE, because a parameter exists only if its
    // condition was added. Change both places together.
    if (f.cliente > 0) clientes.ParamByName("cli").AsInteger(f.cliente);
    else if (!f.vendedor.trimmed().isEmpty()) clientes.ParamByName("vend").AsString(f.vendedor.trimmed());
    if (f.idFormaPagto) clientes.ParamByName("forma").AsInteger(*f.idFormaPagto);
    clientes.Open();

    // The customer's orders of the period holding an unpaid installment
    // with something left to pay.
    db::Query pedidos(&principal_);
    // PAGO counts as unpaid when it is null or anything but S in either case, and null amounts
    // count as 0. An installment of 100,00 with 100,00 paid and PAGO empty leaves 0, so it does
    // not bring its order in. Both end dates belong to the period.
    pedidos.SQL().SetText(
        "SELECT V.NUMEROVENDA, V.NUMEROCLI, V.DATAEMISSAO, V.DATASAIDA, V.NOME, V.TOTALGERAL FROM Vendas V "
        "WHERE V.NUMEROCLI = :cli AND V.DATAEMISSAO BETWEEN :de AND :ate AND V.SITUACAO IN ('PD', 'PNF') "
        "AND V.TOTALGERAL > 0 "
        "AND EXISTS (SELECT 1 FROM CadClientesStatus S WHERE S.CODCLIENTE = V.NUMEROCLI AND TRIM(S.STATUS) = :status) "
        "AND EXISTS (SELECT 1 FROM CtrlFaturamento F WHERE F.NUMEROVENDA = V.NUMEROVENDA "
        "AND F.NUMEROCLI = V.NUMEROCLI AND UPPER(TRIM(COALESCE(F.PAGO, ''))) <> 'S' "
        "AND COALESCE(F.VALORFAT, 0) - COALESCE(F.VALORPAGTO, 0) > 0) "
        "ORDER BY V.NUMEROCLI, V.NUMEROVENDA");

    db::EmTransacao(local_, [&] {
        db::Query ins(&local_);
        ins.SQL().SetText("DELETE FROM RelatCliDebitos");
        ins.ExecSQL();
        ins.SQL().SetText("DELETE FROM RelatCliDebitosSoma");
        ins.ExecSQL();
        ins.SQL().SetText("INSERT INTO RelatCliDebitos (NumeroVenda, NumeroCli, DataEmissao, DataSaida, Nome, Vendedor, "
                          "TotalGeral, FormaPagto) VALUES (:venda, :cli, :emissao, :saida, :nome, :vend, :total, :forma)");
        // Order numbers already stored. If the customer query returns a customer twice, the orders
        // come up twice as well; the first pass keeps its seller and payment form, and the second
        // is skipped so that no total counts an order double.
        QSet<int> listados;
        std::map<int, Currency> somas;
        std::vector<int> ordemClientes;
        int feitos = 0;
        for (clientes.First(); !clientes.Eof(); clientes.Next()) {
            if (porCliente) porCliente(feitos);
            ++feitos;
            const int cliente = clientes.Fields(0).AsInteger();
            const QString vendedor = clientes.Fields(1).AsString().trimmed();
            const QString forma = clientes.Fields(2).AsString().trimmed();
            // Closed before the new values are bound, so that Open runs the query again for this
            // customer.
            pedidos.Close();
            pedidos.ParamByName("cli").AsInteger(cliente);
            pedidos.ParamByName("de").AsDate(f.dataInicial);
            pedidos.ParamByName("ate").AsDate(f.dataFinal);
            pedidos.ParamByName("status").AsString(f.ativos ? QStringLiteral("ATIVO") : QStringLiteral("INATIVO"));
            pedidos.Open();
            for (pedidos.First(); !pedidos.Eof(); pedidos.Next()) {
                const int venda = pedidos.Fields(0).AsInteger();
                if (listados.contains(venda)) continue;
                const int numeroCli = pedidos.Fields(1).AsInteger();
                const Currency saldo = SaldoEmAbertoPedido(principal_, venda, numeroCli, pedidos.Fields(5).AsCurrency());
                // The query only proves that one installment is open. The balance of the order as
                // a whole decides here, and zero or a negative balance keeps it out.
                if (saldo <= Currency()) continue;
                listados.insert(venda);
                ins.ParamByName("venda").AsInteger(venda);
                ins.ParamByName("cli").AsInteger(numeroCli);
                ins.ParamByName("emissao").AsDate(pedidos.Fields(2).AsDate());
                ins.ParamByName("saida").AsDate(pedidos.Fields(3).AsDate());
                ins.ParamByName("nome").AsString(pedidos.Fields(4).AsString().trimmed().left(54));
                ins.ParamByName("vend").AsString(vendedor.left(54));
                // The TotalGeral column receives the open balance, not the order's full value: an
                // order of 500,00 with a balance of 120,00 is stored, listed and summed as 120,00.
                ins.ParamByName("total").AsCurrency(saldo);
                ins.ParamByName("forma").AsString(forma.left(36));
                ins.ExecSQL();
                // Must come before the addition below, since somas[numeroCli] creates the entry
                // and count would then find it on the first order too.
                if (!somas.count(numeroCli)) ordemClientes.push_back(numeroCli);
                somas[numeroCli] += saldo;
                totalGeral_ += saldo;
            }
        }
        // One row for each customer with a listed order, in order of first appearance. Customers
        // without one get no row, which TotalCliente reads as zero.
        ins.SQL().SetText("INSERT INTO RelatCliDebitosSoma (NumeroCli, TotalGeral) VALUES (:cli, :total)");
        for (int c : ordemClientes) {
            ins.ParamByName("cli").AsInteger(c);
            ins.ParamByName("total").AsCurrency(somas[c]);
            ins.ExecSQL();
        }
    });
    pesquisou_ = true;
}

int TRelatCliDebitos::TotalPedidos() const
{
    db::Query q(&local_);
    q.SQL().SetText("SELECT COUNT(*) FROM RelatCliDebitos");
    q.Open();
    return q.Fields(0).AsInteger();
}

// The table is counted only after a completed search, because it can still hold rows of an earlier
// one; until then the number shown is 0.
QString TRelatCliDebitos::TextoTotais() const
{
    return QStringLiteral("| Total Geral: %1 | Total de Pedidos em Aberto: %2")
        .arg(valor(totalGeral_))
        .arg(pesquisou_ ? TotalPedidos() : 0);
}

Currency TRelatCliDebitos::TotalCliente(int numeroCli) const
{
    db::Query q(&local_);
    q.SQL().SetText("SELECT TotalGeral FROM RelatCliDebitosSoma WHERE NumeroCli = :cli");
    q.ParamByName("cli").AsInteger(numeroCli);
    q.Open();
    return q.Eof() ? Currency() : q.Fields(0).AsCurrency();
}

QString TRelatCliDebitos::TextoTotalCliente(int numeroCli) const
{
    return QStringLiteral("Total em Débito: ") + valor(TotalCliente(numeroCli));
}

// Imprimir finds a customer's block by comparing neighbouring rows, so NumeroCli has to stay the
// first sort key.
std::vector<LinhaCliDebito> TRelatCliDebitos::Linhas() const
{
    db::Query q(&local_);
    q.SQL().SetText("SELECT NumeroVenda, NumeroCli, DataEmissao, DataSaida, Nome, Vendedor, TotalGeral, FormaPagto "
                    "FROM RelatCliDebitos ORDER BY NumeroCli, NumeroVenda, DataSaida");
    q.Open();
    std::vector<LinhaCliDebito> r;
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaCliDebito l;
        l.numeroVenda = q.Fields(0).AsInteger();
        l.numeroCli = q.Fields(1).AsInteger();
        l.dataEmissao = q.Fields(2).AsDate();
        l.dataSaida = q.Fields(3).AsDate();
        l.nome = q.Fields(4).AsString().trimmed();
        l.vendedor = q.Fields(5).AsString().trimmed();
        l.totalGeral = q.Fields(6).AsCurrency();
        l.formaPagto = q.Fields(7).AsString().trimmed();
        r.push_back(std::move(l));
    }
    return r;
}

std::vector<ComodatoCliente> TRelatCliDebitos::Comodatos(int numeroCli) const
{
    db::Query q(&principal_);
    q.SQL().SetText("SELECT PRODUTO, MARCA FROM CadClientesComodTovaldine WHERE CODCLIENTE = :cli "
                    "ORDER BY NUMLANCAMENTO, IDPK");
    q.ParamByName("cli").AsInteger(numeroCli);
    q.Open();
    std::vector<ComodatoCliente> r;
    for (q.First(); !q.Eof(); q.Next()) r.push_back({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed()});
    return r;
}

// Works customer by customer: at the first row of each it loads the equipment and total and
// decides on a page break, then prints one row per order with the products beside it. Both
// refusals come before Abrir, so no report is left open when there is nothing to print.
bool TRelatCliDebitos::Imprimir(const FiltroCliDebitos& f, ui::TextReport& rd, const std::function<void()>& entreLinhas)
{
    if (!pesquisou_) return false;
    const std::vector<LinhaCliDebito> linhas = Linhas();
    if (linhas.empty()) return false;

    PerfilListagem(rd, kLinhas, kColunas, QStringLiteral("Listagem de Clientes em Debito"));
    rd.Abrir();

    // The seller named is that of the row that opens the page, so the heading can change from page
    // to page.
    const auto cabecalho = [&](const QString& vendedor) {
        imp(rd, 1, 1, QStringLiteral("Listagem de Clientes em Debito - Vendedor ") + vendedor);
        imp(rd, 2, 1, QStringLiteral("Período de %1 até %2 | %3")
                          .arg(data(f.dataInicial), data(f.dataFinal),
                               f.ativos ? QStringLiteral("Clientes Ativos") : QStringLiteral("Clientes Inativos")));
        rd.LinhaH(3, 1, kColunas);
        titulosColunas(rd, 4);
        rd.LinhaH(5, 1, kColunas);
    };
    int linha = kPrimeiraLinha;
    const auto novaPagina = [&](const QString& vendedor) {
        rd.Novapagina();
        cabecalho(vendedor);
        linha = kPrimeiraLinha;
    };
    cabecalho(linhas.front().vendedor);

    // Set on a customer's first row and reused for its other orders, so the equipment and the
    // total are read once per customer.
    std::vector<ComodatoCliente> produtos;
    Currency totalCliente;
    size_t ultimoPedido = 0;    // index of the current customer's last order row
    bool ultimoCliente = false;
    for (size_t i = 0; i < linhas.size(); ++i) {
        if (entreLinhas) entreLinhas();
        const LinhaCliDebito& r = linhas[i];
        if (i == 0 || r.numeroCli != linhas[i - 1].numeroCli) {
            produtos = Comodatos(r.numeroCli);
            size_t fim = i;
            while (fim + 1 < linhas.size() && linhas[fim + 1].numeroCli == r.numeroCli) ++fim;
            ultimoPedido = fim;
            ultimoCliente = fim + 1 == linhas.size();
            // The customer's block: each order beside the loaned products,
            // and for the last customer the total's line after it. A block
            // that would not fit on the rest of the page starts a new one.
            const int bloco = int(fim - i + 1) * std::max<int>(1, int(produtos.size())) + (ultimoCliente ? 1 : 0);
            if (linha > kLinhas || (linha > kPrimeiraLinha && linha + bloco - 1 > kLinhas)) novaPagina(r.vendedor);
            totalCliente = TotalCliente(r.numeroCli);
        } else if (linha > kLinhas) {
            // Reached inside a block too long to be kept together, which then breaks between two
            // of its orders.
            novaPagina(r.vendedor);
        }
        imp(rd, linha, 1, QString::number(r.numeroCli));
        imp(rd, linha, 12, QStringLiteral("|"));
        imp(rd, linha, 13, r.nome.left(16));
        imp(rd, linha, 29, QStringLiteral("|"));
        // The bar first: the whole date runs into the empty "Vl Ped" column.
        imp(rd, linha, 37, QStringLiteral("|"));
        imp(rd, linha, 30, data(r.dataSaida));
        impD(rd, linha, 71, valor(r.totalGeral));
        imp(rd, linha, 72, QStringLiteral("|"));
        imp(rd, linha, 73, r.formaPagto.left(11));
        // A customer's total stands on the line of its last order.
        if (i == ultimoPedido && !ultimoCliente) impD(rd, linha, 84, valor(totalCliente));
        int linhaProduto = linha;
        for (size_t k = 0; k < produtos.size(); ++k) {
            if (k > 0) ++linhaProduto;
            if (linhaProduto > kLinhas) {
                rd.Novapagina();
                titulosColunas(rd, 1);
                rd.LinhaH(2, 1, kColunas);
                linhaProduto = 3;
            }
            imp(rd, linhaProduto, 45, produtos[k].produto.left(18));
        }
        linha = linhaProduto + 1;
    }
    // The last customer's total, then the closing rule and totals, kept on the page.
    if (linha > kLinhas) {
        rd.Novapagina();
        linha = 1;
    }
    // totalCliente still holds the last customer's sum, which the loop left out of that customer's
    // last order row.
    impD(rd, linha, kColunas, valor(totalCliente));
    ++linha;
    if (linha + 2 > kLinhas) {
        rd.Novapagina();
        linha = 1;
    }
    rd.LinhaH(linha, 1, kColunas);
    impD(rd, linha + 1, 83, QStringLiteral("Total Geral: ") + valor(totalGeral_));
    impD(rd, linha + 2, 83, QStringLiteral("Total de Pedidos em Aberto: %1").arg(linhas.size()));
    rd.Fechar();
    return true;
}

} // namespace orlavo::closing
