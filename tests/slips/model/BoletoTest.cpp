/*
 * Checks a whole slip object: writing remittances, reading returns and sending online. Remittances
 * go from the title list through the test bank's records to a stream or a file, with the checks on
 * list and cedente coming first. Returns go the other way: the layout is recognised from the first
 * line, the bank is compared or switched, and the list is filled anew. The online tests replace
 * the web service layer with a registered dispatcher whose static fields steer it. That
 * registration is global, so it is set before and removed after each of those tests.
 */
#include "BoletoTeste.h"

#include "platform/Cp1252.h"
#include "slips/model/DARoBoletoWSDispatcher.h"
#include "slips/model/DARoExcecao.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// Turns an expected refusal into its text so that it can be compared in one line. A call that
// doesn't throw gives the fixed text "(sem erro)", and an exception of another type passes through
// and fails the test.
QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EDARoBoleto& e) {
        return e.message();
    }
    return QStringLiteral("(sem erro)");
}

class Boleto : public ::testing::Test {
protected:
    BoletoComBancoTeste b;
    TDARoBoleto& boleto = b.boleto;

    // The names are decoded as UTF-8 because some carry accents, such as JOÃO.
    void Titulos(std::initializer_list<const char*> nomes)
    {
        for (const char* n : nomes)
            boleto.CriarTituloNaLista().Sacado().SetNomeSacado(QString::fromUtf8(n));
    }
    QByteArray Remessa(int numero)
    {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        // The name under which the remittance would be stored is kept in the fixture, so a test
        // can check it beside the bytes. Nothing is written to disk.
        nome = boleto.GerarRemessaStream(numero, buf);
        return buf.data();
    }
    void Ler(const QByteArray& bytes)
    {
        QBuffer buf;
        buf.setData(bytes);
        buf.open(QIODevice::ReadOnly);
        // The buffer is handed over positioned at its end, so the reading succeeds only if
        // LerRetorno goes back to the start by itself.
        buf.seek(bytes.size());
        boleto.LerRetorno(&buf);
    }
    QString nome;
};

// Builds a CNAB 400 header with what recognition needs: the opening text, the bank number at index
// 76 and a width of exactly 400.
QString Linha400(const QString& banco, const QString& inicio = QStringLiteral("02RETORNO"))
{
    QString l = inicio.leftJustified(76, u' ') + banco;
    return l.leftJustified(400, u' ');
}

// In CNAB 240 the bank number opens the line and index 142 tells the direction: 2 is accepted as a
// return, 1 is refused.
QString Linha240(const QString& banco, QChar tipo)
{
    QString l = banco.leftJustified(142, u' ') + tipo;
    return l.leftJustified(240, u' ');
}

QByteArray Arquivo(const QStringList& linhas) { return WriteCp1252Lines(linhas); }

// A bank numbered 77 or 341 reading like the test bank.
class BancoNumerado : public BancoTeste {
public:
    // Overwrites the number after the base constructor has set its own, so records are still
    // written and read in the test bank's way.
    BancoNumerado(TDARoBanco& o, int numero) : BancoTeste(o) { fpNumero = numero; }
};

} // namespace

TEST_F(Boleto, Cnab400RemittanceOfTwoTitles)
{
    Titulos({"JOSE", "MARIA"});
    boleto.SetDirArqRemessa("/rem");
    // The 4 after the closing 9 matches header, two titles and trailer. With one title the tests
    // below expect 93.
    EXPECT_EQ(Remessa(7), QByteArray("H7\r\nTJOSE\r\nTMARIA\r\n94\r\n"));
    EXPECT_EQ(nome, u"/rem/banco.rem");
}

TEST_F(Boleto, Cnab240RemittanceSplitsEverySegmentIntoALine)
{
    Titulos({"JOSE"});
    boleto.SetLayoutRemessa(c240);
    // The trailer sees one item per text added (header, one title), not per record.
    EXPECT_EQ(Remessa(3), QByteArray("FH3\r\nLH\r\nPJOSE\r\nQ\r\nLT2\r\nFT\r\n"));
}

TEST_F(Boleto, AccentsAreRemovedOnlyWhenAsked)
{
    Titulos({"JOÃO"});
    // Ã becomes the single byte C3 of code page 1252, where UTF-8 would need two. The escape ends
    // before the O because that is no hexadecimal digit; a letter from A to F there would be taken
    // into it.
    EXPECT_EQ(Remessa(1), QByteArray("H1\r\nTJO\xC3O\r\n93\r\n"));
    boleto.SetRemoveAcentosArqRemessa(true);
    EXPECT_EQ(Remessa(1), QByteArray("H1\r\nTJOAO\r\n93\r\n"));
}

TEST_F(Boleto, GivenFileNameIsUsedExceptForBank77)
{
    Titulos({"A"});
    boleto.SetDirArqRemessa("/rem");
    boleto.SetNomeArqRemessa("x.rem");
    Remessa(15);
    EXPECT_EQ(nome, u"/rem/x.rem");

    // Registered before it is selected, so that type 77 can write records at all.
    BancoRegistrado inter(cobBancoInter, [](TDARoBanco& o) { return std::make_unique<BancoNumerado>(o, 77); });
    boleto.Banco().SetTipoCobranca(cobBancoInter);
    Remessa(15);
    // The name given earlier is not used for this bank: the bank's own name is taken and
    // NomeArqRemessa is empty afterwards. The file number is kept in the slip.
    EXPECT_EQ(nome, u"/rem/banco.rem");
    EXPECT_EQ(boleto.NomeArqRemessa(), QString());
    EXPECT_EQ(boleto.NumeroArquivo(), 15);
}

TEST_F(Boleto, RemittanceChecksComeFirst)
{
    // The empty list is reported before the cedente is looked at, both for the stream and for the
    // file.
    EXPECT_EQ(Mensagem([&] { Remessa(1); }), u"Lista de Boletos está vazia");
    EXPECT_EQ(Mensagem([&] { boleto.GerarRemessa(1); }), u"Lista de Boletos está vazia");
    Titulos({"A"});
    boleto.Cedente().SetContaDigito("");
    EXPECT_EQ(Mensagem([&] { Remessa(1); }), u"Dígito da conta não informado");
}

TEST_F(Boleto, GerarRemessaWritesTheFileInANewFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    Titulos({"A"});
    // Neither a nor b exists yet, so the call has to create the whole path.
    const QString dir = tmp.path() + QStringLiteral("/a/b");
    boleto.SetDirArqRemessa(dir);
    const QString arquivo = boleto.GerarRemessa(2);
    EXPECT_EQ(arquivo, dir + QStringLiteral("/banco.rem"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("H2\r\nTA\r\n93\r\n"));
}

TEST_F(Boleto, GerarRemessaRefusesAFolderThatCannotExist)
{
    QTemporaryDir tmp;
    QFile arquivo(tmp.path() + QStringLiteral("/arquivo"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    Titulos({"A"});
    // The parent of this folder is a plain file, so the folder can't be created on any system,
    // whatever rights the user has.
    const QString dir = tmp.path() + QStringLiteral("/arquivo/sub");
    boleto.SetDirArqRemessa(dir);
    EXPECT_EQ(Mensagem([&] { boleto.GerarRemessa(1); }), QStringLiteral("Diretório inválido:\r\n") + dir);
}

TEST_F(Boleto, FailingRecordLeavesNoFile)
{
    QTemporaryDir tmp;
    Titulos({"A"});
    boleto.SetDirArqRemessa(tmp.path());
    boleto.Banco().SetTipoCobranca(cobBancoC6); // no layout: refuses
    boleto.Cedente().SetNome("X");
    EXPECT_THROW(boleto.GerarRemessa(1), EDARoBoleto);
    // The type can be selected and refuses when records are asked for. An empty folder shows that
    // no partial file stays behind for someone to send.
    EXPECT_TRUE(QDir(tmp.path()).isEmpty());
}

TEST_F(Boleto, ReturnOfTheSelectedBankIsRead)
{
    boleto.CriarTituloNaLista(); // emptied first
    // The test bank makes a title of each line that starts with 1 and keeps the whole line as its
    // number; header and trailer add none.
    Ler(Arquivo({Linha400("389"), "1TITULO-1", "1TITULO-2", "9"}));
    EXPECT_EQ(boleto.LayoutRemessa(), c400);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(boleto.ListadeBoletos()[1].SeuNumero(), u"1TITULO-2");

    // The width of the first line switches the layout to c240. The two titles of the previous
    // reading must be gone, although this file brings none.
    Ler(Arquivo({Linha240("389", u'2'), "fim"}));
    EXPECT_EQ(boleto.LayoutRemessa(), c240);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

TEST_F(Boleto, TitulosDeUmRetornoTemOMomentoDaLeituraComoProcessamento)
{
    // The moment itself is the machine's clock (which may be stepped at any
    // time), so only its sharing is checked, never its value.
    Ler(Arquivo({Linha400("389"), "1TITULO-1", "1TITULO-2", "1TITULO-3", "9"}));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    const DateDays momento = boleto.ListadeBoletos()[0].DataProcessamento();
    EXPECT_FALSE(momento.isNull());
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(boleto.ListadeBoletos()[i].DataProcessamento().value(), momento.value());
    // Outside a reading a title takes the clock.
    EXPECT_TRUE(boleto.MomentoLeitura().isNull());
    EXPECT_FALSE(boleto.CriarTituloNaLista().DataProcessamento().isNull());
}

TEST_F(Boleto, ReturnLayoutChecks)
{
    // A stream has no file name, so messages carry this fixed text in its place.
    const QString s = QStringLiteral("Stream de Retorno\r\n");
    EXPECT_EQ(Mensagem([&] { Ler(Arquivo({Linha400("389", "02REMESSA")})); }),
              s + QStringLiteral("Não é um arquivo de Retorno de cobrança com layout CNAB400 válido."));
    EXPECT_EQ(Mensagem([&] { Ler(Arquivo({Linha240("389", u'1')})); }),
              s + QStringLiteral("Não é um arquivo de Retorno de cobrança com layout CNAB240 válido."));
    // Five characters fit neither width, so the layout can't even be guessed and the message names
    // both.
    EXPECT_EQ(Mensagem([&] { Ler(Arquivo({"curta"})); }),
              s + QStringLiteral("Não é um arquivo de Retorno de cobrança CNAB240 ou CNAB400. Tamanho da linha inesperado."));
    EXPECT_EQ(Mensagem([&] { Ler(QByteArray()); }),
              u"O Arquivo de Retorno (Stream de Retorno)\r\nestá vazio.\r\n Não há dados para processar");
}

TEST_F(Boleto, Utf8ReturnWithoutMarkIsReadAgain)
{
    QString primeira = Linha400("389");
    // In UTF-8 this letter takes two bytes, so read as single bytes the line is 401 wide and
    // matches no layout. Decoding the bytes as UTF-8 brings it back to 400 and the reading goes
    // on.
    primeira.replace(100, 1, QStringLiteral("Ç"));
    Ler((primeira + "\r\n1A\r\n9\r\n").toUtf8());
    // The test bank keeps the lines it was given, which shows the text after decoding and not just
    // that the reading passed.
    ASSERT_EQ(BancoTeste::Lidas().size(), 3);
    EXPECT_EQ(BancoTeste::Lidas().first().size(), 400);
    EXPECT_EQ(BancoTeste::Lidas().first().at(100), u'Ç');
}

TEST_F(Boleto, ReturnOfAnotherBank)
{
    // By default a file of another bank is refused and the selected bank stays as it was.
    EXPECT_EQ(Mensagem([&] { Ler(Arquivo({Linha400("341"), "9"})); }),
              u"Arquivo de retorno de banco diferente do Cedente");
    EXPECT_EQ(boleto.Banco().Numero(), 389);

    // Itaú needs a strategy that can read: with SetLeCedenteRetorno the slip switches to the bank
    // of the file and then reads through it.
    BancoRegistrado itau(cobItau, [](TDARoBanco& o) { return std::make_unique<BancoNumerado>(o, 341); });
    boleto.SetLeCedenteRetorno(true);
    Ler(Arquivo({Linha400("341"), "1X", "9"}));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), cobItau);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
}

TEST_F(Boleto, Bank637WithOneLineUsesCarteiraZero)
{
    boleto.SetLeCedenteRetorno(true);
    // Bank 637 needs a carteira to choose its type, and a file with nothing but a header has none,
    // so 0 is used. The chosen type has no reading here and refuses, but the switch of bank
    // remains.
    EXPECT_TRUE(Mensagem([&] { Ler(Arquivo({Linha400("637")})); }).contains(u"não disponível"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), cobBancoSofisaSantander);
}

TEST_F(Boleto, CorrespondentBankIsAccepted)
{
    boleto.Banco().SetTipoCobranca(cobBradescoSICOOB); // 237, correspondent 756
    // The message is about the missing layout and not about a different bank, so the file of 756
    // has passed the bank check. The selected type is kept even though the file shows the
    // correspondent's number.
    EXPECT_TRUE(Mensagem([&] { Ler(Arquivo({Linha400("756"), "9"})); }).contains(u"não disponível"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), cobBradescoSICOOB);
}

TEST_F(Boleto, ReturnFromAFile)
{
    EXPECT_EQ(Mensagem([&] { boleto.LerRetorno(); }), u"NomeArqRetorno deve ser informado.");
    QTemporaryDir tmp;
    boleto.SetDirArqRetorno(tmp.path());
    boleto.SetNomeArqRetorno("ret.txt");
    // Folder and name are joined, and the full path appears in the message.
    EXPECT_EQ(Mensagem([&] { boleto.LerRetorno(); }),
              QStringLiteral("Arquivo não encontrado:\r\n") + tmp.path() + QStringLiteral("/ret.txt"));
    QFile f(tmp.path() + QStringLiteral("/ret.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Arquivo({Linha400("389"), "1A", "9"}));
    f.close();
    boleto.LerRetorno();
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
    // A name that already has a path is used as it is. The folder set next doesn't exist, so
    // joining the two would fail.
    boleto.SetNomeArqRetorno(tmp.path() + QStringLiteral("/ret.txt")); // full path
    boleto.SetDirArqRetorno("/nao/existe");
    boleto.LerRetorno();
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
}

TEST_F(Boleto, AFailedReturnReadingStillEmptiesTheList)
{
    // The titles of the last reading go whether the next one succeeds or not.
    const struct {
        const char* caso;
        QByteArray bytes;
    } casos[] = {
        {"empty", QByteArray()},
        {"not a return", Arquivo({Linha400("389", QStringLiteral("01REMESSA")), "9"})},
        {"unexpected width", Arquivo({QStringLiteral("02RETORNO"), "9"})},
    };
    for (const auto& c : casos) {
        // The list is filled again in each round; otherwise the second case would find it already
        // emptied by the first.
        Titulos({"A", "B"});
        EXPECT_FALSE(Mensagem([&] { Ler(c.bytes); }).isEmpty()) << c.caso;
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0) << c.caso;
    }
    Titulos({"A"});
    // Here the reading fails before any byte is read, and the list is emptied all the same.
    boleto.SetNomeArqRetorno(QStringLiteral("/nao/existe/ret.txt"));
    EXPECT_FALSE(Mensagem([&] { boleto.LerRetorno(); }).isEmpty());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

TEST_F(Boleto, RemittanceReadBackAsReturn)
{
    // Round trip through the test bank's own records.
    Titulos({"A", "B", "C"});
    QByteArray bytes = Remessa(1);
    // The header "H1" of the test bank is not recognised as a return, so its two bytes are
    // replaced by a proper one. The title lines TA, TB and TC stay as they were written.
    bytes.replace(0, 2, Linha400("389").toLatin1());
    Ler(bytes);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    EXPECT_EQ(boleto.ListadeBoletos()[2].SeuNumero(), u"TC");
}

TEST_F(Boleto, WebRepliesListedThroughTitles)
{
    Titulos({"A", "B"});
    boleto.ListadeBoletos()[1].RetornoWeb().SetCodRetorno("200");
    // The count follows the titles and not the replies filled in: two titles give 2 although one
    // reply has a code. Index 2 is therefore out of range.
    EXPECT_EQ(boleto.TotalListaRetornoWeb(), 2);
    EXPECT_EQ(boleto.GetListaRetornoWeb(1).CodRetorno(), u"200");
    EXPECT_THROW(boleto.GetListaRetornoWeb(2), std::out_of_range);
    // Replies created this way go to a list of their own, apart from those held by the titles.
    boleto.CriarRetornoWebNaLista();
    EXPECT_EQ(boleto.ListaConsultaRetornoWeb().Count(), 1);
}

// ---- Online dispatch ------------------------------------------------------

namespace {

// The slip obtains its dispatcher from the registered factory, so a test has no instance in hand.
// The static fields let it set the outcome beforehand and count the calls afterwards; they outlive
// each test and must be reset.
struct DispatcherTeste : IBoletoWSDispatcher {
    static inline int enviados = 0;
    static inline std::optional<DARoRetornoBanco> retorno;
    static inline bool falhar = false;
    TDARoBoleto& boleto;
    explicit DispatcherTeste(TDARoBoleto& b) : boleto(b) {}
    bool Enviar() override
    {
        ++enviados;
        if (falhar)
            throw Exception(QStringLiteral("conexão recusada"));
        // An empty list means a query, whose replies have no title to go to and are added to the
        // slip's own list.
        if (boleto.ListadeBoletos().IsEmpty())
            boleto.CriarRetornoWebNaLista().SetCodRetorno("lista");
        return true;
    }
    bool NovoTokenAutenticacao(QString& t, DateDays& v) override
    {
        t = QStringLiteral("tok");
        v = Data(2030, 1, 1);
        return true;
    }
    std::optional<DARoRetornoBanco> RetornoBanco() const override { return retorno; }
};

class Envio : public Boleto {
protected:
    // Clears what an earlier test left in the static fields before the factory is registered.
    void SetUp() override
    {
        DispatcherTeste::enviados = 0;
        DispatcherTeste::retorno.reset();
        DispatcherTeste::falhar = false;
        RegistrarFabricaBoletoWS([](TDARoBoleto& b) { return std::make_unique<DispatcherTeste>(b); });
    }
    // An empty factory removes the layer again. WithoutWebServiceLayerSendingFails depends on this
    // when it runs in the same process.
    void TearDown() override { RegistrarFabricaBoletoWS({}); }
};

} // namespace

TEST_F(Envio, ListQueryWithoutTitles)
{
    EXPECT_EQ(Mensagem([&] { boleto.Enviar(); }), u"Lista de Boletos está vazia");
    // Without titles a send makes sense just for a query, so the same call passes once the
    // operation is tpConsulta.
    boleto.Configuracoes().WebService().SetOperacao(tpConsulta);
    boleto.CriarRetornoWebNaLista(); // emptied before the query
    boleto.CriarRetornoWebNaLista();
    EXPECT_TRUE(boleto.Enviar());
    // The refused call above did not reach the dispatcher, or the count would be 2.
    EXPECT_EQ(DispatcherTeste::enviados, 1);
    // The two replies created before the call are gone and the one added by the dispatcher
    // remains.
    ASSERT_EQ(boleto.ListaConsultaRetornoWeb().Count(), 1);
    EXPECT_EQ(boleto.ListaConsultaRetornoWeb()[0].CodRetorno(), u"lista");
}

TEST_F(Envio, FailuresAreReportedWithTheBankReply)
{
    Titulos({"A"});
    DispatcherTeste::falhar = true;
    EXPECT_EQ(Mensagem([&] { boleto.EnviarBoleto(); }), u"Erro: conexão recusada");
    // A bank reply with a blank text says nothing useful, so the message of the exception is still
    // reported, even with 500 in the reply.
    DispatcherTeste::retorno = DARoRetornoBanco{0, QStringLiteral("  "), 500};
    EXPECT_EQ(Mensagem([&] { boleto.Enviar(); }), u"Erro: conexão recusada");
    // With a text from the bank, its code and text replace the connection message.
    DispatcherTeste::retorno = DARoRetornoBanco{400, QStringLiteral("campo inválido"), 400};
    EXPECT_EQ(Mensagem([&] { boleto.Enviar(); }), u"Erro: 400\r\ncampo inválido\r\n");
}

TEST_F(Envio, Token)
{
    // The old value must be overwritten, since the token comes back through the parameter.
    QString token = QStringLiteral("velho");
    DateDays validade;
    EXPECT_TRUE(boleto.GerarTokenAutenticacao(token, validade));
    EXPECT_EQ(token, u"tok");
    EXPECT_EQ(validade, Data(2030, 1, 1));
}

TEST_F(Boleto, WithoutWebServiceLayerSendingFails)
{
    Titulos({"A"});
    EXPECT_EQ(Mensagem([&] { boleto.Enviar(); }), u"Erro: Método Enviar não implementado no DARoBoleto!");
    QString token = QStringLiteral("x");
    DateDays validade;
    // With no layer the call reports failure by its result and not by an exception. It also clears
    // the token, so an old value can't be mistaken for a new one.
    EXPECT_FALSE(boleto.GerarTokenAutenticacao(token, validade));
    EXPECT_EQ(token, QString());
}

// Fault mended: the base strategy writes no detail record, so a remittance
// of its titles is refused in both layouts and no file is written (it used
// to write the headers and trailers alone, with an empty line per title in
// CNAB 240).
TEST(BoletoBasePlana, WritesOnlyHeadersAndTrailers_CorrigidoRemessaSemDetalhesRecusada)
{
    QTemporaryDir tmp;
    TDARoBoleto boleto;
    boleto.SetDirArqRemessa(tmp.path());
    // All the mandatory data is filled in, so the refusal below comes from the layout and not from
    // the check on the cedente.
    TDARoCedente& c = boleto.Cedente();
    c.SetNome("Tovaldine");
    c.SetAgencia("1");
    c.SetAgenciaDigito("0");
    c.SetConta("2");
    c.SetContaDigito("3");
    boleto.CriarTituloNaLista();
    boleto.CriarTituloNaLista();

    try {
        boleto.GerarRemessa(1);
        ADD_FAILURE() << "remessa CNAB 400 sem detalhes gravada";
    } catch (const EDARoBoleto& e) {
        // The start of the message is compared because the name of the bank follows it; for CNAB
        // 240 below it is the end.
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8("CNAB 400 não implementado para o banco ")))
            << e.what();
    }
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files).isEmpty());

    boleto.SetLayoutRemessa(c240);
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    try {
        boleto.GerarRemessaStream(1, buf);
        ADD_FAILURE() << "remessa CNAB 240 sem detalhes gravada";
    } catch (const EDARoBoleto& e) {
        EXPECT_TRUE(e.message().endsWith(QString::fromUtf8("o leiaute não leva os dados dos títulos. Use o CNAB 400.")))
            << e.what();
    }
    // Not even the headers reach the stream, so the refusal comes before the first byte is
    // written.
    EXPECT_TRUE(buf.data().isEmpty());
}

// With no folder set, the name comes back as given, without a separator in front that would turn
// it into a path from the root.
TEST_F(Boleto, GivenNameWithoutFolderStaysRelative)
{
    Titulos({"A"});
    boleto.SetNomeArqRemessa("x.rem");
    Remessa(1);
    EXPECT_EQ(nome, u"x.rem");
}
