#pragma once
// What the operational text reports share besides the printer itself: the
// failure messages and the way a failed report is discarded, the default
// period of the report screens, the number and date formats of the cells,
// and the folders the TXT and PDF exports go to.
#include "platform/Currency.h"
#include "platform/ui/TextReportDocument.h"

#include <QDate>
#include <QString>
#include <optional>

namespace orlavo::ui {

class TextReport;

// ---- Page profile --------------------------------------------------------------
// The entries a report sets before Abrir: its lines and columns, default
// pitch and preview, and where it says so the printer model and the accent
// handling; always the spooler on and neither striped page nor perforation
// margin. What a report leaves out stays as the component holds it.
struct PerfilPagina {
    int linhas = 66;
    int colunas = 80;
    TamanhoFonte fonte = TamanhoFonte::S10cpp;
    bool preview = true;
    std::optional<ModeloImpressora> impressora;
    std::optional<TipoAcentuacao> acentuacao;
    QString titulo;
};
void DefinirPerfil(TextReport& rd, const PerfilPagina& perfil);

// ---- Failure messages ----------------------------------------------------------
// Balances.
inline const QString kFalhaExecutarOperacao = QStringLiteral("Não foi possível executar a operação!");
// Customers in debt, loaned-equipment position, settlement list.
inline const QString kFalhaConcluirOperacao = QStringLiteral("Não foi possível concluir a operação!");
// Delivery list, products and sellers reports.
inline const QString kFalhaGerarRelatorio = QStringLiteral("Não foi possível gerar o relatório!");

// The failure path of a report: discards the report open on `rd` (when one
// is) and shows `mensagem` in a plain message box (nothing when empty).
void FalharRelatorio(TextReport& rd, const QString& mensagem);

// ---- Default period -------------------------------------------------------------
// From the first to the last day of the month of `hoje`, as the report
// screens show it when they open: "01/MM/YYYY" and "DD/MM/YYYY".
struct PeriodoRelatorio {
    QString inicial, final;
    QDate dataInicial, dataFinal;
};
PeriodoRelatorio PeriodoPadraoRelatorio(const QDate& hoje = QDate::currentDate());

// ---- Formats ----------------------------------------------------------------------
// "###,##0.00": "1.234,56", "0,50".
QString ValorRelatorio(const Currency& v);
// "0.00": "1234,56".
QString ValorSimplesRelatorio(const Currency& v);
// The general number format: as many decimals as the value has, no
// thousands separator ("3", "2,5", "-0,125").
QString NumeroGeralRelatorio(const Currency& v);
// Short date "DD/MM/YYYY" (empty for an empty date); narrow columns "DD/MM/YY".
QString DataRelatorio(const QDate& d);
QString DataCurtaRelatorio(const QDate& d);

// ---- Export files -------------------------------------------------------------------
// "C:\Orlavo\TXT" and "C:\Orlavo\PDF" on this machine, created when missing.
QString PastaTXT();
QString PastaPDF();
// A report's file in those folders; the name (built from the report's texts)
// goes through the safe-file-name helper, so it cannot leave the folder.
// Empty when nothing usable is left of the name.
QString ArquivoTXT(const QString& nome);
QString ArquivoPDF(const QString& nome);

} // namespace orlavo::ui
