/*
 * Builds two small option dialogs, one for printing or spreadsheet export and one for choosing a
 * search scope. Both constructors hand their radio button members to one shared builder, which
 * creates the buttons and wires OK to accept the dialog. No action runs here: the choice is left
 * in the public buttons, to be read after the dialog closes and before it is shown again, since
 * showing clears it.
 */
#include "products/CadProdutosMenus.h"

#include "shell/CaixasTexto.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orlavo::produtos {

namespace {

// A box of unchecked options and an "OK" that closes the window.
QGroupBox* montarMenu(QDialog* d, const QString& titulo, const QString& caixa,
                      std::initializer_list<std::pair<QRadioButton**, QString>> opcoes)
{
    d->setWindowTitle(titulo);
    auto* raiz = new QVBoxLayout(d);
    auto* box = new QGroupBox(caixa, d);
    auto* l = new QVBoxLayout(box);
    // Each entry carries the address of a member pointer because the button is created here;
    // sharing the box as parent makes the options mutually exclusive.
    for (const auto& [r, texto] : opcoes) {
        *r = new QRadioButton(texto, box);
        l->addWidget(*r);
    }
    raiz->addWidget(box);
    auto* ok = new QPushButton(QStringLiteral("OK"), d);
    raiz->addWidget(ok);
    // Accepts even with nothing checked, so an accepted result does not prove that an option was
    // chosen.
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    visual::AplicarVisualCRM(d);
    telas::FecharComEsc(d);
    return box;
}

// Qt keeps the checked button of an exclusive group checked on a plain setChecked(false), so
// clearing goes through shell::Desmarcar.
void desmarcarTodos(std::initializer_list<QRadioButton*> rs)
{
    for (auto* r : rs) shell::Desmarcar(r);
}

} // namespace

TCadProdutosMenuImpForm1::TCadProdutosMenuImpForm1(QWidget* parent) : QDialog(parent)
{
    setObjectName(telas::kCadProdutosMenuImpForm1);
    montarMenu(this, QStringLiteral("Menu de Opções"), QStringLiteral("SELECIONE UMA OPÇÃO"),
               {{&RadioImpressao, QStringLiteral("Impressão de Produtos")},
                {&RadioPlanilha, QStringLiteral("Arquivo XLS para Reajuste")}});
}

void TCadProdutosMenuImpForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    desmarcarTodos({RadioImpressao, RadioPlanilha});
}

TCadProdutosMenuLocForm1::TCadProdutosMenuLocForm1(QWidget* parent) : QDialog(parent)
{
    setObjectName(telas::kCadProdutosMenuLocForm1);
    montarMenu(this, QStringLiteral("Menu Localizar"), QStringLiteral("TIPO DE LOCALIZAÇÃO"),
               {{&RadioGrupo, QStringLiteral("Localizar um Grupo")},
                {&RadioProdutoGrupo, QStringLiteral("Localizar um Produto dentro do Grupo ativo")},
                {&RadioProdutoQualquer, QStringLiteral("Localizar um Produto em qualquer Grupo")}});
}

void TCadProdutosMenuLocForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    desmarcarTodos({RadioGrupo, RadioProdutoGrupo, RadioProdutoQualquer});
}

} // namespace orlavo::produtos
