// The tax engine over a real main database and Vesk's companies: the schema's
// rule table, the selection query (validity, activity, specific before general)
// and the worked example end to end.
#include "orders/fiscal/FontesFiscaisDb.h"
#include "orders/fiscal/MotorFiscal.h"
#include "FonteFiscalMemoria.h"

#include "db/Query.h"
#include "support/DbFixture.h"

using namespace orlavo;
using namespace orlavo::fiscal;

namespace {

class FontesFiscaisDb : public orlavo::test::DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        crm = NewFirebird({"main_records.sql"}, "main.fdb");
        // Only the company columns the engine reads.
        vesk = NewFirebird({}, "vesk.fdb");
        vesk->ExecuteDirect("CREATE TABLE CadEmpresas (CODEMPRESA INTEGER NOT NULL PRIMARY KEY, UF VARCHAR(2), "
                            "REGIMETRIBUTARIO VARCHAR(40), ALIQUOTACREDSN NUMERIC(18,4))");
        // The insert gives no customer code; the tests ask for customer 1, so they rely on the
        // schema numbering the first row 1.
        crm->ExecuteDirect("INSERT INTO CadClientes (NOME, UF_NF, FINALIDADECOMPRA, INDINSCESTADUAL) "
                           "VALUES ('PADARIA', 'SP', 'R', '1-CONTRIBUINTE DE ICMS')");
        crm->ExecuteDirect("INSERT INTO CadProdutosFiscal (CODGRUPO, CODPRODUTO, NCM, ORIGEMOPERACAO, TIPOPREPARO, "
                           "UTILIZACLASSIFICACAOST, CLASSIFICACAOST, ALIQUOTAICMSVENDA) "
                           "VALUES ('G1', 'P1', '19059090', 'P', 'A', 'S', 'ST01', 7)");
        // The tests never set a company code, so this row must be 11, the company the engine looks
        // up by default. The regime is stored as text and read as the number 3.
        vesk->ExecuteDirect("INSERT INTO CadEmpresas (CODEMPRESA, UF, REGIMETRIBUTARIO, ALIQUOTACREDSN) "
                            "VALUES (11, 'SP', '3 - Regime normal', 2.5)");
    }

    // ind, inicio, fim and icms go into the SQL as they are, so callers pass NULL bare and put the
    // quotes around dates themselves. The other columns match the customer, product and company
    // inserted in SetUp.
    void regra(int id, const QString& ind, const QString& inicio, const QString& fim, int ativo, const QString& icms)
    {
        // Each arg() call fills the lowest-numbered markers still left, wherever they stand in the
        // text: id takes %1, the three strings %2 to %4, ativo %5 and icms %6, although %6 appears
        // before %3. Reordering the calls would put values in the wrong columns.
        crm->ExecuteDirect(QStringLiteral(
            "INSERT INTO REGRASFISCAISST (ID, CLASSIFICACAOST, UFEMITENTE, UFDESTINATARIO, FINALIDADECOMPRA, "
            "REGIMETRIBUTARIO, SITUACAOST, ORIGEMOPERACAO, INDIEDEST, CST, CFOP, ALIQUOTAICMS, ALIQUOTAICMSST, "
            "IVA_ST, DATAINICIO, DATAFIM, CALCULARICMSPROPRIO, PERMITECREDITOSN, ATIVO) VALUES "
            "(%1, 'ST01', 'SP', 'SP', 'R', 3, 'SUBSTITUTO', 'P', %2, '10', '5401', %6, 18, 40, %3, %4, 1, 0, %5)")
                               .arg(id).arg(ind, inicio, fim).arg(ativo).arg(icms));
    }

    // The fixture owns both connections; the sources are given plain pointers and are locals of
    // the tests, so they are gone before the connections close.
    std::unique_ptr<db::Connection> crm, vesk;
};

} // namespace

TEST_F(FontesFiscaisDb, ExemploComSTPelaBase)
{
    // The one rule in force on 2026-11-10. The others carry ICMS rates of 1, 2 and 3, so picking
    // one of them would change the amounts checked below.
    regra(1, "NULL", "'2026-01-01'", "NULL", 1, "18");
    regra(2, "NULL", "'2025-01-01'", "'2026-11-09'", 1, "1");   // ended yesterday
    regra(3, "NULL", "'2026-11-11'", "NULL", 1, "2");           // starts tomorrow
    // This rule names indicator 1, the customer's own, so it would win over the general rule 1 if
    // ATIVO were ignored.
    regra(4, "1", "'2026-01-01'", "NULL", 0, "3");              // deactivated
    FonteDadosFiscaisCRM fonteCrm(crm.get());
    FonteEmpresaVesk fonteVesk(vesk.get());
    TParametrosItemFiscalCRM_v2 p;
    p.CodCliente = 1;
    p.CodGrupo = "G1";
    p.CodProduto = "P1";
    p.Quantidade = Currency(1);
    p.ValorUnitario = Currency(100);
    QString erro;
    Currency total, st;
    TResultadoFiscal_v2 r;
    // The calculation date is fixed, which keeps the validity periods above true whenever the test
    // runs.
    ASSERT_TRUE(MotorFiscalV2(QDate(2026, 11, 10)).CalcularImpostoItemPedido(&fonteCrm, &fonteVesk, p, erro, total, st, r))
        << erro.toStdString();
    // The call also writes to p: regime and credit rate come back from the company row.
    EXPECT_EQ(p.RegimeTributario, 3);
    EXPECT_EQ(p.AliquotaCreditoSN, *Currency::parse("2,5"));
    // Own ICMS is 18 % of 100 = 18. The ST base is 100 plus 40 % = 140, whose 18 % is 25.20; less
    // the 18 already due, ST is 7.20 and the total 107.20.
    EXPECT_EQ(r.ValorICMS, Currency(18));
    EXPECT_EQ(r.BaseICMSST, Currency(140));
    EXPECT_EQ(st, *Currency::parse("7,20"));
    EXPECT_EQ(total, *Currency::parse("107,20"));
}

TEST_F(FontesFiscaisDb, EspecificaAntesDaGeralENulosPreservados)
{
    regra(1, "NULL", "'2026-01-01'", "NULL", 1, "12");
    // Ends on the very date queried, so the last day must still count. Its NULL rate has to arrive
    // as an empty value, since 0 would read as a real rate.
    regra(2, "1", "'2026-01-01'", "'2026-11-10'", 1, "NULL");
    FonteDadosFiscaisCRM fonte(crm.get());
    CriteriosRegraST c{"ST01", "P", "SP", "SP", "R", 3, 1, QDate(2026, 11, 10)};
    const auto regras = fonte.lerRegrasST(c);
    ASSERT_EQ(regras.size(), 2u);
    EXPECT_EQ(regras[0].ID, 2);
    EXPECT_FALSE(regras[0].AliquotaICMS.has_value());
    EXPECT_EQ(regras[1].ID, 1);
    EXPECT_EQ(regras[1].AliquotaICMS, Currency(12));
    // Rule 2 is tied to indicator 1 and drops out for indicator 9; rule 1 has NULL there and
    // matches either.
    c.IndIEDest = 9;
    EXPECT_EQ(fonte.lerRegrasST(c).size(), 1u);
}

TEST_F(FontesFiscaisDb, FalhaDeConsultaViraMensagem)
{
    // Customer, product and company can still be read, so the calculation gets as far as the rule
    // query before it fails.
    crm->ExecuteDirect("DROP TABLE REGRASFISCAISST");
    FonteDadosFiscaisCRM fonteCrm(crm.get());
    FonteEmpresaVesk fonteVesk(vesk.get());
    TParametrosItemFiscalCRM_v2 p;
    p.CodCliente = 1;
    p.CodGrupo = "G1";
    p.CodProduto = "P1";
    p.Quantidade = Currency(1);
    p.ValorUnitario = Currency(10);
    QString erro;
    Currency total, st;
    TResultadoFiscal_v2 r;
    // No date is given because the query fails whatever the date. The text after the fixed prefix
    // comes from the database, hence the check on the start of the message alone.
    EXPECT_FALSE(MotorFiscalV2().CalcularImpostoItemPedido(&fonteCrm, &fonteVesk, p, erro, total, st, r));
    EXPECT_TRUE(erro.startsWith("Não foi possível consultar as regras fiscais. Verifique a conexão com o banco de "
                                "dados. Detalhes técnicos: ")) << erro.toStdString();
}

// The rule's CLASSIFICACAOST as stored must equal the operation's
// classification (the product's, trimmed and upper case, or "SEM_ST"); the
// in-memory source used to compare it in any case and trimmed, so the tests'
// source selected rules the database never returns.
TEST_F(FontesFiscaisDb, ClassificacaoSTComoABaseCompara)
{
    // The rules differ in ID and classification alone. A comparison that ignored case or leading
    // spaces would find rules 1, 2 and 3 together for ST01, which the engine refuses as ambiguous.
    const struct {
        int id;
        const char* classificacao;
    } regras[] = {{1, "ST01"}, {2, "st01"}, {3, " ST01"}, {4, "SEM_ST"}, {5, "sem_st"}, {6, "ST02  "}};
    fiscal::test::DadosFiscaisMemoria memoria;
    for (const auto& r : regras) {
        crm->ExecuteDirect(QStringLiteral(
            "INSERT INTO REGRASFISCAISST (ID, CLASSIFICACAOST, UFEMITENTE, UFDESTINATARIO, FINALIDADECOMPRA, "
            "REGIMETRIBUTARIO, SITUACAOST, ORIGEMOPERACAO, CFOP, DATAINICIO, PERMITECREDITOSN, ATIVO) VALUES "
            "(%1, '%2', 'SP', 'SP', 'R', 3, 'NAO_APLICAVEL', 'P', '5102', '2026-01-01', 0, 1)")
                               .arg(r.id).arg(r.classificacao));
        // Mirrors the row just inserted; a column changed in one place must change in the other,
        // or the two sources stop being comparable.
        RegraFiscalLinha l;
        l.ID = r.id;
        l.ClassificacaoST = r.classificacao;
        l.UFEmitente = l.UFDestinatario = "SP";
        l.FinalidadeCompra = "R";
        l.RegimeTributario = 3;
        l.SituacaoST = "NAO_APLICAVEL";
        l.OrigemOperacao = "P";
        l.CFOP = "5102";
        l.DataInicio = QDate(2026, 1, 1);
        l.PermiteCreditoSN = 0;
        memoria.regras.push_back(l);
    }
    FonteDadosFiscaisCRM base(crm.get());

    // The rule the engine selects for a product's classification settings.
    const struct {
        bool utiliza;
        const char* classificacaoProduto;
        int regra;   // 0: none found
    } casos[] = {
        {true, "ST01", 1}, {true, " st01 ", 1}, {true, "ST02", 6}, {true, "ST03", 0},
        {false, "st01", 4}, {false, "", 4},
    };
    for (const auto& c : casos) {
        TContextoFiscal_v2 ctx;
        ctx.RegimeTributario = 3;
        ctx.UFEmitente = ctx.UFDestinatario = "SP";
        ctx.FinalidadeCompra = "R";
        ctx.IndIEDest = 1;
        ctx.CodProduto = "P1";
        ctx.UtilizaClassificacaoST = c.utiliza;
        ctx.ClassificacaoST = c.classificacaoProduto;
        ctx.OrigemOperacao = TOrigemOperacao_v2::ooProducaoPropria;
        // The list type is spelled out because the two addresses have different pointer types and
        // could not be deduced to one.
        for (FonteDadosFiscais* fonte : std::initializer_list<FonteDadosFiscais*>{&base, &memoria}) {
            const char* nome = fonte == &base ? "base" : "memoria";
            TRegraFiscalST_v2 regra;
            QString erro;
            const bool achou = MotorFiscalV2(QDate(2026, 11, 10)).DeterminarRegraST(fonte, ctx, regra, erro);
            EXPECT_EQ(achou, c.regra != 0) << nome << " " << c.classificacaoProduto << " " << erro.toStdString();
            if (achou) {
                EXPECT_EQ(regra.ID, c.regra) << nome << " " << c.classificacaoProduto;
            }
        }
    }
}
