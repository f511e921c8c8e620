#include "collection/RegistroTelasNotas.h"

#include "collection/NFNaoEmitidas.h"
#include "collection/NotasFiscaisBoletos.h"
#include "shell/Telas.h"

namespace orlavo::cobranca {

void RegistrarTelasNotasFiscais()
{
    telas::RegistrarGlobal("NFNaoEmitidasForm1", &NFNaoEmitidasForm1);
    telas::RegistrarGlobal("NotasFiscaisBoletosForm1", &NotasFiscaisBoletosForm1);
    telas::RegistrarFabrica("TNFNaoEmitidasForm1", [](QWidget* p) { return new TNFNaoEmitidasForm1(p); });
    telas::RegistrarFabrica("TNotasFiscaisBoletosForm1",
                            [](QWidget* p) { return new TNotasFiscaisBoletosForm1(p); });
}

} // namespace orlavo::cobranca
