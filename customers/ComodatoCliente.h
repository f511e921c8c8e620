#pragma once
// The equipment lent to one customer ("Comodato"): the loans of
// CadClientesComodTovaldine, numbered within the customer; the observation
// row (CadClientesComodObsTovaldine); the contract text (CadClientesComodTexto)
// with its generation and printout; and the view of a loan's NF-e PDF from
// Vesk's data folder. The screen TCadClientesComodTovaldineForm1 drives it;
// each change runs with its audit row in one transaction.
#include "customers/ContratoComodato.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orlavo::db { class Connection; class Query; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::clientes {

inline const QString ModuloComodato = QStringLiteral("COMODATO");
inline const QStringList SolicitacoesComodato = {QStringLiteral("ATUALIZAÇÃO"), QStringLiteral("CONSIGNAÇÃO"),
                                                 QStringLiteral("RENOVAÇÃO"), QStringLiteral("TROCA")};

struct VendedorComodato {
    int codigo = 0;
    QString nome;
};

// The boxes of a new loan as typed.
struct EntradaComodato {
    QString quantidade, produto, marca, voltagem, valor;
    QString dtEntregaConsig, dtDevolucaoConsig, dtRetornoComodato;   // "DD/MM/YYYY" or the empty mask
    std::optional<VendedorComodato> vendedorLeva, vendedorDevolve;
    QString solicitacao;
};

struct ObservacaoComodato {
    QString observacao, qtdePcts;
    bool assinado = false;
};

// Vesk's data folder: "C:\Temp\Dados Tovaldine" when the database server is
// "localhost" (or "Localhost"), otherwise the installation's setting
// [Vesk] PastaDados of the configuration file ("C:\Vesk80\Dados" by default).
QString PastaDadosVesk(const QString& hostBanco);
// The NF-e PDF of an invoice number under that folder (empty for a number below 1).
QString ArquivoPdfNFe(const QString& pastaDados, int numeroNFe);

class ComodatoCliente {
public:
    ComodatoCliente(db::Connection& principal, int codCliente);
    ~ComodatoCliente();

    int CodCliente() const { return cod_; }
    db::Connection& Conexao() { return conn_; }
    const QString& NomeCliente() const { return nome_; }

    // Loads the customer, its loans (the grid), observation row, contract
    // text, the loanable products' names and every seller.
    void Abrir();
    void Fechar();
    void ReabrirComodatos();

    db::Query& Comodatos() { return *comodatos_; }
    const QStringList& Produtos() const { return produtos_; }
    void RecarregarProdutos();
    const std::vector<VendedorComodato>& Vendedores() const { return vendedores_; }
    const std::optional<ObservacaoComodato>& Observacao() const { return obs_; }
    const QString& TextoContrato() const { return texto_; }

    // "OK": stores a new loan; returns its NUMLANCAMENTO, or nullopt when a
    // box is missing or not readable (message shown) or the database refused.
    std::optional<int> Registrar(const EntradaComodato& e, const QDate& hoje = QDate::currentDate());
    // Store button of the observations panel (nothing when it is empty).
    bool GravarObservacao(const ObservacaoComodato& o);
    // "Excluir": the loan under the grid's cursor, after confirmation.
    bool ExcluirSelecionado();
    // "Gravar TXT".
    bool GravarTexto(const QString& texto);
    // "Gerar Comodato": the contract of this customer.
    QStringList GerarContrato(const DadosFirmaContrato& firma);
    // "Imprimir": the contract in two copies; failures show
    // "Não foi possível executar a operação!".
    bool Imprimir(ui::TextReport& rd, const QStringList& texto, const DadosFirmaContrato& firma,
                  const QDate& hoje = QDate::currentDate());
    // "Visualizar NF": opens the PDF of the current loan's NF-e when it exists.
    bool VisualizarNF(const QString& pastaDados, const std::function<bool(const QString&)>& abrir);

    // Seller lookup when a grid edit names the seller who took or brought back the equipment.
    std::optional<int> CodigoVendedor(const QString& nome) const;

private:
    void auditar(const QString& operacao);
    QString produtoAtual();
    void lerObservacao();
    void lerTexto();

    db::Connection& conn_;
    int cod_;
    QString nome_;
    std::unique_ptr<db::Query> comodatos_;
    QStringList produtos_;
    std::vector<VendedorComodato> vendedores_;
    std::optional<ObservacaoComodato> obs_;
    QString texto_;
};

} // namespace orlavo::clientes
