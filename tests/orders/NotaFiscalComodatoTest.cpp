// The equipment-loan invoice: typed items stored as a "PNFC" order in one
// transaction, with its window opened through the shell's factory.
#include "orders/CadClientesComodNFe.h"
#include "orders/NotaFiscalComodato.h"
#include "orders/VendasLancPedidosTovaldine.h"

#include "customers/TelasClientesTovaldine.h"
#include "db/Query.h"
#include "shell/Comum.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/Telas.h"
#include "support/ConsultasSql.h"
#include "support/DbFixture.h"
#include "support/QtTestApp.h"
#include "support/ScriptedMessages.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::pedidos;

namespace {

// Fixed clock handed to Finalizar, so the stored hour and log entry can be compared literally.
const QTime Agora(14, 30, 5);
const QDate Hoje(2027, 2, 10);

class NotaComodato : public test::DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Qt needs its application object before any widget is built, and one of these tests opens
        // the real window.
        test::qtApp();
        conn = NewFirebird({"main.sql", "main_records.sql"}, "main.fdb");
        executar("INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (29501, 'SORVETERIA POLO NORTE LTDA')");
        // These globals end up in the stored rows: LUCIA in VENDASLOGMOV and 2 in IDDISTRIBUIDORA
        // of the items. TearDown resets them because they outlive the test.
        shell::UsuarioLogado = "LUCIA";
        shell::IdDistribuidoraUsuario = 2;
    }
    void TearDown() override
    {
        shell::UsuarioLogado.clear();
        shell::IdDistribuidoraUsuario = 0;
        conn.reset();
    }
    void executar(const QString& sql) { test::ExecutarSql(*conn, sql); }
    QStringList linhas(const QString& sql) { return test::LinhasSql(*conn, sql); }
    // Values are texts, as typed in the boxes. Unit, fiscal codes and CFOP are fixed, so tests
    // vary just what they are about.
    static ItemDigitadoNFe item(const char* cod, const char* desc, const char* sit, const char* qtde, const char* valor)
    {
        return {cod, desc, "UN", sit, "84185090", "2100100", "5908", qtde, valor};
    }
    test::ScriptedMessages msgs;
    std::unique_ptr<db::Connection> conn;
};

TEST_F(NotaComodato, TresItensGravadosNumeradosComOComodatoNaDescricaoESituacaoPNFC)
{
    NotaFiscalComodato nota(*conn, 29501, 4);
    nota.Abrir();
    // The tax situation is typed in three ways here, "0.60", "060" and "0/60", and is stored as
    // 060 in all cases. In the value, the dot separates thousands and the comma decimals, so
    // 1.500,00 is 1500.
    ASSERT_TRUE(nota.Lancar(item("F1", "FORNO ELETRICO", "0.60", "2", "1.500,00")));
    ASSERT_TRUE(nota.Lancar(item("X9", "DESCARTADO", "060", "1", "10")));
    ASSERT_TRUE(nota.Lancar(item("E2", "ESTUFA", "0/60", "1", "350,5")));
    // The second item goes; the list numbers are no longer 1, 2, 3.
    nota.Itens().SetRecNo(2);
    // Queues one "yes" for the deletion prompt; it has to be in place before ExcluirAtual asks.
    msgs.confirmations = {true};
    ASSERT_TRUE(nota.ExcluirAtual());
    EXPECT_EQ(msgs.last(), QString::fromUtf8("Confirma a Exclusão do Produto?"));
    ASSERT_TRUE(nota.Lancar(item("C3", "COPO", "060", "3", "0,3333")));
    msgs.clear();

    // The second argument is an untouched date mask, which counts as no departure date and is
    // stored as null.
    const auto numero = nota.Finalizar("08/02/2027", "  /  /    ", Agora, Hoje);
    ASSERT_TRUE(numero);
    EXPECT_TRUE(msgs.shown.empty());
    const QString n = QString::number(*numero);
    // The total keeps four decimals: 2 x 1500 + 350,5 + 3 x 0,3333 = 3351,4999. The issue date is
    // the typed one, while the log and the items carry the current date, 10/02.
    EXPECT_EQ(linhas("SELECT NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, HORASAIDA, SITUACAO, STATUS, TOTALICMS, TOTALIPI, "
                     "TOTALDESC, TOTALPROD, TOTALGERAL FROM VENDAS"),
              QStringList{"29501|SORVETERIA POLO NORTE LTDA|08/02/2027||14:30:05|PNFC|0|0|0|0|3351,4999|3351,4999"});
    EXPECT_EQ(linhas("SELECT NUMEROVENDA, NOMEUSUARIO, DTHEMISSAO FROM VENDASLOGMOV"),
              QStringList{n + "|LUCIA|10/02/2027 14:30:05"});
    // The volume count is the number of item lines, 3, and not the sum of their quantities, which
    // would be 6.
    EXPECT_EQ(linhas("SELECT NUMEROVENDA, CODEMPRESA, TRANSPORTE, QUANTIDADETRANSP, ESPECIETRANSP FROM VENDASTRANSP"),
              QStringList{n + QString::fromUtf8("|3|O PRÓPRIO|3|VOLUME(S)")});
    // Lines are renumbered from 1 without a gap after the deletion. The "|4" after the description
    // is part of that column: it is the loan number given to the constructor.
    EXPECT_EQ(linhas("SELECT NUMEROLANC, EMISSAO, CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE, SITTRIBUTARIA, CLASFISCAL, "
                     "CEST, CFOP, QUANTIDADE, ALIQUOTAIPI, ALIQUOTAICMS, VALORUNITITEM, DESCONTO, VALORTOTALITEM, "
                     "VALORIPI, VALORICMS, IDDISTRIBUIDORA FROM VENDASITENS WHERE NUMEROVENDA = " + n +
                     " ORDER BY NUMEROLANC"),
              QStringList({"1|10/02/2027|COMODATO|F1|FORNO ELETRICO|4|UN|060|84185090|2100100|5908|2|0|0|1500|0|3000|0|0|2",
                           "2|10/02/2027|COMODATO|E2|ESTUFA|4|UN|060|84185090|2100100|5908|1|0|0|350,5|0|350,5|0|0|2",
                           "3|10/02/2027|COMODATO|C3|COPO|4|UN|060|84185090|2100100|5908|3|0|0|0,3333|0|0,9999|0|0|2"}));
    EXPECT_EQ(nota.Itens().RecordCount(), 0);
}

TEST_F(NotaComodato, ListaVaziaNadaFazEDatasFaltandoOuImpossiveisNaoGravam)
{
    NotaFiscalComodato nota(*conn, 29501, 1);
    nota.Abrir();
    // The empty list is tested before the dates and ends the call without a message.
    EXPECT_FALSE(nota.Finalizar("10/02/2027", ""));
    EXPECT_TRUE(msgs.shown.empty());
    ASSERT_TRUE(nota.Lancar(item("F1", "FORNO", "060", "1", "100")));
    EXPECT_FALSE(nota.Finalizar("  /  /    ", ""));
    EXPECT_EQ(msgs.last(), QString::fromUtf8("É necessário digitar a data de emissão!"));
    msgs.clear();
    // 31 February and 32 January do not exist: either date, issue or departure, blocks the store
    // with one error and leaves the typed item in the list.
    EXPECT_FALSE(nota.Finalizar("31/02/2027", ""));
    EXPECT_FALSE(nota.Finalizar("10/02/2027", "32/01/2027"));
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[0].kind, "error");
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM VENDAS"), QStringList{"0"});
    EXPECT_EQ(nota.Itens().RecordCount(), 1);
}

TEST_F(NotaComodato, LetrasNaQuantidadeOuNoValorNaoLancamItem)
{
    NotaFiscalComodato nota(*conn, 29501, 1);
    nota.Abrir();
    // Text that is not a number and an empty box are both refused, with one message per attempt.
    EXPECT_FALSE(nota.Lancar(item("F1", "FORNO", "060", "DOIS", "100")));
    EXPECT_FALSE(nota.Lancar(item("F1", "FORNO", "060", "2", "")));
    EXPECT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(nota.Itens().RecordCount(), 0);
}

TEST_F(NotaComodato, FalhaDepoisDoCabecalhoNaoDeixaNadaGravadoEMantemOsItens)
{
    executar("CREATE EXCEPTION E_TESTE 'falha injetada'");
    // Makes the item insert fail inside the database, by which time the header has been written,
    // so the test shows that the header is undone as well.
    executar("CREATE TRIGGER T_TESTE FOR VENDASITENS ACTIVE BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END");
    NotaFiscalComodato nota(*conn, 29501, 2);
    nota.Abrir();
    ASSERT_TRUE(nota.Lancar(item("F1", "FORNO", "060", "1", "100")));
    ASSERT_TRUE(nota.Lancar(item("E2", "ESTUFA", "060", "1", "50")));
    EXPECT_FALSE(nota.Finalizar("10/02/2027", ""));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].kind, "error");
    for (const char* t : {"VENDAS", "VENDASLOGMOV", "VENDASTRANSP", "VENDASITENS"})
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM ") + t), QStringList{"0"}) << t;
    // The typed items survive a failed store, so the user can try again; a successful one empties
    // the list.
    EXPECT_EQ(nota.Itens().RecordCount(), 2);
}

TEST(NotaComodatoCaixas, ValorTotalEFiltroDeTeclas)
{
    test::ScriptedMessages msgs;
    // An empty box gives an empty total, but letters count as zero and give 0,0000. Results show
    // four decimals.
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"2", "1,5", "3,0000"}, {"3", "0,3333", "0,9999"}, {"", "1", ""}, {"2", "", ""}, {"ABC", "2", "0,0000"}};
    for (const auto& [q, v, esperado] : casos) EXPECT_EQ(ValorTotalDigitado(q, v), esperado) << q << " x " << v;
    // A dot turns into the decimal comma and digits pass in silence. A letter comes back unchanged
    // and raises the message.
    EXPECT_EQ(FiltrarTeclaNumeroNFe(u'.'), QChar(u','));
    EXPECT_EQ(FiltrarTeclaNumeroNFe(u'7'), QChar(u'7'));
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(FiltrarTeclaNumeroNFe(u'a'), QChar(u'a'));
    EXPECT_EQ(msgs.last(), QString::fromUtf8("Não digite LETRAS e/ou ESPAÇOS nesse campo!"));
}

TEST_F(NotaComodato, AJanelaAbrePelaFabricaParaOComodatoENaoFechaComEsc)
{
    shell::TMD md;
    // The window works on this second connection to the same file. Reading its result later
    // through conn proves that the data was committed.
    md.ZConnection1->Params() = test::EmbeddedParams(TempPath("main.fdb"));
    md.ZConnection1->Connect();
    shell::MD = &md;
    shell::CodClienteAtual = 29501;
    clientes::NumLancamentoComodatoNFe = 7;
    // The factory creates windows by name, so the order windows must be registered before Criar is
    // called.
    RegistrarTelasPedidos();
    std::unique_ptr<QWidget> w(telas::Criar("TCadClientesComodNFeForm1"));
    auto* tela = qobject_cast<TCadClientesComodNFeForm1*>(w.get());
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->windowTitle(), QString::fromUtf8("Lançar item para Nota Fiscal - Comodato"));
    EXPECT_EQ(tela->Dados().CodCliente(), 29501);
    EXPECT_EQ(tela->Dados().NumLancamento(), 7);
    tela->show();
    EXPECT_EQ(tela->MaskEdit1->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    // A QDialog closes on Esc by default; this window has to ignore the key so that typed items
    // are not lost.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(tela, &esc);
    EXPECT_TRUE(tela->isVisible());
    tela->Edit8->setText("2");
    tela->Edit9->setText("12,5");
    // The handler is called directly, standing in for the focus leaving the value box: 2 x 12,5
    // gives 25,0000.
    tela->Edit9Exit();
    EXPECT_EQ(tela->Edit10->text(), "25,0000");
    tela->Edit2->setText("FREEZER");
    tela->BitBtn1Click();
    EXPECT_TRUE(tela->Edit2->text().isEmpty());
    EXPECT_EQ(tela->Dados().Itens().RecordCount(), 1);
    tela->SpeedButton2Click();
    EXPECT_EQ(linhas("SELECT DESCRICAO, VALORTOTALITEM FROM VENDASITENS"), QStringList{"FREEZER|7|25"});
    EXPECT_EQ(tela->result(), QDialog::Accepted);
    // The window is destroyed first, while the data module it uses is still reachable, and then
    // the globals are reset.
    w.reset();
    shell::MD = nullptr;
    shell::CodClienteAtual = 0;
    clientes::NumLancamentoComodatoNFe = 0;
}

} // namespace
