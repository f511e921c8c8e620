#include "slips/model/DARoBoletoWSDispatcher.h"

#include "slips/model/DARoConfiguracoes.h"

#include <mutex>

namespace orlavo {

namespace {

std::mutex& Trava()
{
    static std::mutex m;
    return m;
}

FabricaBoletoWS& Fabrica()
{
    static FabricaBoletoWS f;
    return f;
}

// Used while no web-service layer is registered: every send fails as the
// base web-service settings do, and no token is ever obtained.
class TBoletoWSIndisponivel final : public IBoletoWSDispatcher {
public:
    bool Enviar() override { return fBase.Enviar(); }
    bool NovoTokenAutenticacao(QString& AToken, DateDays& AValidadeToken) override
    {
        AToken.clear();
        AValidadeToken = DateDays();
        return false;
    }
    std::optional<DARoRetornoBanco> RetornoBanco() const override { return std::nullopt; }

private:
    TDARoWebService fBase;
};

} // namespace

void RegistrarFabricaBoletoWS(FabricaBoletoWS fabrica)
{
    std::lock_guard lock(Trava());
    Fabrica() = std::move(fabrica);
}

std::unique_ptr<IBoletoWSDispatcher> CriarBoletoWS(TDARoBoleto& owner)
{
    FabricaBoletoWS fabrica;
    {
        std::lock_guard lock(Trava());
        fabrica = Fabrica();
    }
    if (fabrica)
        return fabrica(owner);
    return std::make_unique<TBoletoWSIndisponivel>();
}

} // namespace orlavo
