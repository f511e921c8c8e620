#pragma once
// Citibank (bank 745) layout strategy: the nosso número check digit, the
// barcode free field and printed fields, the CNAB 400 remittance (header,
// detail, message and guarantor records), the CNAB 240 remittance (one batch
// of segments P and Q), the PIX data of the type 4 return records and the
// occurrence tables. Returns are read by the generic readers.
#include "platform/Currency.h"
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

class TDARoBancoCitiBank : public TDARoBancoClass {
public:
    explicit TDARoBancoCitiBank(TDARoBanco& AOwner);

    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    QString MontaInstrucoesCNAB400(TDARoTitulo& ATitulo, int nRegistro) override;
    // The agency and account digits are optional for this bank.
    void EhObrigatorioAgenciaDV() override {}
    void EhObrigatorioContaDV() override {}
    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString MontarCampoNossoNumero(TDARoTitulo& ATitulo) override;
    QString MontarCampoCodigoCedente(TDARoTitulo& ATitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    QString GerarRegistroTransacao240(TDARoTitulo& ATitulo) override;
    QString GerarRegistroTrailler240(QStringList& ARemessa) override;
    void LerRetorno400(const TDARoLinhasRetorno& ARetorno) override;
    void LerRetorno400Transacao4(TDARoTitulo* ATitulo, const QString& ALinha) override;

    // The type 1 record of a title, letters a to z in upper case.
    QString MontarRegistroTransacao400(TDARoTitulo& ATitulo, const QStringList& aRemessa);
    // The daily interest of a title in cents, by its interest code.
    static int64_t JurosDiariosCentavos(const TDARoTitulo& ATitulo);
    // The total of the titles written into the current CNAB 240 remittance.
    Currency ValorTotalDocs() const { return fValorTotalDocs; }

private:
    Currency fValorTotalDocs;
};

// Registers the strategy of cobCitiBank with the bank selector.
void RegistrarCitiBank();

} // namespace orlavo
