#pragma once
// Creation of the five data modules at start-up, in the order TMD,
// TMD_Comum, TMD_Vesk, TMD_SQLite, TMD_LEntr, into the globals MD, MD_Comum,
// MD_Vesk, MD_SQLite and MD_LEntr.
#include <QStringList>

namespace orlavo::shell {

// Creates every data module; a module whose creation fails is still created
// (its connection stays closed). Returns the failure texts in order, for the
// start-up to show once each. Modules that already exist are kept.
QStringList CriarModulosDados();
// Frees the modules in reverse order and clears the globals.
void LiberarModulosDados();

} // namespace orlavo::shell
