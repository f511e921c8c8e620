#pragma once
// The overdue-bill check of a customer: unpaid titles of bank returns
// (RETORNOREMESSA) and of the emitter's slips (CTRLBOLETO) of orders not
// cancelled, due within the 30 days that end on the last business day before
// today and already chargeable, block a new order. Titles due before that
// window do not block; they are listed as a warning.
#include "orders/CalendarioCobranca.h"
#include "platform/Currency.h"

#include <QString>
#include <vector>

namespace orlavo::pedidos {

struct TituloPendente {
    QString origem;       // "RETORNOREMESSA" or "CTRLBOLETO"
    QString numero;       // title number (NumeroFat, or NossoNumero)
    QString nossoNumero;
    int numeroVenda = 0;
    int codEmpresa = 0;
    int codCliente = 0;
    QString nome;
    QString situacao;
    QDate vencimento;
    Currency valor;
};

// "Título: <n> | Pedido: <order> | Vencimento: dd/mm/yyyy | Valor: R$ 1.234,56"
QString LinhaTitulo(const TituloPendente& t);

class TPendenciasCobrancaCliente {
public:
    explicit TPendenciasCobrancaCliente(db::Connection* conn, QDate hoje = QDate());

    // True when the customer may go on; false with the message listing the
    // chargeable titles. The holidays are read once per call.
    bool ValidarCliente(int codCliente, QString& mensagem);
    // After ValidarCliente: the warning about older unpaid titles, or empty.
    const QString& AvisoTitulosAntigos() const { return aviso_; }

    TCalendarioCobranca& Calendario() { return calendario_; }

private:
    std::vector<TituloPendente> lerTitulos(int codCliente, const QDate& fim);

    db::Connection* conn_;
    TCalendarioCobranca calendario_;
    QString aviso_;
};

} // namespace orlavo::pedidos
