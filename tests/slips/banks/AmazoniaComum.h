#pragma once
// A slip component set up for Banco da Amazônia with the firm's assignor. The
// bank-neutral helpers (dates, amounts, test data, record positions, remittance
// and return helpers) are those of the Itaú tests.
#include "ItauComum.h"
#include "slips/banks/DARoBancoAmazonia.h"

namespace orlavo::teste_amazonia {

using teste::Dia;
using teste::LerDadosTeste;
using teste::Pos;
using teste::Reais;

struct BoletoAmazonia : teste::BoletoItau {
    explicit BoletoAmazonia(const QString& convenio = QStringLiteral("1234"), TDARoLayoutRemessa layout = c240)
        : BoletoItau(layout)
    {
        boleto.Banco().SetTipoCobranca(cobBancoDaAmazonia);
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("123"));
        c.SetAgenciaDigito(QStringLiteral("4"));
        c.SetConta(QStringLiteral("1234567"));
        c.SetContaDigito(QStringLiteral("8"));
        c.SetConvenio(convenio);
        c.SetCodigoCedente(QStringLiteral("123"));
    }

    TDARoBancoAmazonia& amazonia() { return dynamic_cast<TDARoBancoAmazonia&>(boleto.Banco().BancoClass()); }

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

} // namespace orlavo::teste_amazonia
