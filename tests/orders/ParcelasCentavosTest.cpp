// Installments in whole cents: the total rounded to the cent first (ABNT NBR
// 5891), none negative, their sum the rounded total.
#include "orders/FaturasPedido.h"

#include "PedidosFixture.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::pedidos;
using orlavo::test::PedidosFixture;
using orlavo::test::valor;

namespace {

const QDate Hoje(2027, 1, 5);
const QDate Entrega(2027, 1, 10);

// ABNT NBR 5891 to the cent, on a non-negative amount in ten-thousandths:
// below half down, above half up, exactly half to the even cent.
int64_t centavosAbnt(int64_t decimilesimos)
{
    int64_t centavos = decimilesimos / 100;
    const int64_t resto = decimilesimos % 100;
    if (resto > 50 || (resto == 50 && centavos % 2 != 0)) ++centavos;
    return centavos;
}

std::vector<Currency> valores(const char* total, int parcelas)
{
    std::vector<Currency> v;
    for (const Parcela& p : CalcularParcelas(12345, valor(total), parcelas, 0, Entrega, Hoje)) v.push_back(p.valor);
    return v;
}

std::vector<Currency> esperados(std::initializer_list<const char*> textos)
{
    std::vector<Currency> v;
    for (const char* t : textos) v.push_back(valor(t));
    return v;
}

TEST(ParcelasCentavos, ExemplosExatosECorrigidos)
{
    const struct {
        const char* total;
        int parcelas;
        std::vector<Currency> valores;
    } casos[] = {
        {"100,00", 3, esperados({"33,33", "33,33", "33,34"})},
        {"0,05", 2, esperados({"0,02", "0,03"})},     // 2,5 cents to the even cent
        {"0,07", 2, esperados({"0,04", "0,03"})},
        {"0,01", 3, esperados({"0", "0", "0,01"})},
        // Mended: n - 1 rounded shares would exceed the total.
        {"0,05", 7, esperados({"0", "0", "0", "0", "0", "0", "0,05"})},
        {"0,07", 12, esperados({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0,07"})},
        // Mended: sub-cent digits no longer land on the last title.
        {"0,3333", 3, esperados({"0,11", "0,11", "0,11"})},
        // The total to the cent by ABNT NBR 5891.
        {"0,125", 1, esperados({"0,12"})},
        {"0,135", 1, esperados({"0,14"})},
        {"0,1251", 1, esperados({"0,13"})},
        {"0,0049", 2, esperados({"0", "0"})},
        {"999,995", 2, esperados({"500", "500"})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.total) + " em " + std::to_string(c.parcelas));
        EXPECT_EQ(valores(c.total, c.parcelas), c.valores);
    }
}

TEST(ParcelasCentavos, CorrigidoCentavosInteirosNenhumaNegativaSomaIgualAoTotalArredondado)
{
    // 0,01 to 1.000,00: hand-picked totals, then a sweep with sub-cent digits.
    std::vector<int64_t> totais;
    for (const char* t : {"0,01", "0,02", "0,03", "0,05", "0,07", "0,11", "0,1149", "0,115", "0,3333", "0,4999", "0,5",
                          "0,995", "1", "1,0049", "9,99", "10,005", "33,3349", "99,99", "100", "123,4567", "333,3333",
                          "999,9949", "999,995", "1000"})
        totais.push_back(valor(t).raw());
    for (int64_t raw = 100; raw <= 10000000; raw += 99991) totais.push_back(raw);
    for (int64_t raw : totais) {
        const Currency total = Currency::fromRaw(raw);
        const int64_t esperado = centavosAbnt(raw);
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE(total.format(4) + " em " + std::to_string(n));
            const auto r = CalcularParcelas(7, total, n, 0, Entrega, Hoje);
            ASSERT_EQ(int(r.size()), n);
            int64_t soma = 0;
            for (const Parcela& p : r) {
                EXPECT_EQ(p.valor.raw() % 100, 0) << p.valor.format(4);
                EXPECT_GE(p.valor, Currency()) << p.valor.format(4);
                soma += p.valor.raw() / 100;
            }
            EXPECT_EQ(soma, esperado);
            // The first n - 1 are one share; the rest falls on the last.
            for (size_t i = 1; i + 1 < r.size(); ++i) EXPECT_EQ(r[i].valor, r[0].valor);
        }
    }
}

class FaturasCentavos : public PedidosFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        Preparar(false, {"main_collection.sql", "main_customer_details.sql", "main_order_billing.sql"});
        executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA) VALUES (6001, 'CLIENTE', 'FANT')");
        executar(principal(), "INSERT INTO CadClientesDetFormaPagto (ID, FORMAPAGTO, DIASVENCTO, EMITIRBOLETO) "
                              "VALUES (6001, 'BOLETO 30', 30, 'S')");
        executar(principal(), "INSERT INTO CadClientesDetTovaldine (CODCLIENTE, FORMAPAGTO, IDFORMAPAGTO, QTDEPARCELAS) "
                              "VALUES (6001, 'BOLETO 30', 6001, 3)");
        pedido(70001, 6001, Entrega, "PD", "JOAO");
        f.numeroVenda = 70001;
        f.numeroCli = 6001;
        f.codEmpresa = 3;
        f.parcelas = 3;
        f.entrega = Entrega;
        f.hoje = Hoje;
    }
    QStringList titulos()
    {
        return linhas(principal(), "SELECT NUMEROFAT, VALORFAT FROM CTRLFATURAMENTO WHERE NUMEROVENDA = 70001 ORDER BY NUMEROFAT");
    }
    ParametrosFaturas f;
};

TEST_F(FaturasCentavos, CorrigidoTitulosGravadosEmCentavos)
{
    f.total = valor("0,3333");
    EXPECT_EQ(GerarFaturasPedido(principal(), f), "PDB");
    EXPECT_EQ(titulos(), (QStringList{"70001_1|0,11", "70001_2|0,11", "70001_3|0,11"}));
}

// A total that rounds to 0,00 is an order of total zero: "PD", no title,
// and the installments of an earlier store go.
TEST_F(FaturasCentavos, CorrigidoTotalQueArredondaAZeroFicaPDSemTitulo)
{
    f.total = valor("10");
    ASSERT_EQ(GerarFaturasPedido(principal(), f), "PDB");
    ASSERT_EQ(titulos().size(), 3);
    executar(principal(), "DELETE FROM CTRLFATURAMENTO WHERE NUMEROVENDA = 70001");   // as the store does first
    for (const char* total : {"0,0049", "0,005", "0,0001"}) {
        SCOPED_TRACE(total);
        f.total = valor(total);
        EXPECT_EQ(GerarFaturasPedido(principal(), f), "PD");
        EXPECT_TRUE(titulos().isEmpty());
        EXPECT_EQ(contar(principal(), "VENDASFATURA WHERE NUMEROVENDA = 70001"), 0);
        EXPECT_EQ(contar(principal(), "VENDASFATURAFORMAPAGTO WHERE NUMEROVENDA = 70001"), 0);
        EXPECT_EQ(linhas(principal(), "SELECT SITUACAO FROM VENDAS WHERE NUMEROVENDA = 70001"), QStringList{"PD"});
    }
}

} // namespace
