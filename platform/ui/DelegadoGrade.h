#pragma once
// The delegate of every grid: text editors limited to their column's width,
// amounts edited in the regional form ("1.234,56" shown, typed with a comma
// or a decimal point) and handed to the model in plain form, a text that is
// not a number refused with the Portuguese conversion error.
#include <QStyledItemDelegate>

namespace orlavo::ui {

class DelegadoGrade : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override;
    void setEditorData(QWidget* editor, const QModelIndex& idx) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& idx) const override;

    // The value an amount typed in a grid hands to its model ("1234.5600"),
    // or an empty string with `erro` set when the text is not a number.
    static QString ValorNumerico(const QString& digitado, QString* erro);
};

} // namespace orlavo::ui
