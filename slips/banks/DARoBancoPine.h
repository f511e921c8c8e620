#pragma once
// Banco Pine (bank 643) layout strategy: the modulo-10 our-number digit, the
// barcode and printed fields, the occurrence and reason tables, the CNAB 400
// remittance (detail, message, guarantor and invoice records) and return.
// CNAB 240 remittances carry the generic records only.
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

namespace PineTabelas {

// Return code to type; toTipoOcorrenciaNenhum for a code the table lacks.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo);
// Two-digit code of a type; empty for a type the table lacks.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo);
// The text of the type's code; empty without a code.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo);
// Reason text by occurrence type; "NN - Outros Motivos" for a reason the
// type's group lacks, empty for a type without reasons.
QString MotivoRejeicao(TDARoTipoOcorrencia tipo, int motivo);
// Command code of the detail; "01" for any other type.
QString DefineCodigoOcorrenciaRemessa(TDARoTipoOcorrencia tipo);
// Species code of the detail (compared exactly after trimming); any other
// species as trimmed.
QString EspecieDocToCodigo(const QString& especie);
// Species of a return code; "OU" for any other.
QString CodigoToEspecieDoc(int codigo);

} // namespace PineTabelas

class TDARoBancoPine : public TDARoBancoClass {
public:
    explicit TDARoBancoPine(TDARoBanco& AOwner);

    QString GetLocalPagamento() override;
    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    QString MontarCampoNossoNumero(TDARoTitulo& ATitulo) override;
    QString MontarCampoCodigoCedente(TDARoTitulo& ATitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    void GerarRegistroTrailler400(QStringList& ARemessa) override;
    void LerRetorno400(const TDARoLinhasRetorno& ARetorno) override;

    // The 27-character our-number block of the detail.
    virtual QString DefineCampoNossoNumeroRemessa(TDARoTitulo& ATitulo);
    // "D" when the assignor prints the slips, else "1".
    virtual QString DefineCodigoCarteira(TDARoTitulo& ATitulo);
    // The our-number of a return line, positions 63-72.
    virtual void LerNossoNumeroRetorno(const QString& ALinha, TDARoTitulo& ATitulo);

private:
    // A correspondent arrangement; never set for this bank.
    bool fCorrespondente = false;
};

// Registers the strategy of cobBancoPine with the bank selector.
void RegistrarPine();

} // namespace orlavo
