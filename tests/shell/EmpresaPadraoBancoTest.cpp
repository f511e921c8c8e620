// The default-company record and the backup settings read from the main
// database, and the audit rows written to it.
#include "ImpressaoQString.h"
#include "shell/Comum.h"
#include "shell/EmpresaPadrao.h"
#include "shell/MenuPrincipal.h"
#include "shell/ModuloDados.h"

#include "db/Query.h"
#include "support/DbFixture.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

// Runs the company, backup and audit routines against a real Firebird database built from
// main.sql. The usual path is to insert a row, call the routine with the connection, and then look
// at the global it filled (DadosEmpresaPadrao, SenhaCertEmpresaPadrao or ParametrosBackup) or at
// the table it wrote. Since those globals outlive a test, the fixture clears the first two around
// each one. This statement inserts one default company and is the base for several tests; some
// alter it by replacing pieces of its text, so its exact spelling and spacing matter to them.
const char* kEmpresa =
    "INSERT INTO CadEmpresas (CODEMPRESA, RAZAOSOCIAL, NOMEFANTASIA, CNPJ, INSCESTADUAL, UF, CODUF, MUNICIPIO, "
    "ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CEP, DDD, FONE, PROXYPASS, PADRAO, ALIQUOTAPIS, QTDECASASDECQTDE, "
    "TRIBUTARDIFALSIMPLES, SENHACERT, NUMSERIECERT, DATACERT, CERTIFICADODIGITAL, SEPARARMENSAL) VALUES "
    "(7, 'TOVALDINE ALIMENTOS LTDA', 'TOVALDINE', '12.345.678/0001-90', '123456', 'SP', 35, 'CAMPINAS', "
    "'RUA A', '100', NULL, 'CENTRO', '13010000', '19', '32221111', 'segredo1', 'S', 1.65, 4, TRUE, 'segredo2', "
    "'ABC123', '2027-03-09', 1, 'SIM')";

// Gives each test a fresh connection and empty company globals. They are cleared before the test
// as well as after it, so what another test in the same process left behind cannot pass for a
// result.
class EmpresaPadraoFb : public test::DbFixture {
protected:
    void SetUp() override
    {
        test::DbFixture::SetUp();
        conexao = NewFirebird({"main.sql"});
        // Loading leaves the record alone when there is no default company, so an old value would
        // survive the call.
        DadosEmpresaPadrao.clear();
        SenhaCertEmpresaPadrao.clear();
    }
    void TearDown() override
    {
        DadosEmpresaPadrao.clear();
        SenhaCertEmpresaPadrao.clear();
    }
    // Owned by the fixture object, which GoogleTest creates anew for each test.
    std::unique_ptr<db::Connection> conexao;
};

TEST_F(EmpresaPadraoFb, RegistroCom91Campos)
{
    conexao->ExecuteDirect(kEmpresa);
    test::ScriptedMessages msgs;
    AjustarCamposCadEmpresas(*conexao);
    EXPECT_TRUE(msgs.shown.empty());

    const QString& r = DadosEmpresaPadrao;
    // 91 fields are held apart by 90 bars.
    EXPECT_EQ(r.count('|'), 90);
    using namespace campo_empresa;
    // The values pass through the record's text forms: the rate 1.65 becomes "1,65", TRUE becomes
    // "True", the date 2027-03-09 becomes "09/03/2027" and NULL becomes an empty field. Fields 22,
    // 71 and 80 have no column behind them and stay empty.
    const std::pair<int, QString> campos[] = {
        {CodEmpresa, "7"}, {RazaoSocial, "TOVALDINE ALIMENTOS LTDA"}, {NomeFantasia, "TOVALDINE"},
        {CodUF, "35"}, {Complemento, ""}, {Bairro, "CENTRO"}, {ProxyPass, "segredo1"}, {Padrao, "S"},
        {AliquotaPIS, "1,65"}, {QtdeCasasDecQTDE, "4"}, {TributarDifalSimples, "True"},
        {CertificadoDigital, "1"}, {SenhaCert, "segredo2"}, {NumSerieCert, "ABC123"},
        {DataCert, "09/03/2027"}, {SepararMensal, "SIM"}, {22, ""}, {71, ""}, {80, ""},
        {AliquotaCofins, ""},   // NULL rate: empty field
    };
    for (const auto& [n, v] : campos) EXPECT_EQ(ExtrairCampo(n, "|", r), v) << "field " << n;

    // The printed header skips the empty complement.
    EXPECT_EQ(CabecalhoEmpresa().section('|', 1),
              "End.: RUA A, 100\rCENTRO - CAMPINAS - SP - CEP: 13010000\rFONE: (19) 32221111");
}

TEST_F(EmpresaPadraoFb, CorrigidoBarraEQuebrasDeLinhaNaoDeslocamOCabecalhoNemASenha)
{
    // A two-line complement (CR LF), a trade name with "|", an address with a
    // lone LF and a certificate password with "|".
    conexao->ExecuteDirect(QString(kEmpresa)
                               .replace("NULL, 'CENTRO'", "'SALA 2' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'FUNDOS', 'CENTRO'")
                               .replace("'TOVALDINE', '12", "'TOVAL|DINE', '12")
                               .replace("'RUA A'", "'RUA' || ASCII_CHAR(10) || 'A'")
                               .replace("'segredo2'", "'ab|12'"));
    test::ScriptedMessages msgs;
    AjustarCamposCadEmpresas(*conexao);
    EXPECT_TRUE(msgs.shown.empty());

    const QString& r = DadosEmpresaPadrao;
    // The count is the same as for plain values: a bar left inside a value would add one and push
    // the later fields along.
    EXPECT_EQ(r.count('|'), 90);
    using namespace campo_empresa;
    // Bars turn into "/" and a line break into one blank. Neighbours of the altered fields, such
    // as CNPJ and Numero, are checked too, as they are the ones a stray separator would shift.
    const std::pair<int, QString> campos[] = {
        {NomeFantasia, "TOVAL/DINE"}, {CNPJ, "12.345.678/0001-90"}, {Endereco, "RUA A"}, {Numero, "100"},
        {Complemento, "SALA 2 FUNDOS"}, {Bairro, "CENTRO"}, {Municipio, "CAMPINAS"}, {Cep, "13010000"},
        {SenhaCert, "ab/12"}, {NumSerieCert, "ABC123"}, {DataCert, "09/03/2027"}, {SepararMensal, "SIM"},
    };
    for (const auto& [n, v] : campos) EXPECT_EQ(ExtrairCampo(n, "|", r), v) << "field " << n;
    // The record holds the altered "ab/12", which would not open the certificate. The password as
    // stored is kept apart in this global, and that is the one to use.
    EXPECT_EQ(SenhaCertEmpresaPadrao, "ab|12");
    EXPECT_EQ(CabecalhoEmpresa().section('|', 1),
              "End.: RUA A, 100\rSALA 2 FUNDOS\rCENTRO - CAMPINAS - SP - CEP: 13010000\rFONE: (19) 32221111");

    // Without a default company the password is emptied.
    conexao->ExecuteDirect("UPDATE CadEmpresas SET PADRAO = 'N'");
    // The row still exists but is no longer marked as default, so this load finds no company.
    AjustarCamposCadEmpresas(*conexao);
    // The password does not outlive its company, unlike the record, which keeps its earlier value
    // in the same situation.
    EXPECT_TRUE(SenhaCertEmpresaPadrao.isEmpty());
}

TEST_F(EmpresaPadraoFb, BancoPrincipalCompletoDa91Campos)
{
    // A second database under its own file name, so it does not collide with the one the fixture
    // holds open. The routine works on the connection it is given.
    auto completo = NewFirebird({"main.sql"}, "completo.fdb");
    completo->ExecuteDirect(kEmpresa);
    AjustarCamposCadEmpresas(*completo);
    EXPECT_EQ(DadosEmpresaPadrao.count('|'), 90);
    EXPECT_EQ(ExtrairCampo(campo_empresa::AliquotaPIS, "|", DadosEmpresaPadrao), "1,65");
    EXPECT_EQ(ExtrairCampo(campo_empresa::SepararMensal, "|", DadosEmpresaPadrao), "SIM");
}

TEST_F(EmpresaPadraoFb, SemSepararMensalSao90Campos)
{
    // Stands for a database whose table lacks this column; the load has to cope with both forms.
    conexao->ExecuteDirect("ALTER TABLE CadEmpresas DROP SEPARARMENSAL");
    // Column and value must both go, or the INSERT would have more of one than of the other. A
    // replace that finds nothing changes nothing and reports nothing, so these texts must match
    // the constant exactly.
    conexao->ExecuteDirect(QString(kEmpresa).replace(", SEPARARMENSAL)", ")").replace(", 'SIM')", ")"));
    AjustarCamposCadEmpresas(*conexao);
    // One field fewer: 90 fields, 89 bars. The certificate date in field 90 is then the last, and
    // asking for field 91 gives an empty text.
    EXPECT_EQ(DadosEmpresaPadrao.count('|'), 89);
    EXPECT_EQ(ExtrairCampo(90, "|", DadosEmpresaPadrao), "09/03/2027");
    EXPECT_EQ(ExtrairCampo(91, "|", DadosEmpresaPadrao), "");
}

TEST_F(EmpresaPadraoFb, PrimeiraLinhaPadraoVence)
{
    // Company 1 comes first but is not marked 'S', so it is passed over. Of the two marked ones, 3
    // precedes 4 both in insertion order and by code.
    conexao->ExecuteDirect("INSERT INTO CadEmpresas (CODEMPRESA, RAZAOSOCIAL, PADRAO) VALUES (1, 'NAO PADRAO', 'N')");
    conexao->ExecuteDirect("INSERT INTO CadEmpresas (CODEMPRESA, RAZAOSOCIAL, PADRAO) VALUES (3, 'PRIMEIRA', 'S')");
    conexao->ExecuteDirect("INSERT INTO CadEmpresas (CODEMPRESA, RAZAOSOCIAL, PADRAO) VALUES (4, 'SEGUNDA', 'S')");
    AjustarCamposCadEmpresas(*conexao);
    EXPECT_EQ(ExtrairCampo(1, "|", DadosEmpresaPadrao), "3");
    EXPECT_EQ(ExtrairCampo(2, "|", DadosEmpresaPadrao), "PRIMEIRA");
}

TEST_F(EmpresaPadraoFb, SemEmpresaPadraoORegistroFicaComoEstava)
{
    conexao->ExecuteDirect("INSERT INTO CadEmpresas (CODEMPRESA, PADRAO) VALUES (1, 'N')");
    // A marker value tells a record left untouched from one that was emptied.
    DadosEmpresaPadrao = "anterior";
    test::ScriptedMessages msgs;
    AjustarCamposCadEmpresas(*conexao);
    EXPECT_EQ(DadosEmpresaPadrao, "anterior");
    // Having no default company is not treated as a failure, so no message appears.
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(EmpresaPadraoFb, FalhaMostraOTextoDaRotina)
{
    conexao->ExecuteDirect("DROP TABLE CadEmpresas");
    // Collects the messages shown from here on, so it has to exist before the call.
    test::ScriptedMessages msgs;
    AjustarCamposCadEmpresas(*conexao);
    // The database error stays inside the routine and reaches the user as this one text; the
    // caller gets no exception.
    EXPECT_EQ(msgs.texts(), QStringList({"Falha na procedure AjustarCamposCadEmpresas"}));
    EXPECT_TRUE(DadosEmpresaPadrao.isEmpty());
}

TEST_F(EmpresaPadraoFb, ParametrosBackup)
{
    LerParametrosBackup(*conexao);
    // Six fields, five bars: with no row the record keeps its shape and its fields are empty.
    EXPECT_EQ(ParametrosBackup, "|||||");   // empty table
    conexao->ExecuteDirect("INSERT INTO Customizacao (EXIBIRMODULOS, MAQUINARESPBACKUP, FREQUENCIABACKUP, HORABACKUP, "
                           "METODOBACKUP, OCULTARPRECOS) VALUES ('Sim', 'SERVIDOR', 'DIARIA', '22:30:00', 'LOCAL', 'Não')");
    LerParametrosBackup(*conexao);
    EXPECT_EQ(ExtrairCampo(1, "|", ParametrosBackup), "Sim");
    EXPECT_EQ(ExtrairCampo(2, "|", ParametrosBackup), "SERVIDOR");
    EXPECT_EQ(ExtrairCampo(3, "|", ParametrosBackup), "DIARIA");
    // Only the beginning is compared, as the text of a time may go on with seconds or fractions.
    EXPECT_TRUE(ExtrairCampo(4, "|", ParametrosBackup).startsWith("22:30"));
    EXPECT_EQ(ExtrairCampo(5, "|", ParametrosBackup), "LOCAL");
    EXPECT_EQ(ExtrairCampo(6, "|", ParametrosBackup), "Não");
    // The fixture does not clear this global, so the test does it itself.
    ParametrosBackup.clear();
}

TEST_F(EmpresaPadraoFb, GravarOpSistemaCortaOsTextos)
{
    const QString operacao = QString("CADASTROU - ATENDENTE ") + QString(108, 'X');   // 130 characters
    ASSERT_EQ(operacao.size(), 130);
    // Taken before the call: if midnight passes in between, the stored date is one day later and
    // the "not earlier than" check below still holds.
    const QDate hoje = QDate::currentDate();
    GravarOpSistema(*conexao, QString(60, 'M'), operacao, "maria", "ESTACAO01");

    db::Query q(conexao.get());
    q.SQL().SetText("select * from TabOpSistema");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    // The 60 characters passed in are cut to 54.
    EXPECT_EQ(q.FieldByName("Modulo").AsString(), QString(54, 'M'));
    // The 130 characters are cut to their first 120, instead of the insert failing on a text that
    // is too long.
    EXPECT_EQ(q.FieldByName("Operacao").AsString(), operacao.left(120));
    EXPECT_EQ(q.FieldByName("Usuario").AsString(), "maria");
    EXPECT_EQ(q.FieldByName("NomePC").AsString(), "ESTACAO01");
    EXPECT_GE(q.FieldByName("Data").AsDate(), hoje);
    EXPECT_FALSE(q.FieldByName("Hora").IsNull());
    // No key was passed in, yet the row has one.
    EXPECT_FALSE(q.FieldByName("IDPK").IsNull());
    q.Close();
}

TEST_F(EmpresaPadraoFb, GravarOpSistemaProdPelaQuery8)
{
    // The fixture's connection lets go of the database first, because the data module below opens
    // test.fdb through a connection of its own.
    conexao->Disconnect();
    TMD md;
    md.ZConnection1->Params() = test::EmbeddedParams(TempPath("test.fdb"));
    md.ZConnection1->Connect();
    TMD* anterior = MD;
    // The routine takes no connection and goes through the global MD. md lives on this test's
    // stack, so the old pointer has to be put back before the test ends, or MD would point to a
    // destroyed object.
    MD = &md;
    GravarOpSistemaProd("G1", "P1", "MANUTENÇÃO DE PRODUTOS", 10, -2.5, 7.5, "ALTEROU - ESTOQUE", "joao", "PC2");
    MD = anterior;
    // The shared query is left without SQL text, ready for its next user.
    EXPECT_EQ(md.Query8->SQL().Count(), 0);

    db::Query q(md.ZConnection1.get());
    q.SQL().SetText("select * from TabOpSistemaProd");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("CodGrupo").AsString(), "G1");
    EXPECT_EQ(q.FieldByName("CodProduto").AsString(), "P1");
    // The three quantities are stored as passed: 10 before, -2.5 moved, 7.5 after. A negative
    // movement is stock going out.
    EXPECT_DOUBLE_EQ(q.FieldByName("QtdeAnt").AsFloat(), 10);
    EXPECT_DOUBLE_EQ(q.FieldByName("QtdeMov").AsFloat(), -2.5);
    EXPECT_DOUBLE_EQ(q.FieldByName("QtdeAtual").AsFloat(), 7.5);
    EXPECT_EQ(q.FieldByName("Modulo").AsString(), "MANUTENÇÃO DE PRODUTOS");
    EXPECT_EQ(q.FieldByName("Operacao").AsString(), "ALTEROU - ESTOQUE");
    EXPECT_EQ(q.FieldByName("Usuario").AsString(), "joao");
    EXPECT_EQ(q.FieldByName("NomePC").AsString(), "PC2");
    q.Close();
}

TEST_F(EmpresaPadraoFb, AuditoriaSemBancoLevantaErro)
{
    conexao->ExecuteDirect("DROP TABLE TabOpSistema");
    // Unlike the company load, which turns a failure into a message, the audit write lets the
    // error reach its caller.
    EXPECT_ANY_THROW(GravarOpSistema(*conexao, "M", "O", "U", "C"));
}

} // namespace
