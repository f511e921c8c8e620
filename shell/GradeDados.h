#pragma once
// The binding of a grid to a dataset, used by every grid of the program: the
// dataset's cursor follows the grid's current row whatever moved it (mouse,
// arrow keys, paging, code), the grid follows the cursor when the program
// moves it, rows are selected whole, the regional delegate edits the cells
// and the columns fit their content and captions.
class QTableView;

namespace orlavo::db { class DatasetModel; }

namespace orlavo::shell {

// Sets `modelo` on the grid (when it is not already its model, directly or
// under a proxy) and binds cursor and current row both ways.
void LigarGrade(QTableView* grade, db::DatasetModel* modelo);

// Widens the columns to their content and captions (called again after every re-open).
void AjustarLarguras(QTableView* grade);

} // namespace orlavo::shell
