#pragma once
// The fields of a return file's detail records that a layout reads as
// digits: amounts, dates and the occurrence code, by bank and layout. The
// return check (TDARoConferenciaRetorno) holds every detail line against this
// list, so a letter in one of them is damage whichever reader reads the line,
// and a reader that skips a field for holding zeros does not let a damaged
// one through. The title number is checked where it is given to the title
// (TDARoTitulo::SetNossoNumero). Fields a layout lets hold letters or reads
// as text (wallet, species, reasons, documents, "seu número", check digits,
// names) are never listed.
#include "slips/model/DARoEnumeracoes.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>

namespace orlavo {

enum class TDARoTipoCampoRetorno : uint8_t {
    Valor,         // digits alone; all blanks is empty (a blank next to a digit is not)
    Ocorrencia,    // the occurrence code, the same rule (or the layout's own letters)
    Codigo,        // a code that decides the occurrence: digits alone, never empty
    DataDDMMAA,    // a date: all blanks or all zeros is empty; else an existing date
    DataDDMMAAAA,
    DataAAAAMMDD,
};

struct TDARoCampoRetorno {
    // The records the field belongs to: CNAB 400 record types (column 1),
    // or CNAB 240 segment letters (column 14 of a type 3 record).
    const char* registros;
    int16_t de;
    int16_t ate;
    TDARoTipoCampoRetorno tipo;
    const char* nome;
    // A date whose day is "00" is empty (a layout's own pattern for none).
    bool diaZeroVazio = false;
    // A value of letters the layout reads as a code of its own, or none.
    const char* aceito = nullptr;
};

// The fields of the bank `numero` (its strategy: `tipoCobranca` tells apart
// two strategies of one number) in `layout`.
std::span<const TDARoCampoRetorno> CamposConferidosRetorno(int numero, TDARoTipoCobranca tipoCobranca,
                                                           TDARoLayoutRemessa layout);

// What is wrong with `trecho` as a field of `campo`'s kind, or an empty text
// when it reads (or is empty as the layout reads it).
QString DanoDoCampo(const TDARoCampoRetorno& campo, QStringView trecho);

// Whether `digitos`, a date field of `campo`'s kind holding digits alone,
// reads as the layout reads it (DanoDoCampo gives no damage), decided
// without building a text.
bool DataDeDigitosLe(const TDARoCampoRetorno& campo, QStringView digitos);

} // namespace orlavo
