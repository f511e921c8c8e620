#include "orders/FaturasPedido.h"

#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "orders/GravacaoPedidoSql.h"
#include "orders/VendasRegistros.h"

#include <algorithm>

namespace orlavo::pedidos {

std::vector<Parcela> CalcularParcelas(int numeroVenda, Currency total, int parcelas, int diasVencto,
                                      const QDate& entrega, const QDate& hoje)
{
    const int n = std::clamp(parcelas, 1, MaximoParcelas);
    // Titles are whole cents: the total goes to the cent first, as the
    // settlement rounds it, so no sub-cent digits are left on the last one.
    total = total.roundHalfEven(4).roundAbnt(2);
    const int64_t totalCentavos = total.toCents();
    // Cents of one installment: total / n, halves to even; when n - 1 of them
    // would exceed the total (0,05 in 7), the quotient cut to the cent, so
    // that the last one, the rest, is never negative.
    const int64_t resto = totalCentavos % n;
    int64_t centavos = totalCentavos / n;
    if (2 * resto > n || (2 * resto == n && centavos % 2 != 0)) ++centavos;
    if (centavos * (n - 1) > totalCentavos) centavos = totalCentavos / n;
    QDate venc = diasVencto == 0 ? hoje : entrega.addDays(diasVencto);
    std::vector<Parcela> r;
    Currency soma;
    for (int i = 1; i <= n; ++i) {
        Parcela p;
        p.numeroFat = QString::number(numeroVenda) + "_" + QString::number(i);
        p.vencimento = venc;
        p.valor = i < n ? Currency::fromCents(centavos) : total - soma;
        soma += p.valor;
        r.push_back(p);
        venc = venc.addDays(diasVencto);
    }
    return r;
}

FormaPagtoCliente LerFormaPagtoCliente(db::Connection& conexao, int codCliente)
{
    FormaPagtoCliente f;
    db::Query q(&conexao);
    q.SQL().SetText(sql::kFormaPagtoDoCliente);
    q.ParamByName("COD").AsInteger(codCliente);
    q.Open();
    if (q.IsEmpty() || q.FieldByName("IDFORMAPAGTO").IsNull()) return f;
    if (q.FieldByName("ID").IsNull()) {
        f.removida = true;
        return f;
    }
    f.boleto = q.FieldByName("EMITIRBOLETO").AsString().trimmed().compare("S", Qt::CaseInsensitive) == 0;
    f.diasVencto = q.FieldByName("DIASVENCTO").AsInteger();
    return f;
}

namespace {

// One title of CtrlFaturamento: the row of the same order, title and company
// is rewritten, else one is inserted.
void gravarTitulo(db::Connection& c, const ParametrosFaturas& p, const QString& cobranca, const Parcela& t)
{
    db::Query q(&c);
    q.SQL().SetText(sql::kTituloExiste);
    q.ParamByName("N").AsInteger(p.numeroVenda);
    q.ParamByName("F").AsString(t.numeroFat);
    q.ParamByName("E").AsInteger(p.codEmpresa);
    q.Open();
    if (p.antesDeEscrever) p.antesDeEscrever("CtrlFaturamento");
    if (!q.IsEmpty()) {
        db::ExecutarSql(c,
                        sql::kTituloAtualizar,
                        {cobranca, p.hoje, t.vencimento, t.valor, ObsFaturaEditada, q.FieldByName("IDPK").AsInteger()});
    } else {
        db::ExecutarSql(c,
                        sql::kTituloInserir,
                        {p.numeroVenda, p.numeroCli, p.codEmpresa, cobranca, p.hoje, t.numeroFat, t.vencimento, t.valor,
                         ObsFaturaInserida});
    }
}

} // namespace

QString GerarFaturasPedido(db::Connection& c, const ParametrosFaturas& p)
{
    const auto escrever = [&](const char* tabela) {
        if (p.antesDeEscrever) p.antesDeEscrever(QString::fromLatin1(tabela));
    };
    const Currency total = p.total.roundHalfEven(4);
    // A total below half a cent is no title at all: the order is stored as
    // one of total zero.
    if (total.roundAbnt(2) <= Currency()) {
        escrever("VendasFatura");
        db::ExecutarSql(c, sql::kApagarFaturas, {p.numeroVenda});
        db::ExecutarSql(c, sql::kApagarFormasPagto, {p.numeroVenda});
        escrever("Vendas.Situacao");
        db::ExecutarSql(c, sql::kSituacaoDaVenda,
                        {vendas::SituacaoPedido, p.numeroVenda});
        return vendas::SituacaoPedido;
    }
    const FormaPagtoCliente forma = LerFormaPagtoCliente(c, p.numeroCli);

    // The order's installments are replaced whatever company they were
    // written for: a seller change that switched the company leaves none behind.
    escrever("VendasFatura");
    db::ExecutarSql(c, sql::kApagarFaturas, {p.numeroVenda});
    escrever("VendasFaturaFormaPagto");
    db::ExecutarSql(c, sql::kApagarFormasPagto, {p.numeroVenda});
    db::ExecutarSql(c, sql::kInserirFormaPagto,
                    {p.numeroVenda, forma.boleto ? QStringLiteral("BOLETO") : QStringLiteral("DINHEIRO")});

    QString situacao;
    if (!forma.boleto) {
        gravarTitulo(c, p, QStringLiteral("D"), {QString::number(p.numeroVenda) + "_DN", p.entrega, total});
        situacao = p.emitirNotaFiscal ? vendas::SituacaoDinheiroNF : vendas::SituacaoDinheiro;
    } else {
        const auto parcelas = CalcularParcelas(p.numeroVenda, total, p.parcelas, forma.diasVencto, p.entrega, p.hoje);
        for (size_t i = 0; i < parcelas.size(); ++i) {
            const Parcela& t = parcelas[i];
            escrever("VendasFatura");
            if (i == 0) {
                db::ExecutarSql(c,
                                sql::kInserirFatura,
                                {p.numeroVenda, p.codEmpresa, t.numeroFat, t.vencimento, t.valor});
            } else {
                const QString k = QString::number(i + 1);
                db::ExecutarSql(c,
                                QString::fromUtf8(sql::kParcelaDaFatura).arg(k),
                                {t.numeroFat, t.vencimento, t.valor, p.numeroVenda, p.codEmpresa});
            }
            gravarTitulo(c, p, QStringLiteral("B"), t);
        }
        situacao = p.emitirNotaFiscal ? vendas::SituacaoBoletoNF : vendas::SituacaoBoleto;
    }
    escrever("Vendas.Situacao");
    db::ExecutarSql(c, sql::kSituacaoDaVenda, {situacao, p.numeroVenda});
    return situacao;
}

} // namespace orlavo::pedidos
