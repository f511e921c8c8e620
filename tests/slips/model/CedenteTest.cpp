/*
 * Checks what a new component starts with and how the assignor, web-service, filter and log
 * settings treat the values given to them. The cases set a value and read it back, since the
 * setters may format, pad, cut or refuse it. Padding follows the bank selected at the moment of
 * the call, so those cases choose the bank first.
 */
#include "BoletoTeste.h"

#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(Cedente, NewAssignorDefaults)
{
    TDARoBoleto boleto;
    const TDARoCedente& c = boleto.Cedente();
    EXPECT_EQ(c.TipoInscricao(), pJuridica);
    EXPECT_EQ(c.IdentDistribuicao(), tbClienteDistribui);
    EXPECT_EQ(c.ResponEmissao(), tbCliEmite);
    EXPECT_EQ(c.TipoDocumento(), 1);
    EXPECT_EQ(c.PIX().TipoChavePIX(), tchNenhuma);
    // Compares addresses: the assignor must refer back to the very component that holds it.
    EXPECT_EQ(&c.DARoBoleto(), &boleto);
}

TEST(Cedente, TaxNumberIsValidatedAndFormatted)
{
    TDARoBoleto boleto;
    TDARoCedente& c = boleto.Cedente();
    c.SetCNPJCPF("123.456.789-09"); // 11 characters: a CPF although the kind is company
    EXPECT_EQ(c.CNPJCPF(), u"123.456.789-09");
    c.SetCNPJCPF("11222333000181");
    EXPECT_EQ(c.CNPJCPF(), u"11.222.333/0001-81");
    // The last check digit should be 1. A refused number must leave the earlier one in place,
    // which the next line verifies.
    EXPECT_THROW(c.SetCNPJCPF("11222333000182"), EDARoBoleto);
    EXPECT_EQ(c.CNPJCPF(), u"11.222.333/0001-81");
    c.SetCNPJCPF("");
    EXPECT_EQ(c.CNPJCPF(), QString());
    // For a person the digits are completed to eleven: 2345678992 becomes 02345678992 before
    // formatting.
    c.SetTipoInscricao(pFisica);
    c.SetCNPJCPF("2345678992"); // leading zero lost
    EXPECT_EQ(c.CNPJCPF(), u"023.456.789-92");
}

TEST(Cedente, AgencyAndAccountArePaddedToTheBankWidths)
{
    BoletoComBancoTeste b; // agency width 4, account width 8
    TDARoCedente& c = b.boleto.Cedente();
    // Plain numbers are padded to eight digits; zero and text with a hyphen come back as written.
    struct Caso {
        QString escrito, conta;
    };
    // Numbers beyond 32 bits follow the same rule as the others (a longer
    // result keeps its first characters).
    for (const Caso& x : {Caso{"12345", "00012345"}, Caso{"12345-6", "12345-6"}, Caso{"0", "0"},
                          Caso{"99999999999", "99999999"}}) {
        c.SetConta(x.escrito);
        EXPECT_EQ(c.Conta(), x.conta) << x.escrito.toStdString();
    }
    // The leading zero goes before the cut: 123456 keeps 1234, whereas cutting the written text
    // would give 0123.
    c.SetAgencia("0123456");
    EXPECT_EQ(c.Agencia(), u"1234");
    // A later change of bank does not re-pad.
    b.boleto.Banco().SetTipoCobranca(cobNenhum);
    EXPECT_EQ(c.Agencia(), u"1234");
}

TEST(Cedente, AnAccountBeyond32BitsIsPaddedLikeAnyOther)
{
    TDARoBoleto boleto;
    boleto.Banco().SetTipoCobranca(cobCrediSIS);   // account width 12
    boleto.Cedente().SetConta("12345678901");
    EXPECT_EQ(boleto.Cedente().Conta(), u"012345678901");
}

TEST(Configuracoes, WebServiceDefaultsAndCertificates)
{
    TDARoBoleto boleto;
    TDARoWebService& ws = boleto.Configuracoes().WebService();
    EXPECT_EQ(ws.Ambiente(), tawsHomologacao);
    EXPECT_EQ(ws.Operacao(), tpInclui);
    EXPECT_EQ(ws.VersaoDF(), u"1.2");
    EXPECT_EQ(ws.SSLHttpLib(), httpOpenSSL);
    // A certificate can be a path or content. Setting the content clears the path, but a path set
    // later leaves the content alone.
    ws.SetArquivoCRT("cert.crt");
    ws.SetCertificado("-----BEGIN CERTIFICATE-----");
    EXPECT_EQ(ws.ArquivoCRT(), QString());
    ws.SetArquivoCRT("outro.crt");
    EXPECT_EQ(ws.Certificado(), QByteArray("-----BEGIN CERTIFICATE-----"));
    // The private key follows the same rule: its content clears the path.
    ws.SetArquivoKEY("k.key");
    ws.SetChavePrivada("chave");
    EXPECT_EQ(ws.ArquivoKEY(), QString());
    try {
        ws.Enviar();
        ADD_FAILURE();
    } catch (const EDARoBoleto& e) {
        EXPECT_EQ(e.message(), u"Método Enviar não implementado no DARoBoleto!");
    }
}

TEST(Configuracoes, FilterClearKeepsThePeriodObjects)
{
    TDARoBoleto boleto;
    TDARoBoletoWSFiltroConsulta& f = boleto.Configuracoes().WebService().Filtro();
    f.SetindicadorSituacao(isbBaixado);
    f.SetcnpjCpfPagador("123");
    f.SetNumeroProtocolo(7);
    f.dataVencimento().SetDataInicio(Data(2025, 1, 1));
    f.dataMovimento().SetDataFinal(Data(2025, 1, 31));
    // Clear must empty the period objects in place, or references obtained earlier would dangle.
    TDARoDataPeriodo* venc = &f.dataVencimento();
    f.Clear();
    EXPECT_EQ(&f.dataVencimento(), venc);
    EXPECT_TRUE(f.dataVencimento().DataInicio().isNull());
    EXPECT_TRUE(f.dataMovimento().DataFinal().isNull());
    EXPECT_EQ(f.indicadorSituacao(), isbNenhum);
    EXPECT_EQ(f.cnpjCpfPagador(), QString());
    EXPECT_EQ(f.NumeroProtocolo(), 0);
}

TEST(Configuracoes, LogSettingsAssign)
{
    TDARoArquivos a;
    a.SetLogNivel(logCompleto);
    a.SetNomeArquivoLog("ws.log");
    a.SetPathGravarRegistro("/tmp/x");
    // Set only to show that Assign copies the log values but not the handler.
    a.OnGravarLog = [](const QString&, bool&) {};
    TDARoArquivos b;
    b.Assign(a);
    EXPECT_EQ(b.LogNivel(), logCompleto);
    EXPECT_EQ(b.NomeArquivoLog(), u"ws.log");
    EXPECT_EQ(b.PathGravarRegistro(), u"/tmp/x");
    EXPECT_FALSE(b.OnGravarLog);
}
