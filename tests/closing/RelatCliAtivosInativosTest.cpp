// Active and inactive customers: the status re-check against the register
// now, the block of five lines with or without a delivery address, the first
// inactivation date, and blocks kept whole on a page.
#include "FechamentoFixture.h"
#include "support/LayoutImpressao.h"
#include "LinhaEsperada.h"
#include "closing/RelatCliAtivosInativos.h"
#include "closing/RelatCliAtivosInativosForm.h"
#include "platform/ui/TextReport.h"
#include "shell/Telas.h"

#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace orlavo;
using namespace orlavo::closing;
using namespace orlavo::test;

namespace {

class RelatCliAtivosInativosTeste : public FechamentoFixture {
protected:
    QStringList esquemas() const override { return {"main.sql", "main_records.sql", "main_customer_details.sql"}; }

    void cliente(int cod, const char* nome, const char* fantasia, const char* status)
    {
        executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA) VALUES (:Par0, :Par1, :Par2)",
                 {cod, QString::fromUtf8(nome), QString::fromUtf8(fantasia)});
        executar(principal(), "INSERT INTO CadClientesStatus (CODCLIENTE, STATUS) VALUES (:Par0, :Par1)",
                 {cod, QString::fromUtf8(status)});
    }
    void cadastro(int cod, const QDate& d)
    {
        executar(principal(), "INSERT INTO CadClientesDtCad (CODCLIENTE, DTCADASTRO) VALUES (:Par0, :Par1)", {cod, d});
    }
    void inativacao(int cod, const QDate& d)
    {
        executar(principal(), "INSERT INTO CadClientesStatusDT (CODCLIENTE, DTINATIVO) VALUES (:Par0, :Par1)", {cod, d});
    }
    QStringList imprimir(bool ativos, int paginas = 1)
    {
        ui::TextReport rd(ui::TipoOrientacao::Paisagem);
        EXPECT_TRUE(TRelatCliAtivosInativos(principal()).Imprimir(ativos, "01/03/2026", "31/03/2026", rd));
        EXPECT_EQ(rd.Documento().Paginas(), paginas);
        QStringList l;
        for (int p = 0; p < rd.Documento().Paginas(); ++p) l << rd.Documento().Grade(p);
        return l;
    }
};

TEST_F(RelatCliAtivosInativosTeste, AtivosComEnderecoDeEntregaEStatusConferido)
{
    cliente(7, "JOSE DA SILVA", "PADARIA SOL", "ATIVO");
    cadastro(7, QDate(2026, 3, 10));
    executar(principal(), "INSERT INTO CadClientesDetTovaldine (CODCLIENTE, VENDEDOR) VALUES (7, 'ANA')");
    executar(principal(), "INSERT INTO CadClientesDetDiaVisitaTV (CODCLIENTE, DIAVISITA) VALUES (7, 'SEGUNDA')");
    executar(principal(), "INSERT INTO CadClientesEnt (CODCLIENTE, ENDERECO, NUMERO, BAIRRO, CIDADE, FONE1) "
                          "VALUES (7, 'RUA A', '12', 'CENTRO', 'ITU', '40041234')");
    cliente(8, "MARIA", "", "ATIVO");           // no delivery address, no fantasy name
    cadastro(8, QDate(2026, 3, 31));
    cliente(9, "FORA", "", "ATIVO");            // registered after the period
    cadastro(9, QDate(2026, 4, 1));
    cliente(10, "INATIVA AGORA", "", "INATIVO");   // registered in the period, inactive now
    cadastro(10, QDate(2026, 3, 2));
    const QStringList l = imprimir(true);
    EXPECT_EQ(l[0], "RELATORIO DE CLIENTES ATIVOS");
    EXPECT_EQ(l[1], "Periodo de 01/03/2026 ate 31/03/2026");
    EXPECT_EQ(l[2], QString(119, '-'));
    EXPECT_EQ(l[3], em({{1, "Cod. Cliente"}, {14, "|"}, {38, "Nome"}, {66, "|"}, {68, "Dt Cad"}, {75, "|"},
                        {82, "Vendedor"}, {96, "|"}, {98, "Dia Visita"}}));
    EXPECT_EQ(l[4], QString(119, '-'));
    // The code right-aligned to column 13 ends on column 12.
    EXPECT_EQ(l[5], em({{12, "7"}, {14, "|"}, {15, "PADARIA SOL"}, {66, "|"}, {67, "10/03/26"}, {75, "|"},
                        {76, "ANA"}, {96, "|"}, {97, "SEGUNDA"}}));
    EXPECT_EQ(l[6], "");
    EXPECT_EQ(l[7], "End. Ent: RUA A, 12");
    EXPECT_EQ(l[8], "CENTRO | ITU| Fone: 40041234");
    EXPECT_EQ(l[9], QString(119, '-'));
    EXPECT_TRUE(l[10].startsWith("           8 |MARIA "));
    EXPECT_EQ(l[11], "");
    EXPECT_EQ(l[12], "");
    EXPECT_EQ(l[13], "");
    EXPECT_EQ(l[14], QString(119, '-'));
    EXPECT_EQ(l[15], "");
}

// Mended: the date printed was the customer's first inactivation row, even
// one outside the period, and a customer inactivated twice in the period was
// listed twice. Each customer is listed once, with the period's latest date.
TEST_F(RelatCliAtivosInativosTeste, InativosUmaVezComAUltimaInativacaoDoPeriodoEmLugarDaPrimeira)
{
    cliente(5, "VOLTOU", "", "ATIVO");   // inactivated in the period, active again now
    inativacao(5, QDate(2026, 3, 3));
    cliente(6, "PAROU", "", "INATIVO");
    inativacao(6, QDate(2025, 12, 1));   // outside the period
    inativacao(6, QDate(2026, 3, 15));
    inativacao(6, QDate(2026, 3, 9));    // twice in the period: listed once, with the 15th
    const QStringList l = imprimir(false);
    EXPECT_EQ(l[0], "RELATORIO DE CLIENTES INATIVOS");
    EXPECT_TRUE(l[3].contains("| Dt Inat|"));
    EXPECT_TRUE(l[5].startsWith("           6 |PAROU "));
    EXPECT_TRUE(l[5].contains("|15/03/26|"));
    EXPECT_EQ(l.join('\n').count("PAROU"), 1);
    EXPECT_FALSE(l.join('\n').contains("VOLTOU"));
}

TEST_F(RelatCliAtivosInativosTeste, NovePorPaginaEOCabecalhoSeRepete)
{
    for (int c = 1; c <= 10; ++c) {
        cliente(c, "C", "", "ATIVO");
        cadastro(c, QDate(2026, 3, 5));
    }
    const QStringList l = imprimir(true, 2);
    EXPECT_EQ(l[49], QString(119, '-'));   // the ninth block ends on line 50
    EXPECT_EQ(l[50], "RELATORIO DE CLIENTES ATIVOS");
    EXPECT_TRUE(l[55].startsWith("          10 |C"));
}

// Every field at its longest, on both lists: no printed text runs into the
// next one or past the page's last column, no code or date is cut.
TEST_F(RelatCliAtivosInativosTeste, ValoresMaisLongosSemSobreposicao)
{
    const QString longo(54, QLatin1Char('N'));
    for (const int cod : {2147483647, 2147483646}) {
        cliente(cod, longo.toUtf8().constData(), cod % 2 ? QString(40, QLatin1Char('F')).toUtf8().constData() : "",
                cod % 2 ? "ATIVO" : "INATIVO");
        cadastro(cod, QDate(2026, 3, 31));
        inativacao(cod, QDate(2026, 3, 31));
        executar(principal(), "INSERT INTO CadClientesDetTovaldine (CODCLIENTE, VENDEDOR) VALUES (:Par0, :Par1)",
                 {cod, QString(54, QLatin1Char('V'))});
        executar(principal(), "INSERT INTO CadClientesDetDiaVisitaTV (CODCLIENTE, DIAVISITA) VALUES (:Par0, :Par1)",
                 {cod, QString(54, QLatin1Char('D'))});
        executar(principal(), "INSERT INTO CadClientesEnt (CODCLIENTE, ENDERECO, NUMERO, BAIRRO, CIDADE, FONE1) "
                              "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5)",
                 {cod, QString(54, QLatin1Char('E')), QString(8, QLatin1Char('9')), QString(24, QLatin1Char('B')),
                  QString(24, QLatin1Char('C')), QString(10, QLatin1Char('8'))});
    }
    for (const bool ativos : {true, false}) {
        SCOPED_TRACE(ativos ? "ativos" : "inativos");
        ui::TextReport rd(ui::TipoOrientacao::Paisagem);
        ASSERT_TRUE(TRelatCliAtivosInativos(principal()).Imprimir(ativos, "01/03/2026", "31/03/2026", rd));
        EXPECT_EQ(FalhasRelatorioTexto(rd.Documento()), std::vector<std::string>{});
        EXPECT_TRUE(rd.Documento().PaginaContem(0, ativos ? "2147483647" : "2147483646"));
        EXPECT_TRUE(rd.Documento().PaginaContem(0, "31/03/26"));
    }
}

TEST_F(RelatCliAtivosInativosTeste, SemClienteOuDataInexistente)
{
    ui::TextReport rd;
    EXPECT_FALSE(TRelatCliAtivosInativos(principal()).Imprimir(true, "01/03/2026", "31/03/2026", rd));
    EXPECT_THROW(TRelatCliAtivosInativos(principal()).Imprimir(true, "31/02/2026", "31/03/2026", rd),
                 std::invalid_argument);
    EXPECT_EQ(relatorios.total(), 0);
}

TEST_F(RelatCliAtivosInativosTeste, TelaSoImprimeComOpcaoEDatas)
{
    cliente(7, "JOSE", "", "ATIVO");
    cadastro(7, QDate(2026, 3, 10));
    RegistrarTelaRelatCliAtivosInativos();
    QWidget dono;
    auto* tela = qobject_cast<TMenuRelatCliAtivosInativosForm1*>(telas::Criar("TMenuRelatCliAtivosInativosForm1", &dono));
    ASSERT_NE(tela, nullptr);
    EXPECT_FALSE(tela->RadioButton1->isChecked());
    EXPECT_FALSE(tela->RadioButton2->isChecked());
    tela->MaskEdit1->setText("01/03/2026");
    tela->MaskEdit2->setText("31/03/2026");
    tela->SpeedButton1Click();   // no option ticked
    EXPECT_EQ(relatorios.total(), 0);
    tela->RadioButton1->setChecked(true);
    tela->MaskEdit2->clear();
    tela->SpeedButton1Click();   // a blank date
    EXPECT_EQ(relatorios.total(), 0);
    tela->MaskEdit2->setText("31/03/2026");
    tela->SpeedButton1Click();
    EXPECT_EQ(relatorios.total(), 1);
    tela->MaskEdit2->setText("32/03/2026");   // a date that does not exist: nothing, no message
    tela->SpeedButton1Click();
    EXPECT_EQ(relatorios.total(), 1);
    EXPECT_TRUE(msgs.shown.empty());
    delete tela;
}

} // namespace
