#include "slips/model/DARoReservaTextos.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace orlavo {

constinit thread_local TDARoReservaTextos* TDARoReservaTextos::tlsAtual = nullptr;

TDARoReservaTextos::TDARoReservaTextos() : anterior_(tlsAtual) { tlsAtual = this; }

TDARoReservaTextos::~TDARoReservaTextos() { tlsAtual = anterior_; }

void TDARoReservaTextos::Guardar(QString& texto)
{
    if (texto.isNull() || !texto.isDetached())
        return;
    const qsizetype n = texto.size();
    if (n < 1 || n > kMaior || texto.capacity() > kMaior + kFolga)
        return;
    porTamanho_[size_t(n)].push_back(std::move(texto));
    comGuardados_ |= uint64_t(1) << (n - 1);
    texto = QString();
}

QString TDARoReservaTextos::Texto(QStringView v)
{
    const qsizetype n = v.size();
    if (n == 0 || n > kMaior)
        return v.toString();
    // The smallest size kept from n to n + kFolga, found from the bits.
    static_assert(kMaior == 64 && kFolga < 63);
    const uint64_t perto = (comGuardados_ >> (n - 1)) & ((uint64_t(1) << (kFolga + 1)) - 1);
    if (perto == 0)
        return v.toString();
    const qsizetype c = n + std::countr_zero(perto);
    std::vector<QString>& guardados = porTamanho_[size_t(c)];
    QString s = std::move(guardados.back());
    guardados.pop_back();
    if (guardados.empty())
        comGuardados_ &= ~(uint64_t(1) << (c - 1));
    if (c != n)
        s.resize(n);
    std::memcpy(s.data(), v.data(), size_t(n) * sizeof(QChar));
    return s;
}

} // namespace orlavo
