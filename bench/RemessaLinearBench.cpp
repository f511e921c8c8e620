// Every bank's remittance grows linearly with its titles: for each bank and
// layout, the remittance of 30,000 titles (24,000 where a title takes four
// records) is written in a time of the order of Itaú 400's for as many
// (target: under 25 times), and a tenth of the titles takes about a tenth of
// the time (growth target: under 25; linear is about 10, a bank searching
// its list for each title grows with the square, 50 and more). Each figure is
// the fastest of three runs, the two sizes taken in turn. Arguments, when
// given, name the cases to run ("Banrisul400 Sicoob240").
#include "RemessaTodosBancos.h"
#include "slips/banks/DARoBancos.h"

#include <QBuffer>

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

constexpr double kAlvoRazaoItau = 25.0;
constexpr double kAlvoCrescimento = 25.0;

double Segundos(const EscreverRemessa& escrever, int n)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return escrever(n, buffer);
}

} // namespace

int main(int argc, char** argv)
{
    orlavo::RegistrarBancos();
    double itau = 1e30;
    for (int volta = 0; volta < 3; ++volta)
        itau = std::min(itau, Segundos(Itau(c400), kTitulosRemessa));
    std::printf("Itau400: %d titles in %.4f s\n\n", kTitulosRemessa, itau);
    std::printf("%-14s %7s %10s %10s %9s %7s %12s %7s\n", "bank", "titles", "s(n/10)", "s(n)", "growth", "target",
                "ratio Itau", "target");
    int foraDoAlvo = 0;
    int medidos = 0;
    for (const CasoRemessa& caso : CasosRemessa()) {
        if (argc > 1 && std::none_of(argv + 1, argv + argc, [&](const char* a) { return std::strcmp(a, caso.nome) == 0; }))
            continue;
        ++medidos;
        double poucos = 1e30;
        double muitos = 1e30;
        for (int volta = 0; volta < 3; ++volta) {
            poucos = std::min(poucos, Segundos(caso.escrever, caso.titulos / 10));
            muitos = std::min(muitos, Segundos(caso.escrever, caso.titulos));
        }
        const double crescimento = muitos / poucos;
        const double razao = muitos / itau;
        const bool ok = crescimento < kAlvoCrescimento && razao < kAlvoRazaoItau;
        if (!ok) ++foraDoAlvo;
        std::printf("%-14s %7d %10.4f %10.4f %9.1f %7.0f %12.2f %7.0f%s\n", caso.nome, caso.titulos, poucos, muitos,
                    crescimento, kAlvoCrescimento, razao, kAlvoRazaoItau, ok ? "" : "  over target");
    }
    std::printf("\n%d of %d over target\n", foraDoAlvo, medidos);
    return 0;
}
