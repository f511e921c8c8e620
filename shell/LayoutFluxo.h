#pragma once
// A row of controls that wraps: the items keep the width their texts need
// (their size hints, from their fonts) and go on to a new row where the
// width runs out, so a toolbar's captions are never squeezed. The layout
// asks for one row's width and needs only its widest item.
#include <QLayout>
#include <QList>

namespace orlavo::shell {

class LayoutFluxo : public QLayout {
public:
    explicit LayoutFluxo(QWidget* pai = nullptr);
    ~LayoutFluxo() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int indice) const override;
    QLayoutItem* takeAt(int indice) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int largura) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& r) override;

private:
    int espaco(Qt::Orientation o) const;
    // Lays the items out in `r` (or only measures); returns the height used.
    int dispor(const QRect& r, bool aplicar) const;

    QList<QLayoutItem*> itens_;
};

} // namespace orlavo::shell
