#pragma once
// The CPUs of the benchmarks' private Firebird server: those named by
// ORLAVO_BENCH_SERVIDOR_CPUS ("4", "4,5" or "4-5"), else the CPU after the
// benchmark's own (the benchmark is pinned to one core: the server would
// share it). Both sets are printed.
#include "tests/support/ServidorFirebird.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <sched.h>
#include <unistd.h>
#include <vector>

namespace orlavo::bench {

inline QString ListaCpus(const std::vector<int>& cpus)
{
    QStringList l;
    for (int c : cpus) l << QString::number(c);
    return l.join(u',');
}

inline void FixarCpusDoServidor()
{
    std::vector<int> minhas;
    cpu_set_t proprio;
    CPU_ZERO(&proprio);
    if (::sched_getaffinity(0, sizeof proprio, &proprio) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &proprio)) minhas.push_back(c);
    std::vector<int> servidor;
    const QString pedido = qEnvironmentVariable("ORLAVO_BENCH_SERVIDOR_CPUS").trimmed();
    for (const QString& parte : pedido.split(u',', Qt::SkipEmptyParts)) {
        const QStringList faixa = parte.split(u'-');
        const int de = faixa.value(0).trimmed().toInt(), ate = faixa.value(faixa.size() - 1).trimmed().toInt();
        for (int c = de; c <= ate; ++c) servidor.push_back(c);
    }
    if (servidor.empty() && !minhas.empty()) {
        const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
        servidor.push_back(int((minhas.back() + 1) % (n > 0 ? n : 1)));
    }
    test::ServidorFirebird::FixarCpus(servidor);
    std::printf("CPUs do benchmark: %s; CPUs do servidor Firebird: %s\n", qPrintable(ListaCpus(minhas)),
                qPrintable(ListaCpus(servidor)));
    std::fflush(stdout);
}

} // namespace orlavo::bench
