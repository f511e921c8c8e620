/*
 * Translates enumeration values to and from fixed texts, with one constant table per enumeration
 * as the single place where a spelling is kept. Functions that parse a text pass their table to
 * DoTexto, which reports through ok whether the text was found; those that produce a text pass
 * theirs to DoValor. The environment names are the exception: they come from a switch and are only
 * written, not read back. Nothing is stored between calls.
 */
#include "slips/model/DARoBoletoConversao.h"

#include <span>
#include <utility>

namespace orlavo {

namespace {

template <class E> using Par = std::pair<const char*, E>;

// Pairs are matched by value, never by position: the texts of an operation do
// not follow the enumeration's order.
constexpr Par<TOperacao> kOperacoes[] = {
    {"INCLUI_BOLETO", tpInclui},
    {"ALTERA_BOLETO", tpAltera},
    {"BAIXA_BOLETO", tpBaixa},
    {"CONSULTA_BOLETO", tpConsulta},
    {"GERA_TICKET", tpTicket},
    {"CONSULTA_BOLETO_DETALHE", tpConsultaDetalhe},
    {"PIX_CRIAR", tpPIXCriar},
    {"PIX_CANCELAR", tpPIXCancelar},
    {"PIX_CONSULTAR", tpPIXConsultar},
    {"CANCELAR_BOLETO", tpCancelar},
};

// The first pair is also what an unknown text yields, so moving another pair to the front changes
// that fallback, here cjValorDia.
constexpr Par<TDARoCodigoJuros> kJuros[] = {
    {"VALOR_POR_DIA", cjValorDia},
    {"TAXA_MENSAL", cjTaxaMensal},
    {"ISENTO", cjIsento},
    {"VALOR_MENSAL", cjValorMensal},
    {"TAXA_DIARIA", cjTaxaDiaria},
};

constexpr Par<TDARoCodigoNegativacao> kNegativacao[] = {
    {"NENHUM", cnNenhum},
    {"PROTESTAR", cnProtestarCorrido},
    {"PROTESTAR_UTEIS", cnProtestarUteis},
    {"DEVOLVER", cnNaoProtestar},
    {"NEGATIVAR", cnNegativar},
    {"NAO_NEGATIVAR", cnNaoNegativar},
    {"CANCELAMENTO", cnCancelamento},
    {"NEGATIVAR_UTEIS", cnNegativarUteis},
};

constexpr Par<TTipo_Pagamento> kPagamento[] = {
    {"ACEITA_QUALQUER_VALOR", tpAceita_Qualquer_Valor},
    {"ACEITA_VALORES_ENTRE_MINIMO_MAXIMO", tpAceita_Valores_entre_Minimo_Maximo},
    {"NAO_ACEITA_VALOR_DIVERGENTE", tpNao_Aceita_Valor_Divergente},
    {"SOMENTE_VALOR_MINIMO", tpSomente_Valor_Minimo},
};

// An empty or unknown text comes back as atSim with ok false, so the result means nothing until ok
// is checked: "n" gives atNao and true, "NAO" gives atSim and false.
constexpr Par<TDARoAceiteTitulo> kAceite[] = {
    {"S", atSim},
    {"N", atNao},
};

constexpr Par<TMetodoHTTP> kMetodos[] = {
    {"POST", htPOST}, {"GET", htGET}, {"PATCH", htPATCH}, {"PUT", htPUT}, {"DELETE", htDELETE},
};

// The whole text is compared with letter case ignored; no trimming and no
// prefix match.
template <class E> E DoTexto(bool& ok, const QString& texto, std::span<const Par<E>> tabela)
{
    for (const auto& [t, v] : tabela) {
        if (texto.compare(QString::fromUtf8(t), Qt::CaseInsensitive) == 0) {
            ok = true;
            return v;
        }
    }
    ok = false;
    // The table must hold at least one pair, since front() on an empty span is undefined.
    return tabela.front().second;
}

template <class E> QString DoValor(E valor, std::span<const Par<E>> tabela)
{
    for (const auto& [t, v] : tabela)
        if (v == valor)
            return QString::fromUtf8(t);
    // A value with no pair gives a null QString and no error, so a new enumerator needs its pair
    // added above.
    return {};
}

} // namespace

TOperacao StrToTipoOperacao(bool& ok, const QString& texto)
{
    // The enumeration is named explicitly because a template argument cannot be deduced through
    // the conversion from array to span.
    return DoTexto<TOperacao>(ok, texto, kOperacoes);
}
QString TipoOperacaoToStr(TOperacao valor) { return DoValor<TOperacao>(valor, kOperacoes); }

TDARoCodigoJuros StrToCodigoJuros(bool& ok, const QString& texto)
{
    return DoTexto<TDARoCodigoJuros>(ok, texto, kJuros);
}
QString CodigoJurosToStr(TDARoCodigoJuros valor) { return DoValor<TDARoCodigoJuros>(valor, kJuros); }

TDARoCodigoNegativacao StrToCodigoNegativacao(bool& ok, const QString& texto)
{
    return DoTexto<TDARoCodigoNegativacao>(ok, texto, kNegativacao);
}

TTipo_Pagamento StrToTipoPagamento(bool& ok, const QString& texto)
{
    return DoTexto<TTipo_Pagamento>(ok, texto, kPagamento);
}
QString TipoPagamentoToStr(TTipo_Pagamento valor) { return DoValor<TTipo_Pagamento>(valor, kPagamento); }

TDARoAceiteTitulo StrToAceite(bool& ok, const QString& texto)
{
    return DoTexto<TDARoAceiteTitulo>(ok, texto, kAceite);
}
QString AceiteToStr(TDARoAceiteTitulo valor) { return DoValor<TDARoAceiteTitulo>(valor, kAceite); }

QString MetodoHTTPToStr(TMetodoHTTP valor) { return DoValor<TMetodoHTTP>(valor, kMetodos); }

QString TipoAmbienteWSToStr(TTipoAmbienteWS valor)
{
    // Without a default label, compilers that check enumeration switches can warn when an
    // enumerator is not handled; such a value falls through to the null string.
    switch (valor) {
    case tawsProducao: return QStringLiteral("Produção");
    case tawsHomologacao: return QStringLiteral("Homologação");
    case tawsSandBox: return QStringLiteral("SandBox");
    }
    return {};
}

} // namespace orlavo
