#pragma once
// HSBC (bank 399) layout strategy: the our-number of its two wallets (CSB,
// also written "1", and CNR, also "2"), the barcode and printed fields, the
// occurrence tables, the CNAB 400 remittance and both return readers. The
// rejection reasons are the common table.
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

namespace HSBCTabelas {

// Return occurrence code to type; toRetornoOutrasOcorrencias for any other.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo);
// Type to return code; "02" for a type the table lacks.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo);
// The text of the type's return code.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo);
// Command code of the CNAB 400 detail; "01" for any other type.
QString ComandoRemessa(TDARoTipoOcorrencia tipo);
// The reverse; toRemessaRegistrar for any other code.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);
// Species code of the CNAB 400 detail; an unknown species as written.
QString EspecieRemessa(const QString& especie);

} // namespace HSBCTabelas

class TDARoBancoHSBC : public TDARoBancoClass {
public:
    explicit TDARoBancoHSBC(TDARoBanco& AOwner);

    // The free field of the barcode of a CSB or CNR title.
    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    // D1, "4" and D2 of a CNR our-number.
    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
    // 5 for a CSB title, 13 for any other, by the wallet of each title.
    int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero = QString(),
                                     const QString& Convenio = QString()) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString MontarCodigoBarras(TDARoTitulo& ATitulo) override;
    QString MontarCampoNossoNumero(TDARoTitulo& ATitulo) override;
    QString MontarCampoCodigoCedente(TDARoTitulo& ATitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    void GerarRegistroTrailler400(QStringList& ARemessa) override;
    void LerRetorno400(const TDARoLinhasRetorno& ARetorno) override;
    void LerRetorno240(const TDARoLinhasRetorno& ARetorno) override;

    // Day of the year on three digits and the last digit of the year; "0000"
    // without a date.
    static QString CalcularDataJuliana(DateDays data);
    // A CSB wallet ("CSB" or the number 1, blanks around ignored).
    static bool EhCSB(const QString& carteira);

private:
    // While a return is read every our-number may take the full width.
    bool fLendoRetorno = false;
};

// Registers the strategy of cobHSBC with the bank selector.
void RegistrarHSBC();

} // namespace orlavo
