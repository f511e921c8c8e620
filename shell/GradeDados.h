#pragma once
// The binding of a grid to a dataset, used by every grid of the program: the
// dataset's cursor follows the grid's current row whatever moved it (mouse,
// arrow keys, paging, code), the grid follows the cursor when the program
// moves it, rows are selected whole, the regional delegate edits the cells
// and the columns fit their content and captions. Row actions read the
// dataset's current row, which is therefore the row the user chose.
class QAbstractProxyModel;
class QTableView;

namespace orlavo::db { class Dataset; class DatasetModel; }

namespace orlavo::shell {

// One row chosen at a time, or several (marked with Ctrl and the mouse) with
// the current one still followed by the cursor.
enum class SelecaoGrade { Unica, Varias };

// Sets `modelo` on the grid (when it is not already its model, directly or
// under a proxy) and binds cursor and current row both ways. Binding again
// (another model, a new proxy) replaces the earlier binding.
void LigarGrade(QTableView* grade, db::DatasetModel* modelo, SelecaoGrade selecao = SelecaoGrade::Unica);

// Shows the dataset model under `vista` (a proxy that picks or orders its
// columns or rows) and binds the model as above.
void LigarGrade(QTableView* grade, QAbstractProxyModel* vista, SelecaoGrade selecao = SelecaoGrade::Unica);

// Makes a read-only model of `ds` owned by the grid and binds it; a grid that
// already shows `ds` keeps its model, which is told the dataset again.
db::DatasetModel* LigarGrade(QTableView* grade, db::Dataset& ds, SelecaoGrade selecao = SelecaoGrade::Unica);

// The dataset model the grid shows, through its proxies; null when none.
db::DatasetModel* ModeloDaGrade(const QTableView* grade);

// Whether the grid's dataset model is bound to it by LigarGrade (and the
// binding still holds for its current model and selection).
bool GradeLigada(const QTableView* grade);

// Widens the columns to their content and captions (called again after every
// re-open); a column's content counts up to LarguraMaximaColuna().
void AjustarLarguras(QTableView* grade);
// The widest a column grows for its content: 60 upper-case characters of the
// grid's font with the cell's margins, so that a register's name fits.
int LarguraMaximaColuna(const QTableView* grade);

} // namespace orlavo::shell
