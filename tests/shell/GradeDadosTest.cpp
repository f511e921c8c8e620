// The shell's grid binding: the dataset's cursor follows the grid however it
// moves (keys, mouse, paging) and the grid follows the cursor when the
// program moves it; a grid whose model was set by hand is not bound, and a
// grid bound again keeps one binding.
#include "shell/GradeDados.h"

#include "db/DatasetModel.h"
#include "db/MemTable.h"
#include "support/QtTestApp.h"

#include <QApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

class GradeLigada : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::qtApp();
        t.AddFieldDef("ID", db::FieldType::Integer);
        t.AddFieldDef("NOME", db::FieldType::Text, 20);
        t.CreateDataSet();
        for (int i = 1; i <= 5; ++i) {
            t.Append();
            t.FieldByName("ID").AsInteger(i);
            t.FieldByName("NOME").AsString(QStringLiteral("linha %1").arg(i));
            t.Post();
        }
        t.First();
        g_ = std::make_unique<QTableView>();
        g_->resize(400, 300);
    }
    void teclar(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, tecla, mod);
        QApplication::sendEvent(g_.get(), &e);
    }
    void clicar(int linha)
    {
        const QModelIndex i = grade().model()->index(linha, 0);
        grade().scrollTo(i);
        const QPoint p = grade().visualRect(i).center();
        QMouseEvent e(QEvent::MouseButtonPress, p, grade().viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(grade().viewport(), &e);
        QMouseEvent s(QEvent::MouseButtonRelease, p, grade().viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(grade().viewport(), &s);
    }
    db::MemTable t;
    std::unique_ptr<QTableView> g_;
    QTableView& grade() { return *g_; }
};

} // namespace

TEST_F(GradeLigada, CursorSegueTecladoMouseEOPrograma)
{
    db::DatasetModel modelo(&t);
    shell::LigarGrade(&grade(), &modelo);
    EXPECT_TRUE(shell::GradeLigada(&grade()));
    EXPECT_EQ(grade().currentIndex().row(), 0);
    teclar(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(t.RecNo(), 5);
    teclar(Qt::Key_Up);
    EXPECT_EQ(t.RecNo(), 4);
    clicar(1);
    EXPECT_EQ(t.RecNo(), 2);
    // A search that repositions the dataset moves the grid.
    ASSERT_TRUE(t.Locate("ID", {3}));
    EXPECT_EQ(grade().currentIndex().row(), 2);
}

TEST_F(GradeLigada, ModeloPostoAMaoNaoEstaLigado)
{
    db::DatasetModel modelo(&t);
    grade().setModel(&modelo);
    EXPECT_FALSE(shell::GradeLigada(&grade()));
    EXPECT_EQ(shell::ModeloDaGrade(&grade()), &modelo);
    clicar(3);
    EXPECT_EQ(t.RecNo(), 1);   // the fault the binding mends: the cursor stays on the first row

    // Bound, then another model set by hand over it: no longer bound.
    shell::LigarGrade(&grade(), &modelo);
    EXPECT_TRUE(shell::GradeLigada(&grade()));
    db::DatasetModel outro(&t);
    grade().setModel(&outro);
    EXPECT_FALSE(shell::GradeLigada(&grade()));
}

TEST_F(GradeLigada, SobProxyEComVariasLinhasMarcadas)
{
    db::DatasetModel modelo(&t);
    auto* proxy = new QIdentityProxyModel(&grade());
    proxy->setSourceModel(&modelo);
    shell::LigarGrade(&grade(), proxy, shell::SelecaoGrade::Varias);
    EXPECT_TRUE(shell::GradeLigada(&grade()));
    EXPECT_EQ(shell::ModeloDaGrade(&grade()), &modelo);
    EXPECT_EQ(grade().selectionMode(), QAbstractItemView::ExtendedSelection);
    clicar(4);
    EXPECT_EQ(t.RecNo(), 5);
}

TEST_F(GradeLigada, LigarDeNovoNaoDuplicaALigacao)
{
    db::DatasetModel modelo(&t);
    shell::LigarGrade(&grade(), &modelo);
    shell::LigarGrade(&grade(), &modelo);
    int avisos = 0;
    QObject::connect(&modelo, &db::DatasetModel::currentRowChanged, [&](int) { ++avisos; });
    clicar(2);
    EXPECT_EQ(t.RecNo(), 3);
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(grade().findChildren<QObject*>(QStringLiteral("LigacaoGrade")).size(), 1);
}

// A name of the registers' size (54 upper-case characters) fits its column
// whatever the grid's font, and so does the caption; a text far longer is
// cut at the width of 60 such characters.
// An edit typed in a cell posts the row; the grid keeps its current row and
// column, its column widths and its scroll, so the next key or double click
// reaches the cell the user sees. In an indexed table the edited record moves
// to its place and stays the current, selected one.
TEST_F(GradeLigada, EdicaoNaCelulaMantemLinhaColunaLargurasERolagem)
{
    for (const bool indexada : {false, true}) {
        SCOPED_TRACE(indexada);
        if (indexada) t.SetIndexFieldNames("NOME");
        t.First();
        db::DatasetModel modelo(&t);
        modelo.setReadOnly(false);
        shell::LigarGrade(&grade(), &modelo);
        grade().show();
        grade().setColumnWidth(0, 111);
        grade().setColumnWidth(1, 222);
        clicar(1);
        grade().setCurrentIndex(grade().model()->index(1, 1));
        ASSERT_EQ(t.RecNo(), 2);
        int resets = 0;
        const auto c = QObject::connect(&modelo, &QAbstractItemModel::modelReset, [&] { ++resets; });
        // "linha 2" becomes "zz 2": indexed by name it moves to the end.
        ASSERT_TRUE(grade().model()->setData(grade().currentIndex(), QStringLiteral("zz 2"), Qt::EditRole));
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(t.FieldByName("ID").AsInteger(), 2);
        EXPECT_EQ(grade().currentIndex().row(), indexada ? 4 : 1);
        EXPECT_EQ(grade().currentIndex().column(), 1);
        EXPECT_TRUE(grade().selectionModel()->isRowSelected(grade().currentIndex().row(), {}));
        EXPECT_EQ(grade().columnWidth(0), 111);
        EXPECT_EQ(grade().columnWidth(1), 222);
        // A second edit reaches the same record and column.
        ASSERT_TRUE(grade().model()->setData(grade().currentIndex(), QStringLiteral("zz 22"), Qt::EditRole));
        EXPECT_EQ(t.FieldByName("ID").AsInteger(), 2);
        EXPECT_EQ(t.FieldByName("NOME").AsString(), "zz 22");
        QObject::disconnect(c);
        t.Edit();
        t.FieldByName("NOME").AsString(QStringLiteral("linha 2"));
        t.Post();
        grade().setModel(nullptr);
    }
}

// A walk over every row with the controls disabled (a recalculation) is
// told once at the end: the grid's row and column stay.
TEST_F(GradeLigada, PasseioComControlesDesligadosNaoMoveAGrade)
{
    db::DatasetModel modelo(&t);
    shell::LigarGrade(&grade(), &modelo);
    grade().setCurrentIndex(grade().model()->index(2, 1));
    ASSERT_EQ(t.RecNo(), 3);
    int mudancas = 0;
    QObject::connect(grade().selectionModel(), &QItemSelectionModel::currentChanged, [&] { ++mudancas; });
    {
        const db::ControlsDisabled quieta(t);
        for (t.First(); !t.Eof(); t.Next()) {
            t.Edit();
            t.FieldByName("NOME").AsString(t.FieldByName("NOME").AsString() + "!");
            t.Post();
        }
        t.SetRecNo(3);
    }
    EXPECT_EQ(mudancas, 0);
    EXPECT_EQ(grade().currentIndex(), grade().model()->index(2, 1));
    EXPECT_EQ(grade().model()->index(4, 1).data().toString(), "linha 5!");
}

TEST(GradeLarguras, ColunaDeNomeCabeNomesDoCadastroEmQualquerFonte)
{
    test::qtApp();
    const QString nome = QStringLiteral("PANIFICADORA E CONFEITARIA SAO JOAO DO CAMPO LTDA - ME");
    ASSERT_EQ(nome.size(), 54);
    for (int pontos : {9, 12, 16}) {
        db::MemTable t;
        t.AddFieldDef("NOME", db::FieldType::Text, 54);
        t.AddFieldDef("DESCRICAO", db::FieldType::Text, 240);
        t.CreateDataSet();
        t.Append();
        t.FieldByName("NOME").AsString(nome);
        t.FieldByName("DESCRICAO").AsString(QString(200, QLatin1Char('W')));
        t.Post();
        QTableView g;
        QFont f = g.font();
        f.setPointSize(pontos);
        g.setFont(f);
        auto* m = new db::DatasetModel(&t, &g);
        shell::LigarGrade(&g, m);
        const QFontMetrics fm(g.font());
        EXPECT_GT(g.columnWidth(0), fm.horizontalAdvance(nome)) << pontos;
        EXPECT_GE(g.columnWidth(0), g.horizontalHeader()->sectionSizeHint(0)) << pontos;
        EXPECT_EQ(g.columnWidth(1), shell::LarguraMaximaColuna(&g)) << pontos;
        EXPECT_LT(g.columnWidth(1), fm.horizontalAdvance(t.FieldByName("DESCRICAO").AsString()));
        g.setModel(nullptr);
    }
}
