#include "shell/GradeDados.h"

#include "db/DatasetModel.h"
#include "platform/ui/DelegadoGrade.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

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

constexpr int kLarguraMaxima = 420;

} // namespace

void AjustarLarguras(QTableView* grade)
{
    QHeaderView* h = grade->horizontalHeader();
    grade->resizeColumnsToContents();
    for (int c = 0; c < h->count(); ++c) {
        const int legenda = h->sectionSizeHint(c);
        int largura = std::max(grade->columnWidth(c), legenda);
        if (largura > kLarguraMaxima) largura = kLarguraMaxima;
        grade->setColumnWidth(c, largura);
    }
}

void LigarGrade(QTableView* grade, db::DatasetModel* modelo)
{
    auto* proxy = qobject_cast<QAbstractProxyModel*>(grade->model());
    if (grade->model() != modelo && !(proxy && proxy->sourceModel() == modelo)) grade->setModel(modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    if (!qobject_cast<ui::DelegadoGrade*>(grade->itemDelegate())) grade->setItemDelegate(new ui::DelegadoGrade(grade));
    grade->horizontalHeader()->setMinimumSectionSize(40);

    QPointer<QTableView> g(grade);
    // The grid moved (mouse, keys, paging, setCurrentIndex): the cursor follows.
    QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, modelo,
                     [g, modelo](const QModelIndex& atual) {
                         if (g && atual.isValid()) modelo->setCurrentRow(doModelo(g, atual));
                     });
    // The program moved the cursor or re-opened the dataset: the grid follows.
    QObject::connect(modelo, &db::DatasetModel::currentRowChanged, grade, [g, modelo](int linha) {
        if (!g) return;
        if (linha < 0) return;
        const QModelIndex atual = g->currentIndex();
        if (atual.isValid() && doModelo(g, atual) == linha) return;
        const int coluna = atual.isValid() ? atual.column() : 0;
        const QModelIndex alvo = daGrade(g, modelo, linha, coluna);
        if (!alvo.isValid()) return;
        g->selectionModel()->setCurrentIndex(alvo, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
    QObject::connect(modelo, &QAbstractItemModel::modelReset, grade, [g] {
        if (g) AjustarLarguras(g);
    });
    AjustarLarguras(grade);
    const int linha = modelo->currentRow();
    if (linha >= 0) {
        const QModelIndex alvo = daGrade(grade, modelo, linha, 0);
        if (alvo.isValid())
            grade->selectionModel()->setCurrentIndex(alvo, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

} // namespace orlavo::shell
