#pragma once
// Errors of the bank-slip family. EDARoBoleto is the error every slip routine
// raises: a kind of the program's plain Exception (platform/Excecao.h).
#include "platform/Excecao.h"

namespace orlavo {

class EDARoBoleto : public Exception {
public:
    using Exception::Exception;
};

} // namespace orlavo
