// Banco do Brasil CNAB 400 remittance: a file of three titles against its
// expected text, the type-1 detail of short convenios, the instruction pair
// and protest days, and the records that follow a detail.
#include "BrasilComum.h"

#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste_bb;

namespace {

// The header's file date (95-100) is the day of writing.
QStringList SemDataDoHeader(QStringList linhas)
{
    // An empty remittance is passed through, leaving the failure to the caller's size check. The
    // offset 94 is position 95 counted from zero, and the mask is as long as the date.
    if (!linhas.isEmpty())
        linhas[0].replace(94, 6, QStringLiteral("DDMMAA"));
    return linhas;
}

// Gives every payer the same address, so the payers of the expected file differ only in person
// type, document and name. The texts are read as UTF-8 because some names carry accents.
void PreencherSacado(TDARoTitulo& t, TDARoPessoa pessoa, const char* documento, const char* nome)
{
    TDARoSacado& s = t.Sacado();
    s.SetPessoa(pessoa);
    s.SetCNPJCPF(QString::fromUtf8(documento));
    s.SetNomeSacado(QString::fromUtf8(nome));
    s.SetLogradouro(QStringLiteral("Rua das Flores"));
    s.SetNumero(QStringLiteral("120"));
    s.SetComplemento(QStringLiteral("Sala 2"));
    s.SetBairro(QStringLiteral("Centro"));
    s.SetCEP(QStringLiteral("01310-100"));
    s.SetCidade(QStringLiteral("São Paulo"));
    s.SetUF(QStringLiteral("SP"));
}

// Three titles of a 7-digit convenio: a new title with fine, interest, protest
// and e-mail; a write-off with guarantor and discount; a negativation.
void TresTitulos(BoletoBrasil& b)
{
    TDARoTitulo& t1 = b.titulo(QStringLiteral("17"), QStringLiteral("1"), QStringLiteral("NF1001"), Dia(2025, 3, 10),
                               "150,00");
    PreencherSacado(t1, pJuridica, "22.333.444/0001-05", "Mercado Bom Preço Ltda");
    t1.Sacado().SetEmail(QStringLiteral("financeiro@bompreco.com.br"));
    t1.SetValorMoraJuros(Reais("0,05"));
    t1.SetPercentualMulta(Reais("2,00"));
    t1.SetDataMulta(Dia(2025, 3, 11));
    // Sets the protest by a number of days; InstrucoesEDiasDeProtesto sets it by a date instead.
    t1.SetDiasDeProtesto(10);
    t1.SetAceite(atSim);

    TDARoTitulo& t2 = b.titulo(QStringLiteral("17"), QStringLiteral("2"), QStringLiteral("NF1002"), Dia(2025, 3, 20),
                               "89,90");
    PreencherSacado(t2, pFisica, "123.456.789-09", "José da Silva");
    // A command other than registration, so the expected file also covers a detail that is not a
    // new title.
    t2.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    t2.SetValorDesconto(Reais("5,00"));
    t2.SetDataDesconto(Dia(2025, 3, 15));
    TDARoSacadoAvalista& aval = t2.Sacado().SacadoAvalista();
    aval.SetPessoa(pJuridica);
    aval.SetNomeAvalista(QStringLiteral("Distribuidora Avalista Sociedade Anonima"));
    aval.SetCNPJCPF(QStringLiteral("33444555000106"));

    TDARoTitulo& t3 = b.titulo(QStringLiteral("17"), QStringLiteral("3"), QStringLiteral("NF1003"), Dia(2025, 4, 1),
                               "1.234,56");
    PreencherSacado(t3, pFisica, "98765432100", "Maria Souza");
    // The instruction, the days and the agency below belong together: they make this title a
    // negativation rather than a protest.
    t3.SetInstrucao1(QStringLiteral("88"));
    t3.SetDiasDeNegativacao(15);
    t3.SetOrgaoNegativador(QStringLiteral("1"));
    // EspecieDoc400 turns NP into "02"; the other two titles leave the kind unset.
    t3.SetEspecieDoc(QStringLiteral("NP"));
    t3.SetTipoPagamento(tpAceita_Qualquer_Valor);
}

TEST(BrasilRemessa400, ArquivoDeTresTitulos)
{
    BoletoBrasil b(QStringLiteral("1234567"));
    TresTitulos(b);
    const QStringList linhas = SemDataDoHeader(b.remessa(7));
    const QStringList esperadas = LinhasDoArquivo(QStringLiteral("brasil/remessa400_esperada.rem"));
    // Has to stop the test on a mismatch, because the loop reads both lists with one index.
    ASSERT_EQ(linhas.size(), esperadas.size()) << linhas.join(u'\n').toStdString();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(linhas.at(i).size(), 400);
        EXPECT_EQ(linhas.at(i).toStdString(), esperadas.at(i).toStdString());
    }
}


// The detail line of the only title of a remittance (header, detail, ...).
QString Detalhe(BoletoBrasil& b) { return b.remessa().value(1); }

// The first five fields are set on the title; the others are what is expected in the detail line
// and, for the last two, in the title itself after writing.
struct CasoInstrucao {
    const char16_t* instrucao1;
    const char16_t* instrucao2;
    TDARoTipoDiasIntrucao tipoDias;
    int diasCorridosAteProtesto; // 0: no protest date
    TDARoTipoOcorrencia ocorrencia;
    const char16_t* par;         // 157-160
    const char16_t* dias;        // 392-393
    // Writing the detail can change the title's instructions, so their values afterwards are part
    // of the expected result.
    const char16_t* instrucao1Depois;
    const char16_t* instrucao2Depois;
};

// Instructions and protest date together decide the pair and the days field. Three calendar days
// give the pair "0300" and blank days, while ten days with no instruction give "0006" and "10".
// With "09" already in the first place the 06 goes second, giving "0906", but the title's second
// instruction stays empty, so that 06 exists only in the file. An "06" given next to "10" or "88"
// without a protest date is replaced by "00", in the file and in the title.
TEST(BrasilRemessa400, InstrucoesEDiasDeProtesto)
{
    // Due date Monday 10 March 2025.
    const CasoInstrucao casos[] = {
        {u"", u"", diCorridos, 3, toRemessaRegistrar, u"0300", u"  ", u"", u""},
        {u"06", u"", diCorridos, 10, toRemessaRegistrar, u"0600", u"10", u"06", u""},
        {u"09", u"", diCorridos, 10, toRemessaRegistrar, u"0906", u"10", u"09", u""},
        {u"", u"", diCorridos, 10, toRemessaRegistrar, u"0006", u"10", u"", u""},
        // Seven calendar days that hold five business days.
        {u"", u"", diUteis, 7, toRemessaRegistrar, u"0500", u"  ", u"", u""},
        {u"10", u"06", diCorridos, 0, toRemessaRegistrar, u"1000", u"  ", u"10", u"00"},
        {u"00", u"00", diCorridos, 0, toRemessaBaixar, u"0000", u"00", u"", u""},
        {u"", u"", diCorridos, 0, toRemessaRegistrar, u"0000", u"  ", u"", u""},
        // More than 99 days keep their first two digits.
        {u"", u"", diCorridos, 120, toRemessaRegistrar, u"0006", u"12", u"", u""},
        {u"88", u"06", diCorridos, 0, toRemessaRegistrar, u"8800", u"00", u"88", u"00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.par).toStdString());
        // A new component for each row, since the remittance changes the title and its list would
        // otherwise grow.
        BoletoBrasil b(QStringLiteral("1234567"));
        TDARoTitulo& t = b.titulo(QStringLiteral("17"), QStringLiteral("1"), QStringLiteral("D1"), Dia(2025, 3, 10),
                                  "10,00");
        t.SetInstrucao1(QString::fromUtf16(c.instrucao1));
        t.SetInstrucao2(QString::fromUtf16(c.instrucao2));
        t.SetTipoDiasProtesto(c.tipoDias);
        // The date is counted in calendar days from the due date even in the diUteis row: seven
        // days lead to Monday 17 March, which is five business days away, hence "0500".
        if (c.diasCorridosAteProtesto > 0)
            t.SetDataProtesto(Dia(2025, 3, 10).addDays(c.diasCorridosAteProtesto));
        t.OcorrenciaOriginal().SetTipo(c.ocorrencia);
        const QString linha = Detalhe(b);
        EXPECT_EQ(Pos(linha, 157, 160), QString::fromUtf16(c.par));
        EXPECT_EQ(Pos(linha, 392, 393), QString::fromUtf16(c.dias));
        // Read only after Detalhe, which generates the remittance and so performs the rewriting.
        EXPECT_EQ(t.Instrucao1(), QString::fromUtf16(c.instrucao1Depois));
        EXPECT_EQ(t.Instrucao2(), QString::fromUtf16(c.instrucao2Depois));
    }
}

TEST(BrasilRemessa400, InstrucoesIguaisSaoRecusadas)
{
    BoletoBrasil b(QStringLiteral("1234567"));
    TDARoTitulo& t = b.titulo(QStringLiteral("17"), QStringLiteral("1"), QStringLiteral("D1"), Dia(2025, 3, 10), "10,00");
    t.SetInstrucao1(QStringLiteral("07"));
    t.SetInstrucao2(QStringLiteral("07"));
    // The handler for EDARoBoleto comes first so that an error of that type fails the test instead
    // of being accepted by the more general one below.
    try {
        b.remessa();
        // Reached only when no error is raised, which means that equal instructions were accepted.
        FAIL();
    } catch (const EDARoBoleto&) {
        FAIL() << "general error expected";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("A Instrução1 não pode ser igual a Instrução2."));
    }
}

// Since the first remittance changes the title, the second one starts from other values: 10 and 06
// have become 10 and 00. Both must still yield the same text, or sending a file again would alter
// it.
TEST(BrasilRemessa400, SegundaRemessaMantemAsInstrucoesReescritas)
{
    BoletoBrasil b(QStringLiteral("1234567"));
    TDARoTitulo& t = b.titulo(QStringLiteral("17"), QStringLiteral("1"), QStringLiteral("D1"), Dia(2025, 3, 10), "10,00");
    t.SetInstrucao1(QStringLiteral("10"));
    t.SetInstrucao2(QStringLiteral("06"));
    const QStringList primeira = SemDataDoHeader(b.remessa());
    EXPECT_EQ(t.Instrucao2(), QStringLiteral("00"));
    // The date is masked on both sides, so the comparison also holds when the day changes between
    // the two remittances.
    EXPECT_EQ(SemDataDoHeader(b.remessa()), primeira);
}

struct CasoTipo1 {
    const char16_t* convenio;
    const char16_t* carteira;
    const char16_t* convenioHeader; // 41-46 of the header
    const char16_t* convenioDetalhe; // 32-37
    const char16_t* nossoNumero;     // 63-73
    // A null pointer means that the row makes no claim about the digit.
    const char16_t* digito;          // 74
};

TEST(BrasilRemessa400, DetalheTipo1DeConvenioCurto)
{
    // The number field always has eleven digits, shared out by the length of the convenio: 1234
    // leaves seven for the title (1234 + 0000001), while 12345 is padded to six and leaves five
    // (012345 + 00001), as 123456 does. The padding differs between records: 12345 is "012345" in
    // the header but " 12345" in the detail.
    const CasoTipo1 casos[] = {
        {u"1234", u"18", u"001234", u"001234", u"12340000001", u"1"},
        {u"12345", u"17", u"012345", u" 12345", u"01234500001", nullptr},
        {u"123456", u"18", u"123456", u"123456", u"12345600001", nullptr},
        // Carteira 11 is numbered by the bank.
        {u"1234", u"11", u"001234", u"001234", u"00000000000", u" "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.convenio).toStdString() + "/" + QString::fromUtf16(c.carteira).toStdString());
        BoletoBrasil b(QString::fromUtf16(c.convenio));
        b.titulo(QString::fromUtf16(c.carteira), QStringLiteral("1"), QStringLiteral("D1"), Dia(2025, 3, 10), "10,00");
        const QStringList linhas = b.remessa();
        ASSERT_GE(linhas.size(), 2);
        EXPECT_EQ(Pos(linhas[0], 41, 46), QString::fromUtf16(c.convenioHeader));
        // This stretch of the header is blank for a short convenio; 108 to 394 inclusive are 287
        // positions.
        EXPECT_EQ(Pos(linhas[0], 108, 394), QString(287, u' '));
        const QString& d = linhas[1];
        EXPECT_EQ(d.size(), 400);
        EXPECT_EQ(Pos(d, 1, 1), QStringLiteral("1"));
        EXPECT_EQ(Pos(d, 32, 37), QString::fromUtf16(c.convenioDetalhe));
        EXPECT_EQ(Pos(d, 63, 73), QString::fromUtf16(c.nossoNumero));
        if (c.digito) {
            EXPECT_EQ(Pos(d, 74, 74), QString::fromUtf16(c.digito));
        }
        // The modality 19 set by BoletoBrasil, padded to three digits.
        EXPECT_EQ(Pos(d, 86, 88), QStringLiteral("019"));
        // Two fields checked at once: the carteira in 107-108 and the command "01" of a new title
        // in 109-110.
        EXPECT_EQ(Pos(d, 107, 110), QString::fromUtf16(c.carteira) + QStringLiteral("01"));
        // The last six positions are the record's sequence number. The header is record 1, so the
        // only detail is 2.
        EXPECT_EQ(Pos(d, 394, 400), QStringLiteral(" 000002"));
    }
}

TEST(BrasilRemessa400, TipoDeCarteiraPelaCaracteristicaDoCedente)
{
    BoletoBrasil b(QStringLiteral("1234"));
    b.boleto.Cedente().SetCaracTitulo(tcVinculada);
    b.titulo(QStringLiteral("11"), QStringLiteral("1"), QStringLiteral("D1"), Dia(2025, 3, 10), "10,00");
    EXPECT_EQ(Pos(Detalhe(b), 102, 106), QStringLiteral("02VIN"));
}

// For this command the instructions are forced to zero in the line and in the title, even though
// 09 was set, and the limit date is sent as a number of days.
TEST(BrasilRemessa400, AlterarPrazoLimiteDeRecebimento)
{
    BoletoBrasil b(QStringLiteral("1234567"));
    TDARoTitulo& t = b.titulo(QStringLiteral("17"), QStringLiteral("1"), QStringLiteral("D1"), Dia(2025, 3, 10), "10,00");
    t.OcorrenciaOriginal().SetTipo(toRemessaAlterarPrazoLimiteRecebimento);
    t.SetInstrucao1(QStringLiteral("09"));
    t.SetDataLimitePagto(Dia(2025, 4, 9));
    const QStringList linhas = b.remessa();
    ASSERT_EQ(linhas.size(), 3); // header, detail, trailer: no fine record
    EXPECT_EQ(Pos(linhas[1], 109, 110), QStringLiteral("39"));
    EXPECT_EQ(Pos(linhas[1], 157, 160), QStringLiteral("0000"));
    // From 10 March to 9 April is 30 days, written as "030" in 174-176; the three zeros after it
    // stay whether or not there is a date.
    EXPECT_EQ(Pos(linhas[1], 174, 179), QStringLiteral("030000"));
    EXPECT_EQ(t.Instrucao1(), QStringLiteral("00"));
    EXPECT_EQ(t.Instrucao2(), QStringLiteral("00"));

    // Without a later date the write-off days stay blank.
    t.SetDataLimitePagto(DateDays());
    // Uses the title left by the first remittance, with only the limit date cleared.
    EXPECT_EQ(Pos(b.remessa()[1], 174, 179), QStringLiteral("   000"));
}

TEST(BrasilRemessa400, ComandosDaRemessa)
{
    // Two cancelling types share "10", so the command alone does not tell which type it came from.
    // toRemessaSustarProtesto has no command of its own here and gets "01", the same as a
    // registration.
    const std::pair<TDARoTipoOcorrencia, const char16_t*> casos[] = {
        {toRemessaRegistrar, u"01"}, {toRemessaBaixar, u"02"}, {toRemessaConcederDesconto, u"31"},
        {toRemessaCancelarInstrucaoProtesto, u"10"}, {toRemessaCancelarInstrucaoProtestoBaixa, u"10"},
        {toRemessaDispensarMulta, u"36"}, {toRemessaAlterarModalidade, u"40"}, {toRemessaSustarProtesto, u"01"},
    };
    for (const auto& [tipo, codigo] : casos)
        EXPECT_EQ(BrasilTabelas::ComandoRemessa400(tipo), QString::fromUtf16(codigo));
}

TEST(BrasilRemessa400, EspeciesDoDetalhe)
{
    // A kind that is not in the table gives "00" rather than an error, as XYZ shows.
    const std::pair<const char16_t*, const char16_t*> casos[] = {
        {u"DM", u"01"}, {u"NP", u"02"}, {u"NS", u"03"}, {u"RC", u"05"},
        {u"LC", u"08"}, {u"DS", u"12"}, {u"ND", u"13"}, {u"XYZ", u"00"},
    };
    for (const auto& [especie, codigo] : casos)
        EXPECT_EQ(BrasilTabelas::EspecieDoc400(QString::fromUtf16(especie)), QString::fromUtf16(codigo));
}

} // namespace
