/*
 * Decides whether a customer's unpaid titles block a new order. ValidarCliente has lerTitulos
 * merge the titles of both tables into one sorted list without duplicates, then sorts them by due
 * date into blocking ones and older ones that only warn. The calendar supplies the last business
 * day and says whether a title can be charged today. The blocking text goes back to the caller,
 * while the warning stays in aviso_ until the next call.
 */
#include "orders/PendenciasCobrancaCliente.h"

#include "db/Query.h"
#include "orders/VendasRegistros.h"
#include "platform/Regional.h"

#include <QSet>
#include <algorithm>

namespace orlavo::pedidos {

QString LinhaTitulo(const TituloPendente& t)
{
    return QStringLiteral("Título: ") + t.numero.trimmed() + QStringLiteral(" | Pedido: ") +
           QString::number(t.numeroVenda) + QStringLiteral(" | Vencimento: ") + regional::formatDate(t.vencimento) +
           QStringLiteral(" | Valor: R$ ") + regional::formatNumber(t.valor, 2);
}

TPendenciasCobrancaCliente::TPendenciasCobrancaCliente(db::Connection* conn, QDate hoje)
    : conn_(conn), calendario_(conn, hoje)
{
}

std::vector<TituloPendente> TPendenciasCobrancaCliente::lerTitulos(int codCliente, const QDate& fim)
{
    std::vector<TituloPendente> r;
    // Without a connection there are no titles, so ValidarCliente lets the customer go on.
    if (!conn_) return r;
    struct Parte { const char* tabela; const char* origem; QString sql; };
    // Both statements give their columns the same names so that one loop can read either. The
    // explicit IS NULL tests are needed because in SQL a comparison with null is not true: orders
    // without a status would otherwise drop out.
    const Parte partes[] = {
        {"RETORNOREMESSA", "RETORNOREMESSA",
         "SELECT R.NUMEROVENDA, R.CODEMPRESA, R.NOSSONUMERO AS NUMERO, R.NOSSONUMERO, R.VENCIMENTOFAT, R.VALORFAT, "
         "V.NUMEROCLI, V.NOME, V.SITUACAO FROM RETORNOREMESSA R JOIN VENDAS V ON V.NUMEROVENDA = R.NUMEROVENDA "
         "WHERE R.DATAPAGTO IS NULL AND V.NUMEROCLI = :CODCLIENTE AND R.VENCIMENTOFAT <= :FIM "
         "AND (V.SITUACAO IS NULL OR V.SITUACAO <> 'PDC')"},
        {"CTRLBOLETO", "CTRLBOLETO",
         "SELECT B.NUMEROVENDA, B.CODEMPRESA, COALESCE(B.NUMEROFAT, B.NOSSONUMERO) AS NUMERO, B.NOSSONUMERO, "
         "B.VENCIMENTOFAT, B.VALORFAT, V.NUMEROCLI, V.NOME, V.SITUACAO FROM CTRLBOLETO B "
         "JOIN VENDAS V ON V.NUMEROVENDA = B.NUMEROVENDA WHERE (B.PAGO = 'N' OR B.PAGO IS NULL) "
         "AND V.NUMEROCLI = :CODCLIENTE AND B.VENCIMENTOFAT <= :FIM "
         "AND (V.SITUACAO IS NULL OR V.SITUACAO <> 'PDC')"},
    };
    for (const Parte& p : partes) {
        // Both tables are written by outside programs; an installation
        // without one has no titles there.
        if (!conn_->TableExists(QString::fromLatin1(p.tabela))) continue;
        db::Query q(conn_);
        q.SQL().SetText(p.sql);
        q.ParamByName("CODCLIENTE").AsInteger(codCliente);
        q.ParamByName("FIM").AsDate(fim);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            TituloPendente t;
            t.origem = QString::fromLatin1(p.origem);
            t.numero = q.FieldByName("NUMERO").AsString();
            t.nossoNumero = q.FieldByName("NOSSONUMERO").AsString().trimmed();
            t.numeroVenda = q.FieldByName("NUMEROVENDA").AsInteger();
            t.codEmpresa = q.FieldByName("CODEMPRESA").AsInteger();
            t.codCliente = q.FieldByName("NUMEROCLI").AsInteger();
            t.nome = q.FieldByName("NOME").AsString();
            t.situacao = q.FieldByName("SITUACAO").AsString();
            t.vencimento = q.FieldByName("VENCIMENTOFAT").AsDate();
            t.valor = q.FieldByName("VALORFAT").AsCurrency();
            if (t.vencimento.isValid()) r.push_back(std::move(t));
        }
    }
    // Of two duplicates the first in this order survives the removal below. The sort is stable, so
    // with equal date and number that is the bank return's, which was read first.
    std::stable_sort(r.begin(), r.end(), [](const TituloPendente& a, const TituloPendente& b) {
        if (a.vencimento != b.vencimento) return a.vencimento < b.vencimento;
        return a.numero.trimmed() < b.numero.trimmed();
    });
    // A slip known both from a bank return and from the emitter is one title.
    QSet<QString> vistos;
    std::erase_if(r, [&](const TituloPendente& t) {
        // A title without this number cannot be matched with another and is kept. For the rest the
        // key is order, company and number, such as "12|1|345".
        if (t.nossoNumero.isEmpty()) return false;
        const QString k = QString::number(t.numeroVenda) + '|' + QString::number(t.codEmpresa) + '|' + t.nossoNumero;
        if (vistos.contains(k)) return true;
        vistos.insert(k);
        return false;
    });
    return r;
}

bool TPendenciasCobrancaCliente::ValidarCliente(int codCliente, QString& mensagem)
{
    mensagem.clear();
    aviso_.clear();
    // No customer chosen yet: nothing to check, and both texts are already cleared.
    if (codCliente <= 0) return true;
    const QDate hoje = calendario_.Hoje();
    // The holidays of the whole span the check can touch, read once.
    calendario_.CarregarFeriados(hoje.addDays(-60), hoje.addDays(60));
    const QDate fim = calendario_.UltimoDiaUtilAnterior(hoje);
    // Both ends count, hence 29 and not 30: a window ending on 30 June starts on 1 June, and a
    // title due on 31 May only warns.
    const QDate inicio = fim.addDays(-29);
    QStringList bloqueiam, antigos;
    for (const TituloPendente& t : lerTitulos(codCliente, fim)) {
        // A title inside the window that cannot be charged today goes into neither list.
        if (t.vencimento < inicio) antigos << LinhaTitulo(t);
        else if (calendario_.PodeCobrarHoje(t.vencimento)) bloqueiam << LinhaTitulo(t);
    }
    calendario_.EsquecerFeriados();
    // Filled before the blocking test, so the warning is available whether or not the customer may
    // go on.
    if (!antigos.isEmpty()) {
        aviso_ = QStringLiteral("Este cliente possui títulos vencidos há mais de 30 dias:\r\n\r\n");
        for (const QString& l : antigos) aviso_ += l + QStringLiteral("\r\n");
        aviso_ += QStringLiteral("\r\nEsses títulos não impedem o pedido; confira a cobrança.");
    }
    if (bloqueiam.isEmpty()) return true;
    mensagem = QStringLiteral("Este cliente possui pendências financeiras:\r\n\r\n");
    for (const QString& l : bloqueiam) mensagem += l + QStringLiteral("\r\n");
    mensagem += QStringLiteral("\r\nNão será possível avançar enquanto existirem pendências.");
    return false;
}

} // namespace orlavo::pedidos
