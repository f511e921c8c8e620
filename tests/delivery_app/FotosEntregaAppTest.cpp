// The delivery photographs: the fit of a picture in its control as a table
// (wide, tall, small, same proportions, halves to even), the white background
// behind transparent parts, and the saved files being real PNG files.
#include "delivery_app/FotosEntregaApp.h"
#include "platform/Paths.h"
#include "support/QtTestApp.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::entregas;

namespace {

// Encodes a picture in memory, giving the bytes a stored photograph would have. The format is
// passed by name because a QBuffer has no file suffix from which QImage::save could choose one.
QByteArray comoArquivo(const QImage& img, const char* formato)
{
    QByteArray d;
    QBuffer b(&d);
    b.open(QIODevice::WriteOnly);
    img.save(&b, formato);
    return d;
}

struct CasoAjuste {
    const char* nome;
    QSize imagem, cliente;
    QRect esperado;
};

TEST(FotosEntrega, GeometriaDoAjuste)
{
    // Worked fit: {400, 100} in {200, 200} scales by 0.5 to 200 x 50, centred at (200 - 50) / 2 =
    // 75. {4, 3} in {6, 100} scales by 1.5, so the height 4.5 becomes 4 and the top (100 - 4) / 2
    // = 48. An odd remainder is cut: (101 - 50) / 2 gives 25.
    const CasoAjuste casos[] = {
        {"larga", {400, 100}, {200, 200}, {0, 75, 200, 50}},
        {"alta", {100, 400}, {200, 200}, {75, 0, 50, 200}},
        {"pequena se amplia", {10, 10}, {200, 100}, {50, 0, 100, 100}},
        {"mesma proporcao preenche", {100, 50}, {200, 100}, {0, 0, 200, 100}},
        {"metade arredonda para o par (4,5 -> 4)", {4, 3}, {6, 100}, {0, 48, 6, 4}},
        {"metade arredonda para o par (7,5 -> 8)", {4, 5}, {6, 100}, {0, 46, 6, 8}},
        {"sobra impar dividida por inteiro", {10, 10}, {101, 50}, {25, 0, 50, 50}},
    };
    for (const CasoAjuste& c : casos) {
        const auto r = AjusteImagem(c.imagem, c.cliente);
        // Stops the test here because the next line dereferences the optional.
        ASSERT_TRUE(r.has_value()) << c.nome;
        EXPECT_EQ(*r, c.esperado) << c.nome;
    }
    // A side of zero leaves no proportion to keep, so the answer is an empty optional and not an
    // empty rectangle.
    EXPECT_FALSE(AjusteImagem({0, 10}, {100, 100}).has_value());
    EXPECT_FALSE(AjusteImagem({10, 10}, {0, 100}).has_value());
}

TEST(FotosEntrega, FundoBrancoAtrasDoTransparenteEJpeg)
{
    test::qtApp();
    // A red square in the middle of a transparent picture.
    QImage png(20, 20, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x) png.setPixelColor(x, y, Qt::red);
    // 20 x 20 in 40 x 80 doubles to 40 x 40 with its top at row 20. Pixel (2, 22) therefore comes
    // from the transparent source pixel (1, 1), and (20, 40) from inside the red square.
    const QImage a = ImagemAjustada(comoArquivo(png, "PNG"), {40, 80});
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a.size(), QSize(40, 80));
    EXPECT_EQ(a.format(), QImage::Format_RGB888);
    EXPECT_EQ(a.pixelColor(0, 0), QColor(Qt::white));     // outside the picture
    EXPECT_EQ(a.pixelColor(2, 22), QColor(Qt::white));    // transparent part of the picture
    EXPECT_EQ(a.pixelColor(20, 40), QColor(Qt::red));
    // A JPEG as the app stores it.
    QImage foto(30, 10, QImage::Format_RGB32);
    foto.fill(QColor(0, 0, 200));
    // 30 x 10 doubles to 60 x 20 and fills rows 20 to 39, so row 5 is background and row 30 is
    // picture. The colour is checked against limits because JPEG is lossy.
    const QImage j = ImagemAjustada(comoArquivo(foto, "JPG"), {60, 60});
    EXPECT_EQ(j.pixelColor(30, 5), QColor(Qt::white));
    EXPECT_LT(j.pixelColor(30, 30).red(), 40);
    EXPECT_GT(j.pixelColor(30, 30).blue(), 160);
    // No data, no client area or no picture: nothing.
    EXPECT_TRUE(ImagemAjustada({}, {60, 60}).isNull());
    EXPECT_TRUE(ImagemAjustada(comoArquivo(foto, "JPG"), {0, 60}).isNull());
    EXPECT_TRUE(ImagemAjustada("nao e imagem", {60, 60}).isNull());

    QLabel rotulo;
    rotulo.resize(60, 60);
    const QByteArray dados = comoArquivo(foto, "JPG");
    CarregarImagemAjustada(&dados, &rotulo);
    EXPECT_EQ(rotulo.pixmap().size(), QSize(60, 60));
    // A null pointer has to clear the label, or the picture loaded just above would stay visible.
    CarregarImagemAjustada(nullptr, &rotulo);
    EXPECT_TRUE(rotulo.pixmap().isNull());
}

TEST(FotosEntrega, SalvarGravaPngQueSeLeDeVolta)
{
    test::qtApp();
    QTemporaryDir raiz;
    // The install root is shared by the whole process, so the earlier value is kept for the last
    // line of the test to put back.
    const QString antes = paths::installRoot();
    paths::setInstallRoot(raiz.path());
    QImage img(30, 20, QImage::Format_RGB888);
    img.fill(Qt::green);
    ASSERT_TRUE(SalvarFotoPng(img, TipoFoto::PedidoAssinado, 90001));
    const QString arquivo = raiz.path() + "/Comprovantes/90001.png";
    EXPECT_EQ(ArquivoFoto(TipoFoto::PedidoAssinado, 90001), arquivo);
    QImageReader leitor(arquivo);
    // Makes the reader look at the bytes and ignore the suffix; a JPEG saved under a .png name
    // would then fail the next check.
    leitor.setDecideFormatFromContent(true);
    EXPECT_EQ(leitor.format(), QByteArray("png"));
    EXPECT_EQ(leitor.read().size(), QSize(30, 20));
    // Saving again overwrites the same file.
    img = QImage(12, 12, QImage::Format_RGB888);
    img.fill(Qt::blue);
    ASSERT_TRUE(SalvarFotoPng(img, TipoFoto::PedidoAssinado, 90001));
    // The second picture has another size, so 12 x 12 here can only come from the second save.
    EXPECT_EQ(QImage(arquivo).size(), QSize(12, 12));
    ASSERT_TRUE(SalvarFotoPng(img, TipoFoto::ProdutoDefeito, 7));
    EXPECT_TRUE(QFile::exists(raiz.path() + "/FotoProdDefeito/7.png"));
    EXPECT_FALSE(SalvarFotoPng(QImage(), TipoFoto::ProdutoDefeito, 7));
    paths::setInstallRoot(antes);
}

} // namespace
