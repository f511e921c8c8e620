/*
 * Reads and stores the printer kind of a workstation, gathers a customer's earlier billing rows,
 * and lays the unpaid ones out on a text report. The printer kind and the page settings are read
 * separately and handed to ImprimirDebitosAnteriores, which does no database access of its own.
 * The report is opened here and left for the caller to close.
 */
#include "orders/DebitosAnteriores.h"

#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "orders/PedidosClienteSql.h"
#include "orders/VendasRegistros.h"
#include "platform/Regional.h"
#include "platform/ui/TextReport.h"

namespace orlavo::pedidos {

TipoImpressoraPC LerTipoImpressora(db::Connection& c, const QString& nomePC)
{
    TipoImpressoraPC t;
    db::Query q(&c);
    q.SQL().Add("SELECT IMPRESSORA, PREVIEW FROM SELECIONATPIMP WHERE TRIM(NOMEPC) = :Par0");
    q.Params(0).AsString(nomePC.trimmed());
    q.Open();
    // Without a row the defaults stand, and existe = false makes comPreview() true, so an
    // unconfigured workstation previews.
    if (q.IsEmpty()) return t;
    t.existe = true;
    t.impressora = q.Fields(0).AsString().trimmed();
    t.preview = q.Fields(1).AsBoolean();
    return t;
}

QString ValidarTipoImpressora(const QString& impressora)
{
    if (impressora.trimmed().isEmpty()) return QStringLiteral("É necessário selecionar o TIPO DE IMPRESSORA!");
    // The comparison is exact, with no trimming or change of case, because matricial() later
    // compares the stored text with the same constants.
    if (impressora != ImpressoraMatricial && impressora != ImpressoraGrafico)
        return QStringLiteral("Só poderá ser escolhida uma opção entre MATRICIAL e GRAFICO!");
    return {};
}

void GravarTipoImpressora(db::Connection& c, const QString& nomePC, const QString& impressora, bool preview)
{
    // A preview asked for together with the matrix kind is stored as false.
    const bool comPreview = impressora == ImpressoraGrafico && preview;
    // The lookup trims the name on both sides, as the UPDATE does, so a padded stored name is
    // edited instead of getting a second row.
    if (LerTipoImpressora(c, nomePC).existe)
        db::ExecutarSql(c, "UPDATE SELECIONATPIMP SET IMPRESSORA = :Par0, PREVIEW = :Par1 WHERE TRIM(NOMEPC) = :Par2",
                        {impressora, comPreview, nomePC.trimmed()});
    else
        db::ExecutarSql(c, "INSERT INTO SELECIONATPIMP (NOMEPC, IMPRESSORA, PREVIEW) VALUES (:Par0, :Par1, :Par2)",
                        {nomePC.trimmed(), impressora, comPreview});
}

std::vector<DebitoAnterior> LerDebitosAnteriores(db::Connection& c, int numeroCli, int numeroVendaAtual,
                                                 int codEmpresaPadrao)
{
    db::Query q(&c);
    q.SQL().Add(sql::cliente::kDebitosAnteriores);
    q.Params(0).AsInteger(numeroCli);
    q.Params(1).AsString(vendas::SituacaoPedido);
    q.Params(2).AsInteger(numeroVendaAtual);
    q.Open();
    std::vector<DebitoAnterior> r;
    for (q.First(); !q.Eof(); q.Next()) {
        DebitoAnterior d;
        d.numeroVenda = q.Fields(0).AsInteger();
        d.numeroCli = q.Fields(1).AsInteger();
        // The company comes from the caller; the query's columns do not supply it.
        d.codEmpresa = codEmpresaPadrao;
        d.emissao = q.Fields(2).AsDate();
        d.valorFat = q.Fields(3).AsCurrency();
        d.pago = q.Fields(4).AsString().trimmed();
        const QDate pagto = q.Fields(5).AsDate();
        // An empty date leaves dataPagto null, so an unpaid row can be told by an invalid QDate.
        if (!regional::isEmptyDate(pagto)) d.dataPagto = pagto;
        d.valorPagto = q.Fields(6).AsCurrency();
        // Negative while money is owed: billed 100 and paid 30 gives -70.
        d.saldo = d.valorPagto - d.valorFat;
        d.vendedor = q.Fields(7).AsString().trimmed().left(32);
        r.push_back(d);
    }
    return r;
}

bool TemDebitoEmAberto(const std::vector<DebitoAnterior>& debitos)
{
    for (const DebitoAnterior& d : debitos)
        if (d.pago.isEmpty() || d.pago == QStringLiteral("N")) return true;
    return false;
}

PaginaTexto LerConfigPagina(db::Connection& c)
{
    PaginaTexto p;
    db::Query q(&c);
    q.SQL().Add("SELECT FIRST 1 LINHAS, COLUNAS, CPP FROM CONFIGPAGINAPPI ORDER BY IDPK");
    q.Open();
    if (q.IsEmpty()) return p;
    // Zero or negative sizes keep the defaults of 66 lines and 80 columns. The cpp is taken as
    // stored, since the layout ignores a value it does not know.
    if (q.Fields(0).AsInteger() > 0) p.linhas = q.Fields(0).AsInteger();
    if (q.Fields(1).AsInteger() > 0) p.colunas = q.Fields(1).AsInteger();
    p.cpp = q.Fields(2).AsInteger();
    return p;
}

namespace {

// Dots are taken out so that large amounts fit their narrow columns: 1.234,50 prints as 1234,50.
QString valor(Currency v) { return regional::formatNumber(v, 2).remove('.'); }

// Printed from column 1, its bars fall on columns 16, 27, 39, 51 and 64, the same ones the row
// loop uses. A change of width here has to be made there too.
const QString CabecalhoDebitos =
    QStringLiteral("  NumeroVenda  |Dt Emissao| Valor Fat |Valor Pagto|   Saldo    |  Vendedor");

} // namespace

void ImprimirDebitosAnteriores(ui::TextReport& r, const std::vector<DebitoAnterior>& debitos, const PaginaTexto& pagina,
                               const TipoImpressoraPC& tipo, const QString& firma, int codCliente, const QString& fantasia,
                               const QString& nome)
{
    r.TamanhoQteLinhas = pagina.linhas;
    r.TamanhoQteColunas = pagina.colunas;
    switch (pagina.cpp) {
    case 5: r.FonteTamanhoPadrao = ui::TamanhoFonte::S05cpp; break;
    case 10: r.FonteTamanhoPadrao = ui::TamanhoFonte::S10cpp; break;
    case 12: r.FonteTamanhoPadrao = ui::TamanhoFonte::S12cpp; break;
    case 15: r.FonteTamanhoPadrao = ui::TamanhoFonte::S15cpp; break;
    case 17: r.FonteTamanhoPadrao = ui::TamanhoFonte::S17cpp; break;
    case 20: r.FonteTamanhoPadrao = ui::TamanhoFonte::S20cpp; break;
    // An unknown cpp leaves the report's own default font.
    default: break;
    }
    r.Acentuacao = ui::TipoAcentuacao::SemAcento;
    r.UsaGerenciadorImpr = true;
    r.Impressora = tipo.matricial() ? ui::ModeloImpressora::Epson : ui::ModeloImpressora::Grafico;
    r.OpcoesPreview.Preview = tipo.comPreview();
    r.OpcoesPreview.PaginaZebrada = false;
    r.OpcoesPreview.BotaoSetup = ui::EstadoBotao::Ativo;
    r.Titulo = QStringLiteral("Débitos Anteriores");
    r.Abrir();
    r.Imp(1, 1, firma);
    r.Imp(3, 1, QStringLiteral("Débitos Anteriores"));
    r.Imp(5, 1, "Cliente " + QString::number(codCliente) + " - " + (fantasia.trimmed().isEmpty() ? nome : fantasia));
    r.LinhaH(6, 1, pagina.colunas);
    r.Imp(7, 1, CabecalhoDebitos);
    r.LinhaH(8, 1, pagina.colunas);
    int linha = 9;
    for (const DebitoAnterior& d : debitos) {
        // Anything but "S" is listed, whereas TemDebitoEmAberto counts only "N" and empty. A row
        // with another mark is therefore printed but does not by itself make the customer a
        // debtor.
        if (d.pago == QStringLiteral("S")) continue;
        // Tested before a row is printed, so a new page starts only when there is a row for it.
        // The first page holds rows 9 to 33 (25 debts) and later ones rows 3 to 33 (31 debts): 60
        // debts take three pages, with 4 on the last.
        if (linha > 33) {
            r.Novapagina();
            r.Imp(1, 1, CabecalhoDebitos);
            r.LinhaH(2, 1, pagina.colunas);
            linha = 3;
        }
        r.ImpD(linha, 14, QString::number(d.numeroVenda));
        r.Imp(linha, 16, "|");
        r.Imp(linha, 17, regional::formatDate(d.emissao));
        r.Imp(linha, 27, "|");
        r.ImpD(linha, 39, valor(d.valorFat));
        r.Imp(linha, 39, "|");
        r.ImpD(linha, 51, valor(d.valorPagto));
        r.Imp(linha, 51, "|");
        r.ImpD(linha, 63, valor(d.saldo));
        r.Imp(linha, 64, "|");
        r.Imp(linha, 66, d.vendedor);
        ++linha;
    }
}

} // namespace orlavo::pedidos
