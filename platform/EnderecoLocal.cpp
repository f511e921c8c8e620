/*
 * Judges a URL by its parsed parts, without looking up any name: https passes for every host,
 * while http depends on the loopback test of the host.
 */
#include "platform/EnderecoLocal.h"

#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace orlavo::platform {

bool hostDestaMaquina(const QString& host)
{
    QString h = host;
    if (h.startsWith(u'[') && h.endsWith(u']')) h = h.mid(1, h.size() - 2);
    if (h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QByteArray bytes = h.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, bytes.constData(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, bytes.constData(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

bool enderecoHttpPermitido(const QString& url)
{
    const QUrl u(url);
    if (!u.isValid()) return false;
    const QString esquema = u.scheme().toLower();
    if (esquema == QLatin1String("https")) return true;
    return esquema == QLatin1String("http") && hostDestaMaquina(u.host());
}

} // namespace orlavo::platform
