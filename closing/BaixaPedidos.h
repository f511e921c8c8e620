#pragma once
// Settlement of a period: the sales still to settle are loaded into the main
// data module's in-memory table TableTemp, their billing rows first brought up
// to date with their bank slips and with the delivery payments already
// written off; the office marks each sale paid ("S"), not paid ("N") or
// cancelled ("C"), may apply loose receipts and correct a sale's value, and
// "Gravar" writes the result into the billing rows, the sale's first slip and
// that slip's online registration.
#include "closing/BaixaPedidosRetrato.h"
#include "platform/Currency.h"
#include "shell/NomesTelas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace orlavo::db { class Connection; class GrupoGravacoes; class MemTable; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::closing {

// Audit texts of the billing rows the settlement writes.
inline const QString kObsInseridoSlip =
    QStringLiteral("1 - Registro inserido pelo CRM - ") + QString::fromLatin1(telas::kBaixaPedidosForm1);
inline const QString kObsEditadoSlip =
    QStringLiteral("2 - Registro editado pelo CRM - ") + QString::fromLatin1(telas::kBaixaPedidosForm1);
inline const QString kObsInseridoVenda =
    QStringLiteral("3 - Registro inserido pelo CRM - ") + QString::fromLatin1(telas::kBaixaPedidosForm1);
inline const QString kObsEditadoBaixa =
    QStringLiteral("4 - Registro editado pelo CRM - ") + QString::fromLatin1(telas::kBaixaPedidosForm1);
inline const QString kObsCancelado =
    QStringLiteral("5 - Registro editado pelo CRM - ") + QString::fromLatin1(telas::kBaixaPedidosForm1);
inline const QString kObsAjuste =
    QStringLiteral("Registro editado pelo CRM - ") + QString::fromLatin1(telas::kBaixaPedidosAjustarForm1);
inline const QString kFalhaOperacao = QStringLiteral("Não foi possível concluir a operação!");

// The three sums of the screen; each addend is rounded to cents by
// ABNT NBR 5891 before it is added.
struct TotaisBaixa {
    Currency recebido, aReceber, cancelado;
    void Somar(const QString& pago, const Currency& valorFat, const Currency& valorPagto, const Currency& saldo);
    QString TextoRecebido() const;
    QString TextoAReceber() const;
    QString TextoCancelado() const;
};

// Splits `total` over `limites.size()` rows in order: each row takes up to
// its limit and the last takes what is left. Used to spread a paid amount
// over the installments of a sale.
std::vector<Currency> DistribuirAteLimite(const Currency& total, const std::vector<Currency>& limites);
// Splits `total` over `n` rows in whole cents, the remainder on the last.
std::vector<Currency> DividirEmCentavos(const Currency& total, int n);

enum class OpcaoImpressao { Nenhuma, Todos, Pagos, NaoPagos };

struct RecebimentoAvulso {
    int id = 0;
    Currency valor;
    QDate data;
    QString observacao, baixado;
};

struct ResultadoGravar {
    int gravadas = 0;
    QStringList puladas;   // "Venda N: why", one per grid row left as stored (the grid shows what is stored now)
};

class TBaixaPedidos {
public:
    TBaixaPedidos(db::MemTable& tabela, db::Connection& principal);

    // Defines the 18 columns, indexed on the sale number, and opens the table empty.
    void DefinirTabela();
    // Empties and closes the table and removes its columns and index.
    void LiberarTabela();
    void Esvaziar();

    // Loads the period for a customer (0: every customer). Billing rows the
    // load repairs are written in groups of sales, each sale undone alone on
    // a failure; the sales before it stay written. Raises on a failure.
    // `entreVendas` runs between sales (the window's messages).
    void Localizar(const QDate& de, const QDate& ate, int numeroCli, const std::function<void()>& entreVendas = {});

    // Recomputes every row's balance, marks balanced rows paid, rebuilds the totals.
    void Recalcular();
    const TotaisBaixa& Totais() const { return totais_; }

    // Writes back, in one transaction, the grid rows changed since the load
    // or the last "Gravar" (by the user, "Ajustar", "R$ Avulso" or
    // "Recalcular") and those the load marked paid; every other row is left
    // alone. Each row's stored rows are read again with a lock: a row whose
    // rows changed elsewhere since the load is not written, is listed as
    // "Venda N: alterada em outro computador" and shows the stored state.
    // Raises on a failure, leaving nothing written.
    // `depoisDaLinha` runs after each grid row was handled (1-based).
    ResultadoGravar Gravar(const std::function<void(int)>& depoisDaLinha = {});

    // The printout "Listagem de Pedidos". Returns the message shown, empty
    // when the report went to its preview.
    QString Imprimir(OpcaoImpressao opcao, const QDate& de, const QDate& ate, bool porCliente, ui::TextReport& rd);

    // The value adjustment of the current row. Returns the refusal message,
    // empty when the sale was adjusted (in one transaction, then Recalcular).
    // The sale's rows are read again with a lock first: changed elsewhere
    // since the load or the last write, nothing is written, the grid row
    // shows the stored state, `alteradaEmOutroComputador` is set and the
    // message is "Venda N: alterada em outro computador. Localize novamente
    // antes de ajustar.".
    QString Ajustar(const QString& valorTotal, const QString& corrigirPara, const QString& motivo,
                    bool* alteradaEmOutroComputador = nullptr);

    // The loose receipts of the current row's customer in the period.
    std::vector<RecebimentoAvulso> RecebimentosAvulsos(const QDate& de, const QDate& ate);
    // Adds a receipt to the current row's paid amount; "Gravar" marks it used.
    // Returns the refusal message, empty when applied.
    QString AplicarRecebimento(const RecebimentoAvulso& r);

    // The loaded rows, for the grid's colours: the text colour of a state.
    static QString CorTexto(const QString& pago);   // "#008000", "#FF0000" or "#8B4513"

private:
    db::GrupoGravacoes grupoDaCarga();
    void carregarVenda(int numeroVenda, int numeroCli, const QDate& emissao, const Currency& totalGeral);
    // Writes one grid row (the current one); false with `motivo` when it is left as stored.
    bool gravarLinha(const QDate& hoje, QString& motivo, bool& escreveu);
    // The current grid row's editable values.
    ValoresLinha valoresDaLinha() const;
    // Shows on the current grid row the state stored now and keeps it as loaded.
    void mostrarEstadoGravado(const EstadoVenda& estado);

    db::MemTable& tabela_;
    db::Connection& principal_;
    TotaisBaixa totais_;
    std::map<int, std::vector<int>> recebimentos_;   // sale -> receipts applied in the grid
    std::map<int, RetratoVenda> retratos_;           // sale -> what the screen loaded or last wrote
    bool comCriacao_ = false;     // the database has the billing-row claim table
    bool comVinculoApp_ = false;  // the database has the branch import's link table
};

} // namespace orlavo::closing
