#pragma once
// A slip component set up for Sicredi with the firm's assignor (cooperative
// 0100, post 02, beneficiary code 12345), reusing the Itaú test helpers for
// remittances, returns and fixtures.
#include "BancoTeste.h"
#include "ItauComum.h"

#include "slips/banks/DARoBancoSicredi.h"

namespace orlavo::teste {

struct BoletoSicredi : BoletoItau {
    explicit BoletoSicredi(TDARoLayoutRemessa layout = c400) : BoletoItau(layout)
    {
        boleto.Banco().SetTipoCobranca(cobSicred);
        boleto.SetLayoutRemessa(layout);
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("0100"));
        c.SetAgenciaDigito(QStringLiteral("02"));
        c.SetConta(QStringLiteral("12345"));
        c.SetContaDigito(QStringLiteral("6"));
        c.SetCodigoCedente(QStringLiteral("12345"));
        c.SetModalidade(QStringLiteral("1"));
        c.SetResponEmissao(tbCliEmite);
    }

    TDARoBancoSicredi& sicredi() { return dynamic_cast<TDARoBancoSicredi&>(boleto.Banco().BancoClass()); }

    // A title of 2024 with generation byte 2.
    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor)
    {
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetNossoNumero(nossoNumero);
        t.SetNumeroDocumento(documento);
        t.SetSeuNumero(documento);
        t.SetVencimento(vencimento);
        t.SetDataDocumento(Dia(2024, 12, 20));
        t.SetCodigoGeracao(QStringLiteral("2"));
        t.SetValorDocumento(Reais(valor));
        t.SetEspecieDoc(QStringLiteral("DMI"));
        return t;
    }
};

} // namespace orlavo::teste
