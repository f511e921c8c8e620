/*
 * Prepares a component for a remittance in two steps: NovoBoleto returns one without titles for
 * the chosen layout, and PreencherTitulos appends titles whose number, document and amount follow
 * from their index. Nothing is kept between calls, so equal arguments give equal data.
 * ItauArquivos.h defines both functions with the same signatures in the same namespace, so a
 * source file can include only one of the two headers.
 */
#pragma once
// The Itaú component and titles the bank-file benchmarks share: the firm's
// assignor and `quantos` titles of one payer, a quarter of them with a fine
// and an e-mail.
#include "slips/banks/DARoBancoItau.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoTitulo.h"

#include <memory>

namespace orlavo::bench {

// Ownership passes to the caller, who still has to choose the folder before writing to a file:
// only the file name is set here.
inline std::unique_ptr<TDARoBoleto> NovoBoleto(TDARoLayoutRemessa layout)
{
    auto boleto = std::make_unique<TDARoBoleto>();
    boleto->Banco().SetTipoCobranca(cobItau);
    boleto->SetLayoutRemessa(layout);
    TDARoCedente& c = boleto->Cedente();
    c.SetNome(QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("0057"));
    c.SetConta(QStringLiteral("12345"));
    c.SetContaDigito(QStringLiteral("7"));
    boleto->SetNomeArqRemessa(QStringLiteral("bench.rem"));
    return boleto;
}

inline void PreencherTitulos(TDARoBoleto& boleto, int quantos)
{
    const DateDays vencimento = DateDays::fromYmd(2025, 3, 10);
    for (int i = 0; i < quantos; ++i) {
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(QStringLiteral("109"));
        // The index makes each title of one call distinct: i = 12 gives 10000012, PED0000012 and
        // 100.12.
        t.SetNossoNumero(QString::number(10000000 + i));
        t.SetNumeroDocumento(QStringLiteral("PED%1").arg(i, 7, 10, QLatin1Char('0')));
        t.SetSeuNumero(t.NumeroDocumento());
        t.SetVencimento(vencimento);
        t.SetDataDocumento(DateDays::fromYmd(2025, 2, 28));
        t.SetValorDocumento(Currency::fromCents(10000 + i));
        t.SetValorMoraJuros(Currency::fromCents(15));
        t.SetDataMoraJuros(vencimento.addDays(1));
        // Runs for i = 0, 4, 8 and so on, so 10 titles include 3 with these values.
        if (i % 4 == 0) {
            t.SetPercentualMulta(Currency(2));
            t.Sacado().SetEmail(QStringLiteral("financeiro@cliente.com.br"));
        }
        TDARoSacado& s = t.Sacado();
        s.SetPessoa(pJuridica);
        s.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
        s.SetNomeSacado(QStringLiteral("MERCADO BOA VISTA LTDA"));
        s.SetLogradouro(QStringLiteral("RUA DAS FLORES"));
        s.SetNumero(QStringLiteral("120"));
        s.SetBairro(QStringLiteral("CENTRO"));
        s.SetCidade(QStringLiteral("SAO PAULO"));
        s.SetUF(QStringLiteral("SP"));
        s.SetCEP(QStringLiteral("01001-000"));
    }
}

} // namespace orlavo::bench
