#pragma once
// Banco do Nordeste (bank 4) layout strategy: our-number digit, barcode with
// its operation type, printed fields, code tables, the CNAB 400 remittance and
// the CNAB 400 return with its rejection flags. CNAB 240 returns go through
// the generic reader and the common rejection reasons.
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

class Registro;

class TDARoBancoNordeste : public TDARoBancoClass {
public:
    explicit TDARoBancoNordeste(TDARoBanco& AOwner);

    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    void DefineCanalLiquidacaoRetorno240(const QString& ALinha, TDARoTitulo& ATitulo) override;
    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString MontarCodigoBarras(TDARoTitulo& ATitulo) override;
    QString MontarCampoNossoNumero(TDARoTitulo& ATitulo) override;
    QString MontarCampoCodigoCedente(TDARoTitulo& ATitulo) override;
    QString MontarCampoCarteira(TDARoTitulo& ATitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    void GerarRegistroTrailler400(QStringList& ARemessa) override;
    void LerRetorno400(const TDARoLinhasRetorno& ARetorno) override;

    // The operation type of a wallet; a wallet without one as it is.
    static QString CarteiraToTipoOperacao(const QString& carteira);
    // The rejection text of a flag column (280 to 356) of a return detail.
    static QString MotivoRejeicaoColuna(int coluna);
    // The sequence of the last CNAB 400 record written (1 before any).
    int SequenciaRegistro() const { return fSequenciaRegistro; }

private:
    void Anexar(Registro& registro, QStringList& remessa);
    int fSequenciaRegistro = 1;
};

// Registers the strategy of cobBancoDoNordeste with the bank selector.
void RegistrarNordeste();

} // namespace orlavo
