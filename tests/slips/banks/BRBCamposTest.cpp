// BRB slip fields: the ASBACE key and its digits, the barcode and the
// printed fields.
#include "BRBComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// The bank number 70 enters both the barcode and the key as 070. The our-number limit of 12
// matches the printed field, not the key's share of the title's own number, which is six digits.
TEST(BRBCampos, DadosDoBanco)
{
    BoletoBRB b;
    const TDARoBancoClass& banco = b.boleto.Banco().BancoClass();
    EXPECT_EQ(banco.Numero(), 70);
    EXPECT_EQ(banco.Digito(), 1);
    EXPECT_EQ(banco.Nome(), QStringLiteral("BRB"));
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 12);
    EXPECT_EQ(banco.TamanhoAgencia(), 3);
    EXPECT_EQ(banco.TamanhoConta(), 6);
    EXPECT_EQ(banco.TamanhoCarteira(), 3);
    EXPECT_EQ(banco.LayoutVersaoArquivo(), 75);
}

TEST(BRBCampos, ChaveASBACE)
{
    struct Caso {
        const char* nossoNumero;
        const char* modalidade;
        const char* chave;
    };
    // The 25 digits are 000, agency 010, account 123456 with its digit 7, the modality, the
    // our-number padded to six, 070 and two check digits. For 14, the weighted sum with 8 as first
    // check digit is 210, which leaves 1 over 11; with 9 it is 212, which leaves 3, so the second
    // digit is 11 - 3 = 8.
    const Caso casos[] = {
        {"123", "1", "0000101234567100012307060"},
        {"124", "1", "0000101234567100012407057"},
        // Seven digits enter as their first six; a two-character modality as its first.
        {"1234567", "1", "0000101234567112345607035"},
        // The second digit's remainder 1 raises the first digit from 8 to 9.
        {"14", "12", "0000101234567100001407098"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        BoletoBRB b;
        b.boleto.Cedente().SetModalidade(QString::fromLatin1(c.modalidade));
        TDARoTitulo& t = b.titulo(QString::fromLatin1(c.nossoNumero), "PED1", Dia(2025, 3, 10), "150,00");
        EXPECT_EQ(b.brb().MontarChaveASBACE(t), QString::fromLatin1(c.chave));
        // Skipping the 13 digits of 000, agency and account leaves the 12 that are printed:
        // 100012307060 for our-number 123.
        EXPECT_EQ(b.brb().MontarCampoNossoNumero(t), QString::fromLatin1(c.chave).mid(13));
    }
    // An empty account digit enters the key as 0.
    BoletoBRB b;
    b.boleto.Cedente().SetContaDigito(QString());
    EXPECT_EQ(b.brb().MontarChaveASBACE(b.titulo("123", "PED1", Dia(2025, 3, 10), "1,00")).mid(12, 1), QStringLiteral("0"));
}

TEST(BRBCampos, CodigoDeBarrasLinhaECedente)
{
    BoletoBRB b;
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    const QString barras = b.boleto.Banco().MontarCodigoBarras(t);
    // Reads as 070, currency 9, check digit 4, due factor 1016, amount 0000015000 and the key. The
    // factor counts days from a day numbered 1000, and this due date falls 16 days after it.
    EXPECT_EQ(barras, QStringLiteral("07094101600000150000000101234567100012307060"));
    EXPECT_EQ(b.boleto.Banco().MontarLinhaDigitavel(barras, &t),
              QStringLiteral("07090.00012 01234.567103 00123.070609 4 10160000015000"));
    EXPECT_EQ(b.boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("000-010.123.456-7"));
}

TEST(BRBCampos, ModalidadeObrigatoria)
{
    BoletoBRB b;
    b.boleto.Cedente().SetModalidade(QStringLiteral("  "));
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    // Handlers are tried in order, so an EDARoBoleto fails the test even if its text matches: a
    // blank modality must surface as another kind of Exception.
    try {
        b.boleto.Banco().MontarCodigoBarras(t);
        FAIL();
    } catch (const EDARoBoleto&) {
        FAIL() << "not a slip error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Campo Modalidade não informado, impossivel continuar."));
    }
    b.boleto.Cedente().SetModalidade(QStringLiteral("A"));
    EXPECT_THROW(b.brb().MontarChaveASBACE(t), Exception);
}

TEST(BRBCampos, OcorrenciasDeRetorno)
{
    BoletoBRB b;
    // Codes 6 and 9 give the same type, so the type alone cannot tell which one the bank sent.
    // Code 3 shows the fallback type.
    const std::pair<int, TDARoTipoOcorrencia> casos[] = {
        {0, toRetornoBaixadoPorDevolucao}, {2, toRetornoRegistroConfirmado}, {5, toRetornoLiquidadoSemRegistro},
        {6, toRetornoLiquidado}, {9, toRetornoLiquidado}, {3, toRetornoOutrasOcorrencias},
    };
    for (const auto& [codigo, tipo] : casos)
        EXPECT_EQ(b.boleto.Banco().CodOcorrenciaToTipo(codigo), tipo) << codigo;
    // The bank has no descriptions, codes back or reason texts.
    EXPECT_EQ(b.boleto.Banco().TipoOcorrenciaToDescricao(toRetornoLiquidado), QString());
    EXPECT_EQ(b.boleto.Banco().TipoOcorrenciaToCod(toRetornoLiquidado), QString());
    EXPECT_EQ(b.boleto.Banco().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 0), QString());
}
