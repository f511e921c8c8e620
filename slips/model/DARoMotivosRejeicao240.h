#pragma once
// The rejection reasons of the standard CNAB 240 layout that the banks
// following it word alike. A bank keeps the rows it words differently or
// adds (its own table) and looks them up before the common ones.
#include "slips/model/DARoRegistro.h"

#include <QString>

#include <span>

namespace orlavo {

// The text of `codigo` (read as an integer) in the bank's own rows first,
// then in the common ones; `padrao` when neither lists it.
QString MotivoRejeicaoPadrao240(std::span<const CodigoDescricao> proprias, int codigo,
                                const QString& padrao = {});

} // namespace orlavo
