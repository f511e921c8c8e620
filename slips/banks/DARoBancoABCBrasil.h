#pragma once
// Banco ABC Brasil (bank 246) layout strategy: the modulo-10 our-number
// digit, the barcode and printed fields, the occurrence and reason tables by
// layout, the CNAB 400 remittance (detail, final beneficiary, message and
// invoice records) and return, and the CNAB 240 remittance (segments P, Q,
// R, S and Y-52 with the batch counters per portfolio) and return.
#include "platform/Currency.h"
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>
#include <QStringList>

namespace orlavo {

namespace ABCBrasilTabelas {

// Return code to type under a layout; toRetornoOutrasOcorrencias for a code
// the tables lack.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout);
// Two-digit code of a type under a layout; empty for a type the bank never
// gives under it.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// "NN-text" of an occurrence code; empty for a code without a text.
QString DescricaoOcorrencia(int codigo);
// Reason text by the occurrence code its group depends on: rejections
// (02, 03, 26, 30), tariffs (28), settlement channels (06, 09, 17); empty
// for a reason its group lacks; "NN - Outros Motivos" for any other
// occurrence.
QString MotivoRejeicao(const QString& codigoOcorrencia, const QString& motivo);
// Reason text of a return line: by the code of the occurrence type under the
// file's layout, or by the file's own code when the type has none (a code
// the tables lack never stops a read).
QString MotivoDoRetorno(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout, const QString& codigoArquivo,
                        const QString& motivo);
// Command code of the CNAB 400 detail; "01" for any other type.
QString ComandoRemessa400(TDARoTipoOcorrencia tipo);
// Command code of the CNAB 240 segments; "01" for any other type.
QString ComandoRemessa240(TDARoTipoOcorrencia tipo);
// Species code of the CNAB 400 detail (compared exactly); any other species
// as it stands.
QString EspecieDocToCodigo(const QString& especie);
// Species of a return code; empty for a code without one.
QString CodigoToEspecieDoc(int codigo);

} // namespace ABCBrasilTabelas

class TDARoBancoABCBrasil : public TDARoBancoClass {
public:
    explicit TDARoBancoABCBrasil(TDARoBanco& AOwner);

    QString GetLocalPagamento() override;
    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricaoTexto(TDARoTipoOcorrencia TipoOcorrencia, const QString& CodMotivo) override;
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

    // The records of a title the CNAB 400 detail appends after its type 1:
    // the final beneficiary (type 5, with a guarantor), the message lines
    // (type 2) and the invoices (type 4, three to a record).
    void MontarRegistroBeneficiarioFinal400(TDARoTitulo& ATitulo, QStringList& ARemessa);
    void MontarRegistroMensagem400(TDARoTitulo& ATitulo, QStringList& ARemessa);
    void GerarRegistrosNFe(TDARoTitulo& ATitulo, QStringList& ARemessa);

    // Segments written in the CNAB 240 batch so far (reset by its header).
    int ISequencia() const { return fISequencia; }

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
    int fISequencia = 0;
    // Titles and their value in the CNAB 240 file by portfolio
    // characteristic: simple, bound, pledged, discounted.
    int fpQtdCobranca[4] = {0, 0, 0, 0};
    Currency fpTotalCobranca[4];
};

// Registers the strategy of cobBancoABCBrasil with the bank selector.
void RegistrarABCBrasil();

} // namespace orlavo
