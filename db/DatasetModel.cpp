#include "db/DatasetModel.h"

namespace orlavo::db {

DatasetModel::DatasetModel(Dataset* ds, QObject* parent) : QAbstractTableModel(parent)
{
    setDataset(ds);
}

DatasetModel::~DatasetModel()
{
    if (ds_)
        ds_->RemoveWatcher(watcher_);
}

void DatasetModel::setDataset(Dataset* ds)
{
    beginResetModel();
    if (ds_)
        ds_->RemoveWatcher(watcher_);
    ds_ = ds;
    watcher_ = ds_ ? ds_->AddWatcher([this](DatasetEvent e, int row) { onEvent(e, row); }) : 0;
    rebuildColumns();
    endResetModel();
}

void DatasetModel::rebuildColumns()
{
    columns_.clear();
    if (!ds_ || !ds_->Active())
        return;
    for (int i = 0; i < ds_->FieldCount(); ++i)
        if (ds_->Fields(i).Visible)
            columns_.push_back(i);
}

Field* DatasetModel::fieldAt(int column) const
{
    if (!ds_ || column < 0 || column >= int(columns_.size()) || !ds_->Active())
        return nullptr;
    return &ds_->Fields(columns_[size_t(column)]);
}

int DatasetModel::currentRow() const
{
    return ds_ && ds_->Active() && !ds_->IsEmpty() ? ds_->RecNo() - 1 : -1;
}

void DatasetModel::setCurrentRow(int row)
{
    if (ds_ && ds_->Active() && row >= 0 && row < ds_->RecordCount() && row != currentRow())
        ds_->SetRecNo(row + 1);
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !ds_ || !ds_->Active() ? 0 : ds_->RecordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    Field* f = fieldAt(index.column());
    if (!f || index.row() >= ds_->RecordCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return ds_->DisplayTextAt(index.row(), f->Index());
    case Qt::EditRole:
        if (f->DataType() == FieldType::Memo)
            return ds_->ValueAt(index.row(), f->Index()).toString();
        if (f->DataType() == FieldType::Decimal)
            return ds_->ValueAt(index.row(), f->Index()).toString();
        return ds_->ValueAt(index.row(), f->Index()).toVariant();
    case Qt::TextAlignmentRole:
        switch (f->DataType()) {
        case FieldType::Integer:
        case FieldType::BigInt:
        case FieldType::Double:
        case FieldType::Decimal: return int(Qt::AlignRight | Qt::AlignVCenter);
        default: return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default: return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Vertical)
        return section + 1;
    Field* f = fieldAt(section);
    return f ? QVariant(f->Caption()) : QVariant();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    Field* f = fieldAt(index.column());
    if (!readOnly_ && f && !f->ReadOnly && !f->IsBlob())
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Field* f = fieldAt(index.column());
    if (readOnly_ || role != Qt::EditRole || !f || f->ReadOnly)
        return false;
    setCurrentRow(index.row());
    ds_->Edit();
    try {
        f->SetValue(Value::fromVariant(value));
        ds_->Post();
    } catch (const DbError& e) {
        // No exception may cross the view's event handling: tell and refuse.
        ds_->Cancel();
        emit editFailed(e.message());
        return false;
    }
    return true;
}

void DatasetModel::onEvent(DatasetEvent e, int row)
{
    switch (e) {
    case DatasetEvent::Opened:
    case DatasetEvent::Closed:
    case DatasetEvent::DataReset:
        beginResetModel();
        rebuildColumns();
        endResetModel();
        if (e != DatasetEvent::Closed)
            emit currentRowChanged(currentRow());
        break;
    case DatasetEvent::Scrolled: emit currentRowChanged(row); break;
    case DatasetEvent::RowChanged:
        if (!columns_.empty())
            emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
        break;
    case DatasetEvent::RowInserted:
    case DatasetEvent::RowDeleted:
        // The dataset has already changed when it tells: reset the view.
        beginResetModel();
        endResetModel();
        emit currentRowChanged(currentRow());
        break;
    }
}

} // namespace orlavo::db
