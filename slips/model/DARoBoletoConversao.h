#pragma once
// Web-service texts of the slip enumerations and back. The bank web services
// name operations, interest kinds, protest instructions and payment rules with
// these fixed texts; every text-to-value function reports in `ok` whether the
// text matched and otherwise returns the first value of its table.
#include "slips/model/DARoCodigoBarras.h" // DecodificarBarrasITF25 belongs to this unit too
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

TOperacao StrToTipoOperacao(bool& ok, const QString& texto);
QString TipoOperacaoToStr(TOperacao valor);

TDARoCodigoJuros StrToCodigoJuros(bool& ok, const QString& texto);
QString CodigoJurosToStr(TDARoCodigoJuros valor);

TDARoCodigoNegativacao StrToCodigoNegativacao(bool& ok, const QString& texto);

TTipo_Pagamento StrToTipoPagamento(bool& ok, const QString& texto);
QString TipoPagamentoToStr(TTipo_Pagamento valor);

TDARoAceiteTitulo StrToAceite(bool& ok, const QString& texto);
QString AceiteToStr(TDARoAceiteTitulo valor);

QString MetodoHTTPToStr(TMetodoHTTP valor);
QString TipoAmbienteWSToStr(TTipoAmbienteWS valor);

} // namespace orlavo
