/*
 * Prints the listed deliveries as a ruled grid by writing text at row and column positions of a
 * TextReport. ImprimirEntregas drives the work: Iniciar once, then ImprimirEntrega and
 * SomarPagamento for each record, and Finalizar to close. The current print row is the shell-wide
 * LinhaImpressao, not a field of the report object, so two reports cannot be printed interleaved.
 * While walking the list the loop reads the item, payment and note datasets without opening them,
 * and so relies on them following the list's current record.
 */
#include "delivery_app/RelatEntregasApp.h"

#include <algorithm>
#include <array>

#include "db/Query.h"
#include "delivery_app/ConsultasApp.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "platform/ui/TextReport.h"
#include "shell/Comum.h"
#include "shell/DialogosComuns.h"
#include "shell/ModuloDados.h"

namespace orlavo::entregas {

using shell::LinhaImpressao;
using shell::MD;
using ui::Estilo;

namespace {

// The frame takes rows 1 and 50, which is why the last row for delivery text is 49.
constexpr int kLinhas = 50;
constexpr int kColunas = 122;
constexpr int kUltimaLinhaRow = 49;   // a row starting here goes to the next page
// Columns of the vertical rules. Cell text starts one column to the right (rule 8, text 9; rule
// 28, text 29), so a moved rule also needs its title and its cell column moved.
constexpr int kColunasV[] = {8, 28, 40, 56, 78, 84, 92, 101, 110};

QString valor(const Currency& v) { return QString::fromStdString(v.format(2)); }
QString valorSemMilhar(const Currency& v) { return QString::fromStdString(v.format(2, false)); }
// General number format: as many decimals as the value has, no thousands point.
QString geral(const Currency& v) { return db::Value(v).toString(); }

// The text without line breaks, cut into pieces of `largura` characters.
QStringList cortar(const QString& texto, int largura)
{
    // The pair goes first, so that a Windows line break becomes one space and not two.
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QStringList out;
    // Cuts by character count, not at word ends: 45 characters at width 19 give pieces of 19, 19
    // and 7. Empty text gives no piece.
    for (int i = 0; i < t.size(); i += largura) out << t.mid(i, largura);
    return out;
}

} // namespace

int TRelatEntregasApp::Linha() const { return LinhaImpressao; }

// Draws the titles, the rule under them and the vertical rules down to the bottom border. The
// first page passes 4, 5 and 3 because the report heading sits above; later pages pass 2, 3 and 1.
void TRelatEntregasApp::colunas(int linhaTitulos, int linhaRegua, int primeiraLinhaV)
{
    const std::pair<int, const char*> titulos[] = {
        {2, "Código"}, {9, "Cliente"}, {29, "Contato"}, {41, "Observações"}, {57, "Prod Consig"},
        {79, "Quant"}, {85, "R$ Prod"}, {93, "R$ Atras"}, {102, "R$ Receb"}, {111, "R$ Próx Sem"}};
    for (const auto& [coluna, texto] : titulos) rd_.ImpF(linhaTitulos, coluna, QString::fromUtf8(texto), Estilo::comp17);
    rd_.LinhaH(linhaRegua, 1, kColunas);
    for (int c : kColunasV) rd_.LinhaV(c, primeiraLinhaV, kLinhas);
}

void TRelatEntregasApp::Iniciar(const QString& vendedor, const QDate& data)
{
    rd_.TamanhoQteLinhas = kLinhas;
    rd_.TamanhoQteColunas = kColunas;
    rd_.FonteTamanhoPadrao = ui::TamanhoFonte::S12cpp;
    rd_.UsaGerenciadorImpr = true;
    rd_.OpcoesPreview.PaginaZebrada = false;
    rd_.OpcoesPreview.Remalina = false;
    rd_.OpcoesPreview.Preview = true;
    rd_.Impressora = ui::ModeloImpressora::Grafico;
    rd_.Titulo = QStringLiteral("RELATÓRIO DE VENDAS");
    rd_.Abrir();
    // Totals restart here, so a second run on the same object does not carry the first one's sums.
    qtdeTotal_ = valorTotal_ = Currency();
    pagamentos_ = {};

    rd_.Box(1, 1, kLinhas, kColunas);
    rd_.Imp(2, 2, QStringLiteral("RELATÓRIO DE VENDAS"));
    rd_.Imp(2, 62, QStringLiteral("VENDEDOR: ") + vendedor);
    rd_.ImpD(2, kColunas, QStringLiteral("DATA: ") + regional::formatDate(data));
    rd_.LinhaH(3, 1, kColunas);
    colunas(4, 5, 3);
    // Rows 1 to 5 hold the border, the heading, a rule, the titles and their rule.
    LinhaImpressao = 6;
}

// Later pages have no seller heading, so their text starts at row 4. The same 4 is written out in
// pecas and in the cell helper of ImprimirEntrega; the three must change together.
void TRelatEntregasApp::paginaContinuacao()
{
    rd_.Novapagina();
    rd_.Box(1, 1, kLinhas, kColunas);
    colunas(2, 3, 1);
    LinhaImpressao = 4;
}

// Prints the pieces one below the other and returns the row after the last one. Three pieces from
// row 48 go to rows 48 and 49, then to row 4 of a new page, and the result is 5. Empty text
// returns the row it was given.
int TRelatEntregasApp::pecas(const QString& texto, int largura, int coluna, int linha)
{
    for (const QString& p : cortar(texto, largura)) {
        if (linha > kUltimaLinhaRow) {
            paginaContinuacao();
            linha = 4;
        }
        rd_.ImpF(linha, coluna, p, Estilo::comp17);
        ++linha;
    }
    return linha;
}

// Name and contact are measured first, so they stay together on one page. Observations and
// consigned products may run over to the next page, and the amounts are printed last, on the page
// where the row ended up.
void TRelatEntregasApp::ImprimirEntrega(const LinhaEntrega& e)
{
    // The widths limit a name to 53 characters and a contact to 33; what goes beyond is not
    // printed.
    const int lNome[3] = {19, 19, 15};
    const int lContato[3] = {11, 11, 11};
    // The pieces of a name or contact, up to three lines, never split over pages.
    const auto pedacos = [](const QString& texto, const int larguras[3]) {
        std::array<QString, 3> p;
        int inicio = 0;
        for (int i = 0; i < 3; ++i) {
            const QString t = texto.mid(inicio, larguras[i]);
            inicio += larguras[i];
            // An unused slot stays a null string, which is what the later tests look for. The
            // first piece counts when it has any character, the following ones only when they are
            // not blank. A name of 40 characters fills three slots with 19, 19 and 2.
            if (i > 0 ? !t.trimmed().isEmpty() : !t.isEmpty()) p[size_t(i)] = t;
        }
        return p;
    };
    const auto nome = pedacos(e.nome, lNome);
    const auto contato = pedacos(e.contato, lContato);
    // Number of rows that name and contact need, at least 1. With the cursor at 48 and three lines
    // the row would end at 50, on the border, so it starts on a new page.
    int altura = 1;
    for (int i = 0; i < 3; ++i)
        if (!nome[size_t(i)].isNull() || !contato[size_t(i)].isNull()) altura = std::max(altura, i + 1);
    // A row whose name or contact lines would reach the frame's bottom border
    // starts on the next page whole.
    if (LinhaImpressao >= kUltimaLinhaRow || LinhaImpressao + altura - 1 > kUltimaLinhaRow) paginaContinuacao();
    // The row's top line. It is not constant: a page change inside a cell sets it to 4, and the
    // cells and amounts printed afterwards follow it.
    int L = LinhaImpressao;
    int ultima = L;
    rd_.ImpD(L, 8, QString::number(e.codCliente), Estilo::comp17);
    const auto tresLinhas = [&](const std::array<QString, 3>& p, int coluna) {
        for (int i = 0; i < 3; ++i) {
            if (p[size_t(i)].isNull()) continue;
            rd_.ImpF(L + i, coluna, p[size_t(i)], Estilo::comp17);
            ultima = std::max(ultima, L + i);
        }
    };
    tresLinhas(nome, 9);
    tresLinhas(contato, 29);

    // Takes the row after a cell's last piece, as pecas returns it, while ultima is the last row
    // used by name or contact.
    int proxima = std::max(L, ultima);
    // A page change inside a multi-line cell moves the rest of the row to the new page.
    const auto celula = [&](const QString& texto, int largura, int coluna) {
        if (texto.trimmed().isEmpty()) return;
        // Comparing the page count before and after is how a page change inside pecas is noticed.
        const int paginas = rd_.Paginas();
        const int fim = pecas(texto, largura, coluna, L);
        if (rd_.Paginas() != paginas) {
            L = 4;
            ultima = 4;
            // Assigned rather than compared: the earlier value is a row of the previous page, and
            // keeping the larger one would push the next delivery far down the new page.
            proxima = fim;
        } else {
            proxima = std::max(proxima, fim);
        }
    };
    celula(e.observacoes, 19, 41);
    celula(e.consignado, 25, 57);

    rd_.ImpD(L, 83, geral(e.quantidade), Estilo::comp17);
    rd_.ImpD(L, 92, valor(e.valorProduto), Estilo::comp17);
    rd_.ImpD(L, 100, valor(e.atrasado), Estilo::comp17);
    rd_.ImpD(L, 109, valor(e.recebido) + QLatin1Char(' ') + e.formaPagto.left(1), Estilo::comp17);
    rd_.ImpD(L, 121, valor(e.proxSemana), Estilo::comp17);
    // The totals grow as a side effect of printing, so a delivery must pass through here exactly
    // once.
    qtdeTotal_ += e.quantidade;
    valorTotal_ += e.valorProduto;

    // A one-line delivery at row 6 without further texts gives 7: the rule goes to row 7 and the
    // next delivery starts at 8. From 49 on no rule is drawn, and the cursor left there makes the
    // next delivery open a new page.
    const int next = std::max({L, ultima, proxima}) + 1;
    if (next < kUltimaLinhaRow) {
        rd_.LinhaH(next, 1, kColunas);
        LinhaImpressao = next + 1;
    } else {
        LinhaImpressao = next;
    }
}

void TRelatEntregasApp::SomarPagamento(const QString& formaPagto)
{
    SomarPecaPagamento(PrimeiraPecaPagamento(formaPagto), pagamentos_);
}

void TRelatEntregasApp::Finalizar(const QStringList& observacoes)
{
    int linha = LinhaImpressao;
    // The totals block (eight lines) moves whole to a new page when it does
    // not fit above the frame's bottom border.
    constexpr int kLinhasTotais = 8;
    // A block starting at row 42 ends at 49 and still fits; from 43 on it moves to row 1 of a new
    // page.
    if (linha + kLinhasTotais - 1 > kUltimaLinhaRow) {
        rd_.Novapagina();
        linha = 1;
    }
    // The first number is the offset from the block's top row. Offset 3 is left blank between
    // product totals and payment totals, so seven texts take eight rows.
    const std::pair<int, QString> totais[] = {
        {0, QStringLiteral("Qtde Total Prod.: ") + valorSemMilhar(qtdeTotal_)},
        {1, QStringLiteral("Valor Total Prod.: ") + valorSemMilhar(valorTotal_)},
        {2, QStringLiteral("Valor Não Pago Total Prod.: ") + valorSemMilhar(Currency())},
        {4, QStringLiteral("Total em Dinheiro: R$: ") + valorSemMilhar(pagamentos_.dinheiro)},
        {5, QStringLiteral("Total em Cheque: R$: ") + valorSemMilhar(pagamentos_.cheque)},
        {6, QStringLiteral("Total em Boleto: R$: ") + valorSemMilhar(pagamentos_.boleto)},
        {7, QStringLiteral("Total em Pix: R$: ") + valorSemMilhar(pagamentos_.pix)},
    };
    for (const auto& [deslocamento, texto] : totais) rd_.ImpD(linha + deslocamento, 120, texto, Estilo::comp17);
    // The observations run on below; a full page continues on the next one.
    linha += 15;
    for (const QString& obs : observacoes) {
        if (linha > kLinhas) {
            rd_.Novapagina();
            linha = 1;
        }
        rd_.ImpF(linha, 3, QStringLiteral("Obs.: ") + obs, Estilo::comp17);
        ++linha;
    }
    LinhaImpressao = linha;
    rd_.Fechar();
}

namespace {

// The closing note of the route the order was delivered on, if any.
QString observacaoRota(int numeroVenda, int codVendedor, const QDate& dia)
{
    db::Query q(MD->ZConnection1.get());
    // EXISTS ties the route to the order without repeating the route for several matching records.
    // The ordering makes FIRST 1 pick the lowest route ID and, within it, the lowest note key.
    // Par0 and Par1 occur more than once in the text but are set once each.
    q.SQL().SetText(QStringLiteral(
        "SELECT FIRST 1 f.OBSERVACAO FROM resumo r JOIN resumofinaliza f ON f.IDRESUMO = r.ID AND "
        "f.IDVENDEDOR = r.IDVENDEDOR WHERE r.IDVENDEDOR = :Par0 AND r.DATASAIDA = :Par1 AND EXISTS (SELECT 1 FROM "
        "resumopd p WHERE p.IDRESUMO = r.ID AND p.NUMEROVENDA = :Par2 AND p.IDVENDEDOR = :Par0 AND "
        "p.DATASAIDA = :Par1) ORDER BY r.ID, f.IDPK"));
    q.Params(0).AsInteger(codVendedor);
    q.Params(1).AsDate(dia);
    q.Params(2).AsInteger(numeroVenda);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// A binary blob holds raw bytes and is decoded as UTF-8 here; other field types already come as
// text.
QString texto(db::Dataset& ds, const char* campo)
{
    db::Field& f = ds.FieldByName(QString::fromLatin1(campo));
    return (f.IsBlob() && f.DataType() == db::FieldType::Blob ? QString::fromUtf8(f.AsBytes()) : f.AsString()).trimmed();
}

} // namespace

void ImprimirEntregas(TListaProdEntreguesApp& app, ui::TextReport& rd, const std::function<void()>& porLinha)
{
    if (app.ListaVazia()) {
        ShowMessage(QStringLiteral("É necessário selecionar um vendedor e período!"));
        return;
    }
    shell::MostrarMensagemEspera();
    db::Query& lista = app.Lista();
    // The loop moves the screen's own list, so the user's current record is remembered and
    // restored at the end.
    const int linhaAtual = lista.RecNo();
    try {
        TRelatEntregasApp rel(rd);
        rel.Iniciar(app.Filtro().nomeVendedor, app.Filtro().data);
        QStringList observacoes;
        for (lista.First(); !lista.Eof(); lista.Next()) {
            if (porLinha) porLinha();
            if (!rd.EstaAberto()) break;   // the component discarded the report
            LinhaEntrega e;
            e.codCliente = lista.FieldByName(QStringLiteral("NumeroCli")).AsInteger();
            e.nome = texto(lista, "Nome");
            e.contato = texto(lista, "Contato");
            e.observacoes = texto(lista, "Observacoes1");
            e.consignado = texto(lista, "Consignado");
            e.atrasado = lista.FieldByName(QStringLiteral("ValorAtrasado")).AsCurrency();
            e.recebido = lista.FieldByName(QStringLiteral("ValorRecebido")).AsCurrency();
            e.proxSemana = lista.FieldByName(QStringLiteral("ValorProxSem")).AsCurrency();
            db::Query& itens = app.Itens();
            // Quantity and value come from summing the delivery's items, not from a field of the
            // list.
            for (itens.First(); !itens.Eof(); itens.Next()) {
                e.quantidade += itens.FieldByName(QStringLiteral("Quantidade")).AsCurrency();
                e.valorProduto += itens.FieldByName(QStringLiteral("ValorTotalItem")).AsCurrency();
            }
            db::Query& pd = *MD->QyResumoPD;
            // Without an open, filled dataset the payment form stays empty. With several records
            // the first one decides.
            if (pd.Active() && !pd.IsEmpty()) {
                pd.First();
                e.formaPagto = pd.FieldByName(QStringLiteral("FORMAPAGTO")).AsString().trimmed();
            }
            rel.ImprimirEntrega(e);
            rel.SomarPagamento(e.formaPagto);

            db::Query& obs = *MD->QyListaObs;
            if (obs.Active() && !obs.IsEmpty()) {
                obs.First();
                const QString t = obs.FieldByName(QStringLiteral("OBSERVACOES1")).AsString().trimmed();
                // The number is filled in before the free text, so a percent sign typed in a note
                // is not taken for a placeholder.
                if (!t.isEmpty()) observacoes << QStringLiteral("Cliente: %1 - %2").arg(e.codCliente).arg(t);
            }
            // The route's note follows the seller's own, so one delivery can add up to two lines
            // to the observations.
            const QString rota = observacaoRota(lista.FieldByName(QStringLiteral("NumeroVenda")).AsInteger(),
                                                app.Filtro().codVendedor, app.Filtro().data);
            if (!rota.isEmpty()) observacoes << QStringLiteral("Cliente: %1 - %2").arg(e.codCliente).arg(rota);
        }
        // The wait message goes before Finalizar, which ends in the preview.
        shell::FecharMensagemEspera();
        if (rd.EstaAberto()) rel.Finalizar(observacoes);
    } catch (const std::exception&) {
        // The report may already be closed when the failure arrives, so it is aborted only while
        // open.
        if (rd.EstaAberto()) rd.Abortar();
        shell::FecharMensagemEspera();
        ShowMessage(QStringLiteral("Não foi possível gerar o relatório!"));
    }
    // Runs after success and after a caught failure alike.
    if (!lista.IsEmpty() && linhaAtual > 0) lista.SetRecNo(linhaAtual);
}

} // namespace orlavo::entregas
