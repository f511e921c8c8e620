#pragma once
// CrediSIS (bank 97) layout strategy: the 20-character our-number field with
// its check digit, the barcode, the printed fields, the code tables of both
// layouts, the CNAB 400 remittance (short and long agreement variants, with
// the fine record) and its two return readers, and the CNAB 240 remittance
// and return.
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

namespace CredisisTabelas {

// Return occurrence code to type, by layout; toRetornoOutrasOcorrencias for
// any other code.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout);
// The code of a type, by layout; "02" for a type the table lacks.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// The text of the code of a type, by layout.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Reason text of a type and reason, by layout; empty when not listed.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int motivo, TDARoLayoutRemessa layout);
// The command code of a CNAB 400 detail ("01" for a type without one).
QString ComandoRemessa400(TDARoTipoOcorrencia tipo);
// The movement code of a CNAB 240 segment ("01" for a type without one).
QString ComandoRemessa240(TDARoTipoOcorrencia tipo);
// The species code of both layouts; any other species as it is.
QString CodigoEspecie(const QString& especie, bool remessa240);

} // namespace CredisisTabelas

class TDARoBancoCredisis : public TDARoBancoClass {
public:
    explicit TDARoBancoCredisis(TDARoBanco& AOwner);

    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    QString MontarCampoNossoNumero(TDARoTitulo& ATitulo) override;
    QString MontarCampoCodigoCedente(TDARoTitulo& ATitulo) override;
    QString MontarCampoCarteira(TDARoTitulo& ATitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    QString GerarRegistroTransacao240(TDARoTitulo& ATitulo) override;
    void GerarRegistroTrailler400(QStringList& ARemessa) override;
    QString GerarRegistroTrailler240(QStringList& ARemessa) override;
    void LerRetorno400(const TDARoLinhasRetorno& ARetorno) override;
    void LerRetorno240(const TDARoLinhasRetorno& ARetorno) override;

    // The our-number of the CNAB 400 detail, by the agreement's length.
    QString MontarNossoNumeroConvenio(const TDARoTitulo& ATitulo) const;
    void LerRetorno400Convenio6(const TDARoLinhasRetorno& ARetorno);
    void LerRetorno400Convenio7(const TDARoLinhasRetorno& ARetorno);

    // The instructions (157-160) and protest days (392-393) of a CNAB 400
    // detail; the title is left as it is.
    struct Instrucoes {
        QString instrucoes, dias;
    };
    static Instrucoes Instrucoes400(const TDARoTitulo& ATitulo);
    // The protest or negativation code of a CNAB 240 segment P.
    static QString CodigoProtesto240(const TDARoTitulo& ATitulo);

protected:
    // Parts of the generic CNAB 240 headers this layout writes otherwise.
    QString InscricaoHeader240() override;
    QString DocumentoHeader240(bool lote) override;
    void ContaHeader240(RegistroHeader240& registro, bool lote) override;
    QString NomeCedenteHeader240(bool lote) override;
    QString NomeBancoHeader240() override;
    int VersaoHeader240(bool lote) override;
    void FinalHeader240(RegistroHeader240& registro, bool lote) override;

private:
    void LerRetorno400Convenio(const TDARoLinhasRetorno& ARetorno, bool convenio7);
    // The title's position in the component's list.
    int IndiceDoTitulo(const TDARoTitulo& ATitulo);
    int fUltimoIndice = -1;
};

// Registers the strategy of cobCrediSIS with the bank selector.
void RegistrarCredisis();

} // namespace orlavo
