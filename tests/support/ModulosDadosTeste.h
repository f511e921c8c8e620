#pragma once
// The three data modules of the program over a test's database files: the
// main database and Vesk's (embedded Firebird files already made) and the
// local work database (created and migrated), installed as the globals the
// screens use and removed again when the object goes.
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"
#include "support/DbFixture.h"

#include <memory>

namespace orlavo::test {

class ModulosDadosTeste {
public:
    ModulosDadosTeste(const QString& principal, const QString& vesk, const QString& local)
    {
        md = std::make_unique<shell::TMD>();
        md->ZConnection1->Params() = EmbeddedParams(principal);
        md->ZConnection1->Connect();
        mdVesk = std::make_unique<shell::TMD_Vesk>();
        mdVesk->FDConnection1->Params() = EmbeddedParams(vesk);
        mdVesk->FDConnection1->Connect();
        shell::TMD_SQLite::BaixarComplementos = [] {};
        mdLocal = std::make_unique<shell::TMD_SQLite>(local);
        mdLocal->DataModuleCreate();
        shell::MD = md.get();
        shell::MD_Vesk = mdVesk.get();
        shell::MD_SQLite = mdLocal.get();
    }
    ~ModulosDadosTeste()
    {
        shell::MD = nullptr;
        shell::MD_Vesk = nullptr;
        shell::MD_SQLite = nullptr;
        shell::TMD_SQLite::BaixarComplementos = nullptr;
    }
    ModulosDadosTeste(const ModulosDadosTeste&) = delete;
    ModulosDadosTeste& operator=(const ModulosDadosTeste&) = delete;

    db::Connection& principal() { return *md->ZConnection1; }
    db::Connection& vesk() { return *mdVesk->FDConnection1; }
    db::Connection& local() { return *mdLocal->FDConnection1; }

    std::unique_ptr<shell::TMD> md;
    std::unique_ptr<shell::TMD_Vesk> mdVesk;
    std::unique_ptr<shell::TMD_SQLite> mdLocal;
};

} // namespace orlavo::test
