#pragma once
// The slip component's door to the bank web-service layer. Each online call
// (Enviar, GerarTokenAutenticacao) creates one dispatcher through the
// registered factory and frees it afterwards. The web-service library
// registers its factory (RegistrarFabricaBoletoWS); without one, a default
// dispatcher refuses with "Método Enviar não implementado no DARoBoleto!".
//
// A program that links the web-service library calls its RegistrarBoletoWS()
// (slips/webservice/DARoBoletoWSRegistro.h) once at start.
#include "platform/DateDays.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace orlavo {

class TDARoBoleto;

// Code and message of the selected bank's reply reader after the last reply.
struct DARoRetornoBanco {
    int CodRetorno = 0;
    QString Msg;
    int HTTPResultCode = 0;
};

class IBoletoWSDispatcher {
public:
    virtual ~IBoletoWSDispatcher() = default;
    // One request per title of the component, or one list query when it has
    // no titles and the operation is tpConsulta; raises on failure.
    virtual bool Enviar() = 0;
    virtual bool NovoTokenAutenticacao(QString& AToken, DateDays& AValidadeToken) = 0;
    // The reply reader's code and message, or nullopt when there is no reader.
    virtual std::optional<DARoRetornoBanco> RetornoBanco() const = 0;
};

using FabricaBoletoWS = std::function<std::unique_ptr<IBoletoWSDispatcher>(TDARoBoleto&)>;

// Installs the dispatcher factory (an empty function restores the default).
void RegistrarFabricaBoletoWS(FabricaBoletoWS fabrica);
// A new dispatcher owned by the caller.
std::unique_ptr<IBoletoWSDispatcher> CriarBoletoWS(TDARoBoleto& owner);

} // namespace orlavo
