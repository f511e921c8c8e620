#pragma once
// A report line laid out from (column, text) pairs, as the printout places
// them: columns count from 1 and a later text is written over an earlier one.
#include <QString>
#include <initializer_list>
#include <utility>

namespace orlavo::test {

inline QString em(std::initializer_list<std::pair<int, const char*>> partes)
{
    QString l;
    for (const auto& [col, t] : partes) {
        const QString s = QString::fromUtf8(t);
        if (l.size() < col - 1 + s.size()) l = l.leftJustified(col - 1 + int(s.size()), ' ');
        l.replace(col - 1, s.size(), s);
    }
    return l;
}

} // namespace orlavo::test
