#pragma once
// Banese (bank 47) layout strategy: the our-number check digit, the printed
// fields, the ASBACE key of the barcode, the code tables, the CNAB 400
// remittance and return and the CNAB 240 remittance (registrations only) and
// return.
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include "platform/Currency.h"

#include <QString>

namespace orlavo {

namespace BaneseTabelas {

// Return occurrence code to type; four codes exist only in CNAB 240.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout);
// The code of a type; "02" for a type without one.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// The text of the code of a type.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Reason text of a type and reason; "NN - Outros Motivos" inside a group.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int motivo);
// Text of a settlement channel; empty when unknown.
QString CodigoLiquidacaoDescricao(int codigo);
// The command code of a CNAB 400 detail ("01" for a type without one).
QString ComandoRemessa400(TDARoTipoOcorrencia tipo);
// The species code of a CNAB 240 segment P ("99" for any other).
QString EspecieRemessa240(const QString& especie);
// The species of a CNAB 400 return code.
QString EspecieRetorno400(const QString& codigo);

} // namespace BaneseTabelas

class TDARoBancoBanese : public TDARoBancoClass {
public:
    explicit TDARoBancoBanese(TDARoBanco& AOwner);

    void EhObrigatorioAgenciaDV() override;
    void EhObrigatorioContaDV() override;
    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    QString MontarCampoNossoNumero(TDARoTitulo& ATitulo) override;
    QString MontarCampoCodigoCedente(TDARoTitulo& ATitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    QString GerarRegistroTransacao240(TDARoTitulo& ATitulo) override;
    void GerarRegistroTrailler400(QStringList& ARemessa) override;
    QString GerarRegistroTrailler240(QStringList& ARemessa) override;
    void LerRetorno400(const TDARoLinhasRetorno& ARetorno) override;
    void LerRetorno240(const TDARoLinhasRetorno& ARetorno) override;

    // The 25-digit ASBACE key of a title.
    QString CalcularCampoASBACE(TDARoTitulo& ATitulo);
    // The key of the last barcode built, in groups of four digits.
    QString ASBACE() const;
    void SetASBACE(const QString& valor) { fASBACE = valor; }
    QString CodigoLiquidacao_Descricao(int codigo) const { return BaneseTabelas::CodigoLiquidacaoDescricao(codigo); }

    int RegLote() const { return fRegLote; }
    int QtRegLote() const { return fQtRegLote; }
    Currency ValorTotalDocs() const { return fValorTotalDocs; }

protected:
    // Parts of the generic CNAB 240 headers this layout writes otherwise.
    QString DocumentoHeader240(bool lote) override;
    void ContaHeader240(RegistroHeader240& registro, bool lote) override;
    QString NomeCedenteHeader240(bool lote) override;
    QString NomeBancoHeader240() override;
    int VersaoHeader240(bool lote) override;
    void FinalHeader240(RegistroHeader240& registro, bool lote) override;

private:
    Currency fValorTotalDocs;
    int fQtRegLote = 0;
    int fRegLote = 0;
    QString fASBACE;
};

// Registers the strategy of cobBanese with the bank selector.
void RegistrarBanese();

} // namespace orlavo
