/*
 * Computes the tax amounts of one item and writes them into a result shared by the calculations.
 * Amounts pass through percentualEmCentavos, so they are rounded the same way. The two ICMS
 * calculations check their input first and, on failure, set erro and return false with the result
 * untouched. CalcularCreditoSN reads PermiteCreditoSN from that result, so the flag must be set
 * before the call.
 */
#include "orders/fiscal/CalculoTributos.h"

namespace orlavo::fiscal {

Currency percentualEmCentavos(Currency base, Currency taxa)
{
    // base and taxa are ten-thousandths: base*taxa/100 in cents is
    // (rawBase * rawTaxa) / 10^8, rounded once from the exact product.
    const __int128 produto = __int128(base.raw()) * taxa.raw();
    // The 128-bit product cannot overflow for large values. With a base of 10.05 and a rate of 18,
    // 100500 * 180000 / 10^8 is 180.9, which rounds to 181 cents.
    return Currency::fromCents(divRound(produto, __int128(100000000), Rounding::HalfAwayFromZero));
}

bool DeterminarCreditoSN(const TContextoFiscal_v2& ctx, TSituacaoST_v2, int preset, QString& erro, int& direito)
{
    erro.clear();
    if (ctx.RegimeTributario != 1) {
        direito = CreditoNegado;
        return true;
    }
    const QString fin = ctx.FinalidadeCompra.trimmed().toUpper();
    // Purpose "C", or an indicator other than 1, denies the credit whatever the preset says.
    if (fin == u"C" || ctx.IndIEDest != 1)
        direito = CreditoNegado;
    else
        direito = preset;
    return true;
}

bool CalcularICMS(const TContextoFiscal_v2& ctx, TResultadoFiscal_v2& res, Currency base, QString& erro)
{
    const Currency aliq = ctx.AliquotaICMS;
    if (aliq < Currency(0) || aliq > Currency(100)) {
        erro = QStringLiteral("Alíquota de ICMS inválida.");
        return false;
    }
    res.BaseICMS = base;
    res.AliquotaICMS = aliq;
    res.ValorICMS = percentualEmCentavos(base, aliq);
    return true;
}

bool CalcularICMSST(const TContextoFiscal_v2&, TResultadoFiscal_v2& res, Currency icmsDeduzir,
                    Currency aliquotaST, Currency iva, Currency base, QString& erro)
{
    if (base <= Currency(0)) {
        erro = QStringLiteral("Base de cálculo do ICMS-ST não informada ou inválida.");
        return false;
    }
    if (iva < Currency(0) || iva > Currency(1000)) {
        erro = QStringLiteral("IVA-ST inválido na regra fiscal.");
        return false;
    }
    // A zero rate is refused here, whereas a zero IVA is accepted and leaves the ST base equal to
    // the base.
    if (aliquotaST <= Currency(0) || aliquotaST > Currency(100)) {
        erro = QStringLiteral("Alíquota de ICMS-ST não informada ou inválida.");
        return false;
    }
    if (icmsDeduzir < Currency(0)) {
        erro = QStringLiteral("Valor de ICMS a deduzir inválido.");
        return false;
    }
    // The ST base is rounded to cents before the rate is applied to it. With base 100.00, IVA 40,
    // rate 18 and 12.00 to deduct: 140.00, then 25.20, then 13.20.
    const Currency baseST = percentualEmCentavos(base, Currency(100) + iva);
    const Currency stBruto = percentualEmCentavos(baseST, aliquotaST);
    const Currency valorST = stBruto - icmsDeduzir;
    if (valorST < Currency(0)) {
        erro = QStringLiteral("ICMS a deduzir superior ao ICMS-ST calculado.");
        return false;
    }
    res.BaseICMSST = baseST;
    res.AliquotaIVA = iva;
    res.AliquotaICMSST = aliquotaST;
    res.ValorICMSST = valorST;
    return true;
}

bool CalcularCreditoSN(const TContextoFiscal_v2&, TResultadoFiscal_v2& res, Currency aliquota, Currency base,
                       QString&)
{
    if (res.PermiteCreditoSN) {
        res.AliquotaCreditoSN = aliquota;
        res.ValorCreditoSN = percentualEmCentavos(base, aliquota);
    } else {
        // Both fields are zeroed so that a reused result keeps no earlier credit.
        res.AliquotaCreditoSN = Currency();
        res.ValorCreditoSN = Currency();
    }
    return true;
}

} // namespace orlavo::fiscal
