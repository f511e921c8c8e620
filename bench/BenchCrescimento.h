#pragma once
// The growth of a benchmark's cost between the sizes it runs, printed next
// to the target of linear (the cost per unit within 1.5 times).
#include <benchmark/benchmark.h>

#include <QString>
#include <cstdio>

namespace orlavo::bench {

inline constexpr double kAlvoCrescimento = 1.5;

// Prints "<rotulo>: <valor> <unidade>" and, once `referencia` holds the cost
// of a size before, its growth with the target; `referencia` then takes this
// size's cost unless `fixa` (growth always from the first size).
inline void ImprimirCrescimento(benchmark::State& state, const QString& rotulo, double valor, const char* unidade,
                                double& referencia, bool fixa = false)
{
    if (referencia > 0) {
        const double crescimento = valor / referencia;
        state.counters["crescimento"] = crescimento;
        std::printf("%s: %.3f %s, %.2f vezes %s   alvo <= %.1f   %s\n", qPrintable(rotulo), valor, unidade, crescimento,
                    fixa ? "o menor" : "o tamanho anterior", kAlvoCrescimento,
                    crescimento <= kAlvoCrescimento ? "ok" : "acima");
    } else {
        std::printf("%s: %.3f %s\n", qPrintable(rotulo), valor, unidade);
    }
    std::fflush(stdout);
    if (!fixa || referencia <= 0) referencia = valor;
}

} // namespace orlavo::bench
