// Sicoob CNAB 400 remittance: a small file compared with an expected one
// built from the layout tables, and the rules of the header, detail and
// trailer records.
#include "SicoobComum.h"

#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste_sicoob;

namespace {

// Interest and fine, a three-line message; a write-off for a private person
// with a discount, distributed by the bank; a data change with a species
// without a Sicoob code.
void TitulosDoArquivo(BoletoSicoob& b)
{
    // No occurrence is set on this title, and it goes out with command 01.
    TDARoTitulo& a = b.titulo("1", "PED0001", Dia(2025, 3, 10), "1234,50");
    a.SetAceite(atSim);
    a.SetValorMoraJuros(Reais("1,5"));
    a.SetPercentualMulta(Reais("2"));
    a.Mensagem() << "A" << " B " << "C";
    PagadorJuridico(a.Sacado());

    TDARoTitulo& c2 = b.titulo("123", "PED0002", Dia(2025, 3, 20), "250,50");
    // Goes out as command 02, and the data change of the third title as 31;
    // RegistroDeTituloEhUmContrato relies on both.
    c2.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    c2.SetEspecieDoc("NP");
    c2.SetInstrucao1("1");
    c2.SetCarteiraEnvio(tceBanco);
    c2.SetDataDesconto(Dia(2025, 3, 5));
    c2.SetValorDesconto(Reais("10"));
    PagadorFisico(c2.Sacado());

    TDARoTitulo& c3 = b.titulo("5", "PED0003", Dia(2025, 3, 25), "50,00");
    c3.OcorrenciaOriginal().SetTipo(toRemessaAlterarOutrosDados);
    c3.SetEspecieDoc("XY");
    c3.SetCarteiraEnvio(tceCedente);
    c3.Mensagem() << "Pagavel em qualquer agencia do Sicoob ate o vencimento";
    PagadorJuridico(c3.Sacado());
}

TEST(SicoobRemessa400, ArquivoIgualAoEsperado)
{
    BoletoSicoob b;
    TitulosDoArquivo(b);
    QStringList gerado = b.remessa(7);

    const QStringList esperado = LinhasDoArquivo("sicoob/remessa400_esperada.rem");
    // One header, three details and one trailer.
    ASSERT_EQ(esperado.size(), 5);
    ASSERT_EQ(gerado.size(), esperado.size());
    // The header carries the day it was written.
    ASSERT_EQ(gerado[0].size(), 400);
    // The date is checked before the filler hides it. It takes six characters at positions 95-100,
    // which is offset 94 for replace().
    EXPECT_EQ(Pos(gerado[0], 95, 100), DataRegistro(DateDays::today(), false));
    gerado[0].replace(94, 6, QStringLiteral("DDMMAA"));
    ASSERT_NO_FATAL_FAILURE(CompararPosicoes(gerado, esperado));
}

TEST(SicoobRemessa400, RegistroDeTituloEhUmContrato)
{
    // The remittance merges read back every line beginning with "1": the
    // command at 109-110, the document at 111-120.
    BoletoSicoob b;
    TitulosDoArquivo(b);
    // Two lists filled in record order, so a lost, repeated or moved title shows up in the
    // comparison.
    QStringList documentos;
    QStringList comandos;
    for (const QString& l : b.remessa()) {
        // The header and the trailer begin with another character and are passed over, which
        // leaves one entry for each title.
        if (!l.startsWith(u'1'))
            continue;
        // The document field is ten wide and filled up with blanks, so PED0001 has to be trimmed.
        // The command is compared untrimmed, with its leading zero.
        documentos << Pos(l, 111, 120).trimmed();
        comandos << Pos(l, 109, 110);
    }
    EXPECT_EQ(documentos, (QStringList{"PED0001", "PED0002", "PED0003"}));
    EXPECT_EQ(comandos, (QStringList{"01", "02", "31"}));
}

// Sets one thing on a plain title or on its assignor in each case and reads the detail record at
// the positions that depend on it.
TEST(SicoobRemessa400, CamposDoDetalhe)
{
    struct Caso {
        const char* nome;
        void (*preparar)(TDARoBoleto&, TDARoTitulo&);
        int de, ate;
        const char* esperado;
    };
    // Some cases show defaults: parcela 0 becomes 01, and an occurrence without a command of its
    // own goes out as 01. The fine has four decimals in six digits, so 2% is 020000. Blanks around
    // "DM" do no harm here, while the CNAB 240 writer turns " DM" into 99.
    const Caso casos[] = {
        {"CPF do beneficiário precedido de três brancos",
         [](TDARoBoleto& b, TDARoTitulo&) {
             // Kind and document share positions 2-17: "01", three blanks and eleven CPF digits
             // make 16 characters. The blanks make up for the three digits that a CPF has less
             // than a CNPJ.
             b.Cedente().SetTipoInscricao(pFisica);
             b.Cedente().SetCNPJCPF("529.982.247-25");
         },
         2, 17, "01   52998224725"},
        {"parcela 0 escrita como 01", [](TDARoBoleto&, TDARoTitulo& t) { t.SetParcela(0); }, 75, 76, "01"},
        {"multa de 2%", [](TDARoBoleto&, TDARoTitulo& t) { t.SetPercentualMulta(Reais("2")); }, 167, 172, "020000"},
        {"banco emite", [](TDARoBoleto& b, TDARoTitulo&) { b.Cedente().SetResponEmissao(tbBancoEmite); }, 106, 106, "1"},
        {"pagador de outro tipo", [](TDARoBoleto&, TDARoTitulo& t) { t.Sacado().SetPessoa(pOutras); }, 219, 220, "99"},
        {"dias de protesto", [](TDARoBoleto&, TDARoTitulo& t) { t.SetDiasDeProtesto(5); }, 392, 393, "05"},
        {"espécie DM", [](TDARoBoleto&, TDARoTitulo& t) { t.SetEspecieDoc(" DM "); }, 148, 149, "01"},
        {"espécie DS", [](TDARoBoleto&, TDARoTitulo& t) { t.SetEspecieDoc("DS"); }, 148, 149, "12"},
        {"comando protestar", [](TDARoBoleto&, TDARoTitulo& t) { t.OcorrenciaOriginal().SetTipo(toRemessaProtestar); },
         109, 110, "09"},
        {"comando sem código", [](TDARoBoleto&, TDARoTitulo& t) { t.OcorrenciaOriginal().SetTipo(toRemessaConcederDesconto); },
         109, 110, "01"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        BoletoSicoob b;
        TDARoTitulo& t = b.titulo("1", "PED0001", Dia(2025, 3, 10), "100,00");
        PagadorJuridico(t.Sacado());
        // Comes after the defaults of titulo() and PagadorJuridico(), so that a case such as
        // pOutras replaces the payer kind set there.
        c.preparar(b.boleto, t);
        const QStringList linhas = b.remessa();
        // Header, detail and trailer. The size is asserted first because the detail at index 1 is
        // read next.
        ASSERT_EQ(linhas.size(), 3);
        EXPECT_EQ(Pos(linhas[1], c.de, c.ate), QString::fromUtf8(c.esperado));
    }
}

TEST(SicoobRemessa400, CarteiraVaziaRecusada)
{
    BoletoSicoob b;
    TDARoTitulo& t = b.titulo("1", "PED0001", Dia(2025, 3, 10), "100,00");
    // titulo() gives carteira "1" when none is named, so it has to be emptied afterwards.
    t.SetCarteira(QString());
    try {
        b.remessa();
        FAIL() << "a remessa deveria ter sido recusada";
    } catch (const Exception& e) {
        // The whole text is compared, including the line break that ends it.
        EXPECT_EQ(e.message(), QStringLiteral("Carteira Inválida.\r\n"));
    }
}

} // namespace
