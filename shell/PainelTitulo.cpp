/*
 * Builds a caption strip inside its owner: a label that takes the spare width and an X button
 * wired to the owner's close.
 */
#include "shell/PainelTitulo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace orlavo::shell {

QWidget* CriarPainelTitulo(QWidget* dono, const QString& legenda, QPushButton** fechar)
{
    auto* painel = new QWidget(dono);
    painel->setObjectName(QStringLiteral("Panel0"));
    painel->setAttribute(Qt::WA_StyledBackground);
    painel->setStyleSheet(QStringLiteral("background: black; color: white;"));
    auto* botao = new QPushButton(QStringLiteral("X"), painel);
    auto* layout = new QHBoxLayout(painel);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(legenda, painel), 1);
    layout->addWidget(botao);
    QObject::connect(botao, &QPushButton::clicked, dono, &QWidget::close);
    // A caller that has no use for the button may pass null; the X works just the same.
    if (fechar) *fechar = botao;
    return painel;
}

} // namespace orlavo::shell
