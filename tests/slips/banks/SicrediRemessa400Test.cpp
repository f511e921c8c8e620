// Sicredi CNAB 400 remittance: a file of two titles compared with the
// expected bytes, then the record rules one by one (modality, protest days,
// species letters, informative and PIX records, refused values).
#include "SicrediComum.h"

#include "platform/SlipText.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// The two titles are chosen to produce different optional records: title 1 has a message and a
// guarantor, title 2 has informative lines and a second discount. The expected file and the record
// order below both depend on these values, so a change here means changing them too.
void TitulosDoArquivo(BoletoSicredi& b)
{
    TDARoTitulo& t1 = b.titulo("123", "PED0001", Dia(2025, 3, 10), "123,45");
    t1.SetAceite(atSim);
    t1.SetPercentualMulta(Reais("2"));
    t1.SetDataMulta(Dia(2025, 3, 11));
    t1.SetCodigoMoraJuros(cjTaxaMensal);
    t1.SetValorMoraJuros(Reais("3"));
    t1.SetDataMoraJuros(Dia(2025, 3, 11));
    t1.SetDataProtesto(Dia(2025, 3, 15));
    t1.Mensagem() << "NAO RECEBER APOS 30 DIAS" << "Pedido 1";
    TDARoSacado& s1 = t1.Sacado();
    s1.SetPessoa(pJuridica);
    s1.SetCNPJCPF("11.444.777/0001-61");
    s1.SetNomeSacado("Mercado Boa Vista Ltda");
    s1.SetLogradouro("Rua das Flores");
    s1.SetNumero("120");
    s1.SetBairro("Centro");
    s1.SetCidade("Porto Alegre");
    s1.SetUF("RS");
    s1.SetCEP("90010-150");
    TDARoSacadoAvalista& a1 = s1.SacadoAvalista();
    a1.SetPessoa(pJuridica);
    a1.SetCNPJCPF("04.252.011/0001-10");
    a1.SetNomeAvalista("Distribuidora Alfa SA");
    a1.SetLogradouro("Av Brasil");
    a1.SetNumero("1000");
    a1.SetBairro("Jardim");
    a1.SetComplemento("Bloco B");
    a1.SetCEP("20040-002");
    a1.SetCidade("Rio de Janeiro");
    a1.SetUF("RJ");

    TDARoTitulo& t2 = b.titulo("124", "PED0002", Dia(2025, 3, 20), "50,00");
    t2.SetEspecieDoc("NP");
    t2.SetValorDesconto(Reais("1,50"));
    t2.SetDataDesconto(Dia(2025, 3, 18));
    t2.SetTipoDesconto(tdValorFixoAteDataInformada);
    t2.SetValorDesconto2(Reais("0,75"));
    t2.SetDataDesconto2(Dia(2025, 3, 19));
    // Six lines do not fit in one informative record, which takes four, so this title gets two
    // records of type 5.
    t2.Informativo() << "Linha 1" << "Linha 2" << "Linha 3" << "Linha 4" << "Linha 5" << "Linha 6";
    TDARoSacado& s2 = t2.Sacado();
    s2.SetPessoa(pFisica);
    s2.SetCNPJCPF("123.456.789-09");
    s2.SetNomeSacado("João da Silva");
    s2.SetLogradouro("Rua São José");
    s2.SetNumero("5");
    s2.SetBairro("Vila Nova");
    s2.SetCidade("Caxias do Sul");
    s2.SetUF("RS");
    s2.SetCEP("95020-000");
}

// The days the file was written on, masked in the expected file.
QStringList SemDatasDoDia(QStringList linhas)
{
    // Index 94 is position 95 of the header. The mask is as long as the date, so later positions
    // do not move.
    if (!linhas.isEmpty())
        linhas[0].replace(94, 8, QStringLiteral("AAAAMMDD"));
    // In registered titles, type 1 with A in the second position, the date is at positions 63-70.
    // The list came in by value, so the caller's lines keep their dates.
    for (QString& l : linhas)
        if (l.startsWith(u'1') && l.mid(1, 1) == u"A")
            l.replace(62, 8, QStringLiteral("AAAAMMDD"));
    return linhas;
}

TEST(SicrediRemessa400, ArquivoIgualAoEsperado)
{
    BoletoSicredi b;
    TitulosDoArquivo(b);
    const QStringList gerado = SemDatasDoDia(b.remessa(7));
    const QStringList esperado = LinhasDoArquivo("sicredi/remessa400_esperada.rem");
    // Sizes are compared first, so a missing or extra record is reported as such and not as a long
    // run of differing positions.
    ASSERT_EQ(gerado.size(), esperado.size());
    ASSERT_NO_FATAL_FAILURE(CompararPosicoes(gerado, esperado, 400));
}

TEST(SicrediRemessa400, RegistrosNaOrdemComSequencia)
{
    BoletoSicredi b;
    TitulosDoArquivo(b);
    const QStringList linhas = b.remessa(7);
    QString tipos;
    for (int i = 0; i < linhas.size(); ++i) {
        tipos += linhas[i].left(1);
        // The sequence counts every record from the header on, so line i ends in i + 1 in six
        // digits.
        EXPECT_EQ(Pos(linhas[i], 395, 400), QString::number(i + 1).rightJustified(6, u'0'));
    }
    // Title 1: 1, 2 (message), 6 (guarantor); title 2: 1, 5, 5, 7.
    EXPECT_EQ(tipos, "012615579");
    // The remittance leaves the letters in the titles.
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].EspecieDoc(), "A");
    // NP became C here, and DMI became A in the first title. Code that reads the species after a
    // remittance finds the letter, not the original text.
    EXPECT_EQ(b.boleto.ListadeBoletos()[1].EspecieDoc(), "C");
    // The monthly rate of title 1 was turned into C. Title 2 has no interest type set by the test
    // and ends with A.
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].CodigoMora(), "C");
    EXPECT_EQ(b.boleto.ListadeBoletos()[1].CodigoMora(), "A");
}

// The type-1 record of a single title after `ajustar`.
template <class F> QString Registro1(F ajustar, TDARoTipoOcorrencia tipo = toRemessaRegistrar)
{
    BoletoSicredi b;
    TDARoTitulo& t = b.titulo("123", "PED0001", Dia(2025, 3, 10), "100,00");
    // The command is set before `ajustar` runs, so the callback can still change it, or add its
    // complement. The component is passed along too, for changes to the assignor before the file
    // is written.
    t.OcorrenciaOriginal().SetTipo(tipo);
    ajustar(b, t);
    const QStringList linhas = b.remessa();
    return linhas.value(1);
}

TEST(SicrediRemessa400, DiasDeProtestoSoAPartirDeTres)
{
    struct Caso {
        int dias;
        const char* esperado;
    };
    // The field is 06 and the days in two digits, 3 as 0603. Two days is below the minimum and
    // writes zeros, with no error.
    for (const Caso& c : {Caso{2, "0000"}, Caso{3, "0603"}, Caso{30, "0630"}}) {
        const QString r = Registro1([&](BoletoSicredi&, TDARoTitulo& t) { t.SetDataProtesto(Dia(2025, 3, 10).addDays(c.dias)); });
        EXPECT_EQ(Pos(r, 157, 160), c.esperado) << c.dias;
    }
    // Negativation follows the same rule at 193-196.
    const QString r = Registro1([](BoletoSicredi&, TDARoTitulo& t) { t.SetDataNegativacao(Dia(2025, 3, 20)); });
    // From 10 to 20 March is ten days, hence 06 and 10.
    EXPECT_EQ(Pos(r, 193, 196), "0610");
}

TEST(SicrediRemessa400, LetrasDeEspecie)
{
    struct Caso {
        const char* especie;
        const char* letra;
    };
    // FAT has no letter of its own and gets A. As DMI is also A, the "dmi" row would pass with or
    // without case-sensitive matching.
    const Caso casos[] = {{"DMI", "A"}, {"DR", "B"}, {"NP", "C"}, {"NR", "D"}, {"NS", "E"}, {"RC", "G"},
                          {"LC", "H"},  {"ND", "I"}, {"DSI", "J"}, {"OS", "K"}, {"dmi", "A"}, {"FAT", "A"}};
    for (const Caso& c : casos) {
        BoletoSicredi b;
        TDARoTitulo& t = b.titulo("123", "PED0001", Dia(2025, 3, 10), "100,00");
        t.SetEspecieDoc(c.especie);
        EXPECT_EQ(Pos(b.remessa().value(1), 149, 149), c.letra) << c.especie;
        // The title itself now holds the letter, which is why each row starts from a new
        // component.
        EXPECT_EQ(t.EspecieDoc(), c.letra);
    }
}

TEST(SicrediRemessa400, ComandosEComplemento)
{
    struct Caso {
        TDARoTipoOcorrencia tipo;
        const char* codigo;
    };
    const Caso casos[] = {
        {toRemessaRegistrar, "01"},
        {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "04"},
        {toRemessaCancelarAbatimento, "05"},
        {toRemessaAlterarVencimento, "06"},
        {toRemessaProtestar, "09"},
        {toRemessaCancelarInstrucaoProtestoBaixa, "18"},
        {toRemessaCancelarInstrucaoProtesto, "19"},
        {toRemessaOutrasOcorrencias, "31"},
        {toRemessaNegativacaoSerasa, "45"},
        {toRemessaExcluirNegativacaoSerasa, "75"},
        {toRemessaExcluirNegativacaoSerasaBaixar, "76"},
        {toRemessaConcederDesconto, "01"},
    };
    // This component serves the reverse lookup alone; the records come from the one that Registro1
    // builds.
    BoletoSicredi b;
    for (const Caso& c : casos) {
        const QString r = Registro1([](BoletoSicredi&, TDARoTitulo& t) {
            t.OcorrenciaOriginal().SetComplementoOutrosDados(TCompCarteiraCobranca);
        }, c.tipo);
        EXPECT_EQ(Pos(r, 109, 110), c.codigo) << NomeValor(c.tipo).toStdString();
        // The complement is set for every command, but it is written just for 31. The others leave
        // the position blank.
        EXPECT_EQ(Pos(r, 71, 71), QString(c.tipo == toRemessaOutrasOcorrencias ? "F" : " "));
        // Back from the code; 45, 75 and 76 read as a registration.
        const TDARoTipoOcorrencia volta = b.sicredi().CodOcorrenciaToTipoRemessa(QString(c.codigo).toInt());
        // Granting a discount has no code of its own here: it is written as 01, which reads back
        // as a registration.
        const bool semVolta = QString(c.codigo).toInt() >= 45 || c.tipo == toRemessaConcederDesconto;
        EXPECT_EQ(volta, semVolta ? toRemessaRegistrar : c.tipo) << c.codigo;
    }
}

TEST(SicrediRemessa400, BaixaNaoLevaMensagem)
{
    for (TDARoTipoOcorrencia tipo : {toRemessaBaixar, toRemessaAlterarVencimento}) {
        BoletoSicredi b;
        TDARoTitulo& t = b.titulo("123", "PED0001", Dia(2025, 3, 10), "100,00");
        t.OcorrenciaOriginal().SetTipo(tipo);
        t.Mensagem() << "MENSAGEM";
        const QStringList linhas = b.remessa();
        // Header, title and trailer make three lines for a write-off, although a message is set.
        // Changing the due date keeps the message, which adds a type 2 record.
        EXPECT_EQ(linhas.size(), tipo == toRemessaBaixar ? 3 : 4);
    }
}

TEST(SicrediRemessa400, ModalidadeNaoRegistrada)
{
    const QString r = Registro1([](BoletoSicredi& b, TDARoTitulo& t) {
        b.boleto.Cedente().SetModalidade("3");
        t.SetAceite(atSim);
        t.SetDataProtesto(Dia(2025, 3, 20));
        t.Sacado().SetCidade("Caxias do Sul");
        t.Sacado().SetUF("RS");
        t.Informativo() << "Info";
    });
    EXPECT_EQ(Pos(r, 2, 3), "C ");
    EXPECT_EQ(Pos(r, 57, 58), " B");
    EXPECT_EQ(Pos(r, 150, 150), " ");
    // Ten days would give 0610 in a registered title. With modality 3 the field is blank, as is
    // the acceptance checked above, although both were set.
    EXPECT_EQ(Pos(r, 157, 160), "    ");
    EXPECT_EQ(Pos(r, 197, 218), QString(22, u'0'));
    EXPECT_EQ(Pos(r, 220, 220), " ");
    // The city fills 25 positions and the state the last two, both upper-cased.
    EXPECT_EQ(Pos(r, 335, 361), "CAXIAS DO SUL            RS");
}

TEST(SicrediRemessa400, ModalidadeNaoRegistradaNoInformativo)
{
    BoletoSicredi b;
    b.boleto.Cedente().SetModalidade("3");
    TDARoTitulo& t = b.titulo("123", "PED0001", Dia(2025, 3, 10), "100,00");
    t.Informativo() << "1" << "2" << "3" << "4" << "5";
    const QStringList linhas = b.remessa();
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(Pos(linhas[2], 8, 19), "0242001237 C");
    EXPECT_EQ(Pos(linhas[3], 19, 19), "A");
    // The fifth line opens a second record: line number 05 followed by its text, "5".
    EXPECT_EQ(Pos(linhas[3], 20, 22), "055");
}

TEST(SicrediRemessa400, RegistroPix)
{
    BoletoSicredi b;
    b.boleto.Cedente().PIX().SetChave("chave@tovaldine.com.br");
    TDARoTitulo& t = b.titulo("123", "PED0001", Dia(2025, 3, 10), "100,00");
    // The title reloads its PIX data from the web reply while it has no code.
    t.QrCode().Setemv("000201");
    // The code has to be set before this. While it is empty, the reload would replace the
    // identifier written here.
    t.QrCode().SettxId("tx123");
    const QStringList linhas = b.remessa();
    ASSERT_EQ(linhas.size(), 4);
    // H marks the title as having PIX, and the type 8 record repeats it at position 18.
    EXPECT_EQ(Pos(linhas[1], 6, 6), "H");
    const QString& p = linhas[2];
    EXPECT_EQ(Pos(p, 1, 18), "8242001237       H");
    EXPECT_EQ(Pos(p, 31, 40), "PED0001   ");
    // The identifier is aligned to the right in 35 positions and upper-cased, so tx123 follows 30
    // blanks.
    EXPECT_EQ(Pos(p, 41, 75), QString(30, u' ') + "TX123");
}

TEST(SicrediRemessa400, CarneComParcelas)
{
    const QString r = Registro1([](BoletoSicredi&, TDARoTitulo& t) {
        t.SetTipoImpressao(tipCarne);
        t.SetTotalParcelas(12);
        t.SetParcela(3);
    });
    EXPECT_EQ(Pos(r, 4, 4), "B");
    // Installment 3 of 12, two digits each.
    EXPECT_EQ(Pos(r, 75, 78), "0312");
}

TEST(SicrediRemessa400, CodigoDeMoraDeDuasLetrasRecusado)
{
    BoletoSicredi b;
    TDARoTitulo& t = b.titulo("123", "PED0001", Dia(2025, 3, 10), "100,00");
    t.SetCodigoMora("AB");
    // A plain throw check would not see the text, so the exception is caught to make sure it
    // quotes the refused code. Without an exception, FAIL() ends the test.
    try {
        b.remessa();
        FAIL() << "remessa escrita";
    } catch (const EDARoBoleto& e) {
        EXPECT_TRUE(e.message().contains("\"AB\"")) << e.what();
    }
}

} // namespace
