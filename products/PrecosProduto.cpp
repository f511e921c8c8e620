/*
 * Reads typed box texts into Currency values and derives purchase prices, sale prices and tax
 * advances from them. The percentage formulas chain calls to Percentual, so each step starts from
 * an amount already rounded to four decimals. No function keeps state, so calls may come in any
 * order.
 */
#include "products/PrecosProduto.h"

namespace orlavo::produtos {

Currency Percentual(Currency v, Currency pct)
{
    // Both raw values carry the scale, so one scale is divided out together with the 100; 128 bits
    // hold the product before that.
    return Currency::fromRaw(divRound(__int128(v.raw()) * pct.raw(), __int128(100) * Currency::Scale,
                                      Rounding::HalfEven));
}

Currency CalcularPrecoCompra(Currency bruto, Currency desconto, Currency ipi, Currency outros)
{
    Currency p = bruto;
    p = p - Percentual(p, desconto);
    p = p + Percentual(p, ipi);
    return p + Percentual(p, outros);
}

bool ConfiguracaoUsaIVA(const QString& usarIVA)
{
    return usarIVA == u"Sim" || usarIVA == u"Sim - Markup" || usarIVA == u"Sim - Preço Compra";
}

std::optional<Currency> PrecoPorMarkup(const QString& usarIVA, Currency p, Currency m, Currency v)
{
    if (usarIVA == u"Não")
        return p + Percentual(p, m);
    const bool markup = usarIVA == u"Sim" || usarIVA == u"Sim - Markup";
    const bool compra = usarIVA == u"Sim - Preço Compra";
    if (!markup && !compra)
        return std::nullopt;
    if (m < Currency())
        return p;
    // A zero markup has its own case because the markup formula below would lose the IVA. With p
    // 100 and v 20 it gives 120; with m 50, the markup settings give 110 and the purchase price
    // setting 180.
    if (m.isZero())
        return p + Percentual(p, v);
    if (markup)
        return p + Percentual(Percentual(p, m), v);
    const Currency q = p + Percentual(p, m);
    return q + Percentual(q, v);
}

Currency MarkupPorPreco(Currency preco, Currency compra)
{
    // The difference times 100 is exact; the one division is the one rounding.
    return (preco - compra) * int64_t(100) / compra;
}

Currency AntecipacaoST(Aquisicao tipo, Currency p, Currency icms, Currency ipi, Currency iva)
{
    // For p 100, IPI 10, IVA 40 and ICMS 18 the base is 100 + 44 + 10 = 154: Fora gives 27.72,
    // Dentro 9.72.
    const Currency valorIpi = Percentual(p, ipi);
    const Currency valorIva = Percentual(p + valorIpi, iva);
    const Currency base = p + valorIva + valorIpi;
    if (tipo == Aquisicao::Dentro)
        return Percentual(base, icms) - Percentual(p, icms);
    // The base already holds the purchase price and the IPI.
    return Percentual(base, icms);
}

std::optional<Currency> LerNumero(const QString& texto)
{
    // "1.234" is read as 1,234, not as a thousand; text with a comma or several dots goes to the
    // parser unchanged.
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // A lone "." typed as the decimal comma.
    if (!t.contains(',') && t.count('.') == 1)
        t.replace('.', ',');
    return Currency::parse(t.toStdString());
}

Currency LerNumeroOu0(const QString& texto)
{
    return LerNumero(texto).value_or(Currency());
}

QString ErroConversao(const QString& texto)
{
    return QStringLiteral("'%1' não é um valor numérico válido").arg(texto.trimmed());
}

QString TextoNumero(Currency v, int decimais)
{
    return QString::fromStdString(v.format(decimais, false));
}

} // namespace orlavo::produtos
