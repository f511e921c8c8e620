// The title's rarely used groups (the texts and terms only remittances,
// printing and web services set, the lists, the invoice references, the PIX
// data, the web-service reply, and the payer's address and guarantor) read as
// before whether they were written or not: a fresh title reads them as
// before, writing one changes that field alone, writing a default allocates
// nothing, a second title never sees the first one's values, and a payer
// copies its guarantor.
#include "BoletoTeste.h"
#include "LeituraTitulo.h"

#include "slips/model/DARoPropriedades.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QMap>

#include <vector>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

using Leitura = LeituraTitulo;

// Taking the title as const keeps the snapshot to the reading accessors, so a non-const overload
// such as RetornoWeb() is not picked by accident.
Leitura Ler(const TDARoTitulo& t) { return LerTitulo(t); }

// The fields of `depois` that differ from `antes`.
QStringList Mudados(const Leitura& antes, const Leitura& depois)
{
    // Walks the keys of the later snapshot only: a key found just in the earlier one is not
    // reported, and one that is new counts as changed unless its text is empty.
    QStringList m;
    for (auto it = depois.cbegin(); it != depois.cend(); ++it)
        if (antes.value(it.key()) != it.value())
            m << it.key();
    return m;
}

// Every value here differs from what a new title reads, so each write shows up as a changed key. A
// write added or removed here needs the same change in kMudadosPorRaros.
void GravarRaros(TDARoTitulo& t)
{
    t.SetTipoDesconto2(tdValorFixoAteDataInformada);
    t.SetTipoDesconto3(tdPercentualAteDataInformada);
    t.SetDataDesconto2(Data(2025, 3, 1));
    t.SetDataDesconto3(Data(2025, 3, 5));
    t.SetValorDesconto2(Currency::fromCents(150));
    t.SetValorDesconto3(Currency::fromCents(275));
    t.Mensagem() << QStringLiteral("Pagar até o vencimento");
    t.SetInformativo({QStringLiteral("Informativo")});
    t.Detalhamento() << QStringLiteral("Item 1") << QStringLiteral("Item 2");
    t.MotivoRejeicaoComando() << QStringLiteral("14");
    t.DescricaoMotivoRejeicaoComando() << QStringLiteral("Nosso número inválido");
    t.Sacado().SacadoAvalista().SetNomeAvalista(QStringLiteral("AVALISTA LTDA"));
    t.Sacado().SacadoAvalista().SetCNPJCPF(QStringLiteral("11444777000161"));
    t.Sacado().SacadoAvalista().SetPessoa(pJuridica);
    TDARoDadosNFe& nfe = t.CriarNFeNaLista();
    nfe.SetNumNFe(QStringLiteral("1234"));
    TDARoBoletoRetornoWS& web = t.RetornoWeb();
    web.SetCodRetorno(QStringLiteral("200"));
    web.DadosRet().TituloRet().SetEMV(QStringLiteral("000201PIX"));
    // The rejection is left blank on purpose: its presence in the list is enough to change
    // Web.Rejeicoes.
    web.CriarRejeicaoLista();
}

// Kept in sorted order, since the test sorts the keys it finds and compares the lists element by
// element. Sacado.Avalista belongs here although only SacadoAvalista() is written, because both
// read the same guarantor name.
const QStringList kMudadosPorRaros = {
    QStringLiteral("Avalista.CNPJCPF"),  QStringLiteral("Avalista.NomeAvalista"),
    QStringLiteral("Avalista.Pessoa"),   QStringLiteral("DataDesconto2"),
    QStringLiteral("DataDesconto3"),     QStringLiteral("DescricaoMotivoRejeicaoComando"),
    QStringLiteral("Detalhamento"),      QStringLiteral("Informativo"),
    QStringLiteral("Mensagem"),          QStringLiteral("MotivoRejeicaoComando"),
    QStringLiteral("NFes"),              QStringLiteral("Sacado.Avalista"),
    QStringLiteral("TipoDesconto2"),     QStringLiteral("TipoDesconto3"),
    QStringLiteral("ValorDesconto2"),    QStringLiteral("ValorDesconto3"),
    QStringLiteral("Web.CodRetorno"),    QStringLiteral("Web.EMV"),
    QStringLiteral("Web.Rejeicoes"),
};

} // namespace

TEST(TituloGrupos, TituloNovoLeGruposVazios)
{
    BoletoComBancoTeste b;
    // The const reference selects the reading overloads, so the checks look at a title that nobody
    // asked for writable access to.
    const TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    EXPECT_EQ(t.TipoDesconto2(), tdNaoConcederDesconto);
    EXPECT_EQ(t.TipoDesconto3(), tdNaoConcederDesconto);
    EXPECT_TRUE(t.DataDesconto2().isNull());
    EXPECT_TRUE(t.DataDesconto3().isNull());
    EXPECT_EQ(t.ValorDesconto2(), Currency());
    EXPECT_EQ(t.ValorDesconto3(), Currency());
    EXPECT_TRUE(t.Mensagem().isEmpty());
    EXPECT_TRUE(t.MotivoRejeicaoComando().isEmpty());
    EXPECT_TRUE(t.ListaDadosNFe().IsEmpty());
    EXPECT_TRUE(t.RetornoWeb().CodRetorno().isEmpty());
    EXPECT_TRUE(t.Sacado().Avalista().isEmpty());
    EXPECT_EQ(t.Sacado().SacadoAvalista().Pessoa(), pFisica);
}

TEST(TituloGrupos, GravarGruposMudaSoEssesCamposEOutroTituloNaoVe)
{
    BoletoComBancoTeste b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    // This snapshot serves twice: as the base for the difference, and as what a title created
    // after the writes must still read.
    const Leitura novo = Ler(t);
    GravarRaros(t);
    const Leitura gravado = Ler(t);
    QStringList mudados = Mudados(novo, gravado);
    mudados.sort();
    EXPECT_EQ(mudados, kMudadosPorRaros);
    // The same field is read by two routes, through the snapshot and by property name, and both
    // must give one text.
    EXPECT_EQ(gravado[QStringLiteral("TipoDesconto2")], TextoDaPropriedade(LerPropriedade(t, QStringLiteral("TipoDesconto2"))));
    EXPECT_EQ(t.ValorDesconto3(), Currency::fromCents(275));
    EXPECT_EQ(t.DataDesconto2(), Data(2025, 3, 1));
    EXPECT_EQ(t.Detalhamento(), (QStringList{QStringLiteral("Item 1"), QStringLiteral("Item 2")}));
    EXPECT_EQ(t.Sacado().Avalista(), u"AVALISTA LTDA");
    EXPECT_EQ(t.ListaDadosNFe()[0].NumNFe(), u"1234");
    // The PIX data is taken from the reply while none is stored.
    EXPECT_EQ(t.QrCode().emv(), u"000201PIX");

    // A title made afterwards reads every group empty, as the first did.
    const TDARoTitulo& outro = b.boleto.CriarTituloNaLista();
    // This fails if any write to the first title landed in storage that the titles share.
    EXPECT_EQ(Ler(outro), novo);
}

TEST(TituloGrupos, ValoresVaziosGravadosLemIgual)
{
    BoletoComBancoTeste b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    const Leitura novo = Ler(t);
    // These writes give fields the values they already read, and the bare RetornoWeb() call asks
    // for writable access without storing anything; none of it may change a key of the snapshot.
    t.SetTipoDesconto2(tdNaoConcederDesconto);
    t.SetValorDesconto3(Currency());
    t.SetDataDesconto2(DateDays());
    t.SetMensagem({});
    t.Sacado().SetAvalista(QString());
    (void)t.RetornoWeb();
    EXPECT_EQ(Ler(t), novo);
    // A value set after an empty one still reads back.
    t.SetTipoDesconto2(tdValorFixoAteDataInformada);
    // The field now holds a real value, so writing the default cannot be skipped as a write that
    // changes nothing: it has to replace tdValorFixoAteDataInformada.
    t.SetTipoDesconto2(tdNaoConcederDesconto);
    EXPECT_EQ(t.TipoDesconto2(), tdNaoConcederDesconto);
}

TEST(TituloGrupos, PagadorCopiaEAtribuiOAvalista)
{
    BoletoComBancoTeste b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    t.Sacado().SetNomeSacado(QStringLiteral("MERCADO BOA VISTA"));
    t.Sacado().SacadoAvalista().SetNomeAvalista(QStringLiteral("AVALISTA LTDA"));
    t.Sacado().SacadoAvalista().SetUF(QStringLiteral("SP"));

    TDARoSacado copia = t.Sacado();
    EXPECT_EQ(copia.NomeSacado(), u"MERCADO BOA VISTA");
    EXPECT_EQ(copia.Avalista(), u"AVALISTA LTDA");
    EXPECT_EQ(copia.SacadoAvalista().UF(), u"SP");
    // The copy holds its own guarantor.
    copia.SacadoAvalista().SetUF(QStringLiteral("RJ"));
    // If the copy shared its guarantor with the title, the RJ written above would show here.
    EXPECT_EQ(t.Sacado().SacadoAvalista().UF(), u"SP");

    // Assigning a payer without a guarantor clears it; one with it copies it.
    TDARoSacado semAvalista;
    // The copy still holds AVALISTA LTDA and RJ at this point; an assignment that acted only when
    // the source has a guarantor would leave them in place.
    copia = semAvalista;
    EXPECT_TRUE(copia.Avalista().isEmpty());
    EXPECT_TRUE(copia.SacadoAvalista().UF().isEmpty());
    // The opposite case: the destination has no guarantor now, so the assignment must bring one
    // in, not just overwrite fields.
    copia = t.Sacado();
    EXPECT_EQ(copia.SacadoAvalista().UF(), u"SP");
    // Only the new object is read after the move, so nothing depends on what is left in the
    // source.
    TDARoSacado movido = std::move(copia);
    EXPECT_EQ(movido.Avalista(), u"AVALISTA LTDA");
}

TEST(TituloGrupos, RespostaWebAtribuidaLeIgual)
{
    BoletoComBancoTeste b;
    TDARoTitulo& origem = b.boleto.CriarTituloNaLista();
    GravarRaros(origem);
    TDARoTitulo& destino = b.boleto.CriarTituloNaLista();
    // The destination has no reply yet, so the writable accessor has to provide one for Assign to
    // fill.
    destino.RetornoWeb().Assign(origem.RetornoWeb());
    // Reading through const shows that the reply was stored in the title, as this overload is the
    // one a plain reader gets.
    const TDARoTitulo& lido = destino;
    EXPECT_EQ(lido.RetornoWeb().CodRetorno(), u"200");
    EXPECT_EQ(lido.RetornoWeb().DadosRet().TituloRet().EMV(), u"000201PIX");
    // GravarRaros creates one rejection and the destination started with none, so appending leaves
    // exactly 1.
    EXPECT_EQ(lido.RetornoWeb().ListaRejeicao().Count(), 1);
}

// ---- The texts, the remittance terms and the payer's address ----------------

namespace {

// Tells which object receives the property, the title or its payer; Chave and Definir both branch
// on it.
enum class Dono { Titulo, Sacado };

// A field held in one of the groups: the text it reads on a new title, a
// value to write and the text that value reads back.
struct CampoRaro {
    Dono dono;
    const char* nome;
    // For dates this is the text of the day number, so an unset date is written here as 0 and not
    // as an empty text.
    const char* padrao;
    // The type held matters as well as the value: the test that writes defaults looks at it to
    // decide between an empty date, a null text and the default's own text.
    QVariant valor;
    // Differs from the written text where the property converts it: 2,00 is stored as 2 x 10000
    // and reads 20000.
    QString lido;
};

// Gives a date the form it has in a snapshot, the integer value of DateDays, so the table can
// state dates by year, month and day.
QString DiaTexto(int ano, int mes, int dia) { return QString::number(DateDays::fromYmd(ano, mes, dia).value()); }

// A new row needs a value that reads differently from its default and changes no key but its own.
// The protest and negativation rows meet this on titles that were given no due date; once there is
// one, the days and the date are tied to each other.
const std::vector<CampoRaro>& CamposRaros()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // for every loop over it.
    static const std::vector<CampoRaro> c = {
        {Dono::Titulo, "Instrucao1", "", QStringLiteral("09"), QStringLiteral("09")},
        {Dono::Titulo, "Instrucao2", "", QStringLiteral("18"), QStringLiteral("18")},
        {Dono::Titulo, "Instrucao3", "", QStringLiteral("23"), QStringLiteral("23")},
        {Dono::Titulo, "Instrucao4", "", QStringLiteral("44"), QStringLiteral("44")},
        {Dono::Titulo, "Instrucao5", "", QStringLiteral("51"), QStringLiteral("51")},
        {Dono::Titulo, "EspecieMod", "", QStringLiteral("R$"), QStringLiteral("R$")},
        {Dono::Titulo, "ArquivoLogoEmp", "", QStringLiteral("/srv/logo.png"), QStringLiteral("/srv/logo.png")},
        {Dono::Titulo, "Competencia", "", QStringLiteral("03/2025"), QStringLiteral("03/2025")},
        {Dono::Titulo, "OrgaoNegativador", "", QStringLiteral("SERASA"), QStringLiteral("SERASA")},
        {Dono::Titulo, "TextoLivre", "", QStringLiteral("Obrigado"), QStringLiteral("Obrigado")},
        {Dono::Titulo, "Referencia", "", QStringLiteral("REF-7"), QStringLiteral("REF-7")},
        {Dono::Titulo, "Versao", "", QStringLiteral("2"), QStringLiteral("2")},
        {Dono::Titulo, "UsoBanco", "", QStringLiteral("ABC"), QStringLiteral("ABC")},
        {Dono::Titulo, "NossoNumeroCorrespondente", "", QStringLiteral("0000123"), QStringLiteral("0000123")},
        {Dono::Titulo, "HoraBaixa", "", QStringLiteral("14:05"), QStringLiteral("14:05")},
        {Dono::Titulo, "CodigoMora", "", QStringLiteral("1"), QStringLiteral("1")},
        {Dono::Titulo, "CodigoGeracao", "2", QStringLiteral("7"), QStringLiteral("7")},
        {Dono::Titulo, "DataRegistro", "0", QDate(2025, 3, 1), DiaTexto(2025, 3, 1)},
        {Dono::Titulo, "DataAbatimento", "0", QDate(2025, 3, 2), DiaTexto(2025, 3, 2)},
        {Dono::Titulo, "DataDesconto", "0", QDate(2025, 3, 3), DiaTexto(2025, 3, 3)},
        {Dono::Titulo, "DataMoraJuros", "0", QDate(2025, 3, 4), DiaTexto(2025, 3, 4)},
        {Dono::Titulo, "DataMulta", "0", QDate(2025, 3, 5), DiaTexto(2025, 3, 5)},
        {Dono::Titulo, "DataLimitePagto", "0", QDate(2025, 3, 6), DiaTexto(2025, 3, 6)},
        {Dono::Titulo, "DataProtesto", "0", QDate(2025, 4, 2), DiaTexto(2025, 4, 2)},
        {Dono::Titulo, "DiasDeProtesto", "0", 5, QStringLiteral("5")},
        {Dono::Titulo, "TipoDiasProtesto", "diCorridos", QStringLiteral("diUteis"), QStringLiteral("diUteis")},
        {Dono::Titulo, "DataNegativacao", "0", QDate(2025, 4, 1), DiaTexto(2025, 4, 1)},
        {Dono::Titulo, "DiasDeNegativacao", "0", 12, QStringLiteral("12")},
        {Dono::Titulo, "TipoDiasNegativacao", "diCorridos", QStringLiteral("diUteis"), QStringLiteral("diUteis")},
        // Currency reads as its raw count of ten-thousandths.
        {Dono::Titulo, "PercentualMulta", "0", QStringLiteral("2,00"), QStringLiteral("20000")},
        {Dono::Titulo, "ValorDescontoAntDia", "0", QStringLiteral("0,35"), QStringLiteral("3500")},
        {Dono::Titulo, "ValorMinPagamento", "0", QStringLiteral("10,00"), QStringLiteral("100000")},
        {Dono::Titulo, "ValorMaxPagamento", "0", QStringLiteral("99,90"), QStringLiteral("999000")},
        {Dono::Titulo, "PercentualMinPagamento", "0", QStringLiteral("5,50"), QStringLiteral("55000")},
        {Dono::Titulo, "PercentualMaxPagamento", "0", QStringLiteral("80,00"), QStringLiteral("800000")},
        {Dono::Titulo, "QtdePagamentoParcial", "0", 3, QStringLiteral("3")},
        {Dono::Titulo, "QtdeParcelas", "0", 4, QStringLiteral("4")},
        {Dono::Titulo, "MultaValorFixo", "false", true, QStringLiteral("true")},
        {Dono::Titulo, "Verso", "false", true, QStringLiteral("true")},
        {Dono::Titulo, "TipoPagamento", "tpNao_Aceita_Valor_Divergente", QStringLiteral("tpAceita_Qualquer_Valor"),
         QStringLiteral("tpAceita_Qualquer_Valor")},
        {Dono::Titulo, "TipoImpressao", "tipNormal", QStringLiteral("tipCarne"), QStringLiteral("tipCarne")},
        {Dono::Titulo, "CodigoNegativacao", "cnNaoProtestar", QStringLiteral("cnNegativar"),
         QStringLiteral("cnNegativar")},
        {Dono::Sacado, "Logradouro", "", QStringLiteral("RUA DAS FLORES"), QStringLiteral("RUA DAS FLORES")},
        {Dono::Sacado, "Numero", "", QStringLiteral("120"), QStringLiteral("120")},
        {Dono::Sacado, "Complemento", "", QStringLiteral("SALA 2"), QStringLiteral("SALA 2")},
        {Dono::Sacado, "Bairro", "", QStringLiteral("CENTRO"), QStringLiteral("CENTRO")},
        {Dono::Sacado, "Cidade", "", QStringLiteral("SAO PAULO"), QStringLiteral("SAO PAULO")},
        {Dono::Sacado, "UF", "", QStringLiteral("SP"), QStringLiteral("SP")},
        {Dono::Sacado, "CEP", "", QStringLiteral("01001-000"), QStringLiteral("01001-000")},
        {Dono::Sacado, "Email", "", QStringLiteral("fin@cliente.com.br"), QStringLiteral("fin@cliente.com.br")},
        {Dono::Sacado, "Fone", "", QStringLiteral("1133334444"), QStringLiteral("1133334444")},
        {Dono::Sacado, "Mensagem", "", QStringLiteral("Entregar na portaria"), QStringLiteral("Entregar na portaria")},
    };
    return c;
}

// Gives the snapshot key of a row. The prefix is needed because title and payer share names: the
// payer's Mensagem is Sacado.Mensagem, while plain Mensagem is the title's own.
QString Chave(const CampoRaro& c)
{
    const QString nome = QLatin1StringView(c.nome);
    return c.dono == Dono::Sacado ? QStringLiteral("Sacado.") + nome : nome;
}

// Writes by property name, which leaves the conversion to the property: the text diUteis sets an
// enumeration, 0,35 a Currency and a QDate a day number.
void Definir(TDARoTitulo& t, const CampoRaro& c, const QVariant& valor)
{
    if (c.dono == Dono::Sacado)
        DefinirPropriedade(t.Sacado(), QLatin1StringView(c.nome), valor);
    else
        DefinirPropriedade(t, QLatin1StringView(c.nome), valor);
}

// A group no write reached is the shared empty one: its fields sit at the
// same address in every title that has none.
struct GruposVazios {
    // True while the title still uses the shared empty group, so {false, true} means the
    // remittance group was allocated and the address group was not.
    bool remessa;
    bool endereco;
    // Comparing both flags at once makes each expectation also check the group that should have
    // stayed untouched.
    bool operator==(const GruposVazios&) const = default;
};

// Compares addresses, not texts, which works because the accessors return references to the stored
// fields. One field stands for its whole group: Instrucao1 for the remittance texts and terms,
// Logradouro for the payer's address. The second title must be a different one that took no write
// to either group, or the flags tell nothing.
GruposVazios Vazios(const TDARoTitulo& t, const TDARoTitulo& novo)
{
    return {&t.Instrucao1() == &novo.Instrucao1(), &t.Sacado().Logradouro() == &novo.Sacado().Logradouro()};
}

} // namespace

TEST(TituloGrupos, CampoRaroLePadraoAntesEValorDepoisSoEle)
{
    BoletoComBancoTeste b;
    // Takes no write in this test, so it can serve as the address to compare with and as the
    // witness that nothing leaks between titles. It is used while the loop adds more titles, so
    // the list must not move those it already holds.
    const TDARoTitulo& referencia = b.boleto.CriarTituloNaLista();
    for (const CampoRaro& c : CamposRaros()) {
        SCOPED_TRACE(c.nome);
        // A new title for each row keeps earlier writes out of the difference.
        TDARoTitulo& t = b.boleto.CriarTituloNaLista();
        const Leitura antes = Ler(t);
        EXPECT_EQ(antes.value(Chave(c)), QLatin1StringView(c.padrao));
        // Checked after the snapshot, so it also shows that reading all those fields allocated
        // nothing.
        EXPECT_EQ(Vazios(t, referencia), (GruposVazios{true, true}));
        Definir(t, c, c.valor);
        const Leitura depois = Ler(t);
        EXPECT_EQ(depois.value(Chave(c)), c.lido);
        // The exact one-key list catches both a write that was lost and one that changed a
        // neighbouring field.
        EXPECT_EQ(Mudados(antes, depois), QStringList{Chave(c)});
        // The title that took no write still reads the default.
        EXPECT_EQ(Ler(referencia), antes);
    }
}

TEST(TituloGrupos, CampoRaroGravadoComPadraoNaoAlocaGrupo)
{
    BoletoComBancoTeste b;
    const TDARoTitulo& referencia = b.boleto.CriarTituloNaLista();
    // One title takes all the defaults in turn, so the two checks after the loop cover every row
    // written.
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    const Leitura novo = Ler(t);
    for (const CampoRaro& c : CamposRaros()) {
        SCOPED_TRACE(c.nome);
        // An empty interest code is refused by the bank's check.
        if (QByteArrayView(c.nome) == "CodigoMora")
            continue;
        // The default's text can be written as it stands for numbers, enumerations, flags and
        // amounts, such as 0, diCorridos or false; the branches below replace it for dates and
        // empty texts.
        QVariant padrao = QString::fromLatin1(c.padrao);
        // A date's default text 0 is a day number, not a date, so an empty DateDays is written
        // instead. An empty text becomes a null QString, because fromLatin1 on an empty literal
        // gives one that is empty but not null, and such a text counts as a real write.
        if (c.valor.metaType() == QMetaType::fromType<QDate>())
            padrao = QVariant::fromValue(DateDays());
        else if (c.valor.metaType() == QMetaType::fromType<QString>() && *c.padrao == 0)
            padrao = QString();
        Definir(t, c, padrao);
    }
    EXPECT_EQ(Ler(t), novo);
    // Equal readings are not enough, as an allocated group full of defaults would read the same;
    // the addresses prove that none was made.
    EXPECT_EQ(Vazios(t, referencia), (GruposVazios{true, true}));
}

TEST(TituloGrupos, CadaGrupoAlocadoSoPeloSeuCampo)
{
    BoletoComBancoTeste b;
    const TDARoTitulo& referencia = b.boleto.CriarTituloNaLista();
    TDARoTitulo& texto = b.boleto.CriarTituloNaLista();
    texto.SetTextoLivre(QStringLiteral("Obrigado"));
    EXPECT_EQ(Vazios(texto, referencia), (GruposVazios{false, true}));
    TDARoTitulo& prazo = b.boleto.CriarTituloNaLista();
    // A remittance term lives in the same group as the free text above, so it turns the same flag.
    prazo.SetDiasDeProtesto(10);
    EXPECT_EQ(Vazios(prazo, referencia), (GruposVazios{false, true}));
    TDARoTitulo& endereco = b.boleto.CriarTituloNaLista();
    endereco.Sacado().SetCEP(QStringLiteral("01001-000"));
    EXPECT_EQ(Vazios(endereco, referencia), (GruposVazios{true, false}));
    TDARoTitulo& avalista = b.boleto.CriarTituloNaLista();
    // The guarantor is held in the payer's address group, so naming one allocates that group
    // although no address field is written.
    avalista.Sacado().SetAvalista(QStringLiteral("AVALISTA LTDA"));
    EXPECT_EQ(Vazios(avalista, referencia), (GruposVazios{true, false}));
    // The street now has storage of its own but still reads null, as on a payer without the group.
    EXPECT_TRUE(avalista.Sacado().Logradouro().isNull());
}

TEST(TituloGrupos, TextoVazioGravadoNaoLeNulo)
{
    BoletoComBancoTeste b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    EXPECT_TRUE(t.Instrucao1().isNull());
    EXPECT_TRUE(t.Sacado().Bairro().isNull());
    // Qt separates a null text from an empty one, and isEmpty() is true for both. A setter that
    // used isEmpty() to recognise the default would drop this write, and the field would go on
    // reading null.
    t.SetInstrucao1(QStringLiteral(""));
    t.Sacado().SetBairro(QStringLiteral(""));
    EXPECT_FALSE(t.Instrucao1().isNull());
    EXPECT_FALSE(t.Sacado().Bairro().isNull());
    EXPECT_TRUE(t.Instrucao1().isEmpty());
}

TEST(TituloGrupos, ProtestoENegativacaoGravadosSeguemOVencimento)
{
    BoletoComBancoTeste b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    // The days are given before any due date exists, so the dates can only be worked out when
    // SetVencimento runs: 10 March plus 5 days is the 15th, plus 10 days the 20th.
    t.SetDiasDeProtesto(5);
    t.SetDiasDeNegativacao(10);
    t.SetVencimento(Data(2025, 3, 10));
    EXPECT_EQ(t.DataProtesto(), Data(2025, 3, 15));
    EXPECT_EQ(t.DataNegativacao(), Data(2025, 3, 20));
    // The dates are now set: a later due date counts the days again.
    t.SetVencimento(Data(2025, 3, 12));
    // The dates hold and the days give way: from the 12th to the 15th are 3 days, and to the 20th
    // 8.
    EXPECT_EQ(t.DataProtesto(), Data(2025, 3, 15));
    EXPECT_EQ(t.DiasDeProtesto(), 3);
    EXPECT_EQ(t.DataNegativacao(), Data(2025, 3, 20));
    EXPECT_EQ(t.DiasDeNegativacao(), 8);
    // Without either a due date leaves both empty and the group unwritten.
    TDARoTitulo& outro = b.boleto.CriarTituloNaLista();
    outro.SetVencimento(Data(2025, 3, 10));
    // Zero days must not be taken as a protest on the due date itself, which would store 10 March
    // here.
    EXPECT_TRUE(outro.DataProtesto().isNull());
    EXPECT_EQ(outro.DiasDeProtesto(), 0);
    EXPECT_TRUE(outro.DataNegativacao().isNull());
    EXPECT_EQ(outro.DiasDeNegativacao(), 0);
    // DataMulta is in the remittance group, so an equal address in a title created on the spot
    // shows that the due date did not allocate it.
    EXPECT_EQ(&outro.DataMulta(), &b.boleto.CriarTituloNaLista().DataMulta());
}
