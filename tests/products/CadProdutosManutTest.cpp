// Product maintenance driven headless over the data modules: a new product
// entered, stored and loaded again; the live formulas; the ST page and the
// stock lock; the side pages (each its own transaction); the price masking.
#include "products/CadProdutos.h"
#include "products/CadProdutosManut.h"
#include "TelasProdutosFixture.h"

#include "db/DatasetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <stdexcept>

using namespace orlavo;
using namespace orlavo::produtos;

namespace {

// Drives the product maintenance form without a visible window by setting its widgets and calling
// its slots directly, then checks the widgets, the last message and the database rows. Typing into
// a box runs some formulas at once, while others run in an Exit or Click handler that the tests
// call themselves, as leaving the box would. User rights and the selected product code live in
// globals shared with the form, so a test sets them before it opens or reloads the form. Where a
// failure must be simulated, ManutencaoProduto is used directly on the same database, beside the
// form.
class Manutencao : public orlavo::produtos::test::TelasProdutos {
protected:
    std::unique_ptr<TCadProdutosManutForm1> abrir() { return abrirManutencao(); }
};

} // namespace

TEST_F(Manutencao, NovoProdutoGravadoERecarregado)
{
    auto f = abrir();
    ASSERT_TRUE(f->RadioEdicao->isChecked());
    EXPECT_EQ(f->EditCodigo->text(), "A-0010");

    // New mode turns off moving through the list, which is why the next button is disabled below
    // while a product is being entered.
    f->RadioNovo->setChecked(true);
    // The code proposed from the last listed code A-0012.
    EXPECT_EQ(f->EditCodigo->text(), "13");
    EXPECT_FALSE(f->BtnAvancar->isEnabled());
    f->EditDescricao->setText("BOLACHA NOVA");
    f->ComboUnidade->setEditText("UN");
    f->EditBruto->setText("10");
    f->EditDesconto->setText("10");
    f->EditIPIReaj->setText("5");
    f->EditOutros->clear();
    f->OutrosExit();
    EXPECT_EQ(f->EditOutros->text(), "0,00");
    // Discount and IPI are applied one after the other to the gross price: 10 less 10 % is 9, and
    // 9 plus 5 % is 9,45. The emptied other-costs box counts as zero.
    EXPECT_EQ(f->EditCompra->text(), "9,4500");
    f->EditMarkupAtacado->setText("20");
    f->MarkupAtacadoExit();   // UsarIVAAtacado "Não"
    // Wholesale leaves the IVA out here: 9,45 × 1,2 = 11,34.
    EXPECT_EQ(f->EditAtacado->text(), "11,3400");
    f->EditIVA->setText("50");
    f->EditMarkupVarejo->setText("20");
    f->MarkupVarejoExit();    // UsarIVAVarejo "Sim - Preço Compra": 9,45 × 1,2 × 1,5
    EXPECT_EQ(f->EditVarejo->text(), "17,0100");
    f->RadioAcabado->setChecked(true);
    f->TipoProdClick();
    f->EditPesoMassa->setText("1,5");
    f->EditPesoRecheio->setText("0,25");
    // The total weight follows the two boxes as they are typed, 1,5 + 0,25 = 1,75, with no handler
    // called.
    EXPECT_EQ(f->EditPesoTotal->text(), "1,75");
    f->CheckExibirApp->setChecked(true);

    f->GravarClick();
    EXPECT_EQ(msgs.last(), "Gravação realizada com sucesso!");
    // valor joins the columns of the row with a bar and drops trailing zeros, so 9,4500 on screen
    // reads 9,45 here. The finished-product radio is stored as TIPOPROD 0.
    EXPECT_EQ(valor("SELECT DESCRICAO, UNIDADE, VALORBRUTOUNIT, PRECOCOMPRA, PRECOATACADO, PRECOVAREJO, PESOTOTAL,"
                    " TIPOPROD FROM CadProdutos WHERE CODGRUPO = 'G1' AND CODPRODUTO = '13'"),
              "BOLACHA NOVA|UN|10|9,45|11,34|17,01|1,75|0");
    // After storing a new product neither mode is selected and the fields are reset.
    EXPECT_FALSE(f->RadioNovo->isChecked());
    EXPECT_FALSE(f->RadioEdicao->isChecked());
    EXPECT_TRUE(f->EditCodigo->text().isEmpty());
    // Storing leaves the new code in this global, and the reload below depends on it.
    EXPECT_EQ(CodProdutoSelecionado, "13");

    // The register's list stands on the stored product: edit mode loads it again.
    f->RadioEdicao->setChecked(true);
    EXPECT_EQ(f->EditCodigo->text(), "13");
    EXPECT_EQ(f->EditDescricao->text(), "BOLACHA NOVA");
    EXPECT_EQ(f->EditCompra->text(), "9,4500");
    EXPECT_EQ(f->EditAtacado->text(), "11,3400");
    EXPECT_EQ(f->EditVarejo->text(), "17,0100");
    EXPECT_EQ(f->EditDesconto->text(), "10");
    EXPECT_EQ(f->EditMarkupAtacado->text(), "20");
    EXPECT_EQ(f->EditPesoTotal->text(), "1,75");
    EXPECT_TRUE(f->RadioAcabado->isChecked());
    EXPECT_TRUE(f->CheckExibirApp->isChecked());
}

TEST_F(Manutencao, PaginaSTEAntecipacaoForaDoEstado)
{
    auto f = abrir();
    EXPECT_TRUE(f->Paginas->isTabEnabled(TCadProdutosManutForm1::PgST));
    EXPECT_EQ(f->EditValorST->text(), "9,7200");
    EXPECT_TRUE(f->RadioDentro->isChecked());
    // The purchase price is fixed at 100 so the out-of-state figure has a known base. CalcularST
    // must run after both changes; the result is 18,00 above the 9,7200 loaded at first.
    f->EditCompra->setText("100");
    f->RadioFora->setChecked(true);
    f->CalcularST();
    EXPECT_EQ(f->EditValorST->text(), "27,7200");
    // CST 010: the page is disabled and its fields empty.
    f->AvancarClick();
    EXPECT_EQ(f->EditCodigo->text(), "A-0011");
    EXPECT_FALSE(f->Paginas->isTabEnabled(TCadProdutosManutForm1::PgST));
    EXPECT_TRUE(f->EditValorST->text().isEmpty());
    // The first call moves from A-0011 to A-0012, the last product; the second finds nothing
    // further and reports the end.
    f->AvancarClick();
    f->AvancarClick();
    EXPECT_EQ(msgs.last(), "Fim do Arquivo...");
}

TEST_F(Manutencao, MarkupDoPrecoDigitado)
{
    auto f = abrir();
    f->EditCompra->setText("10");
    f->EditAtacado->setText("12");
    f->AtacadoExit();
    // The markup is worked back from the typed price: 12 / 10 is 1,2, which gives 20 %.
    EXPECT_EQ(f->EditMarkupAtacado->text(), "20,0000");
    // A purchase price of zero would make that division impossible, so the handler reports it and
    // leaves the earlier markup of 20,0000 in place.
    f->EditCompra->setText("0");
    f->EditAtacado->setText("15");
    f->AtacadoExit();
    EXPECT_EQ(msgs.last(), "É necessário colocar um valor maior que zero para o PREÇO DE COMPRA!");
    EXPECT_EQ(f->EditMarkupAtacado->text(), "20,0000");
}

TEST_F(Manutencao, TravaDoEstoque)
{
    // The right to change stock is set before the form opens because it is applied while the
    // product loads.
    shell::AltEstoqueUsuario = "N";
    auto f = abrir();
    EXPECT_TRUE(f->CheckBaixar->isChecked());
    EXPECT_FALSE(f->EditQtdeAtual->isEnabled());
    EXPECT_FALSE(f->CheckBaixar->isEnabled());
    shell::AltEstoqueUsuario = "S";
    // Running edit mode again applies the changed right to the form that is already open.
    f->ModoEdicaoClick();
    EXPECT_TRUE(f->EditQtdeAtual->isEnabled());
    // Without a composition row the stock box is locked and "Dar Baixa" unchecked.
    f->AvancarClick();
    EXPECT_FALSE(f->CheckBaixar->isChecked());
    EXPECT_FALSE(f->EditQtdeAtual->isEnabled());
}

TEST_F(Manutencao, PrecosMascaradosParaQuemNaoEAdministrador)
{
    // The item goes in before the form opens so that the grid has a row whose value can be masked.
    executar(principal(), "INSERT INTO CadProdutosItens (CODGRUPO, CODPRODUTO, DESCRICAO, VALOR) VALUES "
                          "('G1', 'A-0010', 'FARINHA', 12.5)");
    shell::UsuarioLogado = "MARIA";
    shell::AdministradorUsuario = "Não";
    {
        // The inner scope destroys this form before the user globals change.
        auto f = abrir();
        EXPECT_EQ(f->EditBruto->echoMode(), QLineEdit::Password);
        EXPECT_EQ(f->EditCompra->echoMode(), QLineEdit::Password);
        // Masking changes how the box is drawn and not its text. If the text were blanked, a save
        // by this user would lose the price.
        EXPECT_EQ(f->EditBruto->text(), "100,0000");   // the value itself stays for storing
        auto* m = f->GradeItens->model();
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_EQ(m->index(0, 0).data().toString().trimmed(), "FARINHA");
        // A grid cell has no password mode, so its value comes back empty instead, while the
        // description stays readable.
        EXPECT_EQ(m->index(0, 1).data().toString(), "");
        TCadProdutosForm1 registro;
        const auto* g = registro.Grade->model();
        // Columns are found by their header text, so the check does not depend on column order.
        // Gross and purchase prices are hidden, the wholesale price is not.
        for (int c = 0; c < g->columnCount(); ++c) {
            const QString titulo = g->headerData(c, Qt::Horizontal).toString();
            if (titulo == u"Valor Bruto" || titulo == u"Preço Compra")
                EXPECT_EQ(g->index(0, c).data().toString(), "") << titulo.toStdString();
            if (titulo == u"Preço Atacado")
                EXPECT_FALSE(g->index(0, c).data().toString().isEmpty());
        }
    }
    // With no user registered nobody sees them plainly either.
    shell::UsuarioLogado.clear();
    shell::AdministradorUsuario.clear();
    // The temporary form lives until the end of this statement, long enough to read the echo mode.
    EXPECT_EQ(abrir()->EditBruto->echoMode(), QLineEdit::Password);
    shell::UsuarioLogado = "ADMIN";
    shell::AdministradorUsuario = "Sim";
    auto f = abrir();
    EXPECT_EQ(f->EditBruto->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(f->GradeItens->model()->index(0, 1).data().toString().isEmpty());
}

TEST_F(Manutencao, ItensDaComposicaoGravadosCadaUmEmSuaTransacao)
{
    auto f = abrir();
    f->EditDesconto->setText("10");
    f->EditIPIReaj->setText("5");
    f->EditOutros->setText("0");
    f->EditItemDescricao->setText("FARINHA");
    f->EditItemValor->setText("30");
    f->ItemOkClick();
    f->EditItemDescricao->setText("ACUCAR");
    f->EditItemValor->setText("20");
    f->ItemOkClick();
    // The gross price becomes the sum of the items, 30 + 20 = 50. Less 10 % and plus 5 % that
    // gives a purchase price of 47,25.
    EXPECT_EQ(f->EditBruto->text(), "50,00");
    EXPECT_EQ(f->EditCompra->text(), "47,2500");
    // Both prices are already stored although GravarClick was never called: launching an item
    // writes them in its own transaction.
    EXPECT_EQ(valor("SELECT VALORBRUTOUNIT, PRECOCOMPRA FROM CadProdutos WHERE CODPRODUTO = 'A-0010'"), "50|47,25");
    EXPECT_EQ(f->Itens().RecordCount(), 2);

    // A failure after the item's insert leaves neither the item nor the new prices.
    ManutencaoProduto m(principal());
    // The hook throws between the item's insert and the price update. LancarItem turns the
    // exception into a false result, so the counts below show whether the rollback was complete.
    m.AposPrimeiraEscrita = [] { throw std::runtime_error("falha simulada"); };
    std::optional<PrecosComposicao> precos;
    EXPECT_FALSE(m.LancarItem(false, "G1", "A-0010", "A-0010", "OVOS", "100",
                              {"50", "0", "0", "0", "50"}, &precos));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutosItens"), "2");
    EXPECT_EQ(valor("SELECT VALORBRUTOUNIT FROM CadProdutos WHERE CODPRODUTO = 'A-0010'"), "50");

    // Queues the answer yes for the question that deleting an item asks.
    msgs.confirmations = {true};
    f->GradeItens->selectRow(0);
    f->ItemExcluirClick();
    EXPECT_EQ(f->Itens().RecordCount(), 1);
}

TEST_F(Manutencao, BaixaExtraEmpresasEBonificacao)
{
    executar(principal(), "INSERT INTO CadEmpresas (CODEMPRESA, RAZAOSOCIAL) VALUES (1, 'TOVALDINE LTDA')");
    auto f = abrir();
    ManutencaoProduto m(principal());
    // A product may not take stock from itself; group and code are both the same here.
    EXPECT_FALSE(m.LancarBaixaExtra("G1", "A-0010", "G1", "A-0010", "X", "1"));
    EXPECT_EQ(msgs.last(), "O produto que será dado baixa não poderá ser o mesmo que o produto principal!");
    EXPECT_TRUE(m.LancarBaixaExtra("G1", "A-0010", "G1", "A-0011", "BISCOITO SALGADO", "2"));
    // A different quantity does not make it a new entry: the code alone decides that it is already
    // launched.
    EXPECT_FALSE(m.LancarBaixaExtra("G1", "A-0010", "G1", "A-0011", "BISCOITO SALGADO", "3"));
    EXPECT_EQ(msgs.last(), "Já existe um produto lançado com este código!");
    EXPECT_FALSE(m.LancarBaixaExtra("G1", "A-0010", "G1", "A-0012", "", ""));
    EXPECT_EQ(msgs.last(), "É necessário preencher todos os campos para integrar os produtos!");

    f->Paginas->setCurrentIndex(TCadProdutosManutForm1::PgFaturar);
    f->FatOkClick();
    EXPECT_EQ(msgs.last(), "É necessário selecionar uma empresa!");
    f->ComboEmpresa->setCurrentIndex(0);
    f->FatOkClick();
    EXPECT_EQ(f->Empresas().RecordCount(), 1);
    // The company is chosen again so that the refusal comes from the duplicate and not from an
    // empty selection.
    f->ComboEmpresa->setCurrentIndex(0);
    f->FatOkClick();
    EXPECT_EQ(msgs.last(), "Produto já lançado para essa empresa!");

    f->EditQtdeMinBonus->setText("10");
    f->EditQtdeBonificada->setText("1");
    f->BonusOkClick();
    EXPECT_EQ(msgs.last(), "Selecione o produto bônus!");
    f->ComboBonus->setCurrentIndex(f->ComboBonus->findText("BISCOITO SALGADO"));
    // With the product chosen, the next check is reached: a minimum quantity of 0 counts as not
    // given.
    f->EditQtdeMinBonus->setText("0");
    f->BonusOkClick();
    EXPECT_EQ(msgs.last(), "Informe a quantidade mínima para a bonificação!");
    f->EditQtdeMinBonus->setText("10");
    f->BonusOkClick();
    EXPECT_EQ(f->Bonificacoes().RecordCount(), 1);
    EXPECT_EQ(valor("SELECT QTDEMINIMA, QTDEBONIFICADA, ATIVO FROM BONIFICACAO"), "10|1|S");
    // "Bonificação Ativa" unchecked when stored switches the product's rules off.
    f->ModoEdicaoClick();
    EXPECT_TRUE(f->CheckBonificacaoAtiva->isChecked());
    f->CheckBonificacaoAtiva->setChecked(false);
    f->GravarClick();
    // The rule's row is kept and just its flag changes, so the quantities are not lost.
    EXPECT_EQ(valor("SELECT ATIVO FROM BONIFICACAO"), "N");
}
