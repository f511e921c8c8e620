/*
 * Checks a slip title through its public setters and getters: defaults, padding and refusal of
 * codes, rounding of amounts, instalment limits, protest dates, and the Pix payload kept with the
 * title. Most tests start from a slip with a test bank already selected, because widths, accepted
 * codes, occurrence texts and the payment place depend on that bank. Refused values are checked
 * twice, once for the message and once for the old value still being there. The payload builder is
 * also run on its own with tables of names, cities, URLs and postal codes, and its output is
 * checked against the checksum function and a separate reader.
 */
#include "BoletoTeste.h"

#include "slips/model/DARoBoletoFC.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoPixBRCode.h"

#include "support/LeitorEmv.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// The title belongs to the slip's list and the fixture only holds a reference to it. The slip must
// stay declared before the reference, since members are initialised in declaration order and the
// title is created from the slip.
class Titulo : public ::testing::Test {
protected:
    BoletoComBancoTeste b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
};

// Turns an expected refusal into a string that can be compared. If nothing is raised the marker
// text comes back, so a missing refusal fails the comparison; an exception outside the EDARoBoleto
// family is not caught and fails the test by itself.
QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EDARoBoleto& e) {
        return e.message();
    }
    return QStringLiteral("(sem erro)");
}

} // namespace

TEST_F(Titulo, NewTitleDefaults)
{
    EXPECT_EQ(t.EspecieDoc(), u"DM");
    EXPECT_EQ(t.Aceite(), atNao);
    EXPECT_EQ(t.CarteiraEnvio(), tceCedente);
    EXPECT_EQ(t.CodigoMoraJuros(), cjIsento);
    EXPECT_EQ(t.CodigoNegativacao(), cnNaoProtestar);
    EXPECT_EQ(t.Parcela(), 1);
    EXPECT_EQ(t.CodigoGeracao(), u"2");
    EXPECT_EQ(t.TipoPagamento(), tpNao_Aceita_Valor_Divergente);
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo(), toRemessaRegistrar);
    EXPECT_EQ(t.LocalPagamento(), u"Pagar preferencialmente nas agencias do Banco Mercantil");
    EXPECT_FALSE(t.DataProcessamento().isNull());
    // Compares addresses, so the title must point back to the very slip that created it and not to
    // a copy.
    EXPECT_EQ(&t.DARoBoleto(), &b.boleto);

    // The assignor is changed before the second title is created, and that title must then start
    // with tceBanco where the first one started with tceCedente.
    b.boleto.Cedente().SetResponEmissao(tbBancoEmite);
    b.boleto.Cedente().SetCaracTitulo(tcDescontada);
    TDARoTitulo& outro = b.boleto.CriarTituloNaLista();
    EXPECT_EQ(outro.CarteiraEnvio(), tceBanco);
    EXPECT_EQ(outro.CaracTitulo(), tcDescontada);
}

// A title without a payment place of its own reads the bank's text; a
// change of bank or of the bank's place afterwards leaves it as it was read.
TEST(TituloLocalPagamento, DoBancoAteTerOProprioEMantidoQuandoOBancoMuda)
{
    const QString mercantil = QStringLiteral("Pagar preferencialmente nas agencias do Banco Mercantil");
    const QString brasil = QStringLiteral("Pagar preferencialmente nas agencias do Banco do Brasil");
    struct Caso {
        const char* nome;
        std::function<void(TDARoBoleto&, TDARoTitulo&)> passo;
        QString doTitulo;       // the title made before the step
        QString doTituloNovo;   // a title made after it
    };
    // Each row gives the text expected from the title that existed before the step and from one
    // created after it. With a change of bank, the existing title keeps the first bank's text
    // while the new one reads the second bank's.
    const std::vector<Caso> casos = {
        {"sem passo", [](TDARoBoleto&, TDARoTitulo&) {}, mercantil, mercantil},
        {"o proprio do titulo",
         [](TDARoBoleto&, TDARoTitulo& t) { t.SetLocalPagamento(QStringLiteral("Em qualquer banco")); },
         QStringLiteral("Em qualquer banco"), mercantil},
        {"vazio do titulo fica vazio", [](TDARoBoleto&, TDARoTitulo& t) { t.SetLocalPagamento(QString()); },
         QStringLiteral(""), mercantil},
        {"o banco muda o seu",
         [](TDARoBoleto& b, TDARoTitulo&) { b.Banco().SetLocalPagamento(QStringLiteral("Outro lugar")); }, mercantil,
         QStringLiteral("Outro lugar")},
        {"troca de banco", [](TDARoBoleto& b, TDARoTitulo&) { b.Banco().SetTipoCobranca(cobBancoDoBrasil); },
         mercantil, brasil},
        {"o proprio e depois troca de banco",
         [](TDARoBoleto& b, TDARoTitulo& t) {
             // The title's own text is set before the bank changes, to show that the change does
             // not overwrite it.
             t.SetLocalPagamento(QStringLiteral("Em qualquer banco"));
             b.Banco().SetTipoCobranca(cobBancoDoBrasil);
         },
         QStringLiteral("Em qualquer banco"), brasil},
    };
    for (const Caso& c : casos) {
        // A new slip for each row, since the steps change the bank and would otherwise affect the
        // rows that follow.
        BoletoComBancoTeste b;
        TDARoTitulo& t = b.boleto.CriarTituloNaLista();
        c.passo(b.boleto, t);
        EXPECT_EQ(t.LocalPagamento(), c.doTitulo) << c.nome;
        // QString compares null and empty as equal, so the line above cannot tell them apart. A
        // title given a null text must read back as empty but not null, which marks the place as
        // set on purpose.
        EXPECT_EQ(t.LocalPagamento().isNull(), c.doTitulo.isNull()) << c.nome;
        EXPECT_EQ(b.boleto.CriarTituloNaLista().LocalPagamento(), c.doTituloNovo) << c.nome;
    }
}

TEST_F(Titulo, NossoNumeroIsPaddedToTheBankMaximum)
{
    // The test bank allows eight characters. Nine are refused and the earlier number stays; "12-3"
    // loses its dash and is filled with zeros on the left to 00000123; an empty text becomes eight
    // zeros.
    t.SetNossoNumero("12345678");
    EXPECT_EQ(t.NossoNumero(), u"12345678");
    EXPECT_EQ(Mensagem([&] { t.SetNossoNumero("123456789"); }), u"Tamanho Máximo do Nosso Número é: 8");
    EXPECT_EQ(t.NossoNumero(), u"12345678");
    t.SetNossoNumero("12-3");
    EXPECT_EQ(t.NossoNumero(), u"00000123");
    t.SetNossoNumero("");
    EXPECT_EQ(t.NossoNumero(), u"00000000");
}

TEST_F(Titulo, ZeroNossoNumeroReadsTheWebReply)
{
    // Writing an empty number leaves eight zeros, and a title in that state reads the number from
    // the web reply as soon as there is one, without padding it to eight.
    t.SetNossoNumero("");
    EXPECT_EQ(t.NossoNumero(), u"00000000");
    t.RetornoWeb().DadosRet().TituloRet().SetNossoNumero("998877");
    EXPECT_EQ(t.NossoNumero(), u"998877");

    // This title never had a number written to it. It stays empty even with a number in the web
    // reply, so the fallback depends on the zeros and not on the number being missing.
    TDARoTitulo& vazio = b.boleto.CriarTituloNaLista();
    vazio.RetornoWeb().DadosRet().TituloRet().SetNossoNumero("998877");
    EXPECT_EQ(vazio.NossoNumero(), QString());
}

TEST_F(Titulo, CarteiraIsPaddedWhenNumeric)
{
    struct Caso {
        QString escrito, lido;
    };
    // With a width of three, "9" becomes "009" and " 12 " is trimmed and becomes "012", while
    // "12345" keeps only its first three digits. A plain "0" is not padded, and values holding
    // letters come back as written.
    for (const Caso& c : {Caso{"9", "009"}, Caso{"0", "0"}, Caso{"abc", "abc"}, Caso{"1A", "1A"},
                          Caso{" 12 ", "012"}, Caso{"12345", "123"}}) {
        t.SetCarteira(c.escrito);
        EXPECT_EQ(t.Carteira(), c.lido) << c.escrito.toStdString();
    }
}

TEST_F(Titulo, CarteiraWithoutBankWidthKeepsTheNumber)
{
    // No bank is selected here, so there is no width to pad to: the leading zero of "09" is lost
    // and not put back.
    TDARoBoleto semBanco;
    TDARoTitulo& x = semBanco.CriarTituloNaLista();
    x.SetCarteira("09");
    EXPECT_EQ(x.Carteira(), u"9");
}

TEST_F(Titulo, CodigoMoraMustBeAcceptedByTheBank)
{
    // The test bank accepts "1" but neither "3" nor an empty code. A refusal happens before the
    // value is stored, so "1" is still there afterwards and can be written again.
    t.SetCodigoMora("1");
    EXPECT_EQ(t.CodigoMora(), u"1");
    const QString recusa = QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!");
    EXPECT_EQ(Mensagem([&] { t.SetCodigoMora("3"); }), recusa);
    EXPECT_EQ(Mensagem([&] { t.SetCodigoMora(""); }), recusa);
    EXPECT_EQ(t.CodigoMora(), u"1");
    EXPECT_NO_THROW(t.SetCodigoMora("1"));
}

TEST_F(Titulo, CodigoGeracao)
{
    // Under the fixture's assignor "135" is refused. The same code is accepted once the assignor
    // says that the bank issues the slip, so the issuing party has to be set before the code.
    EXPECT_EQ(Mensagem([&] { t.SetCodigoGeracao("135"); }), u"Código de Geração Inválido!");
    EXPECT_EQ(Mensagem([&] { t.SetCodigoGeracao("x"); }), u"Código de Geração Inválido!");
    t.SetCodigoGeracao("7");
    EXPECT_EQ(t.CodigoGeracao(), u"7");
    b.boleto.Cedente().SetResponEmissao(tbBancoEmite);
    t.SetCodigoGeracao("135");
    EXPECT_EQ(t.CodigoGeracao(), u"135");
}

TEST_F(Titulo, ValorDocumentoRoundsByAbnt)
{
    struct Caso {
        int64_t raw;
        int64_t centavos;
    };
    // Raw values count ten-thousandths, so 101250 is 10.1250. An exact half goes to the even cent:
    // 10.1250 gives 10.12 and 10.1350 gives 10.14. Anything above the half goes up, as 10.1251
    // gives 10.13, and negative amounts mirror the positive ones.
    for (const Caso& c : {Caso{101250, 1012}, Caso{101350, 1014}, Caso{101251, 1013}, Caso{-101250, -1012}}) {
        t.SetValorDocumento(Currency::fromRaw(c.raw));
        EXPECT_EQ(t.ValorDocumento(), Currency::fromCents(c.centavos)) << c.raw;
    }
}

TEST_F(Titulo, InstalmentsAreCheckedOnlyForABooklet)
{
    // Without a booklet layout attached, instalment 5 of 3 is accepted as it is.
    t.SetTotalParcelas(3);
    t.SetParcela(5);
    EXPECT_EQ(t.Parcela(), 5);

    TDARoBoletoFCClass carne;
    carne.SetLayOut(lCarne);
    b.boleto.SetDARoBoletoFC(&carne);
    // Brings the instalment back inside the total of 3 before the refusals are tried. From here 4
    // is refused as above the total, and a total of 1 is refused as below the current instalment
    // 2; both leave the stored pair 2 of 3.
    t.SetParcela(2);
    EXPECT_EQ(Mensagem([&] { t.SetParcela(4); }),
              u"Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê");
    EXPECT_EQ(Mensagem([&] { t.SetTotalParcelas(1); }),
              u"Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê");
    EXPECT_EQ(t.Parcela(), 2);
    EXPECT_EQ(t.TotalParcelas(), 3);
    // The booklet object is local and is destroyed before the fixture's slip, so it is detached to
    // keep the slip from holding a pointer to a dead object.
    b.boleto.SetDARoBoletoFC(nullptr);
}

TEST_F(Titulo, ProtestDaysFollowTheDueDate)
{
    t.SetVencimento(Data(2024, 3, 1)); // a Friday
    t.SetTipoDiasProtesto(diUteis);
    // Three business days after Friday 1 March skip the weekend and end on Wednesday the 6th.
    // Switching to calendar days recomputes the date to Monday the 4th, while the number of days
    // stays 3.
    t.SetDiasDeProtesto(3);
    EXPECT_EQ(t.DataProtesto(), Data(2024, 3, 6));
    t.SetTipoDiasProtesto(diCorridos);
    EXPECT_EQ(t.DataProtesto(), Data(2024, 3, 4));
    EXPECT_EQ(t.DiasDeProtesto(), 3);
}

TEST_F(Titulo, ProtestDateOnAWeekendMovesToMonday)
{
    t.SetVencimento(Data(2024, 3, 1));
    t.SetTipoDiasProtesto(diUteis);
    // Works in the other direction: the date is given and the days are derived from it. The move
    // to Monday comes first, so the count runs to the 11th.
    t.SetDataProtesto(Data(2024, 3, 9)); // Saturday
    EXPECT_EQ(t.DataProtesto(), Data(2024, 3, 11));
    EXPECT_EQ(t.DiasDeProtesto(), 6); // 4, 5, 6, 7, 8 and 11 March
}

TEST_F(Titulo, WithoutDueDateEitherSideWaitsForIt)
{
    // Days given before the due date are kept, and the date stays null until there is a due date
    // to count from. The type of days is not set here, and 1 March plus 10 gives the 11th, so
    // calendar days are used.
    t.SetDiasDeProtesto(10);
    EXPECT_TRUE(t.DataProtesto().isNull());
    t.SetVencimento(Data(2024, 3, 1));
    EXPECT_EQ(t.DataProtesto(), Data(2024, 3, 11));

    TDARoTitulo& outro = b.boleto.CriarTituloNaLista();
    // The same wait from the other side: the date is known, the days read 0, and they become 20
    // once 1 March is set. The protest fields must stay untouched, since the two pairs are
    // independent.
    outro.SetDataNegativacao(Data(2024, 3, 21));
    EXPECT_EQ(outro.DiasDeNegativacao(), 0);
    outro.SetVencimento(Data(2024, 3, 1));
    EXPECT_EQ(outro.DiasDeNegativacao(), 20);
    EXPECT_EQ(outro.DiasDeProtesto(), 0);
    EXPECT_TRUE(outro.DataProtesto().isNull());
}

TEST_F(Titulo, OccurrenceTextFollowsTheSelectedBank)
{
    t.OcorrenciaOriginal().SetTipo(toRetornoLiquidado);
    EXPECT_EQ(t.OcorrenciaOriginal().Descricao(), u"Liquidado no banco teste");
    EXPECT_EQ(t.OcorrenciaOriginal().CodigoBanco(), u"06");
    // The occurrence keeps only its type, and the text is looked up through the bank selected at
    // the time of reading. With no bank selected there is no text.
    b.boleto.Banco().SetTipoCobranca(cobNenhum);
    EXPECT_EQ(t.OcorrenciaOriginal().Descricao(), QString());
}

TEST_F(Titulo, InvoiceReferencesAndPayer)
{
    TDARoDadosNFe& nf = t.CriarNFeNaLista();
    nf.SetNumNFe("123");
    EXPECT_EQ(t.ListaDadosNFe().Count(), 1);
    // Positions start at zero, so with one invoice in the list position 1 is already out of range
    // and raises.
    EXPECT_THROW(t.ListaDadosNFe().GetObject(1), std::out_of_range);
    t.Sacado().SetAvalista("Avalista S/A");
    EXPECT_EQ(t.Sacado().SacadoAvalista().NomeAvalista(), u"Avalista S/A");
}

TEST_F(Titulo, QrCodeTakesTheWebReplyWhenEmpty)
{
    auto& ret = t.RetornoWeb().DadosRet().TituloRet();
    ret.SetEMV("000201...");
    ret.SetURL("pix.exemplo/loc/1");
    ret.SetTxId("TX1");
    EXPECT_EQ(t.QrCode().emv(), u"000201...");
    EXPECT_EQ(t.QrCode().txId(), u"TX1");
    // The first read copied the reply into the title's own code. A later change of the reply is
    // therefore not seen, because the code is no longer empty.
    ret.SetEMV("outro");
    EXPECT_EQ(t.QrCode().emv(), u"000201...");
}

TEST_F(Titulo, DynamicPixCode_CorrigidoNomeECidadeLimposComoNoGateway)
{
    // An empty URL is an error of the caller and raises, unlike missing merchant data, which only
    // gives an empty payload.
    EXPECT_EQ(Mensagem([&] { t.QrCode().PIXQRCodeDinamico("", "TX", t); }), u"URL e TXID é obrigatório!");
    b.boleto.Cedente().SetCidade("São Paulo");
    b.boleto.Cedente().SetCEP(" 01310-100 ");
    t.QrCode().PIXQRCodeDinamico("https://pix.exemplo.com/qr/v2/abc", "TX123", t);
    const QString emv = t.QrCode().emv();
    EXPECT_EQ(t.QrCode().url(), u"https://pix.exemplo.com/qr/v2/abc");
    EXPECT_EQ(t.QrCode().txId(), u"TX123");
    EXPECT_TRUE(emv.startsWith(u"000201010212"));
    // Every field is an identifier, a two-digit length and the value: 25 is the field and the
    // second 25 is the length of the URL without its scheme. The final 6207 leaves room for seven
    // characters, so TX123 is kept in the title and does not go into the payload.
    EXPECT_TRUE(emv.contains(u"0014br.gov.bcb.pix2525pix.exemplo.com/qr/v2/abc"));
    // Name and city cleaned as the gateway's payload cleans them: base
    // letters, upper case.
    EXPECT_TRUE(emv.contains(u"5919TOVALDINE ALIMENTOS6009SAO PAULO6108013101006207"));
    // The last four characters are the checksum of everything before them, including the
    // identifier and length of the checksum field itself.
    EXPECT_EQ(emv.right(4), PixCRC16(emv.left(emv.size() - 4)));
}

// The builder never raises and never cuts: without a merchant name, city or
// location URL, or with a URL longer than its 77 positions, there is no
// payload; the postal-code field is written only with 8 digits.
TEST(PixDinamico, PayloadVazioQuandoNaoHaComoSerValido)
{
    const QString url77 = QStringLiteral("pix.exemplo.com/") + QString(61, u'a');
    struct Caso {
        const char* nome;
        const char* cidade;
        QString url;
        const char* cep;
        bool vazio;
        const char* campoCep;   // expected "61" field, or "" when left out
    } casos[] = {
        {"Tovaldine", "Sao Paulo", QStringLiteral("https://pix.exemplo.com/qr/1"), "01310100", false, "610801310100"},
        {"", "Sao Paulo", QStringLiteral("pix.exemplo.com/qr/1"), "01310100", true, ""},
        {"   ", "Sao Paulo", QStringLiteral("pix.exemplo.com/qr/1"), "", true, ""},
        {"\r\n", "Sao Paulo", QStringLiteral("pix.exemplo.com/qr/1"), "", true, ""},
        {"Tovaldine", "", QStringLiteral("pix.exemplo.com/qr/1"), "", true, ""},
        {"Tovaldine", "Sao Paulo", QString(), "", true, ""},
        {"Tovaldine", "Sao Paulo", url77, "", false, ""},
        {"Tovaldine", "Sao Paulo", QStringLiteral("https://") + url77, "", false, ""},
        {"Tovaldine", "Sao Paulo", url77 + u'b', "", true, ""},
        {"Tovaldine", "Sao Paulo", QStringLiteral("pix.exemplo.com/qr 1"), "", true, ""},
        {"Tovaldine", "Sao Paulo", QStringLiteral("pix.exemplo.com/qr/1"), "1310100", false, ""},
        {"Tovaldine", "Sao Paulo", QStringLiteral("pix.exemplo.com/qr/1"), "013101000", false, ""},
        {"Tovaldine", "Sao Paulo", QStringLiteral("pix.exemplo.com/qr/1"), "0131010A", false, ""},
    };
    for (const Caso& c : casos) {
        DARoPixDinamico pix;
        pix.NomeRecebedor = QString::fromUtf8(c.nome);
        pix.CidadeRecebedor = QString::fromUtf8(c.cidade);
        pix.URL = c.url;
        pix.CEPRecebedor = QString::fromUtf8(c.cep);
        QString emv;
        ASSERT_NO_THROW(emv = pix.Gerar());
        SCOPED_TRACE(c.url.toStdString() + " / " + c.nome + " / " + c.cep);
        EXPECT_EQ(emv.isEmpty(), c.vazio);
        if (emv.isEmpty())
            continue;
        // The whole URL, without its scheme, never cut.
        const QString semEsquema = c.url.startsWith(u"https://") ? c.url.mid(8) : c.url;
        // Rebuilds the expected URL field from the row, for example 2520 followed by the 20
        // characters of pix.exemplo.com/qr/1.
        EXPECT_TRUE(emv.contains(QStringLiteral("25%1").arg(semEsquema.size(), 2, 10, QLatin1Char('0')) + semEsquema));
        const qsizetype i = emv.indexOf(u"6207");
        ASSERT_GE(i, 0);
        // The postal code comes right before field 62, so a valid one must end the text up to
        // there. Codes with seven or nine digits, or with a letter, must leave no such field while
        // the payload is still built.
        if (*c.campoCep)
            EXPECT_TRUE(emv.left(i).endsWith(QString::fromLatin1(c.campoCep)));
        else
            EXPECT_FALSE(emv.left(i).contains(u"6108"));
        EXPECT_EQ(emv.right(4), PixCRC16(emv.left(emv.size() - 4)));
    }
}

// A return reader calls the builder while reading: an assignor without a city
// gives the title its URL and transaction id and an empty payload, no error.
TEST_F(Titulo, PixDinamicoSemCidadeNaoInterrompeALeitura)
{
    b.boleto.Cedente().SetCidade(QString());
    ASSERT_NO_THROW(t.QrCode().PIXQRCodeDinamico("https://pix.exemplo.com/qr/v2/abc", "TX123", t));
    EXPECT_EQ(t.QrCode().url(), u"https://pix.exemplo.com/qr/v2/abc");
    EXPECT_EQ(t.QrCode().txId(), u"TX123");
    EXPECT_TRUE(t.QrCode().emv().isEmpty());
}

// The payload tests compute their expected checksum with this same function, so this fixed value
// is what would expose a mistake in the function itself.
TEST(PixCRC16, KnownValue)
{
    // CRC-16/CCITT-FALSE check value.
    EXPECT_EQ(PixCRC16("123456789"), u"29B1");
}

namespace {

// Every payload of the slip's builder read by the independent reader (byte
// lengths, CRC over the UTF-8 bytes); what cannot be encoded gives no payload
// and never raises.
TEST(PixDinamico, CorrigidoTabelaLidaPorLeitorIndependente)
{
    struct Caso {
        const char* nome;
        const char* cidade;
        const char* nome59;     // "" when there is no payload
        const char* cidade60;
    };
    // Accents go, whether they come as one character or as separate combining marks, and a dropped
    // "&" leaves both of its spaces. Names are cut to 25 characters and cities to 15. The literal
    // is split before the "A" because a hex escape would otherwise take that letter as one more
    // digit.
    const Caso casos[] = {
        {"Panificação São José", "São José", "PANIFICACAO SAO JOSE", "SAO JOSE"},
        {"Ação & Cia Ltda", "Brasília", "ACAO  CIA LTDA", "BRASILIA"},
        {"Nome Bem Mais Comprido Que Vinte E Cinco", "Cidade Muito Comprida", "NOME BEM MAIS COMPRIDO QU",
         "CIDADE MUITO CO"},
        {"JOSE\xCC\x81 CONCEIC\xCC\xA7" "A\xCC\x83O", "Goia\xCC\x82nia", "JOSE CONCEICAO", "GOIANIA"},
        {"ºª–", "São Paulo", "", ""},
        {"Tovaldine", "–", "", ""},
        {"", "São Paulo", "", ""},
        {"Tovaldine", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " / " + c.cidade);
        DARoPixDinamico pix;
        pix.NomeRecebedor = QString::fromUtf8(c.nome);
        pix.CidadeRecebedor = QString::fromUtf8(c.cidade);
        pix.CEPRecebedor = QStringLiteral("01310100");
        pix.URL = QStringLiteral("https://pix.exemplo.com/qr/v2/abc");
        QString emv;
        ASSERT_NO_THROW(emv = pix.Gerar());
        // A row without an expected name stands for no payload at all, for instance when no
        // character of the name or city survives the cleaning.
        if (!*c.nome59) {
            EXPECT_TRUE(emv.isEmpty());
            continue;
        }
        const orlavo::teste::LeituraEmv l = orlavo::teste::LerEmv(emv);
        // Stops here if the reader could not parse the payload, because the field checks below
        // would mean nothing.
        ASSERT_TRUE(l.ok) << l.erro;
        EXPECT_EQ(l.valor("59"), QByteArray(c.nome59));
        EXPECT_EQ(l.valor("60"), QByteArray(c.cidade60));
        EXPECT_EQ(l.valor("61"), "01310100");
        EXPECT_EQ(l.sub("26", "25"), "pix.exemplo.com/qr/v2/abc");
        // No transaction id is given to the builder, and field 62 carries three asterisks in its
        // place. Field 54, the amount, must not be written either.
        EXPECT_EQ(l.sub("62", "05"), "***");
        EXPECT_FALSE(l.tem("54"));
    }
}

} // namespace
