// What the collection routines share: the bank number of a configuration,
// the bank-number table, the layout mapping, the bank and assignor of the
// slip component, and the single-slip write-off remittance.
#include "CobrancaTeste.h"
#include "collection/RegistrosCobranca.h"
#include "collection/RemessaBaixaBoleto.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoExcecao.h"

#include <QBuffer>
#include <QDir>

namespace orlavo::teste_cobranca {
namespace {

using namespace orlavo::cobranca;

// Each pair shows how the number is taken: the first group of digits counts and what follows a
// dash is dropped, so "341-7" gives 341, not 3417. Leading zeros vanish ("001" gives 1) and a
// leading dash is not a sign ("-756" gives 756). Text without digits gives 0, which the bank table
// then has to refuse.
TEST(RegistrosCobranca, NumeroDoBancoDaConfiguracao)
{
    struct Caso {
        const char* numBanco;
        int numero;
    };
    for (const Caso& c : {Caso{"341", 341}, Caso{"341-7", 341}, Caso{" 341 - 7 ", 341}, Caso{"237 - BRADESCO", 237},
                          Caso{"001", 1}, Caso{"-756", 756}, Caso{"BANCO", 0}, Caso{"", 0}, Caso{"-", 0}}) {
        // Adds the input text to a failure message, since all cases share the one EXPECT line
        // below.
        SCOPED_TRACE(c.numBanco);
        EXPECT_EQ(NumeroBancoConfig(QString::fromLatin1(c.numBanco)), c.numero);
    }
}

TEST(RegistrosCobranca, TabelaDeBancosEMapaDeLayouts)
{
    EXPECT_EQ(TipoCobrancaDoBanco(237, "400"), cobBradesco);
    EXPECT_EQ(TipoCobrancaDoBanco(341, ""), cobItau);
    // Bank 104 appears with two components, and here the layout text picks between them. It is
    // compared without regard to case or outer blanks, so " sicob " still selects the second one.
    EXPECT_EQ(TipoCobrancaDoBanco(104, "SIGCB"), cobCaixaEconomica);
    EXPECT_EQ(TipoCobrancaDoBanco(104, " sicob "), cobCaixaSicob);
    EXPECT_EQ(TipoCobrancaDoBanco(756, "240"), cobBancoob);
    // 0 is what NumeroBancoConfig returns for a text with no number, so it must find no bank.
    // Number 77 shows the same result for a number outside the table.
    EXPECT_EQ(TipoCobrancaDoBanco(0, "400"), std::nullopt);
    EXPECT_EQ(TipoCobrancaDoBanco(77, "400"), std::nullopt);

    struct Caso {
        const char* layout;
        std::optional<TDARoLayoutRemessa> esperado;
    };
    // Empty text and "." fall back to c400, but an unknown name does not: "CNAB" and "240X" give
    // nullopt. The whole trimmed text has to match, as "240X" is not read as 240.
    for (const Caso& c : {Caso{" 240 ", c240}, Caso{"FEBRABAN240", c240}, Caso{"sigcb", c240}, Caso{"400", c400},
                          Caso{".", c400}, Caso{"", c400}, Caso{"FEBRABAN400", c400}, Caso{"SICOB", c400},
                          Caso{"CNAB", std::nullopt}, Caso{"240X", std::nullopt}}) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(LayoutDaConfiguracao(QString::fromLatin1(c.layout)), c.esperado);
    }
    // A null or blank issue type counts as CNAB, so rows that hold no type are treated as
    // remittance slips.
    EXPECT_TRUE(EmissaoCnab(QString()));
    EXPECT_TRUE(EmissaoCnab("  "));
    EXPECT_TRUE(EmissaoCnab("CNAB"));
    EXPECT_FALSE(EmissaoCnab("APIWS"));
}

class RemessaBaixaTest : public BasesCobranca {
protected:
    // Opens the statement in the slot given and returns a reference to it. The slot owns the
    // query: opening a second statement in the same slot destroys the first one, and references to
    // it must no longer be used.
    db::Query& Abrir(std::unique_ptr<db::Query>& q, db::Connection& c, const QString& sql)
    {
        q = std::make_unique<db::Query>(&c);
        q->SQL().Add(sql);
        q->Open();
        return *q;
    }
    // One slot for each record set, because GerarRemessaBaixaBoleto needs all five open at the
    // same time.
    std::unique_ptr<db::Query> cliente, venda, empresa, config, slip;
};

TEST_F(RemessaBaixaTest, BancoForaDaTabelaOuLayoutDesconhecidoSaoRecusadosSemMudarOComponente)
{
    // A known starting state that differs from what both rows would set, so that a half-done
    // change shows up. The second row has a valid bank (237) with an unknown layout: if the bank
    // were set before the layout is checked, the component would be left on another bank.
    boleto.Banco().SetTipoCobranca(cobItau);
    boleto.SetLayoutRemessa(c400);
    for (const char* sql : {"UPDATE ConfigBoletos SET NUMBANCO = 'BANCO' WHERE IDPK = :Par0",
                            "UPDATE ConfigBoletos SET NUMBANCO = '237', LAYOUT = 'CNAB' WHERE IDPK = :Par0"}) {
        SCOPED_TRACE(sql);
        Exec(*vesk, sql, {idItau});
        db::Query& c = Abrir(config, *vesk, QStringLiteral("SELECT * FROM ConfigBoletos WHERE IDPK = %1").arg(idItau));
        EXPECT_THROW(ConfigurarBancoRemessa(boleto, c), EDARoBoleto);
        EXPECT_EQ(boleto.Banco().TipoCobranca(), cobItau);
        EXPECT_EQ(boleto.LayoutRemessa(), c400);
    }
    // The counterpart of the refusals: a valid row does change both values, from Itaú with c400 to
    // Banco do Brasil with c240.
    db::Query& bb = Abrir(config, *vesk, QStringLiteral("SELECT * FROM ConfigBoletos WHERE IDPK = %1").arg(idBrasil));
    ConfigurarBancoRemessa(boleto, bb);
    EXPECT_EQ(boleto.Banco().TipoCobranca(), cobBancoDoBrasil);
    EXPECT_EQ(boleto.LayoutRemessa(), c240);
}

TEST_F(RemessaBaixaTest, CedenteVazioTomaARazaoSocialEOCnpjDaEmpresa)
{
    // One field is NULL and the other an empty string, so both forms of an unfilled value must
    // lead to the company's record.
    Exec(*vesk, "UPDATE ConfigBoletos SET CEDENTE = NULL, CPF_CNPJ = '' WHERE IDPK = :Par0", {idItau});
    db::Query& c = Abrir(config, *vesk, QStringLiteral("SELECT * FROM ConfigBoletos WHERE IDPK = %1").arg(idItau));
    db::Query& e = Abrir(empresa, *vesk, "SELECT * FROM CadEmpresas WHERE CODEMPRESA = 1");
    ConfigurarCedenteRemessa(boleto, c, &e);
    const TDARoCedente& ced = boleto.Cedente();
    EXPECT_EQ(ced.Nome(), "TOVALDINE ALIMENTOS LTDA");
    // Only the digits are compared, so the punctuation kept in the component does not matter here.
    EXPECT_EQ(OnlyNumber(ced.CNPJCPF()), "11222333000181");
    // Only the last four characters are checked, which leaves room for padding in front of the
    // branch number.
    EXPECT_EQ(ced.Agencia().right(4), "0057");
    EXPECT_EQ(ced.CEP(), "01001000");
    EXPECT_EQ(ced.Telefone(), "(11) 30001000");
    EXPECT_EQ(ced.Cidade(), "SAO PAULO");
}

TEST(RemessaBaixaArquivo, NomeComOsDigitosDaVendaEDaParcela)
{
    // The slash of "123/1" would split the path, so only the digits stay: "1231". The time stamp
    // goes down to milliseconds with zeros filled in: 7 March 2025, 09:08:07.065 becomes
    // 20250307090807065.
    const QString nome = ArquivoRemessaBaixa("101", "123/1", QDateTime(QDate(2025, 3, 7), QTime(9, 8, 7, 65)));
    EXPECT_TRUE(nome.startsWith(QDir::tempPath() + "/RemessaBaixaBoleto/"));
    EXPECT_TRUE(nome.endsWith("/REM_BAIXA_101_1231_20250307090807065.txt")) << nome.toStdString();
}

// Runs the whole write-off from database rows to the stored text, then builds the same title by
// hand in a second component and compares the two texts. The hand-written values below must
// therefore stay equal to the rows inserted here.
TEST_F(RemessaBaixaTest, TextoGuardadoEOQueAEstrategiaEscreve)
{
    Venda(101, {{"PED0001", "12345678"}});
    Exec(*principal, "INSERT INTO CadClientes (CODCLIENTE, NOME, CPF_CNPJ, ENDERECO_NF, NUMERO_NF, BAIRRO_NF, "
                     "CIDADE_NF, UF_NF, CEP_NF) VALUES (601, 'MERCADO BOA VISTA LTDA', '11.444.777/0001-61', "
                     "'RUA A', '10', 'CENTRO', 'SAO PAULO', 'SP', '01002000')");
    db::Query& cli = Abrir(cliente, *principal, "SELECT * FROM CadClientes WHERE CODCLIENTE = 601");
    db::Query& ven = Abrir(venda, *principal, "SELECT * FROM Vendas WHERE NUMEROVENDA = 101");
    db::Query& emp = Abrir(empresa, *vesk, "SELECT * FROM CadEmpresas WHERE CODEMPRESA = 1");
    db::Query& cfg = Abrir(config, *vesk, QStringLiteral("SELECT * FROM ConfigBoletos WHERE IDPK = %1").arg(idItau));
    db::Query& bol = Abrir(slip, *principal, "SELECT * FROM CtrlBoleto WHERE NUMEROVENDA = 101");
    // A query of its own for the writing, as the other five are holding the rows being read.
    db::Query gravador(principal.get());

    GerarRemessaBaixaBoleto(boleto, cli, ven, emp, 1, gravador, cfg, bol);

    EXPECT_EQ(Texto(*principal, "SELECT BAIXADO FROM VendasArqTXTBaixaBoleto"), "N");
    EXPECT_EQ(Texto(*principal, "SELECT NUMEROFAT FROM VendasArqTXTBaixaBoleto"), "PED0001");
    EXPECT_EQ(Inteiro(*principal, "SELECT NUMEROVENDA FROM VendasArqTXTBaixaBoleto"), 101);
    EXPECT_FALSE(Valor(*principal, "SELECT DATAGERACAO FROM VendasArqTXTBaixaBoleto").isNull());
    const QString guardado = Valor(*principal, "SELECT ARQUIVO FROM VendasArqTXTBaixaBoleto").toString();

    // The same title written by the strategy itself.
    TDARoBoleto outro;
    // The second component goes through the same two configuration calls as the routine, so a
    // difference in the texts can only come from the title or from how the text is stored.
    ConfigurarBancoRemessa(outro, cfg);
    ConfigurarCedenteRemessa(outro, cfg, &emp);
    TDARoTitulo& t = outro.CriarTituloNaLista();
    t.SetNumeroDocumento("PED0001");
    t.SetSeuNumero("101");
    t.SetNossoNumero("12345678");
    t.SetCarteira("109");
    t.SetEspecieDoc("DM");
    t.SetAceite(atNao);
    t.SetDataDocumento(DateDays::fromYmd(2025, 2, 28));
    t.SetVencimento(DateDays::fromYmd(2025, 3, 10));
    t.SetValorDocumento(Reais("123,45"));
    t.Sacado().SetNomeSacado("MERCADO BOA VISTA LTDA");
    t.Sacado().SetCNPJCPF("11444777000161");
    t.Sacado().SetLogradouro("RUA A");
    t.Sacado().SetNumero("10");
    t.Sacado().SetBairro("CENTRO");
    t.Sacado().SetCidade("SAO PAULO");
    t.Sacado().SetUF("SP");
    t.Sacado().SetCEP("01002000");
    // The occurrence turns the title into a write-off instruction; it is what the "02" checked at
    // the end comes from.
    t.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    outro.GerarRemessaStream(1, buffer);
    // The strategy writes bytes and the table returns text, so the bytes are decoded from code
    // page 1252 before the comparison.
    EXPECT_EQ(guardado, FromCp1252(buffer.data()));
    // The write-off instruction of Itaú's CNAB 400 detail (109-110).
    const QStringList linhas = SplitLines(guardado);
    // Header, one detail and trailer. It is an ASSERT because the next line indexes the list; mid
    // counts from 0, so position 109 of the layout is index 108.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[1].mid(108, 2), "02");

    // The temporary file is gone.
    EXPECT_TRUE(QDir(QDir::tempPath() + "/RemessaBaixaBoleto")
                    .entryList({"REM_BAIXA_101_*"}, QDir::Files)
                    .isEmpty());
}

} // namespace
} // namespace orlavo::teste_cobranca
