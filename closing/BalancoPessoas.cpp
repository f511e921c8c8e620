/*
 * Adds up the quantities and values sold per product over the orders linked to one person in a
 * period, and prints the result as a text report. TBalancoPessoas holds the common flow, while a
 * strategy object supplies the SQL, the texts and the column layout for sellers or attendants.
 * Localizar reads the orders from the main connection and replaces the contents of ListaItens on
 * the local one; Itens and Imprimir read only that table. Localizar therefore has to run before
 * printing, with the same filter, since Imprimir uses its filter just for the headings.
 */
#include "closing/BalancoPessoas.h"

#include "closing/ProdutosForaDaSoma.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "platform/Paths.h"
#include "platform/Regional.h"
#include "platform/SafeFileName.h"
#include "platform/ui/TextReport.h"
#include "shell/Comum.h"

#include <QFileInfo>
#include <QHash>

namespace orlavo::closing {

namespace {

constexpr int kLinhas = 70;
constexpr int kColunas = 84;
constexpr int kPrimeiraLinha = 7;
constexpr int kLimite = 69;   // a row after this line starts a new page

QString plano(const Currency& v) { return db::Value(v).toString(); }
QString valor(const Currency& v) { return regional::formatNumber(v, 2); }

// The seller's side: orders are reached through the customers assigned to the seller, the payment
// form plays no part, and the report ends without totals.
class Vendedores final : public EstrategiaBalanco {
public:
    QString Titulo() const override { return QStringLiteral("Balanço de Vendedores"); }
    QString RotuloPessoa() const override { return QStringLiteral("Vendedor: "); }
    QString MsgSemPessoa() const override { return QStringLiteral("É necessário selecionar o vendedor!"); }
    bool ExigeFormaPagto() const override { return false; }
    QString PrefixoArquivo() const override { return QStringLiteral("BalancoVendedor_"); }
    QString SqlPessoas() const override
    {
        // IS DISTINCT FROM also keeps people whose INATIVO is null, which a plain <> would drop.
        // Pessoas reads the columns by position: code first, then name.
        return QStringLiteral("SELECT CODVENDEDOR, VENDEDOR FROM CadVendedoresTovaldine "
                              "WHERE INATIVO IS DISTINCT FROM 'S' ORDER BY VENDEDOR");
    }
    void AbrirItens(db::Query& q, const FiltroBalanco& f) const override
    {
        // The orders of the customers assigned to the seller now, whoever took
        // them and whatever their status.
        q.SQL().SetText(QStringLiteral(
            "SELECT I.CODGRUPO, I.CODPRODUTO, I.QUANTIDADE, I.VALORTOTALITEM FROM CadClientesDetTovaldine D "
            "JOIN Vendas V ON V.NUMEROCLI = D.CODCLIENTE JOIN VendasItens I ON I.NUMEROVENDA = V.NUMEROVENDA "
            "WHERE TRIM(D.VENDEDOR) = :Par0 AND V.DATASAIDA BETWEEN :Par1 AND :Par2 "
            "ORDER BY D.CODCLIENTE, V.DATASAIDA, V.NUMEROVENDA, I.NUMEROLANC, I.IDPK"));
        // The seller is matched by name, not by code, with blanks trimmed on both sides.
        q.Params(0).AsString(f.pessoa.nome.trimmed());
        q.Params(1).AsDate(f.dataInicial);
        q.Params(2).AsDate(f.dataFinal);
        q.Open();
    }
    QString CabecalhoColunas() const override
    {
        // Printed from column 1, the bars of this text fall on columns 26 and 54, where
        // ImprimirItem puts its own; change them together.
        return QStringLiteral("     CÓDIGO DO GRUPO     |     CÓDIGO DO PRODUTO     |  QUANTIDADE");
    }
    void ImprimirItem(ui::TextReport& rd, int linha, const ItemBalanco& i) const override
    {
        rd.Imp(linha, 1, i.codGrupo);
        rd.Imp(linha, 26, QStringLiteral("|"));
        rd.Imp(linha, 27, i.codProduto);
        rd.Imp(linha, 54, QStringLiteral("|"));
        rd.ImpD(linha, 67, plano(i.quantidade));
    }
    // Zero makes Imprimir skip the totals block, so the empty ImprimirTotais is not called from
    // there.
    int LinhasTotais() const override { return 0; }
    void ImprimirTotais(ui::TextReport&, int, const ItemBalanco&) const override {}
};

// The attendant's side: orders are reached by the attendant's code through VendasAtendente, a
// payment form is required, and the report closes with totals of quantity and value.
class Atendentes final : public EstrategiaBalanco {
public:
    QString Titulo() const override { return QStringLiteral("Balanço de Atendentes"); }
    QString RotuloPessoa() const override { return QStringLiteral("Atendente: "); }
    QString MsgSemPessoa() const override { return QStringLiteral("É necessário selecionar um(a) atendente!"); }
    bool ExigeFormaPagto() const override { return true; }
    QString PrefixoArquivo() const override { return QStringLiteral("BalancoAtendentes_"); }
    QString SqlPessoas() const override
    {
        return QStringLiteral("SELECT NUMATENDENTE, ATENDENTE FROM CadAtendentes "
                              "WHERE INATIVO IS DISTINCT FROM 'S' ORDER BY ATENDENTE");
    }
    void AbrirItens(db::Query& q, const FiltroBalanco& f) const override
    {
        // "TODOS" takes every order of the attendant; another form only the
        // orders of the customers who pay that way.
        const bool porForma = f.formaPagto.trimmed().toUpper() != kFormaPagtoTodos;
        // Localizar reads these four columns by position, so their order must match the seller's
        // query.
        QString sql = QStringLiteral(
            "SELECT I.CODGRUPO, I.CODPRODUTO, I.QUANTIDADE, I.VALORTOTALITEM FROM Vendas V "
            "JOIN VendasAtendente A ON A.NUMEROVENDA = V.NUMEROVENDA "
            "JOIN VendasItens I ON I.NUMEROVENDA = V.NUMEROVENDA ");
        // The customer table is joined only when its payment form is needed; an inner join would
        // otherwise drop orders whose customer has no row there.
        if (porForma) sql += QStringLiteral("JOIN CadClientesDetTovaldine D ON D.CODCLIENTE = V.NUMEROCLI ");
        sql += QStringLiteral("WHERE A.NUMATENDENTE = :Par0 AND V.DATASAIDA BETWEEN :Par1 AND :Par2 "
                              "AND V.NUMEROVENDA > 0 ");
        if (porForma) sql += QStringLiteral("AND UPPER(TRIM(D.FORMAPAGTO)) = :Par3 ");
        sql += QStringLiteral("ORDER BY V.DATASAIDA, V.NUMEROVENDA, I.NUMEROLANC, I.IDPK");
        q.SQL().SetText(sql);
        q.Params(0).AsInteger(f.pessoa.codigo);
        q.Params(1).AsDate(f.dataInicial);
        q.Params(2).AsDate(f.dataFinal);
        // :Par3 exists in the text only under this same condition. Trimming and upper-casing on
        // both sides lets a stored "pix " match "PIX".
        if (porForma) q.Params(3).AsString(f.formaPagto.trimmed().toUpper());
        q.Open();
    }
    QString CabecalhoColunas() const override
    {
        return QStringLiteral("     CÓDIGO DO GRUPO     |    CÓDIGO DO PRODUTO    |QUANTIDADE|       TOTAL");
    }
    void ImprimirItem(ui::TextReport& rd, int linha, const ItemBalanco& i) const override
    {
        rd.Imp(linha, 1, i.codGrupo);
        rd.Imp(linha, 27, QStringLiteral("|"));
        rd.Imp(linha, 28, i.codProduto);
        rd.Imp(linha, 54, QStringLiteral("|"));
        rd.ImpD(linha, 68, valor(i.quantidade));
        rd.Imp(linha, 68, QStringLiteral("|"));
        rd.ImpD(linha, 81, valor(i.valorTotal));
    }
    // One line for the rule and one for the sums; Imprimir reserves this many, so it must agree
    // with what ImprimirTotais draws.
    int LinhasTotais() const override { return 2; }
    void ImprimirTotais(ui::TextReport& rd, int linha, const ItemBalanco& total) const override
    {
        rd.LinhaH(linha, 1, kColunas);
        rd.ImpD(linha + 1, 68, valor(total.quantidade));
        rd.Imp(linha + 1, 68, QStringLiteral("|"));
        rd.ImpD(linha + 1, 81, valor(total.valorTotal));
    }
};

} // namespace

// The object is built on the first call and lives until the program ends, so the reference stays
// valid; it holds no data and can be shared.
const EstrategiaBalanco& BalancoVendedores()
{
    static const Vendedores v;
    return v;
}

const EstrategiaBalanco& BalancoAtendentes()
{
    static const Atendentes a;
    return a;
}

const QStringList& FormasPagtoBalanco()
{
    static const QStringList l = {"DINHEIRO", "CHEQUE", "PIX", "BOLETO", "TODOS"};
    return l;
}

TBalancoPessoas::TBalancoPessoas(const EstrategiaBalanco& lado, db::Connection& principal, db::Connection& local)
    : lado_(lado), principal_(principal), local_(local)
{
}

std::vector<PessoaBalanco> TBalancoPessoas::Pessoas() const
{
    std::vector<PessoaBalanco> r;
    db::Query q(&principal_);
    q.SQL().SetText(lado_.SqlPessoas());
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) r.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed()});
    return r;
}

// Returns the message to show, or an empty string when the filter is complete. The person is
// checked before the payment form, so only the first gap is reported.
QString TBalancoPessoas::Validar(const FiltroBalanco& f) const
{
    if (f.pessoa.nome.trimmed().isEmpty()) return lado_.MsgSemPessoa();
    if (lado_.ExigeFormaPagto() && f.formaPagto.trimmed().isEmpty())
        return QStringLiteral("É necessário selecionar a forma de pagamento!");
    return {};
}

// Empties the whole table, whichever person or side filled it.
void TBalancoPessoas::Limpar()
{
    db::Query q(&local_);
    q.SQL().SetText(QStringLiteral("DELETE FROM ListaItens"));
    q.ExecSQL();
}

// Merges order lines into one item per group and product. Two lines of the same product with
// quantities 2 and 3 and values 10 and 15 become one item with 5 and 25. All reading is finished
// before the local table is touched, so a failing query leaves the previous list in place; a
// period without orders leaves the table empty.
void TBalancoPessoas::Localizar(const FiltroBalanco& f, const std::function<void()>& entreLinhas)
{
    // Products kept out of quantity sums are never listed.
    const ProdutosForaDaSoma fora(principal_);

    std::vector<ItemBalanco> itens;
    // Maps a product key to its position in itens. Positions stay valid when the vector grows,
    // which pointers to its elements would not.
    QHash<QString, size_t> indice;
    db::Query q(&principal_);
    lado_.AbrirItens(q, f);
    for (q.First(); !q.Eof(); q.Next()) {
        // Called for every line read, including those of excluded products skipped below.
        if (entreLinhas) entreLinhas();
        const QString grupo = q.Fields(0).AsString().trimmed();
        const QString produto = q.Fields(1).AsString().trimmed();
        if (fora.contem(grupo, produto)) continue;
        const QString k = ProdutosForaDaSoma::chave(grupo, produto);
        auto it = indice.constFind(k);
        if (it == indice.constEnd()) {
            // The size before push_back is the position the new item is about to take.
            it = indice.insert(k, itens.size());
            itens.push_back({grupo, produto, {}, {}});
        }
        itens[*it].quantidade += q.Fields(2).AsCurrency();
        itens[*it].valorTotal += q.Fields(3).AsCurrency();
    }

    // The delete and the inserts share one transaction on the local connection, so the old list
    // and the new one are replaced as a unit.
    db::EmTransacao(local_, [&] {
        Limpar();
        db::Query ins(&local_);
        ins.SQL().SetText(QStringLiteral("INSERT INTO ListaItens (CodGrupo, CodProduto, Quantidade, ValorTotalItem) "
                                         "VALUES (:Par0, :Par1, :Par2, :Par3)"));
        for (const ItemBalanco& i : itens) {
            ins.Params(0).AsString(i.codGrupo);
            ins.Params(1).AsString(i.codProduto);
            ins.Params(2).AsCurrency(i.quantidade);
            ins.Params(3).AsCurrency(i.valorTotal);
            ins.ExecSQL();
        }
    });
}

std::vector<ItemBalanco> TBalancoPessoas::Itens() const
{
    std::vector<ItemBalanco> r;
    db::Query q(&local_);
    q.SQL().SetText(QStringLiteral("SELECT CodGrupo, CodProduto, Quantidade, ValorTotalItem FROM ListaItens "
                                   "ORDER BY CodGrupo, CodProduto"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsCurrency(), q.Fields(3).AsCurrency()});
    return r;
}

QString TBalancoPessoas::NomeArquivoTXT(const FiltroBalanco& f) const
{
    const auto data = [](const QDate& d) { return shell::RemoverPontuacao(regional::formatDate(d)); };
    // The person's name is free text, so the complete name goes through safeFileName. For a seller
    // ANA it starts as "BalancoVendedor_ANA_", followed by the two dates joined by an underscore.
    return paths::safeFileName(lado_.PrefixoArquivo() + f.pessoa.nome + QStringLiteral("_") + data(f.dataInicial)
                               + QStringLiteral("_") + data(f.dataFinal) + QStringLiteral(".TXT"));
}

void TBalancoPessoas::cabecalho(ui::TextReport& rd, const FiltroBalanco& f) const
{
    rd.Imp(1, 1, lado_.Titulo());
    rd.Imp(3, 1, lado_.RotuloPessoa() + f.pessoa.nome);
    rd.LinhaH(4, 1, kColunas);
    rd.Imp(5, 1, lado_.CabecalhoColunas());
    rd.LinhaH(6, 1, kColunas);
}

// Draws the stored items page by page, adding up the totals on the way, then optionally saves the
// report as text. With an empty list the heading still comes out, as do the totals on the side
// that has them.
void TBalancoPessoas::Imprimir(const FiltroBalanco& f, ui::TextReport& rd, const QString& arquivoTXT)
{
    rd.TamanhoQteLinhas = kLinhas;
    rd.TamanhoQteColunas = kColunas;
    rd.FonteTamanhoPadrao = ui::TamanhoFonte::S10cpp;
    rd.OpcoesPreview.Preview = true;
    rd.OpcoesPreview.PaginaZebrada = false;
    rd.OpcoesPreview.Remalina = false;
    rd.Titulo = lado_.Titulo();
    try {
        const std::vector<ItemBalanco> itens = Itens();
        rd.Abrir();
        cabecalho(rd, f);
        int linha = kPrimeiraLinha;
        ItemBalanco total;
        for (const ItemBalanco& i : itens) {
            if (linha > kLimite) {
                rd.Novapagina();
                cabecalho(rd, f);
                linha = kPrimeiraLinha;
            }
            lado_.ImprimirItem(rd, linha, i);
            total.quantidade += i.quantidade;
            total.valorTotal += i.valorTotal;
            ++linha;
        }
        if (lado_.LinhasTotais() > 0) {
            // The totals stay on the page: past its last line they start the next.
            if (linha + lado_.LinhasTotais() - 1 > kLinhas) {
                rd.Novapagina();
                cabecalho(rd, f);
                linha = kPrimeiraLinha;
            }
            lado_.ImprimirTotais(rd, linha, total);
        }
        if (!arquivoTXT.isEmpty() && rd.EstaAberto()) {
            // A file that cannot be written is reported by the printer itself.
            paths::ensureFolder(QFileInfo(arquivoTXT).absolutePath());
            rd.gerarTXT(arquivoTXT);
        }
        rd.Fechar();
    } catch (...) {
        // Drops a half-built report before passing the error on to the caller; the check covers
        // failures that come before the report is opened, such as reading the items.
        if (rd.EstaAberto()) rd.Abortar();
        throw;
    }
}

} // namespace orlavo::closing
