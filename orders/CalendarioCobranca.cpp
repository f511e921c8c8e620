/*
 * Answers business-day questions by stepping a date one day at a time and testing it against
 * weekends and FERIADOS. Each holiday test queries the database unless CarregarFeriados has loaded
 * a span that covers the date, so load the span before checking many titles. PodeCobrarHoje
 * compares the computed release date with Hoje.
 */
#include "orders/CalendarioCobranca.h"

#include "db/Query.h"

namespace orlavo::pedidos {

TCalendarioCobranca::TCalendarioCobranca(db::Connection* conn, QDate hoje) : conn_(conn), hoje_(hoje) {}

// Qt numbers Monday 1 to Sunday 7, so 6 and 7 are the weekend.
bool TCalendarioCobranca::EhFimDeSemana(const QDate& data) { return data.dayOfWeek() >= 6; }

bool TCalendarioCobranca::EhFeriado(const QDate& data)
{
    if (carregados_ && data >= inicio_ && data <= fim_) return feriados_.contains(data);
    // Without a connection only weekends count as non-business days.
    if (!conn_) return false;
    db::Query q(conn_);
    q.SQL().SetText("SELECT FIRST 1 ID FROM FERIADOS WHERE DATAFERIADO = :DATAFERIADO   AND (ATIVO = 'S' OR ATIVO IS NULL)");
    q.ParamByName("DATAFERIADO").AsDate(data);
    q.Open();
    return !q.IsEmpty();
}

void TCalendarioCobranca::CarregarFeriados(const QDate& inicio, const QDate& fim)
{
    feriados_.clear();
    // Cleared before the query and set only after the last row, so a failed read leaves single
    // queries in use, not a partial set.
    carregados_ = false;
    if (!conn_) return;
    db::Query q(conn_);
    q.SQL().SetText("SELECT DATAFERIADO FROM FERIADOS WHERE DATAFERIADO >= :INICIO AND DATAFERIADO <= :FIM "
                    "AND (ATIVO = 'S' OR ATIVO IS NULL)");
    q.ParamByName("INICIO").AsDate(inicio);
    q.ParamByName("FIM").AsDate(fim);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) feriados_.insert(q.FieldByName("DATAFERIADO").AsDate());
    inicio_ = inicio;
    fim_ = fim;
    carregados_ = true;
}

void TCalendarioCobranca::EsquecerFeriados()
{
    feriados_.clear();
    carregados_ = false;
}

bool TCalendarioCobranca::EhDiaUtil(const QDate& data) { return !EhFimDeSemana(data) && !EhFeriado(data); }

QDate TCalendarioCobranca::UltimoDiaUtilAnterior(const QDate& data)
{
    QDate d = data.addDays(-1);
    while (!EhDiaUtil(d)) d = d.addDays(-1);
    return d;
}

QDate TCalendarioCobranca::ProximoDiaUtil(const QDate& data)
{
    QDate d = data;
    while (!EhDiaUtil(d)) d = d.addDays(1);
    return d;
}

QDate TCalendarioCobranca::AdicionarDiasUteis(int qtdeDias, const QDate& data)
{
    QDate d = data;
    int contados = 0;
    // A count of zero or less returns the date unchanged, even on a weekend.
    while (contados < qtdeDias) {
        d = d.addDays(1);
        if (EhDiaUtil(d)) ++contados;
    }
    return d;
}

QDate TCalendarioCobranca::DataLiberadaParaCobranca(const QDate& vencimento)
{
    // Without holidays, a title due on Saturday moves to Monday and is released on Wednesday.
    return AdicionarDiasUteis(2, ProximoDiaUtil(vencimento));
}

bool TCalendarioCobranca::PodeCobrarHoje(const QDate& vencimento) { return DataLiberadaParaCobranca(vencimento) <= Hoje(); }

} // namespace orlavo::pedidos
