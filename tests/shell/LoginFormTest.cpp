// The login window's keyboard: Enter in "Usuário" goes on to "Senha" and
// Enter in "Senha" confirms; a message it raises opens above it.
#include "TestApp.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/Login.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

void enter(QWidget* alvo)
{
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(alvo, &e);
}

TEST(LoginForm, EnterNoUsuarioPassaASenhaEEnterNaSenhaConfirma)
{
    test::qtApp();
    test::ScriptedMessages msgs;
    shell::TLoginForm1 f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.Edit1->setFocus();
    f.Edit1->setText("admin");
    enter(f.Edit1);
    EXPECT_TRUE(f.Edit2->hasFocus());
    EXPECT_EQ(f.result(), 0);
    EXPECT_TRUE(msgs.shown.empty());   // the form was not submitted

    f.Edit2->setText("admin");
    enter(f.Edit2);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}

// The box used to open without an owner, behind the login kept on top.
TEST(LoginForm, MensagemDoLoginAbreSobreEle)
{
    test::qtApp();
    ui::MessageBoxes caixas;
    setMessages(&caixas);
    struct Restaurar { ~Restaurar() { setMessages(nullptr); } } restaurar;
    shell::TLoginForm1 f;
    f.setWindowModality(Qt::ApplicationModal);
    f.show();
    QApplication::setActiveWindow(&f);
    f.Edit2->setFocus();
    QWidget* dono = nullptr;
    QString texto;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            dono = box->parentWidget();
            texto = box->text();
            box->accept();
        }
    });
    enter(f.Edit2);   // both fields empty
    EXPECT_EQ(texto, QString::fromUtf8("É necessário preencher todos os campos!"));
    EXPECT_EQ(dono, &f);
}

} // namespace
