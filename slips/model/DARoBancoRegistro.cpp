#include "slips/model/DARoBancoRegistro.h"

#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoExcecao.h"

#include <array>
#include <map>
#include <mutex>
#include <utility>

namespace orlavo {

namespace {

// Constants of every collection type's strategy class, by ordinal.
constexpr std::array<DARoDadosBanco, DARoEnum<TDARoTipoCobranca>::quantidade> kDadosBancos{{
    /*  0 cobNenhum */ {.classe = "TDARoBancoClass", .numero = 0, .digito = 0, .nome = "Não definido", .correspondente = 0, .temLeiaute = false},
    /*  1 cobBancoDoBrasil */ {.classe = "TDARoBancoBrasil", .numero = 1, .digito = 9, .nome = "Banco do Brasil", .correspondente = 0},
    /*  2 cobSantander */ {.classe = "TDARoBancoSantander", .numero = 33, .digito = 7, .nome = "BANCO SANTANDER", .correspondente = 0},
    /*  3 cobCaixaEconomica */ {.classe = "TDARoCaixaEconomica", .numero = 104, .digito = 0, .nome = "Caixa Economica Federal", .correspondente = 0},
    /*  4 cobCaixaSicob */ {.classe = "TDARoCaixaEconomicaSICOB", .numero = 104, .digito = 0, .nome = "Caixa Economica Federal", .correspondente = 0, .tamanhoAgencia = 5, .tamanhoConta = 8, .tamanhoMaximoNossoNum = 0},
    /*  5 cobBradesco */ {.classe = "TDARoBancoBradesco", .numero = 237, .digito = 2, .nome = "BRADESCO", .correspondente = 0},
    /*  6 cobItau */ {.classe = "TDARoBancoItau", .numero = 341, .digito = 7, .nome = "BANCO ITAU SA", .correspondente = 0},
    /*  7 cobBancoMercantil */ {.classe = "TDARoBancoMercantil", .numero = 389, .digito = 1, .nome = "Banco Mercantil", .correspondente = 0},
    /*  8 cobSicred */ {.classe = "TDARoBancoSicredi", .numero = 748, .digito = 10, .nome = "Sicredi", .correspondente = 0},
    /*  9 cobBancoob */ {.classe = "TDARoBancoSicoob", .numero = 756, .digito = 0, .nome = "SICOOB", .correspondente = 0},
    /* 10 cobBanrisul */ {.classe = "TDARoBanrisul", .numero = 41, .digito = 8, .nome = "Banrisul", .correspondente = 0},
    /* 11 cobBanestes */ {.classe = "TDARoBancoBanestes", .numero = 21, .digito = 3, .nome = "Banestes", .correspondente = 0},
    /* 12 cobHSBC */ {.classe = "TDARoBancoHSBC", .numero = 399, .digito = 9, .nome = "HSBC", .correspondente = 0, .tamanhoAgencia = 4, .tamanhoConta = 5, .tamanhoMaximoNossoNum = 13, .tamanhoCarteira = 3},
    /* 13 cobBancoDoNordeste */ {.classe = "TDARoBancoNordeste", .numero = 4, .digito = 3, .nome = "Banco do Nordeste", .correspondente = 0, .tamanhoAgencia = 4, .tamanhoConta = 7, .tamanhoMaximoNossoNum = 7, .tamanhoCarteira = 2},
    /* 14 cobBRB */ {.classe = "TDARoBancoBRB", .numero = 70, .digito = 1, .nome = "BRB", .correspondente = 0, .tamanhoAgencia = 3, .tamanhoConta = 6, .tamanhoMaximoNossoNum = 12, .tamanhoCarteira = 3, .layoutVersaoArquivo = 75},
    /* 15 cobBicBanco */ {.classe = "TDARoBancoBic", .numero = 237, .digito = 2, .nome = "Bradesco", .correspondente = 0},
    /* 16 cobBradescoSICOOB */ {.classe = "TDARoBancoBradescoSICOOB", .numero = 237, .digito = 2, .nome = "Bradesco", .correspondente = 756},
    /* 17 cobBancoSafra */ {.classe = "TDARoBancoSafra", .numero = 422, .digito = 7, .nome = "Banco Safra", .correspondente = 0, .tamanhoAgencia = 5, .tamanhoConta = 8, .tamanhoMaximoNossoNum = 9, .tamanhoCarteira = 1, .layoutVersaoArquivo = 87, .layoutVersaoLote = 45},
    /* 18 cobSafraBradesco */ {.classe = "TDARoBancoSafraBradesco", .numero = 237, .digito = 2, .nome = "Banco Safra", .correspondente = 422},
    /* 19 cobBancoCECRED */ {.classe = "TDARoBancoAilos", .numero = 85, .digito = 0, .nome = "AILOS", .correspondente = 0, .tamanhoAgencia = 4, .tamanhoConta = 8, .tamanhoMaximoNossoNum = 17, .tamanhoCarteira = 2, .layoutVersaoArquivo = 87, .layoutVersaoLote = 45},
    /* 20 cobBancoDaAmazonia */ {.classe = "TDARoBancoAmazonia", .numero = 3, .digito = 5, .nome = "Banco da Amazônia", .correspondente = 0},
    /* 21 cobBancoDoBrasilSICOOB */ {.classe = "TDARoBancoBrasilSICOOB", .numero = 1, .digito = 9, .nome = "Banco do Brasil", .correspondente = 756},
    /* 22 cobUniprime */ {.classe = "TDARoBancoUniprime", .numero = 99, .digito = 10, .nome = "Uniprime", .correspondente = 0, .tamanhoAgencia = 4, .tamanhoConta = 7, .tamanhoMaximoNossoNum = 11, .tamanhoCarteira = 2},
    /* 23 cobUnicredRS */ {.classe = "TDARoBancoUnicredRS", .numero = 91, .digito = 4, .nome = "UNICRED", .correspondente = 0, .tamanhoAgencia = 4, .tamanhoConta = 7, .tamanhoMaximoNossoNum = 10, .tamanhoCarteira = 3, .moduloMultiplicadorInicial = 0, .moduloMultiplicadorFinal = 7, .codParametroMovimento = "113"},
    /* 24 cobBanese */ {.classe = "TDARoBancoBanese", .numero = 47, .digito = 7, .nome = "Banese", .correspondente = 0, .tamanhoAgencia = 2, .tamanhoConta = 9, .tamanhoMaximoNossoNum = 9, .tamanhoCarteira = 2},
    /* 25 cobCrediSIS */ {.classe = "TDARoBancoCredisis", .numero = 97, .digito = 3, .nome = "CrediSIS", .correspondente = 0, .tamanhoAgencia = 4, .tamanhoConta = 12, .tamanhoMaximoNossoNum = 6, .tamanhoCarteira = 2, .codigosMoraAceitos = "123"},
    /* 26 cobUnicredES */ {.classe = "TDARoBancoUnicredES", .numero = 136, .digito = 8, .nome = "UNICRED DO BRASIL", .correspondente = 0, .tamanhoAgencia = 4, .tamanhoConta = 10, .tamanhoMaximoNossoNum = 10, .tamanhoCarteira = 2, .codigosMoraAceitos = "125", .layoutVersaoArquivo = 85, .layoutVersaoLote = 44, .moduloMultiplicadorFinal = 9, .codParametroMovimento = "000"},
    /* 27 cobBancoCresolSCRS */ {.classe = "TDARoBancoCresolSCRS", .numero = 237, .digito = 2, .nome = "Bradesco", .correspondente = 133},
    /* 28 cobCitiBank */ {.classe = "TDARoBancoCitiBank", .numero = 745, .digito = 5, .nome = "CITIBANK", .correspondente = 0, .tamanhoAgencia = 5, .tamanhoConta = 12, .tamanhoMaximoNossoNum = 11, .tamanhoCarteira = 3},
    /* 29 cobBancoABCBrasil */ {.classe = "TDARoBancoABCBrasil", .numero = 246, .digito = 2, .nome = "ABC Brasil", .correspondente = 0, .tamanhoAgencia = 4, .tamanhoConta = 8, .tamanhoMaximoNossoNum = 10, .tamanhoCarteira = 3},
    /* 30 cobDaycoval */ {.classe = "TDARoBancoDaycoval", .numero = 707, .digito = 2, .nome = "Banco Daycoval", .correspondente = 0, .tamanhoAgencia = 4, .tamanhoConta = 7, .tamanhoMaximoNossoNum = 10, .tamanhoCarteira = 3, .tamanhoNumeroDocumento = 10},
    /* 31 cobUniprimeNortePR */ {.classe = "TDARoBancoSisprime", .numero = 84, .digito = 1, .nome = "SISPRIME", .correspondente = 0, .tamanhoAgencia = 4, .tamanhoConta = 7, .tamanhoMaximoNossoNum = 11, .tamanhoCarteira = 2},
    /* 32 cobBancoPine */ {.classe = "TDARoBancoPine", .numero = 643, .digito = 2, .nome = "Pine", .correspondente = 0, .tamanhoAgencia = 4, .tamanhoConta = 6, .tamanhoMaximoNossoNum = 10, .tamanhoCarteira = 3},
    /* 33 cobBancoPineBradesco */ {.classe = "TDARoBancoPineBradesco", .numero = 237, .digito = 2, .nome = "Bradesco", .correspondente = 643},
    /* 34 cobUnicredSC */ {.classe = "TDARoBancoUnicredSC", .numero = 237, .digito = 2, .nome = "BRADESCO", .correspondente = 0},
    /* 35 cobBancoAlfa */ {.classe = "TDARoBancoAlfa", .numero = 25, .digito = 2, .nome = "BANCO ALFA S.A.", .correspondente = 0},
    /* 36 cobBancoDoBrasilAPI */ {.classe = "TDARoBancoBrasil", .numero = 1, .digito = 9, .nome = "Banco do Brasil", .correspondente = 0},
    /* 37 cobBancoDoBrasilWS */ {.classe = "TDARoBancoBrasil", .numero = 1, .digito = 9, .nome = "Banco do Brasil", .correspondente = 0},
    /* 38 cobBancoCresol */ {.classe = "TDARoBancoCresol", .numero = 133, .digito = 3, .nome = "Cresol", .correspondente = 0},
    /* 39 cobMoneyPlus */ {.classe = "TDARoBancoBradescoMoneyPlus", .numero = 274, .digito = 7, .nome = "MONEYPLUS", .correspondente = 0},
    /* 40 cobBancoC6 */ {.classe = "TDARoBancoC6", .numero = 336, .digito = 0, .nome = "C6BANK", .correspondente = 0},
    /* 41 cobBancoRendimento */ {.classe = "TDARoBancoRendimento", .numero = 633, .digito = 2, .nome = "RENDIMENTO", .correspondente = 0},
    /* 42 cobBancoInter */ {.classe = "TDARoBancoInter", .numero = 77, .digito = 9, .nome = "INTER", .correspondente = 0},
    /* 43 cobBancoSofisaSantander */ {.classe = "TDARoBancoSofisaSantander", .numero = 33, .digito = 7, .nome = "Banco Sofisa", .correspondente = 637},
    /* 44 cobBS2 */ {.classe = "TDARoBancoBS2", .numero = 218, .digito = 6, .nome = "Banco Bs2", .correspondente = 0},
    /* 45 cobPenseBankAPI */ {.classe = "TDARoBancoPenseBank", .numero = 1, .digito = 9, .nome = "Pense Bank", .correspondente = 0},
    /* 46 cobBTGPactual */ {.classe = "TDARoBancoBTGPactual", .numero = 208, .digito = 1, .nome = "BTG Pactual", .correspondente = 0},
    /* 47 cobBancoOriginal */ {.classe = "TDARoBancoOriginal", .numero = 212, .digito = 7, .nome = "ORIGINAL", .correspondente = 0},
    /* 48 cobBancoVotorantim */ {.classe = "TDARoBancoVotorantim", .numero = 655, .digito = 6, .nome = "Banco Votorantim", .correspondente = 0},
    /* 49 cobBancoPefisa */ {.classe = "TDARoBancoPefisa", .numero = 174, .digito = 0, .nome = "PEFISA", .correspondente = 0},
    /* 50 cobBancoFibra */ {.classe = "TDARoBancoFibra", .numero = 224, .digito = 0, .nome = "FIBRA", .correspondente = 0},
    /* 51 cobBancoSofisaItau */ {.classe = "TDARoBancoSofisaItau", .numero = 341, .digito = 7, .nome = "BANCO SOFISA SA", .correspondente = 637},
    /* 52 cobBancoIndustrialBrasil */ {.classe = "TDARoBancoIndustrialBrasil", .numero = 604, .digito = 1, .nome = "BCO INDUSTRIAL", .correspondente = 0},
    /* 53 cobBancoAthenaBradesco */ {.classe = "TDARoBancoAthenaBradesco", .numero = 237, .digito = 2, .nome = "BRADESCO", .correspondente = 0},
    /* 54 cobBancoQITechSCD */ {.classe = "TDARoBancoQITechSCD", .numero = 329, .digito = 2, .nome = "QI SCD", .correspondente = 0},
    /* 55 cobBancoUY3 */ {.classe = "TDARoBancoUY3", .numero = 457, .digito = 2, .nome = "UY3", .correspondente = 0},
    /* 56 cobBancoBocomBBM */ {.classe = "TDARoBancoBocomBBM", .numero = 237, .digito = 2, .nome = "BRADESCO", .correspondente = 107},
    /* 57 cobBancoSicoob */ {.classe = "TDARoBancoSicoob", .numero = 756, .digito = 0, .nome = "SICOOB", .correspondente = 0},
    /* 58 cobBancoSisprime */ {.classe = "TDARoBancoSisprime", .numero = 84, .digito = 1, .nome = "SISPRIME", .correspondente = 0, .tamanhoAgencia = 4, .tamanhoConta = 7, .tamanhoMaximoNossoNum = 11, .tamanhoCarteira = 2},
    /* 59 cobBancoAilos */ {.classe = "TDARoBancoAilos", .numero = 85, .digito = 0, .nome = "AILOS", .correspondente = 0, .tamanhoAgencia = 4, .tamanhoConta = 8, .tamanhoMaximoNossoNum = 17, .tamanhoCarteira = 2, .layoutVersaoArquivo = 87, .layoutVersaoLote = 45},
    /* 60 cobBancoCora */ {.classe = "TDARoBancoCora", .numero = 403, .digito = 9, .nome = "CORA", .correspondente = 0},
    /* 61 cobBancoSulcredi */ {.classe = "TDARoBancoSulcredi", .numero = 322, .digito = 0, .nome = "SULCREDI", .correspondente = 0},
    /* 62 cobBancoCredisan */ {.classe = "TDARoBancoCredisan", .numero = 89, .digito = 2, .nome = "CREDISANCED", .correspondente = 0},
    /* 63 cobBancoSofisa */ {.classe = "TDARoBancoSofisa", .numero = 637, .digito = 9, .nome = "Banco Sofisa", .correspondente = 0},
    /* 64 cobBancoVortx */ {.classe = "TDARoBancoVortx", .numero = 310, .digito = 7, .nome = "VORTX", .correspondente = 0},
    /* 65 cobBancoAsaas */ {.classe = "TDARoBancoAsaas", .numero = 461, .digito = 8, .nome = "ASAAS", .correspondente = 0},
    /* 66 cobBancoMultiplicaBradesco */ {.classe = "TDARoBancoMultiplicaBradesco", .numero = 237, .digito = 2, .nome = "BRADESCO", .correspondente = 0},
    /* 67 cobBancoPetraBradesco */ {.classe = "TDARoBancoPetraBradesco", .numero = 237, .digito = 2, .nome = "BRADESCO", .correspondente = 0},
    /* 68 cobBancoSisprimeAPI */ {.classe = "TDARoBancoClass", .numero = 0, .digito = 0, .nome = "Não definido", .correspondente = 0, .temLeiaute = false},
}};

std::mutex& Trava()
{
    static std::mutex m;
    return m;
}

// Whether a collection type with no factory of its own gets its stand-in.
bool& SemLeiauteRegistrados()
{
    static bool registrados = false;
    return registrados;
}

std::map<TDARoTipoCobranca, FabricaBanco>& Fabricas()
{
    static std::map<TDARoTipoCobranca, FabricaBanco> f;
    return f;
}

// The strategy of a collection type whose bank class is not built yet: it
// carries that bank's constants, so numbers, names, widths and the return
// file's bank check are right, and it refuses to make a barcode, write a
// remittance or read a return instead of producing an empty or wrong one.
class TDARoBancoSemLeiaute final : public TDARoBancoClass {
public:
    TDARoBancoSemLeiaute(TDARoBanco& owner, const DARoDadosBanco& d) : TDARoBancoClass(owner), fClasse(d.classe)
    {
        fpNumero = d.numero;
        fpDigito = d.digito;
        fpNome = QString::fromUtf8(d.nome);
        fpNumeroCorrespondente = d.correspondente;
        fpTamanhoAgencia = d.tamanhoAgencia;
        fpTamanhoConta = d.tamanhoConta;
        fpTamanhoMaximoNossoNum = d.tamanhoMaximoNossoNum;
        fpTamanhoCarteira = d.tamanhoCarteira;
        fpTamanhoNumeroDocumento = d.tamanhoNumeroDocumento;
        fpCodigosMoraAceitos = QString::fromUtf8(d.codigosMoraAceitos);
        fpLayoutVersaoArquivo = d.layoutVersaoArquivo;
        fpLayoutVersaoLote = d.layoutVersaoLote;
        fpModuloMultiplicadorInicial = d.moduloMultiplicadorInicial;
        fpModuloMultiplicadorFinal = d.moduloMultiplicadorFinal;
        fpCodParametroMovimento = QString::fromUtf8(d.codParametroMovimento);
    }

    QString DefineCampoLivreCodigoBarras(TDARoTitulo&) override { Recusar("código de barras"); }
    void GerarRegistroHeader400(int, QStringList&) override { Recusar("remessa CNAB400"); }
    QString GerarRegistroHeader240(int) override { Recusar("remessa CNAB240"); }
    void LerRetorno400(const TDARoLinhasRetorno&) override { Recusar("retorno CNAB400"); }
    void LerRetorno240(const TDARoLinhasRetorno&) override { Recusar("retorno CNAB240"); }

private:
    [[noreturn]] void Recusar(const char* oque) const
    {
        throw EDARoBoleto(QStringLiteral("Leiaute de %1 não disponível para o banco %2 (%3): ainda não implementado.")
                              .arg(QLatin1StringView(oque), fpNome, QLatin1StringView(fClasse)));
    }

    const char* fClasse;
};

} // namespace

FabricaBanco RegistrarBanco(TDARoTipoCobranca tipo, FabricaBanco fabrica)
{
    std::lock_guard lock(Trava());
    FabricaBanco anterior;
    if (const auto it = Fabricas().find(tipo); it != Fabricas().end()) {
        anterior = std::move(it->second);
        Fabricas().erase(it);
    }
    if (fabrica) Fabricas()[tipo] = std::move(fabrica);
    return anterior;
}

bool RegistrarBancosSemLeiaute(bool registrar)
{
    std::lock_guard lock(Trava());
    return std::exchange(SemLeiauteRegistrados(), registrar);
}

const DARoDadosBanco& DadosBanco(TDARoTipoCobranca tipo)
{
    const auto i = static_cast<std::size_t>(tipo);
    return kDadosBancos.at(i < kDadosBancos.size() ? i : 0);
}

std::unique_ptr<TDARoBancoClass> CriarBancoClass(TDARoTipoCobranca tipo, TDARoBanco& owner)
{
    FabricaBanco fabrica;
    bool semLeiaute = false;
    {
        std::lock_guard lock(Trava());
        const auto it = Fabricas().find(tipo);
        if (it != Fabricas().end())
            fabrica = it->second;
        semLeiaute = SemLeiauteRegistrados();
    }
    if (fabrica)
        return fabrica(owner);
    const DARoDadosBanco& d = DadosBanco(tipo);
    if (!d.temLeiaute)
        return std::make_unique<TDARoBancoClass>(owner);
    // A program that never registered the banks would otherwise select a bank
    // that only refuses later, far from the missing registration.
    if (!semLeiaute)
        throw EDARoBoleto(QStringLiteral("Nenhum banco registrado para o tipo de cobrança %1.").arg(NomeValor(tipo)));
    return std::make_unique<TDARoBancoSemLeiaute>(owner, d);
}

} // namespace orlavo
