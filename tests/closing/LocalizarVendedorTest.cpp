// The seller finder: every seller of the register, nothing chosen at start,
// the chosen name read after "OK", and an empty name when closed without one.
#include "FechamentoFixture.h"
#include "closing/LocalizarVendedor.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QApplication>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::closing;
using namespace orlavo::test;

namespace {

// Seeds two sellers so each test opens the finder on a known list: RITA with code 2 goes in first,
// BETO with code 1 second and marked inactive. BETO still has to come out at index 0, so the list
// follows neither insertion order nor the INATIVO flag.
class LocalizarVendedorTeste : public FechamentoFixture {
protected:
    void SetUp() override
    {
        FechamentoFixture::SetUp();
        executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR) VALUES (2, 'RITA')");
        executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, INATIVO) VALUES (1, 'BETO', 'S')");
    }
};

TEST_F(LocalizarVendedorTeste, TodosOsVendedoresENomeEscolhido)
{
    TLocalizarVendedorForm1 tela(principal());
    ASSERT_EQ(tela.DBLookupComboBox1->count(), 2);
    EXPECT_EQ(tela.DBLookupComboBox1->itemText(0), "BETO");
    EXPECT_EQ(tela.Vendedor(), "");
    tela.show();
    // Index 1 is RITA. The name is read after the click has closed the dialog, so the choice has
    // to outlive the visible window.
    tela.DBLookupComboBox1->setCurrentIndex(1);
    tela.BitBtn1->click();
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(tela.result(), QDialog::Accepted);
    EXPECT_EQ(tela.Vendedor(), "RITA");
}

TEST_F(LocalizarVendedorTeste, EscFechaSemEscolha)
{
    TLocalizarVendedorForm1 tela(principal());
    tela.show();
    // The key goes straight to the dialog and is handled before sendEvent returns, so no event
    // loop is needed.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&tela, &esc);
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(tela.Vendedor(), "");
}

} // namespace
