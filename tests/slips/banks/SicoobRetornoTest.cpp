// Sicoob return readers: one CNAB 400 and one CNAB 240 fixture read into
// titles, the assignor taken from or checked against the file, and the
// widths and layout version put back after every reading.
#include "SicoobComum.h"

#include "platform/SlipText.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste_sicoob;

namespace {

// Overwrites part of one line and returns the changed file; the argument is a copy, so the
// caller's bytes stay as they were. linha counts from 0 and must exist, while de counts from 1 as
// in the layouts. For example linha 1, de 200 and eight zeros change bytes 199 to 206 of the
// second line. The text replaces as many bytes as it has, so a text that ends within the line
// keeps the line's length.
QByteArray TrocarNaLinha(QByteArray arquivo, int linha, int de, const QByteArray& texto)
{
    // Splitting on the line feed leaves a carriage return, if there is one, at the end of its
    // line, so the join gives back the same line ends.
    QList<QByteArray> linhas = arquivo.split('\n');
    linhas[linha].replace(de - 1, texto.size(), texto);
    return linhas.join('\n');
}

// Reads the file and checks the component's own fields first, then the three titles in file order.
TEST(SicoobRetorno400, TitulosDoArquivo)
{
    BoletoSicoob b;
    b.lerRetorno(LerDadosTeste("sicoob/retorno400.ret"));
    const TDARoBoleto& boleto = b.boleto;
    EXPECT_EQ(boleto.NumeroArquivo(), 42);
    EXPECT_EQ(boleto.DataArquivo(), Dia(2025, 3, 15));
    // This belongs to the file as a whole and differs from the credit date of the first title, 17
    // March, so a mix-up of the two would show.
    EXPECT_EQ(boleto.DataCreditoLanc(), Dia(2025, 3, 14));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);

    const TDARoTitulo& a = boleto.ListadeBoletos()[0];
    // The CNAB 400 reader keeps the blanks of the field: PED0001 comes back 25 characters wide
    // here and 10 wide as the document number.
    EXPECT_EQ(a.SeuNumero(), QStringLiteral("PED0001").leftJustified(25));
    EXPECT_EQ(a.NumeroDocumento(), QStringLiteral("PED0001").leftJustified(10));
    EXPECT_EQ(a.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(a.Carteira(), "1");
    // The width follows the carteira: seven digits for carteira 1 here, nine for carteira 9 in the
    // second title.
    EXPECT_EQ(a.NossoNumero(), "0000001");
    EXPECT_EQ(a.DataOcorrencia(), Dia(2025, 3, 14));
    EXPECT_EQ(a.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(a.DataCredito(), Dia(2025, 3, 17));
    EXPECT_EQ(a.ValorDocumento(), Reais("1234,50"));
    EXPECT_EQ(a.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(a.ValorOutrasDespesas(), Reais("1,00"));
    EXPECT_EQ(a.ValorAbatimento(), Reais("5,00"));
    EXPECT_EQ(a.ValorDesconto(), Reais("10,00"));
    EXPECT_EQ(a.ValorRecebido(), Reais("1220,00"));
    EXPECT_EQ(a.ValorMoraJuros(), Reais("1,50"));
    EXPECT_EQ(a.ValorOutrosCreditos(), Reais("0,75"));
    EXPECT_TRUE(a.MotivoRejeicaoComando().isEmpty());

    const TDARoTitulo& c2 = boleto.ListadeBoletos()[1];
    EXPECT_EQ(c2.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(c2.Carteira(), "9");
    EXPECT_EQ(c2.NossoNumero(), "000000123");
    // A title without a credit date in the file gets a null date, not a date made from zeros or
    // blanks.
    EXPECT_TRUE(c2.DataCredito().isNull());
    // A remittance command code read from a return is another occurrence.
    EXPECT_EQ(boleto.ListadeBoletos()[2].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
}

// Reads once with the assignor left as configured, then three times with SetLeCedenteRetorno on,
// where the file's data take its place.
TEST(SicoobRetorno400, CedenteSoComLeCedenteRetorno)
{
    BoletoSicoob b;
    b.lerRetorno(LerDadosTeste("sicoob/retorno400.ret"));
    // The seven-digit code is the configured one; taken from the file it would have eight digits,
    // as in the loop below.
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), "1234567");
    EXPECT_EQ(b.boleto.Cedente().Nome(), "TOVALDINE ALIMENTOS LTDA");

    struct Caso {
        QByteArray tipo;
        QByteArray documento;
        // Kind 02 is a company, while 01 and 11 both give a private person. The CPF has three
        // leading blanks so that kind and document fill the same 16 characters as with a CNPJ.
        TDARoPessoa pessoa;
    } const casos[] = {
        {"02", "11222333000181", pJuridica},
        {"01", "   52998224725", pFisica},
        {"11", "   52998224725", pFisica},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo.constData());
        BoletoSicoob outro;
        outro.boleto.SetLeCedenteRetorno(true);
        // The document is changed in the first detail record, line index 1, from position 2 on.
        QByteArray arquivo = TrocarNaLinha(LerDadosTeste("sicoob/retorno400.ret"), 1, 2, c.tipo + c.documento);
        // The name is in the header, line index 0. Filling it with blanks to 30 characters covers
        // the old name completely.
        arquivo = TrocarNaLinha(arquivo, 0, 47, QByteArray("COOPERATIVA TESTE").leftJustified(30));
        outro.lerRetorno(arquivo);
        const TDARoCedente& ced = outro.boleto.Cedente();
        EXPECT_EQ(ced.TipoInscricao(), c.pessoa);
        // Code and account keep the zeros of their fields, so they come back as 8 and 12 digits
        // although the fixture was set up with 7 and 8.
        EXPECT_EQ(ced.CodigoCedente(), "01234567");
        EXPECT_EQ(ced.Nome(), "COOPERATIVA TESTE");
        EXPECT_EQ(ced.Agencia(), "3069");
        EXPECT_EQ(ced.AgenciaDigito(), "5");
        EXPECT_EQ(ced.Conta(), "000012345678");
        EXPECT_EQ(ced.ContaDigito(), "9");
    }
}

// Starts from a layout version other than the usual 81, so the last check shows that the reader
// puts back the value it found and not a fixed one.
TEST(SicoobRetorno400, NossoNumeroCompletoEVersaoRestaurada)
{
    BoletoSicoob b;
    b.sicoob().SetLayoutVersaoArquivo(-81);
    b.boleto.SetLerNossoNumeroCompleto(true);
    b.lerRetorno(LerDadosTeste("sicoob/retorno400.ret"));
    // The full number is the seven digits 0000001 followed by the check digit 1.
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].NossoNumero(), "00000011");
    EXPECT_EQ(b.sicoob().LayoutVersaoArquivo(), -81);
}

TEST(SicoobRetorno400, ArquivoDeOutroLeiauteRecusado)
{
    BoletoSicoob b;
    b.boleto.SetNomeArqRetorno("ret.txt");
    // Put in the list so that the count at the end can show whether a refused file clears the
    // titles already there.
    b.titulo("1", "PED0001", Dia(2025, 3, 10), "10,00");
    try {
        // Calls the reader directly with two lines of the right width, so the refusal comes from
        // what the header says and not from its length.
        b.sicoob().LerRetorno400({QStringLiteral("01REMESSA").leftJustified(400), QString(400, u' ')});
        FAIL() << "o arquivo deveria ter sido recusado";
    } catch (const Exception& e) {
        // The file name stands directly before the text, with no blank between them.
        EXPECT_EQ(e.message(), QStringLiteral("ret.txtnão é um arquivo de retorno do SICOOB"));
    }
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 1);
}

TEST(SicoobRetorno240, TitulosDoArquivo)
{
    BoletoSicoob b(c240);
    b.lerRetorno(LerDadosTeste("sicoob/retorno240.ret"));
    const TDARoBoleto& boleto = b.boleto;
    EXPECT_EQ(boleto.NumeroArquivo(), 42);
    EXPECT_EQ(boleto.DataArquivo(), Dia(2025, 3, 15));
    // One day later than the occurrence on 14 March and one day before the title's credit on 17
    // March, so the three dates cannot be confused.
    EXPECT_EQ(boleto.DataCreditoLanc(), Dia(2025, 3, 16));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);

    const TDARoTitulo& a = boleto.ListadeBoletos()[0];
    // Unlike in CNAB 400, this reference comes back trimmed, while the document number keeps the
    // 15-character width of its field.
    EXPECT_EQ(a.SeuNumero(), "PED0001");
    EXPECT_EQ(a.NumeroDocumento(), QStringLiteral("PED0001").leftJustified(15));
    EXPECT_EQ(a.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(a.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(a.ValorDocumento(), Reais("1234,50"));
    EXPECT_EQ(a.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(a.Carteira(), "1");
    EXPECT_EQ(a.NossoNumero(), "0000001");
    EXPECT_EQ(a.CodigoLiquidacao(), "03");
    EXPECT_EQ(a.Sacado().Pessoa(), pJuridica);
    // Digits without punctuation, cut to the length of the document: 14 for this CNPJ, 11 for the
    // CPF of the second title.
    EXPECT_EQ(a.Sacado().CNPJCPF(), "11444777000161");
    EXPECT_EQ(a.Sacado().NomeSacado(), "MERCADO BOA VISTA LTDA");
    // The settlement code is listed as the first reason.
    EXPECT_EQ(a.MotivoRejeicaoComando(), QStringList{"03"});
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando(), QStringList{QStringLiteral("Liquidação no Guichê de Caixa em Dinheiro")});
    EXPECT_EQ(a.DataOcorrencia(), Dia(2025, 3, 14));
    EXPECT_EQ(a.DataCredito(), Dia(2025, 3, 17));
    EXPECT_EQ(a.ValorMoraJuros(), Reais("1,50"));
    EXPECT_EQ(a.ValorDesconto(), Reais("10,00"));
    EXPECT_EQ(a.ValorAbatimento(), Reais("5,00"));
    EXPECT_EQ(a.ValorIOF(), Currency());
    // Paid and received amounts differ by 1,50 in this title, so reading one into the other would
    // fail.
    EXPECT_EQ(a.ValorPago(), Reais("1221,50"));
    EXPECT_EQ(a.ValorRecebido(), Reais("1220,00"));
    EXPECT_EQ(a.ValorOutrasDespesas(), Reais("1,00"));
    EXPECT_EQ(a.ValorOutrosCreditos(), Reais("0,75"));

    const TDARoTitulo& c2 = boleto.ListadeBoletos()[1];
    EXPECT_EQ(c2.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    // A refused title has no settlement code, so its reasons below are rejection reasons alone.
    EXPECT_EQ(c2.CodigoLiquidacao(), "");
    EXPECT_EQ(c2.Sacado().Pessoa(), pFisica);
    EXPECT_EQ(c2.Sacado().CNPJCPF(), "52998224725");
    // No occurrence date in the file leaves the title's date null.
    EXPECT_TRUE(c2.DataOcorrencia().isNull());
    // Two reasons from segment T, one from segment W, one text per code.
    EXPECT_EQ(c2.MotivoRejeicaoComando(), (QStringList{"08", "63", "10"}));
    EXPECT_EQ(c2.DescricaoMotivoRejeicaoComando(),
              (QStringList{QStringLiteral("Nosso Número Inválido"), QStringLiteral("Entrada para Título já Cadastrado"),
                           QStringLiteral("Carteira Inválida")}));
}

// Without SetLeCedenteRetorno the file has to match the configured assignor. Each case spoils one
// value and expects the message that names it.
TEST(SicoobRetorno240, ConferenciaDoCedente)
{
    struct Caso {
        const char* nome;
        // Changes the assignor of a new fixture, so the other values still agree with the file and
        // cannot cause the refusal.
        void (*preparar)(TDARoCedente&);
        const char* mensagem;
    } const casos[] = {
        {"CNPJ", [](TDARoCedente& c) { c.SetCNPJCPF("11.444.777/0001-61"); }, "CNPJ\\CPF do arquivo inválido"},
        {"agência", [](TDARoCedente& c) { c.SetAgencia("3070"); }, "Agencia do arquivo 03069 inválida, config 3070"},
        {"conta", [](TDARoCedente& c) { c.SetContaDigito("8"); },
         "Conta do arquivo 000012345678 inválida, config 0000123456788"},
    };
    // The account message shows how the comparison is made: 12345678 is filled with zeros to 12
    // digits and the check digit is added, which gives 0000123456788 for digit 8. The agency
    // appears with the five digits of the file, 03069, beside the configured text 3070.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        BoletoSicoob b(c240);
        c.preparar(b.boleto.Cedente());
        try {
            b.lerRetorno(LerDadosTeste("sicoob/retorno240.ret"));
            FAIL() << "o arquivo deveria ter sido recusado";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
    }
}

// With SetLeCedenteRetorno on, the same kind of mismatch is no reason to refuse the file:
// document, agency and account are replaced by those read.
TEST(SicoobRetorno240, CedenteDoArquivo)
{
    BoletoSicoob b(c240);
    b.boleto.SetLeCedenteRetorno(true);
    b.boleto.Cedente().SetCNPJCPF("11.444.777/0001-61");
    b.boleto.Cedente().SetAgencia("1111");
    b.boleto.Cedente().SetConta("99");
    b.lerRetorno(LerDadosTeste("sicoob/retorno240.ret"));
    const TDARoCedente& ced = b.boleto.Cedente();
    EXPECT_EQ(ced.TipoInscricao(), pJuridica);
    // Compared by digits alone, so it does not matter whether the document is stored with
    // punctuation.
    EXPECT_EQ(OnlyNumber(ced.CNPJCPF()), "11222333000181");
    EXPECT_EQ(ced.Nome(), "TOVALDINE ALIMENTOS LTDA");
    // The fifth digit of the file's agency is dropped: 03069 becomes 3069. The check digit changes
    // as well, from the fixture's 5 to 0.
    EXPECT_EQ(ced.Agencia(), "3069");
    EXPECT_EQ(ced.AgenciaDigito(), "0");
    EXPECT_EQ(ced.Conta(), "000012345678");
    EXPECT_EQ(ced.ContaDigito(), "9");
}

TEST(SicoobRetorno240, LoteSemDataDeCreditoMantemADoComponente)
{
    BoletoSicoob b(c240);
    b.boleto.SetDataCreditoLanc(Dia(2025, 1, 2));
    // Zeros in positions 200-207 of the batch header, line index 1, mean that there is no credit
    // date. The date set before the reading must then stay, and not be replaced by a null one.
    b.lerRetorno(TrocarNaLinha(LerDadosTeste("sicoob/retorno240.ret"), 1, 200, "00000000"));
    EXPECT_EQ(b.boleto.DataCreditoLanc(), Dia(2025, 1, 2));
}

TEST(SicoobRetorno240, OutroBancoRecusado)
{
    BoletoSicoob b(c240);
    b.boleto.SetNomeArqRetorno("ret.txt");
    try {
        // The file begins with another bank's code; the line is 240 characters long, so the width
        // gives no reason to refuse it.
        b.sicoob().LerRetorno240({QStringLiteral("341").leftJustified(240), QString(240, u' ')});
        FAIL() << "o arquivo deveria ter sido recusado";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ret.txtnão é um arquivo de retorno do SICOOB"));
    }
}

TEST(SicoobRetorno240, MotivoNaoNumericoNoSegmentoW)
{
    BoletoSicoob b(c240);
    // Line index 6 is the last line of the second title, and the two characters at position 29 are
    // its third reason, 10 in the untouched file. Letters there make the reading fail after it has
    // begun.
    EXPECT_THROW(b.lerRetorno(TrocarNaLinha(LerDadosTeste("sicoob/retorno240.ret"), 6, 29, "XX")), EDARoBoleto);
    // The version must be put back when the reading ends in an exception too, or the same bank
    // object would write its next file with the wrong one.
    EXPECT_EQ(b.sicoob().LayoutVersaoArquivo(), 81);
}

// A reading changes neither the widths nor the layout version: the same
// strategy then writes the same remittance and barcode as before.
TEST(SicoobRetorno, LeituraNaoMudaARemessaNemOCodigoDeBarras)
{
    for (TDARoLayoutRemessa layout : {c400, c240}) {
        SCOPED_TRACE(int(layout));
        BoletoSicoob b(layout);
        // Makes the reader take the check digit along with the number, so it works with a wider
        // number than the remittance does.
        b.boleto.SetLerNossoNumeroCompleto(true);
        // Builds the same title anew each time, because the reading fills the list with the titles
        // of the file. List and layout are set again here, so a difference between the two results
        // can come only from the bank object.
        const auto escrever = [&] {
            b.boleto.ListadeBoletos().Clear();
            b.boleto.SetLayoutRemessa(layout);
            TDARoTitulo& t = b.titulo("1", "PED0001", Dia(2025, 3, 10), "100,00");
            PagadorJuridico(t.Sacado());
            QStringList linhas = b.remessa();
            linhas.removeFirst();  // the header carries the moment
            // In CNAB 240 the batch header carries the date as well, so a second line has to go.
            if (layout == c240)
                linhas.removeFirst();
            // The barcode and the formatted number are added because they depend on the number's
            // width, which the reading could have left changed.
            return linhas.join(u'\n') + b.sicoob().MontarCodigoBarras(t) + b.sicoob().MontarCampoNossoNumero(t);
        };
        const QString antes = escrever();
        // Taken after the first writing and before the reading, so the comparison below covers the
        // reading alone.
        const int tamanho = b.sicoob().TamanhoMaximoNossoNum();
        b.lerRetorno(LerDadosTeste(layout == c400 ? "sicoob/retorno400.ret" : "sicoob/retorno240.ret"));
        EXPECT_EQ(b.sicoob().TamanhoMaximoNossoNum(), tamanho);
        EXPECT_EQ(b.sicoob().LayoutVersaoArquivo(), 81);
        EXPECT_EQ(escrever(), antes);
    }
}

} // namespace
