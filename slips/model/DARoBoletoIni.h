#pragma once
// The slip INI text: the component's configuration (assignor, bank, account,
// log, web service), its titles with their invoice references and the
// list-query filter, read by TDARoBoleto::LerArqIni and written (with the
// titles a return file delivered) by TDARoBoleto::GravarArqIni.
//
// Value forms: text as written; integers in decimal or, after "0x" (or "$"),
// hexadecimal; flags as integers (0 false, any other true; written 0/1);
// reals with a decimal comma (taken to four decimals); dates as DD/MM/YYYY
// (day 0 is 30/12/1899); enumerations as the value's ordinal, an ordinal
// outside the enumeration being refused; several lines in one value with "|"
// for each line break. A value of the wrong form gives the key's default.
#include "platform/Currency.h"
#include "platform/DateDays.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orlavo {

// Ordered INI content: sections and keys keep the order of first writing and
// are found without regard to case. Lines starting with ";" or "#" and lines
// without "=" outside a section name are ignored.
class TDARoIniTexto {
public:
    void Carregar(const QString& texto);
    // Sections with their key lines and an empty line after each; CR LF ends.
    QString Texto() const;

    bool TemSecao(const QString& secao) const;
    bool TemChave(const QString& secao, const QString& chave) const;
    std::optional<QString> Ler(const QString& secao, const QString& chave) const;
    QString Ler(const QString& secao, const QString& chave, const QString& padrao) const;
    void Gravar(const QString& secao, const QString& chave, const QString& valor);
    QStringList Secoes() const;

private:
    struct Chave { QString nome, valor; };
    struct Secao { QString nome; std::vector<Chave> chaves; };
    const Secao* Achar(const QString& secao) const;
    std::vector<Secao> secoes_;
};

// ---- Value forms ----------------------------------------------------------
// Decimal, or hexadecimal after "0x"/"0X"/"$", with an optional sign.
std::optional<long long> IniParaInteiro(const QString& texto);
// A number with a decimal comma (a lone "." decimal point is also taken).
std::optional<Currency> IniParaReal(const QString& texto);
// DD/MM/YYYY (or DD/MM/YY), read after trimming.
std::optional<DateDays> IniParaData(const QString& texto);
// Lines joined by "|" and back.
QStringList IniParaLinhas(const QString& texto);
QString LinhasParaIni(const QStringList& linhas);
QString RealParaIni(Currency valor);      // 1234,5 ; 0 ; -0,25
QString DataParaIni(DateDays valor);      // 05/01/2025 ; 30/12/1899
QString FlagParaIni(bool valor);          // 0 / 1

// "\x" followed by two hexadecimal digits stands for that byte (a
// Windows-1252 character); other backslashes stay as they are.
QString ExpandirBytesIni(const QString& texto);

} // namespace orlavo
