#pragma once
// "Informações Comerciais": the billing rows of one customer whose due date
// falls in a period, with the total received and the total still to
// receive; the user marks payments in the grid and "Gravar" stores the rows
// that changed, moves each paid document's due date and credit in the
// current accounts and audits each change, all in one transaction.
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

namespace orlavo::db { class Connection; class Query; }

namespace orlavo::clientes {

// The module right that opens the screen.
inline const QString ModuloInfComerciais = QStringLiteral("Cadastro de Clientes Acordo Financeiro");

// The picks of "Histórico".
extern const QStringList HistoricosInfComerciais;

struct TotaisInfComerciais {
    Currency recebido;    // Pago "S": ValorPagto, or ValorFat without it
    Currency aReceber;    // Pago "N" or empty: ValorFat
};

// "Total Recebido: R$ 1234,56" and "Total à Receber: R$ 0,00".
QString TextoTotalRecebido(const Currency& v);
QString TextoTotalAReceber(const Currency& v);

// A row is shown green when its Pago is neither "N" nor empty.
bool LinhaPaga(const QString& pago);

class InformacoesComerciais {
public:
    InformacoesComerciais(db::Connection& principal, int codCliente);
    ~InformacoesComerciais();

    int CodCliente() const { return cod_; }
    // The billing rows of the period, edited in the grid; edits stay in the
    // dataset until "Gravar".
    db::Query& Faturas() { return *faturas_; }

    // Loads the rows of the period and totals them.
    void Abrir(const QDate& de, const QDate& ate);
    const TotaisInfComerciais& Totais() const { return totais_; }

    // "Gravar": true when the changes were stored (or there were none).
    // A document found in more than one current-account row stores nothing
    // and says which; a database failure stores nothing and shows the error.
    bool Gravar();
    void Fechar();

private:
    struct Original {
        QString pago, historico;
        QDate dataPagto;
        std::optional<Currency> valorPagto;
    };
    db::Connection& conn_;
    int cod_;
    QString nome_;
    std::unique_ptr<db::Query> faturas_;
    std::map<int, Original> originais_;   // by IDPK
    TotaisInfComerciais totais_;
};

} // namespace orlavo::clientes
