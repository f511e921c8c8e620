#pragma once
// Unicred ES (bank 136, "UNICRED DO BRASIL") layout strategy. It derives from
// Unicred RS and keeps its barcode free field, check-digit rule, segment
// field codes and beneficiary code; it writes its own CNAB 400 header and
// detail, CNAB 240 headers and segments, reads CNAB 400 returns itself and
// CNAB 240 returns through the generic reader with its own positions, and has
// its own code tables.
#include "slips/banks/DARoBancoUnicredRS.h"

#include <QString>

namespace orlavo {

namespace UnicredESTabelas {

// Return occurrence code to type; toRetornoOutrasOcorrencias for any other code.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo);
// The reverse; "02" for a type the table lacks.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo);
// The text of a type: that of its remittance command where the command has
// one, else that of its return code.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Remittance command code of a type, by layout; "01" for a type the table lacks.
QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Remittance command code to type; toRemessaRegistrar for any other.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);
// Whether the remittance command code has a type of its own.
bool ComandoRemessaConhecido(int codigo);
// Text of an instruction-origin code, whatever the occurrence.
QString OrigemInstrucaoToDescricao(int codigo);
// Text of a movement complement as read ("00", numbers, letter codes);
// empty when unknown.
QString CodComplementoMovimento(const QString& codigo);
// Text of a settlement channel; empty when unknown.
QString CodigoLiquidacaoDescricao(int codigo);

} // namespace UnicredESTabelas

class TDARoBancoUnicredES : public TDARoBancoUnicredRS {
public:
    explicit TDARoBancoUnicredES(TDARoBanco& AOwner);

    QString DefineCarteiraNossoNumero(TDARoTitulo& ATitulo) override;
    QString DefineCodigoNegativacao(TDARoTitulo& ATitulo) override;
    int DefinePosicaoNossoNumeroRetorno() override;
    QString DefineSeuNumeroRetorno(const QString& ALinha) override;
    QString DefinerCnpjCPFRetorno240(const QString& ALinha) override;
    QString DefineNumeroDocumentoRetorno(const QString& ALinha) override;
    void DefineRejeicaoComplementoRetorno(const QString& ALinha, TDARoTitulo& ATitulo) override;
    void DefineCanalLiquidacaoRetorno240(const QString& ALinha, TDARoTitulo& ATitulo) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString MontarCampoNossoNumero(TDARoTitulo& ATitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    QString GerarRegistroTransacao240(TDARoTitulo& ATitulo) override;
    void LerRetorno400(const TDARoLinhasRetorno& ARetorno) override;
    void LerRetorno240(const TDARoLinhasRetorno& ARetorno) override;

    QString CodComplementoMovimento(const QString& codigo) const;
    QString CodigoLiquidacaoDescricao(int codigo) const;
    // The pledge flag: "N" or "S" with layout 85 of this bank, else a blank.
    QString DefineCaucionada(TDARoTitulo& ATitulo) const;
    // Field codes of the CNAB 400 detail.
    static QString DefineCodigoDesconto400(TDARoCodigoDesconto codigo);
    static QString DefineCodigoMulta400(TDARoCodigoMulta codigo);
    static QString DefineCodigoMoraJuros400(TDARoCodigoJuros codigo, Currency valor);

protected:
    // Parts of the generic CNAB 240 headers this layout writes otherwise.
    QString DocumentoHeader240(bool lote) override;
    void ContaHeader240(RegistroHeader240& registro, bool lote) override;
    QString NomeBancoHeader240() override;
    int VersaoHeader240(bool lote) override;
    void FinalHeader240(RegistroHeader240& registro, bool lote) override;

private:
    // The legacy batch layout, which names the bank "UNICRED".
    bool LoteLegado() const { return fpLayoutVersaoLote == 944; }
};

// Registers the strategy of cobUnicredES with the bank selector.
void RegistrarUnicredES();

} // namespace orlavo
