/*
 * Derives the monthly and daily values of annual billing limits, projects an annual limit from net
 * billing, and reads the billing settings and the emitter switch. The posting rule is a pure
 * function, and InstalarRegraLimiteAnual ties it to a dataset, feeding it the typed and stored
 * values and writing back what it derives. The remaining functions query the connection they are
 * given and keep no state between calls.
 */
#include "orders/LimiteFaturamento.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Query.h"

#include <functional>

namespace orlavo::vendas {

namespace {

// Four decimals while computing, each quotient halves to even; stored with two.
Currency quociente(Currency a, int64_t n)
{
    return a.dividedBy(n, Rounding::HalfEven);
}

Currency guardado(Currency v)
{
    return v.rounded(2, Rounding::HalfEven);
}

void derivar(ValoresLimiteAnual& v, Currency anual)
{
    if (anual > Currency()) {
        v.mensal = quociente(anual, 12);
        v.diario = quociente(v.mensal, 30);
    } else {
        v.mensal = v.diario = Currency();
    }
}

} // namespace

ValoresLimiteAnual RegraPostagemLimiteAnual(const ValoresLimiteAnual& digitados, std::optional<Currency> anualGravado,
                                            std::optional<Currency> mensalGravado, const QDate& hoje)
{
    ValoresLimiteAnual v = digitados;
    // The annual value wins when it is new or changed. With it unchanged at 12000 and the month
    // retyped from 1000 to 1500, only the day follows, as 50.
    if (hoje > kFimMensalEditavel || !anualGravado || *anualGravado != digitados.anual)
        derivar(v, digitados.anual);
    else if (!mensalGravado || *mensalGravado != digitados.mensal)
        v.diario = digitados.mensal > Currency() ? quociente(digitados.mensal, 30) : Currency();
    v.mensal = guardado(v.mensal);
    v.diario = guardado(v.diario);
    return v;
}

void InstalarRegraLimiteAnual(db::Dataset& ds, std::function<QDate()> hoje)
{
    // The clock is read at each post, so a form left open past the last editable day switches rule
    // by itself.
    ds.BeforePost = [hoje](db::Dataset& d) {
        const bool nova = d.State() == db::DatasetState::Insert;
        const auto gravado = [&](const char* campo) -> std::optional<Currency> {
            if (nova) return std::nullopt;
            return d.FieldByName(campo).OldValue().toCurrency();
        };
        ValoresLimiteAnual digitados{d.FieldByName("VALORANUAL").AsCurrency(), d.FieldByName("VALORMENSAL").AsCurrency(),
                                     d.FieldByName("VALORDIARIO").AsCurrency()};
        const ValoresLimiteAnual v = RegraPostagemLimiteAnual(digitados, gravado("VALORANUAL"), gravado("VALORMENSAL"),
                                                              hoje ? hoje() : QDate::currentDate());
        d.FieldByName("VALORMENSAL").AsCurrency(v.mensal);
        d.FieldByName("VALORDIARIO").AsCurrency(v.diario);
    };
}

std::optional<Currency> ProjetarLimiteAnual(Currency liquidoAteHoje, Currency liquidoAno, const QDate& hoje)
{
    // Multiplying before dividing keeps the precision: 50000 net on day 100 of a 365-day year
    // projects 182500.
    if (liquidoAteHoje > Currency())
        return (liquidoAteHoje * int64_t(hoje.daysInYear())).dividedBy(hoje.dayOfYear(), Rounding::HalfEven);
    if (liquidoAno > Currency()) return liquidoAno;
    return std::nullopt;
}

Currency FaturamentoLiquidoVesk(db::Connection& vesk, int codEmpresa, const QDate& de, const QDate& ate)
{
    // One query per note type; COALESCE turns a period without notes into 0.
    const auto soma = [&](const char* tipo) {
        db::Query q(&vesk);
        q.SQL().SetText("SELECT COALESCE(SUM(TOTALGERAL), 0) FROM Vendas WHERE CODEMPRESA = :Par0 AND TIPONF = :Par1 AND "
                        "DATAEMISSAO BETWEEN :Par2 AND :Par3");
        q.Params(0).AsInteger(codEmpresa);
        q.Params(1).AsString(QString::fromLatin1(tipo));
        q.Params(2).AsDate(de);
        q.Params(3).AsDate(ate);
        q.Open();
        return q.Fields(0).AsCurrency();
    };
    return soma("S") - soma("E");
}

bool ConfiguracaoFaturamentoValida(db::Connection& conn, const QString& tabela)
{
    // Only the two limit tables are ever named here.
    const QString nome = tabela.compare("TabLimiteFatAnual", Qt::CaseInsensitive) == 0 ? "TabLimiteFatAnual" : "TabLimiteFat";
    db::Query q(&conn);
    // A table name cannot be a bound parameter, hence the text substitution from two fixed names.
    // An empty table gives false.
    q.SQL().SetText(QStringLiteral("SELECT 1 FROM %1 WHERE COALESCE(EXIGENFEBOLETO, 'N') <> 'S' ROWS 1").arg(nome));
    q.Open();
    return !q.IsEmpty();
}

QString EstadoEmissor(db::Connection& conn)
{
    db::Query q(&conn);
    q.SQL().SetText("SELECT EMISSORNFE FROM Servicos ORDER BY IDPK ROWS 1");
    q.Open();
    // Without a row the result is a null string, not "P".
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

} // namespace orlavo::vendas
