#pragma once
// Helpers shared by the generic CNAB readers and the bank readers built on them.
#include "slips/model/DARoBancoClass.h"

namespace orlavo {

// Keeps the widths a return reader may change while it reads (the nosso
// número width above all) and puts them back when the reading ends, also when
// it fails, so that the next remittance of the same strategy is written with
// the bank's own widths.
class TDARoRestauraTamanhosRetorno {
public:
    explicit TDARoRestauraTamanhosRetorno(TDARoBancoClass& banco)
        : fBanco(banco), fTamanhoMaximoNossoNum(banco.TamanhoMaximoNossoNum())
    {
    }
    ~TDARoRestauraTamanhosRetorno() { fBanco.SetTamanhoMaximoNossoNum(fTamanhoMaximoNossoNum); }
    TDARoRestauraTamanhosRetorno(const TDARoRestauraTamanhosRetorno&) = delete;
    TDARoRestauraTamanhosRetorno& operator=(const TDARoRestauraTamanhosRetorno&) = delete;

private:
    TDARoBancoClass& fBanco;
    int fTamanhoMaximoNossoNum;
};

} // namespace orlavo
