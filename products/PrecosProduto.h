#pragma once
// The price formulas of the product screens: the purchase price from the gross
// unit price and its percentages, a sale price from its markup under the
// "UsarIVAAtacado"/"UsarIVAVarejo" settings, the markup of a typed price, the
// ICMS-ST advance value and the total weight. Every result is exact to four
// decimals (the scale of the price columns), halves to the even digit.
#include "platform/Currency.h"

#include <QString>
#include <optional>

namespace orlavo::produtos {

// v × pct / 100 rounded once to four decimals.
Currency Percentual(Currency v, Currency pct);

// p = gross; p −= p × desconto %; p += p × ipi %; p += p × outros %.
Currency CalcularPrecoCompra(Currency bruto, Currency desconto, Currency ipi, Currency outros);

// A sale price from the purchase price `p`, the markup `m` and the IVA `v`
// under the setting ("Não", "Sim", "Sim - Markup", "Sim - Preço Compra");
// nullopt for any other setting (the price stays).
std::optional<Currency> PrecoPorMarkup(const QString& usarIVA, Currency p, Currency m, Currency v);
// Whether the setting needs the IVA as well as the markup.
bool ConfiguracaoUsaIVA(const QString& usarIVA);

// (preço − compra) × 100 / compra, rounded once to four decimals; the purchase
// price must be above 0,0001.
Currency MarkupPorPreco(Currency preco, Currency compra);

// The purchase kind of the ICMS-ST advance.
enum class Aquisicao { Dentro, Fora };
// ipi = P × R %, iva = (P + ipi) × V %, base = P + iva + ipi.
// DENTRO: I × base % − P × I %; FORA: I × base %.
Currency AntecipacaoST(Aquisicao tipo, Currency p, Currency icms, Currency ipi, Currency iva);

// Strict reading of a number box: "," or "." as the decimal comma; nullopt
// for text that is no number (an empty box is no number either).
std::optional<Currency> LerNumero(const QString& texto);
// Lenient reading: empty or invalid counts as 0.
Currency LerNumeroOu0(const QString& texto);
// The conversion error of a box that holds no number.
QString ErroConversao(const QString& texto);

// A number box's text: "," decimals, no thousands separator.
QString TextoNumero(Currency v, int decimais);

} // namespace orlavo::produtos
