#pragma once
// What the fuzz targets share: the input as text the ways the program reads
// it, and the errors a reader may raise for bad input (those are answers, not
// crashes; anything else, and every sanitizer report, ends the run). Each
// target links the slip component's banks and web-service layer and
// registers them once at start, as the program does.
#include "platform/Cp1252.h"
#include "platform/Excecao.h"
#include "slips/banks/DARoBancos.h"
#include "slips/webservice/DARoBoletoWSRegistro.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace orlavo::fuzz {

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Runs `f`, swallowing the errors the code raises on purpose for bad input.
template <class F> void Tolerante(F&& f)
{
    try {
        f();
    } catch (const Exception&) {
    } catch (const std::runtime_error&) {
    } catch (const std::out_of_range&) {
    } catch (const std::invalid_argument&) {
    }
}

} // namespace orlavo::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    orlavo::RegistrarBancos();
    orlavo::RegistrarBoletoWS();
    return 0;
}
