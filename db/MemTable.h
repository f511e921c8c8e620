#pragma once
// The in-memory table (TableTemp): fields defined at run time, rows kept in
// the order of an index over one or more fields, append/edit/post/locate.
// Posting writes nothing anywhere.
#include "db/Dataset.h"

namespace orlavo::db {

class SortKeys;

class MemTable : public Dataset {
public:
    MemTable() = default;

    // Field definitions (only while closed).
    void AddFieldDef(const QString& name, FieldType type, int size = 0, int scale = 0);
    void ClearFieldDefs();            // removes the definitions (closes first)
    const std::vector<FieldDef>& FieldDefs() const { return defs_; }
    void CreateDataSet();             // opens with the definitions, no rows
    // Copies structure and rows of another (open) dataset and opens.
    void CopyDataSet(Dataset& from);

    // Index order ("A;B"); empty keeps insertion order.
    void SetIndexFieldNames(const QString& fields);
    QString IndexFieldNames() const { return index_; }

    void EmptyDataSet();              // removes every row, stays open
    void Open() override;

protected:
    void DoOpen(std::vector<FieldDef>& defs, std::vector<Row>& rows) override;
    void WriteInsert(Row&) override {}
    void WriteUpdate(Row&) override {}
    void WriteDelete(const Row&) override {}
    void RowPosted() override;
    void SettleOrder() override;

private:
    void Sort();
    // From this many rows to order, they are sorted on keys laid out for it.
    static constexpr size_t kKeyedSortFrom = 64;
    SortKeys Keys();
    void Place(int row);
    int Reorder(const std::vector<size_t>& order);
    size_t pendingFrom_ = 0;          // first row appended out of index order
    bool Before(const Row& a, const Row& b);
    const std::vector<int>& IndexFields();
    std::vector<int> indexFields_;    // field indexes of index_, per opening
    bool indexFieldsValid_ = false;
    std::vector<FieldDef> defs_;
    std::vector<Row> pendingRows_;
    QString index_;
};

} // namespace orlavo::db
