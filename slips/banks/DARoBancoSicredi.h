#pragma once
// Sicredi (bank 748) layout strategy: nosso número with its check digit, the
// barcode free field and the printed slip fields, the remittance file name,
// its own CNAB 400 and CNAB 240 remittances, both return readers and the
// bank's code tables. None of the generic CNAB records is used.
#include "platform/Currency.h"
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>
#include <QStringList>

namespace orlavo {

class TDARoCedente;

// The bank's code tables, pure functions of their arguments. The layout
// argument is the component's LayoutRemessa.
namespace SicrediTabelas {

// Return occurrence code to type: the layout's table, then the common one;
// any other code gives toRetornoOutrasOcorrencias.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout);
// Type to its two-digit return code; "02" for a type neither table lists.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Text of the code the type maps to ("02-Entrada Confirmada" for the others).
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Reason text of a reason code as read, by layout and occurrence group.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, const QString& codigo,
                                     TDARoLayoutRemessa layout);
// Changed-field letter of command 31 and its description.
QString CompOcorrenciaOutrosDadosToCodigo(TDARoComplementoOcorrenciaOutrosDados comp);
QString CompOcorrenciaOutrosDadosToDescricao(TDARoComplementoOcorrenciaOutrosDados comp);
// Remittance commands: CNAB 400 and CNAB 240 tables ("01" for any other type).
QString TipoOcorrenciaToCodRemessa400(TDARoTipoOcorrencia tipo);
QString TipoOcorrenciaToCodRemessa240(TDARoTipoOcorrencia tipo);
// Inverse of the CNAB 400 command table; other codes give toRemessaRegistrar.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);
// EspecieDoc to the CNAB 400 species letter ("A" for any other) and to the
// CNAB 240 species code ("99" for any other); exact comparison.
QString EspecieDocToLetra400(const QString& especie);
QString EspecieDocToCod240(const QString& especie);
// CNAB 400 return species letter to EspecieDoc; empty for a letter not listed.
QString LetraEspecieToEspecieDoc(const QString& letra);

} // namespace SicrediTabelas

class TDARoBancoSicredi : public TDARoBancoClass {
public:
    explicit TDARoBancoSicredi(TDARoBanco& AOwner);

    QString GetLocalPagamento() override;
    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    QString DefineDataDesconto(TDARoTitulo& ATitulo, const QString& AFormat = QStringLiteral("ddmmyyyy")) override;
    QString DefineNossoNumeroRetorno(const QString& Retorno) override;
    int DefinePosicaoNossoNumeroRetorno() override;
    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
    QString TipoDescontoToString(TDARoTipoDesconto AValue) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricaoTexto(TDARoTipoOcorrencia TipoOcorrencia, const QString& CodMotivo) override;
    QString CompOcorrenciaOutrosDadosToDescricao(TDARoComplementoOcorrenciaOutrosDados CompOcorrencia) override;
    QString CompOcorrenciaOutrosDadosToCodigo(TDARoComplementoOcorrenciaOutrosDados CompOcorrencia) override;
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
    QString CalcularNomeArquivoRemessa() override;

    // Fine as an amount ("A") or as a percentage ("B", also without a fine).
    QString DefineTipoMulta(const TDARoTitulo& ATitulo) const;
    // The cooperative's service post: AgenciaDigito, "00" when it holds a
    // letter; digits, zeros on the left to 2.
    QString DefinePosto(const TDARoCedente& ACedente) const;
    // Interest letter of the CNAB 400 record ("A", "B" or "C").
    QString DefineCodigoMora400(const TDARoTitulo& ATitulo) const;
    // Interest code of the CNAB 240 segment P.
    QString DefineCodigoMora240(const TDARoTitulo& ATitulo) const;
    Currency CalcularJurosDia(const TDARoTitulo& ATitulo) const;
    Currency CalcularValorMulta(const TDARoTitulo& ATitulo) const;
    Currency CalcularPercentualMulta(const TDARoTitulo& ATitulo) const;

protected:
    // Parts of the generic CNAB 240 headers this layout writes otherwise.
    QString InscricaoHeader240() override;
    QString DocumentoHeader240(bool lote) override;
    void ContaHeader240(RegistroHeader240& registro, bool lote) override;
    void FinalHeader240(RegistroHeader240& registro, bool lote) override;

private:
    TDARoLayoutRemessa Layout() const;
    // Year and generation byte of the nosso número (three characters).
    QString AnoGeracao(const TDARoTitulo& ATitulo) const;
    // The nine digits of the printed nosso número (empty when it is empty).
    QString NossoNumeroDigitos(TDARoTitulo& ATitulo);
    // The interest code itself when it has one character; refused otherwise.
    static QString CodigoMoraUmaPosicao(const QString& codigo);
    // CNAB 240 emission and distribution code of the assignor.
    QString CodigoEmissao240() const;

    // The list place of the title written last: the next one is found at once.
    int fIndiceRemessa = -1;
};

// Registers the strategy of cobSicred with the bank selector.
void RegistrarSicredi();

} // namespace orlavo
