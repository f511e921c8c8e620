#include "shell/AcomodarTela.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orlavo::telas {
namespace {

const char* const kRolagem = "orlavo_rolagem";

// Shows and hides the scroll area with its screen, and frees it with it.
class SeguirTela : public QObject {
public:
    // Held as a QWidget, not a QScrollArea: the area may be half destroyed
    // when its screen goes with it.
    SeguirTela(QWidget* tela, QWidget* area) : QObject(tela), area_(area)
    {
        tela->installEventFilter(this);
        QObject::connect(tela, &QObject::destroyed, area, [a = QPointer<QObject>(area)] {
            if (a) a->deleteLater();
        });
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (area_ && o == parent()) {
            if (e->type() == QEvent::ShowToParent) area_->show();
            else if (e->type() == QEvent::HideToParent) area_->hide();
        }
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QWidget> area_;
};

// Keeps the widget it belongs to filling the panel while the panel changes
// size (the side menu opening or closing, the window resized).
class PreencherPainel : public QObject {
public:
    PreencherPainel(QWidget* colocado, QWidget* painel) : QObject(colocado) { painel->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            if (auto* w = qobject_cast<QWidget*>(parent())) w->setGeometry(static_cast<QWidget*>(o)->rect());
        return QObject::eventFilter(o, e);
    }
};

} // namespace

QSize MinimoDaTela(const QWidget* tela)
{
    QSize m = tela->minimumSize();
    if (QLayout* l = tela->layout()) {
        l->activate();
        m = m.expandedTo(l->totalMinimumSize());
    } else {
        // Placed by fixed geometry: down to where its widgets end.
        const QRect filhos = tela->childrenRect();
        m = m.expandedTo(QSize(filhos.right() + 1, filhos.bottom() + 1));
    }
    return m;
}

QSize TamanhoNoEspaco(const QWidget* tela, const QSize& espaco)
{
    const QSize proprio = tela->testAttribute(Qt::WA_Resized) ? tela->size() : tela->sizeHint();
    return proprio.boundedTo(espaco).expandedTo(MinimoDaTela(tela)).boundedTo(tela->maximumSize());
}

QWidget* RolagemDe(const QWidget* tela)
{
    return tela ? tela->property(kRolagem).value<QWidget*>() : nullptr;
}

QWidget* AcomodarPreenchendo(QWidget* tela, QWidget* painel)
{
    tela->resize(painel->size());
    QWidget* colocado = Acomodar(tela, painel, painel->rect());
    new PreencherPainel(colocado, painel);
    return colocado;
}

QWidget* EmRolagem(QWidget* conteudo, QWidget* pai)
{
    auto* area = new QScrollArea(pai);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(conteudo);
    return area;
}

QWidget* Acomodar(QWidget* tela, QWidget* painel, const QRect& espaco)
{
    // A panel not shown yet has no size of its own to fit in: the screen
    // keeps its size at the position.
    if (!painel->isVisible()) {
        tela->setParent(painel, Qt::Widget);
        tela->move(espaco.topLeft());
        tela->show();
        return tela;
    }
    const QSize minimo = MinimoDaTela(tela);
    const QSize room = espaco.size().expandedTo(QSize(1, 1));
    if (minimo.width() <= room.width() && minimo.height() <= room.height()) {
        tela->setParent(painel, Qt::Widget);
        tela->setGeometry(QRect(espaco.topLeft(), TamanhoNoEspaco(tela, room)));
        tela->show();
        return tela;
    }
    // The last resort: the screen keeps the size it needs and scrolls.
    // A screen with a layout follows the room down to its minimum; one of
    // fixed geometry keeps its own size.
    const bool comLayout = tela->layout() != nullptr;
    const QSize fixo = tela->size().expandedTo(minimo);
    if (comLayout) tela->setMinimumSize(minimo);
    // A title bar heading the screen's layout (its caption and close
    // button) stays above the scrolled part, so the close button never
    // scrolls away.
    QWidget* titulo = nullptr;
    if (comLayout && tela->layout()->count() > 0)
        if (QWidget* primeiro = tela->layout()->itemAt(0)->widget();
            primeiro && primeiro->objectName() == QLatin1String("Panel0"))
            titulo = primeiro;
    QWidget* moldura = nullptr;
    QWidget* paiArea = painel;
    if (titulo) {
        moldura = new QWidget(painel);
        moldura->setObjectName(tela->objectName() + QStringLiteral("_Moldura"));
        tela->layout()->removeWidget(titulo);
        titulo->setParent(moldura);
        paiArea = moldura;
        if (comLayout) tela->setMinimumSize(MinimoDaTela(tela));
    }
    auto* area = qobject_cast<QScrollArea*>(EmRolagem(tela, paiArea));
    area->setObjectName(tela->objectName() + QStringLiteral("_Rolagem"));
    area->setWidgetResizable(comLayout);
    if (!comLayout) tela->resize(fixo);
    QWidget* colocado = area;
    if (moldura) {
        auto* l = new QVBoxLayout(moldura);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(titulo);
        l->addWidget(area, 1);
        titulo->show();
        colocado = moldura;
    }
    colocado->setGeometry(QRect(espaco.topLeft(), room));
    tela->setProperty(kRolagem, QVariant::fromValue<QWidget*>(area));
    new SeguirTela(tela, colocado);
    colocado->show();
    area->show();
    tela->show();
    return colocado;
}

} // namespace orlavo::telas
