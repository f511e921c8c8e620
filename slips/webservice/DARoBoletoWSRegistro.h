#pragma once
// Registration of this library's dispatcher with the slip model.

namespace orlavo {

// Installs this library's dispatcher as the slip component's online door. A
// program that links this library calls it once at start, before its first
// online call; calling it again changes nothing.
void RegistrarBoletoWS();

} // namespace orlavo
