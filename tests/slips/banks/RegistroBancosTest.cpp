// The bank selector with every bank of this library registered: each
// collection type gives its strategy class and that class's constants, and a
// bank whose layout is not built yet refuses its files and barcode by name.
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoTitulo.h"
#include "support/BancoRegistradoTeste.h"

#include <QString>

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// Walks the collection types and compares the strategy that the selector creates for each with its
// row in the DadosBanco table. The class is identified by its run-time name, which tells a
// finished bank from a placeholder and from the plain base class. One TDARoBoleto serves a whole
// test, so SetTipoCobranca has to come before BancoClass is fetched, and anything added to the
// title list has to be removed before the next type. The last test swaps registrations and watches
// the same name change and return.
QString NomeDaClasse(const TDARoBancoClass& banco)
{
    int estado = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. Because the
    // argument is a reference to a polymorphic class, typeid gives the derived class, not
    // TDARoBancoClass.
    std::unique_ptr<char, void (*)(void*)> nome(abi::__cxa_demangle(typeid(banco).name(), nullptr, nullptr, &estado),
                                                std::free);
    // A status of zero means success; otherwise the pointer is null and the raw name is used. The
    // QString holds its own copy, so it outlives the buffer freed on return.
    return QString::fromLatin1(estado == 0 ? nome.get() : typeid(banco).name());
}

} // namespace

TEST(RegistroBancos, CadaTipoDaSuaClasseEConstantes)
{
    TDARoBoleto boleto;
    // The cast below relies on the enumeration running from zero without gaps, so a new type is
    // covered as soon as it is counted.
    for (std::size_t i = 0; i < QuantidadeValores<TDARoTipoCobranca>(); ++i) {
        const auto tipo = static_cast<TDARoTipoCobranca>(i);
        SCOPED_TRACE(NomeValor(tipo).toStdString());
        boleto.Banco().SetTipoCobranca(tipo);
        const TDARoBancoClass& banco = boleto.Banco().BancoClass();
        const DARoDadosBanco& d = DadosBanco(tipo);
        EXPECT_EQ(banco.Numero(), d.numero);
        EXPECT_EQ(banco.Digito(), d.digito);
        EXPECT_EQ(banco.Nome(), QString::fromUtf8(d.nome));
        EXPECT_EQ(banco.NumeroCorrespondente(), d.correspondente);

        const QString classe = NomeDaClasse(banco);
        // Three cases: a type with no layout must get exactly the base class, a placeholder must
        // carry the table's constants and refuse work, and a finished bank must have the class
        // named in its row.
        if (!d.temLeiaute) {
            EXPECT_EQ(classe, QStringLiteral("orlavo::TDARoBancoClass"));
        } else if (classe.contains(u"TDARoBancoSemLeiaute")) {
            // Not built yet: the constants its class will have, and a refusal.
            EXPECT_EQ(banco.TamanhoAgencia(), d.tamanhoAgencia);
            EXPECT_EQ(banco.TamanhoConta(), d.tamanhoConta);
            EXPECT_EQ(banco.TamanhoMaximoNossoNum(), d.tamanhoMaximoNossoNum);
            EXPECT_EQ(banco.TamanhoCarteira(), d.tamanhoCarteira);
            EXPECT_EQ(banco.TamanhoNumeroDocumento(), d.tamanhoNumeroDocumento);
            EXPECT_EQ(banco.CodigosMoraAceitos(), QString::fromUtf8(d.codigosMoraAceitos));
            EXPECT_EQ(banco.LayoutVersaoArquivo(), d.layoutVersaoArquivo);
            EXPECT_EQ(banco.LayoutVersaoLote(), d.layoutVersaoLote);
            QStringList linhas;
            // Caught by hand because the message matters: it must say that the layout is not
            // implemented and name the class awaited.
            try {
                boleto.Banco().GerarRegistroHeader400(1, linhas);
                ADD_FAILURE();
            } catch (const EDARoBoleto& e) {
                EXPECT_TRUE(e.message().contains(u"ainda não implementado")) << e.what();
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(d.classe))) << e.what();
            }
            EXPECT_THROW(boleto.Banco().GerarRegistroHeader240(1), EDARoBoleto);
            // Empty input is enough here, as the refusal must not depend on what the file holds.
            EXPECT_THROW(boleto.Banco().LerRetorno400({}), EDARoBoleto);
            EXPECT_THROW(boleto.Banco().LerRetorno240({}), EDARoBoleto);
            TDARoTitulo& t = boleto.CriarTituloNaLista();
            EXPECT_THROW(boleto.Banco().MontarCodigoBarras(t), EDARoBoleto);
            // The object is shared by all the types in the loop, so the title made for the barcode
            // is taken out again.
            boleto.ListadeBoletos().Clear();
        } else {
            EXPECT_EQ(classe, QStringLiteral("orlavo::") + QString::fromUtf8(d.classe));
        }
    }
}

TEST(RegistroBancos, UnicredComSuasClasses)
{
    TDARoBoleto boleto;
    // The class names are written out here, so a wrong name in the table cannot vouch for itself.
    const std::pair<TDARoTipoCobranca, const char*> casos[] = {
        {cobUnicredRS, "orlavo::TDARoBancoUnicredRS"},
        {cobUnicredES, "orlavo::TDARoBancoUnicredES"},
    };
    for (const auto& [tipo, classe] : casos) {
        boleto.Banco().SetTipoCobranca(tipo);
        const TDARoBancoClass& banco = boleto.Banco().BancoClass();
        const DARoDadosBanco& d = DadosBanco(tipo);
        EXPECT_EQ(NomeDaClasse(banco), QString::fromLatin1(classe));
        EXPECT_EQ(banco.TamanhoAgencia(), d.tamanhoAgencia);
        EXPECT_EQ(banco.TamanhoConta(), d.tamanhoConta);
        EXPECT_EQ(banco.TamanhoMaximoNossoNum(), d.tamanhoMaximoNossoNum);
        EXPECT_EQ(banco.TamanhoCarteira(), d.tamanhoCarteira);
        EXPECT_EQ(banco.CodigosMoraAceitos(), QString::fromUtf8(d.codigosMoraAceitos));
        EXPECT_EQ(banco.LayoutVersaoArquivo(), d.layoutVersaoArquivo);
        EXPECT_EQ(banco.LayoutVersaoLote(), d.layoutVersaoLote);
        EXPECT_EQ(banco.ModuloMultiplicadorFinal(), d.moduloMultiplicadorFinal);
        EXPECT_EQ(banco.CodParametroMovimento(), QString::fromUtf8(d.codParametroMovimento));
    }
}

// A strategy a test registers for its duration gives way, when its guard goes,
// to the one the banks library registered, nested guards included.
TEST(RegistroBancos, EstrategiaDeTesteDevolveARegistradaAntes)
{
    class Falsa : public TDARoBancoClass {
    public:
        explicit Falsa(TDARoBanco& b) : TDARoBancoClass(b) { fpNome = QStringLiteral("FALSA"); }
    };
    TDARoBoleto boleto;
    const auto nomeDaClasse = [&] {
        // Passing through cobNenhum makes choosing cobItau a real change of type on every call, so
        // the strategy reflects the registration now in force.
        boleto.Banco().SetTipoCobranca(cobNenhum);
        boleto.Banco().SetTipoCobranca(cobItau);
        return NomeDaClasse(boleto.Banco().BancoClass());
    };
    const QString real = nomeDaClasse();
    EXPECT_NE(real, QStringLiteral("orlavo::TDARoBancoClass"));
    {
        orlavo::test::BancoRegistradoTeste fora(cobItau, [](TDARoBanco& b) { return std::make_unique<Falsa>(b); });
        EXPECT_TRUE(nomeDaClasse().contains(u"Falsa")) << nomeDaClasse().toStdString();
        {
            // An empty factory stands for a bank registered without a class, and the selector
            // answers with the placeholder. When this guard goes, Falsa must be back, not the
            // library's class.
            orlavo::test::BancoRegistradoTeste dentro(cobItau, {});
            EXPECT_TRUE(nomeDaClasse().contains(u"TDARoBancoSemLeiaute")) << nomeDaClasse().toStdString();
        }
        EXPECT_TRUE(nomeDaClasse().contains(u"Falsa"));
    }
    EXPECT_EQ(nomeDaClasse(), real);
}
