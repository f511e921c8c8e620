// The firm's details of a customer: the detail row, the visit days and the
// customer's place in a seller's delivery-list table, over embedded main and
// delivery-list databases, driven through the screen and its data class.
#include "TovaldineFixture.h"
#include "customers/CadClientesDetTovaldine.h"
#include "customers/DetalhamentoCliente.h"
#include "customers/ListaEntregaVendedor.h"

#include "db/DatasetModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

using namespace orlavo;
using namespace orlavo::clientes;

namespace {

// Audit rows carry this legal name, while the delivery list receives the trade name PAO BOM for
// the same customer.
const QString Nome = "PADARIA BOA VISTA LTDA";

// The screen is open for customer 7 over two databases: principal, the main one, and lista, the
// delivery list. Tests fill the boxes, call the click methods directly, and then compare the
// messages in msgs, the rows of both databases and the audit rows.
class Detalhamento : public test::TovaldineFixture {
protected:
    void SetUp() override
    {
        TovaldineFixture::SetUp();
        abrirTela();
    }
    void TearDown() override
    {
        // The screen was given raw pointers to both databases, so it has to go before the base
        // fixture takes them down.
        tela.reset();
        TovaldineFixture::TearDown();
    }
    // Called again by tests that change the database behind the screen, or that want to see what
    // was really stored: the new screen fills its boxes from the tables and not from what was
    // typed before.
    void abrirTela()
    {
        tela = std::make_unique<TCadClientesDetTovaldineForm1>(7, nullptr, principal.get(), lista.get());
        tela->FormShow();
    }
    // Fills every box of the detail row except the payment method, which each test picks or leaves
    // out. Nothing is stored until SpeedButton1Click.
    void preencher()
    {
        tela->ComboBox1->setEditText("JOAO ROTA");
        tela->Edit1->setText("AO LADO DA IGREJA");
        tela->Edit2->setText("SR. JOSE");
        tela->Memo1->setPlainText("ENTREGAR CEDO");
        tela->ComboBox2->setEditText("REPRES SUL");
        tela->ComboBox3->setEditText("CLARA");
        tela->Edit4->setText("3");
    }
    // Stores a detail row through the screen, since visit days are accepted only once it exists.
    // The success message and the audit row of that save are then wiped, so later expectations see
    // only what the test itself causes.
    void comDetalhe()
    {
        preencher();
        tela->SpeedButton1Click();
        msgs.clear();
        executar("DELETE FROM TabOpSistema");
    }
    // findText returns -1 for a day that is not in the box, which would leave it without a
    // selection. The order is passed as typed, so an empty text can be tried as well.
    void incluirDia(const QString& dia, const QString& ordem)
    {
        tela->ComboBox4->setCurrentIndex(tela->ComboBox4->findText(dia));
        tela->Edit5->setText(ordem);
        tela->SpeedButton3Click();
    }

    std::unique_ptr<TCadClientesDetTovaldineForm1> tela;
};

// Reads the drop-down entries only. A text that stands in the edit line without being an entry
// does not appear here, which is what the inactive seller's test relies on.
QStringList itens(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

} // namespace

TEST_F(Detalhamento, WithoutADetailRowEveryBoxIsEmptyAndTheListsHoldTheActiveNames)
{
    EXPECT_TRUE(tela->Edit1->text().isEmpty());
    EXPECT_TRUE(tela->ComboBox1->currentText().isEmpty());
    EXPECT_EQ(tela->DBLookupComboBox1->currentIndex(), -1);
    // The register also has PEDRO ANTIGO, who is inactive and therefore not offered.
    EXPECT_EQ(itens(tela->ComboBox1), QStringList({"ANA CENTRO", "JOAO ROTA"}));
    EXPECT_EQ(itens(tela->ComboBox2), QStringList({"REPRES SUL"}));
    EXPECT_EQ(itens(tela->ComboBox3), QStringList({"CLARA"}));
    EXPECT_EQ(itens(tela->DBLookupComboBox1), QStringList({"BOLETO 28", "DINHEIRO"}));
    EXPECT_EQ(itens(tela->ComboBox4), QStringList({"SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA",
                                                   "SEXTA-FEIRA", "SÁBADO", "DOMINGO"}));
}

TEST_F(Detalhamento, VisitDaysAndTheBottomDeleteDoNothingBeforeTheDetailRowExists)
{
    incluirDia("SEGUNDA-FEIRA", "2");
    // A "yes" is queued in case the question is asked. The empty message list below shows that the
    // delete stops before asking, so the answer is never used.
    msgs.confirmations = {true};
    tela->SpeedButton2Click();
    EXPECT_TRUE(linhas("SELECT * FROM CadClientesDetDiaVisitaTV").isEmpty());
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(Detalhamento, GravarInsertsTheRowWithThePaymentMethodByNameAndKeyAndAudits)
{
    preencher();
    tela->DBLookupComboBox1->setCurrentIndex(tela->DBLookupComboBox1->findText("BOLETO 28"));
    tela->SpeedButton1Click();
    EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8("Gravação realizada com sucesso!")});
    // The chosen payment method is stored twice, as the text BOLETO 28 in FORMAPAGTO and as its
    // key 4 in IDFORMAPAGTO. Both columns must describe the same method.
    EXPECT_EQ(linhas("SELECT CODCLIENTE, PONTOREF, VENDEDOR, CONTATO, FORMAPAGTO, OBSERVACOES, REPRESENTANTE, QTDEPARCELAS, "
                     "IDFORMAPAGTO, ATENDENTE FROM CadClientesDetTovaldine"),
              QStringList{"7|AO LADO DA IGREJA|JOAO ROTA|SR. JOSE|BOLETO 28|ENTREGAR CEDO|REPRES SUL|3|4|CLARA"});
    EXPECT_EQ(auditoria(), QStringList{"DETALHAMENTO|CADASTROU DETALHAMENTO - CLIENTE " + Nome + "|MARIA"});
}

TEST_F(Detalhamento, GravarWithoutAChosenMethodKeepsTheStoredOneAndAuditsTheChange)
{
    preencher();
    tela->DBLookupComboBox1->setCurrentIndex(tela->DBLookupComboBox1->findText("DINHEIRO"));
    tela->SpeedButton1Click();
    // Opening the screen again makes the next checks read the stored row instead of the boxes that
    // were just filled.
    abrirTela();
    EXPECT_EQ(tela->DBLookupComboBox1->currentText(), "DINHEIRO");
    EXPECT_EQ(tela->ComboBox1->currentText(), "JOAO ROTA");
    EXPECT_EQ(tela->Memo1->toPlainText(), "ENTREGAR CEDO");
    // With no method selected the save must leave both payment columns as they were, DINHEIRO and
    // 3, rather than write nulls. As the row already exists, the audit says ALTEROU and not
    // CADASTROU.
    tela->DBLookupComboBox1->setCurrentIndex(-1);
    tela->Edit2->setText("DONA ROSA");
    tela->SpeedButton1Click();
    EXPECT_EQ(linhas("SELECT CONTATO, FORMAPAGTO, IDFORMAPAGTO FROM CadClientesDetTovaldine"),
              QStringList{"DONA ROSA|DINHEIRO|3"});
    EXPECT_EQ(auditoria().last(), "DETALHAMENTO|ALTEROU DETALHAMENTO - CLIENTE " + Nome + "|MARIA");
}

TEST_F(Detalhamento, InstallmentsThatAreNotAWholeNumberAreRefusedAndNothingIsStored)
{
    preencher();
    // A leading digit is not enough; the whole text has to be a number. The check comes before any
    // write, so neither the row nor its audit exists afterwards.
    tela->Edit4->setText("3A");
    tela->SpeedButton1Click();
    EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8("'3A' não é um valor inteiro válido")});
    EXPECT_TRUE(linhas("SELECT * FROM CadClientesDetTovaldine").isEmpty());
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(Detalhamento, AStoredSellerThatBecameInactiveStillShowsInTheBox)
{
    // The row is written directly, because the seller is no longer among the entries the screen
    // offers.
    executar("INSERT INTO CadClientesDetTovaldine (CODCLIENTE, VENDEDOR) VALUES (7, 'PEDRO ANTIGO')");
    abrirTela();
    EXPECT_EQ(tela->ComboBox1->currentText(), "PEDRO ANTIGO");
    EXPECT_FALSE(itens(tela->ComboBox1).contains("PEDRO ANTIGO"));
}

TEST_F(Detalhamento, VisitDaysAreAddedWithTheirOrderAndOneIsDeletedUnderTheCursor)
{
    comDetalhe();
    incluirDia("SEGUNDA-FEIRA", "4");
    // An empty order is stored as null, not as zero. The same weekday may also be entered twice,
    // as the third call shows.
    incluirDia("SÁBADO", "");
    incluirDia("SEGUNDA-FEIRA", "9");
    EXPECT_TRUE(tela->Edit5->text().isEmpty());
    EXPECT_EQ(tela->ComboBox4->currentIndex(), -1);
    EXPECT_EQ(linhas("SELECT CODCLIENTE, DIAVISITA, ORDEMENTREGA FROM CadClientesDetDiaVisitaTV ORDER BY IDPK"),
              QStringList({"7|SEGUNDA-FEIRA|4", QString::fromUtf8("7|SÁBADO|<null>"), "7|SEGUNDA-FEIRA|9"}));

    auto* modelo = qobject_cast<db::DatasetModel*>(tela->DBGrid1->model());
    // The model is used through this pointer from here on, so a failed cast has to end the test.
    ASSERT_TRUE(modelo);
    EXPECT_EQ(modelo->headerData(0, Qt::Horizontal).toString(), "Dia da Visita");
    EXPECT_EQ(modelo->headerData(1, Qt::Horizontal).toString(), "Ordem Entrega");
    // Rows count from 0, so this puts the cursor on SÁBADO. The delete acts on that row alone and
    // both SEGUNDA-FEIRA rows stay, with orders 4 and 9.
    modelo->setCurrentRow(1);
    msgs.confirmations = {true};
    tela->SpeedButton4Click();
    EXPECT_EQ(msgs.shown.back().kind, "confirm");
    EXPECT_EQ(msgs.shown.back().text, QString::fromUtf8("Confirma a Exclusão do dia da visita?"));
    EXPECT_EQ(linhas("SELECT DIAVISITA, ORDEMENTREGA FROM CadClientesDetDiaVisitaTV ORDER BY IDPK"),
              QStringList({"SEGUNDA-FEIRA|4", "SEGUNDA-FEIRA|9"}));
    // One audit row for each day added and one for the day deleted, all naming the day. Deleting
    // the whole detail row, in contrast, writes a single row for the visit days without naming
    // them.
    EXPECT_EQ(auditoria(),
              QStringList({"DIA VISITA|CADASTROU DIA VISITA - CLIENTE " + Nome + " - DIA VISITA SEGUNDA-FEIRA|MARIA",
                           QString::fromUtf8("DIA VISITA|CADASTROU DIA VISITA - CLIENTE ") + Nome
                               + QString::fromUtf8(" - DIA VISITA SÁBADO|MARIA"),
                           "DIA VISITA|CADASTROU DIA VISITA - CLIENTE " + Nome + " - DIA VISITA SEGUNDA-FEIRA|MARIA",
                           QString::fromUtf8("DIA VISITA|EXCLUIU DIA VISITA - CLIENTE ") + Nome
                               + QString::fromUtf8(" - DIA VISITA SÁBADO|MARIA")}));
}

TEST_F(Detalhamento, TheDeliveryOrderIsEditedInTheGrid)
{
    comDetalhe();
    incluirDia("QUARTA-FEIRA", "1");
    auto* modelo = qobject_cast<db::DatasetModel*>(tela->DBGrid1->model());
    // Column 0, the day, is read-only. Column 1, the order, accepts an edit, and setData alone
    // brings it to the database without a save button.
    EXPECT_FALSE(modelo->flags(modelo->index(0, 0)) & Qt::ItemIsEditable);
    ASSERT_TRUE(modelo->setData(modelo->index(0, 1), 6));
    EXPECT_EQ(linhas("SELECT ORDEMENTREGA FROM CadClientesDetDiaVisitaTV"), QStringList{"6"});
}

TEST_F(Detalhamento, DeletingTheDetailRowDeletesEveryVisitDayAfterConfirmation)
{
    comDetalhe();
    incluirDia("SEGUNDA-FEIRA", "1");
    incluirDia("SEXTA-FEIRA", "2");
    // A visit day of customer 8 serves as the control: the table holds three rows before the
    // delete and must keep exactly this one after it.
    executar("INSERT INTO CadClientesDetDiaVisitaTV (CODCLIENTE, DIAVISITA) VALUES (8, 'DOMINGO')");
    // Removes the audit rows that the two added days have just written, so the comparison below
    // holds only the deletions.
    executar("DELETE FROM TabOpSistema");
    // The first click is answered with "no", and all three visit days must still be there before
    // the second click is answered with "yes".
    msgs.confirmations = {false};
    tela->SpeedButton2Click();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CadClientesDetDiaVisitaTV"), QStringList{"3"});
    msgs.confirmations = {true};
    tela->SpeedButton2Click();
    EXPECT_EQ(msgs.shown.back().text, QString::fromUtf8("Confirma a Exclusão do Registro?"));
    EXPECT_EQ(linhas("SELECT CODCLIENTE FROM CadClientesDetDiaVisitaTV"), QStringList{"8"});
    EXPECT_TRUE(linhas("SELECT * FROM CadClientesDetTovaldine").isEmpty());
    // The audit order is part of the expectation: the visit days first, then the detail row.
    EXPECT_EQ(auditoria(), QStringList({"DIA VISITA|EXCLUIU DIA VISITA - CLIENTE " + Nome + "|MARIA",
                                        "DETALHAMENTO|EXCLUIU DETALHAMENTO - CLIENTE " + Nome + "|MARIA"}));
    EXPECT_TRUE(tela->Edit1->text().isEmpty());   // shown again, empty
}

TEST_F(Detalhamento, AFailedDeleteOfTheDetailRowKeepsTheVisitDaysAndWritesNoAudit)
{
    comDetalhe();
    incluirDia("SEGUNDA-FEIRA", "1");
    executar("DELETE FROM TabOpSistema");
    // The database itself refuses the delete of the detail row. The visit day must still be there
    // afterwards, so both deletions stand or fall together, and no audit row may tell of a
    // deletion that did not last.
    falharEm("CadClientesDetTovaldine", "BEFORE DELETE");
    msgs.confirmations = {true};
    tela->SpeedButton2Click();
    EXPECT_EQ(msgs.shown.back().kind, "error");
    EXPECT_EQ(linhas("SELECT DIAVISITA FROM CadClientesDetDiaVisitaTV"), QStringList{"SEGUNDA-FEIRA"});
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CadClientesDetTovaldine"), QStringList{"1"});
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(Detalhamento, TheSellersTableNameComesOnlyFromAValidCode)
{
    // A table name cannot be bound as a query parameter, so it is built into the SQL text from the
    // seller's code: 12 gives CADCLIENTESENT12. Zero and negative codes throw instead of yielding
    // a name.
    EXPECT_EQ(TabelaListaEntrega(12), "CADCLIENTESENT12");
    EXPECT_THROW(TabelaListaEntrega(0), std::exception);
    EXPECT_THROW(TabelaListaEntrega(-3), std::exception);
}

TEST_F(Detalhamento, SendingToASellerWithoutATableCreatesItWithTheTwentyColumnsAndInsertsTheCustomer)
{
    // JOAO ROTA has code 12, which decides the table. Only the name in the box is needed: no
    // detail row has been stored for the customer at this point.
    tela->ComboBox1->setEditText("JOAO ROTA");
    tela->SpeedButton5Click();
    EXPECT_EQ(msgs.texts(), QStringList{"Cliente enviado com sucesso!"});
    // Firebird pads the names in its system tables with blanks, hence the TRIM. Sorting by
    // position also fixes the column order, which the SELECT * below depends on.
    EXPECT_EQ(listaLinhas("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADCLIENTESENT12' "
                          "ORDER BY RDB$FIELD_POSITION")
                  .join(','),
              "NUMEROCLI,NOME,CPF_CNPJ,UF,CEP,ENDERECO,NUMERO,COMPLEMENTO,BAIRRO,CIDADE,CODMUNICIPIO,DDD1,FONE1,RAMAL1,"
              "DDD2,FONE2,RAMAL2,DDDFAX,FAX,RAMALFAX");
    // The second extension and the fax extension come out as empty texts; a null would be printed
    // as <null>.
    EXPECT_EQ(listaLinhas("SELECT * FROM CADCLIENTESENT12"),
              QStringList{"7|PAO BOM|12.345.678/0001-90|SP|01234567|RUA DAS FLORES|120|FUNDOS|CENTRO|CAMPINAS|3509502|"
                          "19|32221111|12|19|32222222||19|32223333|"});
    // The main database is only read.
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(Detalhamento, TheCreatedTableHasTheTypesOfTheDeliveryList)
{
    // The send button is not used here, so the test connects to the delivery list itself before
    // running the command.
    lista->Connect();
    executarEm(*lista, ComandoCriarTabelaListaEntrega(15));
    // Positions count from 0 and pick four of the twenty columns: two numbers and two texts. A
    // null character length belongs to a column that is not text, while NOME holds 54 characters
    // and FONE1 holds 10.
    EXPECT_EQ(listaLinhas("SELECT TRIM(f.RDB$FIELD_NAME), f2.RDB$FIELD_TYPE, f2.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS f "
                          "JOIN RDB$FIELDS f2 ON f2.RDB$FIELD_NAME = f.RDB$FIELD_SOURCE WHERE f.RDB$RELATION_NAME = "
                          "'CADCLIENTESENT15' AND f.RDB$FIELD_POSITION IN (0, 1, 10, 12) ORDER BY f.RDB$FIELD_POSITION"),
              QStringList({"NUMEROCLI|8|<null>", "NOME|14|54", "CODMUNICIPIO|8|<null>", "FONE1|14|10"}));
}

TEST_F(Detalhamento, ResendingRefreshesEverySentColumnNotOnlyTheName)
{
    lista->Connect();
    executarEm(*lista, ComandoCriarTabelaListaEntrega(12));
    // Customer 7 is already in the table with old values in three columns and nulls in the rest.
    // Sending has to overwrite the old ones and also fill NUMERO and FAX, without adding a second
    // row.
    executarEm(*lista, "INSERT INTO CADCLIENTESENT12 (NUMEROCLI, NOME, ENDERECO, FONE1) VALUES (7, 'VELHO', 'RUA ANTIGA', '1111')");
    // Another customer of the same seller, whose nulls must come through the resend unchanged.
    executarEm(*lista, "INSERT INTO CADCLIENTESENT12 (NUMEROCLI, NOME) VALUES (9, 'OUTRO')");
    tela->ComboBox1->setEditText("JOAO ROTA");
    tela->SpeedButton5Click();
    EXPECT_EQ(msgs.texts(), QStringList{"Cliente enviado com sucesso!"});
    EXPECT_EQ(listaLinhas("SELECT NUMEROCLI, NOME, ENDERECO, NUMERO, FONE1, FAX FROM CADCLIENTESENT12 ORDER BY NUMEROCLI"),
              QStringList({"7|PAO BOM|RUA DAS FLORES|120|32221111|32223333", "9|OUTRO|<null>|<null>|<null>|<null>"}));
}

TEST_F(Detalhamento, RemovingDeletesOnlyThatCustomerFromTheSellersTable)
{
    lista->Connect();
    executarEm(*lista, ComandoCriarTabelaListaEntrega(15));
    executarEm(*lista, "INSERT INTO CADCLIENTESENT15 (NUMEROCLI, NOME) VALUES (7, 'PAO BOM')");
    executarEm(*lista, "INSERT INTO CADCLIENTESENT15 (NUMEROCLI, NOME) VALUES (8, 'OUTRO')");
    // ANA CENTRO has code 15, so the removal works on CADCLIENTESENT15, where customer 8 has to
    // remain.
    tela->ComboBox1->setEditText("ANA CENTRO");
    tela->SpeedButton6Click();
    EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8("Cliente excluído com sucesso!")});
    EXPECT_EQ(listaLinhas("SELECT NUMEROCLI FROM CADCLIENTESENT15"), QStringList{"8"});
}

TEST_F(Detalhamento, RemovingFromASellerWithoutATableReportsSuccessAndCreatesNothing)
{
    tela->ComboBox1->setEditText("ANA CENTRO");
    // Without a table the customer is not in the list anyway, so the removal counts as done. It
    // must not create the table just to delete from it.
    tela->SpeedButton6Click();
    EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8("Cliente excluído com sucesso!")});
    EXPECT_FALSE(lista->TableExists("CADCLIENTESENT15"));
}

TEST_F(Detalhamento, AnEmptyUnknownOrInactiveSellerIsRefusedAndNothingIsSent)
{
    // An empty box, the beginning of a valid name and an inactive seller's full name are all
    // refused. Both buttons make the same check, so each case gives the message twice.
    for (const QString& vendedor : {QString(), QString("JOAO"), QString("PEDRO ANTIGO")}) {
        msgs.clear();
        tela->ComboBox1->setEditText(vendedor);
        tela->SpeedButton5Click();
        tela->SpeedButton6Click();
        EXPECT_EQ(msgs.texts(), QStringList({QString::fromUtf8("É necessário selecionar 1 vendedor!"),
                                             QString::fromUtf8("É necessário selecionar 1 vendedor!")}))
            << vendedor.toStdString();
    }
    // The seller is checked before the delivery list is opened, so three cases with two clicks
    // each leave it unconnected.
    EXPECT_FALSE(lista->Connected());
}

TEST_F(Detalhamento, AnUnreachableDeliveryListShowsTheErrorAndLeavesTheMainDatabaseAlone)
{
    // The path is changed before the first send, because the connection is opened only when a
    // button needs it.
    lista->Params().Database = TempPath("nao-existe.fdb");
    tela->ComboBox1->setEditText("JOAO ROTA");
    tela->SpeedButton5Click();
    // Exactly one message, the error: no success message may follow a failed connection. The size
    // is asserted because the next line reads element 0.
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].kind, "error");
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(Detalhamento, ThePaymentMethodRegisterNeedsItsModule)
{
    // With no modules left the user lacks the right to this register, and the refusal is the only
    // thing shown.
    shell::ModulosUsuario.clear();
    tela->FormadePagamento1Click();
    EXPECT_EQ(msgs.texts(), QStringList{"Acesso negado!"});
}

TEST_F(Detalhamento, AFailedStoreOfTheDetailRowOrAVisitDayLeavesNoAuditRow)
{
    // The failure is forced twice, first on the insert of the detail row and then on that of a
    // visit day. In both cases the error is shown and no audit row is written.
    falharEm("CadClientesDetTovaldine", "BEFORE INSERT");
    preencher();
    tela->SpeedButton1Click();
    EXPECT_EQ(msgs.shown.back().kind, "error");
    EXPECT_TRUE(auditoria().isEmpty());
    EXPECT_TRUE(linhas("SELECT * FROM CadClientesDetTovaldine").isEmpty());

    // The first trigger is switched off so that the detail row can be inserted by hand; without
    // that row a visit day would be ignored and its trigger never reached.
    principal->ExecuteDirect("ALTER TRIGGER T_TESTE INACTIVE");
    executar("INSERT INTO CadClientesDetTovaldine (CODCLIENTE) VALUES (7)");
    // The second trigger needs a name of its own because T_TESTE still exists, only inactive. The
    // exception E_TESTE is used again.
    principal->ExecuteDirect("CREATE TRIGGER T_TESTE2 FOR CadClientesDetDiaVisitaTV ACTIVE BEFORE INSERT AS BEGIN "
                             "EXCEPTION E_TESTE; END");
    // The detail row was inserted behind the open screen, so the screen is built again to pick it
    // up.
    abrirTela();
    msgs.clear();
    incluirDia("DOMINGO", "1");
    EXPECT_EQ(msgs.shown.back().kind, "error");
    EXPECT_TRUE(auditoria().isEmpty());
}
