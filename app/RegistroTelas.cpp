#include "app/RegistroTelas.h"

#include "collection/BaixaRemessasForm.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/Telas.h"

namespace orlavo {

void RegistrarTelas()
{
    // Each subsystem's screens are added here as they are built.
    shell::RegistrarTelasCadastros();
    cobranca::RegistrarTelasCobranca();
}

} // namespace orlavo
