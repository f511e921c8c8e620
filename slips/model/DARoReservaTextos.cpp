#include "slips/model/DARoReservaTextos.h"

#include <algorithm>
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
    texto = QString();
}

QString TDARoReservaTextos::Texto(QStringView v)
{
    const qsizetype n = v.size();
    if (n == 0 || n > kMaior)
        return v.toString();
    const qsizetype ate = std::min(kMaior, n + kFolga);
    for (qsizetype c = n; c <= ate; ++c) {
        std::vector<QString>& guardados = porTamanho_[size_t(c)];
        if (guardados.empty())
            continue;
        QString s = std::move(guardados.back());
        guardados.pop_back();
        if (c != n)
            s.resize(n);
        std::memcpy(s.data(), v.data(), size_t(n) * sizeof(QChar));
        return s;
    }
    return v.toString();
}

} // namespace orlavo
