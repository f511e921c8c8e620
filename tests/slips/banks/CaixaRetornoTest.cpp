// Caixa return files of both layouts read end to end into titles, the checks
// of bank, assignor and modality, and the strategy's widths after a reading.
#include "CaixaComum.h"

#include "platform/Cp1252.h"
#include "platform/SlipText.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace orlavo;
using namespace orlavo::teste_caixa;

namespace {

// Returns the fixture as separate lines, so a test can alter one field before reading.
QStringList LinhasFixture(const char* nome) { return LinhasDoArquivo(nome); }

// Joins altered lines back into Windows-1252 bytes, the form in which lerRetorno() takes a file.
// The strategy's own LerRetorno methods take the lines instead.
QByteArray Arquivo(const QStringList& linhas) { return WriteCp1252Lines(linhas); }

// Replaces positions de.. of a line with `texto`.
void Trocar(QString& linha, int de, const QString& texto) { linha.replace(de - 1, texto.size(), texto); }

} // namespace

TEST(CaixaRetorno400, FixtureLidaDePontaAPonta)
{
    BoletoCaixa b;
    // The raw fixture goes through the component, so the detected layout, the header data and the
    // titles are all checked from one reading.
    b.lerRetorno(LerDadosTeste("caixa/retorno400.ret"));
    EXPECT_EQ(b.boleto.LayoutRemessa(), c400);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 42);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 18));

    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 4); // the type-2 line is skipped

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.OcorrenciaOriginal().CodigoBanco(), u"21");
    EXPECT_EQ(pago.OcorrenciaOriginal().Descricao(), QString::fromUtf8("21-Liquidação"));
    // This layout keeps the field at its full 25 characters, trailing blanks included; the 240
    // reader returns it trimmed.
    EXPECT_EQ(pago.SeuNumero(), PadRight(QStringLiteral("PED0001"), 25));
    EXPECT_EQ(pago.NumeroDocumento().trimmed(), u"PED0001");
    EXPECT_EQ(pago.Carteira(), u"RG");
    // The two modality digits are split off and become the wallet, which leaves the 15-digit
    // number with its leading zeros.
    EXPECT_EQ(pago.NossoNumero(), u"000000987654321");
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 15));
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 17));
    EXPECT_EQ(pago.ValorDocumento(), Reais("150,00"));
    // The amount received includes the interest: 150,00 + 0,15.
    EXPECT_EQ(pago.ValorRecebido(), Reais("150,15"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());

    // A detail beginning with "7" is read like one beginning with "1"; its
    // reason "07" is stored as "7".
    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.Carteira(), QString());
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), QStringList{QStringLiteral("7")});
    // Each reason must have its description at the same index, so both lists need the same size.
    ASSERT_EQ(recusado.DescricaoMotivoRejeicaoComando().size(), 1);
    EXPECT_FALSE(recusado.DescricaoMotivoRejeicaoComando().at(0).isEmpty());

    // Reason "00": no entry.
    EXPECT_EQ(lista[2].Carteira(), u"SR");
    EXPECT_TRUE(lista[2].MotivoRejeicaoComando().isEmpty());
    EXPECT_TRUE(lista[2].DescricaoMotivoRejeicaoComando().isEmpty());

    // An unknown code gives no type at all, never a remittance command.
    EXPECT_EQ(lista[3].OcorrenciaOriginal().Tipo(), toTipoOcorrenciaNenhum);
    // A title without a due date in the file keeps a null date and does not stop the reading.
    EXPECT_TRUE(lista[3].Vencimento().isNull());
}

TEST(CaixaRetorno400, ArquivoDeOutroBancoOuOutroBeneficiario)
{
    QStringList linhas = LinhasFixture("caixa/retorno400.ret");
    {
        // Each block alters its own copy, so the shared lines stay as the fixture has them.
        QStringList outro = linhas;
        // In this layout the bank number is at 77-79 of the header.
        Trocar(outro[0], 77, QStringLiteral("237"));
        BoletoCaixa b;
        b.boleto.Banco().SetTipoCobranca(cobCaixaEconomica);
        // Calls the strategy directly with lines, so that it is its own bank check that answers
        // and not one made by the component.
        const QString erro = ErroGeral([&] { b.boleto.Banco().BancoClass().LerRetorno400(outro); });
        EXPECT_TRUE(erro.endsWith(u"não é um arquivo de retorno do Caixa Economica Federal")) << erro.toStdString();
    }
    {
        BoletoCaixa b;
        // The file belongs to 654321. Without SetLeCedenteRetorno a different code is an error of
        // the slip exception type, which the prefix from ErroGeral shows.
        b.boleto.Cedente().SetCodigoCedente(QStringLiteral("111111"));
        EXPECT_TRUE(ErroGeral([&] { b.lerRetorno(Arquivo(linhas)); }).startsWith(u"EDARoBoleto"));
    }
    {
        // With LeCedenteRetorno the file's assignor is taken.
        BoletoCaixa b;
        b.boleto.Cedente().SetCodigoCedente(QStringLiteral("111111"));
        // The same mismatch is no longer an error: code and name of the assignor are overwritten
        // with those in the file.
        b.boleto.SetLeCedenteRetorno(true);
        b.lerRetorno(Arquivo(linhas));
        EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), u"654321");
        EXPECT_EQ(b.boleto.Cedente().Nome(), u"TOVALDINE ALIMENTOS LTDA");
    }
}

TEST(CaixaRetorno400, ModalidadeInvalidaParaALeituraEMantemOsJaLidos)
{
    QStringList linhas = LinhasFixture("caixa/retorno400.ret");
    // The modality is the first two digits of the nosso número, at 57-58. 12 is neither an RG nor
    // an SR code.
    Trocar(linhas[4], 57, QStringLiteral("12"));
    BoletoCaixa b;
    const QString erro = ErroGeral([&] { b.lerRetorno(Arquivo(linhas)); });
    EXPECT_EQ(erro, QStringLiteral("Código de Modalidade Inválido para Carteira \"RG\" ou \"SR\""));
    // The error stops the reading but does not roll back: the titles added before the stop remain
    // in the list.
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 3);
}

TEST(CaixaRetorno240, FixtureLidaDePontaAPonta)
{
    BoletoCaixa b(c240);
    b.lerRetorno(LerDadosTeste("caixa/retorno240.ret"));
    EXPECT_EQ(b.boleto.LayoutRemessa(), c240);
    // File number and dates come from the header, before any title exists, and match those of the
    // CNAB 400 fixture.
    EXPECT_EQ(b.boleto.NumeroArquivo(), 42);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 18));
    EXPECT_EQ(b.boleto.DataCreditoLanc(), Dia(2025, 3, 19));
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pJuridica);

    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 3);

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.OcorrenciaOriginal().Descricao(), QString::fromUtf8("06-Liquidação"));
    EXPECT_EQ(pago.SeuNumero(), u"PED0001");
    EXPECT_EQ(pago.NumeroDocumento().trimmed(), u"PED0001");
    EXPECT_EQ(pago.Carteira(), u"RG");
    EXPECT_EQ(pago.NossoNumero(), u"000000987654321");
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), Reais("150,00"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.Sacado().Pessoa(), pJuridica);
    // The field has 15 digits here, so a 14-digit company number comes back with a leading zero.
    EXPECT_EQ(pago.Sacado().CNPJCPF(), u"011444777000161");
    EXPECT_EQ(pago.Sacado().NomeSacado().trimmed(), u"MERCADO BOA VISTA LTDA");
    EXPECT_EQ(pago.Liquidacao().Banco(), 104); // 000 read as the bank itself
    EXPECT_EQ(pago.Liquidacao().Agencia(), u"01234");
    EXPECT_EQ(pago.Liquidacao().FormaPagto(), u"Dinheiro");
    // The channel keeps its code as text, and the description is looked up from it; the last title
    // shows a code with no description.
    EXPECT_EQ(pago.CodigoLiquidacao(), u"02");
    EXPECT_EQ(pago.CodigoLiquidacaoDescricao(), QString::fromUtf8("Casa Lotérica"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 15));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 17));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    // Both the paid and the received amount include the interest: 150,00 + 0,15.
    EXPECT_EQ(pago.ValorPago(), Reais("150,15"));
    EXPECT_EQ(pago.ValorRecebido(), Reais("150,15"));

    // Rejected: the reason of segment T and the one of segment W, aligned.
    const TDARoTitulo& rejeitado = lista[1];
    EXPECT_EQ(rejeitado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(rejeitado.Carteira(), u"SR");
    EXPECT_EQ(rejeitado.Sacado().Pessoa(), pFisica);
    // Reasons keep the order of reading, T before W, and their two digits: "09" stays as it is,
    // while the CNAB 400 reader stores "07" as "7".
    EXPECT_EQ(rejeitado.MotivoRejeicaoComando(), (QStringList{QStringLiteral("48"), QStringLiteral("09")}));
    EXPECT_EQ(rejeitado.DescricaoMotivoRejeicaoComando(),
              (QStringList{QString::fromUtf8("48-CEP Inválido"), QString::fromUtf8("09-Nosso Número Duplicado")}));
    // A rejected title was never credited, so the date must stay null instead of taking a default.
    EXPECT_TRUE(rejeitado.DataCredito().isNull());

    // Code 17: a liquidation type without a code back; paid by cheque at
    // another bank, an unknown channel gives no text.
    const TDARoTitulo& apos = lista[2];
    EXPECT_EQ(apos.OcorrenciaOriginal().Tipo(), toRetornoLiquidadoAposBaixaOuNaoRegistro);
    EXPECT_EQ(apos.OcorrenciaOriginal().CodigoBanco(), QString());
    EXPECT_EQ(apos.Sacado().Pessoa(), pOutras);
    EXPECT_EQ(apos.Liquidacao().Banco(), 237);
    EXPECT_EQ(apos.Liquidacao().FormaPagto(), u"Cheque");
    EXPECT_EQ(apos.CodigoLiquidacao(), u"99");
    EXPECT_EQ(apos.CodigoLiquidacaoDescricao(), QString());
    EXPECT_TRUE(apos.Vencimento().isNull());
}

TEST(CaixaRetorno240, VersaoDoArquivoEscolheAConta)
{
    struct Caso {
        const char* versao;
        const char* conta;
        const char* digito;
    };
    // The file carries "6543210" from position 59.
    const Caso casos[] = {{"047", "654321", "0"}, {"050", "65432", "1"}};
    // With 047 the account is 59-64 and its digit 65, giving 654321 and 0. With 050 the account is
    // 59-63 and its digit 64, giving 65432 and 1, and the last character is not used.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.versao);
        QStringList linhas = LinhasFixture("caixa/retorno240.ret");
        Trocar(linhas[0], 59, QStringLiteral("6543210"));
        Trocar(linhas[0], 164, QString::fromUtf8(c.versao));
        BoletoCaixa b(c240);
        // Needed because the altered header no longer has to match the assignor; the test wants
        // the values taken from the file.
        b.boleto.SetLeCedenteRetorno(true);
        b.lerRetorno(Arquivo(linhas));
        const TDARoCedente& ced = b.boleto.Cedente();
        // Compares only the end of the account, so that padding on the left does not matter.
        EXPECT_EQ(ced.Conta().right(int(strlen(c.conta))), QString::fromUtf8(c.conta));
        EXPECT_EQ(ced.ContaDigito(), QString::fromUtf8(c.digito));
        // The beneficiary code is rebuilt from account and digit, so its length follows the
        // version: 6543210 for 047 and 654321 for 050.
        EXPECT_EQ(ced.CodigoCedente(), QString::fromUtf8(c.conta) + QString::fromUtf8(c.digito));
        EXPECT_EQ(ced.AgenciaDigito(), u"0");
        EXPECT_EQ(ced.Nome(), u"TOVALDINE ALIMENTOS LTDA");
    }
}

TEST(CaixaRetorno240, ErrosDeLeitura)
{
    const QStringList linhas = LinhasFixture("caixa/retorno240.ret");
    {
        QStringList outro = linhas;
        // In this layout the bank number opens the line, at 1-3.
        Trocar(outro[0], 1, QStringLiteral("237"));
        BoletoCaixa b(c240);
        const QString erro = ErroGeral([&] { b.boleto.Banco().BancoClass().LerRetorno240(outro); });
        EXPECT_TRUE(erro.endsWith(u"não é um arquivo de retorno do Caixa Economica Federal")) << erro.toStdString();
    }
    {
        // A W reason that is not a number stops the reading; the lists stay aligned.
        QStringList w = linhas;
        Trocar(w[6], 29, QStringLiteral("X9"));
        BoletoCaixa b(c240);
        EXPECT_NE(QStringLiteral("sem erro"), ErroGeral([&] { b.lerRetorno(Arquivo(w)); }));
        // The title with the faulty reason is still in the list, and code that walks both lists by
        // one index relies on their equal sizes.
        const TDARoTitulo& t = b.boleto.ListadeBoletos()[1];
        EXPECT_EQ(t.MotivoRejeicaoComando().size(), t.DescricaoMotivoRejeicaoComando().size());
    }
    {
        QStringList m = linhas;
        // The modality stands at 40-41 of segment T; 13 is not one of the four accepted codes.
        Trocar(m[4], 40, QStringLiteral("13"));
        BoletoCaixa b(c240);
        EXPECT_EQ(ErroGeral([&] { b.lerRetorno(Arquivo(m)); }),
                  QStringLiteral("Código de Modalidade Inválido para Carteira \"RG\" ou \"SR\""));
        // Two of the three titles are in the list when the reading stops, and they are kept.
        EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 2);
    }
    {
        BoletoCaixa b(c240);
        // Here the beneficiary code matches and only the registration number differs, which is
        // enough for the file to be refused.
        b.boleto.Cedente().SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
        EXPECT_TRUE(ErroGeral([&] { b.lerRetorno(Arquivo(linhas)); }).startsWith(u"EDARoBoleto"));
    }
}

// After a reading (also a failed one) the same strategy writes a remittance
// and a barcode with its own widths.
TEST(CaixaRetorno, LeituraSeguidaDeRemessaECodigoDeBarras)
{
    for (TDARoLayoutRemessa layout : {c400, c240}) {
        SCOPED_TRACE(int(layout));
        BoletoCaixa b(layout);
        // One strategy object serves every step of the loop body, so a width or version changed
        // for reading and not restored would show up in the steps after it.
        QStringList linhas = LinhasFixture(layout == c400 ? "caixa/retorno400.ret" : "caixa/retorno240.ret");
        b.lerRetorno(Arquivo(linhas));
        Trocar(linhas[layout == c400 ? 1 : 2], layout == c400 ? 57 : 40, QStringLiteral("99"));
        EXPECT_NE(QStringLiteral("sem erro"), ErroGeral([&] { b.lerRetorno(Arquivo(linhas)); }));
        EXPECT_EQ(b.caixa().TamanhoMaximoNossoNum(), 15);

        // Titles from both readings would otherwise be written too, and the line counts below
        // expect just the new one.
        b.boleto.ListadeBoletos().Clear();
        TDARoTitulo& t = b.titulo(QStringLiteral("987654321"), QStringLiteral("DOC1"), Dia(2025, 3, 10), "150,00");
        // The same free field as in CaixaCampos for the same title, so the readings left no trace
        // in the code width or the number width.
        EXPECT_EQ(b.caixa().MontarCodigoBarras(t).mid(19), u"6543219000100049876543214");
        const QStringList remessa = b.remessa();
        // One title without messages gives header, detail and trailer in CNAB 400, or two headers,
        // P, Q, R and two trailers in CNAB 240.
        EXPECT_EQ(remessa.size(), layout == c400 ? 3 : 7);
        EXPECT_EQ(remessa.at(layout == c400 ? 1 : 2).size(), layout == c400 ? 400 : 240);
    }
}

// The file header of a remittance is read back by Caixa's own return reader:
// in CNAB 240 the beneficiary code, filled on the right with "0" at 59-65,
// comes back as the account (59-63) and its digit (64); in CNAB 400 as the
// code at 31-37. Either way it is the code the assignor holds.
TEST(CaixaRetorno, RemessaLidaDeVoltaPeloLeitorDaCaixa)
{
    for (const TDARoLayoutRemessa layout : {c240, c400}) {
        SCOPED_TRACE(layout == c240 ? "CNAB 240" : "CNAB 400");
        BoletoCaixa escrita(layout);
        escrita.titulo(QStringLiteral("987654321"), QStringLiteral("PED0001"), Dia(2025, 3, 10), "150,00");
        Pagador(escrita.boleto.ListadeBoletos()[0], pJuridica, "11.444.777/0001-61", "MERCADO BOA VISTA LTDA");
        // 42 is the file number, which the reader must find again in the header.
        const QStringList remessa = escrita.remessa(42);
        // Passes the written lines straight to the strategy's reader for the layout, without
        // turning them into file bytes.
        const auto ler = [&](BoletoCaixa& b) {
            if (layout == c240)
                b.caixa().LerRetorno240(remessa);
            else
                b.caixa().LerRetorno400(remessa);
        };

        // The same assignor: the code checks out.
        BoletoCaixa mesmo(layout);
        // The assignor check is active here, since SetLeCedenteRetorno is not set, so "sem erro"
        // means the code read back equals 654321.
        EXPECT_EQ(ErroGeral([&] { ler(mesmo); }), QStringLiteral("sem erro"));
        EXPECT_EQ(mesmo.boleto.NumeroArquivo(), 42);

        // Taking the file's assignor gives back what was written.
        BoletoCaixa outro(layout);
        // A code different from the written one, so 654321 below can only have come from the file.
        outro.boleto.Cedente().SetCodigoCedente(QStringLiteral("111111"));
        outro.boleto.SetLeCedenteRetorno(true);
        ler(outro);
        const TDARoCedente& c = outro.boleto.Cedente();
        // In CNAB 240 the header holds 6543210: account 65432 and digit 1 join to 654321, and the
        // filling zero at 65 is left out.
        EXPECT_EQ(c.CodigoCedente(), u"654321");
        // Only the last four digits are compared, as the agency was set as 01234 and its leading
        // zero does not matter here.
        EXPECT_EQ(c.Agencia().right(4), u"1234");
        EXPECT_EQ(c.Nome(), u"TOVALDINE ALIMENTOS LTDA");
        EXPECT_EQ(c.TipoInscricao(), pJuridica);
    }
}
