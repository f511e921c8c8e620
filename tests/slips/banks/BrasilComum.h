#pragma once
// A slip component set up for Banco do Brasil with the firm's assignor, and
// helpers to write remittances and read returns through it. The bank-neutral
// helpers (dates, amounts, test data, record positions, readable QString
// failures) are those of the Itaú tests.
#include "BancoTeste.h"
#include "ItauComum.h"
#include "platform/Cp1252.h"
#include "slips/banks/DARoBancoBrasil.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoTitulo.h"

#include <QStringList>

namespace orlavo::teste_bb {

using teste::Dia;
using teste::CompararPosicoes;
using teste::LerDadosTeste;
using teste::LinhasDoArquivo;
using teste::Pos;
using teste::Reais;

// The Itaú test component (the firm's assignor, remittance and return
// helpers) switched to Banco do Brasil, with its agency, account, convenio and
// carteira variation.
struct BoletoBrasil : teste::BoletoItau {
    explicit BoletoBrasil(const QString& convenio, TDARoLayoutRemessa layout = c400,
                          TDARoTipoCobranca tipo = cobBancoDoBrasil)
        : BoletoItau(layout)
    {
        boleto.Banco().SetTipoCobranca(tipo);
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("1234"));
        c.SetAgenciaDigito(QStringLiteral("5"));
        c.SetConta(QStringLiteral("98765"));
        c.SetContaDigito(QStringLiteral("4"));
        c.SetConvenio(convenio);
        c.SetModalidade(QStringLiteral("19"));
    }

    TDARoBancoBrasil& bb() { return dynamic_cast<TDARoBancoBrasil&>(boleto.Banco().BancoClass()); }

    TDARoTitulo& titulo(const QString& carteira, const QString& nossoNumero, const QString& documento,
                        DateDays vencimento, const char* valor)
    {
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(carteira);
        t.SetNossoNumero(nossoNumero);
        t.SetNumeroDocumento(documento);
        t.SetSeuNumero(documento);
        t.SetVencimento(vencimento);
        t.SetDataDocumento(Dia(2025, 2, 28));
        t.SetValorDocumento(Reais(valor));
        return t;
    }
};

} // namespace orlavo::teste_bb
