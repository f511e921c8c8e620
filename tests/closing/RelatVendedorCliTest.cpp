// The seller's sales sheet: the cells of a customer row (name on three
// lines, observation in pieces, the amount owed), the closing totals, the
// address listing and map, the files, "Imprimir Todos", the billing-row
// repair and a seller name that tries to leave its folder.
#include "support/CasosSaldoAberto.h"
#include "FechamentoFixture.h"
#include "LinhaEsperada.h"
#include "support/LayoutImpressao.h"
#include "closing/MenuRelatProdutos.h"
#include "closing/RelatVendedorCli.h"
#include "platform/Paths.h"
#include "platform/ui/TextReport.h"
#include "support/PalavrasPdf.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::closing;
using namespace orlavo::test;

namespace {

// The text must be a well-formed amount with a decimal comma, such as "30,50", because the parse
// result is dereferenced without a check.
Currency c(const char* t) { return *Currency::parse(t); }

// Orders leaving on this date fill Quant and R$ Prod of the sheet; the tests date older orders
// before it so that they count only in the amount owed.
const QDate kData(2026, 3, 9);   // a Monday
// One-based columns. The first and the last are the sides of the box, and the text between two
// rules has the columns strictly inside them: the rules at 8 and 28 leave 9 to 27, which is why a
// name breaks after 19 characters.
constexpr int kRegras[] = {1, 8, 28, 40, 56, 68, 78, 84, 92, 101, 110, 122};

// A rule across the sheet crossing the box and the ten column rules.
QString reguaFolha()
{
    QString l(122, '-');
    // The columns are one-based and the string is zero-based, so the rule of column 8 lands on
    // index 7.
    for (int col : kRegras) l[col - 1] = '+';
    return l;
}

// Runs the whole report against a temporary install folder. The insert helpers fill the main
// database, a click on the menu object produces the sheet, and the tests then read the page grids,
// the files on disk, the recorded PDF openings and the shown messages.
class RelatVendedorCliTeste : public FechamentoFixture {
protected:
    QStringList esquemas() const override
    {
        return {"main.sql", "main_records.sql", "main_collection.sql", "main_customer_details.sql", "main_loans.sql"};
    }

    void SetUp() override
    {
        // The base comes first because the lines below use its temporary folder and its
        // connections.
        FechamentoFixture::SetUp();
        raiz = TempPath("inst/Orlavo");
        QDir().mkpath(raiz);
        // Redirects the output to the temporary folder; TearDown clears the root again so that the
        // next test does not inherit it.
        paths::setInstallRoot(raiz);
        menu = std::make_unique<TMenuRelatProdutos>(principal(), local(), rd);
        // Records the path in place of opening a viewer, and answers true as a successful opening
        // would.
        menu->Ficha().AbrirArquivo = [this](const QString& a) { abertos << a; return true; };
        // The seller is what precedes "-V": the heading, the file names and the stored rows all
        // use plain ANA.
        op.entrada = "ANA-V";
        op.diaVisita = "segunda-feira";
        op.data = kData;
        op.imprimirVendedores = true;
    }
    void TearDown() override
    {
        // The menu was built on the base's connections, so it has to go before the base tears them
        // down.
        menu.reset();
        paths::setInstallRoot({});
        FechamentoFixture::TearDown();
    }

    void vendedor(int cod, const char* nome)
    {
        executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, CODEMPRESA) VALUES (:Par0, :Par1, 1)",
                 {cod, QString::fromUtf8(nome)});
    }
    // The area code is 47 for each customer, so the telephone "33334444" is expected on the sheet
    // as "47-33334444".
    void cliente(int cod, const char* nome, const char* fantasia = "", const char* fone1 = "")
    {
        executar(principal(),
                 "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA, DDD1_NF, FONE1_NF) VALUES (:Par0, :Par1, :Par2, '47', :Par3)",
                 {cod, QString::fromUtf8(nome), QString::fromUtf8(fantasia), QString::fromUtf8(fone1)});
    }
    // A customer of the seller visited on Mondays.
    void visitado(int cod, const char* vend, int itinerario, const char* contato = "", const char* obs = "",
                  const char* forma = "")
    {
        // This row ties the customer to a seller and gives the position in the route. It does not
        // need a matching row in CadClientes, which one test uses to list an unregistered
        // customer.
        executar(principal(),
                 "INSERT INTO CadClientesDetTovaldine (CODCLIENTE, VENDEDOR, NUMITINERARIO, CONTATO, OBSERVACOES, FORMAPAGTO) "
                 "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5)",
                 {cod, QString::fromUtf8(vend), itinerario, QString::fromUtf8(contato), QString::fromUtf8(obs),
                  QString::fromUtf8(forma)});
        // The visit day sits in a table of its own, stored in capitals, while the option is given
        // as "segunda-feira".
        executar(principal(), "INSERT INTO CadClientesDetDiaVisitaTV (CODCLIENTE, DIAVISITA) VALUES (:Par0, 'SEGUNDA-FEIRA')",
                 {cod});
    }
    // The order itself carries the fixed name 'X', so a customer name seen on the sheet must come
    // from the register. The seller is in a second table, which lets a test give an order to
    // someone other than the customer's seller.
    void venda(int num, int cli, const QDate& emissao, const QDate& saida, const char* total, const char* vend = "ANA")
    {
        executar(principal(),
                 "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, SITUACAO, TOTALGERAL) "
                 "VALUES (:Par0, :Par1, 'X', :Par2, :Par3, 'PD', :Par4)",
                 {num, cli, emissao, saida, c(total)});
        executar(principal(), "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR) VALUES (:Par0, :Par1)",
                 {num, QString::fromUtf8(vend)});
    }
    // Quantity and value both go through Currency. The group matters as well: groups 12 and 14 are
    // used for items whose description is printed as a note.
    void item(int venda, int lanc, const char* grupo, const char* prod, const char* qtde, const char* valor,
              const char* descricao = "")
    {
        executar(principal(),
                 "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, EMISSAO, CODGRUPO, CODPRODUTO, QUANTIDADE, "
                 "VALORTOTALITEM, DESCRICAO) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6, :Par7)",
                 {venda, lanc, kData, QString::fromUtf8(grupo), QString::fromUtf8(prod), c(qtde), c(valor),
                  QString::fromUtf8(descricao)});
    }
    // The order of the amounts is billed, then paid. Calling it twice with the same number gives
    // two rows of one installment, which the repair tests depend on.
    void fat(int venda, int cli, const char* numero, const char* valor, const char* pagto, const char* pago)
    {
        executar(principal(),
                 "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, NUMEROFAT, VALORFAT, VALORPAGTO, PAGO) "
                 "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5)",
                 {venda, cli, numero, c(valor), c(pagto), pago});
    }
    // City, postal code and telephone are fixed; a test that needs other values there inserts the
    // row itself.
    void endereco(int cli, const char* rua, const char* numero, const char* bairro)
    {
        executar(principal(),
                 "INSERT INTO CadClientesEnt (CODCLIENTE, UF, CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, DDD1, FONE1) "
                 "VALUES (:Par0, 'SC', '89010000', :Par1, :Par2, :Par3, 'BLUMENAU', '47', '33330000')",
                 {cli, QString::fromUtf8(rua), QString::fromUtf8(numero), QString::fromUtf8(bairro)});
    }

    // A reference into the form owned by the menu, so it must not be kept past TearDown.
    const ui::DocumentoRelatorio& doc() { return menu->Ficha().Documento(); }
    // The page is zero-based but line and column are one-based: cel(0, 6, 29, 12) reads index 5 of
    // the first page, characters 28 to 39. A line beyond the page reads as empty text, so the
    // comparison fails without an index error.
    QString cel(int pagina, int linha, int coluna, int largura)
    {
        return doc().Grade(pagina).value(linha - 1).mid(coluna - 1, largura);
    }
    QStringList arquivos()
    {
        QStringList r;
        for (QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            r << QDir(raiz).relativeFilePath(it.next());
        // Directory iteration has no guaranteed order, and the tests compare with literal lists.
        r.sort();
        return r;
    }

    // Declared before the menu, which receives it at construction, so that it is destroyed after
    // it.
    ui::TextReport rd{ui::TipoOrientacao::Paisagem};
    std::unique_ptr<TMenuRelatProdutos> menu;
    OpcoesRelatProdutos op;
    QStringList abertos;
    QString raiz;
};

// The 45 characters split into 19, 19 and 7, and both cuts leave text that shows a lost or
// repeated character: "...E CONF" continues as "EITARIA...", and the third line begins with the
// blank before CAMPOS.
const char kNome45[] = "PANIFICADORA E CONFEITARIA SAO JOAO DO CAMPOS";
const char kObs40[] = "ENTREGAR ANTES DAS 9H NA PORTA DOS FUNDO";

// Three customers cover three kinds of row: an order of the day, no order but a long observation,
// and only an old debt. The row heights differ, so each expected line number depends on the rows
// above it.
TEST_F(RelatVendedorCliTeste, CelulasDoClienteTotaisListagemMapaEArquivos)
{
    // The line numbers below rest on these two lengths; an edited constant stops here and not in a
    // confusing cell comparison.
    ASSERT_EQ(QString(kNome45).size(), 45);
    ASSERT_EQ(QString(kObs40).size(), 40);
    cliente(35001, kNome45, "", "33334444");
    cliente(35002, "MERCADO DOIS");
    cliente(35003, "BAR TRES");
    visitado(35001, "ANA", 1, "MARIA");
    visitado(35002, "ANA", 2, "", kObs40);
    visitado(35003, "ANA", 3);
    // Leaves on the sheet's date, so its items are summed in the row: 3 + 2 gives 5 units, and
    // 10,50 + 20 gives 30,50.
    venda(35001, 35001, QDate(2026, 3, 8), kData, "30,50");
    item(35001, 1, "1", "PAO", "3", "10,50");
    item(35001, 2, "1", "BOLO", "2", "20");
    // Left a week earlier, so it adds nothing to the day's quantity or value. With 30 paid of 100
    // it only leaves 70 owed.
    venda(35003, 35003, QDate(2026, 3, 1), QDate(2026, 3, 2), "100");
    fat(35003, 35003, "1/1", "100", "30", "N");
    // The comma and the quotes exercise both quoting rules of the map. The other two customers get
    // no address, so the listing and the map hold this one alone.
    endereco(35001, "RUA DAS FLORES, FUNDOS", "10", "VILA \"NOVA\"");

    ASSERT_TRUE(menu->SpeedButton1Click(op));
    EXPECT_TRUE(msgs.shown.empty()) << msgs.last().toStdString();
    ASSERT_EQ(doc().Paginas(), 4);   // rows, blank page, closing page, address listing

    // First page heading.
    EXPECT_EQ(cel(0, 2, 2, 35), "RELATORIO DE VENDAS - SEGUNDA-FEIRA");
    EXPECT_EQ(cel(0, 2, 62, 13), "VENDEDOR: ANA");
    EXPECT_EQ(cel(0, 2, 105, 18), " DATA: 09/03/2026|");
    // Row 1 from line 6: code ending at column 8, the name on three lines, the
    // contact, a telephone, the order's quantity and value; the rule on line 9.
    EXPECT_EQ(cel(0, 6, 1, 28), "| 35001|PANIFICADORA E CONF|");
    EXPECT_EQ(cel(0, 7, 9, 20), "EITARIA SAO JOAO DO|");
    EXPECT_EQ(cel(0, 8, 9, 20), " CAMPOS            |");
    EXPECT_EQ(cel(0, 6, 29, 12), "MARIA      |");
    EXPECT_EQ(cel(0, 6, 69, 11), "47-33334444");
    EXPECT_EQ(cel(0, 6, 80, 13), "  5 |  30,50|");
    EXPECT_EQ(doc().Grade(0)[8], reguaFolha());
    // Row 2 from line 10: the observation in pieces of 19, 19 and 2; the rule two lines below the last.
    EXPECT_EQ(cel(0, 10, 41, 19), "ENTREGAR ANTES DAS ");
    EXPECT_EQ(cel(0, 11, 41, 19), "9H NA PORTA DOS FUN");
    EXPECT_EQ(cel(0, 12, 41, 3), "DO ");
    EXPECT_EQ(cel(0, 13, 2, 6), "      ");
    EXPECT_EQ(doc().Grade(0)[13], reguaFolha());
    // Row 3 from line 15: nothing under Quant and R$ Prod, 70,00 owed.
    EXPECT_EQ(cel(0, 15, 1, 28), "| 35003|BAR TRES           |");
    // These 24 characters run from the rule at 78 to the one at 101. The amount owed is printed
    // with a minus sign, although the closing total shows it without one.
    EXPECT_EQ(cel(0, 15, 78, 24), "|     |       |  -70,00|");
    EXPECT_EQ(doc().Grade(0)[15], reguaFolha());

    // The blank page is boxed to line 49 with rules on the odd lines 5..47.
    EXPECT_EQ(doc().Grade(1)[48], reguaFolha());
    EXPECT_EQ(doc().Grade(1)[46], reguaFolha());
    EXPECT_EQ(doc().Grade(1)[49], "");

    // Closing page totals, right-aligned ending at column 40.
    const auto fechamento = [](const char* t) {
        // The start column moves left as the text grows: the 25 characters of "Qtde Total de
        // Produtos: 5" start at 40 - 25 = 15, so lines of different lengths share their right
        // edge.
        return em({{1, "|"}, {40 - int(QString::fromUtf8(t).size()), t}, {122, "|"}});
    };
    // The totals cover the three rows together: 5 units and 30,50 come from the first customer,
    // and 70,00 from the third.
    EXPECT_EQ(doc().Grade(2)[29], fechamento("Qtde Total de Produtos: 5"));
    EXPECT_EQ(doc().Grade(2)[31], fechamento("Valor Total de Produtos: 30,50"));
    EXPECT_EQ(doc().Grade(2)[33], fechamento("Valor Total NAO Pago: 70,00"));

    // Address listing.
    const QStringList listagem = doc().Grade(3);
    EXPECT_EQ(listagem[0], "Numero Ficha: 35001");
    EXPECT_EQ(listagem[1], QString("Cliente: ") + kNome45);
    EXPECT_EQ(listagem[2], em({{1, "Endereco: RUA DAS FLORES, FUNDOS"}, {80, "No: 10"}}));
    EXPECT_EQ(listagem[3], em({{1, "Bairro: VILA \"NOVA\""}, {80, "Cidade: BLUMENAU"}}));
    // There is no second telephone, so nothing but blanks follows "Fone2:"; the expected text is
    // trimmed because the grid line ends without them.
    EXPECT_EQ(listagem[4], em({{1, "Fone1: 47 33330000"}, {80, "Fone2:  "}}).trimmed());
    EXPECT_EQ(listagem[5], em({{1, "Cep: 89010000"}, {80, "UF: SC"}}));
    EXPECT_EQ(listagem[6], QString(122, '-'));

    // The map: Windows-1252, CR LF, fields with a comma or a quote quoted.
    QFile mapa(raiz + "/TXT/Mapa/ANA/MAPA_SEGUNDA-FEIRA.csv");
    ASSERT_TRUE(mapa.open(QIODevice::ReadOnly));
    // In Windows-1252 the byte e7 is the cedilla, and the escape ends there because "o" is not a
    // hexadecimal digit. Street and number share one field, "RUA DAS FLORES, FUNDOS 10", and a
    // quote inside a field is doubled.
    EXPECT_EQ(mapa.readAll(), QByteArray("Cliente,endere\xe7o,bairro,cidade,cep,UF\r\n"
                                         "35001-PANIFICADORA E CONFEITARIA SAO JOAO DO CAMPOS,"
                                         "\"RUA DAS FLORES, FUNDOS 10\",\"VILA \"\"NOVA\"\"\",BLUMENAU,89010000,SC\r\n"));

    EXPECT_EQ(arquivos(), (QStringList{"PDF/RelatVendedor_ANA_SEGUNDA-FEIRA.pdf", "TXT/Mapa/ANA/MAPA_SEGUNDA-FEIRA.csv",
                                       "TXT/RelatVendedor_ANA_SEGUNDA-FEIRA.TXT"}));
    // Of the three files only the PDF is opened, and once.
    EXPECT_EQ(abertos, QStringList{raiz + "/PDF/RelatVendedor_ANA_SEGUNDA-FEIRA.pdf"});
    QFile txt(raiz + "/TXT/RelatVendedor_ANA_SEGUNDA-FEIRA.TXT");
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    // A form feed separates pages and does not close the last one, so four pages give three.
    EXPECT_EQ(QString::fromUtf8(txt.readAll()).count('\f'), 3);
}

TEST_F(RelatVendedorCliTeste, NenhumaLinhaImpressaNaoGeraArquivos)
{
    visitado(35020, "ANA", 1);   // a customer of the list missing from the register
    // The click still answers true and shows no message: an empty sheet is not a failure.
    ASSERT_TRUE(menu->SpeedButton1Click(op));
    EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(",").toStdString();
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(msgs.shown.empty());

    op.entrada = "BETO-V";   // a seller without customer details: nothing at all
    ASSERT_TRUE(menu->SpeedButton1Click(op));
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(RelatVendedorCliTeste, ImprimirTodosGravaOsMapasPorVendedorEmMapaTodos)
{
    vendedor(35010, "ANA");
    vendedor(35011, "BETO");
    vendedor(35012, "CAIO");   // no customers
    for (auto [cod, vend] : {std::pair{35030, "ANA"}, std::pair{35031, "BETO"}}) {
        cliente(cod, "CLIENTE");
        visitado(cod, vend, 1);
        endereco(cod, "RUA A", "1", "CENTRO");
    }
    QDir().mkpath(raiz + "/TXT/MapaTodos");
    // A map left by an earlier run. The file list expected below lacks it, so the run has to empty
    // MapaTodos before writing.
    QFile velho(raiz + "/TXT/MapaTodos/VELHO_MAPA_SEGUNDA-FEIRA.csv");
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.close();

    op.entrada.clear();
    op.imprimirTodos = true;
    ASSERT_TRUE(menu->SpeedButton1Click(op));
    EXPECT_TRUE(msgs.shown.empty());
    // The maps of all sellers share one folder here and carry the seller as a prefix, where a
    // single seller's map has a folder of its own. CAIO leaves no file at all.
    EXPECT_EQ(arquivos(), (QStringList{"PDF/RelatVendedor_ANA_SEGUNDA-FEIRA.pdf", "PDF/RelatVendedor_BETO_SEGUNDA-FEIRA.pdf",
                                       "TXT/MapaTodos/ANA_MAPA_SEGUNDA-FEIRA.csv",
                                       "TXT/MapaTodos/BETO_MAPA_SEGUNDA-FEIRA.csv",
                                       "TXT/RelatVendedor_ANA_SEGUNDA-FEIRA.TXT",
                                       "TXT/RelatVendedor_BETO_SEGUNDA-FEIRA.TXT"}));
    // A run over all sellers opens none of the PDFs.
    EXPECT_TRUE(abertos.isEmpty());
    // The second seller's map is the one read, because rows carried over from the first would show
    // up here.
    QFile mapa(raiz + "/TXT/MapaTodos/BETO_MAPA_SEGUNDA-FEIRA.csv");
    ASSERT_TRUE(mapa.open(QIODevice::ReadOnly));
    EXPECT_EQ(mapa.readAll(), QByteArray("Cliente,endere\xe7o,bairro,cidade,cep,UF\r\n"
                                         "35031-CLIENTE,RUA A 1,CENTRO,BLUMENAU,89010000,SC\r\n"));
}

TEST_F(RelatVendedorCliTeste, NomeDeVendedorComPontosEBarrasNaoSaiDaPasta)
{
    cliente(35040, "CLIENTE");
    // The seller is stored with the dots and slashes, so the report does find the customer; only
    // the names built for disk may differ from it.
    visitado(35040, "../../ESCAPE", 1);
    endereco(35040, "RUA A", "1", "CENTRO");
    op.entrada = "../../ESCAPE-V";
    ASSERT_TRUE(menu->SpeedButton1Click(op));
    const QStringList feitos = arquivos();
    // The sheet must still be produced in full, as PDF, TXT and map; refusing the seller would not
    // pass.
    ASSERT_EQ(feitos.size(), 3) << feitos.join(",").toStdString();
    for (const QString& a : feitos) {
        EXPECT_FALSE(a.contains("..")) << a.toStdString();
        EXPECT_TRUE(a.startsWith("TXT/") || a.startsWith("PDF/")) << a.toStdString();
    }
    EXPECT_TRUE(feitos.contains("TXT/Mapa/_._ESCAPE/MAPA_SEGUNDA-FEIRA.csv")) << feitos.join(",").toStdString();
    // Nothing beside the install folder.
    EXPECT_EQ(QDir(TempPath("inst")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Orlavo"});
}

TEST_F(RelatVendedorCliTeste, ParcelaPagaComSobraEmAbertoEMarcadaEParcelaRealEmAbertoNao)
{
    cliente(35050, "CLIENTE");
    visitado(35050, "ANA", 1);
    venda(35050, 35050, QDate(2026, 2, 1), QDate(2026, 2, 2), "100");   // paid, with a leftover unpaid row
    fat(35050, 35050, "1/1", "100", "100", "S");
    // Same order and same number as the paid row above, which makes it a leftover: the run marks
    // it as paid and notes that in OBSERVACAO.
    fat(35050, 35050, "1/1", "100", "0", "N");
    venda(35051, 35050, QDate(2026, 2, 8), QDate(2026, 2, 9), "80");    // second installment really open
    fat(35051, 35050, "1/2", "40", "40", "S");
    // No paid row has the number 2/2, so this one must keep its 'N' even though the same order has
    // a paid installment.
    fat(35051, 35050, "2/2", "40", "0", "N");
    ASSERT_TRUE(menu->SpeedButton1Click(op));
    // IDPK follows the order of insertion, so the four results line up with the fat calls above.
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROVENDA, NUMEROFAT, PAGO, OBSERVACAO FROM CtrlFaturamento ORDER BY IDPK"),
              (QStringList{"35050|1/1|S|", "35050|1/1|S|Registro editado pelo CRM - MenuRelatProdutosTovaldineForm1",
                           "35051|1/2|S|", "35051|2/2|N|"}));
    // Only 2/2 is owed. Had the leftover of 100 been counted too, the cell would read -140,00.
    EXPECT_EQ(cel(0, 6, 95, 7), "-40,00|");
    EXPECT_EQ(menu->Ficha().TotalNaoPago, c("40"));
}

TEST_F(RelatVendedorCliTeste, VendaCanceladaNaBaixaNaoEntraNoAtrasado_FalhaCorrigida)
{
    cliente(35060, "CLIENTE");
    visitado(35060, "ANA", 1);
    venda(35060, 35060, QDate(2026, 2, 1), QDate(2026, 2, 2), "100");   // cancelled in the settlement
    // The 'C' row has nothing paid, so counting it would give 190 and not 90.
    fat(35060, 35060, "1/1", "100", "0", "C");
    venda(35061, 35060, QDate(2026, 2, 8), QDate(2026, 2, 9), "90");    // really open
    fat(35061, 35060, "1/1", "90", "0", "N");
    ASSERT_TRUE(menu->SpeedButton1Click(op));
    EXPECT_EQ(cel(0, 6, 95, 7), "-90,00|");
    EXPECT_EQ(menu->Ficha().TotalNaoPago, c("90"));
}

// The sheet's unpaid total: an installment paid above its bill owes nothing
// and never offsets another.
TEST_F(RelatVendedorCliTeste, AtrasadoDaTabelaDeCasosContraASomaAMao_FalhaCorrigida)
{
    cliente(35070, "CLIENTE");
    visitado(35070, "ANA", 1);
    // The cases all go to one customer, so a single row has to add them up. Each leaves before the
    // sheet's date and therefore counts as overdue.
    for (const CasoSaldoAberto& k : CasosSaldoAberto()) {
        venda(k.numeroVenda, 35070, QDate(2026, 2, 1), QDate(2026, 2, 2), k.totalGeral);
        for (const ParcelaSaldo& p : k.parcelas) fat(k.numeroVenda, 35070, p.numeroFat, p.valorFat, p.valorPagto, p.pago);
    }
    ASSERT_TRUE(menu->SpeedButton1Click(op));
    EXPECT_EQ(menu->Ficha().TotalNaoPago, c(kTotalSaldoAberto));
    // The amount is typed here as well, so a change in the shared case table means changing this
    // text too. The window is one character wider than in the tests above, to take in the sign of
    // a three-digit amount.
    EXPECT_EQ(cel(0, 6, 94, 8), "-160,00|");
}

TEST_F(RelatVendedorCliTeste, FalhaNoAcertoNaoDeixaParcelaMarcadaPelaMetade)
{
    cliente(35060, "CLIENTE");
    visitado(35060, "ANA", 1);
    venda(35060, 35060, QDate(2026, 2, 1), QDate(2026, 2, 2), "100");
    // Two installments, each with a paid row and a leftover, give the repair two rows to mark,
    // which is what makes a half-finished repair possible.
    fat(35060, 35060, "1/2", "50", "50", "S");
    fat(35060, 35060, "1/2", "50", "0", "N");
    fat(35060, 35060, "2/2", "50", "50", "S");
    fat(35060, 35060, "2/2", "50", "0", "N");
    executar(principal(), "CREATE EXCEPTION E_TESTE 'falha injetada'");
    // Fires on updates of 2/2 only, so marking 1/2 succeeds and marking 2/2 fails.
    executar(principal(), "CREATE TRIGGER T_TESTE FOR CtrlFaturamento BEFORE UPDATE AS BEGIN "
                          "IF (NEW.NUMEROFAT = '2/2') THEN EXCEPTION E_TESTE; END");
    // The click answers true even though the report failed; the failure is told by the message
    // checked below.
    ASSERT_TRUE(menu->SpeedButton1Click(op));
    // The leftover of 1/2 is back to 'N' as well: the repairs of one run stand or fall together.
    EXPECT_EQ(linhas(principal(), "SELECT PAGO FROM CtrlFaturamento ORDER BY IDPK"), (QStringList{"S", "N", "S", "N"}));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_TRUE(msgs.last().startsWith("Não foi possível gerar o relatório!\r\r")) << msgs.last().toStdString();
    EXPECT_TRUE(arquivos().isEmpty());
    // The failure must also leave the report closed.
    EXPECT_FALSE(rd.EstaAberto());
}

// The telephones, the observation and the amounts print in 15 cpi: on the
// PDF each telephone of 13 characters starts under "Telefones" (column 69)
// and ends before the rule at column 78, the observation's pieces of 19
// end before the rule at 56 ("Prod Consig" from 57), and the quantity ends
// before column 83; the TXT keeps one character a cell.
TEST_F(RelatVendedorCliTeste, TelefonesEObservacaoCondensadosCabemNasSuasColunasDoPdf)
{
    // Inserted directly because cliente() fills only the first telephone.
    executar(principal(),
             "INSERT INTO CadClientes (CODCLIENTE, NOME, DDD1_NF, FONE1_NF, DDD2_NF, FONE2_NF, DDDFAX_NF, FAX_NF) "
             "VALUES (35400, 'MERCADO FONES', '11', '98765-4321', '47', '3333-4444', '48', '99999-0000')",
             {});
    visitado(35400, "ANA", 1, "", kObs40);
    venda(35400, 35400, QDate(2026, 3, 8), kData, "30,50");
    item(35400, 1, "1", "PAO", "12", "30,50");
    ASSERT_TRUE(menu->SpeedButton1Click(op));
    const QString pdf = raiz + "/PDF/RelatVendedor_ANA_SEGUNDA-FEIRA.pdf";
    ASSERT_TRUE(QFile::exists(pdf));

    const auto palavras = PalavrasPdf(pdf);
    const PalavraPdf titulo = PalavraDoPdf(palavras, "Telefones");
    const PalavraPdf consig = PalavraDoPdf(palavras, "Consig");
    // "Telefones" has nine letters in the sheet's normal fixed pitch, so a ninth of its width is
    // one cell, the unit for the tolerances below.
    const double celula = (titulo.xMax - titulo.xMin) / 9;
    // A title that was not properly located would give a width near zero and make the comparisons
    // below meaningless.
    ASSERT_GT(celula, 1.0);
    for (const char* fone : {"11-98765-4321", "47-3333-4444", "48-99999-0000"}) {
        const PalavraPdf f = PalavraDoPdf(palavras, fone);
        EXPECT_NEAR(f.xMin, titulo.xMin, celula * 0.1) << fone;
        // The title covers columns 69 to 77, so 13 condensed characters have to fit in the width
        // of nine normal ones.
        EXPECT_LE(f.xMax, titulo.xMax + celula * 0.05) << fone;   // column 77 at the latest
    }
    const PalavraPdf obs = PalavraDoPdf(palavras, "ANTES");
    EXPECT_LT(obs.xMax, consig.xMin - 2 * celula);   // "Prod" takes 56 to 60
    const PalavraPdf qtde = PalavraDoPdf(palavras, "12");
    // From the left edge of column 69, fourteen cells reach the right edge of column 82.
    EXPECT_NEAR(qtde.xMax, titulo.xMin + 14 * celula, celula * 0.2);   // ends with column 82

    QFile txt(raiz + "/TXT/RelatVendedor_ANA_SEGUNDA-FEIRA.TXT");
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(txt.readAll()).split('\n');
    ASSERT_GE(linhas.size(), 8);
    // Index 68 is column 69. The text file cannot condense, so only nine of the 13 characters stay
    // before the rule at column 78.
    EXPECT_EQ(linhas[5].mid(68, 9), "11-98765-");
    EXPECT_EQ(linhas[6].mid(68, 9), "47-3333-4");
    EXPECT_EQ(linhas[7].mid(68, 9), "48-99999-");
}

// Every field at its longest (three-line name and observation, all
// telephones, the largest quantity and amounts): no printed text runs into
// the next one or past the page's last column, no number is cut.
TEST_F(RelatVendedorCliTeste, ValoresMaisLongosSemSobreposicao)
{
    executar(principal(),
             "INSERT INTO CadClientes (CODCLIENTE, NOME, DDD1_NF, FONE1_NF, DDD2_NF, FONE2_NF, DDDFAX_NF, FAX_NF) "
             "VALUES (:Par0, :Par1, '99999', '9999999999', '99999', '9999999999', '99999', '99999')",
             {99999999, QString(54, QLatin1Char('N'))});
    // The temporary byte arrays live until the end of the full call, so the pointers stay valid
    // while visitado copies them into strings. The 57 characters of the observation fill three
    // pieces of 19 exactly.
    visitado(99999999, "ANA", 1, QString(54, QLatin1Char('C')).toUtf8().constData(),
             QString(57, QLatin1Char('O')).toUtf8().constData(), QString(36, QLatin1Char('F')).toUtf8().constData());
    venda(99999999, 99999999, QDate(2026, 3, 8), kData, "9999999,99");
    item(99999999, 1, "1", "PAO", "99999", "9999999,99", QString(240, QLatin1Char('D')).toUtf8().constData());
    // Wholly unpaid and, by the dates of its order below, overdue, so the amount owed is at its
    // longest in the same row as the longest quantity and value.
    fat(99999998, 99999999, "99/99", "9999999,99", "0", "N");
    venda(99999998, 99999999, QDate(2026, 3, 1), QDate(2026, 3, 2), "9999999,99");
    executar(principal(),
             "INSERT INTO CadClientesEnt (CODCLIENTE, UF, CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, DDD1, FONE1) "
             "VALUES (:Par0, 'SC', '99999999', :Par1, '99999999', :Par2, :Par3, '99999', '9999999999')",
             {99999999, QString(54, QLatin1Char('E')), QString(24, QLatin1Char('B')), QString(24, QLatin1Char('M'))});
    ASSERT_TRUE(menu->SpeedButton1Click(op));
    EXPECT_TRUE(msgs.shown.empty()) << msgs.last().toStdString();
    // Comparing with an empty list makes a failing run print each problem found.
    EXPECT_EQ(FalhasRelatorioTexto(doc()), std::vector<std::string>{});
    // Eight digits are wider than the six cells between the rules at 1 and 8, yet the code must be
    // there whole.
    EXPECT_TRUE(doc().PaginaContem(0, "99999999"));
}

TEST_F(RelatVendedorCliTeste, VinteEDuasLinhasCabemNaPrimeiraPaginaEAProximaVaiParaALinha4DaSeguinte)
{
    for (int i = 0; i < 23; ++i) {
        cliente(35100 + i, "CLIENTE");
        // The growing route number fixes the order of the rows, so the last customer is the one
        // that moves to the next page.
        visitado(35100 + i, "ANA", i + 1);
    }
    ASSERT_TRUE(menu->SpeedButton1Click(op));
    ASSERT_EQ(doc().Paginas(), 4);   // two sheet pages, blank page, closing page
    EXPECT_EQ(cel(0, 48, 1, 8), "| 35121|");
    EXPECT_FALSE(doc().Grade(0)[48].contains('-'));   // no rule under the last row on line 49
    EXPECT_EQ(doc().Grade(0)[49], reguaFolha());        // the box's bottom
    EXPECT_EQ(cel(1, 2, 2, 6), "Codigo");            // the continuation page repeats the heading
    EXPECT_EQ(doc().Grade(1)[2], reguaFolha());
    EXPECT_EQ(cel(1, 4, 1, 8), "| 35122|");
    EXPECT_EQ(doc().Grade(1)[4], reguaFolha());
}

TEST_F(RelatVendedorCliTeste, ListaDosPedidosDaDataComFormaDePagamentoEInformacoes)
{
    cliente(35300, "MERCADO PEDIDO");
    cliente(35301, "OUTRO VENDEDOR");
    visitado(35300, "BETO", 1, "", "PORTAO AZUL", "PIX");   // whatever seller the details name
    visitado(35301, "ANA", 2);
    venda(35300, 35300, QDate(2026, 3, 8), kData, "10");
    item(35300, 1, "1", "PAO", "2", "5");
    // The items of groups 12 and 14 have no quantity or value; their descriptions are what the
    // sheet prints, from column 86.
    item(35300, 2, "12", "INFORMAÇÃO", "0", "0", "LIGAR ANTES");
    item(35300, 3, "14", "ATENDIMENTO", "0", "0", "CLIENTE NOVO");
    venda(35301, 35301, QDate(2026, 3, 8), kData, "10", "BETO");   // another seller's order
    endereco(35300, "RUA B", "2", "CENTRO");
    // Lists the customers with orders of the date from this seller, whatever the visit list says.
    op.desconsiderarClientes = true;
    op.imprimirTodos = false;
    ASSERT_TRUE(menu->SpeedButton1Click(op));
    EXPECT_TRUE(msgs.shown.empty()) << msgs.last().toStdString();
    EXPECT_EQ(cel(0, 6, 1, 28), "| 35300|MERCADO PEDIDO     |");
    // The payment method is appended to the observation before it is cut: "PORTAO AZUL - FP: PIX"
    // has 21 characters, so 19 stay here and "IX" goes to the next line.
    EXPECT_EQ(cel(0, 6, 41, 19), "PORTAO AZUL - FP: P");
    EXPECT_EQ(cel(0, 7, 41, 3), "IX ");
    EXPECT_EQ(cel(0, 8, 86, 12), "LIGAR ANTES ");
    EXPECT_EQ(cel(0, 10, 86, 12), "CLIENTE NOVO");
    EXPECT_EQ(doc().Grade(0)[10], reguaFolha());
    // This customer is on ANA's visit list, but the order of the day belongs to BETO.
    EXPECT_FALSE(doc().PaginaContem(0, "35301"));
    EXPECT_EQ(arquivos(), (QStringList{"PDF/RelatVendedor_ANA_SEGUNDA-FEIRA.pdf", "TXT/Mapa/ANA/MAPA_SEGUNDA-FEIRA.csv",
                                       "TXT/RelatVendedor_ANA_SEGUNDA-FEIRA.TXT"}));
    EXPECT_EQ(abertos.size(), 1);
}

} // namespace
