// The customer finder driven headless over an embedded main database: each
// field's search, the one-field-at-a-time rule, and the result left in
// TMD.Query1 (closed when nothing was searched).
#include "customers/LocalizarClientes.h"

#include "../shell/CadastrosFixture.h"

#include <QLineEdit>
#include <QTableView>

using namespace orlavo;
using namespace orlavo::clientes;

namespace {

class LocalizarClientes : public test::CadastrosFixture {
protected:
    void SetUp() override
    {
        CadastrosFixture::SetUp();
        auto cliente = [this](int cod, const QString& nome, const QString& fantasia, const QString& doc,
                              const QString& bairro, const QString& cidade, const QString& fone) {
            executar(principal(),
                     "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA, CPF_CNPJ, UF_NF, ENDERECO_NF, CEP_NF, "
                     "BAIRRO_NF, CIDADE_NF, FONE1_NF) VALUES (:Par0, :Par1, :Par2, :Par3, 'SP', :Par4, :Par5, :Par6, "
                     ":Par7, :Par8)",
                     {cod, nome, fantasia, doc, "RUA " + nome, QString::number(cod).rightJustified(3, u'0') + "00100", bairro, cidade,
                      fone});
        };
        cliente(123, "PADARIA CENTRAL", "PAO QUENTE", "11.222.333/0001-81", "CENTRO", "CAMPINAS", "32321000");
        cliente(7, "12A COMERCIO", "DOZE", "529.982.247-25", "VILA NOVA", "SANTOS", "33334444");
        cliente(8, "MERCADO BOM", "SUPER 12A LOJA", "", "CENTRO", "SOROCABA", "99998888");
    }

    // The codes of Query1's rows, in order.
    QStringList codigos()
    {
        db::Query& q = *shell::MD->Query1;
        QStringList l;
        if (!q.Active()) return {"<fechada>"};
        for (q.First(); !q.Eof(); q.Next()) l << q.FieldByName("CODCLIENTE").AsString();
        return l;
    }
};

} // namespace

TEST_F(LocalizarClientes, CadaCampoPesquisaSuaColuna)
{
    struct Caso {
        CampoBuscaCliente campo;
        QString texto;
        QStringList esperado;
    };
    const Caso casos[] = {
        {CampoBuscaCliente::Nome, "123", {"123"}},           // no letter: the code
        {CampoBuscaCliente::Nome, "12", {}},                 // no customer 12
        {CampoBuscaCliente::Nome, "12A", {"7"}},             // names beginning with it come first
        {CampoBuscaCliente::Nome, "PAO", {"123"}},           // no name: trade names containing it
        {CampoBuscaCliente::Nome, "QUENTE", {"123"}},
        {CampoBuscaCliente::Cnpj, "11.222.333/0001-81", {"123"}},
        {CampoBuscaCliente::Cnpj, "11.222.333/0001-8_", {}}, // only the whole masked text matches
        {CampoBuscaCliente::Endereco, "CENTRAL", {"123"}},
        {CampoBuscaCliente::Cep, "0700", {"7"}},
        {CampoBuscaCliente::Telefone, "3333", {"7"}},
        {CampoBuscaCliente::Bairro, "CENTRO", {"123", "8"}},
        {CampoBuscaCliente::Municipio, "SANT", {"7"}},
        {CampoBuscaCliente::Municipio, "santos", {}},        // the database compares case
        {CampoBuscaCliente::Nome, "' OR 1=1 --", {}},        // a bound value, never SQL
    };
    for (const auto& c : casos) {
        PesquisarClientes(*shell::MD->Query1, c.campo, c.texto);
        QStringList obtido = codigos();
        obtido.sort();
        QStringList esperado = c.esperado;
        esperado.sort();
        EXPECT_EQ(obtido, esperado) << c.texto.toStdString();
    }
    // The grid's six columns plus the searched one.
    PesquisarClientes(*shell::MD->Query1, CampoBuscaCliente::Bairro, "CENTRO");
    EXPECT_EQ(shell::MD->Query1->FieldNames(),
              (QStringList{"CODCLIENTE", "CPF_CNPJ", "NOME", "UF_NF", "FONE1_NF", "CIDADE_NF", "BAIRRO_NF"}));
}

TEST_F(LocalizarClientes, DigitarFiltraEUmCampoSoTemTexto)
{
    TLocalizarClientesForm1 tela;
    tela.FormShow();
    EXPECT_EQ(tela.MaskEdit1->displayText(), MascaraCnpjVazia);
    tela.Edit1->setText("PADARIA");
    tela.CampoChange(tela.Edit1);
    tela.CampoKeyUp(tela.Edit1);
    EXPECT_EQ(codigos(), QStringList{"123"});
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(tela.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cód. Cliente"));

    // Starting to type in "Bairro" clears the name and every other field.
    tela.MaskEdit1->setText("11222333000181");
    tela.Edit5->setText("C");
    tela.CampoChange(tela.Edit5);
    EXPECT_TRUE(tela.Edit1->text().isEmpty());
    EXPECT_EQ(tela.MaskEdit1->displayText(), MascaraCnpjVazia);
    tela.CampoKeyUp(tela.Edit5);
    EXPECT_EQ(codigos(), (QStringList{"123", "8"}));

    // An empty field leaves the previous result; the empty CNPJ mask counts as empty.
    tela.Edit5->clear();
    tela.CampoKeyUp(tela.Edit5);
    tela.CampoKeyUp(tela.MaskEdit1);
    EXPECT_EQ(codigos(), (QStringList{"123", "8"}));

    tela.MaskEdit1->setText("11222333000181");
    EXPECT_EQ(TLocalizarClientesForm1::TextoCampo(tela.MaskEdit1), "11.222.333/0001-81");
    tela.CampoKeyUp(tela.MaskEdit1);
    EXPECT_EQ(codigos(), QStringList{"123"});
}

TEST_F(LocalizarClientes, FecharSemPesquisaNaoEscolheNada)
{
    shell::MD->Query1->SQL().SetText("SELECT 1 FROM RDB$DATABASE");
    shell::MD->Query1->Open();
    responder = [](QDialog&) {};   // closed at once
    EXPECT_EQ(LocalizarCliente(), std::nullopt);
    EXPECT_FALSE(shell::MD->Query1->Active());
    EXPECT_TRUE(LocalizarClientesForm1.isNull());
}

TEST_F(LocalizarClientes, AEscolhaEALinhaAtualEUmaBuscaVaziaDaZero)
{
    responder = [](QDialog& d) {
        auto& tela = dynamic_cast<TLocalizarClientesForm1&>(d);
        tela.Edit5->setText("CENTRO");
        tela.CampoKeyUp(tela.Edit5);
        // Rows come in the database's order: pick the market's.
        db::Query& q = *shell::MD->Query1;
        for (int linha = 0; linha < q.RecordCount(); ++linha)
            if (q.ValueAt(linha, q.FieldByName("CODCLIENTE").Index()).toInt64() == 8)
                tela.DBGrid1->selectRow(linha);
        tela.BitBtn2Click();
    };
    EXPECT_EQ(LocalizarCliente(), 8);
    EXPECT_EQ(shell::MD->Query1->FieldByName("NOME").AsString(), "MERCADO BOM");
    // The shared work query keeps no look of the dialog's grid.
    EXPECT_EQ(shell::MD->Query1->FieldByName("NOME").Caption(), "NOME");
    EXPECT_TRUE(shell::MD->Query1->FieldByName("FONE1_NF").Visible);
    shell::MD->Query1->Close();

    responder = [](QDialog& d) {
        auto& tela = dynamic_cast<TLocalizarClientesForm1&>(d);
        tela.Edit1->setText("NINGUEM");
        tela.CampoKeyUp(tela.Edit1);
    };
    EXPECT_EQ(LocalizarCliente(), 0);
    EXPECT_TRUE(shell::MD->Query1->Active());
    shell::MD->Query1->Close();
}

// The grid's captions are the finder's own, the document column's the field's
// name written for a user; the name column fits a name of the register's
// size (54 characters) once the window is on screen.
TEST_F(LocalizarClientes, GradeComAsLegendasDoLocalizadorEONomeInteiro)
{
    const QString nome = QStringLiteral("PANIFICADORA E CONFEITARIA SAO JOAO DO CAMPO LTDA - ME");
    ASSERT_EQ(nome.size(), 54);
    executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME, CPF_CNPJ, UF_NF, CIDADE_NF, BAIRRO_NF) "
                          "VALUES (900, :Par0, '11.222.333/0001-81', 'SP', 'SAO JOSE DO RIO PRETO', 'JARDIM')",
             {nome});
    TLocalizarClientesForm1 tela;
    tela.show();
    tela.FormShow();
    QCoreApplication::processEvents();
    tela.Edit1->setText("PAN");
    tela.CampoChange(tela.Edit1);
    tela.CampoKeyUp(tela.Edit1);
    QCoreApplication::processEvents();
    ASSERT_EQ(codigos(), QStringList{"900"});
    QTableView* g = tela.DBGrid1;
    QStringList legendas;
    for (int c = 0; c < g->model()->columnCount(); ++c) legendas << g->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(legendas, (QStringList{QStringLiteral("Cód. Cliente"), "CPF/CNPJ", QStringLiteral("Nome / Razão Social"),
                                     "UF", QStringLiteral("Município"), "Bairro"}));
    EXPECT_GT(g->columnWidth(2), QFontMetrics(g->font()).horizontalAdvance(nome));
    tela.hide();
}
