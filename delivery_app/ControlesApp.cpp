/*
 * Fills and builds widgets for the delivery screens: a seller list loaded from the data module's
 * query, a filter row and a titled group. Loading needs MD to exist; the two builders touch no
 * data.
 */
#include "delivery_app/ControlesApp.h"

#include "db/Query.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo::entregas {

void CarregarVendedoresAtivos(QComboBox* lista)
{
    db::Query& v = *shell::MD->QyCadVendedores;
    // IS DISTINCT FROM keeps sellers whose INATIVO is null; a plain <> would drop them.
    shell::Reabrir(v, QStringLiteral("SELECT * FROM CadVendedoresTovaldine WHERE INATIVO IS DISTINCT FROM 'S' "
                                     "ORDER BY VENDEDOR"));
    lista->clear();
    for (v.First(); !v.Eof(); v.Next())
        lista->addItem(v.FieldByName(QStringLiteral("VENDEDOR")).AsString().trimmed(),
                       v.FieldByName(QStringLiteral("CODVENDEDOR")).AsInteger());
    // Qt selects the first item added to an empty combo box, so the choice is cleared last.
    lista->setCurrentIndex(-1);
}

// The three references are outputs, overwritten here. The widgets belong to dono, but the returned
// layout has no parent until the caller places it.
QHBoxLayout* CriarFiltroVendedorDia(QWidget* dono, QComboBox*& vendedor, QDateEdit*& dia, QPushButton*& localizar)
{
    auto* filtros = new QHBoxLayout;
    vendedor = new QComboBox(dono);
    vendedor->setMinimumWidth(240);
    dia = new QDateEdit(dono);
    dia->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dia->setCalendarPopup(true);
    localizar = new QPushButton(QStringLiteral("Localizar"), dono);
    filtros->addWidget(new QLabel(QStringLiteral("Vendedor"), dono));
    filtros->addWidget(vendedor);
    filtros->addWidget(new QLabel(QStringLiteral("Data de Saída"), dono));
    filtros->addWidget(dia);
    filtros->addWidget(localizar);
    filtros->addStretch();
    return filtros;
}

QWidget* CriarGrupo(const QString& titulo, QWidget* conteudo, QWidget* pai)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QVBoxLayout(g);
    // Adding conteudo to the layout makes the group its parent.
    l->addWidget(conteudo);
    return g;
}

} // namespace orlavo::entregas
