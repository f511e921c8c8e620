#pragma once
// The login dialog and the check of the typed user and password.
#include <QDialog>
#include <QPointer>
#include <optional>

class QLineEdit;
class QPushButton;
class QLabel;

namespace orlavo::db { class Connection; }

namespace orlavo::shell {

class TLoginForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TLoginForm1(QWidget* parent = nullptr);
    QLineEdit* Edit1;        // Usuário
    QLineEdit* Edit2;        // Senha
    QPushButton* BitBtn1;    // OK
    QPushButton* SpeedButton1; // X
    QLabel* Panel1;          // title strip " Login de Acesso"

    void BitBtn1Click();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

inline QPointer<QWidget> LoginForm1;

// The user row a successful login found.
struct UsuarioPermissoes {
    int id = 0;
    QString usuario, administrador, altEstoque;
    int idDistribuidora = 0;
};

// Finds the Permissoes row whose USUARIO equals `usuario` exactly (case
// matters) and whose SENHA matches `senha`. A row still holding a clear
// password is converted to a digest when it matches.
std::optional<UsuarioPermissoes> ConferirLogin(db::Connection& conexao, const QString& usuario, const QString& senha);

// Sets the user globals from the row and the typed name, and loads
// ModulosUsuario from PermissoesMod in the database's order.
void AplicarUsuarioLogado(db::Connection& conexao, const UsuarioPermissoes& u, const QString& usuarioDigitado);
// Reloads ModulosUsuario for IDUsuarioLogado.
void CarregarModulosUsuario(db::Connection& conexao);

} // namespace orlavo::shell
