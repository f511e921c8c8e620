/*
 * Widens a window's layout to fit its caption by adding an invisible spacer of zero height. The
 * spacer's address is kept in a dynamic property of the window, so a later call resizes the same
 * item instead of adding another.
 */
#include "shell/TituloJanela.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QSpacerItem>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace orlavo::shell {

namespace {

const char* const kEspacador = "orlavoEspacadorTitulo";

} // namespace

int LarguraDoTitulo(const QWidget* janela)
{
    // Title bars draw the caption in the desktop's font, often bold.
    QFont fonte = QApplication::font();
    fonte.setBold(true);
    const QFontMetrics fm(fonte);
    // One square of this size stands for each title bar item. With a square of 24, a caption of
    // 150 and an average character of 7, the result is 150 + 96 + 14 = 260.
    const int botao = std::max(janela->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, janela),
                               fm.height() + 8);
    return fm.horizontalAdvance(janela->windowTitle()) + 4 * botao + 2 * fm.averageCharWidth();
}

void AcomodarTitulo(QWidget* janela)
{
    QLayout* layout = janela ? janela->layout() : nullptr;
    if (!layout) return;
    const QMargins m = layout->contentsMargins();
    // The layout adds its margins itself: 260 with margins of 9 and 9 needs a spacer of 242.
    const int largura = std::max(0, LarguraDoTitulo(janela) - m.left() - m.right());
    auto* espacador = reinterpret_cast<QSpacerItem*>(janela->property(kEspacador).value<quintptr>());
    bool nosso = false;
    // The stored address is only compared until it is found in the layout, because the item may
    // have been deleted along with an earlier layout.
    for (int i = 0; espacador && i < layout->count(); ++i) nosso = nosso || layout->itemAt(i) == espacador;
    if (nosso) {
        espacador->changeSize(largura, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        // changeSize() does not tell the layout, so its cached sizes have to be dropped here.
        layout->invalidate();
    } else {
        espacador = new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        layout->addItem(espacador);
        janela->setProperty(kEspacador, QVariant::fromValue(quintptr(espacador)));
    }
    layout->activate();
}

} // namespace orlavo::shell
