/*
 * Reprices a chosen set of products in one run. Selecionar and Pesquisar put products into a list
 * on the local connection, each with a snapshot of its current prices and percentages. Executar
 * takes only the codes from that list and has reajustar recompute every product from the gross
 * price stored in the main database, so the snapshot never feeds the calculation. All products
 * share one transaction on the main connection, and the list is emptied only after that
 * transaction has succeeded. After a failure the selection is still there for another attempt.
 */
#include "products/ReajustePrecos.h"

#include "db/ExecutarSql.h"
#include "db/Transacao.h"
#include "platform/Messages.h"
#include "products/PrecosProduto.h"

#include <stdexcept>

namespace orlavo::produtos {

namespace {

bool cstComST(const QString& cst)
{
    const QString c = cst.trimmed();
    return c == u"060" || c == u"500" || c == u"900";
}

bool preenchido(const QString& t) { return !t.trimmed().isEmpty(); }

// Empty gives NULL; otherwise the lenient value.
db::Value comoDigitado(const QString& t)
{
    // Only blank text becomes NULL: "abc" is stored as 0, because the lenient reading takes over
    // once anything is typed.
    return preenchido(t) ? db::Value(LerNumeroOu0(t)) : db::Value();
}

// A markup read strictly: text that is no number ends the run.
Currency estrito(const QString& t)
{
    const auto v = LerNumero(t);
    // The exception passes through reajustar and out of the transaction in Executar, so one
    // unreadable markup stops the run for every product, not just the current one.
    if (!v)
        throw std::runtime_error(ErroConversao(t).toStdString());
    return *v;
}

db::Value campo(db::Query& q, const char* nome)
{
    return q.FieldByName(nome).AsValue();
}

// The new sale price for a setting, or nothing when it is not computed.
std::optional<Currency> precoVenda(const QString& usarIVA, Currency f, const QString& markup, const QString& iva)
{
    // This setting needs no IVA, so a blank IVA box does not hold the price back. The markup is
    // read leniently: "abc" counts as 0 and the sale price equals the purchase price.
    if (usarIVA == u"Não")
        return preenchido(markup) ? PrecoPorMarkup(usarIVA, f, LerNumeroOu0(markup), Currency()) : std::nullopt;
    // An unknown setting, a blank IVA or a blank markup yields no price, which makes reajustar
    // leave that price column out of its UPDATE.
    if (!ConfiguracaoUsaIVA(usarIVA) || !preenchido(iva) || !preenchido(markup))
        return std::nullopt;
    // Only "Sim" and "Sim - Markup" read the markup strictly; under "Sim - Preço Compra" text that
    // is no number counts as 0 and the run goes on.
    const Currency m = usarIVA == u"Sim - Preço Compra" ? LerNumeroOu0(markup) : estrito(markup);
    return PrecoPorMarkup(usarIVA, f, m, LerNumeroOu0(iva));
}

} // namespace

void ReajustePrecos::Limpar()
{
    db::ExecutarSql(local_, "DELETE FROM ReajusteProdutos");
}

int ReajustePrecos::Selecionados()
{
    db::Query q(&local_);
    q.SQL().Add("SELECT COUNT(*) AS N FROM ReajusteProdutos");
    q.Open();
    return q.FieldByName("N").AsInteger();
}

bool ReajustePrecos::jaSelecionado(const QString& codGrupo, const QString& codProduto)
{
    db::Query q(&local_);
    // Column and parameter are both trimmed, so a code padded with blanks still matches its
    // unpadded form and is not listed twice.
    q.SQL().Add("SELECT COUNT(*) AS N FROM ReajusteProdutos WHERE TRIM(CodGrupo) = :Par0 AND TRIM(CodProduto) = :Par1");
    q.Params(0).AsString(codGrupo.trimmed());
    q.Params(1).AsString(codProduto.trimmed());
    q.Open();
    return q.FieldByName("N").AsInteger() > 0;
}

void ReajustePrecos::inserirInstantaneo(const QString& codGrupo, const QString& codProduto)
{
    const QString g = codGrupo.trimmed(), c = codProduto.trimmed();
    db::Query p(&principal_);
    // The outer joins keep a product that has no complementary or fiscal row; its columns from
    // those tables are then NULL in the snapshot.
    p.SQL().Add("SELECT P.VALORBRUTOUNIT, P.PRECOCOMPRA, P.PRECOATACADO, P.PRECOVAREJO, C.ALIQUOTADESCREAJ,"
                " C.ALIQUOTAIPIREAJ, C.ALIQUOTAOACRESREAJ, C.MARKUPATACADO, C.MARKUPVAREJO, F.ALIQUOTAIVAVENDA"
                " FROM CadProdutos P"
                " LEFT JOIN CadProdutosComp C ON C.CODGRUPO = P.CODGRUPO AND C.CODPRODUTO = P.CODPRODUTO"
                " LEFT JOIN CadProdutosFiscal F ON F.CODGRUPO = P.CODGRUPO AND F.CODPRODUTO = P.CODPRODUTO"
                " WHERE P.CODGRUPO = :Par0 AND P.CODPRODUTO = :Par1");
    p.Params(0).AsString(g);
    p.Params(1).AsString(c);
    p.Open();
    if (p.IsEmpty())
        return;
    // Values are bound by position, so the order of the list below must follow the column list.
    // The fiscal table's ALIQUOTAIVAVENDA is the one that fills AliquotaIVAReaj.
    db::ExecutarSql(local_,
                    "INSERT INTO ReajusteProdutos (CodGrupo, CodProduto, ValorBrutoUnit, PrecoCompra, PrecoAtacado,"
                    " PrecoVarejo, AliquotaDescReaj, AliquotaIPIReaj, AliquotaOAcresReaj, MarkupAtacado, MarkupVarejo,"
                    " AliquotaIVAReaj) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6, :Par7, :Par8, :Par9,"
                    " :Par10, :Par11)",
                    {g, c, campo(p, "VALORBRUTOUNIT"), campo(p, "PRECOCOMPRA"), campo(p, "PRECOATACADO"),
                     campo(p, "PRECOVAREJO"), campo(p, "ALIQUOTADESCREAJ"), campo(p, "ALIQUOTAIPIREAJ"),
                     campo(p, "ALIQUOTAOACRESREAJ"), campo(p, "MARKUPATACADO"), campo(p, "MARKUPVAREJO"),
                     campo(p, "ALIQUOTAIVAVENDA")});
}

bool ReajustePrecos::Selecionar(const QString& codGrupo, const QString& codProduto)
{
    if (jaSelecionado(codGrupo, codProduto)) {
        ShowMessage(QStringLiteral("Este produto já foi selecionado!"));
        return false;
    }
    inserirInstantaneo(codGrupo, codProduto);
    return true;
}

int ReajustePrecos::Pesquisar(const QString& de, const QString& ate)
{
    if (de.trimmed().isEmpty() || ate.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário selecionar um intervalo de produtos!"));
        return 0;
    }
    db::Query q(&principal_);
    // Both ends are included and the group is not filtered, so a code that exists in several
    // groups is found once for each of them.
    q.SQL().Add("SELECT CODGRUPO, CODPRODUTO FROM CadProdutos WHERE (CodProduto) >= :Par0 and (CodProduto) <= :Par1"
                " ORDER BY CODGRUPO, CODPRODUTO");
    q.Params(0).AsString(de.trimmed());
    q.Params(1).AsString(ate.trimmed());
    q.Open();
    int n = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString g = q.FieldByName("CODGRUPO").AsString(), c = q.FieldByName("CODPRODUTO").AsString();
        // Products already listed keep their existing snapshot and are not counted. If a range
        // finds five products and two were listed before, the result is 3.
        if (jaSelecionado(g, c))
            continue;
        inserirInstantaneo(g, c);
        ++n;
    }
    return n;
}

bool ReajustePrecos::Executar(const PercentuaisReajuste& p, const QString& usarIVAAtacado,
                              const QString& usarIVAVarejo)
{
    db::Query sel(&local_);
    sel.SQL().Add("SELECT CodGrupo, CodProduto FROM ReajusteProdutos ORDER BY rowid");
    sel.Open();
    if (sel.IsEmpty())
        return false;
    // The codes are copied out and the query closed first, so no cursor on the local list is open
    // while the products are processed or when Limpar empties it.
    std::vector<std::pair<QString, QString>> produtos;
    for (sel.First(); !sel.Eof(); sel.Next())
        produtos.emplace_back(sel.FieldByName("CodGrupo").AsString().trimmed(),
                              sel.FieldByName("CodProduto").AsString().trimmed());
    sel.Close();
    try {
        // The transaction wraps the whole loop rather than each product, so an exception at the
        // third product also undoes the first two.
        db::EmTransacao(principal_, [&] {
            int feitos = 0;
            for (const auto& [g, c] : produtos) {
                reajustar(g, c, p, usarIVAAtacado, usarIVAVarejo);
                // The callback runs inside the transaction, so an exception from it also cancels
                // the run. For three products it receives (1, 3), (2, 3) and (3, 3); a product
                // that reajustar skipped because it is gone still counts.
                if (AposProduto)
                    AposProduto(++feitos, int(produtos.size()));
            }
        });
    } catch (const std::exception& e) {
        messages().error(QStringLiteral("Falha no reajuste de preços! Nenhum produto foi alterado.\n")
                         + QString::fromUtf8(e.what()));
        return false;
    }
    // The list lives on another connection, outside the transaction above, so it must be cleared
    // only once the new prices are stored.
    Limpar();
    ShowMessage(QStringLiteral("Reajuste realizado com sucesso!"));
    return true;
}

void ReajustePrecos::reajustar(const QString& g, const QString& c, const PercentuaisReajuste& p,
                               const QString& usarIVAAtacado, const QString& usarIVAVarejo)
{
    db::Query prod(&principal_);
    prod.SQL().Add("SELECT VALORBRUTOUNIT FROM CadProdutos WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1");
    prod.Params(0).AsString(g);
    prod.Params(1).AsString(c);
    prod.Open();
    if (prod.IsEmpty())
        return;   // the product is gone

    // Purchase price from the stored gross price.
    Currency f = prod.FieldByName("VALORBRUTOUNIT").AsCurrency();
    prod.Close();
    // Each percentage applies to the result of the one before, in the same order as
    // CalcularPrecoCompra: gross 100 with 10, 5 and 2 gives 90, then 94.50, then 96.39. A blank
    // box leaves the amount as it is, just as 0 would.
    if (preenchido(p.Desconto)) f = f - Percentual(f, LerNumeroOu0(p.Desconto));
    if (preenchido(p.IPI)) f = f + Percentual(f, LerNumeroOu0(p.IPI));
    if (preenchido(p.Outros)) f = f + Percentual(f, LerNumeroOu0(p.Outros));
    // Both sale prices start from the purchase price just computed, not from the stored one, and
    // share the same IVA; only setting and markup differ.
    const auto atacado = precoVenda(usarIVAAtacado, f, p.MarkupAtacado, p.IVA);
    const auto varejo = precoVenda(usarIVAVarejo, f, p.MarkupVarejo, p.IVA);

    // A price not computed for the run keeps its stored value.
    QString sql = QStringLiteral("UPDATE CadProdutos SET PRECOCOMPRA = :Par0");
    std::vector<db::Value> valores = {f};
    for (const auto& [coluna, preco] : {std::pair{"PRECOATACADO", atacado}, std::pair{"PRECOVAREJO", varejo}}) {
        if (!preco)
            continue;
        // The size before the push is the number of the next parameter, so the text must be built
        // before the value is added. With only the retail price computed it becomes :Par1, and the
        // WHERE clause takes :Par2 and :Par3.
        sql += QStringLiteral(", %1 = :Par%2").arg(QString::fromLatin1(coluna)).arg(valores.size());
        valores.push_back(*preco);
    }
    sql += QStringLiteral(" WHERE CODGRUPO = :Par%1 AND CODPRODUTO = :Par%2").arg(valores.size()).arg(valores.size() + 1);
    valores.push_back(g);
    valores.push_back(c);
    db::ExecutarSql(principal_, sql, valores);

    // Readjustment percentages and markups.
    const auto zeroSeVazio = [](const QString& t) { return db::Value(LerNumeroOu0(t)); };
    // Blank percentages are stored as NULL but blank markups as 0. The same seven values serve the
    // UPDATE and the INSERT below, so a new column has to take the same position in both
    // statements.
    const std::vector<db::Value> comp = {comoDigitado(p.Desconto), comoDigitado(p.IPI), comoDigitado(p.Outros),
                                         zeroSeVazio(p.MarkupAtacado), zeroSeVazio(p.MarkupVarejo), g, c};
    db::Query existe(&principal_);
    existe.SQL().Add("SELECT COUNT(*) AS N FROM CadProdutosComp WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1");
    existe.Params(0).AsString(g);
    existe.Params(1).AsString(c);
    existe.Open();
    // The row is optional for a product, so its presence decides between changing it and creating
    // it.
    if (existe.FieldByName("N").AsInteger() > 0)
        db::ExecutarSql(principal_,
                        "UPDATE CadProdutosComp SET ALIQUOTADESCREAJ = :Par0, ALIQUOTAIPIREAJ = :Par1,"
                        " ALIQUOTAOACRESREAJ = :Par2, MARKUPATACADO = :Par3, MARKUPVAREJO = :Par4"
                        " WHERE CODGRUPO = :Par5 AND CODPRODUTO = :Par6", comp);
    else
        db::ExecutarSql(principal_,
                        "INSERT INTO CadProdutosComp (ALIQUOTADESCREAJ, ALIQUOTAIPIREAJ, ALIQUOTAOACRESREAJ,"
                        " MARKUPATACADO, MARKUPVAREJO, CODGRUPO, CODPRODUTO)"
                        " VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6)", comp);

    // Fiscal row: the sale IVA and, for products under ST, the advance value.
    const bool tipo = p.Dentro || p.Fora;
    // With neither kind chosen this falls to Fora, and the letter below to "F"; both are
    // meaningless then, so every use must first check `tipo`.
    const Aquisicao aquisicao = p.Dentro ? Aquisicao::Dentro : Aquisicao::Fora;
    const auto antecipacao = [&] {
        // The advance is based on the new purchase price, with the purchase-side rates rather than
        // the readjustment ones. A blank rate counts as 0 here.
        return AntecipacaoST(aquisicao, f, LerNumeroOu0(p.ICMSCompra), LerNumeroOu0(p.IPICompra),
                             LerNumeroOu0(p.IVACompra));
    };
    const QString letra = p.Dentro ? QStringLiteral("D") : QStringLiteral("F");
    db::Query fiscal(&principal_);
    fiscal.SQL().Add("SELECT CODSITTRIB FROM CadProdutosFiscal WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1");
    fiscal.Params(0).AsString(g);
    fiscal.Params(1).AsString(c);
    fiscal.Open();
    if (!fiscal.IsEmpty()) {
        // The code is copied before the query closes because the ST test comes after the first
        // UPDATE.
        const QString cst = fiscal.FieldByName("CODSITTRIB").AsString();
        fiscal.Close();
        // Any one of the four boxes triggers this write, so a filled discount with a blank IVA
        // stores 0 as the sale IVA. With all four blank the stored IVA stays.
        if (preenchido(p.Desconto) || preenchido(p.IPI) || preenchido(p.Outros) || preenchido(p.IVA))
            db::ExecutarSql(principal_, "UPDATE CadProdutosFiscal SET ALIQUOTAIVAVENDA = :Par0"
                                        " WHERE CODGRUPO = :Par1 AND CODPRODUTO = :Par2",
                            {LerNumeroOu0(p.IVA), g, c});
        if (!cstComST(cst))
            return;
        // The advance and its inputs are replaced together or not at all: one blank rate or no
        // purchase kind leaves all five stored columns as they were.
        if (preenchido(p.ICMSCompra) && preenchido(p.IPICompra) && preenchido(p.IVACompra) && tipo)
            db::ExecutarSql(principal_,
                            "UPDATE CadProdutosFiscal SET VALORICMSRETANTCOMP = :Par0, AQUISICAO = :Par1,"
                            " ALIQUOTAICMSCOMP = :Par2, ALIQUOTAIPICOMP = :Par3, ALIQUOTAIVACOMP = :Par4"
                            " WHERE CODGRUPO = :Par5 AND CODPRODUTO = :Par6",
                            {antecipacao(), letra, LerNumeroOu0(p.ICMSCompra), LerNumeroOu0(p.IPICompra),
                             LerNumeroOu0(p.IVACompra), g, c});
        return;
    }
    // A new row has no CST to test, so the advance depends on the purchase kind alone; without
    // one, both value and letter are NULL. A blank rate enters the calculation as 0 but is stored
    // as NULL.
    db::ExecutarSql(principal_,
                    "INSERT INTO CadProdutosFiscal (CODGRUPO, CODPRODUTO, VALORICMSRETANTCOMP, AQUISICAO,"
                    " ALIQUOTAICMSCOMP, ALIQUOTAIPICOMP, ALIQUOTAIVACOMP)"
                    " VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6)",
                    {g, c, tipo ? db::Value(antecipacao()) : db::Value(), tipo ? db::Value(letra) : db::Value(),
                     comoDigitado(p.ICMSCompra), comoDigitado(p.IPICompra), comoDigitado(p.IVACompra)});
}

} // namespace orlavo::produtos
