/*
 * Builds a seller's sales sheet page by page on a text report, then saves it as TXT and PDF. Gerar
 * drives the run: it opens the report, prints one row per customer of the work table, and adds a
 * blank page, a closing page and, when addresses were collected, the map file and address listing.
 * The printing cursor and three line markers are globals of the shell, shared by the row and page
 * methods, so a page break inside a row moves them for the code that called it. Totals grow while
 * rows print, so the closing page must come after the last customer.
 */
#include "closing/RelatVendedorCli.h"
#include "closing/RelatVendedorCliSql.h"

#include "closing/AcertoParcelaPaga.h"
#include "closing/EnderecoEntTMP.h"
#include "closing/MapaEnderecos.h"
#include "closing/SaldoPedido.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/SafeFileName.h"
#include "platform/ui/TextReport.h"
#include "platform/ui/TextReportFrame.h"
#include "shell/Comum.h"
#include "shell/DialogosComuns.h"

#include <QFileInfo>
#include <algorithm>

namespace orlavo::closing {

using shell::LinhaImpressao;
using ui::Estilo;

namespace {

constexpr int kLinhas = 50;
constexpr int kColunas = 122;
// Columns of the vertical rules, which the text widths below must respect: a name piece of 19
// characters from column 9 ends at 27, just before the rule at 28, and a contact piece of 11 from
// column 29 ends at 39, before the rule at 40.
constexpr int kColunasV[] = {8, 28, 40, 56, 68, 78, 84, 92, 101, 110};

// The row's end line, the observation line and the loaned-item line.
int& fimLinha() { return shell::LinhaImpressao1; }
// Like the other two markers, this returns a reference to a shell global, so assigning to the call
// changes the shared marker.
int& linhaObs() { return shell::LinhaImpressao2; }
int& linhaComodato() { return shell::LinhaImpressao3; }

// Puts the cursor and the three markers on the same line. After a page break this keeps line
// numbers of the old page out of the maximum that decides where the row ends.
void contadores(int linha)
{
    LinhaImpressao = fimLinha() = linhaObs() = linhaComodato() = linha;
}

const QString& cabecalho()
{
    static const QString c = QStringLiteral(" Código       Cliente         Contato     Observações   Prod Consig Telefones "
                                            "Quant R$ Prod R$ Atras R$ Receb R$ Próx Sem");
    return c;
}

// "###,##": whole units with thousands separated, nothing for zero.
QString inteiroMilhar(const Currency& v)
{
    // Zero is tested after rounding, so 0.40 also gives an empty text while 0.50 gives "1".
    const Currency r = v.roundHalfUp(0);
    return r.isZero() ? QString() : QString::fromStdString(r.format(0, true));
}

bool preenchido(const QString& t) { return !t.trimmed().isEmpty(); }

} // namespace

// The report, both connections and the address table are kept as references, so they must outlive
// this object.
TRelatVendedorCli::TRelatVendedorCli(ui::TextReport& rd, db::Connection& principal, db::Connection& local,
                                     db::MemTable& enderecos)
    : AbrirArquivo([](const QString& a) { return platform::openWrittenFile(a); }),
      rd_(rd), principal_(principal), local_(local), enderecos_(enderecos)
{
}

void TRelatVendedorCli::primeiraPagina()
{
    // The heading line starts with a blank: it goes before the box, which keeps its side.
    rd_.Imp(4, 1, cabecalho());
    rd_.Box(1, 1, kLinhas, kColunas);
    rd_.Imp(2, 2, QStringLiteral("RELATÓRIO DE VENDAS - ") + f_.diaVisita);
    rd_.Imp(2, 62, QStringLiteral("VENDEDOR: ") + f_.vendedor);
    rd_.ImpD(2, kColunas, QStringLiteral("DATA: ") + ui::DataRelatorio(f_.data));
    rd_.LinhaH(3, 1, kColunas);
    rd_.LinhaH(5, 1, kColunas);
    for (int c : kColunasV) rd_.LinhaV(c, 3, kLinhas);
    contadores(6);
    // The totals restart here and not in novaPagina, so they add up over all pages of one sheet.
    TotalQuantidade = TotalValor = TotalNaoPago = Currency();
}

void TRelatVendedorCli::novaPagina()
{
    rd_.Novapagina();
    rd_.Imp(2, 1, cabecalho());
    rd_.Box(1, 1, kLinhas, kColunas);
    rd_.LinhaH(3, 1, kColunas);
    for (int c : kColunasV) rd_.LinhaV(c, 1, kLinhas);
    contadores(4);
}

// Gives the description of the first item of the order with this group and product, or an empty
// text when there is none. The codes are read as UTF-8 because some contain accented letters.
QString TRelatVendedorCli::informacao(int numeroVenda, const char* grupo, const char* produto)
{
    db::Query q(&principal_);
    q.SQL().SetText(sql::kInformacaoDoPedido);
    q.ParamByName("venda").AsInteger(numeroVenda);
    q.ParamByName("grupo").AsString(QString::fromUtf8(grupo));
    q.ParamByName("produto").AsString(QString::fromUtf8(produto));
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// Sums the open balances of the customer's orders issued strictly before the sheet's date. That
// date comes from f_, which Gerar sets, so f_ must be filled before this is called.
Currency TRelatVendedorCli::ValorAtrasado(int codCliente)
{
    db::Query q(&principal_);
    q.SQL().SetText(sql::kPedidosEmAberto);
    q.ParamByName("cli").AsInteger(codCliente);
    q.ParamByName("data").AsDate(f_.data);
    q.Open();
    Currency total;
    for (q.First(); !q.Eof(); q.Next()) {
        const int venda = q.Fields(0).AsInteger();
        // The correction must come before the balance is read: SaldoEmAbertoPedido lets the first
        // row of a repeated installment decide whether it is owed.
        AcertarParcelaPagaDuplicada(principal_, venda, codCliente);
        total += SaldoEmAbertoPedido(principal_, venda, codCliente, q.Fields(1).AsCurrency());
    }
    return total;
}

// L is the row's first line. Name, contact, telephones, observation and loaned items each run down
// from it independently, and the deepest one decides where the closing rule goes.
void TRelatVendedorCli::CorpoRelatImpRelatVendedCli(int codCliente, int, const QString& observacoes1,
                                                    const QString& assinado, const QString& contato)
{
    db::Query cli(&principal_);
    cli.SQL().SetText(sql::kCliente);
    cli.ParamByName("cli").AsInteger(codCliente);
    cli.Open();
    // An unknown customer prints nothing and leaves the cursor and totals as they were.
    if (cli.IsEmpty()) return;

    // Gerar reads this flag later to decide whether a visit-day sheet is written to files.
    shell::FlagImpressao = true;
    if (LinhaImpressao == 49) novaPagina();
    int L = LinhaImpressao;
    const auto subir = [](int linha) { fimLinha() = std::max(fimLinha(), linha); };

    rd_.ImpD(L, 8, QString::number(codCliente));

    // The trade name is preferred; the registered name is used only when the trade name is blank.
    const QString fantasia = cli.Fields(1).AsString().trimmed();
    const QString nome = preenchido(fantasia) ? fantasia : cli.Fields(0).AsString().trimmed();
    // The parts are first and last character positions counted from 1, both included: {20, 38}
    // becomes mid(19, 19). The first piece is printed even when blank, later blank ones are
    // skipped, and text beyond the last position is dropped.
    const auto tresLinhas = [&](const QString& texto, const int (&partes)[3][2], int coluna) {
        for (int i = 0; i < 3; ++i) {
            const QString p = texto.mid(partes[i][0] - 1, partes[i][1] - partes[i][0] + 1);
            if (i > 0 && !preenchido(p)) continue;
            rd_.Imp(L + i, coluna, p);
            subir(L + i);
        }
    };
    static const int kNome[3][2] = {{1, 19}, {20, 38}, {39, 53}};
    static const int kContato[3][2] = {{1, 11}, {12, 22}, {23, 33}};
    tresLinhas(nome, kNome, 9);
    if (preenchido(contato)) tresLinhas(contato, kContato, 29);

    // The pairs of area code and number sit at fields 2-3, 4-5 and 6-7, the last being the fax.
    // Each pair has its fixed line, so a missing second number leaves a gap instead of pulling the
    // fax up.
    for (int i = 0; i < 3; ++i) {
        const QString fone = cli.Fields(3 + 2 * i).AsString().trimmed();
        if (fone.isEmpty()) continue;
        rd_.ImpF(L + i, 69, cli.Fields(2 + 2 * i).AsString().trimmed() + QLatin1Char('-') + fone, Estilo::comp15);
        subir(L + i);
    }

    linhaObs() = L;
    linhaComodato() = L;
    if (preenchido(observacoes1)) {
        const QString t = observacoes1.trimmed();
        // Counted on the untrimmed text, so the count can be too high but never too low. With 38
        // characters it gives 3 pieces, and the empty third one is skipped below.
        const int pecas = int(observacoes1.size()) / 19 + 1;
        for (int i = 0; i < pecas; ++i) {
            const QString p = t.mid(i * 19, 19);
            if (p.isEmpty()) continue;
            rd_.ImpF(linhaObs(), 41, p, Estilo::comp15);
            ++linhaObs();
            if (linhaObs() > 49) {
                // The rest of the row goes on from line 4 of the next page.
                novaPagina();
                // Without this the columns still to be printed would land on the new page at the
                // old page's line number.
                L = LinhaImpressao;
            }
        }
    }

    if (assinado == QLatin1String("S")) {
        db::Query com(&principal_);
        com.SQL().SetText(sql::kComodatos);
        com.ParamByName("cli").AsInteger(codCliente);
        com.Open();
        // Starts from L as it stands after the observation, which may have moved the row to a new
        // page.
        int linha = L;
        for (com.First(); !com.Eof(); com.Next()) {
            rd_.ImpF(linha, 57,
                     ui::NumeroGeralRelatorio(com.Fields(0).AsCurrency()) + QLatin1Char(' ')
                         + com.Fields(1).AsString().left(20),
                     Estilo::comp20);
            linhaComodato() = ++linha;
        }
    }

    // The customer's order of the date.
    int numeroVenda = 0;
    {
        db::Query lanc(&local_);
        lanc.SQL().SetText(sql::kLancamentoDoCliente);
        lanc.ParamByName("cli").AsInteger(codCliente);
        lanc.Open();
        // Zero stands for no order of the date and skips the item columns further down.
        if (!lanc.IsEmpty()) numeroVenda = lanc.Fields(0).AsInteger();
    }
    if (numeroVenda != 0) {
        db::Query itens(&local_);
        itens.SQL().SetText(sql::kItensDoLancamento);
        itens.ParamByName("venda").AsInteger(numeroVenda);
        itens.Open();
        if (!itens.IsEmpty()) {
            Currency qtde, valor;
            for (itens.First(); !itens.Eof(); itens.Next()) {
                qtde += itens.Fields(0).AsCurrency();
                valor += itens.Fields(1).AsCurrency();
            }
            rd_.ImpD(L, 83, ui::NumeroGeralRelatorio(qtde), Estilo::comp15);
            rd_.ImpD(L, 92, ui::ValorRelatorio(valor), Estilo::comp15);
            // Added only when the order has items, together with the printed figures, so the
            // closing page matches the rows.
            TotalQuantidade += qtde;
            TotalValor += valor;
        }
    }

    const Currency atrasado = ValorAtrasado(codCliente);
    // The minus sign is only printed; the total takes the amount as a positive value.
    if (atrasado > Currency()) {
        rd_.ImpD(L, 101, QLatin1Char('-') + ui::ValorRelatorio(atrasado), Estilo::comp15);
        TotalNaoPago += atrasado;
    }

    QStringList informacoes;
    // The visit-day sheet looks up the customer's first order leaving on the date in the main
    // database and shows one text. The sheet of the day's orders uses the order number already
    // found in the local list and shows up to two.
    if (!f_.listaDoDia) {
        db::Query v(&principal_);
        v.SQL().SetText(sql::kPedidoDoDia);
        v.ParamByName("cli").AsInteger(codCliente);
        v.ParamByName("data").AsDate(f_.data);
        v.Open();
        if (!v.IsEmpty()) informacoes << informacao(v.Fields(0).AsInteger(), "12", "INFORMAÇÃO");
    } else if (numeroVenda != 0) {
        informacoes << informacao(numeroVenda, "12", "INFORMAÇÃO") << informacao(numeroVenda, "14", "ATENDIMENTO");
    }
    for (const QString& t : informacoes) {
        if (t.isEmpty()) continue;
        LinhaImpressao += 2;
        rd_.ImpF(LinhaImpressao, 86, t, Estilo::comp17);
    }

    fimLinha() = std::max({fimLinha(), linhaObs(), linhaComodato(), LinhaImpressao});
    const int proxima = fimLinha() + 1;
    if (proxima >= 49) {
        novaPagina();
    } else {
        rd_.LinhaH(proxima, 1, kColunas);
        LinhaImpressao = proxima + 1;
    }
}

// Rules every second line from 3 to 49 leave 23 empty rows under the heading, for entries made by
// hand.
void TRelatVendedorCli::paginaEmBranco()
{
    rd_.Novapagina();
    rd_.Imp(2, 1, cabecalho());
    rd_.Box(1, 1, 49, kColunas);
    rd_.LinhaH(3, 1, kColunas);
    for (int c : kColunasV) rd_.LinhaV(c, 1, 49);
    for (int l = 5; l <= 47; l += 2) rd_.LinhaH(l, 1, kColunas);
}

void TRelatVendedorCli::paginaFechamento()
{
    rd_.Novapagina();
    rd_.Box(1, 1, kLinhas, kColunas);
    struct Texto { int linha; const char* texto; int regua; };
    static const Texto textos[] = {
        {3, "VENDEDOR: CASO TENHA TRABALHADO COM OUTRO VEÍCULO, POR FAVOR, ANOTAR A PLACA:_____________________________", 4},
        {6, "Relatório de Vendas                    Vendedor:                                              Data: "
            "_____/_____/________", 8},
        {10, "     Almoço:                 Combustível:                   Estacionamento:                        Outros:", 12},
        {14, "Total Bruto:                Total Gastos:                    Total Líquido:                 Total Vendido:", 16},
        {18, "      Notas:                     Cheques:                           Moedas:                       Boletos:", 20},
        {22, "    R$ 2,00:                    R$ 10,00:                         R$ 50,00:                  Qtd entregue:", 24},
        {26, "    R$ 5,00:                    R$ 20,00:                        R$ 100,00:                 Qtd devolvido:", 28},
    };
    for (const Texto& t : textos) {
        rd_.Imp(t.linha, 2, QString::fromUtf8(t.texto));
        rd_.LinhaH(t.regua, 1, kColunas);
    }
    for (int c : {29, 61, 93}) rd_.LinhaV(c, 8, 28);
    rd_.ImpD(30, 40, QStringLiteral("Qtde Total de Produtos: ") + inteiroMilhar(TotalQuantidade));
    rd_.ImpD(32, 40, QStringLiteral("Valor Total de Produtos: ") + ui::ValorRelatorio(TotalValor));
    rd_.ImpD(34, 40, QStringLiteral("Valor Total NÃO Pago: ") + ui::ValorRelatorio(TotalNaoPago));
    rd_.Imp(40, 2, QStringLiteral("Qtde de Notas em Aberto: ___________________________________________"));
    rd_.LinhaH(44, 1, kColunas);
}

void TRelatVendedorCli::gravarMapa()
{
    const QString nomeVendedor = paths::safeFileName(f_.vendedor);
    // A seller name that yields no usable file name means no map, and the sheet goes on without
    // it.
    if (nomeVendedor.isEmpty()) return;
    QString arquivo;
    // In a run for all sellers the maps share one folder, so the file name carries the seller.
    // Otherwise each seller has a folder of their own, and only that one is passed to
    // ExcluirArquivosPasta when it already exists.
    if (!f_.listaDoDia && f_.imprimirTodos) {
        const QString pasta = paths::under(QStringLiteral("TXT\\MapaTodos"));
        paths::ensureFolder(pasta);
        arquivo = paths::fileInFolder(pasta, nomeVendedor + QStringLiteral("_MAPA_") + f_.diaVisita + QStringLiteral(".csv"));
    } else {
        const QString pasta = paths::fileInFolder(paths::under(QStringLiteral("TXT\\Mapa")), nomeVendedor);
        if (QFileInfo(pasta).isDir()) shell::ExcluirArquivosPasta(pasta + QLatin1Char('/'));
        else paths::ensureFolder(pasta);
        arquivo = paths::fileInFolder(pasta, QStringLiteral("MAPA_") + f_.diaVisita + QStringLiteral(".csv"));
    }
    if (arquivo.isEmpty()) return;
    // The exception reaches Gerar's handler, so a map that cannot be written fails the whole sheet
    // before its TXT and PDF are produced.
    if (!GravarMapaEnderecos(enderecos_, arquivo))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo).toStdString());
    ArquivoMapa = arquivo;
}

void TRelatVendedorCli::listagemEnderecos()
{
    const auto campo = [this](const char* nome) { return enderecos_.FieldByName(QString::fromLatin1(nome)).AsString(); };
    rd_.Novapagina();
    LinhaImpressao = 1;
    for (enderecos_.First(); !enderecos_.Eof(); enderecos_.Next()) {
        const bool complemento = preenchido(campo("Complemento"));
        const int altura = complemento ? 8 : 7;
        // A block is kept whole on its page.
        if (LinhaImpressao >= 49 || LinhaImpressao + altura - 1 > kLinhas) {
            rd_.Novapagina();
            LinhaImpressao = 1;
        }
        int l = LinhaImpressao;
        rd_.Imp(l++, 1, QStringLiteral("Número Ficha: ") + campo("CodCliente"));
        rd_.Imp(l++, 1, QStringLiteral("Cliente: ") + campo("Nome"));
        rd_.Imp(l, 1, QStringLiteral("Endereço: ") + campo("Endereco"));
        rd_.Imp(l++, 80, QStringLiteral("N°: ") + campo("Numero"));
        if (complemento) rd_.Imp(l++, 1, QStringLiteral("Complemento: ") + campo("Complemento"));
        rd_.Imp(l, 1, QStringLiteral("Bairro: ") + campo("Bairro"));
        rd_.Imp(l++, 80, QStringLiteral("Cidade: ") + campo("Cidade"));
        rd_.Imp(l, 1, QStringLiteral("Fone1: ") + campo("DDD1") + QLatin1Char(' ') + campo("Fone1"));
        rd_.Imp(l++, 80, QStringLiteral("Fone2: ") + campo("DDD2") + QLatin1Char(' ') + campo("Fone2"));
        rd_.Imp(l, 1, QStringLiteral("Cep: ") + campo("CEP"));
        rd_.Imp(l++, 80, QStringLiteral("UF: ") + campo("UF"));
        rd_.LinhaH(l++, 1, kColunas);
        LinhaImpressao = l;
    }
}

bool TRelatVendedorCli::Gerar(const FichaVendedor& f)
{
    f_ = f;
    documento_ = {};
    // Cleared first so that after a failure the results of an earlier run are not taken for this
    // one's.
    ArquivoTXT.clear();
    ArquivoPDF.clear();
    ArquivoMapa.clear();
    try {
        ui::DefinirPerfil(rd_, {kLinhas, kColunas, ui::TamanhoFonte::S10cpp, false, ui::ModeloImpressora::Grafico,
                                {}, QStringLiteral("RELATÓRIO DE VENDAS - ") + f.diaVisita});
        rd_.Abrir();
        primeiraPagina();

        db::Query clientes(&local_);
        clientes.SQL().SetText("SELECT CodCliente, NumItinerario, Observacoes1, Assinado, Contato "
                               "FROM RelatCliTovaldine ORDER BY NumItinerario");
        clientes.Open();
        int feitos = 0;
        for (clientes.First(); !clientes.Eof(); clientes.Next()) {
            if (EntreLinhas) EntreLinhas(++feitos);
            const int cod = clientes.Fields(0).AsInteger();
            fimLinha() = LinhaImpressao;
            if (LinhaImpressao >= 50) novaPagina();
            CorpoRelatImpRelatVendedCli(cod, clientes.Fields(1).AsInteger(), clientes.Fields(2).AsString(),
                                        clientes.Fields(3).AsString().trimmed(), clientes.Fields(4).AsString());
            // Only the visit-day sheet collects delivery addresses here; the map and the listing
            // further down depend on this table having rows.
            if (!f.listaDoDia) AdicionarEnderecoEntrega(principal_, enderecos_, cod);
        }

        paginaEmBranco();
        paginaFechamento();
        if (enderecos_.Active() && !enderecos_.IsEmpty()) {
            gravarMapa();
            listagemEnderecos();
        }

        shell::FecharMensagemEspera();
        // The report can be gone by now, for instance closed during EntreLinhas; this turns that
        // into a failure before its pages are read.
        if (!rd_.EstaAberto()) throw std::runtime_error("o relatório foi descartado");
        // Copied before Abortar ends the report, so Documento() still has the pages afterwards.
        documento_ = rd_.Documento();
        const QString nome = QStringLiteral("RelatVendedor_") + f.vendedor + QLatin1Char('_') + f.diaVisita;
        if (f.listaDoDia || shell::FlagImpressao) {
            const QString txt = ui::ArquivoTXT(nome + QStringLiteral(".TXT"));
            const QString pdf = ui::ArquivoPDF(nome + QStringLiteral(".pdf"));
            // A path is stored only when its file was written. A failed write leaves it empty but
            // does not make Gerar return false.
            if (!txt.isEmpty() && rd_.gerarTXT(txt)) ArquivoTXT = txt;
            if (!pdf.isEmpty() && rd_.gerarPDF(pdf)) ArquivoPDF = pdf;
        }
        rd_.Abortar();
        // Emptied on success and on failure alike, so one seller's addresses do not reach the next
        // seller's map.
        if (enderecos_.Active()) enderecos_.EmptyDataSet();
        // In a visit-day run for all sellers the PDFs are not opened, which avoids one window per
        // seller.
        if ((f.listaDoDia || !f.imprimirTodos) && !ArquivoPDF.isEmpty() && QFileInfo::exists(ArquivoPDF)
            && AbrirArquivo)
            AbrirArquivo(ArquivoPDF);
        return true;
    } catch (const std::exception& e) {
        if (rd_.EstaAberto()) rd_.Abortar();
        if (enderecos_.Active()) enderecos_.EmptyDataSet();
        shell::FecharMensagemEspera();
        // The sheet of the day's orders shows the general failure text alone; the visit-day sheet
        // adds the exception's own text.
        ShowMessage(f.listaDoDia ? ui::kFalhaGerarRelatorio
                                 : ui::kFalhaGerarRelatorio + QStringLiteral("\r\r") + QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace orlavo::closing
