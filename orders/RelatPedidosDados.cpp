/*
 * Turns the customer's record and the order's item rows into the ready-made texts of
 * DadosRelatPedido. Both functions only fill fields of the structure they are given, so either can
 * run first, and drawing needs no database. Item lines are appended, so a structure used twice
 * keeps its earlier lines.
 */
#include "orders/RelatPedidosDados.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "orders/GravacaoPedido.h"
#include "orders/PedidosClienteSql.h"
#include "orders/RecalculoPedido.h"
#include "platform/Regional.h"

namespace orlavo::pedidos {

// An unknown customer leaves `d` untouched and returns nullopt, the same result as a customer
// without a delivery order.
std::optional<QString> PreencherClienteRelat(DadosRelatPedido& d, db::Connection& c, int codCliente)
{
    db::Query q(&c);
    q.SQL().Add(sql::cliente::kClienteDoRelatorio);
    q.Params(0).AsInteger(codCliente);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    const auto v = [&](const char* n) { return q.FieldByName(n).AsString().trimmed(); };
    d.cliente = v("FANTASIA");
    // TEMENT decides for the whole address and phone: with a delivery record, a blank part stays
    // blank and is not taken from the invoice address.
    const bool ent = !q.FieldByName("TEMENT").IsNull();
    const auto e = [&](const char* entrega, const char* nf) { return ent ? v(entrega) : v(nf); };
    d.endereco = e("ENDERECO", "ENDERECO_NF") + ", " + e("NUMERO", "NUMERO_NF");
    d.complemento = e("BAIRRO", "BAIRRO_NF") + " | " + e("CIDADE", "CIDADE_NF") + " | CEP: " + e("CEP", "CEP_NF");
    d.fone = "(" + e("DDD1", "DDD1_NF") + ") " + e("FONE1", "FONE1_NF");
    if (!v("CONTATO").isEmpty()) d.fone += " | Contato: " + v("CONTATO");
    d.pontoRef = v("PONTOREF");
    d.formaPagto = v("FORMAPAGTO");
    if (q.FieldByName("ORDEMENTREGA").IsNull()) return std::nullopt;
    return v("ORDEMENTREGA");
}

void PreencherItensRelat(DadosRelatPedido& d, db::Connection& c, db::Dataset& itens, bool valorUnitarioFiscal,
                         int versaoFaturamento)
{
    // A missing or null field counts as zero, so rows without Desconto or ValorICMSST work too.
    const auto valor = [&](const char* campo) {
        db::Field* f = itens.FindField(QString::fromLatin1(campo));
        return f && !f->IsNull() ? f->AsCurrency().roundHalfEven(4) : Currency();
    };
    Currency icmsST;
    db::Query soma(&c);
    soma.SQL().Add("SELECT COUNT(*) FROM CADPRODUTOSSOMAENT WHERE TRIM(CODGRUPO) = :Par0 AND TRIM(CODPRODUTO) = :Par1");
    Currency qtde;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const Currency quantidade = itens.FieldByName("Quantidade").AsCurrency();
        ItemRelatPedido i;
        i.quantidade = FormatarQuantidade(quantidade);
        i.unidade = itens.FieldByName("Unidade").AsString().trimmed();
        i.descricao = itens.FieldByName("Descricao").AsString().trimmed();
        i.valorUnit = regional::formatNumber(itens.FieldByName("ValorUnitItem").AsCurrency(), 2);
        if (valorUnitarioFiscal)
            i.valorUnit = TRelatPedidosForm1::ValorUnitarioFiscalPrint(
                quantidade, itens.FieldByName("ValorTotalItem").AsCurrency(), i.valorUnit);
        ItemGravacao parte;
        parte.quantidade = valor("Quantidade");
        parte.valorUnit = valor("ValorUnitItem");
        parte.valorTotal = valor("ValorTotalItem");
        parte.desconto = valor("Desconto");
        i.valorTotal = regional::formatNumber(ParteTotalGeral(parte, versaoFaturamento), 2);
        if (versaoFaturamento == 2) icmsST += valor("ValorICMSST");
        d.itens.push_back(i);
        // The query is closed before its parameters change and reopened for each item. With
        // quantities 2 and 3 where the second product is listed, the count is 1 for it and the
        // total stays 2.
        soma.Close();
        soma.Params(0).AsString(itens.FieldByName("CodGrupo").AsString().trimmed());
        soma.Params(1).AsString(itens.FieldByName("CodProduto").AsString().trimmed());
        soma.Open();
        if (soma.Fields(0).AsInteger() == 0) qtde += quantidade;
    }
    d.qtdeTotal = FormatarQuantidade(qtde);
    // A zero sum becomes an empty text, which makes Desenhar leave out the ICMS-ST box.
    d.icmsST = icmsST > Currency() ? regional::formatNumber(icmsST, 2) : QString();
}

} // namespace orlavo::pedidos
