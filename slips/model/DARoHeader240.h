#pragma once
// The records the generic CNAB 240 headers hand to a bank's hooks: a
// fixed-width record (DARoRegistro.h) under the name the hooks declare.
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoRegistro.h"

namespace orlavo {

class TDARoBancoClass::RegistroHeader240 : public Registro {
public:
    using Registro::Registro;
};

} // namespace orlavo
