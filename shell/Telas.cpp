/*
 * Keeps the registries through which screens are found, created, placed and freed. Global pointers
 * and factories are stored by name, and one optional guard decides whether the current screen may
 * be left. The placement functions work out a rectangle inside the panel and hand it to Acomodar.
 * Closing walks a fixed list of names and deletes whatever their registered pointers still hold.
 */
#include "shell/Telas.h"

#include "shell/AcomodarTela.h"
#include "shell/NomesTelas.h"

#include "platform/Messages.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QApplication>
#include <QTimer>
#include <QMap>
#include <algorithm>

namespace orlavo::telas {
namespace {

// A function-local static is built on first use, so other files can register during their own
// static initialisation in whatever order. The map holds addresses, so each registered QPointer
// must outlive its use here.
QMap<QString, QPointer<QWidget>*>& registro()
{
    static QMap<QString, QPointer<QWidget>*> r;
    return r;
}

QMap<QString, Fabrica>& fabricas()
{
    static QMap<QString, Fabrica> f;
    return f;
}

GuardaTroca& guarda()
{
    static GuardaTroca g;
    return g;
}

// Its parent is the screen it watches, which is how it knows what to close and when it dies.
class FiltroEsc : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            if (auto* w = qobject_cast<QWidget*>(parent())) w->close();
            return true;
        }
        // A screen shown inside another window takes the keyboard, so that
        // its Esc reaches it (the focus may still be on the button that
        // opened it, or nowhere).
        if (e->type() == QEvent::Show && o == parent())
            if (auto* w = qobject_cast<QWidget*>(parent()))
                QTimer::singleShot(0, w, [w] { TomarFoco(w); });
        // The Show event is passed on; only Esc is swallowed.
        return QObject::eventFilter(o, e);
    }

    // Runs from a zero timer, once the show has been processed. Since the screen is the timer's
    // context object, the call is dropped if the screen is destroyed first. It does nothing if the
    // screen is hidden again or the focus is already inside it; otherwise the first visible,
    // enabled child that accepts Tab gets the focus.
    static void TomarFoco(QWidget* w)
    {
        QWidget* atual = QApplication::focusWidget();
        if (!w->isVisible() || (atual && (atual == w || w->isAncestorOf(atual)))) return;
        for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain())
            if (w->isAncestorOf(c) && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) {
                c->setFocus(Qt::OtherFocusReason);
                return;
            }
    }
};

} // namespace

void RegistrarGlobal(const QString& nome, QPointer<QWidget>* global) { registro()[nome] = global; }

QPointer<QWidget>* Global(const QString& nome) { return registro().value(nome, nullptr); }

const QStringList& OrdemFechamento()
{
    // The oven screens come last: without them a tree click could leave an
    // oven screen open beside the next one.
    static const QStringList ordem = {
        kCadClientesForm1, kCadAtendentesTovaldineForm1, kCadClientesComodTovaldineForm1,
        kCadClientesConsultaCodMunicipioForm1, kCadClientesConsultaCPFCNPJForm1,
        kCadClientesDetTovaldineForm1, kCadClientesInfComerciaisForm1, kCadClientesMenuImpForm1,
        kCadProdutosForm1, kCadProdComodTovaldineForm1, kCadRepresentantesTovaldineForm1,
        kCadTabPacotesTovaldineForm1, kLocalizarClientesForm1, kMensagemEsperaForm1,
        kMenuCadCliTovaldineForm1, kMenuDetGeralTovaldineForm1, kMenuImpVendTovaldineForm1,
        kPainelCtrlTovaldineForm1, kPeriodoForm1, kSenhaAcessoForm1, kBaixaPedidosForm1,
        kRetornoRemessaForm1, kTabLimiteFatForm1, kTabLimiteFatAnualForm1,
        kMenuTabLimiteFatForm1, kMenuCtrlFornosForm1, kCadFornosForm1,
        kAjustarQtdeFornosForm1, kControlarFornosForm1};
    return ordem;
}

void FecharFormularios()
{
    for (const QString& nome : OrdemFechamento()) {
        QPointer<QWidget>* g = Global(nome);
        // Also skips a screen that went away as the child of one deleted earlier in the list,
        // because its QPointer has cleared itself.
        if (!g || g->isNull()) continue;
        QWidget* w = g->data();
        *g = nullptr;
        // Deleted at once rather than with deleteLater, so the screens are gone when the function
        // returns.
        delete w;
    }
}

void Embutir(QWidget* tela, QWidget* painel, int top, int left)
{
    // The room runs from the position to the panel's far edges.
    top = std::max(top, 0);
    left = std::max(left, 0);
    // In an 800x600 panel, top 50 and left 200 give a room of 600x550.
    Acomodar(tela, painel, QRect(left, top, painel->width() - left, painel->height() - top));
}

void EmbutirNaPosicao(QWidget* tela, QWidget* painel, const QPoint& posicao)
{
    const QSize tamanho = TamanhoNoEspaco(tela, painel->size());
    // With a panel 800 wide and a screen taking 500, x = 400 is pulled back to 300. The inner max
    // keeps the upper bound at 0 or more when the screen is wider than the panel, as std::clamp
    // needs.
    const int left = std::clamp(posicao.x(), 0, std::max(painel->width() - tamanho.width(), 0));
    const int top = std::clamp(posicao.y(), 0, std::max(painel->height() - tamanho.height(), 0));
    Acomodar(tela, painel, QRect(left, top, painel->width() - left, painel->height() - top));
}

void EmbutirCentralizado(QWidget* tela, QWidget* painel, int descontoAltura)
{
    // Centred by the size the screen takes in the panel, never above or left of it.
    const QSize tamanho = TamanhoNoEspaco(tela, painel->size());
    // A panel 600 high, a screen of 400 and a discount of 40 give 300 - 200 - 20 = 80.
    const int top = std::max(painel->height() / 2 - tamanho.height() / 2 - descontoAltura / 2, 0);
    const int left = std::max(painel->width() / 2 - tamanho.width() / 2, 0);
    Acomodar(tela, painel, QRect(left, top, painel->width() - left, painel->height() - top));
}

void EmbutirPreenchendo(QWidget* tela, QWidget* painel) { AcomodarPreenchendo(tela, painel); }

void FecharComEsc(QWidget* tela)
{
    tela->installEventFilter(new FiltroEsc(tela));
}

// Takes ownership: the screen must be on the heap and must not be used after the call. A widget
// that is not a QDialog is not run; it is deleted and the result is 0.
int ExibirModal(QWidget* tela, QPointer<QWidget>* global)
{
    // Modal screens are dialogs: exec() returns when the screen closes.
    auto* d = qobject_cast<QDialog*>(tela);
    const int r = d ? d->exec() : 0;
    if (global) *global = nullptr;
    delete tela;
    return r;
}

Fabrica RegistrarFabrica(const QString& classe, Fabrica fabrica)
{
    // take() removes the entry and yields an empty function when there was none. Passing the
    // returned value back in therefore restores the earlier state.
    Fabrica anterior = fabricas().take(classe);
    if (fabrica) fabricas().insert(classe, std::move(fabrica));
    return anterior;
}

Fabrica FabricaDe(const QString& classe) { return fabricas().value(classe); }

bool TemFabrica(const QString& classe) { return fabricas().contains(classe); }

QStringList Fabricas() { return fabricas().keys(); }

QWidget* Criar(const QString& classe, QWidget* parent)
{
    auto it = fabricas().constFind(classe);
    // The call needs no check for an empty function, because RegistrarFabrica stores only
    // non-empty ones.
    return it == fabricas().constEnd() ? nullptr : (*it)(parent);
}

QString TextoTelaNaoDisponivel(const QString& legenda)
{
    const QString aviso = QStringLiteral("Esta tela ainda não está disponível.");
    const QString titulo = legenda.trimmed();
    // A blank caption leaves just the notice, without the empty line between the two.
    return titulo.isEmpty() ? aviso : titulo + QStringLiteral("\r\n\r\n") + aviso;
}

void TelaNaoDisponivel(const QString& legenda) { ShowMessage(TextoTelaNaoDisponivel(legenda)); }

// There is one guard at a time: a new one replaces the last, and an empty function removes it.
void DefinirGuardaTroca(GuardaTroca g) { guarda() = std::move(g); }

bool PodeTrocarFormulario()
{
    return guarda() ? guarda()() : true;
}

} // namespace orlavo::telas
