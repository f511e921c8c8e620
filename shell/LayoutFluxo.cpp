/*
 * Arranges items in rows that wrap at the available width. Measuring and placing share one
 * routine, dispor: heightForWidth runs it without touching the items, setGeometry runs it again to
 * move them, so the height promised to Qt matches the rows drawn. Items reporting isEmpty, such as
 * hidden widgets, take neither space nor gap. The layout owns its items until takeAt hands them
 * out.
 */
#include "shell/LayoutFluxo.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace orlavo::shell {

LayoutFluxo::LayoutFluxo(QWidget* pai) : QLayout(pai) {}

// takeAt(0) removes the item before it is deleted, so the list never holds a freed pointer and the
// loop ends on null.
LayoutFluxo::~LayoutFluxo()
{
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void LayoutFluxo::addItem(QLayoutItem* item) { itens_.append(item); }

int LayoutFluxo::count() const { return int(itens_.size()); }

// QList::value gives null for an index out of range, which is how Qt's loops over a layout find
// its end.
QLayoutItem* LayoutFluxo::itemAt(int indice) const { return itens_.value(indice); }

QLayoutItem* LayoutFluxo::takeAt(int indice)
{
    return indice >= 0 && indice < itens_.size() ? itens_.takeAt(indice) : nullptr;
}

Qt::Orientations LayoutFluxo::expandingDirections() const { return {}; }

bool LayoutFluxo::hasHeightForWidth() const { return true; }

int LayoutFluxo::heightForWidth(int largura) const { return dispor(QRect(0, 0, largura, 0), false); }

QSize LayoutFluxo::minimumSize() const
{
    QSize s;
    for (const QLayoutItem* item : itens_)
        if (!item->isEmpty()) s = s.expandedTo(item->sizeHint().expandedTo(item->minimumSize()));
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize LayoutFluxo::sizeHint() const
{
    int largura = 0, altura = 0;
    bool primeiro = true;
    for (const QLayoutItem* item : itens_) {
        if (item->isEmpty()) continue;
        const QSize h = item->sizeHint();
        largura += h.width() + (primeiro ? 0 : espaco(Qt::Horizontal));
        altura = std::max(altura, h.height());
        primeiro = false;
    }
    const QMargins m = contentsMargins();
    return QSize(largura + m.left() + m.right(), altura + m.top() + m.bottom());
}

void LayoutFluxo::setGeometry(const QRect& r)
{
    QLayout::setGeometry(r);
    dispor(r, true);
}

int LayoutFluxo::espaco(Qt::Orientation o) const
{
    // A negative spacing() means none was set, so the style decides; a style may also answer -1,
    // and then 6 is used.
    if (spacing() >= 0) return spacing();
    const QWidget* pai = parentWidget();
    if (!pai) return 6;
    const int s = pai->style()->pixelMetric(o == Qt::Horizontal ? QStyle::PM_LayoutHorizontalSpacing
                                                                 : QStyle::PM_LayoutVerticalSpacing,
                                            nullptr, pai);
    return s >= 0 ? s : 6;
}

int LayoutFluxo::dispor(const QRect& r, bool aplicar) const
{
    const QMargins m = contentsMargins();
    const QRect area = r.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    const int hEsp = espaco(Qt::Horizontal), vEsp = espaco(Qt::Vertical);
    int y = area.y();
    QList<QLayoutItem*> linha;
    int larguraLinha = 0, alturaLinha = 0;
    // A row's items are centred on the row's height.
    auto fecharLinha = [&] {
        if (linha.isEmpty()) return;
        if (aplicar) {
            int x = area.x();
            for (QLayoutItem* item : linha) {
                const QSize h = item->sizeHint();
                item->setGeometry(QRect(QPoint(x, y + (alturaLinha - h.height()) / 2), h));
                x += h.width() + hEsp;
            }
        }
        y += alturaLinha + vEsp;
        linha.clear();
        larguraLinha = alturaLinha = 0;
    };
    for (QLayoutItem* item : itens_) {
        if (item->isEmpty()) continue;
        const QSize h = item->sizeHint();
        const int larguraCom = larguraLinha + (linha.isEmpty() ? 0 : hEsp) + h.width();
        // With a width of 100, gaps of 6 and three items of 40, the row grows to 40, then 86; 132
        // would not fit, so the third starts a new row. An item wider than the area still gets a
        // row of its own, because an empty row is never closed.
        if (!linha.isEmpty() && larguraCom > area.width()) fecharLinha();
        larguraLinha += (linha.isEmpty() ? 0 : hEsp) + h.width();
        alturaLinha = std::max(alturaLinha, h.height());
        linha << item;
    }
    // Taken before the last row is closed, since fecharLinha empties linha and moves y.
    const bool vazio = y == area.y() && linha.isEmpty();
    fecharLinha();
    // Closing the last row added a gap that has nothing below it, so it is taken off: two rows of
    // 20 with a gap of 6 leave y at 52 and give 46 without margins.
    return vazio ? m.top() + m.bottom() : y - vEsp - r.y() + m.bottom();
}

} // namespace orlavo::shell
