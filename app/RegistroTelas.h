#pragma once
// Registers the screen factories of every subsystem with the shell's screen
// host, so that the menu tree and the control panel can open them.
namespace orlavo {
void RegistrarTelas();
}
