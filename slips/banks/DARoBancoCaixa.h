#pragma once
// Caixa Econômica Federal (bank 104, SIGCB) layout strategy: nosso-número and
// beneficiary check digits, barcode free field, printed fields, CNAB 400 and
// CNAB 240 remittances, both return readers and the bank's code tables.
#include "platform/Currency.h"
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

// The bank's code tables, pure functions of their arguments. The layout
// argument is the component's LayoutRemessa.
namespace CaixaTabelas {

// Return occurrence code to type; an unlisted code gives toTipoOcorrenciaNenhum.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout);
// Type back to its two-digit return code; empty for a type without one.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Text of the code the type maps back to; empty without a code.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Rejection, settlement-channel or tariff text of a reason code.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int codMotivo, TDARoLayoutRemessa layout);
// Remittance command of the CNAB 240 file (and of the selector's conversions).
QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia tipo);
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);
// Command code of the CNAB 400 detail record (its own table).
QString ComandoRemessa400(TDARoTipoOcorrencia tipo);
// Settlement channel of a CNAB 240 liquidation; empty for an unknown code.
QString CodigoLiquidacaoDescricao(int codigo);
// Species codes: CNAB 400 (exact comparison, empty without a code) and
// CNAB 240 (case-insensitive, "99" for any other species).
QString EspecieDoc400(const QString& especie);
QString EspecieDoc240(const QString& especie);

} // namespace CaixaTabelas

class TDARoCaixaEconomica : public TDARoBancoClass {
public:
    explicit TDARoCaixaEconomica(TDARoBanco& AOwner);

    QString GetLocalPagamento() override;
    QString DefineAceiteSimNao(TDARoTitulo& ATitulo) override;
    void EhObrigatorioAgenciaDV() override;
    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia TipoOcorrencia) override;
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

    // Check digit of the padded beneficiary code.
    QString CalcularDVCedente(TDARoTitulo& ATitulo);
    QString CodigoLiquidacao_Descricao(int codigo) const { return CaixaTabelas::CodigoLiquidacaoDescricao(codigo); }

    // Two-digit modality: carteira ("RG" 1, "SR" 2) and issuer (beneficiary 4,
    // bank 1). Any other carteira raises the carteira error.
    QString ModalidadeCarteira(const TDARoTitulo& ATitulo) const;
    int CodigoModalidade(const TDARoTitulo& ATitulo) const;
    // Modality followed by the nosso número zero-padded to 15: 17 digits.
    QString NossoNumeroCompleto(const TDARoTitulo& ATitulo) const;
    // The beneficiary code zero-padded to 7 in the seven-digit variant, else to 6.
    QString CodigoCedenteFormatado() const;
    // Carteira of a modality read from a return: 11, 14 "RG"; 21, 24 "SR".
    static QString CarteiraModalidade(int modalidade);

    // Working state of the current CNAB 240 batch.
    Currency ValorTotalDocs() const { return fValorTotalDocs; }
    int QtRegLote() const { return fQtRegLote; }

protected:
    // Parts of the generic CNAB 240 headers this layout writes otherwise.
    QString InscricaoHeader240() override;
    QString DocumentoHeader240(bool lote) override;
    void ContaHeader240(RegistroHeader240& registro, bool lote) override;
    QString NomeBancoHeader240() override;
    QString ReservadoHeaderLote240() override;
    void FinalHeader240(RegistroHeader240& registro, bool lote) override;

private:
    TDARoLayoutRemessa Layout() const;
    // The bank's modulo 11: weights 9 down to 2 from the right, the remainder
    // is the digit, 10 gives 0.
    QString Modulo11Caixa(const QString& digitos);
    QString CampoLivre(TDARoTitulo& ATitulo);
    QString RegistroTipo1(TDARoTitulo& ATitulo, int sequencia);
    // Assignor inscription code ("1"/"2", or "01"/"02"); other kinds of
    // person have no code and are refused.
    static QString InscricaoCedente(TDARoPessoa pessoa, bool doisDigitos);

    Currency fValorTotalDocs;
    int fQtRegLote = 0;
};

// Registers the strategy of cobCaixaEconomica with the bank selector.
void RegistrarCaixa();

} // namespace orlavo
