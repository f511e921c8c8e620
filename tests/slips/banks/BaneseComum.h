#pragma once
// A slip component set up for Banese with the firm's assignor (agency 12,
// account 12345-6, agreement 123456) and the titles of the expected files.
#include "AsbaceComum.h"
#include "BancoTeste.h"
#include "slips/banks/DARoBancoBanese.h"

namespace orlavo::teste {

struct BoletoBanese : BoletoAsbace {
    explicit BoletoBanese(TDARoLayoutRemessa layout = c400) : BoletoAsbace(cobBanese, layout)
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("12"));
        c.SetConta(QStringLiteral("12345"));
        c.SetContaDigito(QStringLiteral("6"));
        c.SetConvenio(QStringLiteral("123456"));
    }

    TDARoBancoBanese& banese() { return dynamic_cast<TDARoBancoBanese&>(boleto.Banco().BancoClass()); }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor,
                        const QString& carteira = QStringLiteral("1"))
    {
        TDARoTitulo& t = tituloBase(QString(), documento, vencimento, valor);
        t.SetCarteira(carteira);
        t.SetNossoNumero(nossoNumero);
        return t;
    }
};

// Interest, a fine and a message; a person with a guarantor, a discount, a
// rebate and a protest thirty days after the due date (a write-off in the
// CNAB 400 file, which alone carries other commands).
inline void TitulosBanese(BoletoBanese& b)
{
    TDARoTitulo& a = b.titulo("123", "PED0001", Dia(2025, 3, 10), "150,00");
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetDataMoraJuros(Dia(2025, 3, 11));
    a.SetPercentualMulta(Reais("2"));
    a.SetDataMulta(Dia(2025, 3, 11));
    a.Mensagem() = QStringList{QStringLiteral("PAGAVEL ATE O VENCIMENTO")};

    TDARoTitulo& p = b.titulo("124", "PED0002", Dia(2025, 3, 20), "50,55", QStringLiteral("12"));
    p.SetEspecieDoc(QStringLiteral("dmi"));
    p.SetValorDesconto(Reais("1"));
    p.SetDataDesconto(Dia(2025, 3, 15));
    p.SetValorAbatimento(Reais("0,50"));
    p.SetDataProtesto(Dia(2025, 4, 19));
    if (b.boleto.LayoutRemessa() != c240)
        p.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    TDARoSacado& s = p.Sacado();
    s.SetPessoa(pFisica);
    s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
    s.SetNomeSacado(QString::fromUtf8("JOÃO DA SILVA"));
    s.SetLogradouro(QStringLiteral("AV PAULISTA"));
    s.SetNumero(QStringLiteral("1000"));
    s.SetBairro(QStringLiteral("BELA VISTA"));
    s.SetCEP(QStringLiteral("01310-100"));
    s.SacadoAvalista().SetPessoa(pFisica);
    s.SacadoAvalista().SetCNPJCPF(QStringLiteral("111.444.777-35"));
    s.SacadoAvalista().SetNomeAvalista(QStringLiteral("ANA AVALISTA"));
}

} // namespace orlavo::teste
