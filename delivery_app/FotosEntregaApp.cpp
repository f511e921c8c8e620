/*
 * Fits stored delivery photographs into a label on a white background, and keeps photographs as
 * PNG files named after the order number. The display path runs one way: CarregarImagemAjustada
 * measures the label, ImagemAjustada decodes and draws, and AjusteImagem supplies the target
 * rectangle. Saving is separate: SalvarFotoPng takes an image that is already decoded and gets its
 * path from ArquivoFoto. No state is kept between calls.
 */
#include "delivery_app/FotosEntregaApp.h"

#include "platform/Paths.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace orlavo::entregas {

namespace {

// Rounds halves to the even neighbour (the default floating-point rounding).
int arredondarPar(double v)
{
    // 2.5 gives 2 and 3.5 gives 4, as long as the thread keeps the default rounding mode.
    return int(std::nearbyint(v));
}

} // namespace

std::optional<QRect> AjusteImagem(const QSize& imagem, const QSize& cliente)
{
    if (imagem.width() < 1 || imagem.height() < 1 || cliente.width() < 1 || cliente.height() < 1)
        return std::nullopt;
    // An 800x600 picture in a 400x400 area has quotients 0.5 and 0.667; 0.5 wins, so it is drawn
    // 400x300 at (0, 50) and nothing is cut off.
    const double escala = std::min(double(cliente.width()) / imagem.width(), double(cliente.height()) / imagem.height());
    const int w = arredondarPar(imagem.width() * escala);
    const int h = arredondarPar(imagem.height() * escala);
    return QRect((cliente.width() - w) / 2, (cliente.height() - h) / 2, w, h);
}

QImage ImagemAjustada(const QByteArray& dados, const QSize& cliente)
{
    if (dados.isEmpty() || cliente.width() < 1 || cliente.height() < 1) return {};
    const QImage lida = QImage::fromData(dados);
    if (lida.isNull()) return {};
    // Drawn over white first, so that transparent parts become white.
    QImage base(lida.size(), QImage::Format_RGB888);
    base.fill(Qt::white);
    {
        // The inner block ends this painter before base is read as the source of the second
        // drawing.
        QPainter p(&base);
        p.drawImage(0, 0, lida);
    }
    QImage saida(cliente, QImage::Format_RGB888);
    saida.fill(Qt::white);
    const std::optional<QRect> r = AjusteImagem(base.size(), cliente);
    if (r) {
        QPainter p(&saida);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setBrushOrigin(0, 0);
        p.drawImage(*r, base);
    }
    return saida;
}

void CarregarImagemAjustada(const QByteArray* dados, QLabel* imagem)
{
    if (!imagem) return;
    if (!dados || dados->isEmpty()) {
        imagem->clear();
        return;
    }
    const QSize cliente = imagem->contentsRect().size();
    if (cliente.width() < 1 || cliente.height() < 1) return;
    const QImage ajustada = ImagemAjustada(*dados, cliente);
    if (ajustada.isNull()) {
        imagem->clear();
        return;
    }
    imagem->setPixmap(QPixmap::fromImage(ajustada));
}

QString ArquivoFoto(TipoFoto tipo, int numeroVenda)
{
    const QString pasta = tipo == TipoFoto::PedidoAssinado ? QStringLiteral("Comprovantes") : QStringLiteral("FotoProdDefeito");
    // The order number is a number: nothing of it can leave the folder.
    return paths::under(pasta) + QLatin1Char('/') + QString::number(numeroVenda) + QStringLiteral(".png");
}

bool SalvarFotoPng(const QImage& imagem, TipoFoto tipo, int numeroVenda)
{
    if (imagem.isNull()) return false;
    const QString arquivo = ArquivoFoto(tipo, numeroVenda);
    // QImage::save does not create folders, so the folder has to exist first.
    if (!paths::ensureFolder(QFileInfo(arquivo).absolutePath())) return false;
    return imagem.save(arquivo, "PNG");
}

} // namespace orlavo::entregas
