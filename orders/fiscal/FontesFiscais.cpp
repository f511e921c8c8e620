#include "orders/fiscal/FontesFiscais.h"

#include <algorithm>

namespace orlavo::fiscal {

namespace {
QString norm(const QString& s) { return s.trimmed().toUpper(); }

// Text compared as the database compares it: trailing blanks do not count.
QString semBrancosNoFim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}
}

bool regraAtendeCriterios(const RegraFiscalLinha& r, const CriteriosRegraST& c)
{
    if (r.Ativo != 1)
        return false;
    // The rule's classification as stored must equal the operation's (the
    // engine passes the product's, trimmed and upper case, or "SEM_ST").
    if (semBrancosNoFim(r.ClassificacaoST) != semBrancosNoFim(c.ClassificacaoST)
        || norm(r.OrigemOperacao) != norm(c.OrigemOperacao)
        || norm(r.UFEmitente) != norm(c.UFEmitente) || norm(r.UFDestinatario) != norm(c.UFDestinatario)
        || norm(r.FinalidadeCompra) != norm(c.FinalidadeCompra) || r.RegimeTributario != c.RegimeTributario)
        return false;
    if (r.IndIEDest && *r.IndIEDest != c.IndIEDest)
        return false;
    if (!r.DataInicio.isValid() || r.DataInicio > c.Hoje)
        return false;
    return !r.DataFim.isValid() || r.DataFim >= c.Hoje;
}

void ordenarEspecificasPrimeiro(std::vector<RegraFiscalLinha>& regras)
{
    std::stable_sort(regras.begin(), regras.end(), [](const RegraFiscalLinha& a, const RegraFiscalLinha& b) {
        if (a.IndIEDest.has_value() != b.IndIEDest.has_value())
            return a.IndIEDest.has_value();
        return a.IndIEDest.value_or(0) < b.IndIEDest.value_or(0);
    });
}

} // namespace orlavo::fiscal
