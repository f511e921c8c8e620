/*
 * Recalculates the item lines of an order, writes back the values that changed and returns the
 * order's totals. MotorFiscalAplica tells whether the tax engine may touch an order, and
 * MotorFiscalModulos wraps the engine in the form of a callback. RecalcularItens takes both
 * answers through its context, walks the list once and counts engine failures instead of stopping
 * at them. The text functions turn its result into what is shown.
 */
#include "orders/RecalculoPedido.h"

#include "orders/GravacaoPedido.h"

#include "db/Dataset.h"
#include "orders/Bonificacao.h"
#include "orders/ImpostoItemPedido.h"
#include "platform/Regional.h"

#include <optional>

namespace orlavo::pedidos {

// An order not stored yet goes through the engine. A stored one does so only if issued on or after
// InicioMotorFiscal; without a valid issue date its lines keep their values.
bool MotorFiscalAplica(int versaoFaturamento, const PedidoSelecionado& p)
{
    if (versaoFaturamento != VersaoFaturamentoMotorFiscal) return false;
    if (!p.listaAberta) return false;
    if (p.numeroVenda <= 0) return true;
    if (!p.vendaExiste) return true;
    if (!p.dataEmissao.isValid()) return false;
    return p.dataEmissao >= InicioMotorFiscal;
}

RespostaMotor MotorFiscalModulos(const ItemParaMotor& item)
{
    fiscal::TParametrosItemFiscalCRM_v2 p;
    p.CodCliente = item.codCliente;
    p.CodGrupo = item.codGrupo;
    p.CodProduto = item.codProduto;
    p.Descricao = item.descricao;
    p.Quantidade = item.quantidade;
    p.ValorUnitario = item.valorUnitario;
    p.DescontoTotal = item.desconto;
    RespostaMotor r;
    fiscal::TResultadoFiscal_v2 resultado;
    // An exception becomes a failed answer with its text, so one bad item does not end the
    // recalculation of the others.
    try {
        r.ok = fiscal::CalcularImpostoItemPedido(p, r.erro, r.totalItem, r.valorICMSST, resultado);
    } catch (const std::exception& e) {
        r.ok = false;
        r.erro = QString::fromUtf8(e.what());
    }
    return r;
}

namespace {
// The destructor resumes the grid however the recalculation ends, by return or by exception.
class GradeSuspensa {
public:
    explicit GradeSuspensa(const std::function<void(bool)>& f) : f_(f) { if (f_) f_(true); }
    ~GradeSuspensa() { if (f_) f_(false); }
private:
    std::function<void(bool)> f_;
};

// A null field counts as changed, so a zero is written into it. The first change opens the edit
// and sets the flag, which lets the caller post once per line and leave unchanged lines alone.
void gravarSeMudou(db::Dataset& ds, const char* campo, Currency valor, bool& editando)
{
    db::Field& f = ds.FieldByName(QString::fromLatin1(campo));
    if (!f.IsNull() && f.AsCurrency() == valor) return;
    if (!editando) {
        ds.Edit();
        editando = true;
    }
    f.AsCurrency(valor);
}
} // namespace

TotaisPedido RecalcularItens(const ContextoRecalculo& ctx)
{
    TotaisPedido t;
    db::Dataset* ds = ctx.itens;
    if (!ds || !ds->Active()) return t;
    // An edit still open is posted first, so that what was just typed counts in the totals.
    if (ds->State() == db::DatasetState::Edit || ds->State() == db::DatasetState::Insert) ds->Post();
    const int atual = ds->RecNo();
    GradeSuspensa s(ctx.suspenderGrade);
    const bool v2 = ctx.versaoFaturamento == VersaoFaturamentoMotorFiscal;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QString grupo = ds->FieldByName("CodGrupo").AsString().trimmed();
        bool editando = false;
        // Lines of this group are forced to zero value and, through the continue, stay out of the
        // quantity sum.
        if (grupo == GrupoSemValor) {
            gravarSeMudou(*ds, "ValorTotalItem", Currency(), editando);
            gravarSeMudou(*ds, "ValorICMSST", Currency(), editando);
            if (editando) ds->Post();
            continue;
        }
        const Currency quantidade = ds->FieldByName("Quantidade").AsCurrency();
        // Under the engine's billing version, an order the engine may not touch keeps its line
        // values; only its quantities are summed.
        if (!v2 || ctx.motorAplica) {
            const Currency unitario = ds->FieldByName("ValorUnitItem").AsCurrency();
            const Currency desconto = ds->FieldByName("Desconto").AsCurrency();
            const Currency bruto = quantidade * unitario;
            Currency total = bruto;
            Currency st;
            if (v2 && !EhLinhaBonificada(ds->FieldByName("Bonificado").AsString()) && quantidade > Currency()) {
                ItemParaMotor item{ctx.codCliente, grupo, ds->FieldByName("CodProduto").AsString().trimmed(),
                                   ds->FieldByName("Descricao").AsString().trimmed(), quantidade, unitario, desconto};
                const RespostaMotor r = ctx.motor ? ctx.motor(item) : RespostaMotor{false, "Motor fiscal indisponível."};
                if (r.ok) {
                    total = r.totalItem;
                    st = r.valorICMSST;
                } else {
                    // Without an engine answer the line falls back to gross less discount and no
                    // ICMS-ST: 2 at 10,00 with 1,00 off gives 19,00. Every failure is counted, but
                    // only the first one's text is kept.
                    total = bruto - desconto;
                    if (t.falhasMotor++ == 0)
                        t.primeiraFalhaMotor = item.codGrupo + '-' + item.codProduto + ' ' + item.descricao + ": " + r.erro;
                }
            }
            gravarSeMudou(*ds, "ValorTotalItem", total, editando);
            if (v2) gravarSeMudou(*ds, "ValorICMSST", st, editando);
            if (editando) ds->Post();
            t.icmsST += st;
        }
        t.quantidade += quantidade;
    }
    // The total is the one the store writes, whatever the lines show.
    t.total = TotalGeralPedido(LerItensGravacao(*ds), ctx.versaoFaturamento);
    // Puts the user back on the same line while the grid is still suspended. Record numbers start
    // at 1, so 0 means there was no line to return to.
    if (atual > 0 && atual <= ds->RecordCount()) ds->SetRecNo(atual);
    return t;
}

QString FormatarQuantidade(Currency q)
{
    QString s = QString::fromStdString(q.formatPlain(4));
    // Zeros are cut only after a decimal point, otherwise "10" would become "1". So "2.5000" gives
    // "2,5" and "10.0000" gives "10".
    if (s.contains('.')) {
        while (s.endsWith('0')) s.chop(1);
        if (s.endsWith('.')) s.chop(1);
    }
    s.replace('.', ',');
    return s;
}

QString TextoTotais(const TotaisPedido& t)
{
    QString s = QStringLiteral("Qtde. Produtos: ") + FormatarQuantidade(t.quantidade) +
                QStringLiteral(" | Total Geral: R$ ") + regional::formatNumber(t.total, 2);
    if (t.icmsST > Currency())
        s += QStringLiteral(" | ICMS-ST: R$ ") + QString::fromStdString(t.icmsST.roundAbnt(2).formatPlain(2)).replace('.', ',');
    return s;
}

QString TextoFalhaMotor(const TotaisPedido& t)
{
    // The count appears only from two failures on: three give "Impostos não calculados em 3
    // itens", followed by the first failure's text.
    if (t.falhasMotor == 0) return {};
    QString s = QStringLiteral("Impostos não calculados");
    if (t.falhasMotor > 1) s += QStringLiteral(" em %1 itens").arg(t.falhasMotor);
    return s + QStringLiteral(" (total sem ICMS-ST) - ") + t.primeiraFalhaMotor;
}

} // namespace orlavo::pedidos
