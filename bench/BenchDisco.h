#pragma once
// The folder of the forced-writes cases: on a real disk, where a commit
// waits for the disk as in an office. ORLAVO_BENCH_DISCO names it, else the
// benchmark's own build folder. Its file-system type is printed; a folder in
// memory (tmpfs, ramfs) makes forced writes free, so those cases are
// skipped there.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sys/vfs.h>

namespace orlavo::bench {

struct PastaEmDisco {
    QString raiz;      // the folder named (or the build folder)
    QString tipo;      // its file system
    bool emMemoria = false;
    std::unique_ptr<QTemporaryDir> dir;   // this run's files, removed at exit
    QString filePath(const QString& nome) const { return dir->filePath(nome); }
};

inline QString TipoSistemaDeArquivos(unsigned long magia, bool& emMemoria)
{
    emMemoria = false;
    switch (magia) {
    case 0x01021994UL: emMemoria = true; return QStringLiteral("tmpfs");
    case 0x858458f6UL: emMemoria = true; return QStringLiteral("ramfs");
    case 0xEF53UL: return QStringLiteral("ext2/3/4");
    case 0x58465342UL: return QStringLiteral("xfs");
    case 0x9123683EUL: return QStringLiteral("btrfs");
    case 0x794c7630UL: return QStringLiteral("overlayfs");
    case 0x2FC12FC1UL: return QStringLiteral("zfs");
    case 0x6969UL: return QStringLiteral("nfs");
    default: return QStringLiteral("0x%1").arg(qulonglong(magia), 0, 16);
    }
}

inline PastaEmDisco& Disco()
{
    static PastaEmDisco p = [] {
        PastaEmDisco r;
        r.raiz = qEnvironmentVariable("ORLAVO_BENCH_DISCO");
        if (r.raiz.isEmpty())
            r.raiz = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        QDir().mkpath(r.raiz);
        struct statfs fs {};
        if (::statfs(QFile::encodeName(r.raiz).constData(), &fs) == 0)
            r.tipo = TipoSistemaDeArquivos(static_cast<unsigned long>(fs.f_type), r.emMemoria);
        else
            r.tipo = QStringLiteral("desconhecido");
        r.dir = std::make_unique<QTemporaryDir>(QDir(r.raiz).filePath(QStringLiteral("orlavo-bench-XXXXXX")));
        std::printf("Pasta dos casos com escrita forçada: %s (sistema de arquivos %s)\n", qPrintable(r.raiz),
                    qPrintable(r.tipo));
        if (r.emMemoria) std::printf("pasta em memória: defina ORLAVO_BENCH_DISCO\n");
        std::fflush(stdout);
        return r;
    }();
    return p;
}

// False (the case skipped with the reason) when the folder is in memory.
inline bool DiscoReal(benchmark::State& state)
{
    if (!Disco().emMemoria) return true;
    state.SkipWithError("pasta em memória: defina ORLAVO_BENCH_DISCO");
    return false;
}

// "<what>: disco X s, memória Y s, razão R (alvo <= 2)".
inline void ImprimirRazaoDisco(benchmark::State& state, const QString& oque, double disco, double memoria)
{
    const double razao = memoria > 0 ? disco / memoria : 0;
    state.counters["razao_disco_memoria"] = razao;
    std::printf("%s: disco com escrita forçada %.2f s, memória %.2f s, razão %.2f (alvo <= 2: %s)\n",
                qPrintable(oque), disco, memoria, razao, razao <= 2.0 ? "atingido" : "NÃO atingido");
    std::fflush(stdout);
}

} // namespace orlavo::bench
