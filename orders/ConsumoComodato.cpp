/*
 * Runs one query that measures each unreturned loan against what its customer was billed lately,
 * and keeps the opened result set as the state the rest works on. VerificarConsumoComodato
 * replaces that set, DoCliente looks a customer up in it, and Fechar drops it, so a lookup finds
 * something only between a check and the close. InstalarConsumoComodato wires one program-wide
 * instance into the order lists and the order entry.
 */
#include "orders/ConsumoComodato.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "shell/ModuloDados.h"

namespace orlavo::pedidos {

namespace {

// One query on the main database; billing is per customer, so two loans of a
// customer show the same billed amount.
const char* kConsulta =
    "SELECT C.CODCLIENTE, C.PRODUTO, P.CONSUMOSEM, COALESCE(F.FATURADO, 0) AS FATURADO_7DIAS,\n"
    "  P.CONSUMOSEM - COALESCE(F.FATURADO, 0) AS DIFERENCA,\n"
    "  CAST(COALESCE(F.FATURADO, 0) * 100 / P.CONSUMOSEM AS NUMERIC(18,4)) AS PERCENTUAL,\n"
    "  CASE WHEN COALESCE(F.FATURADO, 0) >= P.CONSUMOSEM THEN 'OK'\n"
    "       WHEN COALESCE(F.FATURADO, 0) >= P.CONSUMOSEM * 0.7 THEN 'ATENCAO'\n"
    "       ELSE 'CRITICO' END AS STATUS\n"
    "FROM CADCLIENTESCOMODTOVALDINE C\n"
    "JOIN CADPRODCOMODTOVALDINE P ON P.PRODUTO = C.PRODUTO\n"
    "LEFT JOIN (SELECT NUMEROCLI, SUM(VALOR) AS FATURADO FROM TABFATURAMENTOACUM\n"
    "           WHERE DATAFAT >= CURRENT_DATE - 7 GROUP BY NUMEROCLI) F ON F.NUMEROCLI = C.CODCLIENTE\n"
    "WHERE C.DTDEVOLUCAOCONSIG IS NULL AND P.CONSUMOSEM > 0\n"
    "  AND (:IDVENDEDOR = 0 OR C.IDVENDEDORLEVACONSIG = :IDVENDEDOR)\n"
    "  AND COALESCE(F.FATURADO, 0) < P.CONSUMOSEM\n"
    "ORDER BY 6";

} // namespace

TConsumoComodato::TConsumoComodato(std::function<db::Connection*()> conexao) : conexao_(std::move(conexao)) {}

TConsumoComodato::~TConsumoComodato() = default;

// The old result set goes before the connection is asked for, and the new one is kept only after
// Open succeeds. With no connection, or when the query raises, there is no result set at all,
// rather than one from another seller.
void TConsumoComodato::VerificarConsumoComodato(int codVendedor)
{
    qy_.reset();
    db::Connection* c = conexao_ ? conexao_() : nullptr;
    if (!c) return;
    auto q = std::make_unique<db::Query>(c);
    q->SQL().SetText(QString::fromLatin1(kConsulta));
    q->ParamByName("IDVENDEDOR").AsInteger(codVendedor);
    q->Open();
    qy_ = std::move(q);
}

std::optional<ConsumoComodato> TConsumoComodato::DoCliente(int codCliente) const
{
    if (!qy_ || !qy_->Active()) return std::nullopt;
    // Locate moves the cursor of the shared result set, although the method is const. Rows come in
    // ascending order of percentage: a customer billed 70 with loans of 100 and 140 has rows at 70
    // % and 50 %, and the 50 % row comes first.
    if (!qy_->Locate("CODCLIENTE", {codCliente})) return std::nullopt;
    ConsumoComodato c;
    c.status = qy_->FieldByName("STATUS").AsString().trimmed();
    c.consumoSemanal = qy_->FieldByName("CONSUMOSEM").AsCurrency();
    c.faturado7Dias = qy_->FieldByName("FATURADO_7DIAS").AsCurrency();
    c.diferenca = qy_->FieldByName("DIFERENCA").AsCurrency();
    c.percentual = qy_->FieldByName("PERCENTUAL").AsCurrency();
    return c;
}

void TConsumoComodato::Fechar()
{
    qy_.reset();
}

TConsumoComodato& ConsumoComodatoPrograma()
{
    // Never destroyed: its result set may outlive the data modules at exit.
    static auto* verificador = new TConsumoComodato([]() -> db::Connection* {
        // The module is looked up at each check, so the instance can be created before the data
        // modules exist.
        return shell::MD ? shell::MD->ZConnection1.get() : nullptr;
    });
    return *verificador;
}

void InstalarConsumoComodato()
{
    DefinirVerificadorConsumo(&ConsumoComodatoPrograma());
    Acoes().ConsumoCliente = [](int codCliente) { return ConsumoComodatoPrograma().DoCliente(codCliente); };
    Acoes().FecharConsumo = [] { ConsumoComodatoPrograma().Fechar(); };
}

} // namespace orlavo::pedidos
