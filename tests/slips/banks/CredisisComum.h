#pragma once
// A slip component set up for CrediSIS with the firm's assignor (agency
// 0101-5, account 12345-6, agreement 123456, modality 019) and the titles of
// the expected files.
#include "AsbaceComum.h"
#include "BancoTeste.h"
#include "slips/banks/DARoBancoCredisis.h"

namespace orlavo::teste {

struct BoletoCredisis : BoletoAsbace {
    explicit BoletoCredisis(TDARoLayoutRemessa layout = c400, const QString& convenio = QStringLiteral("123456"))
        : BoletoAsbace(cobCrediSIS, layout)
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("0101"));
        c.SetAgenciaDigito(QStringLiteral("5"));
        c.SetConta(QStringLiteral("12345"));
        c.SetContaDigito(QStringLiteral("6"));
        c.SetConvenio(convenio);
        c.SetModalidade(QStringLiteral("019"));
    }

    TDARoBancoCredisis& credisis() { return dynamic_cast<TDARoBancoCredisis&>(boleto.Banco().BancoClass()); }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor,
                        const QString& carteira = QStringLiteral("1"))
    {
        TDARoTitulo& t = tituloBase(QString(), documento, vencimento, valor);
        t.SetCarteira(carteira);
        t.SetNossoNumero(nossoNumero);
        t.Sacado().SetComplemento(QStringLiteral("SALA 2"));
        return t;
    }
};

// Interest, a fine and a message; a person with a protest four days after the
// due date, a discount and a DMI species; a write-off of carteira 17 with a
// discount without date and a protest forty days after the due date.
inline void TitulosCredisis(BoletoCredisis& b)
{
    b.boleto.Cedente().SetCaracTitulo(tcVendor);
    TDARoTitulo& a = b.titulo("89", "PED0001", Dia(2025, 3, 10), "150,00");
    a.SetValorMoraJuros(Reais("1,50"));
    a.SetDataMoraJuros(Dia(2025, 3, 11));
    a.SetPercentualMulta(Reais("2"));
    a.SetDataMulta(Dia(2025, 3, 11));
    a.SetInstrucao2(QStringLiteral("1"));
    a.Mensagem() = QStringList{QStringLiteral("PAGAVEL ATE O VENCIMENTO")};

    TDARoTitulo& p = b.titulo("90", "PED0002", Dia(2025, 3, 20), "50,55");
    p.SetEspecieDoc(QStringLiteral("DMI"));
    p.SetValorDesconto(Reais("1"));
    p.SetDataDesconto(Dia(2025, 3, 15));
    p.SetCodigoNegativacao(cnNenhum);
    p.SetTipoDiasProtesto(diUteis);
    p.SetDataProtesto(Dia(2025, 3, 24));
    p.SetInstrucao2(QStringLiteral("1"));
    TDARoSacado& s = p.Sacado();
    s.SetPessoa(pFisica);
    s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
    s.SetNomeSacado(QString::fromUtf8("JOÃO DA SILVA"));
    s.SetLogradouro(QStringLiteral("AV PAULISTA"));
    s.SetNumero(QStringLiteral("1000"));
    s.SetComplemento(QString());
    s.SetBairro(QStringLiteral("BELA VISTA"));
    s.SetCEP(QStringLiteral("01310-100"));

    TDARoTitulo& c = b.titulo("91", "PED0003", Dia(2025, 3, 30), "20,00", QStringLiteral("17"));
    c.SetValorDesconto(Reais("0,50"));
    c.SetCodigoNegativacao(cnNenhum);
    c.SetDataProtesto(Dia(2025, 5, 9));
    c.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
}

} // namespace orlavo::teste
