// "Gravar" of the settlement against other workstations on a real database:
// only the grid rows changed since the load are written, each only while its
// billing rows, first slip and online registration are still as loaded (a
// second connection makes the outside changes), and a pass leaves a copy that
// the next pass compares with. Also the seller of a branch app sale.
#include "FechamentoFixture.h"
#include "closing/BaixaPedidos.h"
#include "db/MemTable.h"
#include "platform/Regional.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::closing;
using namespace orlavo::test;

namespace {

Currency R(const char* texto) { return *Currency::parse(texto); }

class GravarTeste : public FechamentoFixture {
protected:
    QStringList esquemas() const override
    {
        return {"main.sql", "main_records.sql", "main_collection.sql", "main_delivery_app.sql",
                "main_delivery_app_pilo.sql", "main_delivery_app_pilo_vendas.sql", "main_settlement.sql"};
    }
    void SetUp() override
    {
        FechamentoFixture::SetUp();
        outro = OpenFirebird("main.fdb");
        baixa = std::make_unique<TBaixaPedidos>(*md_->TableTemp, principal());
        baixa->DefinirTabela();
    }
    void TearDown() override
    {
        baixa.reset();
        outro.reset();
        FechamentoFixture::TearDown();
    }
    // A sale of March 2026 of customer 1, with or without one slip "N/1" of company 1.
    void venda(int numero, const char* total, bool comBoleto = false)
    {
        executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, DATAEMISSAO, TOTALGERAL, SITUACAO) "
                              "VALUES (:Par0, 1, '2026-03-05', :Par1, 'PD')",
                 {numero, R(total)});
        if (comBoleto)
            executar(principal(), "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, VALORFAT, "
                                  "PAGO) VALUES (:Par0, 1, :Par1, '2026-04-05', :Par2, 'N')",
                     {numero, QStringLiteral("%1/1").arg(numero), R(total)});
    }
    // Another workstation's statement on a sale's rows (autocommitted).
    void fora(const char* sql, int numero) { executar(*outro, QString::fromUtf8(sql), {numero}); }
    QStringList fat(int numero)
    {
        return linhas(principal(), "SELECT PAGO, VALORPAGTO, DATAPAGTO, HISTORICO, OBSERVACAO FROM CtrlFaturamento "
                                   "WHERE NUMEROVENDA = :Par0 ORDER BY IDPK",
                      {numero});
    }
    QStringList tudo()
    {
        return linhas(principal(), "SELECT IDPK, NUMEROVENDA, PAGO, VALORPAGTO, DATAPAGTO, HISTORICO, OBSERVACAO, "
                                   "VALORFAT FROM CtrlFaturamento ORDER BY IDPK") +
               linhas(principal(), "SELECT IDPK, PAGO, VALORPAGTO, DATAPAGTO FROM CtrlBoleto ORDER BY IDPK") +
               linhas(principal(), "SELECT ID, ATIVO, VALORPAGO FROM BoletosAPIWS ORDER BY ID") +
               linhas(principal(), "SELECT ID, BAIXADO FROM RecebimentoAvulso ORDER BY ID");
    }
    void editar(int numero, const char* campo, const db::Value& v)
    {
        ASSERT_TRUE(md_->TableTemp->Locate("NumeroVenda", {numero}));
        md_->TableTemp->Edit();
        md_->TableTemp->FieldByName(campo).SetValue(v);
        md_->TableTemp->Post();
    }
    QString grade(int numero)
    {
        if (!md_->TableTemp->Locate("NumeroVenda", {numero})) return {};
        auto& t = *md_->TableTemp;
        return QStringList{t.FieldByName("Pago").AsString(), QString::fromStdString(t.FieldByName("ValorPagto").AsCurrency().format(2, false)),
                           regional::formatDate(regional::emptyToNull(t.FieldByName("DataPagto").AsDate())),
                           t.FieldByName("Historico").AsString()}
            .join('|');
    }
    void localizar() { baixa->Localizar(QDate(2026, 3, 1), QDate(2026, 3, 31), 0); }

    const QString obs3 = "3 - Registro inserido pelo CRM - BaixaPedidosForm1";
    const QString obs4 = "4 - Registro editado pelo CRM - BaixaPedidosForm1";
    std::unique_ptr<db::Connection> outro;
    std::unique_ptr<TBaixaPedidos> baixa;
};

TEST_F(GravarTeste, MudancasDeOutroComputadorDepoisDaCargaNuncaSaoDesfeitas_FalhaCorrigida)
{
    venda(3001, "120,00");
    venda(3002, "100,00");
    venda(3003, "100,00", true);
    venda(3004, "100,00", true);
    venda(3005, "70,00");
    venda(3006, "50,00");
    venda(3008, "40,00");
    executar(principal(), "INSERT INTO RecebimentoAvulso (ID, IDCLIENTE, VALORRECEBIDO, DATARECEBIMENTO, BAIXADO) "
                          "VALUES (1, 1, 30, '2026-03-10', 'N')");
    localizar();
    ASSERT_EQ(md_->TableTemp->RecordCount(), 7);

    // After the load, elsewhere: a delivery write-off, a cancellation, two return files, a partial payment.
    fora("UPDATE CtrlFaturamento SET VALORPAGTO = 120, HISTORICO = 'BAIXA AUTOMÁTICA' WHERE NUMEROVENDA = :Par0", 3001);
    fora("UPDATE CtrlFaturamento SET PAGO = 'C', HISTORICO = 'PEDIDO CANCELADO' WHERE NUMEROVENDA = :Par0", 3002);
    for (int v : {3003, 3004}) {
        fora("UPDATE CtrlFaturamento SET PAGO = 'S', VALORPAGTO = 100, DATAPAGTO = '2026-03-20', "
             "HISTORICO = 'BAIXA AUT. CNAB' WHERE NUMEROVENDA = :Par0", v);
        fora("UPDATE CtrlBoleto SET PAGO = 'S', VALORPAGTO = 100, DATAPAGTO = '2026-03-20' WHERE NUMEROVENDA = :Par0", v);
    }
    fora("UPDATE CtrlFaturamento SET VALORPAGTO = 10, HISTORICO = 'PAGO PARCIAL' WHERE NUMEROVENDA = :Par0", 3008);

    // The user: cancels 3003, pays 3004 with 90 and no date, pays 3006 (nobody touched it), applies the receipt on 3008.
    editar(3003, "Pago", "C");
    editar(3004, "Pago", "S");
    editar(3004, "ValorPagto", R("90"));
    editar(3006, "Pago", "S");
    editar(3006, "ValorPagto", R("50"));
    ASSERT_TRUE(md_->TableTemp->Locate("NumeroVenda", {3008}));
    const auto recebimentos = baixa->RecebimentosAvulsos(QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(recebimentos.size(), 1u);
    ASSERT_EQ(baixa->AplicarRecebimento(recebimentos[0]), "");

    const ResultadoGravar r = baixa->Gravar();
    EXPECT_EQ(r.gravadas, 1);
    EXPECT_EQ(r.puladas, (QStringList{"Venda 3003: alterada em outro computador", "Venda 3004: alterada em outro computador",
                                      "Venda 3008: alterada em outro computador"}));
    EXPECT_EQ(fat(3001), QStringList{"N|120||BAIXA AUTOMÁTICA|" + obs3});
    EXPECT_EQ(fat(3002), QStringList{"C|||PEDIDO CANCELADO|" + obs3});
    const QString cnab = "S|100|20/03/2026|BAIXA AUT. CNAB|1 - Registro inserido pelo CRM - BaixaPedidosForm1";
    EXPECT_EQ(fat(3003), QStringList{cnab});
    EXPECT_EQ(fat(3004), QStringList{cnab});
    EXPECT_EQ(linhas(principal(), "SELECT PAGO, VALORPAGTO, DATAPAGTO FROM CtrlBoleto ORDER BY IDPK"),
              (QStringList{"S|100|20/03/2026", "S|100|20/03/2026"}));
    EXPECT_EQ(fat(3005), QStringList{"N||||" + obs3});   // untouched: not rewritten
    EXPECT_EQ(fat(3006), QStringList{"S|50|" + regional::formatDate(QDate::currentDate()) + "||" + obs4});
    EXPECT_EQ(fat(3008), QStringList{"N|10||PAGO PARCIAL|" + obs3});
    EXPECT_EQ(linhas(principal(), "SELECT BAIXADO FROM RecebimentoAvulso"), QStringList{"N"});   // stays free
    // The rows left alone show what is stored now.
    EXPECT_EQ(grade(3003), "S|100,00|20/03/2026|BAIXA AUT. CNAB");
    EXPECT_EQ(grade(3004), "S|100,00|20/03/2026|BAIXA AUT. CNAB");
    EXPECT_EQ(grade(3008), "N|10,00||PAGO PARCIAL");

    // Nothing changed since: the second pass writes nothing.
    const QStringList antes = tudo();
    const ResultadoGravar r2 = baixa->Gravar();
    EXPECT_EQ(r2.gravadas, 0);
    EXPECT_TRUE(r2.puladas.isEmpty()) << r2.puladas.join(";").toStdString();
    EXPECT_EQ(tudo(), antes);
}

TEST_F(GravarTeste, GradeSemMudancaNaoGravaNada_FalhaCorrigida)
{
    venda(3011, "10,00");
    venda(3012, "20,00", true);
    executar(principal(), "INSERT INTO BoletosAPIWS (IDCONFIGBOLETO, CODEMPRESA, NUMERODOCUMENTO, ATIVO) "
                          "VALUES (1, 1, '3012/1', 'S')");
    localizar();
    const QStringList antes = tudo();
    const ResultadoGravar r = baixa->Gravar();
    EXPECT_EQ(r.gravadas, 0);
    EXPECT_TRUE(r.puladas.isEmpty());
    EXPECT_EQ(tudo(), antes);   // empty amounts stay empty, audit texts stay, the registration stays active
}

TEST_F(GravarTeste, AjustarEGravarGravaSemPular)
{
    venda(3013, "100,00");
    localizar();
    ASSERT_TRUE(md_->TableTemp->Locate("NumeroVenda", {3013}));
    ASSERT_EQ(baixa->Ajustar("100,00", "80", "DESCONTO"), "");
    const ResultadoGravar r = baixa->Gravar();
    EXPECT_EQ(r.gravadas, 1);
    EXPECT_TRUE(r.puladas.isEmpty()) << r.puladas.join(";").toStdString();
    EXPECT_EQ(linhas(principal(), "SELECT PAGO, VALORFAT, VALORPAGTO, OBSERVACAO FROM CtrlFaturamento"),
              QStringList{"N|80|0|" + obs4});
    EXPECT_EQ(baixa->Gravar().gravadas, 0);
}

// Written off by a return file on another workstation after the load:
// "Ajustar" writes nothing and the grid row shows the bank's payment.
TEST_F(GravarTeste, AjustarDepoisDePagaEmOutroComputadorNaoGrava_FalhaCorrigida)
{
    venda(3017, "100,00");
    localizar();
    fora("UPDATE CtrlFaturamento SET PAGO = 'S', VALORPAGTO = 100, DATAPAGTO = '2026-03-20', "
         "HISTORICO = 'BAIXA AUT. CNAB' WHERE NUMEROVENDA = :Par0", 3017);
    ASSERT_TRUE(md_->TableTemp->Locate("NumeroVenda", {3017}));
    bool alterada = false;
    EXPECT_EQ(baixa->Ajustar("100,00", "90", "DESCONTO", &alterada),
              "Venda 3017: alterada em outro computador. Localize novamente antes de ajustar.");
    EXPECT_TRUE(alterada);
    EXPECT_EQ(fat(3017), QStringList{"S|100|20/03/2026|BAIXA AUT. CNAB|" + obs3});
    EXPECT_EQ(linhas(principal(), "SELECT TOTALGERAL FROM Vendas WHERE NUMEROVENDA = 3017"), QStringList{"100"});
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM VendasAjuste"), QStringList{"0"});
    EXPECT_EQ(grade(3017), "S|100,00|20/03/2026|BAIXA AUT. CNAB");
    EXPECT_EQ(md_->TableTemp->FieldByName("ValorFat").AsCurrency(), R("100"));
    // The copy is now what is stored: "Gravar" leaves the row alone.
    EXPECT_EQ(baixa->Gravar().gravadas, 0);
    EXPECT_EQ(fat(3017), QStringList{"S|100|20/03/2026|BAIXA AUT. CNAB|" + obs3});
}

TEST_F(GravarTeste, PagaVoltaANaoPagaQuandoNinguemMexeu)
{
    venda(3014, "50,00");
    localizar();
    editar(3014, "Pago", "S");
    editar(3014, "ValorPagto", R("50"));
    ASSERT_EQ(baixa->Gravar().gravadas, 1);
    // Turned back: nobody changed it since this screen wrote it.
    editar(3014, "Pago", "N");
    editar(3014, "ValorPagto", R("0"));
    editar(3014, "DataPagto", db::Value());
    const ResultadoGravar r = baixa->Gravar();
    EXPECT_EQ(r.gravadas, 1);
    EXPECT_TRUE(r.puladas.isEmpty()) << r.puladas.join(";").toStdString();
    EXPECT_EQ(fat(3014), QStringList{"N|0|||" + obs4});
    // Changed elsewhere now, the next change of the user is refused.
    fora("UPDATE CtrlFaturamento SET PAGO = 'S', VALORPAGTO = 50 WHERE NUMEROVENDA = :Par0", 3014);
    editar(3014, "Historico", "CONFERIDO");
    EXPECT_EQ(baixa->Gravar().puladas, QStringList{"Venda 3014: alterada em outro computador"});
    EXPECT_EQ(fat(3014), QStringList{"S|50|||" + obs4});
}

TEST_F(GravarTeste, VendedorDaVendaDoAppPeloVinculoDaImportacao)
{
    venda(3015, "10,00");   // imported from the branch app order 5/0
    venda(3016, "10,00");   // sold in the app under its own number
    executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR) VALUES (7, 'ANA')");
    executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR) VALUES (8, 'BETO')");
    executar(principal(), "INSERT INTO RESUMOPD_PILO (NUMEROVENDA_APP, NUMEROVENDA_CRM, IDVENDEDOR) VALUES (3015, 0, 7)");
    executar(principal(), "INSERT INTO RESUMOPD_PILO (NUMEROVENDA_APP, NUMEROVENDA_CRM, IDVENDEDOR) VALUES (5, 0, 8)");
    executar(principal(), "INSERT INTO RESUMOPD_PILO (NUMEROVENDA_APP, NUMEROVENDA_CRM, IDVENDEDOR) VALUES (3016, 0, 7)");
    executar(principal(), "INSERT INTO VENDAS_APP_PILO (NUMEROVENDA_APP, NUMEROVENDA_CRM, NUMEROVENDA) VALUES (5, 0, 3015)");
    localizar();
    ASSERT_TRUE(md_->TableTemp->Locate("NumeroVenda", {3015}));
    EXPECT_EQ(md_->TableTemp->FieldByName("Vendedor").AsString(), "BETO");
    ASSERT_TRUE(md_->TableTemp->Locate("NumeroVenda", {3016}));
    EXPECT_EQ(md_->TableTemp->FieldByName("Vendedor").AsString(), "ANA");
}

// A main database whose link table could not be created: the load goes on,
// the seller of an app sale found by the app order numbered as the sale.
TEST_F(GravarTeste, SemATabelaDoVinculoVendedorPeloNumeroDaVenda_FalhaCorrigida)
{
    principal().ExecuteDirect("DROP TABLE VENDAS_APP_PILO");
    venda(3015, "10,00");
    venda(3016, "10,00");
    executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR) VALUES (7, 'ANA')");
    executar(principal(), "INSERT INTO RESUMOPD_PILO (NUMEROVENDA_APP, NUMEROVENDA_CRM, IDVENDEDOR) VALUES (3015, 0, 7)");
    localizar();
    EXPECT_EQ(md_->TableTemp->RecordCount(), 2);
    ASSERT_TRUE(md_->TableTemp->Locate("NumeroVenda", {3015}));
    EXPECT_EQ(md_->TableTemp->FieldByName("Vendedor").AsString(), "ANA");
    ASSERT_TRUE(md_->TableTemp->Locate("NumeroVenda", {3016}));
    EXPECT_EQ(md_->TableTemp->FieldByName("Vendedor").AsString(), "");
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROVENDA, VALORFAT FROM CtrlFaturamento ORDER BY NUMEROVENDA"),
              (QStringList{"3015|10", "3016|10"}));
}

} // namespace
