// Storing a product in one transaction: the rows written, the NULL and zero
// rules of the number fields, code changes and a failure midway leaving nothing.
#include "products/GravacaoProduto.h"
#include "BaseProdutos.h"

using namespace orlavo;
using namespace orlavo::produtos;

namespace {

// Stores products through GravacaoProduto and checks that a save either writes the product, its
// satellite tables and its log entry together or writes nothing. The tests start from one valid
// set of screen values and alter the fields they are about. Gravar returns the stored code, or an
// empty optional after reporting the reason. The AposEtapa hook is called with a table's name once
// that stage is done, which lets a test break the transaction at a chosen point.
class GravacaoProdutoTeste : public orlavo::produtos::test::BaseProdutos {
protected:
    // Gives values that pass the checks as they stand, so a refusal comes from what a test
    // changes. The two zeros are deliberate: a minimum quantity of 0 is kept, a retail price of 0
    // becomes NULL. Fields not set here stay empty and show what an empty field is stored as.
    static TelaProduto tela(ModoManutencao modo = ModoManutencao::Inclusao)
    {
        TelaProduto t;
        t.Modo = modo;
        t.GrupoAtivo = "PAES";
        t.CodProduto = "P1";
        t.Descricao = "PAO DE QUEIJO 1KG";
        t.Unidade = "PC";
        t.QtdeMinima = "0";
        t.QtdeAtual = "12,5";
        t.PrecoAtacado = "18,9000";
        t.PrecoVarejo = "0";
        t.NCM = "19059090";
        t.OrigemOperacao = "P - PRODUCAO PROPRIA";
        t.TipoPreparo = "A - AQUECER";
        t.AliquotaICMSVenda = "18";
        // One of the two app flags has to be on for the product to get a CadProdutosSomaEnt row.
        t.NaoSomarNaEntrega = true;
        return t;
    }
};

} // namespace

TEST_F(GravacaoProdutoTeste, NovoProdutoComSatelitesELog)
{
    GravacaoProduto g(*conn);
    ASSERT_EQ(g.Gravar(tela()), QString("P1"));
    EXPECT_EQ(msgs.texts(), QStringList{"Gravação realizada com sucesso!"});
    EXPECT_EQ(valor("SELECT DESCRICAO FROM CadProdutos WHERE CODGRUPO = 'PAES' AND CODPRODUTO = 'P1'"), "PAO DE QUEIJO 1KG");
    // Prices and weights: above 0 or NULL; quantities: as typed, empty NULL.
    EXPECT_EQ(valor("SELECT PRECOATACADO FROM CadProdutos"), "18,9");
    EXPECT_EQ(valor("SELECT PRECOVAREJO FROM CadProdutos"), "<null>");
    EXPECT_EQ(valor("SELECT PRECOCOMPRA FROM CadProdutos"), "<null>");
    EXPECT_EQ(valor("SELECT QTDEMINIMA FROM CadProdutos"), "0");
    // No product type was chosen on this screen, which is stored as -1 and not as NULL.
    EXPECT_EQ(valor("SELECT TIPOPROD FROM CadProdutos"), "-1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutos WHERE IDPRODUTO IS NOT NULL"), "1");
    // Empty number fields differ by column: the markup becomes 0 while the discount limit below
    // stays NULL. The same split appears between the IVA and PIS rates.
    EXPECT_EQ(valor("SELECT MARKUPATACADO FROM CadProdutosComp"), "0");
    EXPECT_EQ(valor("SELECT LIMITEDESC FROM CadProdutosComp"), "<null>");
    EXPECT_EQ(valor("SELECT BAIXAR FROM CadProdutosComp"), "N");
    // The origin and preparation texts are stored by their leading letter, P and A; the last flag
    // is N. In SQL a NULL operand would make the whole concatenation NULL, so this also proves
    // that all three are filled.
    EXPECT_EQ(valor("SELECT ORIGEMOPERACAO || TIPOPREPARO || UTILIZACLASSIFICACAOST FROM CadProdutosFiscal"), "PAN");
    EXPECT_EQ(valor("SELECT ALIQUOTAIVAVENDA FROM CadProdutosFiscal"), "0");
    EXPECT_EQ(valor("SELECT ALIQUOTAPISVENDA FROM CadProdutosFiscal"), "<null>");
    EXPECT_EQ(valor("SELECT CLASSIFICACAOST FROM CadProdutosFiscal"), "<null>");
    EXPECT_EQ(valor("SELECT EXIBIRNOAPP FROM CadProdutosSomaEnt"), "N");
    // A new product logs its opening stock as the current quantity, with 0 before and 0 moved. The
    // operation text is matched by its beginning because more text follows it.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TabOpSistemaProd WHERE QtdeAnt = 0 AND QtdeMov = 0 AND QtdeAtual = 12.5 "
                    "AND Modulo = 'CadProdutosManut' AND CodGrupo = 'PAES' AND CodProduto = 'P1' "
                    "AND Operacao STARTING WITH 'BitBtn1Click - Inclusão do registro - Operação em: '"),
              "1");
}

TEST_F(GravacaoProdutoTeste, ChecagensAntesDaTransacao)
{
    GravacaoProduto g(*conn);
    // Without a mode the save stops before any field is looked at.
    EXPECT_FALSE(g.Gravar(tela(ModoManutencao::Nenhum)));
    auto t = tela();
    t.Descricao = "";
    EXPECT_FALSE(g.Gravar(t));
    // One message for each refusal, in the order of the two calls.
    EXPECT_EQ(msgs.texts(), (QStringList{"É necessário selecionar o tipo de manutenção!",
                                         "É necessário preencher todos os campos!"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutos"), "0");
}

TEST_F(GravacaoProdutoTeste, FalhaDepoisDoPrimeiroSateliteNaoDeixaNada)
{
    GravacaoProduto g(*conn);
    // Breaks the save when the product and its first satellite have been written but the other
    // tables have not.
    g.AposEtapa = [](const QString& etapa) {
        if (etapa == "CadProdutosComp") throw std::runtime_error("disco cheio");
    };
    // The exception does not leave Gravar; the caller sees the empty result and the message.
    EXPECT_FALSE(g.Gravar(tela()));
    EXPECT_EQ(msgs.last(), "Falha na gravação do produto!");
    for (const char* tabela : {"CadProdutos", "CadProdutosComp", "CadProdutosFiscal", "CadProdutosSomaEnt",
                               "TabOpSistemaProd"})
        EXPECT_EQ(valor(QString("SELECT COUNT(*) FROM ") + tabela), "0") << tabela;
    // A transaction left open here would swallow the next save on this connection.
    EXPECT_FALSE(conn->InTransaction());
}

TEST_F(GravacaoProdutoTeste, NumeroInvalidoDesfazTudo)
{
    GravacaoProduto g(*conn);
    auto t = tela();
    // This text cannot be read as a number. The product's row must not remain without its fiscal
    // data, so the whole save is undone.
    t.AliquotaICMSVenda = "DEZOITO";
    EXPECT_FALSE(g.Gravar(t));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutos"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TabOpSistemaProd"), "0");
}

TEST_F(GravacaoProdutoTeste, CodigoUnicoNoGrupo)
{
    GravacaoProduto g(*conn);
    ASSERT_TRUE(g.Gravar(tela()));
    EXPECT_FALSE(g.Gravar(tela()));
    EXPECT_EQ(msgs.last(), "Falha na gravação do produto!");
    auto outro = tela();
    // Codes are unique within a group, so P1 may exist again under another one.
    outro.GrupoAtivo = "BOLOS";
    EXPECT_TRUE(g.Gravar(outro));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutos"), "2");
}

TEST_F(GravacaoProdutoTeste, CodigoAlteradoLevaOsSatelites)
{
    GravacaoProduto g(*conn);
    ASSERT_TRUE(g.Gravar(tela()));
    // P2 exists so that the first rename below runs into a code already taken.
    auto p2 = tela();
    p2.CodProduto = "P2";
    ASSERT_TRUE(g.Gravar(p2));
    // These three tables are not filled by the saves above, so rows are added by hand to see
    // whether they follow the rename.
    conn->ExecuteDirect("INSERT INTO CadProdutosItens (CODGRUPO, CODPRODUTO, DESCRICAO, VALOR) VALUES ('PAES', 'P1', 'MASSA', 3)");
    conn->ExecuteDirect("INSERT INTO CadProdutosFat (CODEMPRESA, CODGRUPO, CODPRODUTO) VALUES (3, 'PAES', 'P1')");
    conn->ExecuteDirect("INSERT INTO CadProdutosLancTV (NUMEROCLI, CODGRUPO, CODPRODUTO) VALUES (7, 'PAES', 'P1')");

    auto t = tela(ModoManutencao::Alteracao);
    // CodProdutoAtual finds the stored row and CodProduto is the code it should have afterwards;
    // where they differ, the save is a rename.
    t.CodProdutoAtual = "P1";
    t.CodProduto = "P2";   // already used in the group
    EXPECT_FALSE(g.Gravar(t));
    // The refused rename left the dependent rows under the old code.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutosItens WHERE CODPRODUTO = 'P1'"), "1");

    t.CodProduto = "P9";
    t.NaoSomarNaEntrega = false;   // both app flags off: the row goes
    ASSERT_EQ(g.Gravar(t), QString("P9"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutos WHERE CODPRODUTO = 'P1'"), "0");
    // One row under P9 in each table means the satellites were moved, neither lost nor doubled.
    for (const char* tabela : {"CadProdutosComp", "CadProdutosFiscal", "CadProdutosItens", "CadProdutosFat",
                               "CadProdutosLancTV"})
        EXPECT_EQ(valor(QString("SELECT COUNT(*) FROM %1 WHERE CODPRODUTO = 'P9'").arg(tabela)), "1") << tabela;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutosSomaEnt WHERE CODPRODUTO IN ('P1', 'P9')"), "0");
    // P2 and P9 have one row each; a copy left under P1 would make it three.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutosComp"), "2");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TabOpSistemaProd WHERE CodProduto = 'P9' "
                    "AND Operacao STARTING WITH 'BitBtn1Click - Alteração do registro - Operação em: '"),
              "1");
}

TEST_F(GravacaoProdutoTeste, EmpresasDeFaturamentoNaMesmaTransacao)
{
    GravacaoProduto g(*conn);
    auto t = tela();
    t.EmpresasFaturamento = std::vector<EmpresaFaturamento>{{3, "TOVALDINE"}, {11, "TOVALDINE SN"}};
    ASSERT_TRUE(g.Gravar(t));
    // The inner query sorts the rows before LIST joins them, so 3 comes before 11 as a number.
    EXPECT_EQ(valor("SELECT LIST(CODEMPRESA, ',') FROM (SELECT CODEMPRESA FROM CadProdutosFat ORDER BY CODEMPRESA)"),
              "3,11");

    // A failure after them undoes the new list and leaves the stored one.
    auto alterado = tela(ModoManutencao::Alteracao);
    alterado.CodProdutoAtual = "P1";
    alterado.Descricao = "OUTRA";
    alterado.EmpresasFaturamento = std::vector<EmpresaFaturamento>{{5, "OUTRA"}};
    // By this stage the new description and the new company list have been written, so both have
    // to be taken back.
    g.AposEtapa = [](const QString& etapa) {
        if (etapa == "CadProdutosFat") throw std::runtime_error("queda");
    };
    EXPECT_FALSE(g.Gravar(alterado));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutosFat"), "2");
    EXPECT_EQ(valor("SELECT DESCRICAO FROM CadProdutos"), "PAO DE QUEIJO 1KG");
    // The one entry is from the first save; the failed change is not logged.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TabOpSistemaProd"), "1");
}

// Edit mode whose current row is gone inserts the product under the code
// field; a code that another product of the group holds is refused and that
// other product stays as it was.
TEST_F(GravacaoProdutoTeste, AlteracaoSemLinhaAtualNaoSobrescreveOutroProduto)
{
    GravacaoProduto g(*conn);
    auto outro = tela();
    outro.CodProduto = "P2";
    outro.Descricao = "BOLO DE FUBA";
    ASSERT_TRUE(g.Gravar(outro));

    // The current code finds no row, so the save turns into an insert under CodProduto. That must
    // not become an update of the product already holding P2.
    auto t = tela(ModoManutencao::Alteracao);
    t.CodProdutoAtual = "P1";   // removed meanwhile (never stored here)
    t.CodProduto = "P2";
    t.Descricao = "OUTRO NOME";
    EXPECT_FALSE(g.Gravar(t));
    EXPECT_EQ(msgs.last(), "Falha na gravação do produto!");
    EXPECT_EQ(valor("SELECT DESCRICAO FROM CadProdutos WHERE CODPRODUTO = 'P2'"), "BOLO DE FUBA");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutos"), "1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TabOpSistemaProd"), "1");

    // A free code is inserted as the Part's edit mode says.
    t.CodProduto = "P3";
    // The same object and the same screen values succeed after the refusal once the code is free.
    ASSERT_EQ(g.Gravar(t), QString("P3"));
    EXPECT_EQ(valor("SELECT DESCRICAO FROM CadProdutos WHERE CODPRODUTO = 'P3'"), "OUTRO NOME");
    EXPECT_EQ(valor("SELECT DESCRICAO FROM CadProdutos WHERE CODPRODUTO = 'P2'"), "BOLO DE FUBA");
}

TEST_F(GravacaoProdutoTeste, TextoAlemDaColunaRecusadoComOCampoEOLimite)
{
    // The store names the field and its limit and writes nothing.
    const struct {
        const char* campo;
        // A pointer to the member lets one loop put the overlong text into a different field for
        // each case.
        QString TelaProduto::*membro;
        const char* texto;
        const char* mensagem;
    } casos[] = {
        {"Unidade", &TelaProduto::Unidade, "UNID", "Unidade: no máximo 2 caracteres"},
        {"Mod. BC", &TelaProduto::ModBC, "33", "Mod. BC ICMS: no máximo 1 caracteres"},
        {"CST IPI", &TelaProduto::CSTIPI, "501", "CST IPI: no máximo 2 caracteres"},
        {"CST IBS/CBS", &TelaProduto::CSTIBSCBS, "0001", "CST IBS/CBS: no máximo 3 caracteres"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.campo);
        msgs.clear();
        TelaProduto t = tela();
        // The rest of the screen stays valid, so the one overlong field is what causes the
        // refusal.
        t.*k.membro = QString::fromUtf8(k.texto);
        GravacaoProduto g(*conn);
        EXPECT_EQ(g.Gravar(t), std::nullopt);
        // The general failure text comes first, then a second line with the field's label and its
        // limit. The label in the message can be longer than the case name, as with Mod. BC ICMS.
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Falha na gravação do produto!\n") + QString::fromUtf8(k.mensagem)});
        EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutos"), "0");
        EXPECT_EQ(valor("SELECT COUNT(*) FROM TabOpSistemaProd"), "0");
    }
}

// Edit mode, the product opened with 500 in stock; meanwhile another
// workstation's order takes 10 (490 stored). Saving a price change with the
// box untouched leaves the stock as stored; a changed box is written only
// over the stock the screen read, else refused with nothing written. The log
// names the stock as stored after the write.
TEST_F(GravacaoProdutoTeste, CorrigidoEstoqueGravadoSoQuandoACaixaMudou)
{
    // In the first case the box still equals the 500 that was read, so the stored 490 stands. In
    // the second, 600 was typed over a stock that is no longer 500, so the save is refused. The
    // last case shows that 500,0000 and 500 are compared as numbers and not as text.
    const struct {
        const char* nome;
        const char* caixa;        // "Qtde. Ent." at save time
        bool pedidoRetirou;       // 10 taken by another workstation after opening
        bool gravado;
        const char* estoque;      // QTDEATUAL afterwards
    } casos[] = {
        {"caixa intocada, pedido no meio", "500", true, true, "490"},
        {"caixa mudada, pedido no meio", "600", true, false, "490"},
        {"caixa mudada, estoque intacto", "600", false, true, "600"},
        {"caixa intocada, estoque intacto", "500,0000", false, true, "500"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the log and the product so that the counts at the end start from zero in each
        // case.
        conn->ExecuteDirect("DELETE FROM TabOpSistemaProd");
        conn->ExecuteDirect("DELETE FROM CadProdutos");
        auto t = tela();
        t.QtdeAtual = "500";
        ASSERT_TRUE(GravacaoProduto(*conn).Gravar(t));
        // A second connection plays the other workstation; it is closed again before the save
        // under test.
        auto outra = OpenFirebird("main.fdb");
        if (c.pedidoRetirou)
            outra->ExecuteDirect("UPDATE CadProdutos SET QTDEATUAL = QTDEATUAL - 10 WHERE CODPRODUTO = 'P1'");
        outra.reset();
        t.Modo = ModoManutencao::Alteracao;
        t.CodProdutoAtual = "P1";
        // The stock as the screen read it on opening, against which both the box and the stored
        // value are compared.
        t.QtdeAtualLida = "500";
        t.QtdeAtual = c.caixa;
        // The price changes in all cases, so it shows whether the save as a whole went through:
        // 19,5 if stored, 18,9 if refused.
        t.PrecoAtacado = "19,5000";
        msgs.clear();
        EXPECT_EQ(GravacaoProduto(*conn).Gravar(t).has_value(), c.gravado);
        EXPECT_EQ(msgs.texts(), QStringList{c.gravado ? QStringLiteral("Gravação realizada com sucesso!")
                                                      : TextoEstoqueAlteradoOutroComputador});
        EXPECT_EQ(valor("SELECT QTDEATUAL FROM CadProdutos WHERE CODPRODUTO = 'P1'"), c.estoque);
        EXPECT_EQ(valor("SELECT PRECOATACADO FROM CadProdutos WHERE CODPRODUTO = 'P1'"), c.gravado ? "19,5" : "18,9");
        // The newest entry has the highest IDPK. With the box untouched at 500 it must name 490,
        // the stock really stored.
        if (c.gravado)
            EXPECT_EQ(valor("SELECT QTDEATUAL FROM TabOpSistemaProd ORDER BY IDPK DESC ROWS 1"), c.estoque);
        // The insert logged one entry, a successful change adds the second and a refused one adds
        // none.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM TabOpSistemaProd"), c.gravado ? "2" : "1");
    }
}
