#pragma once
// Typing conventions of the entry boxes, in one place: text boxes turn typed
// letters to upper case, number boxes turn a typed "." into the decimal
// comma, code boxes keep digits only; and a radio button that can be
// unchecked even inside an exclusive set.
// A box bound to a text column takes at most what the column holds, its
// limit read from the column itself, never typed per box.
#include <QString>

class QLineEdit;
class QRadioButton;

namespace orlavo::db { class Connection; }

namespace orlavo::shell {

// The width in characters of a text column (0 when the table or the column is
// not there, or the column is not text).
int LarguraColuna(db::Connection& conexao, const QString& tabela, const QString& coluna);

// The box takes at most the column's width.
void LimitarPelaColuna(QLineEdit* caixa, db::Connection& conexao, const QString& tabela, const QString& coluna);

// A box whose column stores digits only (a postal code): the separators are
// accepted as typed ("13020-000") and only the digits count against the
// column's width; the store keeps the digits ("13020000").
void DigitosPelaColuna(QLineEdit* caixa, db::Connection& conexao, const QString& tabela, const QString& coluna);

// The box composes its text (NFC) as it is typed or pasted: an accent that
// arrives as a letter and a combining mark becomes the one accented letter.
// Every box of a screen gets it from the screen's set-up
// (visual::AplicarVisualCRM); a second call on the same box does nothing.
void ComporAoDigitar(QLineEdit* caixa);

void MaiusculasAoDigitar(QLineEdit* caixa);
void VirgulaDecimalAoDigitar(QLineEdit* caixa);
void SomenteDigitosAoDigitar(QLineEdit* caixa);
void Desmarcar(QRadioButton* opcao);

} // namespace orlavo::shell
