#pragma once
// "Cancelar Pedido" and "Devolver Pedido" of the order entry: the bank slips
// of the stored order are written off (online ones at the bank, each on its
// own and first, since the bank's acceptance cannot be undone; remittance
// ones by a write-off remittance or, when never merged, by dropping the
// slip), then in one transaction of the main database the billing-limit
// accumulations are reversed (cancel only), the invoice is flagged for the
// outside emitter, the billing rows go and the order is marked cancelled or
// returned with its reason.
#include <QDate>
#include <QString>
#include <optional>

namespace orlavo {
class TDARoBoleto;
namespace db { class Connection; }
} // namespace orlavo

namespace orlavo::pedidos {

class TLancamentoPedidos;

enum class OperacaoDesfazer { Cancelar, Devolver };

// The texts of each operation.
struct TextosDesfazer {
    QString confirmacao, tituloMotivo, motivoVazio, motivoCurto, motivoLongo, erro, sucesso, vendedor;
};
const TextosDesfazer& Textos(OperacaoDesfazer op);

inline constexpr int kMinimoMotivo = 16;    // a reason needs more than 15 characters
inline constexpr int kMaximoMotivo = 120;   // VendasObs.OBSERVACAO

// The refusal of an order already cancelled or returned; empty when the
// order may be cancelled or returned.
QString RecusaPorSituacao(const QString& situacao);

// The message of a failed online write-off.
QString TextoFalhaBaixaOnline(const QString& numeroFat, const QString& retorno);

struct PedidoDesfazer {
    int numeroCli = 0;
    int numeroVenda = 0;
    std::optional<int> codEmpresaVendedor;   // CODEMPRESA of the seller or attendant entry chosen on the screen
    QString motivo;                          // already checked and trimmed
};

class TCancelamentoPedido {
public:
    // `hoje` invalid: the current date.
    TCancelamentoPedido(db::Connection& principal, db::Connection& vesk, TDARoBoleto& boleto, QDate hoje = QDate());

    // Runs the whole operation. False with the message to show when it was
    // refused or failed (what the bank accepted before stays accepted); true
    // with the success message.
    bool Executar(OperacaoDesfazer op, const PedidoDesfazer& pedido, QString& mensagem);

private:
    db::Connection& principal_;
    db::Connection& vesk_;
    TDARoBoleto& boleto_;
    QDate hoje_;
};

// The screen's handlers: the checks, the confirmation and the reason, the
// wait window (cancel only), the operation, its message and the local row.
void CancelarPedido(TLancamentoPedidos& p);
void DevolverPedido(TLancamentoPedidos& p);

} // namespace orlavo::pedidos
