/*
 * Reads the issuing company, the customer, the product's fiscal row and the ST rules from the
 * database into plain structs. Each read runs its own local query on the source's connection and
 * binds its values as parameters. A single-row read returns an empty optional when nothing
 * matches, and the rule read returns an empty vector. Nothing is caught here, so a database
 * exception reaches the caller, which keeps "not found" distinct from "could not read".
 */
#include "orders/fiscal/FontesFiscaisDb.h"

#include "db/Query.h"

namespace orlavo::fiscal {

namespace {

// Keeps a null column apart from a stored zero: a rate of 0 is a value, while an empty optional
// means that none was filled in.
std::optional<Currency> decimalOuNulo(db::Field& f)
{
    if (f.IsNull()) return std::nullopt;
    return f.AsCurrency();
}

std::optional<int> inteiroOuNulo(db::Field& f)
{
    if (f.IsNull()) return std::nullopt;
    return f.AsInteger();
}

} // namespace

// The pointer is tested first, so a source without a connection reports itself as not connected
// instead of dereferencing null.
bool FonteEmpresaVesk::conectado() const { return conn_ && conn_->Connected(); }

std::optional<EmpresaFiscal> FonteEmpresaVesk::lerEmpresa(int codEmpresa)
{
    db::Query q(conn_);
    q.SQL().Add("SELECT CODEMPRESA, REGIMETRIBUTARIO, UF, ALIQUOTACREDSN");
    q.SQL().Add("FROM CADEMPRESAS");
    q.SQL().Add("WHERE CODEMPRESA = :Par0");
    q.Params(0).AsInteger(codEmpresa);
    q.Open();
    // No row is an ordinary outcome, left for the caller to judge. The fields are read only once a
    // row is known to exist.
    if (q.IsEmpty()) return std::nullopt;
    EmpresaFiscal e;
    e.CodEmpresa = q.FieldByName("CODEMPRESA").AsInteger();
    e.RegimeTributario = q.FieldByName("REGIMETRIBUTARIO").AsString();
    e.UF = q.FieldByName("UF").AsString();
    // The credit rate stays optional, so a company without one can be told from a company whose
    // rate is 0.
    e.AliquotaCredSN = decimalOuNulo(q.FieldByName("ALIQUOTACREDSN"));
    return e;
}

bool FonteDadosFiscaisCRM::conectado() const { return conn_ && conn_->Connected(); }

std::optional<ClienteFiscal> FonteDadosFiscaisCRM::lerCliente(int codCliente)
{
    db::Query q(conn_);
    q.SQL().Add("SELECT CODCLIENTE, UF_NF, FINALIDADECOMPRA, INDINSCESTADUAL");
    q.SQL().Add("FROM CADCLIENTES");
    q.SQL().Add("WHERE CODCLIENTE = :Par0");
    q.Params(0).AsInteger(codCliente);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return ClienteFiscal{q.FieldByName("CODCLIENTE").AsInteger(), q.FieldByName("UF_NF").AsString(),
                         q.FieldByName("FINALIDADECOMPRA").AsString(),
                         q.FieldByName("INDINSCESTADUAL").AsString()};
}

std::optional<ProdutoFiscal> FonteDadosFiscaisCRM::lerProdutoFiscal(const QString& codGrupo,
                                                                   const QString& codProduto)
{
    db::Query q(conn_);
    q.SQL().Add("SELECT * FROM CADPRODUTOSFISCAL");
    // The group and the code are matched together, exactly as passed in; nothing is trimmed or
    // upper-cased here.
    q.SQL().Add("WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1");
    q.Params(0).AsString(codGrupo);
    q.Params(1).AsString(codProduto);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    ProdutoFiscal f;
    f.CodSitTrib = q.FieldByName("CODSITTRIB").AsString();
    f.NCM = q.FieldByName("NCM").AsString();
    f.CEST = q.FieldByName("CEST").AsString();
    f.OrigemOperacao = q.FieldByName("ORIGEMOPERACAO").AsString();
    f.TipoPreparo = q.FieldByName("TIPOPREPARO").AsString();
    f.UtilizaClassificacaoST = q.FieldByName("UTILIZACLASSIFICACAOST").AsString();
    f.ClassificacaoST = q.FieldByName("CLASSIFICACAOST").AsString();
    f.AliquotaICMSVenda = q.FieldByName("ALIQUOTAICMSVENDA").AsCurrency();
    f.AliquotaIVAVenda = q.FieldByName("ALIQUOTAIVAVENDA").AsCurrency();
    f.AliquotaICMSRedVenda = q.FieldByName("ALIQUOTAICMSREDVENDA").AsCurrency();
    return f;
}

// Filters in SQL by the same kind of criteria as regraAtendeCriterios, so a change to the
// selection has to be made in both places. More than one rule can come back, with those for the
// exact indicator ahead of the general ones.
std::vector<RegraFiscalLinha> FonteDadosFiscaisCRM::lerRegrasST(const CriteriosRegraST& c)
{
    db::Query q(conn_);
    q.SQL().Add("SELECT * FROM REGRASFISCAISST");
    q.SQL().Add("WHERE CLASSIFICACAOST = :Par0");
    q.SQL().Add("AND ORIGEMOPERACAO = :Par1");
    // UPPER and TRIM act on the column alone, so the criteria must arrive already trimmed and in
    // upper case: a parameter "sp" would never equal a stored "SP". Classification and origin are
    // compared as stored.
    q.SQL().Add("AND UPPER(TRIM(UFEMITENTE)) = :Par2");
    q.SQL().Add("AND UPPER(TRIM(UFDESTINATARIO)) = :Par3");
    q.SQL().Add("AND UPPER(TRIM(FINALIDADECOMPRA)) = :Par4");
    q.SQL().Add("AND REGIMETRIBUTARIO = :Par5");
    // For indicator 1 this brings the rules set to 1 and those with null, which serve any
    // indicator; a rule set to 9 stays out.
    q.SQL().Add("AND (INDIEDEST = :Par6 OR INDIEDEST IS NULL)");
    q.SQL().Add("AND ATIVO = 1");
    // Both bounds are inclusive, so a rule ending on Hoje still applies. A null start date fails
    // the comparison and excludes the rule, whereas a null end date is let through by the next
    // condition.
    q.SQL().Add("AND DATAINICIO <= :Par7");
    q.SQL().Add("AND (DATAFIM IS NULL OR DATAFIM >= :Par8)");
    q.SQL().Add("ORDER BY INDIEDEST NULLS LAST");
    q.Params(0).AsString(c.ClassificacaoST);
    q.Params(1).AsString(c.OrigemOperacao);
    q.Params(2).AsString(c.UFEmitente);
    q.Params(3).AsString(c.UFDestinatario);
    q.Params(4).AsString(c.FinalidadeCompra);
    q.Params(5).AsInteger(c.RegimeTributario);
    q.Params(6).AsInteger(c.IndIEDest);
    // The same day is bound to both bounds, so one date decides the whole validity test.
    q.Params(7).AsDate(c.Hoje);
    q.Params(8).AsDate(c.Hoje);
    q.Open();

    std::vector<RegraFiscalLinha> regras;
    for (q.First(); !q.Eof(); q.Next()) {
        RegraFiscalLinha r;
        r.ID = q.FieldByName("ID").AsInteger();
        r.ClassificacaoST = q.FieldByName("CLASSIFICACAOST").AsString();
        r.UFEmitente = q.FieldByName("UFEMITENTE").AsString();
        r.UFDestinatario = q.FieldByName("UFDESTINATARIO").AsString();
        r.FinalidadeCompra = q.FieldByName("FINALIDADECOMPRA").AsString();
        r.RegimeTributario = q.FieldByName("REGIMETRIBUTARIO").AsInteger();
        r.SituacaoST = q.FieldByName("SITUACAOST").AsString();
        r.OrigemOperacao = q.FieldByName("ORIGEMOPERACAO").AsString();
        // Null has to stay empty here, because the final ordering recognises a general rule by the
        // missing value.
        r.IndIEDest = inteiroOuNulo(q.FieldByName("INDIEDEST"));
        r.CST = q.FieldByName("CST").AsString();
        r.CSOSN = q.FieldByName("CSOSN").AsString();
        r.CFOP = q.FieldByName("CFOP").AsString();
        r.AliquotaICMS = decimalOuNulo(q.FieldByName("ALIQUOTAICMS"));
        r.AliquotaICMSST = decimalOuNulo(q.FieldByName("ALIQUOTAICMSST"));
        r.IVA_ST = decimalOuNulo(q.FieldByName("IVA_ST"));
        r.AliquotaDeducaoST = decimalOuNulo(q.FieldByName("ALIQUOTADEDUCAOST"));
        r.DataInicio = q.FieldByName("DATAINICIO").AsDate();
        // A null end date becomes an invalid QDate, the form in which the row marks a rule as
        // open-ended.
        r.DataFim = q.FieldByName("DATAFIM").IsNull() ? QDate() : q.FieldByName("DATAFIM").AsDate();
        r.CalcularICMSProprio = inteiroOuNulo(q.FieldByName("CALCULARICMSPROPRIO"));
        r.PermiteCreditoSN = inteiroOuNulo(q.FieldByName("PERMITECREDITOSN"));
        r.Ativo = q.FieldByName("ATIVO").AsInteger();
        regras.push_back(std::move(r));
    }
    q.Close();
    // Applies the ordering shared by the sources on top of ORDER BY, so the order does not depend
    // on the SQL alone. The sort is stable: rules with the same indicator keep the sequence in
    // which the database returned them.
    ordenarEspecificasPrimeiro(regras);
    return regras;
}

} // namespace orlavo::fiscal
