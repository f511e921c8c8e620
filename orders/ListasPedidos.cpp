/*
 * Builds the order lists of a seller, an attendant, everybody or the cancelled orders, for one day
 * or for a period, from the main database into two local tables that the screens browse. The
 * public entry points close the local datasets, give back the stock held by the listed lines, run
 * the load and reopen the datasets only if it succeeded. A load gathers rows in memory, filters
 * them, reads their items and writes everything in one local transaction. A shared runner splits
 * the key, publishes its suffix in a global and turns exceptions into an error text with the local
 * tables emptied.
 */
#include "orders/ListasPedidos.h"

#include "db/Query.h"
#include "orders/EstoqueItensPedido.h"
#include "orders/ListasPedidosSql.h"
#include "orders/VendasRegistros.h"
#include "shell/Comum.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"

#include <QHash>
#include <QSet>
#include <exception>
#include <vector>

namespace orlavo::pedidos {

// Splits a shown name into name and suffix: "ANA-A" gives "ANA" and "-A". A key without a known
// suffix stays whole and counts as "-V", as do the two special keys, which are compared before any
// cutting.
ChaveVendedor SepararChaveVendedor(const QString& chave)
{
    ChaveVendedor r{chave, QStringLiteral("-V")};
    if (chave == QStringLiteral("TODOS") || chave == QStringLiteral("PEDIDO CANCELADO")) return r;
    const QString fim = chave.right(2);
    if (chave.size() >= 2 && (fim == QStringLiteral("-V") || fim == QStringLiteral("-A"))) {
        r.sufixo = fim;
        r.chave = chave.left(chave.size() - 2).trimmed();
    }
    return r;
}

// The accepted statuses are the plain order status plus each of the four prefixes joined to each
// failure suffix. The list is built on first use and kept, so the returned reference stays valid.
// Callers compare exact text, which is why they trim the database value first.
const QStringList& SituacoesListadas()
{
    static const QStringList l = [] {
        QStringList s{vendas::SituacaoPedido};
        for (const QString& base : {QStringLiteral("PNF"), QStringLiteral("PDDNF"), QStringLiteral("PNFC"),
                                    QStringLiteral("PDDVNF")})
            for (const QString& sufixo : vendas::SufixosFalhaEmissao) s << base + sufixo;
        return s;
    }();
    return l;
}

// The result must match the text stored as the customers' visit day, since it is bound as a query
// parameter. Saturday, Sunday and an empty name pass unchanged; the other days gain "-FEIRA".
QString DiaVisitaDe(const QDate& data)
{
    const QString nome = shell::NomeDiaSemana(data);
    if (nome.isEmpty() || nome == QStringLiteral("SÁBADO") || nome == QStringLiteral("DOMINGO")) return nome;
    return nome + QStringLiteral("-FEIRA");
}

// The total is taken as 30 days of purchases: 3000 gives 700 for 7 days, 1500 for 15 and 3000 for
// the month. Multiplying first avoids rounding a daily average and then enlarging the error.
MediasCompras CalcularMedias(Currency totalCompras)
{
    return {(totalCompras * 7).dividedBy(30), (totalCompras * 15).dividedBy(30), totalCompras};
}

namespace {

// A do-nothing checker, so that the pointer below is never null and the load can call it without
// testing.
class SemVerificacao final : public VerificadorConsumoComodato {
public:
    void VerificarConsumoComodato(int) override {}
};
SemVerificacao semVerificacao;
VerificadorConsumoComodato* verificador = &semVerificacao;

// One row of ListaLancamentosPD being built.
struct LinhaCliente {
    int numeroCli = 0;
    // Positive for a stored order; a customer listed only for the visit carries the negated
    // customer code instead.
    int numeroVenda = 0;
    // Kept as database values rather than dates so that a null reaches the local table as a null.
    db::Value dataEmissao, dataSaida;
    QString nome, situacao, vendedor, whatsApp;
    QString ddd1, fone1, ddd2, fone2;
    QString contato, formaPagto, observacoes;
    // Becomes "1" in marcarCarregados once the order is found to have items.
    QString carregaItens = QStringLiteral("0");
    MediasCompras medias;
};

// The phones and details of a customer as the joins give them.
struct DadosCliente {
    // Tells a missing customer row from one whose phones are merely blank; completar copies
    // nothing from a missing one.
    bool existe = false;       // a CadClientes row exists
    QString ddd1, fone1, ddd2, fone2;
    bool temDetalhes = false;  // a CadClientesDetTovaldine row exists
    QString contato, formaPagto, observacoes;
};

// A column the statement does not return reads as a null string, which textoOuNulo later stores as
// NULL, so the same reader serves queries with different columns.
QString texto(db::Query& q, const char* campo)
{
    db::Field* f = q.FindField(QString::fromLatin1(campo));
    return f ? f->AsString() : QString();
}

bool vazio(const QString& s) { return s.trimmed().isEmpty(); }

// The joined keys tell whether each side of the join was found: CODCLIENTE for the customer,
// DETCLIENTE for the details. Every query whose rows are passed here has to return both columns,
// as they are not optional like the ones read through texto.
DadosCliente lerDados(db::Query& q)
{
    DadosCliente d;
    d.existe = !q.FieldByName("CODCLIENTE").IsNull();
    d.ddd1 = texto(q, "DDD1_NF");
    d.fone1 = texto(q, "FONE1_NF");
    d.ddd2 = texto(q, "DDD2_NF");
    d.fone2 = texto(q, "FONE2_NF");
    d.temDetalhes = !q.FieldByName("DETCLIENTE").IsNull();
    d.contato = texto(q, "CONTATO").trimmed();
    d.formaPagto = texto(q, "FORMAPAGTO").trimmed();
    d.observacoes = texto(q, "OBSERVACOES");
    return d;
}

void copiarFones(LinhaCliente& l, const DadosCliente& d)
{
    l.ddd1 = d.ddd1;
    l.fone1 = d.fone1;
    l.ddd2 = d.ddd2;
    l.fone2 = d.fone2;
}

void copiarDetalhes(LinhaCliente& l, const DadosCliente& d)
{
    l.contato = d.contato;
    l.formaPagto = d.formaPagto;
    l.observacoes = d.observacoes;
}

// Phones of a row with a blank one come, all four, from the customer; details
// with a blank one, all three, from a details row with a contact or notes.
void completar(LinhaCliente& l, const DadosCliente& d)
{
    // The phones move as a block so that an area code never ends up beside another source's
    // number. Orders of the day load arrive with all four blank and get them here.
    if (d.existe && (vazio(l.ddd1) || vazio(l.fone1) || vazio(l.ddd2) || vazio(l.fone2))) copiarFones(l, d);
    // A details row holding only a payment method does not qualify: a contact or a note is
    // required before the three fields are replaced together.
    if (d.temDetalhes && (vazio(l.contato) || vazio(l.formaPagto) || vazio(l.observacoes)) &&
        (!vazio(d.contato) || !vazio(d.observacoes)))
        copiarDetalhes(l, d);
}

// One row of ListaItensPD being built.
struct LinhaItem {
    int numeroVenda = 0;
    // Numbers and dates of the item stay as database values, so null and zero remain distinct on
    // the way to the local table.
    db::Value numeroLanc, emissao, codEmpresa;
    QString codGrupo, codProduto, descricao, sitTributaria, clasFiscal, unidade, cfop, cest, emitiuNFe;
    db::Value quantidade, desconto, aliquotaICMS, valorICMS, valorUnit, valorTotal;
    QString xPed, nItemPed, infAdProd;
};

// Closing first lets one query object run several statements in turn. Parameters are bound after
// the text is set, since they belong to the new statement, and every name passed must occur in it.
void abrir(db::Query& q, const QString& sql, const std::vector<std::pair<QString, db::Value>>& params = {})
{
    q.Close();
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : params) q.ParamByName(nome).SetValue(valor);
    q.Open();
}

// The orders of a date as they stand now: number -> (customer, trimmed status).
struct PedidoDoDia {
    int numeroCli = 0;
    QString situacao;
};
// The statuses come back unfiltered by this function, so callers decide which count. When
// `clientes` is given it also collects each customer having an order among the rows read, whatever
// its status.
QHash<int, PedidoDoDia> pedidosDoDia(db::Connection& principal, const QDate& data, QSet<int>* clientes)
{
    db::Query q(&principal);
    abrir(q, sql::listas::kPedidosDoDia, {{"DATASAIDA", data}});
    QHash<int, PedidoDoDia> r;
    for (q.First(); !q.Eof(); q.Next()) {
        const int cli = q.FieldByName("NUMEROCLI").AsInteger();
        r.insert(q.FieldByName("NUMEROVENDA").AsInteger(), {cli, q.FieldByName("SITUACAO").AsString().trimmed()});
        if (clientes) clientes->insert(cli);
    }
    return r;
}

// Keeps a stored row only while its order still is of the date, of the
// customer and of a listed status; drops a placeholder once its customer has
// an order of the date.
void filtrarSituacao(std::vector<LinhaCliente>& linhas, db::Connection& principal, const QDate& data,
                     bool cancelados)
{
    QSet<int> clientesComPedido;
    // The orders are read again on every call instead of trusting the rows, because the second
    // call in the day load must notice changes made since the first.
    const QHash<int, PedidoDoDia> pedidos = pedidosDoDia(principal, data, &clientesComPedido);
    std::erase_if(linhas, [&](const LinhaCliente& l) {
        // Zero or negative marks a visit placeholder, which has no order to look up and depends
        // only on its customer.
        if (l.numeroVenda <= 0) return clientesComPedido.contains(l.numeroCli);
        auto it = pedidos.constFind(l.numeroVenda);
        // The order is gone from this date or now belongs to another customer, so the row no
        // longer describes it.
        if (it == pedidos.constEnd() || it->numeroCli != l.numeroCli) return true;
        return cancelados ? it->situacao != vendas::SituacaoCancelado : !SituacoesListadas().contains(it->situacao);
    });
}

// Reads the items of the listed orders with NumeroVenda among `numeros`.
std::vector<LinhaItem> lerItens(db::Connection& principal, const QString& filtroVendas,
                                const std::vector<std::pair<QString, db::Value>>& params, const QSet<int>& numeros,
                                const ContextoCarga& ctx)
{
    db::Query q(&principal);
    // Additional item data (purchase-order references), first row per item.
    QHash<QPair<int, int>, std::array<QString, 3>> infAd;
    // The filter text replaces the placeholder in both this statement and the item statement
    // below, so the same parameters have to fit both.
    abrir(q, QString::fromUtf8(sql::listas::kInfAdDasVendas).arg(filtroVendas), params);
    for (q.First(); !q.Eof(); q.Next()) {
        const QPair<int, int> k{q.FieldByName("NUMEROVENDA").AsInteger(), q.FieldByName("NUMEROLANC").AsInteger()};
        if (!infAd.contains(k))
            infAd.insert(k, {texto(q, "XPED"), texto(q, "NITEMPED"), texto(q, "INFADPROD")});
    }
    // Billing company per product, when the chosen row gives none.
    QHash<QPair<QString, QString>, db::Value> empresaProduto;
    // Three cases follow from codEmpresaLista: no value looks the company up by product, a
    // positive value applies to every item, and zero leaves the company null.
    const bool porProduto = !ctx.codEmpresaLista.has_value();
    if (porProduto) {
        abrir(q, sql::listas::kEmpresaDosProdutos);
        for (q.First(); !q.Eof(); q.Next()) {
            const QPair<QString, QString> k{texto(q, "CODGRUPO").trimmed(), texto(q, "CODPRODUTO").trimmed()};
            // Keys are trimmed here and at the lookup, so padded codes still match. The first row
            // read for a product wins over later ones.
            if (!empresaProduto.contains(k)) empresaProduto.insert(k, q.FieldByName("CODEMPRESA").AsValue());
        }
    }
    abrir(q, QString::fromUtf8(sql::listas::kItensDasVendas).arg(filtroVendas), params);
    // Fields resolved once: the loop runs once per item.
    auto campo = [&q](const char* nome) { return &q.FieldByName(QString::fromLatin1(nome)); };
    // The fields are taken only after this statement is open, because the query object has just
    // served others with different columns. Nothing else may run on it until the loop ends.
    db::Field *fVenda = campo("NUMEROVENDA"), *fLanc = campo("NUMEROLANC"), *fEmissao = campo("EMISSAO"),
              *fGrupo = campo("CODGRUPO"), *fProduto = campo("CODPRODUTO"), *fDescricao = campo("DESCRICAO"),
              *fSit = campo("SITTRIBUTARIA"), *fClas = campo("CLASFISCAL"), *fUnidade = campo("UNIDADE"),
              *fCfop = campo("CFOP"), *fCest = campo("CEST"), *fEmitiu = campo("EMITIUNFE"),
              *fQtde = campo("QUANTIDADE"), *fDesc = campo("DESCONTO"), *fAliq = campo("ALIQUOTAICMS"),
              *fIcms = campo("VALORICMS"), *fUnit = campo("VALORUNITITEM"), *fTotal = campo("VALORTOTALITEM");
    std::vector<LinhaItem> itens;
    itens.reserve(size_t(q.RecordCount()));
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaItem i;
        i.numeroVenda = fVenda->AsInteger();
        // The filter covers the whole date or period, so items of orders that were dropped from
        // the list also arrive and are skipped here.
        if (!numeros.contains(i.numeroVenda)) continue;
        i.numeroLanc = fLanc->AsValue();
        i.emissao = fEmissao->AsValue();
        i.codGrupo = fGrupo->AsString();
        i.codProduto = fProduto->AsString();
        i.descricao = fDescricao->AsString();
        i.sitTributaria = fSit->AsString();
        i.clasFiscal = fClas->AsString();
        i.unidade = fUnidade->AsString();
        i.cfop = fCfop->AsString();
        i.cest = fCest->AsString();
        i.emitiuNFe = fEmitiu->AsString();
        i.quantidade = fQtde->AsValue();
        i.desconto = fDesc->AsValue();
        i.aliquotaICMS = fAliq->AsValue();
        i.valorICMS = fIcms->AsValue();
        i.valorUnit = fUnit->AsValue();
        i.valorTotal = fTotal->AsValue();
        if (!infAd.isEmpty()) {
            // A null item number is looked up as 0, and int(...) makes the key the same type as
            // the one used when the map was filled.
            auto ia = infAd.constFind({i.numeroVenda, i.numeroLanc.isNull() ? 0 : int(i.numeroLanc.toInt64())});
            if (ia != infAd.constEnd()) {
                i.xPed = (*ia)[0];
                i.nItemPed = (*ia)[1];
                i.infAdProd = (*ia)[2];
            }
        }
        if (porProduto)
            i.codEmpresa = empresaProduto.value({i.codGrupo.trimmed(), i.codProduto.trimmed()});
        else if (*ctx.codEmpresaLista > 0)
            i.codEmpresa = *ctx.codEmpresaLista;
        itens.push_back(std::move(i));
    }
    return itens;
}

// Only a null string becomes NULL; an empty but non-null one is stored as empty text.
db::Value textoOuNulo(const QString& s) { return s.isNull() ? db::Value() : db::Value(s); }

// An INSERT of fixed columns into a local table, prepared once and run row
// by row with the values in column order.
class InsercaoLocal {
public:
    // Table and column names go straight into the statement text, so they must be fixed literals,
    // never data. The parameter pointers are gathered in column order and refer to the query
    // member, so they live exactly as long as this object.
    InsercaoLocal(db::Connection& conn, const QString& tabela, const QStringList& colunas) : q_(&conn)
    {
        QStringList marcas;
        for (const QString& c : colunas) marcas << ':' + c;
        q_.SQL().SetText("INSERT INTO " + tabela + " (" + colunas.join(", ") + ") VALUES (" + marcas.join(", ") + ")");
        for (const QString& c : colunas) params_.push_back(&q_.ParamByName(c));
    }
    // The values must match the constructor's columns in number and order. Nothing checks this:
    // one too few would leave the previous row's last value in place, one too many would run past
    // the pointers.
    void gravar(std::initializer_list<db::Value> valores)
    {
        auto p = params_.begin();
        for (const db::Value& v : valores) (*p++)->SetValue(v);
        q_.ExecSQL();
    }

private:
    db::Query q_;
    std::vector<db::Param*> params_;
};

// Rewrites both local tables in one transaction.
void gravarLocal(db::Connection& local, const std::vector<LinhaCliente>& linhas, const std::vector<LinhaItem>& itens)
{
    auto t = textoOuNulo;
    // The deletes belong to the same transaction as the inserts, so a failure halfway cannot leave
    // customers of one load beside items of another.
    local.StartTransaction();
    try {
        local.ExecuteDirect("DELETE FROM ListaLancamentosPD");
        local.ExecuteDirect("DELETE FROM ListaItensPD");
        InsercaoLocal c(local, "ListaLancamentosPD",
                        {"NumeroCli", "NumeroVenda", "DataEmissao", "DataSaida", "Nome", "Situacao", "Vendedor",
                         "WhatsApp", "DDD1", "Fone1", "DDD2", "Fone2", "Contato", "FormaPagto", "Observacoes",
                         "CarregaItens", "MediaSemanal", "MediaQuinzenal", "MediaMensal"});
        for (const LinhaCliente& l : linhas) {
            // This order mirrors the column list above; a column added to one has to be added at
            // the same position in the other.
            c.gravar({l.numeroCli, l.numeroVenda, l.dataEmissao, l.dataSaida, t(l.nome), t(l.situacao), t(l.vendedor),
                      t(l.whatsApp), t(l.ddd1), t(l.fone1), t(l.ddd2), t(l.fone2), t(l.contato), t(l.formaPagto),
                      t(l.observacoes), l.carregaItens, l.medias.semanal, l.medias.quinzenal, l.medias.mensal});
        }
        // The stored classification is the item's NCM; both travel (NCM and
        // ClasFiscal) so that storing the order again keeps its fiscal codes,
        // as does the CEST.
        InsercaoLocal i(local, "ListaItensPD",
                        {"NumeroVenda", "NumeroLanc", "Emissao", "CodGrupo", "CodProduto", "Descricao",
                         "SitTributaria", "ClasFiscal", "NCM", "CEST", "Unidade", "CFOP", "Quantidade", "Desconto",
                         "AliquotaICMSVenda", "ValorICMSVenda", "ValorUnitItem", "ValorTotalItem", "xPed",
                         "nItemPed", "infAdProd", "CodEmpresa", "EmitiuNFe", "Bonificado"});
        for (const LinhaItem& k : itens)
            i.gravar({k.numeroVenda, k.numeroLanc, k.emissao, t(k.codGrupo), t(k.codProduto), t(k.descricao),
                      t(k.sitTributaria), t(k.clasFiscal), t(k.clasFiscal), t(k.cest), t(k.unidade), t(k.cfop),
                      k.quantidade, k.desconto, k.aliquotaICMS, k.valorICMS, k.valorUnit, k.valorTotal, t(k.xPed),
                      t(k.nItemPed), t(k.infAdProd), k.codEmpresa, t(k.emitiuNFe), "N"});
        local.Commit();
    } catch (...) {
        // After undoing the writes the error goes on to executarCarga, which empties the tables
        // and reports it.
        local.Rollback();
        throw;
    }
}

// Called on failure and when check mode stops. An open transaction is rolled back first so that
// the deletes do not become part of it, and a standard exception raised here is swallowed.
void esvaziarLocal(db::Connection* local)
{
    if (!local) return;
    try {
        if (local->InTransaction()) local->Rollback();
        local->ExecuteDirect("DELETE FROM ListaLancamentosPD");
        local->ExecuteDirect("DELETE FROM ListaItensPD");
    } catch (const std::exception&) {
        // The failure already being reported is the one that matters.
    }
}

QString textoErro(const std::exception& e) { return QString::fromUtf8(e.what()); }

QDate hojeDe(const ContextoCarga& ctx) { return ctx.hoje.isValid() ? ctx.hoje : QDate::currentDate(); }

// Marks the rows whose orders have items and drops nothing; in check mode
// reports whether every row has at least one item.
bool marcarCarregados(std::vector<LinhaCliente>& linhas, const std::vector<LinhaItem>& itens)
{
    QSet<int> comItens;
    for (const LinhaItem& i : itens) comItens.insert(i.numeroVenda);
    // A visit placeholder has a negative number that no item carries, so a single one makes this
    // false. An empty list of rows leaves it true.
    bool todos = true;
    for (LinhaCliente& l : linhas) {
        if (comItens.contains(l.numeroVenda)) l.carregaItens = QStringLiteral("1");
        else todos = false;
    }
    return todos;
}

// Runs a load: splits the key, and turns any failure into the reason of an
// empty list.
template <class Carga>
ResultadoCarga executarCarga(const ContextoCarga& ctx, const QString& chaveTexto, Carga&& carga)
{
    ResultadoCarga r;
    const ChaveVendedor k = SepararChaveVendedor(chaveTexto);
    // Set before the connections are tested, so the global follows the latest key even when the
    // load cannot run.
    SufixoVendedorAtendente = k.sufixo;
    // Without both connections the load ends early and the local tables keep what they held.
    if (!ctx.principal || !ctx.local) {
        r.erro = QStringLiteral("Banco de dados não conectado.");
        return r;
    }
    try {
        // The callback reports success itself through gravarResultado; returning without that call
        // is how a stopped check ends with no error text.
        carga(k, r);
    } catch (const std::exception& e) {
        // Emptying the tables keeps rows of an earlier list from being taken for the result of the
        // failed load.
        esvaziarLocal(ctx.local);
        r.erro = textoErro(e);
    }
    return r;
}

// Marks the rows whose orders have items. In check mode no item is kept and
// a row without items ends the load (true) with both local tables empty.
bool pararNaVerificacao(const ContextoCarga& ctx, bool modoVerificacao, std::vector<LinhaCliente>& linhas,
                        std::vector<LinhaItem>& itens, ResultadoCarga& r)
{
    const bool todosComItens = marcarCarregados(linhas, itens);
    // In normal mode the rows are only marked and the load goes on, even when some orders have no
    // items.
    if (!modoVerificacao) return false;
    if (!todosComItens) {
        esvaziarLocal(ctx.local);
        r.semItens = true;
        return true;
    }
    // A check that passes still writes the customer rows, but none of their items, so the item
    // count reported is 0.
    itens.clear();
    return false;
}

void gravarResultado(const ContextoCarga& ctx, const std::vector<LinhaCliente>& linhas,
                     const std::vector<LinhaItem>& itens, ResultadoCarga& r)
{
    // Success is recorded only after the local commit; an exception in the write leaves r.ok
    // untouched.
    gravarLocal(*ctx.local, linhas, itens);
    r.ok = true;
    r.clientes = int(linhas.size());
    r.itens = int(itens.size());
}

} // namespace

VerificadorConsumoComodato& verificadorConsumo() { return *verificador; }
// The checker is not owned: whoever installs one must keep it alive until it is replaced. Passing
// null brings back the do-nothing checker.
void DefinirVerificadorConsumo(VerificadorConsumoComodato* v) { verificador = v ? v : &semVerificacao; }

// Works in stages on one vector of rows: stored orders, then visit customers without an order,
// then phones, averages and exclusions, then items. The status filter runs both before the items
// are read and again just before writing.
ResultadoCarga CarregarPedidosClientesVendedor(const ContextoCarga& ctx, const QString& chaveTexto,
                                               int statusMinimo, bool modoVerificacao, const QDate& dataSaida)
{
    return executarCarga(ctx, chaveTexto, [&](const ChaveVendedor& k, ResultadoCarga& r) {
        db::Connection& principal = *ctx.principal;
        db::Query q(&principal);
        // The same flag shapes the statement and decides whether NOME is bound; the two must
        // agree.
        const bool filtraNome = !k.todos() && !k.cancelados();

        // Stored orders of the date, each customer once (in the cancelled
        // mode each order once), with the first order the database returns.
        const QString sql = sql::listas::PedidosDoDiaComClientes(k.atendente(), filtraNome);
        std::vector<std::pair<QString, db::Value>> params{{"DATASAIDA", dataSaida}, {"STATUS", statusMinimo}};
        if (filtraNome) params.emplace_back("NOME", k.chave);
        abrir(q, sql, params);

        std::vector<LinhaCliente> linhas;
        QHash<int, int> porCliente;   // NumeroCli (or NumeroVenda when cancelled) -> row index
        QHash<int, DadosCliente> dados;
        for (q.First(); !q.Eof(); q.Next()) {
            const QString situacao = q.FieldByName("SITUACAO").AsString().trimmed();
            // Status is tested here on trimmed text, as cancelled mode accepts a single status and
            // the other modes accept the whole list.
            if (k.cancelados() ? situacao != vendas::SituacaoCancelado : !SituacoesListadas().contains(situacao))
                continue;
            LinhaCliente l;
            l.numeroCli = q.FieldByName("NUMEROCLI").AsInteger();
            l.numeroVenda = q.FieldByName("NUMEROVENDA").AsInteger();
            const int chaveLinha = k.cancelados() ? l.numeroVenda : l.numeroCli;
            // A customer with orders 900 and 901 gets one row, for whichever the database returns
            // first; in cancelled mode the key is the order number and both are kept.
            if (porCliente.contains(chaveLinha)) continue;
            l.dataEmissao = q.FieldByName("DATAEMISSAO").AsValue();
            l.dataSaida = q.FieldByName("DATASAIDA").AsValue();
            const QString fantasia = texto(q, "FANTASIA");
            l.nome = vazio(fantasia) ? texto(q, "NOME") : fantasia;
            l.situacao = q.FieldByName("SITUACAO").AsString();
            l.vendedor = texto(q, "LISTADO");
            l.whatsApp = texto(q, "WHATSAPP");
            // Skipped before the customer is registered, so another order of the same customer can
            // still take the row.
            if (l.dataSaida.isNull()) continue;
            dados.insert(l.numeroCli, lerDados(q));
            // The index is the vector's size before the push, which is the position the row is
            // about to get. It holds only until rows are erased, and no erase happens before the
            // visit loop ends.
            porCliente.insert(chaveLinha, int(linhas.size()));
            linhas.push_back(std::move(l));
        }

        // Customers visited on the date's weekday without an order of the date.
        QSet<int> clientesComPedido;
        // Only the set of customers matters here; the returned orders are not used.
        pedidosDoDia(principal, dataSaida, &clientesComPedido);
        std::vector<std::pair<QString, db::Value>> paramsVisita{{"DIAVISITA", DiaVisitaDe(dataSaida)}};
        // An attendant's customers are those whose details name the attendant.
        if (!k.todos()) paramsVisita.emplace_back("NOME", k.chave);
        abrir(q, sql::listas::ClientesDaVisita(k.todos(), k.atendente()), paramsVisita);
        for (q.First(); !q.Eof(); q.Next()) {
            const int cod = q.FieldByName("CODCLIENTE").AsInteger();
            // A code must be positive because its negation serves as the placeholder's number.
            // Customers already having an order of the date need no visit row.
            if (cod <= 0 || clientesComPedido.contains(cod)) continue;
            const DadosCliente d = lerDados(q);
            auto preencher = [&](LinhaCliente& l) {
                copiarFones(l, d);
                copiarDetalhes(l, d);
                // CHAR columns of the details come padded.
                l.vendedor = texto(q, k.atendente() ? "ATENDENTE" : "VENDEDOR").trimmed();
                l.carregaItens = QStringLiteral("0");
                l.whatsApp = texto(q, "WHATSAPP");
            };
            dados.insert(cod, d);
            auto it = porCliente.constFind(cod);
            // A customer met twice refreshes the existing row instead of adding another. Cancelled
            // mode skips this, since its map is keyed by order number and a customer code could
            // match an unrelated order.
            if (!k.cancelados() && it != porCliente.constEnd()) {
                preencher(linhas[size_t(*it)]);
                continue;
            }
            LinhaCliente l;
            l.numeroCli = cod;
            // Customer 57 becomes -57: unique per customer, never equal to a stored order, and
            // recognised by the later tests for a positive number.
            l.numeroVenda = -cod;
            const QString fantasia = texto(q, "FANTASIA");
            l.nome = fantasia.isEmpty() ? texto(q, "NOME") : fantasia;
            preencher(l);
            porCliente.insert(k.cancelados() ? l.numeroVenda : cod, int(linhas.size()));
            linhas.push_back(std::move(l));
        }

        // Phones and details, then rows without a seller leave.
        for (LinhaCliente& l : linhas) completar(l, dados.value(l.numeroCli));
        // Runs after the visit rows are filled, since those get their seller name there.
        std::erase_if(linhas, [](const LinhaCliente& l) { return vazio(l.vendedor); });

        // Purchase averages of the last 30 days.
        const QDate hoje = hojeDe(ctx);
        // Both ends count, so 29 days back makes 30 days: on 30 June the period starts on 1 June.
        abrir(q, sql::listas::kComprasDoPeriodo, {{"INICIO", hoje.addDays(-29)}, {"FIM", hoje}});
        QHash<int, Currency> totais;
        for (q.First(); !q.Eof(); q.Next())
            totais.insert(q.FieldByName("NUMEROCLI").AsInteger(), q.FieldByName("TOTAL").AsCurrency());
        // A customer without purchases in the period is missing from the map and gets zero
        // averages.
        for (LinhaCliente& l : linhas) l.medias = CalcularMedias(totais.value(l.numeroCli));

        // Sellers kept out of the general list.
        if (k.todos()) {
            abrir(q, sql::listas::kVendedoresForaDaListaGeral);
            QSet<QString> fora;
            for (q.First(); !q.Eof(); q.Next()) fora.insert(q.FieldByName("VENDEDOR").AsString().trimmed());
            // Both sides are trimmed so that padding in either source does not keep an excluded
            // seller in the list.
            std::erase_if(linhas, [&](const LinhaCliente& l) { return fora.contains(l.vendedor.trimmed()); });
        }

        // Placed before the items are read, so that no items are kept for orders that already left
        // the list.
        filtrarSituacao(linhas, principal, dataSaida, k.cancelados());

        // Items of the remaining stored orders.
        QSet<int> numeros;
        // Placeholders are left out, and when no stored order remains the item queries are not run
        // at all.
        for (const LinhaCliente& l : linhas)
            if (l.numeroVenda > 0) numeros.insert(l.numeroVenda);
        std::vector<LinhaItem> itens;
        if (!numeros.isEmpty())
            itens = lerItens(principal, sql::listas::kFiltroDoDia, {{"DATASAIDA", dataSaida}}, numeros, ctx);
        if (pararNaVerificacao(ctx, modoVerificacao, linhas, itens, r)) return;

        // Runs only for the orders screen, after check mode has passed and before the final
        // filter.
        if (ctx.telaPedidos) verificadorConsumo().VerificarConsumoComodato(ctx.codVendedorLista);
        // An order cancelled, moved to another date or given to another customer since the first
        // pass leaves now, and the lines below remove its items too.
        filtrarSituacao(linhas, principal, dataSaida, k.cancelados());
        QSet<int> ficam;
        for (const LinhaCliente& l : linhas) ficam.insert(l.numeroVenda);
        std::erase_if(itens, [&](const LinhaItem& i) { return !ficam.contains(i.numeroVenda); });
        gravarResultado(ctx, linhas, itens, r);
    });
}

// Unlike the day load, this lists every order returned, so a customer may appear several times. It
// adds no visit placeholders, computes no averages and does not filter the statuses again after
// the query.
ResultadoCarga CarregarPedidosVendedorPeriodo(const ContextoCarga& ctx, const QString& chaveTexto, int statusMinimo,
                                              bool modoVerificacao, const QDate& primeiraData,
                                              const QDate& ultimaData)
{
    return executarCarga(ctx, chaveTexto, [&](const ChaveVendedor& k, ResultadoCarga& r) {
        db::Query q(ctx.principal);
        const bool filtraNome = !k.todos();
        const QString sql = sql::listas::PedidosDoPeriodo(k.atendente(), filtraNome);
        // PAR0 and PAR1 bound the dates, PAR2 is the single status wanted and PAR3 the minimum
        // status. PAR4 exists only when a name is filtered, so it is added separately.
        std::vector<std::pair<QString, db::Value>> params{
            {"PAR0", primeiraData}, {"PAR1", ultimaData},
            {"PAR2", k.cancelados() ? vendas::SituacaoCancelado : vendas::SituacaoPedido}, {"PAR3", statusMinimo}};
        if (filtraNome) params.emplace_back("PAR4", k.chave);
        abrir(q, sql, params);
        std::vector<LinhaCliente> linhas;
        QSet<int> numeros;
        for (q.First(); !q.Eof(); q.Next()) {
            LinhaCliente l;
            l.numeroCli = q.FieldByName("NUMEROCLI").AsInteger();
            l.numeroVenda = q.FieldByName("NUMEROVENDA").AsInteger();
            l.dataEmissao = q.FieldByName("DATAEMISSAO").AsValue();
            l.dataSaida = q.FieldByName("DATASAIDA").AsValue();
            const QString fantasia = texto(q, "FANTASIA");
            const QString nomeCliente = texto(q, "NOMECLIENTE");
            // Trade name, else the customer's name, else the order's own name.
            l.nome = !vazio(fantasia) ? fantasia : !q.FieldByName("CODCLIENTE").IsNull() ? nomeCliente
                                                                                          : texto(q, "NOME");
            l.situacao = q.FieldByName("SITUACAO").AsString();
            l.vendedor = texto(q, "VENDEDOR");
            const DadosCliente d = lerDados(q);
            copiarFones(l, d);
            copiarDetalhes(l, d);
            // Collected without a sign test because every row here comes from a stored order.
            numeros.insert(l.numeroVenda);
            linhas.push_back(std::move(l));
        }
        std::vector<LinhaItem> itens;
        if (!numeros.isEmpty()) {
            ContextoCarga semEmpresa = ctx;
            // Zero rather than no value: an absent company would start the lookup by product in
            // lerItens. The change is made on a copy so the caller's context stays as it was.
            semEmpresa.codEmpresaLista = 0;   // the period list copies no company
            itens = lerItens(*ctx.principal, sql::listas::kFiltroDoPeriodo,
                             {{"PAR0", primeiraData}, {"PAR1", ultimaData}}, numeros, semEmpresa);
        }
        if (pararNaVerificacao(ctx, modoVerificacao, linhas, itens, r)) return;
        gravarResultado(ctx, linhas, itens, r);
    });
}

namespace {
// Takes connections and the chosen list row from the globals at the time of the call, so the row
// must be set beforehand. A data module not yet created gives a null connection, which
// executarCarga reports as an error.
ContextoCarga contextoModulos()
{
    ContextoCarga ctx;
    ctx.principal = shell::MD ? shell::MD->ZConnection1.get() : nullptr;
    ctx.local = shell::MD_SQLite ? shell::MD_SQLite->FDConnection1.get() : nullptr;
    ctx.telaPedidos = LinhaListaVendedores.telaPedidos;
    ctx.codEmpresaLista = LinhaListaVendedores.codEmpresa;
    ctx.codVendedorLista = LinhaListaVendedores.codVendedor;
    return ctx;
}

// The statement is set again on each reopening, so a sort order left by the other load does not
// carry over.
void reabrir(db::Query& q, const QString& sql)
{
    q.Close();
    q.SQL().SetText(sql);
    q.Open();
}
} // namespace

bool CarregarPedidosClientesVendedor(const QString& chave, int statusMinimo, bool modoVerificacao,
                                     const QDate& dataSaida, QString* erro)
{
    // The local item list is rewritten: the stock its lines took goes back
    // first, and without that nothing is loaded.
    if (shell::MD_SQLite) {
        shell::MD_SQLite->QyListaLancamentosPD->Close();
        shell::MD_SQLite->QyListaItensPD->Close();
    }
    // This has to precede the load, because the rewrite deletes the very lines that record which
    // stock was taken. If it fails, the function returns with both datasets closed and the local
    // tables not rewritten.
    if (!DevolverEstoqueListado(erro)) return false;
    const ResultadoCarga r =
        CarregarPedidosClientesVendedor(contextoModulos(), chave, statusMinimo, modoVerificacao, dataSaida);
    // Overwrites the caller's text in every case. A stopped check also returns false but with no
    // error text, which is how a caller can tell it from a failure.
    if (erro) *erro = r.erro;
    // After an unsuccessful load both datasets stay closed.
    if (r.ok && shell::MD_SQLite) {
        reabrir(*shell::MD_SQLite->QyListaItensPD, "SELECT * from ListaItensPD");
        reabrir(*shell::MD_SQLite->QyListaLancamentosPD, "SELECT * from ListaLancamentosPD");
        // Leaves the cursor on the first customer once both lists are open.
        shell::MD_SQLite->QyListaLancamentosPD->First();
    }
    return r.ok;
}

bool CarregarPedidosVendedorPeriodo(const QString& chave, int statusMinimo, bool modoVerificacao,
                                    const QDate& primeiraData, const QDate& ultimaData, QString* erro)
{
    // The local item list is rewritten: the stock its lines took goes back
    // first, and without that nothing is loaded.
    if (shell::MD_SQLite) {
        shell::MD_SQLite->QyListaLancamentosPD->Close();
        shell::MD_SQLite->QyListaItensPD->Close();
    }
    // As in the day load, the stock must be back before the item lines that hold it are deleted.
    if (!DevolverEstoqueListado(erro)) return false;
    const ResultadoCarga r =
        CarregarPedidosVendedorPeriodo(contextoModulos(), chave, statusMinimo, modoVerificacao, primeiraData, ultimaData);
    if (erro) *erro = r.erro;
    if (r.ok && shell::MD_SQLite) {
        // Orders are sorted by departure date and then by number, as the period spans several
        // days.
        reabrir(*shell::MD_SQLite->QyListaLancamentosPD,
                "SELECT * FROM ListaLancamentosPD ORDER BY DataSaida,NumeroVenda");
        reabrir(*shell::MD_SQLite->QyListaItensPD, "SELECT * from ListaItensPD");
    }
    return r.ok;
}

} // namespace orlavo::pedidos
