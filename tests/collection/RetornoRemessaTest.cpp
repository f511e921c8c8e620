// The unified returns list (one line per sale from the returns and the
// slips), its totals, colours and find, and the re-issue of marked sales:
// one CNAB slip written off by a write-off remittance, one online slip
// written off at the fake Itaú API, and the final transaction.
#include "ContaOnlineItau.h"
#include "collection/RetornoRemessa.h"
#include "collection/gateway/BaixaBoletoAPIWS.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "slips/banks/DARoBancoItau.h"
#include "slips/model/DARoBoleto.h"
#include "slips/webservice/ItauServidorFalso.h"
#include "support/DbFixture.h"
#include "support/ScriptedMessages.h"

// Lets googletest print a QString as text in failure messages. The overload is found through the
// argument's namespace, so it has to stand in Qt's.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace orlavo;
using namespace orlavo::cobranca;
using namespace orlavo::test;

namespace {

// Sets up the main, shared and local databases, a fake bank that gives queued answers, and the
// list under test. BancoItauFalso is a protected base, so *this can be passed as the fake bank
// only from within the fixture.
class RetornoUnificado : public DbFixture, protected BancoItauFalso {
protected:
    // The order of these members matters: they are destroyed from last to first, so tela goes
    // before the slip component and the connections it was built on.
    std::unique_ptr<db::Connection> principal, vesk, local;
    std::unique_ptr<TDARoBoleto> boleto;
    std::unique_ptr<TRetornoRemessa> tela;
    ScriptedMessages msgs;

    void SetUp() override
    {
        DbFixture::SetUp();
        LigarBancoFalso(dir_.path());
        RegistrarItau();
        principal = NewFirebird({"main.sql", "main_records.sql", "main_collection.sql", "main_slip_reissue.sql"},
                                "main.fdb");
        vesk = NewFirebird({"vesk.sql", "vesk_records.sql", "vesk_collection.sql", "vesk_online_config.sql"}, "vesk.fdb");
        local = NewSqlite();
        // The working table of the list, with one row for each listed sale. NewSqlite supplies the
        // connection and the table is created here, before the first Listar. The user's edits,
        // such as the mark in RecriarBoleto, are made on these rows.
        local->ExecuteDirect(
            "CREATE TABLE Pagamentos (CodEmpresa INTEGER, NumeroVenda INTEGER, NumeroCli FLOAT, Nome CHAR(54), "
            "NumeroNF INTEGER, NumeroFat CHAR(24), VencimentoFat DATE, ValorFat FLOAT, DataPagto DATE, "
            "ValorPagto FLOAT, Pago CHAR(1), Vendedor CHAR(54), DataSaida DATE, TipoEmissao CHAR(8), "
            "NossoNumero CHAR(24), Rejeitado CHAR(1), Motivo CHAR(200), RecriarBoleto Char(1))");
        Exec(*vesk, "INSERT INTO CADEMPRESAS (CODEMPRESA, RAZAOSOCIAL, CNPJ, ENDERECO, NUMERO, BAIRRO, MUNICIPIO, UF, "
                    "CEP) VALUES (1, 'TOVALDINE ALIMENTOS LTDA', '11.222.333/0001-81', 'RUA DAS PADARIAS', '100', "
                    "'CENTRO', 'SAO PAULO', 'SP', '01001000')");
        // A second company with only a name and a CNPJ. Its bank configuration is added by the one
        // test that needs it.
        Exec(*vesk, "INSERT INTO CADEMPRESAS (CODEMPRESA, RAZAOSOCIAL, CNPJ) VALUES (2, 'PANIFICADORA IRMA LTDA', "
                    "'98.765.432/0001-10')");
        ContaOnlineItau(*vesk, *this, TempPath(QStringLiteral("cliente.pfx")));
        boleto = std::make_unique<TDARoBoleto>();
        tela = std::make_unique<TRetornoRemessa>(*principal, *vesk, *local, *boleto);
        // Replaces the gateway's wait with an empty function, so write-offs run without pausing.
        // The setting is static and would carry over to later tests, which is why TearDown resets
        // it.
        gateway::TBaixaBoletoAPIWS::DefinirEspera([](int) {});
    }

    void TearDown() override
    {
        gateway::TBaixaBoletoAPIWS::DefinirEspera({});
        DesligarBancoFalso();
    }

    static void Exec(db::Connection& c, const QString& sql, const std::vector<db::Value>& v = {})
    {
        db::ExecutarSql(c, sql, v);
    }
    // Returns the first column of the first row, or a default value when no row matches. Values
    // are bound by position, so v[0] fills :Par0, v[1] fills :Par1, and so on.
    static db::Value Valor(db::Connection& c, const QString& sql, const std::vector<db::Value>& v = {})
    {
        db::Query q(&c);
        q.SQL().Add(sql);
        for (size_t i = 0; i < v.size(); ++i)
            q.Params(int(i)).SetValue(v[i]);
        q.Open();
        return q.IsEmpty() ? db::Value() : q.Fields(0).AsValue();
    }
    int Inteiro(const QString& sql) { return int(Valor(*principal, sql).toInt64()); }
    // Trimmed because Firebird fills CHAR columns with blanks up to their length, which would
    // break the comparisons.
    QString Texto(const QString& sql) { return Valor(*principal, sql).toString().trimmed(); }

    // The shipping date is fixed at 1 March 2025 and is read back from the list in the first test.
    void Venda(int venda, int cliente, const QString& situacao = QStringLiteral("PDF"))
    {
        Exec(*principal, "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, SITUACAO, DATASAIDA) VALUES (:Par0, :Par1, "
                         "'MERCADO BOA VISTA LTDA', :Par2, :Par3)",
             {venda, cliente, situacao, QDate(2025, 3, 1)});
    }
    // Adds a slip of company 1 with JUNTADO set to 'S'; tests that need another company or mark
    // update the row afterwards. A null tipo or nosso is stored as NULL, while an empty string
    // would be stored as such. The first test relies on this: a slip with a NULL type is listed as
    // "CNAB".
    void Boleto(int venda, const QString& fat, const QDate& venc, const char* valor, const QString& pago = "N",
                const QString& tipo = QString(), const QString& nosso = QString())
    {
        Exec(*principal, "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, VALORFAT, PAGO, "
                         "JUNTADO, TIPOEMISSAO, NOSSONUMERO) VALUES (:Par0, 1, :Par1, :Par2, :Par3, :Par4, 'S', :Par5, "
                         ":Par6)",
             {venda, fat, venc, Currency::parseOr0(valor), pago, tipo.isNull() ? db::Value() : db::Value(tipo),
              nosso.isNull() ? db::Value() : db::Value(nosso)});
    }
    // Marks the sale for re-issue the way the grid does, through Editar and in lower case. It
    // works on the lines already listed, so Listar has to run first.
    void Marcar(int venda)
    {
        for (const LinhaPagamento& l : tela->Linhas())
            if (l.numeroVenda == venda)
                ASSERT_EQ(tela->Editar(l.linha, "RecriarBoleto", "s"), QString());
    }
};

// March 2025 holds the due date of every slip inserted below, so a sale absent from the list was
// left out for another reason.
const QDate kDe(2025, 3, 1), kAte(2025, 3, 31);

} // namespace

TEST_F(RetornoUnificado, OneLinePerSaleFromBothSourcesWithoutCancelledSales)
{
    // The three slips are inserted out of order on purpose. The sale's line must show 4001/1, due
    // on 10 March for 10,00, although 4001/2 was inserted first.
    Venda(4001, 4501);
    Boleto(4001, "4001/2", QDate(2025, 3, 20), "20,00");
    Boleto(4001, "4001/1", QDate(2025, 3, 10), "10,00");
    Boleto(4001, "4001/3", QDate(2025, 3, 30), "30,00");
    Venda(4002, 4502);
    Boleto(4002, "4002/1", QDate(2025, 3, 5), "50,00", "S");
    // This sale is in both sources and must still give one line. The payment date of 6 March can
    // only come from this row, because the slip above was inserted without one.
    Exec(*principal, "INSERT INTO RetornoRemessa (NUMEROVENDA, CODEMPRESA, NUMEROCLI, NOSSONUMERO, VENCIMENTOFAT, "
                     "DATAPAGTO, VALORFAT) VALUES (4002, 1, 4502, 4002, '2025-03-05', '2025-03-06', 50)");
    // Due within the range but with situation PDC, so it must not be listed.
    Venda(4003, 4503, "PDC");
    Boleto(4003, "4003/1", QDate(2025, 3, 6), "70,00");
    Exec(*principal, "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR) VALUES (4001, 'JOAO')");
    Exec(*principal, "INSERT INTO RetornoBancario (CODEMPRESA, NUMERODOCUMENTO, CODIGOOCORRENCIA, DESCRICAOMOTIVO) "
                     "VALUES (1, '4001/1', '03', 'CEP INVALIDO')");

    EXPECT_EQ(tela->Listar("1-TOVALDINE ALIMENTOS LTDA", kDe, kAte, FiltroPagamentos::Todos), QString());
    const std::vector<LinhaPagamento> l = tela->Linhas();
    ASSERT_EQ(l.size(), 2u);
    // 4002 comes before 4001 despite its higher number: it is due on 5 March, the other on 10
    // March.
    EXPECT_EQ(l[0].numeroVenda, 4002);
    EXPECT_EQ(l[0].pago, "S");
    EXPECT_EQ(l[0].dataPagto, QDate(2025, 3, 6));
    EXPECT_EQ(l[1].numeroVenda, 4001);
    EXPECT_EQ(l[1].numeroFat, "4001/1");
    EXPECT_EQ(l[1].valorFat, Currency::parseOr0("10,00"));
    // The slip was stored with a NULL issue type, which the list shows as CNAB.
    EXPECT_EQ(l[1].tipoEmissao, "CNAB");
    EXPECT_EQ(l[1].vendedor, "JOAO");
    EXPECT_EQ(l[1].dataSaida, QDate(2025, 3, 1));
    EXPECT_EQ(l[1].rejeitado, "S");
    EXPECT_EQ(l[1].recriarBoleto, "N");
    EXPECT_EQ(TRetornoRemessa::MensagemRejeicao(l[1]), "Boleto Rejeitado pelo Banco!\r\r\rCEP INVALIDO");
    // Only the slip shown for each sale is added up: 10,00 for sale 4001, not the 60,00 of its
    // three slips.
    EXPECT_EQ(tela->Totais(FiltroPagamentos::Todos),
              "Quantidade de Clientes: 2 | Faturas Pagas = R$ 50,00 | Faturas Não Pagas = R$ 10,00    ");

    // The find keeps the customer's lines only, and the totals follow what is left: the 50,00 of
    // customer 4502 drop out.
    EXPECT_TRUE(tela->Localizar(4501));
    EXPECT_EQ(tela->Linhas().size(), 1u);
    EXPECT_EQ(tela->Totais(FiltroPagamentos::Todos),
              "Quantidade de Clientes: 1 | Faturas Pagas = R$ 0,00 | Faturas Não Pagas = R$ 10,00    ");
    // A find without a match returns false and keeps the earlier result, so one line remains until
    // ListaCompleta brings back both.
    EXPECT_FALSE(tela->Localizar(9999));
    EXPECT_EQ(tela->Linhas().size(), 1u);
    tela->ListaCompleta();
    EXPECT_EQ(tela->Linhas().size(), 2u);

    // With a paid-only or unpaid-only filter, the total of the other group is left out of the text
    // instead of being shown as zero.
    EXPECT_EQ(tela->Listar("1-TOVALDINE ALIMENTOS LTDA", kDe, kAte, FiltroPagamentos::ApenasPagos), QString());
    EXPECT_EQ(tela->Totais(FiltroPagamentos::ApenasPagos), "Quantidade de Clientes: 1 | Faturas Pagas = R$ 50,00    ");
    EXPECT_EQ(tela->Listar(kTodasEmpresas, kDe, kAte, FiltroPagamentos::ApenasNaoPagos), QString());
    EXPECT_EQ(tela->Totais(FiltroPagamentos::ApenasNaoPagos),
              "Quantidade de Clientes: 1 | Faturas Não Pagas = R$ 10,00    ");
    // No choice at all is refused with a message, while the separator line returns no message.
    EXPECT_EQ(tela->Listar(QString(), kDe, kAte, FiltroPagamentos::Todos), "É necessário selecionar a empresa!");
    EXPECT_EQ(tela->Listar(kSeparadorEmpresas, kDe, kAte, FiltroPagamentos::Todos), QString());
    // Only the first three entries are compared, since a second company follows them.
    EXPECT_EQ(tela->Empresas().mid(0, 3),
              (QStringList{kTodasEmpresas, kSeparadorEmpresas, "1-TOVALDINE ALIMENTOS LTDA"}));
}

TEST_F(RetornoUnificado, RowColoursByRejectionAndDaysOverdue)
{
    const QDate hoje(2025, 3, 20);
    LinhaPagamento l;
    l.pago = "N";
    // Takes the number of days overdue and moves the due date back from a fixed day, so the result
    // does not depend on the date of the run.
    const auto cor = [&](int dias) {
        l.vencimentoFat = hoje.addDays(-dias);
        return TRetornoRemessa::CorLinha(l, hoje);
    };
    // The values stand on both sides of each limit: 0 days is white, 1 to 4 yellow, 5 to 9 orange,
    // and from 10 days red.
    EXPECT_EQ(cor(0), QColor(Qt::white));
    EXPECT_EQ(cor(1), QColor(255, 255, 120));
    EXPECT_EQ(cor(4), QColor(255, 255, 120));
    EXPECT_EQ(cor(5), QColor(255, 180, 80));
    EXPECT_EQ(cor(9), QColor(255, 180, 80));
    EXPECT_EQ(cor(10), QColor(255, 120, 120));
    l.pago = "S";
    // A paid slip loses the overdue colour, even at 10 days.
    EXPECT_EQ(cor(10), QColor(Qt::white));
    // A rejection reason comes before everything else: the same paid slip now gets the rejection
    // colour. The reason alone decides it, as no other field is changed.
    l.motivo = "CEP INVALIDO";
    EXPECT_EQ(cor(10), QColor(220, 190, 255));
}

TEST_F(RetornoUnificado, ReissueWritesOffTheCnabAndTheOnlineSlipAndKeepsTheCnabRow)
{
    Venda(4010, 4510);
    Exec(*principal, "INSERT INTO CadClientes (CODCLIENTE, NOME, CPF_CNPJ, ENDERECO_NF, NUMERO_NF, BAIRRO_NF, "
                     "CIDADE_NF, UF_NF, CEP_NF) VALUES (4510, 'MERCADO BOA VISTA LTDA', '11.444.777/0001-61', "
                     "'RUA A', '10', 'CENTRO', 'SAO PAULO', 'SP', '01002000')");
    // One sale with one slip of each kind: the first is written off by a remittance text, the
    // second by a call to the bank.
    Boleto(4010, "4010/1", QDate(2025, 3, 10), "100,00", "N", "CNAB", "00004010");
    Boleto(4010, "4010/2", QDate(2025, 3, 20), "100,00", "N", "APIWS", "00000123");
    // The online registration belongs to slip 4010/2 by document number and bank number, and the
    // re-issue has to set its status.
    Exec(*principal, "INSERT INTO BoletosAPIWS (IDCONFIGBOLETO, CODEMPRESA, NUMERODOCUMENTO, NOSSONUMERO, SUCESSO, "
                     "STATUS, ATIVO) VALUES (4001, 1, '4010/2', '00000123', 'S', 'REGISTRADO', 'S')");
    // BAIXADO is 'S' here, so the slip needs a write-off request. The next test has 'N' and
    // expects none.
    Exec(*principal, "INSERT INTO VendasArqTXTBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO, BAIXADO) "
                     "VALUES (1, 4010, '4010/1', 'REMESSA', 'S')");
    Exec(*principal, "INSERT INTO VendasArqPDFBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO) "
                     "VALUES (1, 4010, '4010/1', '%PDF')");
    Exec(*principal, "INSERT INTO VendasFatura (NUMEROVENDA, VENCIMENTOFAT1) VALUES (4010, '2025-03-10')");
    // Answers are given in the order queued: first the access token, then an empty 204 by which
    // the bank accepts the write-off.
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::vazia(204));

    ASSERT_EQ(tela->Listar(kTodasEmpresas, kDe, kAte, FiltroPagamentos::Todos), QString());
    Marcar(4010);
    const qint64 linha = tela->Linhas().at(0).linha;
    // The new due date is stored with the line and reaches the sale's invoice only in the
    // re-issue. The impossible date that follows is refused with a message and must leave 25 April
    // in place, as the last date check shows.
    EXPECT_EQ(tela->Editar(linha, "VencimentoFat", "25/04/2025"), QString());
    EXPECT_EQ(tela->Editar(linha, "VencimentoFat", "31/02/2025"), "'31/02/2025' não é uma data válida!");

    const ResultadoReemissao r = tela->GerarNovosBoletos();
    EXPECT_EQ(r.reemitidas, 1);
    EXPECT_TRUE(r.avisos.isEmpty()) << r.avisos.join("|").toStdString();

    // The CNAB slip keeps its row and gets a write-off request; the online slip's row goes.
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM CtrlBoleto WHERE NUMEROVENDA = 4010"), 1);
    EXPECT_EQ(Texto("SELECT NUMEROFAT FROM CtrlBoleto WHERE NUMEROVENDA = 4010"), "4010/1");
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM VendasArqTXTBaixaBoleto WHERE NUMEROFAT = '4010/1'"), 1);
    // The online registration keeps its row and only changes status, although its slip row has
    // been deleted.
    EXPECT_EQ(Texto("SELECT STATUS FROM BoletosAPIWS"), "BAIXADO");
    // The stored remittance text and the PDF of the old slips are removed, and the sale moves from
    // PDF to PDB.
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM VendasArqTXTBoleto"), 0);
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM VendasArqPDFBoleto"), 0);
    EXPECT_EQ(Texto("SELECT SITUACAO FROM Vendas WHERE NUMEROVENDA = 4010"), "PDB");
    EXPECT_EQ(Valor(*principal, "SELECT VENCIMENTOFAT1 FROM VendasFatura").toDate(), QDate(2025, 4, 25));
    // The token and one write-off: the CNAB slip caused no request to the bank.
    EXPECT_EQ(srv->totalRequisicoes(), 2);
}

TEST_F(RetornoUnificado, ReissueRollsTheFinalTransactionBackWhenItFails)
{
    Venda(4011, 4511);
    Boleto(4011, "4011/1", QDate(2025, 3, 10), "100,00", "N", "CNAB", "00004011");
    Exec(*principal, "INSERT INTO VendasArqTXTBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO, BAIXADO) "
                     "VALUES (1, 4011, '4011/1', 'REMESSA', 'N')");
    Exec(*principal, "INSERT INTO VendasArqPDFBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO) "
                     "VALUES (1, 4011, '4011/1', '%PDF')");
    Exec(*principal, "INSERT INTO VendasFatura (NUMEROVENDA, VENCIMENTOFAT1) VALUES (4011, '2025-03-10')");
    ASSERT_EQ(tela->Listar(kTodasEmpresas, kDe, kAte, FiltroPagamentos::Todos), QString());
    Marcar(4011);
    // The hook is given the name of the step just handled. Throwing at this one stops the final
    // transaction partway, with other steps still to come.
    tela->AposGravar = [](const QString& passo) {
        if (passo == "VendasArqTXTBoleto")
            throw Exception("disco cheio");
    };
    try {
        tela->GerarNovosBoletos();
        // Reached only if no exception came. FAIL records the failure and leaves the test; it does
        // not throw, so the catch below does not see it.
        FAIL();
    } catch (const Exception& e) {
        // The original message is kept behind a general heading, separated by three carriage
        // returns.
        EXPECT_EQ(e.message(), "Erro ao gerar boleto!\r\r\rdisco cheio");
    }
    // Every table of the final transaction must be as before: the text and the PDF still stored,
    // the sale in PDF and the due date at 10 March.
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM VendasArqTXTBoleto"), 1);
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM VendasArqPDFBoleto"), 1);
    EXPECT_EQ(Texto("SELECT SITUACAO FROM Vendas WHERE NUMEROVENDA = 4011"), "PDF");
    EXPECT_EQ(Valor(*principal, "SELECT VENCIMENTOFAT1 FROM VendasFatura").toDate(), QDate(2025, 3, 10));
    // A stored remittance not yet sent ("N") needs no write-off request.
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM VendasArqTXTBaixaBoleto"), 0);
}

TEST_F(RetornoUnificado, RefusedOnlineWriteOffAndUnreadableSaleLeaveTheSaleUnchanged)
{
    Venda(4012, 4512);
    Boleto(4012, "4012/1", QDate(2025, 3, 10), "100,00", "N", "APIWS", "00000123");
    Exec(*principal, "INSERT INTO BoletosAPIWS (IDCONFIGBOLETO, CODEMPRESA, NUMERODOCUMENTO, NOSSONUMERO, SUCESSO, "
                     "STATUS, ATIVO) VALUES (4001, 1, '4012/1', '00000123', 'S', 'REGISTRADO', 'S')");
    Exec(*principal, "INSERT INTO VendasArqPDFBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO) "
                     "VALUES (1, 4012, '4012/1', '%PDF')");
    // A plain remittance slip, so this sale needs no answer from the bank.
    Venda(4013, 4513);
    Boleto(4013, "4013/1", QDate(2025, 3, 11), "100,00");
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    // The bank refuses because the slip is already settled there. A token and this refusal are
    // queued, both for sale 4012.
    srv->enfileirar(RespostaHttp::json(422, R"({"campos":[{"campo":"situacao","valor":"LIQUIDADO"}]})"));
    ASSERT_EQ(tela->Listar(kTodasEmpresas, kDe, kAte, FiltroPagamentos::Todos), QString());
    // Both sales are marked before the update that follows. The list therefore still holds
    // customer 4513 while the database has customer 1, and the read by sale and customer finds
    // nothing.
    Marcar(4012);
    Marcar(4013);
    // The second sale now belongs to another customer: it cannot be read.
    Exec(*principal, "UPDATE Vendas SET NUMEROCLI = 1 WHERE NUMEROVENDA = 4013");

    // Neither problem throws: each becomes a warning and the walk goes on to the next sale, so
    // both warnings arrive in list order.
    const ResultadoReemissao r = tela->GerarNovosBoletos();
    EXPECT_EQ(r.reemitidas, 0);
    ASSERT_EQ(r.avisos.size(), 2);
    EXPECT_TRUE(r.avisos[0].startsWith("Não foi possível concluir a baixa do boleto via API/WS.\r\rFatura: 4012/1\r"
                                       "Retorno: O boleto não pode ser cancelado"))
        << r.avisos[0].toStdString();
    EXPECT_EQ(r.avisos[1], "A venda 4013 do cliente 4513 não foi encontrada: o boleto não foi gerado novamente.");
    // The warnings returned are the same texts, in the same order, that were shown to the user.
    EXPECT_EQ(msgs.texts(), r.avisos);
    // Both slips, the PDF and the two situations are as before: a refusal must not leave a sale
    // half changed.
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM CtrlBoleto"), 2);
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM VendasArqPDFBoleto"), 1);
    EXPECT_EQ(Texto("SELECT SITUACAO FROM Vendas WHERE NUMEROVENDA = 4012"), "PDF");
    EXPECT_EQ(Texto("SELECT SITUACAO FROM Vendas WHERE NUMEROVENDA = 4013"), "PDF");
}

// Two sales re-issued in one walk, the second's online slips (never merged)
// written off first: the first is accepted, the second refused. The first
// sale keeps its write-off request and its new state; the second keeps its
// remittance slip, its text and its state, with no write-off request, and
// only its accepted online slip is gone.
TEST_F(RetornoUnificado, CorrigidoReemissaoDeDuasVendasComASegundaRecusadaOnline)
{
    // Both sales get a remittance slip already sent ('S'), so each would need a write-off request.
    // The bank number is the sale number filled to eight digits: 4020 gives "00004020".
    for (int venda : {4020, 4021}) {
        Venda(venda, venda + 500);
        Boleto(venda, QString::number(venda) + "/1", QDate(2025, 3, 10), "100,00", "N", "CNAB",
               QString::number(venda).rightJustified(8, u'0'));
        Exec(*principal, "INSERT INTO VendasArqTXTBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO, BAIXADO) "
                         "VALUES (1, :Par0, :Par1, 'REMESSA', 'S')",
             {venda, QString::number(venda) + "/1"});
    }
    for (const char* fat : {"4021/2", "4021/3"}) {
        // Index 5 of "4021/2" is the digit after the slash, so the two slips get the bank numbers
        // 00000212 and 00000213.
        const QString nosso = QStringLiteral("0000021") + QChar::fromLatin1(fat[5]);
        Boleto(4021, fat, QDate(2025, 3, 20), "100,00", "N", "APIWS", nosso);
        Exec(*principal, "INSERT INTO BoletosAPIWS (IDCONFIGBOLETO, CODEMPRESA, NUMERODOCUMENTO, NOSSONUMERO, "
                         "SUCESSO, STATUS, ATIVO) VALUES (4001, 1, :Par0, :Par1, 'S', 'REGISTRADO', 'S')",
             {QString::fromLatin1(fat), nosso});
    }
    // Boleto inserts every slip with 'S', so the two online slips are switched to 'N' here; this
    // is what makes them unmerged.
    Exec(*principal, "UPDATE CtrlBoleto SET JUNTADO = 'N' WHERE TIPOEMISSAO = 'APIWS'");
    // Each online write-off asks for its own token, hence two pairs. The first pair accepts
    // 4021/2, the second refuses 4021/3; sale 4020 has no online slip and uses none of them.
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::vazia(204));
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::json(422, R"({"campos":[{"campo":"situacao","valor":"LIQUIDADO"}]})"));
    ASSERT_EQ(tela->Listar(kTodasEmpresas, kDe, kAte, FiltroPagamentos::Todos), QString());
    Marcar(4020);
    Marcar(4021);

    // The refusal stops only the second sale, so one sale is counted as re-issued and the single
    // warning names 4021/3, the slip refused.
    const ResultadoReemissao r = tela->GerarNovosBoletos();
    EXPECT_EQ(r.reemitidas, 1);
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_TRUE(r.avisos[0].startsWith("Não foi possível concluir a baixa do boleto via API/WS.\r\rFatura: 4021/3\r"))
        << r.avisos[0].toStdString();
    EXPECT_EQ(Texto("SELECT SITUACAO FROM Vendas WHERE NUMEROVENDA = 4020"), "PDB");
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM VendasArqTXTBaixaBoleto WHERE NUMEROVENDA = 4020"), 1);
    EXPECT_EQ(Texto("SELECT SITUACAO FROM Vendas WHERE NUMEROVENDA = 4021"), "PDF");
    // The sent remittance of 4021/1 would call for a write-off request, but none may remain once
    // an online slip of the same sale is refused.
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM VendasArqTXTBaixaBoleto WHERE NUMEROVENDA = 4021"), 0);
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM VendasArqTXTBoleto WHERE NUMEROVENDA = 4021"), 1);
    // 4021/2 is gone because the bank has already accepted its write-off, and that cannot be taken
    // back by a local rollback. The inner ORDER BY sets the order in which LIST joins the numbers.
    EXPECT_EQ(Texto("SELECT LIST(NUMEROFAT, ',') FROM (SELECT NUMEROFAT FROM CtrlBoleto WHERE NUMEROVENDA = 4021 "
                    "ORDER BY IDPK)"),
              "4021/1,4021/3");
    // The statuses agree with the slips: the accepted one is written off, the refused one is still
    // registered. TRIM removes the blanks of the CHAR column before joining.
    EXPECT_EQ(Texto("SELECT LIST(TRIM(STATUS), ',') FROM (SELECT STATUS FROM BoletosAPIWS ORDER BY ID)"),
              "BAIXADO,REGISTRADO");
}

// The sale's first slip belongs to company 2 (by remittance) and its online
// slip to company 1: each is written off under its own company.
TEST_F(RetornoUnificado, CorrigidoReemissaoUsaAEmpresaDeCadaBoleto)
{
    // Company 2 gets a bank and layout of its own, Banco do Brasil with 240, so its remittance
    // slip can be written off under its own configuration.
    Exec(*vesk, "INSERT INTO ConfigBoletos (IDPK, CODEMPRESA, NUMBANCO, CONTACORRENTE, DIGITOCC, AGENCIA, DIGITOAG, "
                "CONVENIO, CEDENTE, CPF_CNPJ, LAYOUT, CARTEIRA) VALUES (28002, 2, '001', '12345', '7', '0057', '1', "
                "'1234567', 'PANIFICADORA IRMA LTDA', '28.765.432/0001-02', '240', '17')");
    Venda(4030, 4530);
    Exec(*principal, "INSERT INTO CadClientes (CODCLIENTE, NOME, CPF_CNPJ, ENDERECO_NF, NUMERO_NF, BAIRRO_NF, "
                     "CIDADE_NF, UF_NF, CEP_NF) VALUES (4530, 'MERCADO BOA VISTA LTDA', '11.444.777/0001-61', "
                     "'RUA A', '10', 'CENTRO', 'SAO PAULO', 'SP', '01002000')");
    Boleto(4030, "4030/1", QDate(2025, 3, 10), "100,00", "N", "CNAB", "12345670000000001");
    // The helper inserts slips for company 1, and this update moves every slip of the sale. It
    // must therefore run before 4030/2 is added, which has to stay with company 1.
    Exec(*principal, "UPDATE CtrlBoleto SET CODEMPRESA = 2 WHERE NUMEROVENDA = 4030");
    Boleto(4030, "4030/2", QDate(2025, 3, 20), "100,00", "N", "APIWS", "00000123");
    Exec(*principal, "INSERT INTO BoletosAPIWS (IDCONFIGBOLETO, CODEMPRESA, NUMERODOCUMENTO, NOSSONUMERO, SUCESSO, "
                     "STATUS, ATIVO) VALUES (4001, 1, '4030/2', '00000123', 'S', 'REGISTRADO', 'S')");
    Exec(*principal, "INSERT INTO VendasArqTXTBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO, BAIXADO) "
                     "VALUES (2, 4030, '4030/1', 'REMESSA', 'S')");
    // A token and an accepted write-off for the online slip 4030/2, the only one that calls the
    // bank.
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::vazia(204));
    ASSERT_EQ(tela->Listar(kTodasEmpresas, kDe, kAte, FiltroPagamentos::Todos), QString());
    Marcar(4030);

    const ResultadoReemissao r = tela->GerarNovosBoletos();
    EXPECT_EQ(r.reemitidas, 1);
    EXPECT_TRUE(r.avisos.isEmpty()) << r.avisos.join("|").toStdString();
    EXPECT_EQ(Texto("SELECT STATUS FROM BoletosAPIWS"), "BAIXADO");
    // The write-off request carries company 2, that of slip 4030/1 itself, although the sale's
    // other slip belongs to company 1.
    EXPECT_EQ(Texto("SELECT CODEMPRESA || '|' || NUMEROFAT FROM VendasArqTXTBaixaBoleto"), "2|4030/1");
    // As in the single-company case, the remittance slip keeps its row, the online one is deleted,
    // and the sale moves to PDB.
    EXPECT_EQ(Texto("SELECT NUMEROFAT FROM CtrlBoleto WHERE NUMEROVENDA = 4030"), "4030/1");
    EXPECT_EQ(Texto("SELECT SITUACAO FROM Vendas WHERE NUMEROVENDA = 4030"), "PDB");
}
