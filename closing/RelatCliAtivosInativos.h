#pragma once
// Active and inactive customers: the customers registered in a period that
// are active now, or inactivated in a period and inactive now, one block per
// customer with its name, date, seller, visit day and delivery address.
#include <QString>
#include <functional>

namespace orlavo::db { class Connection; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::closing {

class TRelatCliAtivosInativos {
public:
    explicit TRelatCliAtivosInativos(db::Connection& principal);

    // Prints the report (preview) for the dates as typed ("dd/mm/yyyy").
    // Returns false when no customer was selected (nothing is printed). A
    // date that does not exist raises std::invalid_argument before anything
    // is opened. `entreLinhas` runs before each selected row.
    bool Imprimir(bool ativos, const QString& de, const QString& ate, ui::TextReport& rd,
                  const std::function<void()>& entreLinhas = {});

private:
    db::Connection& principal_;
};

} // namespace orlavo::closing
