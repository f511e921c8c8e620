/*
 * Checks how a slip's bank selector picks a strategy for a collection type and which values it
 * then reports. SetTipoCobranca is the turning point: a new type replaces the strategy and fires
 * the change event, and the getters answer from the current one. Values written into a strategy
 * live as long as it does, whereas a payment place set by the caller belongs to the selector and
 * survives. The later tests go from bank number and carteira back to a type, and check that types
 * without a usable layout refuse with an exception.
 */
#include "BoletoTeste.h"

#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(Banco, StartsWithThePlainBase)
{
    TDARoBoleto boleto;
    TDARoBanco& banco = boleto.Banco();
    EXPECT_EQ(banco.TipoCobranca(), cobNenhum);
    EXPECT_EQ(banco.Numero(), 0);
    EXPECT_EQ(banco.Nome(), u"Não definido");
    EXPECT_EQ(banco.TamanhoAgencia(), 4);
    EXPECT_EQ(banco.TamanhoConta(), 10);
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 10);
    EXPECT_EQ(banco.TamanhoNumeroDocumento(), 15);
    EXPECT_EQ(banco.CodigosMoraAceitos(), u"12");
    EXPECT_EQ(banco.CodigosGeracaoAceitos(), u"0123456789");
    EXPECT_EQ(banco.CasasDecimaisMoraJuros(), 2);
    // The selector refers back to the very slip that owns it, hence the comparison of addresses.
    EXPECT_EQ(&banco.DARoBoleto(), &boleto);
}

TEST(Banco, SameTypeKeepsTheStrategyAndFiresNoEvent)
{
    BoletoComBancoTeste b;
    int eventos = 0;
    // The handler is attached after the fixture has selected its bank, so that first selection is
    // not counted.
    b.boleto.OnQuandoAlterarBanco = [&](TDARoBanco&) { ++eventos; };
    TDARoBancoClass* antes = &b.boleto.Banco().BancoClass();
    // This is the type already selected. The strategy must stay the same object, or values written
    // into it would vanish on a call that changes nothing.
    b.boleto.Banco().SetTipoCobranca(cobBancoMercantil);
    EXPECT_EQ(&b.boleto.Banco().BancoClass(), antes);
    EXPECT_EQ(eventos, 0);
    b.boleto.Banco().SetTipoCobranca(cobItau);
    EXPECT_EQ(eventos, 1);
}

TEST(Banco, WritesIntoTheStrategyAreLostOnChange)
{
    BoletoComBancoTeste b;
    TDARoBanco& banco = b.boleto.Banco();
    // Name and number belong to the bank: both setters can be called, but the getters go on
    // answering with the strategy's own values.
    banco.SetNome("Outro");
    banco.SetNumero(999);
    EXPECT_EQ(banco.Nome(), u"Banco Mercantil");
    EXPECT_EQ(banco.Numero(), 389);
    banco.SetLayoutVersaoArquivo(81);
    banco.SetTamanhoMaximoNossoNum(5);
    EXPECT_EQ(banco.LayoutVersaoArquivo(), 81);
    // The detour through cobNenhum is needed because selecting the same type keeps the strategy.
    // Coming back creates a new one, with layout version 0 and maximum 8 again.
    banco.SetTipoCobranca(cobNenhum);
    banco.SetTipoCobranca(cobBancoMercantil);
    EXPECT_EQ(banco.LayoutVersaoArquivo(), 0);
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 8);
}

TEST(Banco, DefaultPaymentPlaceFollowsTheBank)
{
    BoletoComBancoTeste b;
    TDARoBanco& banco = b.boleto.Banco();
    // While no place was set, the text is built from the name of the current bank and changes with
    // it.
    banco.SetTipoCobranca(cobBancoDoBrasil);
    EXPECT_EQ(banco.LocalPagamento(), u"Pagar preferencialmente nas agencias do Banco do Brasil");
    banco.SetTipoCobranca(cobBancoMercantil);
    EXPECT_EQ(banco.LocalPagamento(), u"Pagar preferencialmente nas agencias do Banco Mercantil");
    // Trailing blanks, tabs and line ends are removed. From here on the text is the caller's and a
    // change of bank leaves it alone.
    banco.SetLocalPagamento("Em qualquer banco  \t\r\n");
    EXPECT_EQ(banco.LocalPagamento(), u"Em qualquer banco");
    banco.SetTipoCobranca(cobBancoDoBrasil);
    EXPECT_EQ(banco.LocalPagamento(), u"Em qualquer banco");
}

TEST(Banco, UnregisteredTypesCarryTheirBankConstants)
{
    struct Caso {
        TDARoTipoCobranca tipo;
        int numero, digito;
        const char16_t* nome;
        int correspondente, agencia, conta, nossoNum, carteira;
    };
    const Caso casos[] = {
        {cobBancoSisprimeAPI, 0, 0, u"Não definido", 0, 4, 10, 10, 0},
        {cobItau, 341, 7, u"BANCO ITAU SA", 0, 4, 10, 10, 0},
        {cobCaixaSicob, 104, 0, u"Caixa Economica Federal", 0, 5, 8, 0, 0},
        {cobHSBC, 399, 9, u"HSBC", 0, 4, 5, 13, 3},
        {cobBancoSafra, 422, 7, u"Banco Safra", 0, 5, 8, 9, 1},
        {cobBradescoSICOOB, 237, 2, u"Bradesco", 756, 4, 10, 10, 0},
        {cobBancoSofisaSantander, 33, 7, u"Banco Sofisa", 637, 4, 10, 10, 0},
        {cobUnicredES, 136, 8, u"UNICRED DO BRASIL", 0, 4, 10, 10, 2},
        {cobBancoDaAmazonia, 3, 5, u"Banco da Amazônia", 0, 4, 10, 10, 0},
    };
    // One slip goes through the whole table, so a value left over from the row before would show.
    // Caixa, for example, must report 0 for its maximum, although the two rows above it report 10.
    TDARoBoleto boleto;
    for (const Caso& c : casos) {
        boleto.Banco().SetTipoCobranca(c.tipo);
        const TDARoBanco& b = boleto.Banco();
        // Names the type in the failure message, since the expectations below are the same for
        // every row.
        SCOPED_TRACE(NomeValor(c.tipo).toStdString());
        EXPECT_EQ(b.Numero(), c.numero);
        EXPECT_EQ(b.Digito(), c.digito);
        EXPECT_EQ(b.Nome(), QString::fromUtf16(c.nome));
        EXPECT_EQ(b.NumeroCorrespondente(), c.correspondente);
        EXPECT_EQ(b.TamanhoAgencia(), c.agencia);
        EXPECT_EQ(b.TamanhoConta(), c.conta);
        EXPECT_EQ(b.TamanhoMaximoNossoNum(), c.nossoNum);
        EXPECT_EQ(b.TamanhoCarteira(), c.carteira);
    }
    boleto.Banco().SetTipoCobranca(cobCrediSIS);
    EXPECT_EQ(boleto.Banco().CodigosMoraAceitos(), u"123");
    boleto.Banco().SetTipoCobranca(cobDaycoval);
    EXPECT_EQ(boleto.Banco().TamanhoNumeroDocumento(), 10);
    boleto.Banco().SetTipoCobranca(cobBRB);
    EXPECT_EQ(boleto.Banco().LayoutVersaoArquivo(), 75);
}

TEST(Banco, EveryTypeLeadsBackToItsBankNumber)
{
    // GetTipoCobranca of the bank number a type carries gives a type of the same bank.
    TDARoBoleto boleto;
    // The bounds leave out the first and the last value of the enumeration.
    for (std::size_t i = 1; i < QuantidadeValores<TDARoTipoCobranca>() - 1; ++i) {
        boleto.Banco().SetTipoCobranca(static_cast<TDARoTipoCobranca>(i));
        const int numero = boleto.Banco().Numero();
        TDARoBoleto outro;
        // The carteira must be numeric, because bank 637 chooses its type by it. With "0" that
        // bank leads to cobBancoSofisaSantander, whose own number is 33 and whose correspondent is
        // 637; such a case passes through the second half of the condition below.
        outro.Banco().SetTipoCobranca(boleto.GetTipoCobranca(numero, "0"));
        // Accepted as its own or as its correspondent bank.
        EXPECT_TRUE(outro.Banco().Numero() == numero || outro.Banco().NumeroCorrespondente() == numero)
            << NomeValor(static_cast<TDARoTipoCobranca>(i)).toStdString();
    }
}

TEST(Banco, TypeNothingRegisteredIsRefusedByName)
{
    // Without the stand-ins (a program that never registered the banks), a
    // type with a layout is refused when selected, naming the type, and the
    // selector keeps its bank; the plain types still get the plain base.
    struct SemRegistro {
        bool antes = RegistrarBancosSemLeiaute(false);
        ~SemRegistro() { RegistrarBancosSemLeiaute(antes); }
    } semRegistro;
    const std::pair<TDARoTipoCobranca, const char*> casos[] = {
        {cobBancoC6, "cobBancoC6"},
        {cobBancoMercantil, "cobBancoMercantil"},
        {cobUnicredSC, "cobUnicredSC"},
    };
    TDARoBoleto boleto;
    for (const auto& [tipo, nome] : casos) {
        try {
            boleto.Banco().SetTipoCobranca(tipo);
            ADD_FAILURE() << nome;
        } catch (const EDARoBoleto& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Nenhum banco registrado para o tipo de cobrança %1.").arg(nome));
        }
        EXPECT_EQ(boleto.Banco().TipoCobranca(), cobNenhum);
    }
    boleto.Banco().SetTipoCobranca(cobBancoSisprimeAPI);
    EXPECT_EQ(boleto.Banco().TipoCobranca(), cobBancoSisprimeAPI);
    EXPECT_EQ(boleto.Banco().Nome(), u"Não definido");
}

TEST(Banco, UnregisteredTypeRefusesFiles)
{
    TDARoBoleto boleto;
    boleto.Banco().SetTipoCobranca(cobBancoC6);
    QStringList remessa;
    try {
        boleto.Banco().GerarRegistroHeader400(1, remessa);
        ADD_FAILURE();
    } catch (const EDARoBoleto& e) {
        EXPECT_TRUE(e.message().contains(u"C6BANK"));
        EXPECT_TRUE(e.message().contains(u"remessa CNAB400"));
    }
    EXPECT_THROW(boleto.Banco().GerarRegistroHeader240(1), EDARoBoleto);
    // An empty list is refused as well, so the answer doesn't depend on there being lines to read.
    EXPECT_THROW(boleto.Banco().LerRetorno400({}), EDARoBoleto);
    EXPECT_THROW(boleto.Banco().LerRetorno240({}), EDARoBoleto);
    // The header call throws before adding anything, so a caller's list is not left half filled.
    EXPECT_TRUE(remessa.isEmpty());
}

TEST(GetTipoCobranca, BankNumbersAndCarteiras)
{
    TDARoBoleto boleto;
    struct Caso {
        int numero;
        const char* carteira;
        TDARoTipoCobranca tipo;
    };
    // For 643 and 637 the carteira picks the partner: 637 gives three different types for 109, 121
    // and 0. The other numbers are asked with an empty carteira, and 353 and 8 both lead to
    // cobSantander.
    for (const Caso& c : {Caso{643, "09", cobBancoPineBradesco}, Caso{643, "1", cobBancoPine},
                          Caso{637, "109", cobBancoSofisaItau}, Caso{637, "121", cobBancoSofisa},
                          Caso{637, "0", cobBancoSofisaSantander}, Caso{104, "", cobCaixaEconomica},
                          Caso{756, "", cobBancoob}, Caso{85, "", cobBancoCECRED}, Caso{84, "", cobUniprimeNortePR},
                          Caso{237, "", cobBradesco}, Caso{341, "", cobItau}, Caso{353, "", cobSantander},
                          Caso{8, "", cobSantander}}) {
        EXPECT_EQ(boleto.GetTipoCobranca(c.numero, c.carteira), c.tipo) << c.numero << " " << c.carteira;
    }
    try {
        boleto.GetTipoCobranca(2, "");
        ADD_FAILURE();
    } catch (const EDARoBoleto& e) {
        EXPECT_EQ(e.message(), u"Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: 2");
    }
    // Bank 637 needs the carteira as a number, so letters end in an exception rather than in a
    // default type.
    EXPECT_THROW(boleto.GetTipoCobranca(637, "RG"), Exception);
}
