#pragma once
// Price readjustment: a selection of products in the local table
// ReajusteProdutos (one snapshot row per product) and the run that recomputes
// their purchase, wholesale and retail prices from the stored gross unit price
// and the percentages typed once for the whole set. The whole run is one
// transaction on the main connection: a failure leaves every product as it was.
#include "platform/Currency.h"

#include <QString>
#include <functional>

namespace orlavo::db { class Connection; }

namespace orlavo::produtos {

// The percentages of a run as typed (empty means not filled).
struct PercentuaisReajuste {
    QString Desconto, IPI, Outros, IVA;           // D, I, O, V
    QString MarkupAtacado, MarkupVarejo;          // MA, MV
    QString ICMSCompra, IPICompra, IVACompra;     // CI, CP, CV
    bool Dentro = false, Fora = false;            // kind of purchase
};

class ReajustePrecos {
public:
    ReajustePrecos(db::Connection& principal, db::Connection& local) : principal_(principal), local_(local) {}

    // Empties the selection.
    void Limpar();
    // "Selecionar": appends the product's snapshot; shows "Este produto já foi
    // selecionado!" and returns false when it is already in the selection.
    bool Selecionar(const QString& codGrupo, const QString& codProduto);
    // "Pesquisar": every product of every group whose code lies, as text,
    // between both ends (included); already selected ones are skipped. Shows
    // "É necessário selecionar um intervalo de produtos!" when an end is empty.
    // Returns how many were added.
    int Pesquisar(const QString& de, const QString& ate);
    int Selecionados();

    // "OK": readjusts every selected product in one transaction. Nothing
    // happens with an empty selection. Shows "Reajuste realizado com
    // sucesso!" (and empties the selection) or the failure, after which
    // nothing of the run is stored. `usarIVAAtacado`/`usarIVAVarejo` are the
    // settings of Customizacao.
    bool Executar(const PercentuaisReajuste& p, const QString& usarIVAAtacado, const QString& usarIVAVarejo);

    // Called after each product's writes with the count done so far; a test
    // may throw from it to fail the run there. The screen shows the count.
    std::function<void(int feitos, int total)> AposProduto;

private:
    bool jaSelecionado(const QString& codGrupo, const QString& codProduto);
    void inserirInstantaneo(const QString& codGrupo, const QString& codProduto);
    void reajustar(const QString& codGrupo, const QString& codProduto, const PercentuaisReajuste& p,
                   const QString& usarIVAAtacado, const QString& usarIVAVarejo);

    db::Connection& principal_;
    db::Connection& local_;
};

} // namespace orlavo::produtos
