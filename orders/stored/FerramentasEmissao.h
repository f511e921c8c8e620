#pragma once
// The order entry's follow-up of the outside emitter's work: the issue-errors
// window of a failed order, "Reprocessar Pedido" (the order back to its base
// status for a new attempt), the re-send of an unsent document, and the three
// hidden message tools over the messaging service.
#include <QString>
#include <vector>

namespace orlavo::db { class Connection; }

namespace orlavo::pedidos {

class TLancamentoPedidos;

inline const QString TextoPedidoLiberado = QStringLiteral("Pedido liberado para nova tentativa de emissão.");
inline const QString TextoSemWhatsApp = QStringLiteral("É necessário cadastrar o número de WhatsApp do cliente!");
inline const QString TextoSemErrosEmissao =
    QStringLiteral("Nenhum erro registrado nas tabelas ERROSGERAIS e NFNAOEMITIDAS.");

// The status trimmed and upper-cased; one of the sixteen failure statuses
// loses its suffix ("PNFREJ" gives "PNF").
QString StatusSemFalha(const QString& situacao);

// True when the status, trimmed and upper-cased, shows a failed issue.
bool MostraFalhaEmissao(const QString& situacao);

struct ErroEmissao {
    QString origem, motivo;
};
// The order's rows of ERROSGERAIS, then of NFNAOEMITIDAS, each by IDPK.
std::vector<ErroEmissao> LerErrosEmissao(db::Connection& c, int numeroVenda);
QString TextoErrosEmissao(int numeroVenda, const QString& situacao, const std::vector<ErroEmissao>& erros);

void ErrosEmissao(TLancamentoPedidos& p);         // double click on a customer row
void ReprocessarPedido(TLancamentoPedidos& p);    // "Reprocessar Pedido"
void ReenviarMensagem(TLancamentoPedidos& p);     // re-send of "Mensagem não Enviada"
void LerMensagensCliente(TLancamentoPedidos& p);  // hidden: the customer's messages
void MensagemPorId(TLancamentoPedidos& p);        // hidden: one message by its identifier
void MensagensWhatsApp(TLancamentoPedidos& p);    // hidden "Mensagens"

} // namespace orlavo::pedidos
