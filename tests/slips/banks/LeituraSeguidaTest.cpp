// A return read over titles already in the list (a previous reading's, or
// titles made by hand with every group written) gives titles that read
// exactly as a new component's reading of the same file, whether the list
// held more titles than the file or fewer; texts a caller kept from the
// earlier titles keep their values.
#include "BradescoComum.h"
#include "ItauComum.h"
#include "SantanderComum.h"
#include "../model/LeituraTitulo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// A title with the remittance texts, the address, the guarantor, the lists,
// an invoice and a web reply written.
void FeitoAMao(TDARoBoleto& boleto, int i)
{
    TDARoTitulo& t = boleto.CriarTituloNaLista();
    t.SetNossoNumero(QStringLiteral("123456%1").arg(i));
    t.SetSeuNumero(QStringLiteral("SEU NUMERO %1").arg(i));
    t.SetNumeroDocumento(QStringLiteral("DOC%1").arg(i));
    t.Sacado().SetNomeSacado(QStringLiteral("PAGADOR FEITO A MAO %1").arg(i));
    t.SetInstrucao1(QStringLiteral("06"));
    t.SetDiasDeProtesto(5);
    t.SetVencimento(Dia(2025, 3, 10));
    t.SetValorDesconto2(Reais("1,50"));
    t.Mensagem() << QStringLiteral("Pagar até o vencimento");
    t.MotivoRejeicaoComando() << QStringLiteral("14");
    t.Sacado().SetLogradouro(QStringLiteral("RUA DAS FLORES"));
    t.Sacado().SetAvalista(QStringLiteral("AVALISTA LTDA"));
    t.CriarNFeNaLista().SetNumNFe(QStringLiteral("1234"));
    t.RetornoWeb().SetCodRetorno(QStringLiteral("200"));
    t.QrCode().Setemv(QStringLiteral("000201PIX"));
}

struct Guardado {
    QString copia;          // shares the title's buffer
    std::u16string valor;   // what it read then
};

std::vector<Guardado> Guardar(const TDARoBoleto& boleto)
{
    std::vector<Guardado> g;
    for (const TDARoTitulo& t : boleto.ListadeBoletos())
        for (const QString& s : {t.NossoNumero(), t.SeuNumero(), t.NumeroDocumento(), t.Sacado().NomeSacado()})
            g.push_back({s, s.toStdU16String()});
    return g;
}

template <class Boleto>
void LerSobre(const char* fixture, TDARoLayoutRemessa layout, const std::function<void(Boleto&)>& antes)
{
    Boleto novo(layout);
    novo.boleto.Cedente().SetCidade(QStringLiteral("SAO PAULO"));   // the PIX codes need the city
    novo.lerRetorno(LerDadosTeste(fixture));

    Boleto b(layout);
    b.boleto.Cedente().SetCidade(QStringLiteral("SAO PAULO"));
    antes(b);
    const std::vector<Guardado> guardados = Guardar(b.boleto);
    b.lerRetorno(LerDadosTeste(fixture));

    const TListadeBoletos& esperada = novo.boleto.ListadeBoletos();
    const TListadeBoletos& lida = b.boleto.ListadeBoletos();
    ASSERT_GT(esperada.Count(), 0);
    ASSERT_EQ(lida.Count(), esperada.Count());
    for (int i = 0; i < lida.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(LerTitulo(lida[i]), LerTitulo(esperada[i]));
        // Null and empty texts stay apart.
        EXPECT_EQ(lida[i].SeuNumero().isNull(), esperada[i].SeuNumero().isNull());
        EXPECT_EQ(lida[i].NumeroDocumento().isNull(), esperada[i].NumeroDocumento().isNull());
        EXPECT_EQ(lida[i].Sacado().NomeSacado().isNull(), esperada[i].Sacado().NomeSacado().isNull());
        EXPECT_EQ(lida[i].NossoNumero().isNull(), esperada[i].NossoNumero().isNull());
        // The groups no return writes stay unallocated.
        EXPECT_EQ(&lida[i].Instrucao1(), &esperada[i].Instrucao1());
        EXPECT_EQ(&lida[i].Sacado().Logradouro(), &esperada[i].Sacado().Logradouro());
    }
    for (const Guardado& g : guardados)
        EXPECT_EQ(g.copia.toStdU16String(), g.valor);
}

template <class Boleto> void LerEmTodosOsCasos(const char* fixture, TDARoLayoutRemessa layout)
{
    SCOPED_TRACE(fixture);
    // More titles in the list than in the file: the same file read again,
    // then a title made by hand.
    LerSobre<Boleto>(fixture, layout, [&](Boleto& b) {
        b.lerRetorno(LerDadosTeste(fixture));
        FeitoAMao(b.boleto, 1);
    });
    // Fewer: two titles made by hand, the rest made new.
    LerSobre<Boleto>(fixture, layout, [](Boleto& b) {
        FeitoAMao(b.boleto, 1);
        FeitoAMao(b.boleto, 2);
    });
}

} // namespace

TEST(LeituraSeguida, TitulosSubstituidosLemComoOsDeUmComponenteNovo)
{
    LerEmTodosOsCasos<BoletoItau>("itau/retorno400.ret", c400);
    LerEmTodosOsCasos<BoletoItau>("itau/retorno240.ret", c240);
    LerEmTodosOsCasos<teste_bradesco::BoletoBradesco>("bradesco/retorno400.ret", c400);
    LerEmTodosOsCasos<teste_bradesco::BoletoBradesco>("bradesco/retorno240.ret", c240);
    LerEmTodosOsCasos<BoletoSantander>("santander/retorno400.ret", c400);
    LerEmTodosOsCasos<BoletoSantander>("santander/retorno240.ret", c240);
}

TEST(LeituraSeguida, LeituraQueFalhaNoLeitorDoBancoEsvaziaALista)
{
    // The bank's reader refuses the file's account once the earlier titles
    // have left the list: the list is left empty, and the next reading reads
    // as a new component's.
    BoletoItau b(c400);
    b.lerRetorno(LerDadosTeste("itau/retorno400.ret"));
    FeitoAMao(b.boleto, 1);
    b.boleto.Cedente().SetConta(QStringLiteral("99999"));
    EXPECT_THROW(b.lerRetorno(LerDadosTeste("itau/retorno400.ret")), EDARoBoleto);
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 0);

    b.boleto.Cedente().SetConta(QStringLiteral("12345"));
    b.lerRetorno(LerDadosTeste("itau/retorno400.ret"));
    BoletoItau novo(c400);
    novo.lerRetorno(LerDadosTeste("itau/retorno400.ret"));
    ASSERT_EQ(b.boleto.ListadeBoletos().Count(), novo.boleto.ListadeBoletos().Count());
    for (int i = 0; i < novo.boleto.ListadeBoletos().Count(); ++i)
        EXPECT_EQ(LerTitulo(b.boleto.ListadeBoletos()[i]), LerTitulo(novo.boleto.ListadeBoletos()[i]));
}
