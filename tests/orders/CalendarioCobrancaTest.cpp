/*
 * Checks when an unpaid title may be collected and which titles stop a customer's order. Each test
 * writes its own holidays, orders, slips and bank returns through the fixture's helpers, then asks
 * TCalendarioCobranca for dates or TPendenciasCobrancaCliente for a verdict and a message. Today
 * is passed to the constructors, so results do not depend on the day the tests run. Rows must be
 * in the tables before the question is put; the exception is a holiday span loaded beforehand,
 * which answers from memory until it is forgotten.
 */
#include "orders/CalendarioCobranca.h"
#include "orders/PendenciasCobrancaCliente.h"

#include "PedidosFixture.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::pedidos;
using orlavo::test::PedidosFixture;

namespace {

class Cobranca : public PedidosFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        Preparar(false);
    }
    // A null ativo is stored as SQL NULL, not as empty text, so a test can tell "not filled in"
    // from "N".
    void feriado(const QDate& d, const QVariant& ativo)
    {
        executar(principal(), "INSERT INTO FERIADOS (DATAFERIADO, ATIVO) VALUES (?, ?)",
                 {d, ativo.isNull() ? db::Value() : db::Value(ativo.toString())});
    }
    void venda(int numero, int cli, const QString& situacao = "PNF")
    {
        executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, SITUACAO, STATUS) VALUES (?, ?, 'X', ?, 0)",
                 {numero, cli, situacao});
    }
    // Adds one slip. A null fat or pago becomes SQL NULL. The amount is text with a decimal comma
    // and must parse, because the result is dereferenced at once.
    void boleto(int numero, const QString& fat, const QString& nosso, const QDate& venc, const char* valor,
                const QVariant& pago = "N")
    {
        executar(principal(), "INSERT INTO CTRLBOLETO (NUMEROVENDA, CODEMPRESA, NUMEROFAT, NOSSONUMERO, VENCIMENTOFAT, "
                              "VALORFAT, PAGO) VALUES (?, 1, ?, ?, ?, ?, ?)",
                 {numero, fat.isNull() ? db::Value() : db::Value(fat), nosso, venc, *Currency::parse(valor),
                  pago.isNull() ? db::Value() : db::Value(pago.toString())});
    }
    // Adds one bank return. Left at its default, pagto is an invalid date and DATAPAGTO stays
    // null, which makes the return unpaid.
    void retorno(int numero, const QString& nosso, const QDate& venc, const char* valor, const QDate& pagto = QDate())
    {
        executar(principal(), "INSERT INTO RETORNOREMESSA (NUMEROVENDA, CODEMPRESA, NOSSONUMERO, VENCIMENTOFAT, VALORFAT, "
                              "DATAPAGTO) VALUES (?, 1, ?, ?, ?, ?)",
                 {numero, nosso, venc, *Currency::parse(valor), pagto.isValid() ? db::Value(pagto) : db::Value()});
    }
};

} // namespace

TEST_F(Cobranca, DatasDeLiberacaoDosExemplos)
{
    TCalendarioCobranca cal(&principal(), QDate(2026, 6, 8));
    // Release comes two business days after the due date: from Thursday the 4th, Friday is one and
    // Monday the 8th is two. A weekend date first moves to the next business day, so Saturday the
    // 6th counts from Monday and lands on Wednesday the 10th, just as Monday itself does.
    const struct { QDate venc, liberada; } casos[] = {
        {QDate(2026, 6, 4), QDate(2026, 6, 8)},    // Thursday -> Monday
        {QDate(2026, 6, 5), QDate(2026, 6, 9)},    // Friday -> Tuesday
        {QDate(2026, 6, 6), QDate(2026, 6, 10)},   // Saturday -> Wednesday
        {QDate(2026, 6, 8), QDate(2026, 6, 10)},   // Monday -> Wednesday
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.venc.toString().toStdString());
        EXPECT_EQ(cal.DataLiberadaParaCobranca(k.venc), k.liberada);
    }
    EXPECT_TRUE(cal.PodeCobrarHoje(QDate(2026, 6, 4)));
    EXPECT_FALSE(cal.PodeCobrarHoje(QDate(2026, 6, 5)));
    EXPECT_EQ(cal.UltimoDiaUtilAnterior(QDate(2026, 6, 8)), QDate(2026, 6, 5));
    // A count of zero or less hands the date back unchanged, even a Saturday; it is not moved to a
    // business day.
    EXPECT_EQ(cal.AdicionarDiasUteis(0, QDate(2026, 6, 6)), QDate(2026, 6, 6));
    EXPECT_EQ(cal.AdicionarDiasUteis(-3, QDate(2026, 6, 6)), QDate(2026, 6, 6));
    EXPECT_EQ(cal.ProximoDiaUtil(QDate(2026, 6, 3)), QDate(2026, 6, 3));
    EXPECT_TRUE(TCalendarioCobranca::EhFimDeSemana(QDate(2026, 6, 7)));
}

TEST_F(Cobranca, FeriadosAtivosENulos)
{
    feriado(QDate(2026, 6, 9), QVariant());    // null counts as active
    feriado(QDate(2026, 6, 10), "N");          // switched off
    feriado(QDate(2026, 6, 11), "S");
    TCalendarioCobranca cal(&principal(), QDate(2026, 6, 8));
    EXPECT_TRUE(cal.EhFeriado(QDate(2026, 6, 9)));
    EXPECT_FALSE(cal.EhFeriado(QDate(2026, 6, 10)));
    // From Friday the 5th, Monday the 8th is one day, the 9th is a holiday, and the 10th is two.
    // From the 8th, the 9th and 11th are skipped, leaving the 10th and 12th.
    EXPECT_EQ(cal.DataLiberadaParaCobranca(QDate(2026, 6, 5)), QDate(2026, 6, 10));
    EXPECT_EQ(cal.DataLiberadaParaCobranca(QDate(2026, 6, 8)), QDate(2026, 6, 12));
    // Read once for a span, the answers stay the same.
    cal.CarregarFeriados(QDate(2026, 6, 1), QDate(2026, 6, 30));
    EXPECT_EQ(cal.DataLiberadaParaCobranca(QDate(2026, 6, 8)), QDate(2026, 6, 12));
    // Emptying the table behind the calendar's back shows where the next answer comes from: memory
    // first, then the table once the span is forgotten.
    executar(principal(), "DELETE FROM FERIADOS");
    EXPECT_TRUE(cal.EhFeriado(QDate(2026, 6, 11)));   // no query while the span is loaded
    cal.EsquecerFeriados();
    EXPECT_FALSE(cal.EhFeriado(QDate(2026, 6, 11)));
}

TEST_F(Cobranca, TitulosQueBloqueiam)
{
    // Monday 08/06/2026: the window runs from 07/05/2026 to Friday 05/06/2026.
    const QDate hoje(2026, 6, 8);
    venda(1, 10);
    venda(2, 10, "PDC");
    venda(3, 20);
    boleto(1, "1-1", "0001", QDate(2026, 6, 4), "1234,5");     // released today: blocks
    boleto(1, "1-2", "0002", QDate(2026, 6, 5), "50");          // last business day: not yet
    boleto(1, "1-3", "0003", QDate(2026, 6, 8), "50");          // due today
    boleto(1, "1-4", "0004", QDate(2026, 5, 20), "10", "S");    // paid
    boleto(2, "2-1", "0005", QDate(2026, 5, 20), "10");         // cancelled order
    boleto(3, "3-1", "0006", QDate(2026, 5, 20), "10");         // another customer
    // Without a NUMEROFAT the message falls back on the NOSSONUMERO, here 0007. A null PAGO counts
    // as unpaid.
    boleto(1, QString(), "0007", QDate(2026, 5, 7), "20", QVariant());   // first day of the window, no billing number
    retorno(1, "0008", QDate(2026, 5, 21), "30");
    retorno(1, "0009", QDate(2026, 5, 22), "30", QDate(2026, 5, 25));    // paid
    TPendenciasCobrancaCliente p(&principal(), hoje);
    QString msg;
    EXPECT_FALSE(p.ValidarCliente(10, msg));
    // Slips and returns are merged into one list by due date, not table by table, and 1234,5 is
    // written out as 1.234,50.
    EXPECT_EQ(msg, QString::fromUtf8("Este cliente possui pendências financeiras:\r\n\r\n"
                                     "Título: 0007 | Pedido: 1 | Vencimento: 07/05/2026 | Valor: R$ 20,00\r\n"
                                     "Título: 0008 | Pedido: 1 | Vencimento: 21/05/2026 | Valor: R$ 30,00\r\n"
                                     "Título: 1-1 | Pedido: 1 | Vencimento: 04/06/2026 | Valor: R$ 1.234,50\r\n"
                                     "\r\nNão será possível avançar enquanto existirem pendências."));
    EXPECT_TRUE(p.AvisoTitulosAntigos().isEmpty());
    // Customer 0 passes without a search, and msg, still holding the list above, must come back
    // empty.
    EXPECT_TRUE(p.ValidarCliente(0, msg));
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_TRUE(p.ValidarCliente(20, msg) == false);   // customer 20's title of order 3
}

// Older unpaid titles do not block; they come back as a warning.
TEST_F(Cobranca, TitulosAntigosSoAvisam)
{
    venda(1, 10);
    // One day before the window that opens on 07/05/2026, so the title can no longer block.
    boleto(1, "1-1", "0001", QDate(2026, 5, 6), "99");
    TPendenciasCobrancaCliente p(&principal(), QDate(2026, 6, 8));
    QString msg;
    EXPECT_TRUE(p.ValidarCliente(10, msg));
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_TRUE(p.AvisoTitulosAntigos().contains("Título: 1-1 | Pedido: 1 | Vencimento: 06/05/2026 | Valor: R$ 99,00"))
        << p.AvisoTitulosAntigos().toStdString();
}

// A title known both from a bank return and from the emitter's slips is listed
// once (a departure from listing it twice).
TEST_F(Cobranca, TituloNasDuasTabelasListadoUmaVez)
{
    venda(1, 10);
    // Both rows carry the same order, company, bank number, due date and amount.
    boleto(1, "1-1", "0001", QDate(2026, 6, 1), "10");
    retorno(1, "0001", QDate(2026, 6, 1), "10");
    TPendenciasCobrancaCliente p(&principal(), QDate(2026, 6, 8));
    QString msg;
    EXPECT_FALSE(p.ValidarCliente(10, msg));
    EXPECT_EQ(msg.count("Título:"), 1) << msg.toStdString();
}
