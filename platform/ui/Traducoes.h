#pragma once
// The toolkit's own texts in Portuguese: the standard buttons ("Cancelar"),
// the file dialog and the input boxes, from the distribution's Qt
// translations (qtbase_pt_BR).
#include <QString>

namespace orlavo::ui {

// Installs the pt_BR translations of Qt on the application (once). False when
// the translation files are not installed; the program then goes on in the
// toolkit's own language.
bool CarregarTraducoesQt();

// The folder the translations are read from.
QString PastaTraducoesQt();

} // namespace orlavo::ui
