#pragma once
// "RELATÓRIO DE VENDAS": the listed deliveries of a seller and day as a ruled
// grid of 50 lines by 122 columns on the text printer, with the payment
// totals of the deliveries' payment forms and the seller's and the route's
// notes gathered below the totals.
#include "delivery_app/EntregasApp.h"
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace orlavo::ui { class TextReport; }

namespace orlavo::entregas {

// One printed delivery.
struct LinhaEntrega {
    int codCliente = 0;
    QString nome, contato, observacoes, consignado;
    Currency quantidade, valorProduto, atrasado, recebido, proxSemana;
    QString formaPagto;   // the delivery's FORMAPAGTO (its first character follows the received amount)
};

class TRelatEntregasApp {
public:
    explicit TRelatEntregasApp(ui::TextReport& rd) : rd_(rd) {}

    // Sets the profile, opens the report and lays out the first page.
    void Iniciar(const QString& vendedor, const QDate& data);
    // Prints one delivery at the cursor and moves the cursor past it; its
    // quantity and value are added to the report's totals.
    void ImprimirEntrega(const LinhaEntrega& e);
    // Adds the first payment piece of a FORMAPAGTO to the payment totals.
    void SomarPagamento(const QString& formaPagto);
    // The totals block and the gathered observations; then the preview.
    void Finalizar(const QStringList& observacoes);

    int Linha() const;
    const TotaisPagamento& Pagamentos() const { return pagamentos_; }

private:
    void paginaContinuacao();
    void colunas(int linhaTitulos, int linhaRegua, int primeiraLinhaV);
    int pecas(const QString& texto, int largura, int coluna, int linha);

    ui::TextReport& rd_;
    Currency qtdeTotal_, valorTotal_;
    TotaisPagamento pagamentos_;
};

// The printout of the deliveries screen's list: "É necessário selecionar um
// vendedor e período!" when the list is closed or empty; any failure discards
// the report and shows "Não foi possível gerar o relatório!".
void ImprimirEntregas(TListaProdEntreguesApp& app, ui::TextReport& rd, const std::function<void()>& porLinha = {});

} // namespace orlavo::entregas
