// Writing delivery payments off: which orders are listed, the rule at 0, at
// the bill and above it, the listed billing row being the one written, and
// the write-off with its slip row in one transaction.
#include "EntregasFixture.h"
#include "delivery_app/BaixaPagtoApp.h"
#include "shell/ImpressaoQString.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::entregas;
using namespace orlavo::test;

namespace {

class BaixaTeste : public EntregasFixture {
protected:
    // The base goes first because the customer is written to the main database it prepares.
    // Customer 1 is the one most orders below belong to.
    void SetUp() override
    {
        EntregasFixture::SetUp();
        cliente(1, "PADARIA UM");
    }
    // The pending list lives in a table of the data module, so it is cleared while the base
    // fixture still holds that module. Tests that already cleared it come through here again, so a
    // second clearing must do no harm.
    void TearDown() override
    {
        LimparPagamentosPendentes();
        EntregasFixture::TearDown();
    }
    // Reads the pending list as "order|bill|seller", such as "10|100|ANA". The loop leaves the
    // cursor past the last row, so a test that needs a current row afterwards has to locate it
    // again.
    QStringList listadas()
    {
        QStringList out;
        db::MemTable& t = *md_->TableTemp1;
        for (t.First(); !t.Eof(); t.Next())
            out << QStringLiteral("%1|%2|%3").arg(t.FieldByName("NumeroVenda").AsString(),
                                                 t.FieldByName("ValorFat").AsString(),
                                                 t.FieldByName("Vendedor").AsString());
        return out;
    }
    // Billing rows of an order as PAGO|VALORPAGTO|HISTORICO|OBSERVACAO|CODEMPRESA|DATAPAGTO. A
    // payment date of today reads HOJE, so the expected text does not depend on the day of the
    // run; a null date leaves the last piece empty.
    QStringList faturamento(int venda)
    {
        return linhas(principal(), "SELECT PAGO, VALORPAGTO, HISTORICO, OBSERVACAO, CODEMPRESA, "
                                   "CASE WHEN DATAPAGTO = CURRENT_DATE THEN 'HOJE' ELSE DATAPAGTO END "
                                   "FROM CtrlFaturamento WHERE NUMEROVENDA = :Par0 ORDER BY IDPK", {venda});
    }
    // An unset flag and an order that does not exist both read as an empty string, because
    // value(0) of an empty list is empty too.
    QString flag(int venda)
    {
        return linhas(principal(), "SELECT BAIXOUPAGTOAPP FROM Vendas WHERE NUMEROVENDA = :Par0", {venda}).value(0);
    }
    // Adds an unpaid slip of 100. Slips of one order differ here by due date alone, which is what
    // ties a slip to its billing row.
    void boleto(int venda, const QDate& venc)
    {
        executar(principal(), "INSERT INTO CtrlBoleto (NUMEROVENDA, VENCIMENTOFAT, VALORFAT, PAGO) "
                              "VALUES (:Par0, :Par1, 100, 'N')", {venda, venc});
    }
    const QDate emissao{2026, 3, 9};
};

TEST_F(BaixaTeste, ListaSoPedidosAbertosECriaOFaturamentoQueFalta)
{
    // The half cent of 100,005 is gone by the time the bill is listed, as the row below shows 100.
    venda(10, 1, emissao, emissao, "ANA", {}, "PD", "100,005");   // no billing row yet: gets one
    venda(11, 1, QDate(2019, 12, 31), emissao, "ANA");             // issued before 2020
    venda(12, 1, emissao, emissao, "ANA", {}, "PD", "0");          // total 0
    venda(13, 1, emissao, emissao, "ANA", {}, "PDB");              // another status
    venda(14, 1, emissao, emissao, "ANA", {}, "PNF", "50");
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, VALORFAT, PAGO, CODEMPRESA) "
                          "VALUES (14, 1, 50, 'S', 1)");                 // all paid: not listed
    // Order 15 also lacks a billing row; its adjustment must show up in the list as Ajustado and
    // MotivoAjuste.
    venda(15, 1, emissao, emissao, "ANA", {}, "PD", "80");
    executar(principal(), "INSERT INTO VendasAjuste (NUMEROVENDA, MOTIVOAJUSTE, DATAAJUSTE) VALUES (15, 'DESCONTO', :Par0)",
             {emissao});
    EXPECT_EQ(ListarPagamentosPendentes(1), 2);
    EXPECT_EQ(listadas(), (QStringList{"10|100|ANA", "15|80|ANA"}));
    // The new billing row, with the company of the order's seller row filled in.
    EXPECT_EQ(faturamento(10), QStringList{"N|||2 - Registro editado pelo CRM - ListaProdEntreguesAppForm1|3|"});
    // Makes order 15 the current row, which the field checks below read; listadas() had left the
    // cursor at the end.
    EXPECT_TRUE(md_->TableTemp1->Locate("NumeroVenda", {15}));
    EXPECT_EQ(md_->TableTemp1->FieldByName("Ajustado").AsString(), "S");
    EXPECT_EQ(md_->TableTemp1->FieldByName("MotivoAjuste").AsString(), "DESCONTO");
    // The balance is negative while money is owed: nothing received against a bill of 80 gives
    // -80.
    EXPECT_EQ(md_->TableTemp1->FieldByName("Saldo").AsCurrency(), Currency(-80));
    // Clearing drops the field definitions as well as the rows, so nothing of this list's
    // structure is left in the shared table.
    LimparPagamentosPendentes();
    EXPECT_FALSE(md_->TableTemp1->Active());
    EXPECT_TRUE(md_->TableTemp1->FieldDefs().empty());

    cliente(2, "MERCADO DOIS");
    venda(20, 2, emissao, emissao, "ANA", {}, "PD", "40");
    // A billing row already exists and is paid, so order 20 has nothing left to list and the count
    // is 0.
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, VALORFAT, PAGO) VALUES (20, 2, 40, 'S')");
    EXPECT_EQ(ListarPagamentosPendentes(2), 0);
}

TEST_F(BaixaTeste, RecebidoZeroOuMenosRecusadoSemGravar_FalhaCorrigida)
{
    venda(10, 1, emissao, emissao, "ANA", {}, "PD", "100");
    ASSERT_EQ(ListarPagamentosPendentes(1), 1);
    // Both sides of the limit are refused: exactly 0 and a negative amount. The calls run on the
    // same listed row, so the first refusal must leave it usable for the second.
    for (const char* v : {"0", "-5"}) {
        EXPECT_EQ(BaixarPagamento(*Currency::parse(v), 900), ResultadoBaixa::Recusada);
        EXPECT_EQ(msgs.last(), "Não há valor recebido para baixar neste pedido!");
    }
    // This is the row as the listing created it: still N, with no amount, history or payment date.
    // The note was put there by the listing and not by the refused write-off.
    EXPECT_EQ(faturamento(10), QStringList{"N|||2 - Registro editado pelo CRM - ListaProdEntreguesAppForm1|3|"});
    EXPECT_EQ(flag(10), "");
    EXPECT_EQ(md_->TableTemp1->RecordCount(), 1);
}

TEST_F(BaixaTeste, NoValorDaContaPagaEAtualizaOBoleto)
{
    venda(10, 1, emissao, emissao, "ANA", {}, "PD", "100");
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, VALORFAT, PAGO, VENCIMENTOFAT, CODEMPRESA) "
                          "VALUES (10, 1, 100, 'N', :Par0, 3)", {QDate(2026, 3, 20)});
    boleto(10, QDate(2026, 3, 20));
    boleto(10, QDate(2026, 4, 20));   // another installment: untouched
    ASSERT_EQ(ListarPagamentosPendentes(1), 1);
    // An amount equal to the bill pays it: 100 against 100 sets PAGO to S, fills amount and date,
    // and flags the order. The second argument is the number of the delivery the money came from.
    EXPECT_EQ(BaixarPagamento(Currency(100), 900), ResultadoBaixa::Paga);
    EXPECT_EQ(faturamento(10),
              QStringList{QStringLiteral("S|100|BAIXA AUTOMÁTICA|Registro editado pelo CRM - ListaProdEntrBaixaPagtoAppForm1|3|HOJE")});
    EXPECT_EQ(flag(10), "S");
    // The slip due on 20/03/2026 matches the billing row's due date and is paid with it. The April
    // slip belongs to the same order, so matching by order number alone would pay both.
    EXPECT_EQ(linhas(principal(), "SELECT VENCIMENTOFAT, PAGO, VALORPAGTO, CASE WHEN DATAPAGTO = CURRENT_DATE "
                                  "THEN 'HOJE' END FROM CtrlBoleto ORDER BY IDPK"),
              (QStringList{"20/03/2026|S|100|HOJE", "20/04/2026|N||"}));
    // A paid order leaves the pending list at once, without listing again.
    EXPECT_TRUE(md_->TableTemp1->IsEmpty());
}

TEST_F(BaixaTeste, AcimaDaContaGravaMasNaoPaga)
{
    venda(10, 1, emissao, emissao, "ANA", {}, "PD", "100");
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, VALORFAT, PAGO, VENCIMENTOFAT, CODEMPRESA) "
                          "VALUES (10, 1, 100, 'N', :Par0, 3)", {QDate(2026, 3, 20)});
    boleto(10, QDate(2026, 3, 20));
    ASSERT_EQ(ListarPagamentosPendentes(1), 1);
    // One cent above the bill is enough to leave it unpaid. The amount and history are still
    // written, but PAGO stays N and the payment date stays empty.
    EXPECT_EQ(BaixarPagamento(*Currency::parse("100,01"), 900), ResultadoBaixa::NaoPaga);
    EXPECT_EQ(faturamento(10),
              QStringList{QStringLiteral("N|100,01|BAIXA AUTOMÁTICA|Registro editado pelo CRM - ListaProdEntrBaixaPagtoAppForm1|3|")});
    EXPECT_EQ(flag(10), "");
    // The slip follows the paid state and not the written amount, so it is left untouched, as is
    // the order flag. The line remains in the list.
    EXPECT_EQ(linhas(principal(), "SELECT PAGO, VALORPAGTO FROM CtrlBoleto"), QStringList{"N|"});
    EXPECT_EQ(md_->TableTemp1->RecordCount(), 1);
}

TEST_F(BaixaTeste, OKEditaALinhaListadaNaoAPrimeiraDoPedido_FalhaCorrigida)
{
    venda(10, 1, emissao, emissao, "ANA", {}, "PD", "100");
    // The order's first row is a paid one of another customer; the listed one is the customer's unpaid row.
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, VALORFAT, VALORPAGTO, PAGO, CODEMPRESA) "
                          "VALUES (10, 2, 30, 30, 'S', 3)");
    // A paid row of the same customer: order and customer together still do not single out the row
    // to write, so the write-off must hold on to the listed row itself.
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, VALORFAT, VALORPAGTO, PAGO, CODEMPRESA) "
                          "VALUES (10, 1, 60, 60, 'S', 3)");
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, VALORFAT, PAGO, CODEMPRESA) "
                          "VALUES (10, 1, 70, 'N', 3)");
    ASSERT_EQ(ListarPagamentosPendentes(1), 1);
    EXPECT_EQ(BaixarPagamento(Currency(70), 900), ResultadoBaixa::Paga);
    // The first two rows keep 30 and 60 with no history; the 70 lands on the third. A write that
    // went by order number would have changed the row of customer 2.
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROCLI, PAGO, VALORPAGTO, HISTORICO FROM CtrlFaturamento ORDER BY IDPK"),
              (QStringList{"2|S|30|", "1|S|60|", QStringLiteral("1|S|70|BAIXA AUTOMÁTICA")}));
}

TEST_F(BaixaTeste, FalhaDepoisDaPrimeiraEscritaNaoDeixaNadaGravado)
{
    venda(10, 1, emissao, emissao, "ANA", {}, "PD", "100");
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, VALORFAT, PAGO, VENCIMENTOFAT, CODEMPRESA) "
                          "VALUES (10, 1, 100, 'N', :Par0, 3)", {QDate(2026, 3, 20)});
    boleto(10, QDate(2026, 3, 20));
    ASSERT_EQ(ListarPagamentosPendentes(1), 1);
    // The slip row refuses the write after the billing row and the order flag were written.
    principal().ExecuteDirect("CREATE EXCEPTION E_BOLETO_TRAVADO 'boleto travado'");
    // The exception is created first because the trigger names it. The trigger fires on updates
    // alone, so the slip inserted above is unaffected and the failure comes during the write-off.
    principal().ExecuteDirect("CREATE TRIGGER CTRLBOLETO_TRAVA FOR CtrlBoleto BEFORE UPDATE AS "
                              "BEGIN EXCEPTION E_BOLETO_TRAVADO; END");
    EXPECT_ANY_THROW(BaixarPagamento(Currency(100), 900));
    // Everything is back to the row as inserted: no amount, no history, no note, just N and
    // company 3.
    EXPECT_EQ(faturamento(10), QStringList{"N||||3|"});
    // The record of the delivery must be undone too. If it stayed, a new attempt for delivery 900
    // would be turned away as already written off although nothing was paid.
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM BAIXAPAGTOAPP_ENTREGA"), QStringList{"0"});
    EXPECT_EQ(flag(10), "");
    // The list is in memory and outside the transaction, so the line must be removed after the
    // writes succeed and not before.
    EXPECT_EQ(md_->TableTemp1->RecordCount(), 1);
}

TEST_F(BaixaTeste, FalhaAoListarNaoDeixaFaturamentoCriado)
{
    venda(10, 1, emissao, emissao, "ANA", {}, "PD", "100");
    // The billing row is inserted; filling its company then fails.
    principal().ExecuteDirect("CREATE EXCEPTION E_FAT_TRAVADO 'faturamento travado'");
    // Inserts pass and updates fail, which places the error exactly between creating the billing
    // row and completing it.
    principal().ExecuteDirect("CREATE TRIGGER CTRLFAT_TRAVA FOR CtrlFaturamento BEFORE UPDATE AS "
                              "BEGIN EXCEPTION E_FAT_TRAVADO; END");
    EXPECT_ANY_THROW(ListarPagamentosPendentes(1));
    // No row at all, as opposed to a row with blank fields: the insert was undone along with the
    // failed update.
    EXPECT_TRUE(faturamento(10).isEmpty());
    // A listing that fails leaves no half-built list open, so a caller cannot go on to write off
    // from it.
    EXPECT_FALSE(md_->TableTemp1->Active());
    EXPECT_TRUE(md_->TableTemp1->FieldDefs().empty());
}

TEST_F(BaixaTeste, LinhaBaixadaEmOutroComputadorDepoisDaListaNaoEGravada_FalhaCorrigida)
{
    struct Caso {
        const char* nome;
        const char* mudanca;   // made by another workstation after the list was built
        QStringList depois;    // the order's billing rows afterwards
    };
    // The deleted case has to stay last. Its order is open and without a billing row, so a later
    // listing would create one and return 2 instead of the 1 expected in the loop. The paid and
    // cancelled orders drop out of later lists by their state.
    const Caso casos[] = {
        {"paga no balcão", "UPDATE CtrlFaturamento SET PAGO = 'S', VALORPAGTO = 100, HISTORICO = 'PAGO NO BALCAO' "
                           "WHERE NUMEROVENDA = :Par0",
         {"S|100|PAGO NO BALCAO"}},
        {"cancelada", "UPDATE CtrlFaturamento SET PAGO = 'C', HISTORICO = 'PEDIDO CANCELADO' WHERE NUMEROVENDA = :Par0",
         {"C||PEDIDO CANCELADO"}},
        {"apagada", "DELETE FROM CtrlFaturamento WHERE NUMEROVENDA = :Par0", {}},
    };
    // A second connection to the same database plays the other workstation, so its change reaches
    // the write-off through the database and not through the program's own list.
    auto outro = OpenFirebird("main.fdb");
    int numero = 30;
    for (const Caso& k : casos) {
        // A new order per case, numbers 31 to 33, keeps the rows of one case out of the checks of
        // the next.
        ++numero;
        venda(numero, 1, emissao, emissao, "ANA", {}, "PD", "200");
        executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, VALORFAT, PAGO, CODEMPRESA) "
                              "VALUES (:Par0, 1, 200, 'N', 3)", {numero});
        ASSERT_EQ(ListarPagamentosPendentes(1), 1) << k.nome;
        executar(*outro, k.mudanca, {numero});
        // 150 is below the bill of 200 and would be a valid amount, so the result can come only
        // from the changed state of the row, which has to be looked up again at the time of
        // writing.
        EXPECT_EQ(BaixarPagamento(Currency(150), 900), ResultadoBaixa::JaBaixada) << k.nome;
        EXPECT_EQ(msgs.last(), QStringLiteral("O pedido %1 já foi baixado em outro computador!").arg(numero)) << k.nome;
        // The other workstation's values stand as they were left; for the deleted row the list is
        // empty, so the write-off must not insert it anew.
        EXPECT_EQ(linhas(principal(), "SELECT PAGO, VALORPAGTO, HISTORICO FROM CtrlFaturamento WHERE NUMEROVENDA = :Par0",
                         {numero}),
                  k.depois)
            << k.nome;
        EXPECT_EQ(flag(numero), "") << k.nome;
        EXPECT_TRUE(md_->TableTemp1->IsEmpty()) << k.nome;   // gone from the list
        LimparPagamentosPendentes();
    }
}

// The amount of one delivery written onto order 10, then, after a new list,
// onto order 12: the second write-off writes nothing.
TEST_F(BaixaTeste, ValorDaEntregaBaixadoUmaVezEntreListas_FalhaCorrigida)
{
    venda(10, 1, emissao, emissao, "ANA", {}, "PD", "100");
    venda(12, 1, emissao, emissao, "ANA", {}, "PD", "100");
    ASSERT_EQ(ListarPagamentosPendentes(1), 2);
    // The write-off acts on the current row of the list, and with two rows listed the test has to
    // choose order 10.
    ASSERT_TRUE(md_->TableTemp1->Locate("NumeroVenda", {10}));
    EXPECT_EQ(BaixarPagamento(Currency(100), 50), ResultadoBaixa::Paga);
    // Clearing the list must not forget the delivery: the check for 50 still answers yes because
    // the write-off is recorded in the database. Delivery 51 was never used and answers no.
    LimparPagamentosPendentes();
    EXPECT_TRUE(EntregaJaBaixada(50));
    EXPECT_FALSE(EntregaJaBaixada(51));

    ASSERT_EQ(ListarPagamentosPendentes(1), 1);
    // The amount fits order 12's bill exactly and the order is open, so the refusal rests on
    // delivery 50 alone. Money received once can settle one order, even across separate lists.
    EXPECT_EQ(BaixarPagamento(Currency(100), 50), ResultadoBaixa::EntregaJaBaixada);
    EXPECT_EQ(msgs.last(), QStringLiteral("O valor recebido desta entrega já foi baixado!"));
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROVENDA, PAGO, VALORPAGTO FROM CtrlFaturamento ORDER BY NUMEROVENDA"),
              (QStringList{"10|S|100", "12|N|"}));
    EXPECT_EQ(flag(12), "");
    // One record ties delivery 50 to order 10 with the 100 written; the refused attempt adds none.
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROVENDA_ENTREGA, NUMEROVENDA_BAIXADA, VALOR FROM BAIXAPAGTOAPP_ENTREGA"),
              QStringList{"50|10|100"});
}

TEST_F(BaixaTeste, SemATabelaDasBaixasPorEntregaNadaEBaixado)
{
    principal().ExecuteDirect("DROP TABLE BAIXAPAGTOAPP_ENTREGA");
    venda(10, 1, emissao, emissao, "ANA", {}, "PD", "100");
    // Listing does not depend on the dropped table and still finds the order; the write-off is the
    // step that needs it.
    ASSERT_EQ(ListarPagamentosPendentes(1), 1);
    EXPECT_FALSE(TemBaixaPorEntrega());
    // Without the table a delivery could not be marked as used, so the write-off is refused before
    // anything is written: the billing row made by the listing stays at N with no amount.
    EXPECT_EQ(BaixarPagamento(Currency(100), 50), ResultadoBaixa::Recusada);
    EXPECT_EQ(msgs.last(), QStringLiteral("A importação não pode ser feita: a tabela BAIXAPAGTOAPP_ENTREGA não existe "
                                          "no banco de dados principal."));
    EXPECT_EQ(linhas(principal(), "SELECT PAGO, VALORPAGTO FROM CtrlFaturamento"), QStringList{"N|"});
}

} // namespace
