/*
 * Writes a page profile into a printer object, discards failed reports, and turns dates, amounts
 * and file names into the texts and paths reports use. DefinirPerfil changes the printer in place,
 * so it has to run before Abrir, which takes the profile current at that moment. Two amount
 * formats round half up to two decimals, while the general one formats with four and trims. Asking
 * for an export path also creates its folder.
 */
#include "platform/ui/TextReportFrame.h"

#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/SafeFileName.h"
#include "platform/ui/TextReport.h"

namespace orlavo::ui {

void DefinirPerfil(TextReport& rd, const PerfilPagina& p)
{
    rd.TamanhoQteLinhas = p.linhas;
    rd.TamanhoQteColunas = p.colunas;
    rd.FonteTamanhoPadrao = p.fonte;
    rd.UsaGerenciadorImpr = true;
    rd.OpcoesPreview.PaginaZebrada = false;
    rd.OpcoesPreview.Remalina = false;
    rd.OpcoesPreview.Preview = p.preview;
    // When unset, the model left by an earlier report on the same object carries over; the accent
    // setting below behaves alike.
    if (p.impressora) rd.Impressora = *p.impressora;
    if (p.acentuacao) rd.Acentuacao = *p.acentuacao;
    rd.Titulo = p.titulo;
}

void FalharRelatorio(TextReport& rd, const QString& mensagem)
{
    if (rd.EstaAberto()) rd.Abortar();
    if (!mensagem.isEmpty()) ShowMessage(mensagem);
}

PeriodoRelatorio PeriodoPadraoRelatorio(const QDate& hoje)
{
    PeriodoRelatorio p;
    p.dataInicial = QDate(hoje.year(), hoje.month(), 1);
    p.dataFinal = QDate(hoje.year(), hoje.month(), hoje.daysInMonth());
    p.inicial = DataRelatorio(p.dataInicial);
    p.final = DataRelatorio(p.dataFinal);
    return p;
}

QString ValorRelatorio(const Currency& v) { return QString::fromStdString(v.roundHalfUp(2).format(2, true)); }

QString ValorSimplesRelatorio(const Currency& v) { return QString::fromStdString(v.roundHalfUp(2).format(2, false)); }

QString NumeroGeralRelatorio(const Currency& v)
{
    // "2,5000" becomes "2,5"; "3,0000" becomes "3," and then "3". The comma test keeps the zeros
    // of a whole number such as "100".
    QString t = QString::fromStdString(v.format(4, false));
    if (t.contains(QLatin1Char(','))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char(','))) t.chop(1);
    }
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t;
}

QString DataRelatorio(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString DataCurtaRelatorio(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }

QString PastaTXT()
{
    const QString p = paths::under(QStringLiteral("TXT"));
    paths::ensureFolder(p);
    return p;
}

QString PastaPDF()
{
    const QString p = paths::under(QStringLiteral("PDF"));
    paths::ensureFolder(p);
    return p;
}

QString ArquivoTXT(const QString& nome) { return paths::fileInFolder(PastaTXT(), nome); }

QString ArquivoPDF(const QString& nome) { return paths::fileInFolder(PastaPDF(), nome); }

} // namespace orlavo::ui
