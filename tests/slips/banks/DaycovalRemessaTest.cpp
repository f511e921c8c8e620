// Daycoval CNAB 400 remittance: a small file compared with the expected one,
// the variants of the detail, species, the message record and CNAB 240.
#include "DaycovalComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// Fills the optional parts of a title: discount, address complement, guarantor, message lines and
// one invoice. The title belongs to the component, so the reference is good only while b and its
// list keep it.
TDARoTitulo& TituloCompleto(BoletoDaycoval& b)
{
    TDARoTitulo& a = b.titulo("121", "567", "PED0001", Dia(2025, 3, 10), "150,00");
    // Lower case on purpose: the species is matched without regard to case, as the species test
    // below shows with rc.
    a.SetEspecieDoc(QStringLiteral("dm"));
    a.SetDataDesconto(Dia(2025, 3, 5));
    a.SetValorDesconto(Reais("1"));
    a.Sacado().SetComplemento(QStringLiteral("SALA 2"));
    a.Sacado().SacadoAvalista().SetNomeAvalista(QStringLiteral("ANA AVALISTA"));
    a.SetMensagem({QStringLiteral("Linha um"), QStringLiteral("Linha dois"), QStringLiteral("Linha tres"),
                   QStringLiteral("Linha quatro"), QStringLiteral("Linha cinco fica fora")});
    TDARoDadosNFe& nf = a.CriarNFeNaLista();
    nf.SetNumNFe(QStringLiteral("nf123"));
    nf.SetValorNFe(Reais("150"));
    nf.SetEmissaoNFe(Dia(2025, 2, 28));
    // A full key of 44 digits, so it fills its field; the invoice test below uses a short one to
    // see the padding.
    nf.SetChaveNFe(QStringLiteral("35250211222333000181550010000001231000001239"));
    return a;
}

} // namespace

TEST(DaycovalRemessa400, ArquivoIgualAoEsperado)
{
    BoletoDaycoval b;
    TituloCompleto(b);
    // The second title takes other branches: wallet 116, whose digit leaves the agency out, no
    // document number but a SeuNumero, a species without a code, a write-off instead of an entry,
    // and a payer who is a person.
    TDARoTitulo& c = b.titulo("116", "568", QString(), Dia(2025, 3, 20), "50,55");
    c.SetSeuNumero(QStringLiteral("SEU2"));
    c.SetEspecieDoc(QStringLiteral("NP"));
    c.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    TDARoSacado& s = c.Sacado();
    s.SetPessoa(pFisica);
    s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
    s.SetNomeSacado(QStringLiteral("JOAO DA SILVA"));
    s.SetLogradouro(QStringLiteral("AV PAULISTA"));
    s.SetNumero(QStringLiteral("1000"));
    s.SetBairro(QStringLiteral("BELA VISTA"));
    s.SetCEP(QStringLiteral("01310100"));
    CompararRemessa400(b.remessa(), QStringLiteral("daycoval/remessa400_esperada.rem"));
}

// The batch version decides the digit in column 108 and whether columns 71 to 83 carry the number.
// Only version 4 of those tried fills them, with 13 digits; version 0 gives the same as 6.
TEST(DaycovalRemessa400, VarianteDoLote)
{
    struct Caso {
        int versao;
        const char* digito;
        const char* extra;
    };
    const Caso casos[] = {
        {0, "6", "             "}, {3, "3", "             "}, {4, "4", "0000001234567"}, {6, "6", "             "}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.versao);
        // A component for each case keeps the version and the title of one from reaching the next.
        BoletoDaycoval b;
        b.daycoval().SetLayoutVersaoLote(c.versao);
        b.titulo("121", "1234567", "PED1", Dia(2025, 3, 10), "150,00");
        const QStringList l = b.remessa();
        // The field has eight columns for a ten-digit number, so 0001234567 keeps its last eight
        // digits.
        EXPECT_EQ(Pos(l[1], 63, 70), QStringLiteral("01234567"));
        EXPECT_EQ(Pos(l[1], 108, 108), QString::fromLatin1(c.digito));
        EXPECT_EQ(Pos(l[1], 71, 83), QString::fromLatin1(c.extra));
    }
}

TEST(DaycovalRemessa400, EspeciesETipoDePagador)
{
    // NP has no code in the table and is written as it is, so an unknown species gets through
    // without an error.
    const std::pair<const char*, const char*> especies[] = {
        {"DM", "01"}, {"rc", "05"}, {"DS", "12"}, {"OU", "99"}, {"NP", "NP"}};
    for (const auto& [especie, codigo] : especies) {
        SCOPED_TRACE(especie);
        BoletoDaycoval b;
        TDARoTitulo& t = b.titulo("121", "567", "PED1", Dia(2025, 3, 10), "150,00");
        t.SetEspecieDoc(QString::fromLatin1(especie));
        // A payer that is neither a person nor a company is written as 03.
        t.Sacado().SetPessoa(pOutras);
        const QStringList l = b.remessa();
        EXPECT_EQ(Pos(l[1], 148, 149), QString::fromLatin1(codigo));
        EXPECT_EQ(Pos(l[1], 219, 220), QStringLiteral("03"));
        // Both ranges are 13 columns wide and hold zeros here, not blanks.
        EXPECT_EQ(Pos(l[1], 161, 173), QString(13, u'0'));
        EXPECT_EQ(Pos(l[1], 206, 218), QString(13, u'0'));
    }
}

TEST(DaycovalRemessa400, ComandosDoDetalhe)
{
    // The last row has no command of its own and falls to 01, like a registration. These codes do
    // not read back to the same types: stopping a protest is written as 18, which
    // CodOcorrenciaToTipoRemessa turns into toRemessaCancelarInstrucaoProtestoBaixa.
    const std::pair<TDARoTipoOcorrencia, const char*> comandos[] = {
        {toRemessaBaixar, "02"}, {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
        {toRemessaAlterarVencimento, "06"}, {toRemessaProtestar, "09"}, {toRemessaSustarProtesto, "18"},
        {toRemessaDispensarJuros, "11"}, {toRemessaAlterarSeuNumero, "08"}, {toRemessaAlterarUsoEmpresa, "07"},
        {toRemessaNaoProtestar, "10"}, {toRemessaRegistrar, "01"}, {toRemessaCancelarInstrucao, "01"}};
    for (const auto& [tipo, codigo] : comandos) {
        SCOPED_TRACE(codigo);
        BoletoDaycoval b;
        b.titulo("121", "567", "PED1", Dia(2025, 3, 10), "150,00").OcorrenciaOriginal().SetTipo(tipo);
        EXPECT_EQ(Pos(b.remessa()[1], 109, 110), QString::fromLatin1(codigo));
    }
}

TEST(DaycovalRemessa400, UmaLinhaDeMensagemTemRegistro)
{
    BoletoDaycoval b;
    b.titulo("121", "567", "PED1", Dia(2025, 3, 10), "150,00").SetMensagem({QStringLiteral("Unica")});
    const QStringList l = b.remessa();
    // Header, detail, message record and trailer. The count is asserted because the lines are
    // indexed right after.
    ASSERT_EQ(l.size(), 4);
    // The text is put in capitals, and the record fills its 400 columns: 2 for the start, 5 for
    // UNICA, 387 blanks and 6 for the sequence.
    EXPECT_EQ(l[2], QStringLiteral("20UNICA") + QString(387, u' ') + QStringLiteral("000003"));
    EXPECT_EQ(Pos(l[3], 395, 400), QStringLiteral("000004"));
}

TEST(DaycovalRemessa400, NotasFiscaisUmRegistroPorNota)
{
    BoletoDaycoval b;
    TDARoTitulo& t = b.titulo("121", "567", "PED1", Dia(2025, 3, 10), "150,00");
    for (int i = 1; i <= 4; ++i) {
        TDARoDadosNFe& nf = t.CriarNFeNaLista();
        nf.SetNumNFe(QString::number(i));
        nf.SetValorNFe(Reais("1"));
        nf.SetEmissaoNFe(Dia(2025, 2, 28));
        // Three digits only, so that the padding of the key shows.
        nf.SetChaveNFe(QStringLiteral("123"));
    }
    const QStringList l = b.remessa();
    // Header, detail, four invoice records and trailer make seven lines; the invoices therefore
    // start at index 2.
    ASSERT_EQ(l.size(), 7);
    for (int i = 2; i <= 5; ++i) {
        EXPECT_EQ(l[i].size(), 400);
        // The record starts with 4 and the invoice's place within the title: index 2 holds the
        // first invoice and starts with 41.
        EXPECT_EQ(Pos(l[i], 1, 2), QStringLiteral("4") + QString::number(i - 1));
        // Columns 38 to 81 are 44 wide, so the key gets 41 zeros on the left.
        EXPECT_EQ(Pos(l[i], 38, 81), QString(41, u'0') + QStringLiteral("123"));
        // The sequence runs through the whole file from 1, so index 2 is 000003; the literal zeros
        // work because i + 1 stays a single digit.
        EXPECT_EQ(Pos(l[i], 395, 400), QStringLiteral("00000") + QString::number(i + 1));
    }
}

// Fault mended: the bank's CNAB 240 layout carries no title segments, so
// the remittance is refused (it used to hold one empty line per title and
// trailers counting records it lacked).
TEST(DaycovalRemessa400, Cnab240ComLinhaVaziaPorTitulo_CorrigidoRemessaRecusada)
{
    BoletoDaycoval b(c240);
    // A title is added so that the refusal cannot be put down to an empty list.
    b.titulo("121", "567", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(MensagemDoErro([&] { b.remessa(); }), RecusaCnab240SemTitulos("Banco Daycoval"));
}
