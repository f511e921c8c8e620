// The fiscal-rule screen driven headless: new, store, overlap, browse and deactivate.
#include "orders/CadProdutosRegrasFiscais.h"
#include "support/QtTestApp.h"

#include "db/Query.h"
#include "support/DbFixture.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace orlavo;
using namespace orlavo::fiscal;

namespace {

QApplication& app() { return orlavo::test::qtApp(); }

class TelaRegrasTeste : public orlavo::test::DbFixture {
protected:
    void SetUp() override
    {
        // Qt needs the application object before the first widget is built, so it is asked for
        // here, ahead of the database and of any form.
        app();
        DbFixture::SetUp();
        conn = NewFirebird({"main_records.sql"}, "main.fdb");
        conn->ExecuteDirect("INSERT INTO CLASSIFICACOESST (CODIGO, DESCRICAO, ATIVO) VALUES ('ST01', 'MASSAS', 1)");
    }

    // Starts a new rule with the click and then fills in its criteria. UFDestinatario and
    // DataInicio are left untouched on purpose: the test reads them afterwards to see what the
    // click put there.
    static void preencher(TCadProdutosRegrasFiscaisForm1& f)
    {
        f.SpeedButton1Click();
        f.ClassificacaoST->setCurrentIndex(1);   // ST01 - MASSAS
        f.SituacaoST->setCurrentIndex(1);        // SUBSTITUTO
        f.RegimeTributario->setCurrentIndex(2);  // 3
        f.FinalidadeCompra->setCurrentIndex(1);  // R
        f.OrigemOperacao->setCurrentIndex(0);    // P
        f.CST->setText("10");
        f.CFOP->setText("5.405");
        f.AliquotaICMS->setText("18");
        f.CalcularICMSProprio->setChecked(true);
    }

    std::unique_ptr<db::Connection> conn;
    orlavo::test::ScriptedMessages msgs;
};

} // namespace

TEST_F(TelaRegrasTeste, NovoGravarSobreposicaoNavegacaoEDesativacao)
{
    // The date passed in serves as today. DataInicio shows it as "02/03/2026", so the expected
    // text does not depend on the clock.
    TCadProdutosRegrasFiscaisForm1 f(conn.get(), nullptr, QDate(2026, 3, 2));
    EXPECT_EQ(f.IdAtual(), 0);
    EXPECT_EQ(f.IndIEDest->currentText(), "0 - TODOS (REGRA GERAL)");

    preencher(f);
    EXPECT_TRUE(f.Novo());
    EXPECT_EQ(f.UFDestinatario->text(), "SP");
    EXPECT_EQ(f.DataInicio->text(), "02/03/2026");
    EXPECT_TRUE(f.Ativo->isChecked());
    f.SpeedButton2Click();
    EXPECT_EQ(msgs.last(), "Regra fiscal gravada com sucesso.");
    EXPECT_EQ(f.IdAtual(), 1);
    EXPECT_FALSE(f.Novo());
    EXPECT_EQ(f.CFOP->text(), "5405");

    // The same criteria again: refused with the existing rule, the new one abandoned.
    preencher(f);
    f.DataInicio->setText("01/04/2026");
    f.SpeedButton2Click();
    EXPECT_EQ(msgs.last(), "Ja existe uma regra fiscal ativa com os mesmos criterios e vigencia sobreposta.\n\n"
                           "Regra existente: 1");
    // The form is back on rule 1: new mode is off and the 01/04/2026 typed above has given way to
    // the stored start date.
    EXPECT_FALSE(f.Novo());
    EXPECT_EQ(f.DataInicio->text(), "02/03/2026");

    // A bad rate keeps what was typed.
    f.AliquotaICMS->setText("18.5");
    f.SpeedButton2Click();
    EXPECT_EQ(msgs.last(), "Erro ao gravar regra fiscal: Valor invalido no campo ICMS.");
    EXPECT_EQ(f.AliquotaICMS->text(), "18.5");

    // With a single rule stored, one step forward and one step back each run into an end of the
    // list.
    f.SpeedButton4Click();
    EXPECT_EQ(msgs.last(), "Fim do Arquivo...");
    f.SpeedButton5Click();
    EXPECT_EQ(msgs.last(), "Início do Arquivo...");

    // Answers yes to the question asked by the click. Deactivating keeps the row, so IdAtual stays
    // at 1 and just Ativo is cleared.
    msgs.confirmations = {true};
    f.SpeedButton3Click();
    EXPECT_EQ(msgs.last(), "Regra fiscal desativada.");
    EXPECT_FALSE(f.Ativo->isChecked());
    EXPECT_EQ(f.IdAtual(), 1);
}
