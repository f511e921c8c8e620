#pragma once
// Item-model roles the grids share: the model tells the grid delegate how
// long a text may be and which columns hold amounts.
#include <Qt>

namespace orlavo::grade {

// int: the longest text the column's field takes (0: no limit).
constexpr int RoleTamanhoMaximo = Qt::UserRole + 40;
// bool: the column holds an amount or a decimal number.
constexpr int RoleNumerico = Qt::UserRole + 41;

} // namespace orlavo::grade
