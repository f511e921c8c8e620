#pragma once
// Registers the invoice screens (invoices not issued; invoices and slips of
// a period) with the screen hosting.
namespace orlavo::cobranca {
void RegistrarTelasNotasFiscais();
}
