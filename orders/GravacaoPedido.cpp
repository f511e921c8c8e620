/*
 * Stores an order with its dependent rows inside one database transaction and returns its number,
 * status and sums. GravarPedido validates first, then runs the numbered steps over one shared
 * Gravacao; the header step comes first because it fills in the order number by which the later
 * steps key their rows. The item step adds up the sums that the transport, installment, totals and
 * representative steps read, so it has to run before them. The rules for reading lines, totalling
 * them, refusing them and naming the seller are separate functions, which the steps reuse.
 * Refusals and cancelled orders are reported by exceptions.
 */
#include "orders/GravacaoPedido.h"

#include "db/Dataset.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "orders/EstoqueItensPedido.h"
#include "orders/FaturasPedido.h"
#include "orders/GravacaoPedidoSql.h"
#include "orders/VendasRegistros.h"
#include "platform/Regional.h"
#include "shell/Comum.h"
#include "shell/ModuloDados.h"

#include <optional>
#include <stdexcept>

namespace orlavo::pedidos {

namespace {

// A column the dataset lacks reads as an empty string instead of raising. Trimming lets the later
// isEmpty tests treat a field of blanks as not given.
QString texto(db::Dataset& ds, const char* campo)
{
    db::Field* f = ds.FindField(campo);
    return f ? f->AsString().trimmed() : QString();
}

// A missing column or a null counts as zero, and anything else enters the calculations with at
// most four decimals.
Currency valor(db::Dataset& ds, const char* campo)
{
    db::Field* f = ds.FindField(campo);
    return f && !f->IsNull() ? f->AsCurrency().roundHalfEven(4) : Currency();
}

// The first value of a one-row query, or nullopt without a row.
std::optional<db::Value> ler(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores)
{
    db::Query q(&c);
    q.SQL().Add(sql);
    // Values are bound by position, so `valores` must follow the order of the parameters in the
    // statement.
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
    q.Open();
    // Only the absence of a row gives nullopt. A row whose first column is null still gives a
    // result, which is why callers can use this function as an existence test.
    if (q.IsEmpty()) return std::nullopt;
    return q.Fields(0).AsValue();
}

bool vazio(const QString& s) { return s.trimmed().isEmpty(); }

struct Campo {
    const char* nome;
    // Points at a string owned by the caller of the check, so an entry must not outlive that
    // string.
    const QString* valor;
    int largura;
};

} // namespace

// Copies the list into plain values, so the store no longer depends on the dataset's cursor. A
// closed dataset gives an empty list, the same as one without lines.
std::vector<ItemGravacao> LerItensGravacao(db::Dataset& it)
{
    std::vector<ItemGravacao> r;
    if (!it.Active()) return r;
    const int atual = it.RecNo();
    for (it.First(); !it.Eof(); it.Next()) {
        ItemGravacao i;
        i.codGrupo = texto(it, "CodGrupo");
        i.codProduto = texto(it, "CodProduto");
        i.descricao = texto(it, "Descricao");
        i.unidade = texto(it, "Unidade");
        i.sitTributaria = texto(it, "SitTributaria");
        i.ncm = texto(it, "NCM");
        i.clasFiscal = texto(it, "ClasFiscal");
        i.cest = texto(it, "CEST");
        i.cfop = texto(it, "CFOP");
        i.emitiuNFe = texto(it, "EmitiuNFe");
        i.xPed = texto(it, "xPed");
        i.nItemPed = texto(it, "nItemPed");
        i.infAdProd = texto(it, "infAdProd");
        i.quantidade = valor(it, "Quantidade");
        i.valorUnit = valor(it, "ValorUnitItem");
        i.valorTotal = valor(it, "ValorTotalItem");
        i.desconto = valor(it, "Desconto");
        i.aliquotaIPI = valor(it, "AliquotaIPIVenda");
        i.aliquotaICMS = valor(it, "AliquotaICMSVenda");
        r.push_back(std::move(i));
    }
    // The loop moved the cursor to the end; this puts it back on the line that was current before.
    if (atual > 0) it.SetRecNo(atual);
    return r;
}

// Version 2 computes the line from its unit value and takes the discount off: 3 x 10,00 less 2,00
// gives 28,00. Other versions take the line's own total as it stands, without subtracting the
// discount here.
Currency ParteTotalGeral(const ItemGravacao& i, int versao)
{
    return versao == 2 ? i.valorUnit * i.quantidade - i.desconto : i.valorTotal;
}

// Follows the same rules as GravarItens and GravarPedido, so it agrees with the total that gets
// stored: lines without a positive quantity are left out, and a sum that rounds to 0,00, such as
// 0,004, becomes exactly zero.
Currency TotalGeralPedido(const std::vector<ItemGravacao>& itens, int versao)
{
    Currency geral;
    for (const ItemGravacao& i : itens)
        if (i.quantidade > Currency()) geral += ParteTotalGeral(i, versao);
    if (geral.roundAbnt(2) == Currency()) geral = Currency();
    return geral;
}

// Compares the base that situacaoBase extracts, not the status text as stored.
bool SituacaoCanceladaOuDevolvida(const QString& situacao)
{
    const QString base = vendas::situacaoBase(situacao);
    return base == vendas::SituacaoCancelado || base == vendas::SituacaoDevolvido ||
           base == vendas::SituacaoDevolvidoNF;
}

// Returns false when no such order exists, and throws when it is cancelled or returned. Call it
// inside the transaction that will write the order, since the lock ends with that transaction.
bool TravarPedidoVivo(db::Connection& c, int numeroVenda)
{
    // Firebird holds the row read until the transaction ends: a cancel on
    // another workstation waits for this write, or this one for the cancel.
    QString sql = QStringLiteral("SELECT SITUACAO FROM VENDAS WHERE NUMEROVENDA = :Par0");
    // The clause is Firebird syntax; with another driver the status is still checked, but this
    // query asks for no lock.
    if (c.Kind() == db::DriverKind::Firebird) sql += QStringLiteral(" WITH LOCK");
    db::Query q(&c);
    q.SQL().Add(sql);
    q.Params(0).AsInteger(numeroVenda);
    q.Open();
    if (q.IsEmpty()) return false;
    if (SituacaoCanceladaOuDevolvida(q.Fields(0).AsString())) throw PedidoCanceladoOuDevolvido(numeroVenda);
    return true;
}

// Returns the message for the first offending line, or an empty string when all can be stored. A
// quantity of zero passes here; such a line is skipped later, when items are written and totalled.
QString LinhaRecusada(const std::vector<ItemGravacao>& itens)
{
    for (const ItemGravacao& i : itens) {
        if (i.quantidade < Currency()) return TextoQuantidadeNegativa;
        if (i.valorUnit < Currency()) return TextoValorUnitarioNegativo;
        if (i.desconto < Currency()) return TextoDescontoNegativo;
    }
    return {};
}

QString VendedorDoPedido(const DadosGravacao& d)
{
    // A seller chosen as a replacement takes precedence over the one from the list.
    if (!vazio(d.vendedorTroca)) return d.vendedorTroca.trimmed();
    // Drops the last two characters of the list entry, so "ANA-1" gives "ANA". The lower bound of
    // 0 matters because QString::left returns the whole string for a negative count; a
    // one-character entry therefore gives an empty name.
    return d.nomeLista.left(std::max<qsizetype>(0, d.nomeLista.size() - 2)).trimmed();
}

// Returns the message for the first text that is too long, in the order of the table below, or an
// empty string when all fit.
QString TextoCampoLongo(const DadosGravacao& d)
{
    namespace l = vendas::larguras;
    // Measured in the form GravarObservacoes stores, so the attendant number and the separator use
    // up part of the width: attendant 12 with 10 characters of notes counts as 13. Both places
    // must build this text alike.
    const QString obs1 = QString::number(d.numAtendente) + (d.observacoes.isEmpty() ? QString() : "|" + d.observacoes);
    const QString vendedor = VendedorDoPedido(d);
    const Campo campos[] = {
        {"Contato", &d.contato, l::VendedorContato},
        {"Ponto de Referência", &d.pontoReferencia, l::Observacao},
        {"Dia Entrega", &d.diaEntrega, l::Observacao},
        {"Observações", &obs1, l::Observacao},
        {"Troca de Consignados", &d.trocaConsignados, l::Troca},
        {"Vendedor", &vendedor, l::VendedorNome},
    };
    // Composed characters are counted, as the database stores them.
    for (const Campo& c : campos)
        if (const qsizetype n = c.valor->normalized(QString::NormalizationForm_C).size(); n > c.largura)
            return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres (digitados: %3).")
                .arg(QString::fromUtf8(c.nome))
                .arg(c.largura)
                .arg(n);
    return {};
}

namespace {

// What the steps of one store share: the connection, the order's data, the
// number the header got and the callback told before each write.
struct Gravacao {
    // The references belong to GravarPedido's caller and must stay valid for the whole store.
    db::Connection& c;
    const DadosGravacao& d;
    const std::function<void(const QString&)>& antesDeEscrever;
    QDate dataSaida;
    // Stays 0 until GravarCabecalho has found or inserted the header.
    int numero = 0;

    // The callback runs before the statement, so an exception from it prevents that write. It is
    // optional. The text passed is a label and not always a bare table name, as "Vendas.Totais"
    // shows.
    void escrever(const QString& tabela) const
    {
        if (antesDeEscrever) antesDeEscrever(tabela);
    }
    void exec(const QString& tabela, const QString& sql, const std::vector<db::Value>& v) const
    {
        escrever(tabela);
        db::ExecutarSql(c, sql, v);
    }
};

// Before anything is written: a text longer than its column and a line no
// sale can have are refused; "Data Saída" blank is today, else it must be a date.
QDate ValidarAntesDeGravar(const DadosGravacao& d, const std::vector<ItemGravacao>& itens)
{
    const QString longo = TextoCampoLongo(d);
    if (!longo.isEmpty()) throw std::runtime_error(longo.toStdString());
    if (const QString recusa = LinhaRecusada(itens); !recusa.isEmpty()) throw std::runtime_error(recusa.toStdString());
    QDate dataSaida = d.hoje;
    // Removing the mask's slashes and underscores shows whether anything was typed: "__/__/____"
    // becomes empty and keeps today, while "05/__/____" leaves "05" and goes on to be parsed.
    const QString digitada = QString(d.dataSaida).remove('/').remove('_').trimmed();
    if (!digitada.isEmpty()) {
        dataSaida = regional::parseDate(d.dataSaida.trimmed());
        if (!dataSaida.isValid()) throw std::runtime_error(regional::invalidDateText(d.dataSaida).toStdString());
    }
    return dataSaida;
}

// 1. Header: the stored order of the local row is edited; a new one takes the
// number the database gives the inserted row. A stored order is found by its
// number even when it had no items.
void GravarCabecalho(Gravacao& g, ResultadoGravacao& r)
{
    db::Connection& c = g.c;
    const DadosGravacao& d = g.d;
    int numero = 0;
    if (d.numeroVenda > 0) {
        // When the customer has no order under this number, `numero` stays 0 and the code below
        // inserts a new order instead of failing.
        if (auto v = ler(c, sql::kVendaDoCliente, {d.numeroCli, d.numeroVenda}))
            numero = int(v->toInt64());
        // A cancelled or returned order is never written again.
        if (numero > 0) TravarPedidoVivo(c, numero);
    }
    const QTime hora = d.agora;
    if (numero == 0) {
        g.escrever("Vendas");
        db::Query q(&c);
        q.SQL().Add(sql::kInserirVenda);
        q.Params(0).AsInteger(d.numeroCli);
        // This name is cut to its column, unlike the texts TextoCampoLongo refuses. Composing
        // comes before the cut so that a letter and its separate accent count as one character and
        // are not split.
        q.Params(1).AsString(d.nome.normalized(QString::NormalizationForm_C).trimmed().left(vendas::larguras::VendasNome));
        q.Params(2).SetValue(d.hoje);
        q.Params(3).SetValue(g.dataSaida);
        q.Params(4).SetValue(hora);
        // Opened like a query because the insert hands back a row holding the new number.
        q.Open();
        numero = q.FieldByName("NUMEROVENDA").AsInteger();
        q.Close();
        if (d.emitirNotaFiscal)
            db::ExecutarSql(c, sql::kZerarFreteOdaDaVenda, {numero});
    } else {
        // The optional middle piece brings no parameter of its own, so the same four values fit
        // the statement with or without it.
        g.exec("Vendas",
               QString::fromUtf8(sql::kAtualizarVenda) +
                   (d.emitirNotaFiscal ? QString::fromUtf8(sql::kAtualizarVendaZerarFreteOda) : QString()) +
                   QString::fromUtf8(sql::kAtualizarVendaOnde),
               {d.hoje, g.dataSaida, hora, numero});
    }
    shell::ProximoNumeroVenda = numero;
    g.numero = numero;
    r.numeroVenda = numero;
    r.horaSaida = hora;
    r.dataSaida = g.dataSaida;
}

// 2. Movement log, one row per order and user.
void GravarLogMovimento(const Gravacao& g)
{
    const DadosGravacao& d = g.d;
    // Built from the same day and time the header receives, so both carry the same moment.
    const QDateTime agora(d.hoje, d.agora);
    if (ler(g.c, sql::kLogMovExiste, {g.numero, d.usuario}))
        g.exec("VendasLogMov", sql::kLogMovAtualizar,
               {agora, g.numero, d.usuario});
    else
        g.exec("VendasLogMov", sql::kLogMovInserir,
               {g.numero, d.usuario.left(vendas::larguras::LogNomeUsuario), agora});
}

// 3. Billing rows.
void ApagarFaturamentos(const Gravacao& g)
{
    // Must precede the installment step. An order going from six slips to three would otherwise
    // keep the old titles 4 to 6, since that step only rewrites or inserts the titles it
    // calculates.
    g.exec("CtrlFaturamento", sql::kApagarFaturamentos, {g.numero});
}

// 4. Seller.
void GravarVendedor(const Gravacao& g)
{
    const DadosGravacao& d = g.d;
    const int numero = g.numero;
    const QString vendedor = VendedorDoPedido(d);
    // A seller change deletes and inserts again; without one, an existing row is updated in place.
    if (!vazio(d.vendedorTroca)) {
        g.exec("VendasVendedor", sql::kApagarVendedor, {numero});
        // Run without a callback of its own: the delete and this insert are announced as one
        // write.
        db::ExecutarSql(g.c, sql::kInserirVendedor,
                        {numero, vendedor, d.contato, d.codEmpresa});
    } else if (ler(g.c, sql::kVendedorExiste, {numero})) {
        g.exec("VendasVendedor", sql::kAtualizarVendedor,
               {vendedor, d.contato, d.codEmpresa, numero});
    } else {
        g.exec("VendasVendedor", sql::kInserirVendedor,
               {numero, vendedor, d.contato, d.codEmpresa});
    }
}

// 5. Notes.
void GravarObservacoes(const Gravacao& g)
{
    const DadosGravacao& d = g.d;
    // Attendant 12 with the notes "frágil" gives "12|frágil"; without notes only the number is
    // stored, with no separator.
    const QString obs1 = QString::number(d.numAtendente) + (d.observacoes.isEmpty() ? QString() : "|" + d.observacoes);
    if (ler(g.c, sql::kObsExiste, {g.numero}))
        g.exec("VendasObs", sql::kObsAtualizar,
               {d.pontoReferencia, obs1, d.diaEntrega, g.numero});
    else
        g.exec("VendasObs", sql::kObsInserir,
               {g.numero, d.pontoReferencia, obs1, d.diaEntrega});
}

// 6. Attendant rows only grow.
void GravarAtendente(const Gravacao& g)
{
    const DadosGravacao& d = g.d;
    // An attendant already recorded for the order is left as is, and a different one on a later
    // store adds a row. Without a positive attendant and company the step does nothing and raises
    // no error.
    if (d.numAtendente > 0 && d.codEmpresa > 0 &&
        !ler(g.c, sql::kAtendenteExiste, {g.numero, d.numAtendente}))
        g.exec("VendasAtendente", sql::kAtendenteInserir,
               {g.numero, d.numAtendente, d.codEmpresa});
}

// 7. Items, with their additional data, adding up the order's sums.
void GravarItens(const Gravacao& g, const std::vector<ItemGravacao>& itens, TotaisGravacao& t)
{
    db::Connection& c = g.c;
    const DadosGravacao& d = g.d;
    const int numero = g.numero;
    // The lines are replaced as a whole, so removed or reordered ones need no matching against the
    // stored rows.
    g.exec("VendasItens", sql::kApagarItens, {numero});
    db::Query insItem(&c);
    insItem.SQL().Add(sql::kInserirItem);
    db::Query cest(&c);
    cest.SQL().Add(sql::kCestDoNcm);
    const Currency cem = Currency::fromUnits(100);
    // Numbers only the lines actually written, because it advances at the end of the loop body:
    // quantities 2, 0 and 5 store the first and third lines as 1 and 2.
    int lanc = 1;
    for (const ItemGravacao& i : itens) {
        // In practice this skips zero quantities, as validation has already refused negative ones.
        // A skipped line adds nothing to the sums either.
        if (i.quantidade <= Currency()) continue;
        // The fiscal codes come from the item's NCM; a code the item does
        // not give keeps what the item was loaded with, never a blank.
        QString cestItem = i.cest;
        if (!i.ncm.isEmpty()) {
            // The query is shared by all items, so the previous result is closed before the next
            // NCM is bound.
            cest.Close();
            cest.Params(0).AsString(i.ncm);
            cest.Open();
            if (!cest.IsEmpty() && !cest.Fields(0).AsString().trimmed().isEmpty()) cestItem = cest.Fields(0).AsString().trimmed();
        }
        const QString clasFiscal = i.ncm.isEmpty() ? i.clasFiscal : i.ncm;
        // In version 2 this is the value before the discount, which only ParteTotalGeral takes
        // off. For 3 x 10,00 less 2,00 the line and `produtos` get 30,00 and `geral` gets 28,00.
        const Currency total = d.versaoFaturamento == 2 ? i.valorUnit * i.quantidade : i.valorTotal;
        g.escrever("VendasItens");
        // The order must match the parameters of kInserirItem, as the loop below binds by index.
        // The tax amounts are taken on `total`, before the version 2 discount: 18% of 30,00 is
        // 5,40. An empty CEST is passed as a db::Value without content instead of an empty string.
        const std::vector<db::Value> v = {numero, lanc, d.hoje, i.codGrupo, i.codProduto, i.descricao, i.unidade,
                                          shell::RemoverPontuacao(i.sitTributaria), clasFiscal, i.cfop,
                                          cestItem.isEmpty() ? db::Value() : db::Value(cestItem), i.quantidade,
                                          i.valorUnit, i.desconto, i.aliquotaIPI, i.aliquotaICMS, total,
                                          (i.aliquotaIPI * total) / cem, (i.aliquotaICMS * total) / cem,
                                          d.idDistribuidora, i.emitiuNFe};
        for (size_t k = 0; k < v.size(); ++k) insItem.Params(int(k)).SetValue(v[k]);
        insItem.ExecSQL();
        // One filled text is enough for a row; with all three empty nothing is written here.
        if (!i.xPed.isEmpty() || !i.nItemPed.isEmpty() || !i.infAdProd.isEmpty()) {
            if (ler(c, sql::kInfAdProdExiste, {numero, lanc}))
                g.exec("VendasItensInfAdProd",
                       sql::kInfAdProdAtualizar,
                       {i.xPed, i.nItemPed, i.infAdProd, numero, lanc});
            else
                g.exec("VendasItensInfAdProd",
                       sql::kInfAdProdInserir,
                       {numero, lanc, i.xPed, i.nItemPed, i.infAdProd});
        }
        // Products on this list are left out of the package count only; their money still enters
        // the sums below.
        if (!vendas::ProdutosForaPacotes.contains(i.codProduto)) t.pacotes += i.quantidade;
        t.desconto += i.desconto;
        t.produtos += total;
        t.geral += ParteTotalGeral(i, d.versaoFaturamento);
        ++lanc;
    }
}

// 8. Transport of an invoiced order.
void GravarTransporte(const Gravacao& g, const TotaisGravacao& t)
{
    const DadosGravacao& d = g.d;
    if (!d.emitirNotaFiscal) return;
    // Whole packages as plain digits: the thousands point is removed, so "1.250" is stored as
    // "1250".
    const QString qtde = regional::formatNumber(t.pacotes, 0).remove('.');
    if (ler(g.c, sql::kTranspExiste, {g.numero, d.codEmpresa}))
        g.exec("VendasTransp",
               sql::kTranspAtualizar,
               {vendas::TransportePedido, qtde, vendas::EspeciePedido, g.numero, d.codEmpresa});
    else
        g.exec("VendasTransp",
               sql::kTranspInserir,
               {g.numero, d.codEmpresa, vendas::TransportePedido, qtde, vendas::EspeciePedido});
}

// 9. Installments and status.
void GravarFaturasESituacao(const Gravacao& g, const TotaisGravacao& t, ResultadoGravacao& r)
{
    const DadosGravacao& d = g.d;
    if (t.geral > Currency()) {
        int parcelas = 0;
        // Without a row the count stays 0, which CalcularParcelas raises to one installment. Cash
        // orders do not use it.
        if (auto v = ler(g.c, sql::kParcelasDoCliente, {d.numeroCli}))
            parcelas = int(v->toInt64());
        ParametrosFaturas f;
        f.numeroVenda = g.numero;
        f.numeroCli = d.numeroCli;
        f.codEmpresa = d.codEmpresa;
        f.emitirNotaFiscal = d.emitirNotaFiscal;
        f.parcelas = parcelas;
        // Slip due dates count from the validated date, so a blank one counts from today.
        f.entrega = g.dataSaida;
        f.total = t.geral;
        f.hoje = d.hoje;
        // Passes the billing writes on to the same callback as the other steps. Capturing `g` by
        // reference works because `f` ends with this block.
        f.antesDeEscrever = [&g](const QString& tabela) { g.escrever(tabela); };
        // This call also writes the status to the header, which the other branch has to do itself.
        r.situacao = GerarFaturasPedido(g.c, f);
    } else {
        r.situacao = vendas::SituacaoPedido;
        // Installments of an earlier store of the order do not survive a total of zero.
        g.exec("VendasFatura", sql::kApagarFaturas, {g.numero});
        db::ExecutarSql(g.c, sql::kApagarFormasPagto, {g.numero});
        g.exec("Vendas.Situacao", sql::kSituacaoDaVenda, {r.situacao, g.numero});
    }
}

// 10. Totals.
void GravarTotais(const Gravacao& g, const TotaisGravacao& t)
{
    g.exec("Vendas.Totais", sql::kTotaisDaVenda,
           {t.desconto, t.produtos, t.geral, g.numero});
}

// 11. Representative control: at most five orders per representative and customer.
void GravarControleRepresentante(const Gravacao& g, const TotaisGravacao& t)
{
    const DadosGravacao& d = g.d;
    const int numero = g.numero;
    const auto rep = ler(g.c, sql::kRepresentanteDoCliente, {d.numeroCli});
    // A customer without a representative has no control rows to keep.
    if (!rep) return;
    const QString codRep = QString::number(rep->toInt64());
    db::Query q(&g.c);
    q.SQL().Add(sql::kControleDoRepresentante);
    q.Params(0).AsString(codRep);
    q.Params(1).AsInteger(d.numeroCli);
    q.Open();
    int linhas = 0;
    bool presente = false, pago = false;
    for (q.First(); !q.Eof(); q.Next()) {
        ++linhas;
        if (q.Fields(0).AsInteger() == numero) {
            presente = true;
            // Anything but "N", a blank included, counts as paid, and a paid row is not updated
            // below.
            pago = q.Fields(1).AsString().trimmed() != QStringLiteral("N");
        }
    }
    // Parsed again from the typed text instead of taken from the validated date: a blank one goes
    // in without a value here, although the header gets today.
    const QDate entrega = regional::parseDate(d.dataSaida.trimmed());
    const db::Value dataEntrega = entrega.isValid() ? db::Value(entrega) : db::Value();
    // With four rows the insert makes the fifth; from five on this block is skipped.
    if (linhas <= 4) {
        if (presente) {
            if (!pago)
                g.exec("CtrlRepTovaldine",
                       sql::kControleAtualizar,
                       {t.produtos, t.pacotes, dataEntrega, codRep, d.numeroCli, numero});
        } else {
            g.exec("CtrlRepTovaldine",
                   sql::kControleInserir,
                   {codRep, numero, d.numeroCli, t.produtos, t.pacotes, dataEntrega});
        }
    }
}

// 12. Consigned exchange.
void GravarTrocaConsignados(const Gravacao& g)
{
    const DadosGravacao& d = g.d;
    // A blank text neither inserts nor updates a row.
    if (vazio(d.trocaConsignados)) return;
    if (ler(g.c, sql::kTrocaExiste, {g.numero}))
        g.exec("VendasTrocaConsig", sql::kTrocaAtualizar,
               {d.trocaConsignados, g.numero});
    else
        g.exec("VendasTrocaConsig", sql::kTrocaInserir,
               {g.numero, d.trocaConsignados});
}

} // namespace

ResultadoGravacao GravarPedido(db::Connection& c, const DadosGravacao& d, const std::vector<ItemGravacao>& itens,
                               const std::function<void(const QString&)>& antesDeEscrever)
{
    // Validation runs while this object is being built, before the transaction begins, so a
    // refused order has written nothing.
    Gravacao g{c, d, antesDeEscrever, ValidarAntesDeGravar(d, itens)};
    return db::EmTransacao(c, [&] {
        ResultadoGravacao r;
        // An alias into the result, so the sums the steps add up reach the caller with it.
        TotaisGravacao& t = r.totais;
        GravarCabecalho(g, r);
        GravarLogMovimento(g);
        ApagarFaturamentos(g);
        GravarVendedor(g);
        GravarObservacoes(g);
        GravarAtendente(g);
        GravarItens(g, itens, t);
        GravarTransporte(g, t);
        // A grand total under half a cent is a total of zero: "PD", no
        // installment, and 0 stored as the total.
        if (t.geral.roundAbnt(2) == Currency()) t.geral = Currency();
        // Relies on the total having been brought to zero above: a leftover 0,004 would pass this
        // step's test for a positive total, and GravarTotais would store it.
        GravarFaturasESituacao(g, t, r);
        GravarTotais(g, t);
        GravarControleRepresentante(g, t);
        GravarTrocaConsignados(g);
        return r;
    });
}

} // namespace orlavo::pedidos
