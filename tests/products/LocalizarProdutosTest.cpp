// The product finder driven headless: typing narrows Query3, one field at a
// time, and the choice stays in Query3 after the window closes.
#include "products/LocalizarProdutos.h"
#include "support/QtTestApp.h"
#include "BaseProdutos.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

using namespace orlavo;
using namespace orlavo::produtos;

namespace {

QApplication& app() { return orlavo::test::qtApp(); }

// Types `texto` into the field as a user would: edits, then the key release.
void digitar(QLineEdit* campo, const QString& texto)
{
    for (QChar ch : texto) {
        campo->setFocus();
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(campo, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(campo, &release);
    }
}

class LocalizarTeste : public orlavo::produtos::test::BaseProdutos {
protected:
    void SetUp() override
    {
        app();
        BaseProdutos::SetUp();
        for (const char* sql : {
                 "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO) VALUES ('A', 'XABY', 'PAO DOCE')",
                 "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO) VALUES ('B', 'AB1', 'BOLO XY')",
                 "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO) VALUES ('A', 'ZZ', 'BISCOITO XYZ')"})
            conn->ExecuteDirect(sql);
        query3 = std::make_unique<db::Query>(conn.get());
        lista = std::make_unique<db::Query>(conn.get());
        lista->SQL().Add("SELECT * FROM CadProdutos WHERE CodGrupo = 'A' ORDER BY CodProduto");
        lista->Open();
    }

    QStringList codigos()
    {
        QStringList r;
        for (query3->First(); !query3->Eof(); query3->Next())
            r << query3->FieldByName("codproduto").AsString().trimmed();
        return r;
    }

    std::unique_ptr<db::Query> query3, lista;
};

} // namespace

TEST_F(LocalizarTeste, DigitarFiltraPorCodigoEDepoisPorDescricao)
{
    TLocalizarProdutosForm1 form(*query3, lista.get());
    form.show();
    EXPECT_FALSE(query3->Active());
    digitar(form.EditCodigo(), "ab");
    EXPECT_EQ(form.EditCodigo()->text(), "AB");
    EXPECT_EQ(codigos(), (QStringList{"AB1", "XABY"}));

    digitar(form.EditDescricao(), "xy");
    EXPECT_TRUE(form.EditCodigo()->text().isEmpty());
    EXPECT_EQ(codigos(), (QStringList{"ZZ", "AB1"}));   // by description: "BISCOITO XYZ", "BOLO XY"
    // The register's list of the group moves to the first description beginning with the text: none here.
    EXPECT_EQ(lista->RecNo(), 1);

    query3->Last();
    form.close();
    EXPECT_TRUE(query3->Active());
    EXPECT_EQ(query3->FieldByName("codproduto").AsString().trimmed(), "AB1");
}

TEST_F(LocalizarTeste, ListaDoCadastroSegueOCodigoDigitado)
{
    TLocalizarProdutosForm1 form(*query3, lista.get());
    form.show();
    digitar(form.EditCodigo(), "Z");
    EXPECT_EQ(lista->FieldByName("CodProduto").AsString().trimmed(), "ZZ");
}

TEST_F(LocalizarTeste, FecharSemDigitarNaoEscolheNada)
{
    query3->SQL().Add("SELECT * FROM CadProdutos");
    query3->Open();
    TLocalizarProdutosForm1 form(*query3, nullptr);
    form.show();
    form.close();
    EXPECT_FALSE(query3->Active());
}

namespace {

void tecla(QWidget* alvo, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, k, m);
    QApplication::sendEvent(alvo, &press);
    QKeyEvent release(QEvent::KeyRelease, k, m);
    QApplication::sendEvent(alvo, &release);
}

} // namespace

TEST_F(LocalizarTeste, ArrowKeysInTheGridMoveTheChosenProduct)
{
    TLocalizarProdutosForm1 form(*query3, lista.get());
    form.show();
    digitar(form.EditDescricao(), "o");   // PAO DOCE, BOLO XY, BISCOITO XYZ, ordered by description
    ASSERT_EQ(codigos(), (QStringList{"ZZ", "AB1", "XABY"}));
    query3->First();
    QTableView* grade = form.Grade();
    grade->setFocus();
    EXPECT_EQ(grade->currentIndex().row(), 0);
    tecla(grade, Qt::Key_Down);
    EXPECT_EQ(query3->FieldByName("codproduto").AsString().trimmed(), "AB1");
    tecla(grade, Qt::Key_Down);
    EXPECT_EQ(query3->FieldByName("codproduto").AsString().trimmed(), "XABY");
    tecla(grade, Qt::Key_Up);
    tecla(grade, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(query3->RecNo(), 1);
    tecla(grade, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(query3->RecNo(), 3);
    tecla(grade, Qt::Key_PageUp);
    EXPECT_EQ(query3->RecNo(), 1);
    // The program moving the cursor moves the grid's row as well.
    query3->SetRecNo(2);
    EXPECT_EQ(grade->currentIndex().row(), 1);
    // "OK" hands over the row the keys chose.
    tecla(grade, Qt::Key_Up);
    form.accept();
    EXPECT_EQ(query3->FieldByName("codproduto").AsString().trimmed(), "ZZ");
}

// On screen, the grid shows the finder's three columns with their captions,
// and the description column holds a long description whole, inside the grid.
TEST_F(LocalizarTeste, GradeMostraAsTresColunasEADescricaoInteira)
{
    const QString descricao = QStringLiteral("PAO FRANCES DE SAL GRANDE EMBALAGEM COM DEZ UNIDADES XY");
    conn->ExecuteDirect("INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO) VALUES ('C', 'LONGO', '" + descricao + "')");
    TLocalizarProdutosForm1 f(*query3, lista.get());
    f.show();
    QCoreApplication::processEvents();
    digitar(f.EditDescricao(), "XY");
    QCoreApplication::processEvents();
    ASSERT_EQ(codigos().size(), 3);
    auto* g = f.findChild<QTableView*>();
    ASSERT_NE(g, nullptr);
    QStringList legendas;
    int soma = 0;
    for (int c = 0; c < g->model()->columnCount(); ++c) {
        legendas << g->model()->headerData(c, Qt::Horizontal).toString();
        soma += g->columnWidth(c);
    }
    EXPECT_EQ(legendas, (QStringList{QStringLiteral("Cód. Grupo"), QStringLiteral("Cód. Produto"),
                                     QStringLiteral("Descrição")}));
    EXPECT_GT(g->columnWidth(2), QFontMetrics(g->font()).horizontalAdvance(descricao));
    EXPECT_LE(soma, g->viewport()->width());
    f.hide();
}
