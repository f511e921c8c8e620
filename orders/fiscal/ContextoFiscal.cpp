/*
 * Turns the product's fiscal row, the item and the customer into one normalised context, then
 * validates it. CarregarContextoFiscal trims the texts, upper-cases those that are compared as
 * codes, settles the commercial origin and derives the purchase purpose that the tax rules will
 * see. It ends in ValidarContextoFiscal, which can also be called alone on a context filled
 * elsewhere. Both stop at the first problem, return false and leave its message in erro.
 */
#include "orders/fiscal/ContextoFiscal.h"

namespace orlavo::fiscal {

namespace {
QString norm(const QString& s) { return s.trimmed().toUpper(); }
}

int indicadorIE(const QString& indInscEstadual)
{
    const QString t = indInscEstadual.trimmed();
    // isDigit also accepts digits of other scripts, whose code minus '0' would be far above 9; the
    // upper bound leaves just '0' to '9'. Text such as "1-X" gives 1, while "X1" and empty text
    // give 0.
    if (t.isEmpty() || !t.at(0).isDigit() || t.at(0).unicode() > '9')
        return 0;
    return t.at(0).unicode() - '0';
}

bool CarregarContextoFiscal(const ProdutoFiscal& fiscal, const ItemFiscal& item, const ClienteFiscal& cliente,
                            int codEmpresa, int regime, const QString& ufEmitente,
                            TContextoFiscal_v2& ctx, QString& erro)
{
    // Starting from an empty context keeps values of a previous item out of this one. After a
    // failure the context stays partly filled, so it is usable only when the function returns
    // true.
    ctx = {};
    erro.clear();
    ctx.CodEmpresa = codEmpresa;
    ctx.RegimeTributario = regime;
    ctx.UFEmitente = norm(ufEmitente);
    ctx.CodCliente = cliente.CodCliente;
    ctx.UFDestinatario = norm(cliente.UF_NF);
    ctx.IndIEDest = indicadorIE(cliente.IndInscEstadual);
    ctx.FinalidadeCompraOriginal = norm(cliente.FinalidadeCompra);
    // The item travels through a dataset of these widths.
    ctx.CodGrupo = item.CodGrupo.trimmed().left(16);
    // Trimming comes before the cut, so leading blanks take up none of the width.
    ctx.CodProduto = item.CodProduto.trimmed().left(30);
    ctx.Descricao = item.Descricao.trimmed().left(240);
    ctx.NCM = fiscal.NCM.trimmed();
    ctx.CEST = fiscal.CEST.trimmed();
    ctx.UtilizaClassificacaoST = norm(fiscal.UtilizaClassificacaoST) == u"S";
    // A classification stored on a product that does not use one is dropped here, so it cannot
    // influence the choice of a rule.
    ctx.ClassificacaoST = ctx.UtilizaClassificacaoST ? norm(fiscal.ClassificacaoST) : QString();
    ctx.OrigemMercadoria = 0;
    ctx.TipoPreparo = norm(fiscal.TipoPreparo);
    ctx.ValorProduto = item.ValorTotalItem;
    ctx.ValorDesconto = item.Desconto;
    ctx.ValorOutrasDespesas = Currency();
    ctx.CSTICMS = fiscal.CodSitTrib.trimmed();
    ctx.AliquotaICMS = fiscal.AliquotaICMSVenda;
    ctx.AliquotaIVA = fiscal.AliquotaIVAVenda;
    ctx.ReducaoBC = fiscal.AliquotaICMSRedVenda;

    const QString origem = norm(fiscal.OrigemOperacao);
    if (origem == u"P")
        ctx.OrigemOperacao = TOrigemOperacao_v2::ooProducaoPropria;
    else if (origem == u"T")
        ctx.OrigemOperacao = TOrigemOperacao_v2::ooMercadoriaTerceiros;
    else {
        // This returns before the validation, so an unknown origin is reported ahead of a missing
        // UF or NCM.
        erro = QStringLiteral("Origem comercial do produto inválida: ") + ctx.CodProduto;
        return false;
    }

    // A product bought for industrialisation or in a mixed operation is taxed by
    // how it is prepared: cooked goods as industrialisation, the others as resale.
    ctx.FinalidadeCompra = ctx.FinalidadeCompraOriginal;
    // Purpose "M" with preparation "A" becomes "R", and with "I" becomes "I"; "C" and "R" pass
    // unchanged. With an unknown preparation the purpose stays as it was, so "M" then fails
    // validation on the purpose, and "I" on the preparation. FinalidadeCompraOriginal keeps the
    // customer's value.
    if (ctx.FinalidadeCompraOriginal == u"I" || ctx.FinalidadeCompraOriginal == u"M") {
        if (ctx.TipoPreparo == u"I")
            ctx.FinalidadeCompra = QStringLiteral("I");
        else if (ctx.TipoPreparo == u"A" || ctx.TipoPreparo == u"N")
            ctx.FinalidadeCompra = QStringLiteral("R");
    }
    return ValidarContextoFiscal(ctx, erro);
}

bool ValidarContextoFiscal(const TContextoFiscal_v2& ctx, QString& erro)
{
    if (ctx.RegimeTributario < 1 || ctx.RegimeTributario > 3) {
        erro = QStringLiteral("Regime tributário da empresa inválido.");
        return false;
    }
    if (ctx.UFEmitente.trimmed().isEmpty()) {
        erro = QStringLiteral("UF da empresa emissora não informada.");
        return false;
    }
    if (ctx.UFDestinatario.trimmed().isEmpty()) {
        erro = QStringLiteral("UF do destinatário não informada.");
        return false;
    }
    const QString fin = norm(ctx.FinalidadeCompra);
    // "M" is not accepted: it must have been resolved to "I" or "R" by now.
    if (fin != u"C" && fin != u"R" && fin != u"I") {
        erro = QStringLiteral("Finalidade de compra inválida ou não definida.");
        return false;
    }
    if (ctx.CodProduto.trimmed().isEmpty()) {
        erro = QStringLiteral("Código do produto não informado.");
        return false;
    }
    if (ctx.NCM.trimmed().isEmpty()) {
        erro = QStringLiteral("NCM do produto não informado.");
        return false;
    }
    if (ctx.UtilizaClassificacaoST && ctx.ClassificacaoST.trimmed().isEmpty()) {
        erro = QStringLiteral("Classificacao ST obrigatoria para o produto: ") + ctx.CodProduto;
        return false;
    }
    const QString prep = norm(ctx.TipoPreparo);
    // The preparation is required for purposes "C" and "R" too, although it changes the purpose
    // only for "I" and "M".
    if (prep != u"I" && prep != u"A" && prep != u"N") {
        erro = QStringLiteral("Produto ") + ctx.CodProduto
            + QStringLiteral(": tipo de preparo não informado ou inválido.");
        return false;
    }
    erro.clear();
    return true;
}

} // namespace orlavo::fiscal
