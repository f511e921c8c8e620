// The decimal and integer parsers of amounts, record fields and settings:
// never crash, and what parses formats back to the same value.
#include "FuzzComum.h"

#include "platform/Currency.h"
#include "platform/Regional.h"
#include "platform/SlipText.h"
#include "slips/model/DARoRegistro.h"
#include "slips/webservice/DARoBoletoRet_Itau_API.h"
#include "slips/webservice/JsonOrdenado.h"

#include <QJsonObject>

#include <cstdlib>
#include <string_view>

using namespace orlavo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bruto(reinterpret_cast<const char*>(data), size);
    if (const auto v = Currency::parse(bruto)) {
        const auto de_novo = Currency::parse(v->format(4, false));
        if (!de_novo || *de_novo != *v)
            std::abort();
        (void)v->toCents();
        (void)AmountToScaled(*v, 0);
    }
    if (const auto v = Currency::parsePlain(bruto)) {
        const auto de_novo = Currency::parsePlain(v->formatPlain(4));
        if (!de_novo || *de_novo != *v)
            std::abort();
    }
    const QString texto = QString::fromUtf8(bruto.data(), qsizetype(bruto.size()));
    (void)regional::parseNumber(texto);
    (void)TryStrToInt64(texto);
    (void)StrToInt64Def(texto, 0);
    (void)TryStrToInt(texto);
    (void)ws::inteiroDoTexto(texto);
    (void)TRetornoEnvio_Itau_API::NumeroTexto(texto);
    (void)TRetornoEnvio_Itau_API::NumeroTexto(texto, true);
    const LinhaRetorno linha(texto);
    for (int casas = 0; casas <= 5; ++casas)
        (void)linha.valor(1, int(texto.size()), casas);
    (void)linha.inteiro(1, int(texto.size()));
    // The same text as a JSON number or string member.
    QJsonObject o;
    if (ws::lerObjetoJson(QStringLiteral("{\"n\":") + texto + u'}', o) ||
        ws::lerObjetoJson(QStringLiteral("{\"n\":\"") + texto + QStringLiteral("\"}"), o)) {
        (void)ws::jInteiro(o, QStringLiteral("n"));
        (void)ws::jNumero(o, QStringLiteral("n"));
        try {
            (void)ws::jMoeda(o, QStringLiteral("n"));
        } catch (const ws::ErroNumeroJson&) {
            // a string member that is no number: the reply's reader refuses it
        }
        (void)ws::jTexto(o, QStringLiteral("n"));
    }
    return 0;
}
