#include "db/MemTable.h"
#include <QRegularExpression>
#include <algorithm>
#include <numeric>

namespace orlavo::db {

void MemTable::AddFieldDef(const QString& name, FieldType type, int size, int scale)
{
    if (Active())
        throw DbError(Prefixed(QStringLiteral("Cannot change the fields of an open dataset")));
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
    Dataset::Open();
    if (!index_.isEmpty() && RecordCount() > 1) {
        Sort();
        MoveTo(0);
    }
}

void MemTable::SetIndexFieldNames(const QString& fields)
{
    index_ = fields;
    if (Active()) {
        Sort();
        Notify(DatasetEvent::DataReset, CurrentIndex());
    }
}

void MemTable::EmptyDataSet()
{
    CheckActive();
    if (State() == DatasetState::Edit || State() == DatasetState::Insert)
        Cancel();
    Rows().clear();
    Notify(DatasetEvent::DataReset, 0);
    MoveTo(0);
}

void MemTable::RowPosted()
{
    Sort();
}

void MemTable::Sort()
{
    if (index_.isEmpty())
        return;
    std::vector<int> idx;
    for (const QString& n : index_.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        idx.push_back(FieldByName(n.trimmed()).Index());
    auto& rows = Rows();
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (int f : idx) {
            const int c = Value::compare(rows[a].values[size_t(f)], rows[b].values[size_t(f)]);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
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
    Notify(DatasetEvent::DataReset, newCurrent);
}

} // namespace orlavo::db
