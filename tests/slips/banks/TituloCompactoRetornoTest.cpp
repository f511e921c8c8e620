// A title read from a return file keeps its remittance texts and terms and
// its payer's address unallocated: no return reader writes them, so every
// returned title reads them from the shared empty groups.
#include "BradescoComum.h"
#include "ItauComum.h"
#include "SantanderComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// The groups sit at the same address in every title none was written to.
void GruposVazios(const TDARoBoleto& boleto)
{
    BoletoItau outro;
    const TDARoTitulo& novo = outro.boleto.CriarTituloNaLista();
    const TListadeBoletos& lista = boleto.ListadeBoletos();
    ASSERT_GT(lista.Count(), 0);
    for (int i = 0; i < lista.Count(); ++i) {
        SCOPED_TRACE(i);
        const TDARoTitulo& t = lista[i];
        EXPECT_EQ(&t.Instrucao1(), &novo.Instrucao1());
        EXPECT_EQ(&t.Sacado().Logradouro(), &novo.Sacado().Logradouro());
    }
}

template <class Boleto> void LerFixture(Boleto b, const char* fixture)
{
    SCOPED_TRACE(fixture);
    b.boleto.Cedente().SetCidade(QStringLiteral("SAO PAULO")); // the PIX codes need the city
    b.lerRetorno(LerDadosTeste(fixture));
    GruposVazios(b.boleto);
}

} // namespace

TEST(TituloCompactoRetorno, FixturesDeixamGruposRarosSemAlocar)
{
    LerFixture(BoletoItau(c400), "itau/retorno400.ret");
    LerFixture(BoletoItau(c240), "itau/retorno240.ret");
    LerFixture(teste_bradesco::BoletoBradesco(c400), "bradesco/retorno400.ret");
    LerFixture(teste_bradesco::BoletoBradesco(c240), "bradesco/retorno240.ret");
    LerFixture(BoletoSantander(c400), "santander/retorno400.ret");
    LerFixture(BoletoSantander(c240), "santander/retorno240.ret");
}
