#pragma once
// Representatives' commission: for one representative and a period, the
// deliveries of the customers the representative brought are grouped by
// customer and paid by one of two formulas (a value from the package table
// by the average of packages per delivery, or 45 % of the average product
// total of a delivery). The rows live in the main data module's in-memory
// table TableTemp while the screen is open.
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace orlavo::db { class Connection; class MemTable; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::closing {

enum class FormulaComissao { Nenhuma, Formula1, Formula2 };

// The average of packages per delivery, as a whole number rounded by
// ABNT NBR 5891 (2,5 gives 2 and 3,5 gives 4).
int64_t MediaPacotesPorEntrega(int64_t pacotes, int64_t entregas);

// The commission of a customer's `entregas` deliveries with `pacotes`
// packages and a product total; nothing (nullopt) when the customer has
// fewer deliveries than the minimum or the formula gives nothing.
// `tabelaPacotes` maps an average of packages to its value.
std::optional<Currency> CalcularComissaoRepresentante(FormulaComissao formula, int64_t entregas, int64_t pacotes,
                                                      Currency totalProd, int minimoEntregas,
                                                      const std::map<int64_t, Currency>& tabelaPacotes);

struct FiltroComissaoRep {
    int codRepresentante = 0;          // 0: none chosen
    QString nomeRepresentante;
    QString dataInicial, dataFinal;    // as typed, "DD/MM/YYYY" ("  /  /    " when empty)
    QString comissoes;                 // "PAGAS" or "NÃO PAGAS"
    FormulaComissao formula = FormulaComissao::Nenhuma;
    int minimoEntregas = 1;
};

class TComissaoRepresentantes {
public:
    // `principal`: the main database (deliveries, sales, customers);
    // `produtos`: the product connection that holds the package table.
    TComissaoRepresentantes(db::MemTable& tabela, db::Connection& principal, db::Connection& produtos);
    // The product connection asked for when the package table is read (a
    // failure to give it ends the search with its message).
    TComissaoRepresentantes(db::MemTable& tabela, db::Connection& principal,
                            std::function<db::Connection&()> produtos);

    // Defines the working table's columns and opens it empty.
    void DefinirTabela();
    // Empties and closes the working table and removes its columns.
    void LiberarTabela();

    // The first check that fails, as its message; empty when all pass.
    static QString Conferir(const FiltroComissaoRep& f);

    // Computes the rows (the checks must have passed). Raises on any error
    // (a date that does not exist, a database failure); `progresso` gets the
    // text of each step. Returns the total of the commissions.
    Currency Localizar(const FiltroComissaoRep& f, const std::function<void(const QString&)>& progresso = {});
    Currency Total() const { return total_; }

    // The printout on the given text printer; a failure aborts the report
    // and shows "Não foi possível gerar o relatório!". Rows past the page
    // continue on a new page under the heading again.
    void Imprimir(const FiltroComissaoRep& f, ui::TextReport& rd);

    // Marks the commissions of the rows set to "S" paid, in one transaction,
    // then empties the working table.
    void Gravar(const FiltroComissaoRep& f);

private:
    static QString pagoDe(const QString& comissoes);
    static QDate data(const QString& texto, const char* campo);

    db::MemTable& tabela_;
    db::Connection& principal_;
    std::function<db::Connection&()> produtos_;
    Currency total_;
};

} // namespace orlavo::closing
