// Bradesco CNAB 400 remittance: a small file compared with an expected one
// built from the layout tables, and the rules of records 1, 2 and 7.
#include "BradescoComum.h"

#include "platform/SlipText.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orlavo;
using namespace orlavo::teste_bradesco;

namespace {

void Pagador(TDARoSacado& s)
{
    s.SetPessoa(pJuridica);
    s.SetCNPJCPF("11.444.777/0001-61");
    s.SetNomeSacado("MERCADO BOA VISTA LTDA");
    s.SetLogradouro("RUA DAS FLORES");
    s.SetNumero("120");
    s.SetComplemento("SALA 2");
    s.SetBairro("CENTRO");
    s.SetCidade("SAO PAULO");
    s.SetUF("SP");
    s.SetCEP("01001-000");
}

void Avalista(TDARoSacadoAvalista& av)
{
    av.SetPessoa(pJuridica);
    av.SetCNPJCPF("04.252.011/0001-10");
    av.SetNomeAvalista("DISTRIBUIDORA ALFA SA");
    av.SetLogradouro("AV BRASIL");
    av.SetNumero("1000");
    av.SetBairro("JARDIM");
    av.SetCEP("20040-002");
    av.SetCidade("RIO DE JANEIRO");
    av.SetUF("RJ");
}

// A fine, monthly interest, a discount, one message line and an invoice; a
// message of three lines with second and third discounts; a write-off with a
// guarantor.
void TitulosDoArquivo(BoletoBradesco& b)
{
    // The monthly 3% of 1000,00 has to come out as 1,00 a day, because the record carries daily
    // interest.
    TDARoTitulo& a = b.titulo("2", "PED0001", Dia(2025, 3, 10), "1000,00");
    a.SetPercentualMulta(Reais("2"));
    a.SetCodigoMoraJuros(cjTaxaMensal);
    a.SetValorMoraJuros(Reais("3"));
    a.SetDataDesconto(Dia(2025, 3, 5));
    a.SetValorDesconto(Reais("10"));
    a.Mensagem() << "Pagavel em qualquer banco";
    Pagador(a.Sacado());
    // The key has the full 44 digits; the remittance refuses one of the wrong size.
    a.CriarNFeNaLista().SetChaveNFe("35250311222333000181550010000012341000012345");

    TDARoTitulo& c2 = b.titulo("3", "PED0002", Dia(2025, 3, 20), "250,50");
    // The accents and small letters are deliberate: the type 2 record is written in plain
    // capitals, and the test below looks for that text on the title.
    c2.Mensagem() << "Linha um" << QString::fromUtf8("Não receber após vencimento") << QString::fromUtf8("Juros de 1% ao mês");
    c2.SetDataDesconto2(Dia(2025, 3, 15));
    c2.SetValorDesconto2(Reais("5"));
    c2.SetDataDesconto3(Dia(2025, 3, 18));
    c2.SetValorDesconto3(Reais("2,50"));
    TDARoSacado& sb = c2.Sacado();
    sb.SetPessoa(pFisica);
    sb.SetCNPJCPF("529.982.247-25");
    sb.SetNomeSacado(QString::fromUtf8("JOÃO DA SILVA"));
    sb.SetLogradouro("AV PAULISTA");
    sb.SetNumero("1000");
    sb.SetBairro("BELA VISTA");
    sb.SetCEP("01310-100");

    TDARoTitulo& c3 = b.titulo("4", "PED0003", Dia(2025, 3, 25), "50,00");
    // A write-off instead of a registration, so the command of this title is 02 and not 01.
    c3.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    Pagador(c3.Sacado());
    Avalista(c3.Sacado().SacadoAvalista());
}

TEST(BradescoRemessa400, ArquivoIgualAoEsperado)
{
    BoletoBradesco b;
    TitulosDoArquivo(b);
    QStringList gerado = b.remessa();

    const QStringList esperado = LinhasDoArquivo("bradesco/remessa400_esperada.rem");
    // Both counts are asserted before any comparison, because the lines are then indexed and
    // paired one to one.
    ASSERT_EQ(esperado.size(), 7);
    ASSERT_EQ(gerado.size(), esperado.size());
    // The header carries the day it was written.
    ASSERT_EQ(gerado[0].size(), 400);
    // QString counts from 0, so offset 94 is column 95 and the date fills columns 95 to 100. The
    // stored file has the same letters there, which keeps the test independent of the day it runs.
    gerado[0].replace(94, 6, QStringLiteral("DDMMAA"));
    // A fatal failure inside the helper only leaves the helper. The macro makes it end this test
    // too.
    ASSERT_NO_FATAL_FAILURE(CompararPosicoes(gerado, esperado));
    // The type 2 record left the message rewritten on the title.
    EXPECT_EQ(b.boleto.ListadeBoletos()[1].Mensagem().at(1), "NAO RECEBER APOS VENCIMENTO");
}

TEST(BradescoRemessa400, RegistroDeTituloEhUmContrato)
{
    // The remittance merges read back every line beginning with "1": the
    // command at 109-110, the document at 111-120.
    BoletoBradesco b;
    TitulosDoArquivo(b);
    QStringList documentos;
    QStringList comandos;
    for (const QString& l : b.remessa()) {
        // The header, the trailer and the type 2 and type 7 records begin with other digits.
        if (!l.startsWith(u'1'))
            continue;
        // LinhaRetorno takes the columns as the layout numbers them. The document is read trimmed
        // because PED0001 has 7 characters in a field of 10.
        const LinhaRetorno linha(l);
        documentos << linha.aparado(111, 120);
        comandos << linha.texto(109, 110);
    }
    EXPECT_EQ(documentos, (QStringList{"PED0001", "PED0002", "PED0003"}));
    EXPECT_EQ(comandos, (QStringList{"01", "01", "02"}));
}

TEST(BradescoRemessa400, BancoEmiteEnviaZerosSoSemNumero)
{
    BoletoBradesco b;
    b.boleto.Cedente().SetResponEmissao(tbBancoEmite);
    b.titulo("0", "A", Dia(2025, 3, 10), "10,00");
    b.titulo("2", "B", Dia(2025, 3, 10), "10,00");
    const QStringList linhas = b.remessa();
    // Eleven digits and the check digit. The digit calculated for number zero would be 3, but it
    // is sent as 0 so that the bank assigns the number.
    EXPECT_EQ(Pos(linhas[1], 71, 82), "000000000000");
    // A title that already has its number keeps it, with its real digit, even when the bank issues
    // the slip.
    EXPECT_EQ(Pos(linhas[2], 71, 82), "00000000002P");
    EXPECT_EQ(Pos(linhas[1], 93, 93), "1");  // the bank sends the slip
}

TEST(BradescoRemessa400, AvalistaSemDocumentoLevaMensagem)
{
    BoletoBradesco b;
    TDARoTitulo& t = b.titulo("2", "A", Dia(2025, 3, 10), "10,00");
    t.Mensagem() << "Primeira linha";
    t.Sacado().SacadoAvalista().SetNomeAvalista("FULANO");
    b.titulo("3", "B", Dia(2025, 3, 10), "10,00").Sacado().SacadoAvalista().SetNomeAvalista("BELTRANO");
    const QStringList linhas = b.remessa();
    // Header, two pairs of type 1 and type 7 records, and trailer. A guarantor without a document
    // leaves columns 335 to 394 to the message and goes into the type 7 record.
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_EQ(Pos(linhas[1], 335, 394).trimmed(), "PRIMEIRA LINHA");
    EXPECT_EQ(linhas[2].left(1), "7");
    EXPECT_EQ(Pos(linhas[3], 335, 394).trimmed(), "");
    EXPECT_EQ(linhas[4].left(1), "7");
    // Sequence over the whole file.
    for (int i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(Pos(linhas[i], 395, 400), QString::number(i + 1).rightJustified(6, u'0'));
}

// One change to a title and the text it must leave in columns de to ate of its type 1 record.
struct CasoCampo {
    const char* nome;
    std::function<void(TDARoTitulo&)> ajuste;
    int de;
    int ate;
    const char* esperado;
};

TEST(BradescoRemessa400, CamposDoRegistro1)
{
    // The fixed fine of 20,00 on 1000,00 becomes 2%, written as 2 and 0200. Daily interest of 1,00
    // is 100 centavos in 13 digits. Protest on 15 March is 5 days after the due date, written as
    // 06 and 05. A discount date before the year 2000 is written as zeros, and the first day of
    // 2000 is the earliest one kept.
    const CasoCampo casos[] = {
        {"mora mensal", [](TDARoTitulo& t) { t.SetCodigoMoraJuros(cjTaxaMensal); t.SetValorMoraJuros(Reais("3")); },
         161, 173, "0000000000100"},
        {"multa fixa", [](TDARoTitulo& t) { t.SetMultaValorFixo(true); t.SetPercentualMulta(Reais("20")); },
         66, 70, "20200"},
        {"sem multa", [](TDARoTitulo&) {}, 66, 70, "00000"},
        {"desconto de 1999", [](TDARoTitulo& t) { t.SetDataDesconto(Dia(1999, 12, 31)); }, 174, 179, "000000"},
        {"desconto de 2000", [](TDARoTitulo& t) { t.SetDataDesconto(Dia(2000, 1, 1)); }, 174, 179, "010100"},
        {"protesto", [](TDARoTitulo& t) { t.SetDataProtesto(Dia(2025, 3, 15)); }, 157, 160, "0605"},
        {"CEP curto", [](TDARoTitulo& t) { t.Sacado().SetCEP("1310100"); }, 327, 334, "1310100 "},
        {"inscrição", [](TDARoTitulo& t) { t.Sacado().SetPessoa(pJuridica); }, 219, 220, "02"},
        {"avalista com documento", [](TDARoTitulo& t) {
             // With a document, the guarantor takes the place of the message: 15 digits filled
             // with zeros on the left, two blanks and the name.
             t.Sacado().SacadoAvalista().SetCNPJCPF("12345");
             t.Sacado().SacadoAvalista().SetNomeAvalista("X");
         }, 335, 352, "000000000012345  X"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        BoletoBradesco b;
        TDARoTitulo& t = b.titulo("2", "A", Dia(2025, 3, 10), "1000,00");
        c.ajuste(t);
        const QStringList linhas = b.remessa();
        // A field written too wide or too narrow would shift the columns after it, so the length
        // is checked as well.
        EXPECT_EQ(linhas[1].size(), 400);
        EXPECT_EQ(Pos(linhas[1], c.de, c.ate), c.esperado);
    }
}

TEST(BradescoRemessa400, ChaveDaNotaComTamanhoErradoERecusada)
{
    BoletoBradesco b;
    b.titulo("2", "A", Dia(2025, 3, 10), "10,00").CriarNFeNaLista().SetChaveNFe("123");
    // The key is accepted when it is set, outside the expected throw; it is the writing of the
    // remittance that refuses it.
    EXPECT_THROW(b.remessa(), EDARoBoleto);
}

TEST(BradescoRemessa400, Registro7ComCepEAgencia)
{
    BoletoBradesco b;
    TDARoTitulo& t = b.titulo("2", "A", Dia(2025, 3, 10), "10,00");
    TDARoSacadoAvalista& av = t.Sacado().SacadoAvalista();
    av.SetNomeAvalista("FULANO");
    av.SetLogradouro("RUA A");
    av.SetCEP("1310100");  // a postal code that lost its leading zero
    const QStringList linhas = b.remessa();
    ASSERT_EQ(linhas[2].left(1), "7");
    EXPECT_EQ(Pos(linhas[2], 2, 46).trimmed(), "RUA A");
    EXPECT_EQ(Pos(linhas[2], 47, 54), "13101000"); // left-aligned, zeros on the right
    // Carteira 009, agency 01234 without its digit, account 0012345 with digit 6, then the nosso
    // número and its P.
    EXPECT_EQ(Pos(linhas[2], 367, 394), "009012340012345600000000002P");
}

} // namespace
