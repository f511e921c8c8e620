#pragma once
// What the settlement loaded for one sale, kept so that "Gravar" writes only
// the rows the user changed and only while nobody else changed their rows:
// the values the grid row showed, and the stored state of the rows "Gravar"
// may write (the sale's billing rows, its first slip and that slip's online
// registrations).
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace orlavo::db { class Connection; }

namespace orlavo::closing {

struct RetratoFaturamento {
    int idpk = 0, numeroCli = 0;   // the customer chooses the rows a row not cancelled writes
    QString pago, historico;
    QDate dataPagto;
    std::optional<Currency> valorPagto;   // null stays null: another workstation may have filled it
    // The same row with the same values of what "Gravar" writes.
    bool operator==(const RetratoFaturamento& o) const
    {
        return idpk == o.idpk && pago == o.pago && historico == o.historico && dataPagto == o.dataPagto &&
               valorPagto == o.valorPagto;
    }
};

struct RetratoBoleto {
    int idpk = 0;
    QString pago;
    QDate dataPagto;
    std::optional<Currency> valorPagto;
    bool operator==(const RetratoBoleto&) const = default;
};

struct RetratoRegistro {
    int id = 0;
    QString ativo;
    bool operator==(const RetratoRegistro&) const = default;
};

// The stored rows of a sale.
struct EstadoVenda {
    std::vector<RetratoFaturamento> faturamentos;   // every billing row of the sale, by IDPK
    std::optional<RetratoBoleto> boleto;            // the first slip, in the order the database returns them
    std::vector<RetratoRegistro> registros;         // the first slip's online registrations, by ID

    // The same rows with the same values for what "Gravar" writes on a row
    // of `numeroCli` (not cancelled: that customer's billing rows) or on a
    // cancelled row (every billing row of the sale).
    bool Igual(const EstadoVenda& outro, bool cancelada, int numeroCli) const;
};

// Reads the stored rows of a sale; `travar` reads them with a lock (inside
// the caller's transaction) so that nobody changes them until it ends.
EstadoVenda LerEstadoVenda(db::Connection& c, int numeroVenda, bool travar);

// The grid row's editable values as the screen last loaded or wrote them.
struct ValoresLinha {
    QString pago, historico;
    QDate dataPagto;
    Currency valorPagto;   // an empty amount counts as 0
    bool operator==(const ValoresLinha&) const = default;
};

struct RetratoVenda {
    ValoresLinha grade;
    EstadoVenda banco;
    int idFaturamento = 0;        // the billing row the grid row shows
    bool baixaAutomatica = false; // the load marked it paid (a delivery payment)
    bool ajustada = false;        // "Ajustar" changed it since the last write
};

} // namespace orlavo::closing
