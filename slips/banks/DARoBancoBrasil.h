#pragma once
// Banco do Brasil (bank 001) layout strategy: nosso número by convenio length,
// printed slip fields, barcode, CNAB 400 and CNAB 240 remittances, both return
// readers and the bank's code tables. One class serves the collection types
// cobBancoDoBrasil, cobBancoDoBrasilAPI and cobBancoDoBrasilWS; the API type
// changes only the composed nosso número (and with it the barcode).
//
// Everything the bank computes depends on the length of the assignor's
// Convenio: up to 4 digits, 5 or 6 digits and 7 digits have their own
// nosso-número forms, barcode free fields and CNAB 400 records.
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>
#include <QStringList>

namespace orlavo {

// The bank's code tables, pure functions of their arguments. The layout is the
// component's LayoutRemessa: a return file is converted with its own layout's
// tables.
namespace BrasilTabelas {

// Return occurrence code to type: the layout's own rows first, then the rows
// common to both layouts; an unknown code gives toRetornoOutrasOcorrencias.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout);
// Type back to its two-digit return code ("02" for a type without a row).
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Text of the code the type maps back to; empty when the code has no text.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Remittance command code to type (one table for both layouts).
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);
// Rejection or settlement reason text of an occurrence type and a reason code.
// Codes 101 to 109 stand for the CNAB 240 reasons "A1" to "A9".
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int codMotivo, TDARoLayoutRemessa layout);
// Command code of a remittance detail (positions 109-110 of CNAB 400, 16-17 of
// every CNAB 240 segment).
QString ComandoRemessa400(TDARoTipoOcorrencia tipo);
QString ComandoRemessa240(TDARoTipoOcorrencia tipo);
// Species code of a CNAB 400 detail ("00" for an unknown species).
QString EspecieDoc400(const QString& especie);
// Species code of a CNAB 240 segment P; an unknown species comes back as given.
QString EspecieDoc240(const QString& especie);

} // namespace BrasilTabelas

// Positions of a CNAB 400 return in the Banco do Brasil family of layouts. The
// reader LerRetorno400Convenio (below) reads any bank whose return follows
// this frame: header with bank number at 77-79, name 47-76, agency 27-30 and
// digit 31, account 32-39 and digit 40, file number 101-107, date 95-100; one
// title per detail line with occurrence 109-110, document number 117-126,
// dates 111-116 / 147-152 / 176-181, value 153-165, carteira 107-108, charges
// 182-188 and 189-201, amounts 215-292. What differs between the variants is
// held here; the defaults are Banco do Brasil's form for convenios of up to
// 6 digits.
struct TDARoPosicoesRetorno400 {
    // TamanhoMaximoNossoNum while the file is read (put back afterwards).
    int tamanhoNossoNumero = 11;
    // Header positions of the assignor code and convenio.
    int convenioDe = 41, convenioAte = 46;
    // First characters of the detail lines read ("1", or "17").
    QString tiposRegistro = QStringLiteral("1");
    int seuNumeroDe = 38, seuNumeroAte = 62;
    // Nosso número positions. When nossoNumeroCurtoDe is set, it replaces
    // nossoNumeroDe unless the bank's width for the title's carteira is 11.
    int nossoNumeroDe = 63, nossoNumeroAte = 73;
    int nossoNumeroCurtoDe = 69;
    // Settlement code of occurrences 05-08, 15 and 46: the code as a plain
    // number ("5") or the two characters as read ("05").
    bool liquidacaoComoNumero = true;
    // Reason field (two characters). It is read for occurrences 02 to 10 and
    // for those from motivoExtraDe to motivoExtraAte (none when De > Ate).
    int motivoDe = 81;
    int motivoExtraDe = 85, motivoExtraAte = 99;
    // A reason that is not a number stops the reading (true) or counts as 0.
    bool motivoEstrito = true;
    // Title characteristic of lines whose type is caracTituloTipo, read at
    // caracTituloPos (0: not read).
    int caracTituloPos = 0;
    QChar caracTituloTipo = u'7';
};

// Reads a CNAB 400 return of the frame above into the component of `banco`:
// checks the bank number and the agency and account (ValidarDadosRetorno),
// takes the assignor from the header when LeCedenteRetorno is set, and creates
// one title per accepted detail line with the bank's code tables. The bank's
// TamanhoMaximoNossoNum is put back when the reading ends, also when it fails.
// Errors are raised as Exception.
void LerRetorno400Convenio(TDARoBancoClass& banco, const TDARoLinhasRetorno& ARetorno,
                           const TDARoPosicoesRetorno400& posicoes);

class TDARoBancoBrasil : public TDARoBancoClass {
public:
    explicit TDARoBancoBrasil(TDARoBanco& AOwner);

    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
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
    QString MontarCampoCarteira(TDARoTitulo& ATitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    QString GerarRegistroTransacao240(TDARoTitulo& ATitulo) override;
    QString GerarRegistroTrailler240(QStringList& ARemessa) override;
    void LerRetorno400(const TDARoLinhasRetorno& ARetorno) override;
    void LerRetorno240(const TDARoLinhasRetorno& ARetorno) override;

    // The composed nosso número: convenio part and number, by convenio length
    // (or "000" + convenio + number for cobBancoDoBrasilAPI). The digit of
    // CalcularDigitoVerificador is computed over it.
    QString ComporNossoNumero(TDARoTitulo& ATitulo);

    // Segments S written since the last CNAB 240 trailer.
    int QtMsg() const { return fQtMsg; }

    // The two CNAB 400 return forms; LerRetorno400 picks one by the length of
    // the convenio.
    void LerRetorno400Convenio6(const TDARoLinhasRetorno& ARetorno);
    void LerRetorno400Convenio7(const TDARoLinhasRetorno& ARetorno);

protected:
    // Nosso número of a CNAB 240 segment T, by the length of the convenio.
    virtual QString NossoNumeroDoSegmentoT(const QString& ALinha);

    // Parts of the generic CNAB 240 headers this layout writes otherwise.
    QString InscricaoHeader240() override;
    QString DocumentoHeader240(bool lote) override;
    void ContaHeader240(RegistroHeader240& registro, bool lote) override;
    QString NomeCedenteHeader240(bool lote) override;
    QString NomeBancoHeader240() override;
    int VersaoHeader240(bool lote) override;
    void FinalHeader240(RegistroHeader240& registro, bool lote) override;

private:
    TDARoLayoutRemessa Layout() const;

    // Segments S written since the last CNAB 240 trailer.
    int fQtMsg = 0;
    // Running number of the CNAB 240 segments since the batch header.
    int fSequencia240 = 0;
};

// Registers the strategy for cobBancoDoBrasil, cobBancoDoBrasilAPI and
// cobBancoDoBrasilWS with the bank selector.
void RegistrarBancoBrasil();

} // namespace orlavo
