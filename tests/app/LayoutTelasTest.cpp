// Every registered screen fits the office's small screens, 1280×800 and
// 1366×768: the main window is given that size, and each screen is opened
// through the shell's placement in the two work areas screens open in (the
// main window's beside the open side menu, and the control panel's), or as
// its own window. Each visible widget must lie inside its window, or inside
// the content of a scroll area whose bars appear; no widget may be smaller
// than its minimum; no label, button, group-box title or tab text may be
// cut. The text widths are measured with each widget's own font metrics, so
// the check holds on any platform's fonts; it is run again with a larger
// font. The screens that need a scroll bar at 1366×768 are listed in the
// output.
#include "PercursoTelas.h"

#include "collection/DashboardForm.h"
#include "shell/AcomodarTela.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/MenuPrincipal.h"
#include "shell/PainelCtrl.h"
#include "shell/Telas.h"
#include "shell/TituloJanela.h"

#include <QApplication>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <iostream>

using namespace orlavo;
using orlavo::test::Processar;

namespace {

// The text a widget shows: mnemonic '&' gone, "&&" read as one '&'.
QString textoVisivel(QString t)
{
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

int larguraTexto(const QFontMetrics& fm, const QString& texto)
{
    int w = 0;
    for (const QString& linha : texto.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(linha));
    return w;
}

// Parts of composite widgets (a combo box's line edit, a view's viewport, a
// scroll area's bars) are not the screen's widgets.
bool interno(const QWidget* w, const QWidget* tela)
{
    if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
    for (const QWidget* p = w->parentWidget(); p && p != tela->parentWidget(); p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QLineEdit*>(p) || qobject_cast<const QTextEdit*>(p) ||
            qobject_cast<const QPlainTextEdit*>(p) || qobject_cast<const QCalendarWidget*>(p) ||
            qobject_cast<const QScrollBar*>(p))
            return true;
        if (p == tela) break;
    }
    if (qobject_cast<const QScrollBar*>(w)) return true;
    return false;
}

// The widget's object name; one without a name is told by its class, its
// text and the nearest named widget around it.
QString nome(const QWidget* w)
{
    QString n = w->objectName();
    if (n.isEmpty()) {
        n = QString::fromLatin1(w->metaObject()->className());
        if (auto* l = qobject_cast<const QLabel*>(w)) n += " \"" + l->text() + "\"";
        else if (auto* b = qobject_cast<const QAbstractButton*>(w)) n += " \"" + b->text() + "\"";
        else if (auto* g = qobject_cast<const QGroupBox*>(w)) n += " \"" + g->title() + "\"";
        QString dentro;
        for (const QWidget* p = w->parentWidget(); p && dentro.isEmpty(); p = p->parentWidget()) dentro = p->objectName();
        if (!dentro.isEmpty()) n += " em " + dentro;
    }
    return n;
}

bool gerenciadoPorLayout(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    if (!p || !p->layout()) return false;
    for (const QLayout* l : p->findChildren<QLayout*>())
        if (l->indexOf(const_cast<QWidget*>(w)) >= 0) return true;
    return p->layout()->indexOf(const_cast<QWidget*>(w)) >= 0;
}

// The minimum a layout keeps a widget at (as the layouts compute it).
QSize minimoEfetivo(const QWidget* w)
{
    const QSize explicito = w->minimumSize();
    if (!gerenciadoPorLayout(w)) return explicito;
    const QSizePolicy sp = w->sizePolicy();
    const QSize hint = w->sizeHint(), minHint = w->minimumSizeHint();
    QSize s(0, 0);
    if (sp.horizontalPolicy() != QSizePolicy::Ignored)
        s.setWidth(sp.horizontalPolicy() & QSizePolicy::ShrinkFlag ? minHint.width() : std::max(hint.width(), minHint.width()));
    if (sp.verticalPolicy() != QSizePolicy::Ignored && !w->hasHeightForWidth())
        s.setHeight(sp.verticalPolicy() & QSizePolicy::ShrinkFlag ? minHint.height() : std::max(hint.height(), minHint.height()));
    s = s.boundedTo(w->maximumSize());
    if (explicito.width() > 0) s.setWidth(explicito.width());
    if (explicito.height() > 0) s.setHeight(explicito.height());
    return s;
}

// What of the widget's text is cut, empty when it all shows.
QString textoCortado(const QWidget* w)
{
    const QFontMetrics fm = w->fontMetrics();
    QStyle* st = w->style();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText ||
            (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            return {};
        const QString t = l->buddy() ? textoVisivel(l->text()) : l->text();
        const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap()) {
            const QRect b = fm.boundingRect(QRect(0, 0, r.width(), 100000), Qt::TextWordWrap | int(l->alignment()), t);
            if (b.height() > r.height()) return QStringLiteral("altura %1 > %2").arg(b.height()).arg(r.height());
            return {};
        }
        const int precisa = larguraTexto(fm, t);
        if (precisa > r.width()) return QStringLiteral("largura %1 > %2").arg(precisa).arg(r.width());
        const int linhas = int(t.count(QLatin1Char('\n'))) + 1;
        const int altura = fm.height() + (linhas - 1) * fm.lineSpacing();
        if (altura > r.height()) return QStringLiteral("altura %1 > %2").arg(altura).arg(r.height());
        return {};
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        const QString t = textoVisivel(b->text());
        if (t.isEmpty()) return {};
        int precisa = larguraTexto(fm, t);
        if (!b->icon().isNull()) precisa += b->iconSize().width() + 4;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        int disponivel = 0;
        if (auto* pb = qobject_cast<const QPushButton*>(b)) {
            if (pb->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
            if (pb->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
            if (pb->isFlat()) opt.features |= QStyleOptionButton::Flat;
            disponivel = st->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
        } else if (qobject_cast<const QCheckBox*>(b)) {
            disponivel = st->subElementRect(QStyle::SE_CheckBoxContents, &opt, b).width();
        } else if (qobject_cast<const QRadioButton*>(b)) {
            disponivel = st->subElementRect(QStyle::SE_RadioButtonContents, &opt, b).width();
        } else {
            disponivel = b->width() - 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        }
        if (precisa > disponivel) return QStringLiteral("largura %1 > %2").arg(precisa).arg(disponivel);
        return {};
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty()) return {};
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.textAlignment = g->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        opt.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        const QRect r = st->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        if (r.left() < 0 || r.right() >= g->width())
            return QStringLiteral("título de %1 a %2 em %3").arg(r.left()).arg(r.right()).arg(g->width());
        return {};
    }
    if (auto* c = qobject_cast<const QComboBox*>(w)) {
        // The entry a closed combo box shows, and every entry of its list,
        // since any of them may be chosen ("BOLETO 28 DIAS" read "BOLETO 28 DIA").
        // An entry longer than the box may show whole in its tooltip instead.
        QStringList textos{c->currentText()};
        for (int i = 0; i < std::min(c->count(), 500); ++i)
            if (c->itemData(i, Qt::ToolTipRole).toString() != c->itemText(i)) textos << c->itemText(i);
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        for (const QString& t : textos) {
            if (t.isEmpty()) continue;
            opt.currentText = t;
            const QRect r = st->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
            const int precisa = larguraTexto(fm, t) + (c->isEditable() ? 4 : 0);
            if (precisa > r.width()) return QStringLiteral("\"%1\": largura %2 > %3").arg(t).arg(precisa).arg(r.width());
        }
        return {};
    }
    if (auto* v = qobject_cast<const QTableView*>(w)) {
        // Every shown column title whole ("Qtde Entr." read "Qtde Entr").
        const QHeaderView* h = v->horizontalHeader();
        if (!h || h->isHidden() || !v->model()) return {};
        const QFontMetrics fh(h->font());
        const int margem = 2 * st->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c) || h->sectionSize(c) <= 0) continue;
            const QString t = v->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (t.isEmpty()) continue;
            const int precisa = larguraTexto(fh, t) + margem;
            if (precisa > h->sectionSize(c))
                return QStringLiteral("título de coluna \"%1\": largura %2 > %3").arg(t).arg(precisa).arg(h->sectionSize(c));
        }
        return {};
    }
    if (auto* v = qobject_cast<const QListView*>(w); v && v->model() && v->viewMode() == QListView::ListMode) {
        // A list entry longer than its list shows whole in its tooltip.
        const QFontMetrics fv(v->font());
        const int colunas = v->model()->columnCount(v->rootIndex());
        const int linhas = std::min(v->model()->rowCount(v->rootIndex()), 500);
        const int largura = v->viewport()->width();
        for (int i = 0; i < linhas; ++i) {
            if (v->isRowHidden(i)) continue;
            const QModelIndex ix = v->model()->index(i, v->modelColumn() < colunas ? v->modelColumn() : 0, v->rootIndex());
            const QString t = ix.data(Qt::DisplayRole).toString();
            if (t.isEmpty()) continue;
            const int precisa = larguraTexto(fv, t) + 2 * st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 2;
            if (precisa > largura && ix.data(Qt::ToolTipRole).toString() != t)
                return QStringLiteral("entrada \"%1\": largura %2 > %3 sem dica com o texto").arg(t).arg(precisa).arg(largura);
        }
        return {};
    }
    if (auto* t = qobject_cast<const QTabBar*>(w)) {
        const int folga = st->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t) / 2;
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i)) continue;
            const int precisa = larguraTexto(fm, textoVisivel(t->tabText(i))) + folga +
                                (t->tabIcon(i).isNull() ? 0 : t->iconSize().width());
            if (precisa > t->tabRect(i).width())
                return QStringLiteral("aba \"%1\": largura %2 > %3").arg(t->tabText(i)).arg(precisa).arg(t->tabRect(i).width());
        }
    }
    return {};
}

// The scroll area a widget is the content of, if any.
const QScrollArea* conteudoDe(const QWidget* w)
{
    const QWidget* vp = w->parentWidget();
    if (!vp) return nullptr;
    auto* area = qobject_cast<const QScrollArea*>(vp->parentWidget());
    return area && area->viewport() == vp ? area : nullptr;
}

struct Resultado {
    QStringList falhas;
    bool rolagem = false;
};

// One widget against its parent: inside it (or scrolled with bars that
// appear), not below its minimum, its text whole.
void verificarWidget(const QWidget* w, Resultado& r)
{
    const QWidget* p = w->parentWidget();
    if (const QScrollArea* area = conteudoDe(w)) {
        const QSize vp = area->viewport()->size();
        const bool largo = w->width() > vp.width(), alto = w->height() > vp.height();
        if (largo || alto) r.rolagem = true;
        if (largo && !area->horizontalScrollBar()->isVisible())
            r.falhas << nome(w) + ": mais largo que a área de rolagem e sem barra horizontal";
        if (alto && !area->verticalScrollBar()->isVisible())
            r.falhas << nome(w) + ": mais alto que a área de rolagem e sem barra vertical";
    } else if (p && !w->isWindow() && !p->rect().contains(w->geometry())) {
        r.falhas << QStringLiteral("%1: fora de %2 (%3,%4 %5×%6 em %7×%8)")
                        .arg(nome(w), nome(p))
                        .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                        .arg(p->width()).arg(p->height());
    }
    const QSize m = minimoEfetivo(w);
    if (w->width() < m.width() || w->height() < m.height())
        r.falhas << QStringLiteral("%1: %2×%3 menor que o mínimo %4×%5")
                        .arg(nome(w)).arg(w->width()).arg(w->height()).arg(m.width()).arg(m.height());
    if (!w->layout() && w->hasHeightForWidth() && gerenciadoPorLayout(w) && w->height() < w->heightForWidth(w->width()))
        r.falhas << QStringLiteral("%1: altura %2 menor que a do texto %3")
                        .arg(nome(w)).arg(w->height()).arg(w->heightForWidth(w->width()));
    const QString corte = textoCortado(w);
    if (!corte.isEmpty()) r.falhas << nome(w) + ": texto cortado (" + corte + ")";
}

// The screen itself: a window fits the screen size; an embedded one (or the
// scroll area it was put in) lies inside the work area.
Resultado verificarTela(QWidget* tela, QWidget* painel, const QSize& tamanho)
{
    Resultado r;
    if (tela->isWindow()) {
        const QSize s = tela->frameGeometry().size();
        if (s.width() > tamanho.width() || s.height() > tamanho.height())
            r.falhas << QStringLiteral("janela %1×%2 maior que a tela").arg(s.width()).arg(s.height());
        // The title bar shows the whole caption.
        if (!tela->windowTitle().isEmpty() && tela->width() < shell::LarguraDoTitulo(tela))
            r.falhas << QStringLiteral("título \"%1\" cortado: largura %2 < %3")
                            .arg(tela->windowTitle()).arg(tela->width()).arg(shell::LarguraDoTitulo(tela));
    } else {
        for (QWidget* w = tela; w && w != painel; w = w->parentWidget()) verificarWidget(w, r);
        // The title bar's close button is inside the work area and never
        // scrolls with the screen.
        for (QPushButton* x : tela->findChildren<QPushButton*>()) {
            if (!x->parentWidget() || x->parentWidget()->objectName() != QLatin1String("Panel0") ||
                x->text() != QLatin1String("X") || !x->isVisibleTo(tela))
                continue;
            const QRect g(x->mapTo(painel, QPoint(0, 0)), x->size());
            if (!painel->rect().contains(g))
                r.falhas << QStringLiteral("fechar \"X\" fora da área de trabalho (%1,%2 em %3×%4)")
                                .arg(g.x()).arg(g.y()).arg(painel->width()).arg(painel->height());
            for (QWidget* w = x; w && w != painel; w = w->parentWidget())
                if (qobject_cast<QScrollArea*>(w)) {
                    r.falhas << QStringLiteral("fechar \"X\" dentro de uma área rolada");
                    break;
                }
        }
    }
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || interno(w, tela)) continue;
        verificarWidget(w, r);
    }
    return r;
}

class LayoutTelas : public test::PercursoTelas {
protected:
    void VerificarNasTelasPequenas();
};

void LayoutTelas::VerificarNasTelasPequenas()
{
    test::ScriptedMessages msgs;
    Entrar(msgs);
    ASSERT_FALSE(HasFatalFailure());
    auto* menu = qobject_cast<shell::TMenuPrincipalForm1*>(Painel()->window());
    ASSERT_NE(menu, nullptr);
    QStringList comRolagem;
    for (const QSize tamanho : {QSize(1280, 800), QSize(1366, 768)}) {
        menu->setWindowState(Qt::WindowNoState);
        menu->setGeometry(QRect(QPoint(0, 0), tamanho));
        Processar(50);
        ASSERT_EQ(menu->size(), tamanho);
        // The two work areas screens open in: the main window's beside the
        // open side menu (the main tree's screens), and the control panel's
        // beside the compact menu and the panel's button column.
        for (const bool painelCtrl : {false, true}) {
            const QString medida = QStringLiteral("%1×%2 %3")
                                       .arg(tamanho.width())
                                       .arg(tamanho.height())
                                       .arg(painelCtrl ? QStringLiteral("(painel de controles)") : QStringLiteral("(área de trabalho)"));
            SCOPED_TRACE(medida.toStdString());
            QPointer<shell::TPainelCtrlTovaldineForm1> ctrl;
            QWidget* area = Painel();
            if (painelCtrl) {
                menu->AbrirMenuLateral(false);
                ctrl = new shell::TPainelCtrlTovaldineForm1(Painel());
                telas::EmbutirPreenchendo(ctrl, Painel());
                Processar(30);
                area = ctrl->Panel1;
            }
            Percorrer(
                msgs,
                [&](test::TelaAberta& aberta) {
                    if (!aberta.tela) return;
                    const Resultado r = verificarTela(aberta.tela, area, tamanho);
                    for (const QString& f : r.falhas)
                        ADD_FAILURE() << medida.toStdString() << " " << aberta.classe.toStdString() << ": " << f.toStdString();
                    if (r.rolagem && tamanho == QSize(1366, 768)) {
                        const QSize m = telas::MinimoDaTela(aberta.tela);
                        comRolagem << QStringLiteral("%1 %2 (mínimo %3×%4)")
                                          .arg(aberta.classe, painelCtrl ? QStringLiteral("no painel de controles") : QString())
                                          .arg(m.width())
                                          .arg(m.height())
                                          .simplified();
                    }
                },
                [&](QWidget* tela, QWidget*) {
                    if (tela->isWindow()) tela->show();
                    else telas::EmbutirCentralizado(tela, area);
                });
            delete ctrl.data();
            menu->AbrirMenuLateral(true);
            Processar(20);
        }
    }
    comRolagem.removeDuplicates();
    std::cout << "Telas com barra de rolagem em 1366×768 (fonte de " << QApplication::font().pointSize() << " pontos): "
              << (comRolagem.isEmpty() ? QStringLiteral("nenhuma") : comRolagem.join(", ")).toStdString() << std::endl;
}

TEST_F(LayoutTelas, CadaTelaCabeEm1280x800E1366x768) { VerificarNasTelasPequenas(); }

// The dashboard opens at its own place in the work area when it fits there
// and moves up or left only as far as it must: its title bar and its close
// button are inside the work area at both sizes, never in a scrolled area.
TEST_F(LayoutTelas, DashboardComTituloEFecharDentroDaAreaDeTrabalho)
{
    test::ScriptedMessages msgs;
    Entrar(msgs);
    ASSERT_FALSE(HasFatalFailure());
    auto* menu = qobject_cast<shell::TMenuPrincipalForm1*>(Painel()->window());
    ASSERT_NE(menu, nullptr);
    for (const QSize tamanho : {QSize(1280, 800), QSize(1366, 768), QSize(1600, 900)}) {
        SCOPED_TRACE(QStringLiteral("%1×%2").arg(tamanho.width()).arg(tamanho.height()).toStdString());
        menu->setWindowState(Qt::WindowNoState);
        menu->setGeometry(QRect(QPoint(0, 0), tamanho));
        Processar(50);
        menu->AbrirDashboard();
        Processar(30);
        auto* d = qobject_cast<cobranca::TFrameDashboardForm1*>(menu->Dashboard());
        ASSERT_NE(d, nullptr);
        QWidget* area = menu->Panel2;
        const QRect fechar(d->SpeedButton0->mapTo(area, QPoint(0, 0)), d->SpeedButton0->size());
        const QRect titulo(d->Panel0->mapTo(area, QPoint(0, 0)), d->Panel0->size());
        EXPECT_TRUE(d->SpeedButton0->isVisible());
        EXPECT_TRUE(area->rect().contains(fechar)) << fechar.x() << "," << fechar.y() << " em " << area->width() << "×"
                                                   << area->height();
        EXPECT_TRUE(area->rect().contains(titulo));
        for (QWidget* w = d->SpeedButton0; w && w != area; w = w->parentWidget())
            EXPECT_EQ(qobject_cast<QScrollArea*>(w), nullptr) << "o fechar rola com a tela";
        // Its own position, or moved only as far as the work area's far edge.
        const QRect g(d->mapTo(area, QPoint(0, 0)), d->size());
        const QPoint propria(100, area->y() + 50);
        EXPECT_LE(g.x(), propria.x());
        EXPECT_LE(g.y(), propria.y());
        if (g.x() < propria.x()) EXPECT_EQ(g.right(), area->rect().right());
        if (g.y() < propria.y()) EXPECT_EQ(g.bottom(), area->rect().bottom());
        if (tamanho == QSize(1600, 900)) EXPECT_EQ(g.topLeft(), propria);
        menu->FecharDashboard();
        Processar(10);
    }
}

// Desktops often use a larger font than the headless platform: every text
// keeps fitting with the application's font three points bigger.
TEST_F(LayoutTelas, CadaTelaCabeTambemComFonteMaior)
{
    const QFont antes = QApplication::font();
    QFont maior = antes;
    maior.setPointSize(antes.pointSize() + 3);
    QApplication::setFont(maior);
    VerificarNasTelasPequenas();
    QApplication::setFont(antes);
}

} // namespace
