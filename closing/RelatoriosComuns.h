#pragma once
// What the report screens of this folder share: the period pickers with the
// current month as default, and the page profile of the listings shown in
// the preview at 10 characters per inch.
#include <QList>
#include <QString>

class QDateEdit;
class QGridLayout;
class QWidget;

namespace orlavo::ui { class TextReport; }

namespace orlavo::closing {

// Two date pickers ("dd/MM/yyyy", calendar pop-up) owned by `pai`.
void CriarDatasPeriodo(QWidget* pai, QDateEdit*& de, QDateEdit*& ate);
// The filter band of a report screen: the fields' grid (returned, to be
// filled) and the action buttons beside it as two blocks of `filtros` that
// wrap where the width runs out, so no button is squeezed.
QGridLayout* CamposEAcoes(QWidget* filtros, const QList<QWidget*>& acoes);
// From the first to the last day of the current month.
void PeriodoMesAtual(QDateEdit* de, QDateEdit* ate);

// Lines by columns at 10 characters per inch, through the spooler, shown in
// the preview, without striping or perforation margin.
void PerfilListagem(ui::TextReport& rd, int linhas, int colunas, const QString& titulo);

} // namespace orlavo::closing
