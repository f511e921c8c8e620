/*
 * Checks the text typed into a grid cell against the field's type and, if it passes, writes it to
 * the dataset at once. VerificarEdicao only converts and judges, touching no data; setData shows
 * its refusal or moves the cursor, edits and posts. An edit thus either ends posted or returns
 * false.
 */
#include "shell/GradeVerificada.h"

#include "platform/Messages.h"
#include "platform/Regional.h"

#include <QRegularExpression>

namespace orlavo::shell {

// The result holds either a value or an error text, and callers tell them apart by whether valor
// is set. In the numeric cases a break means refusal and leads to the shared message at the end.
EdicaoVerificada VerificarEdicao(const db::Field& campo, const QVariant& texto)
{
    using db::FieldType;
    const QString t = texto.toString().trimmed();
    EdicaoVerificada r;
    if (t.isEmpty() && campo.DataType() != FieldType::Text && campo.DataType() != FieldType::Memo) {
        // This is a set optional holding a null value; an unset one would count as a refusal.
        r.valor = db::Value();   // an emptied cell stores nothing
        return r;
    }
    switch (campo.DataType()) {
    case FieldType::Integer:
    case FieldType::BigInt: {
        // Eighteen digits always fit in 64 bits, so the conversion below cannot overflow.
        // Thousands separators are refused.
        static const QRegularExpression inteiro(QStringLiteral("^-?\\d{1,18}$"));
        if (!inteiro.match(t).hasMatch()) break;
        const qlonglong n = t.toLongLong();
        // 3000000000 passes the pattern but exceeds 2147483647, so it is refused for Integer and
        // accepted for BigInt.
        if (campo.DataType() == FieldType::Integer && (n > INT32_MAX || n < INT32_MIN)) break;
        r.valor = db::Value(n);
        return r;
    }
    case FieldType::Decimal:
    case FieldType::Double: {
        const auto n = regional::parseNumber(t);
        if (!n) break;
        r.valor = campo.DataType() == FieldType::Decimal ? db::Value(*n) : db::Value(n->toDouble());
        return r;
    }
    case FieldType::Date: {
        const QDate d = regional::parseDate(t);
        if (!d.isValid()) {
            r.erro = QStringLiteral("'%1' não é uma data válida!").arg(t);
            return r;
        }
        r.valor = db::Value(d);
        return r;
    }
    case FieldType::Time: {
        // The form with seconds is tried first; "14:30" fails it and is then read as 14:30:00.
        QTime h = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
        if (!h.isValid()) h = QTime::fromString(t, QStringLiteral("HH:mm"));
        if (!h.isValid()) {
            r.erro = QStringLiteral("'%1' não é uma hora válida!").arg(t);
            return r;
        }
        r.valor = db::Value(h);
        return r;
    }
    case FieldType::DateTime: {
        QDateTime dh = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!dh.isValid()) dh = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm"));
        if (!dh.isValid()) {
            // A date alone is accepted as midnight of that day.
            const QDate d = regional::parseDate(t);
            if (d.isValid()) dh = QDateTime(d, QTime(0, 0));
        }
        if (!dh.isValid()) {
            r.erro = QStringLiteral("'%1' não é uma data válida!").arg(t);
            return r;
        }
        r.valor = db::Value(dh);
        return r;
    }
    case FieldType::Text:
        // The untrimmed text is measured because it is what gets stored, outer blanks included. A
        // size of 0 sets no limit.
        if (campo.Size() > 0 && texto.toString().size() > campo.Size()) {
            r.erro = QStringLiteral("O texto tem mais de %1 caracteres!").arg(campo.Size());
            return r;
        }
        r.valor = db::Value(texto.toString());
        return r;
    case FieldType::Memo:
        r.valor = db::Value(texto.toString());
        return r;
    default:
        r.erro = QStringLiteral("Este campo não pode ser alterado!");
        return r;
    }
    r.erro = QStringLiteral("'%1' não é um número válido!").arg(t);
    return r;
}

Qt::ItemFlags ModeloGradeVerificada::flags(const QModelIndex& index) const
{
    Qt::ItemFlags fl = db::DatasetModel::flags(index);
    const db::Field* f = fieldAt(index.column());
    // Adds editing for memos to whatever the base class allows, unless the model or the field is
    // read-only.
    if (!readOnly() && f && !f->ReadOnly && f->DataType() == db::FieldType::Memo) fl |= Qt::ItemIsEditable;
    return fl;
}

bool ModeloGradeVerificada::setData(const QModelIndex& index, const QVariant& value, int role)
{
    db::Field* f = fieldAt(index.column());
    if (readOnly() || role != Qt::EditRole || !f || f->ReadOnly) return false;
    const EdicaoVerificada v = VerificarEdicao(*f, value);
    // Refused before Edit, so the dataset and its cursor have not been touched.
    if (!v.valor) {
        messages().information(v.erro);
        return false;
    }
    db::Dataset& ds = *dataset();
    // Edit acts on the dataset's current row, so the cursor must first move to the edited one.
    setCurrentRow(index.row());
    ds.Edit();
    try {
        ds.FieldByName(f->FieldName()).SetValue(*v.valor);
        ds.Post();
    } catch (const db::DbError& e) {
        // Leaves the edit state before the message is shown, dropping the refused value.
        ds.Cancel();
        messages().error(e.message());
        return false;
    }
    return true;
}

} // namespace orlavo::shell
