// Every bank's remittance of a few titles, compared byte for byte with the
// file it wrote when the reference was taken (tests/data/referencia): a
// change in the shared records or in a bank's own shows here, record and
// position named. The fields carrying the moment of writing (date and time of
// the header) are set to one fixed moment before comparing.
#include "RemessaTodosBancos.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orlavo::teste {
namespace {

constexpr int kTitulosReferencia = 3;

// A field carrying the moment of writing: the record (0-based), its first
// position (1-based) and the fixed text put there.
struct Momento {
    int registro;
    int de;
    const char* texto;
};

// The layouts the big remittance leaves out, with the same titles.
std::vector<CasoRemessa> CasosReferencia()
{
    std::vector<CasoRemessa> casos = CasosRemessa();
    casos.push_back({"Itau400", Itau(c400)});
    casos.push_back({"Banese240", Simples<BoletoBanese>(c240, "123456789")});
    casos.push_back({"Credisis240", Simples<BoletoCredisis>(c240, "89")});
    casos.push_back({"Safra240", Simples<BoletoSafra>(c240, "1234")});
    casos.push_back({"CaixaSicob240",
                     ComCarteira<BoletoCaixaSicob>([] { return std::make_unique<BoletoCaixaSicob>(c240); }, "SR", "1234")});
    return casos;
}

// Where each remittance writes the moment, set to 1 March 2025, 08:30:15. A
// CNAB 400 file writes the date "ddmmyy" at 95-100 of its header; a CNAB 240
// file the date "ddmmyyyy" at 144-151 and the time "hhmmss" at 152-157 of the
// file header, the date again at 192-199 of the batch header.
std::vector<Momento> MomentoDe(const std::string& nome)
{
    static const std::map<std::string, std::vector<Momento>> proprios = {
        {"BRB400", {{0, 20, "20250301"}, {0, 28, "083015"}}},
        {"Santander240", {{0, 144, "01032025"}, {1, 192, "01032025"}}},
        {"Sicredi400", {{0, 95, "20250301"}, {1, 63, "20250301"}, {2, 63, "20250301"}, {3, 63, "20250301"}}},
    };
    if (const auto proprio = proprios.find(nome); proprio != proprios.end())
        return proprio->second;
    if (nome.ends_with("240"))
        return {{0, 144, "01032025"}, {0, 152, "083015"}, {1, 192, "01032025"}};
    return {{0, 95, "010325"}};
}

QByteArray Remessa(const CasoRemessa& caso)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    caso.escrever(kTitulosReferencia, buffer);
    QList<QByteArray> registros = buffer.data().split('\n');
    for (const Momento& m : MomentoDe(caso.nome))
        registros[m.registro].replace(m.de - 1, qsizetype(strlen(m.texto)), m.texto);
    return registros.join('\n');
}

class RemessaReferencia : public ::testing::TestWithParam<CasoRemessa> {};

TEST_P(RemessaReferencia, IgualByteAByteAoArquivoDeReferencia)
{
    const CasoRemessa& caso = GetParam();
    const QByteArray gerado = Remessa(caso);
    const QString nome = QStringLiteral("referencia/%1.rem").arg(QString::fromUtf8(caso.nome));
    const QByteArray esperado = LerDadosTeste(nome);
    ASSERT_FALSE(esperado.isEmpty()) << qPrintable(nome);
    const QList<QByteArray> g = gerado.split('\n');
    const QList<QByteArray> e = esperado.split('\n');
    ASSERT_EQ(g.size(), e.size());
    for (qsizetype i = 0; i < e.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "registro " << i + 1);
        ASSERT_EQ(g[i].size(), e[i].size());
        for (qsizetype p = 0; p < e[i].size(); ++p)
            ASSERT_EQ(g[i][p], e[i][p]) << "posição " << p + 1 << "\n" << g[i].toStdString();
    }
    EXPECT_EQ(gerado, esperado);
}

INSTANTIATE_TEST_SUITE_P(Bancos, RemessaReferencia, ::testing::ValuesIn(CasosReferencia()),
                         [](const ::testing::TestParamInfo<CasoRemessa>& info) { return std::string(info.param.nome); });

} // namespace
} // namespace orlavo::teste
