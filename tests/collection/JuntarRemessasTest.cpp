// The two remittance merges over real databases: stored collection texts
// merged into one Itaú CNAB 400 file (titles from the application's slips or
// from Vesk's installments), the write-off requests merged into one write-off
// file, the emitter switch on every path, and the files checked line by line
// against the bank's CNAB 400 layout (400 characters, record type at 1,
// occurrence at 109-110, document number at 111-120, sequence at 395-400).
#include "CobrancaTeste.h"
#include "ModulosTeste.h"
#include "collection/JuntarRemessas.h"
#include "collection/JuntarRemessasForm.h"
#include "platform/Excecao.h"
#include "platform/Paths.h"
#include "shell/Comum.h"
#include "shell/PainelCtrl.h"
#include "shell/Telas.h"
#include "support/QtTestApp.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QRadioButton>

namespace orlavo::teste_cobranca {
namespace {

using cobranca::ResultadoJuntarRemessas;
using cobranca::TJuntarRemessas;
using cobranca::TJuntarRemessasBaixaCob;

// Splits a saved file into lines for checking. The open check is non-fatal because the fatal
// ASSERT macros only compile in functions returning void; if the open fails, the test is marked
// failed and goes on with whatever LoadTextLines makes of no bytes.
QStringList Linhas(const QString& arquivo)
{
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    return LoadTextLines(f.readAll());
}

// The file against the CNAB 400 layout: every record 400 long, header first,
// trailer last, sequence numbers 1..n; returns the detail records.
QStringList ConferirCnab400(const QStringList& linhas)
{
    EXPECT_GE(linhas.size(), 2);
    QStringList detalhes;
    for (int i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(linhas[i].size(), 400) << "linha " << i + 1;
        // mid counts from 0, so offset 394 is column 395. The number is the line's place in the
        // file, padded with zeros to six digits: the third line must end in 000003.
        EXPECT_EQ(linhas[i].mid(394, 6), QString::number(i + 1).rightJustified(6, u'0')) << "linha " << i + 1;
        // Column 1 holds the record type. The header begins with 0 and the trailer with 9, so only
        // title records are collected.
        if (linhas[i].startsWith(u'1'))
            detalhes << linhas[i];
    }
    EXPECT_TRUE(linhas.first().startsWith(QStringLiteral("01REMESSA")));
    EXPECT_TRUE(linhas.last().startsWith(u'9'));
    // Three titles give five lines. With header and trailer checked above, this sum also catches a
    // line of any other type in between.
    EXPECT_EQ(linhas.size(), detalhes.size() + 2);   // header + one detail per title + trailer
    return detalhes;
}

// Offset 110 is column 111. The field is ten wide and padded, so trimming turns it back into the
// installment number, such as 10/1.
QString Documento(const QString& detalhe) { return detalhe.mid(110, 10).trimmed(); }
// Offset 108 is column 109. The tests expect 01 in the collection merge and 02 in the write-off
// merge.
QString Ocorrencia(const QString& detalhe) { return detalhe.mid(108, 2); }

// Lists text files in name order. QDir::Files leaves out folders, which matters where a test
// blocks a file name with a folder of that name, and a folder that does not exist gives an empty
// list.
QStringList Txt(const QString& pasta)
{
    QStringList l = QDir(pasta).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    return l;
}

// Each test starts with the emitter at R, two customers, temporary folders and hooks that do not
// wait. A test adds its sales, marks texts or requests as pending, replaces hooks if it needs to,
// and then calls Juntar or JuntarBaixas for company 1.
class JuntarRemessasTest : public BasesCobranca {
protected:
    void SetUp() override
    {
        // The base comes first because the statements below already use the principal and vesk
        // connections.
        BasesCobranca::SetUp();
        test::qtApp();
        // The install root is set through a free function and outlives the fixture, so TearDown
        // resets it. The archive folders of both merges are resolved under it.
        paths::setInstallRoot(TempPath("Orlavo"));
        pasta = TempPath("Vesk80/Remessa");
        Exec(*principal, "INSERT INTO SERVICOS (EMISSORNFE) VALUES ('R')");
        // There is no WHERE, so each configuration row already present gets the same remittance
        // folder. Single and merged files are written to this folder before they are archived.
        Exec(*vesk, "UPDATE ConfigBoletos SET CAMINHOREMESSA = :Par0, ACEITE = 'SIM', CARACTITULO = 'Simples'",
             {pasta});
        // One customer has a 14-digit registration and the other an 11-digit one, so both kinds of
        // payer document are available to the tests.
        Cliente(*principal, 510, "MERCADO BOA VISTA LTDA", "12.345.678/0001-90");
        Cliente(*principal, 530, "PADARIA SAO JOSE", "123.456.789-09");
        ganchos.Aguardar = [](int) {};
        // The emitter is paused only during a run, so its value is sampled from inside the hook. A
        // test that replaces this hook gets no sample in emissorDurante.
        ganchos.AposGravar = [this](const QString&) { emissorDurante = Emissor(); };
    }
    void TearDown() override
    {
        paths::setInstallRoot(QString());
        BasesCobranca::TearDown();
    }

    // The address is the same for each customer; only code, name and document differ. The
    // connection is a parameter, so the row can go to either database.
    static void Cliente(db::Connection& c, int cod, const QString& nome, const QString& cpf)
    {
        Exec(c, "INSERT INTO CadClientes (CODCLIENTE, NOME, CPF_CNPJ, ENDERECO_NF, NUMERO_NF, BAIRRO_NF, CIDADE_NF, "
                "UF_NF, CEP_NF) VALUES (:Par0, :Par1, :Par2, 'RUA DO COMERCIO', '15', 'CENTRO', 'CAMPINAS', 'SP', "
                "'13010000')",
             {cod, nome, cpf});
    }
    // The sale's stored collection text of one installment, pending.
    void Pendente(const QString& fat, const QByteArray& texto)
    {
        // This is an UPDATE, so the installment's row must already exist: call Venda first,
        // otherwise nothing changes and no text becomes pending.
        Exec(*principal, "UPDATE VendasArqTXTBoleto SET BAIXADO = 'N', ARQUIVO = :Par0 WHERE NUMEROFAT = :Par1",
             {texto, fat});
    }
    QString Emissor() { return Texto(*principal, "SELECT FIRST 1 EMISSORNFE FROM SERVICOS"); }
    // N means the text still waits to be merged, S that a run has taken it.
    QString Baixado(const QString& fat)
    {
        return Texto(*principal, "SELECT BAIXADO FROM VendasArqTXTBoleto WHERE NUMEROFAT = :Par0", {fat});
    }
    // The last folder is the company number, matching the 1 passed to Executar.
    QString Arquivo() const { return paths::under("Remessa341\\1"); }
    QString ArquivoBaixa() const { return paths::under("RemessaBaixa\\1"); }

    // Builds a new merger for each call, so running twice in a test resembles two separate runs.
    // Hooks have to be set before the call. The boleto object belongs to the fixture and is shared
    // between runs, so titles left in its list could reach the next one.
    ResultadoJuntarRemessas Juntar()
    {
        TJuntarRemessas j(*principal, *vesk, boleto);
        j.Ganchos = ganchos;
        return j.Executar(1);
    }
    // The same set-up as Juntar for the write-off merge, with the same hooks and the same shared
    // boleto.
    ResultadoJuntarRemessas JuntarBaixas()
    {
        TJuntarRemessasBaixaCob j(*principal, *vesk, boleto);
        j.Ganchos = ganchos;
        return j.Executar(1);
    }
    // Stores a pending write-off request for company 1. It needs neither a sale nor a slip, which
    // lets tests ask for installments that do not exist.
    void PedidoBaixa(int venda, const QString& fat)
    {
        Exec(*principal, "INSERT INTO VendasArqTXTBaixaBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO, BAIXADO) "
                         "VALUES (1, :Par0, :Par1, 'BAIXA', 'N')",
             {venda, fat});
    }

    QString pasta;
    cobranca::GanchosJuntarRemessas ganchos;
    QString emissorDurante;
};

// A pending text brings in the open slips of its whole sale. Three texts of one sale must
// therefore still give three titles, not three times three.
TEST_F(JuntarRemessasTest, TresParcelasDeUmaVendaViramTresTitulosUmaVezCada)
{
    Venda(10, {{"10/1", "00000101"}, {"10/2", "00000102"}, {"10/3", "00000103"}, {"10/4", "00000104"}});
    // A slip of value 0 is left out on this path, so the sale of four installments gives three
    // titles.
    Exec(*principal, "UPDATE CtrlBoleto SET VALORFAT = 0 WHERE NUMEROFAT = '10/4'");
    for (const char* fat : {"10/1", "10/2", "10/3"})
        Pendente(fat, TextoRemessa400(fat));

    const ResultadoJuntarRemessas r = Juntar();

    EXPECT_EQ(r.mensagens.last(), "Fim do processo!");
    EXPECT_EQ(r.titulos, 3);
    EXPECT_EQ(r.arquivados, 3);
    // The hook saw the emitter paused while a file was being written; the next line shows it
    // running again afterwards.
    EXPECT_EQ(emissorDurante, "P");
    EXPECT_EQ(Emissor(), "R");
    // The single files (names made safe) and the merged file are archived.
    const QStringList arquivados = Txt(Arquivo());
    // The slash of 10/1 cannot stand in a file name, so it becomes an underscore.
    EXPECT_TRUE(arquivados.contains("10_1.txt"));
    EXPECT_TRUE(arquivados.contains("10_3.txt"));
    // Three single files plus the merged one.
    EXPECT_EQ(arquivados.size(), 4);
    EXPECT_TRUE(Txt(pasta).isEmpty());
    ASSERT_FALSE(r.arquivoJuntado.isEmpty());
    EXPECT_TRUE(QFileInfo(r.arquivoJuntado).fileName().startsWith("JuntarRemessas_"));

    const QStringList detalhes = ConferirCnab400(Linhas(r.arquivoJuntado));
    ASSERT_EQ(detalhes.size(), 3);
    EXPECT_EQ(Documento(detalhes[0]), "10/1");
    EXPECT_EQ(Documento(detalhes[1]), "10/2");
    EXPECT_EQ(Documento(detalhes[2]), "10/3");
    for (const QString& d : detalhes) {
        EXPECT_EQ(Ocorrencia(d), "01");
        // Columns 127 to 139 hold the value in cents, padded with zeros to 13 digits.
        EXPECT_EQ(d.mid(126, 13), "0000000012345");   // 123,45
    }
    for (const char* fat : {"10/1", "10/2", "10/3"}) {
        EXPECT_EQ(Baixado(fat), "S");
        // In Firebird, joining a NULL gives NULL, so this single comparison proves that both
        // columns were filled: BE and then S.
        EXPECT_EQ(Texto(*principal, "SELECT COBRANCA || REMESSAGERADA FROM CtrlFaturamento WHERE NUMEROFAT = :Par0",
                        {fat}),
                  "BES");
        EXPECT_EQ(Texto(*principal, "SELECT OBSERVACAO FROM CtrlFaturamento WHERE NUMEROFAT = :Par0", {fat}),
                  "Registro editado pelo CRM - JuntarRemessasForm1");
    }
    // The billing row had no bank number before the run; it now carries the one from the slip.
    EXPECT_EQ(Texto(*principal, "SELECT NOSSONUMERO FROM CtrlFaturamento WHERE NUMEROFAT = '10/2'"), "00000102");
    // The installment of value 0: no title, billing row untouched.
    EXPECT_TRUE(Valor(*principal, "SELECT REMESSAGERADA FROM CtrlFaturamento WHERE NUMEROFAT = '10/4'").isNull());
}

// The text's number 4501 matches a NUMERONFE in the vesk database, so that sale's installments
// become the titles instead of the application's slip. Unlike the slips, an installment of value 0
// is kept here.
TEST_F(JuntarRemessasTest, ParcelasFaturadasNoVeskVemDoVeskMesmoComValorZero)
{
    Venda(20, {{"4501", "00000201"}});
    Pendente("4501", TextoRemessa400("4501"));
    Exec(*vesk, "INSERT INTO Vendas (NUMEROVENDA, CODEMPRESA, NUMERONFE) VALUES (900, 1, 4501)");
    Exec(*vesk, "INSERT INTO CadClientes (CODCLIENTE, NOME, CPF_CNPJ, ENDERECO_NF, CEP_NF) VALUES (77, "
                "'EMPORIO VESK LTDA', '98.765.432/0001-10', 'RUA DA NOTA', '01001000')");
    // The collection address differs from the invoice address in street and postal code, so the
    // checks below can tell which of the two was written. The collection address has to win.
    Exec(*vesk, "INSERT INTO CadClientesCob (CODCLIENTE, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP) VALUES (77, "
                "'AVENIDA DA COBRANCA', '900', 'JARDIM', 'SANTOS', 'SP', '11010000')");
    // The later installment is stored first on purpose: the expected order of the titles then
    // cannot come from the order of insertion.
    Exec(*vesk, "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROFAT, NUMEROCLI, VENCIMENTOFAT, VALORFAT, NOSSONUMERO) "
                "VALUES (900, '4501-2', 77, :Par0, 0, '00000902')",
         {QDate(2025, 4, 10)});
    Exec(*vesk, "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROFAT, NUMEROCLI, VENCIMENTOFAT, VALORFAT, NOSSONUMERO) "
                "VALUES (900, '4501-1', 77, :Par0, 250, '00000901')",
         {QDate(2025, 3, 10)});

    const ResultadoJuntarRemessas r = Juntar();

    EXPECT_EQ(r.titulos, 2);
    const QStringList detalhes = ConferirCnab400(Linhas(r.arquivoJuntado));
    ASSERT_EQ(detalhes.size(), 2);
    EXPECT_EQ(Documento(detalhes[0]), "4501-1");
    EXPECT_EQ(Documento(detalhes[1]), "4501-2");
    // 250.00 is 25000 cents, padded to 13 digits; the zero installment below is written as 13
    // zeros.
    EXPECT_EQ(detalhes[0].mid(126, 13), "0000000025000");
    EXPECT_EQ(detalhes[1].mid(126, 13), "0000000000000");
    EXPECT_TRUE(detalhes[0].contains("AVENIDA DA COBRANCA"));
    EXPECT_TRUE(detalhes[0].contains("11010000"));
    // No billing row of the application is touched on this path.
    EXPECT_TRUE(Valor(*principal, "SELECT REMESSAGERADA FROM CtrlFaturamento WHERE NUMEROFAT = '4501'").isNull());
    // The pending text is still marked as taken, although its titles came from the other database.
    EXPECT_EQ(Baixado("4501"), "S");
    EXPECT_EQ(Emissor(), "R");
}

// The sale brings both installments through the text of 10/1, so 10/2 can only be kept out by the
// emission type of its slip: APIWS is skipped, CNAB is merged.
TEST_F(JuntarRemessasTest, BoletoOnlineDaVendaNaoEntraNaRemessa)
{
    Venda(10, {{"10/1", "00000101"}, {"10/2", "00000102"}});
    Exec(*principal, "UPDATE CtrlBoleto SET TIPOEMISSAO = 'APIWS' WHERE NUMEROFAT = '10/2'");
    Exec(*principal, "UPDATE CtrlBoleto SET TIPOEMISSAO = 'CNAB' WHERE NUMEROFAT = '10/1'");
    Pendente("10/1", TextoRemessa400("10/1"));

    const ResultadoJuntarRemessas r = Juntar();

    EXPECT_EQ(r.titulos, 1);
    const QStringList detalhes = ConferirCnab400(Linhas(r.arquivoJuntado));
    ASSERT_EQ(detalhes.size(), 1);
    EXPECT_EQ(Documento(detalhes[0]), "10/1");
    EXPECT_EQ(Texto(*principal, "SELECT COBRANCA || REMESSAGERADA FROM CtrlFaturamento WHERE NUMEROFAT = '10/1'"), "BES");
    // The online installment's billing row is not touched.
    EXPECT_TRUE(Valor(*principal, "SELECT REMESSAGERADA FROM CtrlFaturamento WHERE NUMEROFAT = '10/2'").isNull());
    EXPECT_TRUE(Valor(*principal, "SELECT NOSSONUMERO FROM CtrlFaturamento WHERE NUMEROFAT = '10/2'").isNull());
}

// Installments from the vesk database are checked against the application's slips too. One that
// has an online slip for the same company and number must not also go to the bank in the file.
TEST_F(JuntarRemessasTest, ParcelaDoVeskEmitidaOnlineNaoViraTitulo)
{
    Venda(20, {{"4501", "00000201"}});
    Pendente("4501", TextoRemessa400("4501"));
    Exec(*vesk, "INSERT INTO Vendas (NUMEROVENDA, CODEMPRESA, NUMERONFE) VALUES (900, 1, 4501)");
    Exec(*vesk, "INSERT INTO CadClientes (CODCLIENTE, NOME, CPF_CNPJ, ENDERECO_NF, CEP_NF) VALUES (77, "
                "'EMPORIO VESK LTDA', '98.765.432/0001-10', 'RUA DA NOTA', '01001000')");
    // Both installments share due date, value and bank number, so only the installment number can
    // decide which one is dropped.
    for (const char* fat : {"4501-1", "4501-2"})
        Exec(*vesk, "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROFAT, NUMEROCLI, VENCIMENTOFAT, VALORFAT, "
                    "NOSSONUMERO) VALUES (900, :Par0, 77, :Par1, 250, '00000901')",
             {QString::fromLatin1(fat), QDate(2025, 3, 10)});
    // 4501-2 was issued online by this company; another company's online
    // slip of the same number does not matter.
    const auto online = [&](int empresa, const char* fat) {
        Exec(*principal, "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, VALORFAT, "
                         "NOSSONUMERO, PAGO, TIPOEMISSAO) VALUES (20, :Par0, :Par1, :Par2, 250, '00000999', 'N', "
                         "'APIWS')",
             {empresa, QString::fromLatin1(fat), QDate(2025, 3, 10)});
    };
    // The run is for company 1, so this slip removes 4501-2. The next one belongs to company 2 and
    // must leave 4501-1 in the file.
    online(1, "4501-2");
    online(2, "4501-1");

    const ResultadoJuntarRemessas r = Juntar();

    EXPECT_EQ(r.titulos, 1);
    const QStringList detalhes = ConferirCnab400(Linhas(r.arquivoJuntado));
    ASSERT_EQ(detalhes.size(), 1);
    EXPECT_EQ(Documento(detalhes[0]), "4501-1");
    EXPECT_EQ(Baixado("4501"), "S");
}

// The two fixed parts of the failure message. The cause stands between them, as in the comparison
// with "disco cheio" below.
const QString kNaoGravada = QString::fromUtf8("A remessa juntada não foi gravada: ");
const QString kNadaMarcado = QString::fromUtf8(". Nenhuma remessa foi marcada; execute Juntar Remessas novamente.");

// A failure once a file has been written must undo the whole run: no marks, no merged file,
// emitter restored. It comes back as a message in the result, whereas the write-off merge lets the
// exception through.
TEST_F(JuntarRemessasTest, CorrigidoFalhaAoMarcarNaoMarcaNadaEASegundaExecucaoJuntaTudo)
{
    // Mended: the stored text used to be marked sent and the single file
    // archived before the merged file existed.
    Venda(10, {{"10/1", "00000101"}, {"10/2", "00000102"}});
    Pendente("10/1", TextoRemessa400("10/1"));
    int gravados = 0;
    ganchos.AposGravar = [&](const QString&) {
        // Only the first call throws, which puts the failure at the first file reported as
        // written.
        if (++gravados == 1)
            throw Exception("disco cheio");
    };

    const ResultadoJuntarRemessas falha = Juntar();

    EXPECT_EQ(falha.mensagens, QStringList{kNaoGravada + "disco cheio" + kNadaMarcado});
    EXPECT_FALSE(falha.executada);
    EXPECT_EQ(Emissor(), "R");
    // The shared list must be empty after a failure too, or the second run could merge the same
    // titles twice.
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    EXPECT_EQ(Baixado("10/1"), "N");
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM CtrlFaturamento WHERE REMESSAGERADA IS NOT NULL"), 0);
    // The merged file is gone with the marks; the single file waits in the folder.
    EXPECT_EQ(Txt(pasta), QStringList{"10_1.txt"});
    EXPECT_TRUE(Txt(Arquivo()).isEmpty());

    // An unset hook is allowed; the run simply goes on without it.
    ganchos.AposGravar = nullptr;
    const ResultadoJuntarRemessas r = Juntar();
    EXPECT_EQ(r.mensagens, QStringList{"Fim do processo!"});
    const QStringList detalhes = ConferirCnab400(Linhas(r.arquivoJuntado));
    // Only 10/1 has a pending text, yet both slips of sale 10 are merged. The single file left by
    // the first run must not add a second 10/1.
    ASSERT_EQ(detalhes.size(), 2);
    EXPECT_EQ(Documento(detalhes[0]), "10/1");
    EXPECT_EQ(Documento(detalhes[1]), "10/2");
    EXPECT_EQ(Baixado("10/1"), "S");
    // Two billing rows are marked, one for each title, not one for each text.
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM CtrlFaturamento WHERE REMESSAGERADA = 'S'"), 2);
    EXPECT_TRUE(Txt(pasta).isEmpty());
}

// A merged file that cannot be created has to leave marks, billing rows and archive as they were.
// The next run must then merge each installment once, although the single files of the first
// attempt are still in the folder.
TEST_F(JuntarRemessasTest, CorrigidoArquivoJuntadoBloqueadoDeixaTudoPendenteEASegundaExecucaoJuntaUmaVez)
{
    // Mended: the rows were marked, the billing rows set and the single
    // files archived while no merged file could be written.
    Venda(10, {{"10/1", "00000101"}, {"10/2", "00000102"}});
    Venda(30, {{"30/1", "00000301"}});
    Pendente("10/1", TextoRemessa400("10/1"));
    Pendente("10/2", TextoRemessa400("10/2"));
    Pendente("30/1", TextoRemessa400("30/1"));
    const QDateTime momento(QDate(2025, 3, 5), QTime(14, 30, 9));
    // A fixed clock makes the merged file's name predictable: 5 March 2025 at 14:30:09 gives
    // 05032025_143009. Both runs use this moment, so the second one needs the very name that was
    // blocked.
    ganchos.Agora = [&] { return momento; };
    // The merged file's name is taken by a folder.
    const QString bloqueio = QDir(pasta).filePath("JuntarRemessas_05032025_143009.txt");
    // A file cannot be opened for writing where a folder has its name. mkpath also creates the
    // remittance folder above it.
    ASSERT_TRUE(QDir().mkpath(bloqueio));

    const ResultadoJuntarRemessas falha = Juntar();

    ASSERT_EQ(falha.mensagens.size(), 1);
    // Only the start and the end are compared, because the cause in between is not fixed by the
    // test.
    EXPECT_TRUE(falha.mensagens[0].startsWith(kNaoGravada)) << falha.mensagens[0].toStdString();
    EXPECT_TRUE(falha.mensagens[0].endsWith(kNadaMarcado)) << falha.mensagens[0].toStdString();
    EXPECT_EQ(Emissor(), "R");
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM VendasArqTXTBoleto WHERE BAIXADO = 'N'"), 3);
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM CtrlFaturamento WHERE REMESSAGERADA IS NOT NULL "
                                  "OR NOSSONUMERO IS NOT NULL"),
              0);
    // The three single files were already written and stay here. The blocking folder also ends in
    // .txt but is not listed, because Txt returns files only.
    EXPECT_EQ(Txt(pasta), (QStringList{"10_1.txt", "10_2.txt", "30_1.txt"}));
    EXPECT_TRUE(Txt(Arquivo()).isEmpty());

    // Frees the name for the second run.
    ASSERT_TRUE(QDir(bloqueio).removeRecursively());
    const ResultadoJuntarRemessas r = Juntar();

    EXPECT_EQ(r.mensagens, QStringList{"Fim do processo!"});
    EXPECT_EQ(r.arquivoJuntado, QDir(Arquivo()).filePath("JuntarRemessas_05032025_143009.txt"));
    QStringList documentos;
    for (const QString& d : ConferirCnab400(Linhas(r.arquivoJuntado)))
        documentos << Documento(d);
    // Comparing the whole list also rules out duplicates from the leftover single files.
    EXPECT_EQ(documentos, (QStringList{"10/1", "10/2", "30/1"}));
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM VendasArqTXTBoleto WHERE BAIXADO = 'N'"), 0);
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM CtrlFaturamento WHERE REMESSAGERADA = 'S'"), 3);
    EXPECT_TRUE(Txt(pasta).isEmpty());
    // Three single files and the merged one.
    EXPECT_EQ(Txt(Arquivo()).size(), 4);
}

// Without a configuration the collection merge throws to its caller, but the emitter must already
// be restored by then. The write-off merge reports the same condition as a message.
TEST_F(JuntarRemessasTest, SemConfiguracaoDaEmpresaOErroDevolveOEmissor)
{
    Venda(10, {{"10/1", "00000101"}});
    Pendente("10/1", TextoRemessa400("10/1"));
    Exec(*vesk, "DELETE FROM ConfigBoletos");
    try {
        Juntar();
        // Reached only if Juntar did not throw; FAIL returns from the test and does not pass
        // through the catch below.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "Configuração de boleto não localizada para a empresa selecionada.");
    }
    EXPECT_EQ(Emissor(), "R");
    EXPECT_EQ(Baixado("10/1"), "N");
}

// With nothing pending the run must end before it looks at the emitter. Starting from P shows
// this: the operator is not asked, and the value is not turned into R.
TEST_F(JuntarRemessasTest, SemPendentesNaoTocaNoEmissor)
{
    Exec(*principal, "UPDATE SERVICOS SET EMISSORNFE = 'P'");
    bool perguntou = false;
    // The assignment both records the question and answers yes to it.
    ganchos.ConfirmarEmissorPausado = [&] { return perguntou = true; };
    const ResultadoJuntarRemessas r = Juntar();
    EXPECT_EQ(r.mensagens, QStringList{"Não existem remessas para serem juntadas!"});
    EXPECT_FALSE(perguntou);
    EXPECT_EQ(Emissor(), "P");
}

TEST_F(JuntarRemessasTest, EmissorJaPausadoPerguntaEOOperadorPodeCancelar)
{
    Venda(10, {{"10/1", "00000101"}});
    Pendente("10/1", TextoRemessa400("10/1"));
    Exec(*principal, "UPDATE SERVICOS SET EMISSORNFE = 'P'");
    int perguntas = 0;
    // The first question gives 1 > 1, a refusal; the second gives 2 > 1, a consent. One hook
    // therefore serves both runs.
    ganchos.ConfirmarEmissorPausado = [&] { return ++perguntas > 1; };

    const ResultadoJuntarRemessas cancelada = Juntar();
    EXPECT_FALSE(cancelada.executada);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(Emissor(), "P");
    EXPECT_EQ(Baixado("10/1"), "N");

    const ResultadoJuntarRemessas r = Juntar();
    EXPECT_EQ(perguntas, 2);
    EXPECT_TRUE(r.executada);
    // The emitter ends at R even though this run found it at P: once the operator agrees, the
    // pause is not kept.
    EXPECT_EQ(Emissor(), "R");
    EXPECT_EQ(Baixado("10/1"), "S");
}

// An empty text is marked without producing a file. A text whose name is taken goes to a second
// name that ends in the row's IDPK, and the file already there is archived with its content
// unchanged.
TEST_F(JuntarRemessasTest, TextoVazioMarcaENomeOcupadoNaoESobrescrito)
{
    Venda(10, {{"10/1", "00000101"}, {"10/2", "00000102"}});
    Pendente("10/1", TextoRemessa400("10/1"));
    Pendente("10/2", QByteArray());
    // A text already in the folder under the same name, not from the rows.
    QDir().mkpath(pasta);
    {
        // The enclosing block closes the file, so its content is on disk before the merge reads
        // the folder.
        QFile f(QDir(pasta).filePath("10_1.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TextoRemessa400("SEM BOLETO"));
    }
    const int id = Inteiro(*principal, "SELECT IDPK FROM VendasArqTXTBoleto WHERE NUMEROFAT = '10/1'");

    const ResultadoJuntarRemessas r = Juntar();

    EXPECT_EQ(Baixado("10/1"), "S");
    EXPECT_EQ(Baixado("10/2"), "S");
    // The stray 10_1.txt and the text of 10/1 under its second name; the empty text of 10/2 adds
    // none.
    EXPECT_EQ(r.arquivados, 2);
    const QStringList arquivados = Txt(Arquivo());
    EXPECT_TRUE(arquivados.contains("10_1.txt"));
    EXPECT_TRUE(arquivados.contains(QStringLiteral("10_1_%1.txt").arg(id)));
    EXPECT_EQ(Linhas(QDir(Arquivo()).filePath("10_1.txt")).at(1).mid(110, 10), "SEM BOLETO");
    // 10/1 and 10/2 come from the slips of sale 10. The stray document has no slip and adds no
    // title.
    EXPECT_EQ(r.titulos, 2);
}

TEST_F(JuntarRemessasTest, TextoQueNaoPodeSerGravadoFicaPendenteEEInformado)
{
    Venda(10, {{"10/1", "00000101"}, {"10/2", "00000102"}});
    Pendente("10/1", TextoRemessa400("10/1"));
    Pendente("10/2", TextoRemessa400("10/2"));
    // Both names of 10/2's text are taken by folders: it cannot be written.
    const int id = Inteiro(*principal, "SELECT IDPK FROM VendasArqTXTBoleto WHERE NUMEROFAT = '10/2'");
    // The plain name and the fallback with the IDPK are both blocked, since blocking just the
    // first would send the text to the second.
    QDir().mkpath(QDir(pasta).filePath("10_2.txt"));
    QDir().mkpath(QDir(pasta).filePath(QStringLiteral("10_2_%1.txt").arg(id)));

    const ResultadoJuntarRemessas r = Juntar();

    EXPECT_EQ(Baixado("10/1"), "S");
    // A text that could not be written stays pending for a later run, while the other one is
    // finished normally.
    EXPECT_EQ(Baixado("10/2"), "N");
    EXPECT_EQ(r.naoGravadas, QStringList{"10/2"});
    EXPECT_TRUE(r.mensagens.contains(
        QString::fromUtf8("Não foi possível gravar as remessas das parcelas 10/2; elas continuam pendentes.")));
    EXPECT_EQ(r.mensagens.last(), "Fim do processo!");
    EXPECT_EQ(r.titulos, 2);   // the sale's installments come from the slips, not from the texts
    EXPECT_EQ(Emissor(), "R");
}

TEST_F(JuntarRemessasTest, EmpresaCnab240AvisaQueNenhumTituloFoiLido)
{
    // Only one bank's configuration is deleted. Another must remain, or the run would throw as in
    // the test without any configuration.
    Exec(*vesk, "DELETE FROM ConfigBoletos WHERE NUMBANCO = '341-7'");
    Venda(10, {{"10/1", "00000101"}});
    // A CNAB 240 text: every record begins with the bank code.
    Pendente("10/1", WriteCp1252Lines({QString("00100000").leftJustified(240, u' '),
                                       QString("00100013").leftJustified(240, u' '),
                                       QString("00199999").leftJustified(240, u' ')}));

    const ResultadoJuntarRemessas r = Juntar();

    EXPECT_EQ(r.titulos, 0);
    EXPECT_TRUE(r.arquivoJuntado.isEmpty());
    EXPECT_EQ(r.mensagens, (QStringList{"Nenhum título foi lido das remessas e nenhum arquivo de remessa juntado foi "
                                        "gravado. Remessas arquivadas: 1.",
                                        "Fim do processo!"}));
    // No merged file is made, but the text still counts as handled: it is archived and marked, and
    // the message tells the operator that no title was read.
    EXPECT_EQ(Txt(Arquivo()), QStringList{"10_1.txt"});
    EXPECT_EQ(Baixado("10/1"), "S");
    EXPECT_EQ(Emissor(), "R");
}

// ---- Write-off merge ----

TEST_F(JuntarRemessasTest, DuasParcelasCanceladasViramUmaBaixaCadaEPedidoNovoFicaPendente)
{
    // The requests below are stored in reverse order, while the file is expected to list 30/1
    // before 30/2.
    Venda(30, {{"30/1", "00000301"}, {"30/2", "00000302"}});
    Exec(*principal, "UPDATE Vendas SET NUMEROCLI = 530 WHERE NUMEROVENDA = 30");
    PedidoBaixa(30, "30/2");
    PedidoBaixa(30, "30/1");
    PedidoBaixa(31, "999");   // no slip: no title, still marked
    bool inserido = false;
    // The flag limits the insertion to the first progress call; later calls would store the same
    // request again.
    ganchos.AoProgredir = [&](int, int) {
        if (!inserido) {
            inserido = true;
            // Another workstation stores a request during the run.
            auto outra = OpenFirebird("main.fdb");
            Exec(*outra, "INSERT INTO VendasArqTXTBaixaBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, BAIXADO) "
                         "VALUES (1, 40, '40/1', 'N')");
        }
    };

    const ResultadoJuntarRemessas r = JuntarBaixas();

    EXPECT_EQ(r.mensagens, QStringList{"Remessa de baixa gerada com sucesso!"});
    EXPECT_EQ(r.titulos, 2);
    EXPECT_EQ(Emissor(), "R");
    // Makes sure the request really arrived during the run, because the last check of this test
    // depends on it.
    ASSERT_TRUE(inserido);
    const QStringList detalhes = ConferirCnab400(Linhas(r.arquivoJuntado));
    ASSERT_EQ(detalhes.size(), 2);
    EXPECT_EQ(Documento(detalhes[0]), "30/1");
    EXPECT_EQ(Documento(detalhes[1]), "30/2");
    for (const QString& d : detalhes)
        EXPECT_EQ(Ocorrencia(d), "02");
    EXPECT_TRUE(QFileInfo(r.arquivoJuntado).fileName().startsWith("JuntarRemessasBaixaCob_"));
    // The merged file has to lie directly in the company's write-off archive. Both sides are made
    // absolute so that the form of the path does not matter.
    EXPECT_EQ(QFileInfo(r.arquivoJuntado).absolutePath(), QFileInfo(ArquivoBaixa()).absoluteFilePath());
    EXPECT_TRUE(Txt(pasta).isEmpty());
    // Both installments were requested, so their slips are deleted, and their stored collection
    // texts with them.
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM CtrlBoleto WHERE NUMEROVENDA = 30"), 0);
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM VendasArqTXTBoleto WHERE NUMEROVENDA = 30"), 0);
    // 30/1, 30/2 and 999 are closed with a sending date. The request stored meanwhile is not among
    // them: only requests read by this run may be marked.
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM VendasArqTXTBaixaBoleto WHERE BAIXADO = 'S' "
                                  "AND DATAENVIO IS NOT NULL"),
              3);
    EXPECT_EQ(Texto(*principal, "SELECT BAIXADO FROM VendasArqTXTBaixaBoleto WHERE NUMEROFAT = '40/1'"), "N");
}

// A paid installment never becomes a write-off title nor loses its row, as
// the request's own row or as another installment of the sale; a request
// whose slip is paid is closed with the run.
TEST_F(JuntarRemessasTest, CorrigidoParcelaPagaNaoViraBaixaNemEExcluida)
{
    // 32/1 is requested and open, 32/2 is paid, and 32/3 is open but not requested. The only
    // request of sale 33 points to a paid slip.
    Venda(32, {{"32/1", "00000321"}, {"32/2", "00000322"}, {"32/3", "00000323"}});
    Venda(33, {{"33/1", "00000331"}});
    Exec(*principal, "UPDATE Vendas SET NUMEROCLI = 530 WHERE NUMEROVENDA IN (32, 33)");
    Exec(*principal, "UPDATE CtrlBoleto SET PAGO = 'S', VALORPAGTO = 123.45 WHERE NUMEROFAT IN ('32/2', '33/1')");
    PedidoBaixa(32, "32/1");
    PedidoBaixa(33, "33/1");

    const ResultadoJuntarRemessas r = JuntarBaixas();

    EXPECT_EQ(r.mensagens, QStringList{"Remessa de baixa gerada com sucesso!"});
    const QStringList detalhes = ConferirCnab400(Linhas(r.arquivoJuntado));
    ASSERT_EQ(detalhes.size(), 2);
    EXPECT_EQ(Documento(detalhes[0]), "32/1");
    // 32/3 had no request of its own; it enters as another open installment of sale 32.
    EXPECT_EQ(Documento(detalhes[1]), "32/3");
    // Only 32/1 is deleted. 32/3 went into the file but keeps its slip because nobody requested
    // it, and the two paid ones stay. The inner ORDER BY gives the list a fixed order.
    EXPECT_EQ(Texto(*principal, "SELECT LIST(NUMEROFAT, ',') FROM (SELECT NUMEROFAT FROM CtrlBoleto ORDER BY IDPK)"),
              "32/2,32/3,33/1");
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM VendasArqTXTBaixaBoleto WHERE BAIXADO = 'N'"), 0);
}

TEST_F(JuntarRemessasTest, BaixaNaoListaNemApagaOBoletoOnline)
{
    Venda(30, {{"30/1", "00000301"}, {"30/2", "00000302"}, {"30/3", "00000303"}});
    Exec(*principal, "UPDATE CtrlBoleto SET TIPOEMISSAO = 'APIWS' WHERE NUMEROFAT = '30/2'");
    PedidoBaixa(30, "30/1");
    // This request names an online slip. It is closed with the run, but gives no title and deletes
    // nothing.
    PedidoBaixa(30, "30/2");

    const ResultadoJuntarRemessas r = JuntarBaixas();

    EXPECT_EQ(r.mensagens, QStringList{"Remessa de baixa gerada com sucesso!"});
    EXPECT_EQ(r.titulos, 2);
    const QStringList detalhes = ConferirCnab400(Linhas(r.arquivoJuntado));
    ASSERT_EQ(detalhes.size(), 2);
    EXPECT_EQ(Documento(detalhes[0]), "30/1");
    EXPECT_EQ(Documento(detalhes[1]), "30/3");
    // The online slip and its stored text stay; the CNAB one asked for went.
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM CtrlBoleto WHERE NUMEROFAT = '30/2' AND TIPOEMISSAO = 'APIWS'"),
              1);
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM VendasArqTXTBoleto WHERE NUMEROFAT = '30/2'"), 1);
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM CtrlBoleto WHERE NUMEROFAT = '30/1'"), 0);
    // Listed in the file as part of the sale, yet kept, because deletion follows the requests and
    // not the titles.
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM CtrlBoleto WHERE NUMEROFAT = '30/3'"), 1);
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM VendasArqTXTBaixaBoleto WHERE BAIXADO = 'S'"), 2);
}

// A request without a slip is marked only when the run has some other title to send. Here it is
// the only one, so it stays pending and no file is left in the archive.
TEST_F(JuntarRemessasTest, BaixaSemTituloValidoNaoMudaNada)
{
    PedidoBaixa(31, "999");
    const ResultadoJuntarRemessas r = JuntarBaixas();
    EXPECT_EQ(r.mensagens, QStringList{"Nenhum título válido foi encontrado para gerar a remessa de baixa."});
    EXPECT_EQ(Texto(*principal, "SELECT BAIXADO FROM VendasArqTXTBaixaBoleto"), "N");
    EXPECT_EQ(Emissor(), "R");
    EXPECT_TRUE(Txt(ArquivoBaixa()).isEmpty());
}

TEST_F(JuntarRemessasTest, BaixaSemPendentesESemConfiguracao)
{
    EXPECT_EQ(JuntarBaixas().mensagens, QStringList{"Não existem remessas de baixa para serem juntadas!"});
    Venda(30, {{"30/1", "00000301"}});
    PedidoBaixa(30, "30/1");
    Exec(*vesk, "DELETE FROM ConfigBoletos");
    // The missing configuration comes back as a message here, so no exception has to be caught as
    // in the collection merge.
    EXPECT_EQ(JuntarBaixas().mensagens,
              QStringList{"Configuração de boleto não localizada para a empresa selecionada."});
    EXPECT_EQ(Emissor(), "R");
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM CtrlBoleto"), 1);
}

// The hook throws after the file is written. The exception leaves the run, but slips and requests
// must be as before and the shared title list empty, so that the operator can simply run it again.
TEST_F(JuntarRemessasTest, FalhaDepoisDaPrimeiraExclusaoNaoDeixaNadaPelaMetade)
{
    Venda(30, {{"30/1", "00000301"}, {"30/2", "00000302"}});
    PedidoBaixa(30, "30/1");
    PedidoBaixa(30, "30/2");
    ganchos.AposGravar = [](const QString&) { throw Exception("falha simulada"); };

    EXPECT_THROW(JuntarBaixas(), Exception);

    EXPECT_EQ(Emissor(), "R");
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM CtrlBoleto WHERE NUMEROVENDA = 30"), 2);
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM VendasArqTXTBaixaBoleto WHERE BAIXADO = 'N'"), 2);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

// ---- Screens ----

class JuntarRemessasTelaTest : public JuntarRemessasTest {
protected:
    // The base creates the databases and the Qt application first. The data modules open those
    // same two files, so what a screen changes can be checked through the fixture's own
    // connections.
    void SetUp() override
    {
        JuntarRemessasTest::SetUp();
        cobranca::RegistrarTelasRemessas();
        painel = std::make_unique<QWidget>();
        modulos_ = std::make_unique<ModulosDeDadosTeste>(TempPath("main.fdb"), TempPath("vesk.fdb"));
    }
    void TearDown() override
    {
        // The QPointer becomes null if the menu has already been destroyed, and deleting null does
        // nothing. Screens go before the data modules, and the databases last.
        delete menu.data();
        painel.reset();
        // The user's modules are global; left filled, they would grant access in the next test.
        shell::ModulosUsuario.clear();
        modulos_.reset();
        JuntarRemessasTest::TearDown();
    }
    // Records the messages shown by the screens, so a test can read the last one or check that
    // there was none.
    test::ScriptedMessages mensagens;
    std::unique_ptr<QWidget> painel;   // the work area, made once the application exists
    QPointer<QWidget> menu;
    std::unique_ptr<ModulosDeDadosTeste> modulos_;
};

TEST_F(JuntarRemessasTelaTest, MenuAbreABaixaParaTodosEACobrancaSoComOModulo)
{
    // The form is created by its registered name, which works only after RegistrarTelasRemessas
    // has run in SetUp.
    menu = telas::Criar("TMenuJuntarRemessaForm1", painel.get());
    auto* m = qobject_cast<cobranca::TMenuJuntarRemessaForm1*>(menu.data());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->windowTitle(), "Menu Remessas");
    ASSERT_EQ(m->Opcoes.size(), 2);
    EXPECT_EQ(m->Opcoes[0]->text(), "Remessas de Cobrança");
    EXPECT_EQ(m->Opcoes[1]->text(), "Remessas de Baixa de Cobrança");

    m->Opcoes[0]->setChecked(true);
    m->SpeedButton1Click();
    EXPECT_EQ(mensagens.last(), "Acesso negado!");
    // Refusing access must also mean that the form was never created.
    EXPECT_TRUE(cobranca::JuntarRemessasForm1.isNull());

    m->Opcoes[1]->setChecked(true);
    m->SpeedButton1Click();
    ASSERT_FALSE(cobranca::JuntarRemessasBaixaCobForm1.isNull());
    // The menu is disabled while the form it opened exists, and is enabled again when that form is
    // destroyed.
    EXPECT_FALSE(m->isEnabled());
    delete cobranca::JuntarRemessasBaixaCobForm1.data();
    EXPECT_TRUE(m->isEnabled());

    // The collection merge needs this module in the user's list; the write-off merge above opened
    // without it.
    shell::ModulosUsuario = {"Juntar Remessas"};
    m->Opcoes[0]->setChecked(true);
    m->SpeedButton1Click();
    ASSERT_FALSE(cobranca::JuntarRemessasForm1.isNull());
    // The form is placed below the menu, 25 pixels under its height and 15 from the left.
    EXPECT_EQ(cobranca::JuntarRemessasForm1->geometry().topLeft(), QPoint(15, m->height() + 25));
    delete cobranca::JuntarRemessasForm1.data();
}

TEST_F(JuntarRemessasTelaTest, BotaoDoPainelAbreOMenuQueSeguraOsBotoesAteFechar)
{
    shell::ModulosUsuario = {"Juntar Remessas"};
    shell::TPainelCtrlTovaldineForm1 p;
    p.Abrir(p.btJuntarRemessas);
    auto* m = qobject_cast<cobranca::TMenuJuntarRemessaForm1*>(cobranca::MenuJuntarRemessaForm1.data());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->parentWidget(), p.Panel1);
    // The menu holds the panel's buttons disabled for as long as it exists, even while a form
    // opened from it is closed.
    EXPECT_FALSE(p.btBaixaRemessas->isEnabled());

    m->Opcoes[1]->setChecked(true);
    m->SpeedButton1Click();
    QWidget* baixa = cobranca::JuntarRemessasBaixaCobForm1.data();
    ASSERT_NE(baixa, nullptr);
    EXPECT_EQ(baixa->parentWidget(), p.Panel1);
    baixa->close();
    // Closing only schedules the deletion and no event loop runs here, so the deferred deletes are
    // delivered by hand. Without this the menu would still be disabled at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m->isEnabled());

    m->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cobranca::MenuJuntarRemessaForm1.isNull());
    EXPECT_TRUE(p.btBaixaRemessas->isEnabled());
}

TEST_F(JuntarRemessasTelaTest, TelaJuntaAEmpresaEscolhida)
{
    Venda(10, {{"10/1", "00000101"}});
    Pendente("10/1", TextoRemessa400("10/1"));
    auto* t = qobject_cast<cobranca::TJuntarRemessasForm1*>(telas::Criar("TJuntarRemessasForm1", painel.get()));
    ASSERT_NE(t, nullptr);
    // A child widget becomes visible only when its parent is shown as well.
    painel->show();
    t->show();
    EXPECT_EQ(t->ComboBox1->count(), 2);
    EXPECT_EQ(t->ComboBox1->itemText(0), "1-TOVALDINE ALIMENTOS LTDA");
    t->SpeedButton1Click();   // no company: nothing happens
    EXPECT_TRUE(mensagens.shown.empty());
    t->ComboBox1->setCurrentIndex(0);
    t->SpeedButton1Click();
    EXPECT_EQ(mensagens.last(), "Fim do processo!");
    // The selection is cleared after the run, so a second click would find no company and do
    // nothing.
    EXPECT_EQ(t->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(Baixado("10/1"), "S");
    EXPECT_EQ(Emissor(), "R");
    delete t;
}

} // namespace
} // namespace orlavo::teste_cobranca
