#pragma once
// Banco Mercantil (bank 389) layout strategy: nosso-número field and digit,
// barcode free field, printed fields, its own CNAB 400 header and detail
// records and its occurrence tables. Return files are read by the generic
// readers with the base positions. The bank's CNAB 240 writes no title data,
// so the CNAB 240 remittance is refused.
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>
#include <QStringList>

namespace orlavo {

namespace MercantilTabelas {

// Return code to type; toTipoOcorrenciaNenhum for a code outside the table.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo);
// Type back to its two-digit return code; empty for a type outside the table.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo);
// "02-Entrada confirmada": the code of the type, "-" and its text ("00-" for
// a type outside the table).
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo);
// Remittance command code to type; toRemessaRegistrar for any other code.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);
// Command code of the CNAB 400 detail (109-110).
QString ComandoRemessa400(TDARoTipoOcorrencia tipo);

} // namespace MercantilTabelas

class TDARoBancoMercantil : public TDARoBancoClass {
public:
    explicit TDARoBancoMercantil(TDARoBanco& AOwner);

    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    QString CalcularDigitoVerificador(TDARoTitulo& ATitulo) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString MontarCampoNossoNumero(TDARoTitulo& ATitulo) override;
    QString MontarCampoCodigoCedente(TDARoTitulo& ATitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    QString GerarRegistroTransacao240(TDARoTitulo& ATitulo) override;
    QString GerarRegistroTrailler240(QStringList& ARemessa) override;

    // The assignor's Modalidade when it has two characters, else "22".
    QString Modalidade() const;
    // Agency (4), modality (2), carteira (2), nosso número (6) and digit.
    QString MontarNossoNumeroComDigito(TDARoTitulo& ATitulo);
};

// Registers the strategy of cobBancoMercantil with the bank selector.
void RegistrarBancoMercantil();

} // namespace orlavo
