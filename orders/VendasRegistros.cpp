/*
 * Recognises order statuses that end in a failed-issue suffix, strips that suffix, and lists the
 * statuses an order can hold, working from the base and suffix lists in the header.
 */
#include "orders/VendasRegistros.h"

namespace orlavo::vendas {

bool situacaoFalhaEmissao(const QString& situacao)
{
    const QString s = situacao.trimmed().toUpper();
    for (const QString& base : SituacoesComNF)
        for (const QString& sufixo : SufixosFalhaEmissao)
            if (s == base + sufixo)
                return true;
    return false;
}

QString situacaoBase(const QString& situacao)
{
    const QString s = situacao.trimmed().toUpper();
    // The cut relies on suffixes of exactly three letters: "PDDVNFREJ" has 9 characters, so the
    // first 6 remain, "PDDVNF".
    return situacaoFalhaEmissao(s) ? s.left(s.size() - 3) : s;
}

QStringList todasSituacoes()
{
    QStringList r{SituacaoPedido, SituacaoDinheiro, SituacaoDinheiroNF, SituacaoBoleto, SituacaoBoletoNF,
                  SituacaoComodatoNF, SituacaoCancelado, SituacaoDevolvido, SituacaoDevolvidoNF};
    for (const QString& base : SituacoesComNF)
        for (const QString& sufixo : SufixosFalhaEmissao)
            r << base + sufixo;
    return r;
}

} // namespace orlavo::vendas
