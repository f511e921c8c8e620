#pragma once
// The user moves a grid to a row, as a click or the arrow keys do: through the
// grid's selection, never by moving the dataset behind it.
#include <QItemSelectionModel>
#include <QTableView>

namespace orlavo::test {

inline void EscolherLinha(QTableView* grade, int linha)
{
    grade->selectionModel()->setCurrentIndex(grade->model()->index(linha, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace orlavo::test
