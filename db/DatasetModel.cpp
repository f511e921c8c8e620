/*
 * Serves Qt views straight from a dataset: no cell is stored here, only columns_, the list that
 * turns a view column into a field index. View calls come in through data(), headerData(), flags()
 * and setData(), and all of them find their field with fieldAt(). Changes come back the other way:
 * the dataset calls the watcher set in setDataset(), and onEvent() turns each event into the
 * matching model signals. columns_ is rebuilt only between beginResetModel() and endResetModel(),
 * so that views never see the column count change unannounced. Model rows count from 0 and dataset
 * records from 1.
 */
#include "db/DatasetModel.h"
#include "platform/GradeRoles.h"

namespace orlavo::db {

DatasetModel::DatasetModel(Dataset* ds, QObject* parent) : QAbstractTableModel(parent)
{
    setDataset(ds);
}

DatasetModel::~DatasetModel()
{
    // The watcher's lambda holds this, so it must be gone before the model is. The dataset is not
    // owned and must still exist here, unless setDataset(nullptr) ran first.
    if (ds_)
        ds_->RemoveWatcher(watcher_);
}

void DatasetModel::setDataset(Dataset* ds)
{
    beginResetModel();
    // The old dataset must stop calling before ds_ is replaced; its events would otherwise be
    // answered with the new dataset's rows.
    if (ds_)
        ds_->RemoveWatcher(watcher_);
    ds_ = ds;
    watcher_ = ds_ ? ds_->AddWatcher([this](DatasetEvent e, int row) { onEvent(e, row); }) : 0;
    rebuildColumns();
    endResetModel();
    emit currentRowChanged(currentRow());
}

void DatasetModel::rebuildColumns()
{
    columns_.clear();
    // A closed dataset shows no columns; they appear when its Opened event rebuilds the list.
    if (!ds_ || !ds_->Active())
        return;
    // With fields 0, 1 and 2 and field 1 hidden, the list is {0, 2}, so view column 1 is field 2.
    // A later change of Visible shows only after the next rebuild.
    for (int i = 0; i < ds_->FieldCount(); ++i)
        if (ds_->Fields(i).Visible)
            columns_.push_back(i);
}

Field* DatasetModel::fieldAt(int column) const
{
    // An invalid QModelIndex has column -1 and ends here too, which is why callers test only for a
    // null field.
    if (!ds_ || column < 0 || column >= int(columns_.size()) || !ds_->Active())
        return nullptr;
    return &ds_->Fields(columns_[size_t(column)]);
}

int DatasetModel::currentRow() const
{
    // RecNo() counts from 1, so record 1 is row 0; -1 stands for no current row.
    return ds_ && ds_->Active() && !ds_->IsEmpty() ? ds_->RecNo() - 1 : -1;
}

void DatasetModel::setCurrentRow(int row)
{
    // Asking for the row that is already current does nothing, so a view that answers
    // currentRowChanged() by calling back here does not go round in a loop.
    if (ds_ && ds_->Active() && row >= 0 && row < ds_->RecordCount() && row != currentRow())
        ds_->SetRecNo(row + 1);
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    // Cells of a table have no children, so any valid parent has no rows.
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
    // Once CorCelula is set, its answer is final for both colour roles, even when it is invalid.
    if ((role == Qt::ForegroundRole || role == Qt::BackgroundRole) && CorCelula) return CorCelula(index.row(), role);
    switch (role) {
    // The field's own index is passed, not the view column, because hidden fields shift the two
    // apart.
    case Qt::DisplayRole: return ds_->DisplayTextAt(index.row(), f->Index());
    case Qt::EditRole:
        if (f->DataType() == FieldType::Memo)
            return ds_->ValueAt(index.row(), f->Index()).toString();
        if (f->DataType() == FieldType::Decimal)
            return ds_->ValueAt(index.row(), f->Index()).toString();
        return ds_->ValueAt(index.row(), f->Index()).toVariant();
    case grade::RoleTamanhoMaximo: return f->DataType() == FieldType::Text ? f->Size() : 0;
    // Integers answer false here although they are aligned to the right below.
    case grade::RoleNumerico: return f->DataType() == FieldType::Decimal || f->DataType() == FieldType::Double;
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
    if (!f) return {};
    return f->DisplayLabel.isEmpty() ? QVariant(LegendaDoCampo(f->FieldName())) : QVariant(f->DisplayLabel);
}

QString LegendaDoCampo(const QString& campo)
{
    // The names the registers' tables use most, with their accents; any
    // other name is shown with a capital initial.
    static const std::pair<const char*, const char*> conhecidos[] = {
        {"USUARIO", "Usuário"}, {"SENHA", "Senha"}, {"NOME", "Nome"}, {"DESCRICAO", "Descrição"},
        {"QUANTIDADE", "Quantidade"}, {"MARCA", "Marca"}, {"VOLTAGEM", "Voltagem"}, {"ESTADO", "Estado"},
        {"COMISSAO", "Comissão"}, {"VENDEDOR", "Vendedor"}, {"ATENDENTE", "Atendente"},
        {"REPRESENTANTE", "Representante"}, {"ADMINISTRADOR", "Administrador"}, {"MODULO", "Módulo"},
        {"UNIDADE", "Unidade"}, {"CONVERSAO", "Conversão"}, {"GRUPO", "Grupo"}, {"VALOR", "Valor"},
        {"INATIVO", "Inativo"}, {"RAZAOSOCIAL", "Razão Social"}, {"CODGRUPO", "Cód. Grupo"},
        {"CODPRODUTO", "Cód. Produto"}, {"CODCLIENTE", "Cód. Cliente"}, {"IDDISTRIBUIDORA", "Distribuidora"},
        {"ALTESTOQUE", "Altera Estoque"}, {"PRECOATACADO", "Preço Atacado"}, {"QTDEATUAL", "Qtde Atual"},
        {"QTDEMINIMA", "Qtde Mínima"}, {"CPF_CNPJ", "CPF/CNPJ"},
    };
    // Trimming and upper case make the lookup independent of how the query wrote the name.
    const QString chave = campo.trimmed().toUpper();
    for (const auto& [nome, legenda] : conhecidos)
        if (chave == QLatin1String(nome)) return QString::fromUtf8(legenda);
    QString t = campo.trimmed().toLower();
    t.replace(u'_', u' ');
    // An empty name has no first character to raise and comes back empty.
    if (!t.isEmpty()) t[0] = t[0].toUpper();
    return t;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    Field* f = fieldAt(index.column());
    // A cell is editable only when the model, the field and the field's kind all allow it; a blob
    // is never edited in place.
    if (!readOnly_ && f && !f->ReadOnly && !f->IsBlob())
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Field* f = fieldAt(index.column());
    if (readOnly_ || role != Qt::EditRole || !f || f->ReadOnly)
        return false;
    // Edit() works on the dataset's current record, so the cursor must reach the edited row first,
    // or the value would go to another record.
    setCurrentRow(index.row());
    ds_->Edit();
    try {
        f->SetValue(Value::fromVariant(value));
        ds_->Post();
    } catch (const DbError& e) {
        // No exception may cross the view's event handling: tell and refuse.
        ds_->Cancel();
        emit editFailed(TextoParaMostrar(e));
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
        // After a close there is nothing to fit columns to and no current row to tell, so only the
        // reset is sent.
        if (e != DatasetEvent::Closed) {
            emit carregado();
            emit currentRowChanged(currentRow());
        }
        break;
    case DatasetEvent::Scrolled: emit currentRowChanged(row); break;
    case DatasetEvent::RowChanged:
        // With no rows or no columns, index(0, 0) would be invalid and must not be sent in
        // dataChanged().
        if (columns_.empty() || ds_->RecordCount() == 0) break;
        // A negative row means that any row may have changed, so the whole table is refreshed.
        if (row < 0)
            emit dataChanged(index(0, 0), index(ds_->RecordCount() - 1, int(columns_.size()) - 1));
        else
            emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
        break;
    case DatasetEvent::RowMoved: {
        // The same records stay current and selected, at their new places.
        const int de = ds_->LastMoveFrom(), para = row;
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // The list is taken after layoutAboutToBeChanged(), since views may store their persistent
        // indexes while handling that signal.
        const QModelIndexList antigos = persistentIndexList();
        QModelIndexList novos;
        novos.reserve(antigos.size());
        for (const QModelIndex& i : antigos) {
            int r = i.row();
            // The moved row takes its new place and the rows between shift by one. From 1 to 3: 1
            // becomes 3, 2 becomes 1 and 3 becomes 2. From 3 to 1: 3 becomes 1, 1 becomes 2 and 2
            // becomes 3.
            if (r == de) r = para;
            else if (de < para && r > de && r <= para) --r;
            else if (para < de && r >= para && r < de) ++r;
            novos << index(r, i.column());
        }
        changePersistentIndexList(antigos, novos);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        emit currentRowChanged(currentRow());
        break;
    }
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
