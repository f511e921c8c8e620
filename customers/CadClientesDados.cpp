/*
 * Reads and writes the tables that surround a customer: status, registration date, commercial
 * figures, extra contacts, bank accounts, salespeople and delivery address. The readers turn
 * database values into display text, with a null becoming an empty string or a default. The
 * writers run in a transaction together with their audit entry, so a change and its trace are
 * stored or dropped as one. Nothing is kept between calls; the connection and the keys come from
 * the caller.
 */
#include "customers/CadClientesDados.h"

#include "customers/GravacaoCliente.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "platform/Regional.h"
#include "shell/Comum.h"

namespace orlavo::clientes {

namespace {

using db::ExecutarSql;

// Reads the first field without testing for an empty result, so the SQL must be a COUNT or similar
// that returns a row even when nothing matches.
int contar(db::Connection& c, const QString& sql)
{
    db::Query q(&c);
    q.SQL().Add(sql);
    q.Open();
    return q.Fields(0).AsInteger();
}

// Null gives an empty text, while a stored zero is still printed as an amount. LerInfComerciais
// relies on that difference to choose its defaults.
QString dinheiro(const db::Field& f)
{
    return f.IsNull() ? QString() : "R$ " + regional::formatNumber(f.AsCurrency(), 2);
}

QString data(const db::Field& f)
{
    return f.IsNull() ? QString() : regional::formatDate(f.AsDate());
}

} // namespace

// A status row falls into exactly one of the first two counts, a null status being inactive.
// Customers with no status row appear in cadastrados alone, so the first two need not add up to
// the third.
TotaisClientes ContarTotais(db::Connection& c)
{
    TotaisClientes t;
    t.ativos = contar(c, "SELECT COUNT(*) FROM CadClientesStatus WHERE UPPER(TRIM(STATUS)) = 'ATIVO'");
    t.inativos = contar(c, "SELECT COUNT(*) FROM CadClientesStatus WHERE STATUS IS NULL OR UPPER(TRIM(STATUS)) <> 'ATIVO'");
    t.cadastrados = contar(c, "SELECT COUNT(*) FROM CadClientes");
    return t;
}

// Reading also writes: for a customer whose status is not "INATIVO", any stored inactivity date is
// deleted. Without a status row it returns early, with existe false and nothing deleted.
StatusCliente LerStatusCliente(db::Connection& c, int cod)
{
    StatusCliente s;
    db::Query q(&c);
    q.SQL().Add("SELECT STATUS FROM CadClientesStatus WHERE CODCLIENTE = :Par0");
    q.Params(0).AsInteger(cod);
    q.Open();
    if (q.IsEmpty())
        return s;
    s.existe = true;
    s.status = q.FieldByName("STATUS").AsString();
    q.Close();
    // Compared in upper case: a status stored as typed ("inativo") is inactive too.
    if (s.status.trimmed().toUpper() != u"INATIVO") {
        // An active customer keeps no inactivity date.
        ExecutarSql(c, "DELETE FROM CadClientesStatusDT WHERE CODCLIENTE = :Par0", {cod});
        return s;
    }
    db::Query dt(&c);
    dt.SQL().Add("SELECT DTINATIVO FROM CadClientesStatusDT WHERE CODCLIENTE = :Par0");
    dt.Params(0).AsInteger(cod);
    dt.Open();
    // An inactive customer with no date row keeps inativoDesde as it was initialised, so no label
    // is built.
    if (!dt.IsEmpty())
        s.inativoDesde = "Inativo desde: " + data(dt.FieldByName("DTINATIVO"));
    return s;
}

QString LerDataCadastro(db::Connection& c, int cod)
{
    db::Query q(&c);
    q.SQL().Add("SELECT DTCADASTRO FROM CadClientesDtCad WHERE CODCLIENTE = :Par0");
    q.Params(0).AsInteger(cod);
    q.Open();
    return q.IsEmpty() ? QString() : data(q.FieldByName("DTCADASTRO"));
}

InfComerciais LerInfComerciais(db::Connection& c, int cod)
{
    InfComerciais inf;
    db::Query q(&c);
    q.SQL().Add("SELECT * FROM CadClientesInfCom WHERE CODCLIENTE = :Par0");
    q.Params(0).AsInteger(cod);
    q.Open();
    if (q.IsEmpty())
        return inf;
    // Falls back to the value the struct was created with: a null DATAULTCOMPRA becomes "" in
    // data(), and inf.ultimaCompra then keeps its initial text. primeiraCompra has no such
    // fallback and goes blank on null.
    auto ou = [](const QString& valor, const QString& padrao) { return valor.isEmpty() ? padrao : valor; };
    inf.primeiraCompra = data(q.FieldByName("DATAPRIMCOMPRA"));
    inf.ultimaCompra = ou(data(q.FieldByName("DATAULTCOMPRA")), inf.ultimaCompra);
    inf.valorUltimaCompra = ou(dinheiro(q.FieldByName("VALORULTCOMPRA")), inf.valorUltimaCompra);
    inf.valorMaiorCompra = ou(dinheiro(q.FieldByName("VALORMAIORCOMPRA")), inf.valorMaiorCompra);
    inf.dataMaiorCompra = ou(data(q.FieldByName("DATAMAIORCOMPRA")), inf.dataMaiorCompra);
    inf.maiorAcumulado = ou(dinheiro(q.FieldByName("VALORMAIORACUM")), inf.maiorAcumulado);
    return inf;
}

void AuditarCliente(db::Connection& c, const QString& operacao)
{
    shell::GravarOpSistema(c, ModuloCadastroClientes, operacao, shell::UsuarioLogado,
                           shell::ObterNomeComputador().toUpper());
}

// Leaves two audit entries per contact, one with fixed wording and one opening with the caption of
// the button that was pressed.
void GravarContatoExtra(db::Connection& c, int cod, const ContatoExtra& k, const QString& legendaBotao)
{
    db::EmTransacao(c, [&] {
        ExecutarSql(c, "INSERT INTO CadClientesContatosExt (CODCLIENTE, CONTATO, SETOR, DDD, FONE, RAMAL, EMAIL) "
                    "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6)",
                 {cod, k.contato, k.setor, k.ddd, k.fone, k.ramal, k.email});
        AuditarCliente(c, "GRAVOU - CLIENTE CONTATO EXTRA " + k.contato);
        AuditarCliente(c, legendaBotao + " " + k.contato);
    });
}

void ExcluirContatoExtra(db::Connection& c, int idpk, const QString& contato)
{
    db::EmTransacao(c, [&] {
        // The contact's name comes from the caller, not from the row, and must belong to idpk for
        // the audit entry to be true. The other deletions by IDPK work alike.
        AuditarCliente(c, "EXCLUSÃO - CLIENTE CONTATO EXTRA " + contato);
        ExecutarSql(c, "DELETE FROM CadClientesContatosExt WHERE IDPK = :Par0", {idpk});
    });
}

// A match needs all five columns equal. In SQL a null never equals anything, so a stored account
// with a null AGENCIA is not found. GravarContaBancaria inserts without this test, so a caller
// that wants no duplicates must ask here first.
bool ContaBancariaExiste(db::Connection& c, int cod, const ContaBancaria& b)
{
    db::Query q(&c);
    q.SQL().Add("SELECT COUNT(*) FROM CadClientesCB WHERE CODCLIENTE = :Par0 AND BANCO = :Par1 AND NUMBANCO = :Par2");
    q.SQL().Add("AND AGENCIA = :Par3 AND CONTACORRENTE = :Par4");
    q.Params(0).AsInteger(cod);
    q.Params(1).AsString(b.banco);
    q.Params(2).AsString(b.numBanco);
    q.Params(3).AsString(b.agencia);
    q.Params(4).AsString(b.conta);
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

void GravarContaBancaria(db::Connection& c, int cod, const ContaBancaria& b)
{
    db::EmTransacao(c, [&] {
        ExecutarSql(c, "INSERT INTO CadClientesCB (CODCLIENTE, BANCO, NUMBANCO, AGENCIA, CONTACORRENTE) "
                    "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4)",
                 {cod, b.banco, b.numBanco, b.agencia, b.conta});
        AuditarCliente(c, "CADASTROU - DADOS BANCÁRIOS " + b.banco);
    });
}

void ExcluirContaBancaria(db::Connection& c, int idpk, const QString& banco)
{
    db::EmTransacao(c, [&] {
        AuditarCliente(c, "EXCLUIU - DADOS BANCÁRIOS " + banco);
        ExecutarSql(c, "DELETE FROM CadClientesCB WHERE IDPK = :Par0", {idpk});
    });
}

QStringList VendedoresAtivos(db::Connection& c)
{
    db::Query q(&c);
    q.SQL().Add("SELECT CODVENDEDOR, VENDEDOR FROM CadVendedoresTovaldine");
    // COALESCE keeps salespeople whose INATIVO is null; a bare comparison with null would be
    // unknown and drop them from the list.
    q.SQL().Add("WHERE COALESCE(INATIVO, '') <> 'S' ORDER BY VENDEDOR");
    q.Open();
    QStringList itens;
    // Items read "code|name", as in "12|VENDAS", so the code can be taken back from the chosen
    // text.
    for (q.First(); !q.Eof(); q.Next())
        itens << q.FieldByName("CODVENDEDOR").AsString() + "|" + q.FieldByName("VENDEDOR").AsString().trimmed();
    return itens;
}

// The search is by name, and nullopt means that no salesperson has it, which a caller can tell
// apart from a commission of zero.
std::optional<Currency> ComissaoVendedor(db::Connection& c, const QString& nome)
{
    db::Query q(&c);
    q.SQL().Add("SELECT COMISSAO FROM CadVendedoresTovaldine WHERE VENDEDOR = :Par0");
    q.Params(0).AsString(nome);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return q.FieldByName("COMISSAO").AsCurrency();
}

// Name and commission are copied into the customer's row, so the commission given here can differ
// from the one in CadVendedoresTovaldine.
void LancarVendedor(db::Connection& c, int cod, int codVendedor, const QString& vendedor, Currency comissao)
{
    db::EmTransacao(c, [&] {
        ExecutarSql(c, "INSERT INTO CadClientesVendedores (CODCLIENTE, CODVENDEDOR, VENDEDOR, COMISSAO) "
                    "VALUES (:Par0, :Par1, :Par2, :Par3)",
                 {cod, codVendedor, vendedor, comissao});
        AuditarCliente(c, "CADASTROU - VENDEDOR " + vendedor);
    });
}

void ExcluirVendedorCliente(db::Connection& c, int idpk, const QString& vendedor)
{
    db::EmTransacao(c, [&] {
        AuditarCliente(c, "EXCLUIU - VENDEDOR " + vendedor);
        ExecutarSql(c, "DELETE FROM CadClientesVendedores WHERE IDPK = :Par0", {idpk});
    });
}

// Deletes by customer code and not by IDPK, so every delivery address row of that customer goes.
void ExcluirEnderecoEntrega(db::Connection& c, int cod, const QString& nomeCliente)
{
    // " Padaria Central" gives "Padaria" for the audit entry. Without the trim, the leading space
    // would make the first section empty.
    const QString primeiroNome = nomeCliente.trimmed().section(u' ', 0, 0);
    db::EmTransacao(c, [&] {
        AuditarCliente(c, "EXCLUSÃO - ENDEREÇO ENTREGA " + primeiroNome);
        ExecutarSql(c, "DELETE FROM CadClientesEnt WHERE CODCLIENTE = :Par0", {cod});
    });
}

} // namespace orlavo::clientes
