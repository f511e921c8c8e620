// The order entry's follow-up of failed issues and unsent documents: the
// status without its failure suffix, the issue-errors text, "Reprocessar
// Pedido" and the re-send of an unsent document.
#include "../PedidosFixture.h"
#include "orders/ConclusaoPedido.h"
#include "orders/LancamentoPedidos.h"
#include "orders/stored/AcoesPedidosArmazenados.h"
#include "orders/stored/FerramentasEmissao.h"
#include "support/LocalHttpServer.h"

using namespace orlavo;
using namespace orlavo::pedidos;
using namespace orlavo::test;

// Checks how the order screen follows up failed issues and unsent documents, by calling its
// handlers and then reading the stored rows, the texts shown and the requests sent. The status
// function is tested alone with a table of cases. One fixture stores and lists order 28030 in a
// failed status; a derived one adds a local messaging server and its settings. Handlers work on
// the listed row, so the list has to be refilled before a call whenever a case needs another
// status, and server answers must be queued first.
TEST(StatusSemFalha, TheSixteenFailureStatusesLoseTheirSuffix)
{
    // Four suffixes (FIS, REJ, IND, TEC) behind four base statuses (PNF, PDDNF, PNFC, PDDVNF) give
    // the 16 cases. A suffix behind another base stays, as in PDBREJ, and so does an unknown
    // ending, as in PNFXYZ.
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"PNFFIS", "PNF"},       {"PNFREJ", "PNF"},       {"PNFIND", "PNF"},       {"PNFTEC", "PNF"},
        {"PDDNFFIS", "PDDNF"},   {"PDDNFREJ", "PDDNF"},   {"PDDNFIND", "PDDNF"},   {"PDDNFTEC", "PDDNF"},
        {"PNFCFIS", "PNFC"},     {"PNFCREJ", "PNFC"},     {"PNFCIND", "PNFC"},     {"PNFCTEC", "PNFC"},
        {"PDDVNFFIS", "PDDVNF"}, {"PDDVNFREJ", "PDDVNF"}, {"PDDVNFIND", "PDDVNF"}, {"PDDVNFTEC", "PDDVNF"},
        // Anything else only trimmed and upper-cased.
        {" pnfrej ", "PNF"},     {"PNF", "PNF"},          {" pd ", "PD"},          {"PDC", "PDC"},
        {"PDBREJ", "PDBREJ"},    {"PNFXYZ", "PNFXYZ"},    {"", ""}};
    for (const auto& [antes, depois] : casos) EXPECT_EQ(StatusSemFalha(antes), QString::fromLatin1(depois)) << antes;
}

namespace {

class FerramentasEmissao : public PedidosFixture {
protected:
    std::unique_ptr<TLancamentoPedidos> tela;
    // Collects the text of each errors window in place of showing one, so the size also counts how
    // often it was opened.
    QStringList janelas;

    void SetUp() override
    {
        DbFixture::SetUp();
        Preparar(false, {"main_invoices.sql", "main_messaging.sql", "main_order_cancel.sql"});
        cliente(28030, "PADARIA CENTRAL LTDA", "CENTRAL", "ANA");
        // The order is stored in the same failed status that is listed below, as handlers read the
        // list but write to the order.
        pedido(28030, 28030, QDate(2026, 12, 21), "PNFCTEC", "ANA");
        tela = std::make_unique<TLancamentoPedidos>(nullptr, QDate(2026, 12, 22));
        listar("PNFCTEC");
        // The hook is global and holds this fixture's address, so the tear-down must clear it
        // before the fixture is gone.
        Apresentacao().PendenciasFiscais = [this](const QString& t) { janelas << t; };
    }
    void TearDown() override
    {
        Apresentacao().PendenciasFiscais = nullptr;
        tela.reset();
        PedidosFixture::TearDown();
    }
    // Leaves exactly one row in the local list with the given status. The stored order is not
    // touched; a test that needs both to agree updates it separately.
    void listar(const QString& situacao)
    {
        executar(local(), "DELETE FROM ListaLancamentosPD");
        executar(local(), "INSERT INTO ListaLancamentosPD (NumeroCli, NumeroVenda, Nome, Situacao) "
                          "VALUES (28030, 28030, 'PADARIA CENTRAL LTDA', ?)",
                 {situacao});
        db::Query& l = *local_->QyListaLancamentosPD;
        // Closed first, so that opening it again reads the new row and not the old result.
        l.Close();
        l.SQL().SetText("SELECT * FROM ListaLancamentosPD");
        l.Open();
    }
};

} // namespace

TEST_F(FerramentasEmissao, ErrorsWindowListsGeneralErrorsThenInvoiceReasons)
{
    // Stored before the general error but expected after it, so the sections follow their origin
    // and not the order of insertion. The outer blanks must be trimmed.
    executar(principal(), "INSERT INTO NFNaoEmitidas (NUMEROVENDA, MOTIVO) VALUES (28030, ' Rejeicao 225: falha no schema ')");
    executar(principal(), "INSERT INTO ErrosGerais (NUMEROVENDA, MOTIVO) VALUES (28030, 'Certificado vencido')");
    // Belongs to order 28031 and must not appear in the text.
    executar(principal(), "INSERT INTO ErrosGerais (NUMEROVENDA, MOTIVO) VALUES (28031, 'De outro pedido')");
    ErrosEmissao(*tela);
    const QString traco(55, u'-');
    ASSERT_EQ(janelas.size(), 1);
    EXPECT_EQ(janelas[0], "PENDÊNCIAS NA EMISSÃO DA NF-e\r\nPedido: 28030\r\nSituação: PNFCTEC\r\n\r\n"
                          "ORIGEM: ERROSGERAIS\r\n" + traco + "\r\nCertificado vencido\r\n\r\n"
                          "ORIGEM: NFNAOEMITIDAS\r\n" + traco + "\r\nRejeicao 225: falha no schema\r\n\r\n");
}

TEST_F(FerramentasEmissao, ErrorsWindowWithoutRowsSaysNoneAndNoFailureDoesNothing)
{
    ErrosEmissao(*tela);
    ASSERT_EQ(janelas.size(), 1);
    EXPECT_EQ(janelas[0], QString::fromUtf8("PENDÊNCIAS NA EMISSÃO DA NF-e\r\nPedido: 28030\r\nSituação: PNFCTEC\r\n\r\n"
                                            "Nenhum erro registrado nas tabelas ERROSGERAIS e NFNAOEMITIDAS."));
    // PNF has no failure suffix, so the handler must return without a window and the count stays
    // at 1.
    listar("PNF");
    ErrosEmissao(*tela);
    EXPECT_EQ(janelas.size(), 1);
}

TEST_F(FerramentasEmissao, ReprocessStoresTheBaseStatusAndTheRowLeaves)
{
    ReprocessarPedido(*tela);
    // PNFCTEC loses TEC and becomes PNFC, the status from which the issue can be tried again.
    EXPECT_EQ(linhas(principal(), "SELECT TRIM(SITUACAO) FROM Vendas WHERE NUMEROVENDA = 28030"), QStringList{"PNFC"});
    EXPECT_EQ(contar(local(), "ListaLancamentosPD"), 0);
    EXPECT_EQ(msgs.last(), "Pedido liberado para nova tentativa de emissão.");

    executar(principal(), "UPDATE Vendas SET SITUACAO = 'PDDVNFFIS'");
    // The first run removed the row from the list, so it has to be listed again.
    listar("PDDVNFFIS");
    ReprocessarPedido(*tela);
    EXPECT_EQ(linhas(principal(), "SELECT TRIM(SITUACAO) FROM Vendas"), QStringList{"PDDVNF"});
}

TEST_F(FerramentasEmissao, ResendWithoutWhatsAppWritesNothingButRedrawsTheBox)
{
    executar(principal(), "UPDATE CadClientes SET WHATSAPP = NULL");
    executar(principal(), "INSERT INTO LOGENVIODOCUMENTOS (CODCLIENTE, DESCRICAO, ACAOUSUARIO, STATUS) "
                          "VALUES (28030, 'PDF DO PEDIDO 28030', 'S', 'ERRO')");
    tela->AtualizarMensagemNaoEnviada(28030);
    // Emptied by hand, so the text found later can only come from the handler redrawing the box.
    tela->estado.mensagemNaoEnviada.clear();
    ReenviarMensagem(*tela);
    EXPECT_EQ(msgs.last(), "É necessário cadastrar o número de WhatsApp do cliente!");
    // The missing number is noticed before any write, and the document still counts as unsent.
    EXPECT_EQ(linhas(principal(), "SELECT ACAOUSUARIO, STATUS FROM LOGENVIODOCUMENTOS"), QStringList{"S|ERRO"});
    EXPECT_TRUE(tela->estado.grupoMensagem);
    EXPECT_EQ(tela->estado.mensagemNaoEnviada, "PDF DO PEDIDO 28030");
    EXPECT_TRUE(tela->estado.reenviarMensagem);
}

TEST_F(FerramentasEmissao, ResendMarksTheRowReadyAndTheButtonGoesWhileTheGroupStays)
{
    executar(principal(), "INSERT INTO LOGENVIODOCUMENTOS (CODCLIENTE, DESCRICAO, ACAOUSUARIO, STATUS) "
                          "VALUES (28030, 'PDF DO PEDIDO 28030', 'S', 'ERRO')");
    tela->AtualizarMensagemNaoEnviada(28030);
    ReenviarMensagem(*tela);
    // ACAOUSUARIO goes from 'S' to 'N' along with the new status, so the row no longer waits for
    // the user and the button disappears.
    EXPECT_EQ(linhas(principal(), "SELECT ACAOUSUARIO, STATUS FROM LOGENVIODOCUMENTOS"), QStringList{"N|PRONTO_REENVIO"});
    EXPECT_TRUE(tela->estado.grupoMensagem);
    EXPECT_FALSE(tela->estado.reenviarMensagem);
}

// ---- the hidden message tools, against a local messaging service -----------

namespace {

class FerramentasMensagens : public FerramentasEmissao {
protected:
    LocalHttpServer servidor;
    void SetUp() override
    {
        // The base set-up comes first, since it creates the list row that receives the phone
        // number below.
        FerramentasEmissao::SetUp();
        // Environment variables hold for the whole process, so the tear-down removes all three
        // before other tests run.
        qputenv("ORLAVO_DIGISACURL", (servidor.url() + "/api/v1").toUtf8());
        qputenv("ORLAVO_DIGISACTOKEN", "tok28000");
        qputenv("ORLAVO_DIGISACSERVICEID", "srv-28000");
        executar(local(), "UPDATE ListaLancamentosPD SET WhatsApp = '11987654321'");
        local_->QyListaLancamentosPD->Refresh();
    }
    void TearDown() override
    {
        for (const char* v : {"ORLAVO_DIGISACURL", "ORLAVO_DIGISACTOKEN", "ORLAVO_DIGISACSERVICEID"}) qunsetenv(v);
        FerramentasEmissao::TearDown();
    }
};

} // namespace

TEST_F(FerramentasMensagens, ReadsTheCustomersMessagesIntoTheMemo)
{
    // Reading takes two requests: the first finds the contact by number, the second fetches its
    // messages. The answers are queued in that order.
    servidor.enfileirar(RespostaHttp::json(200, R"({"data":[{"id":"c7","data":{"number":"5511987654321"}}]})"));
    servidor.enfileirar(RespostaHttp::json(
        200, R"({"data":[{"id":"m1","type":"chat","text":"Quero 10 pacotes","isFromMe":false,)"
             R"("timestamp":"2026-12-22T13:05:00.000Z"}]})"));
    LerMensagensCliente(*tela);
    // The service's 13:05 in UTC is shown as 10:05, three hours earlier.
    EXPECT_EQ(tela->estado.memoMensagens, "22/12/2026 10:05 - Quero 10 pacotes");
    ASSERT_EQ(servidor.requisicoes().size(), 2);
    EXPECT_TRUE(servidor.requisicoes()[0].alvo.contains("srv-28000"));
    // The id c7 comes from the first answer, which proves that the lookup result is used.
    EXPECT_EQ(servidor.requisicoes()[1].alvo, "/api/v1/messages?where[contactId]=c7&page=1&perPage=10000");
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(FerramentasMensagens, ContactNotFoundShowsTheErrorAndOneMessageByIdEndsSilently)
{
    // An empty contact list ends the reading, so no second answer is queued.
    servidor.enfileirar(RespostaHttp::json(200, R"({"data":[]})"));
    LerMensagensCliente(*tela);
    EXPECT_EQ(msgs.last(), "Contato não encontrado para o número informado.");
    EXPECT_TRUE(tela->estado.memoMensagens.isEmpty());

    msgs.clear();
    msgs.inputs = {QStringLiteral("m1")};
    servidor.enfileirar(RespostaHttp::json(200, R"({"data":[]})"));
    MensagemPorId(*tela);
    // The one thing shown is the question for the id; an unknown message brings no error text.
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].kind, "input");
}

TEST(AcoesPedidosArmazenados, InstallsCancelReturnAndTheIssueAndMessageTools)
{
    // The table of actions is global. Emptying it first makes sure that what is found afterwards
    // was set by the installer, and emptying it again at the end leaves nothing behind for other
    // tests.
    Acoes() = {};
    InstalarAcoesPedidosArmazenados();
    const AcoesLancPedidos& a = Acoes();
    EXPECT_TRUE(a.CancelarPedido && a.DevolverPedido && a.ErrosEmissao && a.ReprocessarPedido && a.ReenviarMensagem &&
                a.LerMensagens && a.MensagemPorId && a.Mensagens);
    Acoes() = {};
}
