#include "slips/model/DARoReservaTextos.h"

#include <algorithm>
#include <cstring>

namespace orlavo {

namespace {
thread_local TDARoReservaTextos* tlsReserva = nullptr;
} // namespace

TDARoReservaTextos::TDARoReservaTextos() : anterior_(tlsReserva) { tlsReserva = this; }

TDARoReservaTextos::~TDARoReservaTextos() { tlsReserva = anterior_; }

TDARoReservaTextos* TDARoReservaTextos::Atual() { return tlsReserva; }

void TDARoReservaTextos::Guardar(QString& texto)
{
    if (texto.isNull() || !texto.isDetached())
        return;
    const qsizetype c = texto.capacity();
    if (c < 1 || c > kMaior)
        return;
    porCapacidade_[size_t(c)].push_back(std::move(texto));
    texto = QString();
}

QString TDARoReservaTextos::Texto(QStringView v)
{
    const qsizetype n = v.size();
    if (n == 0 || n > kMaior)
        return v.toString();
    const qsizetype ate = std::min(kMaior, n + kFolga);
    for (qsizetype c = n; c <= ate; ++c) {
        std::vector<QString>& guardados = porCapacidade_[size_t(c)];
        if (guardados.empty())
            continue;
        QString s = std::move(guardados.back());
        guardados.pop_back();
        s.resize(n);
        std::memcpy(s.data(), v.data(), size_t(n) * sizeof(QChar));
        return s;
    }
    return v.toString();
}

} // namespace orlavo
