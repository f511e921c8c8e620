#pragma once
// The users screen and the module-release screen: users with their salted
// password digests in Permissoes, released module captions in PermissoesMod
// (one row per user and caption, kept by a unique index). Every handler
// takes a database refusal itself: the row being written is cancelled, the
// list read again and the refusal told; nothing else changes.
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace orlavo::db { class Connection; class Query; class DatasetModel; }

namespace orlavo::shell {

// The 33 module captions offered for release, in their order.
const QStringList& ModulosDisponiveis();

// The distributors a user may belong to: 1 (the main database's own
// products) and every distributor whose product database folder
// "Distribuidora<n>" lies beside the main database.
QList<std::pair<int, QString>> ListaDistribuidoras(const QString& pastaBancoDados);

class TPermissoesAcesForm1 : public QWidget {
    Q_OBJECT
public:
    // Works on `qyPermissoes`, opened by the opener with "SELECT * FROM Permissoes".
    // `distribuidoras` lists the distributors (number, name) for the choice.
    TPermissoesAcesForm1(db::Query& qyPermissoes, QList<std::pair<int, QString>> distribuidoras,
                         QWidget* parent = nullptr);
    ~TPermissoesAcesForm1() override;

    QLineEdit* Edit1;            // Usuário
    QLineEdit* Edit2;            // Senha
    QComboBox* ComboBox1;        // Administrador: "Sim" / "Não"
    QComboBox* DBLookupComboBox1; // Distribuidora
    QTableView* DBGrid1;
    QPushButton *BtGravar, *BtExcluir, *BtTrocarSenha, *BtLiberarModulos;

    void GravarClick();
    void ExcluirClick();
    void TrocarSenhaClick();
    void LiberarModulosClick();

    // Called when the screen closes (the registers menu enables itself again).
    std::function<void()> AoFechar;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Runs a handler's database work: a refusal cancels the row being
    // written, reloads the list and is told (`usuario` names the user).
    void executar(const QString& usuario, const std::function<void()>& acao);
    bool senhaEmUso(const QString& senha, int idIgnorado) const;
    db::Query& qy_;
    db::DatasetModel* modelo_;
};

class TPermissoesAcesLibModulosForm1 : public QDialog {
    Q_OBJECT
public:
    // `usuario` is the user's name, shown when a refusal finds the user gone.
    TPermissoesAcesLibModulosForm1(db::Connection& conexao, int idUsuario, QWidget* parent = nullptr,
                                   QString usuario = {});
    ~TPermissoesAcesLibModulosForm1() override;

    QComboBox* ComboBox1;     // Módulo (editable)
    QTableView* DBGrid1;
    QPushButton *BtGravar, *BtExcluir, *BtLiberarTodos;

    void GravarClick();
    void ExcluirClick();
    void LiberarTodosClick();
    QStringList ModulosDoUsuario() const;

    // Called when the screen closes, after the logged-in user's modules were reloaded.
    std::function<void()> AoFechar;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void recarregar();
    // As the users screen's: a refusal cancels, reloads the list and is told.
    void executar(const std::function<void()>& acao);
    db::Connection& conexao_;
    int idUsuario_;
    QString usuario_;
    std::unique_ptr<db::Query> qy_;
    db::DatasetModel* modelo_;
};

inline QPointer<QWidget> PermissoesAcesForm1;
inline QPointer<QWidget> PermissoesAcesLibModulosForm1;

} // namespace orlavo::shell
