#pragma once
// The two check digits of the ASBACE key, the free field of the slips of the
// state banks that share that standard (Banrisul, Banestes, BRB, Banese).
#include <QString>
#include <QStringView>

namespace orlavo {

// Where the weight cycles of the two digits start.
enum class TDARoPesosASBACE {
    // The rightmost digit carries the first weight (2 for both digits).
    DaDireita,
    // The leftmost digit carries the first weight: 2, 1, 2 ... for the first
    // digit, 7, 6, 5, 4, 3, 2 ... for the second. For a 23-digit key this is
    // the same as DaDireita.
    DaEsquerda,
};

// D1 by modulo 10 (weights 2 and 1; a product above 9 counts less 9;
// 10 - remainder, 0 for remainder 0), then D2 by modulo 11 over the key and
// D1 (weights 2 to 7; 11 - remainder, 0 for remainder 0). A remainder of 1
// raises D1 by one (9 wraps to 0) and D2 is computed again. Returns D1 D2.
// A character that is not a digit raises Exception naming the key.
QString CalcularDigitosASBACE(QStringView chave, TDARoPesosASBACE pesos = TDARoPesosASBACE::DaDireita);

} // namespace orlavo
