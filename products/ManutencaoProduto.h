#pragma once
// Product maintenance without its window: a product read into the screen's
// fields (GravacaoProduto's TelaProduto, in the screen's formats), the rules of
// the stock lock and of the ST page, and the side pages' actions (price
// composition items, extra stock write-offs, invoicing companies, bonus
// rules). Each side-page action is stored at once in a transaction of its own;
// a failure shows the database error and stores nothing of that action.
#include "platform/Currency.h"
#include "products/GravacaoProduto.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace orlavo::db { class Connection; class Query; class Value; }

namespace orlavo::produtos {

// The product the register selects again after maintenance closes: the
// register sets it before opening maintenance, maintenance sets it to the
// product it last showed or stored.
inline QString CodProdutoSelecionado;

struct ProdutoCarregado {
    TelaProduto Tela;               // every field as the screen shows it
    int IdProduto = 0;
    bool TemFiscal = false;         // a CadProdutosFiscal row exists
    bool TemComp = false;           // a CadProdutosComp row exists
    bool PaginaST = false;          // "VALORES P/ ST" enabled (CST 060, 500 or 900)
    bool EstoqueLiberado = false;   // "Qtde. Ent." and "Dar Baixa do Estoque" may be changed
};

// The items of the screen's lists, in order.
const QStringList& ItensIndProp();
const QStringList& ItensOrigem();
const QStringList& ItensPreparo();
// The item of `itens` whose first letter is the stored letter; empty when none.
QString ItemPorLetra(const QStringList& itens, const QString& letra);

// Opens the register's product list of a group in the register's order
// ("CÓDIGO DO PRODUTO", "DESCRIÇÃO DO PRODUTO" or empty for table order).
void AbrirListaProdutos(db::Query& lista, const QString& grupo, const QString& ordem);

// True for the CST/CSOSN codes whose products carry the ICMS-ST advance.
bool CstComST(const QString& cst);
// A number as Delphi's plain number text shows it: "," decimals, no trailing zeros.
QString TextoLivre(const db::Value& v);

// The percentages the purchase price is recomputed from when the composition changes.
struct PercentuaisCompra {
    QString Bruto, Desconto, IPI, Outros, Compra;   // the boxes as typed
};
// What a change of the composition items leaves in the price boxes.
struct PrecosComposicao {
    QString Bruto;    // "R$ Bruto Unit." (the items' sum, two decimals)
    QString Compra;   // "Preço de Compra"
};

class ManutencaoProduto {
public:
    explicit ManutencaoProduto(db::Connection& conn) : conn_(conn) {}

    // The product (group, code) as the screen shows it; nullopt when gone.
    std::optional<ProdutoCarregado> Carregar(const QString& grupo, const QString& codigo);

    // The next code proposed in new mode from the last listed code: its
    // digits plus 1; nullopt (with the conversion error shown) without digits.
    static std::optional<QString> ProximoCodigo(const QString& ultimoCodigo);

    // Purchase price from the boxes ("Preço de Compra", "0.0000"): nullopt
    // unless the four boxes are filled; a box that is no number raises.
    static std::optional<QString> PrecoCompra(const PercentuaisCompra& p);

    // Price composition items. `registroVazio`: the register lists no product.
    // On success the prices the boxes take (nullopt when no item remains).
    bool LancarItem(bool registroVazio, const QString& grupo, const QString& codigo, const QString& codProdutoAtual,
                    const QString& descricao, const QString& valor, const PercentuaisCompra& p,
                    std::optional<PrecosComposicao>* precos);
    // `oQue` names the row in the confirmation.
    bool ExcluirItem(int idpk, const QString& grupo, const QString& codProdutoAtual, const PercentuaisCompra& p,
                     std::optional<PrecosComposicao>* precos, const QString& oQue = {});

    // Extra stock write-offs.
    bool LancarBaixaExtra(const QString& grupo, const QString& codigo, const QString& grupoExtra,
                          const QString& codigoExtra, const QString& descricaoExtra, const QString& qtde);
    bool ExcluirBaixaExtra(int idpk);
    bool EntrarPerdaPor(int idpk, const QString& grupoPerda, const QString& codigoPerda);

    // Invoicing companies (0 = none chosen).
    bool LancarEmpresa(const QString& grupo, const QString& codigo, int codEmpresa, const QString& razaoSocial);
    bool ExcluirEmpresa(int idpk);

    // Bonus rules: `idOrigem` 0 when the register lists no product, `idBonus` 0 when none chosen.
    // `foco` receives which box the message concerns ("bonus", "minima", "bonificada").
    bool LancarBonificacao(int idOrigem, int idBonus, const QString& qtdeMinima, const QString& qtdeBonificada,
                           QString* foco = nullptr);
    bool ExcluirBonificacao(int idpk, const QString& oQue = {});

    // Called inside each side-page transaction after its first write; a test
    // may throw from it to fail the action there.
    std::function<void()> AposPrimeiraEscrita;

private:
    template <class F> bool acao(F&& f);
    std::optional<PrecosComposicao> atualizarPrecos(const QString& grupo, const QString& codProdutoAtual,
                                                    const PercentuaisCompra& p);

    db::Connection& conn_;
};

} // namespace orlavo::produtos
