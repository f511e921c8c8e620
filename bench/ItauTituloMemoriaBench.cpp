// The heap a returned title holds: an Itaú CNAB 400 return is read, and the
// bytes the allocator frees when the title list is cleared are the titles'
// own (the title, its groups and its texts), without the file and its lines.
//   ItauTituloMemoriaBench [TITULOS]
#include "ItauArquivos.h"
#include "slips/banks/DARoBancos.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

using namespace orlavo;
using namespace orlavo::bench;

namespace {

constexpr double kAlvoBytesPorTitulo = 600;

size_t EmUso()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

} // namespace

int main(int argc, char** argv)
{
    orlavo::RegistrarBancos();
    QCoreApplication app(argc, argv);
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("itau400.ret"));
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(Retorno400(titulos)) < 0)
            return 2;
    }
    auto boleto = NovoBoleto(c400);
    boleto->SetNomeArqRetorno(arquivo);
    boleto->LerRetorno();
    if (boleto->ListadeBoletos().Count() != titulos) {
        std::fprintf(stderr, "%d titles read, %d expected\n", boleto->ListadeBoletos().Count(), titulos);
        return 1;
    }
    const size_t lidos = EmUso();
    boleto->ListadeBoletos().Clear();
    const size_t vazio = EmUso();
    const double porTitulo = double(lidos - vazio) / titulos;
    std::printf("sizeof TDARoTitulo %zu, TDARoSacado %zu\n", sizeof(TDARoTitulo), sizeof(TDARoSacado));
    std::printf("%-40s %12.0f bytes/titulo  alvo <= %.0f (sem o arquivo, mapeado e nao guardado)\n",
                qPrintable(QStringLiteral("Heap de um titulo CNAB 400 (%1)").arg(titulos)), porTitulo,
                kAlvoBytesPorTitulo);
    return 0;
}
