// The fiscal-rule register over an embedded main database: numbering, the
// checks of "Gravar" in order, the overlap of active rules, rates typed with
// the decimal comma, and deactivation.
#include "orders/RegrasFiscaisST.h"

#include "db/Query.h"
#include "support/DbFixture.h"

using namespace orlavo;
using namespace orlavo::fiscal;

namespace {

class RegrasTeste : public orlavo::test::DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        conn = NewFirebird({"main_records.sql"}, "main.fdb");
    }

    static EntradaRegraFiscal regra()
    {
        EntradaRegraFiscal e = novaRegraFiscal(QDate(2026, 1, 1));
        e.ClassificacaoST = "ST01";
        e.SituacaoST = "SUBSTITUTO";
        e.RegimeTributario = "3";
        e.FinalidadeCompra = "R";
        e.OrigemOperacao = "P";
        e.IndIEDest = "1";
        e.CST = "10";
        e.CFOP = "5.401";
        e.AliquotaICMS = "18";
        e.AliquotaICMSST = "18";
        e.IVA_ST = "40,5";
        e.CalcularICMSProprio = true;
        return e;
    }

    std::string valor(const QString& sql)
    {
        db::Query q(conn.get());
        q.SQL().Add(sql);
        q.Open();
        return (q.IsEmpty() ? QStringLiteral("<none>")
                            : q.Fields(0).IsNull() ? QStringLiteral("<null>") : q.Fields(0).AsString().trimmed())
            .toStdString();
    }

    std::unique_ptr<db::Connection> conn;
};

} // namespace

TEST_F(RegrasTeste, PrimeiraRegraRecebeIdUmEGravaOsValores)
{
    CadastroRegrasFiscais cad(conn.get());
    const auto e = regra();
    ASSERT_EQ(cad.validar(e, std::nullopt), "");
    EXPECT_EQ(cad.gravar(e, std::nullopt), 1);
    EXPECT_EQ(valor("SELECT CFOP FROM REGRASFISCAISST WHERE ID = 1"), "5401");
    EXPECT_EQ(valor("SELECT UFEMITENTE || INDIEDEST || CALCULARICMSPROPRIO || PERMITECREDITOSN || ATIVO FROM REGRASFISCAISST"),
              "SP1101");
    EXPECT_EQ(valor("SELECT CSOSN FROM REGRASFISCAISST"), "<null>");
    EXPECT_EQ(valor("SELECT ALIQUOTADEDUCAOST FROM REGRASFISCAISST"), "<null>");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM REGRASFISCAISST WHERE IVA_ST = 40.5"), "1");

    const auto lida = cad.carregar(1);
    EXPECT_EQ(lida.IVA_ST, "40,5000");
    EXPECT_EQ(lida.DataInicio, "01/01/2026");
    EXPECT_TRUE(lida.DataFim.isEmpty());
    EXPECT_EQ(lida.IndIEDest, "1");
    EXPECT_THROW(cad.carregar(7), std::exception);
}

TEST_F(RegrasTeste, ChecagensDeGravarNaOrdem)
{
    CadastroRegrasFiscais cad(conn.get());
    const struct {
        std::function<void(EntradaRegraFiscal&)> preparar;
        const char* mensagem;
    } casos[] = {
        {[](EntradaRegraFiscal& e) { e.OrigemOperacao.clear(); e.CFOP = "1"; }, "Preencha a identificacao da regra fiscal."},
        {[](EntradaRegraFiscal& e) { e.UFDestinatario = " "; }, "Preencha a identificacao da regra fiscal."},
        {[](EntradaRegraFiscal& e) { e.CFOP = "540"; }, "Informe um CFOP valido com 4 digitos."},
        {[](EntradaRegraFiscal& e) { e.CFOP = "54A1"; }, "Informe um CFOP valido com 4 digitos."},
        {[](EntradaRegraFiscal& e) { e.ClassificacaoST = "SEM_ST"; e.DataInicio = "x"; },
         "A regra SEM_ST deve ter situacao NAO_APLICAVEL."},
        {[](EntradaRegraFiscal& e) { e.DataInicio = "31/02/2026"; }, "Informe uma data de inicio de vigencia valida."},
        {[](EntradaRegraFiscal& e) { e.DataFim = "99/99/9999"; }, "Informe uma data de fim de vigencia valida."},
        {[](EntradaRegraFiscal& e) { e.DataFim = "31/12/2025"; }, "Fim da vigencia anterior ao inicio."},
    };
    for (const auto& c : casos) {
        auto e = regra();
        c.preparar(e);
        EXPECT_EQ(cad.validar(e, std::nullopt), QString::fromUtf8(c.mensagem));
    }
    auto aberta = regra();
    aberta.DataFim = "  /  /    ";
    EXPECT_EQ(cad.validar(aberta, std::nullopt), "");
}

TEST_F(RegrasTeste, SobreposicaoDeRegrasAtivas)
{
    CadastroRegrasFiscais cad(conn.get());
    auto existente = regra();                 // specific, open-ended from 01/01/2026
    ASSERT_EQ(cad.gravar(existente, std::nullopt), 1);

    auto depois = regra();
    depois.DataInicio = "01/06/2026";
    int conflito = 0;
    EXPECT_EQ(cad.validar(depois, std::nullopt, &conflito),
              "Ja existe uma regra fiscal ativa com os mesmos criterios e vigencia sobreposta.\n\nRegra existente: 1");
    EXPECT_EQ(conflito, 1);

    auto geral = depois;
    geral.IndIEDest = "0";
    EXPECT_EQ(cad.validar(geral, std::nullopt), "");
    depois.SituacaoST = "NAO_APLICAVEL";      // the tax columns play no part
    EXPECT_NE(cad.validar(depois, std::nullopt), "");
    EXPECT_EQ(cad.validar(existente, 1), "");  // the shown rule does not clash with itself

    // Ending the day before another's start does not overlap it.
    existente.DataFim = "31/05/2026";
    cad.gravar(existente, 1);
    auto seguinte = regra();
    seguinte.DataInicio = "01/06/2026";
    EXPECT_EQ(cad.validar(seguinte, std::nullopt), "");
    seguinte.DataInicio = "31/05/2026";
    EXPECT_NE(cad.validar(seguinte, std::nullopt), "");

    // Deactivated rules stay but no longer count.
    cad.desativar(1);
    EXPECT_EQ(cad.validar(seguinte, std::nullopt), "");
    EXPECT_EQ(cad.ids(), QList<int>{1});
    EXPECT_FALSE(cad.carregar(1).Ativo);
}

TEST_F(RegrasTeste, TaxaComPontoFalhaAoGravar)
{
    CadastroRegrasFiscais cad(conn.get());
    auto e = regra();
    e.AliquotaICMS = "18.5";
    try {
        cad.gravar(e, std::nullopt);
        FAIL() << "gravou";
    } catch (const std::exception& erro) {
        EXPECT_STREQ(erro.what(), "Valor invalido no campo ICMS.");
    }
    e.AliquotaICMS = "18,5";
    e.AliquotaDeducaoST = "abc";
    EXPECT_THROW(cad.gravar(e, std::nullopt), std::exception);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM REGRASFISCAISST"), "0");
    e.AliquotaDeducaoST = "";
    EXPECT_EQ(cad.gravar(e, std::nullopt), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM REGRASFISCAISST WHERE ALIQUOTAICMS = 18.5"), "1");
}

TEST_F(RegrasTeste, ListasECodigos)
{
    conn->ExecuteDirect("INSERT INTO CLASSIFICACOESST (CODIGO, DESCRICAO, ATIVO) VALUES ('ST02', 'SORVETES', 1)");
    conn->ExecuteDirect("INSERT INTO CLASSIFICACOESST (CODIGO, DESCRICAO, ATIVO) VALUES ('ST01', 'MASSAS', 1)");
    conn->ExecuteDirect("INSERT INTO CLASSIFICACOESST (CODIGO, DESCRICAO, ATIVO) VALUES ('sem_st', 'NENHUMA', 1)");
    conn->ExecuteDirect("INSERT INTO CLASSIFICACOESST (CODIGO, DESCRICAO, ATIVO) VALUES ('ST03', 'ANTIGA', 0)");
    CadastroRegrasFiscais cad(conn.get());
    const QStringList itens = cad.itensClassificacao();
    EXPECT_EQ(itens, (QStringList{"SEM_ST - Sem classificacao de ST", "ST01 - MASSAS", "ST02 - SORVETES"}));
    EXPECT_EQ(codigoDoItem("ST01 - MASSAS"), "ST01");
    EXPECT_EQ(codigoDoItem("SOLTO"), "SOLTO");
    EXPECT_EQ(indiceDoCodigo(itensIndIEDest(), "9"), 3);
    EXPECT_EQ(indiceDoCodigo(itensSituacaoST(), "SUBSTITUIDO"), 2);
    EXPECT_EQ(indiceDoCodigo(itensSituacaoST(), "SUBST"), -1);
    EXPECT_EQ(indiceDoCodigo(itensSituacaoST(), ""), -1);
}

// Storing a rule that vanished from the table used to update nothing and
// report success.
TEST_F(RegrasTeste, GravarRegraQueSumiuFalha)
{
    CadastroRegrasFiscais cad(conn.get());
    ASSERT_EQ(cad.gravar(regra(), std::nullopt), 1);
    auto e = regra();
    e.IndIEDest = "9";   // no clash with rule 1
    e.CFOP = "6401";
    try {
        cad.gravar(e, 7);
        FAIL() << "gravou";
    } catch (const std::exception& erro) {
        EXPECT_STREQ(erro.what(), "Registro fiscal nao encontrado.");
    }
    EXPECT_EQ(valor("SELECT COUNT(*) || '|' || MAX(CFOP) FROM REGRASFISCAISST"), "1|5401");
    EXPECT_FALSE(conn->InTransaction());
}

// The overlap is checked again where the row is written: a rule that another
// workstation stored after the screen's checks is not duplicated.
TEST_F(RegrasTeste, SobreposicaoVerificadaAoGravar)
{
    CadastroRegrasFiscais cad(conn.get());
    ASSERT_EQ(cad.gravar(regra(), std::nullopt), 1);
    auto outra = regra();
    outra.IndIEDest = "9";
    ASSERT_EQ(cad.gravar(outra, std::nullopt), 2);

    // Each case: the rule typed (new or rule 2 shown) and the change another
    // workstation makes to rule 1 after the checks passed.
    const struct {
        std::optional<int> atual;
        const char* indicador;
        const char* outraEstacao;
    } casos[] = {
        {std::nullopt, "2", "UPDATE REGRASFISCAISST SET INDIEDEST = 2 WHERE ID = 1"},
        {2, "9", "UPDATE REGRASFISCAISST SET INDIEDEST = 9 WHERE ID = 1"},
    };
    for (const auto& c : casos) {
        auto e = regra();
        e.DataInicio = "01/06/2026";
        e.IndIEDest = c.indicador;
        ASSERT_EQ(cad.validar(e, c.atual), "") << c.indicador;
        conn->ExecuteDirect(c.outraEstacao);
        try {
            cad.gravar(e, c.atual);
            ADD_FAILURE() << "gravou " << c.indicador;
        } catch (const std::exception& erro) {
            EXPECT_EQ(QString::fromUtf8(erro.what()),
                      "Ja existe uma regra fiscal ativa com os mesmos criterios e vigencia sobreposta.\n\n"
                      "Regra existente: 1");
        }
        EXPECT_EQ(valor("SELECT COUNT(*) FROM REGRASFISCAISST"), "2");
        EXPECT_EQ(valor("SELECT DATAINICIO FROM REGRASFISCAISST WHERE ID = 2"), "01/01/2026");
        EXPECT_FALSE(conn->InTransaction());
    }
}
