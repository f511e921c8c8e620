/*
 * Checks how an order's total is split into dated installments and how GravarPedido writes the
 * order and its satellite rows to the database. The installment cases call CalcularParcelas
 * directly and need no database. The others share a fixture that seeds one customer and fills `d`
 * and `itens` with a valid order; a test changes those, stores, then compares rows read back as
 * text joined by `|`. Where order or failure matters, a callback passed to GravarPedido collects
 * the name of each write, and triggers make chosen inserts fail. Setting `d.numeroVenda` before a
 * second call stores the same order again instead of creating one.
 */
#include "orders/FaturasPedido.h"
#include "orders/GravacaoPedido.h"

#include "PedidosFixture.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::pedidos;
using orlavo::test::PedidosFixture;
using orlavo::test::valor;

namespace {

// Fixed so that due dates are reproducible. It lies five days before the delivery date used below,
// so a date counted from the wrong one shows: 30 days from delivery on 10 January is 9 February,
// from today it would be 4 February.
const QDate Hoje(2027, 1, 5);

struct CasoParcelas {
    const char* total;
    int parcelas, dias;
    QDate entrega;
    // Its length is also the expected number of installments, which may differ from `parcelas`: 13
    // asked for gives 12, and 0 or -2 gives one.
    std::vector<const char*> valores;
    std::vector<QDate> vencimentos;   // empty: not checked
};

// Every installment but the last is the total divided and rounded to the cent, with a half going
// to the even cent; the last takes what remains, so the sum stays exact. 0,05 in two is 0,025,
// rounded to 0,02, leaving 0,03, while 0,07 in two is 0,035, rounded to 0,04, leaving 0,03. 13
// capped at 12 installments gives eleven of 1,08, or 11,88, and a last one of 1,12.
TEST(Parcelas, DivisaoEmCentavosEVencimentos)
{
    const QDate e(2027, 1, 10);
    // Due dates step by a number of days, not by months: 31 January plus 28 days is 28 February,
    // and 28 more is 28 March. With an interval of 0 the installments fall due on `Hoje`, not on
    // the delivery date.
    const CasoParcelas casos[] = {
        {"100", 3, 30, e, {"33,33", "33,33", "33,34"}, {QDate(2027, 2, 9), QDate(2027, 3, 11), QDate(2027, 4, 10)}},
        {"0,05", 2, 0, e, {"0,02", "0,03"}, {Hoje, Hoje}},
        {"0,07", 2, 0, e, {"0,04", "0,03"}, {}},
        {"0,01", 3, 0, e, {"0", "0", "0,01"}, {}},
        {"10", 0, 10, e, {"10"}, {QDate(2027, 1, 20)}},
        {"10", -2, 10, e, {"10"}, {}},
        {"13", 13, 1, e, {"1,08", "1,08", "1,08", "1,08", "1,08", "1,08", "1,08", "1,08", "1,08", "1,08", "1,08", "1,12"}, {}},
        {"30", 15, 0, e, {"2,5", "2,5", "2,5", "2,5", "2,5", "2,5", "2,5", "2,5", "2,5", "2,5", "2,5", "2,5"}, {}},
        // Across a month end and February.
        {"20", 2, 28, QDate(2027, 1, 31), {"10", "10"}, {QDate(2027, 2, 28), QDate(2027, 3, 28)}},
        {"20", 2, 1, QDate(2027, 2, 28), {"10", "10"}, {QDate(2027, 3, 1), QDate(2027, 3, 2)}},
    };
    for (const CasoParcelas& c : casos) {
        SCOPED_TRACE(std::string(c.total) + " em " + std::to_string(c.parcelas));
        const auto r = CalcularParcelas(12345, valor(c.total), c.parcelas, c.dias, c.entrega, Hoje);
        // Must stop the test on a mismatch, since the loop indexes the expected values by the
        // position in the result.
        ASSERT_EQ(r.size(), c.valores.size());
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].valor, valor(c.valores[i])) << i;
            EXPECT_EQ(r[i].numeroFat, "12345_" + QString::number(i + 1));
            if (!c.vencimentos.empty()) EXPECT_EQ(r[i].vencimento, c.vencimentos[i]) << i;
        }
    }
}

// Google Test builds a new fixture object for each test, so changes to `d` and `itens` stay within
// the test that makes them.
class GravacaoPedido : public PedidosFixture {
protected:
    void SetUp() override
    {
        // Names DbFixture's version directly, so no override between it and this class runs; the
        // scripts to load are chosen by the Preparar call that follows.
        DbFixture::SetUp();
        Preparar(false, {"main_collection.sql", "main_customer_details.sql", "main_order_billing.sql"});
        executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA) VALUES (6001, 'CLIENTE', 'FANT')");
        // The lower-case 's' is deliberate: a later test checks that it still counts as a slip.
        executar(principal(), "INSERT INTO CadClientesDetFormaPagto (ID, FORMAPAGTO, DIASVENCTO, EMITIRBOLETO) "
                              "VALUES (6001, 'BOLETO 30', 30, 's')");
        executar(principal(), "INSERT INTO CadClientesDetFormaPagto (ID, FORMAPAGTO, DIASVENCTO, EMITIRBOLETO) "
                              "VALUES (6002, 'DINHEIRO', 0, 'N')");
        // Ties the customer to payment form 6001 in three installments. The representative is
        // given by name only, and code 61 expected in CTRLREPTOVALDINE comes from the row inserted
        // next.
        executar(principal(), "INSERT INTO CadClientesDetTovaldine (CODCLIENTE, FORMAPAGTO, IDFORMAPAGTO, QTDEPARCELAS, "
                              "REPRESENTANTE) VALUES (6001, 'BOLETO 30', 6001, 3, 'REP SEIS')");
        executar(principal(), "INSERT INTO CadRepresentantesTovaldine (CODREPRESENTANTE, REPRESENTANTE) VALUES (61, 'REP SEIS')");
        // The items carry this NCM and no CEST, so the 1706200 expected on the stored item has to
        // come from this table.
        executar(principal(), "INSERT INTO TabelaCEST (NCM, CEST) VALUES ('19059090', '1706200')");
        d.numeroCli = 6001;
        d.nome = "CLIENTE";
        d.nomeLista = "JOAO-V";
        d.codEmpresa = 3;
        d.numAtendente = 7;
        d.contato = "MARIA";
        d.pontoReferencia = "PERTO DA PRACA";
        d.diaEntrega = "TERCA";
        d.dataSaida = "10/01/2027";
        d.usuario = "ANA";
        d.idDistribuidora = 1;
        d.hoje = Hoje;
        d.agora = QTime(9, 30);
        d.versaoFaturamento = 1;
        itens = {item("70", "PAO", "2", "25", "50"), item("70", "SAQUINHO", "1", "0", "0")};
        // A row with quantity zero stands for a product listed but not ordered. It must leave no
        // item row, which is why tests expect a single line in VENDASITENS.
        itens[1].quantidade = Currency();
    }
    // Makes the database refuse the next insert into `tabela`, by a trigger
    // raising an exception from inside the statement (empty: none refused).
    void RecusarInsercaoEm(const QString& tabela)
    {
        const QString valor = tabela.isEmpty() ? QStringLiteral("NULL") : "'" + tabela + "'";
        principal().ExecuteDirect("EXECUTE BLOCK AS DECLARE R INTEGER; BEGIN "
                                  "R = RDB$SET_CONTEXT('USER_SESSION', 'RECUSAR', " + valor + "); END");
    }
    // Call once per database, since creating the exception a second time would fail. The triggers
    // stay idle until RecusarInsercaoEm names their table, and they act on inserts only, not on
    // updates or deletes. The name is compared as text, so both methods need the same upper-case
    // spelling.
    void CriarRecusas(const QStringList& tabelas)
    {
        principal().ExecuteDirect("CREATE EXCEPTION GRAVACAO_RECUSADA 'gravacao recusada pelo banco'");
        for (const QString& t : tabelas)
            principal().ExecuteDirect("CREATE TRIGGER RECUSAR_" + t + " FOR " + t +
                                      " ACTIVE BEFORE INSERT AS BEGIN "
                                      "IF (RDB$GET_CONTEXT('USER_SESSION', 'RECUSAR') = '" + t +
                                      "') THEN EXCEPTION GRAVACAO_RECUSADA; END");
    }
    // Amounts are text with a decimal comma. The total is taken as given, not computed from
    // quantity and unit price, so a test can make them disagree.
    static ItemGravacao item(const char* grupo, const char* produto, const char* qtde, const char* unit, const char* total)
    {
        ItemGravacao i;
        i.codGrupo = grupo;
        i.codProduto = produto;
        i.descricao = QString("PRODUTO ") + produto;
        i.unidade = "PC";
        i.sitTributaria = "0.10";
        i.ncm = "19059090";
        i.cfop = "5101";
        i.quantidade = valor(qtde);
        i.valorUnit = valor(unit);
        i.valorTotal = valor(total);
        return i;
    }
    // Sums the rows of all the tables named in the write order checked by OrdemDasEscritas, so 0
    // means that no part of an order was left. A table added to the store must be added here too,
    // or its leftovers would go unnoticed.
    int64_t linhasDoPedido()
    {
        int64_t n = 0;
        for (const char* t : {"VENDAS", "VENDASLOGMOV", "VENDASVENDEDOR", "VENDASOBS", "VENDASATENDENTE", "VENDASITENS",
                              "VENDASITENSINFADPROD", "VENDASTRANSP", "VENDASFATURA", "VENDASFATURAFORMAPAGTO",
                              "CTRLFATURAMENTO", "CTRLREPTOVALDINE", "VENDASTROCACONSIG"})
            n += contar(principal(), t);
        return n;
    }
    // SetUp leaves `numeroVenda` alone, which makes the first store of each test a new order.
    DadosGravacao d;
    std::vector<ItemGravacao> itens;
};

TEST_F(GravacaoPedido, PedidoNovoNumeradoPeloBancoComSatelitesEParcelas)
{
    const ResultadoGravacao r = GravarPedido(principal(), d, itens);
    ASSERT_GT(r.numeroVenda, 0);
    EXPECT_EQ(r.situacao, "PDB");
    const QString n = QString::number(r.numeroVenda);
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROVENDA, NUMEROCLI, NOME, DATASAIDA, SITUACAO, STATUS, TOTALGERAL, TOTALPROD "
                                  "FROM VENDAS"),
              QStringList{n + "|6001|CLIENTE|10/01/2027|PDB|0|50|50"});
    // The tax situation loses its dot, from "0.10" to "010", and the NCM is stored as CLASFISCAL.
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROLANC, CODPRODUTO, SITTRIBUTARIA, CLASFISCAL, CEST, VALORTOTALITEM FROM VENDASITENS"),
              QStringList{"1|PAO|010|19059090|1706200|50"});
    // "JOAO-V" in `nomeLista` is stored as the seller JOAO.
    EXPECT_EQ(linhas(principal(), "SELECT VENDEDOR, CONTATO, CODEMPRESA FROM VENDASVENDEDOR"), QStringList{"JOAO|MARIA|3"});
    EXPECT_EQ(linhas(principal(), "SELECT OBSERVACAO, OBSERVACAO1, OBSERVACAO2 FROM VENDASOBS"),
              QStringList{"PERTO DA PRACA|7|TERCA"});
    // 50 in three gives 16,67 twice and 16,66 last, due at steps of 30 days from the delivery
    // date, 10/01/2027.
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROFAT, COBRANCA, VENCIMENTOFAT, VALORFAT, PAGO, CODEMPRESA FROM CTRLFATURAMENTO ORDER BY IDPK"),
              (QStringList{n + "_1|B|09/02/2027|16,67|N|3", n + "_2|B|11/03/2027|16,67|N|3",
                           n + "_3|B|10/04/2027|16,66|N|3"}));
    // One row holds the installments side by side in numbered columns; the trailing `|` is the
    // empty fourth slot.
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROFAT1, VALORFAT1, NUMEROFAT3, VALORFAT3, NUMEROFAT4 FROM VENDASFATURA"),
              QStringList{n + "_1|16,67|" + n + "_3|16,66|"});
    EXPECT_EQ(linhas(principal(), "SELECT FORMAPAGTO FROM VENDASFATURAFORMAPAGTO"), QStringList{"BOLETO"});
    EXPECT_EQ(linhas(principal(), "SELECT NUMREPRESENTANTE, NUMEROVENDA, QTDEPACOTES, TOTALPROD, PAGO FROM CTRLREPTOVALDINE"),
              QStringList{"61|" + n + "|2|50|N"});
    // This order asks for no invoice, so no transport row is expected; the next test turns the
    // invoice on and finds one.
    EXPECT_EQ(contar(principal(), "VENDASTRANSP"), 0);
}

TEST_F(GravacaoPedido, OrdemDasEscritas)
{
    // With these three fields set, the order reaches every table that linhasDoPedido counts.
    d.emitirNotaFiscal = true;
    d.trocaConsignados = "TROCA 2";
    itens[0].xPed = "PC1";
    QStringList escritas;
    GravarPedido(principal(), d, itens, [&](const QString& t) { escritas << t; });
    // Names are writes, not rows: VendasItens comes up twice although only one item has a
    // quantity. The three VendasFatura and CtrlFaturamento pairs after the payment form are the
    // three installments. The positions matter to the failure test, which relies on the 12th and
    // 22nd.
    EXPECT_EQ(escritas, (QStringList{"Vendas", "VendasLogMov", "CtrlFaturamento", "VendasVendedor", "VendasObs",
                                     "VendasAtendente", "VendasItens", "VendasItens", "VendasItensInfAdProd", "VendasTransp",
                                     "VendasFatura", "VendasFaturaFormaPagto", "VendasFatura", "CtrlFaturamento",
                                     "VendasFatura", "CtrlFaturamento", "VendasFatura", "CtrlFaturamento", "Vendas.Situacao",
                                     "Vendas.Totais", "CtrlRepTovaldine", "VendasTrocaConsig"}));
    EXPECT_EQ(linhas(principal(), "SELECT TRANSPORTE, FRETECONTA, QUANTIDADETRANSP, ESPECIETRANSP FROM VENDASTRANSP"),
              QStringList{"NOSSO CARRO|0|2|PACOTE(S)"});
    EXPECT_EQ(linhas(principal(), "SELECT SITUACAO FROM VENDAS"), QStringList{"PNF"});
}

// The database refuses the first write (the header), one in the middle (the
// payment form of the billing, the 12th) and the last one (the consigned
// exchange, the 22nd) from inside the statement: nothing of the order is left.
TEST_F(GravacaoPedido, FalhaNaPrimeiraNaDoMeioENaUltimaEscritaNaoDeixaNada)
{
    d.emitirNotaFiscal = true;
    d.trocaConsignados = "TROCA";
    itens[0].xPed = "PC1";
    CriarRecusas({"VENDAS", "VENDASFATURAFORMAPAGTO", "VENDASTROCACONSIG"});
    const struct {
        const char* tabela;
        int escrita;
        const char* nome;
    } casos[] = {{"VENDAS", 1, "Vendas"}, {"VENDASFATURAFORMAPAGTO", 12, "VendasFaturaFormaPagto"}, {"VENDASTROCACONSIG", 22, "VendasTrocaConsig"}};
    // Each pass stores the same new order again, so it also relies on the previous failure having
    // left no rows behind.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela);
        RecusarInsercaoEm(c.tabela);
        QStringList escritas;
        try {
            GravarPedido(principal(), d, itens, [&](const QString& t) { escritas << t; });
            ADD_FAILURE() << "the store should have failed";
        } catch (const std::exception& e) {
            // Checks that the trigger's own message came through, so that an unrelated error
            // cannot pass for the refusal.
            EXPECT_NE(std::string(e.what()).find("gravacao recusada pelo banco"), std::string::npos) << e.what();
        }
        // The callback hears of a write before its statement runs, so the refused one is counted
        // and comes last. Stopping here on a mismatch also keeps `back()` off an empty list.
        ASSERT_EQ(escritas.size(), c.escrita);
        EXPECT_EQ(escritas.back(), c.nome);
        EXPECT_EQ(linhasDoPedido(), 0);
        // An open transaction here would mean the failed store had not ended its own.
        EXPECT_FALSE(principal().InTransaction());
    }
    RecusarInsercaoEm({});   // nothing refused: the store goes through
    EXPECT_NO_THROW(GravarPedido(principal(), d, itens));
    EXPECT_EQ(contar(principal(), "VENDAS"), 1);
}

// The first store wrote installments for company 3. Finding only company 4 afterwards shows that
// the old ones are removed by order and not by company, while the log and the representative's
// entry are not doubled.
TEST_F(GravacaoPedido, RegravacaoSubstituiParcelasDeTodasAsEmpresas)
{
    const int n = GravarPedido(principal(), d, itens).numeroVenda;
    d.numeroVenda = n;
    d.codEmpresa = 4;   // a seller of another company
    const ResultadoGravacao r = GravarPedido(principal(), d, itens);
    EXPECT_EQ(r.numeroVenda, n);
    EXPECT_EQ(contar(principal(), "VENDAS"), 1);
    EXPECT_EQ(linhas(principal(), "SELECT DISTINCT CODEMPRESA FROM VENDASFATURA"), QStringList{"4"});
    EXPECT_EQ(linhas(principal(), "SELECT DISTINCT CODEMPRESA FROM CTRLFATURAMENTO"), QStringList{"4"});
    EXPECT_EQ(contar(principal(), "VENDASLOGMOV"), 1);
    EXPECT_EQ(contar(principal(), "CTRLREPTOVALDINE"), 1);
}

TEST_F(GravacaoPedido, PedidoGravadoSemItensRecarregaComoGravado)
{
    // With no quantity at all the order is still stored, as "PD" and without receivables, and can
    // be stored again under its number.
    for (auto& i : itens) i.quantidade = Currency();
    const ResultadoGravacao r = GravarPedido(principal(), d, itens);
    EXPECT_EQ(r.situacao, "PD");
    EXPECT_EQ(contar(principal(), "CTRLFATURAMENTO"), 0);
    d.numeroVenda = r.numeroVenda;
    d.carregaItens = "0";   // the list marks an order without items
    EXPECT_EQ(GravarPedido(principal(), d, itens).numeroVenda, r.numeroVenda);
    EXPECT_EQ(contar(principal(), "VENDAS"), 1);
}

TEST_F(GravacaoPedido, PedidoADinheiroUmTituloDN)
{
    // The customer keeps its three installments, so the single title shows that cash ignores that
    // number: one "_DN" entry for the full 50, due on the delivery date.
    executar(principal(), "UPDATE CadClientesDetTovaldine SET IDFORMAPAGTO = 6002, FORMAPAGTO = 'DINHEIRO'");
    const ResultadoGravacao r = GravarPedido(principal(), d, itens);
    EXPECT_EQ(r.situacao, "PDD");
    const QString n = QString::number(r.numeroVenda);
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROFAT, COBRANCA, VENCIMENTOFAT, VALORFAT, OBSERVACAO FROM CTRLFATURAMENTO"),
              QStringList{n + "_DN|D|10/01/2027|50|" + ObsFaturaInserida});
    EXPECT_EQ(contar(principal(), "VENDASFATURA"), 0);
    EXPECT_EQ(linhas(principal(), "SELECT FORMAPAGTO FROM VENDASFATURAFORMAPAGTO"), QStringList{"DINHEIRO"});
}

TEST_F(GravacaoPedido, ClienteSemDetalhesEDinheiroEFormaRemovidaEDetectada)
{
    EXPECT_FALSE(LerFormaPagtoCliente(principal(), 6001).removida);
    EXPECT_TRUE(LerFormaPagtoCliente(principal(), 6001).boleto);   // "s" counts as slip
    EXPECT_FALSE(LerFormaPagtoCliente(principal(), 9999).boleto);
    // The customer's details still point at form 6001, and that dangling reference is what counts
    // as removed.
    executar(principal(), "DELETE FROM CadClientesDetFormaPagto WHERE ID = 6001");
    EXPECT_TRUE(LerFormaPagtoCliente(principal(), 6001).removida);
}

TEST_F(GravacaoPedido, VersaoDoisGravaUnitarioVezesQuantidadeMenosDescontos)
{
    d.versaoFaturamento = 2;
    // Disagrees with 2 x 25 on purpose: version 2 must ignore it and store 50. The discount of 5
    // lowers only the grand total, to 45, not the item's or the products' total.
    itens[0].valorTotal = valor("99");
    itens[0].desconto = valor("5");
    const ResultadoGravacao r = GravarPedido(principal(), d, itens);
    EXPECT_EQ(r.totais.produtos, valor("50"));
    EXPECT_EQ(r.totais.geral, valor("45"));
    EXPECT_EQ(linhas(principal(), "SELECT VALORTOTALITEM FROM VENDASITENS"), QStringList{"50"});
}

TEST_F(GravacaoPedido, CincoPedidosDoRepresentanteNaoGanhamSexto)
{
    // Fills the representative's five unpaid entries with other orders, 901 to 905; the order
    // stored next must not add a sixth.
    for (int i = 1; i <= 5; ++i)
        executar(principal(), "INSERT INTO CtrlRepTovaldine (NUMREPRESENTANTE, NUMEROVENDA, CODCLIENTE, PAGO) VALUES ('61', ?, 6001, 'N')",
                 {900 + i});
    GravarPedido(principal(), d, itens);
    EXPECT_EQ(contar(principal(), "CTRLREPTOVALDINE"), 5);
}

TEST_F(GravacaoPedido, CodigosFiscaisNuncaApagados)
{
    // With the NCM empty, the item's existing CLASFISCAL must survive, and so must its CEST, for
    // which SetUp adds no table entry under this code.
    itens[0].ncm.clear();
    itens[0].clasFiscal = "21069090";
    itens[0].cest = "1700100";
    GravarPedido(principal(), d, itens);
    EXPECT_EQ(linhas(principal(), "SELECT CLASFISCAL, CEST FROM VENDASITENS"), QStringList{"21069090|1700100"});
}

TEST_F(GravacaoPedido, TextoMaiorQueAColunaRecusadoPeloNomeAntesDaTransacao)
{
    // One character over the limit of 54. The message must give both the field and the limit, and
    // the store must refuse before any row is written.
    d.contato = QString(55, 'A');
    const QString m = TextoCampoLongo(d);
    EXPECT_TRUE(m.contains("\"Contato\"")) << m.toStdString();
    EXPECT_TRUE(m.contains("54"));
    EXPECT_THROW(GravarPedido(principal(), d, itens), std::exception);
    EXPECT_EQ(linhasDoPedido(), 0);
    // Text of exactly the limit passes, and an empty message means that every field fits.
    d.contato = QString(54, 'A');
    d.pontoReferencia = QString(120, 'B');
    EXPECT_TRUE(TextoCampoLongo(d).isEmpty());
}

} // namespace

namespace {

// A grand total under half a cent used to be stored as it was: it is now an
// order of 0 ("PD", no installment, a total of 0).
TEST_F(GravacaoPedido, CorrigidoTotalAbaixoDeMeioCentavoGravadoComoZeroSemParcelas)
{
    // 0,001 x 4 is 0,004, which rounds to 0,00, so the order ends up like one without items
    // although this item has a quantity.
    itens = {item("70", "PAO", "0,001", "4", "0,004")};
    const ResultadoGravacao r = GravarPedido(principal(), d, itens);
    EXPECT_EQ(r.situacao, "PD");
    EXPECT_EQ(linhas(principal(), "SELECT TOTALGERAL FROM VENDAS"), QStringList{"0"});
    EXPECT_EQ(contar(principal(), "CTRLFATURAMENTO"), 0);
    EXPECT_EQ(contar(principal(), "VENDASFATURA"), 0);
}

} // namespace
