#pragma once
// The main of a benchmark executable that links the slip component's banks or
// web-service layer: the registrations given first, as the program does at
// start, then the benchmarks.
//
//   ORLAVO_BENCHMARK_MAIN(RegistrarBancos(); RegistrarBoletoWS())
#include <benchmark/benchmark.h>

#define ORLAVO_BENCHMARK_MAIN(...)                                          \
    int main(int argc, char** argv)                                         \
    {                                                                       \
        __VA_ARGS__;                                                        \
        ::benchmark::Initialize(&argc, argv);                               \
        if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        ::benchmark::RunSpecifiedBenchmarks();                              \
        ::benchmark::Shutdown();                                            \
        return 0;                                                           \
    }
