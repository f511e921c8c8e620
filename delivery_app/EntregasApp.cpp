/*
 * Collects a seller's orders of one day from the main database, reduces them to one per customer
 * and writes them to local work tables, over which a scrollable list is opened. Localizar drives
 * this in passes: it gathers orders in memory, adds contacts and item sums, then inserts the
 * finished lines and opens the list. From then on the cursor is in control: scrolling the list
 * reloads its detail queries, and scrolling the summary rows reloads the locations. Those scroll
 * handlers sit on datasets shared through MD and MD_SQLite, so the object must be alive while they
 * are attached. Two free functions total payment texts by form.
 */
#include "delivery_app/EntregasApp.h"

#include "db/Query.h"
#include "delivery_app/ConsultasApp.h"
#include "shell/Comum.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"

#include <QSet>
#include <vector>

namespace orlavo::entregas {

using shell::MD;
using shell::MD_SQLite;

namespace {

// The form words the printout counts, with their prefix in a FORMAPAGTO piece.
struct Forma {
    // Compared with text whose points were already removed, so a prefix containing a '.' would
    // never match.
    const char* prefixo;
    // Pointer to member, so that one loop can add to whichever total belongs to the prefix that
    // matched.
    Currency TotaisPagamento::*total;
};
const Forma kFormas[] = {
    {"Dinheiro: R$ ", &TotaisPagamento::dinheiro},
    {"Cheque: R$ ", &TotaisPagamento::cheque},
    {"Boleto: R$ ", &TotaisPagamento::boleto},
    {"Pix: R$ ", &TotaisPagamento::pix},
};

// One customer's order as it is carried from pass to pass of Localizar; quantidade and valor start
// at zero and grow while the items are copied.
struct Lancamento {
    int numeroCli = 0;
    int numeroVenda = 0;
    QDate emissao;
    QString baixou;
    QString contato;
    QString observacoes1;
    Currency quantidade, valor;
};

db::Connection& principal() { return *MD->ZConnection1; }
db::Connection& local() { return *MD_SQLite->FDConnection1; }

// The blob columns of the local table hold text.
QString textoLocal(const db::Field& f)
{
    // Reads back as UTF-8 what Localizar stores with toUtf8() in Consignado; other columns use
    // their own text form.
    return f.IsBlob() ? QString::fromUtf8(f.AsBytes()) : f.AsString();
}

} // namespace

// For example, "Cheque: R$ 2.500,75" becomes "Cheque: R$ 2500,75", matches the second prefix, and
// "2500,75" is parsed and added to totais.cheque. Totals are added to, not reset, so the caller
// starts them at zero.
void SomarPecaPagamento(const QString& peca, TotaisPagamento& totais)
{
    // Works on a copy because remove() changes the string it is called on.
    const QString semPontos = QString(peca).remove(QLatin1Char('.'));
    for (const Forma& f : kFormas) {
        const QString prefixo = QString::fromUtf8(f.prefixo);
        // The match is case-sensitive and must begin at the first character, so a piece with
        // leading blanks adds nothing.
        if (!semPontos.startsWith(prefixo)) continue;
        const QString numero = semPontos.mid(prefixo.size()).trimmed();
        // Only a decimal comma: with the points gone, a '.' cannot appear.
        totais.*(f.total) += Currency::parseOr0(numero.toStdString());
        return;
    }
}

// Trimming first lets the piece start directly with its form word, as SomarPecaPagamento needs.
// From "Pix: R$ 10,00|Cheque: R$ 5,00" the Pix piece is returned and the cheque is left out.
QString PrimeiraPecaPagamento(const QString& formaPagto)
{
    return shell::ExtrairCampo(1, QStringLiteral("|"), formaPagto.trimmed());
}

// Creates one query on the local database and one on the main one, then attaches the handlers.
// Both data modules must exist before this runs. The scroll handlers capture this, which is why
// the destructor has to detach them; the text handler is a free function and holds no object.
TListaProdEntreguesApp::TListaProdEntreguesApp()
    : itens_(std::make_unique<db::Query>(MD_SQLite->FDConnection1.get())),
      localizacao_(std::make_unique<db::Query>(MD->ZConnection1.get()))
{
    itens_->Name = QStringLiteral("QyListaItens");
    localizacao_->Name = QStringLiteral("QyLocalizacao");
    MD_SQLite->QyListaProdEntregaApp->FieldSetup(QStringLiteral("Consignado")).OnGetText = textoLocal;
    MD_SQLite->QyListaProdEntregaApp->AfterScroll = [this](db::Dataset&) { CarregarDetalhes(); };
    MD->QyResumoPD->AfterScroll = [this](db::Dataset&) { carregarLocalizacao(); };
}

TListaProdEntreguesApp::~TListaProdEntreguesApp()
{
    // Either data module may already be gone at shutdown, so each pointer is tested before its
    // handler is removed.
    if (MD_SQLite) MD_SQLite->QyListaProdEntregaApp->AfterScroll = nullptr;
    if (MD) MD->QyResumoPD->AfterScroll = nullptr;
}

db::Query& TListaProdEntreguesApp::Lista() { return *MD_SQLite->QyListaProdEntregaApp; }
db::Query& TListaProdEntreguesApp::Itens() { return *itens_; }
db::Query& TListaProdEntreguesApp::Localizacao() { return *localizacao_; }
db::Query& TListaProdEntreguesApp::RecebimentosAvulsos() { return *MD->QyRecebimentoAvulso; }

bool TListaProdEntreguesApp::ListaAberta() const { return MD_SQLite->QyListaProdEntregaApp->Active(); }

// The open test comes first, so IsEmpty() is not asked of a closed dataset; a closed list counts
// as empty.
bool TListaProdEntreguesApp::ListaVazia() const
{
    return !ListaAberta() || MD_SQLite->QyListaProdEntregaApp->IsEmpty();
}

int TListaProdEntreguesApp::NumeroVendaAtual() const
{
    return ListaVazia() ? 0 : MD_SQLite->QyListaProdEntregaApp->FieldByName(QStringLiteral("NumeroVenda")).AsInteger();
}

int TListaProdEntreguesApp::NumeroCliAtual() const
{
    return ListaVazia() ? 0 : MD_SQLite->QyListaProdEntregaApp->FieldByName(QStringLiteral("NumeroCli")).AsInteger();
}

// Leaves the list itself and the loose receipts alone, so it can also serve a list that is open
// but has no rows.
void TListaProdEntreguesApp::fecharDetalhes()
{
    itens_->Close();
    localizacao_->Close();
    MD->QyResumoPD->Close();
    MD->QyListaObs->Close();
}

// Datasets are closed before the rows beneath them are deleted. The set of written-off values is
// dropped as well, because its keys belong to the lines being removed. The filter and the quantity
// total keep their last values.
void TListaProdEntreguesApp::Limpar()
{
    valoresBaixados_.clear();
    fecharDetalhes();
    MD->QyRecebimentoAvulso->Close();
    Lista().Close();
    for (const char* t : {"ListaProdEntregaApp", "ListaLancamentos", "ListaItens"})
        Executar(local(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
}

// Every pass depends on the one before: the contact pass updates rows the first pass inserted, and
// the final insert needs the item sums. The list is opened last, so an exception on the way leaves
// it closed.
void TListaProdEntreguesApp::Localizar(const FiltroEntregas& filtro, const std::function<void()>& porLinha)
{
    // Calling an empty std::function throws, so the callback is wrapped and may be omitted.
    const auto passo = [&] {
        if (porLinha) porLinha();
    };
    Limpar();
    filtro_ = filtro;

    // The day's orders of the seller, one per customer (the first one read).
    std::vector<Lancamento> lancs;
    {
        db::Query q(&principal());
        q.SQL().SetText(QStringLiteral(
            "SELECT v.NUMEROVENDA, v.NUMEROCLI, v.DATAEMISSAO, v.DATASAIDA, v.SITUACAO, v.BAIXOUPAGTOAPP "
            "FROM Vendas v WHERE v.DATASAIDA = :Par0 AND EXISTS (SELECT 1 FROM VendasVendedor vv "
            "WHERE vv.NUMEROVENDA = v.NUMEROVENDA AND vv.VENDEDOR = :Par1) ORDER BY v.NUMEROVENDA"));
        q.Params(0).AsDate(filtro.data);
        q.Params(1).AsString(filtro.nomeVendedor);
        q.Open();
        QSet<int> clientes;
        for (q.First(); !q.Eof(); q.Next()) {
            // Counted before the duplicate test, so skipped orders advance the progress too.
            passo();
            const int cli = q.Fields(1).AsInteger();
            // With orders 101 and 102 of customer 7 and 103 of customer 9, only 101 and 103 go on;
            // the items of 102 enter neither the list nor the totals.
            if (clientes.contains(cli)) continue;
            clientes.insert(cli);
            Lancamento l;
            l.numeroVenda = q.Fields(0).AsInteger();
            l.numeroCli = cli;
            l.emissao = q.Fields(2).AsDate();
            l.baixou = q.Fields(5).AsString().trimmed();
            Executar(local(),
                     QStringLiteral("INSERT INTO ListaLancamentos (NumeroCli, NumeroVenda, DataEmissao, DataSaida, "
                                    "Situacao, BaixouPagtoApp, Vendedor) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, "
                                    ":Par5, :Par6)"),
                     {cli, l.numeroVenda, q.Fields(2).AsValue(), q.Fields(3).AsValue(), q.Fields(4).AsString(),
                      l.baixou, filtro.nomeVendedor});
            lancs.push_back(l);
        }
    }

    // The contact and delivery notes of the customer's firm details.
    for (Lancamento& l : lancs) {
        passo();
        db::Query q(&principal());
        q.SQL().SetText(QStringLiteral("SELECT CONTATO, OBSERVACOES FROM CadClientesDetTovaldine WHERE CODCLIENTE = :Par0"));
        q.Params(0).AsInteger(l.numeroCli);
        q.Open();
        // A customer without a detail row keeps empty texts and still gets a line. If there are
        // several rows, the first one is used.
        if (q.IsEmpty()) continue;
        const QString contato = q.Fields(0).AsString().trimmed();
        const QString obs = q.Fields(1).AsString().trimmed();
        if (contato.isEmpty() && obs.isEmpty()) continue;
        l.contato = contato;
        l.observacoes1 = obs;
        Executar(local(), QStringLiteral("UPDATE ListaLancamentos SET Contato = :Par0, Observacoes1 = :Par1 "
                                         "WHERE NumeroVenda = :Par2"),
                 {contato, obs, l.numeroVenda});
    }

    // The orders' items, without the products that do not count in deliveries.
    for (Lancamento& l : lancs) {
        // An order without a valid issue date gets no items, yet it stays in the list with
        // quantity and value zero.
        if (!l.emissao.isValid()) continue;
        db::Query q(&principal());
        q.SQL().SetText(QStringLiteral(
            "SELECT i.NUMEROVENDA, i.NUMEROLANC, i.EMISSAO, i.CODGRUPO, i.CODPRODUTO, i.QUANTIDADE, i.VALORUNITITEM, "
            "i.VALORTOTALITEM FROM VendasItens i WHERE i.NUMEROVENDA = :Par0 AND NOT EXISTS (SELECT 1 FROM "
            "CadProdutosSomaEnt s WHERE s.CODGRUPO = i.CODGRUPO AND s.CODPRODUTO = i.CODPRODUTO) "
            "ORDER BY i.NUMEROLANC"));
        q.Params(0).AsInteger(l.numeroVenda);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            passo();
            // The value comes from the stored item total, not from quantity times unit price, so
            // rounding or discounts held in that total are kept.
            l.quantidade += q.Fields(5).AsCurrency();
            l.valor += q.Fields(7).AsCurrency();
            Executar(local(),
                     QStringLiteral("INSERT INTO ListaItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, "
                                    "Quantidade, ValorUnitItem, ValorTotalItem) VALUES (:Par0, :Par1, :Par2, :Par3, "
                                    ":Par4, :Par5, :Par6, :Par7)"),
                     {q.Fields(0).AsValue(), q.Fields(1).AsValue(), q.Fields(2).AsValue(),
                      q.Fields(3).AsString().trimmed(), q.Fields(4).AsString().trimmed(), q.Fields(5).AsCurrency(),
                      q.Fields(6).AsCurrency(), q.Fields(7).AsCurrency()});
        }
    }

    // Limpar does not empty this table, so it is done here.
    Executar(local(), QStringLiteral("DELETE FROM ListaProdVendedores"));
    // Reset before the loop; otherwise a second search would add to the first one's sum.
    qtdeTotal_ = Currency();

    for (const Lancamento& l : lancs) {
        passo();
        const QString nome = NomeLista(principal(), l.numeroCli);
        const QString consignado = ConsignadoCliente(principal(), l.numeroCli);
        qtdeTotal_ += l.quantidade;
        const std::optional<Currency> atrasado =
            ValorAtrasado(principal(), l.numeroCli, filtro.data, passo);
        const RegistroEntrega reg = RegistroDaEntrega(principal(), l.numeroVenda);
        // NULL and zero are kept apart: without an overdue result ValorAtrasado is NULL, and
        // without a delivery record the columns taken from it are NULL. When a record exists,
        // ValorProxSem starts at zero.
        Executar(local(),
                 QStringLiteral("INSERT INTO ListaProdEntregaApp (NumeroCli, NumeroVenda, Nome, Contato, Observacoes1, "
                                "Consignado, Quantidade, ValorProduto, ValorAtrasado, ValorRecebido, ValorProxSem, "
                                "QuitaDebitoAnt, DetDebitoAnt, BaixouPagtoApp, IDResumo) VALUES (:Par0, :Par1, :Par2, "
                                ":Par3, :Par4, :Par5, :Par6, :Par7, :Par8, :Par9, :Par10, :Par11, :Par12, :Par13, "
                                ":Par14)"),
                 {l.numeroCli, l.numeroVenda, nome, l.contato, l.observacoes1,
                  consignado.isEmpty() ? db::Value() : db::Value(consignado.toUtf8()), l.quantidade, l.valor,
                  atrasado ? db::Value(*atrasado) : db::Value(), reg.existe ? db::Value(reg.valorPago) : db::Value(),
                  reg.existe ? db::Value(Currency()) : db::Value(), reg.existe ? db::Value(reg.quitaDebitoAnt) : db::Value(),
                  reg.existe ? db::Value(reg.detDebitoAnt) : db::Value(), l.baixou,
                  reg.existe ? db::Value(reg.idResumo) : db::Value()});
    }

    // The seller's loose receipts of the day, by the seller's code.
    db::Query& avulsos = *MD->QyRecebimentoAvulso;
    avulsos.Close();
    avulsos.SQL().SetText(QStringLiteral("SELECT * FROM RecebimentoAvulso WHERE DATARECEBIMENTO = :Par0 "
                                         "AND IDVENDEDOR = :Par1 ORDER BY IDPK+0"));
    avulsos.Params(0).AsDate(filtro.data);
    avulsos.Params(1).AsInteger(filtro.codVendedor);
    avulsos.Open();

    abrirLista();
}

// Also called for a search that found nothing: the direct call to CarregarDetalhes then closes the
// details instead of leaving older ones open.
void TListaProdEntreguesApp::abrirLista()
{
    db::Query& lista = Lista();
    lista.Close();
    // The grid's columns first, in the order it shows them.
    lista.SQL().SetText(QStringLiteral(
        "SELECT NumeroCli, Nome, Observacoes1, Consignado, Quantidade, ValorProduto, ValorAtrasado, ValorRecebido, "
        "ValorProxSem, NumeroVenda, Contato, Observacoes, QuitaDebitoAnt, DetDebitoAnt, BaixarPedido, BaixouPagtoApp, "
        "IDResumo FROM ListaProdEntregaApp ORDER BY NumeroVenda"));
    lista.Open();
    lista.Last();
    lista.First();
    CarregarDetalhes();
}

// Reads the order number once and binds it to all three queries, so items, notes and summary rows
// belong to the same order. Each query is closed before its SQL is replaced, which makes repeated
// calls harmless.
void TListaProdEntreguesApp::CarregarDetalhes()
{
    if (ListaVazia()) {
        fecharDetalhes();
        return;
    }
    const int venda = NumeroVendaAtual();
    itens_->Close();
    itens_->SQL().SetText(QStringLiteral("SELECT * FROM ListaItens WHERE NumeroVenda = :Par0 ORDER BY NumeroLanc"));
    itens_->Params(0).AsInteger(venda);
    itens_->Open();

    db::Query& obs = *MD->QyListaObs;
    obs.Close();
    obs.SQL().SetText(QStringLiteral("SELECT * FROM listaobs WHERE NUMEROVENDA = :Par0 ORDER BY IDPK+0"));
    obs.Params(0).AsInteger(venda);
    obs.Open();

    db::Query& pd = *MD->QyResumoPD;
    pd.Close();
    pd.SQL().SetText(QStringLiteral("SELECT * FROM resumopd WHERE NUMEROVENDA = :Par0 ORDER BY IDPK+0"));
    pd.Params(0).AsInteger(venda);
    pd.Open();
    // Comes after the summary rows are open, since the location query takes its key from their
    // current row.
    carregarLocalizacao();
}

void TListaProdEntreguesApp::carregarLocalizacao()
{
    db::Query& pd = *MD->QyResumoPD;
    localizacao_->Close();
    // With the summary rows closed there is no key, so the locations stay closed.
    if (!pd.Active()) return;
    localizacao_->SQL().SetText(QStringLiteral("SELECT * FROM localizacao WHERE NUMEROVENDA = :Par0 ORDER BY IDPK+0"));
    // A comparison with NULL matches no row, so without a summary row the query opens empty
    // instead of keeping the previous key.
    if (pd.IsEmpty())
        localizacao_->Params(0).Clear();
    else
        localizacao_->Params(0).AsInteger(pd.FieldByName(QStringLiteral("NUMEROVENDA")).AsInteger());
    localizacao_->Open();
}

// Changes the local copy only; the main database is not written here. Order and customer together
// identify the line.
void TListaProdEntreguesApp::MarcarBaixado()
{
    if (ListaVazia()) return;
    Executar(local(), QStringLiteral("UPDATE ListaProdEntregaApp SET BaixouPagtoApp = 'S' WHERE NumeroVenda = :Par0 "
                                     "AND NumeroCli = :Par1"),
             {NumeroVendaAtual(), NumeroCliAtual()});
    // Re-read keeping the line; the details stay those of the same delivery.
    Lista().Refresh();
}

// Kept in memory, not in a table. Marking the same line twice changes nothing, because a set holds
// each pair once.
void TListaProdEntreguesApp::MarcarValorBaixado()
{
    if (!ListaVazia()) valoresBaixados_.insert({NumeroVendaAtual(), NumeroCliAtual()});
}

bool TListaProdEntreguesApp::ValorJaBaixado() const
{
    return !ListaVazia() && valoresBaixados_.count({NumeroVendaAtual(), NumeroCliAtual()}) > 0;
}

// Goes further than Limpar: it also clears the shared work queries' SQL, closes the receipt, photo
// and seller datasets, and empties two more local tables.
void TListaProdEntreguesApp::Fechar()
{
    for (db::Query* q : {MD->Query1.get(), MD->Query2.get(), MD->Query3.get(), MD->Query4.get(), MD->Query5.get(),
                         MD->Query6.get(), MD->Query7.get()}) {
        q->Close();
        q->SQL().Clear();
    }
    fecharDetalhes();
    MD->QyRecebimentoAvulso->Close();
    MD->QyComprovantePDAssin->Close();
    MD->QyFotoProdDefeito->Close();
    Lista().Close();
    for (const char* t : {"ListaProdEntregaApp", "ListaLancamentos", "ListaItens", "RelatCliTovaldine",
                          "ListaProdVendedores"})
        Executar(local(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    MD->QyCadVendedores->Close();
}

} // namespace orlavo::entregas
