#include "closing/RelatoriosComuns.h"

#include "platform/ui/TextReport.h"
#include "platform/ui/TextReportFrame.h"

#include <QDate>
#include <QDateEdit>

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

void PeriodoMesAtual(QDateEdit* de, QDateEdit* ate)
{
    const ui::PeriodoRelatorio periodo = ui::PeriodoPadraoRelatorio();
    de->setDate(periodo.dataInicial);
    ate->setDate(periodo.dataFinal);
}

void PerfilListagem(ui::TextReport& rd, int linhas, int colunas, const QString& titulo)
{
    ui::PerfilPagina perfil;
    perfil.linhas = linhas;
    perfil.colunas = colunas;
    perfil.titulo = titulo;
    ui::DefinirPerfil(rd, perfil);
}

} // namespace orlavo::closing
