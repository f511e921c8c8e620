#pragma once
// A slip component set up for Banco da Amazônia with the firm's assignor. The
// bank-neutral helpers (dates, amounts, test data, record positions, remittance
// and return helpers, titles by carteira) are those of the Itaú and Banco do
// Brasil tests.
#include "BrasilComum.h"
#include "slips/banks/DARoBancoAmazonia.h"

namespace orlavo::teste_amazonia {

using teste::Dia;
using teste::CompararPosicoes;
using teste::LerDadosTeste;
using teste::LinhasDoArquivo;
using teste::Pos;
using teste::Reais;

struct BoletoAmazonia : teste_bb::BoletoBrasil {
    explicit BoletoAmazonia(const QString& convenio = QStringLiteral("1234"), TDARoLayoutRemessa layout = c240)
        : BoletoBrasil(convenio, layout)
    {
        boleto.Banco().SetTipoCobranca(cobBancoDaAmazonia);
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("123"));
        c.SetAgenciaDigito(QStringLiteral("4"));
        c.SetConta(QStringLiteral("1234567"));
        c.SetContaDigito(QStringLiteral("8"));
        c.SetCodigoCedente(QStringLiteral("123"));
    }

    TDARoBancoAmazonia& amazonia() { return dynamic_cast<TDARoBancoAmazonia&>(boleto.Banco().BancoClass()); }
};

} // namespace orlavo::teste_amazonia
