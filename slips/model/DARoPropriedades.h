#pragma once
// The published properties of the title, payer, guarantor, assignor and the
// assignor's web-service credentials, read and written by name as the online
// gateway and the INI file do. A write runs the same setter as the typed
// accessor, so every write rule applies and a refused write raises and keeps
// the old value. Names are matched without regard to case; a name the class
// does not publish raises EDARoBoleto.
//
// Values: text as QString; integers as int; flags as bool; amounts as
// orlavo::Currency, Brazilian text ("1.234,56") or a number; dates as
// orlavo::DateDays, QDate, QDateTime, "DD/MM/YYYY" text or a day count;
// enumerations as their value name ("cjTaxaMensal") or ordinal; line lists as
// QStringList or text with one line per line. Reads give QString, int, bool,
// Currency, DateDays, the enumeration's value name, or QStringList.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orlavo {

class TDARoTitulo;
class TDARoSacado;
class TDARoSacadoAvalista;
class TDARoCedente;
class TDARoCedenteWS;

QVariant LerPropriedade(const TDARoTitulo& objeto, const QString& nome);
QVariant LerPropriedade(const TDARoSacado& objeto, const QString& nome);
QVariant LerPropriedade(const TDARoSacadoAvalista& objeto, const QString& nome);
QVariant LerPropriedade(const TDARoCedente& objeto, const QString& nome);
QVariant LerPropriedade(const TDARoCedenteWS& objeto, const QString& nome);

void DefinirPropriedade(TDARoTitulo& objeto, const QString& nome, const QVariant& valor);
void DefinirPropriedade(TDARoSacado& objeto, const QString& nome, const QVariant& valor);
void DefinirPropriedade(TDARoSacadoAvalista& objeto, const QString& nome, const QVariant& valor);
void DefinirPropriedade(TDARoCedente& objeto, const QString& nome, const QVariant& valor);
void DefinirPropriedade(TDARoCedenteWS& objeto, const QString& nome, const QVariant& valor);

// The published names in declaration order.
QStringList PropriedadesTitulo();
QStringList PropriedadesSacado();
QStringList PropriedadesSacadoAvalista();
QStringList PropriedadesCedente();
QStringList PropriedadesCedenteWS();

} // namespace orlavo
