// ASBACE key check digits.
#include "slips/banks/DARoAsbace.h"

#include "slips/model/DARoExcecao.h"

#include <vector>

namespace orlavo {

namespace {

// Weighted sum of the digits with the cycle `pesos` (first weight first),
// starting at the rightmost or the leftmost digit.
int SomaPonderada(const std::vector<int>& digitos, const std::vector<int>& pesos, bool daDireita,
                  bool reduzirAcimaDeNove)
{
    int soma = 0;
    const std::size_t n = digitos.size();
    for (std::size_t i = 0; i < n; ++i) {
        // With three digits and daDireita, i = 0 reads index 2, so the first weight falls on the
        // starting end whatever the key's length.
        const std::size_t indice = daDireita ? n - 1 - i : i;
        int produto = digitos[indice] * pesos[i % pesos.size()];
        // Subtracting 9 from a two-digit product equals adding its digits: 7 times 2 is 14, which
        // counts as 5.
        if (reduzirAcimaDeNove && produto > 9)
            produto -= 9;
        soma += produto;
    }
    return soma;
}

} // namespace

QString CalcularDigitosASBACE(QStringView chave, TDARoPesosASBACE pesos)
{
    std::vector<int> digitos;
    digitos.reserve(std::size_t(chave.size()) + 1);
    for (QChar c : chave) {
        if (c < u'0' || c > u'9')
            throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(chave.toString()));
        digitos.push_back(c.unicode() - u'0');
    }
    const bool daDireita = pesos == TDARoPesosASBACE::DaDireita;

    const int resto10 = SomaPonderada(digitos, {2, 1}, daDireita, true) % 10;
    int d1 = resto10 == 0 ? 0 : 10 - resto10;

    static const std::vector<int> kPesos11Direita{2, 3, 4, 5, 6, 7};
    static const std::vector<int> kPesos11Esquerda{7, 6, 5, 4, 3, 2};
    // This adds the slot for D1, which each pass of the loop overwrites. The push must come after
    // the first sum, which covers the key alone.
    digitos.push_back(d1);
    int d2 = 0;
    for (;;) {
        digitos.back() = d1;
        const int resto11 =
            SomaPonderada(digitos, daDireita ? kPesos11Direita : kPesos11Esquerda, daDireita, false) % 11;
        // A remainder of 1 would give 11 - 1 = 10, which is not one digit. Key "16" from the right
        // starts with D1 = 6 and sum 34, remainder 1; D1 = 7 gives 36, remainder 3, so the result
        // is "78". The weight on D1 is between 2 and 7, so the second pass cannot leave 1 again
        // and the loop ends.
        if (resto11 == 1) {
            d1 = (d1 + 1) % 10;
            continue;
        }
        d2 = resto11 == 0 ? 0 : 11 - resto11;
        break;
    }
    return QString::number(d1) + QString::number(d2);
}

} // namespace orlavo
