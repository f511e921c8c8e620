#pragma once
// The customer history: for one customer and a period, the sales that the
// pending-titles procedure returns and every billing row of those sales,
// listed in the main data module's in-memory table TableTemp. Building the
// list first reconciles the sale's billing rows with the emitter's bank-slip
// rows (missing rows inserted, slip payments carried over) and completes as
// paid the rows that the delivery-payment write-off left open; those writes
// of one "Listar" are one transaction.
#include "orders/TabelaTitulosVenda.h"
#include "shell/NomesTelas.h"

#include <QDate>
#include <QString>
#include <functional>

namespace orlavo::db { class Connection; class MemTable; }

namespace orlavo::cobranca {

// What each write of the history marks in the billing row's Observacao.
inline const QString kObsHistInseridoBoleto =
    QStringLiteral("1 - Registro inserido pelo CRM - ") + QString::fromLatin1(telas::kHistoricoClienteForm1);
inline const QString kObsHistEditadoBoleto =
    QStringLiteral("2 - Registro editado pelo CRM - ") + QString::fromLatin1(telas::kHistoricoClienteForm1);
inline const QString kObsHistInseridoVenda =
    QStringLiteral("3 - Registro inserido pelo CRM - ") + QString::fromLatin1(telas::kHistoricoClienteForm1);
inline const QString kObsHistEditadoBaixa =
    QStringLiteral("4 - Registro editado pelo CRM - ") + QString::fromLatin1(telas::kHistoricoClienteForm1);

class THistoricoCliente {
public:
    THistoricoCliente(db::MemTable& tabela, db::Connection& principal);

    // Defines the list's 19 fields and its index and opens it empty.
    void DefinirTabela();
    // Empties and closes the table and removes its fields and index (the
    // table is shared with other screens).
    void LiberarTabela();
    void Esvaziar();

    // Rebuilds the list of `numeroCli` for the period. Every write runs in one
    // transaction: a failure leaves nothing written, empties the list and
    // reaches the caller. `entreVendas` runs once per sale with the count done.
    void Listar(const QDate& de, const QDate& ate, int numeroCli, const std::function<void(int)>& entreVendas = {});

private:
    void conciliar(const pedidos::VendaPendente& v);
    void conciliarBoleto(const pedidos::VendaPendente& v, int idBoleto);
    void listar(const pedidos::VendaPendente& v);

    db::MemTable& tabela_;
    db::Connection& principal_;
    bool comCriacao_ = false;     // the database has the billing-row claim table
    bool comVinculoApp_ = false;  // the database has the branch import's link table
};

// "Imprimir Pedido": writes the HTML page that shows the sale's signed
// delivery receipt (its JPEG photo embedded in Base64) into `pasta` as
// "PreviewComprovante_<sale>.html" and returns its path; empty when the sale
// has no receipt or its photo is empty.
QString GravarPreviewComprovante(db::Connection& principal, int numeroVenda, const QString& pasta);
// The page's text for a photo.
QString HtmlPreviewComprovante(const QByteArray& foto);

} // namespace orlavo::cobranca
