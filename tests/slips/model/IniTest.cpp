// The slip INI text: reading configuration, titles, invoice references and the
// query filter, writing the configuration and the returned titles, value forms.
#include "slips/model/DARoBoletoIni.h"

#include "BoletoTeste.h"
#include "platform/Cp1252.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoBoletoImpressao.h"
#include "slips/model/DARoExcecao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace orlavo {
namespace {

using namespace Qt::StringLiterals;
using teste::Data;

// Runs f and hands back the text of the Exception it throws, so a refused INI can be checked by
// its exact message. When f throws nothing, the result is "(nada)", which matches none of the
// messages expected below and so fails the comparison visibly.
QString MensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return u"(nada)"_s;
}

// Takes text with a decimal comma, such as "1234,56". The parse result is dereferenced without a
// check, so pass literals that are known to parse.
Currency Valor(const char* t) { return *Currency::parse(t); }

// The test bank with a mora code list that accepts "0".
class BancoMoraZero : public teste::BancoTeste {
public:
    // The code list is assigned in the body, after the BancoTeste constructor has run, so it
    // replaces whatever that constructor put there.
    explicit BancoMoraZero(TDARoBanco& o) : BancoTeste(o) { fpCodigosMoraAceitos = u"01"_s; }
};

// Fills the configuration that the round trip later compares field by field, so a value changed
// here must be changed there too. The assignor's name, branch and account are not set here: the
// ones the round trip expects come with the test fixture.
void Configurar(TDARoBoleto& b)
{
    TDARoCedente& c = b.Cedente();
    c.SetCNPJCPF(u"11222333000181"_s);
    c.SetFantasiaCedente(u"Tovaldine"_s);
    c.SetLogradouro(u"Rua das Flores"_s);
    c.SetNumeroRes(u"100"_s);
    c.SetCidade(u"São Paulo"_s);
    c.SetUF(u"SP"_s);
    c.SetCEP(u"01001000"_s);
    c.SetCodigoCedente(u"778899"_s);
    c.SetConvenio(u"123456"_s);
    c.SetCaracTitulo(tcDescontada);
    c.SetTipoDocumento(2);
    c.SetTipoCarteira(static_cast<TDARoTipoCarteira>(1));
    c.SetResponEmissao(tbBancoEmite);
    c.SetIntegradoraBoleto(tibKobana);
    c.PIX().SetChave(u"pix@tovaldine.com.br"_s);
    c.PIX().SetTipoChavePIX(tchEmail);
    c.CedenteWS().SetClientID(u"cliente-1"_s);
    c.CedenteWS().SetClientSecret(u"segredo-do-cliente"_s);
    c.CedenteWS().SetKeyUser(u"chave-usuario"_s);
    c.CedenteWS().SetIndicadorPix(true);
    c.CedenteWS().SetScope(u"cobranca.boletos"_s);
    b.Configuracoes().WebService().SetSenha(u"senha-do-certificado"_s);
    b.Configuracoes().WebService().SetAmbiente(tawsProducao);
    b.Configuracoes().WebService().SetArquivoPFX(u"/certs/empresa.pfx"_s);
    b.Configuracoes().Arquivos().SetLogNivel(logNormal);
    b.Configuracoes().Arquivos().SetNomeArquivoLog(u"boleto.log"_s);
    b.Banco().SetOrientacoesBanco({u"Linha um"_s, u"Linha dois"_s});
    b.Banco().SetCIP(u"042"_s);
    b.Banco().SetLayoutVersaoArquivo(87);
    b.SetLayoutRemessa(c240);
    b.SetHomologacao(true);
    b.SetLeCedenteRetorno(true);
    b.SetPrefixArqRemessa(u"CB"_s);
    b.SetNumeroArquivo(17);
}

// Adds one title with many fields filled and one nearly bare. The second shows how fields without
// a value are written, such as the missing payer name and the empty credit date.
void CriarTitulos(TDARoBoleto& b)
{
    TDARoTitulo& t1 = b.CriarTituloNaLista();
    t1.SetNumeroDocumento(u"NF-1001"_s);
    t1.SetVencimento(Data(2025, 1, 10));
    t1.SetDataDocumento(Data(2025, 1, 2));
    t1.SetDataProcessamento(Data(2025, 1, 3));
    t1.SetCarteira(u"9"_s);
    t1.SetNossoNumero(u"1234"_s);
    t1.SetValorDocumento(Valor("1234,56"));
    t1.SetValorRecebido(Valor("1240,5"));
    t1.SetSeuNumero(u"PED-1"_s);
    t1.Sacado().SetNomeSacado(u"Padaria Pão Quente"_s);
    t1.Sacado().SetCNPJCPF(u"12345678909"_s);
    t1.OcorrenciaOriginal().SetTipo(toRetornoLiquidado);
    t1.SetDescricaoMotivoRejeicaoComando({u"Motivo A"_s, u"Motivo B"_s, u"Motivo C"_s});
    TDARoTitulo& t2 = b.CriarTituloNaLista();
    t2.SetNumeroDocumento(u"NF-1002"_s);
    t2.SetVencimento(Data(2025, 2, 10));
    t2.SetValorDocumento(Valor("99,9"));
    t2.SetDataCredito(DateDays());
}

// Writes a configured component to INI text, pins the exact form of that text, then loads it into
// a fresh component and compares the fields. Key names, section order and number formats are all
// part of what is checked, so renaming a key breaks this test even if reading and writing still
// agree.
TEST(IniBoleto, IdaEVoltaDeUmComponenteComDoisTitulos)
{
    teste::BoletoComBancoTeste origem;
    Configurar(origem.boleto);
    CriarTitulos(origem.boleto);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // With false as the third argument the titles are written too. The directory is new and empty
    // and the file name is blank, so no base file contributes lines to the text.
    const QString ini = origem.boleto.GravarArqIni(dir.path(), QString(), false);

    // Secrets are left out unless asked for.
    EXPECT_TRUE(ini.contains(u"\r\nClientSecret=\r\n"_s));
    // The key stays in the text with an empty value. The line breaks on both sides of the pattern
    // make it match a whole line, so a value after the equals sign or a longer key ending in the
    // same name would not pass.
    EXPECT_TRUE(ini.contains(u"\r\nKeyUser=\r\n"_s));
    EXPECT_TRUE(ini.contains(u"\r\nSenha=\r\n"_s));
    EXPECT_FALSE(ini.contains(u"segredo"_s));
    // True as the third argument leaves the titles out, and true as the fourth writes the secrets.
    // This gives the configuration half of the text loaded further down.
    const QString comSegredos = origem.boleto.GravarArqIni(dir.path(), QString(), true, true);
    EXPECT_TRUE(comSegredos.contains(u"\r\nClientSecret=segredo-do-cliente\r\n"_s));
    EXPECT_TRUE(comSegredos.contains(u"\r\nSenha=senha-do-certificado\r\n"_s));
    EXPECT_FALSE(comSegredos.contains(u"[Titulo1]"_s));

    // Sections in order of first writing, the assignor's second part in CEDENTE.
    const QStringList secoes = [&] {
        TDARoIniTexto t;
        t.Carregar(ini);
        return t.Secoes();
    }();
    EXPECT_EQ(secoes, (QStringList{u"CEDENTE"_s, u"CONTA"_s, u"BANCO"_s, u"ARQUIVOS"_s, u"WEBSERVICE"_s,
                                   u"Titulo1"_s, u"Titulo2"_s}));
    EXPECT_TRUE(ini.startsWith(u"[CEDENTE]\r\nCNPJCPF=11.222.333/0001-81\r\nNome=Tovaldine Alimentos\r\n"_s));
    EXPECT_TRUE(ini.contains(u"\r\nOrientacoesBanco=Linha um|Linha dois\r\n"_s));
    EXPECT_TRUE(ini.contains(u"\r\nValorDocumento=1234,56\r\n"_s));
    // Amounts use a decimal comma, no thousands separator and no padding zeros: 1240,50 is written
    // as 1240,5.
    EXPECT_TRUE(ini.contains(u"\r\nValorRecebido=1240,5\r\n"_s));
    EXPECT_TRUE(ini.contains(u"\r\nCodTipoOcorrencia=toRetornoLiquidado\r\n"_s));
    // The description was never set on the title; it is the test bank's text for the occurrence
    // type.
    EXPECT_TRUE(ini.contains(u"\r\nDescricaoTipoOcorrencia=Liquidado no banco teste\r\n"_s));
    EXPECT_TRUE(ini.contains(u"\r\nMotivoRejeicao1=Motivo A\r\nMotivoRejeicao2=Motivo B\r\nMotivoRejeicao3=Motivo C\r\n"_s));
    EXPECT_TRUE(ini.contains(u"[Titulo2]\r\nSacado.Nome=\r\n"_s));
    // A date without a value is still written, as day zero of the date type, 30/12/1899.
    EXPECT_TRUE(ini.contains(u"\r\nDataCredito=30/12/1899\r\n"_s));
    EXPECT_TRUE(ini.endsWith(u"\r\n\r\n"_s));

    TDARoBoleto destino;
    // Joins the configuration with secrets to the title sections of the first text, cut from
    // [Titulo1] on. One load then covers both, and no section appears twice.
    ASSERT_TRUE(destino.LerArqIni(comSegredos + ini.mid(ini.indexOf(u"[Titulo1]"_s))));
    const TDARoCedente& c = destino.Cedente();
    // The receiving component was given no bank by the test, so this value can only come from the
    // INI text.
    EXPECT_EQ(destino.Banco().TipoCobranca(), cobBancoMercantil);
    EXPECT_EQ(destino.LayoutRemessa(), c240);
    EXPECT_EQ(c.CNPJCPF(), u"11.222.333/0001-81"_s);
    EXPECT_EQ(c.Nome(), u"Tovaldine Alimentos"_s);
    EXPECT_EQ(c.Cidade(), u"São Paulo"_s);
    EXPECT_EQ(c.Agencia(), u"0123"_s);
    EXPECT_EQ(c.Conta(), u"00005678"_s);
    EXPECT_EQ(c.ContaDigito(), u"9"_s);
    EXPECT_EQ(c.CaracTitulo(), tcDescontada);
    EXPECT_EQ(c.TipoDocumento(), 2);
    EXPECT_EQ(c.TipoInscricao(), pJuridica);
    EXPECT_EQ(c.IntegradoraBoleto(), tibKobana);
    EXPECT_EQ(c.ResponEmissao(), tbCliEmite); // written as ResponEmissao, read from RespEmis
    EXPECT_EQ(c.PIX().Chave(), u"pix@tovaldine.com.br"_s);
    EXPECT_EQ(c.PIX().TipoChavePIX(), tchEmail);
    EXPECT_EQ(c.CedenteWS().ClientSecret(), u"segredo-do-cliente"_s);
    EXPECT_TRUE(c.CedenteWS().IndicadorPix());
    EXPECT_EQ(destino.Configuracoes().WebService().Ambiente(), tawsProducao);
    EXPECT_EQ(destino.Configuracoes().WebService().ArquivoPFX(), u"/certs/empresa.pfx"_s);
    EXPECT_EQ(destino.Configuracoes().Arquivos().LogNivel(), logNormal);
    EXPECT_EQ(destino.Banco().OrientacoesBanco(), (QStringList{u"Linha um"_s, u"Linha dois"_s}));
    EXPECT_EQ(destino.Banco().CIP(), u"042"_s);
    EXPECT_EQ(destino.Banco().LayoutVersaoArquivo(), 87);
    EXPECT_TRUE(destino.Homologacao());
    EXPECT_TRUE(destino.LeCedenteRetorno());
    EXPECT_EQ(destino.PrefixArqRemessa(), u"CB"_s);

    ASSERT_EQ(destino.ListadeBoletos().Count(), 2);
    const TDARoTitulo& t1 = destino.ListadeBoletos()[0];
    EXPECT_EQ(t1.NumeroDocumento(), u"NF-1001"_s);
    EXPECT_EQ(t1.Vencimento(), Data(2025, 1, 10));
    EXPECT_EQ(t1.DataDocumento(), Data(2025, 1, 2));
    // Set as "9" and "1234", wallet and bank number come back padded with zeros to three and eight
    // digits, the widths used with the test bank.
    EXPECT_EQ(t1.Carteira(), u"009"_s);
    EXPECT_EQ(t1.NossoNumero(), u"00001234"_s);
    EXPECT_EQ(t1.ValorDocumento(), Valor("1234,56"));
    EXPECT_EQ(t1.SeuNumero(), u"PED-1"_s);
    // The payer's document comes back as bare digits, whereas the assignor's is expected with its
    // punctuation.
    EXPECT_EQ(t1.Sacado().CNPJCPF(), u"12345678909"_s);
    EXPECT_EQ(t1.Sacado().NomeSacado(), QString()); // written as Sacado.Nome, read from Sacado.NomeSacado
    const TDARoTitulo& t2 = destino.ListadeBoletos()[1];
    EXPECT_EQ(t2.NumeroDocumento(), u"NF-1002"_s);
    EXPECT_EQ(t2.ValorDocumento(), Valor("99,9"));
}

TEST(IniBoleto, SoCedente)
{
    TDARoBoleto b;
    b.Cedente().PIX().SetChave(u"antiga"_s);
    b.Cedente().SetCidade(u"Campinas"_s);
    // The section is found although its name is not in capitals. TipoInscricao=5 raises no error,
    // unlike the out-of-range ordinals refused in OrdinalForaDaEnumeracaoERecusado, and the field
    // ends as pJuridica.
    EXPECT_TRUE(b.LerArqIni(u"[Cedente]\nNome=Tovaldine\nTipoInscricao=5\n"_s));
    EXPECT_EQ(b.Cedente().Nome(), u"Tovaldine"_s);
    EXPECT_EQ(b.Cedente().Cidade(), u"Campinas"_s); // missing keys keep the current value
    // The PIX key does not follow the rule of the line above: when the text lacks it, the old
    // value is cleared.
    EXPECT_EQ(b.Cedente().PIX().Chave(), QString());
    EXPECT_EQ(b.Cedente().TipoInscricao(), pJuridica);
    // TipoPessoa is a second key that feeds the same field as TipoInscricao.
    b.LerArqIni(u"[CEDENTE]\r\nTipoPessoa=0\r\n"_s);
    EXPECT_EQ(b.Cedente().TipoInscricao(), pFisica);
    // A false result does not mean that nothing was read: Homologacao from [BoletoConfig] has
    // taken effect, as the next check shows.
    EXPECT_FALSE(b.LerArqIni(u"[BoletoConfig]\nHomologacao=1\n[Outra]\nx=1"_s));
    EXPECT_TRUE(b.Homologacao());
}

TEST(IniBoleto, SelecaoDoBancoELayout)
{
    TDARoBoleto b;
    b.LerArqIni(u"[Banco]\nNumero=341\n"_s);
    EXPECT_EQ(b.Banco().TipoCobranca(), cobItau);
    EXPECT_EQ(b.LayoutRemessa(), c400); // no CNAB key: layout kept
    // With both keys present, IndiceDARo wins over the bank number 341. CNAB holds an ordinal, not
    // a width: 0 selects c240, and 2, in the next load, selects c400.
    b.LerArqIni(u"[Banco]\nNumero=341\nIndiceDARo=%1\nCNAB=0\n"_s.arg(int(cobBancoDoBrasil)));
    EXPECT_EQ(b.Banco().TipoCobranca(), cobBancoDoBrasil);
    EXPECT_EQ(b.LayoutRemessa(), c240);
    b.LerArqIni(u"[Banco]\nCNAB=2\n"_s);
    EXPECT_EQ(b.LayoutRemessa(), c400);
    // TipoCobranca also selects the bank by ordinal. The previous load left the layout at c400, so
    // the change to c240 proves that the hexadecimal 0x0 was read as zero.
    b.LerArqIni(u"[Banco]\nTipoCobranca=%1\nCNAB=0x0\nOrientacoesBanco=A|B\nCasasDecimaisMoraJuros=4\n"_s.arg(
        int(cobSicred)));
    EXPECT_EQ(b.Banco().TipoCobranca(), cobSicred);
    EXPECT_EQ(b.LayoutRemessa(), c240);
    EXPECT_EQ(b.Banco().OrientacoesBanco(), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(b.Banco().CasasDecimaisMoraJuros(), 4);

    TDARoBoleto semBanco;
    // Number 0 selects no bank, and loading a [Banco] section that leaves the component without
    // one is an error.
    EXPECT_EQ(MensagemDe([&] { semBanco.LerArqIni(u"[Banco]\nNumero=0\n"_s); }),
              u"Banco não definido ou não implementado no DARoBoleto!"_s);
    // A title needs a bank beforehand. The refusal comes before the title is created, so the list
    // is still empty afterwards.
    EXPECT_EQ(MensagemDe([&] { semBanco.LerArqIni(u"[Titulo1]\nNumeroDocumento=1\n"_s); }),
              u"Banco não definido ou não implementado no DARoBoleto!"_s);
    EXPECT_EQ(semBanco.ListadeBoletos().Count(), 0);
    // The message gives the section in capitals whatever the text used. The upper bound is
    // computed from the enumeration, so adding a bank type does not break the test.
    EXPECT_EQ(MensagemDe([&] { semBanco.LerArqIni(u"[Banco]\nIndiceDARo=9999\n"_s); }),
              u"Valor 9999 da chave IndiceDARo da seção [BANCO] está fora da enumeração TDARoTipoCobranca (0 a %1)"_s
                  .arg(QuantidadeValores<TDARoTipoCobranca>() - 1));
}

TEST(IniBoleto, SecoesDeTitulos)
{
    teste::BoletoComBancoTeste b;
    // A section counts as a title only if it has NumeroDocumento. [Titulo1] lacks it, so the
    // unnumbered [Titulo] supplies the single title.
    b.boleto.LerArqIni(u"[Titulo1]\nSeuNumero=x\n[Titulo]\nNumeroDocumento=A\n"_s);
    ASSERT_EQ(b.boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].NumeroDocumento(), u"A"_s);

    teste::BoletoComBancoTeste d;
    // Numbered sections are read in sequence until one has no NumeroDocumento. [Titulo3] ends the
    // run, so [Titulo4] is not reached and two titles result.
    d.boleto.LerArqIni(u"[Titulo1]\nNumeroDocumento=1\n[Titulo2]\nNumeroDocumento=2\n[Titulo3]\nSeuNumero=3\n"
                       u"[Titulo4]\nNumeroDocumento=4\n"_s);
    ASSERT_EQ(d.boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(d.boleto.ListadeBoletos()[1].NumeroDocumento(), u"2"_s);
}

TEST(IniBoleto, CamposDoTitulo)
{
    teste::BoletoComBancoTeste b;
    // One title carrying many value forms at once: padded dates, punctuated documents, hexadecimal
    // ordinals, unreadable numbers and absent keys. The checks below say what each becomes.
    ASSERT_TRUE(b.boleto.LerArqIni(
        u"[Titulo1]\n"
        u"NumeroDocumento=77\n"
        u"Vencimento= 10/01/2025 \n"
        u"DiasDeProtesto=5\n"
        u"DataProtesto=01/03/2025\n"
        u"DataNegativacao=20/01/2025\n"
        u"Mensagem=Primeira|Segunda\n"
        u"LocalPagamento=   \n"
        u"Sacado.CNPJCPF=123.456.789-09\n"
        u"Sacado.CEP=01001-000\n"
        u"Sacado.Pessoa=1\n"
        u"ValorDocumento=1.234,5\n"
        u"ValorMoraJuros=abc\n"
        u"PercentualMulta=2,125\n"
        u"MultaValorFixo=7\n"
        u"Verso=x\n"
        u"TipoDesconto=0x2\n"
        u"CodigoMoraJuros=1\n"
        u"OcorrenciaOriginal.TipoOcorrencia=1\n"
        u"QrCode.emv=000201\n"
        u"Sacado.SacadoAvalista.NomeAvalista=Avalista\n"_s));
    const TDARoTitulo& t = b.boleto.ListadeBoletos()[0];
    EXPECT_EQ(t.Vencimento(), Data(2025, 1, 10));
    EXPECT_EQ(t.DiasDeProtesto(), 5);
    EXPECT_EQ(t.DataProtesto(), Data(2025, 1, 15)); // from the days, not from the key
    // Derived from the date key: 20/01/2025 less the due date 10/01/2025 gives 10 days. Protest
    // works the other way round, its date coming from the days.
    EXPECT_EQ(t.DiasDeNegativacao(), 10);
    EXPECT_EQ(t.Mensagem(), (QStringList{u"Primeira"_s, u"Segunda"_s}));
    // A value of spaces counts as empty, so the bank's own payment place is used.
    EXPECT_EQ(t.LocalPagamento(), b.boleto.Banco().LocalPagamento());
    EXPECT_EQ(t.Sacado().CNPJCPF(), u"12345678909"_s);
    EXPECT_EQ(t.Sacado().CEP(), u"01001000"_s);
    EXPECT_EQ(t.Sacado().Pessoa(), pJuridica);
    // The point is taken as a thousands separator and dropped: 1.234,5 becomes 1234,5.
    EXPECT_EQ(t.ValorDocumento(), Valor("1234,5"));
    // Text that is not a number gives zero here, not an error.
    EXPECT_EQ(t.ValorMoraJuros(), Currency());
    EXPECT_EQ(t.PercentualMulta(), Valor("2,125"));
    // Flags are read as numbers: 7 is not zero and so true, while the "x" given for Verso is no
    // number and so false.
    EXPECT_TRUE(t.MultaValorFixo());
    EXPECT_FALSE(t.Verso());
    EXPECT_EQ(t.TipoDesconto(), tdPercentualAteDataInformada);
    EXPECT_EQ(t.CodigoMoraJuros(), cjTaxaMensal);
    EXPECT_EQ(t.CodigoMora(), u"1"_s);
    // The text has no CodigoGeracao or Aceite key; this check and the next pin what a title holds
    // in that case.
    EXPECT_EQ(t.CodigoGeracao(), u"2"_s);
    EXPECT_EQ(t.Aceite(), atNao);
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo(), toRemessaBaixar);
    EXPECT_EQ(t.Sacado().SacadoAvalista().NomeAvalista(), u"Avalista"_s);
    EXPECT_EQ(t.Sacado().SacadoAvalista().Pessoa(), pOutras);
    TDARoTitulo& tm = b.boleto.ListadeBoletos()[0];
    EXPECT_EQ(tm.QrCode().emv(), u"000201"_s);
}

TEST(IniBoleto, CodigoMoraZeroComJuros)
{
    // Declared before the component, so the bank is registered when SetTipoCobranca selects it
    // and, as locals are destroyed in reverse order, the registration outlives the component.
    teste::BancoRegistrado registro{cobBancoMercantil, [](TDARoBanco& o) -> std::unique_ptr<TDARoBancoClass> {
                                        return std::make_unique<BancoMoraZero>(o);
                                    }};
    TDARoBoleto b;
    b.Banco().SetTipoCobranca(cobBancoMercantil);
    const QString ini = u"[Titulo1]\nNumeroDocumento=1\nCodigoMora=0\nValorMoraJuros=1,5\n"_s;
    b.LerArqIni(ini);
    // Code "0" together with an interest amount of 1,5 is changed to "1", even though this bank's
    // list accepts "0".
    EXPECT_EQ(b.ListadeBoletos()[0].CodigoMora(), u"1"_s);

    teste::BoletoComBancoTeste semZero; // accepts "1" and "2" only
    EXPECT_EQ(MensagemDe([&] { semZero.boleto.LerArqIni(ini); }),
              u"Código de Mora/Juros informado não é permitido para este banco!"_s);
    EXPECT_EQ(semZero.boleto.ListadeBoletos().Count(), 1); // created before the error, kept
}

TEST(IniBoleto, ReferenciasDeNotas)
{
    teste::BoletoComBancoTeste b;
    // References are looked up as [NFe title-number] and the run ends at the first one without
    // ChaveNFe. Title 1 gets two, because [NFe1-3] has no key and hides [NFe1-4]. Title 2 also
    // takes the unnumbered [NFe2], ahead of [NFe2-1]. Title 3 gets none, because its numbering
    // starts at 2.
    b.boleto.LerArqIni(u"[Titulo1]\nNumeroDocumento=1\n"
                       u"[NFe1-1]\nNumNFe=10\nValorNFe=100,5\nEmissaoNFe=02/01/2025\nChaveNFe=K1\n"
                       u"[NFe1-2]\nNumNFe=11\nChaveNFe=K2\n"
                       u"[NFe1-3]\nNumNFe=12\n"
                       u"[NFe1-4]\nChaveNFe=K4\n"
                       u"[Titulo2]\nNumeroDocumento=2\n"
                       u"[NFe2]\nChaveNFe=S\n[NFe2-1]\nChaveNFe=S1\n"
                       u"[Titulo3]\nNumeroDocumento=3\n[NFe3-2]\nChaveNFe=X\n"_s);
    const TListadeBoletos& l = b.boleto.ListadeBoletos();
    ASSERT_EQ(l.Count(), 3);
    ASSERT_EQ(l[0].ListaDadosNFe().Count(), 2);
    EXPECT_EQ(l[0].ListaDadosNFe()[0].NumNFe(), u"10"_s);
    EXPECT_EQ(l[0].ListaDadosNFe()[0].ValorNFe(), Valor("100,5"));
    EXPECT_EQ(l[0].ListaDadosNFe()[0].EmissaoNFe(), Data(2025, 1, 2));
    EXPECT_EQ(l[0].ListaDadosNFe()[1].ChaveNFe(), u"K2"_s);
    ASSERT_EQ(l[1].ListaDadosNFe().Count(), 2);
    EXPECT_EQ(l[1].ListaDadosNFe()[0].ChaveNFe(), u"S"_s);
    EXPECT_EQ(l[1].ListaDadosNFe()[1].ChaveNFe(), u"S1"_s);
    EXPECT_EQ(l[2].ListaDadosNFe().Count(), 0);
}

TEST(IniBoleto, FiltroDeConsulta)
{
    teste::BoletoComBancoTeste b;
    // Only the start of the due date range is given, and the final date takes the same value,
    // making a one-day range. The ranges without keys stay null.
    EXPECT_TRUE(b.boleto.LerArqIni(
        u"[ConsultaAPI]\nIndicadorSituacaoBoleto=1\nDataInicioVencimento=05/01/2025\nCarteira=109\nIdentificador=abc\n"_s));
    const TDARoBoletoWSFiltroConsulta& f = b.boleto.Configuracoes().WebService().Filtro();
    EXPECT_EQ(f.indicadorSituacao(), isbAberto);
    EXPECT_EQ(f.dataVencimento().DataInicio(), Data(2025, 1, 5));
    EXPECT_EQ(f.dataVencimento().DataFinal(), Data(2025, 1, 5));
    EXPECT_TRUE(f.dataMovimento().DataInicio().isNull());
    EXPECT_TRUE(f.dataRegistro().DataFinal().isNull());
    EXPECT_EQ(f.carteira(), 109);
    EXPECT_EQ(f.Identificador(), u"abc"_s);

    // Indicator 2 is within range, so the load gets as far as the rule that a query needs at least
    // one date.
    EXPECT_EQ(MensagemDe([&] { b.boleto.LerArqIni(u"[ConsultaAPI]\nIndicadorSituacaoBoleto=2\n"_s); }),
              u"Nenhuma Data Definida para Consulta!"_s);
    EXPECT_EQ(MensagemDe([&] { b.boleto.LerArqIni(u"[ConsultaAPI]\nDataInicioRegistro=01/01/2025\n"_s); }),
              u"IndicadorSituacao não informado"_s);
    // No date is given here either, yet the message is about the range: the ordinal is checked
    // before the dates.
    EXPECT_EQ(MensagemDe([&] { b.boleto.LerArqIni(u"[ConsultaAPI]\nIndicadorSituacaoBoleto=4\n"_s); }),
              u"Valor 4 da chave IndicadorSituacaoBoleto da seção [ConsultaAPI] está fora da enumeração "
              u"TDARoIndicadorSituacaoBoleto (0 a 3)"_s);
}

// An ordinal outside its enumeration is refused, not clamped or ignored. The message names the
// value, key, section, enumeration and valid range, and these checks pin its full wording.
TEST(IniBoleto, OrdinalForaDaEnumeracaoERecusado)
{
    teste::BoletoComBancoTeste b;
    EXPECT_EQ(MensagemDe([&] { b.boleto.LerArqIni(u"[Titulo1]\nNumeroDocumento=1\nSacado.Pessoa=9\n"_s); }),
              u"Valor 9 da chave Sacado.Pessoa da seção [Titulo1] está fora da enumeração TDARoPessoa (0 a 3)"_s);
    // Negative values are refused as well, not just those above the last ordinal.
    EXPECT_EQ(MensagemDe([&] { b.boleto.LerArqIni(u"[Cedente]\nCaracTitulo=-1\n"_s); }),
              u"Valor -1 da chave CaracTitulo da seção [CEDENTE] está fora da enumeração TDARoCaracTitulo (0 a 8)"_s);
    EXPECT_EQ(MensagemDe([&] { b.boleto.LerArqIni(u"[WEBSERVICE]\nSSLType=5\n"_s); }),
              u"Valor 5 da chave SSLType da seção [WEBSERVICE] está fora da enumeração TSSLType (0 a 4)"_s);
}

TEST(IniBoleto, MotorLigadoLeLayout)
{
    TDARoBoleto b;
    TDARoBoletoFCClass motor;
    // The same text is loaded twice. Without an attached engine LAYOUTBOL has nowhere to go and
    // the engine keeps lPadrao; after SetDARoBoletoFC, ordinal 1 becomes lCarne.
    b.LerArqIni(u"[Cedente]\nLAYOUTBOL=1\n"_s);
    EXPECT_EQ(motor.LayOut(), lPadrao);
    b.SetDARoBoletoFC(&motor);
    b.LerArqIni(u"[Cedente]\nLAYOUTBOL=1\n"_s);
    EXPECT_EQ(motor.LayOut(), lCarne);
}

// Pins the conversion functions on their own. The parsers for integers, reals and dates return
// nullopt for unreadable text, which lets a caller tell it apart from a genuine zero or an empty
// date.
TEST(IniBoleto, FormasDosValores)
{
    EXPECT_EQ(IniParaInteiro(u"0x1F"_s), 31);
    EXPECT_EQ(IniParaInteiro(u"$10"_s), 16);
    EXPECT_EQ(IniParaInteiro(u" -12 "_s), -12);
    // The whole text must be a number; a leading "12" is not enough.
    EXPECT_EQ(IniParaInteiro(u"12a"_s), std::nullopt);
    EXPECT_EQ(IniParaInteiro(u"0x"_s), std::nullopt);
    // Too large for a 32-bit integer, so it is refused and not wrapped.
    EXPECT_EQ(IniParaInteiro(u"99999999999"_s), std::nullopt);
    EXPECT_EQ(IniParaReal(u"12,5"_s), Valor("12,5"));
    EXPECT_EQ(IniParaReal(u"150,25"_s), Currency::fromCents(15025));   // the decimal comma the system writes
    // Currency keeps four decimals, so the fifth is rounded: 1,23456 becomes 1,2346.
    EXPECT_EQ(IniParaReal(u"1,23456"_s), Valor("1,2346"));
    EXPECT_EQ(IniParaReal(u"dez"_s), std::nullopt);
    EXPECT_EQ(IniParaData(u" 05/01/2025 "_s), Data(2025, 1, 5));
    EXPECT_EQ(IniParaData(u"5/1/2025"_s), Data(2025, 1, 5));
    // Day zero is a valid reading that yields the empty date, the counterpart of DataParaIni
    // below. An impossible date such as 31/02/2025 gives nullopt.
    EXPECT_EQ(IniParaData(u"30/12/1899"_s), DateDays());
    EXPECT_EQ(IniParaData(u"31/02/2025"_s), std::nullopt);
    EXPECT_EQ(IniParaData(u"0"_s), std::nullopt);
    EXPECT_EQ(RealParaIni(Valor("1234,5")), u"1234,5"_s);
    EXPECT_EQ(RealParaIni(Currency()), u"0"_s);
    EXPECT_EQ(RealParaIni(Valor("-0,0025")), u"-0,0025"_s);
    EXPECT_EQ(DataParaIni(DateDays()), u"30/12/1899"_s);
    EXPECT_EQ(IniParaLinhas(u"a||b"_s), (QStringList{u"a"_s, QString(), u"b"_s}));
    // Empty text gives a list with no lines, not a list holding one empty line, although an empty
    // piece between two bars is kept.
    EXPECT_EQ(IniParaLinhas(QString()), QStringList());
    // An escape needs two hexadecimal digits: \x41 becomes A and \xE9 becomes é, while \x7 and
    // \xZZ stay as written, backslashes included.
    EXPECT_EQ(ExpandirBytesIni(u"A\\x41\\xE9\\x7\\\\xZZ"_s), u"AAé\\x7\\\\xZZ"_s);
}

TEST(IniBoleto, BytesEscritosNoTexto)
{
    TDARoBoleto b;
    // The line ends are themselves escapes here, so expansion must happen before the text is split
    // into lines; otherwise neither key would be found.
    b.LerArqIni(u"[Cedente]\\x0D\\x0ANome=Jo\\xE3o\\x0D\\x0ACidade=X"_s);
    EXPECT_EQ(b.Cedente().Nome(), u"João"_s);
    EXPECT_EQ(b.Cedente().Cidade(), u"X"_s);
}

TEST(IniBoleto, ArgumentoInvalidoOuArquivo)
{
    TDARoBoleto b;
    // Refused forms: empty text, XML, a JSON object even with spaces around it, a JSON array
    // despite its opening bracket, and 255 characters without any section.
    for (const QString& v : {QString(), u"<xml>a</xml>"_s, u" {\"a\":1} "_s, u"[1,2]"_s, QString(255, u'a')})
        EXPECT_EQ(MensagemDe([&] { b.LerArqIni(v); }), u"String INI informada não é válida."_s);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString nome = dir.path() + u"/boleto.ini"_s;
    // Text that is not INI content but could be a path is treated as a file name. This check must
    // run before the file is created below.
    EXPECT_EQ(MensagemDe([&] { b.LerArqIni(nome); }), u"Arquivo: %1 não encontrado."_s.arg(nome));
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written in Windows-1252, so the accented name comes back right only if the file is decoded
    // with that code page.
    f.write(ToCp1252(u"[CEDENTE]\r\nNome=Fábrica \\x41\r\n"_s));
    f.close();
    EXPECT_TRUE(b.LerArqIni(nome));
    EXPECT_EQ(b.Cedente().Nome(), u"Fábrica \\x41"_s); // escapes are for INI text only
}

TEST(IniBoleto, GravarSobreOArquivoBaseEGravarConfiguracao)
{
    teste::BoletoComBancoTeste b;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile base(dir.path() + u"/Base.ini"_s);
    ASSERT_TRUE(base.open(QIODevice::WriteOnly));
    base.write("[Extra]\r\nChave=1\r\n[banco]\r\nNumero=999\r\nOutra=x\r\n");
    base.close();
    // The base file supplies the starting text and the component's values are merged into it.
    // [banco] is matched regardless of case and keeps its spelling, Numero is replaced in place
    // (999 becomes 389), Outra survives, and new keys follow the existing ones.
    const QString ini = b.boleto.GravarArqIni(dir.path() + u"/"_s, u"Base.ini"_s, true);
    EXPECT_TRUE(ini.startsWith(u"[Extra]\r\nChave=1\r\n\r\n[banco]\r\nNumero=389\r\nOutra=x\r\nIndiceDARo="_s));
    QFile lido(base.fileName());
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lido.readAll().contains("Numero=999")); // the base file is not written

    b.boleto.Cedente().SetCidade(u"São Paulo"_s);
    // Unlike GravarArqIni, which returns text, this one writes the named file in the directory.
    EXPECT_TRUE(b.boleto.GravarConfiguracao(dir.path() + u"/"_s, u"Config.ini"_s));
    QFile cfg(dir.path() + u"/Config.ini"_s);
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    const QByteArray bytes = cfg.readAll();
    // The letter ã must be the single byte E3 of Windows-1252; UTF-8 would store two bytes.
    EXPECT_TRUE(bytes.contains("Cidade=S\xE3o Paulo\r\n"));
    EXPECT_FALSE(bytes.contains("[Titulo"));
    // The directory does not exist, so the write fails with an exception. Only the first 30
    // characters are compared, which leaves the rest of the message unpinned.
    EXPECT_EQ(MensagemDe([&] { b.boleto.GravarConfiguracao(dir.path() + u"/nao/existe/"_s, u"x.ini"_s); }).left(30),
              u"Não foi possível gravar o arqu"_s);
}

} // namespace
} // namespace orlavo
