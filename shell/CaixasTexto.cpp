#include "shell/CaixasTexto.h"

#include "shell/Comum.h"

#include <QLineEdit>
#include <QRadioButton>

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
            e->setCursorPosition(qMin(pos, int(c.size())));
        }
    });
}

} // namespace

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

void Desmarcar(QRadioButton* opcao)
{
    const bool exclusivo = opcao->autoExclusive();
    opcao->setAutoExclusive(false);
    opcao->setChecked(false);
    opcao->setAutoExclusive(exclusivo);
}

} // namespace orlavo::shell
