// Pine CNAB 400 remittance: a small file compared with the expected one, the
// message placement by instruction 94, the fine, the postcode and CNAB 240.
#include "PineComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Compares a whole file. The first title fills the optional blocks (messages, percentage fine,
// discount, protest date, guarantor and invoices); the second takes the other branches: a
// write-off, a fixed-value fine, an unknown species, no own number and a short postcode.
TEST(PineRemessa400, ArquivoIgualAoEsperado)
{
    BoletoPine b;
    TDARoTitulo& a = b.titulo("123", "PED0001", Dia(2025, 3, 10), "150,00");
    a.SetSeuNumero(QStringLiteral("SEU1"));
    a.SetEspecieDoc(QStringLiteral(" DM "));
    a.SetAceite(atSim);
    a.SetInstrucao1(QStringLiteral("94"));
    a.SetMensagem({QStringLiteral("Linha um"), QStringLiteral("Linha dois"), QStringLiteral("Linha tres")});
    a.SetCodigoMulta(cmPercentual);
    a.SetPercentualMulta(Reais("2,5"));
    a.SetDataMulta(Dia(2025, 3, 11));
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetDataDesconto(Dia(2025, 3, 5));
    a.SetValorDesconto(Reais("1"));
    a.SetDataProtesto(Dia(2025, 3, 15));
    a.Sacado().SetComplemento(QStringLiteral("SALA 2"));
    TDARoSacadoAvalista& av = a.Sacado().SacadoAvalista();
    av.SetNomeAvalista(QStringLiteral("ANA AVALISTA"));
    av.SetPessoa(pFisica);
    av.SetCNPJCPF(QStringLiteral("529.982.247-25"));
    av.SetLogradouro(QStringLiteral("RUA B"));
    av.SetNumero(QStringLiteral("5"));
    av.SetBairro(QStringLiteral("CENTRO"));
    av.SetCEP(QStringLiteral("01001000"));
    av.SetCidade(QStringLiteral("SAO PAULO"));
    av.SetUF(QStringLiteral("SP"));
    // Four invoices that can be told apart in the file: the third is "nf3", worth 30, with key
    // "333".
    for (int i = 1; i <= 4; ++i) {
        TDARoDadosNFe& nf = a.CriarNFeNaLista();
        nf.SetNumNFe(QStringLiteral("nf") + QString::number(i));
        nf.SetValorNFe(Reais(QByteArray::number(i * 10).constData()));
        nf.SetEmissaoNFe(Dia(2025, 2, 28));
        nf.SetChaveNFe(QString(3, QChar(u'0' + i)));
    }

    TDARoTitulo& c = b.titulo("124", "PED0002", Dia(2025, 3, 20), "50,55");
    c.SetSeuNumero(QString());
    // "XY" is not among the species that have a code, so it covers the path for unknown ones.
    c.SetEspecieDoc(QStringLiteral("XY"));
    c.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    c.SetCodigoMulta(cmValorFixo);
    c.SetPercentualMulta(Reais("10"));
    TDARoSacado& s = c.Sacado();
    s.SetPessoa(pFisica);
    s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
    s.SetNomeSacado(QStringLiteral("JOAO DA SILVA"));
    s.SetLogradouro(QStringLiteral("AV PAULISTA"));
    s.SetNumero(QStringLiteral("1000"));
    s.SetBairro(QStringLiteral("BELA VISTA"));
    s.SetCEP(QStringLiteral("12345"));
    CompararRemessa400(b.remessa(), QStringLiteral("pine/remessa400_esperada.rem"));
}

// Instruction 94 decides where the message goes. With it, the single line is printed in columns
// 352-391 of the detail and no extra record follows; with another instruction the detail field
// stays blank and the lines move to a type-2 record after the detail.
TEST(PineRemessa400, MensagemPelaInstrucao94)
{
    struct Caso {
        const char* instrucao;
        QStringList mensagem;
        const char* detalhe;
        const char* registro2; // empty: no type-2 record
    };
    const Caso casos[] = {
        {"94", {"So uma"}, "SO UMA", ""},
        {"00", {"Um", "Dois"}, "", "UM"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.instrucao);
        BoletoPine b;
        TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
        t.SetInstrucao2(QString::fromLatin1(c.instrucao));
        t.SetMensagem(c.mensagem);
        const QStringList l = b.remessa();
        EXPECT_EQ(Pos(l[1], 352, 391).trimmed(), QString::fromLatin1(c.detalhe));
        // An empty text marks the case without a type-2 record: header, detail and trailer make
        // three records, and the extra one makes four.
        if (*c.registro2 == '\0') {
            EXPECT_EQ(l.size(), 3);
        } else {
            ASSERT_EQ(l.size(), 4);
            EXPECT_EQ(Pos(l[2], 1, 2), QStringLiteral("20"));
            // Each message line has a slot of 69 columns: 3-71 for the first and 72-140 for the
            // second.
            EXPECT_EQ(Pos(l[2], 3, 71).trimmed(), QString::fromLatin1(c.registro2));
            EXPECT_EQ(Pos(l[2], 72, 140).trimmed(), QStringLiteral("DOIS"));
        }
    }
}

// The type-2 record has room for five lines. Line n starts at column 3 + 69*(n - 1), so the fifth
// fills 279-347. A sixth would need 69 columns, but only 47 are left before the last six of the
// record, so it is dropped and the gap stays blank.
TEST(PineRemessa400, SeisLinhasDeMensagemUsamAteAQuinta)
{
    BoletoPine b;
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    t.SetMensagem({"L1", "L2", "L3", "L4", "L5", "L6"});
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(Pos(l[2], 279, 347).trimmed(), QStringLiteral("L5"));
    EXPECT_EQ(Pos(l[2], 348, 394), QString(47, u' '));
}

TEST(PineRemessa400, ComandosDoDetalhe)
{
    // The last two pairs share "01": toRemessaDispensarJuros has no command of its own here and
    // goes out like a registration.
    const std::pair<TDARoTipoOcorrencia, const char*> comandos[] = {
        {toRemessaBaixar, "02"}, {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
        {toRemessaAlterarVencimento, "06"}, {toRemessaProtestar, "09"}, {toRemessaNaoProtestar, "10"},
        {toRemessaSustarProtesto, "18"}, {toRemessaAlterarValorTitulo, "47"}, {toRemessaRegistrar, "01"},
        {toRemessaDispensarJuros, "01"}};
    for (const auto& [tipo, codigo] : comandos) {
        SCOPED_TRACE(codigo);
        // A new component per case keeps the file at one title, so record 1 is the detail under
        // test.
        BoletoPine b;
        b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00").OcorrenciaOriginal().SetTipo(tipo);
        EXPECT_EQ(Pos(b.remessa()[1], 109, 110), QString::fromLatin1(codigo));
    }
}

TEST(PineRemessa400, EspeciesECep)
{
    // The match is case-sensitive: "DM" becomes "01", while "dm" finds no code and is written as
    // given, reaching the file as "DM" through the later upper-casing.
    const std::pair<const char*, const char*> especies[] = {
        {"DM", "01"}, {"NP", "02"}, {"CH", "03"}, {"LC", "04"}, {"RE", "05"}, {"AS", "08"},
        {"DS", "12"}, {"CD", "31"}, {"OU", "99"}, {"dm", "dm"}};
    for (const auto& [especie, codigo] : especies) {
        SCOPED_TRACE(especie);
        BoletoPine b;
        TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
        t.SetEspecieDoc(QString::fromLatin1(especie));
        t.Sacado().SetCEP(QStringLiteral("01310-100"));
        const QStringList l = b.remessa();
        // The record is upper-cased after the species is written.
        EXPECT_EQ(Pos(l[1], 148, 149), QString::fromLatin1(codigo).toUpper());
        // The hyphen is removed, leaving the eight digits that fill the field.
        EXPECT_EQ(Pos(l[1], 327, 334), QStringLiteral("01310100"));
    }
}

// Fault mended: the bank's CNAB 240 layout carries no title segments, so
// the remittance is refused (it used to hold one empty line per title and
// trailers counting records it lacked).
TEST(PineRemessa400, Cnab240ComLinhaVaziaPorTitulo_CorrigidoRemessaRecusada)
{
    // The layout is chosen when the component is built; the refusal comes only when the remittance
    // is asked for, after the title has been accepted.
    BoletoPine b(c240);
    b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(MensagemDoErro([&] { b.remessa(); }), RecusaCnab240SemTitulos("banco Pine"));
}
