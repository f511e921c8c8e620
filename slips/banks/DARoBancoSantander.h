#pragma once
// Santander (bank 33) layout strategy: slip fields, CNAB 400 and CNAB 240
// remittances, both return readers and the bank's code tables.
#include "platform/Currency.h"
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

// The bank's code tables, pure functions of their arguments. The layout
// argument is the component's LayoutRemessa at the moment of the call.
namespace SantanderTabelas {

// Return occurrence code to type: the layout's own rows, then the common
// rows; any other code gives toRetornoOutrasOcorrencias.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout);
// Type back to its two-digit return code ("02" for a type without one).
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Text of the code the type maps back to; empty when the code has none.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Rejection or settlement reason text: by occurrence group with c240, by the
// reason alone with c400.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int codMotivo, TDARoLayoutRemessa layout);
// Remittance command code of a type.
QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Remittance command code to type (both layouts).
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);
// EspecieDoc to the remittance species code. c400 passes an unknown species
// through; c240 accepts only its table and a few numeric codes, else raises
// Exception.
QString EspecieDocToCod(const QString& especie, TDARoLayoutRemessa layout);
// Species code of a CNAB 400 return line to EspecieDoc ("" when unknown).
QString CodEspecieDocToTipo(const QString& codigo);
// PIX key kind code of the CNAB 400 type 8 record and the CNAB 240 segment
// Y-03; Exception for tchNenhuma, which has no record.
QString CodigoChavePix(TDARoPIXTipoChave tipo);

} // namespace SantanderTabelas

class TDARoBancoSantander : public TDARoBancoClass {
public:
    explicit TDARoBancoSantander(TDARoBanco& AOwner);

    QString DefineCarteiraNossoNumero(TDARoTitulo& ATitulo) override;
    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    QString DefineEspecieDoc(TDARoTitulo& ATitulo) override;
    QString DefineTipoSacado(TDARoTitulo& ATitulo) override;
    QString DefineInstrucoesRemessa(TDARoTitulo& ATitulo) override;
    QString DefineCaracTitulo(TDARoTitulo& ATitulo) override;
    QString DefineTipoDiasProtesto(TDARoTitulo& ATitulo) override;
    QString DefineNossoNumeroRetorno(const QString& Retorno) override;
    int DefinePosicaoNossoNumeroRetorno() override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia TipoOcorrencia) override;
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

    QString CodEspecieDocToTipo(const QString& CodEspecie) const
    {
        return SantanderTabelas::CodEspecieDocToTipo(CodEspecie);
    }

    // Sum of the titles written so far into the current CNAB 400 remittance.
    Currency TotalTitulos() const { return FvTotalTitulos; }

private:
    TDARoLayoutRemessa Layout() const;
    // Line i (0-based) of a message, empty when missing.
    static QString LinhaMensagem(const QStringList& linhas, int i);
    // The assignor's agency (four digits, zeros on the left) and its digit,
    // as the agency fields of both layouts carry them.
    QString AgenciaComDigito() const;
    // CNAB 400 carteira code (position 108) of the title.
    int CodigoCarteira400(const TDARoTitulo& ATitulo) const;
    QString Registro400Tipo1(TDARoTitulo& ATitulo, int codigoCarteira, int sequencia);
    QString Registro400Pix(TDARoTitulo& ATitulo, int sequencia);
    QString Registro400Mensagem(const QStringList& linhas, int primeira, int sequencia);

    Currency FvTotalTitulos;
};

// Registers the strategy of cobSantander with the bank selector.
void RegistrarSantander();

} // namespace orlavo
