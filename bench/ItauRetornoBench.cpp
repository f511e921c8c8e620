// Itaú bank files read and written the way the program does it, through the
// slip component on file paths, each figure printed next to its target:
//  - the first return reading in a fresh process (page faults count);
//  - repeated return readings in one process;
//  - the memory of a large return (peak resident size per title);
//  - the remittance written to a file.
// Without arguments every measurement runs once (the first reading three
// times), the first reading and the memory in a child process each. Pin it
// to one core: taskset -c N.
//   ItauRetornoBench [primeira 400|240 ARQUIVO | memoria TITULOS ARQUIVO |
//                     gerar 400|240 TITULOS ARQUIVO | repetida 400|240 TITULOS ARQUIVO |
//                     remessa 400|240]
#include "ItauArquivos.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace orlavo;
using namespace orlavo::bench;

namespace {

constexpr int kTitulos400 = 100000;
constexpr int kTitulos240 = 100000;
constexpr int kTitulosRemessa400 = 100000;
// A CNAB 240 batch numbers its records in five digits.
constexpr int kTitulosRemessa240 = 24000;
constexpr double kAlvoPrimeira = 500000;
constexpr double kAlvoRepetida = 1000000;
constexpr double kAlvoRemessa = 1000000;
constexpr double kAlvoBytesPorTitulo = 1024;

double Agora()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Imprimir(const char* medida, double porSegundo, double alvo)
{
    std::printf("%-40s %12.0f titulos/s   alvo >= %.0f   %s\n", medida, porSegundo, alvo,
                porSegundo >= alvo ? "ok" : "abaixo");
    std::fflush(stdout);
}

void Gravar(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(caminho));
        std::exit(2);
    }
}

// One reading of the file; the seconds it took, or -1 when the count is wrong.
double Ler(TDARoBoleto& boleto, const QString& arquivo, int esperados)
{
    boleto.SetNomeArqRetorno(arquivo);
    const double inicio = Agora();
    boleto.LerRetorno();
    const double fim = Agora();
    if (boleto.ListadeBoletos().Count() != esperados) {
        std::fprintf(stderr, "%d titles read, %d expected\n", boleto.ListadeBoletos().Count(), esperados);
        return -1;
    }
    return fim - inicio;
}

long PicoResidenteKB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

int Primeira(const char* layout, const QString& arquivo, int titulos)
{
    auto boleto = NovoBoleto(std::strcmp(layout, "240") == 0 ? c240 : c400);
    const double s = Ler(*boleto, arquivo, titulos);
    if (s < 0)
        return 1;
    Imprimir(qPrintable(QStringLiteral("Primeira leitura CNAB %1 (%2)").arg(QLatin1StringView(layout)).arg(titulos)),
             titulos / s, kAlvoPrimeira);
    return 0;
}

int Memoria(const QString& arquivo, int titulos)
{
    auto boleto = NovoBoleto(c400);
    if (Ler(*boleto, arquivo, titulos) < 0)
        return 1;
    const long pico = PicoResidenteKB();
    const double porTitulo = double(pico) * 1024 / titulos;
    std::printf("%-40s %12.0f bytes/titulo  alvo <= %.0f   %s  (pico do processo %ld MB, alvo < 1536 MB)\n",
                qPrintable(QStringLiteral("Memoria CNAB 400 (%1)").arg(titulos)), porTitulo, kAlvoBytesPorTitulo,
                porTitulo <= kAlvoBytesPorTitulo ? "ok" : "acima", pico / 1024);
    return 0;
}

// Runs this program again with the arguments, as a fresh process.
int Filho(const std::string& programa, std::initializer_list<std::string> args)
{
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(programa.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(programa.c_str(), argv.data());
        _exit(127);
    }
    int estado = 0;
    waitpid(pid, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 1;
}

void Repetida(TDARoLayoutRemessa layout, const QString& arquivo, int titulos)
{
    auto boleto = NovoBoleto(layout);
    double melhor = 1e9;
    for (int i = 0; i < 5; ++i) {
        const double s = Ler(*boleto, arquivo, titulos);
        if (s < 0)
            std::exit(1);
        melhor = std::min(melhor, s);
    }
    Imprimir(qPrintable(QStringLiteral("Leitura repetida CNAB %1 (%2)").arg(layout == c240 ? 240 : 400).arg(titulos)),
             titulos / melhor, kAlvoRepetida);
}

void Remessa(TDARoLayoutRemessa layout, const QString& pasta)
{
    const int titulos = layout == c240 ? kTitulosRemessa240 : kTitulosRemessa400;
    auto boleto = NovoBoleto(layout);
    PreencherTitulos(*boleto, titulos);
    boleto->SetDirArqRemessa(pasta);
    boleto->SetNomeArqRemessa(QStringLiteral("remessa%1.rem").arg(layout == c240 ? 240 : 400));
    double melhor = 1e9;
    for (int i = 0; i < 3; ++i) {
        const double inicio = Agora();
        boleto->GerarRemessa(1);
        melhor = std::min(melhor, Agora() - inicio);
    }
    Imprimir(qPrintable(QStringLiteral("Remessa CNAB %1 em arquivo (%2)").arg(layout == c240 ? 240 : 400)
                            .arg(titulos)),
             titulos / melhor, kAlvoRemessa);
}

} // namespace

// The allocator setting of every measurement, pinned here: transparent huge
// pages for the heap (fewer page faults on a first reading; a larger top pad
// or trim threshold measured slower here). The program runs itself again
// with it.
void FixarAlocador(char** argv)
{
    if (std::getenv("ORLAVO_BENCH_ALOCADOR"))
        return;
    setenv("ORLAVO_BENCH_ALOCADOR", "1", 1);
    setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", 1);
    execv("/proc/self/exe", argv);
}

int main(int argc, char** argv)
{
    FixarAlocador(argv);
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "primeira") == 0)
        return Primeira(argv[2], QString::fromLocal8Bit(argv[3]), std::strcmp(argv[2], "240") == 0 ? kTitulos240 : kTitulos400);
    if (argc == 4 && std::strcmp(argv[1], "memoria") == 0)
        return Memoria(QString::fromLocal8Bit(argv[3]), std::atoi(argv[2]));

    if (argc == 5 && std::strcmp(argv[1], "gerar") == 0) {
        const int n = std::atoi(argv[3]);
        Gravar(QString::fromLocal8Bit(argv[4]), std::strcmp(argv[2], "240") == 0 ? Retorno240(n) : Retorno400(n));
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "repetida") == 0) {
        Repetida(std::strcmp(argv[2], "240") == 0 ? c240 : c400, QString::fromLocal8Bit(argv[4]), std::atoi(argv[3]));
        return 0;
    }

    if (argc == 3 && std::strcmp(argv[1], "remessa") == 0) {
        QTemporaryDir pasta;
        Remessa(std::strcmp(argv[2], "240") == 0 ? c240 : c400, pasta.path());
        return 0;
    }

    QTemporaryDir dir;
    const QString a400 = dir.filePath(QStringLiteral("itau400.ret"));
    const QString a240 = dir.filePath(QStringLiteral("itau240.ret"));
    Gravar(a400, Retorno400(kTitulos400));
    Gravar(a240, Retorno240(kTitulos240));

    const std::string eu = QCoreApplication::applicationFilePath().toStdString();
    // Three fresh processes per layout: the kernel's huge pages are not
    // always at hand, and one slow start shows as one slow figure.
    int falhas = 0;
    for (int i = 0; i < 3; ++i)
        falhas += Filho(eu, {"primeira", "400", a400.toStdString()});
    for (int i = 0; i < 3; ++i)
        falhas += Filho(eu, {"primeira", "240", a240.toStdString()});
    Repetida(c400, a400, kTitulos400);
    Repetida(c240, a240, kTitulos240);
    Remessa(c400, dir.path());
    Remessa(c240, dir.path());
    // The large file is written first and the reading measured alone.
    constexpr int kTitulosMemoria = 1000000;
    const QString grande = dir.filePath(QStringLiteral("grande.ret"));
    Gravar(grande, Retorno400(kTitulosMemoria));
    falhas += Filho(eu, {"memoria", std::to_string(kTitulosMemoria), grande.toStdString()});
    return falhas == 0 ? 0 : 1;
}
