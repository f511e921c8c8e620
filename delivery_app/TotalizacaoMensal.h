#pragma once
// The month's routes totalled by closing state: three passes over `resumo`
// (not closed, closed OK, closed with problems), each into a grid of 33
// total lines, and the month's route list for the coloured grid.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace orlavo::db { class Query; }

namespace orlavo::entregas {

constexpr int kLinhasTotaisMensais = 33;

// The labels of the 33 lines, in grid order (rows 1 to 33).
const QStringList& RotulosTotaisMensais();

// One pass's values, as shown in column 1 of its grid.
using TotaisMensais = std::array<QString, kLinhasTotaisMensais>;

struct FiltroMensal {
    QString mes, ano;                    // as chosen and typed
    std::optional<int> codVendedor;      // one seller's routes; all without it
};

// Runs the three passes into `grades` (not closed, OK, with problems),
// calling `passeFeito` with each pass's index as it ends, and opens `rotas`
// on the month's routes of any state. False, after its message, when the
// month or the year is missing or the year is not a number; a database
// failure raises after the passes already done.
bool TotalizarMes(const FiltroMensal& f, db::Query& rotas, std::array<TotaisMensais, 3>& grades,
                  const std::function<void()>& porLinha = {}, const std::function<void(int)>& passeFeito = {});

} // namespace orlavo::entregas
