#pragma once
// Sisprime (bank 84) layout strategy: Uniprime's slip fields, tables, header,
// trailer and CNAB 400 reader, with its own detail and message records, its
// protest and negativation instruction, its reason rows and the generic CNAB
// 240 reader.
#include "slips/banks/DARoBancoUniprime.h"

namespace orlavo {

class TDARoBancoSisprime : public TDARoBancoUniprime {
public:
    explicit TDARoBancoSisprime(TDARoBanco& AOwner);

    void DefineCanalLiquidacaoRetorno240(const QString& ALinha, TDARoTitulo& ATitulo) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    void LerRetorno240(const TDARoLinhasRetorno& ARetorno) override;

    // The instruction field of the detail: a code and its days (refused
    // outside 05 to 55 days for a protest or negativation).
    QString InstrucaoRemessa(const TDARoTitulo& ATitulo) const;

protected:
    std::span<const MotivoRejeicaoProprio> MotivosProprios() const override;
    QString NomeCedenteRetorno400(const LinhaRetorno& header, const LinhaRetorno& primeira) const override;
    QString CodigoEmpresaEsperado() const override;
};

// Registers the strategy of cobUniprimeNortePR and cobBancoSisprime.
void RegistrarSisprime();

} // namespace orlavo
