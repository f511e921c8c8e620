#pragma once
// The main database with the sales, registers and commission tables, and a
// local work database, bound to the data modules TMD and TMD_SQLite as the
// program has them.
#include "platform/ui/TextReportCapture.h"
#include "support/ModulosDadosFixture.h"
#include "support/ScriptedMessages.h"

namespace orlavo::test {

class FechamentoFixture : public ModulosDadosFixture {
protected:
    QStringList esquemas() const override { return {"main.sql", "main_records.sql", "main_commissions.sql"}; }

    ScriptedMessages msgs;
    ui::CapturaRelatorios relatorios;
};

} // namespace orlavo::test
