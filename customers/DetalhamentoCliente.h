#pragma once
// The firm's commercial details of one customer ("Detalhamento"): the detail
// row of CadClientesDetTovaldine (seller, attendant and representative by
// name, contact, reference point, observations, payment method by name and
// by key, installments), the visit days with their delivery order, and the
// customer's place in a seller's delivery-list table. The screen
// TCadClientesDetTovaldineForm1 drives it; every change is audited and runs,
// with its audit rows, in one transaction.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace orlavo::db { class Connection; class Query; }

namespace orlavo::clientes {

inline const QString ModuloDetalhamento = QStringLiteral("DETALHAMENTO");
inline const QString ModuloDiaVisita = QStringLiteral("DIA VISITA");

struct FormaPagtoDetalhe {
    int id = 0;
    QString nome;
};

// The boxes of the screen as typed.
struct EntradaDetalhe {
    QString pontoRef, vendedor, contato, observacoes, representante, atendente, qtdeParcelas;
    std::optional<FormaPagtoDetalhe> formaPagto;   // chosen in the list
};

// The stored detail row as the screen shows it.
struct DetalheGravado {
    QString pontoRef, vendedor, contato, observacoes, representante, atendente, qtdeParcelas;
    std::optional<int> idFormaPagto;
    QString formaPagto;
};

class DetalhamentoCliente {
public:
    DetalhamentoCliente(db::Connection& principal, int codCliente);
    ~DetalhamentoCliente();

    // The weekdays as the visit-day list offers and stores them.
    static const QStringList& DiasSemana();

    int CodCliente() const { return cod_; }
    // The customer's NOME (the audit texts name the customer by it).
    const QString& NomeCliente() const { return nome_; }

    // Loads the visit days, the detail row, the payment methods and the
    // seller (active), representative and attendant (active) names.
    void Abrir();
    // Closes the queries and clears their texts.
    void Fechar();

    db::Query& DiasVisita() { return *dias_; }   // the grid's dataset
    const std::optional<DetalheGravado>& Detalhe() const { return detalhe_; }
    const std::vector<FormaPagtoDetalhe>& FormasPagto() const { return formas_; }
    const QStringList& Vendedores() const { return vendedores_; }
    const QStringList& Representantes() const { return representantes_; }
    const QStringList& Atendentes() const { return atendentes_; }
    void RecarregarFormasPagto();

    // "Gravar": inserts or edits the detail row. False when the installments
    // are not a whole number (message shown) or the database refused.
    bool Gravar(const EntradaDetalhe& e);
    // "Excluir": after confirmation deletes every visit day and the detail row.
    bool Excluir();
    // "OK" of the visit days: only with a detail row and a listed day.
    bool IncluirDiaVisita(const QString& dia, const QString& ordemEntrega);
    // "Excluir" of the visit days: the row under the grid's cursor, after confirmation.
    bool ExcluirDiaVisita();

    // The seller's table of the delivery list: sends or removes the customer.
    // The seller must be an active one of exactly that name.
    bool EnviarParaVendedor(const QString& vendedor, db::Connection& lista);
    bool ExcluirDoVendedor(const QString& vendedor, db::Connection& lista);

private:
    void lerCliente();
    void lerDetalhe();
    void auditar(const QString& modulo, const QString& operacao);
    std::optional<int> vendedorAtivo(const QString& nome);

    db::Connection& conn_;
    int cod_;
    QString nome_;
    std::unique_ptr<db::Query> dias_;
    std::optional<DetalheGravado> detalhe_;
    std::vector<FormaPagtoDetalhe> formas_;
    QStringList vendedores_, representantes_, atendentes_;
};

} // namespace orlavo::clientes
