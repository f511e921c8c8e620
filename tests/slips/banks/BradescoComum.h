#pragma once
// A slip component set up for Bradesco with the firm's assignor, and helpers
// to write remittances and read returns through it. The bank-neutral helpers
// (dates, amounts, test data, record positions, readable QString failures)
// are those of the Itaú tests.
#include "BancoTeste.h"
#include "ItauComum.h"
#include "platform/Cp1252.h"
#include "slips/banks/DARoBancoBradesco.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoTitulo.h"

#include <QStringList>

namespace orlavo::teste_bradesco {

using teste::Dia;
using teste::CompararPosicoes;
using teste::LerDadosTeste;
using teste::LinhasDoArquivo;
using teste::Pos;
using teste::Reais;

// The Itaú test component (the firm's assignor, remittance and return
// helpers) switched to Bradesco, with its agency, account and company code.
struct BoletoBradesco : teste::BoletoItau {
    explicit BoletoBradesco(TDARoLayoutRemessa layout = c400, TDARoTipoCobranca tipo = cobBradesco)
        : BoletoItau(layout)
    {
        boleto.Banco().SetTipoCobranca(tipo);
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("1234"));
        c.SetAgenciaDigito(QStringLiteral("5"));
        c.SetConta(QStringLiteral("0012345"));
        c.SetContaDigito(QStringLiteral("6"));
        c.SetCodigoCedente(QStringLiteral("4567890"));
    }

    TDARoBancoBradesco& bradesco()
    {
        return dynamic_cast<TDARoBancoBradesco&>(boleto.Banco().BancoClass());
    }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento,
                        const char* valor)
    {
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(QStringLiteral("09"));
        t.SetNossoNumero(nossoNumero);
        t.SetNumeroDocumento(documento);
        t.SetSeuNumero(documento);
        t.SetVencimento(vencimento);
        t.SetDataDocumento(Dia(2025, 2, 28));
        t.SetValorDocumento(Reais(valor));
        return t;
    }
};

} // namespace orlavo::teste_bradesco
