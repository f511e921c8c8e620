#pragma once
// Sicoob (bank 756) layout strategy: nosso número digit, its own barcode,
// printed fields, the occurrence and reason code tables, the CNAB 400
// remittance and return and the CNAB 240 remittance (segments P, Q, R and S)
// and return. None of the generic CNAB records is used by this bank.
//
// LayoutVersaoArquivo doubles as a mode switch the user may set: 810 means the
// nosso número already carries its check digit (none is computed, one more
// character is accepted), -81 computes the digit from the first six
// characters of the number. The 240 header writes "081" for both.
#include "platform/Currency.h"
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>
#include <cstdint>

namespace orlavo {

// The bank's code tables, pure functions of their arguments (they do not
// depend on the layout).
namespace SicoobTabelas {

// Return occurrence code to type; any other code gives toRetornoOutrasOcorrencias.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo);
// Return type to its two-digit code ("02" for a type without one).
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo);
// Text of the code the type maps to; empty when the code has none.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo);
// Remittance command code to type; any other code gives toRemessaRegistrar.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);
// Rejection, write-off/settlement or fee reason of an occurrence type;
// "<reason, two digits> - Outros Motivos" when the type's group lacks it,
// empty for a type outside the three groups.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int motivo);
// Command codes the remittance writers put in their records ("01" for a
// type not listed).
QString ComandoRemessa400(TDARoTipoOcorrencia tipo);
QString ComandoRemessa240(TDARoTipoOcorrencia tipo);
// Species codes of the remittance records.
QString Especie400(const QString& especieDoc);
QString Especie240(const QString& especieDoc);

} // namespace SicoobTabelas

class TDARoBancoSicoob : public TDARoBancoClass {
public:
    explicit TDARoBancoSicoob(TDARoBanco& AOwner);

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
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    QString GerarRegistroTransacao240(TDARoTitulo& ATitulo) override;
    void GerarRegistroTrailler400(QStringList& ARemessa) override;
    QString GerarRegistroTrailler240(QStringList& ARemessa) override;
    void LerRetorno400(const TDARoLinhasRetorno& ARetorno) override;
    void LerRetorno240(const TDARoLinhasRetorno& ARetorno) override;

    // Detail segments written so far in the current CNAB 240 batch.
    int64_t NumeroSequencialRegistroNoLote() const { return FNumeroSequencialRegistroNoLote; }
    // Sum of the slip values written into the current CNAB 240 remittance.
    Currency ValorTotalDocs() const { return fpValorTotalDocs; }

protected:
    // Parts of the generic CNAB 240 headers this layout writes otherwise.
    QString DocumentoHeader240(bool lote) override;
    void ContaHeader240(RegistroHeader240& registro, bool lote) override;
    int VersaoHeader240(bool lote) override;
    void FinalHeader240(RegistroHeader240& registro, bool lote) override;

private:
    // The 240 segments P, Q, R and S of one title, numbered from `sequencia`.
    QString MontarSegmentos240(TDARoTitulo& ATitulo, int64_t sequencia);
    // Stores a nosso número read from a return with the layout version the
    // reading implies, putting the version back afterwards.
    void GravarNossoNumeroRetorno(TDARoTitulo& ATitulo, const QString& nossoNumero, bool completo);

    int64_t FNumeroSequencialRegistroNoLote = 0;
    Currency fpValorTotalDocs;
};

namespace Sicoob {

// A document number (CNPJ/CPF) as the records carry it: letters and digits
// only, upper case.
QString Documento(const QString& cnpjCpf);
// The text without its leading zeros (empty when it is all zeros).
QString SemZerosEsquerda(const QString& texto);

// Keeps the layout version a reader switches while it stores a nosso número
// and puts it back when the scope ends, also when the reading fails.
class RestauraVersaoArquivo {
public:
    explicit RestauraVersaoArquivo(TDARoBancoClass& banco)
        : fBanco(banco), fVersao(banco.LayoutVersaoArquivo())
    {
    }
    ~RestauraVersaoArquivo() { fBanco.SetLayoutVersaoArquivo(fVersao); }
    RestauraVersaoArquivo(const RestauraVersaoArquivo&) = delete;
    RestauraVersaoArquivo& operator=(const RestauraVersaoArquivo&) = delete;

private:
    TDARoBancoClass& fBanco;
    int fVersao;
};

} // namespace Sicoob

// Registers cobBancoob and cobBancoSicoob with the bank selector.
void RegistrarSicoob();

} // namespace orlavo
