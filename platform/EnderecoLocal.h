#pragma once
// "This machine" for the outward clients: plain http is taken only to it.
// Decided from the parsed host alone: "localhost" (any case), an IPv4 address
// in 127.0.0.0/8 written as four decimal parts, or the IPv6 loopback "::1".
// Nothing else: "127.example.com" is a name like any other.
#include <QString>

namespace orlavo::platform {

bool hostDestaMaquina(const QString& host);

// Whether a URL may be used: https anywhere, http only to this machine.
bool enderecoHttpPermitido(const QString& url);

} // namespace orlavo::platform
