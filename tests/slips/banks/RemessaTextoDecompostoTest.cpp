// Fault mended: a name typed with combining accents (decomposed, as pasted
// from some systems) is written with the code page's composed letters, not
// as a letter followed by "?": the remittance of a decomposed name is the
// remittance of the composed one, with or without accent removal.
#include "BaneseComum.h"
#include "ItauComum.h"

#include <gtest/gtest.h>

namespace orlavo::teste {
namespace {

const char* const kComposto = "JOSÉ CONCEIÇÃO";
const char* const kDecomposto = "JOSE\xCC\x81 CONCEIC\xCC\xA7" "A\xCC\x83O";

// The records after the headers (which carry the time of writing).
template <class Boleto>
QByteArray Remessa(Boleto& b, const char* nome)
{
    b.boleto.ListadeBoletos()[0].Sacado().SetNomeSacado(QString::fromUtf8(nome));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    b.boleto.GerarRemessaStream(1, buffer);
    QList<QByteArray> linhas = buffer.data().split('\n');
    linhas.remove(0, b.boleto.LayoutRemessa() == c240 ? 2 : 1);
    return linhas.join('\n');
}

TEST(RemessaTextoDecomposto, CorrigidoNomeDecompostoGravadoComAsLetrasCompostas)
{
    for (const bool semAcentos : {false, true}) {
        for (const TDARoLayoutRemessa layout : {c400, c240}) {
            SCOPED_TRACE(std::string(layout == c400 ? "400" : "240") + (semAcentos ? " sem acentos" : ""));
            BoletoBanese b(layout);
            b.boleto.SetRemoveAcentosArqRemessa(semAcentos);
            b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
            const QByteArray composta = Remessa(b, kComposto);
            const QByteArray decomposta = Remessa(b, kDecomposto);
            EXPECT_EQ(decomposta, composta);
            EXPECT_FALSE(decomposta.contains("?"));
            EXPECT_TRUE(decomposta.contains(semAcentos ? QByteArray("JOSE CONCEICAO") : QByteArray("JOS\xC9 CONCEI\xC7\xC3O")))
                << decomposta.toStdString();
        }
    }
}

} // namespace
} // namespace orlavo::teste
