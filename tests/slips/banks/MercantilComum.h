#pragma once
// A slip component set up for Banco Mercantil with the firm's assignor; the
// bank-neutral helpers are those of the Itaú and Banco do Brasil tests.
#include "BrasilComum.h"
#include "slips/banks/DARoBancoMercantil.h"

namespace orlavo::teste_mercantil {

using teste::Dia;
using teste::CompararPosicoes;
using teste::LerDadosTeste;
using teste::LinhasDoArquivo;
using teste::Pos;
using teste::Reais;

struct BoletoMercantil : teste_bb::BoletoBrasil {
    explicit BoletoMercantil(TDARoLayoutRemessa layout = c400) : BoletoBrasil(QString(), layout)
    {
        boleto.Banco().SetTipoCobranca(cobBancoMercantil);
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("0057"));
        c.SetAgenciaDigito(QStringLiteral("1"));
        c.SetConta(QStringLiteral("0000012345"));
        c.SetContaDigito(QStringLiteral("7"));
        c.SetCodigoCedente(QStringLiteral("12345"));
        c.SetModalidade(QString());
    }

    TDARoBancoMercantil& mercantil() { return dynamic_cast<TDARoBancoMercantil&>(boleto.Banco().BancoClass()); }

    // A title of carteira 01.
    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor)
    {
        return BoletoBrasil::titulo(QStringLiteral("01"), nossoNumero, documento, vencimento, valor);
    }
};

} // namespace orlavo::teste_mercantil
