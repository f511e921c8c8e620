/*
 * Adapts Qt's standard item editing to columns that declare a maximum length or numeric content
 * through model roles. Only line-edit editors are treated specially; everything else is left to
 * QStyledItemDelegate. An amount enters the editor as its display text and goes back to the model
 * through ValorNumerico.
 */
#include "platform/ui/DelegadoGrade.h"

#include "platform/GradeRoles.h"
#include "platform/Messages.h"
#include "platform/Regional.h"

#include <QLineEdit>

namespace orlavo::ui {

QWidget* DelegadoGrade::createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& idx) const
{
    QWidget* w = QStyledItemDelegate::createEditor(parent, opt, idx);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const int tamanho = idx.data(grade::RoleTamanhoMaximo).toInt();
        // A role that is absent or zero leaves the editor's own limit in place.
        if (tamanho > 0) e->setMaxLength(tamanho);
    }
    return w;
}

void DelegadoGrade::setEditorData(QWidget* editor, const QModelIndex& idx) const
{
    if (auto* e = qobject_cast<QLineEdit*>(editor); e && idx.data(grade::RoleNumerico).toBool()) {
        e->setText(idx.data(Qt::DisplayRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, idx);
}

QString DelegadoGrade::ValorNumerico(const QString& digitado, QString* erro)
{
    const auto v = regional::parseNumber(digitado);
    if (!v) {
        if (erro) *erro = regional::invalidNumberText(digitado.trimmed());
        return {};
    }
    return QString::fromStdString(v->formatPlain(4));
}

void DelegadoGrade::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& idx) const
{
    auto* e = qobject_cast<QLineEdit*>(editor);
    if (e && idx.data(grade::RoleNumerico).toBool()) {
        // Blank text clears the cell with a null value and never reaches the number check.
        if (e->text().trimmed().isEmpty()) {
            model->setData(idx, QVariant(), Qt::EditRole);
            return;
        }
        QString erro;
        const QString valor = ValorNumerico(e->text(), &erro);
        // On a refusal setData is not called, so the model keeps its previous value.
        if (!erro.isEmpty()) {
            messages().error(erro);
            return;
        }
        model->setData(idx, valor, Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, idx);
}

} // namespace orlavo::ui
