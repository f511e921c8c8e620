#pragma once
// The order entry's working state and rules, without widgets: the seller or
// attendant list, loading the day's lists, the debounced reload of the
// selected customer row, the recalculation, the wizard steps, item deletion
// and the bonus timer. The screen TVendasLancPedidosTovaldineForm1 is a thin
// view over it; tests drive it headless.
//
// Actions built by other modules (concluding, installments, product search,
// printouts, cancel and return, reprint, seller change, issue tools...) are
// plugged in through AcoesLancPedidos; until one is installed its button
// says the screen is not available yet.
// moc reads this header without the C++20 library headers it cannot parse.
#ifndef Q_MOC_RUN
#include "orders/RecalculoPedido.h"
#include "platform/Currency.h"
#endif

#include <QColor>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace orlavo::db { class Connection; class Dataset; class Query; }

namespace orlavo::pedidos {

class TLancamentoPedidos;

// Asked before "X" closes a screen holding typed lines not stored yet.
inline const QString TextoFecharComItensNaoGravados =
    QStringLiteral("Há itens lançados que ainda não foram gravados e serão descartados. Deseja fechar mesmo assim?");

// The loan consumption of one customer, as the consumption check leaves it.
struct ConsumoComodato {
    QString status;        // "ATENCAO" or "CRITICO"
    Currency consumoSemanal, faturado7Dias, diferenca, percentual;
};

// Extension points of the order entry: each is empty until its module
// installs it; an empty one shows the shell's "not available" message.
struct AcoesLancPedidos {
    using Acao = std::function<void(TLancamentoPedidos&)>;
    Acao Concluir;             // "CONCLUIR": check and store the order
    Acao BuscarProdutos;       // "Buscar Produtos": product search (adds items, then Recalcular)
    Acao ListarPedidos;        // "Listar Pedidos": the customer's stored orders
    Acao TipoImpressora;       // "Tipo de Impressora": printer and printer kind
    Acao CancelarPedido;       // "Cancelar Pedido"
    Acao DevolverPedido;       // "Devolver Pedido"
    Acao TrocarVendedor;       // "Trocar Vendedor"
    Acao ReimprimirPedido;     // "Reimprimir Pedido"
    Acao NumeroPDCompra;       // "Número PD Compra"
    Acao ReprocessarPedido;    // "Reprocessar Pedido"
    Acao ReenviarMensagem;     // re-send button of "Mensagem não Enviada"
    Acao ErrosEmissao;         // double click on a customer row
    Acao LerMensagens;         // hidden: the customer's messages into Memo1
    Acao MensagemPorId;        // hidden: one message by its identifier into Memo1
    Acao Mensagens;            // hidden "Mensagens": the WhatsApp-orders screen
    // Step 1's existing-orders window for the customer's orders of yesterday on.
    Acao PedidosExistentes;
    // The printer chosen when the screen is first shown (nullopt: cancelled);
    // empty: the system's default printer is taken without asking.
    std::function<std::optional<QString>()> EscolherImpressora;
    // The loan consumption of a customer after the load's consumption check.
    std::function<std::optional<ConsumoComodato>(int codCliente)> ConsumoCliente;
    // Closes the consumption result set (start of a load, closing the screen).
    std::function<void()> FecharConsumo;
};
AcoesLancPedidos& Acoes();

// The screen's state as the view shows it.
struct EstadoLancPedidos {
    bool concluir = false, avancar = false, voltar = false, excluir = false;
    bool reprocessar = false, numeroPDCompra = false;
    bool rodape = true, alternarMenu = true, cancelarPedido = true;
    bool precoDiferenciado = false;     // Panel3 "Cliente com preços diferenciado"
    bool grupoBoletos = false, grupoComodatos = false, grupoMensagem = false, reenviarMensagem = false;
    QString mensagemNaoEnviada;
    bool emExecucao = false;            // a cancel or return is running: its run controls stay disabled
    QString memoMensagens;              // the hidden message tools' text (Memo1)
    bool colunaVendedor = false;        // the customer grid's Vendedor column
    bool valoresSomenteLeitura = false; // Quantidade, Desconto, ValorUnitItem of the item grid
    bool vistaDetalhes = false;         // details view (else items view)
    bool detalhesInternos = true;       // PanelDetPedido1 shown inside the details view
    bool focoContato = false;           // the Contato box should take the focus
    bool cadClientesPainel = true;      // the control panel's btCadClientes
    QString totais = QStringLiteral("Total Geral: R$ 0,00");
    QString consumo;                    // Panel2
    QColor corConsumo;
    QString status[3];                  // printer, customer count, spare (engine failures)
};

// The typed order details of the details view.
struct DetalhesPedido {
    QString contato, pontoReferencia, diaEntrega, dataSaida, observacoes, trocaConsignados;
    int numAtendente = 0;               // 0: none chosen
    int codVendedorTroca = 0;
    bool imprimirAoFinalizar = false;
    bool emitirNotaFiscal = false;
};

// The colours of a cell of the customer grid, applied in order: a row dated
// more than 30 days back is red, one on or after the picker's date white, a
// failed issue light blue with dark-blue text; otherwise the average columns
// have their own backgrounds with red text.
struct CoresCelula {
    QColor fundo, fonte;   // invalid: the default
};
CoresCelula CoresClienteCelula(const QDate& dataSaida, const QString& situacao, const QString& campo, bool selecionada,
                               const QDate& hoje, const QDate& dataEntrega);

// True when, on the dataset's current row, every named field is null or a
// text that is blank after trimming; false at the first one holding a value.
bool TodosCamposVazios(db::Dataset& ds, const QStringList& campos);

class TLancamentoPedidos : public QObject {
    Q_OBJECT
public:
    // `hoje` invalid: the current date (tests fix it).
    explicit TLancamentoPedidos(QObject* parent = nullptr, QDate hoje = QDate());
    ~TLancamentoPedidos() override;

    // ---- state of the form ----
    int PassoPedido = 0;
    bool RetornoDetalhes = false;
    bool PedidosExistentesVistos = false;
    int VersaoFaturamentoAtual = 1;
    int FDataChangeVersao = 0;
    bool FProcessandoDataChange = false;
    EstadoLancPedidos estado;
    DetalhesPedido detalhes;
    QDate dataEntrega;                  // the delivery-date picker
    // Orders stored although their local rows could not be updated after the
    // commit: the local NumeroVenda and the number the order was stored as.
    // Concluding again edits that order; its lines hold no stock any more.
    QHash<int, int> PedidosGravados;

    // ---- the seller/attendant list (QyGeral) ----
    db::Query& QyGeral() { return *qyGeral_; }
    // Shown names of the list, in order.
    QStringList NomesVendedores() const;
    // Chooses a row by its shown name ("ANA-V"); empty chooses nothing.
    // Choosing empties the local lists as the box's click does.
    bool EscolherVendedor(const QString& nome);
    QString VendedorEscolhido() const { return escolhido_; }

    // ---- operations ----
    void FormShow();
    void Localizar();                      // "Localizar"
    void Limpar();                         // "Limpar"
    void DataSource1DataChange();          // row change of the customer list
    void Recalcular();
    bool VerificarPendenciasCliente();
    bool AplicaMotorFiscalV2();
    void Avancar();                        // "AVANÇAR"
    void Voltar();                         // "VOLTAR"
    void Navegar();
    void CheckBox2Click();                 // "Emitir Nota Fiscal"
    void ExcluirProduto();                 // "EXCLUIR PRODUTO"
    void ItemAlterado();                   // a key released in Quantidade/Desconto/ValorUnitItem
    void TimerBonificacaoTimer();
    void ItemAtualMudou();                 // row change of the item list
    // "X": refused while a listed line holds stock; asked when lines typed
    // in this screen that took no stock are not stored yet.
    bool PodeFechar();
    // Lines added by the product search that no stored order holds yet.
    int ItensNaoGravados() const;
    void FormClose();

    // Reopens the order's bank-slip list (QyCtrlBoleto) from the database;
    // true when the order has an issued slip.
    bool LerBoletosPedido(int numeroVenda);

    // The "Mensagem não Enviada" box from the customer's unsent-document log.
    void AtualizarMensagemNaoEnviada(int codCliente);

    // Runs an extension point, or says it is not available yet.
    void Executar(const AcoesLancPedidos::Acao& acao, const QString& nome);

    // The selected customer row.
    int NumeroVendaSelecionado() const;
    int NumeroCliSelecionado() const;

    // The customer register closed: the purchase-order flag of the listed
    // order's customer is read again (not for a cancelled or returned order)
    // and "Número PD Compra" follows it.
    void ReleInformarPDCompra();

    // Moves the customer list to a row (1-based) as the grid does.
    void SelecionarLinha(int recNo);

    QTimer* TimerDebounce() const { return debounce_; }
    QTimer* TimerBonificacao() const { return timerBonificacao_; }
    static constexpr int IntervaloDebounce = 400;
    static constexpr int IntervaloBonificacao = 600;

    // The engine the recalculation uses (tests replace it).
    MotorItemPedido motor = MotorFiscalModulos;
    // The item grid's repaint switch, set by the view.
    std::function<void(bool)> suspenderGrade;

signals:
    void estadoMudou();
    void listasReabertas();     // the customer or item list was reopened

private:
    void recarregar(int versao, int numeroVenda);
    void copiarUltimoPedido(int codCliente, int numeroVenda);
    void abrirItens(int numeroVenda);
    void anexarLista(bool anexar);
    void fecharAuxiliares();
    void esvaziarListas();
    bool devolverEstoqueNaoGravado();
    bool listaComLinhas() const;
    bool vendedorBloqueado() const;   // PEDIDO CANCELADO / PEDIDO DEVOLVIDO chosen
    void avisar();

    QDate hoje() const { return hoje_.isValid() ? hoje_ : QDate::currentDate(); }

    QDate hoje_;
    std::unique_ptr<db::Query> qyGeral_;
    QString escolhido_;
    int linhaEscolhida_ = -1;
    bool anexada_ = false;
    bool recalculando_ = false;
    bool carregando_ = false;
    int pendenteVersao_ = 0;
    int pendenteNumeroVenda_ = 0;
    QSet<int> avisados_;   // customers already warned of older titles
    QTimer* debounce_;
    QTimer* timerBonificacao_;
};

} // namespace orlavo::pedidos
