#pragma once
// Billing limits of the issuing companies, kept for the outside emitter: the
// daily limits (billing method 1), the annual limits (method 2) with the rule
// that derives their monthly and daily values, the billing method and the
// emitter switch.
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace orlavo::db { class Connection; class Dataset; }

namespace orlavo::vendas {

// Until this day the monthly value of an annual limit may be typed; after it
// every post derives it from the annual value.
inline const QDate kFimMensalEditavel = QDate(2026, 12, 31);

struct ValoresLimiteAnual {
    Currency anual, mensal, diario;
};

// The values a post of an annual-limit row writes. `anualGravado` and
// `mensalGravado` are the row's stored values (none for a new row).
ValoresLimiteAnual RegraPostagemLimiteAnual(const ValoresLimiteAnual& digitados, std::optional<Currency> anualGravado,
                                            std::optional<Currency> mensalGravado, const QDate& hoje);

// Installs the rule on a dataset of TABLIMITEFATANUAL (before every post).
void InstalarRegraLimiteAnual(db::Dataset& ds, std::function<QDate()> hoje = {});

// The annual limit projected from Vesk's net billing: the net to date spread
// over the whole year, else the whole year's net; none when both are 0 or
// below (then the user is asked).
std::optional<Currency> ProjetarLimiteAnual(Currency liquidoAteHoje, Currency liquidoAno, const QDate& hoje);

// Vesk's net billing of a company (outgoing minus incoming) between two days.
Currency FaturamentoLiquidoVesk(db::Connection& vesk, int codEmpresa, const QDate& de, const QDate& ate);

// Whether the limit table ("TabLimiteFat" or "TabLimiteFatAnual") holds a
// company that does not demand invoice plus slip (null counting as "N").
bool ConfiguracaoFaturamentoValida(db::Connection& conn, const QString& tabela);

// The emitter switch: "R" running, "P" paused (first row of Servicos).
QString EstadoEmissor(db::Connection& conn);

} // namespace orlavo::vendas
