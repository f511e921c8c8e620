/*
 * Builds a Firebird connection and three queries bound to it, leaving the connection closed;
 * Conectar opens it later, and the destructor closes the queries before their owners are released.
 */
#include "shell/ModuloDados_LEntr.h"

#include "platform/Paths.h"
#include "platform/ProtectedSettings.h"
#include "shell/ModuloDados.h"

namespace orlavo::shell {

TMD_LEntr::TMD_LEntr()
{
    db::ConnectionParams p;
    p.Database = "ListaEntregas.FDB";
    p.LibraryLocation = paths::map("C:\\Orlavo\\FireBird\\WOW64\\fbclient.dll");
    p.HostName = ProtectedSettings::get("ListaEntregasHost");
    p.CharSet = "WIN1254";
    p.Port = 3050;
    p.User = UsuarioBanco();
    p.Password = SenhaBanco();
    ZConnection1 = db::Connection::Firebird(p);

    QyGeral = std::make_unique<db::Query>(ZConnection1.get());
    QyGeral->Name = "QyGeral";
    QyGeral1 = std::make_unique<db::Query>(ZConnection1.get());
    QyGeral1->Name = "QyGeral1";
    QyComprovantePDAssin = std::make_unique<db::Query>(ZConnection1.get());
    QyComprovantePDAssin->Name = "QyComprovantePDAssin";
    QyComprovantePDAssin->SQL().SetText("select * FROM comprovantepdassin");
}

TMD_LEntr::~TMD_LEntr()
{
    // Each close has its own try, so a query that fails to close neither keeps the others open nor
    // lets an exception leave the destructor, which would end the program.
    for (db::Query* q : {QyGeral.get(), QyGeral1.get(), QyComprovantePDAssin.get()}) {
        try { q->Close(); } catch (...) {}
    }
}

void TMD_LEntr::Conectar()
{
    if (!ZConnection1->Connected()) ZConnection1->Connect();
}

} // namespace orlavo::shell
