#pragma once
// Ailos (bank 85, the Ailos credit-union system) layout strategy: the
// 17-digit our-number of account and number with its remainder check digit,
// the barcode free field, the printed fields, the code tables of both
// layouts, the CNAB 400 remittance (with its fine record) and return, and
// the CNAB 240 remittance and return.
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include "platform/Currency.h"
#include "platform/DateDays.h"

#include <QString>

namespace orlavo {

namespace AilosTabelas {

// Return occurrence code to type, by layout; toRetornoOutrasOcorrencias for
// any other code.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout);
// The lowest code of a type, by layout; empty for a type the table lacks.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// The text of the code of a type, by layout; empty without a code.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Reason text of a type and reason, by layout; empty for a type outside the
// groups, the group's own text for a reason it lacks.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int motivo, TDARoLayoutRemessa layout);
// Remittance command code to type; toRemessaRegistrar for any other.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);
// The command code of a CNAB 400 detail ("01" for a type without one).
QString ComandoRemessa400(TDARoTipoOcorrencia tipo);
// The movement code of a CNAB 240 segment ("01" for a type without one).
QString ComandoRemessa240(TDARoTipoOcorrencia tipo);

} // namespace AilosTabelas

class TDARoBancoAilos : public TDARoBancoClass {
public:
    explicit TDARoBancoAilos(TDARoBanco& AOwner);

    QString GetLocalPagamento() override;
    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    QString DefineCodigoNegativacao(TDARoTitulo& ATitulo) override;
    void EhObrigatorioContaDV() override;
    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
    int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero = QString(),
                                     const QString& Convenio = QString()) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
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

    // The 17 digits of account (with its digit) and our-number.
    QString FormatarNossoNumero(const TDARoTitulo& ATitulo) const;
    // The protest or negativation date and days of a title.
    struct ProtestoNegativacao {
        DateDays data;
        QString dias;
    };
    ProtestoNegativacao DefineDataProtestoNegativacao(TDARoTitulo& ATitulo);

    // The fine of a CNAB 240 segment R: its code and value in cents.
    static std::pair<QString, int64_t> Multa240(const TDARoTitulo& ATitulo);
    // The fine rate of a CNAB 400 type 5 record, in hundredths of a percent.
    static int64_t Multa400(const TDARoTitulo& ATitulo);

    int CountRegR() const { return fCountRegR; }
    int CountRegS() const { return fCountRegS; }
    Currency ValorTotalDocs() const { return fValorTotalDocs; }

protected:
    // Parts of the generic CNAB 240 headers this layout writes otherwise.
    QString InscricaoHeader240() override;
    QString DocumentoHeader240(bool lote) override;
    void ContaHeader240(RegistroHeader240& registro, bool lote) override;
    QString NomeCedenteHeader240(bool lote) override;
    void FinalHeader240(RegistroHeader240& registro, bool lote) override;

private:
    Currency fValorTotalDocs;
    int fCountRegR = 0;
    int fCountRegS = 0;
};

// Registers the strategy of cobBancoCECRED and cobBancoAilos with the bank selector.
void RegistrarAilos();

} // namespace orlavo
