#pragma once
// The one rule that turns a typed or stored telephone text into the WhatsApp
// number the firm stores and sends: the country code 55, the area code and
// the subscriber's 8 or 9 digits. The customer register, the dashboard's
// queue window, the customer history and the messaging client all use it.
#include <QString>

namespace orlavo {

// The digits 0 to 9 of `fone`, in order, without their leading zeros (a
// trunk or international prefix); a result beginning with "550" loses that
// 0 (a trunk zero kept behind the country code); then 10 or 11 digits (area
// code and number) get "55" in front, and 12 or 13 digits beginning with
// "55" stay as they are. Anything else is no number: the empty text.
QString NumeroWhatsApp(const QString& fone);

} // namespace orlavo
