#include "db/MemTable.h"
#include "db/SortKeys.h"
#include <QRegularExpression>
#include <algorithm>
#include <numeric>

namespace orlavo::db {

void MemTable::AddFieldDef(const QString& name, FieldType type, int size, int scale)
{
    if (Active())
        throw DbError(Prefixed(QStringLiteral("Os campos de um conjunto de dados aberto não podem ser alterados")));
    FieldDef d;
    d.Name = name;
    d.Type = type;
    d.Size = size;
    d.Scale = scale;
    defs_.push_back(d);
}

void MemTable::ClearFieldDefs()
{
    Close();
    defs_.clear();
}

void MemTable::CreateDataSet()
{
    Close();
    Open();
}

void MemTable::CopyDataSet(Dataset& from)
{
    Close();
    defs_.clear();
    for (int i = 0; i < from.FieldCount(); ++i)
        defs_.push_back(from.Fields(i).Def());
    pendingRows_.clear();
    pendingRows_.resize(size_t(from.RecordCount()));
    for (int r = 0; r < from.RecordCount(); ++r)
        for (int i = 0; i < from.FieldCount(); ++i)
            pendingRows_[size_t(r)].values.push_back(from.ValueAt(r, i));
    Open();
}

void MemTable::DoOpen(std::vector<FieldDef>& defs, std::vector<Row>& rows)
{
    defs = defs_;
    rows = std::move(pendingRows_);
    pendingRows_.clear();
}

void MemTable::Open()
{
    indexFieldsValid_ = false;
    Dataset::Open();
    if (!index_.isEmpty() && RecordCount() > 1) {
        Sort();
        MoveTo(0);
    }
}

void MemTable::SetIndexFieldNames(const QString& fields)
{
    Settle();   // the rows keep the order of the index they were posted under
    index_ = fields;
    indexFieldsValid_ = false;
    if (Active()) {
        Sort();
        Notify(DatasetEvent::DataReset, CurrentIndex());
    }
}

void MemTable::EmptyDataSet()
{
    CheckActive();
    orderPending_ = false;
    if (State() == DatasetState::Edit || State() == DatasetState::Insert)
        Cancel();
    Rows().clear();
    Notify(DatasetEvent::DataReset, 0);
    MoveTo(0);
}

void MemTable::RowPosted()
{
    if (index_.isEmpty())
        return;
    const int at = CurrentIndex();
    // A row posted at the end (an append) finds its place later, together
    // with the rows appended after it, unless somebody watches the rows.
    if (at == RecordCount() - 1 && !HasWatchers()) {
        if (!orderPending_)
            pendingFrom_ = size_t(at);
        orderPending_ = true;
        return;
    }
    Settle();
    Place(CurrentIndex());
}

// The rows appended since `pendingFrom_` go where appending them one by one
// would have put them: each after the rows of an equal key before it.
void MemTable::SettleOrder()
{
    auto& rows = Rows();
    size_t n = rows.size();
    // A row being inserted is not posted yet: it stays at the end.
    if (State() == DatasetState::Insert && n > 0 && size_t(CurrentIndex()) == n - 1)
        --n;
    const size_t from = std::min(pendingFrom_, n);
    if (n - from == 0)
        return;
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    auto place = [&](auto&& less) {
        std::stable_sort(order.begin() + long(from), order.begin() + long(n), less);
        std::inplace_merge(order.begin(), order.begin() + long(from), order.begin() + long(n), less);
    };
    // Many rows are sorted on keys laid out for it; a few are merged as they are.
    if (n - from >= kKeyedSortFrom) {
        const SortKeys keys = Keys();
        place([&](size_t a, size_t b) { return keys.Less(a, b); });
    } else {
        place([&](size_t a, size_t b) { return Before(rows[a], rows[b]); });
    }
    Reorder(order);
}

SortKeys MemTable::Keys()
{
    std::vector<const std::vector<Value>*> values;
    values.reserve(Rows().size());
    for (const Row& r : Rows())
        values.push_back(&r.values);
    return SortKeys(std::move(values), IndexFields());
}

const std::vector<int>& MemTable::IndexFields()
{
    if (!indexFieldsValid_) {
        indexFields_.clear();
        for (const QString& n : index_.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
            indexFields_.push_back(FieldByName(n.trimmed()).Index());
        indexFieldsValid_ = true;
    }
    return indexFields_;
}

bool MemTable::Before(const Row& a, const Row& b)
{
    for (int f : IndexFields()) {
        const int c = Value::compare(a.values[size_t(f)], b.values[size_t(f)]);
        if (c != 0)
            return c < 0;
    }
    return false;
}

// Moves the posted row `i` to where a stable sort of the rows would put it:
// the others are in index order already, so a binary search finds the range
// of its key, and among equal keys it keeps its place relative to the others.
void MemTable::Place(int i)
{
    auto& rows = Rows();
    const size_t n = rows.size();
    const size_t at = size_t(i);
    if (at >= n)
        return;
    const Row& moving = rows[at];
    // The other rows, as if row i were taken out.
    auto other = [&](size_t j) -> const Row& { return rows[j < at ? j : j + 1]; };
    auto partition = [&](auto&& pred) {
        size_t lo = 0, len = n - 1;
        while (len > 0) {
            const size_t half = len / 2;
            if (pred(other(lo + half))) {
                lo += half + 1;
                len -= half + 1;
            } else {
                len = half;
            }
        }
        return lo;
    };
    const size_t first = partition([&](const Row& r) { return Before(r, moving); });
    const size_t last = partition([&](const Row& r) { return !Before(moving, r); });
    const size_t pos = std::clamp(at, first, last);
    if (pos < at)
        std::rotate(rows.begin() + long(pos), rows.begin() + long(at), rows.begin() + long(at) + 1);
    else if (pos > at)
        std::rotate(rows.begin() + long(at), rows.begin() + long(at) + 1, rows.begin() + long(pos) + 1);
    if (pos == at)
        return;   // Post tells the change of this row
    MoveTo(int(pos), false);
    NotifyMoved(int(at));
}

void MemTable::Sort()
{
    if (index_.isEmpty())
        return;
    orderPending_ = false;
    auto& rows = Rows();
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    if (rows.size() >= kKeyedSortFrom) {
        const SortKeys keys = Keys();
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys.Less(a, b); });
    } else {
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return Before(rows[a], rows[b]); });
    }
    Notify(DatasetEvent::DataReset, Reorder(order));
}

// Puts the rows in `order` (old indexes by new position); the cursor stays on
// its row. Answers the cursor's new position.
int MemTable::Reorder(const std::vector<size_t>& order)
{
    auto& rows = Rows();
    const size_t current = size_t(CurrentIndex());
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    int newCurrent = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        if (order[k] == current)
            newCurrent = int(k);
        sorted.push_back(std::move(rows[order[k]]));
    }
    rows = std::move(sorted);
    MoveTo(newCurrent, false);
    return newCurrent;
}

} // namespace orlavo::db
