#pragma once
// A main database made of the given schema files and a local work database,
// bound to the data modules TMD and TMD_SQLite as the program has them, with
// small helpers to run a bound statement and read rows back as texts.
#include "db/Query.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"
#include "support/ConsultasSql.h"
#include "support/DbFixture.h"
#include "support/QtTestApp.h"

#include <memory>

namespace orlavo::test {

class ModulosDadosFixture : public DbFixture {
protected:
    // The schema files of the main database.
    virtual QStringList esquemas() const = 0;
    // Runs on the new main database before the data modules connect.
    virtual void prepararBanco(db::Connection&) {}

    void SetUp() override
    {
        DbFixture::SetUp();
        qtApp();
        auto c = NewFirebird(esquemas(), "main.fdb");
        prepararBanco(*c);
        c->Disconnect();
        md_ = std::make_unique<shell::TMD>();
        md_->ZConnection1->Params() = EmbeddedParams(TempPath("main.fdb"));
        md_->ZConnection1->Connect();
        md_->ZConnection2->Params() = EmbeddedParams(TempPath("main.fdb"), "LATIN1");
        md_->ZConnection2->Connect();
        shell::MD = md_.get();
        shell::TMD_SQLite::BaixarComplementos = [] {};
        local_ = std::make_unique<shell::TMD_SQLite>(TempPath("local.db3"));
        local_->DataModuleCreate();
        shell::MD_SQLite = local_.get();
    }

    void TearDown() override
    {
        shell::MD_SQLite = nullptr;
        shell::MD = nullptr;
        shell::TMD_SQLite::BaixarComplementos = nullptr;
        local_.reset();
        md_.reset();
    }

    db::Connection& principal() { return *md_->ZConnection1; }
    db::Connection& local() { return *local_->FDConnection1; }

    static void executar(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores = {})
    {
        db::Query q(&c);
        q.SQL().SetText(sql);
        for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
        q.ExecSQL();
    }
    // Each row as its trimmed fields joined by "|".
    static QStringList linhas(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores = {})
    {
        return LinhasSql(c, sql, valores);
    }

    std::unique_ptr<shell::TMD> md_;
    std::unique_ptr<shell::TMD_SQLite> local_;
};

} // namespace orlavo::test
