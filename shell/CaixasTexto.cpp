/*
 * Attaches typing rules to line edits and derives input limits from database columns. The rules
 * listen to textEdited, which Qt emits for edits by the user and not for setText, so a handler can
 * rewrite its own box without being called again. The width rules share one lookup, which opens a
 * query that returns no rows just to read the field's type and size. A width of 0 leaves the box
 * as it was.
 */
#include "shell/CaixasTexto.h"

#include "db/Query.h"
#include "shell/Comum.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace orlavo::shell {

namespace {

// Replaces the typed text by its converted form, keeping the cursor.
template <class Conversao>
void aoDigitar(QLineEdit* e, Conversao converter)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e, converter](const QString& t) {
        const QString c = converter(t);
        if (c != t) {
            const int pos = e->cursorPosition();
            e->setText(c);
            // setText sends the cursor to the end, so the saved position is put back, capped at
            // the new length: "12a" with the cursor at 3 becomes "12" with the cursor at 2.
            e->setCursorPosition(qMin(pos, int(c.size())));
        }
    });
}

} // namespace

void ComporAoDigitar(QLineEdit* caixa)
{
    if (!caixa || caixa->property("orlavoComposta").toBool()) return;
    caixa->setProperty("orlavoComposta", true);
    // The box's text as the other typing rules left it (upper case...), composed.
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [caixa](const QString&) {
        const QString t = caixa->text();
        bool combinado = false;
        // Combining marks start at U+0300, so ordinary accented Latin text leaves here without
        // being normalized.
        for (QChar c : t) combinado = combinado || c.unicode() >= 0x0300;
        if (!combinado) return;
        const QString c = t.normalized(QString::NormalizationForm_C);
        if (c == t) return;
        // The cursor steps back by what composing removed: "e" plus U+0301 with the cursor at 2
        // becomes one letter with the cursor at 1.
        const int pos = caixa->cursorPosition() - int(t.size() - c.size());
        caixa->setText(c);
        caixa->setCursorPosition(qBound(0, pos, int(c.size())));
    });
}

void MaiusculasAoDigitar(QLineEdit* caixa)
{
    aoDigitar(caixa, [](const QString& t) { return t.toUpper(); });
}

void VirgulaDecimalAoDigitar(QLineEdit* caixa)
{
    aoDigitar(caixa, [](QString t) { return t.replace(QLatin1Char('.'), QLatin1Char(',')); });
}

void SomenteDigitosAoDigitar(QLineEdit* caixa)
{
    aoDigitar(caixa, [](const QString& t) { return SomenteNumeros(t); });
}

int LarguraColuna(db::Connection& conexao, const QString& tabela, const QString& coluna)
{
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    // A table name cannot be a bound parameter and is joined into the SQL text, so a name outside
    // this pattern gives width 0 before any query.
    if (!nome.match(tabela).hasMatch()) return 0;   // a table name only, never a piece of SQL
    try {
        db::Query q(&conexao);
        q.SQL().Add("SELECT * FROM " + tabela + " WHERE 1 = 0");
        q.Open();
        const db::Field* f = q.FindField(coluna);
        const int largura = f && f->DataType() == db::FieldType::Text ? f->Size() : 0;
        q.Close();
        return largura;
    } catch (const std::exception&) {
        // A failed query counts as an unknown width, so the callers set no limit.
        return 0;
    }
}

void LimitarPelaColuna(QLineEdit* caixa, db::Connection& conexao, const QString& tabela, const QString& coluna)
{
    if (const int largura = LarguraColuna(conexao, tabela, coluna); largura > 0) caixa->setMaxLength(largura);
}

void DigitosPelaColuna(QLineEdit* caixa, db::Connection& conexao, const QString& tabela, const QString& coluna)
{
    const int largura = LarguraColuna(conexao, tabela, coluna);
    if (largura <= 0) return;
    // Up to `largura` digits, each with the separators a person types around it.
    const QString separadores = QStringLiteral("[-./ ]*");
    caixa->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^%1(?:\\d%1){0,%2}$").arg(separadores).arg(largura)), caixa));
    // Room for about one separator per digit: a width of 8 allows 16 characters, while the
    // validator still stops at 8 digits.
    caixa->setMaxLength(largura * 2);
}

void Desmarcar(QRadioButton* opcao)
{
    // Qt keeps the checked button of an exclusive set checked, so exclusivity is lifted for the
    // change and then restored.
    const bool exclusivo = opcao->autoExclusive();
    opcao->setAutoExclusive(false);
    opcao->setChecked(false);
    opcao->setAutoExclusive(exclusivo);
}

} // namespace orlavo::shell
