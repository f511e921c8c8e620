#pragma once
// TMD_LEntr: the connection to the remote delivery-list database
// "ListaEntregas.FDB", where the sellers' app logins and the per-seller
// customer tables are written. Its settings are fixed here, the server
// address being a protected setting ("ListaEntregasHost"); it is not opened
// at creation: its first user connects it.
#include "db/Connection.h"
#include "db/Query.h"

#include <memory>

namespace orlavo::shell {

class TMD_LEntr {
public:
    TMD_LEntr();
    ~TMD_LEntr();
    TMD_LEntr(const TMD_LEntr&) = delete;
    TMD_LEntr& operator=(const TMD_LEntr&) = delete;

    // Does nothing: the connection opens on first use.
    void DataModuleCreate() {}
    // Connects when not yet connected (the first user calls it).
    void Conectar();

    std::unique_ptr<db::Connection> ZConnection1;
    std::unique_ptr<db::Query> QyGeral;
    std::unique_ptr<db::Query> QyGeral1;
    std::unique_ptr<db::Query> QyComprovantePDAssin;   // NUMEROVENDA, FOTO, BAIXADO
};

inline TMD_LEntr* MD_LEntr = nullptr;

} // namespace orlavo::shell
