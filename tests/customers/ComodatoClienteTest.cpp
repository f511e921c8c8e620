// Equipment loans of a customer: registering and numbering loans, the
// selected-row delete, the observation row, the contract text (generated at
// 84 columns, stored) and its printout in two copies as character grids, and
// the NF-e PDF view from Vesk's data folder.
#include "platform/Regional.h"
#include "TovaldineFixture.h"
#include "customers/CadClientesComodTovaldine.h"
#include "customers/ComodatoCliente.h"
#include "customers/ContratoComodato.h"

#include "db/DatasetModel.h"
#include "platform/SafeFileName.h"
#include "platform/ui/TextReport.h"
#include "support/LayoutImpressao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

using namespace orlavo;
using namespace orlavo::clientes;

namespace {

// Must equal the name customer 7 is registered under: audit rows, the contract heading and the
// printed signature are compared with it. At 22 characters it is centred from column 31 of the
// 84-column page, so another length moves that expected column too.
const QString Nome = "PADARIA BOA VISTA LTDA";
// Handed to Registrar and Imprimir as the current date, so that stored creation dates and printed
// dates do not depend on the clock. It shows up as 10/03/2026 in the expected texts.
const QDate Hoje(2026, 3, 10);

// Fixture around one open ComodatoCliente for customer 7. A test writes through dados, then reads
// the tables back with plain SQL through linhas, numeros and auditoria, so a stale dataset cannot
// hide a wrong row. Messages and confirmations go through msgs, and previews are collected in
// relatorios.
class Comodato : public test::TovaldineFixture {
protected:
    // The rows and settings go in before dados is created and opened, so that Abrir already finds
    // them.
    void SetUp() override
    {
        TovaldineFixture::SetUp();
        // The one product in the catalogue unless a test adds another. Loans need not name a
        // catalogued product: several tests register ESTUFA, which has no row here.
        executar("INSERT INTO CadProdComodTovaldine (PRODUTO, CONSUMOSEM) VALUES ('FORNO WICTORY', 300)");
        // A delivery address that differs in street, number and district from the RUA DAS FLORES
        // address the contract also quotes. The contract test can thus tell which address went
        // into which clause.
        executar("INSERT INTO CadClientesEnt (CODCLIENTE, ENDERECO, NUMERO, CEP, BAIRRO, CIDADE, UF, DDD1, FONE1) VALUES "
                 "(7, 'RUA DO COMERCIO', '55', '13010000', 'CAMBUI', 'CAMPINAS', 'SP', '19', '33334444')");
        // Read back by LerDadosFirmaContrato. The accent in SÃO PAULO is deliberate test data: the
        // printout is expected to show SAO PAULO, while the generated contract text keeps its
        // accents.
        configuracao(QString::fromUtf8("[Comodato]\r\nRazaoSocial=TOVALDINE ALIMENTOS LTDA\r\n"
                                       "Sede=Empresa com sede na Rua A, 1.\r\nRazaoAbreviada=TOVALDINE\r\n"
                                       "CNPJ=11.111.111/0001-11\r\nInscEstadual=123.456\r\nLocalidade=SÃO PAULO\r\n"));
        dados = std::make_unique<ComodatoCliente>(*principal, 7);
        dados->Abrir();
    }
    void TearDown() override
    {
        // dados works on the connection behind principal, so it is released before the base class
        // tears its own state down.
        dados.reset();
        TovaldineFixture::TearDown();
    }
    // A valid entry that tests then change in one or two boxes. The three dates stand for the ways
    // an empty date box can arrive: mask with blanks, bare separators and empty text. All three
    // are expected to be stored as null. The value uses the dot for thousands, so 4.500,00 means
    // 4500.
    EntradaComodato entrada(const QString& produto = "FORNO WICTORY")
    {
        EntradaComodato e;
        e.quantidade = "1";
        e.produto = produto;
        e.marca = "WICTORY";
        e.voltagem = "220V";
        e.valor = "4.500,00";
        e.dtEntregaConsig = "  /  /    ";
        e.dtDevolucaoConsig = "//";
        e.dtRetornoComodato = "";
        return e;
    }
    // Loan numbers of customer 7 in ascending order, as text. Loans of other customers are left
    // out, so tests that add some must query the table themselves.
    QStringList numeros()
    {
        return linhas("SELECT NUMLANCAMENTO FROM CadClientesComodTovaldine WHERE CODCLIENTE = 7 ORDER BY NUMLANCAMENTO");
    }
    // Moves the cursor of the open loan dataset, which is what ExcluirSelecionado and VisualizarNF
    // act on. A failed ASSERT here leaves just this helper, not the calling test, which would go
    // on with the old row selected.
    void selecionar(int numero)
    {
        ASSERT_TRUE(dados->Comodatos().Locate("NUMLANCAMENTO", {db::Value(numero)}));
    }
    // A line of the page grid: texts placed at their 1-based columns.
    static QString linhaGrade(std::initializer_list<std::pair<int, QString>> textos)
    {
        QString l;
        for (const auto& [coluna, texto] : textos) {
            // Pads just far enough for the text to fit, so the line ends with its last text and
            // has no trailing blanks. With {1, "1"} and {5, "|"} the line is first "1", then grows
            // to five characters and becomes "1   |".
            if (l.size() < coluna - 1 + texto.size()) l = l.leftJustified(coluna - 1 + int(texto.size()), ' ');
            // Overwrites instead of inserting, so texts already placed keep their columns. The
            // position is 0-based, hence the minus one.
            l.replace(coluna - 1, texto.size(), texto);
        }
        return l;
    }

    // Created anew for each test in SetUp; its dataset cursor is therefore not carried from one
    // test to the next.
    std::unique_ptr<ComodatoCliente> dados;
};

} // namespace

TEST(QuebrarTextoMemo, CutsAtTheLastBlankUpToTheWidthAndAppendsAfterTheExistingLines)
{
    struct Caso { QString texto; QStringList esperado; };
    // All cases use width 10. In " abcdefghijk" the first ten characters hold the ignored leading
    // blank and a to i, which leaves "abcdefghi" after trimming and "jk" for the next line.
    const std::vector<Caso> casos = {
        {"abc", {"abc"}},
        {"abcdefghij", {"abcdefghij"}},                       // exactly the width
        {"aaaa bbbb cccc", {"aaaa bbbb", "cccc"}},            // blank at the width
        {"aaa bbbbbbbb cc", {"aaa", "bbbbbbbb", "cc"}},       // last blank before the width
        {"abcdefghijkl", {"abcdefghij", "kl"}},               // no blank: cut at the width
        {" abcdefghijk", {"abcdefghi", "jk"}},                // a blank at position 1 does not count
        {"aaaa   bbbbbbbb", {"aaaa", "bbbbbbbb"}},            // the rest is trimmed
    };
    for (const auto& c : casos) {
        // The list starts with a line of its own to show that the function appends and leaves
        // earlier lines alone.
        QStringList linhas = {"x"};
        QuebrarTextoMemo(linhas, c.texto, 10);
        EXPECT_EQ(linhas, QStringList{"x"} + c.esperado) << c.texto.toStdString();
    }
}

TEST_F(Comodato, TheFirstLoanIsNumberOneAndTheNextFollowWithinTheCustomer)
{
    // Customer 8 already has loan 5. If numbers were taken from the whole table, the first loan of
    // customer 7 would become 6 instead of 1.
    executar("INSERT INTO CadClientesComodTovaldine (CODCLIENTE, NUMLANCAMENTO, PRODUTO) VALUES (8, 5, 'FORNO WICTORY')");
    EXPECT_EQ(dados->Registrar(entrada(), Hoje), 1);
    EXPECT_EQ(dados->Registrar(entrada(), Hoje), 2);
    EXPECT_EQ(numeros(), QStringList({"1", "2"}));
    EXPECT_EQ(dados->Comodatos().RecordCount(), 2);
}

TEST_F(Comodato, NumberingTwoLoansAfterADeletionContinuesAfterTheHighestNumber)
{
    // After loan 2 of 1, 2, 3 is deleted, the next number is 3 + 1 = 4. Counting the rows would
    // give 3, which is still in use, and the gap at 2 is not filled again.
    for (int i = 0; i < 3; ++i) dados->Registrar(entrada(), Hoje);
    selecionar(2);
    // Answers the confirmation that ExcluirSelecionado asks for; it has to be set before the call.
    msgs.confirmations = {true};
    ASSERT_TRUE(dados->ExcluirSelecionado());
    EXPECT_EQ(numeros(), QStringList({"1", "3"}));
    EXPECT_EQ(dados->Registrar(entrada(), Hoje), 4);
    EXPECT_EQ(dados->Registrar(entrada(), Hoje), 5);
    EXPECT_EQ(numeros(), QStringList({"1", "3", "4", "5"}));
}

TEST_F(Comodato, ExcluirDeletesOnlyTheSelectedLoanNotEveryLoanOfTheCustomer)
{
    dados->Registrar(entrada(), Hoje);
    dados->Registrar(entrada("ESTUFA"), Hoje);
    // Drops the audit rows of the two registrations, so that the final check sees the deletion's
    // row alone.
    executar("DELETE FROM TabOpSistema");
    selecionar(2);
    // The refused confirmation is tried first: it must return false and leave both loans. The same
    // selected loan is then deleted with a yes, without selecting it again.
    msgs.confirmations = {false};
    EXPECT_FALSE(dados->ExcluirSelecionado());
    EXPECT_EQ(numeros().size(), 2);
    msgs.confirmations = {true};
    ASSERT_TRUE(dados->ExcluirSelecionado());
    // Confirmation questions are recorded in msgs.shown along with other messages, so the last
    // entry is the question itself.
    EXPECT_EQ(msgs.shown.back().text, QString::fromUtf8("Confirma a Exclusão do Registro?"));
    EXPECT_EQ(linhas("SELECT NUMLANCAMENTO, PRODUTO FROM CadClientesComodTovaldine"), QStringList{"1|FORNO WICTORY"});
    EXPECT_EQ(auditoria(), QStringList{"COMODATO|EXCLUIU COMODATO - CLIENTE " + Nome + " - PRODUTO ESTUFA|MARIA"});
}

// The trigger acts while Registrar inserts number 1. Its autonomous transaction commits a rival
// row with the same number, independently of what becomes of the outer insert. The rival row has
// another product, so it does not fire the condition again, and once the customer has a row the
// NOT EXISTS test stops further rivals.
TEST_F(Comodato, ANumberTakenMeanwhileByAnotherWorkstationIsNotRepeated)
{
    // Another workstation commits loan number 1 of the customer while this
    // insert is running.
    principal->ExecuteDirect(
        "CREATE TRIGGER T_OUTRA_ESTACAO FOR CadClientesComodTovaldine ACTIVE BEFORE INSERT AS BEGIN "
        "IF (NEW.PRODUTO = 'FORNO WICTORY' AND NOT EXISTS (SELECT 1 FROM CadClientesComodTovaldine WHERE CODCLIENTE = "
        "NEW.CODCLIENTE)) THEN IN AUTONOMOUS TRANSACTION DO INSERT INTO CadClientesComodTovaldine (CODCLIENTE, "
        "NUMLANCAMENTO, PRODUTO) VALUES (NEW.CODCLIENTE, NEW.NUMLANCAMENTO, 'OUTRA ESTACAO'); END");
    // Number 1 is gone by the time the row lands, so Registrar has to come back with 2, without
    // troubling the user. Its audit row must be written once, not once for each attempt.
    EXPECT_EQ(dados->Registrar(entrada(), Hoje), 2);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(linhas("SELECT NUMLANCAMENTO, PRODUTO FROM CadClientesComodTovaldine ORDER BY NUMLANCAMENTO"),
              QStringList({"1|OUTRA ESTACAO", "2|FORNO WICTORY"}));
    EXPECT_EQ(auditoria().size(), 1);
}

TEST_F(Comodato, ALoanIsStoredWithItsBoxesTodayAndTheChosenSellersAndAudited)
{
    EntradaComodato e = entrada();
    e.quantidade = "2";
    e.dtEntregaConsig = "05/03/2026";
    // One seller is set and the other left out, which shows that the two pairs of code and name
    // are stored independently and that a missing seller gives null in both columns.
    e.vendedorLeva = VendedorComodato{12, "JOAO ROTA"};
    e.solicitacao = QString::fromUtf8("CONSIGNAÇÃO");
    ASSERT_EQ(dados->Registrar(e, Hoje), 1);
    // Traces each box to its column: "4.500,00" becomes 4500, the creation date is the Hoje
    // argument, the blank dates and the NF-e number are null, and the accented request text
    // survives unchanged.
    EXPECT_EQ(linhas("SELECT CODCLIENTE, NUMLANCAMENTO, QUANTIDADE, PRODUTO, MARCA, VOLTAGEM, VALOR, DTCRIACAO, NUMERONFE, "
                     "DTENTREGACONSIG, DTDEVOLUCAOCONSIG, IDVENDEDORLEVACONSIG, VENDEDORLEVACONSIG, DTRETORNOCOMODATO, "
                     "IDVENDEDORDEVOLVE, VENDEDORDEVOLVE, SOLICITACAO FROM CadClientesComodTovaldine"),
              QStringList{QString::fromUtf8("7|1|2|FORNO WICTORY|WICTORY|220V|4500|10/03/2026|<null>|05/03/2026|<null>|12|"
                                            "JOAO ROTA|<null>|<null>|<null>|CONSIGNAÇÃO")});
    EXPECT_EQ(auditoria(), QStringList{"COMODATO|CADASTROU COMODATO - CLIENTE " + Nome + " - PRODUTO FORNO WICTORY|MARIA"});
}

TEST_F(Comodato, MissingOrUnreadableBoxesAreRefusedAndNothingIsStored)
{
    // mudar spoils a single box of an otherwise valid entry, so the message can be traced to that
    // box.
    struct Caso { std::function<void(EntradaComodato&)> mudar; QString mensagem; };
    // A value of one blank counts as not filled in. A box with unusable content gets a message
    // quoting what was typed, and 31/02/2026 shows that the calendar is checked and not just the
    // pattern.
    const std::vector<Caso> casos = {
        {[](EntradaComodato& e) { e.marca.clear(); }, QString::fromUtf8("É necessário preencher todos os campos!")},
        {[](EntradaComodato& e) { e.valor = " "; }, QString::fromUtf8("É necessário preencher todos os campos!")},
        {[](EntradaComodato& e) { e.quantidade = "UM"; }, orlavo::regional::invalidNumberText("UM")},
        {[](EntradaComodato& e) { e.dtEntregaConsig = "31/02/2026"; }, QString::fromUtf8("'31/02/2026' não é uma data válida")},
    };
    for (const auto& c : casos) {
        // Without this, texts() would still hold the messages of earlier cases and the comparison
        // with a single message would fail.
        msgs.clear();
        EntradaComodato e = entrada();
        c.mudar(e);
        EXPECT_FALSE(dados->Registrar(e, Hoje));
        EXPECT_EQ(msgs.texts(), QStringList{c.mensagem});
    }
    // Checked once after the loop, which covers all cases: a row stored by one of them would still
    // be there.
    EXPECT_TRUE(numeros().isEmpty());
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(Comodato, LettersInTheValueAreRefusedInsteadOfBeingStoredAsZero)
{
    EntradaComodato e = entrada();
    e.valor = "MIL";
    EXPECT_FALSE(dados->Registrar(e, Hoje));
    EXPECT_EQ(msgs.texts(), QStringList{orlavo::regional::invalidNumberText("MIL")});
    EXPECT_TRUE(numeros().isEmpty());
}

TEST_F(Comodato, AFailedInsertOfTheLoanLeavesNoAuditRow)
{
    // Makes the insert of the loan fail in the database. Loan and audit text belong together, so
    // the log must not claim a registration that did not take place.
    falharEm("CadClientesComodTovaldine", "BEFORE INSERT");
    EXPECT_FALSE(dados->Registrar(entrada(), Hoje));
    EXPECT_EQ(msgs.shown.back().kind, "error");
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(Comodato, TheObservationRowIsAddedThenChangedWithItsAuditTexts)
{
    // The fields are the observation, the packages per week and the signed flag. An empty
    // observation is refused even though the other two are given.
    EXPECT_FALSE(dados->GravarObservacao({"", "10", true}));
    ASSERT_TRUE(dados->GravarObservacao({"CONTRATO ENTREGUE", "10", false}));
    // A loan is registered between the two saves because the audit text names a product. The first
    // save finds no loan, and its text ends after the word PRODUTO; the second ends with FORNO
    // WICTORY.
    dados->Registrar(entrada(), Hoje);
    // Removes the audit row written by that registration, leaving the two observation rows to
    // compare.
    executar("DELETE FROM TabOpSistema WHERE OPERACAO STARTING WITH 'CADASTROU COMODATO'");
    ASSERT_TRUE(dados->GravarObservacao({"CONTRATO ASSINADO", "12", true}));
    EXPECT_EQ(linhas("SELECT CODCLIENTE, OBSERVACAO, QTDEPCTS, ASSINADO FROM CadClientesComodObsTovaldine"),
              QStringList{"7|CONTRATO ASSINADO|12|True"});
    EXPECT_EQ(auditoria(), QStringList({"COMODATO|CADASTROU OBS - CLIENTE " + Nome + " - PRODUTO|MARIA",
                                        "COMODATO|ALTEROU OBS - CLIENTE " + Nome + " - PRODUTO FORNO WICTORY|MARIA"}));
}

TEST_F(Comodato, GravarTxtKeepsOneContractTextPerCustomer)
{
    ASSERT_TRUE(dados->GravarTexto("primeiro"));
    // The second save replaces the first instead of adding a row. It also carries a line break and
    // a leading "<", the mark for a heading in the printout, and both must come back unchanged.
    ASSERT_TRUE(dados->GravarTexto("<TITULO\nsegundo"));
    EXPECT_EQ(linhas("SELECT CODCLIENTE, TEXTO FROM CadClientesComodTexto"), QStringList{"7|<TITULO\nsegundo"});
}

TEST_F(Comodato, TheContractIsWrappedAt84ColumnsWithTheCustomersData)
{
    const QStringList l = dados->GerarContrato(LerDadosFirmaContrato());
    // 84 is also the column count of the printed page, so a generated line fits on one printed
    // line.
    for (const QString& linha : l) EXPECT_LE(linha.size(), 84) << linha.toStdString();
    // The four leading blank lines and the "<" headings are part of the text. The address sentence
    // is broken after "Bairro:", since CENTRO with its comma would take that line past 84 columns.
    const QStringList inicio = {
        "", "", "", "", "<CONTRATO DE COMODATO Cadastro 7", "", "", "", "",
        "<COMODANTE: TOVALDINE ALIMENTOS LTDA", "", "Empresa com sede na Rua A, 1.", "", "",
        QString::fromUtf8("<COMODATÁRIA: PADARIA BOA VISTA LTDA"), "",
        QString::fromUtf8("Empresa com sede e foro jurídico em: RUA DAS FLORES 120, CEP: 01234567, Bairro:"),
        QString::fromUtf8("CENTRO, Município: CAMPINAS, UF: SP"), "",
        "Inscrita sob o CNPJ: 12.345.678/0001-90 por seus representantes legais ao final", "identificado e assinado.",
        "", ""};
    EXPECT_EQ(l.mid(0, inicio.size()), inicio);
    // Finds the clause by its ending, because where the wrapping puts the start of that line
    // depends on the words before it. The lines after it must quote the delivery address, with
    // CAMBUI instead of CENTRO.
    const int em = int(l.indexOf(QRegularExpression(".* PADARIA BOA VISTA LTDA em:$")));
    ASSERT_GT(em, 0);
    EXPECT_EQ(l.mid(em + 1, 4),
              QStringList({QString::fromUtf8("RUA: RUA DO COMERCIO, Nº 55 CEP: 13010000 BAIRRO: CAMBUI Município: CAMPINAS UF: SP"),
                           "Fone: (19) 33334444", "", ""}));
    const int f = int(l.indexOf(QString::fromUtf8("f) Obriga-se a COMODATÁRIA a comprar no mínimo R$ 300,00 em produtos por semana;")));
    EXPECT_GT(f, em);
    const int taxa = int(l.indexOf(QString::fromUtf8("Fornos Wictory, Prática, Titã e Ferri - taxa R$ 200,00")));
    // An ASSERT because the next check counts from this position; with -1 it would compare the top
    // of the contract instead.
    ASSERT_GT(taxa, f);
    EXPECT_EQ(l.mid(taxa + 1, 3), QStringList({"Fornos Nardelli, Safanelli e Layr - taxa R$ 100,00", "", ""}));
    EXPECT_TRUE(l.contains(QString::fromUtf8("CLÁUSULA SEXTA: Este contrato atualiza e cancela qualquer outro de data anterior.")));
    EXPECT_EQ(l.mid(l.size() - 4), QStringList({"", "", "E, por estarem firmados.", ""}));
}

TEST_F(Comodato, APersonIsIdentifiedByCpfAndAnyOtherTypeByCnpjInTheContract)
{
    // F selects CPF; an empty and an unknown type both fall back to CNPJ.
    for (const auto& [tipo, inicio] : {std::pair{"F", "Inscrita sob o CPF: "}, std::pair{"", "Inscrita sob o CNPJ: "},
                                       std::pair{"X", "Inscrita sob o CNPJ: "}}) {
        // The number is the same in each round, so the label alone can differ. The row is changed
        // behind the open dados object, which shows that GerarContrato picks up the customer's
        // current data on each call.
        executar("UPDATE CadClientes SET TIPO = :Par0, CPF_CNPJ = '123.456.789-09' WHERE CODCLIENTE = 7", {QString(tipo)});
        const QStringList l = dados->GerarContrato(LerDadosFirmaContrato());
        // Index 19 is where the identification sentence starts, after the headings, the firm's
        // sentence and the two address lines.
        EXPECT_EQ(l.mid(19, 2), QStringList({QString(inicio) + "123.456.789-09 por seus representantes legais ao final",
                                              "identificado e assinado."}))
            << tipo;
    }
}

TEST_F(Comodato, WithoutTextOrPackagesThePrintoutHasTheDateTheLoansAndTheSignaturesInTwoCopies)
{
    EntradaComodato e = entrada();
    // The first loan alone has a delivery date. It is selected before printing, and its date heads
    // the first copy.
    e.dtEntregaConsig = "05/03/2026";
    dados->Registrar(e, Hoje);
    e = entrada("ESTUFA");
    e.quantidade = "2,5";
    e.marca = "PRATICA";
    e.voltagem = "110";
    // Typed with one decimal and printed with two, as 1234,50. The other loan's 4.500,00 prints as
    // 4500,00, without the thousands dot, while the quantity 2,5 is printed as typed.
    e.valor = "1234,5";
    dados->Registrar(e, Hoje);
    selecionar(1);
    ASSERT_TRUE(dados->Imprimir(ui::RDprint1(), {""}, LerDadosFirmaContrato(), Hoje));
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    const ui::DocumentoRelatorio& doc = relatorios.visualizados[0];
    EXPECT_EQ(doc.perfil.TamanhoQteLinhas, 70);
    EXPECT_EQ(doc.perfil.TamanhoQteColunas, 84);
    EXPECT_EQ(doc.perfil.FonteTamanhoPadrao, ui::TamanhoFonte::S12cpp);
    // Everything fits on one page, so two copies make two pages.
    ASSERT_EQ(doc.Paginas(), 2);
    const QString regra(84, '-');
    for (int p = 0; p < 2; ++p) {
        // Rows of the grid are 0-based while the columns given to linhaGrade are 1-based: g[7] is
        // the eighth printed line.
        const QStringList g = doc.Grade(p);
        EXPECT_EQ(g[0], "");
        EXPECT_EQ(g[1], p == 0 ? "SAO PAULO, 05/03/2026" : "SAO PAULO, 10/03/2026");
        EXPECT_EQ(g[4], regra);
        EXPECT_EQ(g[5], "QTDE|                        PRODUTO                       |  MARCA  |VOLT| VALOR");
        EXPECT_EQ(g[6], regra);
        // The bars at columns 5, 60, 70 and 75 leave 4 columns for the quantity, 54 for the
        // product, 9 for the brand and 4 for the voltage. They must stay in line with the heading
        // in g[5].
        EXPECT_EQ(g[7], linhaGrade({{1, "1"}, {5, "|"}, {6, "FORNO WICTORY"}, {60, "|"}, {61, "WICTORY"}, {70, "|"},
                                    {71, "220V"}, {75, "|"}, {76, "4500,00"}}));
        EXPECT_EQ(g[8], linhaGrade({{1, "2,5"}, {5, "|"}, {6, "ESTUFA"}, {60, "|"}, {61, "PRATICA"}, {70, "|"},
                                    {71, "110"}, {75, "|"}, {76, "1234,50"}}));
        EXPECT_EQ(g[9], regra);
        EXPECT_EQ(g[14], linhaGrade({{38, "COMODANTE"}}));
        EXPECT_EQ(g[19], linhaGrade({{20, QString(46, '-')}}));
        EXPECT_EQ(g[20], linhaGrade({{38, "TOVALDINE"}}));
        EXPECT_EQ(g[21], linhaGrade({{30, "CNPJ: 11.111.111/0001-11"}}));
        EXPECT_EQ(g[22], linhaGrade({{36, "I.E.: 123.456"}}));
        EXPECT_EQ(g[27], linhaGrade({{37, "COMODATARIA"}}));
        EXPECT_EQ(g[32], linhaGrade({{20, QString(46, '-')}}));
        EXPECT_EQ(g[33], linhaGrade({{31, Nome}}));
        EXPECT_EQ(g[34], linhaGrade({{30, "CNPJ: 12.345.678/0001-90"}}));
        EXPECT_EQ(g[39],
                  linhaGrade({{5, "Por gentileza, vendedor e cliente, assinar de forma legivel e nao rubricar."}}));
        // The request to sign legibly is the last text of a copy; nothing may follow it.
        EXPECT_EQ(g.mid(40).join("").trimmed(), "");
    }
}

// The contract with a three-line text and two loans at their longest fields
// and largest value: no printed text runs into the next one or past the
// page's last column, no quantity, value or date is cut.
TEST_F(Comodato, ThePrintoutAtItsLongestValuesHasNoTextRunningIntoAnother)
{
    // 54 characters fill the product column from 6 to 59 exactly, right up to the bar at 60.
    const QString produto(54, QLatin1Char('P'));
    executar("INSERT INTO CadProdComodTovaldine (PRODUTO, CONSUMOSEM) VALUES (:Par0, 99999)", {produto});
    for (int i = 0; i < 2; ++i) {
        EntradaComodato e = entrada(produto);
        e.quantidade = "99999";
        // Brand and voltage, at 24 and 8 characters, are longer than their 9 and 4 printed
        // columns. This is where a text could run into its neighbour.
        e.marca = QString(24, QLatin1Char('M'));
        e.voltagem = QString(8, QLatin1Char('V'));
        e.valor = "9.999.999,99";
        e.dtEntregaConsig = "31/12/2026";
        dados->Registrar(e, Hoje);
    }
    selecionar(1);
    // One string of 40 words and 39 blanks, 359 characters in all, so Imprimir receives a line far
    // wider than the page.
    const QString palavras = QStringList(40, QStringLiteral("CLAUSULA")).join(' ');
    ASSERT_TRUE(dados->Imprimir(ui::RDprint1(), {palavras}, LerDadosFirmaContrato(), Hoje));
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    const ui::DocumentoRelatorio& doc = relatorios.visualizados[0];
    EXPECT_EQ(orlavo::test::FalhasRelatorioTexto(doc), std::vector<std::string>{});
    EXPECT_TRUE(doc.PaginaContem(0, "31/12/2026"));
}

TEST_F(Comodato, WithoutTextThePackageClauseIsPrintedBeforeTheDate)
{
    dados->GravarObservacao({"OK", "10", false});
    // A text of blanks alone counts as no text, so the clause built from the 10 packages takes its
    // place. The date follows after one blank line.
    ASSERT_TRUE(dados->Imprimir(ui::RDprint1(), {"   "}, LerDadosFirmaContrato(), Hoje));
    const QStringList g = relatorios.visualizados.at(0).Grade(0);
    EXPECT_EQ(g.mid(0, 7),
              QStringList({"Lembramos que para manter a consignacao do(s) produto(s) descrito(s) acima, deve",
                           "haver o consumo de no minimo 10 pcts ou baldes TOVALDINE por semana.", "",
                           "Caso isso nao ocorra, o cliente devera devolver o(s) produto(s) consignado(s)",
                           "ou pagar o valor correspondente do(s) mesmo(s).", "", "SAO PAULO, 10/03/2026"}));
}

TEST_F(Comodato, TheTextIsPrintedWithCentredHeadingsTheLogoAndPageBreaksAfterLine70)
{
    // A small generated picture is enough, since the test looks at where the image is placed and
    // not at its content.
    QImage logo(32, 16, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString arquivoLogo = TempPath("logo.png");
    ASSERT_TRUE(logo.save(arquivoLogo));
    DadosFirmaContrato firma = LerDadosFirmaContrato();
    firma.arquivoLogo = arquivoLogo;
    QStringList texto = {"", "<CONTRATO DE COMODATO Cadastro 7", "Linha comum"};
    // With three entries before it, L4 is the fourth line, so each label equals its printed line
    // number. The 72 lines fill page one up to L70 and leave two for the next page.
    for (int i = 4; i <= 72; ++i) texto << QString("L%1").arg(i);
    ASSERT_TRUE(dados->Imprimir(ui::RDprint1(), texto, firma, Hoje));
    const ui::DocumentoRelatorio& doc = relatorios.visualizados.at(0);
    const QStringList g0 = doc.Grade(0);
    // The "<" is removed and the heading centred: it has 31 characters, and (84 - 31) / 2 = 26.5
    // leads to column 27. Unmarked lines start at column 1.
    EXPECT_EQ(g0[1], linhaGrade({{27, "CONTRATO DE COMODATO Cadastro 7"}}));
    EXPECT_EQ(g0[2], "Linha comum");
    EXPECT_EQ(g0[69], "L70");
    const QStringList g1 = doc.Grade(1);
    // The page break does not reset the spacing: the date still comes one blank line after the
    // last text line.
    EXPECT_EQ(g1.mid(0, 4), QStringList({"L71", "L72", "", "SAO PAULO, 10/03/2026"}));
    int imagens = 0;
    // The picture is an element of the page and does not appear in the character grid, so it has
    // to be counted here.
    for (const auto& el : doc.paginas[0].elementos)
        if (el.tipo == ui::ElementoRelatorio::Tipo::Imagem) {
            ++imagens;
            EXPECT_EQ(el.linha, 1);
            EXPECT_EQ(el.coluna, 1);
        }
    EXPECT_EQ(imagens, 1);
}

TEST_F(Comodato, TheSignatureBlockMovesWholeToANewPageInsteadOfRunningPastLine70)
{
    dados->Registrar(entrada(), Hoje);
    QStringList texto;
    for (int i = 1; i <= 40; ++i) texto << QString("L%1").arg(i);
    ASSERT_TRUE(dados->Imprimir(ui::RDprint1(), texto, LerDadosFirmaContrato(), Hoje));
    const ui::DocumentoRelatorio& doc = relatorios.visualizados.at(0);
    // Two copies of two pages each.
    ASSERT_EQ(doc.Paginas(), 4);
    // Text to 40, date at 42, rules and heading to 47, one loan, rule at 49.
    EXPECT_EQ(doc.Grade(0)[48], QString(84, '-'));
    EXPECT_EQ(doc.Grade(0).mid(49).join("").trimmed(), "");
    EXPECT_EQ(doc.Grade(1)[0], linhaGrade({{38, "COMODANTE"}}));
    EXPECT_EQ(doc.Grade(1)[25], linhaGrade({{5, "Por gentileza, vendedor e cliente, assinar de forma legivel e nao rubricar."}}));
}

TEST_F(Comodato, TheNFePdfIsOpenedFromVesksDataFolderWhenItExists)
{
    dados->Registrar(entrada(), Hoje);
    dados->Registrar(entrada(), Hoje);
    // Written straight to the table, so the open dataset does not know the number until
    // ReabrirComodatos. Loan 2 keeps its null number for the last case.
    executar("UPDATE CadClientesComodTovaldine SET NUMERONFE = 4321 WHERE NUMLANCAMENTO = 1");
    dados->ReabrirComodatos();
    const QString pasta = TempPath("dados-vesk");
    configuracao("[Vesk]\r\nPastaDados=" + pasta + "\r\n");
    EXPECT_EQ(PastaDadosVesk("servidor"), pasta);
    QStringList abertos;
    // Stands in for the system's PDF viewer and records each path, so the final comparison also
    // proves that the two refused calls did not try to open anything.
    auto abrir = [&](const QString& f) {
        abertos << f;
        return true;
    };
    selecionar(1);
    EXPECT_FALSE(dados->VisualizarNF(pasta, abrir));   // no file yet
    ASSERT_TRUE(QDir().mkpath(pasta + "/3_XML_PDF_NFe"));
    QFile pdf(pasta + "/3_XML_PDF_NFe/NFe4321.pdf");
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4");
    pdf.close();
    EXPECT_TRUE(dados->VisualizarNF(pasta, abrir));
    selecionar(2);
    EXPECT_FALSE(dados->VisualizarNF(pasta, abrir));   // no NF-e number
    EXPECT_EQ(abertos, QStringList{pasta + "/3_XML_PDF_NFe/NFe4321.pdf"});
    // A missing file or number is reported by the return value alone, without a message.
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(Comodato, VesksDataFolderIsTheLocalFolderOnLocalhostAndTheSettingOtherwise)
{
    // Both of these spellings choose the local folder, while the all-capitals one is handled like
    // any other server name.
    EXPECT_EQ(PastaDadosVesk("localhost"), paths::installRoot() + "/drives/C/Temp/Dados Tovaldine");
    EXPECT_EQ(PastaDadosVesk("Localhost"), paths::installRoot() + "/drives/C/Temp/Dados Tovaldine");
    EXPECT_EQ(PastaDadosVesk("LOCALHOST"), paths::veskRoot() + "/Dados");   // no setting: Vesk's own folder
    // Number 0 means that there is no NF-e and gives an empty path instead of a file called
    // NFe0.pdf.
    EXPECT_EQ(ArquivoPdfNFe("/d", 0), "");
    EXPECT_EQ(ArquivoPdfNFe("/d", 15), "/d/3_XML_PDF_NFe/NFe15.pdf");
}

TEST(NomeArquivoSeguro, NeverLeavesTheFolder)
{
    // An ordinary name passes unchanged. Separators and reserved characters each become an
    // underscore, so "*?" gives two.
    EXPECT_EQ(paths::safeFileName("NFe12.pdf"), "NFe12.pdf");
    EXPECT_EQ(paths::safeFileName("../../etc/passwd"), "_._etc_passwd");
    EXPECT_EQ(paths::safeFileName("a\\b:c*?.pdf"), "a_b_c__.pdf");
    EXPECT_EQ(paths::safeFileName(".."), "");
    // A name with nothing usable left gives an empty path, not the folder itself, so callers must
    // check for empty before opening. The folder's trailing slash is not doubled.
    EXPECT_EQ(paths::fileInFolder("/x/", ".."), "");
    EXPECT_EQ(paths::fileInFolder("/x/", "a/b"), "/x/a_b");
}

TEST_F(Comodato, TheScreenRegistersALoanAndClearsItsBoxes)
{
    TCadClientesComodTovaldineForm1 tela(7, nullptr, principal.get());
    tela.FormShow();
    // The box offers the one catalogued product, but the test types its own text below, and the
    // spelling "Forno Wictory" is stored as typed.
    EXPECT_EQ(tela.ComboBox1->count(), 1);
    EXPECT_EQ(tela.DBLookupComboBox1->count(), 3);   // every seller, inactive ones too
    tela.Edit1->setText("1");
    tela.ComboBox1->setEditText("Forno Wictory");
    tela.Edit2->setText("WICTORY");
    tela.Edit3->setText("220V");
    tela.Edit5->setText("100");
    // Only the second seller box is used; the first stays without a choice and its two columns
    // must be null.
    tela.DBLookupComboBox2->setCurrentIndex(tela.DBLookupComboBox2->findText("ANA CENTRO"));
    tela.BitBtn1Click();
    EXPECT_EQ(linhas("SELECT PRODUTO, IDVENDEDORLEVACONSIG, VENDEDORLEVACONSIG, IDVENDEDORDEVOLVE, VENDEDORDEVOLVE FROM "
                     "CadClientesComodTovaldine"),
              QStringList{"Forno Wictory|<null>|<null>|15|ANA CENTRO"});
    EXPECT_TRUE(tela.Edit1->text().isEmpty());
    // The cleared lookup has no current entry, so the next loan does not inherit this seller.
    EXPECT_EQ(tela.DBLookupComboBox2->currentIndex(), -1);

    // A seller named in the grid brings its code along.
    auto* modelo = qobject_cast<db::DatasetModel*>(tela.DBGrid1->model());
    ASSERT_TRUE(modelo);
    // The column is searched by field name, so the test does not depend on the order of the grid's
    // columns.
    int coluna = -1;
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (modelo->fieldAt(c)->FieldName() == "VENDEDORLEVACONSIG") coluna = c;
    // Editing the name is enough: the model posts the row, and code 12 is already in the table
    // when the next query reads it.
    ASSERT_TRUE(modelo->setData(modelo->index(0, coluna), "JOAO ROTA"));
    EXPECT_EQ(linhas("SELECT IDVENDEDORLEVACONSIG, VENDEDORLEVACONSIG FROM CadClientesComodTovaldine"),
              QStringList{"12|JOAO ROTA"});

    // The first button puts the generated contract into the memo, and the second stores the memo's
    // text. The four line breaks at the start are the contract's blank lines.
    tela.SpeedButton7Click();
    EXPECT_TRUE(tela.Memo1->toPlainText().startsWith("\n\n\n\n<CONTRATO DE COMODATO Cadastro 7\n"));
    tela.SpeedButton5Click();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CadClientesComodTexto WHERE CODCLIENTE = 7"), QStringList{"1"});
}

TEST_F(Comodato, TheValueBoxTurnsSeparatorsIntoTheDecimalCommaAndWarnsOfLetters)
{
    TCadClientesComodTovaldineForm1 tela(7, nullptr, principal.get());
    // Returns the character that goes into the box. The dot becomes a comma here, so a typed dot
    // acts as the decimal separator.
    EXPECT_EQ(tela.Edit5KeyPress('.'), QChar(','));
    EXPECT_EQ(tela.Edit5KeyPress('7'), QChar('7'));
    EXPECT_TRUE(msgs.shown.empty());
    // A letter brings the warning but is still passed on, in upper case. Refusing the entry is
    // left to Registrar, which reports text such as MIL as an invalid number.
    EXPECT_EQ(tela.Edit5KeyPress('a'), QChar('A'));
    EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8("Não digite LETRAS e/ou ESPAÇOS nesse campo!")});
}
