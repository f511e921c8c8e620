#pragma once
// Unicred RS (bank 91) layout strategy: the nosso número check digit, the
// barcode free field and printed fields, the bank's CNAB 400 detail with its
// message record, the CNAB 240 segments P, Q and R, and the code tables. The
// file headers, trailers and both return readers are the generic ones, fed by
// this bank's field codes and positions. Unicred ES (bank 136) derives from it.
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

// The bank's code tables, pure functions of their arguments; the layout is the
// component's LayoutRemessa.
namespace UnicredRSTabelas {

// Return occurrence code to type; toRetornoOutrasOcorrencias for any other code.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo);
// The reverse; "02" for a type the table lacks.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo);
// The text of the type's return code, so every type has one.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo);
// Remittance command code of a type, by layout; "01" for a type the table lacks.
QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Remittance command code to type, both layouts; toRemessaRegistrar for any other.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);
// Rejection and complement reasons, by layout.
QString MotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int codigo, TDARoLayoutRemessa layout);

} // namespace UnicredRSTabelas

class TDARoBancoUnicredRS : public TDARoBancoClass {
public:
    explicit TDARoBancoUnicredRS(TDARoBanco& AOwner);

    QString DefineCarteiraNossoNumero(TDARoTitulo& ATitulo) override;
    QString DefineDigitoFinal() override;
    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    QString MontaInstrucoesCNAB400(TDARoTitulo& ATitulo, int nRegistro) override;
    QString DefineCodigoMoraJuros(TDARoTitulo& ATitulo) override;
    QString DefineCodigoDesconto(TDARoTitulo& ATitulo) override;
    QString DefineCodigoMulta(TDARoTitulo& ATitulo) override;
    int DefineTamanhoContaRetorno() override;
    void DefineCanalLiquidacaoRetorno240(const QString& ALinha, TDARoTitulo& ATitulo) override;
    QString DefineCodigoBeneficiario() override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    // The reason as read, converted leniently (0 when it is no number).
    QString CodMotivoRejeicaoToDescricaoTexto(TDARoTipoOcorrencia TipoOcorrencia, const QString& CodMotivo) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString MontarCampoNossoNumero(TDARoTitulo& ATitulo) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    QString GerarRegistroTransacao240(TDARoTitulo& ATitulo) override;

protected:
    // What Unicred ES writes differently in the segments both banks share.
    struct OpcoesSegmentos240 {
        // 063-077: the first 10 characters of the document number, blanks in
        // front to 15 (else the whole number, blanks behind).
        bool documentoCurto = false;
        // 108: the pledge flag (a blank for Unicred RS).
        QString caucionada = QStringLiteral(" ");
        // 127-141: zeros whenever the interest code is "5".
        bool moraZeradaSemJuros = false;
        // 221 and 222-223.
        QString codigoProtesto;
        QString diasProtesto;
        // Fine code 1 without a fixed amount: the amount truncated to cents
        // (else rounded, halves to even).
        bool multaTruncada = false;
    };

    // A digits-only field read as an integer (0 without digits), as text.
    static QString NumeroDosDigitos(const QString& texto);
    // Days on two positions, zeros in front.
    static QString DiasDoisDigitos(int dias);
    // The two carteira digits of the check digit and the printed nosso número.
    static QString CarteiraDoisDigitos(const TDARoTitulo& ATitulo);
    // The protest code and days of segment P as this bank writes them.
    OpcoesSegmentos240 OpcoesUnicredRS(TDARoTitulo& ATitulo);
    // Segments P, Q and (with a fine) R of a title, numbered on from the
    // segments already written in the batch, which they are added to.
    QString MontarSegmentos240(TDARoTitulo& ATitulo, const OpcoesSegmentos240& opcoes);
    // The fine amount of segment R, in cents, chosen by the fine code.
    int64_t ValorMultaCentavos(TDARoTitulo& ATitulo, const QString& codigoMulta, bool truncada) const;
};

// Registers the strategy of cobUnicredRS with the bank selector.
void RegistrarUnicredRS();

} // namespace orlavo
