#include "shell/GradeDados.h"

#include "db/DatasetModel.h"
#include "platform/Messages.h"
#include "platform/ui/DelegadoGrade.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QFontMetrics>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <typeinfo>

namespace orlavo::shell {

namespace {

// The grid's row for a row of the dataset's model, and back, through a proxy when there is one.
QModelIndex daGrade(QTableView* grade, db::DatasetModel* modelo, int linha, int coluna)
{
    const QModelIndex fonte = modelo->index(linha, coluna);
    if (auto* proxy = qobject_cast<QAbstractProxyModel*>(grade->model())) return proxy->mapFromSource(fonte);
    return fonte;
}

int doModelo(QTableView* grade, const QModelIndex& atual)
{
    if (auto* proxy = qobject_cast<QAbstractProxyModel*>(grade->model())) return proxy->mapToSource(atual).row();
    return atual.row();
}

// A text column is widened to its content up to the room of this many
// upper-case characters of the grid's font: the registers' names (customers,
// company names, products' short descriptions) hold up to about 60, so a
// name column fits its names at any font size; longer texts are cut there.
constexpr int kCaracteresMaximos = 60;

// The model property marking that its refused edits are already told.
constexpr const char* kErroEdicaoLigado = "orlavoErroEdicaoLigado";

} // namespace

int LarguraMaximaColuna(const QTableView* grade)
{
    const QFontMetrics fm(grade->font());
    // The cell's own margins: the focus frame on each side and a little air.
    const int margem = 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1) + 8;
    return fm.horizontalAdvance(QString(kCaracteresMaximos, QLatin1Char('N'))) + margem;
}

void AjustarLarguras(QTableView* grade)
{
    QHeaderView* h = grade->horizontalHeader();
    grade->resizeColumnsToContents();
    const int maxima = LarguraMaximaColuna(grade);
    for (int c = 0; c < h->count(); ++c) {
        const int legenda = h->sectionSizeHint(c);
        int largura = std::max(grade->columnWidth(c), legenda);
        if (largura > maxima) largura = std::max(maxima, legenda);
        grade->setColumnWidth(c, largura);
    }
}

namespace {

// The binding of one grid: the model and selection it was made for, and the
// context of its connections (destroying it undoes them).
class LigacaoGrade : public QObject {
public:
    LigacaoGrade(QTableView* grade, db::DatasetModel* m) : QObject(grade), modelo(m), selecao(grade->selectionModel())
    {
        setObjectName(QStringLiteral("LigacaoGrade"));
    }
    QPointer<db::DatasetModel> modelo;
    QPointer<QItemSelectionModel> selecao;
    // The current column and the horizontal scroll before the model was
    // reset (rows inserted or deleted, a load), put back after it.
    int coluna = 0;
    int rolagem = 0;
};

LigacaoGrade* ligacaoDe(const QTableView* grade)
{
    return static_cast<LigacaoGrade*>(
        grade->findChild<QObject*>(QStringLiteral("LigacaoGrade"), Qt::FindDirectChildrenOnly));
}

} // namespace

db::DatasetModel* ModeloDaGrade(const QTableView* grade)
{
    QAbstractItemModel* m = grade->model();
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(m)) m = proxy->sourceModel();
    return qobject_cast<db::DatasetModel*>(m);
}

bool GradeLigada(const QTableView* grade)
{
    const LigacaoGrade* l = ligacaoDe(grade);
    return l && l->modelo && l->modelo == ModeloDaGrade(grade) && l->selecao == grade->selectionModel();
}

void LigarGrade(QTableView* grade, db::DatasetModel* modelo, SelecaoGrade selecao)
{
    auto* proxy = qobject_cast<QAbstractProxyModel*>(grade->model());
    if (grade->model() != modelo && !(proxy && proxy->sourceModel() == modelo)) grade->setModel(modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(selecao == SelecaoGrade::Varias ? QAbstractItemView::ExtendedSelection
                                                            : QAbstractItemView::SingleSelection);
    // The regional delegate replaces the view's own, never one the screen chose.
    QAbstractItemDelegate* delegado = grade->itemDelegate();
    if (!delegado || typeid(*delegado) == typeid(QStyledItemDelegate)) grade->setItemDelegate(new ui::DelegadoGrade(grade));
    grade->horizontalHeader()->setMinimumSectionSize(40);

    // A value the database refuses in a cell is told with the messages
    // service (no exception crosses the view's event handling), once, however many
    // grids or bindings the model has; the cell goes back to what is stored.
    if (!modelo->property(kErroEdicaoLigado).toBool()) {
        modelo->setProperty(kErroEdicaoLigado, true);
        QObject::connect(modelo, &db::DatasetModel::editFailed, modelo, [](const QString& m) { messages().error(m); });
    }

    // A grid is bound once to its model and selection: binding again replaces the earlier connections.
    if (GradeLigada(grade) && ligacaoDe(grade)->modelo == modelo) {
        AjustarLarguras(grade);
        return;
    }
    delete ligacaoDe(grade);
    auto* ligacao = new LigacaoGrade(grade, modelo);
    QObject::connect(modelo, &QObject::destroyed, ligacao, &QObject::deleteLater);

    QPointer<QTableView> g(grade);
    // The grid moved (mouse, keys, paging, setCurrentIndex): the cursor follows.
    QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, ligacao,
                     [g, modelo](const QModelIndex& atual) {
                         if (g && atual.isValid()) modelo->setCurrentRow(doModelo(g, atual));
                     });
    // The program moved the cursor or re-opened the dataset: the grid follows.
    QObject::connect(modelo, &db::DatasetModel::currentRowChanged, ligacao, [g, modelo, ligacao](int linha) {
        if (!g) return;
        if (linha < 0) return;
        const QModelIndex atual = g->currentIndex();
        if (atual.isValid() && doModelo(g, atual) == linha) return;
        const int coluna = atual.isValid() ? atual.column() : std::min(ligacao->coluna, modelo->columnCount() - 1);
        const QModelIndex alvo = daGrade(g, modelo, linha, coluna);
        if (!alvo.isValid()) return;
        g->selectionModel()->setCurrentIndex(alvo, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
    QObject::connect(modelo, &QAbstractItemModel::modelAboutToBeReset, ligacao, [g, ligacao] {
        if (!g) return;
        if (g->currentIndex().isValid()) ligacao->coluna = g->currentIndex().column();
        ligacao->rolagem = g->horizontalScrollBar()->value();
    });
    QObject::connect(modelo, &QAbstractItemModel::modelReset, ligacao, [g, ligacao] {
        if (!g) return;
        AjustarLarguras(g);
        g->horizontalScrollBar()->setValue(ligacao->rolagem);
    });
    AjustarLarguras(grade);
    const int linha = modelo->currentRow();
    if (linha >= 0) {
        const QModelIndex alvo = daGrade(grade, modelo, linha, 0);
        if (alvo.isValid())
            grade->selectionModel()->setCurrentIndex(alvo, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void LigarGrade(QTableView* grade, QAbstractProxyModel* vista, SelecaoGrade selecao)
{
    if (grade->model() != vista) grade->setModel(vista);
    if (db::DatasetModel* modelo = ModeloDaGrade(grade)) LigarGrade(grade, modelo, selecao);
}

db::DatasetModel* LigarGrade(QTableView* grade, db::Dataset& ds, SelecaoGrade selecao)
{
    db::DatasetModel* modelo = ModeloDaGrade(grade);
    if (modelo && modelo->dataset() == &ds) {
        modelo->setDataset(&ds);   // the columns of a re-opened dataset
    } else {
        modelo = new db::DatasetModel(&ds, grade);
    }
    LigarGrade(grade, modelo, selecao);
    return modelo;
}

} // namespace orlavo::shell
