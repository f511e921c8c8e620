#pragma once
// What the collection routines share about the slip configuration of Vesk
// (ConfigBoletos) and the application's slips: the bank number of a
// configuration row, the bank-number table, the layout a configuration
// chooses, the preparation of the slip component's bank and assignor, and
// the writing of a remittance file into a folder.
#include "slips/model/DARoEnumeracoes.h"

#include <QString>
#include <optional>

namespace orlavo {
class TDARoBoleto;
namespace db { class Dataset; }
} // namespace orlavo

namespace orlavo::cobranca {

// A slip registered by remittance file: TIPOEMISSAO null, blank or "CNAB";
// only "APIWS" is a slip registered online.
bool EmissaoCnab(const QString& tipoEmissao);
// The same rule as an SQL condition over CtrlBoleto's TIPOEMISSAO (also as a
// literal, for statement texts written around it).
#define ORLAVO_CONDICAO_EMISSAO_CNAB "COALESCE(TRIM(TIPOEMISSAO), '') IN ('', 'CNAB')"
inline constexpr const char* kCondicaoEmissaoCnab = ORLAVO_CONDICAO_EMISSAO_CNAB;

// The bank number of NUMBANCO: the text before the first "-", without the
// blanks around it, read by its digits; when that gives 0, the digits of the
// whole text; 0 when there are none ("341", "341-7" and "341 - 7" give 341).
int NumeroBancoConfig(const QString& numBanco);

// The collection type of a bank number (bank 104: the SICOB layout chooses
// Caixa's older layout); none for a number outside the table.
std::optional<TDARoTipoCobranca> TipoCobrancaDoBanco(int numeroBanco, const QString& layout);

// The remittance layout of a configuration's LAYOUT (without the blanks
// around it, in any case): "240", "FEBRABAN240" and "SIGCB" are CNAB 240;
// "400", "FEBRABAN400", "SICOB", "." and empty are CNAB 400; none otherwise.
std::optional<TDARoLayoutRemessa> LayoutDaConfiguracao(const QString& layout);

// A column of the dataset's current row without the blanks around it; a
// column the dataset lacks reads as empty.
QString Campo(db::Dataset& ds, const QString& coluna);

// Sets the component's bank and remittance layout from the configuration row
// `configuracao` (NUMBANCO, LAYOUT). A bank outside the table or a layout
// outside the mapping is refused with EDARoBoleto; the component is then
// left as it was.
void ConfigurarBancoRemessa(TDARoBoleto& boleto, db::Dataset& configuracao);
// Sets the bank only (the layout of a return comes from the file).
void ConfigurarBancoRetorno(TDARoBoleto& boleto, db::Dataset& configuracao);

// Fills the component's assignor from the configuration row and the issuing
// company's row of Vesk's CadEmpresas (`empresa`, may be null): name and tax
// number fall back to the company's, address and phone are the company's.
void ConfigurarCedenteRemessa(TDARoBoleto& boleto, db::Dataset& configuracao, db::Dataset* empresa);

// Writes the component's titles as the remittance file `nome` in the folder
// `pasta` (file number 1) and returns the file's path.
QString GerarRemessaNaPasta(TDARoBoleto& boleto, const QString& pasta, const QString& nome);

} // namespace orlavo::cobranca
