#pragma once
// A fresh main database for the product tests, and one-value queries.
#include "db/Query.h"
#include "support/DbFixture.h"
#include "support/ScriptedMessages.h"

namespace orlavo::produtos::test {

class BaseProdutos : public orlavo::test::DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        conn = NewFirebird({"main.sql", "main_records.sql"}, "main.fdb");
    }

    // The first column of the first row as text ("<none>" without rows, "<null>" for NULL).
    std::string valor(const QString& sql)
    {
        db::Query q(conn.get());
        q.SQL().Add(sql);
        q.Open();
        return (q.IsEmpty() ? QStringLiteral("<none>")
                            : q.Fields(0).IsNull() ? QStringLiteral("<null>") : q.Fields(0).AsString().trimmed())
            .toStdString();
    }

    std::unique_ptr<db::Connection> conn;
    orlavo::test::ScriptedMessages msgs;
};

} // namespace orlavo::produtos::test
