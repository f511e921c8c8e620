// Billing limits: the annual posting rule, the projection from Vesk's net
// billing, the guard that keeps the user in a table where every company
// demands invoice plus slip, and the emitter switch.
#include "db/Query.h"
#include "orders/LimiteFaturamento.h"
#include "orders/MenuTabLimiteFat.h"
#include "orders/TabLimiteFat.h"
#include "shell/Comum.h"
#include "shell/ImpressaoQString.h"
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"
#include "shell/Telas.h"
#include "support/DbFixture.h"
#include "support/QtTestApp.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::vendas;
using namespace orlavo::test;

namespace {

// Shortens the amounts in the tables below. The parse result is dereferenced unchecked, so the
// text must be a valid number with a decimal comma.
Currency R(const char* t) { return *Currency::parse(t); }

// Covers when the monthly and daily limits are derived and when typed values are kept.
TEST(RegraLimiteAnual, TabelaDeCasos)
{
    // The last day of 2026 still follows the old rule: the case using it keeps a typed 9000, where
    // deriving from 120000 would give 10000.
    const QDate depois(2027, 1, 5), antes(2026, 6, 1), virada(2026, 12, 31);
    struct Caso {
        const char* nome;
        ValoresLimiteAnual digitados;
        // These are the values in the table before the post; nullopt means that the row is new and
        // nothing is stored yet.
        std::optional<Currency> anualGravado, mensalGravado;
        QDate hoje;
        const char* mensal;
        const char* diario;
    };
    // The monthly value is the annual one divided by 12, and the daily value is the monthly one
    // divided by 30: 60000 gives 5000 and then 166,67. The typed 450 stays because neither the
    // annual nor the monthly value differs from the stored one.
    const Caso casos[] = {
        {"after the switch every post derives", {R("120000"), R("1"), R("2")}, R("120000"), R("1"), depois, "10000", "333,33"},
        {"a new row derives", {R("120000"), R("0"), R("0")}, std::nullopt, std::nullopt, antes, "10000", "333,33"},
        {"a changed annual value derives", {R("60000"), R("10000"), R("333,33")}, R("120000"), R("10000"), antes, "5000",
         "166,67"},
        {"a changed monthly value alone gives a new daily one", {R("120000"), R("9000"), R("333,33")}, R("120000"),
         R("10000"), virada, "9000", "300"},
        {"a typed daily value survives", {R("120000"), R("10000"), R("450")}, R("120000"), R("10000"), antes, "10000", "450"},
        {"no annual value gives zeros", {R("0"), R("5"), R("5")}, std::nullopt, std::nullopt, depois, "0", "0"},
    };
    for (const Caso& c : casos) {
        const ValoresLimiteAnual v = RegraPostagemLimiteAnual(c.digitados, c.anualGravado, c.mensalGravado, c.hoje);
        EXPECT_EQ(v.mensal, R(c.mensal)) << c.nome;
        EXPECT_EQ(v.diario, R(c.diario)) << c.nome;
        // The annual value passes through unchanged in each case, including zero.
        EXPECT_EQ(v.anual, c.digitados.anual) << c.nome;
    }
}

TEST(RegraLimiteAnual, ProjecaoDoFaturamentoLiquido)
{
    // Net billing is scaled from the days elapsed to the whole year: 100000 x 365 / 73 = 500000.
    EXPECT_EQ(ProjetarLimiteAnual(R("100000"), R("0"), QDate(2026, 3, 14)), R("500000"));   // day 73 of 365
    // The second amount is the fallback, returned unscaled when there is no net billing; a
    // negative net without a fallback gives no value at all.
    EXPECT_EQ(ProjetarLimiteAnual(R("0"), R("250000"), QDate(2026, 3, 14)), R("250000"));
    EXPECT_FALSE(ProjetarLimiteAnual(R("-10"), R("0"), QDate(2026, 3, 14)).has_value());
    // The first of January counts as one day elapsed, so there is no division by zero, and a leap
    // year scales by 366: 366 x 366 = 133956.
    EXPECT_EQ(ProjetarLimiteAnual(R("366"), R("0"), QDate(2028, 1, 1)), R("133956"));         // leap year, day 1
}

// Provides two Firebird databases behind the global data modules, a fixed date and scripted
// answers, so the screens run as they do in the program but without a user.
class LimitesTeste : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        qtApp();
        // Each database is built from its scripts and disconnected, then opened again by the data
        // module through a connection of its own.
        NewFirebird({"main.sql", "main_records.sql", "main_billing_limits.sql"}, "main.fdb")->Disconnect();
        NewFirebird({"vesk.sql", "vesk_collection.sql"}, "vesk.fdb")->Disconnect();
        md_ = std::make_unique<shell::TMD>();
        md_->ZConnection1->Params() = EmbeddedParams(TempPath("main.fdb"));
        md_->ZConnection1->Connect();
        vesk_ = std::make_unique<shell::TMD_Vesk>();
        vesk_->FDConnection1->Params() = EmbeddedParams(TempPath("vesk.fdb"));
        vesk_->FDConnection1->Connect();
        shell::MD = md_.get();
        shell::MD_Vesk = vesk_.get();
        executar(*vesk_->FDConnection1, "INSERT INTO CADEMPRESAS (CODEMPRESA, RAZAOSOCIAL) VALUES (1, 'TOVALDINE LTDA')");
        executar(*vesk_->FDConnection1, "INSERT INTO CADEMPRESAS (CODEMPRESA, RAZAOSOCIAL) VALUES (2, 'PILO ALIMENTOS')");
        // Opened after both inserts, so the company boxes list them in this order: index 0 is
        // company 1 and index 1 is company 2.
        vesk_->TbCadEmpresas->Open();
        // "P" is the stopped emitter, the state that lets the limit screens open; the emitter test
        // changes it to "R".
        executar(principal(), "INSERT INTO Servicos (EMISSORNFE) VALUES ('P')");
        executar(principal(), "INSERT INTO TABMETODOFAT (IDPK, METODO, VERSAOFATURAMENTO) VALUES (1, 1, 2)");
        shell::ModulosUsuario = QStringList{"Serviços"};
        // Fixes today at day 73 of 2026, which keeps the projected amounts the same whenever the
        // tests run.
        TTabLimiteFatAnualForm1::Hoje = [] { return QDate(2026, 3, 14); };
    }
    void TearDown() override
    {
        // The date hook is static and would carry over into later tests.
        TTabLimiteFatAnualForm1::Hoje = nullptr;
        shell::ModulosUsuario.clear();
        // The global pointers are cleared before the modules are destroyed, so nothing can reach a
        // dead module through them.
        shell::MD = nullptr;
        shell::MD_Vesk = nullptr;
        vesk_.reset();
        md_.reset();
    }
    db::Connection& principal() { return *md_->ZConnection1; }
    static void executar(db::Connection& c, const QString& sql)
    {
        db::Query q(&c);
        q.SQL().SetText(sql);
        q.ExecSQL();
    }
    // Reads only the first row and joins its trimmed fields with a bar, for example "2|1500,5";
    // the trimming removes the padding of fixed-width columns.
    QString valor(const QString& sql)
    {
        db::Query q(md_->ZConnection1.get());
        q.SQL().SetText(sql);
        q.Open();
        QStringList campos;
        for (int i = 0; i < q.FieldCount(); ++i) campos << q.Fields(i).AsString().trimmed();
        return campos.join('|');
    }

    ScriptedMessages msgs;
    std::unique_ptr<shell::TMD> md_;
    std::unique_ptr<shell::TMD_Vesk> vesk_;
};

TEST_F(LimitesTeste, GuardaRecusaSairComTodasExigindoNFeBoleto)
{
    executar(principal(), "INSERT INTO TABLIMITEFAT (CODEMPRESA, RAZAOSOCIAL, VALORDIARIO, EXIGENFEBOLETO) VALUES (1, 'A', 10, 'S')");
    QWidget painel;
    // The menu has a parent but is deleted by hand further down; Qt takes it off the parent's list
    // then, so it is not deleted twice.
    auto* menu = new TMenuTabLimiteFatForm1(&painel);
    menu->Abrir(menu->SpeedButton1);
    ASSERT_TRUE(qobject_cast<TTabLimiteFatForm1*>(menu->TelaAtual()));
    // One company demanding invoice plus slip may stay alone.
    EXPECT_TRUE(menu->PodeTrocarFormulario());
    // The global question reaches the open menu, which is why both calls agree here. Once the menu
    // is deleted there is nobody left to object.
    EXPECT_TRUE(telas::PodeTrocarFormulario());

    auto* tela = qobject_cast<TTabLimiteFatForm1*>(menu->TelaAtual());
    tela->DBLookupComboBox1->setCurrentIndex(1);
    // The thousands point and the decimal comma are both accepted, and the amount is stored as
    // 1500,5.
    tela->Edit1->setText("1.500,50");
    tela->ComboBox1->setCurrentText("S");
    tela->BitBtn1Click();
    EXPECT_EQ(valor("SELECT COUNT(*), MAX(VALORDIARIO) FROM TABLIMITEFAT"), "2|1500,5");
    // Both companies now demand invoice plus slip, so no company is left to take the diverted
    // orders and leaving is refused.
    EXPECT_FALSE(telas::PodeTrocarFormulario());
    EXPECT_EQ(msgs.last(), "Existe empresa configurada para exigir NF + Boleto.\r\nCadastre pelo menos uma empresa sem essa "
                           "exigência para receber os pedidos desviados.");
    // An empty flag counts as not demanding, and a single such company is enough to release the
    // user.
    executar(principal(), "UPDATE TABLIMITEFAT SET EXIGENFEBOLETO = NULL WHERE CODEMPRESA = 2");
    EXPECT_TRUE(menu->PodeTrocarFormulario());

    // A second row of a company and an empty field are refused.
    msgs.clear();
    tela->DBLookupComboBox1->setCurrentIndex(0);
    // Text that is no number is treated as a missing field. That check comes before the one for
    // duplicates: company 1 is already registered, yet the first message is about the fields.
    tela->Edit1->setText("abc");
    tela->ComboBox1->setCurrentText("N");
    tela->BitBtn1Click();
    EXPECT_EQ(msgs.last(), "É necessário preencher todos os campos!");
    tela->Edit1->setText("10");
    tela->BitBtn1Click();
    EXPECT_EQ(msgs.last(), "Empresa já cadastrada!");
    delete menu;
    EXPECT_TRUE(telas::PodeTrocarFormulario());
}

TEST_F(LimitesTeste, EdicaoPendenteQueNaoGravaSoSaiSeODescartar)
{
    executar(principal(), "INSERT INTO TABLIMITEFAT (CODEMPRESA, RAZAOSOCIAL, VALORDIARIO, EXIGENFEBOLETO) VALUES (1, 'A', 10, 'N')");
    QWidget painel;
    auto* menu = new TMenuTabLimiteFatForm1(&painel);
    menu->Abrir(menu->SpeedButton1);
    auto* tela = qobject_cast<TTabLimiteFatForm1*>(menu->TelaAtual());
    ASSERT_TRUE(tela);
    db::Query& ds = tela->Dataset();
    ds.Edit();
    ds.FieldByName("EXIGENFEBOLETO").AsString("SIM");   // longer than the column: the post fails
    // Answering "no" to discarding keeps the user on the screen with the edit still open, so
    // nothing typed is lost.
    msgs.confirmations = {false};
    EXPECT_FALSE(menu->PodeTrocarFormulario());
    EXPECT_EQ(ds.State(), db::DatasetState::Edit);
    // Answering "yes" drops the edit and lets the user leave, and the table keeps its old "N".
    msgs.confirmations = {true};
    EXPECT_TRUE(menu->PodeTrocarFormulario());
    EXPECT_EQ(valor("SELECT EXIGENFEBOLETO FROM TABLIMITEFAT"), "N");
    // A pending edit that can be written is written.
    ds.Edit();
    ds.FieldByName("VALORDIARIO").AsCurrency(R("77"));
    // Post is not called here: the guard itself writes the pending edit before it lets the user
    // go.
    EXPECT_TRUE(menu->PodeTrocarFormulario());
    EXPECT_EQ(valor("SELECT VALORDIARIO FROM TABLIMITEFAT"), "77");
    delete menu;
}

TEST_F(LimitesTeste, EmissorRodandoSoDeixaAbrirServicos)
{
    executar(principal(), "UPDATE Servicos SET EMISSORNFE = 'R'");
    QWidget painel;
    auto* menu = new TMenuTabLimiteFatForm1(&painel);
    // The three limit screens are refused while the emitter runs, and no screen is left open
    // behind the message.
    for (QPushButton* b : {menu->SpeedButton1, menu->SpeedButton2, menu->SpeedButton3}) {
        msgs.clear();
        menu->Abrir(b);
        EXPECT_EQ(msgs.last(), "Para acessar este módulo, o serviço para o Emissor de NFe precisa estar parado!");
        EXPECT_EQ(menu->TelaAtual(), nullptr);
    }
    menu->Abrir(menu->SpeedButton4);
    auto* servicos = qobject_cast<TServicosForm1*>(menu->TelaAtual());
    ASSERT_TRUE(servicos);
    EXPECT_TRUE(servicos->ToggleSwitch1->isChecked());
    EXPECT_EQ(servicos->Label1->text(), "Serviço rodando");
    // Moving the switch writes to the table at once, without a save button.
    servicos->ToggleSwitch1->setChecked(false);
    EXPECT_EQ(valor("SELECT EMISSORNFE FROM Servicos"), "P");
    EXPECT_EQ(servicos->Label1->text(), "Serviço paralizado");
    // The switch needs its own module.
    shell::ModulosUsuario.clear();
    msgs.clear();
    // The emitter is stopped by now, so this refusal comes from the missing module alone.
    menu->Abrir(menu->SpeedButton4);
    EXPECT_EQ(msgs.last(), "Acesso negado!");
    delete menu;
}

TEST_F(LimitesTeste, AnualProjetaDoVeskOuPergunta)
{
    // Company 1: 130.000 out and 30.000 in up to 14/03/2026 (day 73): 500.000 a year.
    executar(*vesk_->FDConnection1, "INSERT INTO Vendas (NUMEROVENDA, CODEMPRESA, DATAEMISSAO, TIPONF, TOTALGERAL) VALUES (1, 1, '2026-02-01', 'S', 130000)");
    executar(*vesk_->FDConnection1, "INSERT INTO Vendas (NUMEROVENDA, CODEMPRESA, DATAEMISSAO, TIPONF, TOTALGERAL) VALUES (2, 1, '2026-02-02', 'E', 30000)");
    // Belongs to the previous year and must stay out of the sum; counted, it would raise the net
    // to 199999 and the projection to 999995.
    executar(*vesk_->FDConnection1, "INSERT INTO Vendas (NUMEROVENDA, CODEMPRESA, DATAEMISSAO, TIPONF, TOTALGERAL) VALUES (3, 1, '2025-12-30', 'S', 99999)");
    TTabLimiteFatAnualForm1 tela;
    tela.DBLookupComboBox1->setCurrentIndex(0);
    tela.ComboBox1->setCurrentText("N");
    tela.BitBtn1Click();
    // The projected 500000 goes through the same derivation as a typed value: 41666,67 a month and
    // 1388,89 a day, both rounded to cents.
    EXPECT_EQ(valor("SELECT VALORANUAL, VALORMENSAL, VALORDIARIO FROM TABLIMITEFATANUAL WHERE CODEMPRESA = 1"),
              "500000|41666,67|1388,89");
    // Company 2 has no billing: the box is asked, and a cancelled box gives 0.
    tela.DBLookupComboBox1->setCurrentIndex(1);
    tela.ComboBox1->setCurrentText("S");
    // nullopt stands for a cancelled input box.
    msgs.inputs = {std::nullopt};
    tela.BitBtn1Click();
    EXPECT_EQ(valor("SELECT VALORANUAL, VALORMENSAL, VALORDIARIO FROM TABLIMITEFATANUAL WHERE CODEMPRESA = 2"), "0|0|0");
    EXPECT_EQ(msgs.shown.back().kind, "input");
    // A grid edit of the monthly value alone gives a new daily value.
    db::Query& ds = tela.Dataset();
    // The last row saved was company 2, so the dataset is moved back to company 1 before the edit.
    ASSERT_TRUE(ds.Locate("CODEMPRESA", {1}));
    ds.Edit();
    ds.FieldByName("VALORMENSAL").AsCurrency(R("30000"));
    // The rule runs as the row is posted: 30000 / 30 = 1000. The annual 500000 is not recalculated
    // from the new monthly value.
    ds.Post();
    EXPECT_EQ(valor("SELECT VALORANUAL, VALORMENSAL, VALORDIARIO FROM TABLIMITEFATANUAL WHERE CODEMPRESA = 1"),
              "500000|30000|1000");
    tela.close();
}

TEST_F(LimitesTeste, MetodoDeFaturamento)
{
    // The form loads the stored method when it is built, so the first radio button and v2 come
    // from the row inserted in SetUp.
    TTabLimiteFatMetodoUtilForm1 tela;
    EXPECT_TRUE(tela.RadioButton1->isChecked());
    EXPECT_EQ(tela.LabelVersao->text(), "   Versão Faturamento: v2");
    tela.RadioButton2->setChecked(true);
    tela.BitBtn1Click();
    EXPECT_EQ(msgs.last(), "Gravação realizada com sucesso!");
    EXPECT_EQ(valor("SELECT METODO FROM TABMETODOFAT"), "2");
    // Saving also stamps the date of the change; the row inserted in SetUp gave no value for it.
    EXPECT_NE(valor("SELECT DATAALT FROM TABMETODOFAT"), "");
}

} // namespace
