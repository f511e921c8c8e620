#pragma once
// Banco Safra (bank 422) layout strategy: the our-number check digit, the
// barcode and printed fields, the code tables, the CNAB 400 remittance with
// its totals in the trailer, the CNAB 240 remittance with its batch counters
// per kind of collection, and both return readers.
#include "platform/Currency.h"
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

class TDARoBancoSafra : public TDARoBancoClass {
public:
    explicit TDARoBancoSafra(TDARoBanco& AOwner);

    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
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

    // Totals of the CNAB 400 remittance being written (reset by its header).
    int QuantidadeTitulos400() const { return fQuantidadeTitulos400; }
    Currency ValorTotalTitulos400() const { return fValorTotalTitulos400; }
    // Records of the CNAB 240 batch written so far (reset by its header).
    int Sequencia() const { return fSequencia; }

protected:
    // Parts of the generic CNAB 240 headers this layout writes otherwise.
    QString DocumentoHeader240(bool lote) override;
    void ContaHeader240(RegistroHeader240& registro, bool lote) override;
    QString NomeBancoHeader240() override;
    void FinalHeader240(RegistroHeader240& registro, bool lote) override;

private:
    QString A5() const;
    QString C8() const;
    QString DC() const;
    static QString N9(const TDARoTitulo& ATitulo);

    int fNumeroRemessa = 0;
    int fSequencia = 0;
    int fQuantidadeTitulos400 = 0;
    Currency fValorTotalTitulos400;
    // Titles and values of the CNAB 240 file by kind of collection: simple,
    // bound, pledged, discounted.
    int fQuantidade[4] = {0, 0, 0, 0};
    Currency fValor[4];
};

// Registers the strategy of cobBancoSafra with the bank selector.
void RegistrarSafra();

} // namespace orlavo
