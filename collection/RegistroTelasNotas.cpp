/*
 * Links two screen names to their global window pointers, and two class names to the factories
 * that build those windows.
 */
#include "collection/RegistroTelasNotas.h"

#include "collection/NFNaoEmitidas.h"
#include "collection/NotasFiscaisBoletos.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"

namespace orlavo::cobranca {

void RegistrarTelasNotasFiscais()
{
    telas::RegistrarGlobal(telas::kNFNaoEmitidasForm1, &NFNaoEmitidasForm1);
    telas::RegistrarGlobal(telas::kNotasFiscaisBoletosForm1, &NotasFiscaisBoletosForm1);
    // Each factory returns a new window owned by the parent it receives, if there is one.
    telas::RegistrarFabrica(telas::kTNFNaoEmitidasForm1, [](QWidget* p) { return new TNFNaoEmitidasForm1(p); });
    telas::RegistrarFabrica(telas::kTNotasFiscaisBoletosForm1,
                            [](QWidget* p) { return new TNotasFiscaisBoletosForm1(p); });
}

} // namespace orlavo::cobranca
