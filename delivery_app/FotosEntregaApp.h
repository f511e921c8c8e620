#pragma once
// The delivery photographs the app stored: the order signed by the customer,
// shown scaled to fit its control on a white background, and the defective
// product, shown at its own size; and their files "<order>.png" in the
// install folder's "Comprovantes" and "FotoProdDefeito".
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class QLabel;

namespace orlavo::entregas {

// Where a picture of size `imagem` is drawn in a client area of size
// `cliente`: one scale for both sides, the smaller of the two quotients (a
// small picture is enlarged), the drawn size rounded halves to even, centred
// by integer halves. Nothing for an empty picture or client area.
std::optional<QRect> AjusteImagem(const QSize& imagem, const QSize& cliente);

// The picture in the bytes (any format the loader knows, JPEG as the app
// stores it) drawn smoothly into a white 24-bit image of the client size,
// transparent parts white. A null image when the bytes are empty, the client
// area is empty or the bytes hold no picture.
QImage ImagemAjustada(const QByteArray& dados, const QSize& cliente);

// Shows the picture of `dados` fitted to `imagem`'s client area. No or empty
// data clears the image; a control without client area is left as it is.
void CarregarImagemAjustada(const QByteArray* dados, QLabel* imagem);

enum class TipoFoto { PedidoAssinado, ProdutoDefeito };

// The file of an order's photograph: "C:\Orlavo\Comprovantes\<order>.png" or
// "C:\Orlavo\FotoProdDefeito\<order>.png", mapped onto this machine.
QString ArquivoFoto(TipoFoto tipo, int numeroVenda);
// Writes the picture as a PNG file (the folder created when missing, an
// existing file overwritten); false when it cannot be written.
bool SalvarFotoPng(const QImage& imagem, TipoFoto tipo, int numeroVenda);

} // namespace orlavo::entregas
