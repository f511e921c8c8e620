/*
 * Keeps a dataset's rows in memory and moves one cursor, cur_, over them. DoOpen fills the rows,
 * edits change them in place, and Post or Delete either writes the row through the subclass or
 * leaves it marked for ApplyUpdates. A row's original values are kept beside the current ones from
 * its first edit, for undoing and for the subclass to write by. The cursor moves share one order:
 * check that the set is open, post an edit in progress, settle pending row order, then use cur_.
 * Watchers are told of a change before the matching After hook runs.
 */
#include "db/Dataset.h"
#include "platform/Regional.h"
#include <QRegularExpression>
#include <algorithm>

namespace orlavo::db {

namespace {
// Reads answer a reference, so the "no such row" cases need a null that outlives the call.
const Value kNull;
// Every name lookup goes through this, so " Nome" and "NOME" reach the same field.
QString key(const QString& name) { return name.trimmed().toUpper(); }

// Whether a value already holds what converting it to the field's type
// would give (the same value of the same kind), so that it is stored as it
// is. A time is left out: an invalid one converts to NULL.
bool holdsTypeOf(const Value& v, FieldType t)
{
    const Value::Storage& s = v.storage();
    switch (t) {
    case FieldType::Integer:
    case FieldType::BigInt: return std::holds_alternative<int64_t>(s);
    case FieldType::Text:
    case FieldType::Memo: return std::holds_alternative<QString>(s);
    case FieldType::Double: return std::holds_alternative<double>(s);
    case FieldType::Decimal: return std::holds_alternative<Currency>(s);
    case FieldType::Date: return std::holds_alternative<QDate>(s);
    case FieldType::DateTime: return std::holds_alternative<QDateTime>(s);
    case FieldType::Boolean: return std::holds_alternative<bool>(s);
    case FieldType::Blob: return std::holds_alternative<QByteArray>(s);
    default: return false;
    }
}
} // namespace

// ---- Field ----

Field::Field(Dataset& ds, int index, FieldDef def) : ds_(ds), index_(index), def_(std::move(def)) {}

// With cached updates a posted row keeps its original values, so this goes on giving the value
// from before the first edit until ApplyUpdates.
const Value& Field::OldValue() const { return ds_.StoredValue(index_); }

QString Field::DisplayText() const
{
    // The handler comes before every other rule, so it is also called for nulls, memos and blobs.
    if (OnGetText)
        return OnGetText(*this);
    if (def_.Type == FieldType::Memo)
        return QStringLiteral("(MEMO)");
    if (def_.Type == FieldType::Blob)
        return QStringLiteral("(BLOB)");
    const bool numeric = def_.Type == FieldType::Decimal || def_.Type == FieldType::Double ||
                         def_.Type == FieldType::Integer || def_.Type == FieldType::BigInt;
    // A null number skips the pattern and ends as empty text below.
    if (numeric && !DisplayFormat.isEmpty() && !IsNull()) {
        // Counts the '0' and '#' right after the point: "#,##0.00" has its point at index 5 and
        // gives 2. Without a point the answer is 0 decimals.
        const int point = int(DisplayFormat.indexOf(QLatin1Char('.')));
        int decimals = 0;
        for (int i = point + 1; point >= 0 && i < DisplayFormat.size() &&
                                (DisplayFormat[i] == u'0' || DisplayFormat[i] == u'#'); ++i)
            ++decimals;
        // At most 4 decimals are shown, whatever the pattern asks for. A comma anywhere in the
        // pattern turns on the thousands separator.
        const Currency c = AsValue().toCurrency().rounded(std::min(decimals, 4), Rounding::HalfAwayFromZero);
        return QString::fromStdString(c.format(std::min(decimals, 4), DisplayFormat.contains(QLatin1Char(','))));
    }
    if (IsNull())
        return QString();
    // Without a pattern of its own, what a person reads follows the regional
    // formats: amounts "1.234,56", dates "DD/MM/YYYY".
    switch (def_.Type) {
    case FieldType::Decimal:
    case FieldType::Double: return regional::formatNumber(AsValue().toCurrency(), 2);
    case FieldType::Date: return regional::formatDate(AsDate());
    case FieldType::DateTime: {
        // The stored date and time, also where the local clock skips them.
        QDate d;
        QTime t;
        if (!AsValue().toStamp(&d, &t))
            return QString();
        // Midnight counts as "no time" and shows the date alone. UTC has no daylight-saving gap,
        // so each stored time stays valid there.
        return t == QTime(0, 0) ? regional::formatDate(d) : regional::formatDateTime(QDateTime(d, t, Qt::UTC));
    }
    default: return AsString();
    }
}

void Field::SetValue(const Value& v)
{
    // This guards writes made through the field; a subclass that works on the rows directly is not
    // held by it.
    if (ReadOnly)
        throw DbError(ds_.Prefixed(QStringLiteral("O campo '%1' não pode ser alterado").arg(def_.Name)));
    ds_.SetCurrentValue(index_, v);
}

// ---- Dataset ----

Dataset::Dataset() = default;
Dataset::~Dataset() = default;

QString Dataset::Prefixed(const QString& msg) const
{
    return Name.isEmpty() ? msg : Name + QStringLiteral(": ") + msg;
}

void Dataset::CheckActive() const
{
    if (state_ == DatasetState::Inactive)
        throw DbError(Prefixed(QStringLiteral("Operação impossível: o conjunto de dados está fechado")));
}

void Dataset::Open()
{
    // Opening an open dataset does not read it again; Refresh does that.
    if (Active())
        return;
    orderPending_ = false;
    std::vector<FieldDef> defs;
    std::vector<Row> rows;
    // Reads into local vectors, so a DoOpen that throws leaves the dataset closed with its fields
    // as they were.
    DoOpen(defs, rows);
    SetFieldDefs(std::move(defs));
    rows_ = std::move(rows);
    deleted_.clear();
    modified_ = false;
    state_ = DatasetState::Browse;
    cur_ = 0;
    // A set with rows starts with Bof true and Eof false; an empty one has both true, so a loop
    // "while not Eof" runs zero times.
    bof_ = true;
    eof_ = rows_.empty();
    Notify(DatasetEvent::Opened, 0);
    if (AfterOpen)
        AfterOpen(*this);
    DoScroll();
}

void Dataset::Close()
{
    if (!Active())
        return;
    orderPending_ = false;
    // Closing drops the edit in progress instead of posting it. Cached changes not yet applied go
    // too, as the rows and pending deletes are cleared below.
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        Cancel();
    // The field objects stay: a re-open with the same columns keeps them, so
    // that references taken by callers remain valid.
    SaveLooks();
    rows_.clear();
    deleted_.clear();
    state_ = DatasetState::Inactive;
    cur_ = 0;
    eof_ = bof_ = true;
    Notify(DatasetEvent::Closed, 0);
    if (AfterClose)
        AfterClose(*this);
}

void Dataset::Refresh()
{
    CheckActive();
    CheckBrowse();
    // The position is taken after settling, so that it counts in the final row order. It is a
    // position and not a key: if rows came or went, another record may be current afterwards.
    // Index 6 with 5 rows left becomes index 4.
    Settle();
    const int at = cur_;
    Close();
    Open();
    if (!rows_.empty())
        MoveTo(std::min(at, int(rows_.size()) - 1));
}

void Dataset::SaveLooks()
{
    for (const auto& f : fields_)
        looks_[key(f->FieldName())] =
            FieldLook{f->DisplayLabel, f->Visible, f->DisplayWidth, f->ReadOnly, f->DisplayFormat, f->OnGetText};
}

FieldLook& Dataset::FieldSetup(const QString& name)
{
    // Looks set straight on the fields are gathered first, so the entry handed out is up to date.
    // An unknown name gets a default entry, which lets a look be set before the first opening.
    SaveLooks();
    return looks_[key(name)];
}

void Dataset::SetFieldDefs(std::vector<FieldDef> defs)
{
    // Same means equal count, order, exact names and types. Size, scale and the required flag may
    // differ and are simply replaced in the kept fields.
    bool same = defs.size() == fields_.size();
    for (size_t i = 0; same && i < defs.size(); ++i)
        same = fields_[i]->FieldName() == defs[i].Name && fields_[i]->DataType() == defs[i].Type;
    if (same) {
        for (size_t i = 0; i < defs.size(); ++i)
            fields_[i]->def_ = std::move(defs[i]);
        return;
    }
    // The columns differ, so the field objects are rebuilt and references to the old ones end
    // here. Their looks must be saved before the clear to reach the new fields of the same name.
    SaveLooks();
    fields_.clear();
    byName_.clear();
    for (auto& d : defs) {
        // A field's index is also its place in each row's values, so both must follow the order of
        // the definitions.
        const int i = int(fields_.size());
        auto f = std::make_unique<Field>(*this, i, std::move(d));
        auto it = looks_.find(key(f->FieldName()));
        if (it != looks_.end()) {
            f->DisplayLabel = it->second.DisplayLabel;
            f->Visible = it->second.Visible;
            f->DisplayWidth = it->second.DisplayWidth;
            f->ReadOnly = it->second.ReadOnly;
            f->DisplayFormat = it->second.DisplayFormat;
            f->OnGetText = it->second.OnGetText;
        }
        byName_.emplace(key(f->FieldName()), i);   // the first of equal names wins
        fields_.push_back(std::move(f));
    }
}


// ---- cursor ----

void Dataset::DoScroll()
{
    Notify(DatasetEvent::Scrolled, cur_);
    if (AfterScroll)
        AfterScroll(*this);
}

void Dataset::MoveTo(int index, bool notify)
{
    if (rows_.empty()) {
        cur_ = 0;
        eof_ = bof_ = true;
    } else {
        // An index out of range is brought to the nearest row, so callers may pass the old cursor
        // after a row was removed.
        cur_ = std::clamp(index, 0, int(rows_.size()) - 1);
        bof_ = eof_ = false;
    }
    // First and Last pass notify as false, since they must set Bof or Eof before the scroll is
    // told.
    if (notify)
        DoScroll();
}

void Dataset::CheckBrowse()
{
    // Leaving a row posts it. If Post throws, the move that called this does not take place.
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        Post();
}

int Dataset::RecNo() const
{
    Settle();
    return rows_.empty() ? 0 : cur_ + 1;
}

void Dataset::SetRecNo(int recNo)
{
    CheckActive();
    CheckBrowse();
    Settle();
    if (recNo - 1 != cur_)
        MoveTo(recNo - 1);
}

void Dataset::First()
{
    CheckActive();
    CheckBrowse();
    Settle();
    MoveTo(0, false);
    bof_ = true;
    DoScroll();
}

void Dataset::Last()
{
    CheckActive();
    CheckBrowse();
    Settle();
    MoveTo(int(rows_.size()) - 1, false);
    eof_ = true;
    DoScroll();
}

void Dataset::Next()
{
    CheckActive();
    CheckBrowse();
    Settle();
    bof_ = false;
    // On the last row the cursor stays and Eof turns true, with no scroll told. With 3 rows, Next
    // at index 2 leaves it at 2, and fields still read that row.
    if (cur_ + 1 < int(rows_.size())) {
        ++cur_;
        eof_ = false;
        DoScroll();
    } else {
        eof_ = true;
    }
}

void Dataset::Prior()
{
    CheckActive();
    CheckBrowse();
    Settle();
    eof_ = false;
    // Mirror of Next: at the first row the cursor stays and Bof turns true.
    if (cur_ > 0) {
        --cur_;
        bof_ = false;
        DoScroll();
    } else {
        bof_ = true;
    }
}

bool Dataset::Locate(const QString& fields, const std::vector<Value>& values, int options)
{
    CheckActive();
    CheckBrowse();
    Settle();
    const QStringList names = fields.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts);
    if (names.size() != int(values.size()))
        throw DbError(Prefixed(QStringLiteral("Locate: %1 campos e %2 valores").arg(names.size()).arg(values.size())));
    std::vector<int> idx;
    // An unknown name throws here, before any row is compared. Blanks around a name are ignored,
    // so "A; B" works.
    for (const QString& n : names)
        idx.push_back(FieldByName(n).Index());
    const bool ci = options & loCaseInsensitive;
    const bool partial = options & loPartialKey;
    for (int r = 0; r < int(rows_.size()); ++r) {
        bool ok = true;
        for (size_t k = 0; ok && k < idx.size(); ++k) {
            const Value& have = rows_[size_t(r)].values[size_t(idx[k])];
            const Value& want = values[k];
            // The prefix match is for text wanted values: "SIL" finds "SILVA". Other kinds are
            // compared whole even when a partial key was asked for.
            if (partial && std::holds_alternative<QString>(want.storage())) {
                ok = !have.isNull() && have.toString().startsWith(want.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
            } else {
                // Null matches null and nothing else, so a null never equals zero or empty text.
                ok = have.isNull() == want.isNull() && Value::compare(have, want, ci) == 0;
            }
        }
        if (ok) {
            MoveTo(r);
            return true;
        }
    }
    // When nothing matches, the cursor and the Bof and Eof flags stay as they were.
    return false;
}

// ---- fields ----

Field& Dataset::Fields(int i)
{
    if (i < 0 || i >= int(fields_.size()))
        throw DbError(Prefixed(QStringLiteral("Índice de campo fora do intervalo: %1").arg(i)));
    return *fields_[size_t(i)];
}

Field* Dataset::FindField(const QString& name)
{
    auto it = byName_.find(key(name));
    return it == byName_.end() ? nullptr : fields_[size_t(it->second)].get();
}

Field& Dataset::FieldByName(const QString& name)
{
    if (Field* f = FindField(name))
        return *f;
    throw DbError(Prefixed(QStringLiteral("Campo '%1' não encontrado").arg(name)));
}

QStringList Dataset::FieldNames() const
{
    QStringList out;
    for (const auto& f : fields_)
        out << f->FieldName();
    return out;
}

const Value& Dataset::CheckedCurrentValue(int field) const
{
    // While DisplayTextAt runs, its row takes the cursor's place, so a field and its OnGetText
    // handler read the row being shown.
    const int row = viewRow_ >= 0 ? viewRow_ : cur_;
    if (state_ == DatasetState::Inactive)
        throw DbError(Prefixed(QStringLiteral("Operação impossível: o conjunto de dados está fechado")));
    // An open set without rows reads as null, while a closed one throws.
    if (rows_.empty() || row >= int(rows_.size()))
        return kNull;
    return rows_[size_t(row)].values[size_t(field)];
}

const Value& Dataset::StoredValue(int field) const
{
    const int row = viewRow_ >= 0 ? viewRow_ : cur_;
    if (state_ == DatasetState::Inactive)
        throw DbError(Prefixed(QStringLiteral("Operação impossível: o conjunto de dados está fechado")));
    if (rows_.empty() || row >= int(rows_.size()))
        return kNull;
    return rows_[size_t(row)].stored()[size_t(field)];
}

void Dataset::SetCurrentValue(int field, const Value& v)
{
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        throw DbError(Prefixed(QStringLiteral("O conjunto de dados não está em edição nem em inclusão")));
    const FieldType t = fields_[size_t(field)]->DataType();
    Value& into = rows_[size_t(cur_)].values[size_t(field)];
    // A value already of the field's kind is stored without converting, and a field of unknown
    // type takes what it is given.
    if (t == FieldType::Unknown || holdsTypeOf(v, t))
        into = v;
    else
        into = v.convertedTo(t);
    // Set even when the new value equals the old one. An edit without any SetValue leaves it
    // false, and Post then writes nothing.
    modified_ = true;
    Notify(DatasetEvent::RowChanged, cur_);
}

const Value& Dataset::ValueAt(int row, int field) const
{
    Settle();
    if (row < 0 || row >= int(rows_.size()) || field < 0 || field >= int(fields_.size()))
        return kNull;
    return rows_[size_t(row)].values[size_t(field)];
}

QString Dataset::DisplayTextAt(int row, int field) const
{
    Settle();
    if (row < 0 || row >= int(rows_.size()) || field < 0 || field >= int(fields_.size()))
        return {};
    viewRow_ = row;
    try {
        QString s = fields_[size_t(field)]->DisplayText();
        viewRow_ = -1;
        return s;
    } catch (...) {
        // The row must be reset on this way out too, or later field reads would stay on it instead
        // of the cursor's row.
        viewRow_ = -1;
        throw;
    }
}

// ---- editing ----

void Dataset::Append()
{
    CheckActive();
    CheckBrowse();
    Row r;
    // Gives each field a null, so that reads and writes by field index have a place.
    r.values.resize(fields_.size());
    r.state = RowState::Inserted;
    rows_.push_back(std::move(r));
    cur_ = int(rows_.size()) - 1;
    eof_ = bof_ = false;
    state_ = DatasetState::Insert;
    modified_ = false;
    Notify(DatasetEvent::RowInserted, cur_);
    if (AfterInsert)
        AfterInsert(*this);
}

void Dataset::Edit()
{
    CheckActive();
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        return;
    Settle();
    // Editing an empty set starts a new row instead of failing.
    if (rows_.empty()) {
        Append();
        return;
    }
    Row& row = rows_[size_t(cur_)];
    // What the database holds, for the key of the update; when the row was
    // unchanged it is also all that Cancel needs to put back.
    fullBackup_ = !row.original.empty();
    if (fullBackup_) {
        editBackup_ = row;
    } else {
        // Takes over the spare block when the row has too little room, so the copy below need not
        // allocate.
        if (row.original.capacity() < row.values.size())
            row.original.swap(spareOriginal_);
        row.original = row.values;
    }
    state_ = DatasetState::Edit;
    modified_ = false;
    if (AfterEdit)
        AfterEdit(*this);
}

void Dataset::Post()
{
    CheckActive();
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    // The hook may still set fields, and if it throws the edit stays open.
    if (BeforePost)
        BeforePost(*this);
    Row& row = rows_[size_t(cur_)];
    const bool inserting = state_ == DatasetState::Insert;
    if (CachedUpdates) {
        // A row still marked as inserted keeps that mark when edited again, so ApplyUpdates
        // inserts it once with its last values.
        if (!inserting && row.state == RowState::Unchanged && modified_)
            row.state = RowState::Modified;
    } else {
        // If the write throws, the state and the original values are untouched, so the caller can
        // correct and post again or cancel.
        if (inserting)
            WriteInsert(row);
        else if (modified_)
            WriteUpdate(row);
        // Cleared only after the write, which may need the old values. Clearing keeps the vector's
        // room, and the larger block goes to the spare for the next Edit.
        row.original.clear();
        if (spareOriginal_.capacity() < row.original.capacity())
            spareOriginal_.swap(row.original);
        row.state = RowState::Unchanged;
    }
    state_ = DatasetState::Browse;
    modified_ = false;
    // The subclass may move the row here, so cur_ is read for the event only afterwards.
    RowPosted();
    Notify(DatasetEvent::RowChanged, cur_);
    if (AfterPost)
        AfterPost(*this);
}

void Dataset::Cancel()
{
    if (state_ == DatasetState::Insert) {
        rows_.erase(rows_.begin() + cur_);
        state_ = DatasetState::Browse;
        Notify(DatasetEvent::RowDeleted, cur_);
        // An appended row stands last, so the cursor falls back to the new last row, not to where
        // it was before Append. With no rows left both Bof and Eof become true.
        MoveTo(cur_);
    } else if (state_ == DatasetState::Edit) {
        Row& row = rows_[size_t(cur_)];
        if (fullBackup_)
            row = editBackup_;
        else
            row.values = row.original;
        state_ = DatasetState::Browse;
        Notify(DatasetEvent::RowChanged, cur_);
    }
    modified_ = false;
}

void Dataset::Delete()
{
    CheckActive();
    // A row still being inserted was never written, so dropping it is enough and the delete hooks
    // do not run.
    if (state_ == DatasetState::Insert) {
        Cancel();
        return;
    }
    Settle();
    if (state_ == DatasetState::Edit)
        Cancel();
    if (rows_.empty())
        throw DbError(Prefixed(QStringLiteral("Operação impossível: o conjunto de dados está vazio")));
    if (BeforeDelete)
        BeforeDelete(*this);
    Row& row = rows_[size_t(cur_)];
    if (CachedUpdates) {
        // A row added since the last ApplyUpdates is unknown to the database and is just
        // forgotten; others are kept so that they can be deleted later.
        if (row.state != RowState::Inserted)
            deleted_.push_back(row);
    } else {
        WriteDelete(row);
    }
    rows_.erase(rows_.begin() + cur_);
    Notify(DatasetEvent::RowDeleted, cur_);
    if (AfterDelete)
        AfterDelete(*this);
    // The cursor keeps its index, so the following row becomes current, or the new last row when
    // the last was deleted.
    MoveTo(cur_);
}

bool Dataset::UpdatesPending() const
{
    if (!deleted_.empty())
        return true;
    // A row being inserted counts from Append on, while an edited row counts once it is posted.
    for (const auto& r : rows_)
        if (r.state != RowState::Unchanged)
            return true;
    return false;
}

void Dataset::ApplyUpdates()
{
    CheckActive();
    CheckBrowse();
    InTransaction([&] {
        // Deletes go first, so that a new row may reuse the key of a deleted one.
        for (const Row& r : deleted_)
            WriteDelete(r);
        for (Row& r : rows_) {
            if (r.state == RowState::Inserted)
                WriteInsert(r);
            else if (r.state == RowState::Modified)
                WriteUpdate(r);
        }
    });
    // The pending marks are dropped only once the transaction has gone through; if it throws, all
    // changes remain pending.
    deleted_.clear();
    for (Row& r : rows_) {
        r.original.clear();
        r.state = RowState::Unchanged;
    }
    // The rows were written as they are: their values and order stay.
    Notify(DatasetEvent::RowChanged, -1);
}

void Dataset::CancelUpdates()
{
    CheckActive();
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        Cancel();
    std::vector<Row> kept;
    for (Row& r : rows_) {
        if (r.state == RowState::Inserted)
            continue;
        if (r.state == RowState::Modified)
            r.values = r.original;
        r.state = RowState::Unchanged;
        kept.push_back(std::move(r));
    }
    // Deleted rows come back after the others, not at their former places, so watchers are told to
    // read everything anew.
    for (Row& r : deleted_)
        kept.push_back(std::move(r));
    deleted_.clear();
    rows_ = std::move(kept);
    Notify(DatasetEvent::DataReset, 0);
    MoveTo(0);
}

// ---- watchers ----

int Dataset::AddWatcher(std::function<void(DatasetEvent, int)> w)
{
    const int id = nextWatcher_++;
    watchers_.emplace(id, std::move(w));
    return id;
}

void Dataset::RemoveWatcher(int id) { watchers_.erase(id); }

void Dataset::NotifyMoved(int from)
{
    // The event carries only the new place, so the old one must be stored before watchers ask
    // LastMoveFrom for it.
    lastMoveFrom_ = from;
    Notify(DatasetEvent::RowMoved, cur_);
}

void Dataset::EnableControls()
{
    // Only the outermost call goes on, and a call without a matching DisableControls does nothing.
    if (controlsDisabled_ == 0 || --controlsDisabled_ > 0)
        return;
    if (!changedWhileDisabled_)
        return;
    changedWhileDisabled_ = false;
    // Values changed in place are told as such; rows that moved meanwhile
    // make the views read the rows afresh.
    Notify(movedWhileDisabled_ ? DatasetEvent::DataReset : DatasetEvent::RowChanged, -1);
    movedWhileDisabled_ = false;
    Notify(DatasetEvent::Scrolled, cur_);
}

void Dataset::Notify(DatasetEvent e, int row)
{
    if (watchers_.empty())
        return;
    // Only these three events are held back. Inserts, deletes and resets pass at once, since a
    // view must keep its row count in step.
    if (controlsDisabled_ > 0 && (e == DatasetEvent::Scrolled || e == DatasetEvent::RowChanged
                                  || e == DatasetEvent::RowMoved)) {
        changedWhileDisabled_ = true;
        movedWhileDisabled_ = movedWhileDisabled_ || e == DatasetEvent::RowMoved;
        return;
    }
    // Calls go over a copy, so a watcher may add or remove watchers while being told. One removed
    // during the round is still called in it.
    const auto copy = watchers_;
    for (const auto& [id, w] : copy)
        w(e, row);
}

} // namespace orlavo::db
