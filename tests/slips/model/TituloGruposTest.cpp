// The title's rarely used groups (second and third discounts, the lists, the
// invoice references, the PIX data, the web-service reply and the payer's
// guarantor) read as before whether they were written or not: a fresh title
// reads them empty, writing one changes that field alone, a second title
// never sees the first one's values, and a payer copies its guarantor.
#include "BoletoTeste.h"

#include "slips/model/DARoPropriedades.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

using Leitura = QMap<QString, QString>;

QString Texto(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return QString::number(v.value<Currency>().raw());
    if (v.metaType() == QMetaType::fromType<DateDays>())
        return QString::number(v.value<DateDays>().value());
    if (v.metaType() == QMetaType::fromType<QStringList>())
        return v.toStringList().join(u'|');
    return v.toString();
}

// Every property of the title, its payer and the guarantor, read through
// const references only.
Leitura Ler(const TDARoTitulo& t)
{
    Leitura r;
    for (const QString& n : PropriedadesTitulo())
        r[n] = Texto(LerPropriedade(t, n));
    for (const QString& n : PropriedadesSacado())
        r[QStringLiteral("Sacado.") + n] = Texto(LerPropriedade(t.Sacado(), n));
    for (const QString& n : PropriedadesSacadoAvalista())
        r[QStringLiteral("Avalista.") + n] = Texto(LerPropriedade(t.Sacado().SacadoAvalista(), n));
    const TDARoBoletoRetornoWS& web = t.RetornoWeb();
    r[QStringLiteral("Web.CodRetorno")] = web.CodRetorno();
    r[QStringLiteral("Web.NossoNumero")] = web.DadosRet().TituloRet().NossoNumero();
    r[QStringLiteral("Web.EMV")] = web.DadosRet().TituloRet().EMV();
    r[QStringLiteral("Web.Rejeicoes")] = QString::number(web.ListaRejeicao().Count());
    r[QStringLiteral("NFes")] = QString::number(t.ListaDadosNFe().Count());
    return r;
}

// The fields of `depois` that differ from `antes`.
QStringList Mudados(const Leitura& antes, const Leitura& depois)
{
    QStringList m;
    for (auto it = depois.cbegin(); it != depois.cend(); ++it)
        if (antes.value(it.key()) != it.value())
            m << it.key();
    return m;
}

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
    web.CriarRejeicaoLista();
}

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
    const Leitura novo = Ler(t);
    GravarRaros(t);
    const Leitura gravado = Ler(t);
    QStringList mudados = Mudados(novo, gravado);
    mudados.sort();
    EXPECT_EQ(mudados, kMudadosPorRaros);
    EXPECT_EQ(gravado[QStringLiteral("TipoDesconto2")], Texto(LerPropriedade(t, QStringLiteral("TipoDesconto2"))));
    EXPECT_EQ(t.ValorDesconto3(), Currency::fromCents(275));
    EXPECT_EQ(t.DataDesconto2(), Data(2025, 3, 1));
    EXPECT_EQ(t.Detalhamento(), (QStringList{QStringLiteral("Item 1"), QStringLiteral("Item 2")}));
    EXPECT_EQ(t.Sacado().Avalista(), u"AVALISTA LTDA");
    EXPECT_EQ(t.ListaDadosNFe()[0].NumNFe(), u"1234");
    // The PIX data is taken from the reply while none is stored.
    EXPECT_EQ(t.QrCode().emv(), u"000201PIX");

    // A title made afterwards reads every group empty, as the first did.
    const TDARoTitulo& outro = b.boleto.CriarTituloNaLista();
    EXPECT_EQ(Ler(outro), novo);
}

TEST(TituloGrupos, ValoresVaziosGravadosLemIgual)
{
    BoletoComBancoTeste b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    const Leitura novo = Ler(t);
    t.SetTipoDesconto2(tdNaoConcederDesconto);
    t.SetValorDesconto3(Currency());
    t.SetDataDesconto2(DateDays());
    t.SetMensagem({});
    t.Sacado().SetAvalista(QString());
    (void)t.RetornoWeb();
    EXPECT_EQ(Ler(t), novo);
    // A value set after an empty one still reads back.
    t.SetTipoDesconto2(tdValorFixoAteDataInformada);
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
    EXPECT_EQ(t.Sacado().SacadoAvalista().UF(), u"SP");

    // Assigning a payer without a guarantor clears it; one with it copies it.
    TDARoSacado semAvalista;
    copia = semAvalista;
    EXPECT_TRUE(copia.Avalista().isEmpty());
    EXPECT_TRUE(copia.SacadoAvalista().UF().isEmpty());
    copia = t.Sacado();
    EXPECT_EQ(copia.SacadoAvalista().UF(), u"SP");
    TDARoSacado movido = std::move(copia);
    EXPECT_EQ(movido.Avalista(), u"AVALISTA LTDA");
}

TEST(TituloGrupos, RespostaWebAtribuidaLeIgual)
{
    BoletoComBancoTeste b;
    TDARoTitulo& origem = b.boleto.CriarTituloNaLista();
    GravarRaros(origem);
    TDARoTitulo& destino = b.boleto.CriarTituloNaLista();
    destino.RetornoWeb().Assign(origem.RetornoWeb());
    const TDARoTitulo& lido = destino;
    EXPECT_EQ(lido.RetornoWeb().CodRetorno(), u"200");
    EXPECT_EQ(lido.RetornoWeb().DadosRet().TituloRet().EMV(), u"000201PIX");
    EXPECT_EQ(lido.RetornoWeb().ListaRejeicao().Count(), 1);
}
