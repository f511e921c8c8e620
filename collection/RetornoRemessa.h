#pragma once
// "Retorno de Remessas Unificadas": the slips that returns paid and the slips
// the application holds for a period of due dates, one line per sale in the
// local list Pagamentos, with their totals, colours and find; and the
// re-issue of the slips of the sales the user marks (the old slip written off
// by a write-off remittance or online, the sale put back for the outside
// emitter to issue a new slip).
#include "platform/Currency.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace orlavo {
class TDARoBoleto;
namespace db { class Connection; class Query; }
} // namespace orlavo

namespace orlavo::cobranca {

inline const QString kTodasEmpresas = QStringLiteral("TODAS EMPRESAS");
inline const QString kSeparadorEmpresas = QString(74, u'-');

enum class FiltroPagamentos { Todos, ApenasPagos, ApenasNaoPagos };

// One line of the local list.
struct LinhaPagamento {
    qint64 linha = 0;          // the local row's id
    int codEmpresa = 0;
    int numeroVenda = 0;
    int numeroCli = 0;
    QString nome, nossoNumero, numeroFat;
    QDate vencimentoFat, dataPagto, dataSaida;
    Currency valorFat;
    QString pago, vendedor, tipoEmissao, recriarBoleto, rejeitado, motivo;
};

// What a re-issue run did.
struct ResultadoReemissao {
    int reemitidas = 0;
    QStringList avisos;   // shown as they happen too
};

class TRetornoRemessa {
public:
    // `local` holds the work table Pagamentos.
    TRetornoRemessa(db::Connection& principal, db::Connection& vesk, db::Connection& local, TDARoBoleto& boleto);
    ~TRetornoRemessa();

    // "TODAS EMPRESAS", the separator line, then "CodEmpresa-RazaoSocial" of
    // every company of Vesk in table order.
    QStringList Empresas();

    // Builds the list; the message to show (empty when none). A failure
    // raises orlavo::Exception "Erro ao gerar o relatório! ", three carriage
    // returns and the cause.
    QString Listar(const QString& empresa, const QDate& de, const QDate& ate, FiltroPagamentos filtro);
    bool Listado() const { return listado_; }

    // The list as currently filtered, in due-date order.
    std::vector<LinhaPagamento> Linhas() const;
    // Filters the list to a customer; false (filter unchanged) when no row has it.
    bool Localizar(int numeroCli);
    void ListaCompleta();
    bool Filtrado() const { return filtroCliente_.has_value(); }
    // The bottom panel's caption for the list as currently filtered.
    QString Totais(FiltroPagamentos filtro) const;

    // The grid's editable columns: "NossoNumero", "VencimentoFat" (dd/mm/yyyy)
    // and "RecriarBoleto" ("S" or "N"); the text is upper-cased. The message
    // of a refused value, empty when stored.
    QString Editar(qint64 linha, const QString& coluna, const QString& texto);

    // Row colour: light purple for a rejected row; otherwise white, or for an
    // unpaid row by its days overdue (1-4 light yellow, 5-9 orange, 10 and
    // more light red).
    static QColor CorLinha(const LinhaPagamento& l, const QDate& hoje);
    // The rejection text shown when a rejected row becomes current.
    static QString MensagemRejeicao(const LinhaPagamento& l);

    // The re-issue of every marked, unpaid row. Per sale, its online slips
    // (TipoEmissao "APIWS", merged or not) are written off first, one by
    // one outside any transaction, each under its own company's
    // registration and its row deleted by IDPK once accepted; only when all
    // were accepted are the write-off requests of its merged remittance
    // slips (JUNTADO "S", or a text of the sale merged) and the sale's new
    // state written, in one transaction. Messages (a failed online
    // write-off, a sale that cannot be read, a sale whose earlier write-off
    // request still waits for the merge) are shown as they happen, that sale
    // is left as it is and the walk goes on; an error stops it and raises
    // orlavo::Exception "Erro ao gerar boleto!", three carriage returns and
    // the cause.
    ResultadoReemissao GerarNovosBoletos();

    // Called between the writes of a sale's final transaction (the step's
    // name); a failure raised here rolls the transaction back. For tests.
    std::function<void(const QString& passo)> AposGravar;
    // Called for every row taken up, with the count done and the total.
    std::function<void(int feitos, int total)> AoProgredir;

private:
    bool Reemitir(const LinhaPagamento& l, ResultadoReemissao& r);
    void Gravou(const char* passo);

    db::Connection& principal_;
    db::Connection& vesk_;
    db::Connection& local_;
    TDARoBoleto& boleto_;
    bool listado_ = false;
    std::optional<int> filtroCliente_;
};

} // namespace orlavo::cobranca
