// Installs this library's dispatcher as the slip component's online door.
#include "slips/webservice/DARoBoletoWSRegistro.h"

#include "slips/model/DARoBoletoWSDispatcher.h"
#include "slips/webservice/DARoBoletoWS.h"

#include <mutex>

namespace orlavo {

namespace {

// TBoletoWS seen through the slip model's dispatcher interface.
class TBoletoWSAdaptador final : public IBoletoWSDispatcher {
public:
    explicit TBoletoWSAdaptador(TDARoBoleto& boleto) : ws_(boleto) {}
    bool Enviar() override { return ws_.Enviar(); }
    bool NovoTokenAutenticacao(QString& AToken, DateDays& AValidadeToken) override
    {
        return ws_.NovoTokenAutenticacao(AToken, AValidadeToken);
    }
    std::optional<DARoRetornoBanco> RetornoBanco() const override
    {
        const TRetornoEnvioClass* leitor = ws_.RetornoBanco();
        if (!leitor)
            return std::nullopt;
        return DARoRetornoBanco{leitor->CodRetorno(), leitor->Msg(), leitor->HTTPResultCode()};
    }

private:
    TBoletoWS ws_;
};

} // namespace

void RegistrarBoletoWS()
{
    // Once: a second call would put back the dispatcher a caller replaced since.
    static std::once_flag once;
    std::call_once(once, [] {
        RegistrarFabricaBoletoWS([](TDARoBoleto& boleto) -> std::unique_ptr<IBoletoWSDispatcher> {
            return std::make_unique<TBoletoWSAdaptador>(boleto);
        });
    });
}

} // namespace orlavo
