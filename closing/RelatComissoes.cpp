/*
 * Computes the commissions of a chosen attendant and a chosen seller, stores them in local work
 * tables and prints them from there. Pesquisar reads the sales, their items and the person links
 * from the main database, adds them up in memory per product and per day, and writes both sides in
 * one local transaction. Then resumir reads the person's row back and turns it into the label
 * texts that Resumo returns. The printouts take their rows from the local tables and the detailed
 * one its total from those labels, so a search has to run before them.
 */
#include "closing/RelatComissoes.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "platform/Regional.h"
#include "platform/ui/TextReport.h"

#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace orlavo::closing {

QString TextoDecimal(const Currency& v)
{
    // The data layer's own plain text of a decimal.
    return db::Value(v).toString();
}

namespace {

// The period's weekday sales, whatever their status: the filter every read shares.
const char* kFiltroVendas =
    "v.DATASAIDA BETWEEN :Par0 AND :Par1 AND EXTRACT(WEEKDAY FROM v.DATASAIDA) NOT IN (0, 6)";

// One item line of a sale. The codes are trimmed when read, so that they compare equal as map
// keys.
struct Item {
    QString codGrupo, codProduto, descricao;
    Currency quantidade;
};

// Register values per unit: both commissions are multiplied by a quantity, so they are amounts and
// not percentages.
struct Produto {
    Currency pesoKG, comisAtend, comisVend;
};

// One product summed over the whole period, whatever the number of sales it appears in.
struct LinhaProduto {
    QString codGrupo, codProduto, descricao;
    Currency qtdeProd;
    std::optional<Currency> totalKG, totalComis;   // empty until the product is found in the register
};

struct LinhaDia {
    int dia = 0, mes = 0, ano = 0;
    Currency totalKG, totalComis;
};

// Running totals of one side. The vectors keep the order of first appearance and the maps give the
// position of a key in them. Positions are stored because they stay valid when a vector grows,
// which pointers would not.
struct Acumulado {
    // Set by the first sale credited to the person. While false, the person's row is written with
    // null code, name and count.
    bool temPessoa = false;
    // Counts credited sales: two sales to the same customer add 2.
    int qtdeClientes = 0;
    std::vector<LinhaProduto> produtos;
    std::map<std::pair<QString, QString>, size_t> indiceProduto;
    std::vector<LinhaDia> dias;
    std::map<std::tuple<int, int, int>, size_t> indiceDia;
};

// Values are bound by position, so their order must follow :Par0, :Par1 and so on. Table and
// column names cannot be bound, which is why callers place them in the text with arg.
void executar(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores = {})
{
    db::Query q(&c);
    q.SQL().SetText(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
    q.ExecSQL();
}

// The statement must take the dates as :Par0 and :Par1 and the person as :Par2, and return the
// sale number first. The person is a code for attendants and a name for sellers, hence the generic
// value.
std::set<int> vendasDe(db::Connection& c, const QString& sql, const db::Value& pessoa, const QDate& de,
                       const QDate& ate)
{
    db::Query q(&c);
    q.SQL().SetText(sql);
    q.Params(0).AsDate(de);
    q.Params(1).AsDate(ate);
    q.Params(2).SetValue(pessoa);
    q.Open();
    std::set<int> out;
    for (q.First(); !q.Eof(); q.Next()) out.insert(q.Fields(0).AsInteger());
    return out;
}

} // namespace

TRelatComissoes::TRelatComissoes(db::Connection& principal, db::Connection& produtos, db::Connection& local)
    : TRelatComissoes(principal, [&produtos]() -> db::Connection& { return produtos; }, local)
{
}

// The function is kept and not called here; Pesquisar calls it at the start of each search. The
// two connections are held by reference and must outlive this object.
TRelatComissoes::TRelatComissoes(db::Connection& principal, std::function<db::Connection&()> produtos,
                                 db::Connection& local)
    : principal_(principal), produtos_(std::move(produtos)), local_(local)
{
}

const char* TRelatComissoes::TabelaTotal(LadoComissao lado)
{
    return lado == LadoComissao::Atendente ? "RelatComissaoTotalAtend" : "RelatComissaoTotalVend";
}
const char* TRelatComissoes::TabelaDiaria(LadoComissao lado)
{
    return lado == LadoComissao::Atendente ? "TotalComisAtend" : "TotalComisVend";
}
const char* TRelatComissoes::TabelaPessoa(LadoComissao lado)
{
    return lado == LadoComissao::Atendente ? "RelatComissaoAtend" : "RelatComissaoVend";
}

void TRelatComissoes::esvaziar(const char* tabela)
{
    executar(local_, QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabela)));
}

void TRelatComissoes::Limpar()
{
    for (LadoComissao lado : {LadoComissao::Atendente, LadoComissao::Vendedor}) {
        esvaziar(TabelaPessoa(lado));
        esvaziar(TabelaTotal(lado));
    }
    atend_ = {};
    vend_ = {};
}

// COUNT(*) gives one row even for an empty table, so the field is read without a check. A person
// whose sales have no items, or who has no sales, leaves the table empty and the answer false.
bool TRelatComissoes::TemDiario(LadoComissao lado) const
{
    db::Query q(&local_);
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(TabelaDiaria(lado))));
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

// The emptying runs before the transaction, so a failure in the later reads or writes leaves no
// old results behind. The callback runs once per sale in the adding loop, not during the queries.
void TRelatComissoes::Pesquisar(const FiltroRelatComissoes& f, const std::function<void()>& entreVendas)
{
    // The product connection first: when it cannot be had nothing is read or emptied.
    db::Connection& produtos = produtos_();
    // Tables and labels are reset before the early returns below, so a search without a person or
    // without sales cannot show the previous result.
    for (LadoComissao lado : {LadoComissao::Atendente, LadoComissao::Vendedor}) {
        esvaziar(TabelaPessoa(lado));
        esvaziar(TabelaTotal(lado));
        esvaziar(TabelaDiaria(lado));
    }
    atend_ = {};
    vend_ = {};
    const bool comAtendente = f.codAtendente > 0;
    const bool comVendedor = f.codVendedor > 0;
    // Returning before resumir leaves negrito false, so the labels stay neutral and do not
    // announce a missed goal.
    if (!comAtendente && !comVendedor) return;

    // The sales, in the order they left, with their items.
    struct Venda { int numero = 0; QDate saida; std::vector<Item> itens; };
    std::vector<Venda> vendas;
    // Sale number to position in vendas. Items arrive ordered by sale number while the sales are
    // ordered by date, so they are matched through this index.
    std::map<int, size_t> indiceVenda;
    {
        db::Query q(&principal_);
        q.SQL().Add("SELECT v.NUMEROVENDA, v.DATASAIDA FROM Vendas v WHERE " + QString::fromLatin1(kFiltroVendas));
        q.SQL().Add("ORDER BY v.DATASAIDA, v.NUMEROVENDA");
        q.Params(0).AsDate(f.dataInicial);
        q.Params(1).AsDate(f.dataFinal);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            Venda v{q.Fields(0).AsInteger(), q.Fields(1).AsDate(), {}};
            // The size before push_back is the position the sale is about to take: 0 for the
            // first, 1 for the second.
            indiceVenda[v.numero] = vendas.size();
            vendas.push_back(v);
        }
    }
    if (vendas.empty()) return;
    {
        // One query brings the items of all sales in the period. The order by NUMEROLANC fixes the
        // order of items inside a sale, and so which product and description appear first.
        db::Query q(&principal_);
        q.SQL().Add("SELECT i.NUMEROVENDA, i.CODGRUPO, i.CODPRODUTO, i.DESCRICAO, i.QUANTIDADE");
        q.SQL().Add("FROM VendasItens i JOIN Vendas v ON v.NUMEROVENDA = i.NUMEROVENDA");
        q.SQL().Add("WHERE " + QString::fromLatin1(kFiltroVendas) + " ORDER BY i.NUMEROVENDA, i.NUMEROLANC");
        q.Params(0).AsDate(f.dataInicial);
        q.Params(1).AsDate(f.dataFinal);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            auto it = indiceVenda.find(q.Fields(0).AsInteger());
            // An item whose sale was not in the first read has no entry to join and is skipped.
            if (it == indiceVenda.end()) continue;
            vendas[it->second].itens.push_back({q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed(),
                                                q.Fields(3).AsString().trimmed(), q.Fields(4).AsCurrency()});
        }
    }
    const QString filtro = QString::fromLatin1(kFiltroVendas);
    // A set of sale numbers, so several links of one person to a sale count once. A linked person
    // is credited with the full quantities; nothing is divided among several people.
    const std::set<int> vendasAtendente =
        comAtendente ? vendasDe(principal_,
                                "SELECT DISTINCT a.NUMEROVENDA FROM VendasAtendente a JOIN Vendas v ON "
                                "v.NUMEROVENDA = a.NUMEROVENDA WHERE " + filtro + " AND a.NUMATENDENTE = :Par2",
                                f.codAtendente, f.dataInicial, f.dataFinal)
                     : std::set<int>{};
    // Sellers are linked by name, so nomeVendedor must match the VENDEDOR text. The code decides
    // whether this side runs and is stored with the results.
    const std::set<int> vendasVendedor =
        comVendedor ? vendasDe(principal_,
                               "SELECT DISTINCT d.NUMEROVENDA FROM VendasVendedor d JOIN Vendas v ON "
                               "v.NUMEROVENDA = d.NUMEROVENDA WHERE " + filtro + " AND d.VENDEDOR = :Par2",
                               f.nomeVendedor, f.dataInicial, f.dataFinal)
                    : std::set<int>{};

    // Register lookups already made. An empty optional records a product that was looked for and
    // not found, so it is not queried again for later items.
    std::map<std::pair<QString, QString>, std::optional<Produto>> cadastro;
    const auto produto = [&](const Item& item) -> const std::optional<Produto>& {
        const auto chave = std::make_pair(item.codGrupo, item.codProduto);
        auto it = cadastro.find(chave);
        if (it != cadastro.end()) return it->second;
        db::Query q(&produtos);
        q.SQL().SetText("SELECT PESOKG, COMISATEND, COMISVEND FROM CadProdutos WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1");
        q.Params(0).AsString(item.codGrupo);
        q.Params(1).AsString(item.codProduto);
        q.Open();
        std::optional<Produto> p;
        if (!q.IsEmpty()) p = Produto{q.Fields(0).AsCurrency(), q.Fields(1).AsCurrency(), q.Fields(2).AsCurrency()};
        // The returned reference stays valid while more products are added, because a map does not
        // move its elements.
        return cadastro.emplace(chave, p).first->second;
    };

    Acumulado atend, vend;
    // Credits one whole sale to one side. The flag picks the commission column; weight and
    // quantity are treated alike for both sides.
    const auto acumular = [&](Acumulado& a, const Venda& v, bool atendente) {
        a.temPessoa = true;
        ++a.qtdeClientes;
        for (const Item& item : v.itens) {
            const auto chave = std::make_pair(item.codGrupo, item.codProduto);
            auto it = a.indiceProduto.find(chave);
            if (it == a.indiceProduto.end()) {
                it = a.indiceProduto.emplace(chave, a.produtos.size()).first;
                // The description comes from the first item with these codes; later items with
                // another description join the same row.
                a.produtos.push_back({item.codGrupo, item.codProduto, item.descricao, {}, std::nullopt, std::nullopt});
            }
            LinhaProduto& linha = a.produtos[it->second];
            // The quantity grows first because weight and commission are recomputed from the
            // running total, not added. With 2 kg per unit, items of 10 and then 5 units give 20
            // kg and then 15 x 2 = 30 kg.
            linha.qtdeProd += item.quantidade;
            const auto& p = produto(item);
            if (p) {
                // A product missing from the register keeps its weight and commission as they were.
                linha.totalKG = linha.qtdeProd * p->pesoKG;
                linha.totalComis = linha.qtdeProd * (atendente ? p->comisAtend : p->comisVend);
            }
            // The month and year belong to the key, so the 5th of two months stays two rows. The
            // row is created even when the product is not in the register, and such a day can stay
            // at zero.
            const auto dia = std::make_tuple(v.saida.day(), v.saida.month(), v.saida.year());
            auto d = a.indiceDia.find(dia);
            if (d == a.indiceDia.end()) {
                d = a.indiceDia.emplace(dia, a.dias.size()).first;
                a.dias.push_back({v.saida.day(), v.saida.month(), v.saida.year(), {}, {}});
            }
            // A day gathers several products, so here each item's own share is added: 10 units of
            // 2 kg and 4 units of 5 kg make 20 + 20 = 40 kg.
            if (p) {
                a.dias[d->second].totalKG += item.quantidade * p->pesoKG;
                a.dias[d->second].totalComis += item.quantidade * (atendente ? p->comisAtend : p->comisVend);
            }
        }
    };
    for (const Venda& v : vendas) {
        if (entreVendas) entreVendas();
        // Without a valid date there is no day to credit, so the sale is left out of the products
        // and the count as well.
        if (!v.saida.isValid()) continue;
        // The two sides are independent: the same sale can be credited to the attendant and to the
        // seller.
        if (comAtendente && vendasAtendente.count(v.numero)) acumular(atend, v, true);
        if (comVendedor && vendasVendedor.count(v.numero)) acumular(vend, v, false);
    }

    const auto gravar = [&](LadoComissao lado, const Acumulado& a, int codigo, const QString& nome) {
        const QString codCampo = lado == LadoComissao::Atendente ? "CodAtendente" : "CodVendedor";
        // Insertion order matters, since the grid and the detailed printout sort by rowid and so
        // show products by first appearance. Products missing from the register get null weight
        // and commission instead of zero.
        for (const LinhaProduto& l : a.produtos)
            executar(local_,
                     QStringLiteral("INSERT INTO %1 (%2, CodGrupo, CodProduto, Descricao, QtdeProd, TotalKG, TotalComis) "
                                    "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6)")
                         .arg(QString::fromLatin1(TabelaTotal(lado)), codCampo),
                     {codigo, l.codGrupo, l.codProduto, l.descricao.left(54), l.qtdeProd,
                      l.totalKG ? db::Value(*l.totalKG) : db::Value(), l.totalComis ? db::Value(*l.totalComis) : db::Value()});
        for (const LinhaDia& d : a.dias)
            executar(local_,
                     QStringLiteral("INSERT INTO %1 (%2, Dia, Mes, Ano, TotalKG, TotalComis) "
                                    "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5)")
                         .arg(QString::fromLatin1(TabelaDiaria(lado)), codCampo),
                     {codigo, d.dia, d.mes, d.ano, d.totalKG, d.totalComis});
        // Products missing from the register still count as packages but add no weight or
        // commission: 10 units at 2 kg plus 3 unknown units give 13 packages and 20 kg.
        Currency pacotes, kg, comis;
        for (const LinhaProduto& l : a.produtos) {
            pacotes += l.qtdeProd;
            kg += l.totalKG.value_or(Currency());
            comis += l.totalComis.value_or(Currency());
        }
        // The person's row, created with only the sums when no sale of theirs was found.
        executar(local_,
                 QStringLiteral("INSERT INTO %1 (%2, Nome, QtdeClientes, QtdePacotes, TotalKG, TotalComis) "
                                "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5)")
                     .arg(QString::fromLatin1(TabelaPessoa(lado)), codCampo),
                 {a.temPessoa ? db::Value(codigo) : db::Value(), a.temPessoa ? db::Value(nome.left(54)) : db::Value(),
                  a.temPessoa ? db::Value(a.qtdeClientes) : db::Value(), pacotes, kg, comis});
    };
    // Both sides share one transaction, so a failure while writing the seller also removes the
    // attendant's new rows.
    local_.StartTransaction();
    try {
        if (comAtendente) gravar(LadoComissao::Atendente, atend, f.codAtendente, f.nomeAtendente);
        if (comVendedor) gravar(LadoComissao::Vendedor, vend, f.codVendedor, f.nomeVendedor);
        local_.Commit();
    } catch (...) {
        // The error goes on to the caller after the rollback. The labels keep their defaults
        // because resumir is not reached.
        local_.Rollback();
        throw;
    }
    // Runs after the commit because it reads the tables back. A side that was not chosen has no
    // row and gets labels without figures.
    resumir(LadoComissao::Atendente);
    resumir(LadoComissao::Vendedor);
}

void TRelatComissoes::resumir(LadoComissao lado)
{
    ResumoComissoes& r = lado == LadoComissao::Atendente ? atend_ : vend_;
    // The figures are appended to the default captions, so the captions must be restored first or
    // old numbers would remain in front of new ones.
    r = {};
    r.negrito = true;
    db::Query q(&local_);
    q.SQL().SetText(QStringLiteral("SELECT QtdeClientes, QtdePacotes, TotalKG, TotalComis FROM %1")
                        .arg(QString::fromLatin1(TabelaPessoa(lado))));
    q.Open();
    QString clientes, pacotes, comis, kg;
    Currency pesoKG;
    if (!q.IsEmpty()) {
        // A null count means no sale was found for the person and is shown as blank, while the
        // sums beside it are still shown as numbers.
        if (!q.Fields(0).IsNull()) clientes = QString::number(q.Fields(0).AsInteger());
        pacotes = TextoDecimal(q.Fields(1).AsCurrency());
        pesoKG = q.Fields(2).AsCurrency();
        kg = TextoDecimal(pesoKG);
        comis = TextoDecimal(q.Fields(3).AsCurrency());
    }
    r.qtdeClientes += clientes;
    r.qtdePacotes += pacotes;
    r.totalComissoes += comis;
    // The goal is inclusive: 640 reaches it, 639,9 does not. An empty kg text means there was no
    // row, which counts as not reached.
    r.metaAtingida = !kg.isEmpty() && pesoKG >= kMetaPeriodoKG;
    r.totalKG = (r.metaAtingida ? QStringLiteral("Meta atingida - Total KG: ") : QStringLiteral("Meta não atingida - Total KG: ")) + kg;
}

// The page of 70 lines and 83 columns has to agree with the fixed positions and page breaks in the
// print methods. It is set before the report is opened.
void TRelatComissoes::perfil(ui::TextReport& rd) const
{
    rd.TamanhoQteLinhas = 70;
    rd.TamanhoQteColunas = 83;
    rd.FonteTamanhoPadrao = ui::TamanhoFonte::S10cpp;
    rd.OpcoesPreview.Preview = true;
    rd.OpcoesPreview.PaginaZebrada = false;
    rd.OpcoesPreview.Remalina = false;
    rd.OpcoesPreview.BotaoImprimir = ui::EstadoBotao::Ativo;
    rd.Impressora = ui::ModeloImpressora::Grafico;
    rd.Titulo = QStringLiteral("Relatório de Comissões");
}

// Period and name come from the filter passed to the print call; the local tables are not
// consulted for them.
QString TRelatComissoes::linha1(LadoComissao lado, const FiltroRelatComissoes& f) const
{
    return QStringLiteral("Período de: %1 até: %2 | %3: %4")
        .arg(regional::formatDate(f.dataInicial), regional::formatDate(f.dataFinal),
             lado == LadoComissao::Atendente ? QStringLiteral("Atendente") : QStringLiteral("Vendedor"),
             lado == LadoComissao::Atendente ? f.nomeAtendente : f.nomeVendedor);
}

namespace {
constexpr int kPrimeiraLinhaDetalhe = 5;
// Must agree with TamanhoQteLinhas in perfil.
constexpr int kUltimaLinhaPagina = 70;
// The separators at 4 and 15 are repeated by hand in the rows of ImprimirDiario, so both places
// must change together.
const std::vector<std::pair<int, const char*>> kColunasDiario = {
    {1, "Dia"}, {4, "|"}, {5, " Total KG "}, {15, "|"}, {16, "Total Comis"}};
// The separators at 51, 61 and 71 must match those in the rows of ImprimirDetalhado.
const std::vector<std::pair<int, const char*>> kColunasDetalhado = {
    {20, "Descricao"}, {51, "|"}, {52, "Qtde Prod"}, {61, "|"}, {62, " Total KG "}, {71, "|"}, {72, "Total Comis"}};
} // namespace

void TRelatComissoes::cabecalho(LadoComissao lado, const FiltroRelatComissoes& f, ui::TextReport& rd,
                                const ColunasTitulo& colunas) const
{
    rd.Imp(1, 1, linha1(lado, f));
    rd.LinhaH(2, 1, 82);
    for (const auto& [coluna, texto] : colunas) rd.Imp(3, coluna, texto);
    rd.LinhaH(4, 1, 82);
}

void TRelatComissoes::abrir(LadoComissao lado, const FiltroRelatComissoes& f, ui::TextReport& rd,
                            const ColunasTitulo& colunas) const
{
    perfil(rd);
    rd.Abrir();
    cabecalho(lado, f, rd, colunas);
}

int TRelatComissoes::linhaDoTotal(LadoComissao lado, const FiltroRelatComissoes& f, ui::TextReport& rd,
                                  const ColunasTitulo& colunas, int linha) const
{
    if (linha <= kUltimaLinhaPagina) return linha;
    rd.Novapagina();
    cabecalho(lado, f, rd, colunas);
    return kPrimeiraLinhaDetalhe;
}

void TRelatComissoes::ImprimirDiario(LadoComissao lado, const FiltroRelatComissoes& f, ui::TextReport& rd)
{
    abrir(lado, f, rd, kColunasDiario);
    db::Query q(&local_);
    q.SQL().SetText(QStringLiteral("SELECT Dia, TotalKG, TotalComis FROM %1 ORDER BY Dia, Mes, Ano")
                        .arg(QString::fromLatin1(TabelaDiaria(lado))));
    q.Open();
    int linha = kPrimeiraLinhaDetalhe;
    Currency soma;
    for (q.First(); !q.Eof(); q.Next()) {
        if (linha > 69) {
            rd.Novapagina();
            linha = 1;
        }
        const Currency kg = q.Fields(1).AsCurrency();
        rd.Imp(linha, 1, QString::number(q.Fields(0).AsInteger()));
        rd.Imp(linha, 4, "|");
        rd.ImpD(linha, 14, TextoDecimal(kg));
        rd.Imp(linha, 15, "|");
        // A day under 540 kg shows its weight but no commission, and adds nothing to the sum. With
        // days of 540 and 539,9 kg, the first alone counts, so this sum can be lower than the
        // person's total commission.
        if (kg >= kMetaDiariaKG) {
            const Currency comis = q.Fields(2).AsCurrency();
            rd.ImpD(linha, 26, TextoDecimal(comis));
            soma += comis;
        }
        rd.LinhaH(linha + 1, 1, 82);
        linha += 2;
    }
    // The sum stays on the page; past its end it goes under a new heading.
    linha = linhaDoTotal(lado, f, rd, kColunasDiario, linha);
    rd.ImpD(linha, 26, QString::fromStdString(soma.format(2, false)));
    rd.Fechar();
}

// Lists the products of the whole period without the daily weight limit, so its total can exceed
// that of the daily printout.
void TRelatComissoes::ImprimirDetalhado(LadoComissao lado, const FiltroRelatComissoes& f, ui::TextReport& rd)
{
    abrir(lado, f, rd, kColunasDetalhado);
    db::Query q(&local_);
    q.SQL().SetText(QStringLiteral("SELECT Descricao, QtdeProd, TotalKG, TotalComis FROM %1 ORDER BY rowid")
                        .arg(QString::fromLatin1(TabelaTotal(lado))));
    q.Open();
    int linha = kPrimeiraLinhaDetalhe;
    for (q.First(); !q.Eof(); q.Next()) {
        if (linha > 69) {
            rd.Novapagina();
            linha = 1;
        }
        // The description fills the columns before the first separator.
        rd.Imp(linha, 1, q.Fields(0).AsString().trimmed().left(50));
        rd.Imp(linha, 51, "|");
        // Figures are placed at the column just before a separator or the end of the rule: 60, 70
        // and 82.
        rd.ImpD(linha, 60, TextoDecimal(q.Fields(1).AsCurrency()));
        rd.Imp(linha, 61, "|");
        rd.ImpD(linha, 70, TextoDecimal(q.Fields(2).AsCurrency()));
        rd.Imp(linha, 71, "|");
        rd.ImpD(linha, 82, TextoDecimal(q.Fields(3).AsCurrency()));
        rd.LinhaH(linha + 1, 1, 82);
        linha += 2;
    }
    linha = linhaDoTotal(lado, f, rd, kColunasDetalhado, linha);
    // The total is the label text from the last search, caption included, and is not added up
    // again here.
    rd.ImpD(linha, 83, Resumo(lado).totalComissoes);
    rd.Fechar();
}

} // namespace orlavo::closing
