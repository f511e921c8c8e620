// The return-file write-off on real databases (the main one and a small
// Vesk), following its main road: a file read through the slip component,
// its paid titles written off in both databases, its occurrences and text
// logged and the report printed.
#include "CobrancaTeste.h"
#include "collection/BaixaRemessas.h"
#include "db/SchemaLoader.h"
#include "platform/Excecao.h"
#include "platform/ui/TextReportRender.h"
#include "support/PalavrasPdf.h"
#include "support/QtTestApp.h"
#include "support/SchemaFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <csignal>

namespace orlavo::teste_cobranca {
namespace {

// Writes small bank return files to disk, runs them through TBaixaRemessas and compares the rows
// left in the two databases, the result structure and the captured report. Pago and Ocorrencia
// describe titles, RetornoItau400 turns them into lines, ArquivoRetorno saves them, and Rodar or
// Falha executes the run. Sales must be set up with Venda beforehand, since a title finds its slip
// by document or title number. Later tests interrupt a run through the AposGravar hook, a trigger,
// a locked record or a killed process, then run the file again to show that nothing is doubled.
// The last fixture does the same on the sample data.
const QString kEmpresa = QStringLiteral("1-TOVALDINE ALIMENTOS LTDA");
using ResultadoBaixa = cobranca::ResultadoBaixaRemessas;

class BaixaRemessasTest : public BasesCobranca {
protected:
    // Builds a new TBaixaRemessas for each call, so a second call on the same file can recognise
    // it just by what the first stored. An `idConfig` of 0 means the fixture's own account,
    // idItau. The hook is handed over here, so a test must set or clear `aposGravar` before
    // calling.
    ResultadoBaixa Rodar(const QString& arquivo, int idConfig = 0)
    {
        cobranca::TBaixaRemessas baixa(*principal, *vesk, local.get(), boleto, impressora);
        baixa.AposGravar = aposGravar;
        return baixa.Executar(kEmpresa, idConfig ? idConfig : idItau, arquivo);
    }
    // The error text of a run that fails.
    QString Falha(const QString& arquivo, int idConfig = 0)
    {
        // A run that succeeds gives an empty string, which then fails the caller's check on the
        // message. An error that is not an Exception passes through and fails the test by itself.
        try {
            Rodar(arquivo, idConfig);
        } catch (const Exception& e) {
            return e.message();
        }
        return {};
    }
    // The table name is pasted into the text because SQL takes no parameter in that place; callers
    // pass literals.
    int Linhas(db::Connection& c, const char* tabela)
    {
        return Inteiro(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela)));
    }
    // Receives the name of the step just written, such as "ContaCorrente". Throwing from it makes
    // the run fail at that very point, with the write already done but its transaction still open.
    std::function<void(const QString&)> aposGravar;
};

// A title paid in full unless told otherwise. The amount is text with a decimal comma, and the
// fields not set here keep the TituloItau defaults; the tests rely on those, for instance on a
// credit on the 18th of the month for a title due on the 10th.
TituloItau Pago(const char* doc, const char* nosso, const char* recebido = "120,00")
{
    TituloItau t;
    t.documento = QString::fromLatin1(doc);
    t.nossoNumero = QString::fromLatin1(nosso);
    t.recebido = QString::fromLatin1(recebido);
    return t;
}

// A line that pays nothing: amount zero, no credit date. In the tests code 03 ends among the
// rejections and 02 among the other occurrences. `motivos` is eight digits read in pairs, with the
// 00 pairs meaning no reason: "14000000" is stored as "14".
TituloItau Ocorrencia(const char* doc, const char* nosso, const char* codigo, const char* motivos = "00000000")
{
    TituloItau t = Pago(doc, nosso, "0,00");
    t.ocorrencia = QString::fromLatin1(codigo);
    t.credito = QDate();
    t.nome = QStringLiteral("JOAO DA SILVA");
    t.motivos = QString::fromLatin1(motivos);
    return t;
}

TEST_F(BaixaRemessasTest, CaminhoFelizBaixaNosDoisBancosERegistraOArquivo)
{
    Venda(101, {{"PED0001", "12345678"}});
    // One title of each kind, so a single run passes through the paid, the rejected and the
    // informative roads.
    const QString arquivo = ArquivoRetorno(
        RetornoItau400({Pago("PED0001", "12345678"), Ocorrencia("PED0002", "12345679", "03", "14000000"),
                        Ocorrencia("PED0003", "12345680", "02")}));

    const ResultadoBaixa r = Rodar(arquivo);
    EXPECT_EQ(r.mensagem, "Retorno recebido com sucesso!");
    // Counts the paid title alone; the two occurrences are in neither this number nor the total.
    EXPECT_EQ(r.pagosBaixados, 1);
    EXPECT_EQ(r.total, Reais("120,00"));

    // The slip and the application's billing row.
    EXPECT_EQ(Texto(*principal, "SELECT PAGO FROM CtrlBoleto WHERE NUMEROVENDA = 101"), "S");
    EXPECT_EQ(Valor(*principal, "SELECT VALORPAGTO FROM CtrlBoleto WHERE NUMEROVENDA = 101").toCurrency(), Reais("120"));
    EXPECT_EQ(Valor(*principal, "SELECT DATAPAGTO FROM CtrlBoleto WHERE NUMEROVENDA = 101").toDate(), QDate(2025, 3, 18));
    // This text and the observation below are what the run itself leaves on the billing row. Other
    // tests overwrite the first to find out whether a row was written again.
    EXPECT_EQ(Texto(*principal, "SELECT HISTORICO FROM CtrlFaturamento WHERE NUMEROVENDA = 101"), "BAIXA AUT. CNAB");
    EXPECT_EQ(Texto(*principal, "SELECT OBSERVACAO FROM CtrlFaturamento WHERE NUMEROVENDA = 101"),
              "Registro editado pelo CRM - BaixaRemessasForm1");
    EXPECT_EQ(Texto(*principal, "SELECT PAGO FROM CtrlFaturamento WHERE NUMEROVENDA = 101"), "S");
    // Vesk: the receivable (credit after the due date) and the billing row.
    EXPECT_EQ(Texto(*vesk, "SELECT HISTORICO FROM ContaCorrente WHERE NUMDOCUMENTO = '12345678'"), "PAGO ATRASADO");
    EXPECT_EQ(Texto(*vesk, "SELECT PAGO || CONFIRMADO FROM ContaCorrente WHERE NUMDOCUMENTO = '12345678'"), "SS");
    EXPECT_EQ(Valor(*vesk, "SELECT CREDITO FROM ContaCorrente WHERE NUMDOCUMENTO = '12345678'").toCurrency(),
              Reais("120"));
    // Two columns joined in one check: COBRANCA "BP" followed by PAGO "S". The row starts from
    // "BE" and "N".
    EXPECT_EQ(Texto(*vesk, "SELECT COBRANCA || PAGO FROM CtrlFaturamento WHERE NUMEROFAT = 'PED0001'"), "BPS");
    // Logs.
    EXPECT_EQ(Inteiro(*principal, "SELECT NOSSONUMERO FROM RetornoRemessa WHERE NUMEROVENDA = 101"), 12345678);
    EXPECT_EQ(Inteiro(*principal, "SELECT NUMEROCLI FROM RetornoRemessa WHERE NUMEROVENDA = 101"), 601);
    EXPECT_EQ(Texto(*principal, "SELECT STATUSBAIXA FROM RetornoRemessaLog WHERE NUMEROVENDA = 101"), "PROCESSADO");
    EXPECT_EQ(Texto(*principal, "SELECT DESCRICAO FROM RetornoRemessaLog WHERE NUMEROVENDA = 101"),
              QString::fromUtf8("Título baixado pelo arquivo de retorno"));
    EXPECT_EQ(Texto(*principal, "SELECT ARQUIVORETORNO FROM RetornoRemessaLog"), "CN170325.RET");
    // The rejection and the informative occurrence go here. The paid title has its rows in
    // RetornoRemessa and RetornoRemessaLog instead.
    EXPECT_EQ(Linhas(*principal, "RetornoBancario"), 2);
    // The empty pairs of "14000000" are dropped and the one real reason remains.
    EXPECT_EQ(Texto(*principal, "SELECT MOTIVO FROM RetornoBancario WHERE CODIGOOCORRENCIA = '03'"), "14");
    EXPECT_EQ(Texto(*principal, "SELECT PROCESSADO FROM RetornoBancario WHERE CODIGOOCORRENCIA = '02'"), "N");
    EXPECT_TRUE(Texto(*principal, "SELECT CONTEUDO FROM RetornoRemessaArquivo").startsWith("02RETORNO"));
    // The stored PDF and remittance text are gone; the local list is empty.
    EXPECT_EQ(Linhas(*principal, "VendasArqPDFBoleto"), 0);
    EXPECT_EQ(Linhas(*principal, "VendasArqTXTBoleto"), 0);
    EXPECT_EQ(Pagamentos(), 0);

    // The report: page 1 with the paid title, then the other occurrences and the rejected.
    ASSERT_EQ(capturados.visualizados.size(), 1u);
    const ui::DocumentoRelatorio& doc = capturados.visualizados[0];
    ASSERT_EQ(doc.Paginas(), 3);
    const QStringList p1 = doc.Grade(0);
    EXPECT_EQ(p1[0], "Empresa: 1-TOVALDINE ALIMENTOS LTDA");
    EXPECT_EQ(p1[1], "Relatorio de Retorno de Boletos");
    // Grid rows and columns count from 0, so row 5 is the sixth printed line, the first below the
    // heading. The client takes columns 0 to 29, padded with blanks, the bar stands at 30 and the
    // document starts at 31.
    EXPECT_EQ(p1[5].mid(0, 30), QStringLiteral("MERCADO BOA VISTA LTDA").leftJustified(30));
    EXPECT_EQ(p1[5].mid(30, 1), "|");
    EXPECT_EQ(p1[5].mid(31, 7), "PED0001");
    // Under "Vencimento" the title's due date (mended: it printed the
    // processing moment, today, for every title).
    EXPECT_EQ(p1[5].mid(43, 10), "10/03/2025");
    EXPECT_EQ(p1[5].mid(54, 10), "18/03/2025");
    // The bars stand at columns 64 and 74 with nine columns between them, the amount set to the
    // right: three blanks and "120,00".
    EXPECT_EQ(p1[5].mid(64, 11), "|   120,00|");
    EXPECT_EQ(p1[5].mid(75, 6), "  PAGO");
    // The rule closes the paid lines and runs from column 64 to the last one, 82, which is 19
    // dashes.
    EXPECT_EQ(p1[6].mid(64, 19), QString(19, u'-'));
    // Ten columns from 64, so the total's last digit falls in column 73, right under those of the
    // amounts above.
    EXPECT_EQ(p1[7].mid(64, 10), "    120,00");
    EXPECT_EQ(doc.Grade(1)[0], "OUTRAS OCORRENCIAS DO ARQUIVO DE RETORNO");
    EXPECT_TRUE(doc.Grade(1)[4].startsWith("JOAO DA SILVA"));
    EXPECT_EQ(doc.Grade(2)[0], "BOLETOS REJEITADOS PELO BANCO");
    EXPECT_EQ(doc.Grade(2)[4].mid(57, 2), "14");
}

TEST_F(BaixaRemessasTest, OMesmoArquivoDuasVezesNaoGravaNadaEmDobro)
{
    Venda(101, {{"PED0001", "12345678"}});
    const QString arquivo = ArquivoRetorno(
        RetornoItau400({Pago("PED0001", "12345678"), Ocorrencia("PED0002", "12345679", "03", "14000000")}));
    Rodar(arquivo);
    // A receivable already written off is left alone the second time.
    Exec(*vesk, "UPDATE ContaCorrente SET HISTORICO = 'CONFERIDO'");
    Exec(*principal, "UPDATE CtrlFaturamento SET HISTORICO = 'CONFERIDO'");
    const ResultadoBaixa r = Rodar(arquivo);
    // A repeated file is no error: the operator gets the same message as the first time, and the
    // row counts below stay at 1.
    EXPECT_EQ(r.mensagem, "Retorno recebido com sucesso!");
    EXPECT_EQ(Linhas(*principal, "RetornoBancario"), 1);
    EXPECT_EQ(Linhas(*principal, "RetornoRemessa"), 1);
    EXPECT_EQ(Linhas(*principal, "RetornoRemessaLog"), 1);
    EXPECT_EQ(Linhas(*principal, "RetornoRemessaArquivo"), 1);
    EXPECT_EQ(Texto(*vesk, "SELECT HISTORICO FROM ContaCorrente"), "CONFERIDO");
    EXPECT_EQ(Texto(*principal, "SELECT HISTORICO FROM CtrlFaturamento"), "CONFERIDO");
    EXPECT_EQ(Texto(*principal, "SELECT PAGO FROM CtrlBoleto"), "S");
}

TEST_F(BaixaRemessasTest, CorrigidoDataDaOcorrenciaVemDoArquivoENaoDoMomentoDaLeitura)
{
    // The log of occurrences is keyed by the date the file gives, so the same
    // file read on another day adds no second row.
    TituloItau t = Ocorrencia("PED0002", "12345679", "02");
    // A day chosen to differ from the day the test runs, so the stored date can have come from the
    // file alone.
    t.ocorrenciaEm = QDate(2025, 3, 14);
    Rodar(ArquivoRetorno(RetornoItau400({t})));
    EXPECT_EQ(Valor(*principal, "SELECT DATAOCORRENCIA FROM RetornoBancario").toDate(), QDate(2025, 3, 14));
}

TEST_F(BaixaRemessasTest, ArquivoDeOutroBancoERecusadoSemGravar)
{
    Venda(101, {{"PED0001", "12345678"}});
    // An account of another bank for the same company. The run is started with it while the file
    // still carries the first bank's code.
    const int idBradesco = ConfigurarConta("237", "400", "09", "");
    const QString arquivo = ArquivoRetorno(RetornoItau400({Pago("PED0001", "12345678")}));
    const QString erro = Falha(arquivo, idBradesco);
    EXPECT_TRUE(erro.startsWith("Erro ao baixar remessas! \r\r\r")) << erro.toStdString();
    EXPECT_TRUE(erro.contains("Arquivo de retorno de banco diferente do Cedente")) << erro.toStdString();
    EXPECT_EQ(Texto(*principal, "SELECT PAGO FROM CtrlBoleto"), "N");
    EXPECT_EQ(Linhas(*principal, "RetornoRemessaArquivo"), 0);
    // The local payment list keeps its entry; a successful run empties it. Together with the
    // counts above this shows the refusal comes before the first change.
    EXPECT_EQ(Pagamentos(), 1);
    EXPECT_EQ(capturados.total(), 0);
}

TEST_F(BaixaRemessasTest, SoOcorrenciasRegistraEDizQueNenhumBoletoFoiPago)
{
    const QString arquivo = ArquivoRetorno(RetornoItau400({Ocorrencia("PED0002", "12345679", "02")}));
    const ResultadoBaixa r = Rodar(arquivo);
    // No paid title means another message and no report, yet the occurrence and the file's text
    // are still logged, as the two counts below show.
    EXPECT_EQ(r.mensagem, "NENHUM boleto foi pago!");
    EXPECT_FALSE(r.relatorioImpresso);
    EXPECT_EQ(capturados.total(), 0);
    EXPECT_EQ(Linhas(*principal, "RetornoBancario"), 1);
    EXPECT_EQ(Linhas(*principal, "RetornoRemessaArquivo"), 1);
}

TEST_F(BaixaRemessasTest, CorrigidoPagoSemBoletoListadoEmSecaoPropriaSemGravar)
{
    // Mended: such a title used to be left out of the report without a word.
    Venda(101, {{"PED0001", "12345678"}});
    // Neither the document nor the title number belongs to the sale above, so the title has no
    // slip to write off.
    const QString arquivo = ArquivoRetorno(RetornoItau400({Pago("PED9999", "99999999", "80,00")}));
    const ResultadoBaixa r = Rodar(arquivo);
    // The message still speaks of success although `pagosBaixados` is 0: the file was received,
    // and `semBoleto` carries what could not be matched.
    EXPECT_EQ(r.mensagem, "Retorno recebido com sucesso!");
    EXPECT_EQ(r.pagosBaixados, 0);
    ASSERT_EQ(r.semBoleto.size(), 1u);
    EXPECT_EQ(Texto(*principal, "SELECT PAGO FROM CtrlBoleto"), "N");
    EXPECT_EQ(Linhas(*principal, "RetornoRemessa"), 0);
    EXPECT_EQ(Texto(*vesk, "SELECT PAGO FROM ContaCorrente"), "N");
    ASSERT_EQ(capturados.visualizados.size(), 1u);
    const ui::DocumentoRelatorio& doc = capturados.visualizados[0];
    ASSERT_EQ(doc.Paginas(), 2);
    // With no paid line to print, the rule moves up to row 5, where the first title would stand,
    // and the total to row 6. The 80,00 is money the bank reports, so it counts in the total even
    // without a slip.
    EXPECT_EQ(doc.Grade(0)[5].mid(64, 19), QString(19, u'-'));
    EXPECT_EQ(doc.Grade(0)[6].mid(64, 10), "     80,00");
    EXPECT_TRUE(doc.Grade(1)[0].startsWith("BOLETOS PAGOS SEM BOLETO CORRESPONDENTE"));
    EXPECT_EQ(doc.Grade(1)[4].mid(31, 7), "PED9999");
}

TEST_F(BaixaRemessasTest, ArquivoDanificadoERecusadoAntesDeQualquerGravacao)
{
    Venda(101, {{"PED0001", "12345678"}});
    QStringList curta = RetornoItau400({Ocorrencia("PED0002", "12345679", "02"), Pago("PED0001", "12345678")});
    // Index 2 is the file's third line: header, occurrence, paid title. One character less breaks
    // the fixed record length. The good occurrence before it would already be logged if lines were
    // checked while being written.
    curta[2].chop(1);
    QStringList letras = RetornoItau400({Ocorrencia("PED0002", "12345679", "02"), Pago("PED0001", "12345678")});
    // Index 253 is position 254, and 13 characters reach position 266, the field the message
    // names. The replacement has the same width, so the length check passes and the letters
    // themselves are refused.
    letras[2].replace(253, 13, "00000000120AB");
    QStringList semTrailer = RetornoItau400({Pago("PED0001", "12345678")});
    // Without the last record nothing tells a complete file from one cut off during transfer, so
    // it is refused as a whole.
    semTrailer.removeLast();
    struct Caso {
        QStringList linhas;
        const char* esperado;
    };
    for (const Caso& c : {Caso{curta, "linha 3, tamanho"}, Caso{letras, "linha 3, posições 254 a 266"},
                          Caso{semTrailer, "falta o trailer"}}) {
        SCOPED_TRACE(c.esperado);
        const QString erro = Falha(ArquivoRetorno(c.linhas));
        EXPECT_TRUE(erro.startsWith("Erro ao baixar remessas! \r\r\r")) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.esperado))) << erro.toStdString();
        EXPECT_EQ(Linhas(*principal, "RetornoBancario"), 0);
        EXPECT_EQ(Linhas(*principal, "RetornoRemessaArquivo"), 0);
        EXPECT_EQ(Texto(*principal, "SELECT PAGO FROM CtrlBoleto"), "N");
        EXPECT_EQ(Texto(*vesk, "SELECT PAGO FROM ContaCorrente"), "N");
        EXPECT_EQ(Pagamentos(), 1);
        EXPECT_EQ(capturados.total(), 0);
    }
}

TEST_F(BaixaRemessasTest, LinhasVaziasECtrlZNoFimNaoDanificamOArquivo)
{
    Venda(101, {{"PED0001", "12345678"}});
    QByteArray bytes = WriteCp1252Lines(RetornoItau400({Pago("PED0001", "12345678")}));
    // Two empty lines and the old DOS end-of-file byte, as some transfer programs append them.
    // They are neither records of a wrong length nor part of the trailer's count.
    bytes += "\r\n\r\n\x1A";
    const ResultadoBaixa r = Rodar(ArquivoRetorno(bytes, QStringLiteral("CTRLZ.RET")));
    EXPECT_EQ(r.pagosBaixados, 1);
    EXPECT_TRUE(r.avisoTrailer.isEmpty());
}

TEST_F(BaixaRemessasTest, ContagemDoTrailerDiferenteEAvisadaNoRelatorio)
{
    Venda(101, {{"PED0001", "12345678"}});
    QStringList linhas = RetornoItau400({Pago("PED0001", "12345678")});
    // Positions 395 to 400 of the trailer are replaced with a count of 9, which a file with a
    // single title cannot have.
    linhas.last().replace(394, 6, "000009");
    const ResultadoBaixa r = Rodar(ArquivoRetorno(linhas));
    // A wrong count is a warning, not a refusal: the title is written off and the difference is
    // printed on the first page.
    EXPECT_EQ(r.pagosBaixados, 1);
    EXPECT_FALSE(r.avisoTrailer.isEmpty());
    ASSERT_EQ(capturados.visualizados.size(), 1u);
    EXPECT_TRUE(capturados.visualizados[0].PaginaContem(0, "o trailer do arquivo informa 9 registros"));
}

TEST_F(BaixaRemessasTest, CorrigidoCnab240PagoELiquidoDiferentesBaixaPeloPago)
{
    // Banco do Brasil's CNAB 240 fixture: title 1 paid 151,05 (U 78-92) with a
    // net credit of 148,55 (U 93-107).
    const QStringList fixture = SplitLines(FromCp1252(DadosTeste(QStringLiteral("brasil/retorno240.ret"))));
    QString t1;
    for (const QString& l : fixture)
        if (l.mid(13, 1) == u"T" && l.mid(15, 2) == u"06") {
            t1 = l;
            break;
        }
    ASSERT_FALSE(t1.isEmpty());
    const QString documento = t1.mid(58, 15).trimmed();
    // The sale is created with the document read from the fixture, so this title finds a slip and
    // the others of the file do not: `pagosBaixados` is 1.
    Venda(201, {{documento, "1"}});
    const ResultadoBaixa r = Rodar(ArquivoRetorno(fixture, QStringLiteral("BB240.RET")), idBrasil);
    EXPECT_EQ(r.pagosBaixados, 1);
    // Both tables of the main database take the amount the client paid, 151,05, because that is
    // what settles the debt.
    EXPECT_EQ(Valor(*principal, "SELECT VALORPAGTO FROM CtrlBoleto").toCurrency(), Reais("151,05"));
    EXPECT_EQ(Valor(*principal, "SELECT VALORPAGTO FROM CtrlFaturamento").toCurrency(), Reais("151,05"));
    // The amount received stays the net credit.
    EXPECT_EQ(Valor(*principal, "SELECT VALORFAT FROM RetornoRemessa").toCurrency(), Reais("148,55"));
    // The billing row in vesk and the run's total follow the net credit, 148,55, as the log row
    // does: the two amounts differ by 2,50.
    EXPECT_EQ(Valor(*vesk, "SELECT VALORPAGTO FROM CtrlFaturamento").toCurrency(), Reais("148,55"));
    EXPECT_EQ(r.total, Reais("148,55"));
}

TEST_F(BaixaRemessasTest, CorrigidoUmaParcelaPagaDeTresBaixaEApagaSoOsArquivosDela)
{
    // Mended: the sale's first billing row used to be written off and the PDF
    // and remittance text of every installment of the sale deleted.
    Venda(301, {{"301/1", "11111111"}, {"301/2", "22222222"}, {"301/3", "33333333"}});
    const ResultadoBaixa r = Rodar(ArquivoRetorno(RetornoItau400({Pago("301/2", "22222222")})));
    EXPECT_EQ(r.pagosBaixados, 1);
    // LIST gives no order of its own in Firebird, so the rows are sorted in the inner query first.
    // Each item is the installment's number followed by its PAGO.
    EXPECT_EQ(Texto(*principal, "SELECT LIST(NUMEROFAT || PAGO, ',') FROM (SELECT NUMEROFAT, PAGO FROM CtrlBoleto "
                                "ORDER BY NUMEROFAT)"),
              "301/1N,301/2S,301/3N");
    EXPECT_EQ(Texto(*principal, "SELECT LIST(NUMEROFAT || PAGO, ',') FROM (SELECT NUMEROFAT, PAGO FROM "
                                "CtrlFaturamento ORDER BY NUMEROFAT)"),
              "301/1N,301/2S,301/3N");
    // The paid installment's stored PDF and remittance text go; those of the two open ones must
    // remain.
    EXPECT_EQ(Texto(*principal, "SELECT LIST(NUMEROFAT, ',') FROM (SELECT NUMEROFAT FROM VendasArqPDFBoleto "
                                "ORDER BY NUMEROFAT)"),
              "301/1,301/3");
    EXPECT_EQ(Texto(*principal, "SELECT LIST(NUMEROFAT, ',') FROM (SELECT NUMEROFAT FROM VendasArqTXTBoleto "
                                "ORDER BY NUMEROFAT)"),
              "301/1,301/3");
    // Vesk keeps the installment's number without punctuation.
    EXPECT_EQ(Texto(*vesk, "SELECT LIST(PAGO, ',') FROM (SELECT PAGO FROM CtrlFaturamento ORDER BY NUMEROFAT)"), "N,S,N");
}

TEST_F(BaixaRemessasTest, BoletoAchadoPeloNossoNumeroComOuSemZeros)
{
    // The two slips keep their numbers in different ways, padded with zeros and bare.
    Venda(401, {{"A-1", "00001234"}});
    Venda(402, {{"A-2", "5678"}});
    // The documents OUTRO1 and OUTRO2 exist nowhere, which leaves the title number as the only way
    // to a slip. The second arrives as 00005678 and must still find 5678.
    Rodar(ArquivoRetorno(RetornoItau400({Pago("OUTRO1", "00001234"), Pago("OUTRO2", "00005678")})));
    EXPECT_EQ(Texto(*principal, "SELECT LIST(PAGO, ',') FROM CtrlBoleto"), "S,S");
}

TEST_F(BaixaRemessasTest, HistoricoDoVencimentoContraOCredito)
{
    struct Caso {
        QDate vencto;
        const char* historico;
    };
    Venda(801, {{"X", "00000777"}});
    // The credit falls on the 18th in the three runs and the due date moves around it: the same
    // day is on time, the 17th is late, the 19th is early.
    for (const Caso& c : {Caso{QDate(2025, 3, 18), "PAGO NO VENCTO"}, Caso{QDate(2025, 3, 17), "PAGO ATRASADO"},
                          Caso{QDate(2025, 3, 19), "PAGTO ANTECIPADO"}}) {
        SCOPED_TRACE(c.historico);
        // The receivable is replaced by an unpaid one before each run. From the second run on the
        // slip is already paid, yet the new receivable must still be written.
        Exec(*vesk, "DELETE FROM ContaCorrente");
        // The number is stored as 777 while the file brings 00000777, so leading zeros must not
        // count here either.
        Exec(*vesk, "INSERT INTO ContaCorrente (CODEMPRESA, NUMDOCUMENTO, PAGO, DATAVENCTO) VALUES (1, '777', 'N', :Par0)",
             {c.vencto});
        Rodar(ArquivoRetorno(RetornoItau400({Pago("X", "00000777")})));
        EXPECT_EQ(Texto(*vesk, "SELECT HISTORICO FROM ContaCorrente"), QString::fromLatin1(c.historico));
    }
}

TEST_F(BaixaRemessasTest, RegistroOnlineAtivoEBaixado)
{
    Venda(501, {{"PED0501", "50150150"}}, QStringLiteral("APIWS"));
    const int idBoleto = Inteiro(*principal, "SELECT IDPK FROM CtrlBoleto");
    // The online registration hangs on the slip by its IDPK, which is why that is read first. The
    // row starts active and must end inactive, with the amounts and date from the file.
    Exec(*principal, "INSERT INTO BoletosAPIWS (IDCTRLBOLETO, IDCONFIGBOLETO, CODEMPRESA, NOSSONUMERO, ATIVO, STATUS) "
                     "VALUES (:Par0, 1, 1, '50150150', 'S', 'REGISTRADO')",
         {idBoleto});
    // An amount different from the default 120,00, so the values checked below can come from this
    // line alone.
    Rodar(ArquivoRetorno(RetornoItau400({Pago("PED0501", "50150150", "99,90")})));
    EXPECT_EQ(Texto(*principal, "SELECT ATIVO FROM BoletosAPIWS"), "N");
    EXPECT_EQ(Valor(*principal, "SELECT VALORPAGO FROM BoletosAPIWS").toCurrency(), Reais("99,90"));
    EXPECT_EQ(Valor(*principal, "SELECT VALORCREDITO FROM BoletosAPIWS").toCurrency(), Reais("99,90"));
    // One day before the 18th, the credit date used as DATAPAGTO on the slip: the registration
    // keeps a different date of the same line.
    EXPECT_EQ(Valor(*principal, "SELECT DATABAIXA FROM BoletosAPIWS").toDate(), QDate(2025, 3, 17));
}

TEST_F(BaixaRemessasTest, FaturamentoDoVeskEscolhidoPelaEmpresaDaVenda)
{
    Venda(601, {{"NF601", "60160160"}});
    // A row of the same document number whose sale belongs to company 2 comes first.
    Exec(*vesk, "DELETE FROM CtrlFaturamento");
    Exec(*vesk, "INSERT INTO Vendas (NUMEROVENDA, CODEMPRESA) VALUES (9601, 2)");
    Exec(*vesk, "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROFAT, PAGO) VALUES (9601, 'NF601', 'N')");
    Exec(*vesk, "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROFAT, PAGO) VALUES (601, 'NF601', 'N')");
    ResultadoBaixa r = Rodar(ArquivoRetorno(RetornoItau400({Pago("NF601", "60160160")})));
    // The first row by order is passed over because its sale belongs to company 2. Billing rows
    // carry no company of their own here; it is reached through the sale.
    EXPECT_EQ(Texto(*vesk, "SELECT PAGO FROM CtrlFaturamento WHERE NUMEROVENDA = 601"), "S");
    EXPECT_EQ(Texto(*vesk, "SELECT PAGO FROM CtrlFaturamento WHERE NUMEROVENDA = 9601"), "N");
    EXPECT_TRUE(r.faturamentoAmbiguo.empty());

    // Two rows of the company: the first of them is written and the title listed.
    Exec(*vesk, "UPDATE CtrlFaturamento SET PAGO = 'N'");
    Exec(*vesk, "UPDATE Vendas SET CODEMPRESA = 1 WHERE NUMEROVENDA = 9601");
    // A new file name for each step, so the three runs are separate files in the log.
    r = Rodar(ArquivoRetorno(RetornoItau400({Pago("NF601", "60160160")}), QStringLiteral("OUTRO.RET")));
    EXPECT_EQ(Texto(*vesk, "SELECT PAGO FROM CtrlFaturamento WHERE NUMEROVENDA = 9601"), "S");
    EXPECT_EQ(Texto(*vesk, "SELECT PAGO FROM CtrlFaturamento WHERE NUMEROVENDA = 601"), "N");
    // Writing the first row is a choice the operator has to check, hence the title is listed as
    // ambiguous. It was written, so it is not listed as lacking a row.
    EXPECT_EQ(r.faturamentoAmbiguo.size(), 1u);
    EXPECT_TRUE(r.semFaturamentoVesk.empty());
    EXPECT_TRUE(capturados.visualizados.back().Texto().contains(
        "BOLETOS COM MAIS DE UM FATURAMENTO POSSIVEL NO VESK (BAIXADO O PRIMEIRO DESTA EMPRESA)"));

    // Fault mended: with no row of the company the first row (another
    // company's) was written; now none is, and the title is listed.
    Exec(*vesk, "UPDATE CtrlFaturamento SET PAGO = 'N'");
    // Now no sale in vesk belongs to company 1. Both rows must stay unpaid and the title moves to
    // the other list.
    Exec(*vesk, "UPDATE Vendas SET CODEMPRESA = 2");
    r = Rodar(ArquivoRetorno(RetornoItau400({Pago("NF601", "60160160")}), QStringLiteral("TERCEIRO.RET")));
    EXPECT_EQ(Texto(*vesk, "SELECT LIST(PAGO) FROM CtrlFaturamento"), "N,N");
    EXPECT_TRUE(r.faturamentoAmbiguo.empty());
    ASSERT_EQ(r.semFaturamentoVesk.size(), 1u);
    // The count is added to the message itself, so the operator learns of it without opening the
    // report.
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Retorno recebido com sucesso!, 1 título(s) sem faturamento desta empresa "
                                            "no Vesk (veja o relatório)."));
    EXPECT_TRUE(capturados.visualizados.back().Texto().contains(
        "BOLETOS SEM FATURAMENTO DESTA EMPRESA NO VESK (NADA FOI BAIXADO NO VESK)"));
}

TEST_F(BaixaRemessasTest, FalhaDepoisDaPrimeiraGravacaoDesfazOTituloNosDoisBancos)
{
    Venda(101, {{"PED0001", "12345678"}});
    Venda(102, {{"PED0002", "22334455"}});
    // The second title's first write (its receivable in Vesk) fails.
    int receivables = 0;
    // The hook runs after the write, so the second receivable already stands in the open
    // transaction when the exception is thrown. The counter goes up on "ContaCorrente" steps
    // alone: with 1 the first title passes, with 2 the second one is stopped.
    aposGravar = [&](const QString& passo) {
        if (passo == u"ContaCorrente" && ++receivables == 2)
            throw Exception(QStringLiteral("falha simulada"));
    };
    const QString erro =
        Falha(ArquivoRetorno(RetornoItau400({Pago("PED0001", "12345678"), Pago("PED0002", "22334455")})));
    EXPECT_TRUE(erro.contains("falha simulada"));
    // The failed title must have no trace on either side: slip, receivable, billing row, log, and
    // its stored PDF still there.
    EXPECT_EQ(Texto(*principal, "SELECT PAGO FROM CtrlBoleto WHERE NUMEROVENDA = 102"), "N");
    EXPECT_EQ(Texto(*vesk, "SELECT PAGO FROM ContaCorrente WHERE NUMDOCUMENTO = '22334455'"), "N");
    EXPECT_EQ(Texto(*vesk, "SELECT PAGO FROM CtrlFaturamento WHERE NUMEROFAT = 'PED0002'"), "N");
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM RetornoRemessa WHERE NUMEROVENDA = 102"), 0);
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM VendasArqPDFBoleto WHERE NUMEROVENDA = 102"), 1);
    // The title before it stays written off; the failed title's paid line
    // is not recorded.
    EXPECT_EQ(Texto(*principal, "SELECT PAGO FROM CtrlBoleto WHERE NUMEROVENDA = 101"), "S");
    // BAIXA_RETORNO_PAGOS remembers the paid lines already applied. A line recorded without its
    // writes would be skipped in the next run and its money lost.
    EXPECT_EQ(Texto(*principal, "SELECT LIST(NUMERODOC) FROM BAIXA_RETORNO_PAGOS"), "PED0001");
    EXPECT_EQ(capturados.total(), 0);

    // The file again finishes the job once: no amount doubled.
    aposGravar = nullptr;
    Rodar(ArquivoRetorno(RetornoItau400({Pago("PED0001", "12345678"), Pago("PED0002", "22334455")})));
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM BAIXA_RETORNO_PAGOS"), 2);
    // 120,00 and not 240,00 for the first title: its line was already recorded, so the repeated
    // run does not add it again.
    for (const char* venda : {"101", "102"})
        EXPECT_EQ(Valor(*principal, QStringLiteral("SELECT VALORPAGTO FROM CtrlBoleto WHERE NUMEROVENDA = %1")
                                        .arg(QLatin1StringView(venda)))
                      .toCurrency(),
                  Reais("120,00"));
    EXPECT_EQ(Valor(*vesk, "SELECT CREDITO FROM ContaCorrente WHERE NUMDOCUMENTO = '22334455'").toCurrency(),
              Reais("120,00"));
}

TEST_F(BaixaRemessasTest, RelatorioQuebraAPaginaNaLinha71)
{
    std::vector<TituloItau> titulos;
    // The byte arrays behind qPrintable live until the end of the statement, long enough because
    // Pago copies them into strings. Title 7 becomes D007 with number 10000007.
    for (int i = 1; i <= 66; ++i)
        titulos.push_back(Pago(qPrintable(QStringLiteral("D%1").arg(i, 3, 10, QChar(u'0'))),
                               qPrintable(QStringLiteral("%1").arg(10000000 + i)), "1,00"));
    // A sale without slips; the 66 slips are inserted right below with the same two formulas, so
    // each title of the file finds its own.
    Venda(701, {});
    for (int i = 1; i <= 66; ++i)
        Exec(*principal, "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, NOSSONUMERO, PAGO) "
                         "VALUES (701, 1, :Par0, :Par1, 'N')",
             {QStringLiteral("D%1").arg(i, 3, 10, QChar(u'0')), QString::number(10000000 + i)});
    const ResultadoBaixa r = Rodar(ArquivoRetorno(RetornoItau400(titulos)));
    // With four heading rows and a rule ahead, title n stands in grid row n + 4. The 65th fills
    // row 69, and the 66th opens the next page below the repeated heading.
    EXPECT_EQ(r.pagosBaixados, 66);
    ASSERT_EQ(capturados.visualizados.size(), 1u);
    const ui::DocumentoRelatorio& doc = capturados.visualizados[0];
    ASSERT_GE(doc.Paginas(), 2);
    const QStringList p1 = doc.Grade(0), p2 = doc.Grade(1);
    EXPECT_EQ(p1[69].mid(31, 4), "D065");   // line 70: the 65th title
    EXPECT_TRUE(p2[0].contains("Cliente"));
    EXPECT_EQ(p2[1], QString(83, u'-'));
    EXPECT_EQ(p2[2].mid(31, 4), "D066");     // line 3 of page 2
    EXPECT_EQ(doc.Texto().count("D066"), 1);
    EXPECT_EQ(p2[3].mid(64, 19), QString(19, u'-'));
    // 66 titles of 1,00. The rule and the total follow the last title on the second page, and the
    // total covers both pages.
    EXPECT_EQ(p2[4].mid(64, 10), "     66,00");
}

// A paid title that matches no slip, one that matches, and a rejection:
// page 1 lists the matched title from line 6 and the total of both; the
// rejection's reason stands under "Motivo"; the unmatched title's amount
// stands under "R$ Pago", between the rules at 65 and 75 of the paid lines,
// and no rule at 57 puts it under a reason column.
TEST_F(BaixaRemessasTest, RelatorioListaOsBoletosAchadosDesdeAPrimeiraPaginaEOValorNaColunaDoValor)
{
    Venda(101, {{"PED0001", "12345678"}});
    // The unmatched title comes first in the file on purpose: it must leave no empty row ahead of
    // the matched one on page 1.
    const ResultadoBaixa r = Rodar(ArquivoRetorno(RetornoItau400(
        {Pago("PED9999", "99999999", "80,00"), Pago("PED0001", "12345678"),
         Ocorrencia("PED0002", "12345679", "03", "14000000")})));
    EXPECT_EQ(r.pagosBaixados, 1);
    ASSERT_EQ(capturados.visualizados.size(), 1u);
    const ui::DocumentoRelatorio& doc = capturados.visualizados[0];
    // The paid lines, then the rejections, then the titles without a slip. A section with nothing
    // to show takes no page, so here there is none for other occurrences.
    ASSERT_EQ(doc.Paginas(), 3);
    const QStringList p1 = doc.Grade(0);
    EXPECT_EQ(p1[5].mid(31, 7), "PED0001");
    EXPECT_EQ(p1[5].mid(64, 17), "|   120,00|  PAGO");
    EXPECT_EQ(p1[6].mid(64, 19), QString(19, u'-'));
    // 120,00 printed above plus the 80,00 listed on the last page.
    EXPECT_EQ(p1[7].mid(64, 10), "    200,00");
    EXPECT_EQ(doc.Texto().count("PED0001"), 1);

    const QStringList rejeitados = doc.Grade(1);
    EXPECT_EQ(rejeitados[0], "BOLETOS REJEITADOS PELO BANCO");
    EXPECT_EQ(rejeitados[2].mid(56, 7), "|Motivo");
    EXPECT_EQ(rejeitados[4].mid(56, 3), "|14");

    const QStringList semBoleto = doc.Grade(2);
    EXPECT_TRUE(semBoleto[0].startsWith("BOLETOS PAGOS SEM BOLETO CORRESPONDENTE"));
    EXPECT_EQ(semBoleto[2].mid(64, 11), "| R$ Pago |");
    EXPECT_EQ(semBoleto[4].mid(31, 7), "PED9999");
    EXPECT_EQ(semBoleto[4].mid(64, 11), "|    80,00|");
    EXPECT_EQ(semBoleto[4].mid(56, 1), " ");
    EXPECT_EQ(semBoleto[2].mid(56, 1), " ");
}

// The bank's sample file (nothing of it matches a slip here) with a long
// reason description: on the PDF every text of every page ends by the page's
// last column (83), the condensed lines at their 17 cpi.
TEST_F(BaixaRemessasTest, RelatorioNoPdfNaoPassaDaUltimaColuna)
{
    test::qtApp();
    QStringList linhas = SplitLines(FromCp1252(DadosTeste(QStringLiteral("itau/retorno400.ret"))));
    // No sale is set up, so the paid titles of the sample all end in the section without a slip
    // and the report has its widest kinds of line.
    Rodar(ArquivoRetorno(linhas));
    ASSERT_EQ(capturados.visualizados.size(), 1u);
    const ui::DocumentoRelatorio& doc = capturados.visualizados[0];
    ASSERT_EQ(doc.Paginas(), 4);   // total, other occurrences, rejected, paid without a slip
    ASSERT_TRUE(doc.PaginaContem(1, "Motivo: 1313 - "));
    ASSERT_TRUE(doc.PaginaContem(2, "Descricao: "));
    const QString pdf = TempPath("PDF/retorno.pdf");
    ASSERT_TRUE(ui::GravarPDF(doc, pdf, nullptr));

    const auto pagina1 = test::PalavrasPdf(pdf, 1);
    const test::PalavraPdf empresa = test::PalavraDoPdf(pagina1, "Empresa:");
    const test::PalavraPdf relatorio = test::PalavraDoPdf(pagina1, "Relatorio");
    // "Relatorio" has nine letters in a fixed-width font, so a ninth of its width is one column.
    const double celula = (relatorio.xMax - relatorio.xMin) / 9;
    // Guards the measure: with a width near zero the limit below would mean nothing.
    ASSERT_GT(celula, 1.0);
    // "Empresa:" starts in column 0, so 83 columns to the right of its left edge is where the
    // page's text must end.
    const double fim = empresa.xMin + 83 * celula;
    int palavras = 0;
    // The PDF helper counts pages from 1, while Grade and PaginaContem count from 0.
    for (int p = 1; p <= doc.Paginas(); ++p)
        for (const test::PalavraPdf& w : test::PalavrasPdf(pdf, p)) {
            ++palavras;
            // A twentieth of a column is allowed for rounding in the measured positions.
            EXPECT_LE(w.xMax, fim + celula * 0.05) << "page " << p << ": " << w.texto.toStdString();
        }
    // If no words were read from the PDF the loop would pass without checking anything.
    EXPECT_GT(palavras, 40);
}

// ---- Odd files: blank amounts, rejections without a title number, repeats ----

// The changes a paid title of sale 101 makes (one paid line recorded).
const QStringList kPagoPrincipal{"BAIXA_RETORNO_PAGOS +1 -0", "CTRLBOLETO +1 -1",        "CTRLFATURAMENTO +1 -1",
                                 "RETORNOREMESSA +1 -0",      "RETORNOREMESSAARQUIVO +1 -0", "RETORNOREMESSALOG +1 -0",
                                 "VENDASARQPDFBOLETO +0 -1",  "VENDASARQTXTBOLETO +0 -1"};
// The same with two paid lines of the title recorded.
const QStringList kDuasLinhasPrincipal{"BAIXA_RETORNO_PAGOS +2 -0", "CTRLBOLETO +1 -1",        "CTRLFATURAMENTO +1 -1",
                                       "RETORNOREMESSA +1 -0",      "RETORNOREMESSAARQUIVO +1 -0", "RETORNOREMESSALOG +1 -0",
                                       "VENDASARQPDFBOLETO +0 -1",  "VENDASARQTXTBOLETO +0 -1"};
// Each entry is a table with the rows that appeared and the rows that went between two snapshots.
// An updated row counts once on both sides, so "+1 -1" is one row changed.
const QStringList kPagoVesk{"CONTACORRENTE +1 -1", "CTRLFATURAMENTO +1 -1"};
// A file that writes nothing off still leaves its own text in the log.
const QStringList kSoArquivo{"RETORNOREMESSAARQUIVO +1 -0"};
// Added to the main message when a paid title comes without an amount.
const QString kSemValor =
    QString::fromUtf8(", 1 título(s) pago(s) sem valor recebido não foram baixados (veja o relatório).");

// A line with the paid code and no money. It must not settle the slip, so the run lists it among
// the other occurrences.
TituloItau SemValor(const char* doc, const char* nosso) { return Pago(doc, nosso, "0,00"); }

TEST_F(BaixaRemessasTest, CorrigidoArquivosEstranhosComparadosComOEstadoCompletoDosDoisBancos)
{
    // The sale is created once. Each case starts from it because the end of the loop puts the rows
    // back.
    Venda(101, {{"PED0001", "12345678"}});
    // A case describes the file, its damage if any, and the complete effect expected. `principal`
    // and `vesk` are compared with every change found in the two databases, so an unexpected write
    // to another table also fails. A case with `erro` expects a refusal; the others are judged by
    // the result and the report.
    struct Caso {
        const char* nome;
        std::vector<TituloItau> titulos;
        std::function<void(QStringList&)> ajuste;   // on the file's lines
        QStringList principal, vesk;                 // the changes expected
        QString mensagem;
        const char* total;
        bool relatorio;
        int linhasPagas;                             // paid lines printed on page 1
        int rejeitados, outras;
        const char* erro = nullptr;                  // the refusal expected (nothing written)
        std::function<void()> preparar;              // on the databases, before the run
        std::function<void(const ResultadoBaixa&)> conferir;   // after the last run
        int vezes = 1;                               // runs of the same file
    };
    // One line of the file changed at positions de..ate (1-based).
    const auto trocar = [](int linha, int de, int ate, const char* valor) {
        // `linha` is an index from 0 and the positions count from 1 as in the messages: trocar(1,
        // 111, 116, "310625") replaces six characters from index 110 on the second line. The value
        // must fill the range exactly, or the line's length would be refused instead. Everything
        // is captured by copy because the function is called after trocar has returned.
        return [=](QStringList& l) { l[linha].replace(de - 1, ate - de + 1, QString::fromLatin1(valor)); };
    };
    // A line made 10 MB wide.
    const auto enorme = [](int linha) {
        // Padded with blanks, so the content up to the normal length stays good and the size is
        // the one thing wrong.
        return [=](QStringList& l) { l[linha] += QString(10 * 1024 * 1024 - l[linha].size(), u' '); };
    };
    // Two paid lines of one title: 50,00 credited 18/03 and 70,00 credited
    // 19/03, of a title of 100,00.
    TituloItau parte1 = Pago("PED0001", "12345678", "50,00"), parte2 = Pago("PED0001", "12345678", "70,00");
    // Both lines give the same face value. After the first, 50,00 of 100,00 is paid; the second
    // brings 120,00 and passes it.
    parte1.valor = parte2.valor = QStringLiteral("100,00");
    parte2.credito = QDate(2025, 3, 19);
    // What the two partial lines must leave: one row per table with the sum, 50,00 + 70,00 =
    // 120,00, and the later of the two credit dates. It also serves the case that runs the file
    // twice, where a second addition would give 240,00.
    const auto somas = [this](const ResultadoBaixa& r) {
        // Counts the paid lines of the file, not the titles, hence 2 for one slip.
        EXPECT_EQ(r.pagosBaixados, 2);
        EXPECT_EQ(Valor(*principal, "SELECT VALORPAGTO FROM CtrlBoleto WHERE NUMEROVENDA = 101").toCurrency(),
                  Reais("120,00"));
        EXPECT_EQ(Valor(*principal, "SELECT DATAPAGTO FROM CtrlBoleto WHERE NUMEROVENDA = 101").toDate(),
                  QDate(2025, 3, 19));
        EXPECT_EQ(Valor(*principal, "SELECT VALORPAGTO FROM CtrlFaturamento WHERE NUMEROVENDA = 101").toCurrency(),
                  Reais("120,00"));
        EXPECT_EQ(Valor(*principal, "SELECT DATAPAGTO FROM CtrlFaturamento WHERE NUMEROVENDA = 101").toDate(),
                  QDate(2025, 3, 19));
        EXPECT_EQ(Valor(*vesk, "SELECT CREDITO FROM ContaCorrente WHERE NUMDOCUMENTO = '12345678'").toCurrency(),
                  Reais("120,00"));
        EXPECT_EQ(Valor(*vesk, "SELECT DATAPAGTO FROM ContaCorrente WHERE NUMDOCUMENTO = '12345678'").toDate(),
                  QDate(2025, 3, 19));
        EXPECT_EQ(Texto(*vesk, "SELECT HISTORICO FROM ContaCorrente WHERE NUMDOCUMENTO = '12345678'"), "PAGO ATRASADO");
        EXPECT_EQ(Valor(*vesk, "SELECT VALORPAGTO FROM CtrlFaturamento WHERE NUMEROFAT = 'PED0001'").toCurrency(),
                  Reais("120,00"));
        // The log keeps one row for the title even though two paid lines were recorded.
        EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM RetornoRemessa WHERE NUMEROVENDA = 101"), 1);
        EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM RetornoRemessaLog WHERE NUMEROVENDA = 101"), 1);
        // Each line printed; the second, past the face value, with its note.
        const ui::DocumentoRelatorio& doc = capturados.visualizados.back();
        const QStringList p1 = doc.Grade(0);
        EXPECT_EQ(p1[5].mid(64, 11), "|    50,00|");
        EXPECT_EQ(p1[6].mid(64, 11), "|    70,00|");
        // The note stands under the second line, the one that took the sum past the face value;
        // the first line has none.
        EXPECT_EQ(p1[7].mid(31).trimmed(),
                  "Pago acima do valor do titulo: R$ 120,00 de R$ 100,00");   // the grid as printed, without accents
    };
    const QString kSemFaturamento =
        QString::fromUtf8(", 1 título(s) sem faturamento desta empresa no Vesk (veja o relatório).");
    // Blanks over the full width, positions 254 to 266, read as an absent amount. A field with
    // digits and one blank is damage instead, as a later case shows.
    const auto brancos = [](QStringList& l) { l[1].replace(253, 13, QString(13, u' ')); };
    // Two identical lines count as one payment: one line recorded, 120,00 in total, one line
    // printed. Two lines that differ in amount or credit date are two payments and are added.
    // Equal occurrences are likewise logged once. The damaged files expect empty change lists,
    // which means not even the file's text is stored.
    const std::vector<Caso> casos{
        {"valor recebido em branco", {SemValor("PED0001", "12345678")}, brancos, kSoArquivo, {},
         QString::fromUtf8("NENHUM boleto foi pago!") + kSemValor, "0,00", true, 0, 0, 1},
        {"valor recebido zero e outro pago",
         {SemValor("PED0001", "12345678"), Pago("PED0001", "12345678")}, {}, kPagoPrincipal, kPagoVesk,
         QString::fromUtf8("Retorno recebido com sucesso!") + kSemValor, "120,00", true, 1, 0, 1},
        {"duas rejeicoes sem nosso numero",
         {Ocorrencia("PED0003", "", "03", "14000000"), Ocorrencia("PED0004", "", "03", "14000000")}, {},
         {"RETORNOBANCARIO +2 -0", "RETORNOREMESSAARQUIVO +1 -0"}, {}, "NENHUM boleto foi pago!", "0,00", false,
         0, 2, 0},
        {"titulo repetido no arquivo", {Pago("PED0001", "12345678"), Pago("PED0001", "12345678")}, {},
         kPagoPrincipal, kPagoVesk, "Retorno recebido com sucesso!", "120,00", true, 1, 0, 0},
        {"ocorrencia repetida no arquivo",
         {Ocorrencia("PED0003", "12345680", "02"), Ocorrencia("PED0003", "12345680", "02")}, {},
         {"RETORNOBANCARIO +1 -0", "RETORNOREMESSAARQUIVO +1 -0"}, {}, "NENHUM boleto foi pago!", "0,00", false,
         0, 0, 1},
        // Fault mended: each table took another line's amount.
        {"corrigido duas linhas pagas de um titulo somadas", {parte1, parte2}, {}, kDuasLinhasPrincipal, kPagoVesk,
         "Retorno recebido com sucesso!", "120,00", true, 2, 0, 0, nullptr, {}, somas},
        {"duas linhas pagas, o mesmo arquivo duas vezes", {parte1, parte2}, {}, kDuasLinhasPrincipal, kPagoVesk,
         "Retorno recebido com sucesso!", "120,00", true, 2, 0, 0, nullptr, {}, somas, 2},
        // Fault mended: company 2's row, the only one of the document, was marked paid.
        {"corrigido faturamento do vesk so de outra empresa", {Pago("PED0001", "12345678")}, {}, kPagoPrincipal,
         {"CONTACORRENTE +1 -1"}, QString::fromUtf8("Retorno recebido com sucesso!") + kSemFaturamento, "120,00", true,
         1, 0, 0, nullptr, [this] { Exec(*vesk, "UPDATE Vendas SET CODEMPRESA = 2 WHERE NUMEROVENDA = 101"); },
         [this](const ResultadoBaixa& r) {
             // The row of company 2 stays as it was, so the expected changes in vesk are the
             // receivable alone, and the title is reported for the operator to settle.
             ASSERT_EQ(r.semFaturamentoVesk.size(), 1u);
             EXPECT_EQ(r.semFaturamentoVesk[0].documento, "PED0001");
             const ui::DocumentoRelatorio& doc = capturados.visualizados.back();
             EXPECT_TRUE(doc.Texto().contains(
                 "BOLETOS SEM FATURAMENTO DESTA EMPRESA NO VESK (NADA FOI BAIXADO NO VESK)"));
         }},
        // Refused before any write, naming the line and the field.
        {"data da ocorrencia impossivel", {Pago("PED0001", "12345678")}, trocar(1, 111, 116, "310625"), {}, {}, {},
         "0,00", false, 0, 0, 0, "linha 2, posições 111 a 116"},
        {"vencimento impossivel", {Pago("PED0001", "12345678")}, trocar(1, 147, 152, "290225"), {}, {}, {}, "0,00",
         false, 0, 0, 0, "linha 2, posições 147 a 152"},
        {"credito com mes impossivel", {Pago("PED0001", "12345678")}, trocar(1, 296, 301, "181325"), {}, {}, {},
         "0,00", false, 0, 0, 0, "linha 2, posições 296 a 301"},
        {"corrigido ocorrencia de branco e digito", {Pago("PED0001", "12345678")}, trocar(1, 109, 110, " 6"), {}, {},
         {}, "0,00", false, 0, 0, 0, "linha 2, posições 109 a 110"},
        {"corrigido ocorrencia de digito e branco", {Pago("PED0001", "12345678")}, trocar(1, 109, 110, "0 "), {}, {},
         {}, "0,00", false, 0, 0, 0, "linha 2, posições 109 a 110"},
        {"corrigido valor com o ultimo digito em branco", {Pago("PED0001", "12345678")},
         trocar(1, 254, 266, "000000100123 "), {}, {}, {}, "0,00", false, 0, 0, 0, "linha 2, posições 254 a 266"},
        // Fault mended: a 10 MB first detail was refused as another company's file.
        {"corrigido linha de 10 MB primeiro", {Pago("PED0001", "12345678"), Ocorrencia("PED0002", "12345679", "02")},
         enorme(1), {}, {}, {}, "0,00", false, 0, 0, 0, "linha 2, tamanho"},
        {"linha de 10 MB por ultimo", {Pago("PED0001", "12345678"), Ocorrencia("PED0002", "12345679", "02")},
         enorme(2), {}, {}, {}, "0,00", false, 0, 0, 0, "linha 3, tamanho"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Captured reports pile up over the cases, so the number before the run is the base for
        // the checks below.
        const size_t relatoriosAntes = capturados.visualizados.size();
        QStringList linhas = RetornoItau400(c.titulos);
        if (c.ajuste)
            c.ajuste(linhas);
        // Runs before the snapshots, so the change it makes itself is not counted as an effect of
        // the run.
        if (c.preparar)
            c.preparar();
        const EstadoBanco principalAntes = Estado(*principal), veskAntes = Estado(*vesk);
        // The log of files is not emptied between the cases; a new name keeps each one's log row
        // apart.
        const QString arquivo = ArquivoRetorno(linhas, QStringLiteral("CASO%1.RET").arg(++n));
        ResultadoBaixa r;
        if (c.erro) {
            const QString erro = Falha(arquivo);
            EXPECT_TRUE(erro.startsWith("Erro ao baixar remessas! \r\r\rArquivo de retorno danificado ("))
                << erro.toStdString();
            EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
        } else {
            // The snapshots enclose all the runs of a case, so a row added by a repeated run would
            // show in the changes.
            for (int k = 0; k < c.vezes; ++k)
                r = Rodar(arquivo);
        }

        EXPECT_EQ(Mudancas(principalAntes, Estado(*principal)), c.principal);
        EXPECT_EQ(Mudancas(veskAntes, Estado(*vesk)), c.vesk);
        if (c.erro) {
            EXPECT_EQ(capturados.visualizados.size(), relatoriosAntes);
            // A refused file wrote nothing, which has just been checked, so there is nothing to
            // put back.
            continue;
        }
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.total, Reais(c.total));
        EXPECT_EQ(int(r.rejeitados.size()), c.rejeitados);
        EXPECT_EQ(int(r.outrasOcorrencias.size()), c.outras);
        EXPECT_EQ(r.relatorioImpresso, c.relatorio);
        // A repeated file prints its report again. This must stop the test on failure, because the
        // last report is read next.
        ASSERT_EQ(capturados.visualizados.size(), relatoriosAntes + (c.relatorio ? c.vezes : 0));
        if (c.relatorio) {
            const ui::DocumentoRelatorio& doc = capturados.visualizados.back();
            // The status text is printed once per paid line, so counting it on page 1 gives the
            // number of lines.
            EXPECT_EQ(int(doc.Grade(0).join(u'\n').count(QStringLiteral("  PAGO"))), c.linhasPagas);
            // With a title lacking its amount, the other occurrences follow as the second page and
            // name the reason.
            if (c.outras > 0 && c.mensagem.endsWith(kSemValor))
                EXPECT_TRUE(doc.PaginaContem(1, "Valor recebido ausente"));
        }
        if (c.conferir)
            c.conferir(r);
        // Back to the sale as set up, for the next file.
        Exec(*principal, "DELETE FROM BAIXA_RETORNO_PAGOS");
        Exec(*vesk, "UPDATE Vendas SET CODEMPRESA = 1 WHERE NUMEROVENDA = 101");
        Exec(*principal, "DELETE FROM RetornoRemessa");
        Exec(*principal, "DELETE FROM RetornoRemessaLog");
        Exec(*principal, "UPDATE CtrlBoleto SET PAGO = 'N', DATAPAGTO = NULL, VALORPAGTO = NULL");
        Exec(*principal, "UPDATE CtrlFaturamento SET PAGO = 'N', DATAPAGTO = NULL, VALORPAGTO = NULL, "
                         "HISTORICO = NULL, OBSERVACAO = NULL");
        // A write-off deletes both stored files of the installment together, so the PDF's absence
        // tells that both are due back. Inserting without the check would leave two after a case
        // that paid nothing.
        if (Linhas(*principal, "VendasArqPDFBoleto") == 0) {
            Exec(*principal, "INSERT INTO VendasArqPDFBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO) "
                             "VALUES (1, 101, 'PED0001', '%PDF')");
            Exec(*principal, "INSERT INTO VendasArqTXTBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO, BAIXADO) "
                             "VALUES (1, 101, 'PED0001', 'REMESSA', 'S')");
        }
        Exec(*vesk, "UPDATE ContaCorrente SET PAGO = 'N', HISTORICO = NULL, DATAPAGTO = NULL, CREDITO = NULL, "
                    "CONFIRMADO = NULL");
        // Restores COBRANCA too, since paying turns "BE" into "BP".
        Exec(*vesk, "UPDATE CtrlFaturamento SET PAGO = 'N', COBRANCA = 'BE', DATAPAGTO = NULL, VALORPAGTO = NULL");
    }
    // The two rejections are told apart by their document numbers.
    EXPECT_EQ(Texto(*principal, "SELECT LIST(NUMERODOCUMENTO, ',') FROM (SELECT NUMERODOCUMENTO FROM RetornoBancario "
                                "WHERE CODIGOOCORRENCIA = '03' ORDER BY 1)"),
              "PED0003,PED0004");
}

// ---- The slip a paid title writes off when a document number has several ----

TEST_F(BaixaRemessasTest, CorrigidoBoletoReemitidoEscolhidoPeloNossoNumeroDoTitulo)
{
    // `linhas` holds one slip per entry, number and PAGO separated by a blank, inserted in that
    // order; `pagos` is read back in the same order.
    struct Caso {
        const char* nossoDoArquivo;
        QStringList linhas;      // the rows' NOSSONUMERO and PAGO, in order of issue
        const char* pagos;       // PAGO of the rows afterwards
        bool nota;               // the chosen-by-document note under the paid line
    };
    // The title number decides when it matches, with or without zeros: 222 finds 00000222. With no
    // match the document decides: the latest unpaid slip is taken, so with both open the second is
    // paid, and with the second already paid the first. The note appears when there was more than
    // one to choose from; a single slip is taken without it.
    const std::vector<Caso> casos{
        {"00000222", {"00000111 N", "00000222 N"}, "N,S", false},
        {"00000111", {"00000111 N", "00000222 N"}, "S,N", false},
        {"222", {"00000111 N", "00000222 N"}, "N,S", false},
        {"00000999", {"00000111 N", "00000222 N"}, "N,S", true},
        {"00000999", {"00000111 N", "00000222 S"}, "S,S", true},
        {"00000999", {"00000111 N"}, "S", false},
    };
    // A sale without slips, since each case inserts its own.
    Venda(901, {});
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nossoDoArquivo) + " / " + c.linhas.join(",").toStdString());
        Exec(*principal, "DELETE FROM CtrlBoleto");
        for (const QString& l : c.linhas)
            Exec(*principal, "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, NOSSONUMERO, PAGO) "
                             "VALUES (901, 1, 'PED0901', :Par0, :Par1)",
                 {l.section(u' ', 0, 0), l.section(u' ', 1, 1)});
        Rodar(ArquivoRetorno(RetornoItau400({Pago("PED0901", c.nossoDoArquivo)}),
                             QStringLiteral("ESCOLHA%1.RET").arg(++n)));
        // Sorted by IDPK, which grows with each insert, so the result has the order of issue.
        EXPECT_EQ(Texto(*principal, "SELECT LIST(PAGO, ',') FROM (SELECT PAGO FROM CtrlBoleto ORDER BY IDPK)"),
                  QString::fromLatin1(c.pagos));
        ASSERT_FALSE(capturados.visualizados.empty());
        const QStringList p1 = capturados.visualizados.back().Grade(0);
        EXPECT_EQ(p1[5].mid(31, 7), "PED0901");
        // Row 6 is right under the paid line. Without a note it holds the rule that closes the
        // list.
        EXPECT_EQ(p1[6].contains("Boleto escolhido pela fatura: nosso numero do arquivo nao confere"), c.nota)
            << p1[6].toStdString();
    }
}

// ---- Two workstations on the same file ----

TEST_F(BaixaRemessasTest, CorrigidoRegistroPresoPorOutraConexaoParaOTituloEAvisa)
{
    Venda(101, {{"PED0001", "12345678"}});
    Venda(102, {{"PED0002", "22334455"}});
    const QString arquivo =
        ArquivoRetorno(RetornoItau400({Pago("PED0001", "12345678"), Pago("PED0002", "22334455")}));
    // Another workstation is writing the second title's receivable.
    auto outra = OpenFirebird("vesk.fdb");
    outra->StartTransaction();
    Exec(*outra, "UPDATE ContaCorrente SET HISTORICO = 'EM USO' WHERE NUMDOCUMENTO = '22334455'");

    // The message names the sale that is held, 102, and says what became of the titles before it.
    // The whole text is compared because the operator acts on it.
    EXPECT_EQ(Falha(arquivo), QString::fromUtf8("Erro ao baixar remessas! \r\r\rOutro computador está gravando os "
                                                "mesmos registros (venda 102). Os títulos anteriores foram baixados; "
                                                "processe o arquivo novamente em instantes."));
    EXPECT_EQ(Texto(*principal, "SELECT PAGO FROM CtrlBoleto WHERE NUMEROVENDA = 101"), "S");
    EXPECT_EQ(Texto(*principal, "SELECT PAGO FROM CtrlBoleto WHERE NUMEROVENDA = 102"), "N");
    // The held title must not be half done: nothing of it in the main database, although that one
    // was free.
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM RetornoRemessa WHERE NUMEROVENDA = 102"), 0);

    // Releases the record and drops the "EM USO" text with it.
    outra->Rollback();
    const ResultadoBaixa r = Rodar(arquivo);
    // Counts the paid titles of the file, so the first one is included although the earlier run
    // had already written it.
    EXPECT_EQ(r.pagosBaixados, 2);
    EXPECT_EQ(Texto(*principal, "SELECT LIST(PAGO, ',') FROM CtrlBoleto"), "S,S");
    EXPECT_EQ(Texto(*vesk, "SELECT LIST(PAGO, ',') FROM ContaCorrente"), "S,S");
    EXPECT_EQ(Linhas(*principal, "RetornoRemessa"), 2);
}

// ---- Titles written in groups ----

// The paid titles of a long file: sale 1000 + i, document "PED" + i, title
// number 10000000 + i, for i from 1 to `n`.
std::vector<TituloItau> PagosEmSerie(int n)
{
    std::vector<TituloItau> titulos;
    // Title 7 becomes PED0007 with number 10000007. The temporary byte arrays last until the end
    // of the statement, and Pago has copied them by then.
    for (int i = 1; i <= n; ++i)
        titulos.push_back(Pago(QStringLiteral("PED%1").arg(i, 4, 10, QChar(u'0')).toLatin1().constData(),
                               QByteArray::number(10000000 + i).constData()));
    return titulos;
}

// Uses files long enough for several titles to share a transaction. The sales, documents and title
// numbers all derive from one index, so a range of titles can be counted on either database
// without a list of keys.
class BaixaRemessasEmGrupos : public BaixaRemessasTest {
protected:
    // Must keep the same formulas as PagosEmSerie, or the titles of the file would find no slip.
    void Vendas(int n)
    {
        for (int i = 1; i <= n; ++i)
            Venda(1000 + i, {{QStringLiteral("PED%1").arg(i, 4, 10, QChar(u'0')), QString::number(10000000 + i)}});
    }
    // Sales from `de` to `ate` (1-based) written off on each database: their
    // slip in the main one, their receivable in Vesk's.
    int PagasPrincipal(int de, int ate)
    {
        // Title 150 is sale 1150, and both ends of the range are included.
        return Inteiro(*principal, QStringLiteral("SELECT COUNT(*) FROM CtrlBoleto WHERE PAGO = 'S' AND NUMEROVENDA "
                                                  "BETWEEN %1 AND %2").arg(1000 + de).arg(1000 + ate));
    }
    int PagasVesk(int de, int ate)
    {
        // The receivable has no use of the sale number here, so the range is made on the title
        // number. The cast works because the numbers of this series are pure digits.
        return Inteiro(*vesk, QStringLiteral("SELECT COUNT(*) FROM ContaCorrente WHERE PAGO = 'S' AND "
                                             "CAST(NUMDOCUMENTO AS INTEGER) BETWEEN %1 AND %2")
                                  .arg(10000000 + de).arg(10000000 + ate));
    }
};

TEST_F(BaixaRemessasEmGrupos, TituloRecusadoNoMeioDeixaOsAnterioresGravadosNosDoisBancos)
{
    Vendas(160);
    // The main database refuses the 150th title's slip, its last write.
    Exec(*principal, "CREATE EXCEPTION RECUSA_TESTE 'boleto recusado pelo teste'");
    // Sale 1150 is title 150. The trigger fires when its slip turns to paid, after its rows in
    // vesk have been written, so the refusal comes at the latest possible point.
    Exec(*principal, "CREATE TRIGGER RECUSA_BOLETO FOR CtrlBoleto BEFORE UPDATE AS BEGIN "
                     "IF (NEW.NUMEROVENDA = 1150 AND NEW.PAGO = 'S') THEN EXCEPTION RECUSA_TESTE; END");
    const QString erro = Falha(ArquivoRetorno(RetornoItau400(PagosEmSerie(160))));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao baixar remessas! \r\r\r"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("boleto recusado pelo teste"))) << erro.toStdString();
    // The refusal must cost one title, not the group it was in: the 149 before it are kept on both
    // databases.
    EXPECT_EQ(PagasPrincipal(1, 149), 149);
    EXPECT_EQ(PagasVesk(1, 149), 149);
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM RetornoRemessa WHERE NUMEROVENDA < 1150"), 149);
    EXPECT_EQ(Inteiro(*vesk, "SELECT COUNT(*) FROM CtrlFaturamento WHERE PAGO = 'S' AND NUMEROVENDA < 1150"), 149);
    // The refused title and the later ones: nothing on either database.
    EXPECT_EQ(PagasPrincipal(150, 160), 0);
    // The title's receivable had been written before the slip was refused, so a 0 here shows that
    // vesk was taken back as well.
    EXPECT_EQ(PagasVesk(150, 160), 0);
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM RetornoRemessa WHERE NUMEROVENDA >= 1150"), 0);
    EXPECT_EQ(Inteiro(*vesk, "SELECT COUNT(*) FROM CtrlFaturamento WHERE PAGO = 'S' AND NUMEROVENDA >= 1150"), 0);
    // Titles 150 to 160, both included, keep their stored PDF: 11 rows.
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM VendasArqPDFBoleto WHERE NUMEROVENDA >= 1150"), 11);
    EXPECT_EQ(capturados.total(), 0);

    // Once the refusal is gone, a second run writes the rest, each title once.
    Exec(*principal, "DROP TRIGGER RECUSA_BOLETO");
    // The same 160 titles again: 149 are recognised as done and 11 are written.
    const ResultadoBaixa r = Rodar(ArquivoRetorno(RetornoItau400(PagosEmSerie(160))));
    EXPECT_EQ(PagasPrincipal(1, 160), 160);
    EXPECT_EQ(PagasVesk(1, 160), 160);
    EXPECT_EQ(Linhas(*principal, "RetornoRemessa"), 160);
    EXPECT_EQ(Linhas(*principal, "RetornoRemessaLog"), 160);
    // 160 titles of 120,00. The total speaks of the file, so it includes those the first run had
    // written.
    EXPECT_EQ(r.total, Reais("19200,00"));
}

// The child's side of the crash below: writes the file off on the databases
// of the folder ORLAVO_TESTE_QUEDA and kills itself, without a word, in the
// middle of the title ORLAVO_TESTE_QUEDA_TITULO (after its Vesk receivable
// and before its slip). Run only by that test.
TEST(BaixaRemessasQueda, DISABLED_ProcessoFilho)
{
    const QString pasta = qEnvironmentVariable("ORLAVO_TESTE_QUEDA");
    // Without the folder there is nothing to work on, which is the case when disabled tests are
    // run by hand.
    ASSERT_FALSE(pasta.isEmpty());
    const int titulo = qEnvironmentVariableIntValue("ORLAVO_TESTE_QUEDA_TITULO");
    RegistrarItau();
    // A plain TEST without the fixture, because the databases were made by the parent process and
    // must be opened as they are.
    auto principal = db::Connection::Firebird(test::EmbeddedParams(pasta + QStringLiteral("/main.fdb")));
    auto vesk = db::Connection::Firebird(test::EmbeddedParams(pasta + QStringLiteral("/vesk.fdb")));
    principal->Connect();
    vesk->Connect();
    TDARoBoleto boleto;
    ui::TextReport impressora;
    ui::CapturaRelatorios capturados;
    cobranca::TBaixaRemessas baixa(*principal, *vesk, nullptr, boleto, impressora);
    int receivables = 0;
    baixa.AposGravar = [&](const QString& passo) {
        // The counter is reached just for "ContaCorrente" steps, thanks to the order of the
        // condition. SIGKILL cannot be caught: no destructor runs and no rollback is sent, so what
        // remains is up to the database engine when the files are opened again.
        if (passo == u"ContaCorrente" && ++receivables == titulo)
            ::raise(SIGKILL);
    };
    baixa.Executar(kEmpresa, qEnvironmentVariableIntValue("ORLAVO_TESTE_QUEDA_CONFIG"),
                   pasta + QStringLiteral("/CN170325.RET"));
}

TEST_F(BaixaRemessasEmGrupos, ProcessoMortoNoMeioDeUmGrupoESegundaRodadaGravaCadaTituloUmaVez)
{
    test::qtApp();   // the program's own path comes from the application, whatever ran before
    Vendas(30);
    // Saved under the default name, CN170325.RET, which the child expects in the same folder as
    // the two databases.
    const QString arquivo = ArquivoRetorno(RetornoItau400(PagosEmSerie(30)));
    // The engine opens a database for one process at a time.
    principal->Disconnect();
    vesk->Disconnect();
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child gets the folder, the title to die in and the account's configuration through its
    // environment, since its command line belongs to the test runner.
    env.insert(QStringLiteral("ORLAVO_TESTE_QUEDA"), QFileInfo(arquivo).absolutePath());
    env.insert(QStringLiteral("ORLAVO_TESTE_QUEDA_TITULO"), QStringLiteral("20"));
    env.insert(QStringLiteral("ORLAVO_TESTE_QUEDA_CONFIG"), QString::number(idItau));
    filho.setProcessEnvironment(env);
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Starts this same test program again, limited to the child's test. That one is disabled so
    // that a normal run skips it, hence the second option.
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=BaixaRemessasQueda.DISABLED_ProcessoFilho"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    // Ten minutes, in milliseconds.
    ASSERT_TRUE(filho.waitForFinished(600000));
    // Shows the child really died from the signal. Had it finished or failed a check, it would
    // have exited normally and the rest would prove nothing.
    ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit);
    principal->Connect();
    vesk->Connect();
    // What the dead run left: the killed title on neither database, and each
    // title either whole on both or on neither.
    EXPECT_EQ(PagasPrincipal(20, 30), 0);
    EXPECT_EQ(PagasVesk(20, 30), 0);
    // Whether the titles before the 20th survived depends on where their group ended, so no number
    // is demanded. What must hold is that the two databases agree on each one.
    for (int i = 1; i < 20; ++i)
        EXPECT_EQ(PagasPrincipal(i, i), PagasVesk(i, i)) << "venda " << 1000 + i;

    const ResultadoBaixa r = Rodar(arquivo);
    EXPECT_EQ(r.mensagem, "Retorno recebido com sucesso!");
    // However many titles the dead run had kept, the second run completes them, and the row counts
    // below show no title logged twice.
    EXPECT_EQ(PagasPrincipal(1, 30), 30);
    EXPECT_EQ(PagasVesk(1, 30), 30);
    EXPECT_EQ(Inteiro(*vesk, "SELECT COUNT(*) FROM CtrlFaturamento WHERE PAGO = 'S'"), 30);
    EXPECT_EQ(Linhas(*principal, "RetornoRemessa"), 30);
    EXPECT_EQ(Linhas(*principal, "RetornoRemessaLog"), 30);
    EXPECT_EQ(Linhas(*principal, "RetornoRemessaArquivo"), 1);
    EXPECT_EQ(Linhas(*principal, "VendasArqPDFBoleto"), 0);
}

} // namespace
} // namespace orlavo::teste_cobranca

namespace orlavo::teste_cobranca {
namespace {

// The set-up's sample data: a new user writes off a return of the sample slip.
class DadosExemplo : public test::DbFixture {
protected:
    // Writes `arquivo` off for the sample company's Itaú account: the sample
    // slip 90001/1 ends paid in both databases.
    static void BaixaDoBoletoDeExemplo(db::Connection& principal, db::Connection& vesk, const QString& arquivo)
    {
        TDARoBoleto boleto;
        ui::TextReport impressora;
        ui::CapturaRelatorios capturados;
        cobranca::TBaixaRemessas baixa(principal, vesk, nullptr, boleto, impressora);
        // The sample company must come first in the list, under the text the other tests use.
        EXPECT_EQ(baixa.Empresas().value(0), kEmpresa);
        int id = 0;
        // Goes through the same check as the form: an empty answer means the three choices are
        // good, and `id` then holds the configuration the run needs.
        ASSERT_EQ(baixa.Conferir(kEmpresa, "341-7", "12345", id), QString());
        const ResultadoBaixa r = baixa.Executar(kEmpresa, id, arquivo);
        EXPECT_EQ(r.pagosBaixados, 1);
        db::Query q(&principal);
        q.SQL().Add("SELECT PAGO FROM CtrlBoleto WHERE NUMEROVENDA = 90001");
        q.Open();
        EXPECT_EQ(q.Fields(0).AsString().trimmed(), "S");
        db::Query v(&vesk);
        // The title number is stored here without the zeros it has in the file.
        v.SQL().Add("SELECT HISTORICO || PAGO FROM ContaCorrente WHERE NUMDOCUMENTO = '90001'");
        v.Open();
        // HISTORICO and PAGO joined: "PAGO NO VENCTO" followed by "S". It holds as long as the
        // credit falls on the receivable's due date.
        EXPECT_EQ(v.Fields(0).AsString().trimmed(), "PAGO NO VENCTOS");
        // The slip it matched is listed from the report's first page, at line 6.
        ASSERT_EQ(capturados.visualizados.size(), 1u);
        const QStringList p1 = capturados.visualizados[0].Grade(0);
        // Rows up to 7 are read below, so a shorter page has to stop the helper first.
        ASSERT_GE(p1.size(), 8);
        EXPECT_EQ(p1[5].mid(31, 7), "90001/1");
        EXPECT_EQ(p1[5].mid(64, 17), "|   150,00|  PAGO");
        EXPECT_EQ(p1[7].mid(64, 10), "    150,00");
    }
};

TEST_F(DadosExemplo, RetornoDoBoletoDeExemploEBaixado)
{
    // The order counts: the scripts run one after another, tables before the records that need
    // them and the sample rows last.
    auto principal = NewFirebird({"main.sql", "main_records.sql", "main_collection.sql", "sample_main.sql",
                                  "sample_main_collection.sql"},
                                 "main.fdb");
    auto vesk = NewFirebird({"vesk.sql", "vesk_records.sql", "vesk_collection.sql", "sample_vesk.sql",
                             "sample_vesk_collection.sql"},
                            "vesk.fdb");
    TituloItau t;
    t.documento = "90001/1";
    t.nossoNumero = "00090001";
    t.valor = "150,00";
    t.recebido = "150,00";
    // Replaces the default 18th, so that the credit falls on the due date of the sample receivable
    // and the helper's "PAGO NO VENCTO" holds.
    t.credito = QDate(2025, 3, 10);
    QStringList linhas = RetornoItau400({t});
    // Positions 4 to 17 of the detail are the company's CNPJ. The sample company has its own, and
    // the line must carry it to be taken as that company's.
    linhas[1].replace(3, 14, "12345678000195");
    const QString caminho = TempPath("EXEMPLO.RET");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WriteCp1252Lines(linhas));
    // Closed before the run, so that the buffered bytes are on disk when the file is read.
    f.close();

    BaixaDoBoletoDeExemplo(*principal, *vesk, caminho);
}

// The return file the sample install ships (db/sample) is the sample
// company's: its CNPJ, Itaú agency and account, and the sample slip it pays.
// On the databases the set-up builds, every sample file loaded, it is
// written off whole.
TEST_F(DadosExemplo, RetornoQueAInstalacaoDeExemploTrazEBaixadoNasBasesDeExemplo)
{
    auto principal = NewFirebird(test::SchemaFiles("main"), "main.fdb");
    auto vesk = NewFirebird(test::SchemaFiles("vesk"), "vesk.fdb");
    // The sample folder lies beside the one with the schema scripts, so the test reads the very
    // file that is shipped.
    const QString arquivo = QDir(db::SchemaDir()).filePath(QStringLiteral("../sample/ITAU341_TOVALDINE.RET"));
    ASSERT_TRUE(QFileInfo::exists(arquivo)) << arquivo.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList registros = SplitLines(FromCp1252(f.readAll()));
    // Header, one detail and trailer are the least a usable file has; the lines read below need
    // the first two.
    ASSERT_GE(registros.size(), 3);
    // The company's CNPJ in the detail, its agency and account in the header.
    EXPECT_EQ(registros[1].mid(1, 16), QStringLiteral("0212345678000195"));
    // Twelve characters from position 27: the agency in four digits, two zeros, then account
    // 12345, the one the helper checks, and its check digit.
    EXPECT_EQ(registros[0].mid(26, 12), QStringLiteral("005700123457"));

    BaixaDoBoletoDeExemplo(*principal, *vesk, arquivo);
}

} // namespace
} // namespace orlavo::teste_cobranca
