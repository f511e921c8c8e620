#pragma once
// Banestes (bank 21) layout strategy: nosso número digits, ASBACE key and
// barcode, printed fields, CNAB 400 and CNAB 240 remittances, both return
// readers and the code tables.
#include "platform/Currency.h"
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

// The bank's code tables (the same for both layouts), pure functions.
namespace BanestesTabelas {

// Unknown codes give toRetornoOutrasOcorrencias.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo);
// "02" for a type outside the table.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo);
// The text of the type's code; empty for a code without a text.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo);
// Reason text by occurrence group.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int codigo);
// Remittance command of a type in the layout.
QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Species code of a return line to EspecieDoc, by layout.
QString EspecieRetorno240(int codigo);
QString EspecieRetorno400(const QString& codigo);
// EspecieDoc to the CNAB 240 species code ("99" outside the list).
QString EspecieRemessa240(const QString& especie);

} // namespace BanestesTabelas

class TDARoBancoBanestes : public TDARoBancoClass {
public:
    explicit TDARoBancoBanestes(TDARoBanco& AOwner);

    void EhObrigatorioAgenciaDV() override;
    void EhObrigatorioContaDV() override;
    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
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

    // The 25-digit ASBACE key of a title (the barcode's free field).
    QString CalcularCampoASBACE(TDARoTitulo& ATitulo);
    // The key of the last barcode built, in groups of four digits.
    QString ASBACE() const;

    // Batch state of the CNAB 240 remittance being written.
    int SequencialRegistro() const { return fSequencialRegistro; }

protected:
    // Parts of the generic CNAB 240 headers this layout writes otherwise.
    QString InscricaoHeader240() override;
    QString DocumentoHeader240(bool lote) override;
    void ContaHeader240(RegistroHeader240& registro, bool lote) override;
    void FinalHeader240(RegistroHeader240& registro, bool lote) override;

private:
    TDARoLayoutRemessa Layout() const;
    // The account of the CNAB 400 records: without its first character,
    // followed by its digit.
    QString Conta400() const;

    int fSequencialRegistro = 0;
    int fQuantidadeDesconto = 0;
    int fQuantidadeSimples = 0;
    int fQuantidadeCaucionada = 0;
    Currency fTotalCobrancaDesconto;
    Currency fTotalCobrancaSimples;
    Currency fTotalCobrancaCaucionada;
    QString fASBACE;
};

// Registers the strategy of cobBanestes with the bank selector.
void RegistrarBanestes();

} // namespace orlavo
