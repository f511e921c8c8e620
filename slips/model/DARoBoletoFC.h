#pragma once
// The print engine a slip component may be linked to. Printing itself lives
// in the engines derived from this class; the model reads only the layout
// (an instalment booklet restricts the instalment numbers of its titles).
#include "slips/model/DARoEnumeracoes.h"
#include "slips/model/DARoPropriedade.h"

namespace orlavo {

class TDARoBoletoFCClass {
    DARO_PROPRIEDADE(TDARoBolLayOut, LayOut, lPadrao)
    DARO_PROPRIEDADE(TDARoBoletoFCFiltro, Filtro, fiNenhum)
public:
    virtual ~TDARoBoletoFCClass() = default;
};

} // namespace orlavo
