/*
 * Prints a sales order in two copies, at positions taken from layout tables in the database.
 * Imprimir loads the page settings and the header and body layouts, ler gathers everything about
 * the sale into one Dados value, and imprimirPedido then places that value on the report, so both
 * copies come from the same data. On a dot-matrix printer a short blank report goes between the
 * copies. The layout decides what appears: a field without a layout row, or with an unknown style,
 * is left out.
 */
#include "closing/ImpressaoPedidoPPI.h"

#include "db/Query.h"
#include "orders/DebitosAnteriores.h"
#include "platform/Currency.h"
#include "platform/IniFile.h"
#include "platform/Regional.h"
#include "platform/ui/TextReport.h"
#include "shell/Comum.h"
#include "shell/EmpresaPadrao.h"
#include "shell/ModuloDados.h"

#include <QDate>
#include <QSet>
#include <functional>

namespace orlavo::closing {

namespace {

constexpr int kItensPorPagina = 13;

const QString kAssinaturas =
    QStringLiteral("     ______________________________          ______________________________       ");
const QString kLegendaAssinaturas =
    QStringLiteral("             ASS. CLIENTE                            ASS. VENDEDOR                ");

// A number as plain text: no thousands separator, "," before the decimals
// that are not zero ("12", "2,5").
QString numeroTexto(const Currency& v)
{
    QString t = QString::fromStdString(v.formatPlain(4));
    // Zeros are removed only after a decimal point, otherwise "10" would shrink to "1". "2.5000"
    // becomes "2.5" and then "2,5"; "12.0000" becomes "12." and loses the point as well.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString corte(const QString& texto, const CampoLayoutPPI& c)
{
    // No size means the text is printed whole. A negative size is raised to 0 because
    // QString::left returns the entire string for a negative count.
    return c.tamanho ? texto.left(std::max(0, *c.tamanho)) : texto;
}

// A number is never cut: one wider than its field fills the field with "*".
QString numeroNoCampo(const QString& numero, const CampoLayoutPPI& c)
{
    if (!c.tamanho || numero.size() <= *c.tamanho) return numero;
    // In a field of 6, "1.234,56" has 8 characters and prints as "******", so a cut amount cannot
    // be mistaken for a smaller one.
    return QString(std::max(0, *c.tamanho), QLatin1Char('*'));
}

// Reads by position, so the query must give CAMPO, LINHA, COLUNA, TAMANHO and DETALHE in that
// order. The row order is kept and matters for the body, whose first row sets where the items
// start.
std::vector<CampoLayoutPPI> lerCampos(db::Connection& c, const char* sql)
{
    db::Query q(&c);
    q.SQL().SetText(QString::fromLatin1(sql));
    q.Open();
    std::vector<CampoLayoutPPI> r;
    for (q.First(); !q.Eof(); q.Next()) {
        CampoLayoutPPI f;
        f.campo = q.Fields(0).AsString().trimmed();
        f.linha = q.Fields(1).AsInteger();
        f.coluna = q.Fields(2).AsInteger();
        // Null and 0 differ: null leaves the size unset and the text uncut, while 0 cuts the text
        // to nothing.
        if (!q.Fields(3).IsNull()) f.tamanho = q.Fields(3).AsInteger();
        f.detalhe = q.Fields(4).AsString().trimmed();
        r.push_back(std::move(f));
    }
    return r;
}

// With duplicate names the first row wins. The pointer leads into the vector, so it holds only
// until the vector is changed or reloaded.
const CampoLayoutPPI* achar(const std::vector<CampoLayoutPPI>& campos, const QString& nome)
{
    for (const CampoLayoutPPI& c : campos)
        if (c.campo.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

} // namespace

// Letter case and outer spaces do not matter, but the inside of the name must match: "COMP12 +
// NEGRITO" is found, "COMP12+NEGRITO" is not and gives nullopt, which hides the field.
std::optional<ui::Estilos> EstiloDetalhePPI(const QString& detalhe)
{
    using ui::Estilo;
    static const std::vector<std::pair<QString, ui::Estilos>> estilos = {
        {QStringLiteral("EXPANDIDO"), Estilo::expandido},
        {QStringLiteral("NORMAL"), Estilo::normal},
        {QStringLiteral("COMP12"), Estilo::comp12},
        {QStringLiteral("COMP17"), Estilo::comp17},
        {QStringLiteral("COMP20"), Estilo::comp20},
        {QStringLiteral("EXPANDIDO + NEGRITO"), Estilo::negrito | Estilo::expandido},
        {QStringLiteral("NORMAL + NEGRITO"), Estilo::negrito | Estilo::normal},
        {QStringLiteral("COMP12 + NEGRITO"), Estilo::negrito | Estilo::comp12},
        {QStringLiteral("COMP17 + NEGRITO"), Estilo::negrito | Estilo::comp17},
        {QStringLiteral("COMP20 + NEGRITO"), Estilo::negrito | Estilo::comp20},
    };
    const QString d = detalhe.trimmed();
    for (const auto& [nome, e] : estilos)
        if (d.compare(nome, Qt::CaseInsensitive) == 0) return e;
    return std::nullopt;
}

// Only the listed pitches are known; for another number, such as 0 from an empty setting, the
// caller leaves the report's pitch as it was.
std::optional<ui::TamanhoFonte> PitchPPI(int cpp)
{
    switch (cpp) {
    case 5: return ui::TamanhoFonte::S05cpp;
    case 10: return ui::TamanhoFonte::S10cpp;
    case 12: return ui::TamanhoFonte::S12cpp;
    case 15: return ui::TamanhoFonte::S15cpp;
    case 17: return ui::TamanhoFonte::S17cpp;
    case 20: return ui::TamanhoFonte::S20cpp;
    default: return std::nullopt;
    }
}

// A heading set in the configuration file wins and is used as written. Otherwise the line is built
// from the default company's data: name "Loja", area code 11 and phone 1234 give "LOJA - FONE:
// (11) 1234".
QString LinhaFirmaPedidoPPI()
{
    const IniFile ini(shell::ArquivoConfiguracaoOrlavo());
    const QString configurada = ini.readString(QStringLiteral("PedidoTexto"), QStringLiteral("Cabecalho")).trimmed();
    if (!configurada.isEmpty()) return configurada;
    using namespace shell;
    const auto campo = [](int n) { return ExtrairCampo(n, QStringLiteral("|"), DadosEmpresaPadrao).trimmed(); };
    QString nome = campo(campo_empresa::NomeFantasia);
    if (nome.isEmpty()) nome = campo(campo_empresa::RazaoSocial);
    QStringList fones;
    const auto fone = [&](int ddd, int numero) {
        // The number decides: an area code alone adds nothing, and a number without area code is
        // printed bare.
        if (campo(numero).isEmpty()) return;
        fones << (campo(ddd).isEmpty() ? campo(numero) : QStringLiteral("(%1) %2").arg(campo(ddd), campo(numero)));
    };
    fone(campo_empresa::DDD, campo_empresa::Fone);
    fone(campo_empresa::DDD1, campo_empresa::Fone1);
    QString linha = nome.toUpper();
    if (!fones.isEmpty()) linha += QStringLiteral(" - FONE: ") + fones.join(QStringLiteral(" / "));
    return linha;
}

// Everything one order needs, read completely before printing starts. Rows that are not found
// leave their fields empty.
struct TImpressaoPedidoPPI::Dados {
    int numeroVenda = 0, numeroCli = 0;
    QDate emissao;
    Currency totalGeral;
    bool temDetalhe = false;
    QString contato, pontoRef, formaPagto;
    QString atendente, diaEntrega;
    QString fantasia, tipo, cpfCnpj, inscEstadual;
    QString rua, numero, bairro, cidade, fone;
    struct Item {
        Currency quantidade, valorUnit, valorTotal;
        QString unidade, descricao;
        // False keeps the item out of the total quantity; it is still printed.
        bool soma = true;
    };
    std::vector<Item> itens;
};

TImpressaoPedidoPPI::TImpressaoPedidoPPI(db::Connection& principal) : principal_(principal) {}

// Returns false only when the sale itself is not found; a missing observation, customer or address
// does not stop the order. One query object is used for all the steps, so each result is copied
// into d before the next statement replaces it.
bool TImpressaoPedidoPPI::ler(int numeroVenda, Dados& d)
{
    db::Query q(&principal_);
    q.SQL().SetText("SELECT V.NUMEROVENDA, V.NUMEROCLI, V.DATAEMISSAO, V.TOTALGERAL, D.CODCLIENTE, D.CONTATO, "
                    "D.PONTOREF, D.FORMAPAGTO FROM Vendas V "
                    "LEFT JOIN CadClientesDetTovaldine D ON D.CODCLIENTE = V.NUMEROCLI WHERE V.NUMEROVENDA = :venda");
    q.ParamByName("venda").AsInteger(numeroVenda);
    q.Open();
    if (q.Eof()) return false;
    d.numeroVenda = q.Fields(0).AsInteger();
    d.numeroCli = q.Fields(1).AsInteger();
    d.emissao = q.Fields(2).AsDate();
    d.totalGeral = q.Fields(3).AsCurrency();
    // The join always returns the sale, so the joined code tells whether a detail row exists.
    // Empty texts alone would not show it, since a detail row can have blank fields.
    d.temDetalhe = !q.Fields(4).IsNull();
    d.contato = q.Fields(5).AsString().trimmed();
    d.pontoRef = q.Fields(6).AsString().trimmed();
    d.formaPagto = q.Fields(7).AsString().trimmed();

    // The attendant's number leads Observacao1, alone or before "|".
    q.SQL().SetText("SELECT OBSERVACAO1, OBSERVACAO2 FROM VendasObs WHERE NUMEROVENDA = :venda");
    q.ParamByName("venda").AsInteger(numeroVenda);
    q.Open();
    if (!q.Eof()) {
        bool ok = false;
        // "12|abc" gives 12, while "abc" or "12 abc" fails the conversion and leaves the attendant
        // blank.
        const int atendente = q.Fields(0).AsString().section(QLatin1Char('|'), 0, 0).trimmed().toInt(&ok);
        // Has to be read before the attendant query below reuses q and drops this row.
        d.diaEntrega = q.Fields(1).AsString().trimmed();
        if (ok) {
            q.SQL().SetText("SELECT ATENDENTE FROM CadAtendentes WHERE NUMATENDENTE = :num");
            q.ParamByName("num").AsInteger(atendente);
            q.Open();
            if (!q.Eof()) d.atendente = q.Fields(0).AsString().trimmed();
        }
    }

    q.SQL().SetText("SELECT FANTASIA, TIPO, CPF_CNPJ, INSCESTADUAL, ENDERECO_NF, NUMERO_NF, BAIRRO_NF, CIDADE_NF, "
                    "FONE1_NF FROM CadClientes WHERE CODCLIENTE = :cli");
    q.ParamByName("cli").AsInteger(d.numeroCli);
    q.Open();
    if (!q.Eof()) {
        d.fantasia = q.Fields(0).AsString().trimmed();
        d.tipo = q.Fields(1).AsString().trimmed();
        d.cpfCnpj = q.Fields(2).AsString().trimmed();
        d.inscEstadual = q.Fields(3).AsString().trimmed();
        d.rua = q.Fields(4).AsString().trimmed();
        d.numero = q.Fields(5).AsString().trimmed();
        d.bairro = q.Fields(6).AsString().trimmed();
        d.cidade = q.Fields(7).AsString().trimmed();
        d.fone = q.Fields(8).AsString().trimmed();
    }
    // The delivery address, when the customer has one, replaces the invoice address.
    q.SQL().SetText("SELECT ENDERECO, NUMERO, BAIRRO, CIDADE, FONE1 FROM CadClientesEnt WHERE CODCLIENTE = :cli "
                    "ORDER BY IDPK+0");
    q.ParamByName("cli").AsInteger(d.numeroCli);
    q.Open();
    // Only the first row by IDPK counts, and only when its street is filled. The five fields are
    // then replaced together, blanks included, so a delivery street is not paired with the invoice
    // number or phone.
    if (!q.Eof() && !q.Fields(0).AsString().trimmed().isEmpty()) {
        d.rua = q.Fields(0).AsString().trimmed();
        d.numero = q.Fields(1).AsString().trimmed();
        d.bairro = q.Fields(2).AsString().trimmed();
        d.cidade = q.Fields(3).AsString().trimmed();
        d.fone = q.Fields(4).AsString().trimmed();
    }

    QSet<QString> naoSomar;
    q.SQL().SetText("SELECT CODGRUPO, CODPRODUTO FROM CadProdutosSomaEnt");
    q.Open();
    // The line break between group and product keeps the keys apart: group "1" with product "23"
    // and group "12" with product "3" would otherwise both read "123". Products in this set are
    // left out of the total quantity.
    for (q.First(); !q.Eof(); q.Next())
        naoSomar.insert(q.Fields(0).AsString().trimmed() + QLatin1Char('\n') + q.Fields(1).AsString().trimmed());
    q.SQL().SetText("SELECT QUANTIDADE, UNIDADE, DESCRICAO, VALORUNITITEM, VALORTOTALITEM, CODGRUPO, CODPRODUTO "
                    "FROM VendasItens WHERE NUMEROVENDA = :venda ORDER BY NUMEROLANC, IDPK");
    q.ParamByName("venda").AsInteger(numeroVenda);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        Dados::Item i;
        i.quantidade = q.Fields(0).AsCurrency();
        i.unidade = q.Fields(1).AsString().trimmed();
        i.descricao = q.Fields(2).AsString().trimmed();
        i.valorUnit = q.Fields(3).AsCurrency();
        i.valorTotal = q.Fields(4).AsCurrency();
        i.soma = !naoSomar.contains(q.Fields(5).AsString().trimmed() + QLatin1Char('\n') + q.Fields(6).AsString().trimmed());
        d.itens.push_back(std::move(i));
    }
    return true;
}

// Returns false, with nothing sent to the report, when the sale does not exist. The layouts are
// loaded on each call, so a change to them applies from the next order printed.
bool TImpressaoPedidoPPI::Imprimir(int numeroVenda, const QString& vendedor, const QString& nomePC, ui::TextReport& rd)
{
    // Starts again from the defaults, so that settings from an earlier call do not remain when the
    // configuration table is empty.
    pagina_ = PaginaPPI{};
    {
        db::Query q(&principal_);
        q.SQL().SetText("SELECT FIRST 1 LINHAS, COLUNAS, CPP, IMPBORDAS FROM CONFIGPAGINAPPI ORDER BY IDPK");
        q.Open();
        if (!q.Eof()) {
            // Zero or null keeps the default size. The pitch is taken as it comes, because
            // PitchPPI sorts out unknown values later.
            if (q.Fields(0).AsInteger() > 0) pagina_.linhas = q.Fields(0).AsInteger();
            if (q.Fields(1).AsInteger() > 0) pagina_.colunas = q.Fields(1).AsInteger();
            pagina_.cpp = q.Fields(2).AsInteger();
            pagina_.impBordas = q.Fields(3).AsString().trimmed().toUpper();
        }
    }
    cabecalho_ = lerCampos(principal_, "SELECT CAMPO, LINHA, COLUNA, TAMANHO, DETALHE FROM ConfigCabecalhoPPI ORDER BY IDPK");
    corpo_ = lerCampos(principal_, "SELECT CAMPO, LINHA, COLUNA, TAMANHO, DETALHE FROM ConfigCorpoPPI ORDER BY IDPK");
    Dados d;
    if (!ler(numeroVenda, d)) return false;

    const pedidos::TipoImpressoraPC tipo = pedidos::LerTipoImpressora(principal_, nomePC);
    imprimirPedido(d, vendedor, tipo.matricial(), tipo.comPreview(), rd);
    // The separator goes only to this workstation's dot-matrix printer.
    if (tipo.matricial()) separador(rd);
    // The second copy sets the report up again, including the preview option that separador turned
    // off.
    imprimirPedido(d, vendedor, tipo.matricial(), tipo.comPreview(), rd);
    return true;
}

// A report of its own, with three lines of spaces on the configured page size. It leaves the
// printer model alone, so it uses the one set by the first copy.
void TImpressaoPedidoPPI::separador(ui::TextReport& rd)
{
    rd.TamanhoQteLinhas = pagina_.linhas;
    rd.TamanhoQteColunas = pagina_.colunas;
    rd.FonteTamanhoPadrao = ui::TamanhoFonte::S12cpp;
    rd.Acentuacao = ui::TipoAcentuacao::SemAcento;
    rd.UsaGerenciadorImpr = true;
    rd.OpcoesPreview.Preview = false;
    rd.OpcoesPreview.BotaoSetup = ui::EstadoBotao::Ativo;
    rd.OpcoesPreview.BotaoImprimir = ui::EstadoBotao::Ativo;
    rd.OpcoesPreview.BotaoGravar = ui::EstadoBotao::Ativo;
    rd.Abrir();
    for (int l = 1; l <= 3; ++l) rd.Imp(l, 1, QStringLiteral("  "));
    rd.Fechar();
}

// Prints one copy from Abrir to Fechar: header fields, items, totals, then the signatures. The
// report object is shared with separador, so each call sets its options before opening.
void TImpressaoPedidoPPI::imprimirPedido(const Dados& d, const QString& vendedor, bool matricial, bool preview,
                                         ui::TextReport& rd)
{
    rd.TamanhoQteLinhas = pagina_.linhas;
    rd.TamanhoQteColunas = pagina_.colunas;
    if (const auto pitch = PitchPPI(pagina_.cpp)) rd.FonteTamanhoPadrao = *pitch;
    rd.Acentuacao = ui::TipoAcentuacao::SemAcento;
    rd.UsaGerenciadorImpr = true;
    rd.OpcoesPreview.PaginaZebrada = false;
    rd.OpcoesPreview.Remalina = false;
    rd.OpcoesPreview.BotaoSetup = ui::EstadoBotao::Ativo;
    rd.OpcoesPreview.BotaoImprimir = ui::EstadoBotao::Ativo;
    rd.OpcoesPreview.BotaoGravar = ui::EstadoBotao::Ativo;
    rd.Impressora = matricial ? ui::ModeloImpressora::Epson : ui::ModeloImpressora::Grafico;
    rd.OpcoesPreview.Preview = preview;
    rd.Titulo = QStringLiteral("Pedido %1").arg(d.numeroVenda);
    rd.Abrir();

    // There are three cases, not two. "S" prints titles, labelled totals and signatures; "N"
    // prints bare values without bars; another value, or none, prints the bars but neither titles,
    // totals nor signatures.
    const bool bordas = pagina_.impBordas == QLatin1String("S");
    const bool semBordas = pagina_.impBordas == QLatin1String("N");
    constexpr ui::Estilos negritoNormal = ui::Estilo::negrito | ui::Estilo::normal;
    if (bordas) rd.ImpF(1, 1, linhaFirma, negritoNormal);

    // A field prints at its column on its line in its style; a field without
    // a row prints nothing, and a style outside the ten hides it.
    int linhaCab = 1;
    const auto campo = [&](const std::vector<CampoLayoutPPI>& tabela, const QString& nome) {
        return achar(tabela, nome);
    };
    const auto imprimir = [&](const CampoLayoutPPI& c, int linha, const QString& texto) {
        if (const auto estilo = EstiloDetalhePPI(c.detalhe)) rd.ImpF(linha, c.coluna, texto, *estilo);
    };
    const auto cab = [&](const QString& nome, const std::function<QString(const CampoLayoutPPI&)>& texto) {
        const CampoLayoutPPI* c = campo(cabecalho_, nome);
        if (!c) return;
        // Remembers the line of the last header field found in the layout, even one hidden by its
        // style. The signatures are placed from it at the end, so the order of these calls affects
        // where they land.
        linhaCab = c->linha;
        imprimir(*c, linhaCab, texto(*c));
    };

    cab(QStringLiteral("NÚMERO DO PEDIDO"), [&](const CampoLayoutPPI&) {
        return QStringLiteral("N° CADASTRO: %1 - Nº PEDIDO: %2").arg(d.numeroCli).arg(d.numeroVenda);
    });
    cab(QStringLiteral("DATA DE EMISSÃO"), [&](const CampoLayoutPPI& c) {
        // Here the size limits the value and not the label: with size 10, "EMISSÃO: " is followed
        // by the full ten-character date.
        return QStringLiteral("EMISSÃO: ") + corte(regional::formatDate(d.emissao), c);
    });
    cab(QStringLiteral("CONTATO"), [&](const CampoLayoutPPI& c) { return QStringLiteral("CONTATO: ") + corte(d.contato, c); });
    cab(QStringLiteral("VENDEDOR"), [&](const CampoLayoutPPI& c) { return QStringLiteral("VENDEDOR: ") + corte(vendedor, c); });
    if (d.temDetalhe)
        cab(QStringLiteral("PONTO DE REFERÊNCIA"),
            [&](const CampoLayoutPPI& c) { return QStringLiteral("PONTO REF: ") + corte(d.pontoRef, c); });
    // Here the label counts too: "ATENDENTE: " takes 11 characters, so a size of 15 leaves 4 for
    // the name. DIA ENTREGA works the same way.
    cab(QStringLiteral("ATENDENTE"), [&](const CampoLayoutPPI& c) { return corte(QStringLiteral("ATENDENTE: ") + d.atendente, c); });
    cab(QStringLiteral("DIA ENTREGA"),
        [&](const CampoLayoutPPI& c) { return corte(QStringLiteral("DIA ENTREGA: ") + d.diaEntrega, c); });
    cab(QStringLiteral("RAZÃO SOCIAL"), [&](const CampoLayoutPPI& c) {
        // Without a detail row a line of underscores stands in for the payment form. The cut
        // covers name and payment together, so a long name can push the payment form out of the
        // field.
        const QString forma = d.temDetalhe ? d.formaPagto : QStringLiteral("_______________");
        return QStringLiteral("Razão Social: ") + corte(d.fantasia + QStringLiteral(" | Forma Pagto: ") + forma, c);
    });
    // One layout row gives two printed lines, so the layout must keep the line below free. The
    // field's size is not applied to either of them.
    if (const CampoLayoutPPI* c = campo(cabecalho_, QStringLiteral("ENDEREÇO"))) {
        linhaCab = c->linha;
        imprimir(*c, linhaCab, QStringLiteral("End.: %1, %2").arg(d.rua, d.numero));
        imprimir(*c, linhaCab + 1, QStringLiteral("%1 | %2| Fone: %3").arg(d.bairro, d.cidade, d.fone));
    }
    cab(QStringLiteral("CPF/CNPJ"), [&](const CampoLayoutPPI& c) { return corte(d.cpfCnpj, c); });
    // Only customers of type "J" get this field; for others the line is skipped and linhaCab stays
    // where it was.
    if (d.tipo.compare(QLatin1String("J"), Qt::CaseInsensitive) == 0)
        cab(QStringLiteral("INSCRIÇÃO ESTADUAL"), [&](const CampoLayoutPPI& c) { return corte(d.inscEstadual, c); });

    // Items: from the first item column's line, below the titles when the frame is on.
    int linhaItem = !corpo_.empty() && corpo_.front().linha > 0 ? corpo_.front().linha : 1;
    if (bordas) {
        const std::pair<const char*, const char*> titulos[] = {
            {"QUANTIDADE", "QTDE"}, {"UNIDADE", "|UN"}, {"DESCRIÇÃO", "|DESCRIÇÃO"},
            {"PREÇO UNITÁRIO", "|VALOR UNIT"}, {"VALOR TOTAL ITEM", "|VALOR TOTAL"}};
        for (const auto& [nome, titulo] : titulos)
            if (const CampoLayoutPPI* c = campo(corpo_, QString::fromUtf8(nome))) {
                linhaItem = c->linha;
                imprimir(*c, linhaItem, QString::fromUtf8(titulo));
            }
        ++linhaItem;
    }
    const QString barra = semBordas ? QString() : QStringLiteral("|");
    // Looked up once for all items; a column missing from the layout stays null and is skipped in
    // every row.
    const CampoLayoutPPI* cQtde = campo(corpo_, QStringLiteral("QUANTIDADE"));
    const CampoLayoutPPI* cUnidade = campo(corpo_, QStringLiteral("UNIDADE"));
    const CampoLayoutPPI* cDescricao = campo(corpo_, QStringLiteral("DESCRIÇÃO"));
    const CampoLayoutPPI* cUnitario = campo(corpo_, QStringLiteral("PREÇO UNITÁRIO"));
    const CampoLayoutPPI* cTotal = campo(corpo_, QStringLiteral("VALOR TOTAL ITEM"));
    Currency quantidadeTotal;
    for (size_t n = 0; n < d.itens.size(); ++n) {
        const Dados::Item& i = d.itens[n];
        if (cQtde) imprimir(*cQtde, linhaItem, numeroNoCampo(numeroTexto(i.quantidade), *cQtde));
        if (cUnidade) imprimir(*cUnidade, linhaItem, barra + corte(i.unidade, *cUnidade));
        if (cDescricao) imprimir(*cDescricao, linhaItem, barra + corte(i.descricao, *cDescricao));
        if (cUnitario) imprimir(*cUnitario, linhaItem, numeroNoCampo(regional::formatNumber(i.valorUnit, 2), *cUnitario));
        if (cTotal) imprimir(*cTotal, linhaItem, numeroNoCampo(regional::formatNumber(i.valorTotal, 2), *cTotal));
        ++linhaItem;
        // The total adds up quantities whatever their unit, except for items whose product is in
        // the exclusion set.
        if (i.soma) quantidadeTotal += i.quantidade;
        // Thirteen items to a page; the next page goes on from line 1 when an item follows.
        if ((n + 1) % kItensPorPagina == 0 && n + 1 < d.itens.size()) {
            rd.Novapagina();
            linhaItem = 1;
        }
    }

    const auto total = [&](const QString& nome, const QString& rotulo, const QString& valor) {
        const CampoLayoutPPI* c = campo(cabecalho_, nome);
        if (!c) return;
        linhaCab = c->linha;
        if (semBordas) imprimir(*c, linhaCab, numeroNoCampo(valor, *c));
        else if (bordas) imprimir(*c, linhaCab + 1, rotulo + numeroNoCampo(valor, *c));
    };
    total(QStringLiteral("QUANTIDADE TOTAL DO PEDIDO"), QStringLiteral("Qtde Total Ped.: "), numeroTexto(quantidadeTotal));
    total(QStringLiteral("VALOR TOTAL DO PEDIDO"), QStringLiteral("Valor Total Ped.: "),
          regional::formatNumber(d.totalGeral, 2));
    if (bordas) {
        rd.ImpF(linhaCab + 5, 1, kAssinaturas, negritoNormal);
        rd.ImpF(linhaCab + 6, 1, kLegendaAssinaturas, negritoNormal);
    }
    // Ends this copy's report, so that the separator or the second copy can open the same object
    // again.
    rd.Fechar();
}

} // namespace orlavo::closing
