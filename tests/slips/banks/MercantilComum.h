#pragma once
// A slip component set up for Banco Mercantil with the firm's assignor; the
// bank-neutral helpers are those of the Itaú tests.
#include "ItauComum.h"
#include "slips/banks/DARoBancoMercantil.h"

namespace orlavo::teste_mercantil {

using teste::Dia;
using teste::LerDadosTeste;
using teste::Pos;
using teste::Reais;

struct BoletoMercantil : teste::BoletoItau {
    explicit BoletoMercantil(TDARoLayoutRemessa layout = c400) : BoletoItau(layout)
    {
        boleto.Banco().SetTipoCobranca(cobBancoMercantil);
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("0057"));
        c.SetAgenciaDigito(QStringLiteral("1"));
        c.SetConta(QStringLiteral("0000012345"));
        c.SetContaDigito(QStringLiteral("7"));
        c.SetCodigoCedente(QStringLiteral("12345"));
    }

    TDARoBancoMercantil& mercantil() { return dynamic_cast<TDARoBancoMercantil&>(boleto.Banco().BancoClass()); }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor)
    {
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(QStringLiteral("01"));
        t.SetNossoNumero(nossoNumero);
        t.SetNumeroDocumento(documento);
        t.SetSeuNumero(documento);
        t.SetVencimento(vencimento);
        t.SetDataDocumento(Dia(2025, 2, 28));
        t.SetValorDocumento(Reais(valor));
        return t;
    }
};

} // namespace orlavo::teste_mercantil
