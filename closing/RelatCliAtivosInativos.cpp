/*
 * Selects customers by status and period and prints them as blocks of fixed height on a paged text
 * report. Imprimir() checks the dates, runs the selection, opens the report and then walks the
 * rows, looking up each customer's details through queries that are set up once and reopened per
 * customer. The variable linha carries the print position from block to block and goes back to
 * kPrimeiraLinha after each page break. Exceptions are not caught here, so the caller must abort a
 * report left open.
 */
#include "closing/RelatCliAtivosInativos.h"

#include "db/Query.h"
#include "platform/ui/TextReport.h"

#include <QDate>
#include <stdexcept>

namespace orlavo::closing {

namespace {

constexpr int kLinhas = 50;
constexpr int kColunas = 119;
constexpr int kPrimeiraLinha = 6;
constexpr int kLinhasBloco = 5;

// Accepts only real calendar dates: 31/02/2024 or a half-typed date throws instead of being
// adjusted.
QDate converter(const QString& texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) throw std::invalid_argument("data inválida");
    return d;
}

} // namespace

TRelatCliAtivosInativos::TRelatCliAtivosInativos(db::Connection& principal) : principal_(principal) {}

// The order matters: dates are converted before any query, and the selection is tested before rd
// is opened, so a bad date or an empty result leaves the report untouched. BETWEEN includes both
// end days, and a period whose start is after its end selects nothing. A true result means that
// rows were selected; the status check can still drop some of them.
bool TRelatCliAtivosInativos::Imprimir(bool ativos, const QString& de, const QString& ate, ui::TextReport& rd,
                                       const std::function<void()>& entreLinhas)
{
    const QDate d1 = converter(de);
    const QDate d2 = converter(ate);
    db::Query sel(&principal_);
    // The active list has one row per matching pair of status and registration rows, so a customer
    // with several of either appears several times. The +0 makes the order numeric even for keys
    // held as text, with 9 before 10.
    if (ativos)
        sel.SQL().SetText("SELECT s.CODCLIENTE, d.DTCADASTRO FROM CadClientesStatus s "
                          "JOIN CadClientesDtCad d ON d.CODCLIENTE = s.CODCLIENTE "
                          "WHERE s.STATUS = 'ATIVO' AND d.DTCADASTRO BETWEEN :de AND :ate ORDER BY s.IDPK+0, d.IDPK");
    else
        // Each customer once, with the latest inactivation of the period.
        sel.SQL().SetText("SELECT CODCLIENTE, MAX(DTINATIVO) FROM CadClientesStatusDT WHERE DTINATIVO BETWEEN :de AND :ate "
                          "GROUP BY CODCLIENTE ORDER BY CODCLIENTE");
    sel.ParamByName("de").AsDate(d1);
    sel.ParamByName("ate").AsDate(d2);
    sel.Open();
    if (sel.Eof()) return false;

    rd.TamanhoQteLinhas = kLinhas;
    rd.TamanhoQteColunas = kColunas;
    rd.FonteTamanhoPadrao = ui::TamanhoFonte::S10cpp;
    rd.Acentuacao = ui::TipoAcentuacao::SemAcento;
    rd.UsaGerenciadorImpr = true;
    rd.Impressora = ui::ModeloImpressora::Grafico;
    rd.OpcoesPreview.Preview = true;
    rd.OpcoesPreview.PaginaZebrada = false;
    rd.OpcoesPreview.Remalina = false;
    rd.OpcoesPreview.BotaoSetup = ui::EstadoBotao::Ativo;
    rd.OpcoesPreview.BotaoImprimir = ui::EstadoBotao::Ativo;
    rd.OpcoesPreview.BotaoGravar = ui::EstadoBotao::Inativo;
    const QString titulo = ativos ? QStringLiteral("RELATÓRIO DE CLIENTES ATIVOS")
                                  : QStringLiteral("RELATÓRIO DE CLIENTES INATIVOS");
    rd.Titulo = titulo;
    rd.Abrir();
    // Called again after each page break. The separator columns 14, 66, 75 and 96 must match those
    // printed in the customer rows below.
    const auto cabecalho = [&] {
        rd.Imp(1, 1, titulo);
        rd.Imp(2, 1, QStringLiteral("Período de %1 até %2").arg(de, ate));
        rd.LinhaH(3, 1, kColunas);
        rd.Imp(4, 1, QStringLiteral("Cód. Cliente"));
        rd.Imp(4, 14, QStringLiteral("|"));
        rd.Imp(4, 38, QStringLiteral("Nome"));
        rd.Imp(4, 66, QStringLiteral("|"));
        rd.Imp(4, 68, ativos ? QStringLiteral("Dt Cad") : QStringLiteral("Dt Inat"));
        rd.Imp(4, 75, QStringLiteral("|"));
        rd.Imp(4, 82, QStringLiteral("Vendedor"));
        rd.Imp(4, 96, QStringLiteral("|"));
        rd.Imp(4, 98, QStringLiteral("Dia Visita"));
        rd.LinhaH(5, 1, kColunas);
    };
    cabecalho();
    int linha = kPrimeiraLinha;

    const auto consulta = [](db::Query& q, const char* sql) { q.SQL().SetText(QString::fromLatin1(sql)); };
    db::Query status(&principal_), cadastro(&principal_), vendedor(&principal_),
        visita(&principal_), entrega(&principal_);
    consulta(status, "SELECT COUNT(*) FROM CadClientesStatus WHERE CODCLIENTE = :cli AND STATUS = :status");
    consulta(cadastro, "SELECT NOME, FANTASIA FROM CadClientes WHERE CODCLIENTE = :cli");
    consulta(vendedor, "SELECT VENDEDOR FROM CadClientesDetTovaldine WHERE CODCLIENTE = :cli");
    consulta(visita, "SELECT DIAVISITA FROM CadClientesDetDiaVisitaTV WHERE CODCLIENTE = :cli ORDER BY IDPK+0");
    consulta(entrega, "SELECT ENDERECO, NUMERO, BAIRRO, CIDADE, FONE1 FROM CadClientesEnt WHERE CODCLIENTE = :cli "
                      "ORDER BY IDPK+0");
    // Reopens a detail query for one customer. Only the first row is read afterwards, so the ORDER
    // BY decides which visit day and address are printed.
    const auto abrir = [](db::Query& q, int cli) {
        q.Close();
        q.ParamByName("cli").AsInteger(cli);
        q.Open();
    };
    // Gives an empty text when the customer has no row in that table, so missing details leave a
    // gap instead of ending the report.
    const auto texto = [](db::Query& q, int i) { return q.Eof() ? QString() : q.Fields(i).AsString(); };
    constexpr ui::Estilos comp17 = ui::Estilo::comp17;

    for (sel.First(); !sel.Eof(); sel.Next()) {
        if (entreLinhas) entreLinhas();
        const int cli = sel.Fields(0).AsInteger();
        // Mainly matters for the inactive list, which is selected by date alone: a customer
        // inactivated in the period but with no INATIVO status row now is skipped.
        status.Close();
        status.ParamByName("cli").AsInteger(cli);
        status.ParamByName("status").AsString(ativos ? QStringLiteral("ATIVO") : QStringLiteral("INATIVO"));
        status.Open();
        if (status.Fields(0).AsInteger() == 0) continue;
        // A block that would not fit on the page starts a new one.
        if (linha + kLinhasBloco - 1 > kLinhas) {
            rd.Novapagina();
            cabecalho();
            linha = kPrimeiraLinha;
        }
        const QDate data = sel.Fields(1).AsDate();
        abrir(cadastro, cli);
        const QString fantasia = texto(cadastro, 1);
        abrir(vendedor, cli);
        abrir(visita, cli);
        abrir(entrega, cli);
        rd.ImpD(linha, 13, QString::number(cli), comp17);
        rd.ImpF(linha, 14, QStringLiteral("|"), comp17);
        // The trade name is preferred; when it is blank, NOME is printed in its place.
        rd.ImpF(linha, 15, fantasia.trimmed().isEmpty() ? texto(cadastro, 0) : fantasia, comp17);
        rd.ImpF(linha, 66, QStringLiteral("|"), comp17);
        rd.ImpF(linha, 67, data.isValid() ? data.toString(QStringLiteral("dd/MM/yy")) : QString(), comp17);
        rd.ImpF(linha, 75, QStringLiteral("|"), comp17);
        rd.ImpF(linha, 76, texto(vendedor, 0), comp17);
        rd.ImpF(linha, 96, QStringLiteral("|"), comp17);
        rd.ImpF(linha, 97, texto(visita, 0), comp17);
        if (!entrega.Eof()) {
            rd.ImpF(linha + 2, 1, QStringLiteral("End. Ent: %1, %2").arg(texto(entrega, 0), texto(entrega, 1)), comp17);
            rd.ImpF(linha + 3, 1,
                    QStringLiteral("%1 | %2| Fone: %3").arg(texto(entrega, 2), texto(entrega, 3), texto(entrega, 4)),
                    comp17);
        }
        rd.LinhaH(linha + 4, 1, kColunas);
        linha += kLinhasBloco;
    }
    rd.Fechar();
    return true;
}

} // namespace orlavo::closing
