// The customer list printout as character grids of the second text printer
// (50 lines by 119 columns): a person, a company with its billing and
// delivery addresses, the selections, the fixed sort table and the page break
// before a customer block that would not fit.
#include "customers/CadClientesMenuImp.h"

#include "../shell/CadastrosFixture.h"
#include "platform/ui/TextReport.h"
#include "support/LayoutImpressao.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using namespace orlavo;
using namespace orlavo::clientes;

namespace {

// A grid line from texts at columns (1-based), blanks between them.
QString linha(const QList<std::pair<int, QString>>& partes)
{
    // Each part first pads the line to the column before its own, then appends its text. With
    // "Nome: JOAO DA SILVA" (19 characters) at column 1 and the CPF at column 60, the line grows
    // to 59 characters and the CPF starts on the 60th.
    QString l;
    for (const auto& [coluna, texto] : partes) {
        if (l.size() < coluna - 1) l = l.leftJustified(coluna - 1, u' ');
        // Cuts off whatever an earlier text left at or beyond this column, so the parts have to
        // come in ascending order of column.
        l = l.left(coluna - 1) + texto;
    }
    while (l.endsWith(u' ')) l.chop(1);   // the grid drops trailing blanks
    return l;
}

// Inserts customers through pessoa and empresa, prints them with imprimir and reads the result
// back with pagina. The two constant blocks hold the lines expected for the rows those helpers
// write, so a change to an inserted value needs the same change there.
class CadClientesMenuImp : public test::CadastrosFixture {
protected:
    // Only the code, the name and the state vary. Tests that compare with blocoPessoa must
    // therefore pass "JOAO DA SILVA" and "SP".
    void pessoa(int cod, const QString& nome, const QString& uf)
    {
        executar(principal(),
                 "INSERT INTO CadClientes (CODCLIENTE, NOME, TIPO, CPF_CNPJ, ENDERECO_NF, NUMERO_NF, COMPLEMENTO_NF, "
                 "BAIRRO_NF, CIDADE_NF, UF_NF, FONE1_NF, RAMAL1_NF, FONE2_NF, RAMAL2_NF) VALUES (:Par0, :Par1, 'F', "
                 "'529.982.247-25', 'RUA A', '10', 'CASA', 'CENTRO', 'SANTOS', :Par2, '33334444', '1', '99998888', '2')",
                 {cod, nome, uf});
    }
    // The complement, the extensions and the second phone are left out of the insert on purpose:
    // blocoEmpresa expects their labels with nothing after them.
    void empresa(int cod, const QString& nome, bool enderecos)
    {
        executar(principal(),
                 "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA, TIPO, CPF_CNPJ, INSCESTADUAL, ENDERECO_NF, "
                 "NUMERO_NF, BAIRRO_NF, CIDADE_NF, UF_NF, FONE1_NF) VALUES (:Par0, :Par1, 'PADARIA BOA', 'J', "
                 "'11.222.333/0001-81', '110042490114', 'AV BRASIL', '200', 'JARDIM', 'CAMPINAS', 'SP', '32321000')",
                 {cod, nome});
        // Without rows in the two address tables the company's block ends at the phone line: 7
        // lines instead of 15.
        if (!enderecos) return;
        executar(principal(),
                 "INSERT INTO CadClientesCob (CODCLIENTE, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, UF) "
                 "VALUES (:Par0, 'RUA COBRANCA', '5', 'SALA 2', 'VILA', 'VALINHOS', 'SP')",
                 {cod});
        executar(principal(),
                 "INSERT INTO CadClientesEnt (CODCLIENTE, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, UF) "
                 "VALUES (:Par0, 'RUA ENTREGA', '7', 'GALPAO', 'DISTRITO', 'SUMARE', 'SP')",
                 {cod});
    }

    // Runs the whole print on a new form. The option is a pointer to one of the form's radio
    // buttons, since the form does not exist yet when the test makes its choice. The result refers
    // into relatorios.visualizados, so it must be used before that list is cleared.
    const ui::DocumentoRelatorio& imprimir(QRadioButton* TCadClientesMenuImpForm1::*opcao, const QString& ordem = {})
    {
        tela = std::make_unique<TCadClientesMenuImpForm1>();
        tela->FormShow();
        (tela.get()->*opcao)->setChecked(true);
        if (!ordem.isEmpty()) {
            tela->ComboBox1->setCurrentIndex(tela->ComboBox1->findText(ordem));
            // Calls the handler directly, because in Qt setting the index from code does not emit
            // activated, the signal for a choice by the user.
            tela->ComboBox1Click(tela->ComboBox1->currentIndex());
        }
        tela->Imprimir();
        // Static because a reference is returned. A run that showed no report gives this empty
        // document, whose page count is 0.
        static const ui::DocumentoRelatorio vazio;
        return relatorios.visualizados.empty() ? vazio : relatorios.visualizados.back();
    }

    // The lines of a page down to its last printed line.
    static QStringList pagina(const ui::DocumentoRelatorio& doc, int p)
    {
        // Pages count from 0. Cutting the empty lines at the end makes the size of the list the
        // number of the last printed line, which the tests compare with the sums of the blocks.
        QStringList g = doc.Grade(p);
        while (!g.isEmpty() && g.last().isEmpty()) g.removeLast();
        return g;
    }

    // Six lines, the second one blank; the page break test counts on this height.
    const QStringList blocoPessoa = {
        linha({{1, "Nome: JOAO DA SILVA"}, {60, "CPF: 529.982.247-25"}}),
        "",
        "Endereco para Nota Fiscal",
        linha({{1, "Endereco: RUA A, 10"}, {60, "Cpl: CASA"}}),
        linha({{1, "Bairro: CENTRO"}, {30, "Municipio: SANTOS"}, {60, "UF: SP"}}),
        linha({{1, "Fone1: 33334444"}, {30, "Ramal1: 1"}, {60, "Fone2: 99998888"}, {90, "Ramal2: 2"}}),
    };
    // Fifteen lines: 7 down to the phones, then 4 for each further address, counting the blank
    // line before its title. Labels without a value lose their last blank only at the end of a
    // line, where linha trims it.
    const QStringList blocoEmpresa = {
        linha({{1, "Razao Social: PADARIA BOA LTDA"}, {60, "CNPJ: 11.222.333/0001-81"}}),
        linha({{1, "Fantasia: PADARIA BOA"}, {60, "Insc. Estadual: 110042490114"}}),
        "",
        "Endereco para Nota Fiscal",
        linha({{1, "Endereco: AV BRASIL, 200"}, {60, "Cpl: "}}),
        linha({{1, "Bairro: JARDIM"}, {30, "Municipio: CAMPINAS"}, {60, "UF: SP"}}),
        linha({{1, "Fone1: 32321000"}, {30, "Ramal1: "}, {60, "Fone2: "}, {90, "Ramal2: "}}),
        "",
        "Endereco de Cobranca",
        linha({{1, "Endereco: RUA COBRANCA, 5"}, {60, "Cpl: SALA 2"}}),
        linha({{1, "Bairro: VILA"}, {30, "Municipio: VALINHOS"}, {60, "UF: SP"}}),
        "",
        "Endereco de Entrega",
        linha({{1, "Endereco: RUA ENTREGA, 7"}, {60, "Cpl: GALPAO"}}),
        linha({{1, "Bairro: DISTRITO"}, {30, "Municipio: SUMARE"}, {60, "UF: SP"}}),
    };

    // A member, so that the form outlives imprimir and a test can go on looking at it; the next
    // run replaces it.
    std::unique_ptr<TCadClientesMenuImpForm1> tela;
};

} // namespace

TEST_F(CadClientesMenuImp, PessoaEEmpresaComSeusEnderecosUmAbaixoDoOutro)
{
    pessoa(1, "JOAO DA SILVA", "SP");
    empresa(2, "PADARIA BOA LTDA", true);
    const auto& doc = imprimir(&TCadClientesMenuImpForm1::RadioButton1);
    // The blocks take 6 and 15 lines, 21 together, which fits in the 50 of one page.
    ASSERT_EQ(doc.Paginas(), 1);
    EXPECT_EQ(doc.perfil.TamanhoQteLinhas, 50);
    EXPECT_EQ(doc.perfil.TamanhoQteColunas, 119);
    EXPECT_TRUE(doc.perfil.OpcoesPreview.Preview);
    // Sorted by name when no column was picked: JOAO before PADARIA.
    EXPECT_EQ(pagina(doc, 0), blocoPessoa + blocoEmpresa);
    // Both queries belong to the shared data module, so the run has to leave them closed.
    EXPECT_FALSE(shell::MD->Query1->Active());
    EXPECT_FALSE(shell::MD->Query2->Active());
}

// A person and a company with every field at its longest: no printed text
// runs into the next one or past the page's last column.
TEST_F(CadClientesMenuImp, ValoresMaisLongosSemSobreposicao)
{
    // A text of n equal characters. Each kind of field gets a character of its own, which shows in
    // the grid whose text ran too far.
    const auto x = [](int n, char c) { return QString(n, QLatin1Char(c)); };
    // The two largest values of a 32-bit int, so the code too has its full ten digits.
    for (const auto& [cod, tipo] : {std::pair{2147483647, "F"}, std::pair{2147483646, "J"}}) {
        executar(principal(),
                 "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA, TIPO, CPF_CNPJ, INSCESTADUAL, ENDERECO_NF, "
                 "NUMERO_NF, COMPLEMENTO_NF, BAIRRO_NF, CIDADE_NF, UF_NF, FONE1_NF, RAMAL1_NF, FONE2_NF, RAMAL2_NF) "
                 "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6, :Par7, :Par8, :Par9, :Par10, 'SP', :Par11, "
                 ":Par12, :Par13, :Par14)",
                 {cod, x(54, 'N'), x(40, 'F'), tipo, x(18, '9'), x(16, '8'), x(50, 'E'), x(8, '7'), x(24, 'C'),
                  x(24, 'B'), x(24, 'M'), x(10, '6'), x(5, '5'), x(10, '4'), x(5, '3')});
        // The person gets rows in both tables as well as the company. A table name cannot be a
        // bound parameter, so it is put into the text; the values stay bound.
        for (const char* tabela : {"CadClientesCob", "CadClientesEnt"})
            executar(principal(),
                     QStringLiteral("INSERT INTO %1 (CODCLIENTE, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, UF) "
                                    "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, 'SP')")
                         .arg(QLatin1String(tabela)),
                     {cod, x(54, 'E'), x(8, '7'), x(24, 'C'), x(24, 'B'), x(24, 'M')});
    }
    const auto& doc = imprimir(&TCadClientesMenuImpForm1::RadioButton1);
    ASSERT_GE(doc.Paginas(), 1);
    EXPECT_EQ(test::FalhasRelatorioTexto(doc), std::vector<std::string>{});
    // Finding all 18 digits after the label shows that the number was not cut to avoid an overlap.
    EXPECT_TRUE(doc.PaginaContem(0, "CPF: " + x(18, '9')));
    EXPECT_TRUE(doc.PaginaContem(0, "CNPJ: " + x(18, '9')));
}

TEST_F(CadClientesMenuImp, SemEnderecosOProximoComecaDepoisDoTelefone)
{
    // "A PADARIA" sorts before "JOAO DA SILVA", which puts the short company block first and the
    // person right below it.
    empresa(1, "A PADARIA", false);
    pessoa(2, "JOAO DA SILVA", "SP");
    const auto& doc = imprimir(&TCadClientesMenuImpForm1::RadioButton1);
    const QStringList g = pagina(doc, 0);
    // The company fills rows 0 to 6, so the person's six lines must start at row 7 with no gap.
    ASSERT_EQ(g.size(), 7 + 6);
    EXPECT_TRUE(g[0].startsWith("Razao Social: A PADARIA"));
    EXPECT_EQ(g.mid(7), blocoPessoa);
}

TEST_F(CadClientesMenuImp, SomentePessoasOrdenadasPorUF)
{
    // Both people have the same name, so only the state can decide the order. BA is inserted last
    // and must still come out first.
    pessoa(1, "JOAO DA SILVA", "SP");
    pessoa(2, "JOAO DA SILVA", "BA");
    empresa(3, "PADARIA BOA LTDA", false);
    const auto& doc = imprimir(&TCadClientesMenuImpForm1::RadioButton3, "UF");
    const QStringList g = pagina(doc, 0);
    // Two people of 6 lines each; the company must not add any.
    ASSERT_EQ(g.size(), 12);
    // The state ends the fifth line of a block: row 4 in the first block and row 6 + 4 = 10 in the
    // second.
    EXPECT_TRUE(g[4].endsWith("UF: BA"));
    EXPECT_TRUE(g[10].endsWith("UF: SP"));
    // The choice is kept as the column name, not as the label "UF" shown in the box.
    EXPECT_EQ(OrdemImpressaoClientes, "UF_NF");
}

TEST_F(CadClientesMenuImp, SomenteOSelecionadoESemEscolhaNadaImprime)
{
    pessoa(1, "JOAO DA SILVA", "SP");
    empresa(2, "PADARIA BOA LTDA", true);
    // Puts customer 2 in the shared customer query while customer 1 also exists, so printing the
    // whole table would show up as an extra block.
    shell::MD->QyCadClientes->SQL().SetText("SELECT * FROM CadClientes WHERE CODCLIENTE = 2");
    shell::MD->QyCadClientes->Open();
    const auto& doc = imprimir(&TCadClientesMenuImpForm1::RadioButton2);
    EXPECT_EQ(pagina(doc, 0), blocoEmpresa);

    // From here on doc must not be used, as the report it refers to is gone.
    relatorios.visualizados.clear();
    // This form is shown with no option checked, and the print must end quietly: no report and no
    // message.
    tela = std::make_unique<TCadClientesMenuImpForm1>();
    tela->FormShow();
    tela->Imprimir();
    EXPECT_EQ(relatorios.total(), 0);
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(CadClientesMenuImp, ColunaDeOrdemSoDaTabelaFixa)
{
    // The lookup turns a label of the sort box into a column name and gives an empty text for a
    // label it does not know.
    EXPECT_EQ(ColunaDaOrdenacao(QStringLiteral("CÓD. CLIENTE")), "CodCliente");
    EXPECT_EQ(ColunaDaOrdenacao(QStringLiteral("CEP")), "Cep_NF");
    EXPECT_EQ(ColunaDaOrdenacao(QStringLiteral("NOME; DROP TABLE CADCLIENTES")), "");
    // Typed text never reaches the statement: an unknown column sorts by name.
    pessoa(1, "JOAO DA SILVA", "SP");
    CarregaCliente(*shell::MD->Query1, SelecaoClientes::Todos, "1; DELETE FROM CadClientes", 0);
    // The typed text has left no trace in the statement, and the one row counted next shows that
    // the table was not emptied.
    EXPECT_EQ(shell::MD->Query1->SQL().Text(), "SELECT * FROM CadClientes\nOrder By Nome");
    EXPECT_EQ(shell::MD->Query1->RecordCount(), 1);
}

// The printer checks the page only before a customer and would print a block
// starting on line 43 down to line 57; here the whole block moves to the next page.
TEST_F(CadClientesMenuImp, BlocoQuePassariaDaUltimaLinhaComecaNaProximaPagina_CorrigeQuebraSoAntesDoCliente)
{
    for (int i = 1; i <= 7; ++i)
        pessoa(i, "JOAO DA SILVA", "SP");   // 7 blocks of 6 lines: the next starts on line 43
    empresa(8, "PADARIA BOA LTDA", true);    // 15 lines
    const auto& doc = imprimir(&TCadClientesMenuImpForm1::RadioButton1, QStringLiteral("CÓD. CLIENTE"));
    ASSERT_EQ(doc.Paginas(), 2);
    const QStringList p1 = pagina(doc, 0);
    EXPECT_EQ(p1.size(), 42);
    // Row 36 is where the seventh person starts (6 × 6), so the last block on the page is whole.
    EXPECT_EQ(p1.mid(36), blocoPessoa);
    EXPECT_EQ(pagina(doc, 1), blocoEmpresa);
}

TEST_F(CadClientesMenuImp, OkEntregaAExecucaoAoPoolQueAVoltaParaATela)
{
    pessoa(1, "JOAO DA SILVA", "SP");
    tela = std::make_unique<TCadClientesMenuImpForm1>();
    tela->FormShow();
    tela->RadioButton1->setChecked(true);
    tela->SpeedButton1Click();
    // The click returns before the run is over; until the result is back the form reports that it
    // is running and keeps its button disabled.
    EXPECT_TRUE(tela->Executando());
    EXPECT_FALSE(tela->SpeedButton1->isEnabled());
    tela->SpeedButton1Click();   // refused while running
    // Until the pool's run comes back to the screen, however long a busy
    // machine takes (a run that never comes back ends at the binary's time-out).
    while (relatorios.total() == 0 || tela->Executando())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Two clicks, one report: the second click was not queued for later either.
    EXPECT_EQ(relatorios.total(), 1);
    EXPECT_FALSE(tela->Executando());
    EXPECT_TRUE(tela->SpeedButton1->isEnabled());
}

TEST_F(CadClientesMenuImp, FalhaAoLerUmEnderecoAbortaEAvisa)
{
    pessoa(1, "JOAO DA SILVA", "SP");
    // The person has no billing address, yet the missing table makes the run fail, since the
    // billing table is read for people too.
    executar(principal(), "DROP TABLE CadClientesCob");
    const auto& doc = imprimir(&TCadClientesMenuImpForm1::RadioButton1);
    // No report was shown, so this is the empty document from imprimir.
    EXPECT_EQ(doc.Paginas(), 0);
    EXPECT_EQ(relatorios.total(), 0);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Não foi possível gerar o relatório!")});
    // After a failure the printer and both queries must be closed just as after a good run,
    // because later prints share them.
    EXPECT_FALSE(ui::RDprint2().EstaAberto());
    EXPECT_FALSE(shell::MD->Query1->Active());
    EXPECT_FALSE(shell::MD->Query2->Active());
}
