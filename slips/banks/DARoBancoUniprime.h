#pragma once
// Uniprime (bank 99) layout strategy: our-number digit ("P" for remainder 1),
// barcode and printed fields, the CNAB 400 remittance with its message
// record, both return readers and the occurrence tables by layout. The
// rejection reasons are the common table with a few rows of its own.
// Sisprime (bank 84) shares its shape and derives from it.
#include "slips/banks/DARoMotivosRejeicaoComuns.h"
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

#include <span>

namespace orlavo {

class Registro;

namespace UniprimeTabelas {

// Return code to type: the layout's own table, then the common one;
// toRetornoOutrasOcorrencias for a code in neither.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout);
// The reverse in the same order; "02" for a type in neither.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// The text of the type's code.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Command code of the CNAB 400 detail; "01" for any other type.
QString ComandoRemessa(TDARoTipoOcorrencia tipo);
// Species code of the CNAB 400 detail; an unknown species as written.
QString EspecieRemessa(const QString& especie);

} // namespace UniprimeTabelas

class TDARoBancoUniprime : public TDARoBancoClass {
public:
    explicit TDARoBancoUniprime(TDARoBanco& AOwner);

    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString MontarCampoNossoNumero(TDARoTitulo& ATitulo) override;
    QString MontarCampoCodigoCedente(TDARoTitulo& ATitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    void GerarRegistroTrailler400(QStringList& ARemessa) override;
    void LerRetorno400(const TDARoLinhasRetorno& ARetorno) override;
    void LerRetorno240(const TDARoLinhasRetorno& ARetorno) override;

protected:
    // The bank's own reason rows over the common table.
    virtual std::span<const MotivoRejeicaoProprio> MotivosProprios() const;
    // The assignor name a CNAB 400 return gives (header 47-76).
    virtual QString NomeCedenteRetorno400(const LinhaRetorno& header, const LinhaRetorno& primeira) const;
    // What the company code of a CNAB 400 return must equal.
    virtual QString CodigoEmpresaEsperado() const;

    // The fields of a type 1 record both banks write alike.
    struct DadosDetalhe {
        QString carteira, agencia, conta, nossoNumero, digito, comando;
    };
    DadosDetalhe Detalhe(TDARoTitulo& ATitulo);
    static QString TipoSacado(const TDARoTitulo& ATitulo);
    static void Anexar(Registro& registro, QStringList& remessa);
};

// Registers the strategy of cobUniprime with the bank selector.
void RegistrarUniprime();

} // namespace orlavo
