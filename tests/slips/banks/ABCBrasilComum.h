#pragma once
// A slip component set up for ABC Brasil with the firm's assignor (agency
// 0001-1, transmission code TRANSM0001, operation 7654321, agreement
// CONV12345) and the titles of the expected files.
#include "AsbaceComum.h"
#include "BancoTeste.h"
#include "slips/banks/DARoBancoABCBrasil.h"

namespace orlavo::teste {

struct BoletoABCBrasil : BoletoAsbace {
    explicit BoletoABCBrasil(TDARoLayoutRemessa layout = c400) : BoletoAsbace(cobBancoABCBrasil, layout)
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("0001"));
        c.SetAgenciaDigito(QStringLiteral("1"));
        c.SetConta(QStringLiteral("12345678"));
        c.SetContaDigito(QStringLiteral("9"));
        c.SetCodigoCedente(QStringLiteral("ABC123"));
        c.SetCodigoTransmissao(QStringLiteral("TRANSM0001"));
        c.SetOperacao(QStringLiteral("7654321"));
        c.SetConvenio(QStringLiteral("CONV12345"));
        c.SetModalidade(QStringLiteral("1"));
    }

    TDARoBancoABCBrasil& abc() { return dynamic_cast<TDARoBancoABCBrasil&>(boleto.Banco().BancoClass()); }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor,
                        const QString& carteira = QStringLiteral("110"))
    {
        TDARoTitulo& t = tituloBase(nossoNumero, documento, vencimento, valor);
        t.SetCarteira(carteira);
        return t;
    }
};

// The guarantor of the expected files: a person.
inline void AvalistaPessoa(TDARoTitulo& t)
{
    TDARoSacadoAvalista& av = t.Sacado().SacadoAvalista();
    av.SetNomeAvalista(QStringLiteral("ANA AVALISTA"));
    av.SetPessoa(pFisica);
    av.SetCNPJCPF(QStringLiteral("529.982.247-25"));
    av.SetLogradouro(QStringLiteral("RUA B"));
    av.SetNumero(QStringLiteral("5"));
    av.SetBairro(QStringLiteral("CENTRO"));
    av.SetCEP(QStringLiteral("01001000"));
    av.SetCidade(QStringLiteral("SAO PAULO"));
    av.SetUF(QStringLiteral("SP"));
}

// A payer who is a person, on Avenida Paulista.
inline void SacadoPessoa(TDARoTitulo& t)
{
    TDARoSacado& s = t.Sacado();
    s.SetPessoa(pFisica);
    s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
    s.SetNomeSacado(QString::fromUtf8("JOÃO DA SILVA"));
    s.SetLogradouro(QStringLiteral("AV PAULISTA"));
    s.SetNumero(QStringLiteral("1000"));
    s.SetComplemento(QStringLiteral("AP 5"));
    s.SetBairro(QStringLiteral("BELA VISTA"));
    s.SetCEP(QStringLiteral("12345"));
}

} // namespace orlavo::teste
