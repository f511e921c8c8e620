#pragma once
// Loaned-equipment position: for the loans delivered in a period (of one
// solicitation and/or one product, or all), one block per customer with the
// customer's average purchase in the period and every loan of the customer,
// then the loaned units in total or per product.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace orlavo::db { class Connection; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::closing {

inline const QString kTodosComodatos = QStringLiteral("TODOS");

struct FiltroPosComodatos {
    QDate dataInicial, dataFinal;
    QString solicitacao;   // "TODOS" or one solicitation
    QString produto;       // "TODOS" or one product name
};

class TRelatPosComodatos {
public:
    explicit TRelatPosComodatos(db::Connection& principal);

    // The solicitation combo's items and the product combo's items ("TODOS"
    // then the product register in its order).
    static QStringList Solicitacoes();
    QStringList Produtos() const;

    // Prints the report (preview). Returns false when no loan was selected
    // (nothing is printed). `entreLinhas` runs before each selected loan.
    bool Imprimir(const FiltroPosComodatos& f, ui::TextReport& rd, const std::function<void()>& entreLinhas = {});

private:
    db::Connection& principal_;
};

} // namespace orlavo::closing
