/*
 * Small helpers that build the filter band of a report screen, fill its period pickers and set the
 * page profile of a listing. A screen creates the pickers with CriarDatasPeriodo before
 * PeriodoMesAtual can fill them, and places them itself in the grid that CamposEAcoes returns.
 */
#include "closing/RelatoriosComuns.h"

#include "platform/ui/TextReport.h"
#include "platform/ui/TextReportFrame.h"

#include "shell/LayoutFluxo.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>

namespace orlavo::closing {

void CriarDatasPeriodo(QWidget* pai, QDateEdit*& de, QDateEdit*& ate)
{
    de = new QDateEdit(pai);
    ate = new QDateEdit(pai);
    for (QDateEdit* d : {de, ate}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
}

QGridLayout* CamposEAcoes(QWidget* filtros, const QList<QWidget*>& acoes)
{
    auto* fluxo = new shell::LayoutFluxo(filtros);
    auto* campos = new QWidget(filtros);
    auto* g = new QGridLayout(campos);
    g->setContentsMargins(0, 0, 0, 0);
    auto* botoes = new QWidget(filtros);
    auto* lb = new QHBoxLayout(botoes);
    lb->setContentsMargins(0, 0, 0, 0);
    // Buttons appear from left to right in the order of the list, which must hold no null
    // pointers.
    for (QWidget* b : acoes) lb->addWidget(b);
    fluxo->addWidget(campos);
    fluxo->addWidget(botoes);
    return g;
}

void PeriodoMesAtual(QDateEdit* de, QDateEdit* ate)
{
    const ui::PeriodoRelatorio periodo = ui::PeriodoPadraoRelatorio();
    de->setDate(periodo.dataInicial);
    ate->setDate(periodo.dataFinal);
}

void PerfilListagem(ui::TextReport& rd, int linhas, int colunas, const QString& titulo)
{
    // Only size and title are set; everything else keeps the defaults of PerfilPagina.
    ui::PerfilPagina perfil;
    perfil.linhas = linhas;
    perfil.colunas = colunas;
    perfil.titulo = titulo;
    ui::DefinirPerfil(rd, perfil);
}

} // namespace orlavo::closing
