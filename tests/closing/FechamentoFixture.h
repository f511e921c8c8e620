#pragma once
// The main database with the sales, registers and commission tables, and a
// local work database, bound to the data modules TMD and TMD_SQLite as the
// program has them.
#include "db/Query.h"
#include "platform/ui/TextReportCapture.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"
#include "support/DbFixture.h"
#include "support/QtTestApp.h"
#include "support/ScriptedMessages.h"

#include <memory>

namespace orlavo::test {

class FechamentoFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        qtApp();
        NewFirebird(arquivos(), "main.fdb")->Disconnect();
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

    // The schema files of the main database the tests need.
    virtual QStringList arquivos() const { return {"main.sql", "main_records.sql", "main_commissions.sql"}; }

    db::Connection& principal() { return *md_->ZConnection1; }
    db::Connection& local() { return *local_->FDConnection1; }

    static void executar(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores = {})
    {
        db::Query q(&c);
        q.SQL().SetText(sql);
        for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
        q.ExecSQL();
    }
    static QStringList linhas(db::Connection& c, const QString& sql)
    {
        db::Query q(&c);
        q.SQL().SetText(sql);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList campos;
            for (int i = 0; i < q.FieldCount(); ++i) campos << q.Fields(i).AsString().trimmed();
            out << campos.join('|');
        }
        return out;
    }

    ScriptedMessages msgs;
    ui::CapturaRelatorios relatorios;
    std::unique_ptr<shell::TMD> md_;
    std::unique_ptr<shell::TMD_SQLite> local_;
};

} // namespace orlavo::test
