#pragma once
// A dataset: rows held in memory with a cursor, fields by name (without regard
// to case), editing (Append/Edit/Post/Cancel/Delete) and Delphi-style hooks.
// Query, Table and MemTable are datasets; what Post and Delete write (a table
// row by key, or nothing for the in-memory table) is up to the subclass.
#include "db/DbError.h"
#include "db/Value.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace orlavo::db {

class Dataset;
class Field;

enum class DatasetState { Inactive, Browse, Edit, Insert };

struct FieldDef {
    QString Name;
    FieldType Type = FieldType::Text;
    int Size = 0;        // text length in characters
    int Scale = 0;       // decimals of a Decimal field
    bool Required = false;
};

// How a field shows in grids; kept by name across re-opens (FieldSetup).
struct FieldLook {
    QString DisplayLabel;
    bool Visible = true;
    int DisplayWidth = 0;
    bool ReadOnly = false;
    QString DisplayFormat;
    std::function<QString(const Field&)> OnGetText;
};

class Field {
public:
    Field(Dataset& ds, int index, FieldDef def);

    const QString& FieldName() const { return def_.Name; }
    FieldType DataType() const { return def_.Type; }
    int Size() const { return def_.Size; }
    int Scale() const { return def_.Scale; }
    int Index() const { return index_; }
    const FieldDef& Def() const { return def_; }
    bool IsBlob() const { return def_.Type == FieldType::Memo || def_.Type == FieldType::Blob; }

    // Grid presentation.
    QString DisplayLabel;   // caption (the field name when empty)
    bool Visible = true;
    int DisplayWidth = 0;
    bool ReadOnly = false;
    // Numeric display pattern in the Delphi manner, e.g. "#,##0.00" (Brazilian
    // separators in the result: "1.234,50").
    QString DisplayFormat;
    // When set, gives the display text (e.g. a memo's full text).
    std::function<QString(const Field&)> OnGetText;

    // Reading the current row.
    const Value& AsValue() const;
    // The value as last read or written, before the edit in progress.
    const Value& OldValue() const;
    bool IsNull() const { return AsValue().isNull(); }
    QString AsString() const { return AsValue().toString(); }
    int AsInteger() const { return int(AsValue().toInt64()); }
    int64_t AsLargeInt() const { return AsValue().toInt64(); }
    Currency AsCurrency() const { return AsValue().toCurrency(); }
    double AsFloat() const { return AsValue().toDouble(); }
    QDateTime AsDateTime() const { return AsValue().toDateTime(); }
    QDate AsDate() const { return AsValue().toDate(); }
    QTime AsTime() const { return AsValue().toTime(); }
    bool AsBoolean() const { return AsValue().toBool(); }
    QByteArray AsBytes() const { return AsValue().toBytes(); }
    // The text a grid shows: OnGetText when set, "(MEMO)"/"(BLOB)" for blobs,
    // DisplayFormat for numbers, otherwise AsString().
    QString DisplayText() const;
    QString Caption() const { return DisplayLabel.isEmpty() ? def_.Name : DisplayLabel; }

    // Writing the current row (the dataset must be in Edit or Insert state).
    void SetValue(const Value& v);
    void AsString(const QString& v) { SetValue(v); }
    void AsInteger(int v) { SetValue(v); }
    void AsLargeInt(int64_t v) { SetValue(Value(static_cast<long long>(v))); }
    void AsCurrency(Currency v) { SetValue(v); }
    void AsFloat(double v) { SetValue(v); }
    void AsDateTime(const QDateTime& v) { SetValue(v); }
    void AsDate(const QDate& v) { SetValue(v); }
    void AsTime(const QTime& v) { SetValue(v); }
    void AsBoolean(bool v) { SetValue(v); }
    void AsBytes(const QByteArray& v) { SetValue(v); }
    void Clear() { SetValue(Value()); }

private:
    friend class Dataset;
    Dataset& ds_;
    int index_;
    FieldDef def_;
};

enum LocateOption { loCaseInsensitive = 1, loPartialKey = 2 };

// What a dataset tells the item models that watch it.
// RowChanged with row -1: every row's values may have changed (not their
// order). RowMoved: the posted row went from LastMoveFrom() to `row`, the
// rows between shifted by one.
enum class DatasetEvent { Opened, Closed, Scrolled, RowChanged, RowInserted, RowDeleted, DataReset, RowMoved };

class Dataset {
public:
    virtual ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    QString Name;   // for messages ("QyVendas: ...")

    // Opening and closing.
    virtual void Open();
    virtual void Close();
    bool Active() const { return state_ != DatasetState::Inactive; }
    DatasetState State() const { return state_; }
    void Refresh();   // re-open keeping the current row position

    // Cursor.
    bool IsEmpty() const { return rows_.empty(); }
    int RecordCount() const { return int(rows_.size()); }
    int RecNo() const;   // 1-based, 0 when empty
    void SetRecNo(int recNo);
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    // Finds the first row whose fields ("A;B") hold the values; moves there.
    bool Locate(const QString& fields, const std::vector<Value>& values, int options = 0);

    // Fields.
    int FieldCount() const { return int(fields_.size()); }
    Field& Fields(int i);
    Field& FieldByName(const QString& name);
    Field* FindField(const QString& name);
    QStringList FieldNames() const;

    // Editing.
    virtual void Append();
    void Insert() { Append(); }
    virtual void Edit();
    virtual void Post();
    virtual void Cancel();
    virtual void Delete();
    bool Modified() const { return modified_; }

    // Cached updates: Post and Delete only record the change; ApplyUpdates
    // writes every pending change in one transaction, CancelUpdates drops them.
    bool CachedUpdates = false;
    void ApplyUpdates();
    void CancelUpdates();
    bool UpdatesPending() const;

    // Hooks.
    std::function<void(Dataset&)> AfterOpen;
    std::function<void(Dataset&)> AfterClose;
    std::function<void(Dataset&)> AfterScroll;
    std::function<void(Dataset&)> BeforePost;
    std::function<void(Dataset&)> AfterPost;
    std::function<void(Dataset&)> AfterEdit;
    std::function<void(Dataset&)> AfterInsert;
    std::function<void(Dataset&)> BeforeDelete;
    std::function<void(Dataset&)> AfterDelete;

    // The presentation of a field by name, set before or after opening and
    // applied to the field each time the dataset opens.
    FieldLook& FieldSetup(const QString& name);

    // Row access without moving the cursor (item models).
    const Value& ValueAt(int row, int field) const;
    QString DisplayTextAt(int row, int field) const;

    // Watchers (item models); the returned id removes the watcher.
    int AddWatcher(std::function<void(DatasetEvent, int row)> w);
    void RemoveWatcher(int id);
    // Where the row of the last RowMoved event stood before.
    int LastMoveFrom() const { return lastMoveFrom_; }

    // While disabled (calls nest), cursor moves and row changes are not told
    // one by one; enabling again tells every row changed and the cursor's row.
    void DisableControls() { ++controlsDisabled_; }
    void EnableControls();

protected:
    Dataset();

    enum class RowState { Unchanged, Inserted, Modified };
    struct Row {
        std::vector<Value> values;
        std::vector<Value> original;   // as last read or written (filled when first edited)
        const std::vector<Value>& stored() const { return original.empty() ? values : original; }
        RowState state = RowState::Unchanged;
    };

    // Subclasses fill the field definitions and rows (DoOpen) and write changes.
    virtual void DoOpen(std::vector<FieldDef>& defs, std::vector<Row>& rows) = 0;
    // Writes an insert; may refresh `row.values` with what the database stored.
    virtual void WriteInsert(Row& row) = 0;
    virtual void WriteUpdate(Row& row) = 0;
    virtual void WriteDelete(const Row& row) = 0;
    // Runs fn inside one transaction (committing it when it opened one).
    virtual void InTransaction(const std::function<void()>& fn) { fn(); }
    // Called after a row was posted (MemTable keeps its index order).
    virtual void RowPosted() {}
    // A subclass may leave the rows posted at the end out of their order for a
    // while (MemTable's appends, found their place all at once): it sets
    // `orderPending_`, and everything that depends on row positions calls
    // SettleOrder() first. The cursor's row stays the current row.
    virtual void SettleOrder() {}
    void Settle() const
    {
        if (orderPending_) {
            orderPending_ = false;
            const_cast<Dataset*>(this)->SettleOrder();
        }
    }
    mutable bool orderPending_ = false;
    bool HasWatchers() const { return !watchers_.empty(); }
    void CheckActive() const;
    void SetFieldDefs(std::vector<FieldDef> defs);
    std::vector<Row>& Rows() { return rows_; }
    const std::vector<Row>& Rows() const { return rows_; }
    int CurrentIndex() const { return cur_; }
    void MoveTo(int index, bool notify = true);
    void Notify(DatasetEvent e, int row);
    // Tells that the current row was moved from `from` to the cursor's place.
    void NotifyMoved(int from);
    QString Prefixed(const QString& msg) const;

private:
    friend class Field;
    // The field's value in the row fields read (inline: every field read
    // of a loop over rows comes here).
    const Value& CurrentValue(int field) const
    {
        if (viewRow_ < 0 && state_ != DatasetState::Inactive && size_t(cur_) < rows_.size())
            return rows_[size_t(cur_)].values[size_t(field)];
        return CheckedCurrentValue(field);
    }
    const Value& CheckedCurrentValue(int field) const;
    const Value& StoredValue(int field) const;
    void SetCurrentValue(int field, const Value& v);
    void DoScroll();
    void SaveLooks();
    void CheckBrowse();

    std::vector<std::unique_ptr<Field>> fields_;
    std::map<QString, int> byName_;   // upper-cased name -> index
    std::map<QString, FieldLook> looks_;
    mutable int viewRow_ = -1;        // row read by fields while DisplayTextAt runs
    std::vector<Row> rows_;
    std::vector<Row> deleted_;        // pending deletes with cached updates
    Row editBackup_;                  // the row before Edit, when it had changes of its own
    // An empty vector whose room the next Edit of an unchanged row fills
    // with the row's values, handed back by Post: a walk that edits row
    // after row reuses one block instead of taking one per row.
    std::vector<Value> spareOriginal_;
    bool fullBackup_ = false;
    int cur_ = 0;
    bool eof_ = true, bof_ = true;
    bool modified_ = false;
    DatasetState state_ = DatasetState::Inactive;
    std::map<int, std::function<void(DatasetEvent, int)>> watchers_;
    int nextWatcher_ = 1;
    int lastMoveFrom_ = -1;
    int controlsDisabled_ = 0;
    bool changedWhileDisabled_ = false;
    bool movedWhileDisabled_ = false;
};

inline const Value& Field::AsValue() const { return ds_.CurrentValue(index_); }

// Keeps a dataset's controls disabled while it lives (a walk over the rows
// that the grids should see once, at the end).
class ControlsDisabled {
public:
    explicit ControlsDisabled(Dataset& ds) : ds_(ds) { ds_.DisableControls(); }
    ~ControlsDisabled() { ds_.EnableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    Dataset& ds_;
};

} // namespace orlavo::db
