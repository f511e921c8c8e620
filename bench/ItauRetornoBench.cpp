// Itaú bank files read and written the way the program does it, through the
// slip component on file paths, each figure printed next to its target:
//  - the first return reading in a fresh process (page faults count), next to
//    a plain parse of the same fields into plain structures, also in a fresh
//    process, on the same file: the first reading stays within 1.15 times it;
//  - repeated return readings in one process;
//  - the memory of a large return (peak resident size per title);
//  - the remittance written to a file.
// Without arguments every measurement runs once (the first reading three
// times), the first reading, the plain parse and the memory in a child process
// each, as the program runs (no allocator setting nor environment of its
// own). Pin it to one core: taskset -c N.
//   ItauRetornoBench [primeira 400|240 ARQUIVO | simples 400|240 ARQUIVO |
//                     memoria TITULOS ARQUIVO |
//                     gerar 400|240 TITULOS ARQUIVO | repetida 400|240 TITULOS ARQUIVO |
//                     remessa 400|240]
#include "ItauArquivos.h"
#include "slips/banks/DARoBancos.h"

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
#include <utility>
#include <vector>

using namespace orlavo;
using namespace orlavo::bench;

namespace {

constexpr int kTitulos400 = 100000;
constexpr int kTitulos240 = 100000;
constexpr int kTitulosRemessa400 = 100000;
// A CNAB 240 batch numbers its records in five digits.
constexpr int kTitulosRemessa240 = 24000;
// The first reading against the plain parse of the same file.
constexpr double kAlvoPrimeiraSobreSimples = 1.15;
constexpr double kAlvoRepetida = 1000000;
constexpr double kAlvoRemessa = 1000000;
constexpr double kAlvoBytesPorTitulo = 600;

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

// The seconds of one child's measurement, appended to `arquivo` + sufixo.
void Anotar(const QString& arquivo, const char* sufixo, double segundos)
{
    QFile f(arquivo + QLatin1String(sufixo));
    if (f.open(QIODevice::Append))
        f.write(QByteArray::number(segundos, 'g', 9) + '\n');
}

// The fewest seconds noted by the children.
double Melhor(const QString& arquivo, const char* sufixo)
{
    QFile f(arquivo + QLatin1String(sufixo));
    double melhor = -1;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.isEmpty() && (melhor < 0 || l.toDouble() < melhor)) melhor = l.toDouble();
    return melhor;
}

int Primeira(const char* layout, const QString& arquivo, int titulos)
{
    auto boleto = NovoBoleto(std::strcmp(layout, "240") == 0 ? c240 : c400);
    const double s = Ler(*boleto, arquivo, titulos);
    if (s < 0)
        return 1;
    std::printf("%-40s %12.0f titulos/s\n",
                qPrintable(QStringLiteral("Primeira leitura CNAB %1 (%2)").arg(QLatin1StringView(layout)).arg(titulos)),
                titulos / s);
    Anotar(arquivo, ".primeira", s);
    return 0;
}

// The fields the component's Itaú reader takes from each title, parsed
// plainly into plain structures: texts trimmed into strings, amounts and
// codes as integers, dates as day, month and year (checked to exist). No
// layout tables, no component objects, no damage check.
struct DataSimples {
    int dia = 0, mes = 0, ano = 0;
};

struct TituloSimples {
    std::string seuNumero, documento, nossoNumero, carteira, agenciaCobradora, nome, codigoLiquidacao;
    int ocorrencia = 0, especie = 0, bancoCobrador = 0, caracteristica = 0;
    DataSimples dataOcorrencia, vencimento, credito;
    long long valorDocumento = 0, tarifa = 0, iof = 0, abatimento = 0, desconto = 0, valorPago = 0, juros = 0,
              outrosCreditos = 0, outrasDespesas = 0;
    int motivos[5] = {};
};

long long Numero(const char* p, int tamanho)
{
    long long n = 0;
    for (int i = 0; i < tamanho; ++i)
        if (p[i] >= '0' && p[i] <= '9') n = n * 10 + (p[i] - '0');
    return n;
}

std::string Texto(const char* p, int tamanho)
{
    int fim = tamanho;
    while (fim > 0 && p[fim - 1] == ' ') --fim;
    int ini = 0;
    while (ini < fim && p[ini] == ' ') ++ini;
    return std::string(p + ini, p + fim);
}

bool Existe(const DataSimples& d)
{
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.mes < 1 || d.mes > 12 || d.dia < 1) return false;
    const bool bissexto = (d.ano % 4 == 0 && d.ano % 100 != 0) || d.ano % 400 == 0;
    return d.dia <= kDias[d.mes - 1] + (d.mes == 2 && bissexto ? 1 : 0);
}

// DDMMYY (years from 2000) or DDMMYYYY; a date that does not exist is none.
DataSimples Data(const char* p, int tamanho)
{
    DataSimples d{int(Numero(p, 2)), int(Numero(p + 2, 2)), int(Numero(p + 4, tamanho - 4))};
    if (tamanho == 6) d.ano += 2000;
    return Existe(d) ? d : DataSimples{};
}

// Fields by their 1-based positions, as the bank's layout gives them.
#define CAMPO(pos, tam) (linha + (pos) - 1), (tam)

std::vector<TituloSimples> ParseSimples(const QByteArray& dados, bool cnab240)
{
    std::vector<TituloSimples> out;
    // One title per line of CNAB 400, one per two (T and U) of CNAB 240.
    out.reserve(size_t(dados.size() / (cnab240 ? 2 * 242 : 402) + 1));
    const char* p = dados.constData();
    const char* fimDados = p + dados.size();
    while (p < fimDados) {
        const char* fimLinha = static_cast<const char*>(std::memchr(p, '\n', size_t(fimDados - p)));
        if (!fimLinha) fimLinha = fimDados;
        const char* linha = p;
        const long tamanho = fimLinha - p;
        p = fimLinha + 1;
        if (cnab240) {
            if (tamanho < 240 || linha[7] != '3') continue;
            if (linha[13] == 'T') {
                TituloSimples t;
                t.ocorrencia = int(Numero(CAMPO(16, 2)));
                t.carteira = Texto(CAMPO(38, 3));
                t.nossoNumero = Texto(CAMPO(41, 8));
                t.caracteristica = int(Numero(CAMPO(58, 1)));
                t.documento = Texto(CAMPO(59, 10));
                t.vencimento = Data(CAMPO(74, 8));
                t.valorDocumento = Numero(CAMPO(82, 15));
                t.seuNumero = Texto(CAMPO(106, 25));
                t.tarifa = Numero(CAMPO(199, 15));
                for (int m = 0; m < 5; ++m) t.motivos[m] = int(Numero(CAMPO(214 + 2 * m, 2)));
                out.push_back(std::move(t));
            } else if (linha[13] == 'U' && !out.empty()) {
                TituloSimples& t = out.back();
                t.juros = Numero(CAMPO(18, 15));
                t.desconto = Numero(CAMPO(33, 15));
                t.abatimento = Numero(CAMPO(48, 15));
                t.iof = Numero(CAMPO(63, 15));
                t.valorPago = Numero(CAMPO(78, 15));
                t.outrasDespesas = Numero(CAMPO(108, 15));
                t.outrosCreditos = Numero(CAMPO(123, 15));
                t.dataOcorrencia = Data(CAMPO(138, 8));
                t.credito = Data(CAMPO(146, 8));
            }
        } else {
            if (tamanho < 400 || linha[0] != '1') continue;
            TituloSimples t;
            t.seuNumero = Texto(CAMPO(38, 25));
            t.carteira = Texto(CAMPO(83, 3));
            t.nossoNumero = Texto(CAMPO(86, 8));
            t.ocorrencia = int(Numero(CAMPO(109, 2)));
            t.dataOcorrencia = Data(CAMPO(111, 6));
            t.documento = Texto(CAMPO(117, 10));
            t.vencimento = Data(CAMPO(147, 6));
            t.valorDocumento = Numero(CAMPO(153, 13));
            t.bancoCobrador = int(Numero(CAMPO(166, 3)));
            t.agenciaCobradora = Texto(CAMPO(169, 4));
            t.especie = int(Numero(CAMPO(174, 2)));
            t.tarifa = Numero(CAMPO(176, 13));
            t.iof = Numero(CAMPO(215, 13));
            t.abatimento = Numero(CAMPO(228, 13));
            t.desconto = Numero(CAMPO(241, 13));
            t.valorPago = Numero(CAMPO(254, 13));
            t.juros = Numero(CAMPO(267, 13));
            t.outrosCreditos = Numero(CAMPO(280, 13));
            t.credito = Data(CAMPO(296, 6));
            t.nome = Texto(CAMPO(325, 30));
            for (int m = 0; m < 4; ++m) t.motivos[m] = int(Numero(CAMPO(378 + 2 * m, 2)));
            t.codigoLiquidacao = Texto(CAMPO(393, 2));
            out.push_back(std::move(t));
        }
    }
    return out;
}

#undef CAMPO

// The plain parse in a fresh process: the file read and its titles parsed.
int Simples(const char* layout, const QString& arquivo, int titulos)
{
    const double inicio = Agora();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    const std::vector<TituloSimples> lidos = ParseSimples(f.readAll(), std::strcmp(layout, "240") == 0);
    const double s = Agora() - inicio;
    if (int(lidos.size()) != titulos) {
        std::fprintf(stderr, "%zu titles parsed, %d expected\n", lidos.size(), titulos);
        return 1;
    }
    std::printf("%-40s %12.0f titulos/s\n",
                qPrintable(QStringLiteral("Leitura simples CNAB %1 (%2)").arg(QLatin1StringView(layout)).arg(titulos)),
                titulos / s);
    Anotar(arquivo, ".simples", s);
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

int main(int argc, char** argv)
{
    orlavo::RegistrarBancos();
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "primeira") == 0)
        return Primeira(argv[2], QString::fromLocal8Bit(argv[3]), std::strcmp(argv[2], "240") == 0 ? kTitulos240 : kTitulos400);
    if (argc == 4 && std::strcmp(argv[1], "simples") == 0)
        return Simples(argv[2], QString::fromLocal8Bit(argv[3]), std::strcmp(argv[2], "240") == 0 ? kTitulos240 : kTitulos400);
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
    // Three fresh processes per layout and kind, alternating, so one slow
    // start shows as one slow figure; the fastest of each is compared.
    int falhas = 0;
    for (const auto& [layout, arquivo] : {std::pair{"400", a400}, std::pair{"240", a240}}) {
        for (int i = 0; i < 3; ++i) {
            falhas += Filho(eu, {"primeira", layout, arquivo.toStdString()});
            falhas += Filho(eu, {"simples", layout, arquivo.toStdString()});
        }
        const double primeira = Melhor(arquivo, ".primeira"), simples = Melhor(arquivo, ".simples");
        if (primeira > 0 && simples > 0) {
            const double razao = primeira / simples;
            std::printf("%-40s %12.2f x simples  alvo <= %.2f  %s  (a mais rapida de 3: %.1f ms, simples %.1f ms)\n",
                        qPrintable(QStringLiteral("Primeira leitura CNAB %1").arg(QLatin1StringView(layout))), razao,
                        kAlvoPrimeiraSobreSimples, razao <= kAlvoPrimeiraSobreSimples ? "ok" : "acima",
                        primeira * 1000, simples * 1000);
        }
    }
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
