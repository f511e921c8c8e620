#pragma once
// A Qt item model over a dataset, for the grids: one row per record, one
// column per visible field with its caption; read-only or editable (an edit
// posts the row at once). The current row follows the dataset's cursor and
// setCurrentRow() moves the cursor.
#include "db/Dataset.h"
#include <QAbstractTableModel>

namespace orlavo::db {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset* ds = nullptr, QObject* parent = nullptr);
    ~DatasetModel() override;

    void setDataset(Dataset* ds);
    Dataset* dataset() const { return ds_; }
    void setReadOnly(bool ro) { readOnly_ = ro; }
    bool readOnly() const { return readOnly_; }

    // The dataset field shown in a column.
    Field* fieldAt(int column) const;
    int currentRow() const;
    void setCurrentRow(int row);

    // The colours of a cell (asked for Qt::ForegroundRole and Qt::BackgroundRole
    // with the dataset row); an invalid answer leaves the grid's own.
    std::function<QVariant(int row, int role)> CorCelula;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void currentRowChanged(int row);
    // The dataset was opened or its rows read afresh (not a post): the grid
    // fits its columns to what was loaded.
    void carregado();
    // An edit made through setData() could not be posted (the driver's text).
    void editFailed(const QString& message);

private:
    void onEvent(DatasetEvent e, int row);
    void rebuildColumns();

    Dataset* ds_ = nullptr;
    int watcher_ = 0;
    bool readOnly_ = true;
    std::vector<int> columns_;   // visible field indexes
};

// A caption for a field that has none: its name written for a person
// ("USUARIO" -> "Usuário", "DDD1_NF" -> "Ddd1 nf").
QString LegendaDoCampo(const QString& campo);

} // namespace orlavo::db
