// Banco do Brasil CNAB 240 remittance: a file of two titles (one sent by
// e-mail, with its segment S) against its expected text, the layout versions,
// the assignor name of the two headers, and the field rules of segment P.
#include "BrasilComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste_bb;

namespace {

// The write date and time of the file header (144-157) and of the batch
// header (192-199).
QStringList SemDataHora(QStringList linhas)
{
    // With fewer than two lines the list is returned as it came, so the caller's size check
    // reports the failure instead of an index out of range here.
    if (linhas.size() > 1) {
        // QString counts from 0 and the layout from 1, hence 143 for position 144. The mask has
        // the same length as the text it replaces, which keeps the later check for 240 characters
        // meaningful.
        linhas[0].replace(143, 14, QStringLiteral("DDMMAAAAHHMMSS"));
        linhas[1].replace(191, 8, QStringLiteral("DDMMAAAA"));
    }
    return linhas;
}

// The first title fills the optional fields, while the second leaves most of them unset, so the
// expected file covers both written and default values.
void DoisTitulos(BoletoBrasil& b)
{
    TDARoTitulo& t1 = b.titulo(QStringLiteral("17"), QStringLiteral("1"), QStringLiteral("NF2001"), Dia(2025, 3, 10),
                               "150,00");
    TDARoSacado& s1 = t1.Sacado();
    s1.SetPessoa(pJuridica);
    s1.SetCNPJCPF(QStringLiteral("22.333.444/0001-05"));
    s1.SetNomeSacado(QStringLiteral("Mercado Bom Preco Ltda"));
    s1.SetLogradouro(QStringLiteral("Rua das Flores"));
    s1.SetNumero(QStringLiteral("120"));
    s1.SetBairro(QStringLiteral("Centro"));
    s1.SetCEP(QStringLiteral("01310-100"));
    s1.SetCidade(QStringLiteral("Sao Paulo"));
    s1.SetUF(QStringLiteral("SP"));
    s1.SetEmail(QStringLiteral("financeiro@bompreco.com.br"));
    // Sending by e-mail is what gives this title its extra segment S; the second title has none.
    t1.SetCarteiraEnvio(tceBancoEmail);
    t1.SetValorMoraJuros(Reais("0,05"));
    t1.SetDataMoraJuros(Dia(2025, 3, 11));
    t1.SetValorDesconto(Reais("3,00"));
    t1.SetDataDesconto(Dia(2025, 3, 5));
    t1.SetPercentualMulta(Reais("2,00"));
    t1.SetDataMulta(Dia(2025, 3, 11));
    // Together with the ten days below this gives "110" in positions 221-223, as the table in
    // ProtestoOuNegativacao shows.
    t1.SetCodigoNegativacao(cnProtestarCorrido);
    t1.SetDiasDeProtesto(10);
    // Thirty days after the due date of 10 March.
    t1.SetDataLimitePagto(Dia(2025, 4, 9));
    t1.Mensagem().append(QStringLiteral("Nao receber apos 30 dias"));

    TDARoTitulo& t2 = b.titulo(QStringLiteral("17"), QStringLiteral("2"), QStringLiteral("NF2002"), Dia(2025, 3, 20),
                               "89,90");
    TDARoSacado& s2 = t2.Sacado();
    s2.SetPessoa(pFisica);
    s2.SetCNPJCPF(QStringLiteral("123.456.789-09"));
    s2.SetNomeSacado(QStringLiteral("Jose da Silva"));
    s2.SetCEP(QStringLiteral("70000-000"));
    TDARoSacadoAvalista& aval = s2.SacadoAvalista();
    aval.SetNomeAvalista(QStringLiteral("Avalista da Silva"));
    // Given without punctuation, unlike the payers' documents, so both ways of writing a document
    // pass through the remittance.
    aval.SetCNPJCPF(QStringLiteral("98765432100"));
    t2.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    t2.SetAceite(atSim);
}

TEST(BrasilRemessa240, ArquivoDeDoisTitulos)
{
    BoletoBrasil b(QStringLiteral("1234567"), c240);
    DoisTitulos(b);
    const QStringList linhas = SemDataHora(b.remessa(12));
    const QStringList esperadas = LinhasDoArquivo(QStringLiteral("brasil/remessa240_esperada.rem"));
    // Has to stop the test on a mismatch, since the loop indexes both lists by the same i. The
    // generated lines are printed to show what was written.
    ASSERT_EQ(linhas.size(), esperadas.size()) << linhas.join(u'\n').toStdString();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(linhas.at(i).size(), 240);
        EXPECT_EQ(linhas.at(i).toStdString(), esperadas.at(i).toStdString());
    }
    // The count of message segments is back to zero after a whole remittance, so a following one
    // does not start with the old count.
    EXPECT_EQ(b.bb().QtMsg(), 0);
}

// Calls the record methods by hand in the order a remittance needs: the transaction raises the
// count in QtMsg, then the trailer adds it to its totals and clears it.
TEST(BrasilRemessa240, SegmentoSEntraNasContagens)
{
    BoletoBrasil b(QStringLiteral("1234567"), c240);
    DoisTitulos(b);
    const QString transacao = b.boleto.Banco().GerarRegistroTransacao240(b.boleto.ListadeBoletos()[0]);
    // Three line breaks separate four records: the usual three of a title plus segment S.
    EXPECT_EQ(transacao.count(QStringLiteral("\r\n")), 3);
    EXPECT_EQ(b.bb().QtMsg(), 1);
    // One entry per title after the header, whatever number of records its text holds. The trailer
    // reckons three records for each title from the size of the list, so plain words do for the
    // other entries, and the extra segment can only reach the totals through QtMsg.
    QStringList lista{QStringLiteral("header"), transacao, QStringLiteral("segundo")};
    const QStringList trailers = b.boleto.Banco().GerarRegistroTrailler240(lista).split(QStringLiteral("\r\n"));
    ASSERT_EQ(trailers.size(), 2);
    EXPECT_EQ(Pos(trailers[0], 18, 23), QStringLiteral("000009")); // 3 x 2 + 1 + 2
    // The batch counts its own header and trailer. The file total in the next check adds the file
    // header and trailer: 9 + 2 = 11.
    EXPECT_EQ(Pos(trailers[1], 24, 29), QStringLiteral("000011"));
    EXPECT_EQ(b.bb().QtMsg(), 0);
}

struct CasoVersao {
    int versao;
    const char16_t* arquivo;
    const char16_t* lote;
    const char16_t* complemento; // 223-228
};

TEST(BrasilRemessa240, VersoesDoLeiaute)
{
    // Each file version brings its own batch version. Version 0, and a number without an entry
    // such as 85, fall back to 030 with 020, and only this pair fills 223-228 with CSP000.
    const CasoVersao casos[] = {
        {0, u"030", u"020", u"CSP000"}, {30, u"030", u"020", u"CSP000"}, {40, u"040", u"030", u"      "},
        {80, u"080", u"040", u"      "}, {82, u"082", u"041", u"      "}, {83, u"083", u"042", u"      "},
        {84, u"084", u"043", u"      "}, {87, u"087", u"045", u"      "}, {85, u"030", u"020", u"CSP000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.versao);
        BoletoBrasil b(QStringLiteral("1234567"), c240);
        b.boleto.Banco().SetLayoutVersaoArquivo(c.versao);
        // One call returns two records, the file header and then the batch header, joined by a
        // line break.
        const QStringList h = b.boleto.Banco().GerarRegistroHeader240(1).split(QStringLiteral("\r\n"));
        ASSERT_EQ(h.size(), 2);
        EXPECT_EQ(Pos(h[0], 164, 166), QString::fromUtf16(c.arquivo));
        EXPECT_EQ(Pos(h[1], 14, 16), QString::fromUtf16(c.lote));
        EXPECT_EQ(Pos(h[0], 223, 228), QString::fromUtf16(c.complemento));
    }
}

TEST(BrasilRemessa240, NomeDoCedenteNosCabecalhos)
{
    BoletoBrasil b(QStringLiteral("1234567"), c240);
    b.boleto.Cedente().SetNome(QStringLiteral("João Açúcar e Cia"));
    b.boleto.SetHomologacao(true);
    const QStringList h = b.boleto.Banco().GerarRegistroHeader240(1).split(QStringLiteral("\r\n"));
    ASSERT_EQ(h.size(), 2);
    // The file header holds the name in capitals without accents, while the batch header keeps it
    // as entered and starts it one position later.
    EXPECT_EQ(Pos(h[0], 73, 102), QStringLiteral("JOAO ACUCAR E CIA             "));
    EXPECT_EQ(Pos(h[1], 74, 103), QStringLiteral("João Açúcar e Cia             "));
    // Follows from SetHomologacao(true) above.
    EXPECT_EQ(Pos(h[1], 52, 53), QStringLiteral("TS"));
}

struct CasoProtesto {
    TDARoCodigoNegativacao codigo;
    int diasProtesto;
    int diasNegativacao;
    const char16_t* campo; // 221-223
};

TEST(BrasilRemessa240, ProtestoOuNegativacao)
{
    // The first digit is the action and the other two are the days: ten calendar days give "1" and
    // "10". A count of three digits keeps its first two, so 150 gives "115". Without days for the
    // chosen action the field is "300", and cnNaoProtestar gives this even with days set. cnNenhum
    // with days acts as a protest in calendar days.
    const CasoProtesto casos[] = {
        {cnProtestarCorrido, 10, 0, u"110"}, {cnProtestarUteis, 5, 0, u"205"},
        {cnNaoProtestar, 10, 0, u"300"},     {cnNegativar, 0, 0, u"300"},
        {cnNegativar, 0, 20, u"820"},        {cnProtestarCorrido, 150, 0, u"115"},
        {cnNenhum, 7, 0, u"107"},            {cnProtestarCorrido, 0, 0, u"300"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.campo).toStdString());
        BoletoBrasil b(QStringLiteral("1234567"), c240);
        TDARoTitulo& t = b.titulo(QStringLiteral("17"), QStringLiteral("1"), QStringLiteral("D1"), Dia(2025, 3, 10),
                                  "10,00");
        t.SetCodigoNegativacao(c.codigo);
        if (c.diasProtesto > 0)
            t.SetDiasDeProtesto(c.diasProtesto);
        if (c.diasNegativacao > 0)
            t.SetDiasDeNegativacao(c.diasNegativacao);
        // The first 240 characters are segment P; the title's other records follow in the same
        // string.
        const QString p = b.boleto.Banco().GerarRegistroTransacao240(t).left(240);
        EXPECT_EQ(Pos(p, 221, 223), QString::fromUtf16(c.campo));
    }
}

TEST(BrasilRemessa240, NossoNumeroEEspecieDoSegmentoP)
{
    BoletoBrasil b(QStringLiteral("1234567"), c240);
    b.boleto.Cedente().SetResponEmissao(tbBancoEmite);
    TDARoTitulo& t = b.titulo(QStringLiteral("17"), QStringLiteral("0"), QStringLiteral("D1"), Dia(2025, 3, 10),
                              "10,00");
    QString p = b.boleto.Banco().GerarRegistroTransacao240(t).left(240);
    // With the bank as issuer the number field is all zeros.
    EXPECT_EQ(Pos(p, 38, 57), QString(20, u'0'));
    EXPECT_EQ(Pos(p, 61, 62), QStringLiteral("11"));
    EXPECT_EQ(Pos(p, 107, 108), QStringLiteral("02"));
    // Generating the record also writes to the title: the kind and the interest code were never
    // set by the test and are filled in afterwards. This is why the second generation below
    // matters.
    EXPECT_EQ(t.EspecieDoc(), QStringLiteral("02"));
    EXPECT_EQ(t.CodigoMora(), QStringLiteral("3"));
    // A second generation keeps the code it wrote.
    p = b.boleto.Banco().GerarRegistroTransacao240(t).left(240);
    EXPECT_EQ(Pos(p, 107, 108), QStringLiteral("02"));

    // Issued by the assignor: composed number, without digit for a 7-digit convenio.
    BoletoBrasil c(QStringLiteral("1234"), c240);
    TDARoTitulo& u = c.titulo(QStringLiteral("18"), QStringLiteral("1"), QStringLiteral("D1"), Dia(2025, 3, 10),
                              "10,00");
    p = c.boleto.Banco().GerarRegistroTransacao240(u).left(240);
    // Convenio 1234, the number 1 padded to seven digits and the check digit 1 make twelve
    // characters, followed by blanks up to twenty.
    EXPECT_EQ(Pos(p, 38, 57), QStringLiteral("123400000011        "));
    EXPECT_EQ(Pos(p, 58, 58), QStringLiteral("7"));
}

} // namespace
