// Every grid of every registered screen that shows a dataset is bound to it
// through the shell's grid binding, on the sample install: a grid attached
// otherwise fails by its screen and object name, rows or none. Where the
// sample data gives a grid three rows or more, the selection is moved to the
// last row by keyboard (Ctrl+End) and to the second by a mouse click, and the
// dataset's current row must follow each move; grids with fewer rows are
// listed in the output. A screen registered later is walked as well.
#include "PercursoTelas.h"

#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "shell/GradeDados.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <iostream>

using namespace orlavo;
using orlavo::test::Processar;

namespace {

// The dataset row behind a row of the grid, through its proxies.
int linhaDoDataset(QModelIndex i)
{
    while (auto* proxy = qobject_cast<const QAbstractProxyModel*>(i.model())) i = proxy->mapToSource(i);
    return i.row();
}

int primeiraColunaVisivel(const QTableView* g)
{
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c)) return c;
    return -1;
}

// The grid's object name; one without a name is told by its place among the
// screen's grids and the nearest named widget around it.
QString nomeDaGrade(const QTableView* g, int ordem)
{
    if (!g->objectName().isEmpty()) return g->objectName();
    QString dentro;
    for (const QWidget* w = g->parentWidget(); w && dentro.isEmpty(); w = w->parentWidget()) dentro = w->objectName();
    return QStringLiteral("grade %1 (sem nome, em %2)").arg(ordem).arg(dentro);
}

void teclar(QWidget* w, Qt::Key tecla, Qt::KeyboardModifiers mod)
{
    QKeyEvent press(QEvent::KeyPress, tecla, mod);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, tecla, mod);
    QApplication::sendEvent(w, &release);
}

void clicar(QTableView* g, const QModelIndex& i)
{
    g->scrollTo(i);
    const QPoint p = g->visualRect(i).center();
    QWidget* vp = g->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
}

class GradesLigadas : public test::PercursoTelas {};

TEST_F(GradesLigadas, CadaGradeDeDatasetLigadaPelaCamadaEMoveOCursor)
{
    test::ScriptedMessages msgs;
    Entrar(msgs);
    ASSERT_FALSE(HasFatalFailure());
    QStringList poucasLinhas;
    int gradesDataset = 0, gradesMovidas = 0;
    Percorrer(msgs, [&](test::TelaAberta& aberta) {
        if (!aberta.tela) return;
        const QList<QTableView*> grades = aberta.tela->findChildren<QTableView*>();
        int ordem = 0;
        for (QTableView* g : grades) {
            ++ordem;
            if (qobject_cast<QTableWidget*>(g)) continue;   // its own items, no dataset
            QPointer<db::DatasetModel> modelo(shell::ModeloDaGrade(g));
            if (!modelo) continue;
            ++gradesDataset;
            const QString nome = aberta.classe + "/" + nomeDaGrade(g, ordem);
            SCOPED_TRACE(nome.toStdString());
            EXPECT_TRUE(shell::GradeLigada(g)) << nome.toStdString() << ": grade ligada sem a camada de grades";
            const int linhas = g->model()->rowCount();
            const int coluna = primeiraColunaVisivel(g);
            if (linhas < 3 || coluna < 0 || !modelo->dataset()) {
                poucasLinhas << QStringLiteral("%1: %2 linha(s)").arg(nome).arg(linhas);
                continue;
            }
            ++gradesMovidas;
            g->setFocus();
            // Keyboard: Ctrl+End goes to the last row.
            teclar(g, Qt::Key_End, Qt::ControlModifier);
            Processar(10);
            if (!g->model() || !modelo) continue;   // the screen re-made its grid in answer
            EXPECT_EQ(g->currentIndex().row(), g->model()->rowCount() - 1) << "o teclado não chegou à última linha";
            EXPECT_EQ(modelo->currentRow(), linhaDoDataset(g->currentIndex())) << "teclado: o cursor não seguiu";
            if (modelo->dataset()) {
                EXPECT_EQ(modelo->dataset()->RecNo() - 1, modelo->currentRow());
            }
            // Mouse: a click on the second row.
            if (g->model()->rowCount() < 3 || !modelo->dataset()) continue;
            clicar(g, g->model()->index(1, primeiraColunaVisivel(g)));
            Processar(10);
            if (!g->model() || !modelo) continue;
            EXPECT_EQ(g->currentIndex().row(), 1) << "o clique não escolheu a segunda linha";
            EXPECT_EQ(modelo->currentRow(), linhaDoDataset(g->currentIndex())) << "mouse: o cursor não seguiu";
        }
    });
    std::cout << "Grades de dataset: " << gradesDataset << ", movidas: " << gradesMovidas
              << "; com menos de três linhas nos dados de amostra (não movidas):\n  "
              << poucasLinhas.join("\n  ").toStdString() << std::endl;
    EXPECT_GT(gradesDataset, 0);
}

} // namespace
