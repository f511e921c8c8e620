#pragma once
// Reply reader of the Itaú collection API: error bodies become rejections,
// registration replies the slip's barcode, typeable line and identifiers,
// and query replies the slip's situation, payments and write-off data.
// Reading never raises; a reply it cannot read leaves what was filled so far.
#include "slips/webservice/DARoBoletoWSREST.h"

#include "platform/Currency.h"
#include "platform/DateDays.h"

#include <QJsonObject>

namespace orlavo {

class TDARoBoletoRetornoWS;

class TRetornoEnvio_Itau_API : public TRetornoEnvioREST {
public:
    explicit TRetornoEnvio_Itau_API(TDARoBoleto& ADARoBoleto) : TRetornoEnvioREST(ADARoBoleto) {}

    bool LerListaRetorno() override;
    bool LerRetorno(TDARoBoletoRetornoWS& ARetornoWS) override;
    void RetornoEnvio(int AIndex) override { TRetornoEnvioREST::RetornoEnvio(AIndex); }
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Itau_API"); }

    // Situation text or letter code to the collection situation code.
    static QString CodigoSituacaoTitulo(const QString& situacao);
    // Movement letter code (upper case) to its description.
    static QString DescricaoSituacaoTitulo(const QString& codigo);
    // "-" read as "/", then YYYY/MM/DD; empty or year 0000 gives 0; another
    // text that is no date raises (ending the reading).
    static DateDays LerData(const QString& texto);
    // Positional date-time (YYYY-MM-DD?hh?nn?ss?zzz); raises when year, month
    // or day are not numbers.
    static DateDays LerDataHora(const QString& texto);
    // YYYY-MM-DD; empty or no date gives 0.
    static DateDays LerDataSimples(const QString& texto);
    // A decimal in the application's number format (decimal comma), 0 when it
    // is none; pontoPrimeiro turns every '.' into ',' first.
    static Currency NumeroTexto(const QString& texto, bool pontoPrimeiro = false);

private:
    void LerRetornoCorpo(TDARoBoletoRetornoWS& r, const QJsonObject& json, TOperacao operacao);
    void LerPagador(TDARoBoletoRetornoWS& r, const QJsonObject& pagador);
    void LerBaixa(TDARoBoletoRetornoWS& r, const QJsonObject& baixa, bool comHora);
    void LerListaBoletos(TDARoBoletoRetornoWS& primeiro, const QJsonObject& json);
    void LerListaMovimentos(TDARoBoletoRetornoWS& primeiro, const QJsonObject& json, TDARoIndicadorSituacaoBoleto filtro);
};

} // namespace orlavo
