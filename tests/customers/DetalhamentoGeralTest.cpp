// The customers' detail export: the printed sheets as character grids and
// the spreadsheet read back from its package (sheet XML and shared strings).
#include "TovaldineFixture.h"
#include "customers/DetalhamentoGeral.h"
#include "customers/MenuCadCliTovaldine.h"
#include "customers/MenuDetGeralTovaldine.h"
#include "platform/ui/TextReport.h"
#include "support/LayoutImpressao.h"
#include "shell/Telas.h"

#include <QDir>
#include <QProcess>
#include <QRadioButton>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>

using namespace orlavo;
using namespace orlavo::clientes;
using namespace orlavo::test;

namespace {

// A member of a zip package.
QByteArray membro(const QString& pacote, const QString& nome)
{
    QProcess p;
    // The -p option makes unzip write the member to its standard output, so nothing is extracted
    // to disk. The program has to be on the machine's path.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), pacote, nome});
    p.waitForFinished(20000);
    return p.readAllStandardOutput();
}

// What the tests compare of a spreadsheet. Rows and columns keep the numbers they have in the
// file, counted from 1, while the texts inside a row are a list counted from 0.
struct Planilha {
    std::map<int, QStringList> linhas;     // row number -> 27 texts
    std::map<int, QString> larguras;       // column (1-based) -> width as written
};

// Turns a cell reference into a column number by reading its capital letters as base 26 with A as
// 1, up to the first digit. "R2" gives 18; "AA7" gives 1 * 26 + 1 = 27, the last column of the
// export.
int colunaDe(const QString& ref)
{
    int c = 0;
    for (QChar ch : ref) {
        if (!ch.isLetter()) break;
        c = c * 26 + (ch.unicode() - 'A' + 1);
    }
    return c;
}

// Reads the shared strings first, because the sheet's cells refer to them by position, and then
// walks the sheet once from top to bottom.
Planilha lerPlanilha(const QString& arquivo)
{
    QStringList compartilhados;
    QXmlStreamReader s(membro(arquivo, "xl/sharedStrings.xml"));
    // The position in this list is the index used by the cells, which holds as long as each shared
    // string is written as a single t element.
    while (!s.atEnd())
        if (s.readNext() == QXmlStreamReader::StartElement && s.name() == QLatin1String("t"))
            compartilhados << s.readElementText();
    Planilha p;
    QXmlStreamReader x(membro(arquivo, "xl/worksheets/sheet1.xml"));
    // These carry the context down to the value: row sets linha, c sets coluna and indice, and the
    // v element inside the cell uses all three.
    int linha = 0, coluna = 0;
    bool indice = false;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = x.attributes();
        if (x.name() == QLatin1String("col")) {
            // One col element may cover several neighbouring columns of equal width. Spreading it
            // from min to max gives each column its own entry, so the test can count 27 widths.
            for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                p.larguras[c] = a.value("width").toString();
        } else if (x.name() == QLatin1String("row")) {
            linha = a.value("r").toInt();
            // The row starts with 27 empty texts, so a cell that the file leaves out compares as
            // empty.
            p.linhas[linha] = QStringList(27, QString());
        } else if (x.name() == QLatin1String("c")) {
            coluna = colunaDe(a.value("r").toString());
            // Type "s" means that the cell's value is an index into the shared strings; otherwise
            // the value is taken as written.
            indice = a.value("t") == QLatin1String("s");
        } else if (x.name() == QLatin1String("v") && coluna >= 1 && coluna <= 27) {
            const QString v = x.readElementText();
            // Columns count from 1 and the list from 0. An index outside the shared strings gives
            // an empty text, which then fails the comparison rather than the reading.
            p.linhas[linha][coluna - 1] = indice ? compartilhados.value(v.toInt()) : v;
        }
    }
    return p;
}

// Customer 7 gets a detail row, two visit days and two loans; customer 29502 gets only a delivery
// address. Between them they cover a full sheet and a nearly empty one, and arquivo is the path
// where the exported spreadsheet is expected.
class DetalheGeral : public TovaldineFixture {
protected:
    void SetUp() override
    {
        TovaldineFixture::SetUp();
        executar("INSERT INTO CadClientesDetTovaldine (CODCLIENTE, PONTOREF, VENDEDOR, CONTATO, FORMAPAGTO) "
                 "VALUES (7, 'AO LADO DA IGREJA', 'JOAO ROTA', 'MARCOS', 'BOLETO 28')");
        executar("INSERT INTO CadClientesDetDiaVisitaTV (CODCLIENTE, DIAVISITA) VALUES (7, 'SEGUNDA-FEIRA')");
        executar("INSERT INTO CadClientesDetDiaVisitaTV (CODCLIENTE, DIAVISITA) VALUES (7, 'QUINTA-FEIRA')");
        executar("INSERT INTO CadClientesComodTovaldine (CODCLIENTE, NUMLANCAMENTO, PRODUTO) VALUES (7, 1, 'FREEZER')");
        // One loan can name several products in a single field, separated by bars. The names found
        // there tick the sheet's boxes: Balde 1 KG, Balde 3,900 KG and Pacote 10 Grs.
        executar("INSERT INTO CadClientesComodTovaldine (CODCLIENTE, NUMLANCAMENTO, PRODUTO) "
                 "VALUES (7, 2, 'Balde 1 KG|Balde 3,900 KG|X|Pacote 10 Grs')");
        // A customer with a delivery address and nothing else.
        executar("INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA, CPF_CNPJ, INSCESTADUAL, ENDERECO_NF, NUMERO_NF) "
                 "VALUES (29502, 'QUIOSQUE PRAIA', 'PRAIA', '123.456.789-09', 'ISENTO', 'RUA NF', '1')");
        // The street differs from RUA NF above, so the output shows which address was taken. The
        // second phone has an area code but no number: the printed sheet leaves that phone out,
        // while the spreadsheet still shows 13 under DDD2.
        executar("INSERT INTO CadClientesEnt (CODCLIENTE, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, CEP, DDD1, "
                 "FONE1, DDD2, FONE2) VALUES (29502, 'AV BEIRA MAR', '5', '', 'ORLA', 'SANTOS', '11000000', '13', "
                 "'30001000', '13', '')");
        arquivo = ArquivoPlanilhaDetClientes();
    }
    QString arquivo;
};

// The sheet of customer 7 on its page: lines 7 to 29 as the layout places them.
QStringList folhaCliente7()
{
    // The rule spans the page's 84 columns.
    const QString regra(84, '-');
    QString comTracoVertical = regra;
    // Index 60 is where bloco puts its vertical bar, so the plus signs close that line at its top
    // and bottom.
    comTracoVertical[60] = '+';
    // Builds a line of the two-part block: the left text filled up to 60 characters, the bar at
    // index 60, then the right text.
    const auto bloco = [](const QString& esquerda, const QString& direita) {
        QString l = esquerda.leftJustified(60) + "|" + direita;
        while (l.endsWith(' ')) l.chop(1);
        return l;
    };
    // Three product boxes side by side. Their widths of 21, 21 and 18 add up to the 60 characters
    // of the block's left part.
    const auto caixas = [](const char* a, const char* b, const char* c) {
        return QString(QString::fromUtf8(a).leftJustified(21) + QString::fromUtf8(b).leftJustified(21) +
                       QString::fromUtf8(c).leftJustified(18));
    };
    // In all 23 lines, which is why the tests take mid(6, 23) of a page. Customer 7 has no state
    // registration, and the label "IE:" is printed all the same.
    return {"7 - Nome: PADARIA BOA VISTA LTDA - PAO BOM",
            "CNPJ: 12.345.678/0001-90 - IE:",
            "End.: RUA DAS FLORES, 120 - FUNDOS",
            "Bairro: CENTRO - Municipio: CAMPINAS",
            "Cep: 01234567 - Fone: (19) 32221111 / (19) 32222222",
            regra,
            "Ponto de Referencia",
            "AO LADO DA IGREJA",
            "Produto em Consignacao",
            "|FREEZER|Balde 1 KG|Balde 3,900 KG|X|Pacote 10 Grs",
            comTracoVertical,
            bloco(caixas("[X] Balde 1 KG", "[X] Balde 3,900 KG", "[ ] Balde 90 Grs"), "Vendedor"),
            bloco(caixas("[X] Pacote 10 Grs", "[ ] Pacote 25 Grs", "[ ] Pacote 50 Grs"), "JOAO ROTA"),
            bloco(caixas("[ ] Pacote 80 Grs", "[ ] Salgados", "[ ] Sorvete"), ""),
            bloco("", "Contato"),
            bloco("", "MARCOS"),
            bloco("", ""),
            bloco("", "Forma Pagto"),
            bloco("", "BOLETO 28"),
            comTracoVertical,
            "Dia da Visita",
            "SEGUNDA-FEIRA",
            "QUINTA-FEIRA"};
}

void expectLinhas(const QStringList& obtidas, const QStringList& esperadas)
{
    // Equal sizes are checked first, because the loop indexes both lists by the expected one. A
    // failure here leaves only this helper; the calling test goes on. Adding 7 turns the index
    // into the page's line number.
    ASSERT_EQ(obtidas.size(), esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(obtidas[i].toStdString(), esperadas[i].toStdString()) << "linha " << i + 7;
}

TEST_F(DetalheGeral, ClienteSelecionadoFolhaEPlanilhaComLargurasDoTextoMaisLongo)
{
    // A single call makes both outputs: the printed sheet, caught in relatorios.visualizados, and
    // the spreadsheet written to arquivo.
    ASSERT_TRUE(ExportarDetalhesClientes(*principal, ui::RDprint1(), 7, arquivo));
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(arquivo.endsWith("/XLS/RelatDetClientes.xlsx"));

    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    const ui::DocumentoRelatorio& d = relatorios.visualizados[0];
    EXPECT_EQ(d.perfil.TamanhoQteLinhas, 70);
    EXPECT_EQ(d.perfil.TamanhoQteColunas, 84);
    ASSERT_EQ(d.Paginas(), 1);
    const QStringList g = d.Grade(0);
    // No logo in the default company: only the rule of line 6 above the sheet.
    EXPECT_EQ(g.mid(0, 5), QStringList(5, QString()));
    EXPECT_EQ(g[5], QString(84, '-'));
    expectLinhas(g.mid(6, 23), folhaCliente7());
    EXPECT_EQ(g.value(29), "");

    const Planilha p = lerPlanilha(arquivo);
    // The heading row and one customer.
    ASSERT_EQ(p.linhas.size(), 2u);
    EXPECT_EQ(p.linhas.at(1),
              QStringList({"Nome", "Fantasia", "CPF/CNPJ", "IE", QString::fromUtf8("Endereço"), "Bairro", "Municipio",
                           "Cep", "DDD1", "Fone1", "DDD2", "Fone2", QString::fromUtf8("Ponto de Referência"),
                           QString::fromUtf8("Produto em Consignação"), "Vendedor", "Contato", "Forma Pagto",
                           "Balde 1 KG", "Balde 3,900 KG", "Balde 90 Grs", "Pacote 10 Grs", "Pacote 25 Grs",
                           "Pacote 50 Grs", "Pacote 80 Grs", "Salgados", "Sorvete", "Dia da Visita"}));
    // Phones and area codes have cells of their own here, unlike on the sheet. Columns 18 to 26
    // hold an X for each product on loan, and the last one joins the visit days, each followed by
    // a dash.
    EXPECT_EQ(p.linhas.at(2),
              QStringList({"7 - PADARIA BOA VISTA LTDA", "PAO BOM", "12.345.678/0001-90", "",
                           "RUA DAS FLORES, 120 - FUNDOS", "CENTRO", "CAMPINAS", "01234567", "19", "32221111", "19",
                           "32222222", "AO LADO DA IGREJA", "|FREEZER|Balde 1 KG|Balde 3,900 KG|X|Pacote 10 Grs",
                           "JOAO ROTA", "MARCOS", "BOLETO 28", "X", "X", "", "X", "", "", "", "", "",
                           "SEGUNDA-FEIRA-QUINTA-FEIRA-"}));
    // The longest text of each column (heading or value) plus two characters;
    // the file holds Excel's width, 5 pixels of padding on a 7-pixel digit more.
    const int larguras[27] = {28, 10, 20, 4, 30, 8, 11, 10, 6, 10, 6, 10, 21, 52,
                              11, 9, 13, 12, 16, 14, 15, 15, 15, 15, 10, 9, 29};
    ASSERT_EQ(p.larguras.size(), 27u);
    // Column 1: "7 - PADARIA BOA VISTA LTDA" has 26 characters, so 28. Column 4 has no value, so
    // its heading "IE" gives 2 + 2 = 4. The extra is 5/7 cut down to whole 256ths, 182/256 =
    // 0.7109375, which a double holds exactly, so an exact comparison works.
    for (int c = 1; c <= 27; ++c)
        EXPECT_EQ(p.larguras.at(c).toDouble(), larguras[c - 1] + 0.7109375) << "coluna " << c;
}

// The customer's sheet with every field at its longest: no printed text runs
// into the next one or past the page's last column.
TEST_F(DetalheGeral, FolhaComValoresMaisLongosSemSobreposicao)
{
    // Each field of an update is filled with a character of its own, so a clash in the printed
    // sheet can be traced to the fields involved.
    const auto x = [](int n, char c) { return QString(n, QLatin1Char(c)); };
    executar("UPDATE CadClientes SET NOME = :Par0, FANTASIA = :Par1, CPF_CNPJ = :Par2, INSCESTADUAL = :Par3, "
             "ENDERECO_NF = :Par4, NUMERO_NF = :Par5, COMPLEMENTO_NF = :Par6, BAIRRO_NF = :Par7, CIDADE_NF = :Par8, "
             "FONE1_NF = :Par9, FONE2_NF = :Par10, DDD1_NF = :Par11, DDD2_NF = :Par12 WHERE CODCLIENTE = 7",
             {x(54, 'N'), x(40, 'F'), x(18, '9'), x(16, '8'), x(50, 'E'), x(8, '7'), x(24, 'C'), x(24, 'B'), x(24, 'M'),
              x(10, '6'), x(10, '5'), x(5, '4'), x(5, '3')});
    executar("UPDATE CadClientesDetTovaldine SET PONTOREF = :Par0, VENDEDOR = :Par1, CONTATO = :Par2, FORMAPAGTO = :Par3 "
             "WHERE CODCLIENTE = 7",
             {x(120, 'R'), x(54, 'V'), x(54, 'T'), x(36, 'P')});
    ASSERT_TRUE(ExportarDetalhesClientes(*principal, ui::RDprint1(), 7, arquivo));
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    // The helper returns one text per fault found, and comparing with an empty list makes a
    // failure print them.
    EXPECT_EQ(test::FalhasRelatorioTexto(relatorios.visualizados[0]), std::vector<std::string>{});
    // A layout could also avoid clashes by dropping text, so the longest document number has to
    // appear in full.
    EXPECT_TRUE(relatorios.visualizados[0].PaginaContem(0, x(18, '9')));
}

TEST_F(DetalheGeral, TodosOsClientesUmaPaginaCadaSemPaginaVaziaNoFimEEnderecoDeEntrega)
{
    // Field 26 names a logo that does not exist and field 51 is "Não": the
    // company lines are printed at lines 2 and 3 anyway, on the first page only.
    QStringList empresa(91, QString());
    // The indexes count from 0 while the fields are numbered from 1, so field 26 is index 25 and
    // field 51 is index 50. The fields are joined by bars into the single text kept in the global.
    empresa[1] = "SORVETES TOVALDINE LTDA";
    empresa[3] = "11.222.333/0001-81";
    empresa[4] = "123456";
    empresa[25] = TempPath("nao-existe.png");
    empresa[50] = QString::fromUtf8("Não");
    shell::DadosEmpresaPadrao = empresa.join('|');
    // Passing no code exports every customer, one page each.
    ASSERT_TRUE(ExportarDetalhesClientes(*principal, ui::RDprint1(), std::nullopt, arquivo));
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    const ui::DocumentoRelatorio& d = relatorios.visualizados[0];
    ASSERT_EQ(d.Paginas(), 2);
    const QStringList g0 = d.Grade(0), g1 = d.Grade(1);
    // The company header's first two parts: the legal name, then its documents.
    EXPECT_EQ(g0[1].mid(29), "SORVETES TOVALDINE LTDA");
    EXPECT_EQ(g0[2].mid(29), "CNPJ: 11.222.333/0001-81 - Insc. Estadual: 123456");
    EXPECT_EQ(g0[1].left(29).trimmed(), "");
    expectLinhas(g0.mid(6, 23), folhaCliente7());
    EXPECT_EQ(g1.mid(0, 6), QStringList(6, QString()));
    EXPECT_EQ(g1[6], "29502 - Nome: QUIOSQUE PRAIA - PRAIA");
    EXPECT_EQ(g1[7], "CNPJ: 123.456.789-09 - IE: ISENTO");
    EXPECT_EQ(g1[8], "End.: AV BEIRA MAR, 5");
    EXPECT_EQ(g1[9], "Bairro: ORLA - Municipio: SANTOS");
    EXPECT_EQ(g1[10], "Cep: 11000000 - Fone: (13) 30001000");
    // The index is that of customer 7's loan line, 6 + 9 = 15. The line stays in place when empty,
    // so the boxes below it are found at index 17 as before.
    EXPECT_EQ(g1[15], "");                         // no loans
    EXPECT_TRUE(g1[17].startsWith("[ ] Balde 1 KG"));
    EXPECT_EQ(g1[27], "");                         // no visit days

    const Planilha p = lerPlanilha(arquivo);
    ASSERT_EQ(p.linhas.size(), 3u);
    // The empty complement leaves no trailing dash after the address. The seller, contact and
    // payment columns are not compared here.
    EXPECT_EQ(p.linhas.at(3).mid(0, 14),
              QStringList({"29502 - QUIOSQUE PRAIA", "PRAIA", "123.456.789-09", "ISENTO", "AV BEIRA MAR, 5", "ORLA",
                           "SANTOS", "11000000", "13", "30001000", "13", "", "", ""}));
    // From index 17 on come the nine product marks and the visit days, ten cells that are all
    // empty for this customer.
    EXPECT_EQ(p.linhas.at(3).mid(17), QStringList(10, QString()));
    shell::DadosEmpresaPadrao.clear();
}

TEST_F(DetalheGeral, SemClienteNadaSaiEAvisa)
{
    // With no matching customer the export returns false after one message, and neither a preview
    // nor a file is produced.
    EXPECT_FALSE(ExportarDetalhesClientes(*principal, ui::RDprint1(), 999, arquivo));
    EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8("Não foi possível gerar o relatório!")});
    EXPECT_EQ(relatorios.total(), 0);
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(DetalheGeral, OMenuDoFirmaAbreOMenuDetalhamentoQueSoExportaComUmaEscolha)
{
    // The menu takes its database from shell::MD and not from principal, so a module with its own
    // connection to the same main.fdb is set up.
    shell::TMD md;
    md.ZConnection1->Params() = EmbeddedParams(TempPath("main.fdb"));
    md.ZConnection1->Connect();
    shell::MD = &md;
    // The first option exports the current customer, which the menu reads from this global.
    shell::CodClienteAtual = 7;
    // The screen is created by its class name, which works only after the registration. The cast
    // below confirms that the name leads to the expected class.
    RegistrarTelasMenuTovaldine();
    std::unique_ptr<QWidget> w(telas::Criar("TMenuDetGeralTovaldineForm1"));
    auto* tela = qobject_cast<TMenuDetGeralTovaldineForm1*>(w.get());
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->windowTitle(), "Menu Detalhamento");
    tela->show();
    EXPECT_FALSE(tela->RadioButton1->isChecked());
    EXPECT_FALSE(tela->RadioButton2->isChecked());
    // Neither option is selected when the menu opens, and a click in that state does nothing,
    // without even a message.
    tela->SpeedButton1Click();
    EXPECT_EQ(relatorios.total(), 0);
    EXPECT_TRUE(msgs.shown.empty());
    tela->RadioButton1->setChecked(true);
    tela->SpeedButton1Click();
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    EXPECT_EQ(relatorios.visualizados[0].Grade(0)[6], "7 - Nome: PADARIA BOA VISTA LTDA - PAO BOM");
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_TRUE(tela->isEnabled());
    // The screen goes first, while the module it works with still exists. The global is cleared
    // next, because md is a local object that ends with this test.
    w.reset();
    shell::MD = nullptr;
    shell::CodClienteAtual = 0;
}

} // namespace
