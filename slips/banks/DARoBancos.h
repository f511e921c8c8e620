#pragma once
// Registration of this library's bank strategies with the slip model.

namespace orlavo {

// Registers the stand-ins of the banks not built yet and every bank strategy
// of this library (one registration function per bank file). A program that
// links this library calls it once at start, before its first bank
// selection; calling it again changes nothing.
void RegistrarBancos();

} // namespace orlavo
