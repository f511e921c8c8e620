// The "Baixa de Remessas" screen driven headless over the data modules: its
// boxes, its checks before the file is asked for, and one run.
#include "CobrancaTeste.h"
#include "ModulosTeste.h"
#include "collection/BaixaRemessasForm.h"
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Comum.h"
#include "shell/Telas.h"
#include "support/QtTestApp.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QPushButton>
#include <functional>
#include <vector>

namespace orlavo::teste_cobranca {
namespace {

using cobranca::TBaixaRemessasForm1;

// Plays the operator's part on the form: choose the company in ComboBox1, the bank in
// DBLookupComboBox1 and the account in ComboBox2, then press SpeedButton1. Setting an index from
// code is followed by an explicit call of the box's Click method, which fills the next list, so a
// test can also leave the two out of step on purpose. What the form says is read from `mensagens`,
// and the static EscolherArquivo is replaced by a lambda that counts how often the file is asked
// for. The databases come from the base fixture and the form reaches them through the data modules
// built in SetUp.
class BaixaRemessasFormTest : public BasesCobranca {
protected:
    // The order matters: the base fixture goes first, the Qt application must exist before a
    // widget is built, and the screens are registered before Abrir asks for one by name.
    void SetUp() override
    {
        BasesCobranca::SetUp();
        test::qtApp();
        cobranca::RegistrarTelasCobranca();
        modulos_ = std::make_unique<ModulosDeDadosTeste>(TempPath("main.fdb"), TempPath("vesk.fdb"));
    }
    void TearDown() override
    {
        // The pointer is null when no form was opened or the form is already gone, and deleting
        // null does nothing.
        delete tela.data();
        // The picker is static and the tests' lambdas hold references to their own locals, so it
        // must not outlive the test body.
        TBaixaRemessasForm1::EscolherArquivo = nullptr;
        modulos_.reset();
    }
    // Creates the form by its registered name, as the shell would. A form opened earlier is not
    // deleted here; a test that opens several deletes the old one first.
    TBaixaRemessasForm1* Abrir()
    {
        tela = qobject_cast<TBaixaRemessasForm1*>(telas::Criar("TBaixaRemessasForm1"));
        tela->show();
        return tela;
    }
    // Keeps order and duplicates, so a comparison also catches a list that was sorted or made
    // distinct.
    static QStringList Itens(const QComboBox* c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
    test::ScriptedMessages mensagens;
    QPointer<TBaixaRemessasForm1> tela;
    std::unique_ptr<ModulosDeDadosTeste> modulos_;
};

TEST_F(BaixaRemessasFormTest, CaixasDeEmpresaBancoEContaSeguemAConfiguracao)
{
    ConfigurarConta("341-7", "400", "109", "");   // a second row of the same account
    TBaixaRemessasForm1* t = Abrir();
    EXPECT_EQ(Itens(t->ComboBox1), (QStringList{"1-TOVALDINE ALIMENTOS LTDA", "2-PANIFICADORA IRMA LTDA"}));
    EXPECT_EQ(t->ComboBox1->currentIndex(), -1);
    t->ComboBox1->setCurrentIndex(0);
    t->ComboBox1Click();
    // One entry per configured row, not per bank: the row added above comes last and repeats
    // 341-7.
    EXPECT_EQ(Itens(t->DBLookupComboBox1), (QStringList{"341-7", "001", "341-7"}));
    t->DBLookupComboBox1->setCurrentIndex(0);
    t->DBLookupComboBox1Click();
    // The two rows of 341-7 share one account, and the account list shows it once.
    EXPECT_EQ(Itens(t->ComboBox2), QStringList{"12345"});
}

TEST_F(BaixaRemessasFormTest, ConferenciasAntesDoArquivoEUmaBaixa)
{
    Venda(101, {{"PED0001", "12345678"}});
    const QString arquivo = ArquivoRetorno(RetornoItau400({[] {
        TituloItau t;
        t.documento = "PED0001";
        t.nossoNumero = "12345678";
        return t;
    }()}));
    // Counts how often the form asks for a file. It must stay at 0 through the three refusals
    // below.
    int pedidos = 0;
    TBaixaRemessasForm1::EscolherArquivo = [&](QWidget*) {
        ++pedidos;
        return arquivo;
    };
    TBaixaRemessasForm1* t = Abrir();
    t->SpeedButton1Click();
    EXPECT_EQ(mensagens.last(), QString::fromUtf8("É necessário selecionar a empresa!"));
    t->ComboBox1->setCurrentIndex(0);
    t->ComboBox1Click();
    t->SpeedButton1Click();
    EXPECT_EQ(mensagens.last(), QString::fromUtf8("É necessário selecionar o banco e a conta corrente!"));
    t->DBLookupComboBox1->setCurrentIndex(0);
    t->DBLookupComboBox1Click();
    // Qt ignores setEditText on a box that is not editable, so this comes before the typed
    // account.
    t->ComboBox2->setEditable(true);
    t->ComboBox2->setEditText("99999");
    t->SpeedButton1Click();
    EXPECT_EQ(mensagens.last(), QString::fromUtf8("Banco e conta corrente não cadastrados!"));
    EXPECT_EQ(pedidos, 0);

    t->ComboBox2->setEditText("12345");
    t->SpeedButton1Click();
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(mensagens.last(), "Retorno recebido com sucesso!");
    EXPECT_EQ(Texto(*principal, "SELECT PAGO FROM CtrlBoleto"), "S");
    // The controls must be usable again once the run is over, ready for another file.
    EXPECT_TRUE(t->SpeedButton1->isEnabled());
    EXPECT_TRUE(t->ComboBox1->isEnabled());
    EXPECT_EQ(capturados.visualizados.size(), 1u);
}

// "Baixar" that cannot act says what is missing, whatever way the boxes got
// where they are: never a silent return, never the file asked for.
TEST_F(BaixaRemessasFormTest, BaixarSemBancoOuContaSempreDizOQueFalta)
{
    const QString falta = QString::fromUtf8("É necessário selecionar o banco e a conta corrente!");
    // `preparar` leaves the boxes in the state under test; `nome` tells in a failure which state
    // it was.
    struct Caso {
        const char* nome;
        std::function<void(TBaixaRemessasForm1*)> preparar;
    };
    const auto empresa = [](TBaixaRemessasForm1* t) {
        t->ComboBox1->setCurrentIndex(0);
        t->ComboBox1Click();
    };
    // Chooses the company first, because the bank list is filled by that choice.
    const auto banco = [&](TBaixaRemessasForm1* t, int i) {
        empresa(t);
        t->DBLookupComboBox1->setCurrentIndex(i);
        t->DBLookupComboBox1Click();
    };
    const std::vector<Caso> casos = {
        {"empresa sem banco", [&](auto* t) { empresa(t); }},
        {"banco sem conta", [&](auto* t) { banco(t, 0); }},
        // The account chosen, then the bank moved on without its list reloaded.
        {"banco trocado sem recarregar as contas",
         [&](auto* t) {
             // The index moves to the second bank without its Click, so ComboBox2 still shows an
             // account of the first one.
             banco(t, 0);
             t->ComboBox2->setCurrentIndex(0);
             t->DBLookupComboBox1->setCurrentIndex(1);
         }},
        // A typed account does not outlive the list the company's choice empties.
        {"conta digitada e empresa escolhida de novo",
         [&](auto* t) {
             t->ComboBox2->setEditable(true);
             banco(t, 0);
             t->ComboBox2->setEditText("12345");
             empresa(t);
         }},
        {"conta digitada e banco escolhido de novo",
         [&](auto* t) {
             t->ComboBox2->setEditable(true);
             banco(t, 0);
             t->ComboBox2->setEditText("12345");
             t->DBLookupComboBox1->setCurrentIndex(1);
             t->DBLookupComboBox1Click();
         }},
    };
    int pedidos = 0;
    TBaixaRemessasForm1::EscolherArquivo = [&](QWidget*) {
        ++pedidos;
        // An empty path stands for a picker closed without a choice.
        return QString();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        delete tela.data();
        TBaixaRemessasForm1* t = Abrir();
        c.preparar(t);
        // Drops whatever the preparation said, so the list below holds just the button's own
        // message.
        mensagens.clear();
        t->SpeedButton1Click();
        // Compares the whole list: exactly one message, neither silence nor a second one after it.
        EXPECT_EQ(mensagens.texts(), QStringList{falta});
        EXPECT_EQ(pedidos, 0);
    }
    // A typed account of the chosen bank is taken as it is.
    delete tela.data();
    TBaixaRemessasForm1* t = Abrir();
    t->ComboBox2->setEditable(true);
    banco(t, 0);
    t->ComboBox2->setEditText("12345");
    mensagens.clear();
    t->SpeedButton1Click();
    // The loop left the count at 0, so this 1 comes from the last press. With the empty path
    // returned, the form then ends without a message.
    EXPECT_EQ(pedidos, 1);
    EXPECT_TRUE(mensagens.texts().isEmpty());
}

} // namespace
} // namespace orlavo::teste_cobranca
