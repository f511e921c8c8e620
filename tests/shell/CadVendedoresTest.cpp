/*
 * Tests the seller register over two databases: principal() holds the register, and lista() the
 * delivery list that receives the sellers' logins. gravar() types an entry and stores it, deletion
 * reaches both databases, and the logins are copied when done() closes the screen. Closing also
 * shuts the datasets, so a test that goes on afterwards builds a new screen and calls FormShow
 * again. The print tests let responder pick an option in the print menu and read the pages from
 * relatorios, where Grade(n) gives the lines of page n, counted from 0.
 */
#include "platform/Confirmacoes.h"
#include "CadastrosFixture.h"
#include "shell/CadVendedores.h"

#include "db/DatasetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

class CadVendedores : public test::CadastrosFixture {
protected:
    void SetUp() override
    {
        CadastrosFixture::SetUp();
        empresas();
        tela = std::make_unique<TCadVendedoresTovaldineForm1>();
        tela->FormShow();
        // Timer1 raises the opening warning; stopping it keeps that warning out of msgs, where
        // tests expect an exact list or none.
        tela->Timer1->stop();
    }
    void TearDown() override
    {
        tela.reset();
        CadastrosFixture::TearDown();
    }

    void gravar(const QString& nome, const QString& comissao, const QString& usuario = {}, const QString& senha = {})
    {
        tela->Edit1->setText(nome);
        tela->Edit2->setText(comissao);
        tela->Edit3->setText(usuario);
        tela->Edit4->setText(senha);
        tela->BitBtn1Click();
    }
    // Gives 0 when no seller has the name: value(0) of an empty list is an empty string, which
    // toInt() turns into 0.
    int codigo(const QString& nome)
    {
        return linhas(principal(), "SELECT CODVENDEDOR FROM CadVendedoresTovaldine WHERE VENDEDOR = '" + nome + "'")
            .value(0)
            .toInt();
    }
    // A customer takes two rows under the same code, one with name and phone, one with seller and
    // contact. The seller is recorded by name, so vendedor must equal the name given to gravar().
    void cliente(int cod, const QString& nome, const QString& vendedor, const QString& contato, const QString& fone = "3333-4444")
    {
        executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME, DDD1_NF, FONE1_NF) VALUES (:Par0, :Par1, '11', :Par2)",
                 {cod, nome, fone});
        executar(principal(), "INSERT INTO CadClientesDetTovaldine (CODCLIENTE, VENDEDOR, CONTATO) VALUES (:Par0, :Par1, :Par2)",
                 {cod, vendedor, contato});
    }

    std::unique_ptr<TCadVendedoresTovaldineForm1> tela;
};

} // namespace

TEST_F(CadVendedores, GravarStoresTheSellerWithItsFlagsAndCompanyAndClearsTheEntry)
{
    tela->DBLookupComboBox1->setCurrentIndex(tela->DBLookupComboBox1->findText("PILO ALIMENTOS"));
    tela->CheckBox2->setChecked(true);
    gravar("JOAO", "2,5", "joao", "abc123");
    EXPECT_TRUE(msgs.shown.empty());
    // Picking the company fills both its code, 2, and its name. The ticked CheckBox2 becomes S in
    // VENDEDORPILO, the flags left unticked become N, and INATIVO stays empty, hence the bar at
    // the end.
    EXPECT_EQ(linhas(principal(), "SELECT VENDEDOR, COMISSAO, USUARIO, SENHA, CODEMPRESA, RAZAOSOCIAL, EXIBIREXPEDICAO, "
                                  "VENDEDORPILO, EXIBIRLISTAGERALVD, INATIVO FROM CadVendedoresTovaldine"),
              QStringList{"JOAO|2,5|joao|abc123|2|PILO ALIMENTOS|N|S|N|"});
    EXPECT_GT(codigo("JOAO"), 0);
    EXPECT_TRUE(tela->Edit1->text().isEmpty());
    EXPECT_FALSE(tela->CheckBox2->isChecked());
    EXPECT_EQ(tela->DBLookupComboBox1->currentIndex(), -1);
    EXPECT_EQ(tela->DBLookupComboBox1->count(), 2);
}

TEST_F(CadVendedores, GravarRefusesAMissingNameOrCommissionAndABadNumber)
{
    struct Caso { QString nome, comissao, mensagem; };
    const std::vector<Caso> casos = {
        {"", "2", QString::fromUtf8("É necessário preencher o nome do vendedor e a comissão!")},
        {"ANA", "", QString::fromUtf8("É necessário preencher o nome do vendedor e a comissão!")},
        {"ANA", "DOIS", QString::fromUtf8("Valor inválido: 'DOIS' não é um número.")},
    };
    for (const auto& c : casos) {
        msgs.clear();
        gravar(c.nome, c.comissao);
        EXPECT_EQ(msgs.texts(), QStringList{c.mensagem});
    }
    EXPECT_TRUE(linhas(principal(), "SELECT * FROM CadVendedoresTovaldine").isEmpty());
    EXPECT_EQ(tela->Edit1->text(), "ANA");   // the entry stays for correction
}

TEST_F(CadVendedores, TheWarningComesOnceAfterTheScreenShows)
{
    // The handler is called directly instead of waiting 700 ms for the timer. Afterwards the timer
    // must be idle, or the warning could come again.
    tela->Timer1Timer();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].kind, "warning");
    EXPECT_TRUE(msgs.last().startsWith(QString::fromUtf8("A T E N Ç Ã O!!!\r\r\rAntes de fazer qualquer ALTERAÇÃO")));
    EXPECT_FALSE(tela->Timer1->isActive());
    EXPECT_EQ(tela->Timer1->interval(), 700);
}

TEST_F(CadVendedores, TheGridMasksThePassword)
{
    gravar("JOAO", "1", "joao", "segredo");
    auto* modelo = qobject_cast<db::DatasetModel*>(tela->DBGrid1->model());
    ASSERT_TRUE(modelo);
    QStringList titulos, valores;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        titulos << modelo->headerData(c, Qt::Horizontal).toString();
        valores << modelo->index(0, c).data().toString();
    }
    EXPECT_EQ(titulos, QStringList({"Vendedor", "% Comissão", "Usuário", "Senha", "Razão Social", "Exibir na Expedição",
                                    "É Vendedor Pilo", "Exibir Lista Geral Vendas", "Inativo"}));
    // Eight stars stand for a seven-letter password, so the mask does not follow its length here.
    // Joining the cells then checks that no other column shows it.
    EXPECT_EQ(valores[3], "********");
    EXPECT_FALSE(valores.join(' ').contains("segredo"));
}

TEST_F(CadVendedores, DeletingASellerWithoutCustomerLinksGoesAtOnceWithoutConfirmation)
{
    gravar("JOAO", "1", "joao", "x1");
    tela->SpeedButton1Click();
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(linhas(principal(), "SELECT * FROM CadVendedoresTovaldine").isEmpty());
}

TEST_F(CadVendedores, DeletingASellerWithCustomerLinksAsksWithTheCountFirstUnlikeTheRegistersNoConfirmation)
{
    gravar("JOAO", "1", "joao", "x1");
    const int cod = codigo("JOAO");
    executar(lista(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, USUARIO, SENHA) VALUES (:Par0, 'JOAO', 'joao', 'x1')", {cod});
    executar(principal(), "INSERT INTO CadClientesVendedores (CODCLIENTE, CODVENDEDOR, VENDEDOR) VALUES (7, :Par0, 'JOAO')", {cod});
    // This link differs from JOAO's in code and name, so customer 8 must survive the deletion.
    executar(principal(), "INSERT INTO CadClientesVendedores (CODCLIENTE, CODVENDEDOR, VENDEDOR) VALUES (8, :Par0, 'OUTRO')", {cod + 100});
    tela->SpeedButton1Click();   // Cancel: nothing goes
    EXPECT_EQ(msgs.texts(), QStringList{TextoExclusaoDeVarios(2)});
    EXPECT_EQ(linhas(principal(), "SELECT VENDEDOR FROM CadVendedoresTovaldine"), QStringList{"JOAO"});
    msgs.clear();
    msgs.confirmations.push_back(true);
    tela->SpeedButton1Click();
    EXPECT_EQ(msgs.texts(), QStringList{TextoExclusaoDeVarios(2)});
    EXPECT_TRUE(linhas(lista(), "SELECT * FROM CadVendedoresTovaldine").isEmpty());
    EXPECT_EQ(linhas(principal(), "SELECT CODCLIENTE FROM CadClientesVendedores"), QStringList{"8"});
    EXPECT_TRUE(linhas(principal(), "SELECT * FROM CadVendedoresTovaldine").isEmpty());
}

TEST_F(CadVendedores, DeletingWhileTheDeliveryListIsUnreachableKeepsTheSeller)
{
    gravar("JOAO", "1");
    // A database file that does not exist makes the remote side fail. The seller has to stay in
    // the register then, or the delivery list could keep a login whose seller is gone.
    lista_->ZConnection1->Params().Database = TempPath("nao-existe.fdb");
    tela->SpeedButton1Click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].kind, "error");
    EXPECT_EQ(linhas(principal(), "SELECT VENDEDOR FROM CadVendedoresTovaldine"), QStringList{"JOAO"});
}

TEST_F(CadVendedores, ClosingCopiesTheLoginsOfSellersWithLoginAndPassword)
{
    gravar("ANA", "1", "ana", "a1");
    gravar("BETO", "1", "beto", "");        // no password: left as it is remotely
    gravar("CARLA", "1", "", "c1");         // no login
    const int beto = codigo("BETO");
    // BETO already has a remote login under the same code. His local password is empty, so the
    // copy must leave velho and v1 alone instead of blanking them.
    executar(lista(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, USUARIO, SENHA) VALUES (:Par0, 'BETO', 'velho', 'v1')", {beto});
    tela->done(0);
    EXPECT_EQ(linhas(lista(), "SELECT VENDEDOR, USUARIO, SENHA FROM CadVendedoresTovaldine ORDER BY VENDEDOR"),
              QStringList({"ANA|ana|a1", "BETO|velho|v1"}));
    EXPECT_FALSE(MD->QyCadVendedores->Active());
    EXPECT_FALSE(MD_Vesk->TbCadEmpresas->Active());
    // Query1 is shared with other screens, so closing leaves it without SQL.
    EXPECT_TRUE(MD->Query1->SQL().Lines().isEmpty());
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(CadVendedores, ANameChangedInTheGridReachesTheDeliveryListAtTheNextClose)
{
    gravar("ANA", "1", "ana", "a1");
    tela->done(0);
    // The first done() closed the datasets, so a fresh screen has to reopen them through FormShow.
    // The assignment builds the new screen before it destroys the old one.
    tela = std::make_unique<TCadVendedoresTovaldineForm1>();
    tela->FormShow();
    tela->Timer1->stop();
    auto* modelo = qobject_cast<db::DatasetModel*>(tela->DBGrid1->model());
    ASSERT_TRUE(modelo->setData(modelo->index(0, 0), "ANA PAULA"));
    tela->done(0);
    // A single row, still with the login ana, means the second close renamed the earlier remote
    // entry instead of adding another.
    EXPECT_EQ(linhas(lista(), "SELECT VENDEDOR, USUARIO FROM CadVendedoresTovaldine"), QStringList{"ANA PAULA|ana"});
}

TEST_F(CadVendedores, OnlyTheExactNameLocalhostSkipsTheCopy)
{
    gravar("ANA", "1", "ana", "a1");
    // The comparison respects case: localhost skips the copy and leaves 0 rows, while Localhost
    // counts as another host and gives 1.
    for (const QString& host : {QString("localhost"), QString("Localhost")}) {
        executar(lista(), "DELETE FROM CadVendedoresTovaldine");
        HostNameBanco = host;
        tela->done(0);
        EXPECT_EQ(linhas(lista(), "SELECT VENDEDOR FROM CadVendedoresTovaldine").size(), host == "localhost" ? 0 : 1)
            << host.toStdString();
        tela = std::make_unique<TCadVendedoresTovaldineForm1>();
        tela->FormShow();
        tela->Timer1->stop();
    }
}

TEST_F(CadVendedores, TheCompanyPickerSetsTheCurrentSellersCompany)
{
    gravar("ANA", "1");
    // The responder acts for the user while the picker is open. A dynamic_cast to a reference
    // throws if a different dialog comes up, so the wrong one cannot be answered unnoticed.
    responder = [](QDialog& d) {
        auto& picker = dynamic_cast<TCadVendendoresEmitenteForm1&>(d);
        picker.DBLookupComboBox1->setCurrentIndex(picker.DBLookupComboBox1->findText("TOVALDINE LTDA"));
        picker.SpeedButton1Click();
    };
    tela->SpeedButton3Click();
    EXPECT_EQ(linhas(principal(), "SELECT CODEMPRESA, RAZAOSOCIAL FROM CadVendedoresTovaldine"),
              QStringList{"1|TOVALDINE LTDA"});
}

namespace {
const QString kTracos(83, '-');
// The first three columns are 38, 27 and 5 characters wide with a bar after each, which takes 73
// of the 83 columns and leaves 10 for the phone.
const QString kCabecalho = "                Cliente               |          Contato          | DDD | Telefone";
std::function<void(QDialog&)> escolher(bool todos)
{
    return [todos](QDialog& d) {
        auto& menu = dynamic_cast<TMenuImpVendTovaldineForm1&>(d);
        (todos ? menu.RadioButton2 : menu.RadioButton1)->setChecked(true);
    };
}
} // namespace

TEST_F(CadVendedores, PrintsTheSelectedSellersCustomersCutToTheirColumns)
{
    gravar("ANA", "1");
    // Both texts are longer than their columns: the name is cut after 38 characters, at LO, and
    // the contact after 27, at the lone E. Shorter texts are padded so the bars line up.
    cliente(1, "PADARIA DO BAIRRO COM UM NOME MUITO LONGO DEMAIS", "ANA", "CONTATO COM MAIS DE VINTE E SETE LETRAS");
    cliente(2, "MERCADO", "ANA", "JOSE");
    responder = escolher(false);
    tela->SpeedButton2Click();
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    const auto& doc = relatorios.visualizados[0];
    EXPECT_EQ(doc.perfil.TamanhoQteLinhas, 70);
    EXPECT_EQ(doc.perfil.TamanhoQteColunas, 83);
    EXPECT_EQ(doc.Paginas(), 1);
    EXPECT_EQ(doc.Grade(0).mid(0, 7), QStringList({
                                          "Vendedor: ANA",
                                          kTracos,
                                          kCabecalho,
                                          kTracos,
                                          "PADARIA DO BAIRRO COM UM NOME MUITO LO|CONTATO COM MAIS DE VINTE E|11   |3333-4444",
                                          "MERCADO                               |JOSE                       |11   |3333-4444",
                                          "",
                                      }));
}

TEST_F(CadVendedores, ASellerWithoutCustomersPrintsTheHeaderOrAnEmptyPage)
{
    gravar("ANA", "1");
    gravar("BIA", "1");
    cliente(1, "MERCADO", "BIA", "JOSE");
    MD->QyCadVendedores->First();   // ANA, without customers
    // For one seller the heading is printed even without customers, while in the run for all
    // sellers ANA's page stays blank.
    responder = escolher(false);
    tela->SpeedButton2Click();
    responder = escolher(true);
    tela->SpeedButton2Click();
    responder = [](QDialog&) {};    // neither option: nothing printed
    tela->SpeedButton2Click();

    ASSERT_EQ(relatorios.visualizados.size(), 2u);
    const auto& um = relatorios.visualizados[0];
    EXPECT_EQ(um.Grade(0).mid(0, 5), QStringList({"Vendedor: ANA", kTracos, kCabecalho, kTracos, ""}));
    const auto& todos = relatorios.visualizados[1];
    ASSERT_EQ(todos.Paginas(), 3);   // ANA's empty page, BIA's page, the page after the last seller
    EXPECT_TRUE(todos.Grade(0).join("").isEmpty());
    EXPECT_EQ(todos.Grade(1)[0], "Vendedor: BIA");
    EXPECT_TRUE(todos.Grade(1)[4].startsWith("MERCADO"));
    EXPECT_EQ(MD->QyCadVendedores->FieldByName("VENDEDOR").AsString(), "ANA");   // the current seller is kept
}

TEST_F(CadVendedores, CustomersPastLineSeventyGoOnANewPageUnderTheHeader)
{
    gravar("ANA", "1");
    // The first page has 4 heading lines and room for 66 customers, 70 lines in all, so 67 is the
    // smallest number that spills over. The padding gives names from CLIENTE 01 to CLIENTE 67.
    for (int i = 1; i <= 67; ++i) cliente(i, QString("CLIENTE %1").arg(i, 2, 10, QChar('0')), "ANA", "C");
    responder = escolher(false);
    tela->SpeedButton2Click();
    const auto& doc = relatorios.visualizados.at(0);
    ASSERT_EQ(doc.Paginas(), 2);
    EXPECT_FALSE(doc.Grade(0)[69].isEmpty());    // lines 5..70 hold 66 customers
    // A continued page repeats the column titles and the dashes under them, but not the seller's
    // name. Its third line is compared with itself here, so its text is checked separately below;
    // the empty line after it shows that one customer spilled over.
    EXPECT_EQ(doc.Grade(1).mid(0, 4), QStringList({kCabecalho, kTracos,
                                                   doc.Grade(1)[2], ""}));
    EXPECT_TRUE(doc.Grade(1)[2].startsWith("CLIENTE"));
}
