#pragma once
// Caixa Econômica Federal (bank 104) in its SICOB collection arrangement:
// the composed our-number and its check digits, the barcode and printed
// fields, the code tables, the CNAB 400 and CNAB 240 remittances and both
// return readers.
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

class LinhaRetorno;

class TDARoCaixaEconomicaSICOB : public TDARoBancoClass {
public:
    explicit TDARoCaixaEconomicaSICOB(TDARoBanco& AOwner);

    QString GetLocalPagamento() override;
    // An assignor without agency digit is accepted.
    void EhObrigatorioAgenciaDV() override {}
    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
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
    QString GerarRegistroTransacao240(TDARoTitulo& ATitulo) override;
    void GerarRegistroTrailler400(QStringList& ARemessa) override;
    QString GerarRegistroTrailler240(QStringList& ARemessa) override;
    void LerRetorno400(const TDARoLinhasRetorno& ARetorno) override;
    void LerRetorno240(const TDARoLinhasRetorno& ARetorno) override;

    // The our-number as the slips and files carry it: 10 characters, or 15
    // for the long form of wallet "SR" with a 870 agreement.
    QString ComporNossoNumero(const TDARoTitulo& ATitulo);
    // Check digit of the assignor code, with or without the agency in front.
    QString CalcularDVCedente(bool UsaAgencia);
    // Check digit of agency and account (the header's 8-character account or
    // the detail's 12-character one: the same digit).
    QString CalcularDVAgenciaConta(bool Header);
    // The numeric code of a wallet letter code.
    static int CodigoCarteira(const QString& Carteira);

protected:
    // Parts of the generic CNAB 240 headers this layout writes otherwise.
    QString DocumentoHeader240(bool lote) override;
    void ContaHeader240(RegistroHeader240& registro, bool lote) override;
    QString NomeBancoHeader240() override;
    int VersaoHeader240(bool lote) override;
    QString ReservadoHeaderLote240() override;
    void FinalHeader240(RegistroHeader240& registro, bool lote) override;

private:
    // The agency/assignor-code field as printed.
    QString CampoCodigoCedente();
    // The digits of the assignor-code field of the CNAB 400 header and detail.
    QString CampoCedente400();
};

// Registers the strategy of cobCaixaSicob with the bank selector.
void RegistrarCaixaSicob();

} // namespace orlavo
