/*
 * Encodes a string of digits as Code 128 set C in two steps: SimbolosCode128C pairs the digits
 * into symbol values with start, check and stop, and ModulosCode128C expands each value through
 * the width table into a string of ones and zeros. Refused input gives an empty result that passes
 * through both steps.
 */
#include "platform/danfe/Code128C.h"

namespace orlavo::danfe {

namespace {

// Bar/space widths of the Code 128 symbols 0 to 106 (106 is the stop).
constexpr const char* kLarguras[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

constexpr int kInicioC = 105;
constexpr int kParada = 106;

} // namespace

std::vector<int> SimbolosCode128C(const QString& digitos)
{
    if (digitos.isEmpty() || digitos.size() % 2 != 0) return {};
    for (QChar c : digitos)
        if (c < u'0' || c > u'9') return {};
    std::vector<int> s{kInicioC};
    int soma = kInicioC;
    for (int i = 0; i < digitos.size(); i += 2) {
        const int v = (digitos[i].unicode() - u'0') * 10 + (digitos[i + 1].unicode() - u'0');
        s.push_back(v);
        // The size after push_back, less the start symbol, is the position, so the first pair
        // weighs 1. "1234" gives 105 + 1 * 12 + 2 * 34 = 185, and 185 mod 103 = 82 is the check
        // symbol.
        soma += v * static_cast<int>(s.size() - 1);
    }
    s.push_back(soma % 103);
    s.push_back(kParada);
    return s;
}

QString LargurasSimbolo(int simbolo)
{
    if (simbolo < 0 || simbolo > kParada) return {};
    return QString::fromLatin1(kLarguras[simbolo]);
}

QString ModulosCode128C(const QString& digitos)
{
    QString m;
    for (int s : SimbolosCode128C(digitos)) {
        const QString l = LargurasSimbolo(s);
        // Even positions are bars and odd ones spaces. Six widths end on a space, so the next
        // symbol can begin with a bar; the stop's seventh width closes the code with a bar.
        for (int i = 0; i < l.size(); ++i)
            m += QString(l[i].unicode() - u'0', i % 2 == 0 ? u'1' : u'0');
    }
    return m;
}

} // namespace orlavo::danfe
