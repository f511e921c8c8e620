#pragma once
// Sellers' and attendants' balance: the quantities (and, for attendants, the
// values) sold per product in a period, for the customers of one seller or
// the orders of one attendant, gathered into the local ListaItens and
// printed on the text printer, optionally also as a TXT file. One class; the
// side is a strategy.
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace orlavo::db { class Connection; class Query; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::closing {

inline const QString kFormaPagtoTodos = QStringLiteral("TODOS");
inline const QString kMsgFalhaBalanco = QStringLiteral("Não foi possível executar a operação!");

struct PessoaBalanco {
    int codigo = 0;
    QString nome;
};

struct FiltroBalanco {
    QDate dataInicial, dataFinal;
    PessoaBalanco pessoa;   // codigo 0: none chosen
    QString formaPagto;     // attendants: "TODOS" or one payment form
};

struct ItemBalanco {
    QString codGrupo, codProduto;
    Currency quantidade, valorTotal;
};

// What differs between the two sides.
class EstrategiaBalanco {
public:
    virtual ~EstrategiaBalanco() = default;
    virtual QString Titulo() const = 0;            // "Balanço de Vendedores"
    virtual QString RotuloPessoa() const = 0;      // "Vendedor: "
    virtual QString MsgSemPessoa() const = 0;
    virtual bool ExigeFormaPagto() const = 0;
    virtual QString PrefixoArquivo() const = 0;    // "BalancoVendedor_"
    // The person list: active rows (code, name) ordered by name.
    virtual QString SqlPessoas() const = 0;
    // The items of the orders counted for the filter: CODGRUPO, CODPRODUTO,
    // QUANTIDADE, VALORTOTALITEM, in the order they are accumulated.
    virtual void AbrirItens(db::Query& q, const FiltroBalanco& f) const = 0;
    virtual QString CabecalhoColunas() const = 0;  // line 5
    virtual void ImprimirItem(ui::TextReport& rd, int linha, const ItemBalanco& i) const = 0;
    // Lines printed after the rows (a rule and the totals), or 0.
    virtual int LinhasTotais() const = 0;
    virtual void ImprimirTotais(ui::TextReport& rd, int linha, const ItemBalanco& total) const = 0;
};

const EstrategiaBalanco& BalancoVendedores();
const EstrategiaBalanco& BalancoAtendentes();

// The payment forms of the attendants' combo.
const QStringList& FormasPagtoBalanco();

class TBalancoPessoas {
public:
    // `principal`: orders and registers; `local`: the local work database.
    TBalancoPessoas(const EstrategiaBalanco& lado, db::Connection& principal, db::Connection& local);

    const EstrategiaBalanco& Lado() const { return lado_; }
    std::vector<PessoaBalanco> Pessoas() const;

    // The check of the screen's choices: the side's message, or empty.
    QString Validar(const FiltroBalanco& f) const;

    // Empties ListaItens.
    void Limpar();
    // Fills ListaItens for the filter (one transaction; the products kept out
    // of quantity sums are left out). `entreLinhas` runs between items.
    void Localizar(const FiltroBalanco& f, const std::function<void()>& entreLinhas = {});
    // The rows of ListaItens by CodGrupo, CodProduto.
    std::vector<ItemBalanco> Itens() const;

    // "<prefix><person>_<ddmmyyyy>_<ddmmyyyy>.TXT" made safe as one file name.
    QString NomeArquivoTXT(const FiltroBalanco& f) const;

    // Prints the rows of ListaItens (preview); with `arquivoTXT` the pages go
    // to that file first, its folder created when missing. A failure
    // discards the report and reaches the caller.
    void Imprimir(const FiltroBalanco& f, ui::TextReport& rd, const QString& arquivoTXT = {});

private:
    void cabecalho(ui::TextReport& rd, const FiltroBalanco& f) const;

    const EstrategiaBalanco& lado_;
    db::Connection& principal_;
    db::Connection& local_;
};

} // namespace orlavo::closing
