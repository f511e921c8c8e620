// Itaú CNAB 400 remittance: a small file compared with an expected one built
// from the layout tables, the records' rules, and the write-off contract the
// collection screens rely on.
#include "ItauComum.h"

#include "platform/SlipText.h"
#include "slips/model/DARoRegistro.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// The three titles of the expected file: a fine, interest, protest, messages
// and an e-mail; a discount; a write-off with a guarantor and a second discount.
void TitulosDoArquivo(BoletoItau& b)
{
    // Three tests share these titles, and two of them compare the result with the stored expected
    // file, so a value changed here has to change there too.
    TDARoTitulo& a = b.titulo("12345678", "PED0001", Dia(2025, 3, 10), "123,45");
    a.SetPercentualMulta(Reais("2"));
    a.SetDataMulta(Dia(2025, 3, 11));
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetDataMoraJuros(Dia(2025, 3, 11));
    a.SetCodigoNegativacao(cnProtestarCorrido);
    // Five days after the due date of 10 March.
    a.SetDataProtesto(Dia(2025, 3, 15));
    a.Mensagem() << "Pagavel em qualquer banco" << "Nao receber apos 30 dias";
    TDARoSacado& sa = a.Sacado();
    sa.SetPessoa(pJuridica);
    sa.SetCNPJCPF("11.444.777/0001-61");
    sa.SetNomeSacado("MERCADO BOA VISTA LTDA");
    sa.SetLogradouro("RUA DAS FLORES");
    sa.SetNumero("120");
    sa.SetComplemento("SALA 2");
    sa.SetBairro("CENTRO");
    sa.SetCidade("SAO PAULO");
    sa.SetUF("SP");
    sa.SetCEP("01001-000");
    sa.SetEmail("financeiro@boavista.com.br");

    TDARoTitulo& c2 = b.titulo("12345679", "PED0002", Dia(2025, 3, 20), "1000,00");
    c2.SetValorDesconto(Reais("10"));
    c2.SetDataDesconto(Dia(2025, 3, 15));
    c2.SetTipoDesconto(tdValorFixoAteDataInformada);
    TDARoSacado& sb = c2.Sacado();
    sb.SetPessoa(pFisica);
    sb.SetCNPJCPF("529.982.247-25");
    sb.SetNomeSacado(QString::fromUtf8("JOÃO DA SILVA"));
    sb.SetLogradouro("AV PAULISTA");
    sb.SetNumero("1000");
    sb.SetBairro("BELA VISTA");
    sb.SetCidade("SAO PAULO");
    sb.SetUF("SP");
    sb.SetCEP("01310-100");

    TDARoTitulo& c3 = b.titulo("12345680", "PED0003", Dia(2025, 3, 25), "50,00");
    // Turns the command at 109-110 from 01 into 02; the title is otherwise filled in like the
    // others.
    c3.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    TDARoSacado& sc = c3.Sacado();
    sc.SetPessoa(pJuridica);
    // The same CNPJ as the first title, this time without punctuation, as is the CEP below; both
    // spellings are thereby compared with the expected file.
    sc.SetCNPJCPF("11444777000161");
    sc.SetNomeSacado("MERCADO BOA VISTA LTDA");
    sc.SetLogradouro("RUA DAS FLORES");
    sc.SetNumero("120");
    sc.SetComplemento("SALA 2");
    sc.SetBairro("CENTRO");
    sc.SetCidade("SAO PAULO");
    sc.SetUF("SP");
    sc.SetCEP("01001000");
    // The guarantor hangs from the payer, not from the title.
    TDARoSacadoAvalista& av = sc.SacadoAvalista();
    av.SetPessoa(pJuridica);
    av.SetCNPJCPF("04.252.011/0001-10");
    av.SetNomeAvalista("DISTRIBUIDORA ALFA SA");
    av.SetLogradouro("AV BRASIL");
    av.SetNumero("1000");
    av.SetBairro("JARDIM");
    av.SetCEP("20040-002");
    av.SetCidade("RIO DE JANEIRO");
    av.SetUF("RJ");
    c3.SetValorDesconto2(Reais("5"));
    c3.SetDataDesconto2(Dia(2025, 3, 20));
}

TEST(ItauRemessa400, ArquivoIgualAoEsperado)
{
    BoletoItau b;
    TitulosDoArquivo(b);
    QStringList gerado = b.remessa();

    // Decoded from Windows-1252 first, so the comparison is made between characters and an
    // accented letter counts as one column.
    const QStringList esperado = SplitLines(FromCp1252(LerDadosTeste("itau/remessa400_esperada.rem")));
    // Header, records 1, 2 and 5 of the first title, 1 of the second, 1 and 5 of the third, and
    // the trailer: eight lines.
    ASSERT_EQ(esperado.size(), 8);
    ASSERT_EQ(gerado.size(), esperado.size());
    // The header carries the day it was written.
    ASSERT_EQ(gerado[0].size(), 400);
    // Offset 94 counts from 0, so this covers columns 95 to 100. The expected file holds the same
    // six letters there, which keeps the test independent of the day it runs.
    gerado[0].replace(94, 6, QStringLiteral("DDMMAA"));
    for (int i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // The width has to be settled before the loop reads 400 characters by index.
        ASSERT_EQ(gerado[i].size(), 400);
        for (int p = 0; p < 400; ++p)
            ASSERT_EQ(gerado[i][p], esperado[i][p]) << "posição " << p + 1 << "\n" << qPrintable(gerado[i]);
    }
}

TEST(ItauRemessa400, GravadaEmArquivo)
{
    // The folder and the file written in it are removed when this object goes out of scope.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    BoletoItau b;
    TitulosDoArquivo(b);
    b.boleto.SetDirArqRemessa(pasta.path());
    // Returns the name of the file written, which is then opened to check the bytes on disk
    // instead of the lines in memory.
    const QString nome = b.boleto.GerarRemessa(1);
    QFile arquivo(nome);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << qPrintable(nome);
    const QByteArray bytes = arquivo.readAll();
    // Windows-1252, CR LF after every line, the payer's accented name kept.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // One line end for each of the eight records, the trailer included.
    EXPECT_EQ(bytes.count("\r\n"), 8);
    // In Windows-1252 the letter à is the single byte C3; UTF-8 would put a second byte before the
    // O and the search would fail.
    EXPECT_TRUE(bytes.contains("JO\xC3O DA SILVA"));
    const QByteArray esperado = LerDadosTeste("itau/remessa400_esperada.rem");
    // 400 characters of header plus CR LF are 402 bytes. The header is left out because its date
    // changes from day to day.
    EXPECT_EQ(bytes.mid(402), esperado.mid(402)); // all but the header
}

TEST(ItauRemessa400, RegistroDeBaixaEhUmContrato)
{
    // The remittance merges and the single-slip write-off read back every line
    // beginning with "1": the command at 109-110, the document at 111-120.
    BoletoItau b;
    TitulosDoArquivo(b);
    const QStringList linhas = b.remessa();
    QStringList documentos;
    QStringList comandos;
    for (const QString& l : linhas) {
        // Records 2 and 5, the header and the trailer start with other digits, so exactly one line
        // per title remains.
        if (!l.startsWith(u'1'))
            continue;
        const LinhaRetorno linha(l);
        // The field is ten wide and the documents have seven characters; the trimmed reading drops
        // the padding, which the expected values do not have.
        documentos << linha.aparado(111, 120);
        comandos << linha.texto(109, 110);
    }
    EXPECT_EQ(documentos, (QStringList{"PED0001", "PED0002", "PED0003"}));
    // Same order as the titles were added; only the third was marked toRemessaBaixar.
    EXPECT_EQ(comandos, (QStringList{"01", "01", "02"}));
}

TEST(ItauRemessa400, RemessaDeBaixaDeUmBoleto)
{
    // The single-slip write-off: one title, command 02, its document number.
    BoletoItau b;
    TDARoTitulo& t = b.titulo("12345678", "0004711", Dia(2025, 3, 10), "99,90");
    t.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    const QStringList linhas = b.remessa();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[1].at(0), u'1');
    EXPECT_EQ(Pos(linhas[1], 109, 110), "02");
    // Read untrimmed here, so the three blanks that fill the ten columns are part of the check.
    EXPECT_EQ(Pos(linhas[1], 111, 120), "0004711   ");
    EXPECT_EQ(Pos(linhas[1], 63, 70), "12345678");
}

TEST(ItauRemessa400, SequenciaDosRegistros)
{
    BoletoItau b;
    TDARoTitulo& a = b.titulo("1", "A", Dia(2025, 3, 10), "10,00");
    a.SetPercentualMulta(Reais("2"));
    a.Sacado().SetEmail("a@b.c");
    b.titulo("2", "B", Dia(2025, 3, 10), "10,00");
    const QStringList linhas = b.remessa();
    ASSERT_EQ(linhas.size(), 6);
    // Header, then 1, 2 and 5 for the title with a fine and an e-mail, a lone 1 for the plain one,
    // and the trailer.
    const char* tipos = "012519";
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(linhas[i].at(0), QChar(tipos[i]));
        // The sequence counts every line of the file, optional records included, not the titles.
        EXPECT_EQ(Pos(linhas[i], 395, 400), QString::number(i + 1).rightJustified(6, u'0'));
    }
}

TEST(ItauRemessa400, InstrucaoDeProtesto)
{
    BoletoItau b;
    TDARoTitulo& t = b.titulo("1", "A", Dia(2025, 3, 10), "10,00");
    t.SetTipoDiasProtesto(diUteis);
    // Only a protest date and the working-day type are given, no instruction code; the remittance
    // has to derive the code from them.
    t.SetDataProtesto(Dia(2025, 3, 17));
    TDARoTitulo& dado = b.titulo("2", "B", Dia(2025, 3, 10), "10,00");
    // An instruction already given must win over the one the protest date would lead to.
    dado.SetInstrucao1("05");
    dado.SetDataProtesto(Dia(2025, 3, 17));
    const QStringList linhas = b.remessa();
    // Generating the remittance writes the derived code back into the title, so the title itself
    // is changed by the call, not just the line.
    EXPECT_EQ(t.Instrucao1(), "82");
    EXPECT_EQ(Pos(linhas[1], 157, 158), "82");
    EXPECT_EQ(dado.Instrucao1(), "05");
    EXPECT_EQ(Pos(linhas[2], 157, 158), "05");
    // Left at "do not protest", the days field stays 00.
    EXPECT_EQ(Pos(linhas[1], 392, 393), "00");
}

TEST(ItauRemessa400, DiasDeProtestoENegativacao)
{
    BoletoItau b;
    TDARoTitulo& t = b.titulo("1", "A", Dia(2025, 3, 10), "10,00");
    t.SetCodigoNegativacao(cnProtestarCorrido);
    // No protest date is set: the number of days alone feeds columns 392-393, and
    // cnProtestarCorrido gives 81 where working days gave 82 above.
    t.SetDiasDeProtesto(5);
    TDARoTitulo& n = b.titulo("2", "B", Dia(2025, 3, 10), "10,00");
    n.SetCodigoNegativacao(cnNegativar);
    // Negativation has its own day count but shares columns 392-393 with protest; the instruction
    // code tells them apart.
    n.SetDiasDeNegativacao(12);
    const QStringList linhas = b.remessa();
    EXPECT_EQ(Pos(linhas[1], 157, 158), "81");
    EXPECT_EQ(Pos(linhas[1], 392, 393), "05");
    EXPECT_EQ(Pos(linhas[2], 157, 158), "66");
    EXPECT_EQ(Pos(linhas[2], 392, 393), "12");
}

TEST(ItauRemessa400, MultaJurosEspecie)
{
    BoletoItau b;
    TDARoTitulo& t = b.titulo("1", "A", Dia(2025, 3, 10), "10,00");
    t.SetPercentualMulta(Reais("2,5"));
    t.SetValorMoraJuros(Reais("0,125"));
    t.SetEspecieDoc("CT");
    const QStringList linhas = b.remessa();
    EXPECT_EQ(Pos(linhas[1], 161, 173), "0000000000012"); // 12.5 cents to the even neighbour
    // CT is 06 in this layout; under CNAB 240 the same species becomes 99.
    EXPECT_EQ(Pos(linhas[1], 148, 149), "06");
    // The whole record: 10 + 13 + 371 + 6 = 400 characters, with 2,5% written as 250 in
    // hundredths.
    EXPECT_EQ(linhas[2], "2200000000" + QString("0000000000250") + QString(371, u' ') + "000003");
}

TEST(ItauRemessa400, RegistroPix)
{
    BoletoItau b;
    b.boleto.Cedente().PIX().SetChave("chave@tovaldine.com.br");
    TDARoTitulo& comTxId = b.titulo("1", "A", Dia(2025, 3, 10), "10,00");
    // The QR code is read whole from the web reply while it has no EMV text.
    comTxId.QrCode().Setemv("000201");
    comTxId.QrCode().SettxId("abc123");
    b.titulo("2", "B", Dia(2025, 3, 10), "10,00");
    const QStringList linhas = b.remessa();
    // With a PIX key on the assignor each title gets a record 3 after its record 1: header, 1, 3,
    // 1, 3, trailer.
    ASSERT_EQ(linhas.size(), 6);
    // A title with its own txId leaves the key columns blank; the second title, which has none,
    // carries the key and leaves the txId columns blank. Both texts are upper-cased.
    EXPECT_EQ(Pos(linhas[2], 1, 78), "3" + QString(77, u' '));
    EXPECT_EQ(Pos(linhas[2], 79, 142), PadRight("ABC123", 64));
    EXPECT_EQ(Pos(linhas[4], 2, 78), PadRight("CHAVE@TOVALDINE.COM.BR", 77));
    EXPECT_EQ(Pos(linhas[4], 79, 142), QString(64, u' '));
}

TEST(ItauRemessa400, MensagemNoCampoDoAvalista)
{
    BoletoItau b;
    TDARoTitulo& t = b.titulo("1", "A", Dia(2025, 3, 10), "10,00");
    t.SetInstrucao2("94");
    t.Mensagem() << "  Receber ate o vencimento  " << "sem juros";
    TDARoTitulo& t93 = b.titulo("2", "B", Dia(2025, 3, 10), "10,00");
    t93.SetInstrucao1("93");
    t93.Mensagem() << "Mensagem curta";
    const QStringList linhas = b.remessa();
    // For instruction 94 the messages are trimmed, joined by one blank, upper-cased and cut to 30
    // characters, which is why the text stops at the J of JUROS; blanks fill the 40 columns.
    EXPECT_EQ(Pos(linhas[1], 352, 391), PadRight("RECEBER ATE O VENCIMENTO SEM J", 40));
    // For instruction 93 the message gets 34 columns and six zeros close the field.
    EXPECT_EQ(Pos(linhas[2], 352, 391), PadRight("MENSAGEM CURTA", 34) + "000000");
}

TEST(ItauRemessa400, CarteiraDiretaComMensagens)
{
    BoletoItau b;
    TDARoTitulo& t = b.titulo("12345678", "DOC1", Dia(2025, 3, 10), "10,00");
    // This portfolio switches the title to records 61 and 62, and the fine set below adds no
    // record 2.
    t.SetCarteira("102");
    for (int i = 1; i <= 7; ++i)
        t.Mensagem() << QString("linha %1").arg(i);
    t.Sacado().SacadoAvalista().SetCNPJCPF("04.252.011/0001-10");
    t.SetPercentualMulta(Reais("2"));
    const QStringList linhas = b.remessa();
    ASSERT_EQ(linhas.size(), 4); // header, 61, 62, trailer
    EXPECT_EQ(Pos(linhas[1], 1, 2), "61");
    EXPECT_EQ(Pos(linhas[1], 15, 17), "102");
    // Eight digits and the check digit, taken as the last character of the formatted number, in
    // the manner of 109/12345678-D.
    EXPECT_EQ(Pos(linhas[1], 18, 26), "12345678" + b.itau().MontarCampoNossoNumero(t).right(1));
    // The guarantor's CNPJ is left-aligned, filled on the right with "0".
    EXPECT_EQ(Pos(linhas[1], 347, 363), "01042520110001100");
    EXPECT_EQ(Pos(linhas[2], 1, 2), "62");
    EXPECT_EQ(Pos(linhas[2], 3, 71), PadRight("LINHA 1", 69));
    // Each message slot is 69 wide and the first starts at column 3, so the fifth starts at 3 + 4
    // × 69 = 279.
    EXPECT_EQ(Pos(linhas[2], 279, 347), PadRight("LINHA 5", 69));
    EXPECT_EQ(Pos(linhas[2], 395, 400), "000003");
    EXPECT_EQ(Pos(linhas[3], 395, 400), "000004");
}

TEST(ItauRemessa400, ValorQueNaoCabeEhRecusado)
{
    BoletoItau b;
    // In cents this is 10000000000000, 14 digits, while a money field such as 161-173 has 13
    // columns.
    b.titulo("1", "A", Dia(2025, 3, 10), "100000000000,00");
    // The whole remittance is refused; a value cut to fit would charge a different amount.
    EXPECT_THROW(b.remessa(), EDARoBoleto);
}

} // namespace
