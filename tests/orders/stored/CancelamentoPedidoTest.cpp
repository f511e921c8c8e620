// Cancelling and returning a stored order on real databases: an online slip
// written off at the fake Itaú API, a merged remittance slip of another
// company written off by a write-off remittance, the billing-limit reversal,
// the invoice requests, the refusals and the rollbacks.
#include "../PedidosFixture.h"
#include "collection/ContaOnlineItau.h"
#include "collection/gateway/BaixaBoletoAPIWS.h"
#include "orders/LancamentoPedidos.h"
#include "orders/ListasPedidos.h"
#include "orders/stored/CancelamentoPedido.h"
#include "shell/ModuloDados_Comum.h"
#include "slips/model/DARoBoleto.h"
#include "slips/webservice/ItauServidorFalso.h"

#include <QRegularExpression>

using namespace orlavo;
using namespace orlavo::pedidos;
using namespace orlavo::test;

namespace {

// Runs cancels and returns of one stored order against test databases and a fake bank server, then
// compares the rows that are left. The base fixture stores order 28001 with a remittance slip and
// an online slip; a test changes a condition, queues the bank's answers, calls Executar and reads
// the tables back. Answers have to be queued before Executar, and limiteInicial has to be taken
// before it wherever esperarIntacto is used. Two derived fixtures reuse the order, one for a
// re-issued slip and one to drive the screen's handler with scripted replies.
const QDate kEmissao(2026, 12, 20);
// Two days after the billing. The day total is still reduced when the limit row is dated 20/12, so
// the reversal compares the billing date with DATAATUAL and not with this date.
const QDate kHoje(2026, 12, 22);
// The key agrees with the rest of the data: its 7th to 20th digits are company 1's CNPJ,
// 11222333000181, and its invoice number is 000028001.
const QString kChave = QStringLiteral("35261211222333000181550010000280011000280011");
const QString kMotivo = QStringLiteral("CLIENTE DESISTIU DA COMPRA");

// LIQUIDADO in capitals occurs only in "valor". The refusal test searches for it case-sensitively,
// so it proves that the field details reach the user's message, not just the general text.
const QByteArray kLiquidado = R"({"codigo":"12","mensagem":"Título não pode ser baixado",
 "campos":[{"campo":"situacao","mensagem":"boleto já liquidado","valor":"LIQUIDADO"}]})";

// Holds one order whose two slips leave by different roads: 28001/1 (CNAB, company 2) needs a
// write-off remittance in VendasArqTXTBaixaBoleto, while 28001/2 (APIWS, company 1) is written off
// through the fake server.
class DesfazerPedido : public PedidosFixture, protected BancoItauFalso {
protected:
    // One slip object serves the whole test, so a second Executar gets the same object the first
    // one worked with.
    TDARoBoleto boleto;

    void SetUp() override
    {
        // Goes straight to DbFixture::SetUp because Preparar is called below with this suite's own
        // scripts; the tear-down still runs through PedidosFixture.
        DbFixture::SetUp();
        LigarBancoFalso(dir_.path());
        // The main_ scripts build the order database and the vesk_ scripts the second one. Both
        // must have run before the inserts below, which write to both.
        Preparar(false, {"main_billing_limits.sql", "main_collection.sql", "main_invoices.sql", "main_order_billing.sql",
                  "main_order_cancel.sql"},
                 {"vesk_collection.sql", "vesk_invoices.sql", "vesk_online_config.sql"});
        db::Connection& vesk = *vesk_->FDConnection1;
        ContaOnlineItau(vesk, *this, TempPath(QStringLiteral("cliente.pfx")));
        executar(vesk, "INSERT INTO CADEMPRESAS (CODEMPRESA, RAZAOSOCIAL, CNPJ, ENDERECO, NUMERO, BAIRRO, MUNICIPIO, UF, "
                       "CEP, DDD, FONE) VALUES (1, 'TOVALDINE ALIMENTOS LTDA', '11.222.333/0001-81', 'RUA DAS PADARIAS', "
                       "'100', 'CENTRO', 'SAO PAULO', 'SP', '01001000', '11', '30001000')");
        executar(vesk, "INSERT INTO CADEMPRESAS (CODEMPRESA, RAZAOSOCIAL, CNPJ, ENDERECO, NUMERO, BAIRRO, MUNICIPIO, UF, "
                       "CEP, DDD, FONE) VALUES (2, 'PANIFICADORA IRMA LTDA', '28.765.432/0001-02', 'RUA B', '20', "
                       "'CENTRO', 'SAO PAULO', 'SP', '01001000', '11', '30002000')");
        // Company 2 collects through Banco do Brasil by remittance file.
        executar(vesk, "INSERT INTO ConfigBoletos (IDPK, CODEMPRESA, NUMBANCO, CONTACORRENTE, DIGITOCC, AGENCIA, DIGITOAG, "
                       "CONVENIO, CEDENTE, CPF_CNPJ, LAYOUT, CARTEIRA) VALUES (28002, 2, '001', '12345', '7', '0057', "
                       "'1', '1234567', 'PANIFICADORA IRMA LTDA', '28.765.432/0001-02', '240', '17')");
        // A copy of the key in the vesk database. The checks read the row in the main database,
        // which Pedido stores separately.
        executar(vesk, "INSERT INTO VendasChaveProtNFe (NUMEROVENDA, CHAVEACESSO) VALUES (28001, ?)", {kChave});
        // The wait is replaced by one that returns at once, so the write-off costs the tests no
        // time. The hook belongs to the class, not to an object, and therefore outlives this
        // fixture until it is reset.
        gateway::TBaixaBoletoAPIWS::DefinirEspera([](int) {});
        Pedido();
    }

    void TearDown() override
    {
        // Without this reset the empty wait would stay in force for the suites that run later in
        // the same process.
        gateway::TBaixaBoletoAPIWS::DefinirEspera({});
        DesligarBancoFalso();
        PedidosFixture::TearDown();
    }

    // Order 28001 of customer 28001: 150,00 issued on 20/12/2026 with an
    // invoice, a merged remittance slip of company 2 and an online slip of
    // company 1, its billing rows and its limit accumulations.
    void Pedido()
    {
        db::Connection& c = principal();
        cliente(28001, "MERCADO BOA VISTA LTDA", "BOA VISTA", "ANA");
        executar(c, "UPDATE CadClientes SET CPF_CNPJ = '11.444.777/0001-61', ENDERECO_NF = 'RUA A', NUMERO_NF = '10', "
                    "BAIRRO_NF = 'CENTRO', CIDADE_NF = 'SAO PAULO', CEP_NF = '01002000' WHERE CODCLIENTE = 28001");
        // The total of 150,00 is 10 times 15,00 and is split into two slips of 75,00. The limit
        // reversal looks for the 150,00 of the order, never for a slip's 75,00.
        pedido(28001, 28001, QDate(2026, 12, 21), "PNF", "ANA", "150", kEmissao);
        item(28001, 1, "PAO", "PAO FRANCES", "10", "15");
        executar(c, "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, VALORFAT, NOSSONUMERO, "
                    "PAGO, TIPOEMISSAO) VALUES (28001, 2, '28001/1', ?, 75, '12345670000000001', 'N', 'CNAB')",
                 {QDate(2027, 1, 5)});
        boletoOnline("28001/2", "00000123");
        // BAIXADO 'S' marks the remittance as merged. The slip row is then kept and a write-off
        // remittance is added; with 'N' the slip is simply deleted.
        executar(c, "INSERT INTO VendasArqTXTBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO, BAIXADO) "
                    "VALUES (2, 28001, '28001/1', ?, 'S')",
                 {QByteArray("REMESSA")});
        executar(c, "INSERT INTO VendasArqPDFBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO) "
                    "VALUES (2, 28001, '28001/1', ?)",
                 {QByteArray("%PDF")});
        executar(c, "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, COBRANCA, NUMEROFAT, VALORFAT, PAGO) "
                    "VALUES (28001, 28001, 1, 'BE', '28001/1', 75, 'N')");
        executar(c, "INSERT INTO VendasFatura (NUMEROVENDA, CODEMPRESA, NUMEROFAT1, VALORFAT1) VALUES (28001, 1, '28001/1', 75)");
        executar(c, "INSERT INTO VendasFaturaFormaPagto (NUMEROVENDA, FORMAPAGTO) VALUES (28001, 'BOLETO')");
        executar(c, "INSERT INTO VendasTransp (NUMEROVENDA, CODEMPRESA, TRANSPORTE) VALUES (28001, 1, 'NOSSO CARRO')");
        executar(c, "INSERT INTO VendasDet (NUMEROVENDA, CALCULOS) VALUES (28001, 'X')");
        executar(c, "INSERT INTO VendasObs (NUMEROVENDA, OBSERVACAO, OBSERVACAO1, OBSERVACAO2) "
                    "VALUES (28001, 'ENTREGAR CEDO', 'PORTAO 2', 'LIGAR')");
        executar(c, "INSERT INTO CtrlRepTovaldine (NUMREPRESENTANTE, NUMEROVENDA, CODCLIENTE) VALUES ('7', 28001, 28001)");
        executar(c, "INSERT INTO VendasAtendente (NUMEROVENDA, NUMATENDENTE, CODEMPRESA) VALUES (28001, 3, 1)");
        // CANCELARNF and NFDEVOLUCAO are left null, so a request made by the operation can be told
        // from the untouched state.
        executar(c, "INSERT INTO VendasChaveProtNFe (NUMEROVENDA, NUMEROCLI, CODEMPRESA, CHAVEACESSO, CANCELADO) "
                    "VALUES (28001, 28001, 1, ?, 'N')",
                 {kChave});
        // Two same-day orders of 150,00 of this customer and one of another amount.
        for (const char* v : {"150", "150", "90"})
            executar(c, "INSERT INTO TabFaturamentoAcum (NUMEROCLI, VALOR, DATAFAT) VALUES (28001, ?, ?)",
                     {valor(v), kEmissao});
        executar(c, "INSERT INTO TABFATURAMENTOACUMANUAL (CODEMPRESA, NUMEROCLI, NUMEROVENDA, DATAFAT, VALOR, COMNF) "
                    "VALUES (1, 28001, 28001, ?, 150, 'S')",
                 {kEmissao});
        // COMNF is null here and 'S' in the row before. A cancel has to remove both, and a
        // condition on COMNF that a null fails would leave this one behind.
        executar(c, "INSERT INTO TABFATURAMENTOACUMANUAL (CODEMPRESA, NUMEROCLI, NUMEROVENDA, DATAFAT, VALOR, COMNF) "
                    "VALUES (1, 28001, 28001, ?, 150, NULL)",
                 {kEmissao});
        // Month total 1000, day total 400, dated on the billing day, so a cancel takes 150 from
        // both. A later day of the same month reduces only the month, and a date before the
        // billing makes the cancel fail.
        executar(c, "INSERT INTO TABLIMITEFATANUAL (CODEMPRESA, VALORATUAL, VALORATUALDIA, DATAATUAL) "
                    "VALUES (1, 1000, 400, ?)",
                 {kEmissao});
    }

    // Writes the slip and its registration together, because an online slip needs both rows under
    // the same invoice and bank numbers. Pedido makes one; the refusal test adds another.
    void boletoOnline(const QString& fat, const QString& nosso)
    {
        executar(principal(), "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, VALORFAT, "
                              "NOSSONUMERO, PAGO, TIPOEMISSAO) VALUES (28001, 1, ?, ?, 75, ?, 'N', 'APIWS')",
                 {fat, QDate(2027, 1, 5), nosso});
        // The registration names account 4001. That link decides which account the write-off uses
        // when the company has more than one.
        executar(principal(), "INSERT INTO BoletosAPIWS (IDCONFIGBOLETO, CODEMPRESA, NUMERODOCUMENTO, NOSSONUMERO, "
                              "SUCESSO, STATUS, ATIVO) VALUES (4001, 1, ?, ?, 'S', 'REGISTRADO', 'S')",
                 {fat, nosso});
    }

    // One accepted write-off uses two answers, in this order: the token, then an empty 204. A test
    // with two online slips therefore queues two such pairs.
    void bancoAceita()
    {
        srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
        srv->enfileirar(RespostaHttp::vazia(204));
    }
    // The token is still granted, so the refusal concerns the write-off itself and not the login.
    void bancoRecusa()
    {
        srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
        srv->enfileirar(RespostaHttp::json(422, kLiquidado));
    }

    bool Executar(OperacaoDesfazer op, QString& mensagem)
    {
        // A new object for each call carries nothing over, so the refusal of a repeated cancel can
        // only come from the stored data.
        TCancelamentoPedido t(principal(), *vesk_->FDConnection1, boleto, kHoje);
        // Company 5 differs from companies 1 and 2 of the billing and slip rows, so its number in
        // VendasVendedor shows that it came from this request.
        return t.Executar(op, {28001, 28001, 5, kMotivo}, mensagem);
    }

    // Each row comes back as one string with its columns joined by "|", and a null column gives an
    // empty piece: two nulls read as "|".
    QStringList sql(const QString& s) { return linhas(principal(), s); }
    // TRIM removes padding so that the codes compare exactly. Without a row the result is an empty
    // string, which fails the comparison instead of reading past the list.
    QString situacao() { return sql("SELECT TRIM(SITUACAO) FROM Vendas WHERE NUMEROVENDA = 28001").value(0); }
    QStringList boletos() { return sql("SELECT NUMEROFAT FROM CtrlBoleto ORDER BY IDPK"); }
    // The cast keeps the column's own decimals, hence "150.0000" here and "850.00" in the limit
    // totals.
    QStringList acumDiario() { return sql("SELECT CAST(VALOR AS VARCHAR(20)) FROM TabFaturamentoAcum ORDER BY IDPK"); }
    QStringList limite()
    {
        return sql("SELECT CAST(VALORATUAL AS VARCHAR(20)), CAST(VALORATUALDIA AS VARCHAR(20)) FROM TABLIMITEFATANUAL");
    }

    // Everything the operation writes in one transaction, as the set-up left it.
    void esperarIntacto()
    {
        // CtrlBoleto is left out on purpose: a write-off the bank has accepted survives the
        // rollback, so each test states for itself which slips remain.
        EXPECT_EQ(situacao(), "PNF");
        EXPECT_EQ(contar(principal(), "VendasArqTXTBaixaBoleto"), 0);
        EXPECT_EQ(contar(principal(), "TabFaturamentoAcum"), 3);
        // Needs limiteInicial filled by the test. Left empty, it would not match the one limit row
        // and the check would fail.
        EXPECT_EQ(limite(), limiteInicial);
        EXPECT_EQ(contar(principal(), "TABFATURAMENTOACUMANUAL"), 2);
        // Pedido puts exactly one row in each of these tables, so a count of 1 rules out both a
        // lost delete and a duplicate.
        for (const char* t : {"CtrlFaturamento", "VendasFatura", "VendasFaturaFormaPagto", "VendasTransp", "VendasDet",
                              "VendasArqTXTBoleto", "VendasArqPDFBoleto", "CtrlRepTovaldine", "VendasAtendente"})
            EXPECT_EQ(contar(principal(), t), 1) << t;
        // The content is compared, not the count, because a cancel or return also leaves a row
        // here, with a status text in place of the seller.
        EXPECT_EQ(sql("SELECT VENDEDOR FROM VendasVendedor"), QStringList{"ANA"});
        EXPECT_EQ(sql("SELECT OBSERVACAO FROM VendasObs"), QStringList{"ENTREGAR CEDO"});
        EXPECT_EQ(sql("SELECT CANCELARNF, NFDEVOLUCAO FROM VendasChaveProtNFe"), QStringList{"|"});
    }
    // Month and day totals before the operation, as one "month|day" string.
    QStringList limiteInicial;
};

} // namespace

// The complete cancel with the bank accepting. Every trace of the order is checked: what is
// deleted, what is replaced and what stays.
TEST_F(DesfazerPedido, CancelWritesOffBothSlipsReversesTheLimitsAndMarksTheOrder)
{
    limiteInicial = limite();
    bancoAceita();
    QString m;
    ASSERT_TRUE(Executar(OperacaoDesfazer::Cancelar, m)) << m.toStdString();
    EXPECT_EQ(m, "Pedido cancelado com sucesso!");

    // The online slip is gone; the merged remittance slip stays with a write-off remittance.
    EXPECT_EQ(boletos(), QStringList{"28001/1"});
    // The row belongs to company 2, the slip's company, and BAIXADO 'N' means the write-off still
    // waits to be sent.
    EXPECT_EQ(sql("SELECT CODEMPRESA, NUMEROVENDA, NUMEROFAT, BAIXADO FROM VendasArqTXTBaixaBoleto"),
              QStringList{"2|28001|28001/1|N"});
    EXPECT_EQ(sql("SELECT TRIM(STATUS) FROM BoletosAPIWS"), QStringList{"BAIXADO"});

    // One of the two same-day 150,00 rows goes, the other and the 90,00 row stay.
    EXPECT_EQ(acumDiario(), (QStringList{"150.0000", "90.0000"}));
    // Billed on the limit row's own day: month and day totals both lose 150,00.
    EXPECT_EQ(limite(), QStringList{"850.00|250.00"});
    // Both manual rows go, with and without COMNF.
    EXPECT_EQ(contar(principal(), "TABFATURAMENTOACUMANUAL"), 0);

    // Only the request is set. CANCELADO stays 'N' because cancelling the order does not itself
    // cancel the invoice.
    EXPECT_EQ(sql("SELECT CANCELARNF, CANCELADO FROM VendasChaveProtNFe"), QStringList{"S|N"});
    EXPECT_EQ(situacao(), "PDC");
    for (const char* t : {"VendasArqTXTBoleto", "VendasArqPDFBoleto", "CtrlFaturamento", "VendasFatura",
                          "VendasFaturaFormaPagto", "VendasTransp", "VendasDet", "CtrlRepTovaldine", "VendasAtendente"})
        EXPECT_EQ(contar(principal(), t), 0) << t;
    // One row replaces the seller's, with the status text and the company of the request.
    EXPECT_EQ(sql("SELECT VENDEDOR, CODEMPRESA FROM VendasVendedor"), QStringList{"PEDIDO CANCELADO|5"});
    // The reason takes the first note's place and the other two are emptied, so no old note
    // remains beside it.
    EXPECT_EQ(sql("SELECT OBSERVACAO, OBSERVACAO1, OBSERVACAO2 FROM VendasObs"),
              QStringList{"CLIENTE DESISTIU DA COMPRA||"});
    EXPECT_EQ(contar(principal(), "VendasItens"), 1);

    // The second cancel is refused and writes nothing.
    m.clear();
    // Nothing more is queued at the bank, so this refusal has to come without needing an answer
    // from it.
    EXPECT_FALSE(Executar(OperacaoDesfazer::Cancelar, m));
    EXPECT_EQ(m, "Este pedido já está cancelado!");
    EXPECT_EQ(contar(principal(), "VendasVendedor"), 1);
    EXPECT_EQ(contar(principal(), "VendasArqTXTBaixaBoleto"), 1);
    EXPECT_EQ(limite(), QStringList{"850.00|250.00"});
}

// Differs from a cancel in what it keeps: the daily, manual and limit accumulations and the
// representative and attendant rows. Slips and billing rows are treated the same way.
TEST_F(DesfazerPedido, ReturnWritesOffTheSlipsFlagsTheReturnInvoiceAndKeepsTheAccumulations)
{
    limiteInicial = limite();
    bancoAceita();
    QString m;
    ASSERT_TRUE(Executar(OperacaoDesfazer::Devolver, m)) << m.toStdString();
    EXPECT_EQ(m, "Pedido devolvido com sucesso!");
    EXPECT_EQ(boletos(), QStringList{"28001/1"});
    EXPECT_EQ(contar(principal(), "VendasArqTXTBaixaBoleto"), 1);
    // PDDVNF because an invoice key is stored; without one the return ends as PDDV.
    EXPECT_EQ(situacao(), "PDDVNF");
    EXPECT_EQ(sql("SELECT NFDEVOLUCAO, DEVOLVIDO, CANCELARNF FROM VendasChaveProtNFe"), QStringList{"S|N|"});
    EXPECT_EQ(contar(principal(), "TabFaturamentoAcum"), 3);
    EXPECT_EQ(limite(), limiteInicial);
    EXPECT_EQ(contar(principal(), "TABFATURAMENTOACUMANUAL"), 2);
    EXPECT_EQ(sql("SELECT VENDEDOR FROM VendasVendedor"), QStringList{"PEDIDO DEVOLVIDO"});
    EXPECT_EQ(contar(principal(), "CtrlRepTovaldine"), 1);
    EXPECT_EQ(contar(principal(), "VendasAtendente"), 1);
    EXPECT_EQ(contar(principal(), "CtrlFaturamento"), 0);

    EXPECT_FALSE(Executar(OperacaoDesfazer::Devolver, m));
    EXPECT_EQ(m, "Este pedido já está devolvido!");
    // A returned order cannot be cancelled either, and the message names the state the order is
    // in, not the operation asked for.
    EXPECT_FALSE(Executar(OperacaoDesfazer::Cancelar, m));
    EXPECT_EQ(m, "Este pedido já está devolvido!");
}

TEST_F(DesfazerPedido, ReturnOfAnOrderNeverInvoicedIsPDDVAndUnmergedSlipIsDropped)
{
    // Only the main database loses its key. The copy in vesk stays, so the expected PDDV shows
    // that the main database decides the status.
    executar(principal(), "DELETE FROM VendasChaveProtNFe");
    executar(principal(), "UPDATE VendasArqTXTBoleto SET BAIXADO = 'N'");
    // Without the online slip the return needs no bank answer, and none is queued.
    executar(principal(), "DELETE FROM CtrlBoleto WHERE TIPOEMISSAO = 'APIWS'");
    QString m;
    ASSERT_TRUE(Executar(OperacaoDesfazer::Devolver, m)) << m.toStdString();
    EXPECT_EQ(situacao(), "PDDV");
    EXPECT_TRUE(boletos().isEmpty());
    EXPECT_EQ(contar(principal(), "VendasArqTXTBaixaBoleto"), 0);
}

// Covers the order of the steps: the stored part is tried, the bank writes the online slip off,
// then the stored part runs for good. The bank's step cannot be undone, so its slip deletion must
// outlive the rollback of the rest.
TEST_F(DesfazerPedido, FailureAfterTheFirstWriteRollsBackAllButTheBanksWriteOff)
{
    limiteInicial = limite();
    executar(principal(), "CREATE EXCEPTION E_TESTE 'falha injetada'");
    // The stored part passes its trial before the bank is called and fails
    // only when it runs for good, once the online slip was written off.
    executar(principal(), "CREATE TRIGGER T_TESTE FOR VendasVendedor ACTIVE BEFORE INSERT AS BEGIN "
                          "IF (NOT EXISTS (SELECT 1 FROM CtrlBoleto WHERE TIPOEMISSAO = 'APIWS')) THEN "
                          "EXCEPTION E_TESTE; END");
    bancoAceita();
    QString m;
    EXPECT_FALSE(Executar(OperacaoDesfazer::Cancelar, m));
    // The user sees a fixed heading followed by the database's own text, so both parts are
    // checked.
    EXPECT_TRUE(m.startsWith("Erro ao cancelar o pedido!\r\r\r")) << m.toStdString();
    EXPECT_TRUE(m.contains("falha injetada")) << m.toStdString();
    // The bank accepted the online write-off: that slip is gone for good.
    EXPECT_EQ(boletos(), QStringList{"28001/1"});
    esperarIntacto();
}

TEST_F(DesfazerPedido, OnlineWriteOffRefusedMidwayKeepsThatSlipAndChangesNothingElse)
{
    limiteInicial = limite();
    // Online slips are handled in stored order, so 28001/2 takes the accepting pair of answers and
    // this one the refusing pair.
    boletoOnline("28001/3", "00000124");
    bancoAceita();
    bancoRecusa();
    QString m;
    EXPECT_FALSE(Executar(OperacaoDesfazer::Cancelar, m));
    // A bank refusal has its own heading and names the invoice, here 28001/3, so the user knows
    // which slip stopped the cancel.
    EXPECT_TRUE(m.startsWith("Não foi possível concluir a baixa do boleto via API/WS.\r\rFatura: 28001/3\rRetorno: "))
        << m.toStdString();
    EXPECT_TRUE(m.contains("LIQUIDADO")) << m.toStdString();
    // The first online slip was written off; the refused one keeps its row.
    EXPECT_EQ(boletos(), (QStringList{"28001/1", "28001/3"}));
    esperarIntacto();
}

TEST_F(DesfazerPedido, LimitRowDatedBeforeTheBillingFailsTheCancelAndChangesNothing)
{
    // One day before the billing of 20/12. The row has not reached the day whose 150 would be
    // given back, so the reversal is refused.
    executar(principal(), "UPDATE TABLIMITEFATANUAL SET DATAATUAL = ?", {QDate(2026, 12, 19)});
    // Takes the bank out of the case, leaving the limits as the one reason to fail.
    executar(principal(), "DELETE FROM CtrlBoleto WHERE TIPOEMISSAO = 'APIWS'");
    limiteInicial = limite();
    QString m;
    EXPECT_FALSE(Executar(OperacaoDesfazer::Cancelar, m));
    EXPECT_EQ(m, "Erro ao cancelar o pedido!\r\r\r"
                 "Acumulados invalidos ou saldo insuficiente para o estorno da empresa 1.");
    EXPECT_EQ(boletos(), QStringList{"28001/1"});
    esperarIntacto();
}

TEST_F(DesfazerPedido, EntryOfAnotherDayOfTheMonthReducesOnlyTheMonth)
{
    // Limit row on 21/12, billing on 20/12: the month falls from 1000 to 850, while the day total
    // of 400 belongs to another day and stays.
    executar(principal(), "UPDATE TABLIMITEFATANUAL SET DATAATUAL = ?", {QDate(2026, 12, 21)});
    executar(principal(), "DELETE FROM CtrlBoleto");
    QString m;
    ASSERT_TRUE(Executar(OperacaoDesfazer::Cancelar, m)) << m.toStdString();
    EXPECT_EQ(limite(), QStringList{"850.00|400.00"});
}

// The stored data's refusals come before any bank call: the online slip is
// still registered and nothing else changed.
TEST_F(DesfazerPedido, CorrigidoCancelamentoRecusadoPelosLimitesNaoChamaOBanco)
{
    executar(principal(), "UPDATE TABLIMITEFATANUAL SET DATAATUAL = ?", {QDate(2026, 12, 19)});
    limiteInicial = limite();
    QString m;
    EXPECT_FALSE(Executar(OperacaoDesfazer::Cancelar, m));
    EXPECT_EQ(m, "Erro ao cancelar o pedido!\r\r\r"
                 "Acumulados invalidos ou saldo insuficiente para o estorno da empresa 1.");
    // The count includes token requests, so zero means that not even a login was attempted.
    EXPECT_EQ(srv->totalRequisicoes(), 0);
    EXPECT_EQ(boletos(), (QStringList{"28001/1", "28001/2"}));
    EXPECT_EQ(sql("SELECT TRIM(STATUS) FROM BoletosAPIWS"), QStringList{"REGISTRADO"});
    esperarIntacto();
}

// The trial of a return also prepares the write-off remittance, which needs the settings of the
// slip's company. Their absence must surface before the online slip is touched.
TEST_F(DesfazerPedido, CorrigidoDevolucaoRecusadaPelosDadosNaoChamaOBanco)
{
    // The merged remittance slip's company has no slip configuration.
    executar(*vesk_->FDConnection1, "DELETE FROM ConfigBoletos WHERE CODEMPRESA = 2");
    limiteInicial = limite();
    QString m;
    EXPECT_FALSE(Executar(OperacaoDesfazer::Devolver, m));
    EXPECT_EQ(m, "Erro ao devolver o pedido!\r\r\rConfiguração de boletos não encontrada para a empresa 2.");
    EXPECT_EQ(srv->totalRequisicoes(), 0);
    EXPECT_EQ(boletos(), (QStringList{"28001/1", "28001/2"}));
    EXPECT_EQ(sql("SELECT TRIM(STATUS) FROM BoletosAPIWS"), QStringList{"REGISTRADO"});
    esperarIntacto();
}

// Company 1 has a second account, first in key order: the online slip is
// written off under the account it was registered with.
TEST_F(DesfazerPedido, CorrigidoEmpresaComDuasContasBaixaPelaContaDoRegistro)
{
    executar(*vesk_->FDConnection1,
             "INSERT INTO ConfigBoletos (IDPK, CODEMPRESA, NUMBANCO, AGENCIA, DIGITOAG, CONTACORRENTE, DIGITOCC, "
             "CEDENTE, CPF_CNPJ, CARTEIRA, LAYOUT, ACEITE) VALUES (3990, 1, '341', '4321', '', '54321', '0', "
             "'TOVALDINE ALIMENTOS LTDA', '11.222.333/0001-81', '112', '400', 'NAO')");
    bancoAceita();
    QString m;
    ASSERT_TRUE(Executar(OperacaoDesfazer::Cancelar, m)) << m.toStdString();
    QStringList alvos;
    // The token request reaches the same server, so only PATCH, the write-off itself, is kept.
    for (const RequisicaoHttp& r : srv->requisicoes())
        if (r.metodo == "PATCH")
            alvos << QString::fromUtf8(r.alvo);
    // The path starts with 1234 and not with 4321, the branch of the added account, and ends with
    // the slip's bank number 00000123.
    EXPECT_EQ(alvos, QStringList{"/cash_management/v2/boletos/12340012345610900000123/baixa"});
    EXPECT_EQ(sql("SELECT TRIM(STATUS) FROM BoletosAPIWS"), QStringList{"BAIXADO"});
}

// A re-issued sale: the replaced remittance slip (merged, its write-off
// request waiting) and the new one under the same NUMEROFAT, not merged yet.
class DesfazerPedidoReemitido : public DesfazerPedido {
protected:
    void SetUp() override
    {
        DesfazerPedido::SetUp();
        db::Connection& c = principal();
        executar(c, "DELETE FROM CtrlBoleto WHERE TIPOEMISSAO = 'APIWS'");
        // Has no filter, so it must run while the replaced slip is the only one left, before the
        // new one is inserted.
        executar(c, "UPDATE CtrlBoleto SET JUNTADO = 'S'");
        executar(c, "INSERT INTO VendasArqTXTBaixaBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO, BAIXADO) "
                    "VALUES (2, 28001, '28001/1', 'BAIXA', 'N')");
        // Both slips share company and NUMEROFAT. NOSSONUMERO, due date and JUNTADO tell them
        // apart.
        executar(c, "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, VALORFAT, NOSSONUMERO, "
                    "PAGO, TIPOEMISSAO, JUNTADO) VALUES (28001, 2, '28001/1', ?, 75, '12345670000000002', 'N', 'CNAB', "
                    "'N')",
                 {QDate(2027, 2, 5)});
        // The remittance now reads as not merged, though the replaced slip was. Judged by
        // NUMEROFAT and this flag alone, both slips would be deleted.
        executar(c, "UPDATE VendasArqTXTBoleto SET BAIXADO = 'N'");
    }
    void Conferir(OperacaoDesfazer op)
    {
        QString m;
        // A failed ASSERT leaves only this helper; the calling test goes on to its status check.
        ASSERT_TRUE(Executar(op, m)) << m.toStdString();
        // The number ending in 1 is the replaced slip, which stays; the new one, ending in 2, is
        // gone.
        EXPECT_EQ(sql("SELECT NOSSONUMERO FROM CtrlBoleto"), QStringList{"12345670000000001"});
        // Still one row: the waiting write-off request is neither removed nor repeated.
        EXPECT_EQ(sql("SELECT NUMEROFAT, BAIXADO FROM VendasArqTXTBaixaBoleto"), QStringList{"28001/1|N"});
        EXPECT_EQ(srv->totalRequisicoes(), 0);
    }
};

TEST_F(DesfazerPedidoReemitido, CorrigidoCancelamentoMantemOBoletoSubstituidoEExcluiONovo)
{
    Conferir(OperacaoDesfazer::Cancelar);
    EXPECT_EQ(situacao(), "PDC");
}

TEST_F(DesfazerPedidoReemitido, CorrigidoDevolucaoMantemOBoletoSubstituidoEExcluiONovo)
{
    Conferir(OperacaoDesfazer::Devolver);
    EXPECT_EQ(situacao(), "PDDVNF");
}

// ---- the screen's handler --------------------------------------------------

class DesfazerPedidoTela : public DesfazerPedido {
protected:
    // The fixture owns the module, while shell::MD_Comum only points to it. That pointer has to be
    // cleared before the module is destroyed.
    std::unique_ptr<shell::TMD_Comum> comum;
    std::unique_ptr<TLancamentoPedidos> tela;

    void SetUp() override
    {
        DesfazerPedido::SetUp();
        // The handler runs without the online slip, so no bank answers are needed.
        executar(principal(), "DELETE FROM CtrlBoleto WHERE TIPOEMISSAO = 'APIWS'");
        comum = std::make_unique<shell::TMD_Comum>();
        shell::MD_Comum = comum.get();
        executar(local(), "INSERT INTO ListaLancamentosPD (NumeroCli, NumeroVenda, Nome, Situacao) "
                          "VALUES (28001, 28001, 'MERCADO BOA VISTA LTDA', 'PNF')");
        executar(local(), "INSERT INTO ListaItensPD (NumeroVenda, NumeroLanc, CodProduto, Quantidade) "
                          "VALUES (28001, 1, 'PAO FRANCES', 10)");
        // The handler takes the order from this open list, so the local row must exist before the
        // query is opened.
        db::Query& l = *local_->QyListaLancamentosPD;
        l.SQL().SetText("SELECT * FROM ListaLancamentosPD");
        l.Open();
        db::Query& it = *local_->QyListaItensPD;
        it.SQL().SetText("SELECT * FROM ListaItensPD");
        it.Open();
        tela = std::make_unique<TLancamentoPedidos>(nullptr, kHoje);
        // Shared by the whole program; the tear-down resets it so that company 5 does not leak
        // into other tests.
        LinhaListaVendedores.codEmpresa = 5;
    }
    void TearDown() override
    {
        // The screen goes first, while the module and the global pointer it may use are still
        // valid.
        tela.reset();
        LinhaListaVendedores = {};
        shell::MD_Comum = nullptr;
        comum.reset();
        DesfazerPedido::TearDown();
    }
};

TEST_F(DesfazerPedidoTela, ReasonMustHaveMoreThan15CharactersAfterTrimming)
{
    msgs.confirmations = {true, true, true};
    // An empty reason, 15 characters once the blanks are cut from 21, and 121 characters: each
    // falls just outside a limit, after trimming in the second case.
    msgs.inputs = {QString(), QStringLiteral("   123456789012345   "), QString(121, u'X')};
    for (int i = 0; i < 3; ++i) CancelarPedido(*tela);
    // Keeps only the refusals, as the questions asked along the way are recorded too.
    EXPECT_EQ(msgs.texts().filter(QRegularExpression("^(É|O motivo)")),
              (QStringList{"É necessário digitar o motivo do cancelamento!",
                           "O motivo do cancelamento precisa ter mais que 15 caracteres!",
                           "O motivo do cancelamento pode ter no máximo 120 caracteres!"}));
    EXPECT_EQ(situacao(), "PNF");
    EXPECT_EQ(contar(local(), "ListaLancamentosPD"), 1);
}

TEST_F(DesfazerPedidoTela, SixteenCharactersCancelAndTheRowLeavesTheListThenTheSecondCancelIsRefused)
{
    msgs.confirmations = {true};
    // 16 characters after trimming, the shortest reason accepted. The stored note must lack the
    // outer blanks.
    msgs.inputs = {QStringLiteral(" 1234567890123456 ")};
    CancelarPedido(*tela);
    EXPECT_EQ(msgs.last(), "Pedido cancelado com sucesso!");
    EXPECT_EQ(situacao(), "PDC");
    EXPECT_EQ(sql("SELECT OBSERVACAO FROM VendasObs"), QStringList{"1234567890123456"});
    EXPECT_EQ(contar(local(), "ListaLancamentosPD"), 0);

    // Listed again (as the cancelled orders' list does), it is refused before any question.
    executar(local(), "INSERT INTO ListaLancamentosPD (NumeroCli, NumeroVenda, Situacao) VALUES (28001, 28001, 'PDC')");
    // The row was inserted behind the open query, which shows it only after a refresh.
    local_->QyListaLancamentosPD->Refresh();
    msgs.clear();
    msgs.confirmations = {true};
    msgs.inputs = {QStringLiteral("OUTRO MOTIVO QUALQUER")};
    CancelarPedido(*tela);
    EXPECT_EQ(msgs.texts(), QStringList{"Este pedido já está cancelado!"});
    // The queued confirmation is still there, so the refusal came before any question was asked.
    EXPECT_EQ(msgs.confirmations.size(), 1u);
}
