/*
 * Shows a frameless dialog that collects a user name and a password; it does not check them
 * against the database. OK and X both end in accept(), so the caller reads Edit1 and Edit2
 * afterwards and must expect empty fields when X was used. The texts stay in the fields until the
 * next show clears them.
 */
#include "shell/Login.h"
#include "shell/Teclado.h"

#include "platform/Messages.h"
#include "shell/ArrastoJanela.h"
#include "shell/NomesTelas.h"
#include "shell/uVisualCRM.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo::shell {

TLoginForm1::TLoginForm1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(telas::kLoginForm1);
    setWindowTitle("Login de Acesso");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 8);

    auto* strip = new QWidget(this);
    // Without this a child widget does not paint its own palette background, and the white title
    // would lose its black strip.
    strip->setAutoFillBackground(true);
    QPalette sp = strip->palette();
    sp.setColor(QPalette::Window, Qt::black);
    sp.setColor(QPalette::WindowText, Qt::white);
    strip->setPalette(sp);
    auto* sh = new QHBoxLayout(strip);
    sh->setContentsMargins(4, 2, 2, 2);
    Panel1 = new QLabel(" Login de Acesso", strip);
    SpeedButton1 = new QPushButton("X", strip);
    SpeedButton1->setFlat(true);
    SpeedButton1->setStyleSheet("color: white; font-weight: bold;");
    SpeedButton1->setFixedWidth(28);
    sh->addWidget(Panel1, 1);
    sh->addWidget(SpeedButton1);
    // The window has no system title bar to drag. The label is registered as well because it
    // stretches over most of the strip.
    ArrastarPor(strip, this);
    ArrastarPor(Panel1, this);
    v->addWidget(strip);

    auto* grupo = new QGroupBox("DIGITE O USUÁRIO E SENHA", this);
    auto* g = new QVBoxLayout(grupo);
    Edit1 = new QLineEdit(grupo);
    Edit1->setMaxLength(24);   // Permissoes.USUARIO
    Edit2 = new QLineEdit(grupo);
    Edit2->setEchoMode(QLineEdit::Password);
    g->addWidget(new QLabel("Usuário", grupo));
    g->addWidget(Edit1);
    g->addWidget(new QLabel("Senha", grupo));
    g->addWidget(Edit2);
    auto* wrap = new QVBoxLayout();
    wrap->setContentsMargins(8, 0, 8, 0);
    wrap->addWidget(grupo);
    BitBtn1 = new QPushButton("OK", this);
    teclado::DefinirBotaoPadrao(BitBtn1);
    wrap->addWidget(BitBtn1, 0, Qt::AlignRight);
    v->addLayout(wrap);

    visual::AplicarVisualCRM(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TLoginForm1::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TLoginForm1::SpeedButton1Click);
    resize(300, 220);
    // Centred on the main window, or on the screen before it is shown.
    const QRect area = parent && parent->isVisible() ? parent->geometry()
                     : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect());
    // Runs after resize, since the offset is half the window's size: a 300 by 220 window over an
    // area of 1000 by 700 at the origin goes to about (349, 239). With no screen the area is
    // invalid and the position is left to Qt.
    if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
}

void TLoginForm1::showEvent(QShowEvent* e)
{
    // Each show starts blank with the focus on the user, so a second attempt with the same dialog
    // does not keep the rejected password.
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
    QDialog::showEvent(e);
}

void TLoginForm1::BitBtn1Click()
{
    // The texts are not trimmed, so a field holding just a space counts as filled.
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
        ShowMessage("É necessário preencher todos os campos!");
        return;
    }
    accept();
}

void TLoginForm1::SpeedButton1Click()
{
    // "X" closes like OK but without the empty-field check; the caller checks.
    accept();
}

void TLoginForm1::keyPressEvent(QKeyEvent* e)
{
    // The login does not close on Esc.
    if (e->key() == Qt::Key_Escape) { e->accept(); return; }
    // Handled here because QDialog would click its default button on Enter, confirming from the
    // first field before a password was typed.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter in "Usuário" goes on to "Senha"; in "Senha" it confirms.
        if (Edit1->hasFocus()) Edit2->setFocus();
        else BitBtn1Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace orlavo::shell
