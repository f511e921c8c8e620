#include "closing/RelatoriosComuns.h"

#include "platform/ui/TextReport.h"
#include "shell/Comum.h"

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
    const QDate hoje = QDate::currentDate();
    de->setDate(QDate(hoje.year(), hoje.month(), 1));
    ate->setDate(QDate(hoje.year(), hoje.month(), shell::DiasNoMes(hoje.year(), hoje.month())));
}

void PerfilListagem(ui::TextReport& rd, int linhas, int colunas, const QString& titulo)
{
    rd.TamanhoQteLinhas = linhas;
    rd.TamanhoQteColunas = colunas;
    rd.FonteTamanhoPadrao = ui::TamanhoFonte::S10cpp;
    rd.UsaGerenciadorImpr = true;
    rd.OpcoesPreview.Preview = true;
    rd.OpcoesPreview.PaginaZebrada = false;
    rd.OpcoesPreview.Remalina = false;
    rd.Titulo = titulo;
}

} // namespace orlavo::closing
