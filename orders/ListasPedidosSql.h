#pragma once
// The statements the order entry's local lists are loaded with: a handful of
// set reads of the main database per load, each one finding its rows through
// an index (the day or the period of the orders, a customer, an order's
// number), so a load costs what the list holds, not what the history holds.
// A list of a few rows is ordered by "+0" of its key where the order is only
// for repeatability: the engine sorts the rows found instead of walking the
// whole key in order.
#include <QString>
#include <QStringList>

namespace orlavo::pedidos::sql::listas {

// The orders of one departure date as they stand now.
inline constexpr const char* kPedidosDoDia =
    "SELECT NUMEROVENDA, NUMEROCLI, SITUACAO FROM VENDAS WHERE DATASAIDA = :DATASAIDA";

// The filters of the listed orders (alias V), for the item reads below.
inline constexpr const char* kFiltroDoDia = "V.DATASAIDA = :DATASAIDA";
inline constexpr const char* kFiltroDoPeriodo = "V.DATASAIDA >= :PAR0 AND V.DATASAIDA <= :PAR1";

// The additional data of the items of the listed orders (%1: a filter above),
// the first row of an item kept.
inline constexpr const char* kInfAdDasVendas =
    "SELECT X.NUMEROVENDA, X.NUMEROLANC, X.XPED, X.NITEMPED, X.INFADPROD FROM VENDAS V "
    "JOIN VENDASITENSINFADPROD X ON X.NUMEROVENDA = V.NUMEROVENDA WHERE %1 ORDER BY X.ID+0";
// The items of the listed orders (%1: a filter above).
inline constexpr const char* kItensDasVendas =
    "SELECT I.NUMEROVENDA, I.NUMEROLANC, I.EMISSAO, I.CODGRUPO, I.CODPRODUTO, I.DESCRICAO, I.SITTRIBUTARIA, "
    "I.CLASFISCAL, I.UNIDADE, I.CFOP, I.CEST, I.QUANTIDADE, I.DESCONTO, I.ALIQUOTAICMS, I.VALORICMS, "
    "I.VALORUNITITEM, I.VALORTOTALITEM, I.EMITIUNFE FROM VENDAS V "
    "JOIN VENDASITENS I ON I.NUMEROVENDA = V.NUMEROVENDA WHERE %1 ORDER BY I.NUMEROVENDA, I.NUMEROLANC";

// The totals of the orders of the last 30 days per customer (the purchase
// averages): grouped by NUMEROCLI+0, so the engine groups the rows of the
// period found by date instead of walking the whole customer index.
inline constexpr const char* kComprasDoPeriodo =
    "SELECT NUMEROCLI+0 AS NUMEROCLI, SUM(TOTALGERAL) AS TOTAL FROM VENDAS WHERE DATASAIDA >= :INICIO AND "
    "DATASAIDA <= :FIM AND (SITUACAO IS NULL OR SITUACAO <> 'PDC') GROUP BY NUMEROCLI+0";

// Whole reads of registers that do not grow with the history (the products'
// billing companies, the sellers), once per load.
inline constexpr const char* kEmpresaDosProdutos =
    "SELECT CODGRUPO, CODPRODUTO, CODEMPRESA FROM CADPRODUTOSFAT ORDER BY IDPK+0";
inline constexpr const char* kVendedoresForaDaListaGeral =
    "SELECT VENDEDOR FROM CADVENDEDORESTOVALDINE WHERE EXIBIRLISTAGERALVD = 'N'";
inline constexpr const char* kCadastrosLidosInteiros[] = {"CADPRODUTOSFAT", "CADVENDEDORESTOVALDINE"};

// The seller's or attendant's join of an order (alias M, and A for the attendant's name).
inline QString JuncaoVendedor(bool atendente)
{
    return atendente ? QStringLiteral("LEFT JOIN VENDASATENDENTE M ON M.NUMEROVENDA = V.NUMEROVENDA "
                                      "LEFT JOIN CADATENDENTES A ON A.NUMATENDENTE = M.NUMATENDENTE "
                                      "AND A.CODEMPRESA = M.CODEMPRESA ")
                     : QStringLiteral("LEFT JOIN VENDASVENDEDOR M ON M.NUMEROVENDA = V.NUMEROVENDA ");
}
inline QString FiltroNome(bool atendente, const char* parametro)
{
    return QStringLiteral(" AND %1 = :%2")
        .arg(atendente ? QStringLiteral("A.ATENDENTE") : QStringLiteral("M.VENDEDOR"), QLatin1String(parametro));
}

// The stored orders of a date with their customers (:DATASAIDA, :STATUS and,
// when `filtraNome`, :NOME).
inline QString PedidosDoDiaComClientes(bool atendente, bool filtraNome)
{
    QString sql = QStringLiteral("SELECT V.NUMEROCLI, V.NUMEROVENDA, V.NOME, V.DATAEMISSAO, V.DATASAIDA, V.SITUACAO, "
                                 "V.STATUS, %1 AS LISTADO, C.CODCLIENTE, C.FANTASIA, C.WHATSAPP, C.DDD1_NF, "
                                 "C.FONE1_NF, C.DDD2_NF, C.FONE2_NF, D.CODCLIENTE AS DETCLIENTE, D.CONTATO, "
                                 "D.FORMAPAGTO, D.OBSERVACOES FROM VENDAS V "
                                 "LEFT JOIN CADCLIENTES C ON C.CODCLIENTE = V.NUMEROCLI ")
                      .arg(atendente ? QStringLiteral("A.ATENDENTE") : QStringLiteral("M.VENDEDOR"));
    sql += JuncaoVendedor(atendente);
    sql += QStringLiteral("LEFT JOIN CADCLIENTESDETTOVALDINE D ON D.CODCLIENTE = V.NUMEROCLI "
                          "WHERE V.DATASAIDA = :DATASAIDA AND V.STATUS >= :STATUS");
    if (filtraNome) sql += FiltroNome(atendente, "NOME");
    return sql;
}

// The customers visited on a weekday (:DIAVISITA and, unless `todos`, :NOME
// of the seller or attendant their details name).
inline QString ClientesDaVisita(bool todos, bool atendente)
{
    QString sql = QStringLiteral(
        "SELECT C.CODCLIENTE, C.NOME, C.FANTASIA, C.WHATSAPP, C.DDD1_NF, C.FONE1_NF, C.DDD2_NF, C.FONE2_NF, "
        "D.CODCLIENTE AS DETCLIENTE, D.VENDEDOR, D.ATENDENTE, D.CONTATO, D.FORMAPAGTO, D.OBSERVACOES "
        "FROM CADCLIENTESDETDIAVISITATV W "
        "LEFT JOIN CADCLIENTESDETTOVALDINE D ON D.CODCLIENTE = W.CODCLIENTE "
        "LEFT JOIN CADCLIENTES C ON C.CODCLIENTE = W.CODCLIENTE WHERE W.DIAVISITA = :DIAVISITA");
    if (!todos) sql += atendente ? QStringLiteral(" AND D.ATENDENTE = :NOME") : QStringLiteral(" AND D.VENDEDOR = :NOME");
    return sql + QStringLiteral(" ORDER BY W.IDPK+0");
}

// The stored orders of a period (:PAR0 .. :PAR3 and, when `filtraNome`, :PAR4).
inline QString PedidosDoPeriodo(bool atendente, bool filtraNome)
{
    QString sql = QStringLiteral("SELECT V.NUMEROCLI, V.NUMEROVENDA, V.NOME, V.DATAEMISSAO, V.DATASAIDA, V.SITUACAO, "
                                 "%1 AS VENDEDOR, C.CODCLIENTE, C.NOME AS NOMECLIENTE, C.FANTASIA, C.DDD1_NF, "
                                 "C.FONE1_NF, C.DDD2_NF, C.FONE2_NF, D.CODCLIENTE AS DETCLIENTE, D.CONTATO, "
                                 "D.FORMAPAGTO, D.OBSERVACOES FROM VENDAS V ")
                      .arg(atendente ? QStringLiteral("A.ATENDENTE") : QStringLiteral("M.VENDEDOR"));
    sql += JuncaoVendedor(atendente);
    sql += QStringLiteral("LEFT JOIN CADCLIENTES C ON C.CODCLIENTE = V.NUMEROCLI "
                          "LEFT JOIN CADCLIENTESDETTOVALDINE D ON D.CODCLIENTE = V.NUMEROCLI "
                          "WHERE V.DATASAIDA >= :PAR0 AND V.DATASAIDA <= :PAR1 AND V.SITUACAO = :PAR2 "
                          "AND V.STATUS >= :PAR3");
    if (filtraNome) sql += FiltroNome(atendente, "PAR4");
    return sql + QStringLiteral(" ORDER BY V.DATASAIDA, V.NUMEROVENDA");
}

// Every statement of a load, each variant once, for the plan test.
inline QStringList TodasPorCarga()
{
    QStringList out{QString::fromUtf8(kPedidosDoDia), QString::fromUtf8(kComprasDoPeriodo)};
    for (const char* filtro : {kFiltroDoDia, kFiltroDoPeriodo}) {
        out << QString::fromUtf8(kInfAdDasVendas).arg(QLatin1String(filtro));
        out << QString::fromUtf8(kItensDasVendas).arg(QLatin1String(filtro));
    }
    for (bool atendente : {false, true})
        for (bool filtra : {false, true}) {
            out << PedidosDoDiaComClientes(atendente, filtra) << PedidosDoPeriodo(atendente, filtra);
            out << ClientesDaVisita(!filtra, atendente);
        }
    return out;
}

} // namespace orlavo::pedidos::sql::listas
