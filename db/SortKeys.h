#pragma once
// The index fields of many rows laid out for sorting: one plain array per
// field (integers, reals, the ranks of texts) read at each comparison in place of the
// rows' typed values. A field whose values are not all of one kind that
// such an array holds is compared as the values themselves, so the order is
// always the one Value::compare gives.
#include "db/Value.h"
#include <vector>

namespace orlavo::db {

class SortKeys {
public:
    using RowValues = std::vector<Value>;
    // `rows` stay alive and unchanged while the keys are used.
    SortKeys(std::vector<const RowValues*> rows, const std::vector<int>& fields);
    // Whether row a comes before row b in the order of the fields.
    bool Less(size_t a, size_t b) const;

private:
    enum class Kind { Integer, Stamp, Real, Any };
    struct Column {
        int field = 0;
        Kind kind = Kind::Any;
        std::vector<char> nulls;
        std::vector<int64_t> ints;     // Integer: the number (a text's rank); Stamp: the Julian day
        std::vector<int64_t> times;    // Stamp: milliseconds of the day
        std::vector<double> reals;
    };
    void RankTexts(Column& c) const;
    int Compare(const Column& c, size_t a, size_t b) const;

    std::vector<const RowValues*> rows_;
    std::vector<Column> columns_;
};

} // namespace orlavo::db
