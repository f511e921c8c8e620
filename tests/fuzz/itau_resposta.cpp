// The Itaú collection API reply reader over arbitrary reply bodies, for each
// operation and a few HTTP statuses, the first byte choosing them.
#include "FuzzComum.h"

#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoConfiguracoes.h"
#include "slips/model/DARoTitulo.h"
#include "slips/webservice/DARoBoletoRet_Itau_API.h"

#include <array>

using namespace orlavo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte picks the case, so an empty input has none; a single byte gives an empty
    // reply body.
    if (size < 1)
        return 0;
    constexpr std::array kOperacoes = {tpInclui, tpAltera, tpBaixa, tpConsulta, tpConsultaDetalhe, tpCancelar};
    constexpr std::array kStatus = {200, 201, 400, 404, 422, 500};
    const TOperacao operacao = kOperacoes[data[0] % kOperacoes.size()];
    // Dividing by 6 before the second remainder makes all 36 pairs reachable: byte 13 gives
    // operation 1 (tpAltera), status 2 (400) and, by the remainder of 4, situation 1.
    const int status = kStatus[(data[0] / kOperacoes.size()) % kStatus.size()];
    const QString corpo = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    fuzz::Tolerante([&] {
        TDARoBoleto boleto;
        boleto.Banco().SetTipoCobranca(cobItau);
        boleto.Configuracoes().WebService().SetOperacao(operacao);
        boleto.Configuracoes().WebService().Filtro().SetindicadorSituacao(
            TDARoIndicadorSituacaoBoleto(data[0] % 4));
        // The reader gets a list that already holds one title, set up before the reply is read.
        // The slip is built anew for each input, so no state carries over.
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetNossoNumero(QStringLiteral("00000000"));
        TRetornoEnvio_Itau_API leitor(boleto);
        leitor.SetHTTPResultCode(status);
        leitor.SetRetWS(corpo);
        leitor.SetEnvWS(QStringLiteral("{}"));
        leitor.RetornoEnvio(0);
    });
    return 0;
}
