#pragma once
// Code 128, code set C: pairs of digits, each pair one symbol. Used for the
// bar code of the NF-e access key on the DANFE.
#include <QString>
#include <vector>

namespace orlavo::danfe {

// The symbol values of `digitos`: start C (105), one value per pair of
// digits, the check symbol ((105 + sum of position * value) mod 103) and the
// stop (106). Empty when the text is empty, has an odd length or holds
// anything but digits.
std::vector<int> SimbolosCode128C(const QString& digitos);

// The widths of the bars and spaces of a symbol, in modules, bar first: six
// widths (eleven modules) for 0 to 105, seven (thirteen modules) for the stop.
QString LargurasSimbolo(int simbolo);

// The modules of the whole bar code, "1" for a bar module and "0" for a
// space module, without the quiet zones. Empty when the digits are refused.
QString ModulosCode128C(const QString& digitos);

} // namespace orlavo::danfe
