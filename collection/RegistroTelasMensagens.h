#pragma once
// Registers the WhatsApp screens with the screen hosting.
namespace orlavo::cobranca {
void RegistrarTelasMensagens();
}
