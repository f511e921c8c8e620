#pragma once
// Errors of the web-service layer: the dispatcher, URL holder and request
// builders raise EDARoBoletoWSException; the OAuth token handler raises
// EDARoBoletoWSOAuthException. Both carry only a message.
#include "slips/model/DARoExcecao.h"

namespace orlavo {

class EDARoBoletoWSException : public Exception {
public:
    using Exception::Exception;
};

class EDARoBoletoWSOAuthException : public Exception {
public:
    using Exception::Exception;
};

// The class name followed directly by "Metodo <label> nao Implementado ".
QString MensagemNaoImplementado(const QString& nomeClasse, const QString& rotulo);

} // namespace orlavo
