#pragma once
// A seller's route of one departure day, totalled for the office's daily
// closing: the route's fields and summary lines read from the app's `resumo`
// row, and the closing that stores the verdict on the route and the office's
// note in `resumofinaliza`. The branch's routes (RESUMO_PILO) are totalled
// by TotalizacaoPedidosAppPilo with the same fields and lines.
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace orlavo::db { class Connection; class Dataset; }

namespace orlavo::entregas {

// Amount texts of the closing screens: "#,##0.00", "0.00" and the shortest
// decimal form without thousands separators.
QString FormatoMilhar(const Currency& v);
QString FormatoSimples(const Currency& v);
QString FormatoGeral(const Currency& v);

// Everything the daily tab shows. The cleared tab is a default-built value.
struct LinhasTotalizacao {
    std::array<QString, 20> campos;   // Edit1 .. Edit20
    QString dinheiroRotulo = QStringLiteral("Qtde em Dinheiro: "), dinheiroValor = QStringLiteral(" Total: 0");
    QString chequeRotulo = QStringLiteral("Qtde em Cheque: "), chequeValor = QStringLiteral(" Total: 0");
    QString pixRotulo = QStringLiteral("Qtde em Pix: "), pixValor = QStringLiteral(" Total: 0");
    QString boletoRotulo = QStringLiteral("Qtde em Boleto: "), boletoValor = QStringLiteral(" Total: 0");
    QString descontoRotulo = QStringLiteral("Qtde em Descontos: "), descontoValor = QStringLiteral(" Total: 0");
    QString naoPagosRotulo = QStringLiteral("Qtde Não Pagos: "), naoPagosValor = QStringLiteral(" Total: 0");
    QString devolvidosRotulo = QStringLiteral("Qtde Devolvidos: "), devolvidosValor = QStringLiteral(" Total: 0");
    QString recebidoRotulo = QStringLiteral("Valor Total Recebido: "), recebidoValor = QStringLiteral(" Total: 0");
    QString avulsoValor;   // beside "Valor Total Avulso: "
    QString qtdePedidos;
    QString totalPedidos, qtdeProdutos, totalGastos, totalLiquido;
    int tipoFinalizacao = -1;   // -1 none selected, 0 OK, 1 with problems
    QString observacao;
};

// The figures of a route row (zero values and empty texts without a row).
class RotaLida {
public:
    explicit RotaLida(db::Dataset& rota);
    bool Existe() const { return existe_; }
    Currency Valor(const char* campo) const;
    QString Texto(const char* campo) const;
    // The day's expenses: lunch, parking, fuel and the three others.
    Currency Gastos() const;

private:
    db::Dataset& rota_;
    bool existe_;
};

// Fills Edit1 to Edit20 and the cash, cheque, Pix, slip, discount and unpaid
// lines from a route row (the cash value nets the day's expenses).
void PreencherCamposRota(const RotaLida& rota, LinhasTotalizacao& l);
// The closing type stored on the route (-1 when empty).
int TipoFinalizacaoDe(const RotaLida& rota);

// The closing's checks and writes on the route row of the last search: false
// after its message when there is no route or no type (0 or 1); otherwise
// runs `tipoNaRota` and stores the note (updated where the route has one,
// else inserted) in one transaction and tells the user.
struct GravacaoNota {
    QString atualizar;   // UPDATE ... SET <note> = :Par0 WHERE <route> = :Par1 AND <seller> = :Par2
    QString inserir;     // INSERT ... (<route>, <seller>, <note>) VALUES (:Par0, :Par1, :Par2)
    int idRota = 0, idVendedorBusca = 0, idVendedorRota = 0;
};
bool GravarFinalizacao(db::Dataset& rota, int tipo, const QString& observacao, const GravacaoNota& nota,
                       const std::function<void(db::Connection&)>& tipoNaRota);

// The daily search and closing of one kind of route, as the closing screens use them.
class IFechamentoRota {
public:
    virtual ~IFechamentoRota() = default;
    virtual void Localizar(int codVendedor, const QDate& dia, LinhasTotalizacao& l, std::optional<Currency> qtdeTela,
                           const std::function<void()>& porLinha) = 0;
    virtual bool Finalizar(int tipo, const QString& observacao) = 0;
};

class TTotalizacaoEntregas : public IFechamentoRota {
public:
    // The daily search for the seller and day: leaves the route row open in
    // MD->Query1 and its closing row (or none) in MD->Query2, and fills `l`
    // step by step (a failure raises and leaves what was already filled).
    // With `qtdeTela` the products line shows that quantity, less the
    // returned items, in place of the route's own quantity.
    void Localizar(int codVendedor, const QDate& dia, LinhasTotalizacao& l,
                   std::optional<Currency> qtdeTela = std::nullopt, const std::function<void()>& porLinha = {}) override;

    // Closes the route of the last search with the type (0 or 1) and the note,
    // in one transaction, then reads both rows again. False, after its
    // message, when there is no route or no type.
    bool Finalizar(int tipo, const QString& observacao) override;

    int CodVendedor() const { return codVendedor_; }
    const QDate& Dia() const { return dia_; }

private:
    int codVendedor_ = 0;
    QDate dia_;
    int idRota_ = 0;
};

} // namespace orlavo::entregas
