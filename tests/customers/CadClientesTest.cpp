// The customer register screen driven headless over embedded main and Vesk
// databases: loading a customer with every page filled, storing it back,
// browsing, "Novo" behind its access code, the pages' small lists (each in one
// transaction), the advisory field checks and the buttons of other screens.
#include "customers/CadClientes.h"
#include "customers/LocalizarClientes.h"

#include "../shell/CadastrosFixture.h"
#include "db/SchemaLoader.h"
#include "platform/Currency.h"
#include "platform/Regional.h"
#include "shell/DialogosComuns.h"
#include "shell/Telas.h"
#include "support/FabricaTelaTeste.h"
#include "support/Guardas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QKeyEvent>
#include <QApplication>

using namespace orlavo;
using namespace orlavo::clientes;

namespace {

// The rights that SetUp puts in shell::ModulosUsuario. Tests swap the list to take rights away:
// with just "Cadastro de Clientes" SpeedButton20 stays disabled and SpeedButton9Click answers
// "Acesso negado!", while the first entry alone is enough for SpeedButton9Click.
const QStringList ModulosFlags = {"Cadastro de Clientes Acordo Financeiro", "Cadastro de Clientes Preços Diferenciado",
                                  "Cadastro de Clientes Bonificação Ativa",
                                  "Cadastro de Clientes Processa Pedido Automaticamente"};

// Fixture that seeds two customers, 10 (active company) and 20 (inactive person), and opens the
// register on customer 10. Tests start from that state and compare both the boxes and the tables,
// so a change to a seed row shifts expected values in several tests at once.
class CadClientesTela : public test::CadastrosFixture {
protected:
    // The screen factories and the new-customer code as they were, back when the test ends.
    test::FabricasTelasTeste fabricas;
    // std::nullopt keeps the variable unset, so a code configured on the machine running the tests
    // cannot open the "Novo" entry. The test that needs a code lays a second guard over this one.
    test::GuardaAmbiente semSenha{"ORLAVO_SENHANOVOCLIENTE", std::nullopt};

    // The base SetUp goes first because principal() and vesk_ are used right after it. The Vesk
    // tables must exist as well, since storing a customer also writes its name there.
    void SetUp() override
    {
        CadastrosFixture::SetUp();
        db::ApplyScriptFile(*vesk_->FDConnection1, QDir(db::SchemaDir()).filePath("vesk_records.sql"));
        shell::ModulosUsuario = ModulosFlags;
        auto& c = principal();
        // The three sellers cover the values of INATIVO: NULL (CARLOS) and 'N' (ANA) both count as
        // active, 'S' (BRUNO) does not. The seller box must therefore offer two of them.
        executar(c, "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, COMISSAO, INATIVO) VALUES "
                    "(1, 'CARLOS', 3, NULL)");
        executar(c, "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, COMISSAO, INATIVO) VALUES "
                    "(2, 'BRUNO', 1, 'S')");
        executar(c, "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, COMISSAO, INATIVO) VALUES "
                    "(3, 'ANA', 2.5, 'N')");
        // Customer 10 has a value in each column listed here, so a box wired to the wrong column
        // shows up. The postal code is stored as digits, and the purpose as the single letter 'R',
        // which the screen shows as "R-REVENDA".
        executar(c,
                 "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA, INSCSUFRAMA, CPF_CNPJ, TIPO, INSCESTADUAL, "
                 "INDINSCESTADUAL, INSCMUNICIPAL, UF_NF, CEP_NF, ENDERECO_NF, NUMERO_NF, COMPLEMENTO_NF, BAIRRO_NF, "
                 "CIDADE_NF, CODMUNICIPIO_NF, DDD1_NF, FONE1_NF, RAMAL1_NF, DDD2_NF, FONE2_NF, RAMAL2_NF, DDDFAX_NF, "
                 "FAX_NF, RAMALFAX_NF, WHATSAPP, FINALIDADECOMPRA) VALUES (10, 'PADARIA BOA LTDA', 'PADARIA BOA', "
                 "'101234562', '11.222.333/0001-81', 'J', '110042490114', '1-CONTRIBUINTE DE ICMS', '778', 'SP', "
                 "'13010000', 'AV BRASIL', '200', 'LOJA 1', 'JARDIM', 'CAMPINAS', 3509502, '19', '32321000', '10', "
                 "'19', '32322000', '11', '19', '32323000', '12', '5519988887777', 'R')");
        // Customer 20 is the sparse case: a CPF instead of a CNPJ, no delivery address, no lists
        // and no registration date row, so moving to it must also empty what customer 10 left in
        // the boxes.
        executar(c, "INSERT INTO CadClientes (CODCLIENTE, NOME, CPF_CNPJ, TIPO, UF_NF, DDD1_NF, FONE1_NF) VALUES "
                    "(20, 'JOAO DA SILVA', '529.982.247-25', 'F', 'SP', '11', '33334444')");
        executar(c, "INSERT INTO CadClientesStatus (CODCLIENTE, STATUS) VALUES (10, 'ATIVO')");
        // This date contradicts the ATIVO status on purpose. Loading customer 10 has to delete the
        // row, while the date of customer 20, who is INATIVO, has to survive the same load.
        executar(c, "INSERT INTO CadClientesStatusDT (CODCLIENTE, DTINATIVO) VALUES (10, '2025-05-05')");
        executar(c, "INSERT INTO CadClientesStatus (CODCLIENTE, STATUS) VALUES (20, 'INATIVO')");
        executar(c, "INSERT INTO CadClientesStatusDT (CODCLIENTE, DTINATIVO) VALUES (20, '2026-02-01')");
        executar(c, "INSERT INTO CadClientesDtCad (CODCLIENTE, DTCADASTRO) VALUES (10, '2024-03-15')");
        executar(c, "INSERT INTO CadClientesHistorico (CODCLIENTE, HISTORICO) VALUES (10, 'PRIMEIRA LINHA')");
        executar(c, "INSERT INTO CadClientesEnt (CODCLIENTE, CPF_CNPJ, UF, CEP, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, "
                    "CIDADE, CODMUNICIPIO, DDD1, FONE1, RAMAL1, DDD2, FONE2, RAMAL2, DDDFAX, FAX, RAMALFAX) VALUES "
                    "(10, '11.222.333/0002-62', 'SP', '13020000', 'RUA ENTREGA', '7', 'GALPAO', 'DISTRITO', "
                    "'SUMARE', 3552403, '19', '38380000', '1', '19', '38381111', '2', '19', '38382222', '3')");
        // The six flags belong to CheckBox7 to CheckBox12 in this order. One of them is NULL so
        // that the load of an unset flag is covered too.
        executar(c, "INSERT INTO CadClientesLemb (CODCLIENTE, INFORMARNUMPDCOMPXPED, EMITIRNFECSOSN500, "
                    "CLIACORDOFINANCEIRO, CLIPRECODIFERENCIADO, CLIBONIFICACAOATIVA, CLIPROCPEDAUTOMATICO) VALUES "
                    "(10, TRUE, FALSE, TRUE, NULL, TRUE, FALSE)");
        executar(c, "INSERT INTO CadClientesOK (CODCLIENTE, CADASTROOK) VALUES (10, TRUE)");
        executar(c, "INSERT INTO CadClientesContatosExt (CODCLIENTE, CONTATO, SETOR, DDD, FONE, RAMAL, EMAIL) VALUES "
                    "(10, 'MARIA', 'COMPRAS', '19', '32324000', '5', 'maria@padaria.com.br')");
        // The bank test enters these same four values again to provoke the duplicate warning, then
        // changes just the account number to get past it.
        executar(c, "INSERT INTO CadClientesCB (CODCLIENTE, BANCO, NUMBANCO, AGENCIA, CONTACORRENTE) VALUES "
                    "(10, 'BANCO DO BRASIL', '001', '1234-5', '98765-0')");
        executar(c, "INSERT INTO CadClientesVendedores (CODCLIENTE, CODVENDEDOR, VENDEDOR, COMISSAO) VALUES "
                    "(10, 1, 'CARLOS', 3)");
        executar(c, "INSERT INTO CadClientesInfCom (CODCLIENTE, DATAPRIMCOMPRA, DATAULTCOMPRA, VALORULTCOMPRA, "
                    "VALORMAIORCOMPRA, VALORMAIORACUM) VALUES (10, '2024-04-01', '2026-11-02', 1234.5, 5000, 12000.75)");

        tela = new TCadClientesForm1;
        // Stands in for the question about who gave the information, and is set before the form is
        // used so that no dialog waits for a person. It notes which of the two questions was put
        // and answers "JOSE", which the tests then look for in the history text.
        tela->PedirHistoricoCliente = [this](bool inativacao) -> std::optional<QString> {
            perguntas << (inativacao ? "inativacao" : "informante");
            return QStringLiteral("JOSE");
        };
        // Called directly, since the form is not put on a screen here. It loads the first
        // customer, so the seed rows and the hook above have to be in place by now.
        tela->FormShow();
    }

    void TearDown() override
    {
        // The form is destroyed before the base fixture tears down what it provides, so the form
        // does not outlive the databases it works on. If the form is already gone, the QPointer is
        // null and the delete does nothing.
        delete tela.data();
        CadastrosFixture::TearDown();
    }

    // Goes through the tab widget, so that the form reacts as it does to a user changing pages. Qt
    // emits no change signal when the index is already current, so reloading a page means leaving
    // it first.
    void pagina(PaginaCadCliente p) { tela->PageControl1->setCurrentIndex(p); }
    // Gives one string per row with the fields joined by "|". Values come in regional form: 2.5
    // reads "2,5", a boolean "True" or "False", and a date "01/02/2026".
    QStringList valores(const QString& sql) { return linhas(principal(), sql); }
    // Counts audit rows whose text matches exactly, accents and capitals included. The text is
    // pasted into the SQL literal, so it must hold no apostrophe.
    int auditorias(const QString& operacao)
    {
        return valores("SELECT COUNT(*) FROM TabOpSistema WHERE OPERACAO = '" + operacao + "'").value(0).toInt();
    }
    // Uses the same day/month/year form as the screen and valores(), so the result can be compared
    // with either of them directly.
    QString hoje() const { return regional::formatDate(QDate::currentDate()); }

    // A QPointer turns null by itself when the form is destroyed, which keeps the delete in
    // TearDown valid in either case.
    QPointer<TCadClientesForm1> tela;
    // The kinds of question asked through the hook, in order. An empty list proves that a save
    // asked nothing.
    QStringList perguntas;
};

} // namespace

// Reads each seeded value back through the screen without touching a box, so a failure here points
// to loading rather than storing. The counts follow from the seeds: one active, one inactive, two
// in all.
TEST_F(CadClientesTela, MostraOClienteComTodasAsPaginas)
{
    EXPECT_EQ(tela->Label1->text(), "Total Clientes Ativos: 1");
    EXPECT_EQ(tela->Label2->text(), "Total Clientes Inativos: 1");
    EXPECT_EQ(tela->Label3->text(), "Total Clientes Cadastrados: 2");
    // The current code is shared with the other screens through this global; the detail screen
    // reads it when it is created.
    EXPECT_EQ(shell::CodClienteAtual, 10);
    EXPECT_EQ(tela->ComboBox1->currentText(), "ATIVO");
    EXPECT_TRUE(tela->LabelInativoDesde->text().isEmpty());
    EXPECT_EQ(tela->MaskEdit1->text(), "15/03/2024");
    EXPECT_EQ(tela->EditNome->text(), "PADARIA BOA LTDA");
    EXPECT_EQ(tela->EditFantasia->text(), "PADARIA BOA");
    EXPECT_EQ(tela->MaskEdit3->text(), "11.222.333/0001-81");
    EXPECT_TRUE(caixaVazia(tela->MaskEdit2->text()));
    EXPECT_EQ(tela->EditInscEstadual->text(), "110042490114");
    EXPECT_EQ(tela->ComboBoxIndIE->currentText(), "1-CONTRIBUINTE DE ICMS");
    EXPECT_EQ(tela->Edit3->text(), "101234562");
    EXPECT_EQ(tela->EditInscMunicipal->text(), "778");
    EXPECT_EQ(tela->EditWhatsApp->text(), "5519988887777");
    EXPECT_EQ(tela->ComboBoxFinalidade->currentText(), "R-REVENDA");
    const QStringList nf = {"SP", "13010000", "AV BRASIL", "200", "LOJA 1", "JARDIM", "CAMPINAS", "3509502", "19",
                            "32321000", "10", "19", "32322000", "11", "19", "32323000", "12"};
    QStringList lidos;
    for (QLineEdit* e : tela->NF.todos()) lidos << e->text();
    EXPECT_EQ(lidos, nf);
    EXPECT_EQ(tela->DBGridHistorico->model()->rowCount(), 1);
    EXPECT_EQ(tela->DBGridHistorico->model()->index(0, 0).data().toString(), "PRIMEIRA LINHA");
    EXPECT_FALSE(tela->TabCobranca->isEnabled());

    // An active customer keeps no inactivity date.
    EXPECT_EQ(valores("SELECT COUNT(*) FROM CadClientesStatusDT WHERE CODCLIENTE = 10"), QStringList{"0"});

    pagina(PgEndEntrega);
    EXPECT_EQ(tela->MaskEditEntCnpj->text(), "11.222.333/0002-62");
    lidos.clear();
    for (QLineEdit* e : tela->Ent.todos()) lidos << e->text();
    EXPECT_EQ(lidos, (QStringList{"SP", "13020000", "RUA ENTREGA", "7", "GALPAO", "DISTRITO", "SUMARE", "3552403", "19",
                                  "38380000", "1", "19", "38381111", "2", "19", "38382222", "3"}));
    // The municipality lookup follows the open page: enabled here on an address page, disabled as
    // soon as the complement page is opened.
    EXPECT_TRUE(tela->SpeedButton18->isEnabled());

    pagina(PgComplemento);
    EXPECT_FALSE(tela->SpeedButton18->isEnabled());
    EXPECT_EQ(tela->DBGridContatos->model()->rowCount(), 1);

    pagina(PgParametrizacoes);
    EXPECT_TRUE(tela->CheckBox7->isChecked());
    EXPECT_FALSE(tela->CheckBox8->isChecked());
    EXPECT_TRUE(tela->CheckBox9->isChecked());
    EXPECT_FALSE(tela->CheckBox10->isChecked());   // NULL reads unticked
    EXPECT_TRUE(tela->CheckBox11->isChecked());
    EXPECT_TRUE(tela->SpeedButton20->isEnabled());
    EXPECT_TRUE(tela->CheckBoxCadastroOK->isChecked());

    // The seller page is opened, left and opened again so that its box is filled twice. Without
    // clearing the box first, the list would hold four entries instead of two.
    pagina(PgVendedores);
    pagina(PgDadosBancarios);
    pagina(PgVendedores);   // twice: each active seller once
    QStringList itens;
    for (int i = 0; i < tela->ComboBox2->count(); ++i) itens << tela->ComboBox2->itemText(i);
    // The entries are "code|name" sorted by name, so ANA with code 3 comes before CARLOS with code
    // 1, and BRUNO is left out as inactive.
    EXPECT_EQ(itens, (QStringList{"3|ANA", "1|CARLOS"}));
    EXPECT_EQ(tela->DBGridVendedores->model()->rowCount(), 1);

    pagina(PgInfComerciais);
    EXPECT_EQ(tela->EditPrimCompra->text(), "01/04/2024");
    EXPECT_EQ(tela->EditUltCompra->text(), "02/11/2026");
    EXPECT_EQ(tela->EditValorUltCompra->text(), "R$ 1.234,50");
    EXPECT_EQ(tela->EditValorMaiorCompra->text(), "R$ 5.000,00");
    EXPECT_EQ(tela->EditDataMaiorCompra->text(), "00/00/000");
    EXPECT_EQ(tela->EditMaiorAcumulado->text(), "R$ 12.000,75");

    pagina(PgDadosBancarios);
    EXPECT_EQ(tela->DBGridBancos->model()->rowCount(), 1);
}

// Going past either end takes two steps. With two customers, the first click forward shows 20, the
// second still shows 20 without a word, and the third gives the message. Going back works the same
// way from customer 10.
TEST_F(CadClientesTela, AvancarEVoltarComOsAvisosDoFimEDoInicio)
{
    tela->SpeedButton6Click();
    EXPECT_EQ(tela->EditNome->text(), "JOAO DA SILVA");
    EXPECT_EQ(tela->MaskEdit2->text(), "529.982.247-25");
    EXPECT_TRUE(caixaVazia(tela->MaskEdit3->text()));
    EXPECT_EQ(tela->ComboBox1->currentText(), "INATIVO");
    EXPECT_EQ(tela->LabelInativoDesde->text(), "Inativo desde: 01/02/2026");
    // Customer 20 has no registration date. An empty masked box can still return the slashes of
    // its mask, so they are taken out before the test for emptiness.
    EXPECT_TRUE(tela->MaskEdit1->text().remove('/').trimmed().isEmpty());
    tela->SpeedButton6Click();   // the last customer again
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(tela->EditNome->text(), "JOAO DA SILVA");
    tela->SpeedButton6Click();
    EXPECT_EQ(msgs.texts(), QStringList{"Fim do Arquivo..."});
    msgs.clear();
    tela->SpeedButton7Click();
    EXPECT_EQ(tela->EditNome->text(), "PADARIA BOA LTDA");
    tela->SpeedButton7Click();
    tela->SpeedButton7Click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Início do Arquivo...")});
    // Browsing over an inactive customer must not touch the date, unlike the load of customer 10,
    // which deletes it.
    EXPECT_EQ(valores("SELECT COUNT(*) FROM CadClientesStatusDT WHERE CODCLIENTE = 20"), QStringList{"1"});
}

// Changes fields on the invoice block and on the delivery page, stores once and checks the main
// tables, the history, the Vesk copy and the screen. The second half repeats the save for the
// flags page.
TEST_F(CadClientesTela, GravaOClienteComAsPaginasEOMostraDeNovo)
{
    tela->EditNome->setText("PADARIA BOA COMERCIO LTDA");
    // Entered with punctuation to show that storing keeps the digits: "13.010-001" becomes
    // 13010001. The WhatsApp number below is also reduced to 19977776666 and then gets the prefix
    // 55, giving 5519977776666.
    tela->NF.Cep->setText("13.010-001");
    tela->EditWhatsApp->setText("(19) 97777-6666");
    tela->ComboBoxFinalidade->setCurrentIndex(3);
    pagina(PgEndEntrega);
    tela->Ent.Endereco->setText("RUA NOVA");
    tela->Ent.Numero->setText("99");
    tela->SpeedButton2Click();
    // Storing an existing customer asks who gave the information, and does so once. The answer
    // ends up in the history line checked further down.
    EXPECT_EQ(perguntas, QStringList{"informante"});
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Gravação realizada com sucesso!")});
    EXPECT_EQ(valores("SELECT NOME, CEP_NF, WHATSAPP, FINALIDADECOMPRA, TIPO, CPF_CNPJ FROM CadClientes WHERE CODCLIENTE = 10"),
              QStringList{"PADARIA BOA COMERCIO LTDA|13010001|5519977776666|M|J|11.222.333/0001-81"});
    // The CNPJ and the municipality code were not edited. They are selected as well to show that
    // storing the delivery page does not blank the fields left alone.
    EXPECT_EQ(valores("SELECT ENDERECO, NUMERO, CPF_CNPJ, CODMUNICIPIO FROM CadClientesEnt WHERE CODCLIENTE = 10"),
              QStringList{"RUA NOVA|99|11.222.333/0002-62|3552403"});
    // The change adds a line to the history and leaves the earlier one as it was. Sorting by IDPK
    // puts the seeded line first.
    EXPECT_EQ(valores("SELECT HISTORICO FROM CadClientesHistorico WHERE CODCLIENTE = 10 ORDER BY IDPK"),
              (QStringList{"PRIMEIRA LINHA", QStringLiteral("ALTERAÇÃO CADASTRAL POR: MARIA   |   INFORMADO POR JOSE   |   EM ")
                                                 + hoje()}));
    // The query has no filter, so it also shows that the save leaves exactly one customer in the
    // Vesk table.
    EXPECT_EQ(linhas(*vesk_->FDConnection1, "SELECT NOME FROM CadClientes"), QStringList{"PADARIA BOA COMERCIO LTDA"});
    // The screen shows the stored record again, on the page that was open.
    EXPECT_EQ(tela->EditNome->text(), "PADARIA BOA COMERCIO LTDA");
    EXPECT_EQ(tela->NF.Cep->text(), "13010001");
    EXPECT_EQ(tela->Ent.Endereco->text(), "RUA NOVA");
    EXPECT_EQ(tela->DBGridHistorico->model()->rowCount(), 2);

    // The flags page: the guarded boxes are written only while enabled.
    pagina(PgParametrizacoes);
    // CheckBox8 goes from FALSE to TRUE and CheckBox10 from NULL to TRUE. CheckBox12 is ticked but
    // then disabled, so its column must keep FALSE, which is the last value in the expected row.
    tela->CheckBox8->setChecked(true);
    tela->CheckBox10->setChecked(true);
    tela->CheckBox12->setChecked(true);
    tela->CheckBox12->setEnabled(false);
    tela->CheckBoxCadastroOK->setChecked(false);
    msgs.clear();
    tela->SpeedButton2Click();
    EXPECT_EQ(valores("SELECT INFORMARNUMPDCOMPXPED, EMITIRNFECSOSN500, CLIACORDOFINANCEIRO, CLIPRECODIFERENCIADO, "
                      "CLIBONIFICACAOATIVA, CLIPROCPEDAUTOMATICO FROM CadClientesLemb WHERE CODCLIENTE = 10"),
              QStringList{"True|True|True|True|True|False"});
    EXPECT_EQ(valores("SELECT CADASTROOK FROM CadClientesOK WHERE CODCLIENTE = 10"), QStringList{"False"});
    EXPECT_FALSE(tela->CheckBoxCadastroOK->isChecked());
}

// Tries the entry with no configured code, with a wrong code and with the right one. The two
// refusals must leave customer 10 on screen and InclusaoCliente empty; the third blanks the screen
// and sets it to "S" until the customer is stored.
TEST_F(CadClientesTela, NovoPedeOCodigoDeAcesso)
{
    // Without a configured code nothing opens the entry.
    responder = [](QDialog& d) {
        if (auto* s = dynamic_cast<shell::TSenhaAcessoForm1*>(&d)) s->Edit1->setText("482913");
    };
    tela->SpeedButton1Click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Senha inválida!")});
    EXPECT_EQ(tela->EditNome->text(), "PADARIA BOA LTDA");
    EXPECT_TRUE(InclusaoCliente.isEmpty());

    // Covers the unset value from the fixture until the test ends. Guards go in reverse order, so
    // the fixture's own guard restores the surrounding value last.
    test::GuardaAmbiente senha("ORLAVO_SENHANOVOCLIENTE", "482913");
    responder = [](QDialog& d) {
        // Differs from the configured code in the last digit alone, so a comparison of just the
        // beginning would fail this step.
        if (auto* s = dynamic_cast<shell::TSenhaAcessoForm1*>(&d)) s->Edit1->setText("482914");
    };
    msgs.clear();
    tela->SpeedButton1Click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Senha inválida!")});
    EXPECT_EQ(tela->EditNome->text(), "PADARIA BOA LTDA");

    responder = [](QDialog& d) {
        if (auto* s = dynamic_cast<shell::TSenhaAcessoForm1*>(&d)) s->Edit1->setText("482913");
    };
    msgs.clear();
    tela->SpeedButton1Click();
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(InclusaoCliente, "S");
    EXPECT_TRUE(tela->EditNome->text().isEmpty());
    EXPECT_EQ(tela->MaskEdit1->text(), hoje());
    EXPECT_EQ(tela->EditUltCompra->text(), "00/00/0000");
    EXPECT_TRUE(tela->PageControl1->isTabVisible(PgEndNotaFiscal));
    // The small lists are keyed by CODCLIENTE, so their pages stay hidden during the entry and
    // come back once the customer is stored. The loop counts on the page numbers following one
    // another from PgEndCobranca to PgDadosBancarios.
    for (int p = PgEndCobranca; p <= PgDadosBancarios; ++p) EXPECT_FALSE(tela->PageControl1->isTabVisible(p));
    EXPECT_FALSE(tela->GroupBoxContatos->isEnabled());
    EXPECT_FALSE(tela->SpeedButton19->isEnabled());

    tela->EditNome->setText("MERCADO NOVO");
    tela->NF.DDD1->setText("11");
    tela->NF.Fone1->setText("30301010");
    tela->MaskEdit2->setText("11144477735");
    tela->NF.UF->setText("SP");
    tela->ComboBox1->setEditText("ATIVO");
    tela->SpeedButton2Click();
    // A new customer has no earlier record to change, so neither the informant nor an inactivation
    // reason is asked for, unlike when an existing one is stored.
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(valores("SELECT CODCLIENTE, TIPO, CPF_CNPJ FROM CadClientes WHERE NOME = 'MERCADO NOVO'").size(), 1);
    EXPECT_EQ(tela->EditNome->text(), "MERCADO NOVO");
    EXPECT_TRUE(InclusaoCliente.isEmpty());
    EXPECT_TRUE(tela->PageControl1->isTabVisible(PgDadosBancarios));
    // The code is not known to the test, so the registration date is found by joining on the name.
    // It is a row of its own that the save must add along with the customer.
    EXPECT_EQ(valores("SELECT d.DTCADASTRO FROM CadClientesDtCad d JOIN CadClientes c ON c.CODCLIENTE = d.CODCLIENTE "
                      "WHERE c.NOME = 'MERCADO NOVO'").size(), 1);
}

// Takes contacts, bank accounts and sellers through refusing incomplete input, adding and
// removing, then removes the delivery address. The steps build on each other: the selected row
// numbers count on what the earlier ones added.
TEST_F(CadClientesTela, ContatosExtrasContasEVendedores)
{
    pagina(PgComplemento);
    tela->EditContato->setText("PEDRO");
    tela->BitBtn1Click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("É necessário preencher o contato e o e-mail!")});
    tela->EditEmail->setText("pedro@padaria.com.br");
    tela->EditSetor->setText("FINANCEIRO");
    tela->BitBtn1Click();
    EXPECT_EQ(valores("SELECT CONTATO, SETOR, EMAIL FROM CadClientesContatosExt WHERE CODCLIENTE = 10 ORDER BY IDPK"),
              (QStringList{"MARIA|COMPRAS|maria@padaria.com.br", "PEDRO|FINANCEIRO|pedro@padaria.com.br"}));
    // Saving one contact leaves two audit rows with different wording, and both texts are part of
    // what is checked.
    EXPECT_EQ(auditorias("GRAVOU - CLIENTE CONTATO EXTRA PEDRO"), 1);
    EXPECT_EQ(auditorias("Gravar Contato Extra PEDRO"), 1);
    EXPECT_TRUE(tela->EditContato->text().isEmpty());
    EXPECT_EQ(tela->DBGridContatos->model()->rowCount(), 2);
    // Row 0 is the seeded MARIA and row 1 the new PEDRO. The removal acts on the selected row, so
    // the selection decides whose name the question shows.
    tela->DBGridContatos->selectRow(1);
    // No answer has been prepared, which counts as a refusal, so the row has to stay.
    tela->SpeedButton8Click();   // not confirmed
    EXPECT_EQ(tela->DBGridContatos->model()->rowCount(), 2);
    // The question names the contact chosen below it.
    EXPECT_EQ(msgs.last(), QStringLiteral("Confirma a Exclusão do Registro?\n\nPEDRO"));
    msgs.confirmations = {true};
    tela->SpeedButton8Click();
    EXPECT_EQ(valores("SELECT CONTATO FROM CadClientesContatosExt WHERE CODCLIENTE = 10"), QStringList{"MARIA"});
    EXPECT_EQ(auditorias(QStringLiteral("EXCLUSÃO - CLIENTE CONTATO EXTRA PEDRO")), 1);

    pagina(PgDadosBancarios);
    msgs.clear();
    tela->EditBanco->setText("BANCO DO BRASIL");
    tela->BitBtn2Click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("É necessário preencher todos os campos!")});
    tela->EditNumBanco->setText("001");
    tela->EditAgencia->setText("1234-5");
    tela->EditConta->setText("98765-0");
    msgs.clear();
    // All four fields equal the seeded account, so the save is refused. Changing just the account
    // number is then enough, which shows that the same bank and branch may appear twice.
    tela->BitBtn2Click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Já existe um banco lançado com este esses dados!")});
    tela->EditConta->setText("11111-1");
    tela->BitBtn2Click();
    EXPECT_EQ(tela->DBGridBancos->model()->rowCount(), 2);
    EXPECT_EQ(auditorias(QStringLiteral("CADASTROU - DADOS BANCÁRIOS BANCO DO BRASIL")), 1);
    tela->DBGridBancos->selectRow(0);
    msgs.confirmations = {true};
    tela->SpeedButton10Click();
    EXPECT_EQ(valores("SELECT CONTACORRENTE FROM CadClientesCB WHERE CODCLIENTE = 10"), QStringList{"11111-1"});

    pagina(PgVendedores);
    tela->ComboBox2->setCurrentIndex(0);
    // Setting the index from code does not count as a user's choice, so the handler is called by
    // hand. It brings in the seller's own commission: 2.5 for ANA, shown as "2,50" and stored as
    // 2.5.
    tela->ComboBox2Click();
    EXPECT_EQ(tela->EditComissao->text(), "2,50");
    tela->BitBtn5Click();
    EXPECT_EQ(valores("SELECT CODVENDEDOR, VENDEDOR, COMISSAO FROM CadClientesVendedores WHERE CODCLIENTE = 10 "
                      "ORDER BY IDPK"),
              (QStringList{"1|CARLOS|3", "3|ANA|2,5"}));
    EXPECT_EQ(tela->ComboBox2->currentIndex(), -1);
    EXPECT_TRUE(tela->EditComissao->text().isEmpty());
    tela->BitBtn5Click();   // nothing chosen: nothing happens
    EXPECT_EQ(tela->DBGridVendedores->model()->rowCount(), 2);
    tela->DBGridVendedores->selectRow(0);
    msgs.confirmations = {true};
    tela->SpeedButton12Click();
    EXPECT_EQ(valores("SELECT VENDEDOR FROM CadClientesVendedores WHERE CODCLIENTE = 10"), QStringList{"ANA"});
    EXPECT_EQ(auditorias("EXCLUIU - VENDEDOR CARLOS"), 1);

    pagina(PgEndEntrega);
    tela->SpeedButton14Click();
    EXPECT_EQ(valores("SELECT COUNT(*) FROM CadClientesEnt WHERE CODCLIENTE = 10"), QStringList{"0"});
    // The audit text carries just PADARIA from the name PADARIA BOA LTDA, while the removal of a
    // whole customer records the full name.
    EXPECT_EQ(auditorias(QStringLiteral("EXCLUSÃO - ENDEREÇO ENTREGA PADARIA")), 1);
    EXPECT_TRUE(tela->Ent.Endereco->text().isEmpty());
}

// Makes the second write of each list operation fail and checks that the first one is undone with
// it. Three additions and four removals are tried, and afterwards the tables must be as they were.
TEST_F(CadClientesTela, CadaOperacaoDeListaNaoDeixaNadaPelaMetadeQuandoFalha)
{
    executar(principal(), "CREATE EXCEPTION E_FALHA_TESTE 'falha injetada'");
    // The audit row of a save is its second write; the delete of a removal comes after its audit row.
    executar(principal(), "CREATE TRIGGER T_FALHA_AUDIT FOR TabOpSistema ACTIVE BEFORE INSERT POSITION 0 AS "
                          "BEGIN IF (NEW.OPERACAO STARTING WITH 'GRAVOU' OR NEW.OPERACAO STARTING WITH 'CADASTROU') "
                          "THEN EXCEPTION E_FALHA_TESTE; END");
    for (const char* tabela : {"CadClientesContatosExt", "CadClientesCB", "CadClientesVendedores", "CadClientesEnt"})
        executar(principal(), QStringLiteral("CREATE TRIGGER T_FALHA_%1 FOR %1 ACTIVE BEFORE DELETE POSITION 0 AS "
                                             "BEGIN EXCEPTION E_FALHA_TESTE; END").arg(tabela));
    // Taken after the setup and before the first click, so that one audit row left behind by a
    // half-finished operation makes the final comparison fail.
    const QString antes = valores("SELECT COUNT(*) FROM TabOpSistema").join("");

    pagina(PgComplemento);
    tela->EditContato->setText("PEDRO");
    tela->EditEmail->setText("pedro@padaria.com.br");
    // The buttons are clicked here instead of calling their handlers, so the failure takes the
    // path of a real click and ends as an error message rather than as an exception in the test.
    tela->BitBtn1->click();
    // Row 0 is the seeded contact. The failed addition above must not have left a second one.
    tela->DBGridContatos->selectRow(0);
    msgs.confirmations = {true};
    tela->SpeedButton8->click();
    pagina(PgDadosBancarios);
    tela->EditBanco->setText("ITAU");
    tela->EditNumBanco->setText("341");
    tela->EditAgencia->setText("1");
    tela->EditConta->setText("2");
    tela->BitBtn2->click();
    tela->DBGridBancos->selectRow(0);
    msgs.confirmations = {true};
    tela->SpeedButton10->click();
    pagina(PgVendedores);
    tela->ComboBox2->setCurrentIndex(0);
    tela->BitBtn5->click();
    tela->DBGridVendedores->selectRow(0);
    msgs.confirmations = {true};
    tela->SpeedButton12->click();
    pagina(PgEndEntrega);
    tela->SpeedButton14->click();

    // The counts have no filter. A kept addition would give 2 and a kept removal 0, so 1 proves
    // that both were rolled back.
    EXPECT_EQ(valores("SELECT COUNT(*) FROM CadClientesContatosExt"), QStringList{"1"});
    EXPECT_EQ(valores("SELECT COUNT(*) FROM CadClientesCB"), QStringList{"1"});
    EXPECT_EQ(valores("SELECT COUNT(*) FROM CadClientesVendedores"), QStringList{"1"});
    EXPECT_EQ(valores("SELECT COUNT(*) FROM CadClientesEnt"), QStringList{"1"});
    EXPECT_EQ(valores("SELECT COUNT(*) FROM TabOpSistema").join(""), antes);
    int erros = 0;
    for (const auto& m : msgs.shown) erros += m.kind == "error";
    // Three additions (contact, bank, seller) and four removals (the same three and the delivery
    // address). The messages also hold the confirmation questions, which is why only the kind
    // "error" is counted.
    EXPECT_EQ(erros, 7);
}

// The checks run on leaving a box and do no more than warn, so the handlers are called directly
// after setting the text. Each kind of number is tried once wrong and once right.
TEST_F(CadClientesTela, ConferenciasDosCamposSaoSoAvisos)
{
    // Just the last check digit is wrong. The first nine digits give 295, with remainder 9 by 11,
    // so the first check digit is 2; with it the second sum is 347, remainder 6, so the second is
    // 5 and not 4.
    tela->MaskEdit2->setText("529.982.247-24");
    tela->MaskEdit2Exit();
    EXPECT_EQ(msgs.texts(), QStringList{"CPF inválido. Deseja continar assim mesmo?"});
    msgs.clear();
    tela->MaskEdit2->setText("529.982.247-25");
    tela->MaskEdit2Exit();
    tela->MaskEdit3->setText("11.222.333/0001-81");
    tela->MaskEdit3Exit();
    tela->Edit3->setText("101234562");
    tela->Edit3Exit();
    EXPECT_TRUE(msgs.shown.empty());
    // The digits 10123456 weighted from 9 down to 2 add up to 86, with remainder 9 by 11, so the
    // check digit must be 2. Ending in 3, the number brings the warning.
    tela->Edit3->setText("101234563");
    tela->Edit3Exit();
    EXPECT_EQ(msgs.texts(), QStringList{"SUFRAMA inválido. Deseja continar assim mesmo?"});
    msgs.clear();
    // The rule for SP puts a check digit in last place: the weighted sum of the first eleven
    // digits is 125, with remainder 4 by 11, so the valid number ends in 4 and this one does not.
    tela->EditInscEstadual->setText("110.042.490.115");
    tela->Edit4->setText("SP");
    tela->Edit4Exit();
    EXPECT_EQ(msgs.texts(),
              QStringList{QStringLiteral("Inscrição Estadual Inválida para a UF informada. Deseja continuar assim mesmo?")});
    msgs.clear();
    // None of these may warn: the two words for an exempt customer, an empty box, and the valid
    // number with its dots.
    for (const char* ie : {"ISENTO", "ISENTA", "", "110.042.490.114"}) {
        tela->EditInscEstadual->setText(ie);
        tela->Edit4Exit();
    }
    // Too short for SP, but with the state empty there is no rule to measure it by, so the check
    // stays silent.
    tela->EditInscEstadual->setText("123");
    tela->Edit4->clear();
    tela->Edit4Exit();
    EXPECT_TRUE(msgs.shown.empty());

    // Typing a CPF empties the CNPJ and SUFRAMA boxes; typing a CNPJ empties the CPF.
    tela->MaskEdit2->setText("111");
    tela->MaskEdit2Change();
    EXPECT_TRUE(caixaVazia(tela->MaskEdit3->text()));
    EXPECT_TRUE(tela->Edit3->text().isEmpty());
    tela->MaskEdit3->setText("11");
    tela->MaskEdit3Change();
    EXPECT_TRUE(caixaVazia(tela->MaskEdit2->text()));
}

TEST_F(CadClientesTela, BotoesDeOutrasTelasPassamPelasFabricas)
{
    tela->MaskEdit3->clear();
    // A valid CPF is present on purpose: the button needs the CNPJ and must not accept the other
    // document in its place.
    tela->MaskEdit2->setText("529.982.247-25");
    tela->SpeedButton17Click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("É necessário preencher o campo de CNPJ!")});

    pagina(PgEndNotaFiscal);
    tela->NF.Municipio->clear();
    msgs.clear();
    tela->SpeedButton18Click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("É necessário preencher a UF e o município da nota fiscal!")});
    tela->NF.Municipio->setText("CAMPINAS");
    RegistrarTelasCadastroClientes();
    QString abertaMunicipio;
    // The lambda refers to a local variable that the responder would outlive, so it is cleared
    // again after the lookup. That also keeps later dialogs from overwriting the title.
    responder = [&abertaMunicipio](QDialog& d) { abertaMunicipio = d.windowTitle(); };
    msgs.clear();
    tela->SpeedButton18Click();
    // The lookup screen gets its starting point through this global, with state and municipality
    // joined by "|".
    EXPECT_EQ(UFMunicipioConsulta, "SP|CAMPINAS");
    EXPECT_EQ(abertaMunicipio, QStringLiteral("Consultar Código do Municipío"));
    EXPECT_TRUE(msgs.shown.empty());
    responder = nullptr;

    // The firm menu names the screen its option opens; both come from factories.
    QStringList abertas;
    telas::RegistrarFabrica("TMenuCadCliTovaldineForm1", [&abertas](QWidget* pai) {
        auto* d = new QDialog(pai);
        // The menu reports its choice through this property, and the value is the name under which
        // the next factory is looked up.
        d->setProperty("TelaEscolhida", "TCadClientesDetTovaldineForm1");
        abertas << "menu";
        return d;
    });
    telas::RegistrarFabrica("TCadClientesDetTovaldineForm1", [&abertas](QWidget* pai) {
        // The code is read at the moment of creation, which proves that the current customer was
        // already set when the detail screen was built.
        abertas << "detalhes " + QString::number(shell::CodClienteAtual);
        return new QDialog(pai);
    });
    msgs.clear();
    tela->SpeedButton19Click();
    EXPECT_EQ(abertas, (QStringList{"menu", "detalhes 10"}));
    EXPECT_TRUE(msgs.shown.empty());

    RegistrarTelasCadastroClientes();
    EXPECT_TRUE(telas::TemFabrica("TCadClientesForm1"));
    EXPECT_TRUE(telas::TemFabrica("TLocalizarClientesForm1"));
    EXPECT_TRUE(telas::TemFabrica("TCadClientesMenuImpForm1"));
    // The menu tree and the control panel create the register through its factory.
    std::unique_ptr<QWidget> criada(telas::Criar("TCadClientesForm1"));
    EXPECT_NE(dynamic_cast<TCadClientesForm1*>(criada.get()), nullptr);
}

// "ASSOCIAR" used to open the bonus rules for any user once the customer's flag was ticked.
TEST_F(CadClientesTela, AssociarPedeOFlagMarcadoEODireitoDaBonificacao)
{
    int abertas = 0;
    telas::RegistrarFabrica("TCadClientesBonificacoesForm1", [&abertas](QWidget* pai) {
        ++abertas;
        return new QDialog(pai);
    });
    // The button is enabled when both the flag and the right are present. The four rows are all
    // the combinations, so neither condition can be dropped unnoticed.
    const struct {
        bool marcado;
        bool direito;
        bool habilitado;
    } casos[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const auto& c : casos) {
        shell::ModulosUsuario = c.direito ? ModulosFlags : QStringList{"Cadastro de Clientes"};
        tela->CheckBox11->setChecked(c.marcado);
        // setChecked does not emit clicked, so the handler that recomputes the button has to be
        // called here.
        tela->CheckBox11Click();
        EXPECT_EQ(tela->SpeedButton20->isEnabled(), c.habilitado) << c.marcado << c.direito;
    }
    // Withdrawn after the button was enabled: the click asks again.
    shell::ModulosUsuario = ModulosFlags;
    tela->CheckBox11->setChecked(true);
    tela->CheckBox11Click();
    ASSERT_TRUE(tela->SpeedButton20->isEnabled());
    shell::ModulosUsuario = {"Cadastro de Clientes"};
    msgs.clear();
    // The button is still enabled from before, so the refusal can only come from the right being
    // checked again in the click itself.
    tela->SpeedButton20Click();
    EXPECT_EQ(msgs.texts(), QStringList{"Acesso negado!"});
    EXPECT_EQ(abertas, 0);
    shell::ModulosUsuario = ModulosFlags;
    tela->SpeedButton20Click();
    EXPECT_EQ(abertas, 1);
}

// Follows the order of the gates: the right comes first, then the period, and the detail screen
// last. Each failed gate must stop before the next one, which the counters show.
TEST_F(CadClientesTela, DetalhesPedemODireitoDeModuloEUmPeriodoQueExista)
{
    QStringList abertas;
    telas::RegistrarFabrica("TCadClientesInfComerciaisForm1", [&abertas](QWidget* pai) {
        // Reads the period form while the detail screen is being created, so the form must still
        // hold its two dates then. If it were gone, an empty entry would be recorded and the
        // comparison would fail.
        auto* p = qobject_cast<shell::TPeriodoForm1*>(shell::PeriodoForm1.data());
        abertas << (p ? p->Texto1() + "-" + p->Texto2() : QString());
        return new QDialog(pai);
    });
    QString de, ate;
    int periodos = 0;
    // de and ate are captured by reference, so each step below just assigns new dates and the same
    // responder types them in.
    responder = [&](QDialog& d) {
        if (auto* p = qobject_cast<shell::TPeriodoForm1*>(&d)) {
            ++periodos;
            p->MaskEdit1->setText(de);
            p->MaskEdit2->setText(ate);
        }
    };
    // Without the module right the period is not even asked.
    shell::ModulosUsuario = {"Cadastro de Clientes"};
    tela->SpeedButton9Click();
    EXPECT_EQ(msgs.texts(), QStringList{"Acesso negado!"});
    EXPECT_EQ(periodos, 0);

    shell::ModulosUsuario = {"Cadastro de Clientes Acordo Financeiro"};
    msgs.clear();
    // February has no 31st day. The period is asked for once, then ends in a single error, and no
    // screen opens.
    de = "31/02/2027";
    ate = "31/03/2027";
    tela->SpeedButton9Click();
    EXPECT_EQ(periodos, 1);
    // An ASSERT, because the next line reads the first message and must not run on an empty list.
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].kind, "error");
    EXPECT_TRUE(abertas.isEmpty());
    msgs.clear();
    de = "01/03/2027";
    tela->SpeedButton9Click();
    EXPECT_EQ(abertas, QStringList{"01/03/2027-31/03/2027"});
    EXPECT_TRUE(msgs.shown.empty());
}

// Moves to customer 20 through the search screen, then deletes it. The deletion has to act on the
// customer found and not on the one first loaded, and must leave the remaining customer on screen.
TEST_F(CadClientesTela, LocalizarMudaOClienteEExcluirMostraOQueFica)
{
    responder = [](QDialog& d) {
        if (auto* f = dynamic_cast<TLocalizarClientesForm1*>(&d)) {
            f->Edit1->setText("20");
            // Text set from code produces no key event, so the search is started by hand after
            // filling in the code.
            f->CampoKeyUp(f->Edit1);
        }
    };
    tela->SpeedButton5Click();
    EXPECT_EQ(tela->EditNome->text(), "JOAO DA SILVA");
    // The query is shared through shell::MD, so the search must leave it closed for the next
    // screen that uses it.
    EXPECT_FALSE(shell::MD->Query1->Active());

    msgs.confirmations = {true};
    msgs.clear();
    tela->SpeedButton4Click();
    EXPECT_EQ(msgs.shown.at(0).text, QStringLiteral("Confirma a Exclusão do Registro?\n\n20 - JOAO DA SILVA"));
    EXPECT_EQ(valores("SELECT CODCLIENTE FROM CadClientes"), QStringList{"10"});
    EXPECT_EQ(tela->EditNome->text(), "PADARIA BOA LTDA");
    EXPECT_EQ(auditorias("EXCLUSÃO - CLIENTE JOAO DA SILVA"), 1);
}

namespace {

// Text typed into a box as a person types it (validator, length and case conventions apply).
void digitar(QLineEdit* caixa, const QString& texto)
{
    caixa->setFocus();
    caixa->selectAll();
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, texto);
    QApplication::sendEvent(caixa, &tecla);
}

} // namespace

// Ties the length of each box to the width of its column, so that text too long is stopped while
// typing and not when it is stored.
TEST_F(CadClientesTela, CaixasAceitamNoMaximoALarguraDaColuna)
{
    // The widths of the register's columns; the invoice street holds 50, the delivery street 54.
    const struct {
        const char* caixa;
        QLineEdit* e;
        int largura;
    } casos[] = {
        {"Nome", tela->EditNome, 54}, {"Fantasia", tela->EditFantasia, 40},
        {"Insc. Estadual", tela->EditInscEstadual, 16}, {"Insc. Suframa", tela->Edit3, 12},
        {"Insc. Municipal", tela->EditInscMunicipal, 12}, {"Status", tela->ComboBox1->lineEdit(), 24},
        {"UF NF", tela->NF.UF, 2}, {"Endereço NF", tela->NF.Endereco, 50}, {"Número NF", tela->NF.Numero, 8},
        {"Complemento NF", tela->NF.Complemento, 24}, {"Bairro NF", tela->NF.Bairro, 24},
        {"Município NF", tela->NF.Municipio, 24}, {"DDD (1) NF", tela->NF.DDD1, 5},
        {"Telefone (1) NF", tela->NF.Fone1, 10}, {"Ramal (1) NF", tela->NF.Ramal1, 5},
        {"Fax NF", tela->NF.Fax, 10}, {"UF Entrega", tela->Ent.UF, 2}, {"Endereço Entrega", tela->Ent.Endereco, 54},
        {"Número Entrega", tela->Ent.Numero, 8}, {"Bairro Entrega", tela->Ent.Bairro, 24},
        {"Ramal Fax Entrega", tela->Ent.RamalFax, 5}, {"Contato", tela->EditContato, 54},
        {"Setor", tela->EditSetor, 54}, {"DDD Contato", tela->EditDDDContato, 8},
        {"Telefone Contato", tela->EditFoneContato, 16}, {"Ramal Contato", tela->EditRamalContato, 8},
        {"E-mail", tela->EditEmail, 120}, {"Banco", tela->EditBanco, 54}, {"Nº Banco", tela->EditNumBanco, 16},
        {"Agência", tela->EditAgencia, 16}, {"Conta", tela->EditConta, 16},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caixa);
        EXPECT_EQ(k.e->maxLength(), k.largura);
        // Types three characters more than fit: for the state, five sevens of which two remain.
        // Digits are used so that a box restricted to numbers would take them as well.
        digitar(k.e, QString(k.largura + 3, QLatin1Char('7')));
        EXPECT_EQ(k.e->text().size(), k.largura);
    }
    // The postal codes count their digits only: eight, with the hyphen typed.
    for (QLineEdit* cep : {tela->NF.Cep, tela->Ent.Cep}) {
        // With the hyphen the code has nine characters but eight digits. A plain limit of eight
        // would cut it to "13020-00", and a ninth digit has to be refused even though the hyphen
        // is there.
        digitar(cep, "13020-000");
        EXPECT_EQ(cep->text(), "13020-000");
        digitar(cep, "13020-0001");
        EXPECT_NE(cep->text(), "13020-0001");
    }
}

TEST_F(CadClientesTela, CepDeEntregaComHifenGravadoSoComDigitos_CorrecaoDaTruncagem)
{
    pagina(PgEndEntrega);
    // The box keeps the hyphen as typed, and it is the save that drops it: "13020-000" is stored
    // as 13020000, in the same eight-digit form as the seed.
    digitar(tela->Ent.Cep, "13020-000");
    digitar(tela->Ent.Endereco, "RUA DO CEP");
    tela->SpeedButton2Click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Gravação realizada com sucesso!")});
    EXPECT_EQ(valores("SELECT CEP, ENDERECO FROM CadClientesEnt WHERE CODCLIENTE = 10"),
              QStringList{"13020000|RUA DO CEP"});
}

// Typing rather than setting the text matters here, because the change to capitals happens on
// input. The save then sees INATIVO and takes the inactivation path.
TEST_F(CadClientesTela, StatusDigitadoEmMinusculasViraInativoComMotivoEData)
{
    digitar(tela->ComboBox1->lineEdit(), "inativo");
    EXPECT_EQ(tela->ComboBox1->currentText(), "INATIVO");
    tela->SpeedButton2Click();
    // The inactivation reason is asked, the status stored in upper case with its date.
    EXPECT_EQ(perguntas, QStringList{"inativacao"});
    EXPECT_EQ(valores("SELECT STATUS FROM CadClientesStatus WHERE CODCLIENTE = 10"), QStringList{"INATIVO"});
    EXPECT_EQ(valores("SELECT DTINATIVO FROM CadClientesStatusDT WHERE CODCLIENTE = 10"), QStringList{hoje()});
    // Sorted newest first, so the first value is the line this save added and the seeded one
    // follows it.
    EXPECT_EQ(valores("SELECT HISTORICO FROM CadClientesHistorico WHERE CODCLIENTE = 10 ORDER BY IDPK DESC").value(0),
              "INATIVADO POR: MARIA   |   JOSE   |   EM " + hoje());
    EXPECT_EQ(tela->LabelInativoDesde->text(), "Inativo desde: " + hoje());
}

TEST_F(CadClientesTela, StatusGravadoEmMinusculasContaComoInativo)
{
    // A status stored as typed before ("inativo") is inactive: its date stays on show.
    executar(principal(), "UPDATE CadClientesStatus SET STATUS = 'inativo' WHERE CODCLIENTE = 20");
    tela->SpeedButton6Click();
    // An ASSERT, so that the checks below do not run against customer 10 if the move failed.
    ASSERT_EQ(tela->EditNome->text(), "JOAO DA SILVA");
    EXPECT_EQ(valores("SELECT DTINATIVO FROM CadClientesStatusDT WHERE CODCLIENTE = 20"), QStringList{"01/02/2026"});
    EXPECT_EQ(tela->LabelInativoDesde->text(), "Inativo desde: 01/02/2026");
}
