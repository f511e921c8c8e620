/*
 * Exercises reading and writing model objects by property name, through DefinirPropriedade and
 * LerPropriedade. Values go in as text, numbers, dates or Currency inside a QVariant, and the
 * results are compared with the typed getters, so a write by name has to obey the same rules as
 * the setter. A nested object is not a property of its parent: it is fetched by its accessor and
 * then addressed by name itself. A refused write raises EDARoBoleto.
 */
#include "BoletoTeste.h"

#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoPropriedades.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(Propriedades, WritesByNameRunTheSetterRules)
{
    BoletoComBancoTeste b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    // Punctuation is dropped and zeros fill up to eight digits: "12-3" becomes 00000123.
    DefinirPropriedade(t, "NossoNumero", "12-3");
    EXPECT_EQ(t.NossoNumero(), u"00000123");
    // Nine digits exceed the eight allowed. The next check shows that the earlier value survives
    // the refusal and that names match in any letter case.
    EXPECT_THROW(DefinirPropriedade(t, "nossonumero", "123456789"), EDARoBoleto);
    EXPECT_EQ(LerPropriedade(t, "NOSSONUMERO").toString(), u"00000123");

    DefinirPropriedade(t, "Carteira", "9");
    EXPECT_EQ(t.Carteira(), u"009");
    // The third decimal is not kept: 1234,565 is stored as 1234,56, not 1234,57.
    DefinirPropriedade(t, "ValorDocumento", "1.234,565");
    EXPECT_EQ(t.ValorDocumento(), Currency::fromCents(123456));
    DefinirPropriedade(t, "ValorDocumento", QVariant::fromValue(Currency::fromCents(500)));
    EXPECT_EQ(LerPropriedade(t, "ValorDocumento").value<Currency>(), Currency::fromCents(500));
    // 1 March 2024 is a Friday, so three business days lead to Wednesday the 6th, skipping the
    // weekend.
    DefinirPropriedade(t, "Vencimento", QDate(2024, 3, 1));
    DefinirPropriedade(t, "TipoDiasProtesto", "diUteis");
    DefinirPropriedade(t, "DiasDeProtesto", 3);
    EXPECT_EQ(t.DataProtesto(), Data(2024, 3, 6));
    EXPECT_EQ(LerPropriedade(t, "DataProtesto").value<DateDays>(), Data(2024, 3, 6));
    DefinirPropriedade(t, "DataDocumento", "05/03/2025");
    EXPECT_EQ(t.DataDocumento(), Data(2025, 3, 5));
    // An enumeration accepts its number as well as its name, but reads back as the name.
    DefinirPropriedade(t, "CodigoMoraJuros", 1);
    EXPECT_EQ(t.CodigoMoraJuros(), cjTaxaMensal);
    EXPECT_EQ(LerPropriedade(t, "CodigoMoraJuros").toString(), u"cjTaxaMensal");
    DefinirPropriedade(t, "Mensagem", "linha 1\r\nlinha 2");
    EXPECT_EQ(t.Mensagem(), QStringList({"linha 1", "linha 2"}));
    DefinirPropriedade(t, "Verso", true);
    EXPECT_TRUE(t.Verso());
}

TEST(Propriedades, UnknownNamesBadValuesAndReadOnly)
{
    BoletoComBancoTeste b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    EXPECT_THROW(DefinirPropriedade(t, "Inexistente", 1), EDARoBoleto);
    // The payer is an object, so asking the title for it by name fails like an unknown name.
    EXPECT_THROW(LerPropriedade(t, "Sacado"), EDARoBoleto);
    EXPECT_THROW(DefinirPropriedade(t, "Parcela", "dois"), EDARoBoleto);
    EXPECT_THROW(DefinirPropriedade(t, "Aceite", "atTalvez"), EDARoBoleto);
    EXPECT_THROW(DefinirPropriedade(t, "ValorDocumento", "abc"), EDARoBoleto);
    // This property can be read but not written; on a new title it reads as empty.
    EXPECT_THROW(DefinirPropriedade(t, "LinhaDigitada", "x"), EDARoBoleto);
    EXPECT_EQ(LerPropriedade(t, "LinhaDigitada").toString(), QString());
    // The refused "dois" left the initial value in place.
    EXPECT_EQ(t.Parcela(), 1);
}

TEST(Propriedades, PayerAssignorAndCredentials)
{
    BoletoComBancoTeste b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    // The payer passes this name on to the guarantor it owns.
    DefinirPropriedade(t.Sacado(), "Avalista", "Fiador");
    EXPECT_EQ(t.Sacado().SacadoAvalista().NomeAvalista(), u"Fiador");
    DefinirPropriedade(t.Sacado().SacadoAvalista(), "Pessoa", "pJuridica");
    EXPECT_EQ(t.Sacado().SacadoAvalista().Pessoa(), pJuridica);

    TDARoCedente& c = b.boleto.Cedente();
    DefinirPropriedade(c, "Conta", "12345");
    EXPECT_EQ(c.Conta(), u"00012345");
    // The last check digit should be 1, so 82 is refused and 81 accepted; reading returns the
    // formatted number.
    EXPECT_THROW(DefinirPropriedade(c, "CNPJCPF", "11222333000182"), EDARoBoleto);
    DefinirPropriedade(c, "CNPJCPF", "11222333000181");
    EXPECT_EQ(LerPropriedade(c, "CNPJCPF").toString(), u"11.222.333/0001-81");
    DefinirPropriedade(c.CedenteWS(), "ClientID", "id");
    EXPECT_EQ(c.CedenteWS().ClientID(), u"id");
    EXPECT_EQ(PropriedadesCedenteWS().size(), 7);
    EXPECT_EQ(PropriedadesCedente().first(), u"Nome");
    EXPECT_TRUE(PropriedadesTitulo().contains(u"PercentualMaxPagamento"));
}
