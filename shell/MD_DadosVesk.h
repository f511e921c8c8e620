#pragma once
// TMD_Vesk: the connection to the database of Vesk, the enterprise-management
// system (customers and delivery addresses, issuing companies, bank-slip
// configuration with its online credentials, receivables).
#include "db/Connection.h"
#include "db/Query.h"
#include "db/Table.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace orlavo::shell {

class TMD_Vesk {
public:
    TMD_Vesk();
    ~TMD_Vesk();
    TMD_Vesk(const TMD_Vesk&) = delete;
    TMD_Vesk& operator=(const TMD_Vesk&) = delete;

    // Reads Vesk's configuration file (a missing file gives empty values) and
    // connects. A failure raises orlavo::Exception with
    // "Erro de conexão com o banco de dados do VESK! " + CR CR CR + cause.
    void DataModuleCreate();

    db::Dataset* Dataset(const QString& nome) const;

    std::unique_ptr<db::Connection> FDConnection1;

    std::unique_ptr<db::Table> TbCadClientes;
    std::unique_ptr<db::Table> TbCadClientesEnt;
    std::unique_ptr<db::Table> TbCadEmpresas;          // ordered by CODEMPRESA
    std::unique_ptr<db::Table> TbConfigBoletos;        // ordered by IDPK
    std::unique_ptr<db::Table> TbConfigBoletosAPIWS;
    std::unique_ptr<db::Query> QyCadClientes;          // "select * from cadclientes"
    std::unique_ptr<db::Query> QyCadClientesEnt;       // "select * from cadclientesent"
    std::unique_ptr<db::Query> FDQuery1, FDQuery2, FDQuery3, FDQuery4, FDQuery5;

private:
    std::vector<std::pair<QString, db::Dataset*>> registro_;
};

// "C:\Vesk80\ConnectionDefs_Vesk80.ini" on this machine.
QString ArquivoConfiguracaoVesk();

inline TMD_Vesk* MD_Vesk = nullptr;

} // namespace orlavo::shell
