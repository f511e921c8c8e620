#pragma once
// "CONCLUIR" of the order entry: the checks (printer, attendant, issued bank
// slip, fiscal validation, purchase-order references, the customer's payment
// method, texts that fit their columns), the store in one transaction, the
// stored number recorded in the local list, the printout and the
// previous-debts list when asked, and the wizard back at its first step.
#include <QString>
#include <functional>

class QWidget;

namespace orlavo::ui { class TextReport; }
namespace orlavo::db { class Connection; class Dataset; }

namespace orlavo::pedidos {

class TLancamentoPedidos;
class TRelatPedidosForm1;
struct DadosRelatPedido;

// How the conclusion shows its windows; tests replace them.
struct ApresentacaoConclusao {
    // "Pendências Fiscais" with the validation's text (default: the modal window).
    std::function<void(const QString& texto)> PendenciasFiscais;
    // The filled order printout (default: the report preview).
    std::function<void(const TRelatPedidosForm1&)> RelatorioPedido;
    // The previous-debts list, laid out (default: closes it, which prints or previews).
    std::function<void(ui::TextReport&)> DebitosAnteriores;
};
ApresentacaoConclusao& Apresentacao();

inline const QString TextoSemImpressora =
    QStringLiteral("É necessário definir uma impressora.\r\rAcesse o menu FERRAMENTAS e depois DEFINIR IMPRESSORA");
inline const QString TextoSemAtendente = QStringLiteral("É necessário selecionar a atendente!");
inline const QString TextoBoletoEmitido =
    QStringLiteral("Não será possível finalizar esse pedido, pois, existe um boleto emitido para ele!");
inline const QString TextoPDCompra = QStringLiteral(
    "É necessário informar:\r\rNÚMERO DO PEDIDO DE COMPRA\rE O NÚMERO DO ITEM NO PEDIDO DE COMPRA!");
inline const QString TextoFormaPagtoRemovida = QStringLiteral(
    "A forma de pagamento do cadastro deste cliente não existe mais.\r\r"
    "Corrija a forma de pagamento no cadastro do cliente antes de concluir o pedido.");
inline const QString PrefixoFalhaGravacao = QStringLiteral("Falha ao gravar o pedido!\r\r");

// The firm, customer and item parts of the order printout as concluding fills
// them (the order's own fields are the caller's). `valorUnitarioFiscal`: each
// unit value prints through ValorUnitarioFiscalPrint.
void PreencherRelatPedido(db::Connection& c, int numeroCli, db::Dataset& itens, bool valorUnitarioFiscal,
                          DadosRelatPedido& rel, int versaoFaturamento = 1);

// An order found cancelled or returned by another workstation when it was to
// be written: its local row and items leave the local lists, after the stock
// its lines still hold has gone back (when some cannot, they stay listed).
void DescartarPedidoCancelado(TLancamentoPedidos& p, int numeroLocal, int numeroCli);

// The whole "CONCLUIR".
void ConcluirPedido(TLancamentoPedidos& p);

// The "Pendências Fiscais" window.
QWidget* CriarPendentesFiscais(const QString& texto, QWidget* parent = nullptr);

} // namespace orlavo::pedidos
