#pragma once
// BRB (bank 70) layout strategy: the ASBACE key of its barcode, the printed
// fields, the return occurrences, its remittance (a short header of its own,
// 400-character details and the generic trailer) and its CNAB 400 return.
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

class TDARoBancoBRB : public TDARoBancoClass {
public:
    explicit TDARoBancoBRB(TDARoBanco& AOwner);

    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    void DefineCanalLiquidacaoRetorno240(const QString& ALinha, TDARoTitulo& ATitulo) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString MontarCampoNossoNumero(TDARoTitulo& ATitulo) override;
    QString MontarCampoCodigoCedente(TDARoTitulo& ATitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    void LerRetorno400(const TDARoLinhasRetorno& ARetorno) override;

    // The 25-digit key: 23 digits of account, modality and our-number and
    // their two check digits.
    QString MontarChaveASBACE(TDARoTitulo& ATitulo);
    QString CalculaDigitosChaveASBACE(const QString& ChaveASBACESemDigito) const;

    // The two instructions of a detail with their days, as the detail writes
    // them (the title is left as it is).
    struct Instrucoes {
        QString primeira, diasPrimeira, segunda, diasSegunda;
    };
    static Instrucoes InstrucoesDoTitulo(const TDARoTitulo& ATitulo);
};

// Registers the strategy of cobBRB with the bank selector.
void RegistrarBRB();

} // namespace orlavo
