/*
 * Gives the slip tests a small bank whose output is easy to predict. A scope object puts a
 * strategy factory in the registry and empties the entry on destruction; the ready-made fixture
 * uses it, selects the test bank and then fills in the assignor. The strategy answers with short
 * marker records, and both return readers share one routine that keeps the lines in a static list
 * for all instances.
 */
#pragma once
// Test strategies and helpers of the slip-model tests.
#include "platform/DateDays.h"
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orlavo::teste {

// Registers a strategy factory for the life of the object.
class BancoRegistrado {
public:
    BancoRegistrado(TDARoTipoCobranca tipo, FabricaBanco fabrica) : tipo_(tipo)
    {
        RegistrarBanco(tipo, std::move(fabrica));
    }
    // Registers an empty factory; one that stood under this type earlier is not put back, so two
    // objects for one type must not overlap.
    ~BancoRegistrado() { RegistrarBanco(tipo_, {}); }
    // A copy would empty the registry entry while the other object still relied on it.
    BancoRegistrado(const BancoRegistrado&) = delete;
    BancoRegistrado& operator=(const BancoRegistrado&) = delete;

private:
    TDARoTipoCobranca tipo_;
};

// A tiny bank: number 389, widths 4/8, nosso numero of 8 digits, carteira of
// 3, a fixed free field, and readable one-line records.
class BancoTeste : public TDARoBancoClass {
public:
    explicit BancoTeste(TDARoBanco& owner) : TDARoBancoClass(owner)
    {
        fpNumero = 389;
        fpDigito = 1;
        fpNome = QStringLiteral("Banco Mercantil");
        fpTamanhoAgencia = 4;
        fpTamanhoConta = 8;
        fpTamanhoMaximoNossoNum = 8;
        fpTamanhoCarteira = 3;
    }

    QString DefineCampoLivreCodigoBarras(TDARoTitulo&) override
    {
        return QStringLiteral("1234567890123456789012345");
    }
    QString CalcularNomeArquivoRemessa() override { return DARoBoleto().DirArqRemessa() + QStringLiteral("/banco.rem"); }
    void GerarRegistroHeader400(int numero, QStringList& remessa) override
    {
        remessa << QStringLiteral("H%1").arg(numero);
    }
    void GerarRegistroTransacao400(TDARoTitulo& titulo, QStringList& remessa) override
    {
        remessa << QStringLiteral("T") + titulo.Sacado().NomeSacado();
    }
    void GerarRegistroTrailler400(QStringList& remessa) override
    {
        // The trailer is not yet in the list when it is counted, hence the + 1: a header and two
        // titles give "94".
        remessa << QStringLiteral("9%1").arg(remessa.size() + 1);
    }
    QString GerarRegistroHeader240(int numero) override
    {
        return QStringLiteral("FH%1\r\nLH").arg(numero);
    }
    QString GerarRegistroTransacao240(TDARoTitulo& titulo) override
    {
        return QStringLiteral("P") + titulo.Sacado().NomeSacado() + QStringLiteral("\r\nQ");
    }
    QString GerarRegistroTrailler240(QStringList& remessa) override
    {
        // Counts list entries, not lines: a header and two titles give LT3 although they hold six
        // lines.
        return QStringLiteral("LT%1\r\nFT").arg(remessa.size());
    }
    void LerRetorno400(const TDARoLinhasRetorno& linhas) override { Ler(linhas); }
    void LerRetorno240(const TDARoLinhasRetorno& linhas) override { Ler(linhas); }
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia t) override
    {
        return t == toRetornoLiquidado ? QStringLiteral("Liquidado no banco teste") : QString();
    }
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia t) override
    {
        return t == toRetornoLiquidado ? QStringLiteral("06") : QString();
    }

    // Lines read by the last return, for the tests to inspect.
    static QStringList& Lidas()
    {
        // Outlives the strategy object, so the lines stay readable until the next return replaces
        // them.
        static QStringList l;
        return l;
    }

private:
    void Ler(const TDARoLinhasRetorno& linhas)
    {
        Lidas().clear();
        for (const QString& l : linhas)
            Lidas().append(l);
        // Skips the first and last lines as header and trailer; two lines or fewer create no
        // title.
        for (int i = 1; i + 1 < linhas.size(); ++i)
            DARoBoleto().CriarTituloNaLista().SetSeuNumero(linhas.at(i).left(10));
    }
};

inline std::unique_ptr<TDARoBancoClass> CriarBancoTeste(TDARoBanco& owner)
{
    return std::make_unique<BancoTeste>(owner);
}

// A component with the test bank under cobBancoMercantil and a complete assignor.
struct BoletoComBancoTeste {
    // Must stay declared before boleto: the factory is then registered before the component exists
    // and removed only after it is destroyed.
    BancoRegistrado registro{cobBancoMercantil, &CriarBancoTeste};
    TDARoBoleto boleto;

    BoletoComBancoTeste()
    {
        // The bank comes first because the account setter pads to the current bank's width: 5678
        // becomes 00005678.
        boleto.Banco().SetTipoCobranca(cobBancoMercantil);
        TDARoCedente& c = boleto.Cedente();
        c.SetNome(QStringLiteral("Tovaldine Alimentos"));
        c.SetAgencia(QStringLiteral("123"));
        c.SetAgenciaDigito(QStringLiteral("4"));
        c.SetConta(QStringLiteral("5678"));
        c.SetContaDigito(QStringLiteral("9"));
    }
};

inline DateDays Data(int a, int m, int d) { return DateDays::fromYmd(a, m, d); }

} // namespace orlavo::teste
