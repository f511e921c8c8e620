/*
 * Totals a month's routes from one table of line definitions, which fixes each line's label,
 * source column, way of summing and number format. TotalizarMes checks the typed month and year,
 * then for each closing state opens the matching rows and adds them up in a single walk. Lines
 * composed of other lines are worked out only after that walk, from the finished sums. The
 * caller's own query is opened last, on the same month and seller without a state filter.
 */
#include "delivery_app/TotalizacaoMensal.h"

#include "db/Query.h"
#include "delivery_app/TotalizacaoEntregas.h"
#include "platform/Messages.h"
#include "shell/ModuloDados.h"

namespace orlavo::entregas {

using shell::MD;

namespace {

// How a line is summed and shown: a column's sum, the cash net of each
// route's expenses, the expenses, or a line made of other lines.
enum class Soma { Coluna, DinheiroLiquido, Gastos, Recebidos, Liquido };
// The three forms follow FormatoSimples, FormatoMilhar and FormatoGeral: 1234.5 gives 1234.50,
// 1,234.50 and 1234.5 in the patterns declared there.
enum class Formato { Simples, Milhar, Geral };

// `coluna` is read only for Soma::Coluna; the other kinds leave it null, so they must never reach
// RotaLida::Valor with it.
struct Linha {
    const char* rotulo;
    Soma soma;
    const char* coluna;
    Formato formato;
};

// The order is the grid order and also the index into the sums, so inserting or moving a line
// means adjusting the row constants below and kLinhasTotaisMensais. With too few entries the array
// still compiles, but its tail has null labels and null columns.
const Linha kLinhas[kLinhasTotaisMensais] = {
    {"Total Almoço", Soma::Coluna, "vlalmoco", Formato::Simples},
    {"Total Estacionamento", Soma::Coluna, "vlestacionamento", Formato::Simples},
    {"Total Combustível", Soma::Coluna, "vlcombustivel", Formato::Simples},
    {"Total Outros 1", Soma::Coluna, "vloutros1", Formato::Simples},
    {"Total Outros 2", Soma::Coluna, "vloutros2", Formato::Simples},
    {"Total Outros 3", Soma::Coluna, "vloutros3", Formato::Simples},
    {"Total Notas 2", Soma::Coluna, "qtde2", Formato::Geral},
    {"Total Notas 5", Soma::Coluna, "qtde5", Formato::Geral},
    {"Total Notas 10", Soma::Coluna, "qtde10", Formato::Geral},
    {"Total Notas 20", Soma::Coluna, "qtde20", Formato::Geral},
    {"Total Notas 50", Soma::Coluna, "qtde50", Formato::Geral},
    {"Total Notas 100", Soma::Coluna, "qtde100", Formato::Geral},
    {"Total Notas 200", Soma::Coluna, "qtde200", Formato::Geral},
    {"Vl Total Notas", Soma::Coluna, "vltotalnotas", Formato::Simples},
    {"Vl Total Moedas", Soma::Coluna, "vltotalmoedas", Formato::Simples},
    {"Qtde Total Dinheiro", Soma::Coluna, "qtdedinheiro", Formato::Geral},
    {"Vl Total Dinheiro", Soma::DinheiroLiquido, nullptr, Formato::Milhar},
    {"Qtde Total Cheque", Soma::Coluna, "qtdecheques", Formato::Geral},
    {"Vl Total Cheque", Soma::Coluna, "vlcheque", Formato::Milhar},
    {"Qtde Total Pix", Soma::Coluna, "qtdepix", Formato::Geral},
    {"Vl Total Pix", Soma::Coluna, "vlpix", Formato::Milhar},
    {"Qtde Total Boleto", Soma::Coluna, "qtdeboletos", Formato::Geral},
    {"Vl Total Boleto", Soma::Coluna, "vlboleto", Formato::Milhar},
    {"Qtde Total Descontos", Soma::Coluna, "qtdedescontos", Formato::Geral},
    {"Vl Total Descontos", Soma::Coluna, "vldesconto", Formato::Milhar},
    {"Qtde Não Pagos", Soma::Coluna, "qtdenaopagos", Formato::Geral},
    {"Vl Total Não Pagos", Soma::Coluna, "vlnaopagos", Formato::Milhar},
    {"Total Devolvidos", Soma::Coluna, "qtdedevolvidos", Formato::Geral},
    {"Total Recebidos", Soma::Recebidos, nullptr, Formato::Milhar},
    {"Total em Pedidos", Soma::Coluna, "vltotalpedidos", Formato::Milhar},
    {"Qtde Total em Produtos", Soma::Coluna, "qtdeprodutos", Formato::Geral},
    {"Total em Gastos", Soma::Gastos, nullptr, Formato::Milhar},
    {"Total Líquido", Soma::Liquido, nullptr, Formato::Milhar},
};

// Grid rows (1-based) that the composed lines add up.
constexpr int kDinheiro = 17, kCheque = 19, kPix = 21, kBoleto = 23, kDescontos = 25, kNaoPagos = 27;

// Geral leaves the switch and shares the final return, so every path yields a text.
QString formatar(const Currency& v, Formato f)
{
    switch (f) {
    case Formato::Simples: return FormatoSimples(v);
    case Formato::Milhar: return FormatoMilhar(v);
    case Formato::Geral: break;
    }
    return FormatoGeral(v);
}

// Opens the month's routes in `q`, replacing whatever it held. `estado` is a ready SQL condition
// starting with " AND", or empty for routes in any state. It carries no parameters, so the seller
// stays at index 2 whether or not a state is given.
void abrirMes(db::Query& q, int mes, int ano, std::optional<int> codVendedor, const QString& estado)
{
    q.Close();
    QString sql = QStringLiteral("SELECT * FROM resumo WHERE EXTRACT(MONTH FROM DATASAIDA) = :Par0 "
                                 "AND EXTRACT(YEAR FROM DATASAIDA) = :Par1");
    if (codVendedor) sql += QStringLiteral(" AND IDVENDEDOR = :Par2");
    sql += estado + QStringLiteral(" ORDER BY DATASAIDA, ID");
    q.SQL().SetText(sql);
    q.Params(0).AsInteger(mes);
    q.Params(1).AsInteger(ano);
    if (codVendedor) q.Params(2).AsInteger(*codVendedor);
    q.Open();
}

// Adds up the rows of the open query in one pass and returns the formatted lines. With no rows the
// sums stay at their initial values and every line is still formatted. `porLinha`, when given, is
// called once per route, before that route is added.
TotaisMensais passar(db::Query& q, const std::function<void()>& porLinha)
{
    std::array<Currency, kLinhasTotaisMensais> s{};
    for (q.First(); !q.Eof(); q.Next()) {
        if (porLinha) porLinha();
        const RotaLida r(q);
        for (int i = 0; i < kLinhasTotaisMensais; ++i) {
            const Linha& l = kLinhas[i];
            // Composed lines match none of these branches and keep their initial value here. For
            // the net cash, a route with 500.00 in cash and 80.00 of expenses adds 420.00; if
            // expenses exceed the cash, it adds a negative amount.
            if (l.soma == Soma::Coluna) s[size_t(i)] += r.Valor(l.coluna);
            else if (l.soma == Soma::DinheiroLiquido) s[size_t(i)] += r.Valor("vldinheiro") - r.Gastos();
            else if (l.soma == Soma::Gastos) s[size_t(i)] += r.Gastos();
        }
    }
    // Turns a 1-based grid row into the 0-based index: row 17, the cash line, is s[16].
    const auto linha = [&s](int row) { return s[size_t(row - 1)]; };
    // Expenses are already off the cash line, so they are not subtracted again here or in the net
    // line. Cash 420, cheques 100, Pix 200, slips 0 and discounts 20 give 700; with 50 unpaid, the
    // net line is 650.
    const Currency recebidos = linha(kDinheiro) + linha(kCheque) + linha(kPix) + linha(kBoleto) - linha(kDescontos);
    TotaisMensais out;
    for (int i = 0; i < kLinhasTotaisMensais; ++i) {
        Currency v = s[size_t(i)];
        if (kLinhas[i].soma == Soma::Recebidos) v = recebidos;
        if (kLinhas[i].soma == Soma::Liquido) v = recebidos - linha(kNaoPagos);
        out[size_t(i)] = formatar(v, kLinhas[i].formato);
    }
    return out;
}

} // namespace

// Built once on the first call and shared afterwards, so the returned reference stays valid while
// the program runs.
const QStringList& RotulosTotaisMensais()
{
    static const QStringList r = [] {
        QStringList l;
        for (const Linha& x : kLinhas) l << QString::fromUtf8(x.rotulo);
        return l;
    }();
    return r;
}

bool TotalizarMes(const FiltroMensal& f, db::Query& rotas, std::array<TotaisMensais, 3>& grades,
                  const std::function<void()>& porLinha, const std::function<void(int)>& passeFeito)
{
    if (f.mes.trimmed().isEmpty() || f.ano.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário preencher todos os campos!"));
        return false;
    }
    // toInt reports failure through the flag, so text that is not a whole number is refused like
    // an out-of-range value: "03" passes as 3, while "13" and "abc" do not.
    bool okMes = false, okAno = false;
    const int mes = f.mes.trimmed().toInt(&okMes);
    const int ano = f.ano.trimmed().toInt(&okAno);
    if (!okMes || mes < 1 || mes > 12) {
        ShowMessage(QStringLiteral("É necessário informar um mês válido!"));
        return false;
    }
    if (!okAno || ano < 1 || ano > 9999) {
        ShowMessage(QStringLiteral("É necessário informar um ano válido!"));
        return false;
    }
    // The passes use a local query, so `rotas` keeps its previous rows until all three have
    // finished.
    db::Query q(MD->ZConnection1.get());
    const QString estados[3] = {QStringLiteral(" AND TIPOFINALIZACAO IS NULL"),
                                QStringLiteral(" AND TIPOFINALIZACAO = 0"), QStringLiteral(" AND TIPOFINALIZACAO = 1")};
    // Each grid is replaced only when its pass is complete. If the second pass raises, the first
    // grid is new and the other two keep what they had. The index p ties the state condition, the
    // grid and the value given to `passeFeito` together.
    for (int p = 0; p < 3; ++p) {
        abrirMes(q, mes, ano, f.codVendedor, estados[p]);
        grades[size_t(p)] = passar(q, porLinha);
        if (passeFeito) passeFeito(p);
    }
    abrirMes(rotas, mes, ano, f.codVendedor, QString());
    return true;
}

} // namespace orlavo::entregas
