#pragma once
// Portuguese texts of the slip component: the fixed description of every
// occurrence type (the pick lists of remittance commands and return events)
// and the money and date forms of the standard instruction lines printed on
// a slip. The operations themselves are members of TDARoBoleto
// (AdicionarMensagensPadroes, GetOcorrenciasRemessa, GetOcorrenciasRetorno).
#include "platform/Currency.h"
#include "platform/DateDays.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

// The fixed description of an occurrence type: its name without "to", split
// into words at its capitals, or the text of the exceptions table. Empty for
// an ordinal outside the enumeration.
QString DescricaoTipoOcorrenciaPadrao(TDARoTipoOcorrencia tipo);

// The words of an enumeration name: a blank before every capital that follows
// a lower-case letter or a digit, and before a capital that follows another
// capital and is followed by a lower-case letter ("RetornoIOFInvalido" ->
// "Retorno IOF Invalido"). Digits never start a word.
QString SepararPalavras(const QString& nome);

// Money with thousands "." and two decimals "," (halves away from zero), as
// the slip's printed patterns "#,##0.00" and ",0.00" give it: 1234.5 -> "1.234,50".
QString FormatarValorMensagem(Currency valor);

// Day/month/year with two-digit day and month and a four-digit year.
QString FormatarDataMensagem(DateDays data);

} // namespace orlavo
