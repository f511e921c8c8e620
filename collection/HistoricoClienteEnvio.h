#pragma once
// "Enviar Pedido" of the customer history: the stored sale's order printout
// written as a PDF and sent to the customer's WhatsApp as the approved
// template message of the messaging service. A customer without a stored
// number is asked for one, which is stored for the next send.
#include "orders/RelatPedidos.h"
#include "shell/Comum.h"

#include <QString>

namespace orlavo::db { class Connection; }

namespace orlavo::cobranca {

inline const QString kTituloWhatsAppCliente = QStringLiteral("WhatsApp do cliente");
inline const QString kPerguntaWhatsAppCliente = QStringLiteral("Informe o número do WhatsApp com DDD:");
inline const QString kEnvioCancelado = QStringLiteral("Envio cancelado. WhatsApp não informado.");

// The printout of a stored sale: its customer (or delivery) address, payment
// form, seller, attendant and items; the quantity leaves out the products
// listed in CadProdutosSomaEnt.
pedidos::DadosRelatPedido DadosPedidoArmazenado(db::Connection& principal, int numeroVenda);

class TEnvioPedidoWhatsApp {
public:
    TEnvioPedidoWhatsApp(db::Connection& principal, shell::ConfiguracaoDigisac config);

    // Writes "pedido_<sale>.pdf" in the install's PDF folder, sends it and
    // shows the outcome; the PDF (and the sale's PNG in TMP) is deleted after.
    // Nothing is sent nor shown when no PDF could be written.
    void Enviar(int numeroVenda);

    // The customer's stored number, trimmed.
    QString WhatsAppCliente(int codCliente) const;
    // Stores a typed number in the form the customer register keeps (FormatarNumeroWhatsApp).
    void GravarWhatsAppCliente(int codCliente, const QString& digitos) const;

private:
    db::Connection& principal_;
    shell::ConfiguracaoDigisac config_;
};

} // namespace orlavo::cobranca
