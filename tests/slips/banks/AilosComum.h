#pragma once
// A slip component set up for Ailos with the firm's assignor (agency 0101-5,
// account 12345-6, agreement 123456) and the titles of the expected files.
#include "AsbaceComum.h"
#include "BancoTeste.h"
#include "slips/banks/DARoBancoAilos.h"

namespace orlavo::teste {

struct BoletoAilos : BoletoAsbace {
    explicit BoletoAilos(TDARoLayoutRemessa layout = c400, TDARoTipoCobranca tipo = cobBancoAilos)
        : BoletoAsbace(tipo, layout)
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("0101"));
        c.SetAgenciaDigito(QStringLiteral("5"));
        c.SetConta(QStringLiteral("12345"));
        c.SetContaDigito(QStringLiteral("6"));
        c.SetConvenio(QStringLiteral("123456"));
        c.SetModalidade(QStringLiteral("1"));
    }

    TDARoBancoAilos& ailos() { return dynamic_cast<TDARoBancoAilos&>(boleto.Banco().BancoClass()); }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor,
                        const QString& carteira = QStringLiteral("1"))
    {
        TDARoTitulo& t = tituloBase(QString(), documento, vencimento, valor);
        t.SetCarteira(carteira);
        t.SetNossoNumero(nossoNumero);
        return t;
    }
};

// The titles of the expected files: interest per day, a percentage fine and
// a two-line message; a person with a protest five days after the due date,
// a discount and a rebate; a write-off of a discounted promissory note with a
// fixed fine amount.
inline void TitulosAilos(BoletoAilos& b)
{
    TDARoTitulo& a = b.titulo("42", "PED0001", Dia(2025, 3, 10), "150,00");
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetCodigoMoraJuros(cjValorDia);
    a.SetDataMoraJuros(Dia(2025, 3, 11));
    a.SetPercentualMulta(Reais("2"));
    a.Mensagem() = QStringList{QStringLiteral("  PAGAVEL ATE O VENCIMENTO "), QStringLiteral(" EM QUALQUER BANCO ")};

    TDARoTitulo& p = b.titulo("43", "PED0002", Dia(2025, 3, 20), "50,55");
    p.SetValorDesconto(Reais("1"));
    p.SetDataDesconto(Dia(2025, 3, 15));
    p.SetCodigoDesconto(cdValorFixo);
    p.SetValorAbatimento(Reais("0,50"));
    p.SetCodigoNegativacao(cnProtestarCorrido);
    p.SetDataProtesto(Dia(2025, 3, 25));
    p.OcorrenciaOriginal().SetTipo(toRemessaProtestar);
    TDARoSacado& s = p.Sacado();
    s.SetPessoa(pFisica);
    s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
    s.SetNomeSacado(QString::fromUtf8("JOÃO DA SILVA"));
    s.SetLogradouro(QStringLiteral("AV PAULISTA"));
    s.SetNumero(QStringLiteral("1000"));
    s.SetBairro(QStringLiteral("BELA VISTA"));
    s.SetCEP(QStringLiteral("01310-100"));

    TDARoTitulo& c = b.titulo("44", "PED0003", Dia(2025, 3, 30), "20,00", QStringLiteral("17"));
    c.SetEspecieDoc(QStringLiteral("NP"));
    c.SetCaracTitulo(tcDescontada);
    c.SetMultaValorFixo(true);
    c.SetPercentualMulta(Reais("3,50"));
    c.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
}

} // namespace orlavo::teste
