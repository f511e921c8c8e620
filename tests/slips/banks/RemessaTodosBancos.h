/*
 * Pairs a case name with a type-erased writer, so a caller can run any listed bank and layout
 * through one signature. Escrever holds the shared sequence of creating the component, filling it,
 * starting the clock and writing; Simples and ComCarteira adapt it to test components whose titulo
 * takes no carteira or takes it first. A writer keeps no component between calls, so runs do not
 * add to each other. The caller supplies the device and the count, which should stay within the
 * titulos of the case.
 */
#pragma once
// Every bank's remittance of many titles, for the suite and the linearity
// benchmark: a case makes a slip component of its bank, gives it `n` titles
// and writes its remittance.
#include "ABCBrasilComum.h"
#include "AilosComum.h"
#include "AmazoniaComum.h"
#include "BRBComum.h"
#include "BaneseComum.h"
#include "BanestesComum.h"
#include "BanrisulComum.h"
#include "BradescoComum.h"
#include "CaixaComum.h"
#include "CaixaSicobComum.h"
#include "CitiBankComum.h"
#include "CredisisComum.h"
#include "DaycovalComum.h"
#include "HSBCComum.h"
#include "MercantilComum.h"
#include "NordesteComum.h"
#include "PineComum.h"
#include "SafraComum.h"
#include "SantanderComum.h"
#include "SicoobComum.h"
#include "SicrediComum.h"
#include "UnicredComum.h"
#include "UniprimeComum.h"


#include <QIODevice>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace orlavo::teste {

// Three detail records a title make 90000 records here, which five digits can still number; four a
// title would make 120000, which they cannot.
inline constexpr int kTitulosRemessa = 30000;

// Writes the remittance of `n` titles to `saida`; returns the seconds spent
// writing it (the titles are made before the clock starts).
using EscreverRemessa = std::function<double(int n, QIODevice& saida)>;

// B has to be named by the caller, as nothing in the arguments lets it be deduced. `novo` must
// return a unique_ptr<B> and `titulo` must accept (B&, int).
template <class B, class Novo, class Titulo> EscreverRemessa Escrever(Novo novo, Titulo titulo)
{
    // Both callables are captured by copy because the writer outlives this call; captured by
    // reference they would dangle as soon as Escrever returned.
    return [=](int n, QIODevice& saida) {
        // A new component for each call keeps the titles of an earlier run out of this file and
        // out of its timing.
        std::unique_ptr<B> b = novo();
        for (int i = 0; i < n; ++i)
            titulo(*b, i);
        // The steady clock never goes back, so a change of the system time during a long run
        // cannot distort the result.
        const auto inicio = std::chrono::steady_clock::now();
        b->boleto.GerarRemessaStream(1, saida);
        // A duration<double> with no ratio counts in seconds, so the clock's ticks come out as a
        // fraction, such as 0.25 for 250 ms.
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    };
}

// The index is not padded, so the text grows with it: 0 gives "PED0" and 29999 gives "PED29999".
inline QString Documento(int i) { return QStringLiteral("PED%1").arg(i); }

// A bank whose test component takes (nossoNumero, documento, vencimento, valor).
template <class B> EscreverRemessa Simples(TDARoLayoutRemessa layout, const char* nossoNumero)
{
    // `nossoNumero` is captured as a bare pointer, so it must outlive the writer, as a string
    // literal does. All titles of a run share it and differ only in their document number.
    return Escrever<B>([=] { return std::make_unique<B>(layout); },
                    [=](B& b, int i) { b.titulo(nossoNumero, Documento(i), Dia(2025, 3, 10), "150,00"); });
}

// A bank whose test component takes the carteira first.
template <class B> EscreverRemessa ComCarteira(std::function<std::unique_ptr<B>()> novo, const char* carteira, const char* nossoNumero)
{
    // The factory comes from the caller because these components do not share one constructor:
    // Brasil, for one, takes a text before the layout.
    return Escrever<B>(novo, [=](B& b, int i) {
        b.titulo(carteira, nossoNumero, Documento(i), Dia(2025, 3, 10), "150,00");
    });
}

// `nome` does more than label a case: it becomes the GoogleTest parameter name, so it must be
// unique and alphanumeric, and the reference test also takes the fixture's file name and the
// positions of the date fields from it, including the "240" ending.
struct CasoRemessa {
    const char* nome;
    EscreverRemessa escrever;
    // A batch numbers its records in five digits: a bank writing four or more
    // per title holds fewer titles in one remittance.
    int titulos = kTitulosRemessa;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoRemessa; without it a failure would print the raw bytes of the struct.
inline void PrintTo(const CasoRemessa& c, std::ostream* os) { *os << c.nome; }

inline EscreverRemessa Itau(TDARoLayoutRemessa layout) { return Simples<BoletoItau>(layout, "12345678"); }

// Itaú 240 first, then every other bank and layout, in name order.
inline std::vector<CasoRemessa> CasosRemessa()
{
    using teste_amazonia::BoletoAmazonia;
    using teste_bb::BoletoBrasil;
    using teste_bradesco::BoletoBradesco;
    using teste_caixa::BoletoCaixa;
    using teste_mercantil::BoletoMercantil;
    using teste_sicoob::BoletoSicoob;
    // The cases with 24000 titles stay within five digits even at four records each: 24000 x 4 =
    // 96000.
    return {
        {"Itau240", Itau(c240)},
        {"ABCBrasil400", Simples<BoletoABCBrasil>(c400, "123")},
        {"ABCBrasil240", Simples<BoletoABCBrasil>(c240, "123"), 24000},
        {"Ailos400", Simples<BoletoAilos>(c400, "1")},
        {"Ailos240", Simples<BoletoAilos>(c240, "1")},
        {"Amazonia240", ComCarteira<BoletoAmazonia>([] { return std::make_unique<BoletoAmazonia>(); }, "002", "123")},
        {"BRB400", Simples<BoletoBRB>(c400, "123")},
        {"Banese400", Simples<BoletoBanese>(c400, "123456789")},
        {"Banestes400", Simples<BoletoBanestes>(c400, "123")},
        {"Banestes240", Escrever<BoletoBanestes>([] { return std::make_unique<BoletoBanestes>(c240); },
                                              [](BoletoBanestes& b, int i) {
                                                  // The carteira is set on the title that titulo hands
                                                  // back, a step Simples has no place for, so this
                                                  // case calls Escrever directly.
                                                  b.titulo("123", Documento(i), Dia(2025, 3, 10), "100,00")
                                                      .SetCarteira(QStringLiteral("03"));
                                              }),
         24000},
        {"Banrisul400", Simples<BoletoBanrisul>(c400, "123")},
        {"Banrisul240", Simples<BoletoBanrisul>(c240, "123")},
        {"Bradesco400", Simples<BoletoBradesco>(c400, "2")},
        {"Bradesco240", Simples<BoletoBradesco>(c240, "2")},
        {"Brasil400", ComCarteira<BoletoBrasil>([] { return std::make_unique<BoletoBrasil>(QStringLiteral("1234567")); }, "17", "1")},
        {"Brasil240", ComCarteira<BoletoBrasil>([] { return std::make_unique<BoletoBrasil>(QStringLiteral("1234567"), c240); }, "17", "1")},
        {"Caixa400", Simples<BoletoCaixa>(c400, "987654321")},
        {"Caixa240", Simples<BoletoCaixa>(c240, "987654321")},
        {"CaixaSicob400", ComCarteira<BoletoCaixaSicob>([] { return std::make_unique<BoletoCaixaSicob>(); }, "SR", "1234")},
        {"CitiBank400", Simples<BoletoCitiBank>(c400, "00000001234")},
        {"Credisis400", Simples<BoletoCredisis>(c400, "89")},
        {"Daycoval400", ComCarteira<BoletoDaycoval>([] { return std::make_unique<BoletoDaycoval>(); }, "121", "567")},
        {"HSBC400", ComCarteira<BoletoHSBC>([] { return std::make_unique<BoletoHSBC>(); }, "CSB", "123")},
        {"Mercantil400", Simples<BoletoMercantil>(c400, "4567")},
        {"Nordeste400", Simples<BoletoNordeste>(c400, "1234")},
        {"Pine400", Simples<BoletoPine>(c400, "123")},
        {"Safra400", Simples<BoletoSafra>(c400, "1234")},
        {"Santander400", Simples<BoletoSantander>(c400, "1234")},
        {"Santander240", Simples<BoletoSantander>(c240, "1234")},
        {"Sicoob400", Simples<BoletoSicoob>(c400, "1")},
        {"Sicoob240", Simples<BoletoSicoob>(c240, "1"), 24000},
        {"Sicredi400", Simples<BoletoSicredi>(c400, "123")},
        {"Sicredi240", Simples<BoletoSicredi>(c240, "123")},
        {"UnicredES400", Simples<BoletoUnicredES>(c400, "1")},
        {"UnicredES240", Simples<BoletoUnicredES>(c240, "1")},
        {"UnicredRS400", Simples<BoletoUnicredRS>(c400, "1234")},
        {"UnicredRS240", Simples<BoletoUnicredRS>(c240, "1234")},
        {"Uniprime400", Simples<BoletoUniprime>(c400, "0")},
    };
}

} // namespace orlavo::teste
