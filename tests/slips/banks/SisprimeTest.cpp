// Sisprime: the constants of both collection types, the Uniprime slip fields
// with its own bank number, its CNAB 400 detail and message records, the
// protest and negativation instruction, its readers and reason rows.
#include "UniprimeComum.h"

#include <gtest/gtest.h>

#include <QBuffer>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// Sets up the Uniprime test component with Sisprime as its bank and drives slip fields,
// remittances, return files and reason texts through it. CNAB 400 is the default layout, and the
// CNAB 240 tests ask for theirs when they build the component. Titles made with the inherited
// helpers go out through remessa or into a bar code, while lerRetorno fills the same list from a
// fixture. A test that writes after reading therefore clears the list first.
struct BoletoSisprime : BoletoUniprime {
    explicit BoletoSisprime(TDARoLayoutRemessa layout = c400) : BoletoUniprime(layout, cobBancoSisprime) {}
    TDARoBancoSisprime& sisprime() { return dynamic_cast<TDARoBancoSisprime&>(boleto.Banco().BancoClass()); }
};

} // namespace

TEST(SisprimeCampos, DadosDoBancoECodigoDeBarras)
{
    // Both collection types must lead to the same bank data, so the bank is reachable under either
    // one.
    for (TDARoTipoCobranca tipo : {cobUniprimeNortePR, cobBancoSisprime}) {
        BoletoUniprime b(c400, tipo);
        const TDARoBancoClass& banco = b.boleto.Banco().BancoClass();
        EXPECT_EQ(banco.Numero(), 84);
        EXPECT_EQ(banco.Digito(), 1);
        EXPECT_EQ(banco.Nome(), QStringLiteral("SISPRIME"));
        EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 11);
        EXPECT_EQ(banco.TamanhoAgencia(), 4);
        EXPECT_EQ(banco.TamanhoConta(), 7);
        EXPECT_EQ(banco.TamanhoCarteira(), 2);
    }
    BoletoSisprime b;
    TDARoTitulo& t = b.titulo("1234", "PED1", Dia(2025, 3, 10), "150,00");
    const QString barras = b.boleto.Banco().MontarCodigoBarras(t);
    // Reads as bank 084, currency 9, check digit 4, due date factor 1016, value 0000015000, then
    // agency 0101, portfolio 09, nosso número 00000001234, account 1234567 and a closing 0. The
    // factor restarted at 1000 on 22/02/2025, and 10/03/2025 is sixteen days later.
    EXPECT_EQ(barras, QStringLiteral("08494101600000150000101090000000123412345670"));
    // The typed line takes the last 25 digits of the bar code in runs of 5, 10 and 10, each closed
    // by its own check digit: 01010 with 3, 9000000012 with 6 and 3412345670 with 8. The factor
    // and value come last.
    EXPECT_EQ(b.boleto.Banco().MontarLinhaDigitavel(barras, &t),
              QStringLiteral("08490.10103 90000.000126 34123.456708 4 10160000015000"));
    EXPECT_EQ(b.boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("09/00000001234-6"));
}

TEST(SisprimeRemessa400, ArquivoIgualAoEsperado)
{
    BoletoSisprime b;
    // The titles come from the inherited helper, so a change to them there also calls for a new
    // expected file.
    b.TitulosDoArquivo();
    CompararRemessa400(b.remessa(), QStringLiteral("sisprime/remessa400_esperada.rem"));
}

// The field holds two digits of instruction and two of days: 01 with ten days gives "0110", and a
// negativation after eight days gives "0708" without any instruction set. With neither it is
// "0300". Instructions 06 and 99 drop the days, even though a protest date is set. Three days and
// sixty days fall outside the range of 5 to 55 and stop the remittance.
TEST(SisprimeRemessa400, InstrucaoDeProtestoOuNegativacao)
{
    struct Caso {
        const char* instrucao;
        int diasProtesto;     // calendar days after the due date, 0: none
        bool uteis;
        int diasNegativacao;  // 0: none
        const char* campo;    // or the error
    };
    const char* erro = "O número de dias a protestar / negativar deve ser mínimo 05 a máximo 55 dias";
    const Caso casos[] = {
        {"", 0, false, 0, "0300"},
        {"01", 10, false, 0, "0110"},
        {"01", 3, false, 0, erro},
        {"06", 10, false, 0, "0000"},
        {"99", 10, false, 0, "9900"},
        {"", 0, false, 8, "0708"},
        {"", 60, false, 0, erro},
        // Friday 14/03/2025 to the second Friday after, 28/03: ten working days.
        {"", 14, true, 0, "0210"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        BoletoSisprime b;
        const DateDays vencimento = c.uteis ? Dia(2025, 3, 14) : Dia(2025, 3, 10);
        TDARoTitulo& t = b.titulo("1", "PED1", vencimento, "10,00");
        t.SetInstrucao1(QString::fromLatin1(c.instrucao));
        // The kind of days first: the title counts its protest days by it.
        if (c.uteis)
            t.SetTipoDiasProtesto(diUteis);
        // The table counts days, but the title takes a date, so zero leaves the date unset.
        if (c.diasProtesto)
            t.SetDataProtesto(vencimento.addDays(c.diasProtesto));
        if (c.diasNegativacao)
            t.SetDataNegativacao(vencimento.addDays(c.diasNegativacao));
        const QString esperado = QString::fromUtf8(c.campo);
        // A field has exactly four characters, so anything longer in the table is an error text.
        if (esperado.size() > 4) {
            try {
                b.remessa();
                // Reached only if the remittance was accepted; it ends the whole test, so the
                // cases after this one do not run.
                FAIL();
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), esperado);
            }
            continue;
        }
        EXPECT_EQ(Pos(b.remessa()[1], 157, 160), esperado);
    }
}

TEST(SisprimeRemessa400, UmaLinhaDeMensagemVaiNoRegistro2)
{
    BoletoSisprime b;
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00").SetMensagem({QStringLiteral("Unica linha")});
    const QStringList l = b.remessa();
    // Header, title, message record and trailer. The message goes out in capitals after the record
    // type 2, and positions 335 to 354 of the title's own record keep other data.
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(Pos(l[2], 1, 12), QStringLiteral("2UNICA LINHA"));
    EXPECT_EQ(Pos(l[1], 335, 354), QStringLiteral("CENTRO              "));
}

TEST(SisprimeRetorno400, ConvenioENomeDaPrimeiraLinha)
{
    BoletoSisprime b;
    // The company code is checked against the agreement, not the assignor code.
    EXPECT_THROW(b.lerRetorno(LerDadosTeste("sisprime/retorno400.ret")), Exception);
    b.boleto.Cedente().SetConvenio(QStringLiteral("54321"));
    // Reads again with the component that has just thrown; a count of two shows that the failed
    // attempt left no titles behind.
    b.lerRetorno(LerDadosTeste("sisprime/retorno400.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista[0].OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(lista[0].DescricaoMotivoRejeicaoComando(), QStringList{"Nome do pagador nao informado"});
    EXPECT_EQ(lista[1].DescricaoMotivoRejeicaoComando(), QStringList{QString::fromUtf8("27-Valor/taxa de juros mora inválido")});

    // From here the reader may replace the assignor's data with the file's: the code comes back as
    // 54321 filled with zeros to twenty digits.
    b.boleto.SetLeCedenteRetorno(true);
    b.lerRetorno(LerDadosTeste("sisprime/retorno400.ret"));
    EXPECT_EQ(b.boleto.Cedente().Nome(), QStringLiteral("12345678PED0001"));
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QStringLiteral("00000000000000054321"));
}

TEST(SisprimeRetorno240, LeitorGenericoEValorPago)
{
    BoletoSisprime b(c240);
    b.lerRetorno(LerDadosTeste("sisprime/retorno240.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista[0].OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(lista[0].NossoNumero(), QStringLiteral("00000001234"));
    EXPECT_EQ(lista[0].ValorPago(), Reais("150,15"));
    EXPECT_EQ(lista[1].OcorrenciaOriginal().Tipo(), toRetornoRegistroConfirmado);
    EXPECT_EQ(lista[1].DescricaoMotivoRejeicaoComando(), QStringList{QString::fromUtf8("27-Valor/taxa de juros mora inválido")});
    // Building a bar code after the reading shows that the bank object still gives the full 44
    // digits once it has read a file.
    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = b.titulo("1234", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t).size(), 44);
}

TEST(SisprimeTabelas, MotivosProprios)
{
    BoletoSisprime b;
    TDARoBanco& banco = b.boleto.Banco();
    // The rows keep their own form: fee reasons carry the number in front, with two or three
    // digits, while the refusal text for 8 has none.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 13),
              QStringLiteral("13-Tarifa titulo pago no banco cedente"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 110),
              QStringLiteral("110-Tarifa reg/pagto Bradesco Expresso"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 8), QStringLiteral("Nosso numero invalido"));
    EXPECT_EQ(banco.CodOcorrenciaToTipo(16), toRetornoTituloPagoEmCheque);
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoLiquidado), QString::fromUtf8("06-Liquidação Normal"));
}

namespace orlavo::teste {
namespace {

// Fault mended: Sisprime's CNAB 240 carries no title segments; the
// remittance is refused, and nothing reaches the stream.
TEST(SisprimeRemessa240, CorrigidoRemessaSemOsTitulosRecusadaSemGravarNada)
{
    BoletoSisprime b(c240);
    // With a title in the list, the refusal cannot be put down to an empty remittance.
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    QBuffer destino;
    // The buffer is open for writing, so its being empty at the end comes from the refusal and not
    // from a closed device.
    destino.open(QIODevice::WriteOnly);
    try {
        b.boleto.GerarRemessaStream(1, destino);
        FAIL() << "remessa CNAB 240 sem os títulos aceita";
    } catch (const EDARoBoleto& e) {
        EXPECT_EQ(e.message(), RecusaCnab240SemTitulos("banco SISPRIME"));
    }
    EXPECT_TRUE(destino.data().isEmpty());
}

} // namespace
} // namespace orlavo::teste
