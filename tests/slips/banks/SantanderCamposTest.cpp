// Santander slip fields: our-number check digit in both layouts, printed our
// number, barcode free field, barcode and typeable line, printed assignor
// code, the strategy's data and the field-code operations.
#include "SantanderComum.h"

#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

TEST(SantanderCampos, DadosDoBanco)
{
    BoletoSantander b;
    // The getters are called through the base class, so the values checked are those a caller sees
    // without knowing the concrete bank.
    const TDARoBancoClass& s = b.santander();
    EXPECT_EQ(s.Numero(), 33);
    EXPECT_EQ(s.Digito(), 7);
    EXPECT_EQ(s.Nome(), "BANCO SANTANDER");
    EXPECT_EQ(s.TamanhoMaximoNossoNum(), 12);
    EXPECT_EQ(s.TamanhoCarteira(), 3);
    EXPECT_EQ(s.TamanhoConta(), 11);
    EXPECT_EQ(s.TamanhoAgencia(), 4);
    EXPECT_EQ(s.CodigosMoraAceitos(), "123456");
    EXPECT_EQ(s.LayoutVersaoArquivo(), 40);
    EXPECT_EQ(s.LayoutVersaoLote(), 30);
    EXPECT_EQ(s.DensidadeGravacao(), "0");
    // Every bank number of Santander selects this strategy.
    for (int numero : {8, 33, 353}) {
        TDARoBoleto outro;
        // The number is turned into a collection type, and setting that type selects the strategy.
        // The cast is on a pointer, so a wrong strategy gives nullptr and a failure naming the
        // number, not an exception.
        outro.Banco().SetTipoCobranca(outro.GetTipoCobranca(numero));
        EXPECT_NE(dynamic_cast<TDARoBancoSantander*>(&outro.Banco().BancoClass()), nullptr) << numero;
    }
}

// The digit is modulo 11 with weights 2 to 9 from the right, 0 when the
// remainder is 0 or 1. CNAB 400 weighs the last seven digits, CNAB 240 all.
TEST(SantanderCampos, DigitoDoNossoNumero)
{
    struct Caso {
        const char* nossoNumero;
        TDARoLayoutRemessa layout;
        const char* digito;
    };
    const Caso casos[] = {
        // 4x2 + 3x3 + 2x4 + 1x5 = 30; 30 mod 11 = 8; 11 - 8 = 3.
        {"1234", c400, "3"},
        {"1234", c240, "3"},
        // 6789012: 197 mod 11 = 10 -> 1. All twelve digits: 272 mod 11 = 8 -> 3.
        {"123456789012", c400, "1"},
        {"123456789012", c240, "3"},
        // 99: 45 mod 11 = 1 -> 0.
        {"99", c400, "0"},
        // 2x2 = 4; 11 - 4 = 7.
        {"2", c240, "7"},
        // 6x2 = 12; 12 mod 11 = 1 -> 0.
        {"6", c400, "0"},
    };
    // After weight 9 the count restarts at 2. In 123456789012 the 5 weighs 9 and the 4 before it
    // weighs 2 again, so the five leading digits add 75 to 197 and give 272. That is why the two
    // layouts disagree on this number and agree on 1234.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nossoNumero) + (c.layout == c240 ? " c240" : " c400"));
        // The layout is given at construction and decides how many digits are weighed, so each
        // case gets its own component.
        BoletoSantander b(c.layout);
        TDARoTitulo& t = b.titulo(c.nossoNumero, "D", Dia(2025, 3, 10), "1,00");
        EXPECT_EQ(b.santander().CalcularDigitoVerificador(t), c.digito);
    }
}

TEST(SantanderCampos, NossoNumeroImpressoEAjusteDaCarteira)
{
    struct Caso {
        const char* carteira;
        const char* carteiraDepois;
    };
    // One-digit codes are turned into the three-digit ones; codes that already have three digits,
    // and unknown ones such as "X", stay as they are.
    const Caso casos[] = {{"4", "102"}, {"5", "101"}, {"6", "201"}, {"101", "101"}, {"102", "102"}, {"X", "X"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carteira);
        BoletoSantander b;
        TDARoTitulo& t = b.titulo("1234", "D", Dia(2025, 3, 10), "1,00", c.carteira);
        // The number is zero-filled to twelve digits, then a blank and the check digit follow. The
        // carteira is read after this call, so the check covers the title as the printing leaves
        // it.
        EXPECT_EQ(b.santander().MontarCampoNossoNumero(t), "000000001234 3");
        EXPECT_EQ(t.Carteira(), c.carteiraDepois);
    }

    BoletoSantander v1;
    // With web service version V1 the number is printed without its check digit. The free field
    // keeps its 25 positions: 1234 is zero-filled to thirteen where 12343 would stand.
    v1.boleto.Configuracoes().WebService().SetVersaoDF("V1");
    TDARoTitulo& t = v1.titulo("1234", "D", Dia(2025, 3, 10), "1,00");
    EXPECT_EQ(v1.santander().MontarCampoNossoNumero(t), "000000001234");
    EXPECT_EQ(v1.santander().DefineCampoLivreCodigoBarras(t), "9123456700000000012340101");
}

TEST(SantanderCampos, CodigoDeBarrasELinhaDigitavel)
{
    BoletoSantander b;
    TDARoTitulo& t = b.titulo("1234", "D", Dia(2025, 3, 10), "123,45");
    TDARoBancoSantander& s = b.santander();
    // "9", assignor code, our number with its digit, "0", modality.
    EXPECT_EQ(s.DefineCampoLivreCodigoBarras(t), "9" "1234567" "0000000012343" "0" "101");
    // Due 2025-03-10: factor 1016 (1000 on 2025-02-22); general digit 3.
    const QString codigo = s.MontarCodigoBarras(t);
    // Reads as bank 033, currency 9, general digit 3, factor 1016, amount 0000012345 and the 25
    // positions of the free field, 44 in all.
    EXPECT_EQ(codigo, "03393101600000123459123456700000000123430101");
    // The free field is split into 5, 10 and 10 digits, and each group ends in its own check
    // digit. The first is 0339 plus 91234: doubling alternate digits from the right sums to 43, so
    // its digit is 7. The general digit, the factor and the amount follow.
    EXPECT_EQ(s.MontarLinhaDigitavel(codigo, &t), "03399.12347 56700.000005 01234.301016 3 10160000012345");

    // A longer assignor code keeps its first seven digits, a short one and
    // the modality are zero-filled on the left.
    b.boleto.Cedente().SetCodigoCedente("123456789");
    b.boleto.Cedente().SetModalidade("1");
    // 123456789 is cut to 1234567 and modality 1 becomes 001, so the field stays 25 positions
    // long.
    EXPECT_EQ(s.DefineCampoLivreCodigoBarras(t), "9" "1234567" "0000000012343" "0" "001");
}

TEST(SantanderCampos, CodigoDoCedenteImpresso)
{
    BoletoSantander b;
    TDARoTitulo& t = b.titulo("1", "D", Dia(2025, 3, 10), "1,00");
    // Agency, its digit and the assignor code; the account number has no place in this field.
    EXPECT_EQ(b.santander().MontarCampoCodigoCedente(t), "3456-7/1234567");
}

TEST(SantanderCampos, CodigosDeCampo)
{
    BoletoSantander b;
    TDARoBancoSantander& s = b.santander();
    TDARoTitulo& t = b.titulo("1", "D", Dia(2025, 3, 10), "1,00");

    // The same title is reused, so each code must follow the value set just before the call.
    const std::pair<TDARoPessoa, const char*> sacados[] = {
        {pFisica, "01"}, {pJuridica, "02"}, {pOutras, "99"}, {pNenhum, "00"}};
    for (const auto& [pessoa, codigo] : sacados) {
        t.Sacado().SetPessoa(pessoa);
        EXPECT_EQ(s.DefineTipoSacado(t), codigo);
    }

    // Several kinds share one code, so the code cannot be turned back into the kind: 1 stands for
    // three of them and 5 for another three.
    const std::pair<TDARoCaracTitulo, const char*> caracteristicas[] = {
        {tcSimples, "1"}, {tcVendor, "1"}, {tcDiretaEspecial, "1"}, {tcVinculada, "5"}, {tcDireta, "5"},
        {tcSimplesRapComReg, "5"}, {tcCaucionada, "3"}, {tcDescontada, "4"}, {tcCaucionadaRapComReg, "6"}};
    for (const auto& [carac, codigo] : caracteristicas) {
        t.SetCaracTitulo(carac);
        EXPECT_EQ(s.DefineCaracTitulo(t), codigo);
    }

    t.SetTipoDiasProtesto(diCorridos);
    EXPECT_EQ(s.DefineTipoDiasProtesto(t), "1");
    t.SetTipoDiasProtesto(diUteis);
    EXPECT_EQ(s.DefineTipoDiasProtesto(t), "2");
}

TEST(SantanderCampos, EspecieDoDocumento)
{
    struct Caso {
        const char* especie;
        const char* cod400;
        const char* cod240; // nullptr: refused
    };
    // CNAB 400 passes an unknown kind through unchanged, while CNAB 240 refuses it. A value that
    // is already a CNAB 240 code, such as 13 or 97, is accepted there, but 01 is not. Blanks
    // around the text are ignored; case is not, so "dm" is unknown.
    const Caso casos[] = {
        {"DM", "01", "02"},  {"NP", "02", "12"}, {"NS", "03", nullptr}, {"RC", "05", "17"},  {"DS", "06", "04"},
        {"LC", "07", nullptr}, {"BDP", "08", "32"}, {"BCC", "19", "31"}, {"NR", "NR", "13"},  {"AP", "AP", "20"},
        {"BDA", "BDA", "33"}, {"CH", "CH", "97"}, {"ND", "ND", "98"},   {"XY", "XY", nullptr}, {"13", "13", "13"},
        {"97", "97", "97"},  {"01", "01", nullptr}, {"dm", "dm", nullptr}, {" DM ", "01", "02"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.especie);
        for (TDARoLayoutRemessa layout : {c400, c240}) {
            BoletoSantander b(layout);
            TDARoTitulo& t = b.titulo("1", "D", Dia(2025, 3, 10), "1,00");
            t.SetEspecieDoc(c.especie);
            const char* esperado = layout == c400 ? c.cod400 : c.cod240;
            // A null pointer marks a refusal and must be tested before the comparison, which would
            // read through it.
            if (esperado) {
                EXPECT_EQ(b.santander().DefineEspecieDoc(t), esperado);
                continue;
            }
            // The refusal must be the general exception. EDARoBoleto is caught first so that it is
            // reported and not taken by the wider handler.
            try {
                b.santander().DefineEspecieDoc(t);
                ADD_FAILURE() << "accepted";
            } catch (const EDARoBoleto&) {
                ADD_FAILURE() << "raised as a slip error";
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), QString::fromUtf8("Espécie de documento informada incorretamente!"));
            }
        }
    }
}

TEST(SantanderCampos, InstrucoesDeProtesto400)
{
    struct Caso {
        int diasAteProtesto; // 0: no protest date
        const char* instrucao1;
        const char* instrucao2;
        const char* resultado;
        const char* instrucao1Depois;
        const char* instrucao2Depois;
    };
    // The result is the number of days from due date to protest date, in two digits. Code 06 goes
    // into the first blank instruction unless one of the two already holds it: "01" and "" become
    // "01" and "06", while "02" and "06" stay. Without a protest date the result is 00 and nothing
    // is written.
    const Caso casos[] = {
        {10, "01", "", "10", "01", "06"},
        {10, "", "", "10", "06", ""},
        {10, " ", "07", "10", "06", "07"},
        {15, "06", "", "15", "06", ""},
        {5, "02", "06", "05", "02", "06"},
        {0, "01", "", "00", "01", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.diasAteProtesto);
        BoletoSantander b;
        TDARoTitulo& t = b.titulo("1", "D", Dia(2025, 3, 10), "1,00");
        if (c.diasAteProtesto > 0)
            t.SetDataProtesto(Dia(2025, 3, 10).addDays(c.diasAteProtesto));
        t.SetInstrucao1(c.instrucao1);
        t.SetInstrucao2(c.instrucao2);
        // This call also rewrites the instructions, so the two checks after it must not move above
        // it.
        EXPECT_EQ(b.santander().DefineInstrucoesRemessa(t), c.resultado);
        EXPECT_EQ(t.Instrucao1(), c.instrucao1Depois);
        EXPECT_EQ(t.Instrucao2(), c.instrucao2Depois);
    }
}

TEST(SantanderCampos, InstrucoesDeProtesto240)
{
    struct Caso {
        int dias; // days of protest; 0: none
        TDARoTipoDiasIntrucao tipo;
        const char* instrucao1;
        const char* instrucao2;
        const char* resultado; // nullptr: refused
    };
    // The result joins protest code, two-digit days and write-off code. Five running days with
    // empty instructions give 1, 05 and 2, the 2 being the default write-off. A first instruction
    // of 3 or 9 is kept, but 7 gives way to the code of the day kind, and zero days force 0 and
    // 00. A second instruction of 4 is refused.
    const Caso casos[] = {
        {5, diCorridos, "", "", "1052"},    {5, diUteis, "7", "1", "2051"}, {12, diCorridos, " 3 ", " 3", "3123"},
        {30, diUteis, "9", "", "9302"},    {0, diCorridos, "1", "", "0002"}, {5, diCorridos, "", "4", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dias);
        BoletoSantander b(c240);
        TDARoTitulo& t = b.titulo("1", "D", Dia(2025, 3, 10), "1,00");
        t.SetTipoDiasProtesto(c.tipo);
        // With no days in the case the setter is not called, so the title keeps its initial value.
        if (c.dias > 0)
            t.SetDiasDeProtesto(c.dias);
        t.SetInstrucao1(c.instrucao1);
        t.SetInstrucao2(c.instrucao2);
        if (c.resultado) {
            EXPECT_EQ(b.santander().DefineInstrucoesRemessa(t), c.resultado);
            continue;
        }
        try {
            b.santander().DefineInstrucoesRemessa(t);
            ADD_FAILURE() << "accepted";
        } catch (const EDARoBoleto&) {
            ADD_FAILURE() << "raised as a slip error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Código de Baixa/Devolução informado incorretamente!"));
            // The instructions were stored trimmed before the refusal.
            EXPECT_EQ(t.Instrucao2(), "4");
        }
    }
}

} // namespace
