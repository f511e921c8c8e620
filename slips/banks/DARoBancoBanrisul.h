#pragma once
// Banrisul (bank 41) layout strategy: ASBACE free field and printed fields,
// the bank's own CNAB 400 and CNAB 240 remittances, both return readers and
// the code tables.
#include "platform/Currency.h"
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

// The bank's code tables, pure functions of their arguments; the layout is the
// component's LayoutRemessa.
namespace BanrisulTabelas {

// The layout's table first, then the common one; neither gives
// toRetornoOutrasOcorrencias. Code 999 stands for "AB" (in transit).
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout);
// The reverse in the same order; "02" for a type found in neither.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// The text of the type's code; "Outras ocorrências" (c400) or empty (c240)
// for a code without a text.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Reason text of a two-character reason as read ("AA", "A4" and numbers).
QString MotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, const QString& motivo);
// Remittance command code to type, both layouts.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);

} // namespace BanrisulTabelas

class TDARoBanrisul : public TDARoBancoClass {
public:
    explicit TDARoBanrisul(TDARoBanco& AOwner);

    void EhObrigatorioAgenciaDV() override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    QString CodMotivoRejeicaoToDescricaoTexto(TDARoTipoOcorrencia TipoOcorrencia, const QString& CodMotivo) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString MontarCodigoBarras(TDARoTitulo& ATitulo) override;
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

    // The two ASBACE check digits of a digit string.
    QString CalculaDigitosChaveASBACE(const QString& chave) const;

    // The 25-digit free field of the barcode (key and its two digits).
    QString CampoLivre(TDARoTitulo& ATitulo);

    // Running state of the remittance being written.
    Currency TotalTitulosRemessa400() const { return fTotalTitulosRemessa400; }
    int QtdSegmentoR() const { return FiQtdSegmentoR; }
    int QtdSegmentoY() const { return FiQtdSegmentoY; }

protected:
    // Parts of the generic CNAB 240 headers this layout writes otherwise.
    QString InscricaoHeader240() override;
    QString DocumentoHeader240(bool lote) override;
    void ContaHeader240(RegistroHeader240& registro, bool lote) override;
    QString NomeCedenteHeader240(bool lote) override;
    QString ReservadoHeaderLote240() override;
    void FinalHeader240(RegistroHeader240& registro, bool lote) override;

private:
    // The later layout generation (LayoutVersaoArquivo 103 or more).
    bool GeracaoNova() const { return fpLayoutVersaoArquivo >= 103; }
    TDARoLayoutRemessa Layout() const;
    QString BlocoBeneficiario400() const;
    // The titles' value total of the CNAB 400 remittance being written.
    Currency fTotalTitulosRemessa400;
    // Optional segments written into the current CNAB 240 batch.
    int FiQtdSegmentoR = 0;
    int FiQtdSegmentoY = 0;
};

// Registers the strategy of cobBanrisul with the bank selector.
void RegistrarBanrisul();

} // namespace orlavo
