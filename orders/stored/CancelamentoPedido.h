#pragma once
// "Cancelar Pedido" and "Devolver Pedido" of the order entry, in three steps
// with no transaction open while a bank is called:
// 1. the stored part (the remittance slips: dropped when never merged,
//    otherwise given a write-off remittance unless one already waits; the
//    billing-limit reversal of a cancel with its checks; the invoice flags
//    for the outside emitter; the billing rows; the status and the reason)
//    runs in a transaction of the main database that is rolled back: a
//    refusal there ends the operation before any bank hears of it;
// 2. the online slips are written off at the bank one by one, each accepted
//    write-off's registration and its slip's own row written at once;
// 3. the stored part runs again and is committed.
// Slip rows are deleted one by one by IDPK: after a re-issue the replaced
// slip shares the NUMEROFAT and keeps its row for its write-off request.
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
