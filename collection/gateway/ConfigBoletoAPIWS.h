#pragma once
// The online configuration of a slip account: Vesk's ConfigBoletos row with
// its online extension (ConfigBoletosAPIWS) and that extension's OAuth/API
// (ConfigBoletosAPICred) and web-service (ConfigBoletosWSCred) credentials.
#include "collection/gateway/BoletoOnlineTipos.h"

namespace orlavo::db { class Query; }

namespace orlavo::gateway {

// "341" Itau, "756" Sicoob, "001" BancoDoBrasil, "077" BancoInter (the text
// without the blanks around it); anything else raises orlavo::Exception
// "Banco não mapeado para API/WS: " followed by the text as passed.
TBancoID NumeroBancoParaBancoID(const QString& Numero);

// Fills Config from the configuration IDPK = IdConfig, read through Query (a
// query on Vesk's database, whose statement is replaced). False, with Config
// emptied, when no configuration has that key. A configuration without its
// extension loads with the test environment, API mode and no credentials.
// The bank-number error and database errors are raised.
bool CarregarConfigBoletoAPIWS(int IdConfig, db::Query& Query, TBoletoConfigBanco& Config);

} // namespace orlavo::gateway
