#pragma once
// A slip component set up for Caixa SICOB with the firm's assignor and its
// usual payer.
#include "AsbaceComum.h"
#include "BancoTeste.h"
#include "UnicredComum.h"
#include "slips/banks/DARoBancoCaixaSicob.h"

namespace orlavo::teste {

struct BoletoCaixaSicob : BoletoAsbace {
    explicit BoletoCaixaSicob(TDARoLayoutRemessa layout = c400) : BoletoAsbace(cobCaixaSicob, layout)
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("1234"));
        c.SetConta(QStringLiteral("12345678"));
        c.SetContaDigito(QStringLiteral("9"));
        c.SetCodigoCedente(QStringLiteral("87012345678"));
        c.SetConvenio(QStringLiteral("123456"));
    }

    TDARoCaixaEconomicaSICOB& sicob() { return dynamic_cast<TDARoCaixaEconomicaSICOB&>(boleto.Banco().BancoClass()); }

    // The wallet is set before the our-number, whose width depends on it.
    TDARoTitulo& titulo(const QString& carteira, const QString& nossoNumero, const QString& documento,
                        DateDays vencimento, const char* valor)
    {
        TDARoTitulo& t = tituloBase(QString(), documento, vencimento, valor);
        t.SetCarteira(carteira);
        t.SetNossoNumero(nossoNumero);
        return t;
    }

    // A person with a complement, a guarantor, a rebate; a protest or a
    // write-off set by each test.
    TDARoTitulo& tituloPessoa()
    {
        TDARoTitulo& t = titulo(QStringLiteral("CS"), QStringLiteral("1235"), QStringLiteral("PED0002"), Dia(2025, 3, 20), "50,55");
        t.SetEspecieDoc(QStringLiteral("NP"));
        t.SetAceite(atSim);
        t.SetValorDesconto(Reais("1"));
        t.SetValorAbatimento(Reais("0,50"));
        t.OcorrenciaOriginal().SetTipo(toRemessaAlterarVencimento);
        TDARoSacado& s = t.Sacado();
        s.SetPessoa(pFisica);
        s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
        s.SetNomeSacado(QString::fromUtf8("JOÃO DA SILVA"));
        s.SetLogradouro(QStringLiteral("AV PAULISTA"));
        s.SetNumero(QStringLiteral("1000"));
        s.SetComplemento(QStringLiteral("SALA 2"));
        s.SetBairro(QStringLiteral("BELA VISTA"));
        s.SetCEP(QStringLiteral("01310-100"));
        s.SacadoAvalista().SetCNPJCPF(QStringLiteral("111.444.777-35"));
        s.SacadoAvalista().SetNomeAvalista(QStringLiteral("ANA AVALISTA"));
        return t;
    }
};

} // namespace orlavo::teste
