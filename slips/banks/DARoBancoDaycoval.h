#pragma once
// Banco Daycoval (bank 707) layout strategy: the modulo-10 our-number digit,
// the barcode and printed fields, the remittance file name, the CNAB 400
// remittance and return, and the code tables. CNAB 240 remittances carry the
// generic records only.
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

namespace DaycovalTabelas {

// Return occurrence code to type; toRetornoOutrasOcorrencias for any other.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo);
// The first code of a type's row; "02" for a type the table lacks.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo);
// The text of the type's return code.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo);
// Command code of the CNAB 400 detail; "01" for any other type.
QString ComandoRemessa(TDARoTipoOcorrencia tipo);
// Remittance code read back as a type; toRemessaRegistrar for any other.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);
// Species code of the detail; an unknown species as written.
QString EspecieRemessa(const QString& especie);
// Reason text of a return; the code and "-Motivo desconhecido" when the
// type's group lacks it, empty for a type without reasons.
QString MotivoRejeicao(TDARoTipoOcorrencia tipo, const QString& codigo);

} // namespace DaycovalTabelas

class TDARoBancoDaycoval : public TDARoBancoClass {
public:
    explicit TDARoBancoDaycoval(TDARoBanco& AOwner);

    QString GetLocalPagamento() override;
    QString DefineCarteiraNossoNumero(TDARoTitulo& ATitulo) override;
    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    QString MontaInstrucoesCNAB400(TDARoTitulo& ATitulo, int nRegistro) override;
    int DefinePosicaoNossoNumeroRetorno() override;
    int DefineTamanhoNossoNumeroRetorno() override;
    void DefineRejeicaoComplementoRetorno(const QString& ALinha, TDARoTitulo& ATitulo) override;
    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricaoTexto(TDARoTipoOcorrencia TipoOcorrencia, const QString& CodMotivo) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString MontarCampoNossoNumero(TDARoTitulo& ATitulo) override;
    QString MontarCampoCodigoCedente(TDARoTitulo& ATitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    void GerarRegistroTrailler400(QStringList& ARemessa) override;
    void LerRetorno400(const TDARoLinhasRetorno& ARetorno) override;
    QString CalcularNomeArquivoRemessa() override;
};

// Registers the strategy of cobDaycoval with the bank selector.
void RegistrarDaycoval();

} // namespace orlavo
