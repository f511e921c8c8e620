// The sample data of a new installation: today's route of the sample seller
// lists its three customers with the app's records, and both photographs
// are real JPEG files.
#include "EntregasFixture.h"
#include "delivery_app/EntregasApp.h"
#include "shell/ImpressaoQString.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::entregas;
using namespace orlavo::test;

namespace {

class AmostraTeste : public EntregasFixture {
protected:
    // The sample script is appended, so it follows the base fixture's scripts that set up the
    // tables its rows go into.
    QStringList esquemas() const override
    {
        return EntregasFixture::esquemas() << "sample_main_delivery_app.sql";
    }
};

// Gives the pixel size of a JPEG, or an invalid QSize when the bytes are in another format. The
// image is really decoded: if that fails, the null image has size 0x0, which matches no expected
// size either.
QSize tamanhoJpeg(const QByteArray& dados)
{
    QBuffer b;
    b.setData(dados);
    b.open(QIODevice::ReadOnly);
    QImageReader leitor(&b);
    // The format comes from the bytes themselves, as a buffer has no file name to go by.
    leitor.setDecideFormatFromContent(true);
    if (leitor.format() != "jpeg") return {};
    return leitor.read().size();
}

TEST_F(AmostraTeste, RotaDeHojeComRegistrosEFotos)
{
    TListaProdEntreguesApp app;
    // The filter uses the current date, so the sample rows must be dated relative to the day of
    // the run and not to a fixed day.
    app.Localizar({951, "CARLOS ENTREGAS", QDate::currentDate()});
    // Columns are joined by '|' and a null prints as nothing: the third customer has no received
    // amount yet, which differs from a received 0.
    EXPECT_EQ(linhas(local(), "SELECT NumeroCli, Nome, Quantidade, ValorProduto, ValorRecebido FROM ListaProdEntregaApp "
                              "ORDER BY NumeroVenda"),
              (QStringList{"9501|PADARIA SAO JOSE|16|150|150", "9502|MERCADO BOM PRECO LTDA|7|87,5|87,5",
                           "9503|LANCHONETE DA PRACA|8|42|"}));
    EXPECT_EQ(app.RecebimentosAvulsos().RecordCount(), 1);
    EXPECT_EQ(app.Localizacao().RecordCount(), 1);
    EXPECT_EQ(md_->QyListaObs->RecordCount(), 1);

    db::Query fotos(&principal());
    fotos.SQL().SetText("SELECT FOTO FROM comprovantepdassin WHERE NUMEROVENDA = 95001");
    fotos.Open();
    EXPECT_EQ(tamanhoJpeg(fotos.Fields(0).AsBytes()), QSize(240, 160));
    fotos.Close();
    fotos.SQL().SetText("SELECT FOTO FROM fotoproddefeito WHERE NUMEROVENDA = 95002");
    fotos.Open();
    EXPECT_EQ(tamanhoJpeg(fotos.Fields(0).AsBytes()), QSize(320, 240));
    EXPECT_EQ(linhas(principal(), "SELECT OBSERVACAO FROM resumofinaliza WHERE IDRESUMO = 9501"),
              QStringList{QStringLiteral("Rota concluída sem ocorrências.")});
}

} // namespace
