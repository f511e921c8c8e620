// The contacts import: the CSV fields, the code at the start of a name, the
// batch with its statuses and counts, the processing with the queue repair,
// and both rollbacks.
#include "collection/messaging/ImportacaoContatosDigisac.h"
#include "db/Query.h"
#include "support/DbFixture.h"

#include <QCoreApplication>
#include <QFile>
#include "shell/ImpressaoQString.h"
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::mensagens;
using namespace orlavo::test;

namespace {

// Blanks around a field are cut, a comma at the end opens one more empty field, quoted commas stay
// inside the field and a doubled quote becomes one. An empty line gives one empty field, not an
// empty list.
TEST(ContatosCsv, CamposEntreAspasEVirgulas)
{
    struct Caso { QString linha; QStringList campos; };
    const Caso casos[] = {
        {"a,b,c", {"a", "b", "c"}},
        {" a , b ,", {"a", "b", ""}},
        {"\"123 - Padaria, Centro\",55,x", {"123 - Padaria, Centro", "55", "x"}},
        {"\"Diz \"\"oi\"\"\",2", {"Diz \"oi\"", "2"}},
        {"", {""}},
    };
    for (const Caso& c : casos) EXPECT_EQ(SepararCamposCsv(c.linha), c.campos) << c.linha.toStdString();
}

// Separators behind the digits go too: " 45.: - X " gives 45 and "X". Eleven nines do not fit an
// int, so the code falls to 0, the same as no code, yet the digits still leave the name.
TEST(ContatosCsv, CodigoNoInicioDoNome)
{
    struct Caso { QString nome; int codigo; QString resto; };
    const Caso casos[] = {
        {"123 - PADARIA", 123, "PADARIA"}, {"123PADARIA", 123, "PADARIA"}, {" 45.: - X ", 45, "X"},
        {"PADARIA 123", 0, "PADARIA 123"}, {"99999999999 GRANDE", 0, "GRANDE"}, {"", 0, ""},
    };
    for (const Caso& c : casos) {
        const CodigoNome r = ExtrairCodigoNome(c.nome);
        EXPECT_EQ(r.codigo, c.codigo) << c.nome.toStdString();
        EXPECT_EQ(r.nome, c.resto) << c.nome.toStdString();
    }
    // Date and time down to the millisecond, each part padded with zeros: 2026, 03, 02, 09, 05, 07
    // and 042 make 17 digits.
    EXPECT_EQ(IdentificadorLote(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7, 42))), "20260302090507042");
}

class ImportacaoContatosTeste : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        int argc = 0;
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc, nullptr);
        conn = NewFirebird({"main.sql", "main_records.sql", "main_messaging.sql"});
        if (!conn->TableExists("CtrlBoleto"))
            conn->ExecuteDirect("CREATE TABLE CtrlBoleto (NUMEROVENDA INTEGER, NUMEROFAT VARCHAR(24), "
                                "NOSSONUMERO VARCHAR(24), PAGO VARCHAR(1))");
        if (!conn->TableExists("RetornoRemessa"))
            conn->ExecuteDirect("CREATE TABLE RetornoRemessa (NUMEROVENDA INTEGER, NOSSONUMERO VARCHAR(24), DATAPAGTO DATE)");
    }

    // Every call overwrites the same contatos.csv, so a test must import one file before it makes
    // the next.
    QString arquivo(const QStringList& linhas)
    {
        const QString caminho = TempPath("contatos.csv");
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write((linhas.join("\r\n") + "\r\n").toUtf8());
        return caminho;
    }
    void executar(const QString& sql)
    {
        db::Query q(conn.get());
        q.SQL().SetText(sql);
        q.ExecSQL();
    }
    // Joins the trimmed fields of each row with '|', so whole tables compare as string lists. A
    // column with no value comes out empty, as in "3|SEM_WHATSAPP|||".
    QStringList linhas(const QString& sql)
    {
        db::Query q(conn.get());
        q.SQL().SetText(sql);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList campos;
            for (int i = 0; i < q.FieldCount(); ++i) campos << q.Fields(i).AsString().trimmed();
            out << campos.join('|');
        }
        return out;
    }

    const QString cabecalho = "Nome,DDI,Telefone,Departamento,Atendente,Tags,Criado em";
    std::unique_ptr<QCoreApplication> app_;
    std::unique_ptr<db::Connection> conn;
};

TEST_F(ImportacaoContatosTeste, ImportaEProcessaReparandoAFila)
{
    executar("INSERT INTO CadClientes (CODCLIENTE, NOME, WHATSAPP) VALUES (123, 'PADARIA CENTRO LTDA', '5511900000000')");
    executar("INSERT INTO CadClientes (CODCLIENTE, NOME, WHATSAPP) VALUES (124, 'MERCADO', '5511911111111')");
    executar("INSERT INTO CtrlBoleto VALUES (10, '10/1', '000001', 'N')");
    executar("INSERT INTO CtrlBoleto VALUES (11, '11/1', '000002', 'S')");
    // One queue row for each outcome: 1 matches an unpaid title and is reactivated; 2 matches
    // NOSSONUMERO once its blanks are cut, is paid and is removed; 3 has no title and is reported;
    // 4 is not SEM_WHATSAPP and stays, though no title 10/2 exists.
    for (const char* linha : {"(1, 123, 10, '10/1', 'SEM_WHATSAPP')", "(2, 123, 11, ' 000002 ', 'SEM_WHATSAPP')",
                              "(3, 123, 12, '12/1', 'SEM_WHATSAPP')", "(4, 123, 10, '10/2', 'PENDENTE')"})
        executar(QStringLiteral("INSERT INTO WHATSAPPFILACOB (ID, CODCLIENTE, NUMEROVENDA, NUMEROTITULO, STATUS) VALUES %1")
                     .arg(linha));

    const QString csv = arquivo({cabecalho,
                                 "\"123 - Padaria, Centro\",+55,(11) 98765-4321,Vendas,Maria,vip,2026-01-01",
                                 "\"123 - Padaria, Centro\",+55,(11) 98765-4321,Vendas,Maria,vip,2026-01-01",
                                 "Sem codigo,55,11987654321,,,,x",
                                 "124 X,55,987654321,,,,x",
                                 "125 Y,55",
                                 "126 - Z,55,21 99999-0000,,,,"});
    QString lote;
    ASSERT_TRUE(TImportarContatosDigisac(*conn).ImportarArquivo(csv, 3, lote));
    EXPECT_EQ(lote.size(), 17);
    // Of the 6 lines after the header, 2 are accepted, 1 has too few columns, 1 no code and 1 a
    // short phone. The sixth is the repeated line, which enters QTDEREGISTROS and no other count.
    EXPECT_EQ(linhas("SELECT QTDEREGISTROS, QTDEIMPORTADOS, QTDEERRO, QTDESEMCLIENTE, QTDESEMTELEFONE, STATUS, OBS, "
                     "NOMEARQUIVO FROM CADCLIENTESIMPLOTE"),
              QStringList{"6|2|1|1|1|FINALIZADO|Importação concluída com sucesso.|contatos.csv"});
    EXPECT_EQ(linhas("SELECT LINHAARQUIVO, CODCLIENTEEXTRAIDO, NOMETRATADO, TELEFONEFORMATADO, NUMEROLINHA, "
                     "STATUSIMPORTACAO FROM CADCLIENTESIMPWHASTAPP ORDER BY LINHAARQUIVO"),
              (QStringList{"2|123|Padaria, Centro|5511987654321|3|PENDENTE", "4||Sem codigo|5511987654321|3|CODIGO_INVALIDO",
                           "5|124|X|55987654321|3|TELEFONE_INVALIDO", "6||||3|ERRO", "7|126|Z|5521999990000|3|PENDENTE"}));

    const ResultadoProcessamento r = TProcessarImportacaoContatosDigisac(*conn).ProcessarLote(lote);
    EXPECT_EQ(r.importados, 1);
    EXPECT_EQ(r.reativados, 1);
    EXPECT_EQ(r.removidos, 1);
    // The entry is the sale, a slash and the title: 12 and "12/1".
    EXPECT_EQ(r.naoEncontrados, QStringList{"12/12/1"});
    EXPECT_EQ(linhas("SELECT CODCLIENTE, WHATSAPP FROM CadClientes ORDER BY CODCLIENTE"),
              (QStringList{"123|5511987654321", "124|5511911111111"}));
    EXPECT_EQ(linhas("SELECT ID, STATUS, WHATSAPP, NUMEROLINHA, OBS FROM WHATSAPPFILACOB ORDER BY ID"),
              (QStringList{"1|PENDENTE|5511987654321|1|Registro reativado após importação de contato Digisac.",
                           "3|SEM_WHATSAPP|||", "4|PENDENTE|||"}));
    // Processing also settles rows the import had refused: CODIGO_INVALIDO becomes
    // CLIENTE_NAO_ENCONTRADO and TELEFONE_INVALIDO becomes SEM_TELEFONE, while ERRO stays.
    EXPECT_EQ(linhas("SELECT LINHAARQUIVO, STATUSIMPORTACAO, CODCLIENTEENCONTRADO, NOMECLIENTEENCONTRADO, OBS "
                     "FROM CADCLIENTESIMPWHASTAPP ORDER BY LINHAARQUIVO"),
              (QStringList{"2|IMPORTADO|123|PADARIA CENTRO LTDA|Telefone e fila de cobrança ajustados com sucesso.",
                           "4|CLIENTE_NAO_ENCONTRADO|||Código do cliente não informado na importação.",
                           "5|SEM_TELEFONE|||Telefone não informado ou inválido.",
                           "6|ERRO|||Linha com quantidade de colunas inválida.",
                           "7|CLIENTE_NAO_ENCONTRADO|||Cliente não localizado na tabela CADCLIENTES."}));
}

// A file with just the header, a 0 as the line number and a missing file are each refused before
// the batch row is written. The second file is otherwise good, so the 0 alone causes its refusal.
TEST_F(ImportacaoContatosTeste, ArgumentosRuinsNaoGravamNada)
{
    QString lote;
    EXPECT_THROW(TImportarContatosDigisac(*conn).ImportarArquivo(arquivo({cabecalho}), 1, lote), std::runtime_error);
    EXPECT_THROW(TImportarContatosDigisac(*conn).ImportarArquivo(arquivo({cabecalho, "1 A,55,11987654321,,,,"}), 0, lote),
                 std::runtime_error);
    EXPECT_THROW(TImportarContatosDigisac(*conn).ImportarArquivo(TempPath("none.csv"), 1, lote), std::runtime_error);
    EXPECT_TRUE(linhas("SELECT LOTE FROM CADCLIENTESIMPLOTE").isEmpty());
}

TEST_F(ImportacaoContatosTeste, FalhaNaImportacaoDesfazAsLinhasEMarcaOLote)
{
    const QString longo = "3 " + QString(400, 'N');
    QString lote;
    // The third row fails on its 400-letter name. The rows are undone but the batch row survives
    // with the counts reached by then, so it says 2 imported while the table holds none.
    EXPECT_ANY_THROW(TImportarContatosDigisac(*conn).ImportarArquivo(
        arquivo({cabecalho, "1 A,55,11987654321,,,,", "2 B,55,11987654322,,,,", longo + ",55,11987654323,,,,"}), 1, lote));
    EXPECT_TRUE(linhas("SELECT ID FROM CADCLIENTESIMPWHASTAPP").isEmpty());
    const QStringList l = linhas("SELECT QTDEREGISTROS, QTDEIMPORTADOS, QTDEERRO, STATUS FROM CADCLIENTESIMPLOTE");
    EXPECT_EQ(l, QStringList{"3|2|1|ERRO"});
}

TEST_F(ImportacaoContatosTeste, FalhaNoProcessamentoDesfazTudoEMarcaOLote)
{
    executar("INSERT INTO CadClientes (CODCLIENTE, NOME, WHATSAPP) VALUES (1, 'A', '5511900000000')");
    QString lote;
    ASSERT_TRUE(TImportarContatosDigisac(*conn).ImportarArquivo(arquivo({cabecalho, "1 A,55,11987654321,,,,"}), 1, lote));
    // The queue cannot be read: the customer's new number goes back too.
    executar("DROP TABLE WHATSAPPFILACOB");
    // FAIL returns from the test instead of throwing, so the catch cannot swallow it and the
    // checks below run only after a real exception. They find the customer and the row at their
    // old values, while the ERRO on the batch outlives the rollback.
    try {
        TProcessarImportacaoContatosDigisac(*conn).ProcessarLote(lote);
        FAIL() << "processing should fail";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Erro ao processar lote: "));
    }
    EXPECT_EQ(linhas("SELECT WHATSAPP FROM CadClientes"), QStringList{"5511900000000"});
    EXPECT_EQ(linhas("SELECT STATUSIMPORTACAO FROM CADCLIENTESIMPWHASTAPP"), QStringList{"PENDENTE"});
    EXPECT_EQ(linhas("SELECT STATUS FROM CADCLIENTESIMPLOTE"), QStringList{"ERRO"});
}

} // namespace
