#pragma once
// Itaú (bank 341) layout strategy: slip fields, CNAB 400 and CNAB 240
// remittances, both return readers and the bank's code tables.
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

#include <optional>

namespace orlavo {

// The bank's code tables, pure functions of their arguments. The layout
// argument is the component's LayoutRemessa: a return file is always converted
// with the tables of its own layout.
namespace ItauTabelas {

// Return occurrence code to type; a code outside the table gives
// toRetornoOutrasOcorrencias.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout);
// Type back to its two-digit return code.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Text of the code the type maps back to in the layout.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Rejection-reason text of an occurrence type and a reason code.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int codMotivo);
// Settlement-channel text ("BL" -> "ITAÚ BANKLINE"); empty for an unknown code.
QString CodigoLiquidacaoDescricao(const QString& codigo);
// Species code of a return line to EspecieDoc.
QString CodEspecieToEspecieDoc(int codigo);
// EspecieDoc to the remittance species code of the layout.
QString EspecieDocToCod(const QString& especie, TDARoLayoutRemessa layout);
// Remittance command of a type, by layout.
QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Remittance command code to type (one table for both layouts).
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);

} // namespace ItauTabelas

// The Itaú strategy. Operations not declared here keep the base behaviour and
// the generic CNAB records.
class TDARoBancoItau final : public TDARoBancoClass {
public:
    explicit TDARoBancoItau(TDARoBanco& AOwner);

    QString DefineCarteiraNossoNumero(TDARoTitulo& ATitulo) override;
    void MontarCarteiraNossoNumero(TDARoTitulo& ATitulo, QString& texto) override;
    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    QString MontaInstrucoesCNAB400(TDARoTitulo& ATitulo, int nRegistro) override;
    QString DefineEspecieDoc(TDARoTitulo& ATitulo) override;
    QString DefineTipoSacado(TDARoTitulo& ATitulo) override;
    QString DefineInstrucoesRemessa(TDARoTitulo& ATitulo) override;
    QString DefineNossoNumeroRetorno(const QString& Retorno) override;
    int DefinePosicaoNossoNumeroRetorno() override;
    int DefinePosicaoCarteiraRetorno() override;
    QString DefineConvenio(int ATam = 20) override;
    QString DefineDigitoAgencia() override;
    QString DefineDigitoConta() override;
    QString DefineDigitoAgenciaConta() override;
    QString DefineComplementoHeader240() override;
    void EhObrigatorioAgenciaDV() override;
    void NaoPermiteFiltroWSNenhum() override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString MontarCampoNossoNumero(TDARoTitulo& ATitulo) override;
    QString MontarCampoCodigoCedente(TDARoTitulo& ATitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    QString GerarRegistroTransacao240(TDARoTitulo& ATitulo) override;
    QString GerarRegistroTrailler240(QStringList& ARemessa) override;
    // The records written straight to `saida`, without a list of texts.
    void GerarRemessa400(int NumeroRemessa, TDARoSaidaRemessa& saida) override;
    void GerarRemessa240(int NumeroRemessa, TDARoSaidaRemessa& saida) override;
    void LerRetorno400(const TDARoLinhasRetorno& ARetorno) override;
    void LerRetorno240(const TDARoLinhasRetorno& ARetorno) override;

    // Inscription code of the CNAB 400 detail: "1"/"2"/"9" for the assignor,
    // "3"/"4" when a guarantor's CPF/CNPJ is given.
    QString DefineTipoInscricaoRemessa(TDARoTitulo& ATitulo);
    // Chooses the protest or negativation date and days of the title.
    void DefineDataProtestoNegativacao(TDARoTitulo& ATitulo);
    QString CodEspecieToEspecieDoc(int CodEspecie) const { return ItauTabelas::CodEspecieToEspecieDoc(CodEspecie); }
    QString CodigoLiquidacao_Descricao(const QString& CodLiquidacao) const
    {
        return ItauTabelas::CodigoLiquidacaoDescricao(CodLiquidacao);
    }

private:
    TDARoLayoutRemessa Layout() const;
    // Protest or negativation days as the records carry them ("00" when none).
    QString DiasProtestoNegativacao(TDARoTitulo& ATitulo) const;
    // The records of the list operations, written to `saida`.
    template <class Acao> void PercorrerTitulos(Acao&& acao);
    void Header400(TDARoSaidaRemessa& saida);
    void Transacao400(TDARoTitulo& ATitulo, TDARoSaidaRemessa& saida);
    void Transacao240(TDARoTitulo& ATitulo, TDARoSaidaRemessa& saida);
    void RegistroTipo1(TDARoTitulo& ATitulo, int sequencia, TDARoSaidaRemessa& saida);
    void Registro61(TDARoTitulo& ATitulo, int sequencia, TDARoSaidaRemessa& saida);

    // Per-title working state, rewritten for every title written.
    QString fTipoOcorrenciaRemessa = QStringLiteral("01");
    DateDays fDataProtestoNegativacao;
    int64_t fDiasProtestoNegativacao = 0;

    // The assignor's fields every title's record repeats, taken once while a
    // remittance is written (empty outside one: the list operations read the
    // assignor each time).
    struct CedenteRemessa {
        QString documento; // CNPJ/CPF, letters and digits
        QString agencia;   // digits only
        QString conta;     // digits only
        QString inicio240; // positions 1 to 8 of every CNAB 240 segment
    };
    std::optional<CedenteRemessa> fCedenteRemessa;
    class GuardaCedente;
};

// Registers the strategy of cobItau with the bank selector.
void RegistrarItau();

} // namespace orlavo
