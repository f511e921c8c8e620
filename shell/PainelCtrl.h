#pragma once
// The control panel: a column of buttons that open the working screens in
// the panel's own work area. While a screen is open the buttons that would
// compete with it are disabled and the order entry is hidden; the screen's
// close undoes both. Which controls a screen holds is kept here, in one place.
// The work area shows one group of screens at a time (a screen, or a menu and
// the screens it opened): opening another screen, modal or not, hides what was
// shown, and its close shows that again, so no two screens overlap.
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>

class QPushButton;

namespace orlavo::shell {

class TPainelCtrlTovaldineForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TPainelCtrlTovaldineForm1(QWidget* parent = nullptr);
    ~TPainelCtrlTovaldineForm1() override;

    QWidget* Panel0;          // title strip
    QPushButton* SpeedButton0; // "X"
    QWidget* SplitView1;
    QWidget* Panel2;          // the button column
    QWidget* Panel1;          // the work area
    QPushButton *btLancPedidos, *btCadClientes, *btRelatorios, *btFechamentos, *btCadastros,
        *btNFNaoEmitidas, *btNotasFiscaisBoletos, *btListaPedEntApp, *btJuntarRemessas, *btBaixaRemessas,
        *btRetRemssaUnificada, *btHistoricoCliente, *btHistoricoVendInativo;

    // Opens the screen of a button (what a click does).
    void Abrir(QPushButton* botao);
    // A menu that opens a further screen in the work area hands the controls
    // it holds to that screen, so they stay disabled until the last one closes.
    // The menu's own release then leaves the order entry hidden; the screen's
    // close shows it again unless `mostrarPedidoAoFechar` is false.
    void TransferirBloqueio(QWidget* de, QWidget* para, bool mostrarPedidoAoFechar = true);
    // The open order entry, if any.
    QWidget* PedidoAberto() const { return pedido_; }
    // The screen a button opened and that is still open, if any.
    QWidget* TelaAberta(QPushButton* botao) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct Acao {
        QString modulo;              // module caption checked, or empty
        QString classe;              // screen class created through its factory
        QString global;              // the screen's global instance name
        bool guarda = false;         // nothing happens while its screen is open
        QList<QWidget*> desabilita;  // controls held while the screen is open
        enum Modo { Centralizado, Topo15, Topo5, Preencher, Pedido, Modal } modo = Topo15;
    };
    void bloquear(QWidget* tela, const QList<QWidget*>& controles);
    void liberar(QWidget* tela);
    void atualizarHabilitados();
    // What the work area shows while a screen, or a menu and what it opened,
    // is open: those screens, and what was shown before, hidden under them.
    struct Camada {
        QList<QObject*> telas;                // open screens of the group (cleared as they go)
        QList<QPointer<QWidget>> anteriores;  // shown again when the group's last screen goes
        bool mostrarPedido = true;            // false: the order entry stays hidden
    };
    QList<QPointer<QWidget>> esconderVisiveis(QWidget* exceto);
    void empilhar(QWidget* tela);
    void acompanhar(QWidget* tela);
    void telaDestruida(QObject* tela);
    void mostrar(const QList<QPointer<QWidget>>& telas, bool mostrarPedido);

    QMap<QPushButton*, Acao> acoes_;
    QMap<QPushButton*, QPointer<QWidget>> abertas_;
    QMap<QWidget*, QList<QPointer<QWidget>>> bloqueios_;   // screen -> controls it holds
    QList<Camada> camadas_;      // bottom first; the last one is shown
    QSet<QObject*> acompanhadas_;
    QList<QWidget*> controles_;
    QPointer<QWidget> pedido_;
};

inline QPointer<QWidget> PainelCtrlTovaldineForm1;
// Called when the panel closes: the main window opens its menu panel again.
extern std::function<void()> AoFecharPainelCtrl;

} // namespace orlavo::shell
