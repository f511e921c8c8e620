#pragma once
// Typing conventions of the entry boxes, in one place: text boxes turn typed
// letters to upper case, number boxes turn a typed "." into the decimal
// comma, code boxes keep digits only; and a radio button that can be
// unchecked even inside an exclusive set.
class QLineEdit;
class QRadioButton;

namespace orlavo::shell {

void MaiusculasAoDigitar(QLineEdit* caixa);
void VirgulaDecimalAoDigitar(QLineEdit* caixa);
void SomenteDigitosAoDigitar(QLineEdit* caixa);
void Desmarcar(QRadioButton* opcao);

} // namespace orlavo::shell
