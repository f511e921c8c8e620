#pragma once
// The main window: menu tree on the left, work panel for the embedded
// screens, bottom strip with the company and the database host; and the
// sequence that runs when it is first shown (company, update check, login,
// modules, dashboard, distributor products, clean-up of the install folder).
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orlavo::shell {

// What the first-show sequence calls on the data modules and other parts.
// Each step may throw; the window shows the failure as the start-up says.
struct PassosInicio {
    std::function<void()> AjustarCamposCadEmpresas;          // default-company record
    std::function<void()> VerAtualizacoes;                   // per-computer update check
    std::function<bool()> AtualizacaoEmAndamento;            // the check started the updater
    std::function<bool()> ExistemUsuarios;                   // Permissoes has a row (throws on a closed database)
    // Checks the typed user and password; on success sets the user globals
    // and ModulosUsuario and returns true.
    std::function<bool(const QString& usuario, const QString& senha)> Autenticar;
    // Binds the product datasets to distributor `n`'s database (n > 1); throws on failure.
    std::function<void(int n)> VincularBancoDistribuidora;
    // Resumes the emitter a killed remittance merge left paused (never the
    // operator's pause); never throws.
    std::function<void()> RetomarEmissorPausado;
    std::function<void()> CarregarParametrosBackup;          // Customizacao -> ParametrosBackup
    std::function<QString()> DadosEmpresaPadrao;             // the default-company record text
    std::function<void()> TerminarAplicacao;                 // asks the application to end
    // The login dialog: returns the typed user and password (the dialog's
    // "X" also returns what was typed).
    std::function<std::pair<QString, QString>(QWidget* parent)> MostrarLogin;
};

class TMenuPrincipalForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TMenuPrincipalForm1(PassosInicio passos, QWidget* parent = nullptr);
    ~TMenuPrincipalForm1() override;

    QWidget* SplitView1;
    QTreeWidget* TreeView1;
    QWidget* Panel2;       // work panel
    QWidget* Panel3;       // bottom strip
    QWidget* Panel4;
    QLabel *Label3, *Label4, *Label5, *Label6;
    QPushButton* SpeedButton4;   // "DashBoard"

    // Runs the first-show sequence once (also called by the first showEvent).
    void FormShow();
    // A click on the tree node with absolute index `indice` (0..6).
    void TreeView1Click(int indice);
    void AbrirDashboard();
    void FecharDashboard();
    QWidget* Dashboard() const { return dashboard_; }
    void SpeedButton4Click() { AbrirDashboard(); }

    void AbrirMenuLateral(bool aberto);
    bool MenuLateralAberto() const;
    // The tree's node with absolute index `indice`.
    QTreeWidgetItem* No(int indice) const;
    // Tests: whether the tree has focus is decided by this instead of the widget.
    std::function<bool()> ArvoreTemFoco;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    PassosInicio passos_;
    QPointer<QWidget> dashboard_;
    bool mostrado_ = false;
};

inline QPointer<QMainWindow> MenuPrincipalForm1;
inline int CodEmpresaPadrao = 0;
inline QString ParametrosBackup;

// The caption of the main window for a year.
QString LegendaPrincipal(int ano);

} // namespace orlavo::shell
