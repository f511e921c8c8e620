#pragma once
// Editable grids whose edits are checked before they are written: a number
// where a number belongs, a date that exists, a time of day that exists.
// Each accepted edit is posted at once, as one statement with bound values;
// a refused one shows why and writes nothing. Text memos are editable too.
#include "db/DatasetModel.h"

#include <QVariant>
#include <optional>

namespace orlavo::shell {

// The value an edit's text gives the field, or the message that refuses it
// ("'12a' não é um número válido!", "'31/02/2026' não é uma data válida!").
struct EdicaoVerificada {
    std::optional<db::Value> valor;
    QString erro;
};
EdicaoVerificada VerificarEdicao(const db::Field& campo, const QVariant& texto);

class ModeloGradeVerificada : public db::DatasetModel {
    Q_OBJECT
public:
    using db::DatasetModel::DatasetModel;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
};

} // namespace orlavo::shell
