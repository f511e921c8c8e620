// Storing and deleting a customer over embedded main and Vesk databases: the
// order of the checks, the columns written, the history line, the inactivity
// date, Vesk's copy and the guarded delete.
#include "customers/EnviarDadosVesk.h"
#include "customers/GravacaoCliente.h"

#include "db/Query.h"
#include "shell/Comum.h"
#include "support/DbFixture.h"
#include "support/ScriptedMessages.h"

using namespace orlavo;
using namespace orlavo::clientes;

namespace {

// Fixed current date given to every GravacaoCliente, so expectations can be literals: 10 November
// 2026 appears as 10/11/2026 in the history line, the registration date and the inactivity date.
const QDate Hoje(2026, 11, 10);

// Each test gets two fresh embedded databases, and the real exporter copies from the main one to
// Vesk's. Tests fill a TelaCliente, call Gravar or Excluir through gravacao(), then read the
// tables back with valor and valorVesk.
class GravacaoClienteTeste : public orlavo::test::DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        principal = NewFirebird({"main.sql", "main_records.sql"}, "main.fdb");
        vesk = NewFirebird({"vesk_records.sql"}, "vesk.fdb");
        exportador = std::make_unique<EnviarDadosVesk>(*principal, vesk.get());
        shell::UsuarioLogado = "ANA";
    }

    // Builds a new GravacaoCliente per call. The callback stands in for the question to the user:
    // it notes in perguntas which question was asked and returns the current resposta, so a test
    // sets resposta before calling Gravar.
    GravacaoCliente gravacao()
    {
        return GravacaoCliente(*principal, exportador.get(), [this](bool inativacao) -> std::optional<QString> {
            perguntas << (inativacao ? "inativacao" : "informante");
            return resposta;
        }, Hoje);
    }

    // Baseline screen of a new company customer that passes the checks; tests change just the
    // fields they are about. The CPF and the registration date hold empty input masks, punctuation
    // without digits, which must count as not filled.
    static TelaCliente novo()
    {
        TelaCliente t;
        t.InclusaoCliente = true;
        t.Nome = "PADARIA BOA";
        t.DDD1_NF = "11";
        t.Fone1_NF = "33334444";
        t.Cpf = "   .   .   -  ";
        t.Cnpj = "12.345.678/0001-90";
        t.UF_NF = "SP";
        t.CEP_NF = "01.234-567";
        t.Status = "ATIVO";
        t.FinalidadeCompra = "R - REVENDA";
        t.IndInscEstadual = "1-CONTRIBUINTE DE ICMS";
        t.DataCadastro = "  /  /    ";
        return t;
    }

    std::string valor(const QString& sql)
    {
        db::Query q(principal.get());
        q.SQL().Add(sql);
        q.Open();
        return (q.IsEmpty() ? QStringLiteral("<none>")
                            : q.Fields(0).IsNull() ? QStringLiteral("<null>") : q.Fields(0).AsString().trimmed())
            .toStdString();
    }
    // Same reading on Vesk's database, but without a separate mark for NULL.
    std::string valorVesk(const QString& sql)
    {
        db::Query q(vesk.get());
        q.SQL().Add(sql);
        q.Open();
        return (q.IsEmpty() ? QStringLiteral("<none>") : q.Fields(0).AsString().trimmed()).toStdString();
    }

    // The exporter is built on both connections, so it is declared after them: members are
    // destroyed in reverse order and it goes first.
    std::unique_ptr<db::Connection> principal, vesk;
    std::unique_ptr<EnviarDadosVesk> exportador;
    orlavo::test::ScriptedMessages msgs;
    QStringList perguntas;
    std::optional<QString> resposta = QStringLiteral("JOSE");
};

} // namespace

TEST_F(GravacaoClienteTeste, ChecagensNaOrdemSemGravarNada)
{
    // Stores the customer that the duplicate cases below collide with. Gravar writes back into the
    // screen and so needs a modifiable object; dereferencing the temporary unique_ptr supplies one
    // that lives until the end of the statement.
    ASSERT_TRUE(gravacao().Gravar(*std::make_unique<TelaCliente>(novo())));
    msgs.clear();
    // The cases fix the order of the checks. The second lacks both telephone and document yet
    // expects just the telephone message, so that check comes first and stops the rest. With CPF
    // and CNPJ both filled, the two duplicate messages come together, CPF first.
    const struct {
        std::function<void(TelaCliente&)> preparar;
        QStringList mensagens;
    } casos[] = {
        {[](TelaCliente& t) { t.Nome = " "; t.DDD1_NF.clear(); }, {"É necessário preencher os dados do cliente!"}},
        {[](TelaCliente& t) { t.Fone1_NF.clear(); t.Cnpj = "  .   .   /    -  "; },
         {"É necessário preencher o telefone do cliente!"}},
        {[](TelaCliente& t) { t.Cnpj = "  .   .   /    -  "; }, {"É necessário preencher o CPF ou o CNPJ!"}},
        {[](TelaCliente&) {}, {"O cliente PADARIA BOA já está cadastrado com este CNPJ!"}},
        {[](TelaCliente& t) { t.Cpf = "123.456.789-00"; },
         {"O cliente PADARIA BOA já está cadastrado com este CPF!",
          "O cliente PADARIA BOA já está cadastrado com este CNPJ!"}},
    };
    for (const auto& c : casos) {
        TelaCliente t = novo();
        c.preparar(t);
        msgs.clear();
        EXPECT_FALSE(gravacao().Gravar(t));
        EXPECT_EQ(msgs.texts(), c.mensagens);
        // The one row is the customer stored at the start of the test; a refused case must not add
        // another.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientes"), "1");
    }
    // Covers the first, successful store too: including a new customer writes no history line.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientesHistorico"), "0");
}

TEST_F(GravacaoClienteTeste, NovoClienteRecebeOCodigoDoBancoEVaiAoVesk)
{
    // With the generator at 41 the next code is 42, which shows that the number comes from the
    // database and not from the screen.
    principal->ExecuteDirect("SET GENERATOR gen_cadclientes_id TO 41");
    TelaCliente t = novo();
    t.WhatsApp = "(11) 98765-4321";
    const auto cod = gravacao().Gravar(t);
    ASSERT_EQ(cod, 42);
    EXPECT_EQ(msgs.texts(), QStringList{"Gravação realizada com sucesso!"});
    EXPECT_TRUE(perguntas.isEmpty());
    // Follows the conversions in one string: a CNPJ gives type J, 01.234-567 loses its
    // punctuation, (11) 98765-4321 gains the country code 55, and "R - REVENDA" keeps its letter.
    // In SQL a NULL operand makes the whole concatenation NULL, so one missing column fails the
    // comparison.
    EXPECT_EQ(valor("SELECT TIPO || '|' || CPF_CNPJ || '|' || CEP_NF || '|' || WHATSAPP || '|' || FINALIDADECOMPRA "
                    "FROM CadClientes WHERE CODCLIENTE = 42"),
              "J|12.345.678/0001-90|01234567|5511987654321|R");
    EXPECT_EQ(valor("SELECT STATUS FROM CadClientesStatus WHERE CODCLIENTE = 42"), "ATIVO");
    // The empty date mask is replaced by the current date, in the table and, as the next check
    // shows, in the screen's own field.
    EXPECT_EQ(valor("SELECT DTCADASTRO FROM CadClientesDtCad WHERE CODCLIENTE = 42"), "10/11/2026");
    EXPECT_EQ(t.DataCadastro, "10/11/2026");
    // An active customer has no inactivity date, so no row is expected here.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientesStatusDT"), "0");
    EXPECT_EQ(valorVesk("SELECT COUNT(*) FROM CadClientes WHERE CPF_CNPJ = '12.345.678/0001-90'"), "1");
    EXPECT_EQ(valorVesk("SELECT NOME FROM CadClientes"), "PADARIA BOA");
}

TEST_F(GravacaoClienteTeste, WhatsAppSemDigitosFicaNulo)
{
    TelaCliente t = novo();
    // Punctuation without a digit counts as not filled: the customer is stored and the column is
    // NULL. A number with digits but no area code is refused instead, as the next test shows.
    t.WhatsApp = " .-  - ";
    const auto cod = gravacao().Gravar(t);
    ASSERT_TRUE(cod);
    EXPECT_EQ(valor(QString("SELECT WHATSAPP FROM CadClientes WHERE CODCLIENTE = %1").arg(*cod)), "<null>");
}

TEST_F(GravacaoClienteTeste, WhatsAppPelaRegraUnicaENumeroRecusadoNaoGrava)
{
    TelaCliente t = novo();
    t.WhatsApp = "(055) 3222-1234";   // area code 55 with the trunk 0, 8 digits
    const int cod = *gravacao().Gravar(t);
    const QString whatsApp = QString("SELECT WHATSAPP FROM CadClientes WHERE CODCLIENTE = %1").arg(cod);
    // The trunk 0 is dropped and the country code put in front: 55, then area code 55, then
    // 32221234. The leading 55 of the area code must not be taken for a country code already
    // present.
    EXPECT_EQ(valor(whatsApp), "555532221234");

    // Without the area code there is no number: nothing is asked nor written.
    t.InclusaoCliente = false;
    // With InclusaoCliente false, Gravar updates the row with this code instead of inserting one.
    t.CodClienteAtual = cod;
    t.WhatsApp = "98765-4321";
    // The name changes as well, so a write made before the number is refused would show in the
    // NOME check below.
    t.Nome = "PADARIA BOA LTDA";
    msgs.clear();
    EXPECT_FALSE(gravacao().Gravar(t));
    EXPECT_EQ(msgs.texts(), QStringList{"Número do WhatsApp inválido."});
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(valor(whatsApp), "555532221234");
    EXPECT_EQ(valor("SELECT NOME FROM CadClientes"), "PADARIA BOA");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientesHistorico"), "0");
}

TEST_F(GravacaoClienteTeste, ClienteExistenteHistoricoCnpjVenceEVeskAtualizado)
{
    TelaCliente t = novo();
    const int cod = *gravacao().Gravar(t);
    t.InclusaoCliente = false;
    t.CodClienteAtual = cod;
    // Both documents are now filled. The CNPJ wins, so the row stays type J with the CNPJ and the
    // CPF is not stored in its place.
    t.Cpf = "123.456.789-00";
    t.Nome = "PADARIA BOA LTDA";
    msgs.clear();
    // The customer's own CNPJ is already in the table; the duplicate check must not count the row
    // being updated.
    ASSERT_EQ(gravacao().Gravar(t), cod);
    EXPECT_EQ(perguntas, QStringList{"informante"});
    // The line joins the logged user, the answer from the callback and the fixed date.
    EXPECT_EQ(valor("SELECT HISTORICO FROM CadClientesHistorico"),
              "ALTERAÇÃO CADASTRAL POR: ANA   |   INFORMADO POR JOSE   |   EM 10/11/2026");
    EXPECT_EQ(valor("SELECT TIPO || CPF_CNPJ FROM CadClientes"), "J12.345.678/0001-90");
    // Vesk's row is updated in place: still one row, now with the new name.
    EXPECT_EQ(valorVesk("SELECT COUNT(*) FROM CadClientes"), "1");
    EXPECT_EQ(valorVesk("SELECT NOME FROM CadClientes"), "PADARIA BOA LTDA");
}

TEST_F(GravacaoClienteTeste, StatusVazioPedeMotivoEInativoGuardaAPrimeiraData)
{
    TelaCliente t = novo();
    const int cod = *gravacao().Gravar(t);
    t.InclusaoCliente = false;
    t.CodClienteAtual = cod;
    // Sets up a customer without a status row but with an old inactivity date, a state that the
    // screen's normal path does not leave here.
    principal->ExecuteDirect("DELETE FROM CadClientesStatus");
    principal->ExecuteDirect(QString("INSERT INTO CadClientesStatusDT (CODCLIENTE, DTINATIVO) VALUES (%1, '2026-01-01')").arg(cod));
    t.Status = "";
    resposta = "FECHOU";
    ASSERT_TRUE(gravacao().Gravar(t));
    // An empty status asks for the reason of the inactivation, not for who informed the change,
    // and the answer goes into the history line as it is.
    EXPECT_EQ(perguntas, QStringList{"inativacao"});
    EXPECT_EQ(valor("SELECT HISTORICO FROM CadClientesHistorico"), "INATIVADO POR: ANA   |   FECHOU   |   EM 10/11/2026");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientesStatus"), "0");
    // An empty status is not stored as INATIVO: no status row is created and the old inactivity
    // date is removed.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientesStatusDT"), "0");

    t.Status = "INATIVO";
    ASSERT_TRUE(gravacao().Gravar(t));
    EXPECT_EQ(t.InativoDesde, "Inativo desde: 10/11/2026");
    // Moves the stored date away from the current one. Otherwise the next store could overwrite it
    // with the same day and the check would not notice.
    principal->ExecuteDirect("UPDATE CadClientesStatusDT SET DTINATIVO = '2026-11-01'");
    ASSERT_TRUE(gravacao().Gravar(t));
    // Storing INATIVO again keeps the first date, 01/11/2026, rather than replacing it with
    // 10/11/2026.
    EXPECT_EQ(valor("SELECT DTINATIVO FROM CadClientesStatusDT"), "01/11/2026");
    EXPECT_EQ(valor("SELECT STATUS FROM CadClientesStatus"), "INATIVO");
}

TEST_F(GravacaoClienteTeste, EstrangeiroFicaJuridicoComODocumentoAnterior)
{
    TelaCliente t = novo();
    const int cod = *gravacao().Gravar(t);
    t.InclusaoCliente = false;
    t.CodClienteAtual = cod;
    t.UF_NF = "EX";
    // For a customer with UF "EX" the typed CNPJ is not written: the row keeps type J and the
    // document it had before.
    t.Cnpj = "99.999.999/9999-99";
    ASSERT_TRUE(gravacao().Gravar(t));
    EXPECT_EQ(valor("SELECT TIPO || CPF_CNPJ FROM CadClientes"), "J12.345.678/0001-90");
}

TEST_F(GravacaoClienteTeste, PaginasAbertasGravamEntregaEParametros)
{
    TelaCliente t = novo();
    const int cod = *gravacao().Gravar(t);
    t.InclusaoCliente = false;
    t.CodClienteAtual = cod;
    t.Entrega.Endereco = "RUA A";
    t.Entrega.Cnpj = "12.345.678/0001-90";
    ASSERT_TRUE(gravacao().Gravar(t));   // another page open: no delivery address
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientesEnt"), "0");

    // The same address is now stored because its page is the open one; PaginaAberta decides which
    // page's data Gravar writes.
    t.PaginaAberta = PaginaCliente::EndEntrega;
    ASSERT_TRUE(gravacao().Gravar(t));
    EXPECT_EQ(valor("SELECT ENDERECO || CPF_CNPJ FROM CadClientesEnt"), "RUA A12.345.678/0001-90");
    EXPECT_EQ(valorVesk(QString("SELECT ENDERECO FROM CadClientesEnt WHERE CODCLIENTE = %1").arg(cod)), "RUA A");

    t.PaginaAberta = PaginaCliente::Parametrizacoes;
    // Three boxes, three outcomes: marked through the field alone, marked but disabled, and marked
    // and enabled. The disabled one stays NULL although it is marked.
    t.InformarNumPDCompXPed.marcado = true;
    t.CliAcordoFinanceiro = {true, false};   // disabled: stays as stored
    t.CliBonificacaoAtiva = {true, true};
    t.CadastroOK = true;
    ASSERT_TRUE(gravacao().Gravar(t));
    EXPECT_EQ(valor("SELECT INFORMARNUMPDCOMPXPED FROM CadClientesLemb"), "True");
    EXPECT_EQ(valor("SELECT CLIACORDOFINANCEIRO FROM CadClientesLemb"), "<null>");
    EXPECT_EQ(valor("SELECT CLIBONIFICACAOATIVA FROM CadClientesLemb"), "True");
    // This mark lives in a table of its own, apart from the other parameters.
    EXPECT_EQ(valor("SELECT CADASTROOK FROM CadClientesOK"), "True");
}

TEST_F(GravacaoClienteTeste, ExclusaoRecusadaComVendasEFeitaSemElas)
{
    TelaCliente t = novo();
    const int cod = *gravacao().Gravar(t);
    // A dependent row, to see that a refused deletion leaves it and an accepted one removes it.
    principal->ExecuteDirect(QString("INSERT INTO CadClientesHistorico (CODCLIENTE, HISTORICO) VALUES (%1, 'X')").arg(cod));
    principal->ExecuteDirect(QString("INSERT INTO Vendas (NUMEROCLI) VALUES (%1)").arg(cod));

    // First the user answers no, then yes. Only after the yes does the sale block the deletion
    // with its message.
    msgs.confirmations = {false};
    EXPECT_FALSE(gravacao().Excluir(cod));
    msgs.confirmations = {true};
    msgs.clear();
    EXPECT_FALSE(gravacao().Excluir(cod));
    EXPECT_EQ(msgs.last(), "Não será possível excluir este cliente, pois para ele, existe(m) lançamento(s) de:\n\n"
                           "ORÇAMENTO(S), PEDIDO(S), VALE(S) ou NOTA(S) FISCAL(IS)");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientesHistorico"), "1");

    principal->ExecuteDirect("DELETE FROM Vendas");
    msgs.confirmations = {true};
    EXPECT_TRUE(gravacao().Excluir(cod));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientes"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientesHistorico"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientesStatus"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientesDtCad"), "1");   // stays
    // The audit lines are listed in the order they were written: the dependent records first and
    // the customer last. The inner ORDER BY is there because LIST joins rows in the order it
    // receives them.
    EXPECT_EQ(valor("SELECT LIST(Operacao, ';') FROM (SELECT Operacao FROM TabOpSistema ORDER BY IDPK)"),
              "EXCLUSÃO - ENDEREÇO ENTREGA PADARIA BOA;EXCLUSÃO - HISTÓRICO COBRANÇA PADARIA BOA;"
              "EXCLUSÃO - CLIENTE CONTATO EXTRA PADARIA BOA;EXCLUSÃO - CLIENTE PADARIA BOA");
    EXPECT_EQ(valorVesk("SELECT COUNT(*) FROM CadClientes"), "1");   // Vesk keeps its row
}

namespace {

// Records whether the main connection still held a transaction at each copy.
class VeskEspiao final : public ExportadorVesk {
public:
    // The reference must be to the connection GravacaoCliente writes through, or InTransaction
    // would say nothing about its transaction.
    explicit VeskEspiao(db::Connection& c) : conn(c) {}
    void EnviarClienteVesk(int) override { chamadas << (conn.InTransaction() ? "cliente-em-transacao" : "cliente"); }
    void EnviarEnderecoEntregaVesk(int) override
    {
        chamadas << (conn.InTransaction() ? "entrega-em-transacao" : "entrega");
    }
    db::Connection& conn;
    QStringList chamadas;
};

} // namespace

TEST_F(GravacaoClienteTeste, CopiasDoVeskDepoisDoCommit)
{
    VeskEspiao espiao(*principal);
    // Same collaborators as the fixture's gravacao(), with the spy in place of the real exporter.
    auto g = [&] { return GravacaoCliente(*principal, &espiao, [](bool) { return std::optional<QString>("JOSE"); }, Hoje); };
    TelaCliente t = novo();
    const int cod = *g().Gravar(t);
    t.InclusaoCliente = false;
    t.CodClienteAtual = cod;
    t.PaginaAberta = PaginaCliente::EndEntrega;
    ASSERT_TRUE(g().Gravar(t));
    // No entry carries the "em-transacao" suffix, so the copies run after the commit. The first
    // "cliente" is from the inclusion; the update with the delivery page open gives "cliente" and
    // then "entrega".
    EXPECT_EQ(espiao.chamadas, (QStringList{"cliente", "cliente", "entrega"}));
}

// Storing is all or nothing (the register used to post row by row): a failure
// at the last write leaves neither the customer's rows nor Vesk's copy.
TEST_F(GravacaoClienteTeste, FalhaEmQualquerEtapaNaoDeixaNada)
{
    TelaCliente base = novo();
    const int cod = *gravacao().Gravar(base);
    base.InclusaoCliente = false;
    base.CodClienteAtual = cod;
    // Both cases pass the screen's checks and fail in the database, one while including and one
    // while updating.
    const struct {
        const char* nome;
        std::function<void(TelaCliente&)> preparar;
    } casos[] = {
        {"novo: status maior que a coluna", [](TelaCliente& t) {
             t.InclusaoCliente = true;
             // A CNPJ not yet stored, so the case gets past the duplicate check and reaches the
             // writes.
             t.Cnpj = "98.765.432/0001-10";
             t.Status = QString(40, 'X');
         }},
        {"existente: município de entrega inválido", [](TelaCliente& t) {
             // Name, status and delivery address all change, so that whatever was written before
             // the failure would be visible in the checks below.
             t.Nome = "OUTRO NOME";
             t.Status = "INATIVO";
             t.PaginaAberta = PaginaCliente::EndEntrega;
             t.Entrega.Endereco = "RUA B";
             t.Entrega.CodMunicipio = "ABC";
         }},
    };
    for (const auto& c : casos) {
        TelaCliente t = base;
        c.preparar(t);
        msgs.clear();
        // The failure reaches the caller as an exception, not as an empty result, and by then the
        // transaction must be closed and no success message shown.
        EXPECT_ANY_THROW(gravacao().Gravar(t)) << c.nome;
        EXPECT_FALSE(principal->InTransaction()) << c.nome;
        EXPECT_EQ(msgs.texts(), QStringList{}) << c.nome;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientes"), "1") << c.nome;
        EXPECT_EQ(valor("SELECT NOME FROM CadClientes"), "PADARIA BOA") << c.nome;
        for (const char* tabela : {"CadClientesHistorico", "CadClientesStatusDT", "CadClientesEnt"})
            EXPECT_EQ(valor(QString("SELECT COUNT(*) FROM ") + tabela), "0") << c.nome << " " << tabela;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientesStatus"), "1") << c.nome;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientesDtCad"), "1") << c.nome;
        EXPECT_EQ(valorVesk("SELECT COUNT(*) FROM CadClientes"), "1") << c.nome;
        EXPECT_EQ(valorVesk("SELECT NOME FROM CadClientes"), "PADARIA BOA") << c.nome;
        // The screen must not show an inactivity date that was rolled back.
        EXPECT_TRUE(t.InativoDesde.isEmpty()) << c.nome;
    }
}

// The delivery page used to clear the stored CPF_CNPJ when neither box was filled.
TEST_F(GravacaoClienteTeste, EntregaSemDocumentoMantemODocumentoGravado)
{
    TelaCliente t = novo();
    const int cod = *gravacao().Gravar(t);
    t.InclusaoCliente = false;
    t.CodClienteAtual = cod;
    t.PaginaAberta = PaginaCliente::EndEntrega;
    t.Entrega.Endereco = "RUA A";
    t.Entrega.Cpf = "123.456.789-00";
    // An empty mask in the CNPJ box does not count as a document, so the CPF is the one stored.
    t.Entrega.Cnpj = "  .   .   /    -  ";
    ASSERT_TRUE(gravacao().Gravar(t));
    EXPECT_EQ(valor("SELECT CPF_CNPJ FROM CadClientesEnt"), "123.456.789-00");

    // Both boxes are now empty while the address changes: the address is updated and the stored
    // CPF stays, here and in Vesk's copy.
    t.Entrega.Cpf = "   .   .   -  ";
    t.Entrega.Endereco = "RUA B";
    ASSERT_TRUE(gravacao().Gravar(t));
    EXPECT_EQ(valor("SELECT ENDERECO || '|' || CPF_CNPJ FROM CadClientesEnt"), "RUA B|123.456.789-00");
    EXPECT_EQ(valorVesk(QString("SELECT CPF_CNPJ FROM CadClientesEnt WHERE CODCLIENTE = %1").arg(cod)),
              "123.456.789-00");

    t.Entrega.Cpf = "987.654.321-00";
    t.Entrega.Cnpj = "12.345.678/0001-90";   // both: the CNPJ wins
    ASSERT_TRUE(gravacao().Gravar(t));
    EXPECT_EQ(valor("SELECT CPF_CNPJ FROM CadClientesEnt"), "12.345.678/0001-90");
}

// An impossible registration date used to be stored as NULL; it is refused
// before anything is asked or written.
TEST_F(GravacaoClienteTeste, DataDeCadastroImpossivelRecusada)
{
    TelaCliente base = novo();
    const int cod = *gravacao().Gravar(base);
    // A day past the end of the month, a month 13, a day 0 and a half-filled mask. The last
    // differs from the fully empty mask, which is accepted and becomes the current date.
    for (const QString data : {"31/02/2026", "12/13/2026", "00/01/2026", "1 /  /    "}) {
        for (const bool inclusao : {true, false}) {
            TelaCliente t = base;
            t.InclusaoCliente = inclusao;
            t.CodClienteAtual = cod;
            // An inclusion needs another CNPJ, or the duplicate check could refuse it and hide the
            // date check.
            t.Cnpj = inclusao ? "98.765.432/0001-10" : t.Cnpj;
            t.DataCadastro = data;
            msgs.clear();
            perguntas.clear();
            EXPECT_FALSE(gravacao().Gravar(t)) << data.toStdString();
            EXPECT_EQ(msgs.texts(), QStringList{"'" + data.trimmed() + "' não é uma data válida!"});
            EXPECT_TRUE(perguntas.isEmpty());
            EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientes"), "1");
            EXPECT_EQ(valor("SELECT COUNT(*) FROM CadClientesHistorico"), "0");
            EXPECT_EQ(valor("SELECT DTCADASTRO FROM CadClientesDtCad"), "10/11/2026");
        }
    }
    TelaCliente t = base;
    t.InclusaoCliente = false;
    t.CodClienteAtual = cod;
    // A real leap day, to show that the check follows the calendar and does not simply refuse late
    // February dates.
    t.DataCadastro = "29/02/2024";
    ASSERT_TRUE(gravacao().Gravar(t));
    EXPECT_EQ(valor("SELECT DTCADASTRO FROM CadClientesDtCad"), "29/02/2024");
}
