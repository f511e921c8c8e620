// Every bank writes the remittance of 30,000 titles whole (24,000 for the
// layouts writing four records or more per title, whose batch numbers its
// records in five digits): a header, at least one record per title, a
// trailer. How the time grows with the titles is measured by
// bench/RemessaLinearBench, against Itaú's.
#include "RemessaTodosBancos.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace orlavo::teste {
namespace {

class RemessaGrande : public ::testing::TestWithParam<CasoRemessa> {};

TEST_P(RemessaGrande, TrintaMilTitulosEscritosPorInteiro)
{
    const CasoRemessa& caso = GetParam();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    caso.escrever(caso.titulos, buffer);
    EXPECT_GT(buffer.size(), 0);
    EXPECT_GE(buffer.data().count('\n'), caso.titulos + 1);
}

INSTANTIATE_TEST_SUITE_P(Bancos, RemessaGrande, ::testing::ValuesIn(CasosRemessa()),
                         [](const ::testing::TestParamInfo<CasoRemessa>& info) { return std::string(info.param.nome); });

} // namespace
} // namespace orlavo::teste
