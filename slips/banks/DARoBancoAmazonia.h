#pragma once
// Banco da Amazônia (bank 003) layout strategy: nosso número width by carteira
// and convenio, its check digit, barcode, printed fields, remittance file
// name, the CNAB 240 remittance (segments P, Q and R, written entirely by the
// bank), the CNAB 400 and CNAB 240 return readers and the code tables. The bank
// has no CNAB 400 remittance: its three writers refuse.
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>
#include <QStringList>

namespace orlavo {

// The bank's code tables, pure functions of their arguments. The layout is the
// component's LayoutRemessa (a return file is converted with its own layout).
namespace AmazoniaTabelas {

// Return code to type: the layout's own rows, then the rows of both layouts;
// any other code gives toRetornoOutrasOcorrencias.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout);
// Type back to its two-digit code ("02" for a type without a row).
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Text of the code the type maps back to; empty when that code has no text.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Rejection, settlement and write-off reason text of an occurrence type and a
// reason code; empty for a pair without a row.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int codMotivo, TDARoLayoutRemessa layout);
// Command code of the CNAB 240 segments (16-17).
QString ComandoRemessa240(TDARoTipoOcorrencia tipo);
// Species code of segment P; an unknown species comes back as given.
QString EspecieDoc240(const QString& especie);

} // namespace AmazoniaTabelas

// The weighted sum behind the check digit: characters 1 to 11 of `texto`
// (a non-digit or a missing character counts as 0) with the weights 7, 8, 9,
// 2, 3, 4, 5, 6, 7, 8, 9, modulo 11, as a decimal text.
QString Modulo11Amazonia(const QString& texto);

class TDARoBancoAmazonia : public TDARoBancoClass {
public:
    explicit TDARoBancoAmazonia(TDARoBanco& AOwner);

    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
    // 20 for carteira "001", else 16 for a convenio of up to 4 characters and
    // 10 for a longer one. The convenio argument is not used: the assignor's
    // Convenio is read, and an empty one is refused.
    int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero = QString(),
                                     const QString& Convenio = QString()) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    QString MontarCampoNossoNumero(TDARoTitulo& ATitulo) override;
    QString MontarCampoCodigoCedente(TDARoTitulo& ATitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    QString GerarRegistroTransacao240(TDARoTitulo& ATitulo) override;
    void GerarRegistroTrailler400(QStringList& ARemessa) override;
    QString GerarRegistroTrailler240(QStringList& ARemessa) override;
    void LerRetorno400(const TDARoLinhasRetorno& ARetorno) override;
    void LerRetorno240(const TDARoLinhasRetorno& ARetorno) override;
    QString CalcularNomeArquivoRemessa() override;

    // The nosso número at its width: zeros on the left, or blanks on the
    // right for carteira "001".
    QString FormatarNossoNumero(TDARoTitulo& ATitulo);

    // The two CNAB 400 return forms; LerRetorno400 picks one by the length of
    // the convenio (up to 6 characters, or 7 and more).
    void LerRetorno400Convenio6(const TDARoLinhasRetorno& ARetorno);
    void LerRetorno400Convenio7(const TDARoLinhasRetorno& ARetorno);

protected:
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
    // The 20-character nosso-número field of segment P.
    QString CampoNossoNumero240(TDARoTitulo& ATitulo);

    // The list place of the title written last: the next one is found at once.
    int fIndiceRemessa = -1;
};

// Registers the strategy of cobBancoDaAmazonia with the bank selector.
void RegistrarBancoAmazonia();

} // namespace orlavo
